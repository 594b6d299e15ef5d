#include "lib/DemoPlay.h"

#include <algorithm>
#include <cstdlib>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoFolder.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int32_t kPlayerId = 100001;
constexpr int32_t kNpcId = 200001;
constexpr int32_t kFirstMonsterId = 300001;
constexpr int32_t kFriendId = 400001;
// The second player stands two cells east of the start, the travelling trader north-east of it.
constexpr DemoCell kFriendCell{32, 33};
constexpr int32_t kTraderId = 410001;
constexpr DemoCell kTraderCell{33, 31};
constexpr int kPlayerHp = 60;
constexpr int kPlayerMp = 40;
constexpr int kPlayerLevel = 12;
constexpr int kStartGold = 500;
// Enough 元宝 for the shop's chest and its key, and no more.
constexpr int kStartGameGold = 600;

// Palette indexes of the demo colour table (1 + 36 r + 6 g + b over 0..5).
constexpr int32_t kBlack = 1;
constexpr int32_t kWhite = 216;
constexpr int32_t kGreen = 31;
constexpr int32_t kYellow = 211;
constexpr int32_t kRed = 181;
constexpr int32_t kMonsterNameColour = kRed;
constexpr int32_t kWhisperColour = 180;      // the client's colour of a sent whisper
constexpr int32_t Colours(int32_t text, int32_t back) { return text | back << 8; }

// Times in milliseconds.
constexpr uint32_t kMonsterPace = 1200;
// A monster beside the player bites at most this often, so that the player, flinching at every bite,
// still finds moments to act (and to run away) among several monsters.
constexpr uint32_t kBiteEvery = 4000;
constexpr uint32_t kRespawnAfter = 10000;
constexpr uint32_t kNpcLineEvery = 60000;  // the chat board keeps the player's own lines
constexpr uint32_t kSystemLineEvery = 30000;
constexpr uint32_t kCenterLineEvery = 45000;
constexpr uint32_t kRestEvery = 3000;
constexpr int kRestHp = 3;
constexpr int kRestMp = 2;
// How far a monster sees the player, and how far it strays from where it was born.
constexpr int kMonsterSight = 5;
constexpr int kMonsterLeash = 5;
// The elder's peace: no monster steps within this many cells of him, so that a player beside him (two
// cells or nearer) is never bitten and can use his windows in peace; nor do they chase such a player.
constexpr int kElderPeace = 3;

struct Spawn {
    size_t kind;
    DemoCell cell;
};
constexpr Spawn kSpawns[] = {{0, {35, 31}}, {0, {25, 35}}, {1, {36, 35}}, {2, {28, 37}}};

constexpr const char8_t* kNpcLines[] = {
    u8"欢迎来到演示世界！",
    u8"小心路边的史莱姆。",
    u8"打败它们，拾取掉落的药水。",
};

constexpr int kDirX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

DemoCell Step(DemoCell cell, int dir, int cells = 1) {
    return {cell.x + kDirX[dir & 7] * cells, cell.y + kDirY[dir & 7] * cells};
}

