// The hero's equipment page: the paper doll and the hero's name, the slot painters with glow, flash
// and item effects, the slot hint, putting items on and taking them off.
#include "dialogs/hero/HeroEquipPage.h"

#include <algorithm>
#include <optional>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"
#include "core/ClMainItems.h"
#include "dialogs/EquipFit.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/FStateCharOverlay.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/ItemCell.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// Indexes of a carried item that PutOn refuses. Both lie below -14, so they can't be confused with
// the sources that lead back to an equipment slot.
constexpr int32_t kDealGold = -97, kBagGold = -98;
// The paper doll: background by sex (Data\Prguse3) and the figure's origin, from the window's corner.
constexpr int32_t kMaleDoll = 380, kFemaleDoll = 381, kDollX = 38, kDollY = 52;
constexpr int32_t kFigureX = 31, kFigureY = 96;
constexpr int32_t kNameCentreX = 122, kEquipNameY = 52;
constexpr uint32_t kNameColor = 0x00FFFFFF;  // 0x00BBGGRR
// The weapon whose picture carries an eight-frame flash (its frames from 6890).
constexpr int32_t kFlashingWeapon = 6880, kWeaponFlashFirst = 6890;
// A talisman of kind 25 and shape 9 takes a charm of kind 42 (request 5058) and brings the rage window.
constexpr uint8_t kKindTalisman = 25, kRageShape = 9, kKindTalismanCharm = 42;
constexpr int32_t kTalismanCharmSlot = 20;  // EquipSlotForKind of kinds 3, 41, 42
constexpr int32_t kHeroEquipSources = 14;   // sources -1 .. -14 return to slots 0..13

// The hair of the hero's figure: library and picture, or nullopt for none.
std::optional<charwin::HairPick> HeroHair(uint8_t sex, uint8_t hair) {
    // For sex 0, hair 0 draws nothing and any other value gives the same picture. For the other
    // sex there is always hair: value 1 has its own picture and the rest, 0 included, share 2399.
    if (sex == 0) return hair == 0 ? std::nullopt : std::optional<charwin::HairPick>{{LibSlot::Hair2, 1799}};
    return hair == 1 ? charwin::HairPick{LibSlot::Hair, 1199} : charwin::HairPick{LibSlot::Hair2, 2399};
}

// ox and oy are the picture's own offsets and L and T the window's corner. With the corner at
// (100, 50) and offsets (5, -6), the picture lands at (136, 140).
void DrawFigure(engine::TEngEIImages* picture, int32_t ox, int32_t oy, int32_t L, int32_t T) {
    charwin::DrawPicture(picture, L + kFigureX + ox, T + kFigureY + oy);
}

void DrawFigureItem(const TClientItem& item, int32_t L, int32_t T) {
    if (item.IsEmpty()) return;
    int ox = 0, oy = 0;
    engine::TEngEIImages* picture = SelectStateItemImageXY(item.Std.Picture(), ox, oy);
    DrawFigure(picture, ox, oy, L, T);
}

// There is no range check here, so callers must rule out the -1 of SlotOf before they ask for a
// slot.
TClientItem& HeroSlot(int32_t slot) { return Slots.HeroEquipSlots[static_cast<size_t>(slot)]; }

bool RageTalisman(const TStandardItem& item) { return item.Kind() == kKindTalisman && item.Shape() == kRageShape; }

}  // namespace

void THeroEquipPage::Bind() {
    // All thirteen buttons share the same handlers, which work out their slot from the sender.
    // This is why SlotButtons must list every button that is bound here.
    for (engine::TEngDButton* button : SlotButtons()) {
        button->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DSHWeaponClick(sender); };
        button->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int, int) {
            DSHWeaponMouseMove(sender);
        };
        // The dress and the helmet are drawn on the figure by the page.
        if (button == form_.DSHDress || button == form_.DSHHelmet) continue;
        button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DSHLightDirectPaint(sender); };
    }
}

// The position in this array is the equipment slot number. SlotOf searches it to get from button
// to slot and PressSlot indexes it the other way, so reordering it would send items to the wrong
// slots.
std::array<engine::TEngDButton*, THeroEquipPage::kSlotButtons> THeroEquipPage::SlotButtons() const {
    const TFrmDlg& f = form_;
    return {f.DSHDress, f.DSHWeapon, f.DSHLight, f.DSHNecklace, f.DSHHelmet, f.DSHArmRingL, f.DSHArmRingR,
            f.DSHRingL, f.DSHRingR,  f.DSHBujuk, f.DSHBelt,     f.DSHBoots,    f.DSHCharm};
}

int32_t THeroEquipPage::SlotOf(const engine::TEngDConTrol* button) const {
    const auto buttons = SlotButtons();
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    return found == buttons.end() ? -1 : static_cast<int32_t>(found - buttons.begin());
}

bool THeroEquipPage::PageShown(const engine::TEngDConTrol* button) const {
    return form_.DStateHero->Visible && button->Visible;
}

