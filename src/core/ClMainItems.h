#pragma once
// The items area: the bag, equipment, carried, ground-item and magic-list messages; the use of
// consumables from the bag, the belt, the hero's bag and the mouse; the item requests; the bag cache;
// and the look-ups of the player's magics.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
class TClientItem;
class TClientMagic;
struct TItemTables;
struct TItemWaits;
struct TItemExtras;
struct SlotTables;
struct TMagicLists;
struct TActorRefs;
struct TInputState;
struct TLoginStageState;
struct TChestWheelState;

class TItemsArea : public TMessageArea {
public:
    // The records it reads beside its own: the player's creature, the own stall's switch, the server's
    // name (for the bag cache) and the chest wheel's slots.
    TItemsArea(const AreaContext& context, TItemTables& items, TItemWaits& waits, TItemExtras& extras,
               SlotTables& slots, TMagicLists& magics, TActorRefs& actors, TInputState& input,
               TLoginStageState& stage, TChestWheelState& chest)
        : TMessageArea(context), items_(items), waits_(waits), extras_(extras), slots_(slots), magics_(magics),
          actors_(actors), input_(input), stage_(stage), chest_(chest) {}

    void ClientItemMessage(const TMessageHeader& msg, const std::string& body);
    // Uses a consumable: index 0..51 a bag or belt slot, -1 the carried item. One use waits for the
    // server's answer at a time (an opened chest waits in the chest window), at most one request every
    // 380 ms; nothing else is used until that answer.
    void UseBagItem(int32_t index);
    // The same for the hero's bag (index 0..51) and the hero's carried item (-1). Each hero use keeps its
    // own record until its answer; the grid sends one while no other waits within its 5000 ms.
    void UseHeroBagItem(int32_t index);
    // A hero use unanswered for 5000 ms shows its item again; the record waits on until the next hero
    // use goes out (run by the main form's timer).
    void ShowUnansweredHeroUses();
    // The first magic whose hot key is the character; nullptr when none.
    const TClientMagic* GetMagicByKey(char key) const;
    // Whether the player knows the magic; the first magic with the id, or nullptr.
    bool GetMagicByID(uint8_t id) const;
    const TClientMagic* FindMagic(uint16_t id) const;
    // Whether a request waiting for its answer names the item: a use, put-on or take-off, drop, NPC
    // hand-over still holding it, stall, consignment, item window, deal or wager change, hero request or
    // use, chest key, crafting request or guild storage request. Such an item goes out in no other request
    // until that answer: a click on it sends nothing and leaves it where it is.
    static bool WaitsForAnswer(const TClientItem& item);
    // Whether such a request shows the item in its waiting mark: a crafting request does not (its
    // window's slots or the bag show its items).
    static bool WaitMarkShows(const TClientItem& item);
    // The server's new values of an item (its durability) reach every copy a waiting request keeps.
    static void RefreshWaitingCopies(const TClientItem& item);
    // The player's item with the serial on the mouse or in a waiting request's copy; none: nowhere there.
    static const TClientItem* CarriedOrWaitingCopy(int32_t serial);
    // The player's stack with the serial wherever the client shows or holds it: in the bag (`bag`, the
    // slots as they are or were), beyond its slots, in a window's slot that holds bag items on the
    // client alone (refine, star ...), on the mouse or in a waiting request's copy; none: nowhere.
    static const TClientItem* ShownStack(std::span<const TClientItem> bag, int32_t serial);
    // The answer to the item laid on the worn amulet (5061, 20060; 5062, 5063, 5025, 20061 or 20062), when
    // one waits: whether one did. The answers name no item and say alike that the server spent it or kept
    // it: the item shows in the bag again unless it shows already, and a server that spent it takes it.
    bool CombinationAnswered();
    // Item requests.
    void SendItemDrop(const std::string& name, int32_t serial);
    void SendPickUp(int32_t x, int32_t y);
    void SendEquipItem(int32_t slot, const std::string& name, int32_t serial);
    void SendUnequipItem(int32_t slot, const std::string& name, int32_t serial);
    void SendItemUse(const std::string& name, int32_t serial);
    void SendHeroItemUse(const std::string& name, int32_t serial);
    void SendHeroItemDrop(const std::string& name, int32_t serial);
    // Hero item moves: put on into hero equipment slot 0..15 (5009), take off from it (5010), a hero
    // bag item to the player's bag (5013), a player item to the hero bag (5014, Param the source byte).
    void SendHeroEquip(int32_t slot, int32_t serial, const std::string& name);
    void SendHeroUnequip(int32_t slot, int32_t serial, const std::string& name);
    void SendHeroItemToBag(int32_t slot, int32_t serial, const std::string& name);
    void SendBagItemToHero(int32_t slot, int32_t serial, const std::string& name);
    // A charm laid on the hero's talisman (5058, Param 4: the talisman's slot).
    void SendHeroTalismanCharm(int32_t serial, const std::string& name);
    void SendGoldDrop(int32_t amount);
    void SendItemStackMerge(const TClientItem& carried, const TClientItem& target);
    void SendItemStackSplit(int32_t serial, int32_t count);
    void SendItemRefine();
    // The server holds the item no longer (202, 709): it leaves the bag, a drop waiting for its answer,
    // the mouse when picked up out of the bag or a crafting slot, the equipment, the crafting slots, the
    // own stall and the sell spot.
    void ItemTaken(const TClientItem& item);
    // The server's new values of an item (203, a repair) show wherever it does: the bag, the windows'
    // own slots, the mouse, the sell spot, the equipment, the item window, and every copy a waiting
    // request keeps, so an answer that gives the item back shows them too.
    void ItemValuesChanged(const TClientItem& item);
    // A crafting request's answer (20059, 20089, 20106, 20108) used up these items it sent: each leaves
    // wherever it shows: its slot, or the bag a bag list put it back in (and the mouse, picked up there).
    void ForgetSpent(std::span<const TClientItem> spent);
    // Whether the item is on the player's body for the server: it shows there, or was carried off it
    // with nothing sent yet.
    bool Wears(const TClientItem& item) const;
    // Writes the bag to the bag cache file of the prefix ("56" at a gate hand-off, "ZD" when the game
    // ends), once a bag list has come.
    void SaveBagCache(std::string_view prefix) const;

private:
    void SendItemRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& name);
    void UseBagSlot(size_t index, uint32_t now);
    void UseCarriedItem(uint32_t now);
    void GiveUpUnansweredHeroUses();
    void ArmBeltRefill(int32_t usedIndex);
    // Arms of the item messages, by concern (ClMainItems.cpp).
    void ItemBagMessage(const TMessageHeader& msg, const std::string& body);
    void ItemEquipMessage(const TMessageHeader& msg, const std::string& body);
    void ItemCarriedMessage(const TMessageHeader& msg, const std::string& body);
    void ItemGroundMessage(const TMessageHeader& msg, const std::string& body);
    void ItemMagicMessage(const TMessageHeader& msg, const std::string& body);
    void ClientGetBagItems(const TMessageHeader& msg, const std::string& body);
    // A stack the server sends ends the merge that waits on it (ClMainItemsWaits.cpp).
    void SettleStackMerge(const TClientItem& added);
    // What the waiting merges onto the listed stack added to it that the whole bag list shows carried
    // out (their carried stacks are not listed).
    int64_t MergedBeforeList(const TClientItem& target, std::span<const TClientItem> listed) const;
    // A stack the server took can no longer merge: each merge naming it waits for the other's return only.
    void MergeStackTaken(const TClientItem& item);
    void ClientGetEquipment(const std::string& body);
    void ClientGetRefineSlots(const std::string& body);
    void ClientGetChatItem(const std::string& body);

    TItemTables& items_;
    TItemWaits& waits_;
    TItemExtras& extras_;
    SlotTables& slots_;
    TMagicLists& magics_;
    TActorRefs& actors_;
    TInputState& input_;
    TLoginStageState& stage_;
    TChestWheelState& chest_;
};

}  // namespace vq
