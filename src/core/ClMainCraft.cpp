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

namespace vq {
namespace {

// Codes of 6036: 1..3 the star slots (2 the diamond's, which also refuses a star OK); 4 and 10 the
// attribute slot.
constexpr int32_t kOptionSlotCodeA = 4, kOptionSlotCodeB = 10;
constexpr size_t kDiamondSlot = 1;

// The slots hold items the server keeps in the bag: an item the server refuses goes back there.
void GiveBack(TClientItem& slot) {
    if (!slot.IsEmpty()) PutBagItemFrom(slot, -1);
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

// The star OK's equipment takes its new star value wherever it shows now (its slot, the bag, the mouse).
void SetStarValue(TItemExtras& extras, const TClientItem& equipment, int32_t value) {
    const auto set = [&](TClientItem& item) {
        if (!item.IsEmpty() && SameItem(item, equipment)) item.SetItemValue(1, value);
    };
    set(extras.AddstarSlots[0]);
    for (TClientItem& slot : ItemTables.BagSlots) set(slot);
    if (ItemTables.CarriedItemActive) set(ItemTables.CarriedItem.Item);
}

}  // namespace

void TCraftArea::ClearCraftSlot(int32_t code) {
    // The star slots' codes are 1 to their count; the server's word is read only in that range.
    if (code >= 1 && static_cast<size_t>(code) <= items_.AddstarSlots.size()) StarSlotRefused(size_t(code) - 1);
    if (code == kOptionSlotCodeA || code == kOptionSlotCodeB) RefuseSlot(items_.OptionItem, items_.OptionSent);
}

// 6036 with a star slot's code answers, in order, a request sent before the oldest waiting OK: the
// placement in that slot, the placements before it accepted. The diamond's code answers that
// OK itself (an OK is always answered; a placement only when refused, and a diamond refused dooms the
// OK after it), with the placements before it; when one of them was a diamond's, the OK stays doubted
// (StarOkRefused). A code no such request takes is the server's own: the slot's item goes back into
// the bag unless a waiting OK holds it.
void TCraftArea::StarSlotRefused(size_t slot) {
    auto& waiting = items_.StarRequests.Waiting;
    const auto ok = items_.StarRequests.OldestOk();
    items_.StarRequests.Doubted.clear();
    if (slot == kDiamondSlot && ok != waiting.end()) {
        const auto diamond =
            std::find_if(waiting.begin(), ok, [](const TStarRequests::TRequest& r) { return r.Slot == int32_t(kDiamondSlot); });
        std::optional<TStarRequests::TRequest> doubted;
        if (diamond != ok) doubted = *diamond;
        waiting.erase(waiting.begin(), ok + 1);
        return StarOkRefused(doubted);
    }
    const auto placed = std::find_if(waiting.begin(), ok, [&](const TStarRequests::TRequest& r) { return r.Slot == int32_t(slot); });
    if (placed == ok) {
        TClientItem& shown = items_.AddstarSlots[slot];
        if (!HoldsSent(std::span(&shown, 1), items_.AddstarSent.HeldItems())) GiveBack(shown);
        return;
    }
    const TStarRequests::TRequest refused = *placed;
    waiting.erase(waiting.begin(), placed + 1);
    PlacementRefused(items_, refused);
}

// The star OK refused: nothing is spent, the server's slots stay as they were, and the window gives
// back the diamond the OK named (its other items stay laid). Read so while a diamond placement waited
// before it, the OK stays doubted until the next star answer; should that placement have been the one
// refused, the OK found in the diamond's slot what the slot held before it.
void TCraftArea::StarOkRefused(const std::optional<TStarRequests::TRequest>& diamondPlaced) {
    const std::vector<TClientItem> named = items_.AddstarSent.Answered();
    TClientItem& diamond = items_.AddstarSlots[kDiamondSlot];
    if (HoldsSent(std::span(&diamond, 1), named)) GiveBack(diamond);
    if (!diamondPlaced) return;
    items_.StarRequests.Doubted = named;
    TClientItem& found = items_.StarRequests.Doubted[kDiamondSlot];
    if (SameItem(found, diamondPlaced->Item)) found = diamondPlaced->Before;
}

// The star OK's answer (6037), for the oldest OK waiting (the placements before it were accepted): the
// diamond and the material it named are the server's now (the equipment stays the player's), in their
// slots or wherever a reopen, a close or a bag list since showed them; the server's slots for them are
// empty. With no OK waiting it answers the doubted OK (its diamond code refused a placement), and
// without one the equipment slot takes the value.
void TCraftArea::StarAnswered(int32_t value) {
    TStarRequests& star = items_.StarRequests;
    std::vector<TClientItem> sent = std::exchange(star.Doubted, {});
    if (const auto ok = star.OldestOk(); ok != star.Waiting.end()) {
        star.Waiting.erase(star.Waiting.begin(), ok + 1);
        sent = items_.AddstarSent.Answered();
    }
    if (sent.empty()) return items_.AddstarSlots[0].SetItemValue(1, value);
    SetStarValue(items_, sent[0], value);
    std::vector<TClientItem> spent;
    for (size_t slot = kDiamondSlot; slot < sent.size(); ++slot) {
        if (!sent[slot].IsEmpty()) spent.push_back(sent[slot]);
        if (!star.PlacedAgain(slot)) star.ServerSlots[slot] = TClientItem{};
    }
    form_.ItemsArea().ForgetSpent(spent);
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
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Addstar().Close();
            link_.SendRequest(reqid::kClearPending, 0, 0, 0, 0);
            return;
        case msgid::kAddstarValueCut:
            star[0].SetItemValue(1, star[0].ItemValue(1) & 0xFFFF);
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
