#pragma once
// Items of the shared game state: the standard item record, the item value every slot holds, the item
// tables and the NPC trade state (records kept as world/GameState.h says), the standard item list read
// from ".\Vq\StdItem.txt", and the building of an item value from the 88-byte record in which the
// server sends one item. Item records are byte images (little-endian, packed): they are stored raw in
// the bag cache and travel raw in the server's records.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "core/ProtocolIds.h"
#include "dialogs/TickGuard.h"

namespace vq {

constexpr size_t kStandardItemSize = 135;
constexpr size_t kClientItemSize = 396;
constexpr size_t kItemRecordSize = 88;
constexpr size_t kItemNameMax = 30;
constexpr size_t kGemSocketSize = 48;

// One standard item: name, kind, shape, attributes, five ranges (a low and a high 16-bit half each)
// with the parts the server's added values contributed, prices and limits.
class TStandardItem {
public:
    // A record from its bytes; bytes missing from a short input read as zeros.
    static TStandardItem FromBytes(std::span<const uint8_t> bytes);
    const std::array<uint8_t, kStandardItemSize>& Bytes() const { return bytes_; }

    // GBK, at most 30 bytes; a record is empty when its name is.
    std::string Name() const;
    void SetName(std::string_view gbkName);  // cut to 30 bytes of whole characters
    bool IsEmpty() const { return bytes_[0] == 0; }

    uint8_t Kind() const { return bytes_[31]; }
    void SetKind(uint8_t v) { bytes_[31] = v; }
    uint8_t Shape() const { return bytes_[32]; }
    void SetShape(uint8_t v) { bytes_[32] = v; }
    uint8_t Weight() const { return bytes_[33]; }
    void SetWeight(uint8_t v) { bytes_[33] = v; }
    uint8_t AuxByte() const { return bytes_[34]; }
    void SetAuxByte(uint8_t v) { bytes_[34] = v; }
    int32_t AuxValue() const { return I32(35); }
    void SetAuxValue(int32_t v) { PutI32(35, v); }
    uint8_t Variant() const { return bytes_[39]; }
    void SetVariant(uint8_t v) { bytes_[39] = v; }
    // 1 when the list's flags column is even, 0 when it is odd.
    uint8_t EvenFlags() const { return bytes_[40]; }
    void SetEvenFlags(uint8_t v) { bytes_[40] = v; }
    // Picture number: below 5000 in the first item library, from 5000 in the second.
    uint16_t Picture() const { return U16(41); }
    void SetPicture(uint16_t v) { PutU16(41, v); }
    uint16_t BookLevel() const { return U16(43); }
    void SetBookLevel(uint16_t v) { PutU16(43, v); }
    uint16_t GlowFlag() const { return U16(45); }
    void SetGlowFlag(uint16_t v) { PutU16(45, v); }

    // Ranges 1..5 (`Stat1` .. `Stat5`): the low and high halves, and both as one signed 32-bit value.
    uint16_t StatLow(int n) const { return U16(StatOffset(n)); }
    uint16_t StatHigh(int n) const { return U16(StatOffset(n) + 2); }
    int32_t Stat(int n) const { return I32(StatOffset(n)); }
    void SetStat(int n, uint16_t low, uint16_t high);
    // The part of range n that the server's added values contributed (`Added1` .. `Added5`).
    uint16_t AddedLow(int n) const { return U16(AddedOffset(n)); }
    uint16_t AddedHigh(int n) const { return U16(AddedOffset(n) + 2); }
    int32_t Added(int n) const { return I32(AddedOffset(n)); }

