/*
 * Shows a chest in use as a closed picture that plays its opening frames once a matching key is
 * sent, then as a nine-slot prize wheel. The window's painter ends the opening and shows the
 * buttons, and the buttons' painters step the spin, so nothing moves while the window isn't
 * painted. ItemWaits.ItemInUse keeps the chest until an answer, a bag list or the player's click
 * settles it. ChestWheel holds the prizes, the highlighted slot, the result serial and the queue
 * of unanswered requests. Keys and taken prizes join that queue at its end, in the order they are
 * sent, because a returned chest is matched to the oldest entry.
 */
#include "dialogs/market/ChestWindow.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainStallShop.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/EngEIImage.h"
#include "engine/EngVorn3QIL.h"
#include "engine/EngVorn3WinCtl.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int32_t kWheelPicture = 510, kCentreFrame = 513, kSpinGlowFirst = 515, kFlashFirst = 600;
constexpr int32_t kFlashChoices = 18, kFlashDraws = 8;
// Slots index BoxsItems directly: 0 to 7 are the ring and 8 is the centre. A lap is counted when
// the highlight wraps back to slot 0.
constexpr int32_t kCentreSlot = 8, kLastRingSlot = 7, kLaps = 9;
constexpr uint32_t kFrameMs = 200, kFastStepMs = 50, kSlowStepMs = 400, kFlashMs = 100, kSpinGlowMs = 400;
// Seven body pictures (frames 0 to 6) are followed by their seven glow pictures. With a first
// picture of 520, the body uses 520 to 526 and the glow 527 to 533.
constexpr int32_t kLastOpeningFrame = 6, kGlowFrames = 7;
// The last flash phase draws nothing, which makes the flash blink; all four spin glow phases have
// a picture.
constexpr int32_t kFlashPhases = 3, kSpinGlowPhases = 4;
constexpr int32_t kFlashDx = -10, kFlashDy = -11, kCentreDx = -5, kCentreDy = -5, kSpinGlowDx = -10, kSpinGlowDy = -20;
constexpr int32_t kSpinHintDx = -62, kSpinHintDy = -16;
// The window's place in the layout.
constexpr int32_t kPlaceLeft = 215, kPlaceTop = 164;
// The hint's text: white, the highlighted prize's yellow.
constexpr uint32_t kHintWhite = charwin::kWhite, kHintHighlight = charwin::kYellow;
constexpr size_t kNameCap = 31, kAmountCap = 37;
// The prize buttons in control order and the slot each stands for: clockwise from the top left, the
// centre in the middle.
constexpr std::array<int32_t, 9> kButtonSlots{0, 1, 2, 7, 8, 3, 6, 5, 4};

// The closed chest's first picture by the chest's shape 1..5.
struct ChestLook {
    LibSlot library;
    int32_t first;
};
// Indexed by shape minus 1, so shape 5 reads the last entry, picture 130 of Prguse2. The painter
// checks the range before indexing.
constexpr std::array<ChestLook, 5> kChestLooks{{
    {LibSlot::Prguse3, 520}, {LibSlot::Prguse3, 540}, {LibSlot::Prguse3, 560}, {LibSlot::Prguse3, 580},
    {LibSlot::Prguse2, 130},
}};

// The prizes that are amounts have pictures of their own.
std::optional<uint16_t> AmountPicture(const std::string& name) {
    // The literals are converted with GbkText so that they compare equal to the item names. A
    // match here overrides the picture number in the item's own record.
    if (name == GbkText(u8"经验")) return 1186;
    if (name == GbkText(u8"声望")) return 1185;
    if (name == Texts.DiamondName()) return 1187;
    return std::nullopt;
}

uint32_t DefaultDraw() {
    // The generator is static, so it is seeded once, on the first draw, and later draws continue
    // its sequence.
    static std::mt19937 random{std::random_device{}()};
    return random() % kFlashChoices;
}

