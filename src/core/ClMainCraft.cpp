// The message area of the star and attribute windows (6035..6040): the server opens them, empties
// their slots, sets the star value of the equipment and closes the star window.
#include "core/ClMainCraft.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// Codes of 6036: 1..3 the star slots (each also refuses a star OK); 4 and 10 the attribute slot.
constexpr int32_t kOptionSlotCodeA = 4, kOptionSlotCodeB = 10;
constexpr size_t kDiamondSlot = 1, kMaterialSlot = 2;

// The slots hold items the server keeps in the bag: an item the server refuses goes back there.
void GiveBack(TClientItem& slot) {
    if (!slot.IsEmpty()) GiveBackToBag(slot);
    slot = TClientItem{};
}

// The attribute slot refused (6036): while its OK waits, this is that OK's answer, which gives back
// only the item the OK named (since a close the window may hold another).
void RefuseSlot(TClientItem& slot, TCraftRequests& requests) {
    const bool waited = !requests.Waiting.empty();
    const std::vector<TClientItem> named = requests.Answered();
    if (!waited || HoldsSent(std::span(&slot, 1), named)) GiveBack(slot);
}

// A star placement refused: its item stays the player's, wherever it shows, and the server's slot
// holds what it held before. The OKs sent after it named that instead (no later placement of the slot
// waits: the window sends one only once this one is settled), and the window gives the item back.
void PlacementRefused(TItemExtras& extras, const TStarRequests::TRequest& refused) {
    TStarRequests& star = extras.StarRequests;
    const size_t slot = size_t(refused.Slot);
    size_t ok = 0;
    for (const TStarRequests::TRequest& later : star.Waiting) {
        if (later.Slot != TStarRequests::kOk) continue;
        TClientItem& named = extras.AddstarSent.Waiting[ok++][slot];
        if (SameItem(named, refused.Item)) named = refused.Before;
    }
    if (SameItem(star.ServerSlots[slot], refused.Item)) star.ServerSlots[slot] = refused.Before;
    TClientItem& shown = extras.AddstarSlots[slot];
    if (!shown.IsEmpty() && SameItem(shown, refused.Item)) GiveBack(shown);
}

// The star OK's equipment, wherever it shows now (its slot, the bag, the mouse), takes its new star value.
void SetStarValue(TItemExtras& extras, const TClientItem& equipment, int32_t (*value)(int32_t old, int32_t given),
                  int32_t given) {
    const auto set = [&](TClientItem& item) {
        if (!item.IsEmpty() && SameItem(item, equipment)) item.SetItemValue(1, value(item.ItemValue(1), given));
    };
    set(extras.AddstarSlots[0]);
    for (TClientItem& slot : ItemTables.BagSlots) set(slot);
    if (ItemTables.CarriedItemActive) set(ItemTables.CarriedItem.Item);
}
// Whether the own stall or the item window holds the item: out of the bag, where the server's star work
// does not reach. What they show when the OK's answer comes, the server had put there before it read the
// OK (its answers come in order).
bool KeptOutOfBag(const TItemExtras& extras, const TClientItem& item) {
    const auto same = [&](const TClientItem& kept) { return !kept.IsEmpty() && SameItem(kept, item); };
    return std::any_of(extras.StallItems.begin(), extras.StallItems.end(), same) ||
           std::any_of(Slots.MItemSlots.begin(), Slots.MItemSlots.end(), same);
}

int32_t GivenValue(int32_t, int32_t given) { return given; }
// The stars (the high half) cleared.
int32_t CutValue(int32_t old, int32_t) { return old & 0xFFFF; }

}  // namespace

void TCraftArea::ClearCraftSlot(int32_t code) {
    // The star slots' codes are 1 to their count; the server's word is read only in that range.
    if (code >= 1 && static_cast<size_t>(code) <= items_.AddstarSlots.size()) StarSlotRefused(size_t(code) - 1);
    if (code == kOptionSlotCodeA || code == kOptionSlotCodeB) RefuseSlot(items_.OptionItem, items_.OptionSent);
}

// 6036 with a star slot's code answers, in order, the placement in that slot sent before the oldest
// waiting OK (the placements before it accepted); with none such, it answers that OK (an OK is always
// answered, and every code refuses it: the equipment, the diamond or the material). A code no request
// takes is the server's own (StarSlotEmptied).
void TCraftArea::StarSlotRefused(size_t slot) {
    auto& waiting = items_.StarRequests.Waiting;
    const auto ok = items_.StarRequests.OldestOk();
    const auto placed = std::find_if(waiting.begin(), ok, [&](const TStarRequests::TRequest& r) { return r.Slot == int32_t(slot); });
    if (placed != ok) {
        const TStarRequests::TRequest refused = *placed;
        waiting.erase(waiting.begin(), placed + 1);
        return PlacementRefused(items_, refused);
    }
    if (ok == waiting.end()) return StarSlotEmptied(slot);
    const TStarRequests::TCounts okPlaced = ok->Placed;
    waiting.erase(waiting.begin(), ok + 1);
    StarOkRefused(slot, okPlaced);
}

// The server took the slot's item out of its slot on its own (6036 answering no request): the OKs
// waiting, which it reads after this, find the slot empty until a later placement
// of the slot fills it, and the window gives the item back into the bag, where the server keeps it.
void TCraftArea::StarSlotEmptied(size_t slot) {
    TStarRequests& star = items_.StarRequests;
    size_t ok = 0;
    for (const TStarRequests::TRequest& r : star.Waiting) {
        if (r.Slot == int32_t(slot)) break;
        if (r.Slot == TStarRequests::kOk) items_.AddstarSent.Waiting[ok++][slot] = TClientItem{};
    }
    if (star.PlacedAgain(slot)) return;
    star.ServerSlots[slot] = TClientItem{};
    GiveBack(items_.AddstarSlots[slot]);
}

