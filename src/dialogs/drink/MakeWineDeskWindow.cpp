/*
 * Runs the brewing desk: it takes ingredients from the bag into slots, plays the jar animation and
 * then has the request sent. DrinkState.BrewMode picks between seven wine slots and three
 * medicinal ones and must be set before Open, which reads it for labels and buttons. Slot clicks
 * swap items with the mouse, DStartMakeWineClick checks the slots and sets brewing_, and from then
 * on the window's painting advances the animation until StepBrewing sends. Finish ends the round,
 * hides desk and bag and returns the ingredients. While brewing_ is set, the slot, text and close
 * clicks do nothing.
 */
#include "core/ClMainDrink.h"
#include "dialogs/drink/MakeWineDeskWindow.h"

#include <span>

#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/craft/CraftSlots.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/WindowPlace.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShareDrink.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// A slot of a mode: its item kind, hint, and the desk picture drawn while it is filled (0 none).
struct BrewSlot {
    uint8_t kind;
    const char8_t* hint;
    int32_t picture, x, y;
};
// The row number is the slot number, the button's Tag and the index into WineButtons, so all three
// must keep one order. Four rows share kind 8, so such an item fits slot 0 as well as slots 4 to
// 6.
constexpr std::array<BrewSlot, 7> kWineSlots{{
    {8, u8"主材料", 598, 235, 124},
    {13, u8"酒曲", 596, 121, 109},
    {9, u8"水", 597, 155, 167},
    {12, u8"酒坛", 0, 0, 0},
    {8, u8"辅助材料", 599, 288, 119},
    {8, u8"辅助材料", 600, 330, 137},
    {8, u8"辅助材料", 601, 294, 147},
}};
constexpr std::array<BrewSlot, 3> kMedicinalSlots{{
    {14, u8"药材", 603, 244, 107},
    {60, u8"酒", 602, 158, 132},
    {12, u8"酒瓶", 0, 0, 0},
}};
// Source indices count downwards: wine slots 0 to 6 take -47 to -53 and medicinal slots 0 to 2
// take -54 to -56. The ranges touch, so one more wine slot would need the medicinal range moved.
constexpr int32_t kWineIndexFirst = -47, kMedicinalIndexFirst = -54;

constexpr const char8_t* kWineNotes[] = {u8"材料的品质是酒品质的基础，品质越好，才越", u8"有可能酿出好酒。还有，如果你有比我这里清",
                                        u8"水更甘甜的水，那用它来酿酒就更好了。"};
constexpr const char8_t* kMedicinalNotes[] = {u8"药酒的功效主要源自药材，不同的药材会有不",
                                             u8"同的效果。据说还有一些独特的药酒，可能会", u8"对配置药酒的瓶子另有要求。"};

// Pictures of Data\Prguse2, and the drop mark of Vq\GamePlan.
constexpr int32_t kDeskBoard = 586, kNotesBoard = 589, kWineFoot = 585, kMedicinalFoot = 587, kWineHowTo = 592;
constexpr int32_t kMedicinalHowTo = 593, kBrewingBoard = 588, kBrewFrames = 610, kDropMark = 73;
constexpr uint32_t kBrewStepMs = 150;
constexpr int32_t kBrewLastFrame = 18;
constexpr int32_t kDeskLeft = 380, kDeskTop = 50, kBagLeft = 20;
constexpr int32_t kTitleCentre = 50, kTitleY = 110;
constexpr uint32_t kWineHintColor = 0xFFFFFFFF, kMedicinalHintColor = 0x00FFFFFF;

bool Medicinal() { return DrinkState.BrewMode == 1; }

// A view into ItemExtras, not a copy, chosen anew at each call; after a change of BrewMode it no
// longer reaches items laid in the other mode.
std::span<TClientItem> ModeSlots() {
    return Medicinal() ? std::span<TClientItem>(ItemExtras.MedicinalSlots) : std::span<TClientItem>(ItemExtras.WineSlots);
}

void DrawAt(int32_t index, int32_t L, int32_t T, int32_t x, int32_t y) {
    charwin::DrawPicture(LibSlot::Prguse2, index, L + x, T + y);
}