    int32_t NeedKind() const { return I32(67); }
    void SetNeedKind(int32_t v) { PutI32(67, v); }
    int32_t NeedValue() const { return I32(71); }
    void SetNeedValue(int32_t v) { PutI32(71, v); }
    int32_t Price() const { return I32(75); }
    void SetPrice(int32_t v) { PutI32(75, v); }
    int32_t BonusValue() const { return I32(79); }
    void SetBonusValue(int32_t v) { PutI32(79, v); }
    uint16_t StackLimit() const { return U16(83); }  // 0 or 1: the item does not stack
    void SetStackLimit(uint16_t v) { PutU16(83, v); }
    uint8_t ItemFlags() const { return bytes_[85]; }
    void SetItemFlags(uint8_t v) { bytes_[85] = v; }
    uint8_t ExtraByte() const { return bytes_[104]; }  // the list's last column
    void SetExtraByte(uint8_t v) { bytes_[104] = v; }
    uint8_t CriticalStrike() const { return bytes_[105]; }
    uint8_t DamageIncrease() const { return bytes_[106]; }
    uint8_t PhysicalDamageReduction() const { return bytes_[107]; }
    uint8_t MagicDamageReduction() const { return bytes_[108]; }
    uint8_t DamageRebound() const { return bytes_[109]; }
    uint8_t IgnoreDefence() const { return bytes_[110]; }
    uint8_t ExtraExperience() const { return bytes_[111]; }
    uint16_t ConstitutionIncrease() const { return U16(112); }
    uint8_t Unidentified() const { return bytes_[134]; }

    // Raises one half of range n by a value (16-bit wrap), in the range and in its added part alike.
    void RaiseStatLow(int n, int delta);
    void RaiseStatHigh(int n, int delta);

private:
    static size_t StatOffset(int n) { return 47 + 4 * static_cast<size_t>(n - 1); }
    static size_t AddedOffset(int n) { return 114 + 4 * static_cast<size_t>(n - 1); }
    uint16_t U16(size_t at) const;
    int32_t I32(size_t at) const;
    void PutU16(size_t at, uint16_t v);
    void PutI32(size_t at, int32_t v);

    std::array<uint8_t, kStandardItemSize> bytes_{};
};

// The item value every slot array holds: the adjusted standard record of the item's kind, then the
// item's own serial number, durability and values. An item is identified by name and serial.
class TClientItem {
public:
    // An item from its 396-byte image; missing bytes read as zeros, the text reference as empty.
    static TClientItem FromBytes(std::span<const uint8_t> bytes);
    // The 396-byte image; the text reference (bytes 392..395) is written as zeros.
    std::array<uint8_t, kClientItemSize> ToBytes() const;

    TStandardItem Std;  // bytes 0..134
    std::string Text;   // held by reference, never stored

    bool IsEmpty() const { return Std.IsEmpty(); }

    int32_t Serial() const { return I32(136); }
    void SetSerial(int32_t v) { PutI32(136, v); }
    uint16_t Durability() const { return U16(140); }
    void SetDurability(uint16_t v) { PutU16(140, v); }
    uint16_t MaxDurability() const { return U16(142); }
    void SetMaxDurability(uint16_t v) { PutU16(142, v); }
    // The four per-item values 1..4 (`ItemValue1` .. `ItemValue4`); the low 16 bits of the first are
    // a stack's count.
    int32_t ItemValue(int n) const { return I32(144 + 4 * static_cast<size_t>(n - 1)); }
    void SetItemValue(int n, int32_t v) { PutI32(144 + 4 * static_cast<size_t>(n - 1), v); }
    uint8_t SpecialCode() const { return At(160); }
    void SetSpecialCode(uint8_t v) { At(160) = v; }
    int32_t SpecialValue() const { return I32(164); }
    void SetSpecialValue(int32_t v) { PutI32(164, v); }
    // Gem-socket record 0..3, 48 bytes each.
    std::span<const uint8_t, kGemSocketSize> GemSocket(int n) const;
    std::span<uint8_t, kGemSocketSize> GemSocket(int n);
    std::string OwnerText() const;
    void SetOwnerText(std::string_view gbkText);  // cut to 30 bytes of whole characters
    uint8_t BindFlags() const { return At(391); }
    void SetBindFlags(uint8_t v) { At(391) = v; }

private:
    static constexpr size_t kTailStart = kStandardItemSize;
    const uint8_t* Ptr(size_t at) const { return tail_.data() + (at - kTailStart); }
    uint8_t* Ptr(size_t at) { return tail_.data() + (at - kTailStart); }
    uint8_t At(size_t at) const { return *Ptr(at); }
    uint8_t& At(size_t at) { return *Ptr(at); }
    uint16_t U16(size_t at) const;
    int32_t I32(size_t at) const;
    void PutU16(size_t at, uint16_t v);
    void PutI32(size_t at, int32_t v);

