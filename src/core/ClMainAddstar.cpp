// Request 20174: the star and attribute windows report every move of their slots and their OK, and a
// few buttons ask for a service by code. The code names the slot whose serial goes in Recog.
#include <array>
#include <utility>
#include <vector>

#include "core/ClMainCraft.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/craft/AddstarWindow.h"
#include "platform/sys/Clock.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

struct AddstarCode {
    int32_t code;
    const TClientItem* (*slot)(const TItemExtras&);  // nullptr: Recog 0
};

const TClientItem* StarItem(const TItemExtras& items) { return &items.AddstarSlots[0]; }
const TClientItem* StarDiamond(const TItemExtras& items) { return &items.AddstarSlots[1]; }
const TClientItem* StarMaterial(const TItemExtras& items) { return &items.AddstarSlots[2]; }
const TClientItem* OptionItem(const TItemExtras& items) { return &items.OptionItem; }

// The star slots' placement and removal codes begin at these, in slot order.
constexpr int32_t kStarPutCode = 1, kStarTakeCode = 11, kStarSlots = 3;

constexpr std::array<AddstarCode, 13> kAddstarCodes{{
    {1, StarItem}, {11, StarItem}, {2, StarDiamond}, {12, StarDiamond}, {3, StarMaterial}, {13, StarMaterial},
    {TCraftArea::kStarOkCode, nullptr}, {30, nullptr}, {21, OptionItem}, {22, OptionItem},
    {TCraftArea::kOptionOkCode, OptionItem}, {31, nullptr}, {32, nullptr},
}};

}  // namespace

void TCraftArea::SendAddstarItem(int32_t code) {
    for (const AddstarCode& entry : kAddstarCodes) {
        if (entry.code != code) continue;
        // A slot emptied by its window keeps the serial of the item it held.
        const int32_t serial = entry.slot ? entry.slot(items_)->Serial() : 0;
        link_.SendRequest(reqid::kAddstarItem, serial, code, 0, 0);
        StarSent(code);
        if (code == kOptionOkCode) items_.OptionSent.Sent({*entry.slot(items_)});
        return;
    }
}

void TCraftArea::SendKeptStarOk() {
    TStarRequests& star = items_.StarRequests;
    if (!star.OkKept || star.AnyUnsettled(sys::TickMs())) return;
    star.OkKept = false;
    if (TFrmDlg* dialogs = Dialogs(); dialogs && dialogs->Addstar().Shown()) dialogs->Addstar().DbtAddStarOKClick();
}

// A placement waits for its answer and fills the server's slot (the slot's earlier placements, settled,
// were accepted), a removal empties it; an OK spends what the server's slots hold, whatever the window
// shows since a reopen.
void TCraftArea::StarSent(int32_t code) {
    TStarRequests& star = items_.StarRequests;
    if (code >= kStarPutCode && code < kStarPutCode + kStarSlots) {
        const size_t slot = size_t(code - kStarPutCode);
        std::erase_if(star.Waiting, [&](const TStarRequests::TRequest& r) { return r.Slot == int32_t(slot); });
        star.Waiting.push_back({int32_t(slot), items_.AddstarSlots[slot], star.ServerSlots[slot], sys::TickMs()});
        star.ServerSlots[slot] = items_.AddstarSlots[slot];
        ++star.Placements[slot];
    }
    if (code >= kStarTakeCode && code < kStarTakeCode + kStarSlots) star.ServerSlots[size_t(code - kStarTakeCode)] = {};
    if (code != kStarOkCode) return;
    star.SettleByTime(sys::TickMs());
    TStarRequests::TRequest ok;
    ok.Placed = star.Placements;
    star.Waiting.push_back(ok);
    items_.AddstarSent.Sent({star.ServerSlots.begin(), star.ServerSlots.end()});
}

}  // namespace vq