// Gives null both for an empty slot and for a number outside 0 to 8. Callers can therefore pass
// the highlight directly, even when it is -1 for a hidden wheel. The pointer refers into BoxsItems
// and is good only until that array is refilled.
const TClientItem* SlotItem(int32_t slot) {
    if (slot < 0 || slot > kCentreSlot) return nullptr;
    const TClientItem& item = ChestWheel.BoxsItems[static_cast<size_t>(slot)];
    return item.IsEmpty() ? nullptr : &item;
}

// Whether the result serial names a prize on the ring.
bool ResultOnRing() {
    for (int32_t s = 0; s <= kLastRingSlot; ++s)
        if (const TClientItem* item = SlotItem(s); item && item->Serial() == ChestWheel.BoxsPrizeSerial) return true;
    return false;
}

TClientItem& UsingChest() { return ItemWaits.ItemInUse.Item; }

// The chest goes back into the bag: to its own slot while that is free, else to a free slot. Another
// item's use waiting for its answer keeps its record: the answer to its request applies to it.
void PutChestBack() {
    TMovingItem& chest = ItemWaits.ItemInUse;
    if (chest.Item.Std.Kind() != kChestKind) return;
    if (!chest.Item.IsEmpty()) PutBagItemFrom(chest.Item, chest.Index);
    chest = TMovingItem{};
}

// Each key sent with 20027 waits for its own answer, which settles it wherever it shows now (a bag list
// may have shown it in the bag again, where the player may have picked it up): the wheel's opening
// spends the oldest waiting key; the chest's return gives its key back to the bag, never over another
// item, or leaves it where it shows.
void SpendKey() {
    std::deque<TChestWait>& waits = ChestWheel.BoxsWaits;
    // Prize requests in the queue are skipped. New entries go to the back, so the first key found
    // is the oldest.
    const auto key = std::ranges::find(waits, TChestRequest::Key, &TChestWait::Request);
    if (key == waits.end()) return;
    // Both calls read the item inside the queue entry, so the erase has to come last.
    ForgetBagCopy(key->Key.Item);
    ForgetCarriedItem(key->Key.Item);
    waits.erase(key);
}

// The chest's return answers the oldest waiting request; a key's answer gives the key back.
void AnswerOldestWait() {
    std::deque<TChestWait>& waits = ChestWheel.BoxsWaits;
    if (waits.empty()) return;
    // Copied, not referenced, because pop_front destroys the entry. A prize request carries an
    // empty key, so its answer removes the entry and returns nothing.
    const TMovingItem key = waits.front().Key;
    waits.pop_front();
    if (!key.Item.IsEmpty()) GiveBackToBag(key.Item, key.Index);
}

void DrawCentred(engine::TEngEIImages* picture, const engine::TEngDConTrol& button) {
    if (!picture) return;
    // Half the size difference is the offset: a picture 30 wide on a button 40 wide starts 5 to
    // the right. A larger picture gets a negative offset and overhangs evenly.
    charwin::DrawPicture(picture, button.AbsoluteX(button.Left) + (button.Width - picture->Width) / 2,
                         button.AbsoluteY(button.Top) + (button.Height - picture->Height) / 2);
}

}  // namespace

TChestWindow::TChestWindow(TFrmDlg& form)
    : TDialogWindow(form), RandomDraw(DefaultDraw) {}

void TChestWindow::PlaceControls() {
    // The buttons form three columns 50 apart and three rows 48 apart. The window's own place
    // holds until the opening frames end, when DBoxsDirectPaint centres it on the screen.
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DBoxs, kPlaceLeft, kPlaceTop},
        {f.DBoxsBelt1, 30, 28},
        {f.DBoxsBelt2, 80, 28},
        {f.DBoxsBelt3, 130, 28},
        {f.DBoxsBelt4, 30, 76},
        {f.DBoxsBelt5, 80, 76},
        {f.DBoxsBelt6, 130, 76},
        {f.DBoxsBelt7, 30, 124},
        {f.DBoxsBelt8, 80, 124},
        {f.DBoxsBelt9, 130, 124},
        {f.DBoxsTautology, 77, 175},
    });
    // clang-format on
}

void TChestWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DBoxs, P3, 520).IfPresent(),
        ImageOf(f.DBoxsBelt1, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt2, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt3, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt4, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt5, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt6, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt7, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt8, P3, 514).IfPresent(),
        ImageOf(f.DBoxsBelt9, P3, 514).IfPresent(),
        ImageOf(f.DBoxsTautology, P3, 511).IfPresent(),
    });
}

void TChestWindow::Bind() {
    TFrmDlg& f = form_;
    f.DBoxs->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DBoxsDirectPaint(sys::TickMs()); };
    f.DBoxs->OnClick = [this](engine::TEngDConTrol*, int, int) { DBoxsClick(); };
    f.DBoxs->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    };
    const std::array<engine::TEngDButton*, 9> buttons{f.DBoxsBelt1, f.DBoxsBelt2, f.DBoxsBelt3, f.DBoxsBelt4, f.DBoxsBelt5,
                                                      f.DBoxsBelt6, f.DBoxsBelt7, f.DBoxsBelt8, f.DBoxsBelt9};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Copied into each handler, since the handlers outlive the loop. The fourth button
        // (DBoxsBelt4) is slot 7 and the fifth is slot 8, so a button's number must not be used as
        // its slot.
        const int32_t slot = kButtonSlots[i];
        buttons[i]->Tag = slot;
        buttons[i]->OnDirectPaint = [this, slot](engine::TEngDConTrol* b, int32_t) {
            DBoxsBelt5DirectPaint(*b, slot, sys::TickMs());
        };
        buttons[i]->OnMouseMove = [this, slot](engine::TEngDConTrol* b, engine::ShiftState, int, int) {
            DBoxsBelt5MouseMove(*b, slot);
        };
        buttons[i]->OnDblClick = [this, slot](engine::TEngDConTrol*) { DBoxsBelt1DblClick(slot); };
    }
    f.DBoxsTautology->OnClick = [this](engine::TEngDConTrol*, int, int) { DBoxsTautologyClick(); };
    f.DBoxsTautology->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DBoxsTautologyDirectPaint(sys::TickMs()); };
    f.DBoxsTautology->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        DBoxsTautologyMouseMove();
    };
}

void TChestWindow::ResetForPlay() {
    HideWheel();
    BoxOpening = false;
    BoxSpinning = false;
}

bool TChestWindow::Shown() const { return form_.DBoxs->Visible; }

void TChestWindow::ShowBoxsGird(bool shown) {
    TFrmDlg& f = form_;
    for (engine::TEngDButton* b : {f.DBoxsBelt1, f.DBoxsBelt2, f.DBoxsBelt3, f.DBoxsBelt4, f.DBoxsBelt5, f.DBoxsBelt6,
                                   f.DBoxsBelt7, f.DBoxsBelt8, f.DBoxsBelt9})
        b->Visible = shown;
}

// Leaves BoxOpening and BoxSpinning alone; callers that end an opening or a spin clear them
// themselves. The highlight of -1 matches no slot.
void TChestWindow::HideWheel() {
    form_.DBoxs->SetVisible(false);
    ShowBoxsGird(false);
    ChestWheel.BoxsCurrentSlot = -1;
}

void TChestWindow::OpenClosedChest() {
    // Prizes of an earlier chest are wiped, so none can show before the new ones arrive.
    ChestWheel.BoxsItems.fill(TClientItem{});
    BoxOpening = false;
    BoxFrame = 0;
    ShowBoxsGird(false);
    // While this button is hidden, DBoxsClick treats clicks as offering a key or putting the chest
    // away.
    form_.DBoxsTautology->Visible = false;
    form_.DBoxs->SetVisible(true);
}

void TChestWindow::OpenWheel() {
    TFrmDlg& f = form_;
    SpendKey();
    f.DBoxs->SetVisible(true);
    f.DBoxs->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), kWheelPicture);
    f.DBoxsTautology->Visible = true;
    BoxSpinLaps = 0;
    ChestWheel.BoxsCurrentSlot = kCentreSlot;
    // Clearing this makes the next spin the free one. The zero count below also allows the centre
    // prize to be taken, until the first spin starts.
    BoxRespinPaid = false;
    BoxRespinCount = 0;
    ShowBoxsGird(true);
    BoxsRandomImg();
}