    std::array<uint8_t, 392 - kTailStart> tail_{};  // bytes 135..391
};

// The player's items: bag slots (belt 0..5, bag 6..45, overflow 46..51) and equipment slots 0..12.
constexpr size_t kBagSlotCount = 52;
constexpr size_t kEquipSlotCount = 13;

// The item carried by the mouse and the slot it came from.
struct TMovingItem {
    int32_t Index = 0;
    TClientItem Item;
};

// When the own change of a deal, a wager or a consignment offer that waits for its answer went out, and
// the earlier changes let go that still take their late answers, oldest first (true: a taking back).
// A change is let go once its offer ended (or the server took its item) and the time-out since it went
// out has passed: it holds back the next change no longer, and gives nothing back when answered.
struct TChangeAnswers {
    uint32_t SentTick = 0;
    std::deque<bool> LetGo;
};

// An item lying on the ground.
struct TDropItem {
    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
    int32_t looks = 0;
    std::string name;
    uint32_t flashTick = 0;
    uint32_t flashStepTick = 0;
    uint32_t flashStep = 0;
    uint8_t flashing = 0;
    int32_t nameColor = 0;
};

// The game's item tables: the standard items in list order (record n, from 1, is the item of line n),
// the player's bag and equipment, the item the mouse carries and the items lying on the ground.
struct TItemTables {
    std::vector<TStandardItem> StdItemTable;
    std::array<TClientItem, kBagSlotCount> BagSlots;
    // Bag items given back while all 52 slots and the mouse were taken: the bag keeps them beyond its
    // slots, and TidyBag moves each into the first slot that frees; emptied with the bag.
    std::vector<TClientItem> BagBeyondSlots;
    std::array<TClientItem, kEquipSlotCount> EquipSlots;
    TMovingItem CarriedItem;
    bool CarriedItemActive = false;
    // The serial of the carried item a guild storage request sent (1071, 1073) while the item stays on
    // the mouse, from the request until an answer (6076, 6079, 6081..6084), a page list or leaving
    // play; 0 while none waits. Meanwhile the item takes no drop or swap.
    int32_t CarriedSentSerial = 0;
    std::vector<std::unique_ptr<TDropItem>> GroundItems;
    // A bag list has come since the bag was last emptied: only then is the bag cache written.
    bool BagListReceived = false;
    void Reset() { *this = {}; }
};
inline TItemTables ItemTables;

// ---- Item actions waiting for the server's answer ----
// The kind of a treasure chest: used from the mouse, it waits in the chest window, not for an answer.
constexpr uint8_t kChestKind = 48;

// A use waits in ItemInUse (its source slot, or -1 for the carried item); a belt use prepares its
// refill from the bag, moved only when the use is confirmed (BeltRefillSlot 200 = none). A put-on
// (index = equipment slot) or take-off (index = -(slot + 1)) waits in PendingEquipItem while
// EquipPendingFlag is set. Items dropped on the ground wait in DroppingItems. BeltUseSlot is the belt
// slot whose double-click used the carried item, 50 when the bag grid used it.
struct TItemWaits {
    TMovingItem ItemInUse;
    TickStamp LastItemUseTick;
    uint8_t BeltUseSlot = 50;
    uint8_t BeltRefillSlot = 200;
    uint8_t BeltRefillSource = 0;
    TClientItem BeltRefillItem;
    // Each hero-bag use (5043) waiting for its answer, oldest first; the answers (5044, 5045) settle the
    // oldest. Shown: its item shows in the hero bag again (after a time-out or a hero bag list) while the
    // record still waits. No other use goes out within a use's time-out; one past it is given up when the
    // next hero use goes out. A whole hero bag list showing the used stack at a smaller count lists what
    // the use left: the record lets go of it (its item emptied), and the answer ends the record only.
    struct THeroUse {
        TClientItem Item;
        TickStamp Sent;
        bool Shown = false;
    };
    std::deque<THeroUse> HeroUses;
    // The hero's item requests are answered within this time: a use unanswered past it shows its item
    // again and is given up as the next goes out (the player's own use has no such end: its item waits for
    // the answer), and a quick move's merge comes with its answer, no later than this after it.
    static constexpr uint32_t kHeroAnswerMs = 5000;
    TMovingItem PendingEquipItem;
    // The amulet or poison a spell's supply took off (index -(slot + 1)) right before putting the new
    // one on: the take-off waits here for its own answer (619 or 620), which comes before the put-on's.
    TMovingItem SupplyTakeOff;
    uint8_t EquipPendingFlag = 0;
    // The index of a use, put-on or take-off whose item the server took: the record, its item emptied,
    // waits for its answer, which moves nothing.
    static constexpr int32_t kWaitItemTaken = -100;
    // A use waits in ItemInUse, a put-on or take-off in PendingEquipItem: no other of its kind is sent
    // until its answer.
    bool UseWaits() const { return !ItemInUse.Item.IsEmpty() || ItemInUse.Index == kWaitItemTaken; }
    bool EquipRequestWaits() const {
        return !PendingEquipItem.Item.IsEmpty() || PendingEquipItem.Index == kWaitItemTaken;
    }
    std::vector<TClientItem> DroppingItems;
    // The bag's stack merge (its pending flag): picks and double clicks in the bag wait 500 ms after
    // the merge was sent.
    TickGuard BagMergeGuard;
    // Each stack merge waiting for its answer, oldest first: the two stacks as they were sent (the server's
    // new values reach them). The answers come in order, so a stack the server sends settles the oldest
    // merge that names it: the target with a count other than the one it had is the merged stack, which
    // spends the carried one wherever a list showed it meanwhile; the carried stack's return is the
    // refusal, which ends the merge once the target has come back too (at its own count, before or
    // after), unless the target then comes at both counts' sum: the carried stack's return was the late
    // answer of an earlier request. A stack the server took (202, 709, a spending answer) merges no more:
    // the other's return is the refusal, and the merge ends once neither stack is still out. A list
    // between may show both stacks again, so one stack may be in several merges.
    struct TStackMerge {
        enum class TStack : uint8_t { Out, Back, Taken };
        TClientItem carried;
        TClientItem target;
        TStack carriedState = TStack::Out, targetState = TStack::Out;
        bool Ended() const { return carriedState != TStack::Out && targetState != TStack::Out; }
    };
    std::deque<TStackMerge> StackMerges;
    void Reset() { *this = {}; }
};
inline TItemWaits ItemWaits;

// Item values beside the bag: the hero's carried item, the crafting, drink and brew slots, the number
// the item hint shows from message 642, and the item links of the chat board.
struct TChatItem {
    std::string Text;
    TClientItem Item;
    // Where the enlarged chat window last drew the link (screen pixels); all 0 until it is drawn.
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// The requests one crafting window sent that wait for their answers, oldest first, each with the
// items it named. The server answers in order, so an answer spends its own request's items wherever
// they show (a bag list does not end a record). The window holds the newest request's items in its
// slots (they take no click, and it sends no other request) until that answer or the window's close,
// which shows them again in the bag while the record still waits.
struct TCraftRequests {
    std::deque<std::vector<TClientItem>> Waiting;
    bool Held = false;

