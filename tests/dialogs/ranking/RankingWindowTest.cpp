// The ranking boards from the wire: a page of each group (message 2500) written in its columns
// through a recording canvas, the page numbers of the answer, the requests 3500 of the buttons, and
// the row a click selects.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/ranking/RankingWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "support/ItemFormFixture.h"
#include "support/NpcTextRecorder.h"
#include "world/MShare.h"
#include "world/MShareFeature.h"

using namespace vq;
using Ops = std::vector<std::string>;

namespace {

// Builds ranking records byte by byte, sends them through the form's packet decoder and checks
// what the board paints, stores in Feature.Ranking and asks the server for. Record makes one
// entry, Answer wraps entries into a ranking message, Paint returns the ops of one drawing and
// OneSent takes the single request a button should have sent. The group, kind and page numbers
// live in Feature.Ranking between calls, so the steps within a test build on each other and their
// order matters.
class RankingWindowTest : public test::ItemFormFixture {
protected:
    RankingWindowTest() {
        Actors.PlayerActor = &player_;
        board().UseCanvas(canvas_);
        // With the board at the origin, the expected text positions need no window offset.
        dlg.DLevelOrder->Left = 0;
        dlg.DLevelOrder->Top = 0;
    }
    // The global pointer is cleared here, before the member player_ it points to is destroyed.
    ~RankingWindowTest() override { Actors.PlayerActor = nullptr; }

    TRankingWindow& board() { return dlg.Ranking(); }
    // A record: a number, a second number of `second` bytes, then length-prefixed names.
    static std::string Record(size_t size, int32_t first, int32_t second, size_t secondSize,
                              const std::vector<std::pair<size_t, std::string>>& names) {
        // Bytes that are not written stay zero, so a record without names has length bytes of 0
        // and reads as empty names.
        std::string r(size, '\0');
        auto* p = reinterpret_cast<uint8_t*>(r.data());
        bytes::StoreI32(p, first);
        // The second number's width moves the names: with 2 bytes they can start at offset 6, with
        // 4 bytes at 8.
        if (secondSize == 2) bytes::StoreU16(p + 4, uint16_t(second));
        else bytes::StoreI32(p + 4, second);
        for (const auto& [at, name] : names) {
            // The length byte sits at the name's offset and the text right after it. A name must
            // fit its field: at offset 6 of a 24-byte record, 24 - 7 = 17 characters are left. A
            // longer one would make the record grow.
            p[at] = uint8_t(name.size());
            r.replace(at + 1, name.size(), name);
        }
        return r;
    }
    void Answer(int32_t group, int32_t kind, int32_t page, int32_t pages, const std::vector<std::string>& records) {
        std::string body;
        // Each record is encoded on its own and ended by a slash, so an empty list gives an empty
        // body.
        for (const std::string& r : records) body += tools::GateSixBitEncode(r) + "/";
        // The message carries the page before the kind, while this method's parameters take the
        // kind first.
        form_->DecodePacket(test::EncodedHeader({msgid::kRanking, group, page, kind, pages}) + body);
    }
    Ops Paint() {
        board().DLevelOrderDirectPaint();
        return canvas_.Take();
    }
    test::SentRequest OneSent() {
        const std::vector<test::SentRequest> sent = TakeSent();
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. An empty list then yields a default request instead of an invalid access.
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? test::SentRequest{} : sent[0];
    }

