// The hero state window's meridian and combo pages drawn from generated libraries over a plain window
// picture and compared with golden pictures (when the drawing changes on purpose, run with
// VQ_WRITE_GOLDEN=1 and look at tests/dialogs/golden/hero_*.png before committing them); and what the
// magic and combo pages draw, or leave out, for records from the wire.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroMagicPage.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareCharacter.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"

namespace vq::test {
namespace {

uint32_t Shade(int i) { return 0xFF000000u | ((uint32_t(i) * 0x2B4F1Du) & 0xFFFFFF); }

// An 88-byte magic record: level, training, id, name, icon, the same goal for levels 0..3, class.
std::array<uint8_t, TClientMagic::kSize> MagicRecord(uint16_t id, const char8_t* name, uint8_t level, int32_t training,
                                                     int32_t goal, const char8_t* cls = u8"", uint8_t icon = 0) {
    std::array<uint8_t, TClientMagic::kSize> bytes{};
    bytes[1] = level;
    bytes::StoreI32(&bytes[4], training);
    bytes::StoreU16(&bytes[8], id);
    const auto shortText = [&](size_t at, const std::string& text) {
        bytes[at] = uint8_t(text.size());
        std::copy(text.begin(), text.end(), bytes.begin() + ptrdiff_t(at) + 1);
    };
    shortText(TClientMagic::kNameAt, GbkText(name));
    shortText(TClientMagic::kClassAt, GbkText(cls));
    bytes[TClientMagic::kIconAt] = icon;
    for (size_t l = 0; l < 4; ++l) bytes::StoreI32(&bytes[TClientMagic::kTrainingMaxAt + 4 * l], goal);
    return bytes;
}

class HeroPagesDrawTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MessageBox().Libs = {};
        tools::FixturePictures prguse(1180);
        prguse[111] = Framed(24, 10, 0xFF404080, 0xFFFFFFFF);
        prguse[112] = Framed(24, 10, 0xFF408040, 0xFFFFFFFF);
        prguse[820] = Framed(140, 220, 0xFF304050, 0xFF8090A0);  // the male figure
        prguse[822] = Framed(140, 220, 0xFF503040, 0xFFA08090);  // the female figure
        for (int i = 830; i < 834; ++i) prguse[size_t(i)] = Framed(40, 30, Shade(i), 0xFFFFFFFF);
        for (int i = 840; i < 844; ++i) prguse[size_t(i)] = Framed(20, 20, Shade(i), 0xFF000000);
        for (int m = 0; m < 4; ++m)
            for (int l = 0; l < 6; ++l) prguse[size_t(861 + 10 * m + l)] = Framed(30, 12 + 4 * l, Shade(m * 6 + l), 0xFFFFFFFF);
        prguse[851] = Framed(10, 10, 0xFFE0C020, 0xFFFFFFFF);  // open
        prguse[852] = Framed(10, 10, 0xFF404040, 0xFFFFFFFF);  // closed
        prguse[853] = Framed(12, 12, 0xFF20E020, 0xFF20E020);  // the marker
        prguse[900] = Framed(150, 270, 0xFF283028, 0xFFC0A060);
        for (int i = 901; i < 919; ++i) prguse[size_t(i)] = Framed(32, 32, Shade(i), 0xFFFFFFFF);
        prguse[901] = Framed(52, 21, 0xFF605020, 0xFFFFFFFF);
        prguse[911] = Framed(80, 120, 0xFF202020, 0xFFC0C0C0);  // the menu
        prguse[912] = Framed(30, 60, 0xFF602060, 0xFFFFFFFF);
        prguse[952] = Framed(32, 32, 0xFFC04040, 0xFFFFFFFF);  // icon 102
        prguse[1178] = Framed(30, 22, 0xFF806020, 0xFFFFFFFF);
        prguse[1179] = Framed(30, 22, 0xFF403010, 0xFFFFFFFF);
        OpenLibrary("Data/Prguse.qil", prguse);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        Actors.CompanionActor = &hero;

