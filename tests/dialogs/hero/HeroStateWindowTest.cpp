// The hero state window: which controls each group and page shows, the tab strip, and the state and
// attribute pages of a hero that came from the wire, drawn from generated libraries and compared with
// golden pictures (VQ_WRITE_GOLDEN=1 writes them; look at tests/dialogs/golden/hero_*.png first).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/BodyCodec.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/hero/HeroValuePages.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/bytes/LittleEndian.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareHero.h"

namespace vq::test {
namespace {

// Checks the hero state window on three levels: the pure functions that map a tab position and a
// page to controls, the window's handlers, and the painted pixels. The fixture writes small
// generated picture libraries, opens them, and feeds a hero in through the same DecodePacket path
// the game uses. Tests then open a page, paint it to an 800 by 600 frame, and either compare that
// with a golden picture or count pixels of a known colour. GeneratedHero has to run before
// OpenPage, since the pages show the companion actor's values.
constexpr int32_t kHero = 77;
constexpr uint32_t kRed = 0xFFFF0000;
// Flat colours used for both border and inside of the bar pictures, so the number of filled pixels
// can be predicted exactly.
constexpr uint32_t kBarEmpty = 0xFF202020, kBarFill = 0xFF20C020;
constexpr uint32_t kPortrait = 0xFFA05030;

TEST(HeroPageViewTest, TheTabStripSplitsAtItsMiddle) {
    // Pairs on both sides of each edge: 13 to 83 is group 0, 84 to 152 is group 1, and 12 and 153
    // fall outside the strip, giving -1.
    const std::pair<int32_t, int32_t> cases[] = {{12, -1}, {13, 0}, {83, 0}, {84, 1}, {152, 1}, {153, -1}};
    for (auto [d, group] : cases) EXPECT_EQ(HeroTabAt(d), group) << d;
}

TEST(HeroPageViewTest, EachPageShowsItsOwnControls) {
    // On the meridian page, none shows only tab 0, while open adds tabs 1 and 3 but not 2: a value
    // of 5 opens the next tab and 4 is one too few.
    const uint8_t none[3] = {0, 0, 0}, open[3] = {5, 4, 5};
    struct Case {
        uint8_t group;
        int32_t page, page2;
        // Whether the arrows were showing before the change. Pages 2 and 3 of the second group
        // keep that state, while the other cases here set it regardless, such as page 1 turning
        // the arrows on from false.
        bool arrowsBefore;
        // A reference, not a copy, so none and open must outlive the table.
        const uint8_t (&acupoints)[3];
        const char* shown;  // F first tabs, S second tabs, E equipment, M magic icons, A arrows, J jobs,
                            // 0..3 meridian tabs, P acupoints, C combos
    };
    const Case cases[] = {
        {0, 0, 0, false, none, "FE"},  {0, 1, 0, true, none, "F"},   {0, 2, 0, false, none, "F"},
        {0, 3, 0, false, none, "FMA"}, {0, 4, 0, false, none, "FJ"}, {1, 0, 0, true, none, "S"},
        {1, 0, 1, false, none, "SA"},  {1, 0, 2, true, open, "SA013P"}, {1, 0, 2, false, none, "S0P"},
        {1, 0, 3, true, none, "SAC"},  {1, 0, 3, false, none, "SC"},
    };
    for (const Case& c : cases) {
        const THeroPageView v = HeroPageView(c.group, c.page, c.page2, c.arrowsBefore, c.acupoints);
        std::string shown;
        const std::pair<bool, char> flags[] = {
            {v.FirstTabs, 'F'},       {v.SecondTabs, 'S'},      {v.EquipSlots, 'E'},      {v.MagicIcons, 'M'},
            {v.PageArrows, 'A'},      {v.JobButtons, 'J'},      {v.MeridianTabs[0], '0'}, {v.MeridianTabs[1], '1'},
            {v.MeridianTabs[2], '2'}, {v.MeridianTabs[3], '3'}, {v.Acupoints, 'P'},       {v.ComboButtons, 'C'},
        };
        // Letters are appended in the order of flags, so the expected strings must use that order
        // too: "SA013P" would fail if written "S013PA".
        for (auto [on, letter] : flags)
            if (on) shown += letter;
        EXPECT_EQ(shown, c.shown) << int(c.group) << "/" << c.page << "/" << c.page2;
    }
}

class HeroStateWindowTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The argument is the number of pictures, so it must be one more than the highest index
        // used: 802 + 3 = 805 here.
        tools::FixturePictures prguse(806);
        // A different shade per page makes a wrong page picture visible in the golden comparison.
        // Page 4 gets 0xFF302010 + 0x404040 = 0xFF706050, with no carry between the colour
        // channels.
        for (int page = 0; page < 5; ++page)
            prguse[size_t(792 + page)] = Framed(20, 230, 0xFF302010 + uint32_t(page) * 0x101010, 0xFFC0A060);
        for (int page = 0; page < 4; ++page)
            prguse[size_t(802 + page)] = Framed(20, 230, 0xFF102030 + uint32_t(page) * 0x101010, 0xFF60A0C0);
        tools::FixturePictures prguse2(753);
        prguse2[575] = Framed(100, 8, kBarEmpty, kBarEmpty);
        prguse2[576] = Framed(100, 8, kBarFill, kBarFill);
        prguse2[749] = Framed(200, 240, 0xFF281828, 0xFF806080);
        prguse2[752] = Framed(90, 18, 0xFF101010, 0xFF505050);
        prguse2[502] = Framed(20, 20, kPortrait, kPortrait);
        tools::FixturePictures prguse3(385);
        prguse3[32] = Framed(200, 240, 0xFF182818, 0xFF608060);
        prguse3[384] = Framed(240, 300, 0xFF201C18, 0xFFC0A060);
        // The library files must be in place before the open calls below read them.
        OpenLibrary("Data/Prguse.qil", prguse);
        OpenLibrary("Data/Prguse2.qil", prguse2);
        OpenLibrary("Data/Prguse3.qil", prguse3);
        folder.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        mainForm->FormCreate();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        // Pictures are assigned only after the libraries are open and the layout is done. 575 is
        // the empty bar; the fill colour exists only in 576.
        dlg->DStateHero->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), 384);
        dlg->DHeroLiquorProgress->UseLibraryImage(ImageLibrary(LibSlot::Prguse2), 575);
        player.RecogId = 1;
        Actors.PlayerActor = &player;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the global pointer to player and the image libraries go before
        // the base fixture does.
        Actors.PlayerActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    void Wire(const MsgFields& f, const std::string& body = {}) { mainForm->DecodePacket(Payload(f, body)); }
    THeroStateWindow& Window() { return dlg->HeroStateWindow(); }

    // A hero from the wire: level 22, ranges, health, magic, experience, weights and liquor.
    void GeneratedHero(uint16_t bagWeight = 18) {
        // The hero arrives in three messages: 5001 introduces it under kHero, 5040 carries the
        // value block, and 5041 packs further small values into its header fields.
        Wire({5001, kHero, 0, 0, 0});
        // Offsets in the block: level at 0, ten range values from 2, six 32-bit values from 22,
        // six weights from 46, and liquor at 58 and 60. Bytes 62 to 67 stay zero.
        std::array<uint8_t, 68> block{};
        const auto put16 = [&](size_t at, uint16_t v) { bytes::StoreU16(&block[at], v); };
        const auto put32 = [&](size_t at, int32_t v) { bytes::StoreI32(&block[at], v); };
        put16(0, 22);
        const uint16_t ranges[10] = {3, 8, 1, 4, 6, 14, 0, 2, 0, 3};
        for (size_t i = 0; i < 10; ++i) put16(2 + 2 * i, ranges[i]);
        put32(22, 150);
        put32(26, 40);
        put32(30, 180);
        put32(34, 45);
        put32(38, 3400);
        put32(42, 12000);
        // Pairs of current weight and maximum: the bag's maximum is 150, which the weight test
        // relies on.
        const uint16_t weights[6] = {bagWeight, 150, 12, 60, 9, 40};
        for (size_t i = 0; i < 6; ++i) put16(46 + 2 * i, weights[i]);
        put16(58, 20);
        put16(60, 80);
        Wire({5040, 0, 0, 0, 9950}, std::string(block.begin(), block.end()));
        // Two bytes share one 16-bit field, low byte first. The shift binds tighter than the or,
        // so 15 | 18 << 8 is 15 + 4608 = 4623.
        Wire({5041, 2, 15 | 18 << 8, 1 | 2 << 8, 1 | 1 << 8});
        // An ASSERT failure returns from this helper only; the calling test goes on.
        ASSERT_NE(Actors.CompanionActor, nullptr);
    }
    void OpenPage(int32_t page) {
        dlg->BottomBar().HeroStateClick();
        ASSERT_TRUE(dlg->DStateHero->Visible);
        Window().HeroState1Click(page);
    }
    int L() const { return dlg->DStateHero->Left; }
    int T() const { return dlg->DStateHero->Top; }
    // The rectangle excludes x1 and y1, and rows are 800 pixels wide. Coordinates are not checked,
    // so callers must stay within the frame. Only exact colour matches count.
    static size_t Count(const std::vector<uint32_t>& frame, uint32_t color, int x0, int y0, int x1, int y1) {
        size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += frame[size_t(y) * 800 + size_t(x)] == color;
        return n;
    }

    app::Application application;
    TActor player;
};

