#pragma once
// One player in the demo world: what the demo gate says once the player has entered and how it
// answers the player's requests. A demo peer, not a game server: one map, one NPC who speaks now and
// then, a second player to group with, a guild the player leads, monsters that wander, come near and
// bite (keeping away from the NPC), die and drop a potion, items dropped and picked up, three spells
// (a bolt, a heal and a wall of fire), potions that heal, a bag with a sword, a ring and a stack of
// ore that splits and merges, putting the ring or the sword on and taking worn items off, an attack mode that changes, a chat that echoes, and a system line and a centre message from
// time to time. The player cannot die (health stops at 1).
//
// Time comes in from the caller (milliseconds, compared by unsigned difference), so that tests drive
// it; every answer is the text of wire frames to send.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "lib/DemoPlayDeal.h"
#include "lib/DemoPlayWire.h"
#include "lib/GateCodec.h"

namespace vq::tools {

class DemoPlay {
public:
    using Log = std::function<void(const std::string& line)>;

    // The player's character (GBK name), sex and job; `now` starts the world's clocks. `chatter` logs
    // the world's every step, hit, bite and return as well (the verbose log); without it the log tells
    // what the player does and what happens to the player's things.
    DemoPlay(std::string characterName, int sex, uint32_t now, Log log = {}, int job = 0, bool chatter = true);

    // The messages that take the player into play.
    std::string Enter();
    // The answer to one request of the player (a refusal for the requests the demo does not take that
    // hold an item, nothing for the others).
    std::string Request(const GateHeader& request, const std::string& body);
    // What happens by itself up to `now`.
    std::string Tick(uint32_t now);

    const DemoCreature& Player() const { return player_; }
    const std::vector<DemoCreature>& Monsters() const { return monsters_; }
    bool DoorOpen() const { return doorOpen_; }

private:
    struct MonsterClock {
        uint32_t next = 0;       // the next step or bite
        uint32_t diedAt = 0;
        bool dead = false;
        uint32_t nextBite = 0;   // the earliest next bite
    };
    struct BagItem {
        int32_t serial = 0;
        int stdIndex = 0;
        int32_t count = kDemoOneItem;  // a stack's count
    };
    struct GroundItem {
        int32_t id = 0;
        DemoCell cell;
        BagItem item;  // what a pick-up puts into the bag
    };

