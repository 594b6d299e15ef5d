// Map, world and system messages through the decoder: entering play, chat and system lines with the
// black list, emotes, money and experience, the options read, and the server's actions on the local
// machine kept inside their folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/social/GuildWindow.h"
#include "platform/os/OpenUrl.h"
#include "support/DialogFormScope.h"
#include "support/TestActorIds.h"
#include "world/ClEvent.h"
#include "world/ItemSlots.h"
#include "world/DrawScrn.h"
#include "world/MShareAssistant.h"
#include "world/MShareCharacter.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

using vq::test::kPlayer;
constexpr int32_t kSpeaker = 2;

// Puts a form in play with one other creature and records program starts instead of carrying them
// out.
class WorldMessagesTest : public test::MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        // The starter reports success, so the form goes on as if the program had been started.
        os::SetProgramStarter([this](const std::vector<std::string>& argv) {
            started_.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The starter holds a pointer to this fixture, so it is taken out before the fixture goes.
        os::SetProgramStarter(nullptr);
        MainFormGate::TearDown();
    }

    // A form in play: the player and one speaking creature.
    TfrmMain& InPlay() {
        TfrmMain& form = MakeForm({}, 0);
        form.DecodePacket(test::Payload({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 1, 0})));
        form.DecodePacket(test::Payload({10, kSpeaker, 12, 10, 2}, test::Record({0, 0, 0, 0, 0})));
        // The name is set straight on the actor, because the black list is matched against the
        // speaker's name and the tests need a known one.
        form.PlayScene().FindActorById(kSpeaker)->UserName = "Talker";
        return form;
    }

    std::vector<std::string> ChatTexts(TfrmMain& form) {
        std::vector<std::string> texts;
        for (const auto& line : form.DrawScreen().ChatLines) texts.push_back(line.Text);
        return texts;
    }

    // The board keeps a colour's low three bytes, the first and third exchanged.
    static uint32_t Board(uint32_t color) { return (color & 0xFF00u) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF); }

    // One entry for each program start, holding its whole argument list.
    std::vector<std::vector<std::string>> started_;
};

}  // namespace

TEST_F(WorldMessagesTest, EnteringPlaySendsTheClearRequestAndShowsTheFeeLine) {
    // Both days and hours are set, yet a single line is expected: the one for the monthly plan.
    LoginStage.FeeDaysIp = 3;
    LoginStage.FeeHoursIp = 5;
    TfrmMain& form = MakeForm();
    // The gate plays a script: it sends message 50 and then waits for the form's request 81.
    // Pumping until the script is done lets both sides take their turns.
    gate_.Run(test::FakeGate::Login,
              {test::SendMessage(Header(50, kPlayer, 20, 21, 4), test::Record({0, 0, 1})), test::ExpectRequest(81)});
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_TRUE(gate_.Failures().empty());
    ASSERT_NE(Actors.PlayerActor, nullptr);
    EXPECT_EQ(form.DrawScreen().CurrentScene(), &form.PlayScene());
    EXPECT_TRUE(GroupGuild.AllowGroup);
    EXPECT_EQ(ChatTexts(form), std::vector<std::string>{GbkText(u8"您当前通过包月IP 充值.")});
}

