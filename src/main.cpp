// The program block: starts the client in the working folder (the game folder).
#include <cstdio>
#include <exception>

#include "core/Program.h"
#include "platform/window/SdlWindow.h"

int main(int argc, char** argv) {
    vq::ProgramOptions options;
    if (argc > 3) options.tagArgument = argv[3];
    options.makeWindow = [](const vq::TLauncherBlock& launcher) {
        vq::window::SdlWindowOptions windowOptions;
        windowOptions.caption = launcher.caption;
        return std::make_unique<vq::window::SdlWindow>(windowOptions);
    };
    try {
        return vq::RunProgram(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vqclient: %s\n", e.what());
        return 1;
    }
}
