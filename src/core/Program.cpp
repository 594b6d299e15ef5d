#include "core/Program.h"

#include "core/ClMain.h"
#include "core/Splash.h"
#include "platform/app/Application.h"

namespace vq {

int RunProgram(const ProgramOptions& options) {
    LauncherBlockView launcherBlock;

    app::Application application;
    application.SetTitle("ZelunVorn");

    TSplashForm splash(launcherBlock, [&](const TLauncherBlock& launcher) {
        MainFormSetup setup;
        setup.window = options.makeWindow(launcher);
        setup.launcher = launcher;
        setup.tagArgument = options.tagArgument;
        auto form = std::make_unique<TfrmMain>(std::move(setup));
        application.SetWindow(&form->Window());
        application.SetOnEvent([form = form.get()](const window::WindowEvent& event) { form->HandleWindowEvent(event); });
        return form;
    });

    if (options.beforeRun) options.beforeRun(application);
    application.Run();
    application.SetOnEvent(nullptr);
    application.SetWindow(nullptr);
    return 0;
}

}  // namespace vq
