// The demo world's game gate in play, without sockets: its frames read with the client's own codec,
// time given by the test.
#include "lib/DemoPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "DemoFrames.h"
#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/bag/ItemDescription.h"
#include "lib/StdItemFile.h"
#include "platform/text/Gbk.h"
#include "world/MShareItems.h"

namespace vq::tools {
namespace {

constexpr uint32_t kStart = 100000;

std::vector<int> Idents(const std::vector<Frame>& frames) {
    std::vector<int> idents;
    for (const Frame& frame : frames) idents.push_back(frame.payload[0] == '+' ? 0 : frame.header.Ident);
    return idents;
}

template <size_t N>
std::array<uint8_t, N> Record(std::string_view code) {
    std::array<uint8_t, N> bytes{};
    DecodeBodyBytes(code, bytes);
    return bytes;
}

int32_t I32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
}

constexpr int kDirX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

int Toward(DemoCell from, DemoCell to) {
    const int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
    for (int d = 0; d < 8; ++d) {
        if (kDirX[d] == dx && kDirY[d] == dy) return d;
    }
    return 0;
}

// Three steps south of the start, out of the elder's peace, where the monsters come.
constexpr DemoCell kField{kDemoStart.x, kDemoStart.y + 3};

void WalkIntoTheField(DemoPlay& play) {
    for (int y = kDemoStart.y + 1; y <= kField.y; ++y)
        ASSERT_EQ(Frames(play.Request(DemoHeader(3011, kDemoStart.x | y << 16, 0, 4), {})).at(0).payload, "+GOOD") << y;
}

class DemoPlayTest : public ::testing::Test {
protected:
    std::vector<Frame> Act(uint16_t ident, DemoCell cell, int dir) {
        return Frames(play_.Request(DemoHeader(ident, cell.x | cell.y << 16, 0, dir), {}));
    }
    std::vector<Frame> WalkTo(DemoCell target, int steps) {
        std::vector<Frame> all;
        for (int i = 0; i < steps && !(play_.Player().cell == target); ++i) {
            const DemoCell from = play_.Player().cell;
            const int dir = Toward(from, target);
            std::vector<Frame> frames = Act(3011, {from.x + kDirX[dir], from.y + kDirY[dir]}, dir);
            EXPECT_EQ(frames.at(0).payload, "+GOOD") << from.x << "," << from.y;
            all.insert(all.end(), frames.begin(), frames.end());
        }
        EXPECT_EQ(play_.Player().cell, target);
        return all;
    }

    std::vector<std::string> log_;
    DemoPlay play_{GbkText(u8"术士"), 1, kStart, [this](const std::string& line) { log_.push_back(line); }};
};

// What each character wears in play is what the equipment message gives: the mage her robe and staff,
// every other job the tunic of the player's sex and the sword.
TEST(DemoPlayWornTest, TheEquipmentIsWhatTheCharacterWearsInPlay) {
    struct Case {
        int sex, job, robe, weapon;
    };
    for (const Case& c : {Case{0, 0, kDemoRobeItem, kDemoSwordItem}, Case{1, 0, kDemoRobeItem + 1, kDemoSwordItem},
                          Case{1, kDemoMageJob, kDemoMageRobeItem, kDemoStaffItem}}) {
        SCOPED_TRACE(c.job);
        DemoPlay play(GbkText(u8"术士"), c.sex, kStart, {}, c.job);
        const std::vector<Frame> frames = Frames(play.Enter());
        const auto worn = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.header.Ident == 621; });
        ASSERT_NE(worn, frames.end());
        std::map<int, int> items;
        std::string rest = worn->body;
        for (size_t bar = rest.find('/'); bar != std::string::npos; bar = rest.find('/')) {
            const int slot = std::stoi(rest.substr(0, bar));
            const size_t end = rest.find('/', bar + 1);
            items[slot] = Record<88>(rest.substr(bar + 1, end - bar - 1))[4];
            rest = rest.substr(end + 1);
        }
        EXPECT_EQ(items, (std::map<int, int>{{0, c.robe}, {1, c.weapon}}));
        // The robe's colour is the job's: the long robe (shape 1) is the mage's alone.
        EXPECT_EQ(DemoItems()[size_t(c.robe) - 1].columns[1] == 1, c.job == kDemoMageJob);
    }
}

TEST_F(DemoPlayTest, EnteringPlaySendsThePlayerTheMapTheBagTheEquipmentAndTheCreatures) {
    const std::vector<Frame> frames = Frames(play_.Enter());
    EXPECT_EQ(Idents(frames), (std::vector<int>{51, 50, 52, 55, 42, 201, 211, 621, 10, 10, 10, 10, 10, 6004, 6016, 6014, 20153,
                                                   20112, 6005, 20162, 99, 10, 10, 750, 20040}));
    EXPECT_EQ(DecodeBodyText(frames[0].body), "0");
    const TMessageHeader& enter = frames[1].header;
    EXPECT_EQ(enter.Recog, play_.Player().id);
    EXPECT_EQ(enter.Param, kDemoStart.x);
    EXPECT_EQ(enter.Tag, kDemoStart.y);
    const auto entry = Record<16>(frames[1].body);
    // A woman (race 100) with hair 2, the robe and the sword.
    EXPECT_EQ(I32(entry, 0), 100 | kDemoWeaponCode << 8 | 2 << 16 | kDemoDressCode << 24);
    const auto ability = Record<68>(frames[2].body);
    EXPECT_EQ(I32(ability, 22), 60);  // HP
    EXPECT_EQ(DecodeBodyText(frames[4].body), GbkText(u8"术士"));

    // The bag: three potions, a sword, a ring and a stack of ore; the spells; the equipment: slot 0
    // the woman's robe, slot 1 the sword.
    std::string bag = frames[5].body;
    ASSERT_EQ(std::count(bag.begin(), bag.end(), '/'), 6);
    EXPECT_EQ(Record<88>(bag.substr(0, bag.find('/')))[4], kDemoPotionItem);
    const std::string lastRecord = bag.substr(bag.rfind('/', bag.size() - 2) + 1);
    const auto ore = Record<88>(lastRecord.substr(0, lastRecord.size() - 1));
    EXPECT_EQ(ore[4], kDemoOreItem);
    EXPECT_EQ(I32(ore, 32), kDemoOreCount) << "the stack's count";
    const std::string& spells = frames[6].body;
    EXPECT_EQ(std::count(spells.begin(), spells.end(), '/'), static_cast<long>(std::size(kDemoSpells)));
    const std::string& equipment = frames[7].body;
    EXPECT_EQ(equipment.substr(0, 2), "0/");
    EXPECT_EQ(Record<88>(equipment.substr(2, equipment.find('/', 2) - 2))[4], kDemoRobeItem + 1);

    // The NPC with its name after the 27-character creature record.
    EXPECT_EQ(frames[8].header.Param, kDemoNpcCell.x);
    EXPECT_EQ(I32(Record<20>(frames[8].body.substr(0, 27)), 0) & 0xFF, kDemoNpcRace);
    EXPECT_EQ(DecodeBodyText(frames[8].body.substr(27)), GbkText(u8"老村长") + "/31");
    EXPECT_EQ(frames[12].header.Series, 4) << "a system line";
    // The travelling trader stands on the map under his name.
    EXPECT_EQ(DecodeBodyText(frames[21].body.substr(27)), GbkText(u8"行商阿福") + "/211");
    EXPECT_EQ(log_.back(), "game gate: 术士 enters play at 30,33 on map 0");
}

TEST_F(DemoPlayTest, MovesAreAcceptedOnlyOntoFreeCellsInReach) {
    const DemoCell start = play_.Player().cell;
    const struct {
        uint16_t ident;
        DemoCell target;
        int dir;
        bool accepted;
    } cases[] = {
        {3011, {start.x + 1, start.y}, 2, true},
        {3011, {start.x + 3, start.y}, 2, false},  // out of reach
        {3011, {start.x + 1, start.y + 1}, 2, false},  // not where the direction leads
        {3013, {start.x + 3, start.y}, 2, true},
        {3009, {start.x + 6, start.y}, 2, false},  // nobody rides
    };
    DemoCell at = start;
    for (const auto& c : cases) {
        std::vector<Frame> frames = Act(c.ident, c.target, c.dir);
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].payload, c.accepted ? "+GOOD" : "+FAIL") << c.ident << " " << c.target.x;
        if (c.accepted) at = c.target;
        EXPECT_EQ(play_.Player().cell, at);
    }
    // Into the NPC, a tree and the pond.
    WalkTo({kDemoNpcCell.x, kDemoNpcCell.y + 1}, 10);
    EXPECT_EQ(Act(3011, kDemoNpcCell, 0)[0].payload, "+FAIL");
    WalkTo({kDemoTrees[0].x + 1, kDemoTrees[0].y}, 10);
    EXPECT_EQ(Act(3011, kDemoTrees[0], 6)[0].payload, "+FAIL");
}

TEST_F(DemoPlayTest, TheHouseDoorOpensWhenThePlayerComesNearAndLetsThePlayerIn) {
    WalkTo({kDemoDoor.x, kDemoStart.y}, 20);
    WalkTo({kDemoDoor.x, kDemoDoor.y + 2}, 20);
    EXPECT_FALSE(play_.DoorOpen());
    std::vector<Frame> frames = WalkTo({kDemoDoor.x, kDemoDoor.y + 1}, 1);
    EXPECT_EQ(Idents(frames), (std::vector<int>{0, 612}));
    EXPECT_EQ(frames[1].header.Param, kDemoDoor.x);
    WalkTo(kDemoDoor, 1);
}

