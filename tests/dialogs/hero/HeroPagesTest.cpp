// The hero state window's magic, meridian and combo pages: switching a magic off and on, paging,
// the meridian states and their pictures, opening and training acupoints, the combo bonus and the
// combo menu, each checked on the request as the server reads it.
#include <gtest/gtest.h>

#include <climits>

#include "actors/Actor.h"
#include "platform/bytes/LittleEndian.h"
#include "dialogs/ComboPage.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "dialogs/MeridianPage.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroMagicPage.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "dialogs/npc/MerchantWindow.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"

namespace vq::test {
namespace {

// Builds a magic record byte by byte and reads it back through FromBytes, so the tests depend on
// the wire layout and not on setters. The key is byte 0, the level byte 1, the training a 32-bit
// value at 4 and the id a 16-bit value at 8.
TClientMagic Magic(uint16_t id, const std::string& name, uint8_t key = 0, uint8_t level = 0, int32_t training = 0,
                   int32_t goal = 0) {
    std::array<uint8_t, TClientMagic::kSize> bytes{};
    bytes[0] = key;
    bytes[1] = level;
    bytes::StoreI32(&bytes[4], training);
    bytes::StoreU16(&bytes[8], id);
    // The name is stored with its length in front, counted in bytes: "a" gives 1 at byte 10 and
    // the letter at 11, while a GBK character counts as two.
    bytes[10] = uint8_t(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + 11);
    for (int l = 0; l < 5; ++l) bytes::StoreI32(&bytes[TClientMagic::kTrainingMaxAt + 4 * size_t(l)], goal);
    return TClientMagic::FromBytes(bytes);
}

class HeroPagesTest : public ItemFormFixture {
protected:
    HeroPagesTest() { Actors.CompanionActor = &hero_; }
    // The global pointer refers to a member of this fixture, so it is cleared before hero_ is
    // destroyed and no later test finds a dead actor.
    ~HeroPagesTest() override { Actors.CompanionActor = nullptr; }

    // Takes everything sent since the last look and expects exactly one request, so a stray
    // earlier one fails here too. The ASSERT leaves only this helper, which keeps sent[0] from
    // being read on an empty list; the calling test goes on.
    void ExpectSent(uint16_t ident, int32_t recog, int32_t param, int32_t tag = 0, int32_t series = 0) {
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << "expected " << ident;
        EXPECT_EQ(sent[0].header.ident, ident);
        EXPECT_EQ(sent[0].header.recog, recog);
        EXPECT_EQ(sent[0].header.param, param);
        EXPECT_EQ(sent[0].header.tag, tag);
        EXPECT_EQ(sent[0].header.series, series);
    }
    // Notices to the player end up as the merchant window's text, which stays until the window is
    // reset.
    std::string Notice() const { return dlg.MerchantDlg().Say().Text; }