    TFrmDlg& dlg = dialogs_.dlg;
    test::NpcTextRecorder canvas_;
    TActor player_;
};

TEST_F(RankingWindowTest, EachGroupWritesItsColumns) {
    Answer(0, 2, 0, 3, {Record(24, 1, 45, 2, {{6, "Aldric"}}), Record(24, 2, 44, 2, {{6, "Bryn"}})});
    EXPECT_EQ(Paint(), (Ops{"T 55,120 #00FFFF 1", "T 260,120 #00FFFF 45", "T 115,120 #00FFFF Aldric",
                            "T 55,142 #FFFFFF 2", "T 260,142 #FFFFFF 44", "T 115,142 #FFFFFF Bryn"}));
    // A hero record holds two names, at offsets 6 and 21. The second is painted to the left of the
    // first, at x 70 against 165.
    Answer(1, 4, 0, 1, {Record(36, 7, 50, 2, {{6, "Hero"}, {21, "Owner"}})});
    EXPECT_EQ(Paint(), (Ops{"T 38,120 #00FFFF 7", "T 275,120 #00FFFF 50", "T 165,120 #00FFFF Hero",
                            "T 70,120 #00FFFF Owner"}));
    // The master board's second number is a signed 32-bit value, so -9 must come out negative.
    Answer(2, 0, 0, 1, {Record(24, 3, -9, 4, {{8, "Master"}})});
    EXPECT_EQ(Paint(), (Ops{"T 55,120 #00FFFF 3", "T 260,120 #00FFFF -9", "T 115,120 #00FFFF Master"}));
}

TEST_F(RankingWindowTest, HostileRecordsStayInsideTheirFields) {
    std::string overlong = Record(24, 1, 2, 2, {});
    // The length byte claims 200 characters, but the field has only the 17 bytes from offset 7 to
    // the end at 24.
    overlong[6] = char(200);
    overlong.replace(7, 17, std::string(17, 'n'));
    Answer(0, 1, 0, 1, {overlong, std::string("\x05", 1)});
    const Ops ops = Paint();
    // Two rows of three columns each: the one-byte record still gets its row, with 5 as its first
    // number.
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[2], "T 115,120 #00FFFF " + std::string(17, 'n')) << "a length byte beyond its field";
    EXPECT_EQ(ops[3], "T 55,142 #FFFFFF 5") << "a short record reads as zeros";
    EXPECT_EQ(ops[5], "T 115,142 #FFFFFF ");

    // A (group, kind) that names no list changes nothing but the numbers.
    Answer(0, 7, 4, 9, {Record(24, 9, 9, 2, {})});
    EXPECT_EQ(Feature.Ranking.LevelOrderPageCount, 9);
    // The board follows the answer's kind even when it names no list, so nothing is painted
    // although list (0, 1) still has its two records.
    EXPECT_TRUE(Paint().empty());
    EXPECT_EQ(Feature.Ranking.ListOf(0, 1)->size(), 2u);
}

TEST_F(RankingWindowTest, AnswerNumbersAndTheirPages) {
    Answer(0, 1, 0xFFFF, 5, {Record(24, 1, 1, 2, {})});
    EXPECT_EQ(Feature.Ranking.LevelOrderPage, 0) << "65535 stands for page 0";
    board().DLevelOrderNextClick(false);
    EXPECT_TRUE(TakeSent().empty()) << "no page before page 0";

    // An empty body keeps the list and still sets the numbers.
    Answer(0, 1, 2, 6, {});
    EXPECT_EQ(Feature.Ranking.LevelOrderPage, 2);
    EXPECT_EQ(Feature.Ranking.LevelOrderPageCount, 6);
    EXPECT_EQ(Feature.Ranking.ListOf(0, 1)->size(), 1u);
}

TEST_F(RankingWindowTest, TheButtonsAskForPages) {
    EXPECT_EQ(dlg.DLevelOrder->Visible, false);
    board().Toggle();
    EXPECT_TRUE(dlg.DLevelOrder->Visible);
    EXPECT_FALSE(dlg.DWMiniMap->Visible);
    EXPECT_TRUE(dlg.DColonyHeroOrder->Visible);
    EXPECT_FALSE(dlg.DHeroAllOrder->Visible);
    EXPECT_FALSE(dlg.DLevelOrderNext->Visible);

    // Before any answer: the last page is the player's own (-1), the next page nothing.
    board().DLevelOrderLastPageClick();
    test::SentRequest r = OneSent();
    EXPECT_EQ(r.header.ident, reqid::kRankingQuery);
    EXPECT_EQ(r.header.recog, -1);
    board().DLevelOrderNextClick(true);
    EXPECT_TRUE(TakeSent().empty());

    board().DHeroOrderClick();
    EXPECT_TRUE(dlg.DHeroAllOrder->Visible);
    EXPECT_TRUE(TakeSent().empty()) << "a group button asks for nothing";
    // The hero board buttons share this handler, and the button passed in picks the kind: here
    // group 1 (param), kind 3 (tag), from page 0 (recog).
    board().DHeroAllOrderClick(dlg.DWizerdHeroOrder);
    r = OneSent();
    EXPECT_EQ(r.header.recog, 0);
    EXPECT_EQ(r.header.param, 1);
    EXPECT_EQ(r.header.tag, 3);
    EXPECT_TRUE(dlg.DLevelOrderNext->Visible);
    EXPECT_EQ(Feature.Ranking.LevelOrderMode, TRankingWindow::kHeroPaging);

    // An answer with 4 pages gives the next button somewhere to go: from page 0 it asks for page 1
    // of the same group and kind.
    Answer(1, 3, 0, 4, {Record(36, 1, 1, 2, {}), Record(36, 2, 2, 2, {})});
    board().DLevelOrderNextClick(true);
    r = OneSent();
    EXPECT_EQ(r.header.recog, 1);
    EXPECT_EQ(r.header.param, 1);
    EXPECT_EQ(r.header.tag, 3);
    EXPECT_TRUE(Feature.Ranking.ListOf(1, 3)->empty()) << "paging empties the lists until the answer";

    board().DMasterOrderClick();
    r = OneSent();
    EXPECT_EQ(r.header.param, 2);
    EXPECT_EQ(r.header.tag, 0);
    // Asks for the player's own page, -1, in the group shown last. The master button sent kind 0
    // without storing it, so the 3 of the hero board is sent here.
    board().DMyLevelOrderClick();
    r = OneSent();
    EXPECT_EQ(r.header.recog, -1);
    EXPECT_EQ(r.header.param, 2);
    EXPECT_EQ(r.header.tag, 3) << "the master board's paging keeps the last board kind";
}