int Distance(DemoCell a, DemoCell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

int DirectionToward(DemoCell from, DemoCell to) {
    const int dx = (to.x > from.x) - (to.x < from.x);
    const int dy = (to.y > from.y) - (to.y < from.y);
    for (int dir = 0; dir < 8; ++dir) {
        if (kDirX[dir] == dx && kDirY[dir] == dy) return dir;
    }
    return 4;
}

const MapFixture& WorldMap() {
    static const MapFixture map = DemoMap();
    return map;
}

// A cell of the demo map that nothing blocks (its one door counts as open when `doorOpen`).
bool Walkable(DemoCell cell, bool doorOpen) {
    constexpr uint16_t kBlocked = 0x8000;
    constexpr uint8_t kDoorCell = 0x80;
    if (cell.x < 0 || cell.y < 0 || cell.x >= kDemoMapSide || cell.y >= kDemoMapSide) return false;
    const MapFixtureCell& c = WorldMap().At(cell.x, cell.y);
    if ((c.background & kBlocked) || (c.front & kBlocked)) return false;
    return !(c.door & kDoorCell) || doorOpen;
}

// A man wears hair 1, a woman hair 2: the hair pictures the demo folder holds. The mage wears the
// long robe and carries the staff, every other job the tunic and the sword.
int32_t HumanFeature(int sex, int job) {
    const int32_t race = sex == 1 ? 100 : 0;  // a woman's race is the man's + 100
    const int32_t hair = sex == 1 ? 2 : 1;
    const bool mage = job == kDemoMageJob;
    return race | (mage ? kDemoStaffCode : kDemoWeaponCode) << 8 | hair << 16 |
           (mage ? kDemoMageDressCode : kDemoDressCode) << 24;
}

int32_t MonsterFeature(const DemoMonsterKind& kind) { return kind.race | kind.appearance << 16; }

std::vector<uint8_t> AbilityBlock(const DemoCreature& player, int mp) {
    ByteWriter block;
    block.U16(kPlayerLevel);
    for (int pair = 0; pair < 5; ++pair) {
        block.U16(2);
        block.U16(5);
    }
    block.I32(player.hp);
    block.I32(mp);
    block.I32(player.maxHp);
    block.I32(kPlayerMp);
    block.I32(1200);  // experience and the next level's
    block.I32(5000);
    for (uint16_t weight : {12, 100, 10, 50, 5, 30}) block.U16(weight);
    block.Zeros(10);
    return block.Take();
}

}  // namespace

DemoPlay::DemoPlay(std::string characterName, int sex, uint32_t now, Log log, int job, bool chatter)
    : log_(std::move(log)), chatter_(chatter), trader_(gold_, now, log_, [this](const std::string& line) { return BoardLine(line); }) {
    player_ = {kPlayerId, kDemoStart, kDemoStartDirection, HumanFeature(sex, job), std::move(characterName),
               kWhite, kPlayerHp, kPlayerHp};
    npc_ = {kNpcId, kDemoNpcCell, 1, kDemoNpcRace | kDemoNpcAppearance << 16, GbkText(u8"老村长"), kGreen, 100, 100};
    gold_ = kStartGold;
    gameGold_ = kStartGameGold;
    friend_ = {kFriendId, kFriendCell, 4, HumanFeature(0, 0), GbkText(u8"阿明"), kWhite, kPlayerHp, kPlayerHp};
    traderFigure_ = {kTraderId, kTraderCell, 5, HumanFeature(0, 0), DemoTrader::Name(), kYellow, kPlayerHp, kPlayerHp};
    guildNotice_ = GbkText(u8"欢迎加入演示行会！\r每晚八点集合。\r");
    int32_t id = kFirstMonsterId;
    for (const Spawn& spawn : kSpawns) {
        const DemoMonsterKind& kind = kDemoMonsterKinds[spawn.kind];
        monsters_.push_back({id++, spawn.cell, 4, MonsterFeature(kind), GbkText(kind.name), kMonsterNameColour, kind.hp,
                             kind.hp});
        clocks_.push_back({now + kMonsterPace + 300 * static_cast<uint32_t>(clocks_.size()), 0, false, now});
    }
    mp_ = kPlayerMp;
    nextNpcLine_ = now + 3000;
    nextSystemLine_ = now + 5000;
    nextCenterLine_ = now + 8000;
    nextRest_ = now + kRestEvery;
}