void TChestWindow::GiveChestBack() {
    BoxOpening = false;
    BoxFrame = 0;
    BoxSpinning = false;
    HideWheel();
    // Another item's use waiting for its own answer is not the chest's to give back.
    if (TMovingItem& chest = ItemWaits.ItemInUse; chest.Item.Std.Kind() == kChestKind) {
        GiveBackToBag(chest.Item, chest.Index);
        chest = TMovingItem{};
    }
    // Runs even when no chest was in use, since the request at the front of the queue has been
    // answered either way.
    AnswerOldestWait();
}

void TChestWindow::ForgetListedChest() {
    TMovingItem& chest = ItemWaits.ItemInUse;
    // Acts only if the bag already holds this chest. The record is then dropped without a
    // put-back, which would add the chest a second time.
    if (chest.Item.Std.Kind() != kChestKind || !BagHolds(chest.Item)) return;
    BoxOpening = false;
    BoxSpinning = false;
    HideWheel();
    chest = TMovingItem{};
}

void TChestWindow::BoxsRandomImg() {
    // An even number is needed because the flash alternates between the base and the picture after
    // it. A draw of 7 gives 607 and is rejected; a draw of 4 gives 604, so 604 and 605 are used.
    // If all eight draws are odd, the previous base stays.
    for (int32_t draw = 0; draw < kFlashDraws; ++draw) {
        const int32_t number = kFlashFirst + static_cast<int32_t>(RandomDraw() % kFlashChoices);
        if (number % 2 == 0) {
            BoxFlashBase = number;
            return;
        }
    }
}

void TChestWindow::DBoxsClick() {
    TFrmDlg& f = form_;
    if (f.DBoxsTautology->Visible) return;
    TMovingItem& carried = ItemTables.CarriedItem;
    // An empty hand puts the chest away, but not once the opening has begun, because its key has
    // already been sent.
    if (!ItemTables.CarriedItemActive && carried.Item.IsEmpty()) {
        if (BoxOpening) return;
        PutChestBack();
        HideWheel();
        return;
    }
    // Only a bag item opens the chest: the server's refusal gives the key back to the bag. An item a
    // waiting request names (a stake whose withdrawal waits) goes out in no other request.
    if (!ItemTables.CarriedItemActive || !FromBagOrBelt(carried.Index) ||
        carried.Item.Std.Shape() != UsingChest().Std.AuxByte() || TItemsArea::WaitsForAnswer(carried.Item))
        return;
    if (frmMain) frmMain->StallShopArea().SendChestKey(UsingChest().Serial(), carried.Item.Serial());
    // The queue keeps its own copy of the key with its bag index, taken before the carried item is
    // cleared, so that a refusal can give it back.
    ChestWheel.BoxsWaits.push_back({TChestRequest::Key, carried});
    ItemTables.CarriedItemActive = false;
    carried.Item = TClientItem{};
    BoxOpening = true;
    BoxSpinLaps = 0;
    ChestWheel.BoxsCurrentSlot = kCentreSlot;
    BoxRespinPaid = false;
    BoxRespinCount = 0;
    BoxsRandomImg();
    engine::MyPlaySound("wav\\Openbox.wav");
}

bool TChestWindow::SpinAffordable() const {
    const TActor* player = Actors.PlayerActor;
    const uint32_t gameGold = Character.CurrencyAmounts[TCharacterState::kGameGoldAmount];
    const int32_t gold = ChestWheel.BoxsRespinGold;
    // The comparison is unsigned, so a negative game gold price turns into a huge one: -1 becomes
    // 4294967295 and is refused. A negative gold price is instead treated as no charge below.
    if (gameGold < static_cast<uint32_t>(ChestWheel.BoxsRespinGameGold)) return false;
    // Without a player actor the gold counts as 0, so only a gold price of zero or less passes.
    return !(gold >= 0 && static_cast<uint32_t>(gold) > static_cast<uint32_t>(player ? player->Gold : 0));
}