void DrawWhite(const std::string& gbk, int32_t x, int32_t y) { charwin::DrawText(x, y, charwin::kWhite, gbk); }

}  // namespace

bool BrewSlotsFilled() {
    const std::span<TClientItem> slots = ModeSlots();
    // Slot 1 is excused in wine mode only; among the medicinal slots the same number is the wine
    // itself, which is required.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].IsEmpty() && (Medicinal() || i != kYeastSlot)) return false;
    return true;
}

std::array<engine::TEngDButton*, 7> TMakeWineDeskWindow::WineButtons() const {
    const TFrmDlg& f = form_;
    return {f.DBMateria, f.DBWineSong, f.DBWater, f.DBWineCrock, f.DBAssistMaterial1, f.DBAssistMaterial2, f.DBAssistMaterial3};
}

std::array<engine::TEngDButton*, 3> TMakeWineDeskWindow::MedicinalButtons() const {
    return {form_.DBDrug, form_.DBWine, form_.DBWineBottle};
}

// DBWineCrock and DBWine share the place (220, 206), and the other slot buttons of the two modes
// overlap too, so only one mode's buttons may be visible; ShowMakeWine sees to that.
void TMakeWineDeskWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    // The left column holds the brewer's name (at y 110) and the three text buttons below it; the slots
    // of each mode lie on that mode's foot board at (98, 200), under the boards where the filled slots
    // show.
    ApplyPlaces({
        {f.DWMakeWineDesk, 380, 50},
        {f.DMakeWineDeskClose, 380, 8, 24, 24},
        {f.DMakeWineHelp, 14, 140, 72, 20},
        {f.DMaterialMemo, 14, 166, 72, 20},
        {f.DStartMakeWine, 14, 236, 72, 20},
        {f.DBMateria, 106, 206, 36, 36},
        {f.DBWineSong, 144, 206, 36, 36},
        {f.DBWater, 182, 206, 36, 36},
        {f.DBWineCrock, 220, 206, 36, 36},
        {f.DBAssistMaterial1, 258, 206, 36, 36},
        {f.DBAssistMaterial2, 296, 206, 36, 36},
        {f.DBAssistMaterial3, 334, 206, 36, 36},
        {f.DBDrug, 166, 206, 36, 36},
        {f.DBWine, 220, 206, 36, 36},
        {f.DBWineBottle, 274, 206, 36, 36},
    });
    // clang-format on
}

void TMakeWineDeskWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWMakeWineDesk, P2, 584).IfPresent(),
        ImageOf(f.DMakeWineHelp, P2, 590), ImageOf(f.DMaterialMemo, P2, 590), ImageOf(f.DStartMakeWine, P2, 590),
    });
}

void TMakeWineDeskWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWMakeWineDesk->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWMakeWineDeskDirectPaint(); };
    f.DWMakeWineDesk->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        DWMakeWineDeskMouseMove();
    };
    // The paint handler keeps the pointer to the text, not its content, so the labels Open writes
    // later show without binding again; the string must therefore outlive the handler.
    const auto label = [this](engine::TEngDButton* button, const std::string* text) {
        button->ClickCount = engine::csNone;
        button->OnDirectPaint = [this, button, text](engine::TEngDConTrol*, int32_t) {
            DMakeWineHelpDirectPaint(*button, *text);
        };
    };
    static const std::string startLabel = GbkText(u8"开始酿酒");
    label(f.DMakeWineHelp, &helpLabel_);
    label(f.DMaterialMemo, &memoLabel_);
    label(f.DStartMakeWine, &startLabel);
    f.DMakeWineHelp->OnClick = [this](engine::TEngDConTrol*, int, int) { DMakeWineHelpClick(); };
    f.DMaterialMemo->OnClick = [this](engine::TEngDConTrol*, int, int) { DMaterialMemoClick(); };
    f.DStartMakeWine->OnClick = [this](engine::TEngDConTrol*, int, int) { DStartMakeWineClick(); };
    f.DMakeWineDeskClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DMakeWineDeskCloseClick(); };
    const std::array<engine::TEngDButton*, 7> wine = WineButtons();
    for (size_t t = 0; t < wine.size(); ++t) {
        wine[t]->Tag = int32_t(t);
        wine[t]->ClickCount = engine::csNone;
        wine[t]->OnDirectPaint = [this, t](engine::TEngDConTrol*, int32_t) { DBMateriaDirectPaint(t); };
        wine[t]->OnClick = [this, t](engine::TEngDConTrol*, int, int) { DBMateriaClick(t); };
        wine[t]->OnMouseMove = [this, t](engine::TEngDConTrol*, engine::ShiftState, int, int) { DBMateriaMouseMove(t); };
    }
    const std::array<engine::TEngDButton*, 3> medicinal = MedicinalButtons();
    for (size_t t = 0; t < medicinal.size(); ++t) {
        medicinal[t]->Tag = int32_t(t);
        medicinal[t]->ClickCount = engine::csNone;
        // Paints neither item nor drop mark on the button; a filled medicinal slot shows on the
        // desk through its row's picture, where it has one.
        medicinal[t]->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {};
        medicinal[t]->OnClick = [this, t](engine::TEngDConTrol*, int, int) { DBDrugClick(t); };
        medicinal[t]->OnMouseMove = [this, t](engine::TEngDConTrol*, engine::ShiftState, int, int) { DBDrugMouseMove(t); };
    }
    f.UsePressedFace({{f.DMakeWineDeskClose, u8"x"}});
}