std::string DemoPlay::Enter() {
    ByteWriter entry;  // feature, state, group flag, unused
    entry.I32(player_.feature);
    entry.I32(0);
    entry.U8(1);
    entry.Zeros(7);
    const std::vector<uint8_t> record = entry.Take();
    // The map comes first: a new map takes the player off the scene, and the entry that follows puts it on.
    std::string out = DemoTextFrame(DemoHeader(msgid::kNewMap, 0, player_.cell.x, player_.cell.y, player_.dir), DemoMapName);
    out += DemoTextFrame(DemoHeader(msgid::kEnterPlay, player_.id, player_.cell.x, player_.cell.y, player_.dir),
                         std::string(record.begin(), record.end()));
    const std::vector<uint8_t> ability = AbilityBlock(player_, mp_);
    // The ability message's 元宝 is a 16-bit number; the currency amounts that follow give the whole.
    out += DemoTextFrame(DemoHeader(msgid::kAbility, gold_, 0, gameGold_ & 0xFFFF),
                         std::string(ability.begin(), ability.end()));
    out += GameGold(true);
    out += DemoTextFrame(DemoHeader(msgid::kUserName, player_.id, player_.nameColour), player_.name);
    out += StartingBag();
    out += SpellList();
    // The equipment, what the player wears in play: slot 0 the mage's robe or the tunic of the player's
    // sex, slot 1 the mage's staff or the sword.
    const bool mage = (player_.feature >> 8 & 0xFF) == kDemoStaffCode;
    const int robe = mage ? kDemoMageRobeItem : (player_.feature & 0xFF) == 100 ? kDemoRobeItem + 1 : kDemoRobeItem;
    const int weapon = mage ? kDemoStaffItem : kDemoSwordItem;
    worn_[0] = {nextSerial_++, robe};
    worn_[1] = {nextSerial_++, weapon};
    out += DemoSlotListFrame(DemoHeader(msgid::kEquipment), {{0, DemoItemRecord(worn_[0].serial, robe, worn_[0].count)},
                                                             {1, DemoItemRecord(worn_[1].serial, weapon, worn_[1].count)}});
    out += DemoCreatureFrame(msgid::kTurn, npc_, true);
    for (const DemoCreature& monster : monsters_) out += DemoCreatureFrame(msgid::kTurn, monster, true);
    out += MeridiansOnEntry();
    out += SystemLine(GbkText(u8"欢迎进入演示世界。"));
    out += DemoCreatureFrame(msgid::kTurn, traderFigure_, true);
    out += FriendEnters();
    out += AttackMode();
    Say(text::GbkToUtf8(player_.name) + " enters play at " + std::to_string(player_.cell.x) + "," +
        std::to_string(player_.cell.y) + " on map " + DemoMapName);
    return out;
}

std::string DemoPlay::Request(const GateHeader& request, const std::string& body) {
    if (DemoTrader::Serves(request.ident)) {
        std::string out = trader_.Request(request, body);
        SettleDeal();
        return out;
    }
    switch (request.ident) {
        case reqid::kPickUp: return PickUp({request.param, request.tag});
        case reqid::kItemDrop: return Drop(request.recog, body);
        case reqid::kHeroItemDrop: return HeroDrop(request.recog, body);
        case reqid::kGoldDrop: return GoldDrop(request.recog);
        case reqid::kUnequipItem: return TakeOff(request.recog, request.param);
        case reqid::kHeroItemUse: return HeroUse(request.recog);
        case reqid::kChatLine: return body == "@AttackMode" ? NextAttackMode() : Chat(body);
        case reqid::kActSpell: return Cast(request);
        case reqid::kItemUse: return UseItem(request.recog);
        case reqid::kLogout:
            Say("the player logs out");
            return {};
        case reqid::kMiniMapQuery: return MiniMap();
        case reqid::kItemStackSplit: return SplitStack(request.recog, request.param);
        case reqid::kItemStackMerge: return MergeStacks(request.recog, request.param);
        case reqid::kEquipItem: return PutOn(request.recog, request.param);
        case reqid::kBagItemToHero:
        case reqid::kHeroEquip:
        case reqid::kHeroUnequip:
        case reqid::kHeroItemToBag: return HeroItemRequest(request);
        case reqid::kClickNpc: return TalkToNpc(request.recog);
        case reqid::kNpcDialogChoice: return NpcLink(body);
        case reqid::kQuestNoticeRead: return QuestList();
        case reqid::kRankingQuery: return Ranking(request);
        case reqid::kLostItemPage: return LostItems(request.param);
        case reqid::kLostItemRedeem: return RedeemLostItem(request);
        case reqid::kItemBuy: return Buy(request);
        case reqid::kSellPriceQuery:
        case reqid::kItemSell:
        case reqid::kItemStore:
        case reqid::kItemTakeBack: return ShopItemRequest(request);
        case reqid::kShopCategory: return ShopPage(request);
        case reqid::kShopBuy: return ShopBuy(body);
        case reqid::kStall:
        case reqid::kStallClose: return Stall(request, body);
        case reqid::kChestKey: return ChestKey(request, body);
        case reqid::kChestWheelSpin: return ChestSpin();
        case reqid::kChestWheelFinish: return ChestPrize();
        case reqid::kGroupAllow: return Group(request, body);
        case reqid::kGroupCreate: return Group(request, body);
        case reqid::kGroupAddMember: return Group(request, body);
        case reqid::kGroupRemoveMember: return Group(request, body);
        case reqid::kGuildOpen: return Guild(request, body);
        case reqid::kGuildHomePage: return Guild(request, body);
        case reqid::kGuildMemberQuery: return Guild(request, body);
        case reqid::kGuildNoticeUpdate: return Guild(request, body);
        case reqid::kGuildSubRequest: return Guild(request, body);
        case reqid::kDrinkChoice: return DrinkChoice(body);
        case reqid::kPlayFist:
        case reqid::kDrinkTarget:
        case reqid::kMakeWineItems:
        case reqid::kPleaseDrink: return Drink(request, body);
        case reqid::kHeroCall:
        case reqid::kRetrieveHero:
        case reqid::kHeroDismiss:
        case reqid::kHeroAcknowledge: return HeroRequest(request, body);
        case reqid::kRushPulse:
        case reqid::kOpenPulseQuery:
        case reqid::kSetBatterOrder:
        case reqid::kSetHeroBatterOrder:
        case reqid::kHeroOpenPulseQuery:
        case reqid::kHeroRushPulse:
        case reqid::kHeroMagicKeyChange:
        case reqid::kSighIcon: return Meridian(request);
        default: break;
    }
    if (request.ident >= reqid::kActRideRun && request.ident <= reqid::kActCk111Hit && request.ident != reqid::kActSpell) {
        const DemoCell cell{request.recog & 0xFFFF, static_cast<int32_t>(static_cast<uint32_t>(request.recog) >> 16)};
        return Act(request.ident, cell, request.tag & 7);
    }
    return Unanswered(request);
}

