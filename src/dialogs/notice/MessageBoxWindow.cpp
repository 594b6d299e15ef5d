#include "dialogs/notice/MessageBoxWindow.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "core/ClMain.h"
#include "core/ClMainNpc.h"
#include "core/DebugLog.h"
#include "core/EdChat.h"
#include "core/MsgEdit.h"
#include "dialogs/FState.h"
#include "dialogs/PlainFace.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int kRowLeft = 324;  // the rightmost button of the row
constexpr int kRowTop = 126;
constexpr int kButtonStep = 110;
constexpr int kLineHeight = 14;
constexpr int kDieWidth = 33;
constexpr int kFirstDieLimit = 20;
constexpr int kDieLimitStep = 5;
constexpr uint32_t kDieStepMs = 100;
constexpr uint32_t kOneDieCloseMs = 1500;
constexpr uint32_t kDiceCloseMs = 1199;
constexpr int kDiePictures = 375;  // + face, in the item pictures

// The frame picture of a style in the skin, or -1 for a style without one.
int StylePicture(int style) {
    static constexpr int kStylePictures[] = {104, 102, 103};
    return style >= 0 && style < static_cast<int>(std::size(kStylePictures)) ? kStylePictures[style] : -1;
}

// The lines of a box text: divided at "\", but never at a "\" that is the second byte of a
// double-byte character.
std::vector<std::string_view> TextLines(std::string_view gbk) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < gbk.size(); ++i) {
        if (text::IsGbkLeadByte(static_cast<uint8_t>(gbk[i]))) {
            ++i;
        } else if (gbk[i] == '\\') {
            lines.push_back(gbk.substr(start, i - start));
            start = i + 1;
        }
    }
    lines.push_back(gbk.substr(std::min(start, gbk.size())));
    return lines;
}

}  // namespace

void TMessageBoxWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DMsgDlg, 174, 210},
        {f.DMsgDlgOk, 324, 126},
        {f.DMsgDlgYes, 104, 126},
        {f.DMsgDlgCancel, 324, 126},
        {f.DMsgDlgNo, 214, 126},
        // where the NPC window, whose frame the box's style 1 shares, has its close button
        {f.DbtCloseMsgDlg, 372, 20},
    });
    // clang-format on
}

void TMessageBoxWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DMsgDlg, P, 360).IfPresent(),
        ImageOf(f.DMsgDlg, S, 104).IfPresent().Placed(ImageWhere::Centre),
        ImageOf(f.DbtCloseMsgDlg, S, 109),
    });
}

std::array<engine::TEngDButton*, 4> TMessageBoxWindow::AnswerButtons() const {
    return {form_.DMsgDlgOk, form_.DMsgDlgYes, form_.DMsgDlgCancel, form_.DMsgDlgNo};
}

void TMessageBoxWindow::ResetForPlay() { form_.DMsgDlg->SetVisible(false); }

void TMessageBoxWindow::Bind() {
    TFrmDlg& f = form_;
    // The library objects exist from the main form's creation on; the loader opens the items later.
    Libs = {ImageLibrary(LibSlot::VGamePlan), ImageLibrary(LibSlot::VqItems)};
    f.DMsgDlg->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DMsgDlgDirectPaint(); };
    f.DMsgDlg->OnKeyDown = [this](engine::TEngDConTrol*, uint16_t& key, window::ShiftState shift) {
        DMsgDlgKeyDown(key, shift);
    };
    // Their captions, for the plain face they show without a picture.
    using Captioned = std::pair<engine::TEngDButton*, const char8_t*>;
    for (const auto& [button, caption] : {Captioned{f.DMsgDlgOk, u8"确定"}, Captioned{f.DMsgDlgYes, u8"是"},
                                          Captioned{f.DMsgDlgCancel, u8"取消"}, Captioned{f.DMsgDlgNo, u8"否"}})
        button->Caption = GbkText(caption);
    for (engine::TEngDButton* button : AnswerButtons()) {
        button->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DMsgDlgOkClick(sender); };
        button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DMsgDlgCancelDirectPaint(sender); };
    }
    f.DbtCloseMsgDlg->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtCloseMsgDlgClick(); };
}

