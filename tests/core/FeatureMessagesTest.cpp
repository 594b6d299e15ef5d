// The feature messages from the wire: the cell effects of 716 and their guards, marks over creatures,
// the small values and windows of the other arms, the notice with its machine-identity answer, the
// server's order to stop and the action requests held back while the own stall is set up.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "core/ClMainFeature.h"
#include "core/ClMainInput.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/quest/NotebookWindow.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "support/FakeHostWindow.h"
#include "support/ItemFormFixture.h"
#include "support/LibraryGameFolder.h"
#include "support/TestActorIds.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareCharacter.h"
#include "world/MShareFeature.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

using vq::test::kPlayer;
using vq::test::kMonster;
// Library 37 (Data\Effect) exists in the test's game folder; 24 and the monster libraries do not.
constexpr int32_t kEffectLibrary = 37;

// Runs the whole form on an engine without sound, with one effect library holding images 880 and
// 881, one item in the item file, the player at 10,10 and a monster at 12,10. Tests feed it
// packets and read the shared state, the scene and the dialogs.
class FeatureMessagesTest : public test::ItemFormFixture {
protected:
    FeatureMessagesTest() {
        engine_ = engine::GetEngineInterface(engine::kEngineVersion);
        engine_->System_PutWindow(engine::kStateHostWindow, &window_);
        engine_->System_PutBool(engine::kStateUseSound, false);
        EXPECT_TRUE(engine_->System_Initiate());
        // The library has to be on disk before OpenImageLibraries and OpenNumberedLibraries look
        // for it.
        game_.WriteLibrary("Data/Effect.qil", 900, {880, 881});
        tools::StdItemNumbers numbers{};
        game_.Folder().Write("Vq/StdItem.txt", tools::StdItemLine(1, "Blade", numbers) + "\r\n");
        form_->FormCreate();
        OpenImageLibraries();
        OpenNumberedLibraries();
        // Message 50 brings in the player and message 10 the monster; Player() and Monster() rely
        // on both.
        Receive({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 0, 0}));
        Receive({10, kMonster, 12, 10, 2}, test::Record({20, 0, 0, 0, 0}));
        stops_ = 0;
        // An order to stop is only counted here, so the test process goes on.
        form_->FeatureArea().StopClient = [this] { ++stops_; };
    }
    // form_ belongs to the base class and would otherwise outlive the engine, window and game
    // folder declared here, which are destroyed first.
    ~FeatureMessagesTest() override { form_.reset(); }

    void Receive(const test::MsgFields& f, const std::string& body = {}) { form_->DecodePacket(test::Payload(f, body)); }
    // For messages whose body is taken as it came, such as 6063 and 6064; the others go through
    // Payload.
    void ReceiveRaw(const test::MsgFields& f, const std::string& body) {
        form_->DecodePacket(test::PlainPayload(f, body));
    }
    size_t Effects() { return form_->PlayScene().MagicEffects.size(); }
    TActor& Player() { return *Actors.PlayerActor; }
    // Looked up anew at each call and null when the scene has no such actor, so tests assert it
    // before use.
    TActor* Monster() { return form_->PlayScene().FindActorById(kMonster); }
    // The debug log's lines that name the marks.
    size_t MarkLogLines() {
        size_t count = 0;
        std::ifstream file(game_.Folder().Path() / "!FAQQ9Log.ui", std::ios::binary);
        // The log folds repeats into a count line that lacks "Mark ", so equal marks in a row add
        // one to the count, however many there were. A log that does not exist gives 0.
        for (std::string line; std::getline(file, line);) count += line.find("Mark ") != std::string::npos;
        return count;
    }

    // Members are destroyed from the last to the first, so engine_ lets go before window_, whose
    // address it was given, disappears.
    app::Application application_;
    test::LibraryGameFolder game_;
    test::FakeHostWindow window_;
    engine::Ref<engine::IEng> engine_;
    int stops_ = 0;
};