void TChestWindow::StartSpin() {
    if (frmMain) frmMain->StallShopArea().SendChestSpin();
    BoxSpinning = true;
    // Laps restart but the highlight stays where it is. From the centre, the first step goes from
    // 8 to 9, wraps to 0 and counts as lap 1, so a first spin is fast after a single slow step.
    BoxSpinLaps = 0;
    // Counted when the request is sent, before any answer. From here on the centre prize can't be
    // taken.
    ++BoxRespinCount;
}

void TChestWindow::DBoxsTautologyClick() {
    BoxsRandomImg();
    // Without a prize list there is no limit to read and nothing to spin for.
    if (ChestWheel.BoxsList.empty()) return;
    // The count is of spins already started, so a limit of 3 lets counts 0, 1 and 2 through. This
    // test comes before the running one: a click during the last allowed spin gets the message
    // too.
    if (BoxRespinCount >= ChestWheel.BoxsList.front().SpinLimit) {
        form_.MessageBox().Show(GbkText(u8"宝箱已经损坏，无法再次启动转盘！"), mbOK);
        return;
    }
    if (BoxSpinning) return;
    if (!BoxRespinPaid) {
        BoxRespinPaid = true;
        StartSpin();
        return;
    }
    const std::string question = GbkText(u8"是否确定要再次启动宝箱转盘，这次启动需要[金币：") +
                                 std::to_string(ChestWheel.BoxsRespinGold) + GbkText(u8"]和元宝：[") +
                                 std::to_string(static_cast<uint32_t>(ChestWheel.BoxsRespinGameGold)) + GbkText(u8"] ！");
    if (form_.MessageBox().Show(question, mbOK | mbCancel) != mrOk) return;
    // Checked only after the player agrees, so it uses the amounts held at that moment.
    if (!SpinAffordable()) {
        form_.MessageBox().Show(GbkText(u8"你身上的金币或者元宝好象不太够哦！"), mbOK);
        return;
    }
    // Tested again because the wheel may have been closed or started while the question was open.
    if (BoxSpinning || !Shown()) return;
    StartSpin();
}

void TChestWindow::DBoxsBelt1DblClick(int32_t slot) {
    if (BoxSpinning || !SlotItem(slot)) return;
    // The centre is free to take only before any spin; a ring prize must be the one the wheel
    // stands on.
    const bool take = slot == kCentreSlot ? BoxRespinCount == 0 : ChestWheel.BoxsCurrentSlot == slot;
    if (!take) return;
    if (frmMain) frmMain->StallShopArea().SendChestTakePrize();
    // The empty key marks that there is nothing to return if this request is answered with the
    // chest coming back.
    ChestWheel.BoxsWaits.push_back({TChestRequest::Prize, {}});
    // The chest stays the item in use until the server answers: 635 spends it, 636 and 20050 give it back.
    HideWheel();
    BoxSpinning = false;
}

void TChestWindow::BoxsRunning(uint32_t now) {
    if (!BoxSpinning) return;
    // Lap 0 and the time after lap 9 step slowly, laps 1 to 8 quickly. A fast lap of eight steps
    // takes a little over 400 ms.
    BoxSpinInterval = BoxSpinLaps > 0 && BoxSpinLaps < kLaps ? kFastStepMs : kSlowStepMs;
    int32_t& pos = ChestWheel.BoxsCurrentSlot;
    // Nine painters call this in one pass, but after the first step the tick is fresh, so the
    // others don't step again. Unsigned subtraction keeps the difference right when the tick
    // counter wraps past zero.
    if (now - BoxSpinTick > static_cast<uint32_t>(BoxSpinInterval)) {
        BoxSpinTick = now;
        engine::MyPlaySound("wav\\SelectBoxFlash.wav");
        if (++pos > kLastRingSlot) {
            pos = 0;
            ++BoxSpinLaps;
        }
    }
    // The result is not looked at before nine laps are done, however early it arrives.
    if (BoxSpinLaps < kLaps) return;
    // A result that names no ring prize stops the wheel after its laps, on nothing.
    if (!ResultOnRing()) {
        BoxSpinning = false;
        pos = -1;
        return;
    }
    // The ninth lap ends on slot 0, which is tested at once. For a prize in slot 3 the wheel goes
    // on slowly through 1 and 2 and stops on 3.
    if (const TClientItem* item = SlotItem(pos); item && item->Serial() == ChestWheel.BoxsPrizeSerial) BoxSpinning = false;
}