TEST_F(HeroStateWindowTest, TheTabStripAndPageButtonsChooseTheControls) {
    GeneratedHero();
    EXPECT_TRUE(dlg->DSHWeapon->Visible) << "the hero starts on the equipment page";
    Window().HeroState1Click(3);
    EXPECT_TRUE(dlg->DStMagHero1->Visible);
    EXPECT_TRUE(dlg->DSHPageUp->Visible);
    EXPECT_FALSE(dlg->DSHWeapon->Visible);

    // 153 is outside the strip and must leave group 0 chosen. 84 comes last because the checks
    // after the loop need the second group.
    for (auto [d, group] : {std::pair{83, 0}, {153, 0}, {84, 1}}) {
        // The handler takes x in the same coordinates as the tab's Left, so the offset within the
        // strip is added to it.
        Window().DHeroStateTabClick(dlg->DHeroStateTab->Left + d);
        EXPECT_EQ(Window().HeroTabGroup, group) << d;
    }
    EXPECT_FALSE(dlg->DStMagHero1->Visible);
    EXPECT_FALSE(dlg->DSHPageUp->Visible) << "the second group's page 0 has no arrows";
    EXPECT_TRUE(dlg->HeroState5->Visible);
    EXPECT_FALSE(dlg->HeroState1->Visible);

    // Page 1 must come first: it turns the arrows on, and pages 2 and 3 merely keep them.
    Window().HeroState5Click(1);
    EXPECT_TRUE(dlg->DSHPageUp->Visible);
    Window().HeroState5Click(2);
    EXPECT_TRUE(dlg->DSHPageUp->Visible) << "the meridian page keeps the arrows";
    EXPECT_TRUE(dlg->HerocmButt->Visible);
    EXPECT_FALSE(dlg->HeroyqButt->Visible);
    Window().HeroState5Click(3);
    EXPECT_TRUE(dlg->DSHPageUp->Visible) << "so does the combo page";
    EXPECT_TRUE(dlg->HeroBatterSkill1->Visible);
    EXPECT_FALSE(dlg->HeroOpenmaiButt1->Visible);

    Window().DHeroStateTabClick(dlg->DHeroStateTab->Left + 84);
    EXPECT_FALSE(dlg->DSHPageUp->Visible) << "choosing the group shows the arrows only on its page 1";

    // The window is closed while the second group is chosen, so the zeros checked below prove that
    // a new hero resets both group and page.
    Wire({20021, kHero});
    EXPECT_FALSE(dlg->DStateHero->Visible);
    GeneratedHero();
    dlg->BottomBar().HeroStateClick();
    EXPECT_EQ(Window().HeroTabGroup, 0);
    EXPECT_EQ(Window().HeroPage, 0);
    EXPECT_TRUE(dlg->DSHWeapon->Visible) << "a new hero starts on the equipment page";
}