void TMakeWineDeskWindow::ResetForPlay() {
    form_.DWMakeWineDesk->SetVisible(false);
    brewing_ = false;
    // The slots are emptied without ReturnToBag, unlike in Finish, so what lay here is not put
    // back into the bag.
    ItemExtras.WineSlots.fill(TClientItem{});
    ItemExtras.MedicinalSlots.fill(TClientItem{});
    ItemExtras.BrewSent.Reset();
}

void TMakeWineDeskWindow::Open() {
    TFrmDlg& f = form_;
    helpLabel_ = GbkText(Medicinal() ? u8"如何配置" : u8"如何酿酒");
    memoLabel_ = GbkText(Medicinal() ? u8"药效说明" : u8"材料说明");
    howTo_ = notes_ = false;
    ShowMakeWine(true);
    f.DWMakeWineDesk->Left = kDeskLeft;
    f.DWMakeWineDesk->Top = kDeskTop;
    f.DWMakeWineDesk->SetVisible(true);
    f.CloseNpcDialogs();
    f.DItemBag->Left = kBagLeft;
    f.DItemBag->Top = 0;
    f.DItemBag->SetVisible(true);
    KeepOnScreen({f.DWMakeWineDesk, f.DItemBag});
}

void TMakeWineDeskWindow::Finish() {
    // An answer during the jar animation ends it: the next desk starts idle and sends nothing of it.
    brewing_ = false;
    form_.DWMakeWineDesk->SetVisible(false);
    form_.DItemBag->SetVisible(false);
    ItemExtras.BrewSent.Release();
    ReturnToBag(ModeSlots());
}

bool TMakeWineDeskWindow::Shown() const { return form_.DWMakeWineDesk->Visible; }

void TMakeWineDeskWindow::ShowMakeWine(bool show) {
    for (engine::TEngDButton* button : WineButtons()) button->Visible = false;
    for (engine::TEngDButton* button : MedicinalButtons()) button->Visible = false;
    if (Medicinal()) {
        for (engine::TEngDButton* button : MedicinalButtons()) button->Visible = show;
    } else {
        for (engine::TEngDButton* button : WineButtons()) button->Visible = show;
    }
}