TEST_F(FeatureMessagesTest, CellEffectsShowOncePerGuardAcrossTheTickWrap) {
    ASSERT_NE(engine::LibraryById(kEffectLibrary), nullptr);
    // Just after the counter wraps, a kind never shown yet is not held back by its guard.
    clock_.Set(100);
    const size_t start = Effects();
    Receive({716, 0, 20, 21, 12});
    ASSERT_EQ(Effects(), start + 1);
    const auto* drawn = dynamic_cast<const TNormalDrawEffect*>(form_->PlayScene().MagicEffects.back().get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->StartImage, 880);
    EXPECT_EQ(drawn->Caster, &Player());
    // Kind 9 comes at the same tick as kind 12 and still shows, so one kind's guard does not hold
    // back the other.
    Receive({716, 0, 20, 21, 9});
    EXPECT_EQ(Effects(), start + 2) << "a guarded magic kind likewise";
    // The guard has to be exceeded: 1200 ms after the last effect is still too early, 1201 ms is
    // enough.
    clock_.Advance(1200);
    Receive({716, 0, 20, 21, 12});
    EXPECT_EQ(Effects(), start + 2) << "within 1200 ms of the last one";
    clock_.Advance(1);
    Receive({716, 0, 20, 21, 12});
    EXPECT_EQ(Effects(), start + 3);

    // Kind 2 has no guard: every message makes its magic.
    const size_t beforeMagic = Effects();
    Receive({716, 0, 20, 21, 2});
    Receive({716, 0, 20, 21, 2});
    EXPECT_EQ(Effects(), beforeMagic + 2);

    // Across the wrap of the tick counter the guard still holds for 1200 ms.
    clock_.Set(0xFFFFFF00u);
    const size_t beforeWrap = Effects();
    Receive({716, 0, 20, 21, 12});
    // The counter runs from 0xFFFFFF00 over zero to 0x100, yet only 0x200 = 512 ms have passed, so
    // the guard holds. The next step makes it 1512 ms and the effect shows. Comparing the bare
    // tick values instead of their unsigned difference would get this wrong.
    clock_.Advance(0x200);
    Receive({716, 0, 20, 21, 12});
    EXPECT_EQ(Effects(), beforeWrap + 1);
    clock_.Advance(1000);
    Receive({716, 0, 20, 21, 12});
    EXPECT_EQ(Effects(), beforeWrap + 2);

    // An unknown kind, and a kind whose library is missing, show nothing.
    const size_t before = Effects();
    for (int32_t kind : {0, 20, 50, 1, 15}) Receive({716, 0, 20, 21, kind});
    EXPECT_EQ(Effects(), before);
}

TEST_F(FeatureMessagesTest, MarksAreAddedStrictlyAndCapped) {
    // Starts from an empty list, so that index 0 is the mark of the message below.
    Player().AttachedAnims.clear();
    // Recog and Param are the first and last image, Tag the library, Series the repetitions; the
    // body gives the offsets as x/y.
    Receive({6062, 880, 881, kEffectLibrary, 3}, "5/-7");
    ASSERT_EQ(Player().AttachedAnims.size(), 1u);
    const TAttachedAnim& mark = Player().AttachedAnims[0];
    EXPECT_EQ(mark.LibId, kEffectLibrary);
    EXPECT_EQ(mark.FirstImage, 880);
    EXPECT_EQ(mark.LastImage, 881);
    EXPECT_EQ(mark.MaxRepeats, 3);
    EXPECT_EQ(mark.OffsetX, 5);
    EXPECT_EQ(mark.OffsetY, -7);

    // In turn: a letter, a missing second number, a fraction, a leading space and a number too
    // large for 32 bits. Each one spoils the whole mark, even where the other number is good.
    for (const char* bad : {"3/x", "3/", "4.5/2", " 3/2", "99999999999/1"}) Receive({6062, 880, 881, kEffectLibrary, 3}, bad);
    EXPECT_EQ(Player().AttachedAnims.size(), 1u) << "a number that is not whole adds no mark";
    EXPECT_EQ(MarkLogLines(), 1u) << "one line, its repetitions counted by the log";
    Receive({6062, 880, 881, 99, 3}, "1/1");
    EXPECT_EQ(Player().AttachedAnims.size(), 1u) << "a library the game does not know";

    // 6063: the body as it came, the library in Series' low byte and the repetitions in its high byte.
    ReceiveRaw({6063, 77, 880, 881, kEffectLibrary | (2 << 8)}, "1/2");
    ASSERT_NE(Monster(), nullptr);
    EXPECT_TRUE(Monster()->AttachedAnims.empty());
    ReceiveRaw({6063, kMonster, 880, 881, kEffectLibrary | (2 << 8)}, "1/2");
    ASSERT_EQ(Monster()->AttachedAnims.size(), 1u);
    EXPECT_EQ(Monster()->AttachedAnims[0].MaxRepeats, 2);
    EXPECT_EQ(Monster()->AttachedAnims[0].OffsetY, 2);

    // A flood keeps the newest 16.
    for (int i = 0; i < 40; ++i) ReceiveRaw({6063, kMonster, 880, 881, kEffectLibrary}, std::to_string(i) + "/0");
    ASSERT_EQ(Monster()->AttachedAnims.size(), 16u);
    EXPECT_EQ(Monster()->AttachedAnims.front().OffsetX, 24);
    EXPECT_EQ(Monster()->AttachedAnims.back().OffsetX, 39);
}