TEST_F(HeroStateWindowTest, TheStatePageMatchesTheGoldenPicture) {
    GeneratedHero();
    OpenPage(1);
    PaintWindow(dlg->DStateHero);  // the page shows the liquor bar for the next frame
    ExpectMatchesGolden(PaintWindow(dlg->DStateHero), 800, 600, GoldenFile("dialogs", "hero_state.png"));
}

TEST_F(HeroStateWindowTest, TheAttributePageMatchesTheGoldenPicture) {
    GeneratedHero();
    OpenPage(2);
    const std::vector<uint32_t> frame = PaintWindow(dlg->DStateHero);
    EXPECT_FALSE(dlg->DHeroLiquorProgress->Visible) << "leaving the state page hides the bar";
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("dialogs", "hero_attributes.png"));
}

TEST_F(HeroStateWindowTest, AWeightTurnsRedOnlyPastItsMaximum) {
    // 150 equals the maximum and stays normal; 151 is the first value past it.
    for (auto [weight, red] : {std::pair{uint16_t(150), false}, {uint16_t(151), true}}) {
        GeneratedHero(weight);
        OpenPage(2);
        const std::vector<uint32_t> frame = PaintWindow(dlg->DStateHero);
        const int rowY = T() + 90;
        // Only the presence of red is tested, since the number of pixels depends on how the digits
        // are drawn.
        EXPECT_EQ(Count(frame, kRed, L() + 143, rowY, L() + 230, rowY + 12) > 0, red) << weight;
        // Hidden so that the next round's OpenPage starts from a closed window.
        dlg->DStateHero->SetVisible(false);
    }
}

