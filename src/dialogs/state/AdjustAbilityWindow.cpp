/*
 * Lets the player spread bonus points over DC, MC and SC and previews the resulting attributes
 * before anything is sent. The working state is in the shared Bonus: Open saves the point count
 * and empties the distribution, the "+" and "-" clicks move points between the two, and then OK
 * sends the result or Close puts the saved count back. The preview is worked out afresh in each
 * paint from the player's abilities, the distribution and three records in WorldInfo. The
 * bottom-bar button's painter also runs its own blink.
 */
#include "dialogs/state/AdjustAbilityWindow.h"

#include <array>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainCharRequests.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"

namespace vq {
namespace {

using charwin::DrawText;

// The first kRanges of the kFields rows are low-high pairs and the rest are single values. Field,
// the paint loops and the row hints all count on this order.
constexpr size_t kFields = 9, kRanges = 5;
constexpr uint32_t kBlinkStepMs = 500;

// Field i of the record in the order of the window's rows (DC, MC, SC, AC, MAC, HP, MP, Hit, Speed).
int64_t Field(const TBonusAbility& a, size_t i) {
    // The index is not checked, so i has to stay below kFields.
    const std::array<int64_t, kFields> values{a.DC, a.MC, a.SC, a.AC, a.MAC, a.HP, a.MP, a.Hit, a.Speed};
    return values[i];
}

// The distribution field a "+" or "-" button changes; nullptr for the buttons the window does not offer.
uint16_t* ButtonField(const TFrmDlg& d, const engine::TEngDConTrol* button) {
    // The pointer leads into the shared distribution, so a click changes it in place. The "+" and
    // the "-" of an attribute lead to the same field.
    TBonusAbility& dist = Bonus.BonusDistribution;
    if (button == d.DPlusDC || button == d.DMinusDC) return &dist.DC;
    if (button == d.DPlusMC || button == d.DMinusMC) return &dist.MC;
    if (button == d.DPlusSC || button == d.DMinusSC) return &dist.SC;
    return nullptr;
}

// Ctrl gives steps of ten only while more than ten points are left; with exactly ten the step is
// 1. The "-" buttons follow the same rule, which looks at the points left and not at the field.
uint16_t StepSize() { return Input.CtrlHeld && Bonus.BonusPoints > 10 ? 10 : 1; }

// Units of field i that the distribution buys; none while the field costs nothing.
int64_t Units(const TBonusAbility& dist, const TBonusAbility& cost, size_t i) {
    const int64_t price = Field(cost, i);
    // The division drops the remainder: 7 points at a price of 3 buy 2 units, and the odd point
    // shows no effect yet. The price test also prevents a division by zero.
    return price > 0 ? Field(dist, i) / price : 0;
}

// How the units of a range split between its low and its high value, from the split start value.
std::pair<int64_t, int64_t> SplitUnits(int64_t units, uint8_t start) {
    // Each unit raises the high value until it is more than one above a, and then a catches up.
    // From start 0, five units go high, high, low, high, low and give {2, 3}. From start 3 the
    // first five all go high, giving {0, 5}, and the sixth is the first to go low.
    int64_t a = start, b = 0, low = 0;
    for (int64_t u = 0; u < units; ++u) {
        if (a + 1 < b) {
            ++a;
            ++low;
        } else {
            ++b;
        }
    }
    return {low, b};
}

}  // namespace

void TAdjustAbilityWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DAdjustAbility, 311, 187},
        {f.DPlusDC, 180, 99},
        {f.DPlusMC, 180, 119},
        {f.DPlusSC, 180, 139},
        {f.DPlusAC, 180, 159},
        {f.DPlusMAC, 180, 179},
        {f.DPlusHP, 180, 199},
        {f.DPlusMP, 180, 219},
        {f.DPlusHit, 180, 239},
        {f.DPlusSpeed, 180, 259},
        {f.DMinusDC, 204, 99},
        {f.DMinusMC, 204, 119},
        {f.DMinusSC, 204, 139},
        {f.DMinusAC, 204, 159},
        {f.DMinusMAC, 204, 179},
        {f.DMinusMP, 204, 219},
        {f.DMinusHP, 204, 199},
        {f.DMinusHit, 204, 239},
        {f.DMinusSpeed, 204, 259},
        {f.DAdjustAbilClose, 250, 8},
        {f.DAdjustAbilOk, 112, 290},
    });
    // clang-format on
}

void TAdjustAbilityWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {ImageOf(f.DAdjustAbility, S, 90), ImageOf(f.DAdjustAbilClose, S, 109)});
}