// The star OK refused by the slot the code names: nothing is spent, and the window gives back the
// diamond the OK named. The server took the refused equipment or material out of its slot: it leaves
// the server's slot and the later OKs, and the window gives it back too (the other items stay laid).
// `placed`: the placements sent before the OK; a slot laid since holds the later item, even the same.
void TCraftArea::StarOkRefused(size_t slot, const TStarRequests::TCounts& placed) {
    TStarRequests& star = items_.StarRequests;
    const std::vector<TClientItem> named = items_.AddstarSent.Answered();
    const auto giveBackNamed = [&](size_t s) {
        if (star.Placements[s] == placed[s] && HoldsSent(std::span(&items_.AddstarSlots[s], 1), named))
            GiveBack(items_.AddstarSlots[s]);
    };
    giveBackNamed(kDiamondSlot);
    if (slot == kDiamondSlot || slot >= named.size() || named[slot].IsEmpty()) return;
    size_t ok = 0;
    for (const TStarRequests::TRequest& later : star.Waiting) {
        if (later.Slot != TStarRequests::kOk) continue;
        if (later.Placed[slot] != placed[slot]) break;
        items_.AddstarSent.Waiting[ok++][slot] = TClientItem{};
    }
    if (star.Placements[slot] == placed[slot]) star.ServerSlots[slot] = TClientItem{};
    giveBackNamed(slot);
}

// The oldest star OK's answer has come (6037, 6039 or 6038; 6036 is read by StarSlotRefused): the placements before it were accepted. Its items; none: no OK waits.
std::optional<std::vector<TClientItem>> TCraftArea::OkAnswered() {
    TStarRequests& star = items_.StarRequests;
    const auto ok = star.OldestOk();
    if (ok == star.Waiting.end()) return std::nullopt;
    star.Waiting.erase(star.Waiting.begin(), ok + 1);
    return items_.AddstarSent.Answered();
}

// The answered OK's items of the slots from the diamond's up to `last` are the server's now, in their
// slots or wherever a reopen, a close or a bag list since showed them; the server's slots for them are
// empty, unless a placement sent after the OK (waiting, or settled since) laid another item there. The
// server spends only what it keeps in the bag: an item a reopen or a bag list gave back, which
// the player then offered on the own stall, put into the item window or put on before the OK (each
// accepted) stays there. The OK holds its items, so no such request of them goes out after it.
void TCraftArea::SpendStarItems(const std::vector<TClientItem>& sent, size_t last) {
    TStarRequests& star = items_.StarRequests;
    const TItemsArea& bagArea = form_.ItemsArea();
    std::vector<TClientItem> spent;
    for (size_t slot = kDiamondSlot; slot < sent.size() && slot <= last; ++slot) {
        const TClientItem& item = sent[slot];
        if (item.IsEmpty()) continue;
        if (!KeptOutOfBag(items_, item) && !bagArea.Wears(item)) spent.push_back(item);
        if (!star.PlacedAgain(slot) && SameItem(star.ServerSlots[slot], item)) star.ServerSlots[slot] = TClientItem{};
    }
    form_.ItemsArea().ForgetSpent(spent);
}

// 6037: the star added. The OK's diamond and material are spent, its equipment (the player's still)
// takes the value. With no OK waiting the equipment slot takes it.
void TCraftArea::StarAnswered(int32_t value) {
    const auto sent = OkAnswered();
    if (!sent) return items_.AddstarSlots[0].SetItemValue(1, value);
    SetStarValue(items_, (*sent)[0], GivenValue, value);
    SpendStarItems(*sent, kMaterialSlot);
}

// 6039: the star failed. The OK's equipment loses its stars and its diamond is spent; its material
// stays the player's, in the server's slot still. With no OK waiting the equipment slot loses them.
void TCraftArea::StarFailed() {
    const auto sent = OkAnswered();
    TClientItem& equipment = items_.AddstarSlots[0];
    if (!sent) return equipment.SetItemValue(1, CutValue(equipment.ItemValue(1), 0));
    SetStarValue(items_, (*sent)[0], CutValue, 0);
    SpendStarItems(*sent, kDiamondSlot);
}

void TCraftArea::ClientCraftMessage(const TMessageHeader& msg, const std::string&) {
    auto& star = items_.AddstarSlots;
    switch (msg.Ident) {
        case msgid::kAddstarOpen:
            // Opened with empty slots: what lies there goes back into the bag, a waiting OK's items too
            // (its record waits for the answer).
            items_.AddstarSent.Release();
            ReturnToBag(star);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Open();
            return;
        case msgid::kAddstarSlotCleared:
            ClearCraftSlot(msg.Recog);
            return;
        case msgid::kAddstarValue:
            StarAnswered(msg.Recog);
            return;
        case msgid::kAddstarClose:
            // With an OK waiting this is its answer: the server ends the star work and spends nothing;
            // the window gives back what it shows.
            OkAnswered();
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Close();
            link_.SendRequest(reqid::kClearPending, 0, 0, 0, 0);
            return;
        case msgid::kAddstarValueCut:
            StarFailed();
            return;
        case msgid::kItemOptionOpen:
            // Opened with an empty slot; the attribute OK's answer: its item stays the bag's.
            GiveBack(items_.OptionItem);
            items_.OptionSent.Answered();
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ItemOpt().Open();
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

}  // namespace vq