TEST_F(FeatureMessagesTest, TheAttackModeTextIsWhatFollowsTheFirstColon) {
    // A colon at the very start is passed over, so ":A:B" gives "B" and not "A:B". Later colons
    // stay in the text, and without a colon only the opening bracket remains.
    const std::pair<const char*, const char*> cases[] = {
        {"A:B:C", "[B:C"}, {":A:B", "[B"}, {"plain", "["}, {"", "["}};
    for (const auto& [text, shown] : cases) {
        Receive({20040}, text);
        EXPECT_EQ(Bar.AttackModeText, shown) << text;
    }
}

TEST_F(FeatureMessagesTest, SmallValuesAndSlots) {
    // Each 16-bit field carries two values, the low byte first: Param 0x0201 is accuracy 1 and
    // agility 2, and Tag and Series follow the same way. Of Recog only the low byte 0x34 is used.
    Receive({752, 0x1234, 0x0201, 0x0403, 0x0605});
    EXPECT_EQ(Character.Accuracy, 1);
    EXPECT_EQ(Character.Agility, 2);
    EXPECT_EQ(Character.MagicResist, 0x34);
    EXPECT_EQ(Character.PoisonResist, 3);
    EXPECT_EQ(Character.PoisonRecover, 4);
    EXPECT_EQ(Character.HpRecover, 5);
    EXPECT_EQ(Character.MpRecover, 6);

    // The value is limited to 0 to 255, not cut to its low byte: -5 would then show as 251.
    Receive({20066, -5});
    EXPECT_EQ(Bar.GloryLevel, 0);
    Receive({20066, 0x1FF});
    EXPECT_EQ(Bar.GloryLevel, 0xFF);
    Receive({6069, 11});
    Receive({6070, 22});
    // Rows 8 and 9 carry the values that 6069 and 6070 have just set.
    const std::array<charwin::TextRow, 11> rows = charwin::FigurePanelRows(Player());
    EXPECT_EQ(rows[8].label + rows[8].value, GbkText(u8"PK值") + "11");
    EXPECT_EQ(rows[9].label + rows[9].value, GbkText(u8"游戏点") + "22");
    EXPECT_EQ(rows[10].label + rows[10].value, GbkText(u8"声望值") + "0") << "no message carries the reputation";

    // 6044 counts its slots from 1; Recog 0 clears the first one as 1 does.
    for (TClientItem& slot : Feature.HoleMaterialSlots) slot = Item("gem", 1);
    Feature.HoleFlag = 1;
    Receive({6044, 0});
    EXPECT_TRUE(Feature.HoleMaterialSlots[0].IsEmpty());
    EXPECT_FALSE(Feature.HoleMaterialSlots[1].IsEmpty());
    EXPECT_EQ(Feature.HoleFlag, 0);
    // Slot 4 is index 3, and its neighbour at index 2 has to survive both this message and the 9
    // after it.
    Receive({6044, 4});
    Receive({6044, 9});
    EXPECT_TRUE(Feature.HoleMaterialSlots[3].IsEmpty());
    EXPECT_FALSE(Feature.HoleMaterialSlots[2].IsEmpty());
    Feature.HoleMaterialSlots[0] = Item("gem", 1);
    // Turning the slot number into an index by taking 1 away would overflow for this value, so it
    // has to be caught before that.
    Receive({6044, INT32_MIN});
    EXPECT_TRUE(Feature.HoleMaterialSlots[0].IsEmpty()) << "any Recog below 1 is the first slot";
    EXPECT_FALSE(Feature.HoleMaterialSlots[2].IsEmpty());
    for (TClientItem& slot : Feature.HoleItemSlots) slot = Item("ring", 2);
    // Unlike 6044, message 6043 counts from 0: slot 4 is index 4.
    for (int32_t slot : {-1, 5, 4}) Receive({6043, slot});
    EXPECT_TRUE(Feature.HoleItemSlots[4].IsEmpty());
    EXPECT_FALSE(Feature.HoleItemSlots[3].IsEmpty());
    // Only the low byte counts: 0x107 gives mode 7.
    Receive({6041, 0x107});
    EXPECT_EQ(Feature.HoleMode, 7);
    Receive({6042, 2, 1});
    EXPECT_EQ(dialogs_.dlg.Dbtxq->Tag, 1);
    EXPECT_EQ(dialogs_.dlg.DbtDk->Tag, 0);

    // The empty piece between the two bars is dropped and makes no entry.
    ReceiveRaw({6064}, "a|b||c");
    EXPECT_EQ(Character.ItemEffectList, (std::vector<std::string>{"a", "b", "c"}));
    std::string flood;
    for (int i = 0; i < 1000; ++i) flood += "x|";
    ReceiveRaw({6064}, flood);
    EXPECT_EQ(Character.ItemEffectList.size(), 256u) << "the list keeps a bounded number of entries";

    Receive({6067, 90});
    EXPECT_TRUE(Feature.CountdownShown);
    EXPECT_EQ(Feature.CountdownSeconds, 90);
    // The tick of arrival is kept beside the seconds, so the time left can be worked out from the
    // clock.
    EXPECT_EQ(Feature.CountdownTick, clock_.NowMs());

    Receive({613});
    ASSERT_FALSE(form_->DrawScreen().SystemLines.empty());
    EXPECT_EQ(form_->DrawScreen().SystemLines.back().Text, GbkText(u8"此门被锁定."));
    Receive({8003}, "secret");
    EXPECT_TRUE(dialogs_.dlg.DChgGamePwd->Visible);
}