void TAdjustAbilityWindow::Bind() {
    TFrmDlg& f = form_;
    for (engine::TEngDButton* b : {f.DPlusDC, f.DPlusMC, f.DPlusSC}) {
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DPlusDCClick(sender); };
        // The painter captures nothing and works from the sender alone, which lets the "-" buttons
        // below share it.
        b->OnDirectPaint = [](engine::TEngDConTrol* sender, int32_t) {
            auto* button = static_cast<engine::TEngDButton*>(sender);
            if (!button->ImageLibrary) return;
            charwin::DrawPicture(button->ImageLibrary->ImageAt(button->ImageIndex + (button->Pressed ? 2 : 0)),
                                 sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top));
        };
    }
    for (engine::TEngDButton* b : {f.DMinusDC, f.DMinusMC, f.DMinusSC}) {
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DMinusDCClick(sender); };
        // This copies the handler set in the loop above, so that loop has to run first.
        b->OnDirectPaint = f.DPlusDC->OnDirectPaint;
    }
    // The other attributes have neither a place nor a picture: the window offers the three above.
    for (engine::TEngDButton* b : {f.DPlusAC, f.DPlusMAC, f.DPlusHP, f.DPlusMP, f.DPlusHit, f.DPlusSpeed, f.DMinusAC,
                                   f.DMinusMAC, f.DMinusHP, f.DMinusMP, f.DMinusHit, f.DMinusSpeed})
        b->Visible = false;
    f.DAdjustAbilOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DAdjustAbilOkClick(); };
    f.DAdjustAbilClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DAdjustAbilCloseClick(); };
    f.UsePressedFace({f.DAdjustAbilOk, f.DAdjustAbilClose});
    f.DAdjustAbility->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DAdjustAbilityDirectPaint(); };
    // Both positions are passed on: the one relative to the window finds the row, the screen one
    // places the hint.
    f.DAdjustAbility->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int x, int y) {
        DAdjustAbilityMouseMove(x - sender->Left, y - sender->Top, Input.MouseX, Input.MouseY);
    };
    f.DBotPlusAbil->OnClick = [this](engine::TEngDConTrol*, int, int) { Open(); };
    f.DBotPlusAbil->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DBotPlusAbilDirectPaint(); };
}

void TAdjustAbilityWindow::Open() {
    engine::TEngDWindow* window = form_.DAdjustAbility;
    // Without this return, a second click on the bottom-bar button would save the reduced count.
    // With 20 points and 5 of them spread, it would save 15 and empty the distribution, and Close
    // could no longer give the 5 back.
    if (window->Visible) return;
    window->Left = 303;
    window->Top = 104;
    Bonus.BonusPointsSaved = Bonus.BonusPoints;
    Bonus.BonusDistribution = TBonusAbility{};
    window->SetVisible(true);
}

void TAdjustAbilityWindow::DPlusDCClick(engine::TEngDConTrol* sender) {
    uint16_t* field = ButtonField(form_, sender);
    // Testing for more than zero is enough to keep the count from going negative, because StepSize
    // gives 10 only when more than 10 points are left.
    if (!field || Bonus.BonusPoints <= 0) return;
    const uint16_t step = StepSize();
    Bonus.BonusPoints -= step;
    *field = uint16_t(*field + step);
}

void TAdjustAbilityWindow::DMinusDCClick(engine::TEngDConTrol* sender) {
    uint16_t* field = ButtonField(form_, sender);
    const uint16_t step = StepSize();
    // The field is unsigned, so a step larger than its value would wrap round. A step of 10 on a
    // field of 7 is therefore refused, not cut down to 7.
    if (!field || *field < step) return;
    *field = uint16_t(*field - step);
    Bonus.BonusPoints += step;
}

// The distribution has to be intact when it is sent, and the points spent are not given back here.
// The window closes even when there is no main form to send through.
void TAdjustAbilityWindow::DAdjustAbilOkClick() {
    if (frmMain) frmMain->CharRequestsArea().SendBonusPoints();
    form_.DAdjustAbility->SetVisible(false);
}

void TAdjustAbilityWindow::DAdjustAbilCloseClick() {
    form_.DAdjustAbility->SetVisible(false);
    // The distribution itself is left alone; the next Open empties it.
    Bonus.BonusPoints = Bonus.BonusPointsSaved;
}