TEST_F(DemoPlayTest, HitsKillAMonsterThatDropsAPotionToPickUp) {
    const DemoCreature monster = play_.Monsters()[0];
    WalkTo({monster.cell.x - 1, monster.cell.y}, 20);
    std::vector<int> idents;
    int hits = 0;
    std::vector<Frame> last;
    while (play_.Monsters()[0].hp > 0 && hits < 20) {
        last = Act(3014, play_.Player().cell, 2);
        ASSERT_EQ(last[0].payload, "+GOOD");
        ASSERT_EQ(last.at(1).header.Ident, 31);
        EXPECT_EQ(last[1].header.Recog, monster.id);
        EXPECT_EQ(last[1].header.Param, play_.Monsters()[0].hp);
        EXPECT_EQ(I32(Record<16>(last[1].body), 12), play_.Player().id) << "the attacker";
        ++hits;
    }
    EXPECT_GE(hits, 2);
    EXPECT_EQ(Idents(last), (std::vector<int>{0, 31, 34, 610}));
    const TMessageHeader drop = last[3].header;
    EXPECT_EQ(drop.Param, monster.cell.x);
    EXPECT_EQ(drop.Series, DemoItemLooks(kDemoPotionItem));
    EXPECT_EQ(DecodeBodyText(last[3].body), GbkText(u8"金创药(小量)") + "/216");
    // Hitting the air answers without a strike.
    EXPECT_EQ(Idents(Act(3014, play_.Player().cell, 6)), std::vector<int>{0});

    // Nothing to pick up here; then on the drop's cell the item moves into the bag.
    EXPECT_TRUE(play_.Request(DemoHeader(1001, 0, play_.Player().cell.x, play_.Player().cell.y), {}).empty());
    WalkTo(monster.cell, 1);
    std::vector<Frame> pick = Frames(play_.Request(DemoHeader(1001, 0, monster.cell.x, monster.cell.y), {}));
    EXPECT_EQ(Idents(pick), (std::vector<int>{611, 200}));
    EXPECT_EQ(pick[0].header.Recog, drop.Recog);
    EXPECT_EQ(Record<88>(pick[1].body)[4], kDemoPotionItem);
    EXPECT_TRUE(play_.Request(DemoHeader(1001, 0, monster.cell.x, monster.cell.y), {}).empty()) << "picked once";

    // Ten seconds after its death the monster comes back where it was born.
    std::vector<int> later;
    for (uint32_t t = kStart; t <= kStart + 16000; t += 100) {
        for (const Frame& frame : Frames(play_.Tick(t))) {
            if (frame.header.Recog == monster.id) later.push_back(frame.header.Ident);
        }
    }
    ASSERT_GE(later.size(), 2u);
    EXPECT_EQ(later[0], 29);
    EXPECT_EQ(later[1], 10);
    EXPECT_EQ(play_.Monsters()[0].hp, play_.Monsters()[0].maxHp);
}

TEST_F(DemoPlayTest, ChatLinesComeBackToTheChatBoardAsThePlayersOwn) {
    const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(3030), "hello\x01world"));
    ASSERT_EQ(Idents(frames), std::vector<int>{100});
    EXPECT_EQ(frames[0].header.Recog, play_.Player().id);
    EXPECT_EQ(frames[0].header.Param & 0xFF, 216) << "white text, which the board shows (black is transparent there)";
    EXPECT_EQ(DecodeBodyText(frames[0].body), GbkText(u8"术士") + ":hello?world");
    EXPECT_EQ(log_.back(), "game gate: says hello?world");
    EXPECT_TRUE(play_.Request(DemoHeader(1062), {}).empty()) << "a request the demo does not take";
}

// A line that begins with "@" is a command to the world, not said text: the mount's (the H key) and
// the others the demo does not take are answered by a yellow line of the chat board, never as the
// player's own line.
TEST_F(DemoPlayTest, CommandLinesAreAnsweredOnTheChatBoardNotEchoed) {
    play_.Enter();
    for (const auto& [line, answer] : {std::pair{u8"@骑马", u8"演示世界里没有坐骑。"}, {u8"@下马", u8"演示世界里没有坐骑。"},
                                       {u8"@Rest", u8"演示世界不提供此项。"}}) {
        SCOPED_TRACE(text::GbkToUtf8(GbkText(line)));
        const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kChatLine), GbkText(line)));
        ASSERT_EQ(Idents(frames), std::vector<int>{msgid::kChatLineFirst});
        EXPECT_EQ(DecodeBodyText(frames[0].body), GbkText(answer));
        EXPECT_EQ(frames[0].header.Param & 0xFF, 211) << "yellow, the board's line for the player";
    }
}

// A whisper to the second player is answered in the whisper colour; one to a name nobody has is
// answered on the chat board in red, as a server tells that the name is not found.
TEST_F(DemoPlayTest, AWhisperToAnUnknownNameIsAnsweredOnTheChatBoard) {
    struct Case {
        std::string name;
        int colour;
        std::string answer;
    };
    for (const Case& c : {Case{GbkText(u8"阿明"), 180, GbkText(u8"阿明=>你好，收到你的私聊了。")},
                          Case{GbkText(u8"无名氏"), 181, GbkText(u8"无名氏 没有在线，私聊未送达。")}}) {
        SCOPED_TRACE(text::GbkToUtf8(c.name));
        const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kChatLine), "/" + c.name + " hi"));
        ASSERT_EQ(Idents(frames), std::vector<int>{msgid::kChatLineFirst});
        EXPECT_EQ(frames[0].header.Recog, play_.Player().id) << "the board shows lines of creatures in view";
        EXPECT_EQ(frames[0].header.Param & 0xFF, c.colour);
        EXPECT_EQ(DecodeBodyText(frames[0].body), c.answer);
    }
}

TEST_F(DemoPlayTest, AClickOnTheNpcAnswersWithHisSayTextAndItsLinks) {
    constexpr int32_t kElder = 200001;  // the demo NPC's id
    const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kClickNpc, kElder), {}));
    ASSERT_EQ(Idents(frames), std::vector<int>{643});
    EXPECT_EQ(frames[0].header.Recog, kElder);
    const std::string text = DecodeBodyText(frames[0].body);
    EXPECT_EQ(text.find(GbkText(u8"老村长/")), 0u) << "the title first";
    for (const char* command : {"/@buy>", "/@sell>", "/@storage>", "/@getback>"})
        EXPECT_NE(text.find(command), std::string::npos) << command;
    EXPECT_EQ(log_.back(), "game gate: the player talks to 老村长");
    EXPECT_TRUE(play_.Request(DemoHeader(reqid::kClickNpc, kElder + 1), {}).empty()) << "nobody else talks";
}

// The client takes one link per say text: the elder answers each link with his say text again before
// what it asks for, so that the links of a say text left open stay live. A command he does not know
// gets no answer, and the quest's links are the quest window's.
TEST_F(DemoPlayTest, EveryLinkOfTheElderIsAnsweredWithHisSayTextAgainFirst) {
    constexpr int32_t kElder = 200001;
    play_.Enter();
    const std::string say = DecodeBodyText(Frames(play_.Request(DemoHeader(reqid::kClickNpc, kElder), {}))[0].body);
    const struct {
        const char* command;
        int window;
    } links[] = {
        {"@buy", msgid::kGoodsList},      {"@sell", msgid::kSellOpen},       {"@storage", msgid::kStorageItems},
        {"@getback", msgid::kLostItems},  {"@drink", msgid::kDrinkWindow},   {"@brew", msgid::kBrewOpen},
        {"@addstar", msgid::kAddstarOpen}, {"@invite", msgid::kDrinkWindow},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.command);
        EXPECT_NE(say.find(std::string("/") + link.command + ">"), std::string::npos) << "a link of his say text";
        const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kNpcDialogChoice, kElder), link.command));
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[0].header.Ident, msgid::kNpcSay);
        EXPECT_EQ(DecodeBodyText(frames[0].body), say);
        EXPECT_NE(std::find_if(frames.begin() + 1, frames.end(), [&](const Frame& f) { return f.header.Ident == link.window; }),
                  frames.end())
            << "the window after the say text";
    }
    EXPECT_TRUE(play_.Request(DemoHeader(reqid::kNpcDialogChoice, kElder), "@nothing").empty());
    const std::vector<Frame> quest = Frames(play_.Request(DemoHeader(reqid::kNpcDialogChoice, kElder), "@quest1"));
    ASSERT_FALSE(quest.empty());
    EXPECT_EQ(DecodeBodyText(quest[0].body).find("QMission/"), 0u) << "the quest window's text, not the say text";
}

TEST_F(DemoPlayTest, TheWorldSpeaksAndMonstersComeNearAndBiteButThePlayerNeverDies) {
    WalkIntoTheField(play_);
    std::vector<int> said, lines;
    int bites = 0;
    bool wandered = false;
    std::map<int32_t, uint32_t> lastBite;  // by biter
    uint32_t bitten = 0;                   // the last bite
    for (uint32_t t = kStart; t <= kStart + 120000; t += 100) {
        const int hpBefore = play_.Player().hp;
        for (const Frame& frame : Frames(play_.Tick(t))) {
            if (frame.header.Ident == 40) said.push_back(frame.header.Recog);
            if (frame.header.Ident == 99) lines.push_back(frame.header.Series);
            if (frame.header.Ident == 11) wandered = true;
            if (frame.header.Ident != 31 || frame.header.Recog != play_.Player().id) continue;
            ++bites;
            const int32_t biter = I32(Record<16>(frame.body), 12);
            if (lastBite.count(biter)) {
                EXPECT_GE(t - lastBite[biter], 4000u) << "one monster bites at most every 4 s";
            }
            lastBite[biter] = t;
            bitten = t;
        }
        if (play_.Player().hp > hpBefore && bitten != 0) {
            EXPECT_GE(t - bitten, 3000u) << "health comes back 3 s after a bite";
        }
        EXPECT_GE(play_.Player().hp, 1);
    }
    EXPECT_LE(bites, 120 / 4 * static_cast<int>(play_.Monsters().size())) << "one monster bites at most every 4 s";
    // A bite's log line names the biting monster's cell, next to the player.
    const auto bite = std::find_if(log_.begin(), log_.end(), [](const std::string& l) { return l.find(" bites for ") != l.npos; });
    ASSERT_NE(bite, log_.end());
    const DemoCell player = play_.Player().cell;
    bool beside = false;
    for (int d = 0; d < 8; ++d) {
        const std::string at = " at " + std::to_string(player.x + kDirX[d]) + "," + std::to_string(player.y + kDirY[d]) + " bites";
        beside = beside || bite->find(at) != std::string::npos;
    }
    EXPECT_TRUE(beside) << *bite;
    EXPECT_EQ(said.size(), 2u) << "3 s after entering, then once a minute";
    EXPECT_NE(std::find(lines.begin(), lines.end(), 4), lines.end()) << "a system line";
    EXPECT_NE(std::find(lines.begin(), lines.end(), 1), lines.end()) << "a centre message";
    EXPECT_TRUE(wandered);
    EXPECT_GT(bites, 0) << "a monster came near the player standing still";
}