        TEngDWindowFrame();
    }
    void TearDown() override {
        Actors.CompanionActor = nullptr;
        Actors.PlayerActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // The hero window as a plain frame at (300, 40) whose only children are the page's controls; its
    // painter draws the page as the window's painter does.
    void TEngDWindowFrame() {
        engine::TEngDWindow* window = dlg->DStateHero;
        window->Left = 300;
        window->Top = 40;
        window->Width = 230;
        window->Height = 340;
        for (engine::TEngDConTrol* child : window->ChildControls) child->Visible = false;
        window->Visible = true;
    }
    void Show(std::initializer_list<engine::TEngDConTrol*> controls) {
        for (engine::TEngDConTrol* c : controls) c->Visible = true;
    }
    // A server message through the client's decoder, the player in play.
    void Decode(uint16_t ident, const std::string& body) {
        Actors.PlayerActor = &player;
        mainForm->DecodePacket(Payload({ident}, body));
    }
    template <size_t N>
    void Decode(uint16_t ident, const std::array<uint8_t, N>& body) {
        Decode(ident, std::string(body.begin(), body.end()));
    }
    // The pixels of the rectangle that paint() alone changes on a cleared screen.
    int MarksIn(const std::function<void()>& paint, int x, int y, int width, int height) {
        constexpr uint32_t kClear = 0xFF406080;
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(kClear);
        paint();
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        int marks = 0;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                marks += (device.BackBuffer()[size_t(row) * 800 + size_t(column)] & 0xFFFFFF) != (kClear & 0xFFFFFF);
        return marks;
    }
    // The pixels of a rectangle of the last frame.
    std::vector<uint32_t> LineAt(int x, int y, int width, int height) {
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        std::vector<uint32_t> pixels;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column) pixels.push_back(device.BackBuffer()[size_t(row) * 800 + size_t(column)]);
        return pixels;
    }
    std::vector<uint32_t> Paint(const std::function<void(int, int)>& page) {
        dlg->DStateHero->OnDirectPaint = [page](engine::TEngDConTrol* sender, int32_t) {
            const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
            ImageDraw->DrawRect(x, y, sender->Width, sender->Height, 0xFF181818, true);
            page(x, y);
        };
        return PaintWindow(dlg->DStateHero);
    }

    TActor hero;
    TActor player;
};

TEST_F(HeroPagesDrawTest, TheMeridianPageMatchesTheGoldenPicture) {
    hero.Sex = 1;
    Hero.MeridianState = {5, 2, 5, 0, 3, 2, 0, 0};
    THeroMeridianPage& page = dlg->HeroMeridianPage();
    page.HerocmButtClick(dlg->HeroywButt);
    Character.AcupointBlink = false;
    Character.AcupointBlinkTick = 0;
    clock.Advance(500);  // the marker's blink turns on in this frame
    Show({dlg->HerocmButt, dlg->HeroyqButt, dlg->HeroywButt, dlg->HerormButt, dlg->HeroOpenmaiButt1,
          dlg->HeroOpenmaiButt2, dlg->HeroOpenmaiButt3, dlg->HeroOpenmaiButt4, dlg->HeroOpenmaiButt5,
          dlg->HeroButtChongmai});
    const std::vector<uint32_t> frame = Paint([&](int x, int y) { page.Paint(x, y); });
    EXPECT_FALSE(dlg->HerormButt->Visible) << "meridian 2 has three acupoints open";
    EXPECT_TRUE(Character.AcupointBlink);
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("dialogs", "hero_meridians.png"));
}

