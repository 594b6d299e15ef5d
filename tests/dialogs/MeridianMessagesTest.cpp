// The meridian, inner-force, combo and notice-icon messages from the wire to the records and windows
// they feed, and the meridian requests with their training guard as the server reads them.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/ClMainMeridian.h"
#include "core/MessageTestSupport.h"
#include "dialogs/notice/SighIconWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "support/ItemFormFixture.h"
#include "world/DrawScrn.h"
#include "world/MShareBar.h"
#include "world/MShareCharacter.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

namespace vq::test {
namespace {

// Each test feeds packets in through Message and then reads Character, Hero, Bar and the windows
// of dlg. Within a test the messages build on one another: the checks for kept values rely on what
// an earlier message stored, so the order of the steps matters.
class MeridianMessagesTest : public ItemFormFixture {
protected:
    // In play: the player's actor is there.
    MeridianMessagesTest() { Actors.PlayerActor = &player_; }
    // The actor is a member of this fixture, so the pointer to it is cleared before the member is
    // destroyed; otherwise PlayerActor would dangle after the test.
    ~MeridianMessagesTest() override { Actors.PlayerActor = nullptr; }
    void Message(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, int32_t series = 0,
                 const std::string& body = {}) {
        form_->DecodePacket(Payload({ident, recog, param, tag, series}, body));
    }
    // TakeSent empties the list, so a call sees only the requests sent since the last take. The
    // ASSERT leaves this helper before sent[0] is read from an empty list, but the calling test
    // goes on.
    void ExpectSent(uint16_t ident, int32_t recog, int32_t param) {
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u) << "expected " << ident;
        EXPECT_EQ(sent[0].header.ident, ident);
        EXPECT_EQ(sent[0].header.recog, recog);
        EXPECT_EQ(sent[0].header.param, param);
    }
    std::string Notice() const { return dlg.MerchantDlg().Say().Text; }
    // Builds the body byte by byte because records hold zeros, at which a plain string literal
    // would be cut short.
    static std::string Bytes(std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out.push_back(char(v));
        return out;
    }