void TAdjustAbilityWindow::DAdjustAbilityDirectPaint() {
    if (!Actors.PlayerActor) return;
    const engine::TEngDWindow& w = *form_.DAdjustAbility;
    const int x = w.AbsoluteX(w.Left), y = w.AbsoluteY(w.Top);
    // The background comes from the menu dialog's library, but with this window's own picture
    // index. Without that library the texts are still painted.
    if (engine::TEngZvImages* menu = form_.DMenuDlg->ImageLibrary)
        charwin::DrawPicture(menu->ImageAt(w.ImageIndex), x, y);
    const std::array<const char8_t*, 4> help{u8"你当前还有剩余部分属性点未分配。", u8"请根据自己的意向，调整自己的属性值。",
                                             u8"点击确定生效，已使用点数不可以重新分配。", u8"在分配时要小心选择。"};
    for (size_t i = 0; i < help.size(); ++i) DrawText(x + 54, y + 22 + 14 * int(i), charwin::kSilver, GbkText(help[i]));

    const TActorAbility& abil = Actors.PlayerActor->Abil;
    const TBonusAbility& dist = Bonus.BonusDistribution;
    const auto& records = WorldInfo.BonusRecords;
    // Record 0 holds the price of a unit for each field, record 1 the points spent earlier, and
    // record 2 the start values for SplitUnits.
    const TBonusAbility cost = BonusAbilityFromBytes(records[0]);
    const TBonusAbility spent = BonusAbilityFromBytes(records[1]);
    const TBonusAbility split = BonusAbilityFromBytes(records[2]);
    const std::array<const std::array<uint16_t, 2>*, kRanges> ranges{&abil.DC, &abil.MC, &abil.SC, &abil.AC, &abil.MAC};
    const auto rowY = [y](size_t i) { return y + 96 + 20 * int(i); };
    for (size_t i = 0; i < kRanges; ++i) {
        // Only the low byte of the split field is the start value. For example, DC 5-10 with a
        // price of 2, start 0 and 10 points spread buys 5 units, split into 2 and 3, and shows as
        // 7-13.
        const auto [low, high] = SplitUnits(Units(dist, cost, i), uint8_t(Field(split, i) & 0xFF));
        const auto& range = *ranges[i];
        DrawText(x + 120, rowY(i), charwin::kWhite,
                 std::to_string(range[0] + low) + "-" + std::to_string(range[1] + high));
    }
    const std::array<int64_t, 4> plain{abil.MaxHP, abil.MaxMP, Character.Accuracy, Character.Agility};
    for (size_t i = kRanges; i < kFields; ++i)
        DrawText(x + 120, rowY(i), charwin::kWhite, std::to_string(plain[i - kRanges] + Units(dist, cost, i)));
    // The points left take the row after the last attribute, at y + 96 + 20 * 9 = y + 276.
    DrawText(x + 120, rowY(kFields), charwin::kYellow, std::to_string(Bonus.BonusPoints));
    for (size_t i = 0; i < kFields; ++i) {
        const bool used = Field(dist, i) > 0;
        // The first number adds the points spread now to those spent earlier, and the second is
        // the price of a unit. White marks the fields changed since the window was opened.
        DrawText(x + 183, rowY(i), used ? charwin::kWhite : charwin::kSilver,
                 charwin::PairText(Field(dist, i) + Field(spent, i), Field(cost, i)));
    }
}

void TAdjustAbilityWindow::DAdjustAbilityMouseMove(int x, int y, int mouseX, int mouseY) {
    TDrawScreen* screen = charwin::Screen();
    if (!screen) return;
    // The bounds keep the name index within 0 to 8: y runs from 98 to 277, and y = 140 gives 42 /
    // 20 = 2, the SC row.
    if (x >= 50 && x < 150 && y >= 98 && y < 98 + 20 * int(kFields)) {
        screen->ShowHintBox(mouseX + 10, mouseY + 5, AbilityNames[size_t((y - 98) / 20)], charwin::kWhite, false);
        return;
    }
    screen->HideHintBox();
}

void TAdjustAbilityWindow::DBotPlusAbilDirectPaint() {
    const uint32_t now = sys::TickMs();
    // The unsigned difference stays right when the tick counter wraps. The blink moves on only
    // when the button is painted, by one step at most per paint.
    if (now - blinkTick_ >= kBlinkStepMs) {
        blinkTick_ = now;
        if (++blink_ >= 10) blink_ = 0;
    }
    const engine::TEngDButton& button = *form_.DBotPlusAbil;
    if (!button.ImageLibrary) return;
    int32_t picture = button.ImageIndex;
    // A pressed button wins over the blink. Otherwise the lit picture shows on odd counts, that is
    // every other half second, and steadily while the window is open.
    if (button.Pressed) {
        picture += 2;
    } else if (blink_ % 2 == 1 || form_.DAdjustAbility->Visible) {
        picture += 1;
    }
    charwin::DrawPicture(button.ImageLibrary->ImageAt(picture), button.AbsoluteX(button.Left), button.AbsoluteY(button.Top));
}

}  // namespace vq