void TChestWindow::DBoxsDirectPaint(uint32_t now) {
    TFrmDlg& f = form_;
    engine::TEngDWindow* w = f.DBoxs;
    engine::TEngZvImages* prg3 = ImageLibrary(LibSlot::Prguse3);
    // Taken before the opening step below, which can bind the wheel picture during this same
    // paint; that branch therefore draws the wheel itself.
    const bool wheelBound = w->ImageLibrary && w->ImageLibrary == prg3 && w->ImageIndex == kWheelPicture;
    if (wheelBound) charwin::DrawPicture(w->ImageLibrary->ImageAt(kWheelPicture), w->AbsoluteX(w->Left), w->AbsoluteY(w->Top));
    if (BoxOpening && now - BoxFrameTick > kFrameMs) {
        BoxFrameTick = now;
        // Frames 1 to 6 are shown in turn, and the seventh step ends the opening, about 1.4
        // seconds after the first frame.
        if (++BoxFrame > kLastOpeningFrame) {
            BoxFrame = 0;
            BoxOpening = false;
            w->UseLibraryImage(prg3, kWheelPicture);
            w->Left = Screen.ScreenWidth / 2 - w->Width / 2;
            w->Top = (Screen.ScreenHeight - w->Height) / 2;
            if (prg3) charwin::DrawPicture(prg3->ImageAt(kWheelPicture), w->AbsoluteX(w->Left), w->AbsoluteY(w->Top));
            ShowBoxsGird(true);
            f.DBoxsTautology->Visible = true;
        }
    }
    // Visible buttons mean the wheel is up, so the closed chest must not be drawn or bound over
    // it.
    if (f.DBoxsBelt1->Visible) return;
    const uint8_t shape = UsingChest().Std.Shape();
    // Shapes 0 and above 5 have no picture; letting them through would index outside the table.
    if (shape < 1 || shape > kChestLooks.size()) return;
    const ChestLook look = kChestLooks[shape - 1];
    engine::TEngZvImages* library = ImageLibrary(look.library);
    // Binding the chest's picture also replaces a wheel picture left from an earlier chest, so the
    // next paint no longer draws the wheel beneath.
    w->UseLibraryImage(library, look.first);
    if (!library) return;
    const int32_t x = w->AbsoluteX(w->Left), y = w->AbsoluteY(w->Top);
    charwin::DrawPicture(library->ImageAt(look.first + BoxFrame), x, y);
    charwin::DrawPicture(library->ImageAt(look.first + kGlowFrames + BoxFrame), x, y, charwin::kAdd);
}

void TChestWindow::BoxsFlash(engine::TEngDConTrol& button, uint32_t now) {
    // Called just for the highlighted button, so a single tick and frame serve all nine.
    if (now - BoxFlashTick > kFlashMs) {
        BoxFlashTick = now;
        BoxFlashFrame = (BoxFlashFrame + 1) % kFlashPhases;
    }
    if (BoxFlashFrame == kFlashPhases - 1) return;
    charwin::DrawPicture(LibSlot::Prguse3, BoxFlashBase + BoxFlashFrame, button.AbsoluteX(button.Left) + kFlashDx,
                         button.AbsoluteY(button.Top) + kFlashDy, charwin::kAdd);
}

