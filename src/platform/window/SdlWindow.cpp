#include "platform/window/SdlWindow.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/Gbk.h"
#include "platform/window/GbkInput.h"
#include "platform/window/SdlInput.h"

namespace vq::window {
namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowOptions& options)
    : clientWidth_(options.clientWidth), clientHeight_(options.clientHeight), caption_(options.caption) {
    if (clientWidth_ <= 0 || clientHeight_ <= 0) throw std::invalid_argument("window size must be positive");
    // Closing the window is a request the program answers, never an automatic quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video");
    Uint32 flags = options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(text::GbkToUtf8(caption_).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth_, clientHeight_, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("SDL window");
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("SDL renderer");
    }
    // The client area keeps its size in picture pixels whatever the window's real size; SDL scales
    // the picture (letterboxed) and the mouse coordinates of its events.
    SDL_RenderSetLogicalSize(renderer_, clientWidth_, clientHeight_);
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    SDL_StopTextInput();
    SDL_CaptureMouse(SDL_FALSE);
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor) SDL_FreeCursor(cursor);
    }
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Present(const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    if (!texture_ || width != textureWidth_ || height != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) {
            textureWidth_ = textureHeight_ = 0;
            return;
        }
        // The frame's alpha byte is not a transparency: show every pixel as it is.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = width;
        textureHeight_ = height;
        shown_.clear();
    }
    // A frame like the one on show costs only the comparison.
    const size_t count = size_t(width) * height;
    if (shown_.size() == count && std::equal(pixels, pixels + count, shown_.begin())) return;
    shown_.assign(pixels, pixels + count);
    ++uploads_;
    SDL_UpdateTexture(texture_, nullptr, pixels, width * static_cast<int>(sizeof(uint32_t)));
    Redraw();
}

void SdlWindow::Redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::CursorPos(int& x, int& y) const {
    int wx = 0, wy = 0;
    if (SDL_GetMouseFocus() == window_) {
        SDL_GetMouseState(&wx, &wy);
    } else {
        // Outside the window: the desktop position made relative to the window, as the program
        // expects of a cursor that has left the client area.
        int gx = 0, gy = 0, left = 0, top = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(window_, &left, &top);
        wx = gx - left;
        wy = gy - top;
    }
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    x = static_cast<int>(lx);
    y = static_cast<int>(ly);
}

void SdlWindow::MoveCursor(int x, int y) {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(renderer_, float(x), float(y), &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
}

bool SdlWindow::KeyHeld(int virtualKey) const {
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
        if (state[code] && VirtualKeyFromSdl(SDL_GetKeyFromScancode(SDL_Scancode(code)), 0) == virtualKey) return true;
    }
    return false;
}

void SdlWindow::SetCaption(const std::string& gbkCaption) {
    caption_ = gbkCaption;
    SDL_SetWindowTitle(window_, text::GbkToUtf8(gbkCaption).c_str());
}

void SdlWindow::PumpTranslated() {
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            Redraw();
        // The renderer lost its textures' contents: the next frame is uploaded whatever it shows.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) shown_.clear();
        translator_.Translate(event, pending_);
    }
}

bool SdlWindow::PollEvent(WindowEvent& event) {
    PumpTranslated();
    if (pending_.empty()) return false;
    event = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

bool SdlWindow::HasPendingEvents() {
    if (!pending_.empty()) return true;
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlWindow::Show() { SDL_ShowWindow(window_); }
void SdlWindow::Hide() { SDL_HideWindow(window_); }
bool SdlWindow::IsVisible() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }
void SdlWindow::Minimise() { SDL_MinimizeWindow(window_); }
bool SdlWindow::IsMinimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
bool SdlWindow::HasFocus() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void SdlWindow::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::IsFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::DesktopSize(int& width, int& height) const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        // No display to ask: the desktop is taken to be as large as the client area.
        width = clientWidth_;
        height = clientHeight_;
    }
}

void SdlWindow::Position(int& left, int& top) const { SDL_GetWindowPosition(window_, &left, &top); }
void SdlWindow::MoveTo(int left, int top) { SDL_SetWindowPosition(window_, left, top); }

// A desktop without mouse capture (or without the call) still delivers the moves inside the window.
void SdlWindow::SetMouseCapture(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::SetCursorShape(CursorShape shape) {
    if (shape == cursorShape_) return;  // the controls ask on every mouse move
    cursorShape_ = shape;
    SDL_Cursor*& cursor = cursors_[static_cast<size_t>(shape)];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(shape == CursorShape::TextBeam ? SDL_SYSTEM_CURSOR_IBEAM
                                                                       : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

std::string SdlWindow::ClipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::string gbk;
    for (const std::string& c : Utf8ToGbkCharacters(utf8)) gbk += c;
    SDL_free(utf8);
    return gbk;
}

void SdlWindow::SetClipboardText(const std::string& gbk) {
    SDL_SetClipboardText(vq::text::GbkToUtf8(gbk).c_str());
}

}  // namespace vq::window