    void Sent(std::vector<TClientItem> items) {
        Waiting.push_back(std::move(items));
        Held = true;
    }
    // The items the window holds: none after its close or once their answer came.
    std::span<const TClientItem> HeldItems() const {
        return Held ? std::span<const TClientItem>(Waiting.back()) : std::span<const TClientItem>{};
    }
    // The oldest request's answer has come: its items (none when no request waits).
    std::vector<TClientItem> Answered() {
        if (Waiting.empty()) return {};
        std::vector<TClientItem> items = std::move(Waiting.front());
        Waiting.pop_front();
        Held = Held && !Waiting.empty();
        return items;
    }
    void Release() { Held = false; }
    void Reset() { *this = {}; }

    // For a request the server answers within `answerMs` or turns down by saying nothing: whether the
    // newest may still be answered.
    bool Answerable(uint32_t now, uint32_t answerMs) const { return !Waiting.empty() && LastSent.Since(now) <= answerMs; }
    // Such a request goes out once the earlier ones can no longer be answered: they were turned down,
    // and their records end (their items stay the player's).
    void SentAlone(std::vector<TClientItem> items, uint32_t now) {
        Waiting.clear();
        LastSent.Mark(now);
        Sent(std::move(items));
    }

private:
    TickStamp LastSent;
};

// The star window's requests (20174) not yet answered, oldest first: each slot's placement (codes 1..3;
// the server answers one only to refuse it, so a later answer tells it was accepted) and each OK (its
// items are AddstarSent's). ServerSlots: what the server's slots hold by the requests sent, which a
// reopened or closed window no longer shows; an OK spends those. A refused placement leaves the
// server's slot as it was (Before: what it held when the placement went out).
//
// A refusal names only the slot, so two placements of one slot waiting together could not be told
// apart: the window lays an item in a slot again only once the slot's last placement is settled, by a
// later answer or by kSettleMs without a refusal (the server refuses a placement as it reads it). A
// slot's refusal also refuses an OK, so the OK goes out only once every placement is settled, and the
// placements settled by time leave the requests then. An OK pressed sooner is kept (OkKept) and goes
// out once they are settled; the window's close or reopen and leaving play drop it.
// Placements: how many placements of each slot went out; an OK notes them (Placed), so its answer tells
// which later OKs and which server slot still hold what it named, even where the same item was laid again.
struct TStarRequests {
    static constexpr int32_t kOk = -1;
    static constexpr uint32_t kSettleMs = 3000;
    using TCounts = std::array<uint32_t, 3>;
    struct TRequest {
        int32_t Slot = kOk;  // 0..2 a placement in that slot
        TClientItem Item;
        TClientItem Before;
        uint32_t Tick = 0;  // when a placement went out
        TCounts Placed{};   // an OK: the placements sent before it
    };
    std::deque<TRequest> Waiting;
    std::array<TClientItem, 3> ServerSlots;
    TCounts Placements{};
    bool OkKept = false;

