// Using consumables from the bag, the belt, the hero's bag and the mouse, and the look-ups of the
// player's magics.
#include "core/ClMainItems.h"

#include <algorithm>
#include <string>

#include "dialogs/FState.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareMagic.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr uint32_t kItemUseGuardMs = 380;
constexpr uint8_t kBagGridUse = 50;
constexpr size_t kBeltSlots = 6, kGridFirst = 6;

constexpr uint8_t kKindSkillBook = 4;
constexpr uint8_t kPlayerUsableKinds[] = {0, 1, 2, 3, 31, 60};
constexpr uint8_t kHeroUsableKinds[] = {0, 1, 2, 3, 60};

template <size_t N>
bool KindIn(const uint8_t (&kinds)[N], uint8_t kind) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

bool IsTrainingBook(const TClientItem& item) { return item.Std.Kind() == kKindSkillBook && item.Std.Shape() < 100; }

void PlayUseSound(const TClientItem& item) { engine::ItemUseSound(item.Std.Kind(), item.Std.Shape()); }

// The player's question before a skill book is read: "[" + name (cut to 31 bytes) + the rest, all
// cut to 51 bytes, never inside a character.
std::string TrainingQuestion(const std::string& name) {
    return text::GbkSafeCut("[" + text::GbkSafeCut(name, 31) + GbkText(u8"] 你想要开始训练吗？"), 51);
}

std::string HeroTrainingQuestion(const std::string& name) {
    return text::GbkSafeCut(GbkText(u8"是否开始修炼“") + text::GbkSafeCut(name, 44) + GbkText(u8"”？"), 48);
}

bool AskYes(TFrmDlg* dialogs, const std::string& question) {
    return dialogs && dialogs->MessageBox().Show(question, mbYes | mbNo) == mrYes;
}

}  // namespace

void TItemsArea::UseBagItem(int32_t index) {
    TItemWaits& w = waits_;
    const uint32_t now = sys::TickMs();
    if (w.UseWaits() || w.LastItemUseTick.Since(now) < kItemUseGuardMs) return;
    if (index >= 0 && static_cast<size_t>(index) < kBagSlotCount) {
        UseBagSlot(static_cast<size_t>(index), now);
    } else if (index == -1) {
        UseCarriedItem(now);
    }
}

void TItemsArea::UseBagSlot(size_t index, uint32_t now) {
    TClientItem& slot = items_.BagSlots[index];
    if (slot.IsEmpty() || !KindIn(kPlayerUsableKinds, slot.Std.Kind()) || WaitsForAnswer(slot)) return;
    waits_.ItemInUse = TMovingItem{static_cast<int32_t>(index), slot};
    waits_.LastItemUseTick.Mark(now);
    SendItemUse(slot.Std.Name(), slot.Serial());
    slot = TClientItem{};
    // An item the full bag kept beyond its slots takes the freed slot: a refused use gives its item back
    // wherever there is room then.
    TakeInBeyondSlots();
    PlayUseSound(waits_.ItemInUse.Item);
    ArmBeltRefill(static_cast<int32_t>(index));
}

void TItemsArea::UseCarriedItem(uint32_t now) {
    TItemWaits& w = waits_;
    if (!items_.CarriedItemActive || items_.CarriedItem.Item.IsEmpty() || WaitsForAnswer(items_.CarriedItem.Item))
        return;
    TFrmDlg* dialogs = Dialogs();
    if (dialogs && dialogs->DBoxs->Visible) return;
    items_.CarriedItemActive = false;
    w.ItemInUse = items_.CarriedItem;
    items_.CarriedItem = TMovingItem{};
    const TClientItem& item = w.ItemInUse.Item;
    if (item.Std.Kind() == kChestKind) {
        // The chest window asks the server itself.
        if (dialogs) dialogs->Chest().OpenClosedChest();
        else chest_.BoxsItems.fill(TClientItem{});
        return;
    }
    if (IsTrainingBook(item) && !AskYes(dialogs, TrainingQuestion(item.Std.Name()))) {
        // The question's box ran frames: a 200 may have filled the book's slot meanwhile.
        PutBagItemFrom(item, w.ItemInUse.Index);
        w.ItemInUse = TMovingItem{};
        return;
    }
    w.LastItemUseTick.Mark(now);
    SendItemUse(item.Std.Name(), item.Serial());
    PlayUseSound(item);
    ArmBeltRefill(-1);
}

