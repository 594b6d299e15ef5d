// The retrieval, assessment and training windows from the wire: what they show and what their
// buttons send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/MessageTestSupport.h"
#include "dialogs/hero/GetHeroWindow.h"
#include "dialogs/hero/HeroBrief.h"
#include "dialogs/hero/HeroMent2Window.h"
#include "dialogs/hero/HeroTrainingWindow.h"
#include "dialogs/hero/MentHeroWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/text/Gbk.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

using namespace vq;

namespace {

// Replays server messages into the form's DecodePacket and then calls the windows' click handlers
// directly, so a test covers the path from wire bytes to shown window to sent request. Brief
// builds one encoded hero record, WireList delivers records joined with '/', and the results land
// in the global Hero state and the dialogs' Visible flags. Outgoing requests come back through
// TakeSent, and message boxes through dialogs_.boxes, with dialogs_.answer deciding how a
// confirmation ends. The click handlers depend on the message that came before them.
class HeroRetrievalWindowsTest : public test::ItemFormFixture {
protected:
    HeroRetrievalWindowsTest() {
        player_.RecogId = 1;
        Actors.PlayerActor = &player_;
    }
    // Actors is global and holds the address of player_, so it is cleared here, before the member
    // is destroyed.
    ~HeroRetrievalWindowsTest() override { Actors.PlayerActor = nullptr; }

    // A stored hero's 20 bytes (21 with the main mark), encoded.
    static std::string Brief(const std::string& name, uint16_t level, uint8_t job, uint8_t selector,
                             int mainMark = -1) {
        // A negative mark means no 21st byte at all, which differs from a mark of 0. The zero fill
        // covers the rest of a short name and byte 17, which nothing below sets.
        std::string bytes(mainMark < 0 ? 20 : 21, '\0');
        bytes[0] = static_cast<char>(name.size());
        // The name has offsets 1 to 14. A longer one would run into the level at 15, so callers
        // pass at most 14 bytes.
        bytes.replace(1, name.size(), name);
        // Low byte first: level 22 is stored as 22, 0, and a level of 300 would be 44, 1.
        bytes[15] = static_cast<char>(level & 0xFF);
        bytes[16] = static_cast<char>(level >> 8);
        bytes[18] = static_cast<char>(job);
        bytes[19] = static_cast<char>(selector);
        if (mainMark >= 0) bytes[20] = static_cast<char>(mainMark);
        return EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
    // The fields are already encoded one by one, so they go in as plain text and the '/' between
    // them stays readable as a separator.
    void WireList(const test::MsgFields& f, const std::string& fields) {
        form_->DecodePacket(test::PlainPayload(f, fields));
    }
    TFrmDlg& Dlg() { return dialogs_.dlg; }
    std::vector<uint16_t> SentIdents() {
        std::vector<uint16_t> idents;
        for (const test::SentRequest& r : TakeSent()) idents.push_back(r.header.ident);
        return idents;
    }

    TActor player_;
};

TEST_F(HeroRetrievalWindowsTest, AnEmptyEntryCannotBeRetrieved) {
    // The record is followed by '/' and nothing more, so entry 0 is filled and entry 1 stays
    // empty.
    WireList({20068}, Brief("Lan", 22, 0, 7) + "/");
    ASSERT_TRUE(Dlg().DWiGetHero->Visible);
    EXPECT_EQ(Hero.RetrievableHeroes[0].Name(), "Lan");
    EXPECT_TRUE(Hero.RetrievableHeroes[1].Empty());

    Dlg().GetHeroWindow().DSelHero1Click(1);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(Dlg().DWiGetHero->Visible);

    Dlg().GetHeroWindow().DSelHero1Click(0);
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20069);
    // The request identifies the hero by the selector 7 from the record's byte 19, not by the
    // clicked index 0.
    EXPECT_EQ(sent[0].header.recog, 7);
    EXPECT_EQ(sent[0].body, "Lan");
    EXPECT_FALSE(Dlg().DWiGetHero->Visible);
}

TEST_F(HeroRetrievalWindowsTest, AnOverlongNameIsCutToItsField) {
    std::string bytes(20, 'A');
    // The length byte claims 200 characters in a 20-byte record. The name must be cut to kNameMax
    // instead of running on into the level and job bytes.
    bytes[0] = char(200);
    WireList({20068}, EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    EXPECT_EQ(Hero.RetrievableHeroes[0].Name().size(), THeroListEntry::kNameMax);
}

TEST_F(HeroRetrievalWindowsTest, TheAssessmentNeedsTwoStoredHeroes) {
    form_->DecodePacket(test::Payload({6020}));
    ASSERT_TRUE(Dlg().DMentHeroWin->Visible);
    // With one hero listed the click must end in a message box and send nothing. The second 6018
    // replaces the list, after which the same click sends 26008.
    WireList({6018}, Brief("Lan", 22, 0, 1));
    Dlg().MentHeroWindow().DHeroMentClick();
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0], GbkText(u8"你需要寄存两个英雄才可进行评定\\（卧龙英雄在酒馆斗酒成功可领取）"));