    // Whether a placement in the slot waits (one sent after those already answered).
    bool PlacedAgain(size_t slot) const {
        return std::any_of(Waiting.begin(), Waiting.end(), [&](const TRequest& r) { return r.Slot == int32_t(slot); });
    }
    // Whether a placement in the slot waits that may still be refused.
    bool Unsettled(size_t slot, uint32_t now) const {
        return std::any_of(Waiting.begin(), Waiting.end(), [&](const TRequest& r) {
            return r.Slot == int32_t(slot) && now - r.Tick < kSettleMs;
        });
    }
    bool AnyUnsettled(uint32_t now) const {
        return std::any_of(Waiting.begin(), Waiting.end(),
                           [&](const TRequest& r) { return r.Slot != kOk && now - r.Tick < kSettleMs; });
    }
    // The placements the server has read without refusing them are accepted.
    void SettleByTime(uint32_t now) {
        std::erase_if(Waiting, [&](const TRequest& r) { return r.Slot != kOk && now - r.Tick >= kSettleMs; });
    }
    std::deque<TRequest>::iterator OldestOk() {
        return std::find_if(Waiting.begin(), Waiting.end(), [](const TRequest& r) { return r.Slot == kOk; });
    }
};

struct TItemExtras {
    TMovingItem HeroCarriedItem;
    bool HeroCarriedActive = false;
    std::array<TClientItem, 3> RefineSlots;
    // The star window's slots (`AddstarSlots`): the equipment (`StarItem`), the diamond (`StarDiamond`)
    // and the material (`StarMaterial`); the attribute window's one slot (`ItemOptSlot`).
    std::array<TClientItem, 3> AddstarSlots;
    TClientItem OptionItem;
    // The invitation's two wines (`DrinkOfferSlots`), the brewing desk's seven wine ingredients
    // (`BrewSlots`) and three medicinal-wine ingredients (`WineMedicineSlots`).
    std::array<TClientItem, 2> OfferedWines;
    std::array<TClientItem, 7> WineSlots;
    std::array<TClientItem, 3> MedicinalSlots;
    // The refine (20058), invitation (20088) and brewing (20104) requests waiting for their answers
    // (20059, 20089, 20106 or 20108).
    TCraftRequests RefineSent;
    TCraftRequests OfferedWinesSent;
    TCraftRequests BrewSent;
    // The star OKs and attribute OKs (20174 codes 20 and 23) waiting for their answers (6036 or 6037;
    // 6036 or 6040), each with the items it named (a star OK: the server's three slots, empty where none).
    TCraftRequests AddstarSent;
    TCraftRequests OptionSent;
    TStarRequests StarRequests;
    uint16_t ItemHintValue = 0;
    // The item of the item hint's second box, and whose equipment its set box counts (1 the player,
    // 2 the other player's state view, 3 the hero).
    TClientItem HintSecondItem;
    uint8_t ItemHintOwner = 1;
    std::vector<TChatItem> ChatItemLinks;
    // The goods of the player's own stall (a price in each item's value at 164).
    std::vector<TClientItem> StallItems;
    void Reset() { *this = {}; }
};
inline TItemExtras ItemExtras;

// Forgets where the chat links were drawn, after the chat board has scrolled: a link takes mouse
// hover again only once a chat window has drawn it anew.
inline void ResetChatItemRects() {
    for (TChatItem& link : ItemExtras.ChatItemLinks) link.Left = link.Top = link.Right = link.Bottom = 0;
}

// Empties the bag slots and what the bag keeps beyond them.
void ClearBagSlots();

// Clears later copies of an item (same name and serial) from the bag, empties the carried item when
// the bag holds it, moves items of the overflow slots 46..51 into the first free slots 6..45, then the
// items kept beyond the slots into the first free slots they may take (world/ItemSlots.cpp).
void TidyBag();

// One entry of an NPC's goods list: a standard item record (message 645), or a goods line
// (`TClientGoods`: a name and four numbers, messages 652 and 712) whose name stands in the record.
struct TMerchantGoodsEntry {
    TStandardItem Std;
    bool IsLine = false;
    std::array<int32_t, 4> Numbers{};
};

// The source index of a carried item taken from the NPC storage: its entry index plus the first.
constexpr int32_t kStorageSourceFirst = 100, kStorageSourceLast = 199;
// The source index of a carried item taken out of the item window: no bag slot, so it goes only into
// the bag (its server answer puts it there too), never onto another window or the ground.
constexpr int32_t kItemWindowSource = 96;
// The source index of a carried item taken off the sell window's spot, which holds a bag item on the
// client alone.
constexpr int32_t kSellSpotSource = -99;

// The length of a lost-item record as the server sends it.
constexpr size_t kLostItemRecordSize = 112;
using TLostItemRecord = std::array<uint8_t, kLostItemRecordSize>;

// A request about one of the player's items sent to the NPC and not answered yet: a sale (1013), a
// repair (1023), a store (1031), a take-back (1032) or a wine offer (20072).
struct TNpcHandOver {
    uint16_t Request = 0;
    TClientItem Item;  // as the request named it
    TickStamp Sent;
    // Given back to view by the time-out, a close or a list naming its item: it holds nothing back any
    // more, and its answer, still awaited, settles the item wherever it shows.
    bool Released = false;
    // A take-back holds nothing back: the storage's cell shows empty while it waits.
    bool Holds() const { return !Released && Request != reqid::kItemTakeBack; }
};

// The NPC the player deals with: the cell of the NPC whose dialog is open (NpcCellX -1 when none is),
// the NPC the sell window trades with, the shop's category of the last goods query (0..5), and the
// sell window: the item lying in it, whether it sells (0) or repairs (1), and the price question that
// goes out 500 ms after the item was laid there.
// Written by the NPC messages (core/ClMainNpc*.cpp) and the trade windows (dialogs/trade/); read by
// those windows and the receive timer.
struct TMerchantState {
    int32_t NpcCellX = -1;
    int32_t NpcCellY = -1;
    int32_t CurrentNpcId = 0;
    int32_t ShopCategory = 0;
    TClientItem SellDlgItem;          // the sell window's `SellSpotItem`
    uint8_t SellDlgMode = 0;          // the sell window's `SellDialogMode`
    bool PriceQueryPending = false;   // `SellQueryPending`
    uint32_t PriceQueryTick = 0;      // `SellQueryTick`