// Without the chatter the log keeps to what the player does: no steps, hits, bites or returns.
TEST(DemoPlayQuietTest, WithoutChatterTheLogTellsNoStepHitOrBite) {
    std::vector<std::string> log;
    DemoPlay play(GbkText(u8"勇者"), 0, kStart, [&](const std::string& line) { log.push_back(line); }, 0, false);
    play.Enter();
    WalkIntoTheField(play);
    int bites = 0;
    for (uint32_t t = kStart; t <= kStart + 60000; t += 100)
        for (const Frame& frame : Frames(play.Tick(t))) bites += frame.header.Ident == 31 && frame.header.Recog == play.Player().id;
    play.Request(DemoHeader(reqid::kChatLine), "hello");
    ASSERT_GT(bites, 0) << "the monsters came and bit";
    for (const std::string& line : log) {
        for (const char* chatter : {"walks to", "runs to", " bites for ", "hits ", "comes back", "is refused"})
            EXPECT_EQ(line.find(chatter), std::string::npos) << line;
    }
    EXPECT_EQ(log.back(), "game gate: says hello");
}

// Lets the monsters bite until the player has lost health.
void WaitForABite(DemoPlay& play, uint32_t& now) {
    if (play.Player().cell == kDemoStart) WalkIntoTheField(play);
    for (; play.Player().hp == play.Player().maxHp && now < kStart + 120000; now += 100) play.Tick(now);
    ASSERT_LT(play.Player().hp, play.Player().maxHp);
}

const DemoSpell& SpellWithKind(int kind) {
    return *std::find_if(std::begin(kDemoSpells), std::end(kDemoSpells), [kind](const DemoSpell& s) { return s.kind == kind; });
}

TEST_F(DemoPlayTest, SpellsComeWithTheirKeysAndACastIsAnsweredWithItsEffect) {
    const std::vector<Frame> entered = Frames(play_.Enter());
    const std::string& list = entered[6].body;
    const auto first = Record<88>(list.substr(0, list.find('/')));
    EXPECT_EQ(first[0], '1') << "F1";
    EXPECT_EQ(first[8], kDemoSpells[0].id);
    EXPECT_EQ(first[23], kDemoSpells[0].kind);
    EXPECT_EQ(first[24], kDemoSpells[0].effect);

    // The bolt at a monster: accepted, fired with its kind and effect, and the monster is struck.
    const DemoCreature monster = play_.Monsters()[0];
    const DemoSpell& bolt = SpellWithKind(kDemoBoltKind);
    std::vector<Frame> frames = Frames(play_.Request(
        DemoHeader(reqid::kActSpell, monster.cell.x | monster.cell.y << 16, monster.id & 0xFFFF, bolt.id, monster.id >> 16), {}));
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].payload, "+GOOD");
    EXPECT_EQ(frames[1].header.Ident, 638);
    EXPECT_EQ(frames[1].header.Series, bolt.kind | bolt.effect << 8);
    EXPECT_EQ(frames[1].header.Param, monster.cell.x);
    EXPECT_EQ(I32(Record<4>(frames[1].body), 0), monster.id);
    EXPECT_EQ(frames[2].header.Ident, 31);
    EXPECT_EQ(play_.Monsters()[0].hp, monster.hp - bolt.power);
    EXPECT_EQ(log_[log_.size() - 2], "game gate: casts 火球术 at " + std::to_string(monster.cell.x) + "," +
                                         std::to_string(monster.cell.y));

    // The wall of fire beside the second monster burns it too.
    const DemoCreature second = play_.Monsters()[1];
    const DemoSpell& wall = SpellWithKind(kDemoGroundKind);
    frames = Frames(play_.Request(DemoHeader(reqid::kActSpell, (second.cell.x + 1) | second.cell.y << 16, 0, wall.id), {}));
    EXPECT_EQ(frames[0].payload, "+GOOD");
    EXPECT_EQ(play_.Monsters()[1].hp, second.hp - wall.power);

    // The heal lands on the caster: its spell action, its effect, and the health restored.
    uint32_t now = kStart;
    WaitForABite(play_, now);
    const int hurt = play_.Player().hp;
    const DemoSpell& heal = SpellWithKind(kDemoSelfKind);
    frames = Frames(play_.Request(DemoHeader(reqid::kActSpell, 4, 0, heal.id), {}));
    EXPECT_EQ(Idents(frames), (std::vector<int>{0, 17, 638, 53}));
    EXPECT_EQ(frames[1].header.Series, heal.effect);
    EXPECT_EQ(frames[2].header.Param, play_.Player().cell.x);
    EXPECT_EQ(frames[3].header.Param, std::min(hurt + heal.power, play_.Player().maxHp));

    // Mana runs out; an unknown spell is refused.
    bool refused = false;
    for (int i = 0; i < 20 && !refused; ++i)
        refused = play_.Request(DemoHeader(reqid::kActSpell, 4, 0, heal.id), {}) == DemoActionReply(false);
    EXPECT_TRUE(refused);
    EXPECT_EQ(play_.Request(DemoHeader(reqid::kActSpell, 4, 0, 999), {}), DemoActionReply(false));
}

TEST_F(DemoPlayTest, APotionFromTheBagRestoresHealthOnce) {
    const std::vector<Frame> entered = Frames(play_.Enter());
    const std::string& bag = entered[5].body;
    const int32_t serial = I32(Record<88>(bag.substr(0, bag.find('/'))), 0);
    uint32_t now = kStart;
    WaitForABite(play_, now);
    const int hurt = play_.Player().hp;
    std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kItemUse, serial), GbkText(u8"金创药(小量)")));
    ASSERT_EQ(Idents(frames), (std::vector<int>{635, 53}));
    EXPECT_EQ(frames[1].header.Param, std::min(hurt + kDemoPotionHealth, play_.Player().maxHp));
    EXPECT_EQ(play_.Player().hp, frames[1].header.Param);
    // The same potion again, or an item the bag does not hold: refused.
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kItemUse, serial), {}))), std::vector<int>{636});
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kItemUse, 424242), {}))), std::vector<int>{636});
}

// The bag's serials in the order of the bag list: potions 1..3, the sword 4, the ring 5, the ore 6.
TEST_F(DemoPlayTest, StacksSplitAndMergeAndTheRingIsPutOn) {
    play_.Enter();
    constexpr int32_t kSword = 4, kRing = 5, kOre = 6, kNewStack = 9;  // 7 and 8 are worn
    std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kItemStackSplit, kOre, 4), {}));
    ASSERT_EQ(Idents(frames), (std::vector<int>{msgid::kUpdateItem, msgid::kAddItem}));
    EXPECT_EQ(I32(Record<88>(frames[0].body), 32), kDemoOreCount - 4);
    const auto part = Record<88>(frames[1].body);
    EXPECT_EQ(I32(part, 0), kNewStack);
    EXPECT_EQ(I32(part, 32), 4);
    // A count the stack cannot give, or a stack that is not there: nothing.
    for (int32_t count : {0, kDemoOreCount - 4, 99})
        EXPECT_TRUE(play_.Request(DemoHeader(reqid::kItemStackSplit, kOre, count), {}).empty()) << count;
    EXPECT_TRUE(play_.Request(DemoHeader(reqid::kItemStackSplit, 4242, 1), {}).empty());

    // A refused merge gives back each stack the bag holds (both left the client for the request).
    const auto given = [&](int32_t carried, int32_t target) {
        std::vector<int32_t> serials;
        for (const Frame& f : Frames(play_.Request(DemoHeader(reqid::kItemStackMerge, carried, target), {}))) {
            EXPECT_EQ(f.header.Ident, msgid::kAddItem);
            serials.push_back(I32(Record<88>(f.body), 0));
        }
        return serials;
    };
    EXPECT_EQ(given(kRing, kOre), (std::vector<int32_t>{kRing, kOre})) << "not one kind";
    frames = Frames(play_.Request(DemoHeader(reqid::kItemStackMerge, kNewStack, kOre), {}));
    ASSERT_EQ(Idents(frames), std::vector<int>{msgid::kAddItem});
    EXPECT_EQ(I32(Record<88>(frames[0].body), 0), kOre);
    EXPECT_EQ(I32(Record<88>(frames[0].body), 32), kDemoOreCount);
    EXPECT_EQ(given(kNewStack, kOre), std::vector<int32_t>{kOre}) << "merged away";

    frames = Frames(play_.Request(DemoHeader(reqid::kEquipItem, kRing, 7), {}));
    ASSERT_EQ(Idents(frames), std::vector<int>{msgid::kEquipAccepted});
    EXPECT_EQ(frames[0].header.Recog, play_.Player().feature);
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kEquipItem, kRing, 7), {}))),
              std::vector<int>{msgid::kEquipRefused}) << "put on already";
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kEquipItem, 1, 7), {}))),
              std::vector<int>{msgid::kEquipRefused}) << "a potion";
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kEquipItem, kSword, 1), {}))),
              std::vector<int>{msgid::kEquipAccepted});
}

