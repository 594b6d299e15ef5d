/*
 * Shows an error text through an installed handler if there is one, else through SDL's message
 * box, with standard error as the last resort.
 */
#include "platform/window/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/text/Gbk.h"

namespace vq::window {
namespace {

// The function-local static is built on first use, so a handler can be installed even during
// static initialisation.
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

void ShowErrorBox(const std::string& gbkText) {
    if (Handler()) {
        Handler()(gbkText);
        return;
    }
    std::string utf8 = text::GbkToUtf8(gbkText);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "", utf8.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s\n", utf8.c_str());
    }
}

void SetErrorBoxHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace vq::window
