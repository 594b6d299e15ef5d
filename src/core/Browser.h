#pragma once
// The web-page window. A page the server names is opened in the user's own browser, and only when
// it is an http or https address; the window, in the top-left quarter of the drawing area, shows
// which address went there, with "返回" to close it.
#include <string>

#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace vq {

class TfrmBrowser : public forms::Form {
public:
    static constexpr int kNavPanelHeight = 23;

    explicit TfrmBrowser(forms::FormManager& manager);
    ~TfrmBrowser() override;

    forms::Label& WebBrowser1;  // where the page would be: the address handed to the browser
    forms::Label& NavPanel;
    forms::Button& SpeedButton1;

    void FormCreate();
    // Opens the address; any other text is refused and written to the debug log.
    void OpenPage(const std::string& address);
    void SpeedButton1Click() { Hide(); }
};

extern TfrmBrowser* frmBrowser;

}  // namespace vq