    void SettleDeal();
    std::string Act(uint16_t ident, DemoCell cell, int dir);
    std::string Move(DemoCell target, int dir, int cells);
    std::string Hit(int dir);
    // Takes `damage` from monster `index`; its death drops a potion.
    std::string Damage(size_t index, int damage, const std::string& how);
    // DemoPlaySpells.cpp: the spell list, a cast, a potion used, the attack mode shown and changed, and the
    // player's health and mana as the client shows them.
    std::string SpellList() const;
    std::string Cast(const GateHeader& request);
    std::string UseItem(int32_t serial);
    // The attack mode's name for the bar (the first mode on entering); Ctrl+H moves it on.
    std::string AttackMode() const;
    std::string NextAttackMode();
    std::string Vitals() const;
    // DemoPlayGround.cpp: items laid on the ground (a monster's drop, the player's or the hero's
    // dropped item) and picked up again; gold is not dropped here.
    std::string LayOnGround(const BagItem& item, DemoCell cell);
    std::string PickUp(DemoCell cell);
    std::string Drop(int32_t serial, const std::string& name);
    std::string HeroDrop(int32_t serial, const std::string& name);
    struct DropAnswers {
        uint16_t accepted, refused;
        const char* from;  // for the log
    };
    std::string DropFrom(std::vector<BagItem>& items, int32_t serial, const std::string& name, const DropAnswers& answers);
    std::string GoldDrop(int32_t amount);
    // DemoPlayUnanswered.cpp: the requests the demo takes no part in. Those that hold one of the
    // player's items or wait for an answer are refused as a server refuses them; the gate's log names
    // every other kind once.
    std::string Unanswered(const GateHeader& request);
    // DemoPlayBag.cpp: the bag the player starts with, stacks split and merged, an item put on.
    std::string StartingBag();
    std::vector<BagItem>::iterator FindBagItem(int32_t serial);
    // The item comes into the bag: kept there, and the message that adds it.
    std::string IntoBag(const BagItem& item);
    static std::string ItemFrame(uint16_t ident, const BagItem& item);
    std::string SplitStack(int32_t serial, int32_t count);
    std::string MergeStacks(int32_t carriedSerial, int32_t targetSerial);
    std::string PutOn(int32_t serial, int32_t slot);
    std::string TakeOff(int32_t serial, int32_t slot);
    // DemoPlayHeroItems.cpp: the player's items given to the hero, put on the hero, taken off into its
    // bag and moved back into the player's bag.
    std::string HeroItemRequest(const GateHeader& request);
    std::string GiveToHero(int32_t serial);
    std::string HeroPutOn(int32_t serial, int32_t slot);
    std::string HeroTakeOff(int32_t serial, int32_t slot);
    std::string HeroItemToPlayer(int32_t serial);
    std::string HeroUse(int32_t serial);
    int32_t HeroFeature() const;
    std::string Chat(const std::string& text);
    std::string Command(const std::string& line);
    std::string Whisper(const std::string& line);
    // The minimap request: the demo map's overview picture (DemoMiniMap.cpp).
    std::string MiniMap();
    // DemoPlayNpc.cpp: a click on the NPC answers with his say text and its links; a link of it with
    // the say text again, as every answer of his, so that its links stay live, and then what the link
    // asks for (a quest's links are the quest window's).
    std::string TalkToNpc(int32_t npcId);
    std::string NpcSays() const;
    std::string NpcLink(const std::string& command);
    // DemoPlayShop.cpp: the NPC's answer to a link of its text ("@buy" his goods, "@sell" the sell
    // window, "@storage" the storage with what he keeps, "@getback" the lost equipment he keeps),
    // buying from its goods, and the item requests of selling and the storage.
    std::string NpcChoice(const std::string& command);
    std::string Buy(const GateHeader& request);
    std::string ShopItemRequest(const GateHeader& request);
    // DemoPlayQuest.cpp: the elder's quest list, the quest's links, the lost items he keeps and their
    // redemption, and a page of a ranking board.
    std::string QuestList();
    std::string QuestChoice(const std::string& command);
    std::string LostItems(int32_t page);
    std::string RedeemLostItem(const GateHeader& request);
    std::string Ranking(const GateHeader& request);
    // DemoPlayGuild.cpp: the second player and the player's guild line, the group requests and the
    // group list, and the guild's pages, notice and storage.
    std::string FriendEnters() const;
    std::string Group(const GateHeader& request, const std::string& body);
    std::string GroupMembersFrame() const;
    std::string Guild(const GateHeader& request, const std::string& body);
    // DemoPlayDrink.cpp: the elder's drinking contest ("@drink"; the player wins every hand and the
    // elder drinks the jars given to him) and his brewing desk ("@brew", with the ingredients he hands
    // over); the requests of both, the contest's links ("@leave" ends it), and the star window
    // ("@addstar").
    std::string DrinkChoice(const std::string& command);
    std::string Drink(const GateHeader& request, const std::string& body);
    std::string Brew(int32_t mode, const std::string& body);
    std::string PleaseDrink(const std::string& body);
    // DemoPlayMarket.cpp: the in-game shop's page and purchases for 元宝 (refused when the player's
    // are short), the own stall (the second player buys its first item once it opens and pays its
    // price into the gold; closing it gives the rest back), and a chest whose key opens a wheel stopping
    // on the gate's prize.
    std::string ShopPage(const GateHeader& request);
    std::string ShopBuy(const std::string& name);
    std::string Gold() const;
    std::string GameGold(bool named = false) const;
    std::string Stall(const GateHeader& request, const std::string& body);
    std::string StallItemsBack();
    std::string ChestKey(const GateHeader& request, const std::string& body);
    std::string ChestSpin();
    std::string ChestPrize();
    // DemoPlayHero.cpp: the companion hero offered, retrieved, called and sent away. HeroArrives is
    // everything the hero brings along when it comes.
    std::string HeroRequest(const GateHeader& request, const std::string& body);
    std::string HeroArrives();
    // DemoPlayMeridian.cpp: the meridians, inner force, combo order and notice sent on entering play,
    // the hero's when it comes, and the answers to opening, training, combo orders, the hero's magic
    // switches and the notice.
    std::string MeridiansOnEntry() const;
    std::string HeroMeridiansOnArrival() const;
    std::string Meridian(const GateHeader& request);
    std::string MonsterTurn(size_t index, uint32_t now);
    std::string Respawn(size_t index);
    std::string SystemLine(const std::string& gbkText) const;
    // A line on the player's chat board, telling what the world did with the player's request.
    std::string BoardLine(const std::string& gbkText) const;
    std::string OpenDoorNear(DemoCell cell);
    bool Free(DemoCell cell) const;
    int Random(int below);
    void Say(const std::string& line) const;
    // A line of the verbose log only.
    void Chatter(const std::string& line) const;