// A done deal's items change hands in the bag as well: what the player gave leaves it, the trader's
// sword comes in, so that it can be sold, stored and offered like any other.
void DemoPlay::SettleDeal() {
    const std::optional<DemoTrader::Settled> settled = trader_.TakeSettled();
    if (!settled) return;
    for (int32_t serial : settled->given) {
        if (const auto item = FindBagItem(serial); item != bag_.end()) bag_.erase(item);
    }
    if (settled->receivedSerial != 0) bag_.push_back({settled->receivedSerial, kDemoSwordItem});
}

std::string DemoPlay::Act(uint16_t ident, DemoCell cell, int dir) {
    switch (ident) {
        case reqid::kActWalk: return Move(cell, dir, 1);
        case reqid::kActRun: return Move(cell, dir, 2);
        case reqid::kActRideRun: return DemoActionReply(false);  // nobody rides here
        case reqid::kActTurn:
        case reqid::kActSitButcher:
            player_.dir = dir;
            return DemoActionReply(true);
        default:
            player_.dir = dir;
            return DemoActionReply(true) + Hit(dir);
    }
}

std::string DemoPlay::Move(DemoCell target, int dir, int cells) {
    bool free = Distance(player_.cell, target) == cells && Step(player_.cell, dir, cells) == target;
    for (int i = 1; free && i <= cells; ++i) free = Free(Step(player_.cell, dir, i));
    if (!free) {
        Chatter("the move to " + std::to_string(target.x) + "," + std::to_string(target.y) + " is refused");
        return DemoActionReply(false);
    }
    player_.cell = target;
    player_.dir = dir;
    Chatter((cells == 1 ? "walks to " : "runs to ") + std::to_string(target.x) + "," + std::to_string(target.y));
    return DemoActionReply(true) + OpenDoorNear(target);
}

std::string DemoPlay::Hit(int dir) {
    const DemoCell target = Step(player_.cell, dir);
    for (size_t i = 0; i < monsters_.size(); ++i) {
        if (!clocks_[i].dead && monsters_[i].cell == target) return Damage(i, 3 + Random(4), "hits ");
    }
    return {};
}

std::string DemoPlay::Damage(size_t i, int damage, const std::string& how) {
    DemoCreature& monster = monsters_[i];
    monster.hp = std::max(0, monster.hp - damage);
    std::string out = DemoStruckFrame(monster, player_.id);
    Chatter(how + text::GbkToUtf8(monster.name) + " for " + std::to_string(damage) + ", " + std::to_string(monster.hp) +
        " left");
    if (monster.hp > 0) return out;
    clocks_[i].dead = true;
    out += DemoCreatureFrame(msgid::kDie, monster, false);
    out += LayOnGround({nextSerial_++, kDemoPotionItem}, monster.cell);
    Say(text::GbkToUtf8(monster.name) + " dies and drops a potion at " + std::to_string(monster.cell.x) + "," +
        std::to_string(monster.cell.y));
    return out;
}