TEST_F(DemoPlayTest, TheSwordGoesToTheHeroOnAndOffAndBackToTheBag) {
    play_.Enter();
    constexpr int32_t kSword = 4;
    const auto idents = [&](uint16_t ident, int32_t serial, int32_t param = 0) {
        return Idents(Frames(play_.Request(DemoHeader(ident, serial, param), {})));
    };
    using Ids = std::vector<int>;
    EXPECT_EQ(idents(reqid::kBagItemToHero, kSword, 0xF6), Ids{msgid::kHeroBagMoveAccepted});
    EXPECT_EQ(idents(reqid::kBagItemToHero, kSword, 0xF6), Ids{msgid::kHeroBagMoveRefused}) << "given already";
    EXPECT_EQ(idents(reqid::kHeroEquip, kSword, 16), Ids{msgid::kHeroEquipRefused}) << "no such slot";
    EXPECT_EQ(idents(reqid::kHeroEquip, kSword, 1), Ids{msgid::kHeroEquipAccepted});
    EXPECT_EQ(idents(reqid::kHeroUnequip, kSword, 2), Ids{msgid::kHeroTakeOffRefused}) << "worn in slot 1";
    // The item taken off comes back into the hero's bag as a whole item record, its serial at 136.
    std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kHeroUnequip, kSword, 1), {}));
    ASSERT_EQ(Idents(frames), (Ids{msgid::kHeroTakeOffAccepted, msgid::kHeroAddItem}));
    EXPECT_EQ(I32(Record<396>(frames[1].body), 136), kSword);
    frames = Frames(play_.Request(DemoHeader(reqid::kHeroItemToBag, kSword, 1), {}));
    ASSERT_EQ(Idents(frames), (Ids{msgid::kHeroItemToBagDone, msgid::kAddItem}));
    EXPECT_EQ(I32(Record<88>(frames[1].body), 0), kSword);
    EXPECT_EQ(idents(reqid::kHeroItemToBag, kSword, 1), Ids{msgid::kHeroItemToBagDone}) << "moved already";
}

// A dropped item lies where the player stands, named and with its looks, and comes back into the bag
// as the same item (the ore as its whole stack) when the player picks it up there. The hero's dropped
// item lies there too. An item the bag no longer holds is refused, with the name the client sent.
TEST_F(DemoPlayTest, ADroppedItemLiesWhereThePlayerStandsAndIsPickedUpAgain) {
    play_.Enter();
    constexpr int32_t kSword = 4, kOre = 6;
    const std::string sword = GbkText(DemoItems()[kDemoSwordItem - 1].name);
    std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kItemDrop, kSword), sword));
    ASSERT_EQ(Idents(frames), (std::vector<int>{msgid::kDropAccepted, msgid::kGroundItemShow}));
    EXPECT_EQ(frames[0].header.Recog, kSword);
    EXPECT_EQ(DecodeBodyText(frames[0].body), sword);
    const TMessageHeader lying = frames[1].header;
    EXPECT_EQ(std::pair(lying.Param, lying.Tag), std::pair(kDemoStart.x, kDemoStart.y));
    EXPECT_EQ(lying.Series, DemoItemLooks(kDemoSwordItem));
    EXPECT_EQ(DecodeBodyText(frames[1].body), sword + "/216");
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kItemDrop, kSword), sword))), std::vector<int>{msgid::kDropRefused})
        << "dropped already";
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kItemDrop, kOre), "ore"))),
              (std::vector<int>{msgid::kDropAccepted, msgid::kGroundItemShow}));

    // Picked up where it lies: the first item there goes back into the bag as it was.
    EXPECT_TRUE(play_.Request(DemoHeader(reqid::kPickUp, 0, kDemoStart.x + 1, kDemoStart.y), {}).empty()) << "not here";
    frames = Frames(play_.Request(DemoHeader(reqid::kPickUp, 0, kDemoStart.x, kDemoStart.y), {}));
    ASSERT_EQ(Idents(frames), (std::vector<int>{msgid::kGroundItemHide, msgid::kAddItem}));
    EXPECT_EQ(frames[0].header.Recog, lying.Recog);
    EXPECT_EQ(I32(Record<88>(frames[1].body), 0), kSword);
    frames = Frames(play_.Request(DemoHeader(reqid::kPickUp, 0, kDemoStart.x, kDemoStart.y), {}));
    ASSERT_EQ(Idents(frames), (std::vector<int>{msgid::kGroundItemHide, msgid::kAddItem}));
    EXPECT_EQ(I32(Record<88>(frames[1].body), 32), kDemoOreCount) << "the whole stack";
    EXPECT_TRUE(play_.Request(DemoHeader(reqid::kPickUp, 0, kDemoStart.x, kDemoStart.y), {}).empty()) << "nothing left";
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kItemDrop, kSword), sword))),
              (std::vector<int>{msgid::kDropAccepted, msgid::kGroundItemShow})) << "the picked-up sword drops again";

    // The hero's item: given to the hero, dropped from its bag, lying by the player.
    ASSERT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kBagItemToHero, 5, 0xF6), {}))),
              std::vector<int>{msgid::kHeroBagMoveAccepted});
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kHeroItemDrop, 5), "ring"))),
              (std::vector<int>{msgid::kHeroDropAccepted, msgid::kGroundItemShow}));
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kHeroItemDrop, 5), "ring"))),
              std::vector<int>{msgid::kHeroDropRefused});
}

// The items a frame of the gate carries, each as its standard index and count: the item messages, their
// lists and slot lists, the whole items of the hero's messages (named by their standard item) and the
// chest wheel's prizes.
std::vector<std::pair<int, int32_t>> CarriedItems(const Frame& frame) {
    std::vector<std::pair<int, int32_t>> items;
    const auto item = [&](std::string_view code) {
        const std::array<uint8_t, 88> record = Record<88>(code);
        items.emplace_back(record[4] | record[5] << 8, I32(record, 32));
    };
    const auto whole = [&](std::string_view code, size_t at) {
        const std::array<uint8_t, 444> record = Record<444>(code);
        const std::string name(record.begin() + at + 1, record.begin() + at + 1 + record[at]);
        const auto found = std::find_if(DemoItems().begin(), DemoItems().end(), [&](const DemoItem& d) { return GbkText(d.name) == name; });
        items.emplace_back(found == DemoItems().end() ? 0 : int(found - DemoItems().begin()) + 1, I32(record, at + 144));
    };
    std::vector<std::string> fields;
    for (size_t at = 0, bar; (bar = frame.body.find('/', at)) != std::string::npos; at = bar + 1)
        fields.push_back(frame.body.substr(at, bar - at));
    switch (frame.header.Ident) {
        case msgid::kAddItem: case msgid::kUpdateItem: case msgid::kDealPeerItemAdded: item(frame.body); break;
        case msgid::kBagItems: case msgid::kStorageItems: case msgid::kGuildStorageList:
            for (const std::string& field : fields) item(field);
            break;
        case msgid::kEquipment:
            for (size_t i = 1; i < fields.size(); i += 2) item(fields[i]);
            break;
        case msgid::kHeroAddItem: whole(frame.body, 0); break;
        case msgid::kHeroBagItems:
            for (const std::string& field : fields) whole(field, 0);
            break;
        case msgid::kHeroEquipment:
            for (size_t i = 1; i < fields.size(); i += 2) whole(fields[i], 0);
            break;
        case msgid::kChestWheelList:
            for (const std::string& field : fields) whole(field, 48);
            break;
        default: break;
    }
    return items;
}