// Later pictures cover earlier ones: doll, dress, hair, then headgear. The weapon is not drawn
// here but by its button's painter.
void THeroEquipPage::Paint(int left, int top) {
    const TActor* hero = Actors.CompanionActor;
    if (!hero) return;
    const auto& equip = Slots.HeroEquipSlots;
    charwin::DrawPicture(LibSlot::Prguse3, hero->Sex == 1 ? kFemaleDoll : kMaleDoll, left + kDollX, top + kDollY);
    DrawFigureItem(equip[kSlotDress], left, top);
    if (const std::optional<charwin::HairPick> hair = HeroHair(hero->Sex, hero->HairCode)) {
        int ox = 0, oy = 0;
        if (engine::TEngZvImages* library = ImageLibrary(hair->library)) {
            engine::TEngEIImages* picture = library->FetchImageXY(hair->index, ox, oy);
            DrawFigure(picture, ox, oy, left, top);
        }
    }
    // An item in the extra head slot hides the helmet, which is drawn only when that slot is
    // empty.
    DrawFigureItem(equip[kSlotHeadExtra].IsEmpty() ? equip[kSlotHelmet] : equip[kSlotHeadExtra], left, top);
    if (!Hero.HeroSlotHoverItem.IsEmpty()) form_.ShowSlotItemHint(Hero.HeroSlotHoverItem);
    charwin::DrawCentredName(left + kNameCentreX, top + kEquipNameY, kNameColor, hero->UserName);
}

void THeroEquipPage::DSHLightDirectPaint(engine::TEngDConTrol* sender) {
    // Both timing calls come before the checks, so they run even when the slot is empty or there
    // is no hero.
    form_.ItemLightTimeImg();
    form_.ItemFlashTime();
    const int32_t slot = SlotOf(sender);
    if (slot < 0 || !Actors.CompanionActor || HeroSlot(slot).IsEmpty()) return;
    DrawSlotItem(sender, slot);
}

void THeroEquipPage::DrawSlotItem(engine::TEngDConTrol* button, int32_t slot) {
    const TClientItem& item = HeroSlot(slot);
    const int32_t picture = item.Std.Picture();
    if (slot == kSlotWeapon) {
        // The weapon belongs to the figure, so it is placed from the window's corner and not from
        // its button. The return at the end of this branch keeps the cell drawing below from
        // adding it a second time.
        const engine::TEngDWindow* w = form_.DStateHero;
        const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
        int ox = 0, oy = 0;
        engine::TEngEIImages* figure = SelectStateItemImageXY(picture, ox, oy);
        DrawFigure(figure, ox, oy, L, T);
        if (picture == kFlashingWeapon) {
            // The flash frame has offsets of its own, separate from the weapon's. With ItemFlash8
            // at 3, picture 6893 is drawn additively over the weapon.
            int fx = 0, fy = 0;
            engine::TEngEIImages* flash =
                SelectStateItemImageXY(kWeaponFlashFirst + ItemAnim.ItemFlash8, fx, fy);
            charwin::DrawPicture(flash, L + kFigureX + fx, T + kFigureY + fy, charwin::kAdd);
        }
        // The overlay is found by the item's name and takes the weapon picture's offsets, so it
        // stays aligned with the weapon.
        if (const std::optional<TItemOverlay> overlay = FindItemOverlay(item.Std.Name()))
            DrawItemOverlayAt(*overlay, L + kFigureX + ox, T + kFigureY + oy);
        return;
    }
    // The charm's effect stands where the glow does.
    TCellLook look = kSlotCellLook;
    if (slot == kSlotCharm) look.effectX = kCellGlowX, look.effectY = kCellGlowY;
    DrawItemCell({SelectStateItemImage(picture), button->AbsoluteX(button->Left), button->AbsoluteY(button->Top),
                  button->Width, button->Height, item.Std.GlowFlag() == 1, item.Std.Name(), 0},
                 look);
}

void THeroEquipPage::DSHWeaponMouseMove(engine::TEngDConTrol* sender) {
    const int32_t slot = SlotOf(sender);
    if (slot < 0 || !PageShown(sender)) return;
    // The helmet button's hint is always that of slot 4.
    Hero.HeroSlotHoverItem = HeroSlot(slot);
    ItemExtras.ItemHintOwner = 3;
}

void THeroEquipPage::DSHWeaponClick(engine::TEngDConTrol* sender) {
    const int32_t slot = SlotOf(sender);
    if (slot < 0 || !Actors.CompanionActor) return;
    // A click made through PressSlot skips the visibility check, because a double click in the bag
    // may equip while this page is hidden.
    if (!heroDirectEquip_ && !PageShown(sender)) return;
    // The direct flag forces the put-on path, so PressSlot can never take a worn item off, even if
    // nothing is marked as carried.
    if (ItemExtras.HeroCarriedActive || heroDirectEquip_) PutOn(slot);
    else TakeOff(slot);
}