std::string DemoPlay::Chat(const std::string& text) {
    const std::string line = text::GbkSafeCut(text, 200);
    std::string shown = line;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    if (shown.starts_with('/')) return Whisper(shown.substr(1));
    if (shown.starts_with('@')) return Command(shown);
    Say("says " + text::GbkToUtf8(shown));
    // White text: the chat board draws a line's text colour only, and black there is transparent.
    return DemoTextFrame(DemoHeader(msgid::kChatLineFirst, player_.id, Colours(kWhite, kBlack)), player_.name + ":" + shown);
}

// A line beginning with "@" is a command to the world, never said text. The demo takes none but the
// attack mode's: the chat board says so (there is no mount to get on or off).
std::string DemoPlay::Command(const std::string& line) {
    Say("the command " + text::GbkToUtf8(line) + " is not offered");
    const bool mount = line == GbkText(u8"@骑马") || line == GbkText(u8"@下马");
    return BoardLine(GbkText(mount ? u8"演示世界里没有坐骑。" : u8"演示世界不提供此项。"));
}

// A whisper ("name text", the client shows the sent line itself): the second player and the trader
// answer it in the whisper colour; another name is nobody's, which the chat board says in red under
// the sent line, as a server answers a whisper to a name it does not find.
std::string DemoPlay::Whisper(const std::string& line) {
    const size_t space = line.find(' ');
    const std::string name = line.substr(0, space);
    Say("whispers to " + text::GbkToUtf8(name));
    if (name != friend_.name && name != DemoTrader::Name()) {
        return DemoTextFrame(DemoHeader(msgid::kChatLineFirst, player_.id, Colours(kRed, kBlack)),
                             name + GbkText(u8" 没有在线，私聊未送达。"));
    }
    const std::string answer = name + "=>" + GbkText(u8"你好，收到你的私聊了。");
    return DemoTextFrame(DemoHeader(msgid::kChatLineFirst, player_.id, Colours(kWhisperColour, kBlack)), answer);
}

std::string DemoPlay::Tick(uint32_t now) {
    std::string out;
    auto due = [now](uint32_t& next, uint32_t every) {
        if (static_cast<int32_t>(now - next) < 0) return false;
        next = now + every;
        return true;
    };
    for (size_t i = 0; i < monsters_.size(); ++i) {
        if (due(clocks_[i].next, kMonsterPace)) out += MonsterTurn(i, now);
    }
    if (due(nextNpcLine_, kNpcLineEvery)) {
        const std::string line = npc_.name + ":" + GbkText(kNpcLines[npcLine_++ % std::size(kNpcLines)]);
        out += DemoActionFrame(msgid::kHit, npc_);
        out += DemoTextFrame(DemoHeader(msgid::kSaid, npc_.id, Colours(kGreen, kBlack)), line);
    }
    if (due(nextSystemLine_, kSystemLineEvery)) out += SystemLine(GbkText(u8"系统：演示世界运行正常。"));
    if (due(nextCenterLine_, kCenterLineEvery)) {
        out += DemoTextFrame(DemoHeader(msgid::kCenterOrScrollLine, player_.id, Colours(kYellow, kBlack), 0, 1),
                             GbkText(u8"史莱姆出没，请小心！"));
    }
    if (due(nextRest_, kRestEvery) && (player_.hp < player_.maxHp || mp_ < kPlayerMp)) {
        player_.hp = std::min(player_.maxHp, player_.hp + kRestHp);
        mp_ = std::min(kPlayerMp, mp_ + kRestMp);
        out += Vitals();
    }
    return out + trader_.Tick(now);
}