// Later pictures cover earlier ones: the board, the ingredients, the notes, the foot board, the
// how-to picture and last the brewing board. The name is centred on x 50, the middle of the text
// buttons (14 + 72 / 2), so a name 40 pixels wide starts at 30.
void TMakeWineDeskWindow::DWMakeWineDeskDirectPaint() {
    const engine::TEngDWindow& w = *form_.DWMakeWineDesk;
    const int32_t L = w.AbsoluteX(w.Left), T = w.AbsoluteY(w.Top);
    const bool medicinal = Medicinal();
    DrawControlPicture(w);
    DrawAt(kDeskBoard, L, T, 100, 9);
    const std::span<TClientItem> slots = ModeSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const BrewSlot& slot = medicinal ? kMedicinalSlots[i] : kWineSlots[i];
        if (slot.picture && !slots[i].IsEmpty()) DrawAt(slot.picture, L, T, slot.x, slot.y);
    }
    const std::string& title = DrinkState.DrinkNpcName;
    if (!title.empty()) DrawWhite(title, L + kTitleCentre - charwin::TextWidth(title) / 2, T + kTitleY);
    if (notes_) {
        DrawAt(kNotesBoard, L, T, 102, 13);
        const auto& lines = medicinal ? kMedicinalNotes : kWineNotes;
        for (size_t i = 0; i < 3; ++i) DrawWhite(GbkText(lines[i]), L + 108, T + 21 + 14 * int32_t(i));
    }
    DrawAt(medicinal ? kMedicinalFoot : kWineFoot, L, T, 98, 200);
    if (howTo_) DrawAt(medicinal ? kMedicinalHowTo : kWineHowTo, L, T, 100, -2);
    if (brewing_) {
        DrawAt(kBrewingBoard, L, T, 100, 9);
        // The animation runs from this paint, so it advances, and the request goes out, only while
        // the window is being drawn.
        StepBrewing();
        DrawAt(kBrewFrames + DrinkState.BrewAnimFrame, L, T, 165, 9);
    }
}

// At most one frame passes per paint, and each takes more than 150 ms, however late the paint
// comes. Frames 0 to 18 are counted; the step to 19 ends the animation after at least 19 x 151 =
// 2869 ms and sends the request, with brewing_ already cleared.
void TMakeWineDeskWindow::StepBrewing() {
    TDrinkState& d = DrinkState;
    const uint32_t now = sys::TickMs();
    if (now - d.BrewAnimTick <= kBrewStepMs) return;
    d.BrewAnimTick = now;
    if (++d.BrewAnimFrame <= kBrewLastFrame) return;
    brewing_ = false;
    if (frmMain) frmMain->DrinkArea().SendMakeWineItems();
}

void TMakeWineDeskWindow::DWMakeWineDeskMouseMove() { ClearCraftHover(); }

// The face is painted in layers: the pressed or raised look first, then the resting look over it
// unless Hovered is set, so a button that is pressed but not hovered looks at rest. The text is
// centred on 36, half the 72 pixel width; a label 48 pixels wide starts at 12, or at 14 when
// pressed.
void TMakeWineDeskWindow::DMakeWineHelpDirectPaint(const engine::TEngDButton& button, const std::string& label) {
    constexpr uint32_t kBrewingColor = 0xFF000011, kPressedColor = 0xFF40BBF1, kUpColor = 0xFF8CC6EF;
    constexpr uint32_t kRestColor = 0xFFADD7EF;
    const int32_t X = button.AbsoluteX(button.Left), Y = button.AbsoluteY(button.Top);
    const int32_t w = charwin::TextWidth(label);
    if (brewing_) {
        DrawControlPicture(button);
        charwin::DrawPlainText(X + 36 - w / 2, Y + 5, kBrewingColor, label);
        return;
    }
    if (button.Pressed) {
        DrawControlPicture(button, 1);
        charwin::DrawPlainText(X + 38 - w / 2, Y + 6, kPressedColor, label);
    } else {
        DrawControlPicture(button);
        charwin::DrawPlainText(X + 36 - w / 2, Y + 5, kUpColor, label);
    }
    if (button.Hovered) return;
    DrawControlPicture(button);
    charwin::DrawPlainText(X + 36 - w / 2, Y + 5, kRestColor, label);
}

void TMakeWineDeskWindow::DMakeWineHelpClick() {
    if (brewing_) return;
    ShowMakeWine(false);
    howTo_ = true;
}

void TMakeWineDeskWindow::DMaterialMemoClick() {
    if (brewing_) return;
    ShowMakeWine(true);
    howTo_ = false;
    notes_ = true;
}