void TChestWindow::DBoxsBelt5DirectPaint(engine::TEngDConTrol& button, int32_t slot, uint32_t now) {
    // The step comes first, so this button is drawn with the highlight as it stands after the
    // step.
    BoxsRunning(now);
    const int32_t x = button.AbsoluteX(button.Left), y = button.AbsoluteY(button.Top);
    if (button.ImageLibrary) charwin::DrawPicture(button.ImageLibrary->ImageAt(button.ImageIndex), x, y);
    if (slot == kCentreSlot) charwin::DrawPicture(LibSlot::Prguse3, kCentreFrame, x + kCentreDx, y + kCentreDy);
    const TClientItem* prize = SlotItem(slot);
    if (!prize) return;
    const uint16_t number = AmountPicture(prize->Std.Name()).value_or(prize->Std.Picture());
    // The flash goes down before the prize picture, which keeps the item on top of it.
    if (ChestWheel.BoxsCurrentSlot == slot) BoxsFlash(button, now);
    DrawCentred(ItemPicture(number), button);
}

std::string TChestWindow::PrizeHint(int32_t slot) const {
    const TClientItem* prize = SlotItem(slot);
    if (!prize) return {};
    std::string text;
    const std::string name = prize->Std.Name();
    if (AmountPicture(name)) {
        // The amount comes from the record at the slot's list position; a short list gives no hint.
        const auto& list = ChestWheel.BoxsList;
        if (static_cast<size_t>(slot) >= list.size()) return {};
        // The name is cut first and the label joined to it is cut again. The digits are added
        // after both cuts, so a long name can't shorten the amount.
        const std::string head = text::GbkSafeCut(name + "\\", kNameCap);
        text = text::GbkSafeCut(head + GbkText(u8"数量: "), kAmountCap) + std::to_string(list[static_cast<size_t>(slot)].Amount);
    } else {
        // BuildItemDescription takes no item argument, so the prize is placed in Slots.HoverItem
        // for the call and the previous item is put back afterwards.
        const TClientItem saved = Slots.HoverItem;
        Slots.HoverItem = *prize;
        std::array<std::string, 4> lines;
        bool usable = false;
        form_.BuildItemDescription(1, lines, usable);
        Slots.HoverItem = saved;
        Slots.HoverItem.Std.SetName("");
        text = lines[0] + lines[1] + "\\" + lines[2] + "\\" + lines[3];
    }
    if (ChestWheel.BoxsCurrentSlot == slot) text += "\\" + GbkText(u8"(双击获得)");
    return text;
}

void TChestWindow::DBoxsBelt5MouseMove(engine::TEngDConTrol& button, int32_t slot) {
    TDrawScreen* screen = charwin::Screen();
    const std::string hint = PrizeHint(slot);
    // With no hint to show, a box already on screen is left as it is.
    if (!screen || hint.empty()) return;
    screen->ShowHintBox(button.AbsoluteX(button.Left + button.Width), button.AbsoluteY(button.Top), hint,
                        ChestWheel.BoxsCurrentSlot == slot ? kHintHighlight : kHintWhite, false);
}

void TChestWindow::DBoxsTautologyMouseMove() {
    const engine::TEngDButton* b = form_.DBoxsTautology;
    if (TDrawScreen* screen = charwin::Screen())
        screen->ShowHintBox(b->AbsoluteX(b->Left) + kSpinHintDx, b->AbsoluteY(b->Top) + kSpinHintDy,
                            GbkText(u8"启动乾坤挪移换取一件外圈物品"), kHintWhite, false);
}

void TChestWindow::DBoxsTautologyDirectPaint(uint32_t now) {
    const engine::TEngDButton* b = form_.DBoxsTautology;
    const int32_t x = b->AbsoluteX(b->Left), y = b->AbsoluteY(b->Top);
    // The button's own picture appears only while it is pressed; the glow below is drawn in both
    // states.
    if (b->Pressed && b->ImageLibrary) charwin::DrawPicture(b->ImageLibrary->ImageAt(b->ImageIndex), x, y);
    if (now - BoxRespinGlowTick > kSpinGlowMs) {
        BoxRespinGlowTick = now;
        // Cycles through pictures 515 to 518, a full round taking about 1.6 seconds.
        BoxRespinGlowFrame = (BoxRespinGlowFrame + 1) % kSpinGlowPhases;
    }
    charwin::DrawPicture(LibSlot::Prguse3, kSpinGlowFirst + BoxRespinGlowFrame, x + kSpinGlowDx, y + kSpinGlowDy,
                         charwin::kAdd);
}

}  // namespace vq