std::string DemoPlay::MonsterTurn(size_t index, uint32_t now) {
    DemoCreature& monster = monsters_[index];
    MonsterClock& clock = clocks_[index];
    if (clock.dead) {
        if (clock.diedAt == 0) clock.diedAt = now;
        return now - clock.diedAt >= kRespawnAfter ? Respawn(index) : std::string();
    }
    const int distance = Distance(monster.cell, player_.cell);
    if (distance == 1) {
        monster.dir = DirectionToward(monster.cell, player_.cell);
        if (static_cast<int32_t>(now - clock.nextBite) < 0) return DemoCreatureFrame(msgid::kTurn, monster, false);
        clock.nextBite = now + kBiteEvery;
        const int damage = kDemoMonsterKinds[kSpawns[index].kind].damage;
        player_.hp = std::max(1, player_.hp - damage);
        nextRest_ = now + kRestEvery;  // a bitten player rests again a while after the bite
        // The monster's cell in the log lets a scripted player aim at it.
        Chatter(text::GbkToUtf8(monster.name) + " at " + std::to_string(monster.cell.x) + "," + std::to_string(monster.cell.y) +
            " bites for " + std::to_string(damage) + ", the player has " + std::to_string(player_.hp));
        return DemoActionFrame(msgid::kHit, monster) + DemoStruckFrame(player_, monster.id);
    }
    const bool playerAtPeace = Distance(player_.cell, npc_.cell) < kElderPeace;
    const bool chasing = distance <= kMonsterSight && !playerAtPeace;
    const int dir = chasing ? DirectionToward(monster.cell, player_.cell) : Random(8);
    // Nor does a monster step onto the second player or the trader, whom the player may walk past.
    const auto open = [&](int d) {
        const DemoCell next = Step(monster.cell, d);
        return Free(next) && !(next == friend_.cell) && !(next == traderFigure_.cell) &&
               Distance(next, kSpawns[index].cell) <= kMonsterLeash && Distance(next, npc_.cell) > kElderPeace;
    };
    // A chasing monster steps round one that stands in its way.
    for (int turn : {0, 1, 7}) {
        const int d = (dir + turn) & 7;
        if (turn != 0 && !chasing) break;
        if (!open(d)) continue;
        monster.cell = Step(monster.cell, d);
        monster.dir = d;
        return DemoCreatureFrame(msgid::kWalk, monster, false);
    }
    monster.dir = dir;
    return DemoCreatureFrame(msgid::kTurn, monster, false);
}

std::string DemoPlay::Respawn(size_t index) {
    DemoCreature& monster = monsters_[index];
    std::string out = DemoActionFrame(msgid::kDisappear, monster);
    monster.cell = kSpawns[index].cell;
    monster.hp = monster.maxHp;
    clocks_[index] = {clocks_[index].next, 0, false, clocks_[index].nextBite};
    Chatter(text::GbkToUtf8(monster.name) + " comes back at " + std::to_string(monster.cell.x) + "," +
        std::to_string(monster.cell.y));
    return out + DemoCreatureFrame(msgid::kTurn, monster, true);
}

std::string DemoPlay::SystemLine(const std::string& gbkText) const {
    return DemoTextFrame(DemoHeader(msgid::kCenterOrScrollLine, player_.id, 0, 0, 4), gbkText);
}

std::string DemoPlay::BoardLine(const std::string& gbkText) const {
    return DemoTextFrame(DemoHeader(msgid::kChatLineFirst, player_.id, Colours(kYellow, kBlack)), gbkText);
}

std::string DemoPlay::OpenDoorNear(DemoCell cell) {
    if (doorOpen_ || Distance(cell, kDemoDoor) > 1) return {};
    doorOpen_ = true;
    Say("the house's door opens");
    return DemoTextFrame(DemoHeader(msgid::kDoorOpen, 0, kDemoDoor.x, kDemoDoor.y), {});
}

bool DemoPlay::Free(DemoCell cell) const {
    if (!Walkable(cell, doorOpen_) || cell == player_.cell || cell == npc_.cell) return false;
    for (size_t i = 0; i < monsters_.size(); ++i) {
        if (!clocks_[i].dead && monsters_[i].cell == cell) return false;
    }
    return true;
}

int DemoPlay::Random(int below) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<uint32_t>(below));
}

void DemoPlay::Say(const std::string& line) const {
    if (log_) log_("game gate: " + line);
}

void DemoPlay::Chatter(const std::string& line) const {
    if (chatter_) Say(line);
}

}  // namespace vq::tools