    Log log_;
    bool chatter_;
    DemoCreature player_;
    // The other player, who trades and wagers with the player (DemoPlayDeal.cpp); the deal and the
    // wager change gold_.
    DemoTrader trader_;
    DemoCreature npc_;
    DemoCreature friend_;
    DemoCreature traderFigure_;  // where the trader stands; his deals are trader_'s
    DemoCreature hero_;
    bool heroRetrieved_ = false;
    bool heroPresent_ = false;
    std::vector<std::string> groupMembers_;
    std::string guildNotice_;
    // Meridians: for meridian m, byte 2m the open acupoints and 2m + 1 the stage.
    std::array<uint8_t, 8> meridians_{5, 1, 2, 0, 0, 0, 0, 0};
    std::array<uint8_t, 8> heroMeridians_{5, 2, 3, 0, 0, 0, 0, 0};
    std::vector<DemoCreature> monsters_;
    std::vector<MonsterClock> clocks_;
    std::vector<GroundItem> ground_;
    std::vector<BagItem> bag_;
    std::array<BagItem, 13> worn_{};  // the player's equipment by slot; serial 0: an empty slot
    std::set<uint16_t> unanswered_;   // the request kinds the log has named as not taken
    std::vector<BagItem> stored_;  // what the NPC keeps for the player
    std::vector<int32_t> redeemed_;  // the lost items the player has redeemed
    struct StallItem {
        BagItem item;
        int32_t price = 0;
    };
    std::vector<StallItem> stall_;  // the own stall's items
    int32_t chestSerial_ = 0;      // the chest being opened
    std::vector<int32_t> prizeSerials_;  // its wheel's prizes, the centre first
    bool chestSpun_ = false;             // the wheel has spun: its prize is the ring's chosen one, else the centre
    std::vector<BagItem> heroBag_;
    std::array<BagItem, 16> heroWorn_{};  // serial 0: an empty slot
    int32_t gold_ = 0;
    int32_t gameGold_ = 0;  // the player's 元宝, what the shop sells for
    int mp_ = 0;
    size_t attackMode_ = 0;
    int32_t nextSerial_ = 1;
    uint32_t nextNpcLine_ = 0;
    uint32_t nextSystemLine_ = 0;
    uint32_t nextCenterLine_ = 0;
    uint32_t nextRest_ = 0;
    size_t npcLine_ = 0;
    uint32_t seed_ = 12345;
    bool doorOpen_ = false;
    // The elder's and the player's drunkenness in the contest, percent.
    int32_t elderDrunk_ = 0;
    int32_t playerDrunk_ = 0;
    bool ingredientsGiven_ = false;
};

}  // namespace vq::tools