void TMakeWineDeskWindow::DStartMakeWineClick() {
    // One brewing request waits at a time: its answer uses up what it sent.
    if (ItemTables.CarriedItemActive || brewing_ || ItemExtras.BrewSent.Held || !BrewSlotsFilled()) return;
    // Asked before the animation starts, so a refusal leaves the desk as it was with no frames
    // played.
    if (frmMain && !frmMain->DrinkArea().MayBrew()) return;
    if (howTo_) {
        howTo_ = false;
        ShowMakeWine(false);
    }
    brewing_ = true;
    DrinkState.BrewAnimFrame = 0;
    // Starting the clock now gives frame 0 its full 150 ms; with an old tick the first paint would
    // go on to frame 1 at once.
    DrinkState.BrewAnimTick = sys::TickMs();
}

void TMakeWineDeskWindow::DMakeWineDeskCloseClick() {
    if (!brewing_) Finish();
}

// An empty slot shows the drop mark only while an item of its kind is carried; carrying one of
// kind 8 marks each empty slot among 0, 4, 5 and 6.
void TMakeWineDeskWindow::DBMateriaDirectPaint(size_t slot) {
    const engine::TEngDButton& button = *WineButtons()[slot];
    const TClientItem& item = ItemExtras.WineSlots[slot];
    if (!item.IsEmpty()) {
        DrawCentredSlotItem(item, button);
    } else if (ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Std.Kind() == kWineSlots[slot].kind) {
        charwin::DrawPicture(LibSlot::GamePlan, kDropMark, button.AbsoluteX(button.Left), button.AbsoluteY(button.Top));
    }
}

void TMakeWineDeskWindow::SlotClick(TClientItem& slot, uint8_t kind, int32_t index, int32_t firstIndex,
                                    int32_t lastIndex) {
    // While the mode's slots hold what BrewSent has recorded as sent, none of them can be changed,
    // not even one that is empty.
    if (brewing_ || HoldsSent(ModeSlots(), ItemExtras.BrewSent.HeldItems())) return;
    const TMovingItem& carried = ItemTables.CarriedItem;
    // firstIndex is the larger number: for wine the test is -47 >= index >= -53. An item lifted
    // from slot 4 has index -51 and may go to slot 0, since both want kind 8; an item from
    // elsewhere or of another kind does not pass.
    const bool source = FromBagOrBelt(carried.Index) || (carried.Index <= firstIndex && carried.Index >= lastIndex);
    SwapSlotClick(slot, index, source && carried.Item.Std.Kind() == kind);
}

void TMakeWineDeskWindow::DBMateriaClick(size_t slot) {
    SlotClick(ItemExtras.WineSlots[slot], kWineSlots[slot].kind, kWineIndexFirst - int32_t(slot), kWineIndexFirst,
              kWineIndexFirst - int32_t(kWineSlots.size()) + 1);
}

void TMakeWineDeskWindow::DBDrugClick(size_t slot) {
    SlotClick(ItemExtras.MedicinalSlots[slot], kMedicinalSlots[slot].kind, kMedicinalIndexFirst - int32_t(slot),
              kMedicinalIndexFirst, kMedicinalIndexFirst - int32_t(kMedicinalSlots.size()) + 1);
}

void TMakeWineDeskWindow::SlotHint(const engine::TEngDButton& button, const char8_t* hint, uint32_t color,
                                   const TClientItem& item) {
    if (TDrawScreen* screen = charwin::Screen())
        screen->ShowHintBox(button.AbsoluteX(button.Left), button.AbsoluteY(button.Top) - 18, GbkText(hint), color, false);
    // Set even for an empty slot, so the item hovered before is replaced; the hint box needs a
    // screen, this does not.
    Slots.HoverItem = item;
}

void TMakeWineDeskWindow::DBMateriaMouseMove(size_t slot) {
    SlotHint(*WineButtons()[slot], kWineSlots[slot].hint, kWineHintColor, ItemExtras.WineSlots[slot]);
}

void TMakeWineDeskWindow::DBDrugMouseMove(size_t slot) {
    SlotHint(*MedicinalButtons()[slot], kMedicinalSlots[slot].hint, kMedicinalHintColor, ItemExtras.MedicinalSlots[slot]);
}

}  // namespace vq
