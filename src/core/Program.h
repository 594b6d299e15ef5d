#pragma once
// The program block: maps the launcher block, makes the application and the splash form, and runs the
// message loop until the application ends.
#include <functional>
#include <memory>
#include <string>

#include "core/LauncherBlock.h"
#include "platform/window/Window.h"

namespace vq::app {
class Application;
}

namespace vq {

struct ProgramOptions {
    // Makes the main form's window (hidden) once the launcher block is known.
    std::function<std::unique_ptr<window::Window>(const TLauncherBlock&)> makeWindow;
    // The third command-line argument, or empty.
    std::string tagArgument;
    // Called with the application before its loop starts (tests install their timers here).
    std::function<void(app::Application&)> beforeRun;
};

// Throws the reason when the main form's window cannot be made; the loop has then ended.
int RunProgram(const ProgramOptions& options);

}  // namespace vq
