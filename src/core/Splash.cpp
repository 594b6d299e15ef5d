/*
 * Start-up runs in two stages. The constructor reads the launcher block, leaves it mapped and
 * starts the resource links; the first tick of a 30 ms timer then reads the block again, unmaps
 * it, builds the forms and starts the loader thread. An exception in the tick is kept for
 * StartFailure and ends the application. The loader and the waiting side share only the
 * LibrariesLoading flag.
 */
#include "core/Splash.h"

#include "core/Browser.h"
#include "core/ClMain.h"
#include "core/ClMainDownloads.h"
#include "core/EdCharNameWin.h"
#include "core/EdChat.h"
#include "core/IdPassWin1.h"
#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"

namespace vq {

// The flag is cleared last, with release order, so whoever sees it false through the acquire load
// in WaitForLoader also sees the opened libraries and bound controls.
void LoaderThreadProc() {
    OpenImageLibraries();
    OpenNumberedLibraries();
    OpenObjectLibraries();
    BindDialogControls();
    LibrariesLoading.store(false, std::memory_order_release);
}

void WaitForLoader() {
    while (LibrariesLoading.load(std::memory_order_acquire)) std::this_thread::yield();
}

LauncherBlockView::LauncherBlockView(const std::string& name) { block_.OpenOrCreate(name, kLauncherBlockSize); }

TLauncherBlock LauncherBlockView::Read() const { return TLauncherBlock::Parse(block_.Bytes()); }

TLauncherBlock LauncherBlockView::ReadAndClose() {
    TLauncherBlock block = Read();
    block_.Close();
    return block;
}

TSplashForm::TSplashForm(LauncherBlockView& launcherBlock, MainFormFactory mainFormFactory)
    : launcherBlock_(launcherBlock), mainFormFactory_(std::move(mainFormFactory)), timer2_(30, true) {
    timer2_.SetOnTimer([this] { Timer2Timer(); });
    const TLauncherBlock block = launcherBlock_.Read();
    links_.StartOnResourcePort(block.resourceHost, block.resourcePort);
    timer3_.SetOnTimer([this] { links_.ImageLink().WatchReconnect(); });
    timer4_.SetOnTimer([this] { links_.FileLink().WatchReconnect(); });
}

TSplashForm::~TSplashForm() {
    timer2_.SetEnabled(false);
    form4_.reset();
    form7_.reset();
    form2_.reset();
    frmBrowser_.reset();
    // The links are still running here because the main form sends through them; they stop only
    // after the forms are gone and the thread is joined.
    mainForm_.reset();  // waits for the loader thread
    frmDlg_.reset();
    FrmDlg = nullptr;
    if (loader_.joinable()) loader_.join();
    timer3_.SetEnabled(false);
    timer4_.SetEnabled(false);
    links_.Stop();
}

void TSplashForm::Timer2Timer() {
    NativeInput.ChatLineTick = sys::TickMs();
    // Disabled before any work, so the forms are created once even when CreateForms throws.
    timer2_.SetEnabled(false);
    try {
        CreateForms();
    } catch (const std::exception&) {
        startFailure_ = std::current_exception();
        if (app::Application* application = app::Application::Current()) application->Terminate();
    }
}

void TSplashForm::CreateForms() {
    mainForm_ = mainFormFactory_(launcherBlock_.ReadAndClose());
    mainForm_->DownloadsArea().UseResourceLinks(&links_);
    mainForm_->FormCreate();

    frmDlg_ = std::make_unique<TFrmDlg>();
    FrmDlg = frmDlg_.get();
    FrmDlg->LayoutGameDialogs();

    mainForm_->FormShow();

    if (NativeFormManager) {
        frmBrowser_ = std::make_unique<TfrmBrowser>(*NativeFormManager);
        form2_ = std::make_unique<TForm2>(*NativeFormManager);
        form7_ = std::make_unique<TForm7>(*NativeFormManager);
        form4_ = std::make_unique<TForm4>(*NativeFormManager);
    }

    // Raised only now, so that a run that ends before the thread was ever started does not wait.
    LibrariesLoading.store(true, std::memory_order_release);
    // Started after the flag is raised: a quick loader could otherwise clear it first, and the
    // late store would leave WaitForLoader spinning for ever.
    loader_ = std::thread(LoaderThreadProc);
}

}  // namespace vq