    TActor hero_;
    TFrmDlg& dlg = dialogs_.dlg;
};

TEST_F(HeroPagesTest, MagicPagesHoldSixAndTheArrowsStopAtTheEnds) {
    THeroMagicPage& page = dlg.HeroMagicPage();
    // Seven entries at six a page fill pages 0 and 1, so both a step back from 0 and a second step
    // forward must leave the page number alone.
    HeroMagicLists.MagicList.assign(7, Magic(1, "a"));
    dlg.DSHPageUp->OnClick(dlg.DSHPageUp, 0, 0);
    EXPECT_EQ(page.HeroMagicPage, 0);
    dlg.DSHPageDown->OnClick(dlg.DSHPageDown, 0, 0);
    EXPECT_EQ(page.HeroMagicPage, 1);
    dlg.DSHPageDown->OnClick(dlg.DSHPageDown, 0, 0);
    EXPECT_EQ(page.HeroMagicPage, 1) << "seven magics make two pages";
    page.PaintMagics(0, 0);
    // The top is the list index of the page's first row, read after painting: page 1 times six
    // rows gives 6.
    EXPECT_EQ(page.HeroMagicTop, 6);
    page.FirstMagicPage();
    EXPECT_EQ(page.HeroMagicPage, 0);
}

TEST_F(HeroPagesTest, AnIconSwitchesItsMagicUnlessTheHeroAlwaysUsesIt) {
    THeroMagicPage& page = dlg.HeroMagicPage();
    HeroMagicLists.MagicList = {Magic(12, "a"), Magic(13, "b", 1)};
    // With the two magics above, these ids fill rows 3 to 6 with 3, 4, 60 and 65, and leave 67
    // alone as the first row of the second page.
    for (uint16_t id : {3, 4, 60, 65, 67}) HeroMagicLists.MagicList.push_back(Magic(id, "x"));
    page.PaintMagics(0, 0);
    page.DStMagHero1Click(dlg.DStMagHero1);
    // The request names the magic's id and the new key state: 12 had key 0 and goes to 1, 13 had
    // key 1 and goes to 0. The record in the list changes at once, without an answer from the
    // server.
    ExpectSent(1046, 12, 1);
    EXPECT_EQ(HeroMagicLists.MagicList[0].HotKey(), 1);
    page.DStMagHero1Click(dlg.DStMagHero2);
    ExpectSent(1046, 13, 0);
    for (engine::TEngDButton* b : {dlg.DStMagHero3, dlg.DStMagHero4, dlg.DStMagHero5, dlg.DStMagHero6})
        page.DStMagHero1Click(b);
    EXPECT_TRUE(TakeSent().empty()) << "ids 3, 4, 60..65 and 67";
    // One handler serves both arrows and tells them apart by the sender, so passing the page-down
    // button turns forward.
    page.DSHPageUpClick(dlg.DSHPageDown);
    page.PaintMagics(0, 0);
    page.DStMagHero1Click(dlg.DStMagHero1);
    EXPECT_TRUE(TakeSent().empty()) << "67 on the second page";
    // Row 2 here would be index 6 + 1 = 7, one past the last of the seven entries, and the click
    // has to be ignored without reading it.
    page.DStMagHero1Click(dlg.DStMagHero2);
    EXPECT_TRUE(TakeSent().empty()) << "a row without an entry";
}

// The page keeps a level above 4 as 0 in the record, as the player's magic page does, so such a magic
// shows level 0 and level 0's goal; levels 3 and 4 show "-"; liquor skill 68 keeps its own level.
TEST_F(HeroPagesTest, ALevelAboveFourShowsAsLevelZeroWithItsGoal) {
    struct Case {
        uint16_t id;
        uint8_t level, shown;
        std::string goal;
    };
    const Case cases[] = {{12, 0, 0, "5/90"}, {12, 2, 2, "5/90"}, {12, 3, 3, "-"},
                          {12, 4, 4, "-"},    {12, 7, 0, "5/90"}, {68, 7, 7, ""}};
    HeroMagicLists.MagicList.clear();
    for (const Case& c : cases) HeroMagicLists.MagicList.push_back(Magic(c.id, "a", 0, c.level, 5, c.id == 68 ? 0 : 90));
    // The level is corrected in the record during painting, so the checks must come after it. The
    // six cases just fill one page; a seventh would not be painted and would keep its raw level.
    dlg.HeroMagicPage().PaintMagics(0, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TClientMagic& magic = HeroMagicLists.MagicList[i];
        EXPECT_EQ(magic.Level(), cases[i].shown) << int(cases[i].level);
        // Skill 68 is left out of the text check; its empty goal in the table is only a filler.
        if (cases[i].id != 68) {
            EXPECT_EQ(charwin::TrainingText(magic), cases[i].goal) << int(cases[i].level);
        }
    }
}

// The liquor skill's fill: the picture's width scaled by progress over goal, nearest pixel with halves
// to even, never past the picture and nothing without progress or goal, whatever the server sends.
TEST_F(HeroPagesTest, TheLiquorBarsFillStaysWithinItsPicture) {
    struct Case {
        int32_t progress, goal, width;
    };
    // Ties show the rounding: 1/8 of 100 is 12.5 and goes down to the even 12, 3/8 is 37.5 and
    // goes up to the even 38. INT32_MAX times the width does not fit 32 bits, yet the result must
    // be the full 100.
    const Case cases[] = {{1, 3, 33}, {1, 8, 12}, {3, 8, 38}, {5, 5, 100},
                          {INT32_MAX, 1, 100}, {-5, 10, 0}, {5, 0, 0}, {5, INT32_MIN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(magicrows::BarFillWidth(100, {c.progress, c.goal}), c.width) << c.progress << "/" << c.goal;
}

TEST_F(HeroPagesTest, AMagicLeftUnusedIsMarkedAndItsNameCutOnACharacter) {
    const std::string name = GbkText(u8"六个字的技能");  // 12 bytes
    const std::string off = GbkText(u8"[关]"), colon = GbkText(u8"：");
    struct Case {
        std::string name;
        uint8_t key;
        std::string row, hint;
    };
    // A row name holds 16 bytes and a hint title 14. The mark takes 4 bytes, so 12 + 4 just fits,
    // while 13 + 4 loses the closing bracket. In the title 13 + 2 is one too many, and the
    // two-byte colon goes as a whole instead of leaving half a character.
    const Case cases[] = {
        {name, 0, name, name + colon},
        {name, 1, name + off, name + colon},                       // 16 and 14 bytes
        {name + "a", 1, name + "a" + off.substr(0, 3), name + "a"},  // 14 bytes would end inside "："
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const TClientMagic magic = Magic(12, c.name, c.key);
        EXPECT_EQ(HeroMagicRowName(magic), c.row);
        EXPECT_EQ(HeroMagicHintTitle(magic), c.hint);
    }
}

TEST_F(HeroPagesTest, TheMeridianStateColumnAndPictures) {
    struct Case {
        uint8_t open, stage;
        std::array<const char8_t*, 4> column;
        int32_t stagePicture;  // meridian 1
        int32_t lastPoint;     // the fifth acupoint's picture, -1 none
    };
    // The column says "not open" below five open points whatever the stage is; with five it says
    // "open" at stage 0 and names the layer for stages 1 to 5. The stage picture is 871 plus the
    // stage, so stage 2 gives 873, and stage 6 has neither text nor picture.
    const Case cases[] = {
        {0, 0, {u8"经", u8"络", u8"未", u8"通"}, 871, 852},
        {3, 2, {u8"经", u8"络", u8"未", u8"通"}, 873, 852},
        {5, 0, {u8"经", u8"络", u8"已", u8"通"}, 871, 851},
        {5, 1, {u8"一", u8"重", u8"经", u8"络"}, 872, 851},
        {5, 5, {u8"五", u8"重", u8"经", u8"络"}, 876, 851},
        {5, 6, {nullptr, nullptr, nullptr, nullptr}, -1, 851},
        {6, 0, {u8"经", u8"络", u8"已", u8"通"}, 871, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.open) << " open, stage " << int(c.stage));
        // The levels are pairs, open points then stage, one pair for each meridian: meridian 1
        // sits at indexes 2 and 3.
        const meridianpage::Levels levels{5, 0, c.open, c.stage, 0, 0, 0, 0};
        const std::array<std::string, 4> column = meridianpage::StateCharacters(c.open, c.stage);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(column[i], c.column[i] ? GbkText(c.column[i]) : "");
        const std::array<int32_t, 9> pictures = meridianpage::MeridianPictures(levels, 1, true);
        EXPECT_EQ(pictures[3], c.stagePicture);
        EXPECT_EQ(pictures[8], c.lastPoint);
    }
    const meridianpage::Levels none{};
    // The last argument is true for a male figure. Meridian 0 has its own pair of figures, 823
    // female and 821 male.
    EXPECT_EQ(meridianpage::MeridianPictures(none, 2, false)[0], 822) << "the female figure";
    EXPECT_EQ(meridianpage::MeridianPictures(none, 0, false)[0], 823);
    EXPECT_EQ(meridianpage::MeridianPictures(none, 0, true)[0], 821);
}

TEST_F(HeroPagesTest, AcupointsOpenInOrderAndAFullMeridianTrains) {
    THeroMeridianPage& page = dlg.HeroMeridianPage();
    // The meridian tabs share one handler that picks the meridian by the sender; choosing one also
    // moves the five acupoint buttons to its places on the figure.
    page.HerocmButtClick(dlg.HeroywButt);
    EXPECT_EQ(page.HeroMeridian, 2);
    EXPECT_EQ(dlg.HeroOpenmaiButt1->Left, 90);
    EXPECT_EQ(dlg.HeroOpenmaiButt5->Top, 231);
    const std::array<engine::TEngDButton*, 5> points{dlg.HeroOpenmaiButt1, dlg.HeroOpenmaiButt2, dlg.HeroOpenmaiButt3,
                                                     dlg.HeroOpenmaiButt4, dlg.HeroOpenmaiButt5};
    struct Case {
        uint8_t open;
        size_t point;
        int32_t sentParam;     // 0: nothing
        const char8_t* notice;
    };
    // Only the next point in order can be opened, the one whose index from 0 equals the number
    // open. With three open, index 3 is sent as point 4, index 1 is already open, and with none
    // open index 1 has to wait for index 0.
    const Case cases[] = {
        {0, 0, 1, nullptr},
        {0, 1, 0, u8"英雄 您需要先打通上一级筋脉！！！"},
        {3, 1, 0, u8"英雄 当前穴位早已打通！！！"},
        {3, 3, 4, nullptr},
        {5, 4, 0, u8"英雄 当前穴位早已打通！！！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.open) << " open, point " << c.point);
        // The window is emptied for each case, or a case that expects no notice would read the one
        // before.
        dlg.MerchantDlg().ResetForPlay();
        // Index 4 is meridian 2's count of open points and index 5, used below, its stage.
        Hero.MeridianState[4] = c.open;
        page.HeroOpenmaiButt1DblClick(points[c.point]);
        if (c.sentParam) {
            ExpectSent(26005, 2, c.sentParam);
        } else {
            EXPECT_TRUE(TakeSent().empty());
        }
        EXPECT_EQ(Notice(), c.notice ? GbkText(c.notice) : std::string());
    }

    // Training needs all five points: four bring a notice, five send the request for meridian 2.
    // At stage 5 the click does nothing, not even a notice.
    dlg.MerchantDlg().ResetForPlay();
    Hero.MeridianState[4] = 4;
    page.HeroButtChongmaiClick();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Notice(), GbkText(u8"英雄 经络未通！！！"));
    Hero.MeridianState[4] = 5;
    page.HeroButtChongmaiClick();
    ExpectSent(26006, 2, 1);
    dlg.MerchantDlg().ResetForPlay();
    Hero.MeridianState[5] = 5;
    page.HeroButtChongmaiClick();
    EXPECT_TRUE(TakeSent().empty()) << "past the last stage";
    EXPECT_EQ(Notice(), "");
}

TEST_F(HeroPagesTest, TheTabsFollowTheMeridiansBefore) {
    // Each tab looks only at the meridian directly before it. Meridian 0 has five points open and
    // shows the next tab, meridian 1 has four and hides its follower, and meridian 2 shows the
    // last tab although the one before that is hidden.
    Hero.MeridianState = {5, 0, 4, 0, 5, 0, 0, 0};
    dlg.HeroMeridianPage().Paint(0, 0);
    EXPECT_TRUE(dlg.HeroyqButt->Visible);
    EXPECT_FALSE(dlg.HeroywButt->Visible);
    EXPECT_TRUE(dlg.HerormButt->Visible);
}

TEST_F(HeroPagesTest, ComboBonusByLayerAndSlot) {
    Character.ComboBonusTable = {{{3, 0}, {5, 0}, {12, 0}, {18, 0}, {25, 0}}};
    struct Case {
        uint8_t layer;
        combopage::Order order;
        const char* text;
    };
    // Layer 0 (where every hero starts) and a layer past the table's five show the value 0.
    const Case cases[] = {
        {2, {0, 76, 0}, "5%+15"}, {2, {0, 0, 0}, "5"},  {5, {0, 0, 76}, "25%+25"},
        {0, {76, 0, 0}, "0%+10"}, {0, {0, 0, 0}, "0"},  {9, {76, 0, 0}, "0%+10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << int(c.layer));
        Hero.MeridianState[1] = c.layer;
        Hero.ComboOrder = c.order;
        const TComboBonus bonus = combopage::ComboSkillBonus(76, Hero.ComboOrder, Hero.MeridianState);
        EXPECT_EQ(combopage::BonusText(GbkText(u8"三绝杀"), bonus), GbkText(u8"三绝杀") + ": " + c.text + GbkText(u8"%暴击"));
    }
}

TEST_F(HeroPagesTest, TheMenuMovesAKnownSkillAndSendsTheWholeOrder) {
    THeroComboPage& page = dlg.HeroComboPage();
    hero_.Job = 0;
    HeroMagicLists.ComboMagicList = {Magic(76, GbkText(u8"三绝杀"))};
    HeroMagicLists.ComboChoices = {GbkText(u8"三绝杀"), GbkText(u8"空"), GbkText(u8"随机")};
    // Skill 76 starts in the first slot and is chosen for the third. A known skill stands in one
    // slot only, so the first must fall back to 0.
    Hero.ComboOrder = {76, 0, 0};
    dlg.DHeroBatterPopMenu->Height = 120;  // six rows of 20

    page.HeroBatterSkill1Click(dlg.HeroBatterSkill3);
    EXPECT_TRUE(dlg.DHeroBatterPopMenu->Visible);
    EXPECT_EQ(dlg.DHeroBatterPopMenu->Top, dlg.HeroBatterSkill3->Top + dlg.HeroBatterSkill3->Height);
    // The menu's rows are 20 high and counted from 97: 98 lies in row 1, the skill, 138 in row 3,
    // random, and 178 in row 5, which has no entry.
    page.DHeroBatterPopMenuMouseMove(98);
    page.DHeroBatterPopMenuClick();
    EXPECT_EQ(Hero.ComboOrder, (combopage::Order{0, 0, 76}));
    // The request carries the whole order and not just the changed slot; the third slot's 76
    // travels in series.
    ExpectSent(26004, 0, 0, 0, 76);
    EXPECT_FALSE(dlg.DHeroBatterPopMenu->Visible);

    for (engine::TEngDButton* slot : {dlg.HeroBatterSkill1, dlg.HeroBatterSkill2}) {
        page.HeroBatterSkill1Click(slot);
        page.DHeroBatterPopMenuMouseMove(97 + 2 * 20 + 1);
        page.DHeroBatterPopMenuClick();
        // These requests are thrown away so that the empty check further down sees only what the
        // click past the entries sends.
        TakeSent();
    }
    EXPECT_EQ(Hero.ComboOrder, (combopage::Order{2222, 2222, 76})) << "random may stand twice";

    page.HeroBatterSkill1Click(dlg.HeroBatterSkill1);
    page.DHeroBatterPopMenuMouseMove(97 + 4 * 20 + 1);
    EXPECT_EQ(page.HeroComboMenuRow, 5);
    page.DHeroBatterPopMenuClick();
    EXPECT_TRUE(dlg.DHeroBatterPopMenu->Visible) << "a row past the three entries";
    EXPECT_TRUE(TakeSent().empty());

    HeroMagicLists.ComboMagicList.clear();
    // The click before left the menu open, so it is hidden by hand; otherwise the next check could
    // not tell whether this click opened it.
    dlg.DHeroBatterPopMenu->Visible = false;
    page.HeroBatterSkill1Click(dlg.HeroBatterSkill1);
    EXPECT_FALSE(dlg.DHeroBatterPopMenu->Visible) << "nothing known, no menu";
    // The hero's and the player's orders are separate globals, and nothing done on the hero's page
    // may reach the player's.
    EXPECT_EQ(Character.ComboOrder, (combopage::Order{0, 0, 0})) << "the player's order stays";
}

}  // namespace
}  // namespace vq::test