// Every item the gate hands out carries the count a server gives it, so that the client's merges and
// splits add up: 1 for a single item (an ore bought is one ore), its own count for a stack. Each way an
// item comes: entering play, bought from the elder and in the shop, the wheel's prizes, the brewing
// desk's ingredients and wine, a redeemed record, a pick-up, the storage, the stall, the hero, the deal
// and the guild storage.
TEST_F(DemoPlayTest, EveryItemTheGateHandsOutCarriesItsCount) {
    constexpr int32_t kElder = 200001, kPotion = 1, kSword = 4, kRing = 5;
    std::vector<std::pair<std::string, std::string>> steps;
    const auto step = [&](const std::string& name, const std::string& wire) {
        steps.emplace_back(name, wire);
        return Frames(wire);
    };
    const auto request = [&](uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, int32_t series = 0,
                             const std::string& body = {}) { return play_.Request(DemoHeader(ident, recog, param, tag, series), body); };
    const auto firstSerial = [](const std::vector<Frame>& frames) { return I32(Record<88>(frames.at(0).body), 0); };

    step("entering play", play_.Enter());
    step("ore bought from the elder", request(reqid::kItemBuy, kElder, 12 + kDemoOreItem - 1, 0, 2));
    step("a sword bought from the elder", request(reqid::kItemBuy, kElder, 12 + kDemoSwordItem - 1, 0, 1));
    const std::string chestName = GbkText(DemoItems()[kDemoChestItem - 1].name), keyName = GbkText(DemoItems()[kDemoChestKeyItem - 1].name);
    const int32_t chest = firstSerial(step("a chest bought in the shop", request(reqid::kShopBuy, 0, 0, 0, 0, chestName)));
    const int32_t key = firstSerial(step("a key bought in the shop", request(reqid::kShopBuy, 0, 0, 0, 0, keyName)));
    step("the wheel's prizes", request(reqid::kChestKey, chest, 0, 0, 0, std::to_string(key)));
    step("the wheel's prize taken", request(reqid::kChestWheelFinish));
    std::string ingredients;
    for (const Frame& f : step("the brewing ingredients", request(reqid::kNpcDialogChoice, kElder, 0, 0, 0, "@brew")))
        if (f.header.Ident == msgid::kAddItem) ingredients += (ingredients.empty() ? "" : "/") + std::to_string(I32(Record<88>(f.body), 0));
    step("the brewed wine", request(reqid::kMakeWineItems, 0, 0, 0, 0, ingredients));
    step("a redeemed record", request(reqid::kLostItemRedeem, 0, 9002, 9002, 1));
    request(reqid::kItemDrop, kSword, 0, 0, 0, "sword");
    step("a pick-up", request(reqid::kPickUp, 0, kDemoStart.x, kDemoStart.y));
    request(reqid::kItemStore, kElder, kPotion);
    step("the storage's list", request(reqid::kNpcDialogChoice, kElder, 0, 0, 0, "@storage"));
    step("taken back from the storage", request(reqid::kItemTakeBack, kElder, kPotion));
    request(reqid::kStall, 0, 0, 0, 1);
    request(reqid::kStall, kPotion, 0, 50);
    step("back from the stall", request(reqid::kStallClose));
    request(reqid::kHeroCall);
    request(reqid::kRetrieveHero, 3, 0, 0, 0, "hero");
    step("what the hero brings", request(reqid::kHeroCall));
    request(reqid::kBagItemToHero, kRing, 0xF6);
    step("back from the hero", request(reqid::kHeroItemToBag, kRing, 1));
    request(reqid::kDealRequest);
    play_.Tick(kStart + 1000);
    step("the trader's sword put up", play_.Tick(kStart + 4000));
    step("the deal's sword", request(reqid::kDealConfirm));
    step("the guild storage's list", request(reqid::kGuildSubRequest, 1, 1));

    for (const auto& [name, wire] : steps) {
        SCOPED_TRACE(name);
        std::vector<std::pair<int, int32_t>> items;
        for (const Frame& frame : Frames(wire))
            for (const auto& carried : CarriedItems(frame)) items.push_back(carried);
        EXPECT_FALSE(items.empty());
        for (const auto& [stdIndex, count] : items) {
            SCOPED_TRACE(stdIndex);
            if (stdIndex == kDemoOreItem)
                EXPECT_TRUE(count >= 1 && count <= kDemoOreCount) << count;
            else
                EXPECT_EQ(count, kDemoOneItem);
        }
    }
}

// Every request that leaves one of the player's items waiting gets its answer: the worn sword taken off
// (the bag's item, then the answer), the hero's potion drunk, the gold kept, and the requests the demo
// does not take refused with the answer that gives the item back and a line saying so. Any other
// request is named in the log, once per kind.
TEST_F(DemoPlayTest, EveryRequestThatHoldsAnItemIsAnsweredAndTheOthersAreLoggedOnce) {
    play_.Enter();
    constexpr int32_t kWornWeapon = 8;
    using Ids = std::vector<int>;
    const auto idents = [&](uint16_t ident, int32_t recog, int32_t param = 0, int32_t tag = 0) {
        return Idents(Frames(play_.Request(DemoHeader(ident, recog, param, tag), {})));
    };
    EXPECT_EQ(idents(reqid::kUnequipItem, kWornWeapon, 0), Ids{msgid::kTakeOffRefused}) << "worn in slot 1";
    EXPECT_EQ(idents(reqid::kUnequipItem, kWornWeapon, 1), (Ids{msgid::kAddItem, msgid::kTakeOffAccepted}));
    EXPECT_EQ(idents(reqid::kUnequipItem, kWornWeapon, 1), Ids{msgid::kTakeOffRefused}) << "taken off already";
    EXPECT_EQ(idents(reqid::kEquipItem, kWornWeapon, 1), Ids{msgid::kEquipAccepted}) << "in the bag again";
    EXPECT_EQ(idents(reqid::kGoldDrop, 100), (Ids{msgid::kGoldChanged, msgid::kChatLineFirst}));
    EXPECT_EQ(idents(reqid::kChestKey, 4), Ids{msgid::kChestWheelClosed}) << "a sword is no chest";
    EXPECT_EQ(idents(reqid::kChestWheelFinish, 0), Ids{msgid::kChestWheelClosed}) << "no wheel open";
    EXPECT_EQ(idents(reqid::kItemBuy, 0), Ids{msgid::kBuyRefused}) << "no such goods";

    play_.Request(DemoHeader(reqid::kBagItemToHero, 1, 0), {});  // a potion
    play_.Request(DemoHeader(reqid::kBagItemToHero, 5, 0), {});  // the ring
    EXPECT_EQ(idents(reqid::kHeroItemUse, 5), Ids{msgid::kHeroItemUseRefused}) << "a ring is not drunk";
    EXPECT_EQ(idents(reqid::kHeroItemUse, 1), Ids{msgid::kHeroItemUseAccepted});
    EXPECT_EQ(idents(reqid::kHeroItemUse, 1), Ids{msgid::kHeroItemUseRefused}) << "drunk already";

    struct Case {
        uint16_t request;
        int32_t param;
        int answer, answerParam;
    };
    for (const Case& c : {Case{reqid::kGuildStoragePut, 0, msgid::kGuildStored, 1},
                          Case{reqid::kGuildStorageClaim, 0, msgid::kGuildStored, 1},
                          Case{reqid::kGuildDonate, 0, msgid::kCarriedBackB, 0},
                          Case{reqid::kHeroTalismanCharm, 0, msgid::kHeroCarriedBack, 0},
                          Case{reqid::kItemCombine, 0, msgid::kHeroPendingClearedB, 0},
                          Case{reqid::kItemOnEquipped, 0, msgid::kHeroPendingClearedB, 0},
                          Case{reqid::kOfferWine, 0, msgid::kWineRefused, 0},
                          Case{reqid::kAddstarItem, 20, msgid::kAddstarClose, 0}}) {
        SCOPED_TRACE(c.request);
        const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(c.request, 3, c.param), {}));
        ASSERT_EQ(Idents(frames), (Ids{c.answer, msgid::kChatLineFirst}));
        EXPECT_EQ(frames[0].header.Param, c.answerParam);
        EXPECT_EQ(DecodeBodyText(frames[1].body), GbkText(u8"演示世界不提供此项。"));
    }
    EXPECT_TRUE(play_.Request(DemoHeader(reqid::kAddstarItem, 3, 1), {}).empty()) << "a star slot's item waits for no answer";
    // The query of the C key and the 查询 button is not offered: the chat board says so.
    const std::vector<Frame> query = Frames(play_.Request(DemoHeader(reqid::kAddstarItem, 0, 31), {}));
    ASSERT_EQ(Idents(query), Ids{msgid::kChatLineFirst});
    EXPECT_EQ(DecodeBodyText(query[0].body), GbkText(u8"演示世界不提供此项。"));

    log_.clear();
    for (uint16_t ident : {reqid::kPeriodic, reqid::kButcher, reqid::kPeriodic}) EXPECT_TRUE(play_.Request(DemoHeader(ident), {}).empty());
    EXPECT_EQ(log_, (std::vector<std::string>{"game gate: request 1062 is not handled in the demo (logged once)",
                                              "game gate: request 1007 is not handled in the demo (logged once)"}));
}

// The monsters keep away from the elder: a player standing beside him for ten minutes is never bitten
// and no monster comes within three cells of him. Nor does one ever stand on the second player or the
// trader, who stand among them.
TEST_F(DemoPlayTest, TheMonstersKeepAwayFromTheElderAndOffTheOtherFigures) {
    std::vector<DemoCell> figures;  // where the creatures that are neither the player nor a monster stand
    for (const Frame& frame : Frames(play_.Enter())) {
        const auto isMonster = [&](const DemoCreature& m) { return m.id == frame.header.Recog; };
        if (frame.header.Ident == msgid::kTurn && frame.header.Recog != play_.Player().id &&
            std::none_of(play_.Monsters().begin(), play_.Monsters().end(), isMonster))
            figures.push_back({frame.header.Param, frame.header.Tag});
    }
    ASSERT_EQ(figures.size(), 3u) << "the elder, the trader and the second player";
    for (uint32_t t = kStart; t <= kStart + 600000; t += 100) {
        for (const Frame& frame : Frames(play_.Tick(t)))
            ASSERT_FALSE(frame.header.Ident == 31 && frame.header.Recog == play_.Player().id) << "bitten at " << t - kStart;
        for (const DemoCreature& monster : play_.Monsters()) {
            const int apart = std::max(std::abs(monster.cell.x - kDemoNpcCell.x), std::abs(monster.cell.y - kDemoNpcCell.y));
            ASSERT_GT(apart, 3) << monster.cell.x << "," << monster.cell.y;
            ASSERT_EQ(std::count(figures.begin(), figures.end(), monster.cell), 0)
                << "on a figure at " << monster.cell.x << "," << monster.cell.y << " after " << t - kStart << " ms";
        }
    }
    EXPECT_EQ(play_.Player().hp, play_.Player().maxHp);
}