TEST_F(WorldMessagesTest, ChatLinesAreFilteredBySpeakerAndBlackList) {
    test::DialogFormScope dialogs;
    TfrmMain& form = InPlay();
    TDrawScreen& screen = form.DrawScreen();
    // The entry is in small letters and the speaker is "Talker", so the match must ignore case.
    // The list is emptied after one blocked line so that the cases below are judged by speaker and
    // text alone.
    Chat.BlackList = {"talker"};
    form.DecodePacket(test::Payload({100, kSpeaker, 0x0102}, "blocked"));
    Chat.BlackList.clear();
    struct Case {
        uint16_t ident;
        int32_t id;
        const char* text;
        bool shown;
    };
    // Id 77 belongs to no creature in play. A 101 line from it is dropped, while a 103 line is
    // shown although its speaker is away. The empty 102 text adds no line.
    const Case cases[] = {
        {100, kSpeaker, "in view", true},    {101, 77, "out of view", false}, {103, 77, "seller away", true},
        {104, kSpeaker, "guild", true},      {6056, kSpeaker, "extra", true}, {102, kSpeaker, "", false},
    };
    for (const Case& c : cases) form.DecodePacket(test::Payload({c.ident, c.id, 0x0102}, c.text));
    // The expected texts are gathered in sending order, so the comparison checks the order as well
    // as the choice. "blocked" is missing from them, which also proves the black list worked.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.shown) expected.push_back(c.text);
    }
    EXPECT_EQ(ChatTexts(form), expected);
    EXPECT_EQ(dialogs.dlg.Guild().GuildChatLog, std::vector<std::string>{"guild"}) << "guild lines also go to its log";
    // The colours travel in one word: the low byte of 0x0102 is the foreground, palette entry 2,
    // and the high byte is the background, entry 1.
    EXPECT_EQ(screen.ChatLines[0].Foreground, Board(form.PaletteColor(2)));
    EXPECT_EQ(screen.ChatLines[0].Background, Board(form.PaletteColor(1)));

    // 99 goes by its series; series 3 passes its colours the other way round.
    form.DecodePacket(test::Payload({99, kSpeaker, 0x0102, 9, 3}, "board"));
    EXPECT_EQ(screen.ChatLines.back().Foreground, Board(form.PaletteColor(1)));
    // The last field picks the place: 4 the system lines, 0 the scrolling lines, 1 the centre, 2 a
    // countdown. Series 5 goes nowhere, and a system line from the absent 77 is dropped, so each
    // list ends with one entry.
    form.DecodePacket(test::Payload({99, kSpeaker, 0x0102, 9, 4}, "system"));
    form.DecodePacket(test::Payload({99, kSpeaker, 0x0102, 9, 0}, "scroll"));
    form.DecodePacket(test::Payload({99, kSpeaker, 0x0102, 9, 1}, "centre"));
    // For a countdown the fourth field is the number of seconds, here 30.
    form.DecodePacket(test::Payload({99, kSpeaker, 0x0102, 30, 2}, "count"));
    form.DecodePacket(test::Payload({99, kSpeaker, 0x0102, 9, 5}, "nothing"));
    form.DecodePacket(test::Payload({99, 77, 0x0102, 9, 4}, "away"));
    ASSERT_EQ(screen.SystemLines.size(), 1u);
    EXPECT_EQ(screen.SystemLines[0].Text, "system");
    ASSERT_EQ(screen.ScrollingLines.size(), 1u);
    // The scrolling and centre lines keep the bare palette indexes, 2 and 1, rather than colours.
    EXPECT_EQ(screen.ScrollingLines[0].TextColor, 2);
    ASSERT_EQ(screen.CenterMessages.size(), 1u);
    EXPECT_EQ(screen.CenterMessages[0].OutlineColor, 1);
    ASSERT_EQ(screen.Countdowns.size(), 1u);
    EXPECT_EQ(screen.Countdowns[0]->Seconds, 30);
    // Series 12 removes the countdown that series 2 started.
    form.DecodePacket(test::Payload({99, kSpeaker, 0, 0, 12}, "count"));
    EXPECT_TRUE(screen.Countdowns.empty());

    // An empty 6056 empties the second line list.
    screen.ChatPlainLines = {"a", "b"};
    form.DecodePacket(test::Payload({6056, kSpeaker}));
    EXPECT_TRUE(screen.ChatPlainLines.empty());
}