TEST_F(HeroPagesDrawTest, TheComboPageMatchesTheGoldenPicture) {
    hero.Job = 0;
    const std::string name = GbkText(u8"三绝杀");
    HeroMagicLists.ComboMagicList = {TClientMagic::FromBytes(MagicRecord(76, u8"三绝杀", 2, 30, 200, u8"", 102))};
    HeroMagicLists.ComboChoices = {name, GbkText(u8"空"), GbkText(u8"随机")};
    Hero.ComboOrder = {2222, 76, 0};
    Hero.MeridianState = {5, 2, 0, 0, 0, 0, 0, 0};
    Character.ComboBonusTable = {{{3, 0}, {5, 0}, {12, 0}, {18, 0}, {25, 0}}};
    THeroComboPage& page = dlg->HeroComboPage();
    dlg->DHeroBatterPopMenu->UseLibraryImage(ImageLibrary(LibSlot::Prguse), 911);
    Show({dlg->HeroBatterSkill1, dlg->HeroBatterSkill2, dlg->HeroBatterSkill3, dlg->HeroBatterSkill5,
          dlg->HeroBatterSkill6, dlg->HeroBatterSkill7, dlg->HeroBatterSkill8, dlg->DHeroBatterPopMenu});
    page.HeroBatterSkill1Click(dlg->HeroBatterSkill3);
    page.DHeroBatterPopMenuMouseMove(dlg->DHeroBatterPopMenu->Top + 25);
    ExpectMatchesGolden(Paint([&](int x, int y) { page.Paint(x, y); }), 800, 600,
                        GoldenFile("dialogs", "hero_combos.png"));
}

// One painter draws both magic lists: a level above 4 shows as 0 with level 0's training goal, on the
// hero's page and on the player's, in the first frame and in every later one; level 4 shows no goal in
// a record that holds the goals of levels 0..3 only.
TEST_F(HeroPagesDrawTest, ALevelAboveFourShowsLevelZerosTrainingGoal) {
    const uint8_t levels[] = {2, 4, 7};
    for (uint8_t level : levels) {
        const auto record = MagicRecord(uint16_t(20 + level), u8"剑术", level, 5, 90);
        Decode(5037, record);
        Decode(210, record);
    }
    ASSERT_EQ(HeroMagicLists.MagicList.size(), 3u);
    ASSERT_EQ(MagicLists.MagicList.size(), 3u);
    THeroMagicPage& page = dlg->HeroMagicPage();
    engine::TEngDWindow* own = dlg->DWinMagic;
    own->ImageLibrary = nullptr;  // the page's rows alone
    own->Left = 300;
    own->Top = 40;
    for (int frame = 0; frame < 2; ++frame) {
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(testing::Message() << "level " << int(levels[r]) << ", frame " << frame);
            const bool goal = levels[r] != 4;
            // The goal columns, right of the training frames: the hero's at (132, 75 + 37r), the
            // player's at (119, 68 + 45r) from the window's corner.
            EXPECT_EQ(MarksIn([&] { page.PaintMagics(0, 0); }, 137, 75 + 37 * r, 60, 13) > 0, goal);
            EXPECT_EQ(MarksIn([&] { own->OnDirectPaint(own, 0); }, 300 + 124, 40 + 68 + 45 * r, 60, 13) > 0, goal);
        }
    }
}

// A combo row's bonus line reads the bonus table at its meridian's stage; at stage 0, where every
// character starts, and at stage 9, past the table's five pairs, the row shows the skill's name with
// the value 0, on the hero's page and on the player's.
TEST_F(HeroPagesDrawTest, AComboRowShowsItsBonusLineAtEveryStage) {
    Decode(6014, Record({3, 0, 5, 0, 12, 0, 18, 0, 25, 0}));
    const auto combo = MagicRecord(76, u8"三绝杀", 2, 30, 200, u8"连击", 102);
    Decode(5037, combo);
    Decode(210, combo);
    for (engine::TEngDButton* row : {dlg->HeroBatterSkill5, dlg->BatterSkill5}) {
        SCOPED_TRACE(row == dlg->BatterSkill5 ? "the player's row" : "the hero's row");
        std::map<int, std::vector<uint32_t>> lines;
        for (uint8_t stage : {2, 0, 9}) {
            const std::array<uint8_t, 8> levels{5, stage, 0, 0, 0, 0, 0, 0};
            Decode(6011, levels);
            Decode(6004, levels);
            const int x = row->AbsoluteX(row->Left), y = row->AbsoluteY(row->Top);
            EXPECT_GT(MarksIn([&] { row->OnDirectPaint(row, 0); }, x + 40, y, 150, 15), 0) << int(stage);
            lines[stage] = LineAt(x + 40, y, 150, 15);
        }
        EXPECT_EQ(lines[0], lines[9]) << "both read 0";
        EXPECT_NE(lines[0], lines[2]);
    }
}

}  // namespace
}  // namespace vq::test