    // ---- Goods, sale, repair and storage ----
    // The page shown of the last goods or lost-item list, and its number of pages.
    uint16_t GoodsPage = 0;
    uint16_t GoodsPageCount = 0;
    // The goods on display in the goods menu (`NpcGoods`), in the server's order; a detailed list's
    // items (`NpcGoodsDetails`); whether the list is a detailed (652) or a make list (712).
    std::vector<TMerchantGoodsEntry> MerchantGoods;
    std::vector<TClientItem> DetailGoodsItems;
    bool GoodsDetail = false;
    bool GoodsMake = false;
    // The lost-item list of message 688: the player's own entries first.
    std::vector<TLostItemRecord> LostItems;
    // The wait mark: the item handed to the NPC from the sell window (sold, repaired, offered) or into
    // the storage, shown as waiting for its answer; empty for none. A sale by right click leaves its
    // item in the bag instead.
    TClientItem NpcPendingItem;
    // The sell window's price line after its mode word.
    std::string SellPriceText;
    // The items the NPC keeps for the player, in the server's order.
    std::vector<TClientItem> StorageItems;
    // The lock of the NPC windows' links and the sell window's OK (`LinkClickGuardTick` of the NPC
    // windows); each NPC trade answer ends it.
    TickGuard NpcReplyTick;
    // The requests about the player's items sent to the NPC and not answered yet, oldest first. The
    // server answers in order and its answers name no item, so each answer settles the oldest record
    // of its request. A record lasts until its answer or leaving play; a list (201, 704) may have left
    // the server before it read the request, so a list naming the item only releases the record
    // (TNpcArea, ClMainNpcHandOver.cpp).
    std::deque<TNpcHandOver> NpcHandOvers;
    // One item is handed over at a time: while a record other than a take-back holds, a further sale,
    // repair, store or offer is held back and its item stays where it is. The time-out and a close end
    // the hold.
    bool HandedItemWaits() const {
        return std::any_of(NpcHandOvers.begin(), NpcHandOvers.end(), [](const TNpcHandOver& h) { return h.Holds(); });
    }
    static constexpr uint32_t kHandOverWaitMs = 5000;
    // The oldest record of the request, taken off the queue by its answer; false when none waits.
    bool TakeAnswered(uint16_t request, TNpcHandOver& answered) {
        const auto it = std::find_if(NpcHandOvers.begin(), NpcHandOvers.end(),
                                     [&](const TNpcHandOver& h) { return h.Request == request; });
        if (it == NpcHandOvers.end()) return false;
        answered = *it;
        NpcHandOvers.erase(it);
        return true;
    }
    void EndHandOvers() {
        NpcPendingItem = TClientItem{};
        NpcHandOvers.clear();
    }