TEST_F(WorldMessagesTest, SaidTextsWithEmotes) {
    TfrmMain& form = InPlay();
    TActor& speaker = *form.PlayScene().FindActorById(kSpeaker);
    // A number after "~~" starts that emote, and nothing is said above the speaker's head. The
    // chat list still gets the whole text, marker included.
    form.DecodePacket(test::Payload({40, kSpeaker, 0x0102}, "hello~~7"));
    EXPECT_TRUE(speaker.EmoteOn);
    EXPECT_EQ(speaker.EmoteIndex, 7);
    EXPECT_TRUE(speaker.SayLines[0].empty());

    // The flag is lowered by hand so that the loop can tell whether a text raised it again.
    speaker.EmoteOn = false;
    // Letters, nothing at all or a negative number after the marker make no emote, and the text is
    // spoken as it stands.
    for (const char* text : {"hi~~x", "hi~~", "hi~~-3"}) {
        form.DecodePacket(test::Payload({40, kSpeaker, 0x0102}, text));
        EXPECT_FALSE(speaker.EmoteOn) << text;
        EXPECT_EQ(speaker.SayLines[0], text);
    }
    Chat.BlackList = {"TALKER"};
    form.DecodePacket(test::Payload({40, kSpeaker, 0x0102}, "quiet"));
    form.DecodePacket(test::Payload({40, 77, 0x0102}, "from afar"));
    // Neither text reaches the speaker: the first is blocked by the black list, again whatever the
    // case, and the second comes from an id without an actor. The second still enters the chat
    // list, as the next check shows.
    EXPECT_EQ(speaker.SayLines[0], "hi~~-3");
    EXPECT_EQ(ChatTexts(form), (std::vector<std::string>{"hello~~7", "hi~~x", "hi~~", "hi~~-3", "from afar"}));
}

TEST_F(WorldMessagesTest, ExperienceLevelGoldAndBagValues) {
    TfrmMain& form = InPlay();
    TActor& player = *Actors.PlayerActor;
    // With the filter on, a gain of 2000 is silent and one of 2001 is announced, so the limit
    // itself counts as small.
    Assistant.ExpFiltrate = true;
    form.DecodePacket(test::Payload({44, 5000, 2000, 0}));
    form.DecodePacket(test::Payload({44, 7001, 2001, 0}));
    EXPECT_EQ(ChatTexts(form), std::vector<std::string>{"2001" + GbkText(u8" 经验值增加.")});
    // The message carries the new total beside the gain, and the total is stored as it is, not
    // added up.
    EXPECT_EQ(player.Abil.Exp, 7001u);

    player.Gold = 100;
    // Gold is sent as a total and the line gives the difference. A total of 100 over 100 says
    // nothing; 150 over 100 says 50.
    form.DecodePacket(test::Payload({653, 100, 5, 1}));
    form.DecodePacket(test::Payload({653, 150, 5, 1}));
    // Only the low word of 0x10007 is the level, which gives 7.
    form.DecodePacket(test::Payload({45, 0, 0x10007}));
    std::vector<std::string> lines;
    for (const auto& line : form.DrawScreen().SystemLines) lines.push_back(line.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"50 " + GbkText(u8"金币增加."), GbkText(u8"升级!")}));
    EXPECT_EQ(player.Gold, 150);
    // The amount comes in two halves, the low word 5 and the high word 1, so it is 1 * 65536 + 5 =
    // 65541.
    EXPECT_EQ(Character.CurrencyAmounts[0], 5u + 65536u) << "the gold message's 元宝";
    EXPECT_EQ(player.Abil.Level, 7);

    // Four names parted by carriage returns pair up with the four numbers of the header: A with 1,
    // B with 2, C with 3 and D with 4.
    form.DecodePacket(test::Payload({55, 1, 2, 3, 4}, "A\rB\rC\rD"));
    // The attribute page's rows 12..15: the third and fourth name, then the first and second.
    std::vector<std::string> rows;
    for (const charwin::TextRow& row : charwin::CurrencyRows()) rows.push_back(row.label + "=" + row.value);
    EXPECT_EQ(rows, (std::vector<std::string>{"C" + GbkText(u8"数") + "=3", "D" + GbkText(u8"数量") + "=4",
                                              "A" + GbkText(u8"数量") + "=1", "B" + GbkText(u8"数量") + "=2"}));
    // The names sent by message 55 do not touch the gold line, which keeps its own wording; 160
    // over 150 says 10.
    form.DecodePacket(test::Payload({653, 160, 0, 0}));
    EXPECT_EQ(form.DrawScreen().SystemLines.back().Text, "10 " + GbkText(u8"金币增加."));

    // A bag value that rises adds a line cut to 39 bytes without splitting a character.
    TClientItem& item = ItemTables.BagSlots[7];
    // The name takes 28 + 2 = 30 bytes, and the tab, the space and three characters bring the line
    // to 38. The closing full stop needs two more bytes, which would make 40, so it is left off
    // whole.
    item.Std.SetName(std::string(28, 'x') + GbkText(u8"剑"));
    item.SetSerial(4242);
    item.SetItemValue(1, 3);
    form.DecodePacket(test::Payload({6031, 4242, 9}));
    // A falling value is stored without a line, so the last line is still the one from the rise to
    // 9.
    form.DecodePacket(test::Payload({6031, 4242, 2}));
    EXPECT_EQ(item.ItemValue(1), 2);
    const std::string& line = form.DrawScreen().SystemLines.back().Text;
    EXPECT_EQ(line, std::string(28, 'x') + GbkText(u8"剑\t 被增加"));
    EXPECT_LE(line.size(), 39u);
}