int TMessageBoxWindow::Show(const std::string& gbkText, int buttons) {
    if (Answerer) return Answerer(gbkText, buttons);
    if (box_.open) {
        // Asked for by a handler that runs inside the open box's loop: drawing it into the open box
        // would mix their texts, buttons and answers, so it is refused. Its one-shot settings are used
        // up all the same.
        WriteDebugLog("TMessageBoxWindow.Show: refused while another box is open");
        MsgDlgStyle = 1;
        DiceCount = 0;
        return mrCancel;
    }

    engine::TEngDWindow& dlg = *form_.DMsgDlg;
    form_.DbtCloseMsgDlg->Visible = false;
    int rowLeft = kRowLeft, rowTop = kRowTop;
    ApplyStyle(MsgDlgStyle, rowLeft, rowTop);

    MsgDlgText = gbkText;
    dlg.Floating = false;
    for (engine::TEngDButton* button : AnswerButtons()) button->Visible = false;
    dlg.Left = (Screen.ScreenWidth - dlg.Width) / 2;
    dlg.Top = (Screen.ScreenHeight - dlg.Height) / 2;

    box_ = OpenBox{};
    box_.open = true;
    box_.diceCount = std::clamp(DiceCount, 0, kMaxDice);
    const uint32_t now = sys::TickMs();
    for (int i = 0; i < box_.diceCount; ++i) {
        TDieRoll& die = box_.dice[size_t(i)];
        die.FinalFace = DiceRolls[size_t(i)].FinalFace;
        die.Face = 1;
        die.StepLimit = kFirstDieLimit + kDieLimitStep * i;
        die.LastStepTick = now;
    }

    PlaceButtons(buttons, rowLeft, rowTop);
    // An answer left by an earlier box must not become this one's: a box closed other than by its
    // buttons answers Cancel.
    dlg.DialogResult = mrCancel;
    form_.HideVisibleEdits();
    dlg.OpenModal();
    const bool input = (buttons & mbInput) != 0 && Form6;
    if (input) ShowInput();

    app::Application* application = app::Application::Current();
    while (dlg.Visible) {
        if (ModalFrame) {
            ModalFrame();
        } else {
            sys::SleepMs(1);
        }
        if (application) application->ProcessMessages();
        if (application && application->Terminated()) {
            // The program ends: the box answers Cancel and tidies up like any other.
            CloseWith(mrCancel);
            break;
        }
        if (box_.diceCount > 0) {
            DiceRolling = true;
            for (int i = 0; i < box_.diceCount; ++i) {
                TDieRoll& die = box_.dice[size_t(i)];
                die.X = dlg.Width / 2 + 6 - (box_.diceCount * kDieWidth) / 2 + kDieWidth * i;
                die.Y = dlg.Height / 2 - 14;
            }
            AdvanceDice();
        }
    }

    if (input && Form6) {
        Form6->Hide();
        MsgDlgInput = Form6->Edit1.Text();
    }
    form_.RestoreHiddenEdits();
    MsgDlgStyle = 1;
    DiceCount = 0;
    DiceRolling = false;
    box_.open = false;
    return dlg.DialogResult;
}

void TMessageBoxWindow::ApplyStyle(int style, int& rowLeft, int& rowTop) {
    const int picture = StylePicture(style);
    engine::TEngZvImages* skin = Libs.skin;
    if (picture < 0 || !skin) return;
    engine::TEngEIImages* frame = skin->ImageAt(picture);
    if (!frame) return;
    engine::TEngDWindow& dlg = *form_.DMsgDlg;
    if (style == 1) form_.DbtCloseMsgDlg->Visible = true;
    dlg.UseLibraryImage(skin, picture);
    dlg.Left = (Screen.ScreenWidth - frame->Width) / 2;
    dlg.Top = (Screen.ScreenHeight - frame->Height) / 2;
    if (style == 2) {
        MsgDlgTextX = 23;
        MsgDlgTextY = 35;
        rowLeft = 108;
        rowTop = 305;
    } else {
        MsgDlgTextX = 39;
        MsgDlgTextY = 38;
    }
}

// Right to left: Cancel, No, Yes, each 110 px left of the one before; OK last, and also when no other
// button was asked for.
void TMessageBoxWindow::PlaceButtons(int buttons, int rowLeft, int rowTop) {
    const TFrmDlg& f = form_;
    int x = rowLeft;
    const auto place = [&](engine::TEngDButton* button) {
        button->Left = x;
        button->Top = rowTop;
        button->Visible = true;
    };
    for (const auto& [bit, button] : {std::pair{mbCancel, f.DMsgDlgCancel}, std::pair{mbNo, f.DMsgDlgNo},
                                      std::pair{mbYes, f.DMsgDlgYes}}) {
        if ((buttons & bit) == 0) continue;
        place(button);
        x -= kButtonStep;
    }
    if ((buttons & mbOK) != 0 || x == rowLeft) place(f.DMsgDlgOk);
}

void TMessageBoxWindow::ShowInput() {
    const engine::TEngDWindow& dlg = *form_.DMsgDlg;
    Form6->Edit1.SetText("");
    Form6->MoveTo(dlg.Left + 40, dlg.Top + dlg.Height / 2 - 10);
    Form6->Show();
}

