/*
 * Builds the hint box and shows one text in it at a time. The constructor lays out the window and
 * publishes it through FrmMessageBox, which ShowHintBox uses to find it. A handler installed with
 * SetHintBoxHandler takes over every hint, whether or not the box exists.
 */
#include "core/MsgBox.h"

#include "platform/text/Gbk.h"

namespace vq {

TFrmMessageBox* FrmMessageBox = nullptr;

namespace {

// A static local is made on first use, so a handler can be installed without depending on the
// order in which globals are initialised.
std::function<void(const std::string&)>& HintHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

TFrmMessageBox::TFrmMessageBox(forms::FormManager& manager)
    : Form(manager),
      ImageMain(Add<forms::Image>()),
      LabelTitle(Add<forms::Label>()),
      LabelHintMsg(Add<forms::Label>()),
      btnOK(Add<forms::Button>()),
      btnCancel(Add<forms::Button>()) {
    FrmMessageBox = this;
    SetBorderStyle(forms::BorderStyle::None);
    // Centred in an 800 by 600 area: (800 - 267) / 2 = 266 from the left, (600 - 246) / 2 = 177
    // from the top.
    SetBounds((800 - 267) / 2, (600 - 246) / 2, 267, 246);
    SetColor(forms::kBlack);
    ImageMain.SetBounds(0, 0, 267, 246);
    ImageMain.OnMouseDown = [this](window::MouseButton, int, int, window::ShiftState) { ImageMainMouseDown(); };
    LabelTitle.SetBounds(111, 2, 60, 14);
    LabelTitle.SetCaption(GbkText(u8"信息提示"));
    LabelTitle.SetFontColor(forms::kWhite);
    LabelHintMsg.SetBounds(24, 34, 225, 151);
    LabelHintMsg.SetAlignment(forms::Alignment::Center);
    LabelHintMsg.SetWordWrap(true);
    LabelHintMsg.SetFont(GbkText(u8"宋体"), 12, true);
    LabelHintMsg.SetFontColor(forms::kLime);
    // ShowHintBox replaces this caption before each show, so it is seen only when the form is
    // shown another way.
    LabelHintMsg.SetCaption(GbkText(u8"此功能暂未开放！！！"));
    btnOK.SetBounds(77, 201, 48, 20);
    btnOK.SetCaption(GbkText(u8"确定"));
    btnOK.SetModalResult(forms::kMrOk);
    btnOK.OnClick = [this] { btnOKClick(); };
    btnCancel.SetBounds(149, 201, 48, 20);
    btnCancel.SetCaption(GbkText(u8"取消"));
    btnCancel.SetModalResult(forms::kMrCancel);
    btnCancel.OnClick = [this] { btnCancelClick(); };
}

TFrmMessageBox::~TFrmMessageBox() {
    // The test keeps the pointer intact when a newer box has already taken it over.
    if (FrmMessageBox == this) FrmMessageBox = nullptr;
}

void ShowHintBox(const std::string& gbkText) {
    if (HintHandler()) return HintHandler()(gbkText);
    // A hint that arrives while the box is already modal is dropped; the text on screen stays as
    // it is and no second modal loop is entered.
    if (!FrmMessageBox || FrmMessageBox->Modal()) return;
    FrmMessageBox->LabelHintMsg.SetCaption(gbkText);
    FrmMessageBox->ShowModal();
}

void SetHintBoxHandler(std::function<void(const std::string&)> handler) { HintHandler() = std::move(handler); }

}  // namespace vq