TEST_F(HeroStateWindowTest, TheLiquorBarFillsByProgressWithinItsPicture) {
    GeneratedHero();
    OpenPage(1);
    TActorAbility& a = Actors.CompanionActor->Abil;
    const int x = L() + dlg->DHeroLiquorProgress->Left, y = T() + dlg->DHeroLiquorProgress->Top;
    const struct {
        uint16_t progress, capacity;
        size_t fill;
    } cases[] = {{0, 80, 0}, {40, 80, 50 * 8}, {80, 80, 100 * 8}, {200, 80, 100 * 8}, {10, 0, 0}};
    // Fill is 100 columns times progress over capacity, times 8 rows: 40 of 80 gives 50 * 8 = 400
    // pixels. 200 of 80 would be 250 columns and is capped at 100, and a capacity of 0 must give
    // an empty bar, not a division by zero.
    for (const auto& c : cases) {
        a.LiquorProgress = c.progress;
        a.LiquorCapacity = c.capacity;
        // Painted twice, because a change made while painting the page shows only in the following
        // frame.
        PaintWindow(dlg->DStateHero);
        const std::vector<uint32_t> frame = PaintWindow(dlg->DStateHero);
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.capacity));
        // This area reaches past the 100 by 8 bar on all sides, so fill spilling outside would
        // raise the count. The next check takes just the expected columns; equal counts mean the
        // fill starts at the left edge.
        EXPECT_EQ(Count(frame, kBarFill, x - 20, y - 5, x + 120, y + 15), c.fill);
        EXPECT_EQ(Count(frame, kBarFill, x, y, x + int(c.fill / 8), y + 8), c.fill) << "from the bar's corner";
    }
}

TEST_F(HeroStateWindowTest, TheJobButtonsMarkAndSendTheDeputysJob) {
    GeneratedHero();
    OpenPage(4);
    EXPECT_TRUE(dlg->DHeroAttFashi->Visible);
    // Drops whatever was sent while setting up, so that sent[0] is the first job click.
    mainForm->sent.clear();
    for (uint8_t job : {1, 1, 2}) dlg->HeroValuePages().DHeroAttZhanshiClick(job);
    EXPECT_EQ(Hero.DeputyHeroJob, 2);
    ASSERT_EQ(mainForm->Idents(), (std::vector<uint16_t>{26007, 26007, 26007})) << "the marked job is sent again";
    // Searching from position 1 skips the leading character and the digits after it; the next 32
    // characters are the encoded header. Its param is 1, the first job clicked.
    EXPECT_EQ(tools::GateDecodeHeader(mainForm->sent[0].substr(mainForm->sent[0].find_first_not_of("0123456789", 1), 32)).param, 1);
}

TEST_F(HeroStateWindowTest, TheRetrievalWindowShowsOnlyTheStoredHeroesPortraits) {
    std::string brief(20, '\0');
    // Only the name is set. The remaining zeros mean job 0, whose portrait here is 502, the
    // picture filled with kPortrait.
    brief[0] = 3;
    brief.replace(1, 3, "Lan");
    mainForm->DecodePacket(PlainPayload({20068}, EncodeBodyBytes(std::span(
                                                     reinterpret_cast<const uint8_t*>(brief.data()), brief.size()))));
    ASSERT_TRUE(dlg->DWiGetHero->Visible);
    const std::vector<uint32_t> frame = PaintWindow(dlg->DWiGetHero);
    const int left = dlg->DWiGetHero->Left, top = dlg->DWiGetHero->Top;
    // The 20 by 20 portrait must cover its place completely, 400 pixels, while the second place
    // must hold none.
    EXPECT_EQ(Count(frame, kPortrait, left + 32, top + 76, left + 52, top + 96), 400u);
    EXPECT_EQ(Count(frame, kPortrait, left + 150, top + 77, left + 170, top + 97), 0u) << "no second hero";
}

}  // namespace
}  // namespace vq::test