TEST_F(DemoPlayTest, EnteringShowsTheFirstAttackModeAndCtrlHMovesItOnInsteadOfEchoingIt) {
    const std::vector<Frame> entered = Frames(play_.Enter());
    const auto mode = std::find_if(entered.begin(), entered.end(), [](const Frame& f) { return f.header.Ident == 20040; });
    ASSERT_NE(mode, entered.end());
    EXPECT_EQ(DecodeBodyText(mode->body), GbkText(u8"攻击模式:全体攻击模式]"));
    std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kChatLine), "@AttackMode"));
    ASSERT_EQ(Idents(frames), (std::vector<int>{20040, 99}));
    EXPECT_EQ(DecodeBodyText(frames[0].body), GbkText(u8"攻击模式:和平攻击模式]"));
    EXPECT_EQ(DecodeBodyText(frames[1].body), GbkText(u8"已改为和平攻击模式"));
    frames = Frames(play_.Request(DemoHeader(reqid::kChatLine), "@AttackMode"));
    EXPECT_EQ(DecodeBodyText(frames[0].body), GbkText(u8"攻击模式:编组攻击模式]"));
    // Every mode fits the screen in the normal font (6 px a byte): its name on the bar from x 694 and
    // the system line from x 650, each up to the right edge at 800.
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(mode);
        frames = Frames(play_.Request(DemoHeader(reqid::kChatLine), "@AttackMode"));
        const std::string bar = DecodeBodyText(frames[0].body);
        EXPECT_LE(6 * ("[" + bar.substr(bar.find(':') + 1)).size(), 800u - 694u);
        EXPECT_LE(6 * DecodeBodyText(frames[1].body).size(), 800u - 650u);
    }
}

TEST_F(DemoPlayTest, TheNpcsShopSellsBuysAtHalfThePriceAndKeepsItems) {
    play_.Enter();
    const auto request = [&](uint16_t ident, int32_t serial, const std::string& body = {}, int32_t series = 0) {
        return Frames(play_.Request(DemoHeader(ident, 200001, serial & 0xFFFF, serial >> 16, series), body));
    };
    std::vector<Frame> frames = request(reqid::kNpcDialogChoice, 0, "@buy");
    ASSERT_EQ(Idents(frames), (std::vector<int>{643, 645}));
    const std::string goods = DecodeBodyText(frames[1].body);
    EXPECT_EQ(std::count(goods.begin(), goods.end(), '/'), static_cast<long>(kDemoShopItemCount));
    const auto sword = Record<135>(goods.substr(0, goods.find('/')));
    EXPECT_EQ(std::string(sword.begin() + 1, sword.begin() + 1 + sword[0]), GbkText(DemoItems()[0].name));
    EXPECT_EQ(I32(sword, 75), 100) << "the price";

    // Goods number 12 (page 1, first entry): the sword comes into the bag and costs 100 of 500.
    frames = request(reqid::kItemBuy, 12, GbkText(DemoItems()[0].name), 1);
    ASSERT_EQ(Idents(frames), (std::vector<int>{200, 650}));
    EXPECT_EQ(frames[1].header.Recog, 400);
    const int32_t bought = I32(Record<88>(frames[0].body), 0);
    EXPECT_EQ(Idents(request(reqid::kItemBuy, 12, {}, 5)), std::vector<int>{651}) << "not enough gold";

    frames = request(reqid::kSellPriceQuery, bought);
    ASSERT_EQ(Idents(frames), std::vector<int>{647});
    EXPECT_EQ(frames[0].header.Recog, 50);
    frames = request(reqid::kItemSell, bought);
    ASSERT_EQ(Idents(frames), (std::vector<int>{648, msgid::kChatLineFirst}));
    EXPECT_EQ(frames[0].header.Recog, 450);
    EXPECT_NE(DecodeBodyText(frames[1].body).find(GbkText(DemoItems()[0].name) + GbkText(u8"，付给你50金币")), std::string::npos)
        << "the chat board tells the sale";
    EXPECT_EQ(Idents(request(reqid::kItemSell, bought)), std::vector<int>{649}) << "sold already";

    // The storage shows what the elder keeps: nothing, then the potion stored.
    frames = request(reqid::kNpcDialogChoice, 0, "@storage");
    ASSERT_EQ(Idents(frames), (std::vector<int>{643, 704}));
    EXPECT_TRUE(frames[1].body.empty());
    const int32_t potion = I32(Record<88>(request(reqid::kItemBuy, 15, {}, 1)[0].body), 0);
    EXPECT_EQ(Idents(request(reqid::kItemStore, potion)), std::vector<int>{701});
    frames = request(reqid::kNpcDialogChoice, 0, "@storage");
    ASSERT_EQ(Idents(frames), (std::vector<int>{643, 704}));
    EXPECT_EQ(std::count(frames[1].body.begin(), frames[1].body.end(), '/'), 1);
    EXPECT_EQ(I32(Record<88>(frames[1].body.substr(0, frames[1].body.find('/'))), 0), potion);
    frames = request(reqid::kItemTakeBack, potion);
    ASSERT_EQ(Idents(frames), (std::vector<int>{200, 705}));
    EXPECT_EQ(frames[1].header.Recog, potion);
    EXPECT_EQ(frames[1].header.Param, 1);
    EXPECT_EQ(Idents(request(reqid::kItemTakeBack, potion)), std::vector<int>{706});

    // 取回 shows the lost equipment he keeps, its first page.
    frames = request(reqid::kNpcDialogChoice, 0, "@getback");
    ASSERT_EQ(Idents(frames), (std::vector<int>{643, 688}));
    EXPECT_EQ(frames[1].header.Param, 1);
    const std::string lost = DecodeBodyText(frames[1].body);
    EXPECT_EQ(std::count(lost.begin(), lost.end(), '/'), 4);
}

// A stack sold to the elder pays for its count: the ore the player starts with, half the price of one
// for each piece, in the asked price, the gold and the chat board's line.
TEST_F(DemoPlayTest, AStackSoldToTheElderPaysForItsCount) {
    const std::vector<Frame> entry = Frames(play_.Enter());
    const std::string bag = entry[5].body;
    int32_t ore = 0;
    for (size_t at = 0, bar; (bar = bag.find('/', at)) != std::string::npos; at = bar + 1) {
        const auto item = Record<88>(bag.substr(at, bar - at));
        if (item[4] == kDemoOreItem) ore = I32(item, 0);
    }
    ASSERT_NE(ore, 0);
    const int32_t paid = DemoItems()[kDemoOreItem - 1].columns[DemoItem::kPriceColumn] / 2 * kDemoOreCount;
    const auto request = [&](uint16_t ident) {
        return Frames(play_.Request(DemoHeader(ident, 200001, ore & 0xFFFF, ore >> 16), {}));
    };
    std::vector<Frame> frames = request(reqid::kSellPriceQuery);
    ASSERT_EQ(Idents(frames), std::vector<int>{msgid::kSellPrice});
    EXPECT_EQ(frames[0].header.Recog, paid);
    frames = request(reqid::kItemSell);
    ASSERT_EQ(Idents(frames), (std::vector<int>{msgid::kSold, msgid::kChatLineFirst}));
    EXPECT_EQ(frames[0].header.Recog, 500 + paid);
    EXPECT_NE(DecodeBodyText(frames[1].body).find(GbkText(u8"付给你") + std::to_string(paid) + GbkText(u8"金币")),
              std::string::npos);
}

// The shop sells for 元宝: the player starts with enough for the chest and its key (the entry names
// the four currencies in Chinese), each purchase tells the new amount, and an entry that costs more
// than is left is refused with the shop's message and nothing comes into the bag.
TEST_F(DemoPlayTest, TheShopSellsForGameGoldAndRefusesWhatThePlayerCannotPay) {
    const std::vector<Frame> entry = Frames(play_.Enter());
    const auto amounts = std::find_if(entry.begin(), entry.end(), [](const Frame& f) { return f.header.Ident == msgid::kCurrencyNames; });
    ASSERT_NE(amounts, entry.end());
    EXPECT_EQ(amounts->header.Recog, 600) << "the game gold the player enters with";
    EXPECT_EQ(DecodeBodyText(amounts->body), GbkText(u8"元宝\r积分\r金刚石\r灵符")) << "the four currencies' names";
    const auto buy = [&](int stdIndex) {
        return Frames(play_.Request(DemoHeader(reqid::kShopBuy), GbkText(DemoItems()[size_t(stdIndex) - 1].name)));
    };
    struct Case {
        int stdIndex;
        std::vector<int> idents;
        int32_t left;
    };
    for (const Case& c : {Case{kDemoChestItem, {200, 55}, 100}, Case{kDemoChestKeyItem, {200, 55}, 0},
                          Case{kDemoSwordItem, {9003}, 0}, Case{kDemoPotionItem, {9003}, 0}}) {
        SCOPED_TRACE(c.stdIndex);
        const std::vector<Frame> frames = buy(c.stdIndex);
        ASSERT_EQ(Idents(frames), c.idents);
        if (frames.back().header.Ident == msgid::kCurrencyNames) {
            EXPECT_EQ(frames.back().header.Recog, c.left);
        } else {
            EXPECT_EQ(DecodeBodyText(frames[0].body), GbkText(u8"您的元宝不足，无法购买此商品。"));
        }
    }
}

// The wheel's prize taken is the one the wheel shows: the centre's while the wheel has not spun (it
// stands highlighted when the chest opens), after a spin the one the gate named for the wheel to stop on.
TEST(DemoPlayChestTest, TheWheelGivesThePrizeItShows) {
    for (const bool spun : {false, true}) {
        SCOPED_TRACE(spun ? "after a spin" : "without a spin");
        DemoPlay play{GbkText(u8"术士"), 1, kStart, [](const std::string&) {}};
        play.Enter();
        const auto buy = [&](int stdIndex) {
            const std::vector<Frame> frames =
                Frames(play.Request(DemoHeader(reqid::kShopBuy), GbkText(DemoItems()[size_t(stdIndex) - 1].name)));
            return I32(Record<88>(frames.at(0).body), 0);
        };
        const int32_t chest = buy(kDemoChestItem), key = buy(kDemoChestKeyItem);
        const std::vector<Frame> opened = Frames(play.Request(DemoHeader(reqid::kChestKey, chest), std::to_string(key)));
        ASSERT_EQ(Idents(opened), (std::vector<int>{msgid::kChestWheelList, msgid::kChestWheelPrize, msgid::kChestWheelOpened}));
        // The centre's record (kind 2) and the serial the wheel stops on after a spin.
        int32_t centre = 0;
        const std::string list = opened[0].body;
        for (size_t at = 0, bar; (bar = list.find('/', at)) != std::string::npos; at = bar + 1) {
            const std::array<uint8_t, 444> record = Record<444>(list.substr(at, bar - at));
            if (I32(record, 8) == 2) centre = I32(record, 48 + 136);
        }
        ASSERT_NE(centre, 0);
        if (spun) play.Request(DemoHeader(reqid::kChestWheelSpin, 1), {});
        const std::vector<Frame> taken = Frames(play.Request(DemoHeader(reqid::kChestWheelFinish), {}));
        ASSERT_EQ(Idents(taken), (std::vector<int>{msgid::kItemUseAccepted, msgid::kAddItem}));
        EXPECT_EQ(I32(Record<88>(taken[1].body), 0), spun ? opened[1].header.Recog : centre);
    }
}