// A bag stack the server grows (6031) takes its new count wherever it shows, and a count that rose says so
// once: in a bag slot, beyond the full bag's slots, on the mouse, in a waiting drop or use (its slot
// emptied). A count that fell says nothing.
TEST_F(WorldMessagesTest, ABagStacksNewCountShowsWhereverItIsWithOneLine) {
    TfrmMain& form = InPlay();
    TClientItem stack;
    stack.Std.SetName("arrow");
    stack.SetSerial(4242);
    stack.SetItemValue(1, 3);
    struct Case {
        const char* where;
        std::function<TClientItem&()> lay;  // lays the stack there and gives the copy that shows it
    };
    // Each function names TClientItem& as its result. Without that a lambda would return a copy,
    // and the check would read an item that the message never touches.
    const Case cases[] = {
        {"a bag slot", [&]() -> TClientItem& { return ItemTables.BagSlots[7] = stack; }},
        {"beyond the bag's slots", [&]() -> TClientItem& { return ItemTables.BagBeyondSlots.emplace_back(stack); }},
        {"the mouse",
         [&]() -> TClientItem& {
             ItemTables.CarriedItem = {7, stack};
             ItemTables.CarriedItemActive = true;
             return ItemTables.CarriedItem.Item;
         }},
        {"a waiting drop", [&]() -> TClientItem& { return ItemWaits.DroppingItems.emplace_back(stack); }},
        {"a waiting use",
         [&]() -> TClientItem& {
             ItemTables.BagSlots[7] = stack;
             // Clearing the name empties the slot, though the serial stays behind in it. The new
             // count has to reach the copy in use, and the leftover must not cause a second line.
             ItemTables.BagSlots[7].Std.SetName("");
             ItemWaits.ItemInUse = {7, stack};
             return ItemWaits.ItemInUse.Item;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Every place is emptied first, since a stack left over from the case before has the same
        // serial and could take the count or add a line of its own.
        ItemTables.BagSlots[7] = TClientItem{};
        ItemTables.BagBeyondSlots.clear();
        ItemTables.CarriedItem = TMovingItem{};
        ItemTables.CarriedItemActive = false;
        ItemWaits.DroppingItems.clear();
        ItemWaits.ItemInUse = TMovingItem{};
        form.DrawScreen().SystemLines.clear();
        // The result refers to the copy inside its table or list, so it shows what the message
        // wrote there. It must be used before the next round empties that place.
        TClientItem& shown = c.lay();
        form.DecodePacket(test::Payload({6031, 4242, 9}));
        EXPECT_EQ(shown.ItemValue(1), 9);
        std::vector<std::string> lines;
        for (const auto& line : form.DrawScreen().SystemLines) lines.push_back(line.Text);
        EXPECT_EQ(lines, std::vector<std::string>{"arrow" + GbkText(u8"\t 被增加。")});
        form.DecodePacket(test::Payload({6031, 4242, 2}));
        EXPECT_EQ(shown.ItemValue(1), 2);
        // The fall from 9 to 2 changed the count above but left the single line of the rise.
        EXPECT_EQ(form.DrawScreen().SystemLines.size(), 1u);
    }
}

TEST_F(WorldMessagesTest, OptionsAreReadOnceFromTheOptionsFile) {
    // The file is written before the form enters play, so it is in place whenever the options are
    // first read.
    folder_.Write("Vq/Config.ini", "[Setup]\r\nShowBlood=1\r\nShowSixItem=0\r\nAutoPickup=1\r\n");
    TfrmMain& form = InPlay();
    TActor& player = *Actors.PlayerActor;
    form.DecodePacket(test::Payload({42, kPlayer, 0}, "Me"));
    EXPECT_TRUE(player.OptionsLoaded);
    EXPECT_EQ(player.Option.ShowBlood, 1);
    EXPECT_EQ(player.Option.AutoPickup, 1);
    EXPECT_EQ(player.Option.ShowSixItem, 0);
    // Options missing from the file fall back to set values: NoShift is off, while whisper, guild
    // chat, group chat and trade are allowed.
    EXPECT_EQ(player.Option.NoShift, 0);
    for (uint8_t allowed : {player.Option.AllowWhisper, player.Option.AllowGuildChat, player.Option.AllowGroupChat,
                            player.Option.AllowTrade})
        EXPECT_EQ(allowed, 1);

    // The changed file must have no effect: OptionsLoaded is already set on this player, so the
    // same message does not read it again.
    folder_.Write("Vq/Config.ini", "[Setup]\r\nShowBlood=0\r\n");
    form.DecodePacket(test::Payload({42, kPlayer, 0}, "Me"));
    EXPECT_EQ(player.Option.ShowBlood, 1) << "read once per player";
}

TEST_F(WorldMessagesTest, ServerSettingsBuffsAndSwitches) {
    test::DialogFormScope dialogs;
    TfrmMain& form = InPlay();
    std::string settings(44, '\0');
    // Intervals are two bytes with the low byte first. Bytes 6 and 7 give 3 * 256 + 100 = 868, and
    // bytes 8 and 9 give 4 * 256 + 16 = 1040.
    settings[6] = 100;
    settings[7] = 3;
    settings[8] = 0x10;
    settings[9] = 4;
    settings[12] = 40;
    settings[21] = 1;
    settings[22] = 0;
    settings[39] = 1;
    settings[40] = 9;
    settings[42] = 1;
    // The record travels encoded inside an encoded text.
    form.DecodePacket(test::EncodedHeader({20002}) + tools::GateSixBitEncode(tools::GateSixBitEncode(settings)));
    EXPECT_EQ(World.ServerSettings[6], 100);
    EXPECT_EQ(Input.SpellBaseInterval, 3 * 256 + 100);
    EXPECT_EQ(Input.AttackBaseInterval, 4 * 256 + 0x10);
    EXPECT_EQ(Input.AttackSpeedStep, 40);
    EXPECT_TRUE(GroupGuild.AllowGroup);
    EXPECT_EQ(Actors.PlayerActor->Option.AllowUnion, 9);
    EXPECT_EQ(Actors.PlayerActor->Option.HasLockPassword, 1);
    EXPECT_FALSE(dialogs.dlg.DInternet->Visible);
    EXPECT_TRUE(dialogs.dlg.CallHero->Visible);
    EXPECT_TRUE(World.HeroSwitchOn()) << "the state pages draw the hero tab";
    // Byte 21 alone changes between the two records, so it alone accounts for the hero switch and
    // the CallHero button going off.
    settings[21] = 0;
    form.DecodePacket(test::EncodedHeader({20002}) + tools::GateSixBitEncode(tools::GateSixBitEncode(settings)));
    EXPECT_FALSE(World.HeroSwitchOn());
    EXPECT_FALSE(dialogs.dlg.CallHero->Visible);

    form.DecodePacket(test::Payload({6026, 0, 5, 10}, "first"));
    // Time has to move between the two messages, or the start tick of the first buff could not be
    // told from that of the second.
    clock_.Advance(1000);
    form.DecodePacket(test::Payload({6026, 0, 5, 20}, "second"));
    form.DecodePacket(test::Payload({6026, 0, 6, 1}, "other"));
    // The third field identifies a buff. The second message for 5 replaces the first with a new
    // start, text and length, 20 seconds kept as 20000 ms, while 6 gets an entry of its own.
    ASSERT_EQ(WorldInfo.BuffList.size(), 2u);
    EXPECT_EQ(WorldInfo.BuffList[0].StartTick, sys::TickMs());
    EXPECT_EQ(WorldInfo.BuffList[0].LengthMs, 20000u);
    EXPECT_EQ(WorldInfo.BuffList[0].Text, tools::GateSixBitEncode("second")) << "the raw body is kept";

    // Messages 6033 and 6034 open and close the same window that 6065 serves.
    form.DecodePacket(test::Payload({6033}));
    EXPECT_TRUE(dialogs.dlg.DWinStone->Visible);
    form.DecodePacket(test::Payload({6034}));
    EXPECT_FALSE(dialogs.dlg.DWinStone->Visible);
    form.DecodePacket(test::Payload({813, 3}));
    EXPECT_TRUE(Assistant.AutoZhuriHit);
    form.DecodePacket(test::Payload({811, 12}, ""));
    EXPECT_EQ(Bonus.BonusPoints, 12);
}

TEST_F(WorldMessagesTest, ServerActionsStayInsideTheirFolders) {
    TfrmMain& form = InPlay();
    // Only web addresses go to the browser; nothing else is started.
    for (const char* text : {"notepad.exe", "file:///etc/passwd", "cmd /c del", "http://x y", "https://example.org/a"}) {
        form.DecodePacket(test::Payload({6066}, text));
    }
    ASSERT_EQ(started_.size(), 1u);
    // The address is compared as the last argument, so the check does not depend on which program
    // opens it.
    EXPECT_EQ(started_[0].back(), "https://example.org/a");

    // The text file's name is a safe base name in the game folder, with the time suffix.
    form.DecodePacket(test::Payload({6074}, "..\\..\\evil\\note/first line/second line"));
    form.DecodePacket(test::Payload({6074}, "../x"));  // the name ".." is refused
    std::vector<std::filesystem::path> written;
    // The whole tree is searched, so a file written into a subfolder would be counted too.
    // StdItem.txt is passed over, which leaves only what the messages wrote.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
        if (entry.path().extension() == ".txt" && entry.path().filename() != "StdItem.txt") {
            written.push_back(entry.path());
        }
    }
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].parent_path(), folder_.Path());
    const std::string name = written[0].filename().string();
    // The six digits depend on the time of day, so only the length and the "note_" in front are
    // checked.
    ASSERT_EQ(name.size(), std::string("note_hhmmss.txt").size());
    EXPECT_EQ(name.substr(0, 5), "note_");
    std::ifstream file(written[0], std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Slashes part the body: the piece before the first is the name, and each later piece becomes
    // a line ended by a carriage return and a line feed.
    EXPECT_EQ(content, "first line\r\nsecond line\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "evil"));
}

TEST_F(WorldMessagesTest, GroundEventsComeAndGo) {
    TfrmMain& form = InPlay();
    form.DecodePacket(test::Payload({804, 77, 15, 30, 31}, test::Record({0x20003})));
    // The second message differs in kind, place and level, so the checks below prove that the
    // first event was left untouched rather than overwritten.
    form.DecodePacket(test::Payload({804, 77, 16, 1, 1}, test::Record({9})));  // the same id is kept once
    ASSERT_EQ(EventManager.Events().size(), 1u);
    const TClEvent& event = *EventManager.Events()[0];
    EXPECT_EQ(event.X, 30);
    EXPECT_EQ(event.Y, 31);
    EXPECT_EQ(event.Kind, 15);
    // The level is the low word of 0x20003, which is 3.
    EXPECT_EQ(event.Level, 3);
    // Removing an id that is not in the list changes nothing.
    form.DecodePacket(test::Payload({805, 78}));
    EXPECT_EQ(EventManager.Events().size(), 1u);
    form.DecodePacket(test::Payload({805, 77}));
    EXPECT_TRUE(EventManager.Events().empty());
}

TEST(GuildChatLog, AFullLogLosesItsOldestLines) {
    TFrmDlg dlg;
    // The loop adds 501 lines, 0 to 500. With 400 kept, the 101 oldest, 0 to 100, are gone and
    // "101" stands first.
    for (int i = 0; i <= 500; ++i) dlg.Guild().AddGuildChatLine(std::to_string(i));
    ASSERT_EQ(dlg.Guild().GuildChatLog.size(), 400u);
    EXPECT_EQ(dlg.Guild().GuildChatLog.front(), "101");
    EXPECT_EQ(dlg.Guild().GuildChatLog.back(), "500");
}