// One pass of the dice per frame. A die steps every 100 ms until its limit and then shows the face
// the server rolled. With several dice, request 1076 goes out once, on the second check of a
// stopped die; the box closes itself some time after the last step.
void TMessageBoxWindow::AdvanceDice() {
    const uint32_t now = sys::TickMs();
    const bool single = box_.diceCount == 1;
    bool stopped = true;
    for (int i = 0; i < box_.diceCount; ++i) {
        TDieRoll& die = box_.dice[size_t(i)];
        if (die.Step < die.StepLimit) {
            stopped = false;
            if (now - die.LastStepTick > kDieStepMs) {
                const int phase = die.Step / 5;
                die.Face = phase == 4 ? engine::GetEngineInterface(engine::kEngineVersion)->Random_Integer(1, 6)
                                      : phase + 8;
                die.LastStepTick = now;
                ++die.Step;
            }
            continue;
        }
        die.Face = die.FinalFace;
        if (single || box_.diceDoneSent) continue;
        if (box_.diceDoneCount == 1) {
            box_.diceDoneSent = true;
            if (frmMain) frmMain->NpcArea().SendDiceDone();
        } else {
            ++box_.diceDoneCount;
        }
    }
    if (!stopped) return;
    const uint32_t closeMs = single ? kOneDieCloseMs : kDiceCloseMs;
    const bool settled = std::all_of(box_.dice.begin(), box_.dice.begin() + box_.diceCount,
                                     [&](const TDieRoll& die) { return now - die.LastStepTick > closeMs; });
    // A box that closes itself answers as its one button would.
    if (settled) CloseWith(mrOk);
}

void TMessageBoxWindow::CloseWith(int result) {
    engine::TEngDWindow& dlg = *form_.DMsgDlg;
    dlg.DialogResult = result;
    dlg.SetVisible(false);
}

void TMessageBoxWindow::DMsgDlgOkClick(engine::TEngDConTrol* sender) {
    const TFrmDlg& f = form_;
    int result;
    if (sender == f.DMsgDlgOk) {
        result = mrOk;
    } else if (sender == f.DMsgDlgYes) {
        result = mrYes;
    } else if (sender == f.DMsgDlgCancel) {
        result = mrCancel;
    } else if (sender == f.DMsgDlgNo) {
        result = mrNo;
    } else {
        return;
    }
    ++MsgBoxState.MsgBoxCloseCount;
    CloseWith(result);
}

void TMessageBoxWindow::DbtCloseMsgDlgClick() {
    ++MsgBoxState.MsgBoxCloseCount;
    CloseWith(mrCancel);
}

void TMessageBoxWindow::DMsgDlgKeyDown(uint16_t& key, window::ShiftState) {
    if (key != window::kVkReturn || MsgBoxState.QuitQuestionOpen) return;
    const TFrmDlg& f = form_;
    const bool ok = f.DMsgDlgOk->Visible, yes = f.DMsgDlgYes->Visible, no = f.DMsgDlgNo->Visible;
    if (ok && !yes && !no) {
        CloseWith(mrOk);
    } else if (yes && !ok && !no && !f.DMsgDlgCancel->Visible) {
        CloseWith(mrYes);
    }
}

void TMessageBoxWindow::DMsgDlgDirectPaint() {
    if (Form4 && Form4->Visible()) Form4->Hide();
    if (!ImageDraw) return;
    const engine::TEngDWindow& dlg = *form_.DMsgDlg;
    const int left = dlg.AbsoluteX(dlg.Left), top = dlg.AbsoluteY(dlg.Top);
    if (dlg.ImageLibrary) ImageDraw->DrawImage(dlg.ImageLibrary->ImageAt(dlg.ImageIndex), left, top, 2, 255);
    if (DiceRolling && Libs.items) {
        for (int i = 0; i < box_.diceCount; ++i) {
            const TDieRoll& die = box_.dice[size_t(i)];
            int offsetX = 0, offsetY = 0;
            engine::TEngEIImages* face = Libs.items->FetchImageXY(kDiePictures + die.Face, offsetX, offsetY);
            if (face) ImageDraw->DrawImage(face, left + die.X + offsetX - 14, top + die.Y + offsetY + 38, 2, 255);
        }
    }
    int y = top + MsgDlgTextY;
    for (std::string_view line : TextLines(MsgDlgText)) {
        if (!line.empty())
            ImageDraw->DrawFontText(engine::WideFromGbk(line), left + MsgDlgTextX, y, false, 0, false, 0xFFFFFFFF, false, 0);
        y += kLineHeight;
    }
}

void TMessageBoxWindow::DMsgDlgCancelDirectPaint(engine::TEngDConTrol* sender) {
    auto* button = dynamic_cast<engine::TEngDButton*>(sender);
    if (!button || !ImageDraw) return;
    if (!button->HasPicture()) return PaintPlainFace(*button);
    engine::TEngEIImages* face = button->ImageLibrary->ImageAt(button->ImageIndex + (button->Pressed ? 1 : 0));
    ImageDraw->DrawImage(face, button->AbsoluteX(button->Left), button->AbsoluteY(button->Top), 2, 255);
}

}  // namespace vq