void THeroEquipPage::PressSlot(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(kSlotButtons)) return;
    // The flag must cover the click exactly. PutOn clears it only when it reaches its end, so the
    // reset below is needed for its early returns; otherwise the next real click would count as a
    // direct one.
    heroDirectEquip_ = true;
    DSHWeaponClick(SlotButtons()[static_cast<size_t>(slot)]);
    heroDirectEquip_ = false;
}

void THeroEquipPage::PutOn(int32_t buttonSlot) {
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    // Gold, an empty mouse, a waiting hero request and an item still waiting for its answer all
    // leave everything as it is.
    if (carried.Index == kDealGold || carried.Index == kBagGold || carried.Item.IsEmpty() ||
        Hero.HeroRequestWaits() || TItemsArea::WaitsForAnswer(carried.Item))
        return;
    // A copy is needed because carried refers to the mouse item itself, which is emptied below
    // while the kind, name and shape are still in use.
    const TClientItem item = carried.Item;
    // Index -1 stands for slot 0 and -14 for slot 13. Indexes of 0 and above are not worn items
    // and take the other branch.
    if (carried.Index < 0 && -carried.Index <= kHeroEquipSources) {
        // Taken off a moment ago: back into its own slot, whichever button was clicked (the right click's
        // way back, so an item that took the slot meanwhile is not written over).
        engine::ItemClickSound(item.Std.Bytes());
        form_.ReturnCarriedHeroItem();
    } else {
        const int32_t kindSlot = EquipSlotForKind(item.Std.Kind());
        if (kindSlot == kTalismanCharmSlot) {
            // The clicked button must be the amulet slot with the rage talisman already worn in
            // it. Any other charm of this slot, or another button, sends nothing and leaves the
            // item on the mouse.
            if (buttonSlot == kSlotAmulet && RageTalisman(HeroSlot(kSlotAmulet).Std) &&
                item.Std.Kind() == kKindTalismanCharm && frmMain) {
                // The charm stays on the mouse; the answer spends or keeps the charm sent, wherever the
                // player laid it meanwhile.
                Hero.HeroPendingItem = carried;
                frmMain->ItemsArea().SendHeroTalismanCharm(item.Serial(), item.Std.Name());
            }
            return;
        }
        // The target depends on the item's kind, the clicked button and the hero's sex. A negative
        // result means the item doesn't fit, and it stays on the mouse.
        const int32_t target =
            EquipTargetSlot(kindSlot, buttonSlot, item.Std, Actors.CompanionActor->Sex, AmuletRule::AnyOfSlot);
        if (target < 0) return;
        engine::ItemClickSound(item.Std.Bytes());
        // The target and item are recorded as pending before DropHeroCarried empties the mouse, so
        // the item is still held somewhere while the answer is awaited.
        Hero.HeroPendingItem = {target, item};
        if (frmMain) frmMain->ItemsArea().SendHeroEquip(target, item.Serial(), item.Std.Name());
        DropHeroCarried();
    }
    heroDirectEquip_ = false;
    // Reached after a put-back as well as after a new put-on. For a new item this happens as soon
    // as the request is sent, without waiting for the answer.
    if (buttonSlot == kSlotAmulet && item.Std.Shape() == kRageShape) form_.DHeroSpleen->SetVisible(true);
}

void THeroEquipPage::TakeOff(int32_t buttonSlot) {
    // Refused while the player or the hero already carries something, since the mouse item would
    // be overwritten, and while another hero request waits.
    if (ItemTables.CarriedItemActive || !ItemExtras.HeroCarriedItem.Item.IsEmpty() ||
        Hero.HeroRequestWaits())
        return;
    // The helmet button covers two slots. The extra head item comes off first, and the helmet
    // itself only on a later click when that slot is empty.
    const int32_t slot = buttonSlot == kSlotHelmet && !HeroSlot(kSlotHeadExtra).IsEmpty() ? kSlotHeadExtra : buttonSlot;
    TClientItem& worn = HeroSlot(slot);
    if (worn.IsEmpty()) return;
    // Clears the hovered item so that Paint stops showing the hint of something no longer worn.
    Hero.HeroSlotHoverItem = TClientItem{};
    engine::ItemClickSound(worn.Std.Bytes());
    // The source slot is stored as a negative index, shifted by one so that slot 0 differs from
    // index 0. Slot 4 becomes -5, which PutOn recognises as an item to put back. No request is
    // sent at this point.
    ItemExtras.HeroCarriedItem = {-slot - 1, worn};
    ItemExtras.HeroCarriedActive = true;
    // The mouse already has the item, so the slot can be emptied. Only the name is cleared, which
    // is why the shape can still be read below.
    worn.Std.SetName("");
    if (buttonSlot == kSlotAmulet && worn.Std.Shape() == kRageShape) form_.DHeroSpleen->SetVisible(false);
}

}  // namespace vq