// The client's standard item list read from the demo's items, as the demo folder writes it.
void LoadDemoStandardItems() {
    std::string table;
    for (size_t i = 0; i < DemoItems().size(); ++i)
        table += StdItemLine(int(i), GbkText(DemoItems()[i].name), DemoItems()[i].columns) + "\r\n";
    ItemTables.StdItemTable = ParseStdItemList(table);
}

// The demo's items are plain ones: no item's hint in the bag tells of luck, curse, strength or
// holiness.
TEST(DemoPlayItemsTest, NoItemsHintTellsOfLuckCurseStrengthOrHoliness) {
    LoadDemoStandardItems();
    for (size_t i = 0; i < DemoItems().size(); ++i) {
        SCOPED_TRACE(text::GbkToUtf8(GbkText(DemoItems()[i].name)));
        TClientItem item;
        ASSERT_TRUE(ClientItemFromRecord(DemoItemRecord(1, int(i) + 1, kDemoOneItem), item));
        std::array<std::string, 4> lines;
        bool usable = false;
        DescribeItem(item, 1, {}, lines, usable);
        const std::string hint = text::GbkToUtf8(JoinItemHint(lines));
        ASSERT_FALSE(hint.empty());
        for (const char* word : {"幸运", "诅咒", "强度", "神圣"}) EXPECT_EQ(hint.find(word), std::string::npos) << hint;
    }
    ItemTables.StdItemTable.clear();
}

// Each prize on the wheel is the item the bag shows for the same standard item: its whole standard
// record (weight and the rest) and its durability, so that its hint reads the same in both.
TEST(DemoPlayChestTest, TheWheelsPrizesCarryTheItemsValuesAsTheBagShowsThem) {
    DemoPlay play{GbkText(u8"术士"), 1, kStart, [](const std::string&) {}};
    play.Enter();
    const auto buy = [&](int stdIndex) {
        const std::vector<Frame> frames = Frames(play.Request(DemoHeader(reqid::kShopBuy), GbkText(DemoItems()[size_t(stdIndex) - 1].name)));
        return I32(Record<88>(frames.at(0).body), 0);
    };
    const int32_t chest = buy(kDemoChestItem), key = buy(kDemoChestKeyItem);
    const std::string list = Frames(play.Request(DemoHeader(reqid::kChestKey, chest), std::to_string(key))).at(0).body;
    LoadDemoStandardItems();
    int prizes = 0;
    for (size_t at = 0, bar; (bar = list.find('/', at)) != std::string::npos; at = bar + 1, ++prizes) {
        const std::array<uint8_t, 444> record = Record<444>(list.substr(at, bar - at));
        const TClientItem prize = TClientItem::FromBytes(std::span(record).subspan(48));
        TClientItem inBag;
        const auto stdIndex = std::find_if(DemoItems().begin(), DemoItems().end(),
                                           [&](const DemoItem& item) { return GbkText(item.name) == prize.Std.Name(); });
        ASSERT_NE(stdIndex, DemoItems().end()) << prize.Std.Name();
        ASSERT_TRUE(ClientItemFromRecord(DemoItemRecord(prize.Serial(), int(stdIndex - DemoItems().begin()) + 1, kDemoOneItem), inBag));
        SCOPED_TRACE(text::GbkToUtf8(prize.Std.Name()));
        EXPECT_EQ(prize.Std.Bytes(), inBag.Std.Bytes());
        EXPECT_EQ(prize.Std.Weight(), DemoItems()[size_t(stdIndex - DemoItems().begin())].columns[2]);
        EXPECT_EQ(std::pair(prize.Durability(), prize.MaxDurability()), std::pair(inBag.Durability(), inBag.MaxDurability()));
        EXPECT_GT(prize.MaxDurability(), 0);
        EXPECT_EQ(prize.ItemValue(1), kDemoOneItem) << "one item, as the bag counts it";
    }
    ItemTables.StdItemTable.clear();
    EXPECT_EQ(prizes, 9);
}

// A right click on the player's own lost record redeems it: the item comes into the bag and the page
// comes again without the record. Another's record, one redeemed already and an unknown one bring
// nothing.
TEST_F(DemoPlayTest, TheOwnLostRecordIsRedeemedIntoTheBagOnce) {
    play_.Enter();
    const auto redeem = [&](int32_t serial) { return Frames(play_.Request(DemoHeader(reqid::kLostItemRedeem, 0, serial, serial, 1), {})); };
    const std::vector<Frame> redeemed = redeem(9002);
    ASSERT_EQ(Idents(redeemed), (std::vector<int>{200, 688}));
    EXPECT_EQ(Record<88>(redeemed[0].body)[4], kDemoRobeItem);
    std::vector<int32_t> listed;
    const std::string list = DecodeBodyText(redeemed[1].body);
    for (size_t at = 0, bar; (bar = list.find('/', at)) != std::string::npos; at = bar + 1)
        listed.push_back(I32(Record<112>(list.substr(at, bar - at)), 0));
    EXPECT_EQ(listed, (std::vector<int32_t>{9001, 9003, 9004, 9005})) << "the page without the record";
    for (int32_t serial : {9002, 9001, 4711}) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(Idents(redeem(serial)), std::vector<int>{99}) << "a system line, nothing into the bag";
    }
}

// The lost equipment is paged four records a page: two pages of five, one once the own record is
// redeemed, and a page past the last shows the last.
TEST_F(DemoPlayTest, TheLostItemsHaveAsManyPagesAsTheirRecordsFill) {
    play_.Enter();
    const auto page = [&](int32_t n) {
        const std::vector<Frame> frames = Frames(play_.Request(DemoHeader(reqid::kLostItemPage, 0, n), {}));
        EXPECT_EQ(Idents(frames), std::vector<int>{msgid::kLostItems});
        const std::string list = DecodeBodyText(frames.at(0).body);
        return std::array<int32_t, 3>{frames[0].header.Param, frames[0].header.Tag, int32_t(std::count(list.begin(), list.end(), '/'))};
    };
    EXPECT_EQ(page(1), (std::array<int32_t, 3>{1, 2, 4}));
    EXPECT_EQ(page(2), (std::array<int32_t, 3>{2, 2, 1}));
    const std::vector<Frame> redeemed = Frames(play_.Request(DemoHeader(reqid::kLostItemRedeem, 0, 9002, 9002, 1), {}));
    ASSERT_EQ(Idents(redeemed), (std::vector<int>{200, 688}));
    EXPECT_EQ(redeemed[1].header.Tag, 1) << "four records left fill one page";
    EXPECT_EQ(page(2), (std::array<int32_t, 3>{1, 1, 4})) << "no empty page";
}

// The sword the trader puts into a done deal is the player's at the elder's: it has a price, sells
// and is stored; what the player gave in the deal is his no more.
TEST_F(DemoPlayTest, TheTradersSwordFromADoneDealSellsAndIsStoredAndTheGivenItemIsGone) {
    const std::vector<Frame> entry = Frames(play_.Enter());
    const int32_t given = I32(Record<88>(entry[5].body.substr(0, entry[5].body.find('/'))), 0);
    const auto npc = [&](uint16_t ident, int32_t serial) {
        return Frames(play_.Request(DemoHeader(ident, 200001, serial & 0xFFFF, serial >> 16), {}));
    };
    play_.Request(DemoHeader(reqid::kDealRequest), {});
    play_.Tick(kStart + 1000);
    const std::vector<int> ticked = Idents(Frames(play_.Tick(kStart + 4000)));
    EXPECT_EQ(std::count(ticked.begin(), ticked.end(), msgid::kDealPeerItemAdded), 1) << "the sword put up";
    play_.Request(DemoHeader(reqid::kDealAddItem, given), "potion");
    const std::vector<Frame> done = Frames(play_.Request(DemoHeader(reqid::kDealConfirm), {}));
    ASSERT_EQ(Idents(done),
              (std::vector<int>{msgid::kDealDone, msgid::kAddItem, msgid::kChatLineFirst, msgid::kChallengeAsked}));
    EXPECT_NE(DecodeBodyText(done[2].body).find(GbkText(DemoItems()[0].name)), std::string::npos) << "the chat board names the sword";
    const int32_t sword = I32(Record<88>(done[1].body), 0);

    std::vector<Frame> frames = npc(reqid::kSellPriceQuery, sword);
    ASSERT_EQ(Idents(frames), std::vector<int>{msgid::kSellPrice});
    EXPECT_EQ(frames[0].header.Recog, 50) << "half the sword's price";
    EXPECT_EQ(Idents(npc(reqid::kItemStore, sword)), std::vector<int>{msgid::kStored});
    EXPECT_EQ(Idents(npc(reqid::kItemTakeBack, sword)), (std::vector<int>{msgid::kAddItem, msgid::kTakenBack}));
    EXPECT_EQ(Idents(npc(reqid::kItemSell, sword)), (std::vector<int>{msgid::kSold, msgid::kChatLineFirst}));
    EXPECT_TRUE(npc(reqid::kSellPriceQuery, given).empty()) << "the given potion is the trader's";
    EXPECT_EQ(Idents(npc(reqid::kItemSell, given)), std::vector<int>{msgid::kSellRefused});
}