// Each button set lies clear of the other shown buttons, and the hero boards stand where the player
// boards do.
TEST_F(RankingWindowTest, TheShownButtonsNeverOverlapAndBothBoardSetsShareTheirPlaces) {
    // The layout runs first because everything below compares positions and sizes.
    dlg.LayoutGameDialogs();
    // Strict comparisons let buttons touch: one at Left 0 with Width 50 and one at Left 50 are
    // apart.
    const auto overlaps = [](const engine::TEngDConTrol* a, const engine::TEngDConTrol* b) {
        return a->Left < b->Left + b->Width && b->Left < a->Left + a->Width && a->Top < b->Top + b->Height &&
               b->Top < a->Top + a->Height;
    };
    const auto expectApart = [&](const char* set) {
        std::vector<const engine::TEngDConTrol*> shown;
        for (const engine::TEngDConTrol* c : dlg.DLevelOrder->ChildControls)
            if (c->Visible) shown.push_back(c);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlaps(shown[i], shown[j]))
                    << set << ": (" << shown[i]->Left << ", " << shown[i]->Top << ") and (" << shown[j]->Left << ", "
                    << shown[j]->Top << ")";
    };
    board().Toggle();
    expectApart("player boards");
    board().DHeroOrderClick();
    expectApart("hero boards");
    board().DHeroAllOrderClick(dlg.DHeroAllOrder);
    expectApart("paging");
    // The two arrays are compared index by index, so a board must stand at the same place in both.
    const engine::TEngDButton* player[] = {dlg.DColonyHeroOrder, dlg.DWarriorOrder, dlg.DWizerdOrder, dlg.DTaoistOrder};
    const engine::TEngDButton* hero[] = {dlg.DHeroAllOrder, dlg.DWarriorHeroOrder, dlg.DWizerdHeroOrder,
                                         dlg.DTaoistHeroOrder};
    for (size_t i = 0; i < 4; ++i) {
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array{player[i]->Left, player[i]->Top, player[i]->Width, player[i]->Height}),
                  (std::array{hero[i]->Left, hero[i]->Top, hero[i]->Width, hero[i]->Height}))
            << "board " << i;
    }
}

TEST_F(RankingWindowTest, AClickInTheListSelectsARow) {
    Answer(0, 1, 0, 1, {Record(24, 1, 1, 2, {}), Record(24, 2, 2, 2, {}), Record(24, 3, 3, 2, {})});
    // Rows are 22 high from y 151: this y is 200, and (200 - 151) / 22 gives row 2.
    board().DLevelOrderClick(400, 151 + 22 * 2 + 5);
    EXPECT_EQ(Feature.Ranking.LevelOrderSelected, 2);
    // Y 222 would be row 3, but three records end at row 2, so the selection stays.
    board().DLevelOrderClick(400, 151 + 22 * 3 + 5);
    EXPECT_EQ(Feature.Ranking.LevelOrderSelected, 2) << "below the last row";
    board().DLevelOrderClick(300, 160);
    EXPECT_EQ(Feature.Ranking.LevelOrderSelected, 2) << "left of the list";
    // (160 - 151) / 22 is row 0. The selection was 2 until now, so the 0 comes from this click and
    // not from a default.
    board().DLevelOrderClick(400, 160);
    EXPECT_EQ(Feature.Ranking.LevelOrderSelected, 0);
}

}  // namespace