// Recog is the NPC and is stored whatever the page code in Param says. Code 0 opens the notebook,
// without its previous-page button, and 3 shows the NPC and is kept as the picture.
TEST_F(FeatureMessagesTest, TheNotebookOpensAtItsFirstPageOrShowsItsNpc) {
    Receive({20034, 501, 0});
    EXPECT_EQ(Merchant.CurrentNpcId, 501);
    EXPECT_TRUE(dialogs_.dlg.DLieDragon->Visible);
    EXPECT_FALSE(dialogs_.dlg.DLieDragonPrevPage->Visible);
    EXPECT_FALSE(dialogs_.dlg.DGoToLieDragon->Visible);
    Receive({20034, 502, 3});
    EXPECT_TRUE(dialogs_.dlg.DLieDragonNpc->Visible);
    EXPECT_EQ(Feature.LieDragonNpcPicture, 3);
    Receive({20034, 503, 6});
    EXPECT_EQ(Feature.LieDragonNpcPicture, 3) << "another page code changes only the NPC";
    EXPECT_EQ(Merchant.CurrentNpcId, 503);
}

TEST_F(FeatureMessagesTest, TheNoticeAsksForTheMachineIdentityOnlyAfterOk) {
    // Takes away whatever the set-up has sent, so that the requests looked at below come from the
    // notice alone.
    TakeSent();
    // The faked box gives this answer as soon as it is asked, so it is set before the message
    // arrives.
    dialogs_.answer = mrCancel;
    Receive({658}, "first\x1bsecond");
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    // The escape character 0x1B parts the lines on the wire; in the box each line, the last one
    // too, ends in a backslash.
    EXPECT_EQ(dialogs_.boxes[0], "first\\second\\");
    EXPECT_EQ(dialogs_.dlg.MessageBox().MsgDlgStyle, 2);
    EXPECT_TRUE(TakeSent().empty());
    dialogs_.answer = mrOk;
    Receive({658}, "notice");
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kMachineIdentity);
}

TEST_F(FeatureMessagesTest, TheServersStopRunsTheOrderlyStopOnce) {
    Receive({6072});
    EXPECT_EQ(stops_, 1);
}

TEST_F(FeatureMessagesTest, ActionRequestsWaitWhileTheOwnStallIsSetUp) {
    TakeSent();
    form_->ActionWaiting = 0;
    Input.StallSetUp = true;
    // Both calls return without sending and without marking an action as waiting. Were
    // ActionWaiting set here, the form would count on an answer to a request that never went out.
    form_->PlayerInput().SendActMsg(reqid::kActWalk, 11, 10, 2);
    form_->PlayerInput().SendSpellMsg(reqid::kActSpell, 11, 10, 5, kMonster);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(form_->ActionWaiting, 0);

    Input.StallSetUp = false;
    // The target id is split over two fields, low half 2 in Param and high half 3 in Series; x and
    // y share Recog as 11 + 10 * 65536, and the magic 5 goes into Tag.
    form_->PlayerInput().SendSpellMsg(reqid::kActSpell, 11, 10, 5, 0x00030002);
    const std::vector<test::SentRequest> sent = TakeSent();
    // One request, not three: those held back during the set-up are dropped, not sent later.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, 11 + 10 * 65536);
    EXPECT_EQ(sent[0].header.param, 2);
    EXPECT_EQ(sent[0].header.series, 3);
    EXPECT_EQ(sent[0].header.tag, 5);
    EXPECT_EQ(form_->ActionWaiting, 1);
    EXPECT_EQ(form_->PlayerInput().ActionSentTick, clock_.NowMs());
}

}  // namespace