// Closing the own stall, by its button or by setting it up anew, gives back what is still on it, a
// stack whole; what the second player buys leaves the stall, its price comes into the gold, and it
// stays sold.
TEST_F(DemoPlayTest, ClosingTheStallGivesBackWhatIsStillOnIt) {
    const std::vector<Frame> entry = Frames(play_.Enter());
    std::string bag = entry[5].body;
    std::vector<std::array<uint8_t, 88>> items;
    for (size_t at = 0, bar; (bar = bag.find('/', at)) != std::string::npos; at = bar + 1)
        items.push_back(Record<88>(bag.substr(at, bar - at)));
    const auto offer = [&](const std::array<uint8_t, 88>& item) {
        return Idents(Frames(play_.Request(DemoHeader(reqid::kStall, I32(item, 0), 0, 50), {})));
    };
    const auto oreItem = std::find_if(items.begin(), items.end(), [](const auto& r) { return r[4] == kDemoOreItem; });
    ASSERT_NE(oreItem, items.end());
    const std::array<uint8_t, 88> ore = *oreItem;
    for (const auto& close : {DemoHeader(reqid::kStallClose), DemoHeader(reqid::kStall, 0, 0, 0, 1)}) {
        SCOPED_TRACE(close.ident);
        EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kStall, 0, 0, 0, 1), {}))), std::vector<int>{5065});
        EXPECT_EQ(offer(items[0]), std::vector<int>{5065});
        EXPECT_EQ(offer(ore), std::vector<int>{5065});
        const std::vector<Frame> back = Frames(play_.Request(close, {}));
        ASSERT_GE(back.size(), 2u);
        const std::vector<int> idents = Idents(back);
        EXPECT_EQ(std::vector<int>(idents.begin(), idents.begin() + 2), (std::vector<int>{200, 200}));
        EXPECT_EQ(I32(Record<88>(back[0].body), 0), I32(items[0], 0));
        EXPECT_EQ(I32(Record<88>(back[1].body), 0), I32(ore, 0));
        EXPECT_EQ(Record<88>(back[1].body), ore) << "the stack comes back whole";
    }
    EXPECT_EQ(offer(items[0]), std::vector<int>{5065});
    const std::vector<Frame> sale = Frames(play_.Request(DemoHeader(reqid::kStall, 0, 0, 0, 2), "stall"));
    ASSERT_EQ(Idents(sale), (std::vector<int>{202, 653, 99}));
    EXPECT_EQ(I32(Record<88>(sale[0].body), 0), I32(items[0], 0)) << "the item leaves the stall";
    EXPECT_EQ(sale[1].header.Recog, 500 + 50) << "the price comes into the gold";
    EXPECT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kStallClose), {}))), std::vector<int>{msgid::kChatLineFirst})
        << "the sold item stays sold; the chat board says the stall is closed";
}

// The gold the player leaves in a done deal is gone from what a later sale from the stall adds to.
TEST_F(DemoPlayTest, TheStallsPaymentAddsToTheGoldTheDealLeft) {
    const std::vector<Frame> entry = Frames(play_.Enter());
    const int32_t serial = I32(Record<88>(entry[5].body.substr(0, entry[5].body.find('/'))), 0);
    play_.Request(DemoHeader(reqid::kDealRequest), {});
    ASSERT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kDealGold, 100), {}))), std::vector<int>{msgid::kDealOwnGold});
    play_.Request(DemoHeader(reqid::kDealConfirm), {});
    play_.Request(DemoHeader(reqid::kStall, 0, 0, 0, 1), {});
    ASSERT_EQ(Idents(Frames(play_.Request(DemoHeader(reqid::kStall, serial, 0, 50), {}))), std::vector<int>{5065});
    const std::vector<Frame> sale = Frames(play_.Request(DemoHeader(reqid::kStall, 0, 0, 0, 2), "stall"));
    ASSERT_EQ(Idents(sale), (std::vector<int>{202, 653, 99}));
    EXPECT_EQ(sale[1].header.Recog, 500 - 100 + 50);
}

// A brew spends the ingredients and answers with the desk's close, two jars of wine into the bag and
// a line on the chat board. The invitation takes two different jars of wine from the bag, once; the
// same jar twice, another item or a spent jar gets the elder's question for his wine.
TEST_F(DemoPlayTest, TheBrewYieldsTwoJarsOfWineWhichTheInvitationTakesOnce) {
    constexpr int32_t kElder = 200001;
    play_.Enter();
    std::vector<int32_t> ingredients;
    for (const Frame& f : Frames(play_.Request(DemoHeader(reqid::kNpcDialogChoice, kElder), "@brew")))
        if (f.header.Ident == msgid::kAddItem) ingredients.push_back(I32(Record<88>(f.body), 0));
    ASSERT_EQ(ingredients.size(), 7u);
    std::string body;
    for (int32_t serial : ingredients) body += (body.empty() ? "" : "/") + std::to_string(serial);
    const std::vector<Frame> brewed = Frames(play_.Request(DemoHeader(reqid::kMakeWineItems), body));
    ASSERT_EQ(Idents(brewed),
              (std::vector<int>{msgid::kBrewDone, msgid::kAddItem, msgid::kAddItem, msgid::kChatLineFirst}));
    EXPECT_EQ(brewed[0].header.Param, 0) << "the wine desk's mode";
    const int32_t first = I32(Record<88>(brewed[1].body), 0), second = I32(Record<88>(brewed[2].body), 0);
    EXPECT_EQ(Record<88>(brewed[1].body)[4], kDemoWineItem);
    EXPECT_NE(first, second);

    const auto offer = [&](int32_t a, int32_t b) {
        const std::string jars = std::to_string(kElder) + "/" + std::to_string(a) + "/" + std::to_string(b);
        return Frames(play_.Request(DemoHeader(reqid::kPleaseDrink), jars));
    };
    const auto asked = [](const std::vector<Frame>& frames) {
        return frames.size() == 1 && DecodeBodyText(frames[0].body) == GbkText(u8"你给我的酒在哪呢？");
    };
    EXPECT_TRUE(asked(offer(first, first))) << "one jar twice";
    EXPECT_TRUE(asked(offer(first, ingredients[0]))) << "grain, spent";
    const std::vector<Frame> drunk = offer(first, second);
    ASSERT_FALSE(drunk.empty());
    EXPECT_EQ(drunk[0].header.Ident, msgid::kDrinkInvitationAccepted);
    EXPECT_TRUE(asked(offer(first, second))) << "the jars are drunk";
}

// The trader puts up his sword by the world's clock, 3 s after the deal opens (its first tick, as the
// gate ticks every 50 ms), not at the player's offer, also when the clock passes 2^31 or wraps at 2^32
// in between; a deal called off before that gets no sword.
TEST(DemoTraderTest, TheTraderPutsUpHisSwordThreeSecondsAfterTheDealOpens) {
    const DemoTrader::Board NoBoard = [](const std::string&) { return std::string(); };
    for (uint32_t boundary : {0x80000000u, 0u}) {
        SCOPED_TRACE(boundary);
        const uint32_t start = boundary - 21500;
        int32_t gold = 500, earlyGold = 500;
        DemoTrader trader(gold, start, {}, NoBoard);
        const auto swords = [](const std::string& out) {
            int n = 0;
            for (const Frame& f : Frames(out)) n += f.header.Ident == msgid::kDealPeerItemAdded;
            return n;
        };
        ASSERT_FALSE(trader.Tick(start + 20000).empty()) << "he asks";
        EXPECT_EQ(Idents(Frames(trader.Request(DemoHeader(reqid::kDealAccept), DemoTrader::Name()))),
                  std::vector<int>{msgid::kDealOpened});
        EXPECT_EQ(swords(trader.Tick(start + 20000)), 0) << "the deal's first tick";
        EXPECT_EQ(swords(trader.Request(DemoHeader(reqid::kDealAddItem, 7), "ring")), 0) << "not at the offer";
        EXPECT_EQ(swords(trader.Tick(start + 22999)), 0);
        EXPECT_EQ(swords(trader.Tick(start + 23000)), 1) << "past the boundary";
        EXPECT_EQ(swords(trader.Tick(start + 30000)), 0) << "once";

        DemoTrader early(earlyGold, start, {}, NoBoard);
        early.Tick(start + 20000);
        early.Request(DemoHeader(reqid::kDealAccept), DemoTrader::Name());
        early.Tick(start + 21000);
        EXPECT_EQ(Idents(Frames(early.Request(DemoHeader(reqid::kDealCancel), {}))), std::vector<int>{msgid::kDealCancelled});
        EXPECT_EQ(swords(early.Tick(start + 25000)), 0) << "the deal is gone";
    }
}

TEST(DemoPlayLooksTest, TheMageWearsTheLongRobeAndCarriesTheStaff) {
    for (int sex : {0, 1}) {
        DemoPlay mage(GbkText(u8"术士"), sex, kStart, {}, kDemoMageJob);
        const int32_t feature = mage.Player().feature;
        EXPECT_EQ((feature >> 8) & 0xFF, kDemoStaffCode) << sex;
        EXPECT_EQ((feature >> 24) & 0xFF, kDemoMageDressCode) << sex;
        DemoPlay warrior(GbkText(u8"勇者"), sex, kStart, {}, 0);
        EXPECT_EQ((warrior.Player().feature >> 8) & 0xFF, kDemoWeaponCode) << sex;
    }
}

}  // namespace
}  // namespace vq::tools
