#pragma once
// Start-up: the launcher block, the splash form whose first tick creates the main form, the dialog
// form and the loader thread that opens the image libraries in the background.
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>

#include "core/LauncherBlock.h"
#include "core/ResourceLinks.h"
#include "platform/app/Timer.h"
#include "platform/sys/SharedBlock.h"

namespace vq {

class TfrmMain;
class TFrmDlg;
class TfrmBrowser;
class TForm2;
class TForm7;
class TForm4;

// Opens the libraries that the login screens do not need, then binds the dialog controls.
void LoaderThreadProc();
// Waits until the loader thread has finished.
void WaitForLoader();

// The launcher block as mapped at start: opened for writing, or created zero-filled when the launcher
// did not make it. Read once by the main form's creation, which then unmaps it.
class LauncherBlockView {
public:
    // Tests map a block of their own name.
    explicit LauncherBlockView(const std::string& name = kLauncherBlockName);
    // Reads the block, leaving it mapped.
    TLauncherBlock Read() const;
    // Reads the block and unmaps it.
    TLauncherBlock ReadAndClose();

private:
    sys::SharedBlock block_;
};

// Hidden splash form: the application's first form. It owns the two resource links, started at its
// creation on the launcher's resource host and port, with their reconnect watchers (Timer3 for the
// image link, Timer4 for the map/sound link). Its first timer tick creates everything else.
class TSplashForm {
public:
    // mainFormFactory makes the main form from the launcher block (a real window, or a headless one).
    using MainFormFactory = std::function<std::unique_ptr<TfrmMain>(const TLauncherBlock&)>;

    TSplashForm(LauncherBlockView& launcherBlock, MainFormFactory mainFormFactory);
    ~TSplashForm();
    TSplashForm(const TSplashForm&) = delete;
    TSplashForm& operator=(const TSplashForm&) = delete;

    void Timer2Timer();

    TfrmMain* MainForm() const { return mainForm_.get(); }
    // Why the start-up tick could not make the main form (its window, its engine), or null. The tick
    // then ends the application: a client without its window has nothing to show or to read input from.
    std::exception_ptr StartFailure() const { return startFailure_; }
    ResourceLinks& Links() { return links_; }

private:
    void CreateForms();

    LauncherBlockView& launcherBlock_;
    MainFormFactory mainFormFactory_;
    app::Timer timer2_;
    // Outlives the main form, which sends through it.
    ResourceLinks links_{ProgramResourceLinkHooks()};
    app::Timer timer3_{1, true};
    app::Timer timer4_{1, true};
    // Destroyed in reverse order: the native windows, then the main form, then the dialog form.
    std::unique_ptr<TFrmDlg> frmDlg_;
    std::unique_ptr<TfrmMain> mainForm_;
    std::unique_ptr<TfrmBrowser> frmBrowser_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm4> form4_;
    std::thread loader_;
    std::exception_ptr startFailure_;
};

}  // namespace vq