    WireList({6018}, Brief("Lan", 22, 0, 1) + "/" + Brief("Mei", 18, 1, 2));
    Dlg().MentHeroWindow().DHeroMentClick();
    EXPECT_EQ(SentIdents(), (std::vector<uint16_t>{26008}));
    EXPECT_TRUE(Dlg().DMentHeroWin->Visible) << "the window stays open";
}

TEST_F(HeroRetrievalWindowsTest, TheResultNamesTheMainHeroFirst) {
    // The assessment window is opened first so that the later check proves 6019 closes it, not
    // merely that it was never shown.
    form_->DecodePacket(test::Payload({6020}));
    const std::string longest = GbkText(u8"一二三四五六七");  // 14 bytes: every cap is exact
    WireList({6019}, Brief("Mei", 18, 1, 2, 0) + "/" + Brief(longest, 22, 0, 1, 0));
    EXPECT_FALSE(Dlg().DMentHeroWin->Visible);
    ASSERT_TRUE(Dlg().DHeroMent2->Visible);
    EXPECT_EQ(Dlg().HeroMent2Window().MentInfoPage, 4) << "the announcement first";
    EXPECT_EQ(THeroMent2Window::MainHero().Name(), longest) << "entry 1's mark is 0: entry 2 is the main hero";
    EXPECT_EQ(THeroMent2Window::ConfirmText(),
              GbkText(u8"你确定 ") + longest + GbkText(u8" 为主将英雄 Mei 为副将英雄\\一旦同意，不可更改，不可删除"));

    // The answer is set before the click because the handler asks for confirmation during the
    // call. Cancel leaves the window open, so the same window can then be confirmed.
    dialogs_.answer = mrCancel;
    Dlg().HeroMent2Window().DMentHeroClick();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(Dlg().DHeroMent2->Visible);
    dialogs_.answer = mrOk;
    Dlg().HeroMent2Window().DMentHeroClick();
    EXPECT_EQ(SentIdents(), (std::vector<uint16_t>{26009}));
    EXPECT_FALSE(Dlg().DHeroMent2->Visible);

    WireList({6019}, Brief("Mei", 18, 1, 2, 1) + "/" + Brief("Lan", 22, 0, 1, 0));
    EXPECT_EQ(THeroMent2Window::MainHero().Name(), "Mei");
    EXPECT_EQ(THeroMent2Window::DeputyHero().Name(), "Lan");
}

TEST_F(HeroRetrievalWindowsTest, TrainingCyclesItsChoicesAndStarts) {
    form_->DecodePacket(test::Payload({6022}));
    EXPECT_FALSE(Dlg().DHeroTraining->Visible) << "an empty record opens nothing";
    WireList({6022}, Brief("Mei", 18, 1, 2));
    ASSERT_TRUE(Dlg().DHeroTraining->Visible);
    EXPECT_EQ(Hero.TrainingRecord.Name(), "Mei");

    THeroTrainingWindow& w = Dlg().HeroTrainingWindow();
    // The three places wrap at both ends: 0 - 1 gives 2, and 2 + 1 gives 0.
    w.DHeroLeftSel1Click(-1);
    EXPECT_EQ(w.TrainingMap, 2) << "left of place 0 is place 2";
    w.DHeroLeftSel1Click(1);
    EXPECT_EQ(w.TrainingMap, 0) << "right of place 2 is place 0";
    w.DHeroLeftSel2Click(1);
    w.DHeroLeftSel2Click(1);
    EXPECT_EQ(w.TrainingIntensity, 2);

    w.DStartTrainingClick();
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 26010);
    // These header values belong to the choices reached above, place 0 and intensity 2.
    EXPECT_EQ(sent[0].header.recog, 0);
    EXPECT_EQ(sent[0].header.param, 8);
    EXPECT_EQ(sent[0].header.tag, 9);
    EXPECT_EQ(sent[0].header.series, 0);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0],
              GbkText(u8"副将英雄已开始自动修炼,灵符或者金币不够自动停止修炼\\召唤副将英雄也将自动停止修炼"));
    EXPECT_FALSE(Dlg().DHeroTraining->Visible);
    EXPECT_EQ(w.TrainingIntensity, 2) << "the choices are kept";
}

TEST(HeroBriefTest, PortraitsAndJobNamesByJob) {
    EXPECT_EQ(herobrief::PortraitPicture(0, 0), 502);
    EXPECT_EQ(herobrief::PortraitPicture(1, 1), 507);
    EXPECT_EQ(herobrief::PortraitPicture(2, 0), 504);
    // Job 3 lies outside the named jobs: its picture is 1 instead of one in the 502 range, and its
    // name is empty.
    EXPECT_EQ(herobrief::PortraitPicture(3, 1), 1);
    EXPECT_EQ(herobrief::JobName(2), GbkText(u8"道士"));
    EXPECT_EQ(herobrief::JobName(3), "");
}

}  // namespace