    TActor player_;
    TFrmDlg& dlg = dialogs_.dlg;
};

TEST_F(MeridianMessagesTest, RecordMessagesFillTheirRecordsAndAnEmptyBodyKeepsThem) {
    Message(6004, 0, 0, 0, 0, Bytes({5, 2, 3, 0, 0, 0, 1, 1}));
    EXPECT_EQ(Character.MeridianState, (std::array<uint8_t, 8>{5, 2, 3, 0, 0, 0, 1, 1}));
    Message(6004);
    EXPECT_EQ(Character.MeridianState[0], 5) << "an empty body changes nothing";
    // One byte replaces the whole record: the 2, 3, 1 and 1 stored before must be gone, unlike
    // with the empty body above.
    Message(6004, 0, 0, 0, 0, Bytes({4}));
    EXPECT_EQ(Character.MeridianState, (std::array<uint8_t, 8>{4, 0, 0, 0, 0, 0, 0, 0})) << "short: zero-filled";

    // Twelve bytes for a record of eight: the four nines must not be stored.
    Message(6011, 0, 0, 0, 0, Bytes({5, 1, 5, 5, 2, 0, 0, 0, 9, 9, 9, 9}));
    EXPECT_EQ(Hero.MeridianState, (std::array<uint8_t, 8>{5, 1, 5, 5, 2, 0, 0, 0})) << "long: cut to the record";
    EXPECT_EQ(Character.MeridianState[0], 4) << "the player's stay";

    // Ten numbers make five pairs, so entry 1 takes the third and fourth numbers and entry 4 the
    // last two.
    Message(6014, 0, 0, 0, 0, Record({3, 30, 7, 70, 12, 120, 18, 180, 25, 250}));
    EXPECT_EQ(Character.ComboBonusTable[1], (std::array<int32_t, 2>{7, 70}));
    EXPECT_EQ(Character.ComboBonusTable[4], (std::array<int32_t, 2>{25, 250}));
    Message(6016, 0, 0, 0, 0, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(Character.AcupointRequirements[19], 20);
    Message(6016);
    EXPECT_EQ(Character.AcupointRequirements[0], 1);
}

TEST_F(MeridianMessagesTest, ComboOrdersAndReadiness) {
    // Param, Tag and Series fill the three places in that order. 0x10000 + 2222 is 67758, which
    // does not fit 16 bits and is stored as 2222.
    Message(6005, 0, 76, 0x10000 + 2222, 0);
    EXPECT_EQ(Character.ComboOrder, (std::array<uint16_t, 3>{76, 2222, 0})) << "the low 16 bits";
    Message(6010, 0, 0, 0, 79);
    EXPECT_EQ(Hero.ComboOrder, (std::array<uint16_t, 3>{0, 0, 79}));
    Message(6006);
    EXPECT_TRUE(Bar.ComboReady);
    EXPECT_TRUE(dlg.buttUseBatter->Visible);
    Message(6008);
    EXPECT_FALSE(Bar.ComboReady);
    EXPECT_FALSE(dlg.buttUseBatter->Visible);
}

TEST_F(MeridianMessagesTest, InnerForceTakesItsTextFieldsAndOpensTheSecondTabGroup) {
    Character.InnerForceRecovery = 77;
    // Param carries two values: the high half 3 goes to DamageUp, the low half 4 to DamageDown.
    // Series 0x107 is cut to 7. The body has only two fields that are not empty, so 30 lands in
    // the second place and no third is left to overwrite the 77.
    Message(20153, 0, (3 << 16) | 4, 0, 0x107, "10//30");
    EXPECT_EQ(Character.InnerForceLevel, 7) << "the low byte of Series";
    EXPECT_EQ(Character.InnerForceExp, 10u);
    EXPECT_EQ(Character.InnerForceNextExp, 30u) << "empty fields are skipped, not counted";
    EXPECT_EQ(Character.InnerForceRecovery, 77u) << "kept";
    EXPECT_EQ(Character.InnerForceDamageUp, 3);
    EXPECT_EQ(Character.InnerForceDamageDown, 4);
    EXPECT_TRUE(Character.InnerForceOn);
    EXPECT_TRUE(dlg.DStateTab->Visible);
    EXPECT_FALSE(dlg.DHeroStateTab->Visible);

    // Unlike an empty field, "x" uses up its place: the second value stays 30 and the 3 still
    // reaches the third, the recovery.
    Message(20153, 0, 0, 0, 7, "1/x/3");
    EXPECT_EQ(Character.InnerForceExp, 1u);
    EXPECT_EQ(Character.InnerForceNextExp, 30u) << "a field that is not a number keeps its value";
    EXPECT_EQ(Character.InnerForceRecovery, 3u);
    Message(20153, 0, 0, 0, 8);
    EXPECT_EQ(Character.InnerForceExp, 1u) << "no text: the values stay";
    EXPECT_EQ(Character.InnerForceLevel, 8);

    Message(20155, 0, 5, 0, 2, "40/50/60");
    EXPECT_EQ(Hero.InnerForceLevel, 2);
    EXPECT_EQ(Hero.InnerForceRecovery, 60u);
    EXPECT_EQ(Hero.InnerForceDamageDown, 5);
    EXPECT_TRUE(Hero.InnerForceOn);
    EXPECT_TRUE(dlg.DHeroStateTab->Visible);
    EXPECT_EQ(Character.InnerForceRecovery, 3u);
}

TEST_F(MeridianMessagesTest, InnerForceBars) {
    Message(20112, 0, 0, 0, 0, "25/400");
    EXPECT_EQ(Character.Magic68Bar, 25);
    EXPECT_EQ(Character.Magic68BarMax, 400);
    Message(20112, 0, 0, 0, 0, "");
    EXPECT_EQ(Character.Magic68Bar, 25);
    // The empty field before the slash is skipped, so 90 becomes the current value and not the
    // maximum.
    Message(20145, 0, 0, 0, 0, "/90");
    EXPECT_EQ(Hero.Magic68Bar, 90) << "the first field that is not empty";
    EXPECT_EQ(Character.Magic68Bar, 25);
}

TEST_F(MeridianMessagesTest, TheNoticeIconSendsItsTextBackUnchanged) {
    // Percent signs, a slash and dots would show up any formatting or field splitting of the text
    // on its way in or out.
    const std::string text = "%s%n/../x";
    Message(20162, 0, 0, 0, 0, text);
    EXPECT_TRUE(dlg.DSighIcon->Visible);
    dlg.DSighIcon->OnClick(dlg.DSighIcon, 0, 0);
    std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20165);
    EXPECT_EQ(sent[0].body, text);

    Message(20162);
    EXPECT_TRUE(dlg.DSighIcon->Visible) << "an empty notice hides nothing";
    // The icon is still shown and can be clicked, but with its text emptied the click sends no
    // request.
    dlg.DSighIcon->OnClick(dlg.DSighIcon, 0, 0);
    EXPECT_TRUE(TakeSent().empty()) << "but empties the text";

    Message(20162, 0, 0, 0, 0, "again");
    Message(20164);
    EXPECT_FALSE(dlg.DSighIcon->Visible);
    EXPECT_EQ(Bar.NoticeText, "again") << "hiding keeps the text";
}

TEST_F(MeridianMessagesTest, TrainingIsGuardedByTheMeridiansLevels) {
    struct Case {
        bool hero;
        uint8_t open, stage;
        int32_t acupoint;
        bool sent;
        const char8_t* notice;  // nullptr: none
    };
    // All rows ask for meridian 2, whose two levels are bytes 4 and 5 of the record. Open 5 with
    // stage 4 lets acupoints 3 and 5 through; stage 5 or open 4 is refused with a notice.
    // Acupoints 0 and 6 are refused silently, so a row with good levels and no notice tests the
    // acupoint's range alone.
    const Case cases[] = {
        {false, 5, 4, 3, true, nullptr},
        {false, 5, 5, 3, false, u8"经络未通！！！"},
        {false, 4, 0, 1, false, u8"经络未通！！！"},
        {false, 5, 4, 0, false, nullptr},
        {false, 5, 4, 6, false, nullptr},
        {true, 5, 4, 5, true, nullptr},
        {true, 5, 5, 5, false, u8"英雄 经络未通！！！"},
        {true, 5, 0, 6, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hero ? "hero " : "player ") << int(c.open) << "/" << int(c.stage)
                                        << " acupoint " << c.acupoint);
        // Clears the notice of the row before; the fourth row expects none right after the third
        // has raised one.
        dlg.MerchantDlg().ResetForPlay();
        // A reference, so the two levels are written into the record that the guard reads for this
        // row's player or hero.
        auto& levels = c.hero ? Hero.MeridianState : Character.MeridianState;
        levels[4] = c.open;
        levels[5] = c.stage;
        if (c.hero) {
            form_->MeridianArea().SendHeroRushPulse(2, c.acupoint);
        } else {
            form_->MeridianArea().SendRushPulse(2, c.acupoint);
        }
        if (c.sent) {
            ExpectSent(c.hero ? 26006 : 26001, 2, c.acupoint);
        } else {
            EXPECT_TRUE(TakeSent().empty());
        }
        // The expected text is written in UTF-8 and turned into GBK before it is compared with the
        // window's text. The hero's notice differs from the player's by its prefix.
        EXPECT_EQ(Notice(), c.notice ? GbkText(c.notice) : std::string());
    }
    form_->MeridianArea().SendHeroOpenPulseQuery(3, 5);
    ExpectSent(26005, 3, 5);
    // Neither of these two queries may send anything. They share one check, so a failure there
    // does not tell which of them went out.
    form_->MeridianArea().SendHeroOpenPulseQuery(4, 1);
    form_->MeridianArea().SendOpenPulseQuery(0, 0);
    EXPECT_TRUE(TakeSent().empty());
    form_->MeridianArea().SendChangeSz(3);
    ExpectSent(5071, 3, 0);
}

}  // namespace
}  // namespace vq::test
