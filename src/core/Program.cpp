/*
 * Sets up the application, the native form manager and the forms in one scope, runs the message
 * loop and then undoes the connections. The main form is made later, in the callback given to the
 * splash form, which also ties its window to the application and the manager. Locals are destroyed
 * in reverse order, so the forms go before the manager they were built with.
 */
#include "core/Program.h"

#include <exception>

#include "core/ChgPass.h"
#include "core/ClMain.h"
#include "core/GuildLog.h"
#include "core/MsgBox.h"
#include "core/MsgEdit.h"
#include "core/NativeForms.h"
#include "core/NewAccount.h"
#include "core/Splash.h"
#include "core/xh.h"
#include "engine/Eng.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"

namespace vq {

int RunProgram(const ProgramOptions& options) {
    LauncherBlockView launcherBlock;

    app::Application application;
    application.SetTitle("ZelunVorn");

    // The native windows are painted over each finished frame and take the window's input first.
    forms::FormManager formManager;
    NativeFormManager = &formManager;
    // Captures a local by reference, so the global hook must be cleared before this function
    // returns.
    engine::PrePresentHook = [&formManager](uint32_t* pixels, int32_t width, int32_t height) {
        formManager.Paint({pixels, width, height});
    };

    TSplashForm splash(launcherBlock, [&](const TLauncherBlock& launcher) {
        MainFormSetup setup;
        setup.window = options.makeWindow(launcher);
        setup.launcher = launcher;
        setup.tagArgument = options.tagArgument;
        auto form = std::make_unique<TfrmMain>(std::move(setup));
        // A plain pointer: the main form keeps owning its window, and the connection is cut after
        // the loop.
        application.SetWindow(&form->Window());
        formManager.SetWindow(&form->Window());
        formManager.SetModalFrame([main = form.get()] { main->RunIdleFrame(); });
        application.SetOnEvent([form = form.get()](const window::WindowEvent& event) { form->HandleWindowEvent(event); });
        return form;
    });
    TForm5 form5(formManager);
    TForm6 form6(formManager);
    TFrmNewAccount frmNewAccount(formManager);
    TFrmMessageBox frmMessageBox(formManager);
    TFrmChgPass frmChgPass(formManager);
    TForm3 form3(formManager);

    if (options.beforeRun) options.beforeRun(application);
    application.Run();
    // These calls drop callbacks and pointers that reach into the main form and the locals above.
    application.SetOnEvent(nullptr);
    application.SetWindow(nullptr);
    formManager.SetModalFrame(nullptr);
    formManager.SetWindow(nullptr);
    engine::PrePresentHook = nullptr;
    NativeFormManager = nullptr;
    // Thrown last, so a caller that catches it finds no global pointing at this function's locals.
    if (splash.StartFailure()) std::rethrow_exception(splash.StartFailure());
    return 0;
}

}  // namespace vq