    // ---- Say texts (message 643, the NPC text window) ----
    // Rises with every say text (the dialog's `NpcDialogSerial`, together with the closings of the
    // message box); the serial for which a link's command went out (one command per say text).
    int32_t NpcSayCount = 0;
    int32_t NpcDialogSerialSent = -1;
    // Say texts titled "QMission" are quest texts: where the next one goes (255 the quest list, 0..4 a
    // quest's detail, any other the description), and the texts the quest window shows.
    uint8_t MissionTextSlot = 255;
    std::string MissionListText;
    std::array<std::string, 5> MissionDetailTexts;
    std::string MissionDescText;
    void Reset() { *this = {}; }
};
inline TMerchantState Merchant;

// Fills the standard item table from ".\Vq\StdItem.txt"; answers the count, or -1 when the file is
// missing.
int LoadStdItems();
// The records of a standard item list's text, one per line. A line that is not a well-formed item
// keeps its place as an empty record, so the numbers of the items after it do not move.
std::vector<TStandardItem> ParseStdItemList(std::string_view text);
// Record n of the standard item table, or nullptr when n is 0, beyond the table or names an empty record.
const TStandardItem* StdItemByIndex(uint16_t n);

// Raises a copy of a standard record by the added values of an 88-byte item record (bytes missing
// from a short record read as zeros).
void ApplyItemAddedValues(std::span<const uint8_t> itemRecord, TStandardItem& standardCopy);
// The item value of an 88-byte item record; false (and `out` untouched) when the record's standard
// item number names no record.
bool ClientItemFromRecord(std::span<const uint8_t> itemRecord, TClientItem& out);

}  // namespace vq