// A used belt item (or a carried one that a belt slot's double-click used) is replaced from the bag
// when the server confirms the use; here the replacement is only chosen.
void TItemsArea::ArmBeltRefill(int32_t usedIndex) {
    TItemWaits& w = waits_;
    int32_t beltSlot = -1;
    if (usedIndex == -1) {
        if (w.ItemInUse.Item.Std.Kind() < kKindSkillBook && w.BeltUseSlot != kBagGridUse) beltSlot = w.BeltUseSlot;
    } else if (static_cast<size_t>(usedIndex) < kBeltSlots && w.ItemInUse.Index == usedIndex) {
        beltSlot = usedIndex;
    }
    if (beltSlot < 0 || static_cast<size_t>(beltSlot) >= kBeltSlots) return;
    const std::string name = w.ItemInUse.Item.Std.Name();
    for (size_t i = kGridFirst; i < kBagSlotCount; ++i) {
        const TClientItem& candidate = items_.BagSlots[i];
        if (candidate.IsEmpty() || candidate.Std.Name() != name) continue;
        w.BeltRefillSlot = static_cast<uint8_t>(beltSlot);
        w.BeltRefillSource = static_cast<uint8_t>(i);
        w.BeltRefillItem = candidate;
        return;
    }
}

void TItemsArea::UseHeroBagItem(int32_t index) {
    TItemWaits& w = waits_;
    ShowUnansweredHeroUses();
    // One use within its answer time at a time, from the grid or the mouse: a lost answer is told from a
    // late one only past that time, so a second use sent within it could take the lost one's place.
    const uint32_t now = sys::TickMs();
    if (std::any_of(w.HeroUses.begin(), w.HeroUses.end(),
                    [now](const TItemWaits::THeroUse& u) { return u.Sent.Since(now) <= TItemWaits::kHeroAnswerMs; }))
        return;
    TClientItem used;
    if (index >= 0 && static_cast<size_t>(index) < kBagSlotCount) {
        TClientItem& slot = slots_.HeroBagSlots[static_cast<size_t>(index)];
        if (slot.IsEmpty() || !KindIn(kHeroUsableKinds, slot.Std.Kind()) || TItemsArea::WaitsForAnswer(slot)) return;
        used = slot;
        slot = TClientItem{};
    } else if (index == -1 && extras_.HeroCarriedActive && !TItemsArea::WaitsForAnswer(extras_.HeroCarriedItem.Item)) {
        extras_.HeroCarriedActive = false;
        used = extras_.HeroCarriedItem.Item;
        extras_.HeroCarriedItem = TMovingItem{};
        if (used.IsEmpty()) return;
        if (IsTrainingBook(used) && !AskYes(Dialogs(), HeroTrainingQuestion(used.Std.Name()))) {
            PutHeroBagItem(used);
            return;
        }
    } else {
        return;
    }
    GiveUpUnansweredHeroUses();
    TItemWaits::THeroUse use{used, {}};
    use.Sent.Mark(sys::TickMs());
    w.HeroUses.push_back(use);
    SendHeroItemUse(used.Std.Name(), used.Serial());
    PlayUseSound(used);
}

// A hero use unanswered past its time-out shows its item in the hero bag again; its record waits on, so
// a late answer still settles it.
void TItemsArea::ShowUnansweredHeroUses() {
    const uint32_t now = sys::TickMs();
    for (TItemWaits::THeroUse& use : waits_.HeroUses) {
        if (use.Shown || use.Sent.Since(now) <= TItemWaits::kHeroAnswerMs) continue;
        use.Shown = true;
        ReturnHeroItem(use.Item);
    }
}

// A lost answer cannot be told from a late one: a use unanswered past its time-out is given up as the
// next goes out, so a late answer is read as the next use's once and a lost one shifts no later use.
void TItemsArea::GiveUpUnansweredHeroUses() {
    ShowUnansweredHeroUses();
    const uint32_t now = sys::TickMs();
    std::erase_if(waits_.HeroUses, [now](const TItemWaits::THeroUse& use) { return use.Sent.Since(now) > TItemWaits::kHeroAnswerMs; });
}

const TClientMagic* TItemsArea::GetMagicByKey(char key) const {
    for (const TClientMagic& magic : magics_.MagicList)
        if (magic.HotKey() == static_cast<uint8_t>(key)) return &magic;
    return nullptr;
}

bool TItemsArea::GetMagicByID(uint8_t id) const { return FindMagic(id) != nullptr; }

const TClientMagic* TItemsArea::FindMagic(uint16_t id) const {
    for (const TClientMagic& magic : magics_.MagicList)
        if (magic.MagicId() == id) return &magic;
    return nullptr;
}

}  // namespace vq
