/*
 * Builds a small window that shows an address and hands that address to the system's browser. The
 * constructor lays out the controls once from the screen size, and OpenPage later moves, fills and
 * shows the window.
 */
#include "core/Browser.h"

#include "core/DebugLog.h"
#include "platform/os/OpenUrl.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

TfrmBrowser* frmBrowser = nullptr;

TfrmBrowser::TfrmBrowser(forms::FormManager& manager)
    : Form(manager), WebBrowser1(Add<forms::Label>()), NavPanel(Add<forms::Label>()), SpeedButton1(Add<forms::Button>()) {
    frmBrowser = this;
    FormCreate();
}

TfrmBrowser::~TfrmBrowser() {
    // Cleared only if it still points here, so a newer window's pointer survives.
    if (frmBrowser == this) frmBrowser = nullptr;
}

void TfrmBrowser::FormCreate() {
    const int width = Screen.ScreenWidth / 2;
    const int height = Screen.ScreenHeight / 2;
    SetBorderStyle(forms::BorderStyle::None);
    SetColor(forms::kWhite);
    SetBounds(0, 0, width, height);
    // On an 800 by 600 screen the window is 400 by 300, which leaves this label 384 by 261.
    WebBrowser1.SetBounds(8, 8, width - 16, height - kNavPanelHeight - 16);
    WebBrowser1.SetWordWrap(true);
    NavPanel.SetBounds(0, height - kNavPanelHeight, width, kNavPanelHeight);
    NavPanel.SetTransparent(false);
    NavPanel.SetColor(forms::kBlack);
    SpeedButton1.SetBounds(width - 60, height - kNavPanelHeight + 2, 56, kNavPanelHeight - 4);
    SpeedButton1.SetCaption(GbkText(u8"返回"));
    SpeedButton1.SetColor(forms::kBlack);
    SpeedButton1.SetFontColor(forms::kWhite);
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
}

void TfrmBrowser::OpenPage(const std::string& address) {
    // A refusal returns before the window is touched, so its caption and visibility stay as they
    // were.
    if (!os::OpenUrl(address)) {
        // The refused text is the server's: control bytes are not written into the log.
        WriteDebugLog("TfrmBrowser.OpenPage refused: " + LoggableText(address));
        return;
    }
    MoveTo(0, 0);
    WebBrowser1.SetCaption(address);
    Show();
}

}  // namespace vq
