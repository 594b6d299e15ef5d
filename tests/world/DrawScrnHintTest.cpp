// The hint boxes: the plain hint's place, and the item hint with its set box, stars and gem sockets
// drawn as a golden picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "actors/Actor.h"
#include "dialogs/DialogFixture.h"
#include "engine/EngImpl.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"

namespace vq::test {
namespace {

class HintBoxTest : public DialogFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, then the pictures, and the game's image libraries are
        // created and opened last.
        DialogFixture::SetUp();
        // The frame, separator, star and socket pictures of Vq\GamePlan, and one gem of Vq\Data\DnItems.
        tools::FixturePictures plan(354);
        // Each group of pictures has its own colours, so a wrong picture number shows up in the
        // golden picture. The array of 354 makes 353, the socket picture, its last index.
        for (int i = 176; i <= 184; ++i) plan[size_t(i)] = Framed(12, 12, 0xFF806030, 0xFFE0C080);
        for (int i = 2; i <= 18; ++i) plan[size_t(i)] = Framed(12, 12, 0xFFE0E000, 0xFFFFFFFF);
        plan[353] = Framed(18, 18, 0xFF404040, 0xFFA0A0A0);
        tools::FixturePictures gems(8);
        // Index 7 is the picture number the item hint test gives its gems.
        gems[7] = Framed(10, 10, 0xFF20C040, 0xFFFFFFFF);
        OpenLibrary("Vq/GamePlan.qil", plan);
        OpenLibrary("Vq/Data/DnItems.qil", gems);
        CreateImageLibraries();
        OpenImageLibraries();
    }
    void TearDown() override {
        // The image libraries are released before the base fixture is taken down, the reverse of
        // the order in SetUp.
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // Writes a gem straight into the socket's raw bytes: the picture number at offset 24 and the
    // chosen value at 28 + 4 x value, with the percentage in the upper 16 bits. For value 3 and 5
    // percent that is 5 x 65536 = 327680 at offset 40.
    static void SetGem(TClientItem& item, int socket, int32_t picture, int value, uint16_t percent) {
        auto bytes = item.GemSocket(socket);
        bytes[1] = 1;
        bytes::StoreI32(&bytes[24], picture);
        bytes::StoreU32(&bytes[28 + 4 * value], uint32_t(percent) << 16);
    }

    TDrawScreen screen;
};

TEST_F(HintBoxTest, APlainHintStaysOnTheScreen) {
    // Both the backslash and the caret break the text, giving three lines. With one head and one
    // foot line the box is five rows high, each the font height plus 4.
    screen.ShowHintBox(Screen.ScreenWidth - 10, 40, "a\\b^c", 0xFFFFFFFF, false, "head", "foot");
    EXPECT_EQ(screen.Hints().TextLines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(screen.Hints().MainHeight, 5 * (ImageDraw->MeasureHeight(u"A") + 4));
    // With the last flag set the box ends at the given y instead of starting there. No head is
    // passed this time, so the earlier one must be gone.
    screen.ShowHintBox(100, 300, "a", 0xFFFFFFFF, true);
    EXPECT_EQ(screen.Hints().Y, 300 - screen.Hints().MainHeight);
    EXPECT_TRUE(screen.Hints().HeadLines.empty());
    screen.HideHintBox();
    EXPECT_TRUE(screen.Hints().TextLines.empty());
}

TEST_F(HintBoxTest, AnItemHintWithASetStarsAndSockets) {
    TClientItem blade;
    blade.Std.SetName("Blade");
    SetGem(blade, 0, 7, 0, 12);
    // Socket 1 stays empty between two filled ones, yet the height expected below has three socket
    // rows.
    SetGem(blade, 2, 7, 3, 5);
    Slots.HoverItem = blade;
    // The worn items, the second item and the set list are filled in before the hint is shown,
    // because showing it builds the set box. Blade and Boots are worn and Ring is not.
    ItemTables.EquipSlots[1] = blade;
    ItemTables.EquipSlots[11].Std.SetName("Boots");
    ItemExtras.HintSecondItem.Std.SetName("Gem");
    // A set entry is name, count and members split by bars, then a colon and the bonus lines. The
    // first set does not name Blade, so the second must be chosen.
    screen.SetSetList({"Other|2|Hat|Cap:none", "Set A|3|Blade|Ring|Boots:bonus x\\bonus y"});
    screen.ShowItemHintBox(40, 60, GbkText(u8"Blade\\类型:weapon\\-\\K3\\需要等级 10\\12^palette line"), 0, false, false,
                           {}, "Stars|14\\(bonus)");
    const TDrawScreen::THintBoxes& h = screen.Hints();
    EXPECT_EQ(h.SetLines, (std::vector<std::string>{"Set A", "3", "Blade", "Ring", "Boots", "-", "bonus x", "bonus y"}));
    EXPECT_EQ(h.SecondLines, (std::vector<std::string>{"Stars", "ST14", "(bonus)"}));
    const int32_t th = ImageDraw->MeasureHeight(u"A");
    // The six pieces of text count as five rows of the font height plus 3, and the sockets add 3 x
    // 19 = 57.
    EXPECT_EQ(h.MainHeight, (th + 3) * 5 + 19 * 3) << "three socket rows of 19 pixels";
    EXPECT_GE(h.SecondWidth, 16 * 4) << "one big, one middle and two small stars";

    std::vector<uint32_t> frame;
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_ClearTarget(0xFF203040);
    screen.DrawItemHintBox();
    engine->Gfx_FinishScene();
    const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
    // The pixels are copied after the scene is finished, as 800 x 600 values to compare with the
    // stored picture.
    frame.assign(device.BackBuffer(), device.BackBuffer() + size_t(800) * 600);
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("world", "item_hint.png"));
}

TEST_F(HintBoxTest, TheLocationIsReadOutWhileThePlayerExists) {
    // White pixels in the read-out's two places: the player's map and cell, the mouse's cell.
    const auto lit = [&] {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        screen.DrawHintBox();
        engine->Gfx_FinishScene();
        const uint32_t* frame = engine::TEngImpl::Instance()->Device()->BackBuffer();
        std::array<int, 2> counts{};
        for (int y = 550; y < 600; ++y) {
            for (int x = 0; x < 200; ++x) {
                // The mask ignores alpha. Rows from 574 down count for the first place and rows
                // 550 to 573 for the second.
                if ((frame[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu) == 0xFFFFFFu) ++counts[y >= 574 ? 0 : 1];
            }
        }
        return counts;
    };
    EXPECT_EQ(lit(), (std::array<int, 2>{0, 0}));
    TActor player;
    player.CellX = 123;
    player.CellY = 45;
    Actors.PlayerActor = &player;
    WorldInfo.MapTitle = "Town";
    const std::array<int, 2> shown = lit();
    EXPECT_GT(shown[0], 0);
    EXPECT_GT(shown[1], 0);
    // The player is a local object, so the shared pointer must be cleared before it goes out of
    // scope.
    Actors.PlayerActor = nullptr;
}

// A hint over the location read-out (a bar button's near the screen's bottom left) covers it.
TEST_F(HintBoxTest, AHintOverTheLocationReadOutCoversIt) {
    TActor player;
    player.CellX = 123;
    player.CellY = 45;
    Actors.PlayerActor = &player;
    WorldInfo.MapTitle = "Town";
    Input.MouseCellX = 88;
    Input.MouseCellY = 99;
    // The hint is yellow so that a pure white pixel inside the box can only come from the
    // read-out.
    screen.ShowHintBox(2, 548, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\\MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\\M", 0xFFFFFF00, false);
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_ClearTarget(0xFF000000);
    screen.DrawHintBox();
    engine->Gfx_FinishScene();
    const uint32_t* frame = engine::TEngImpl::Instance()->Device()->BackBuffer();
    const TDrawScreen::THintBoxes& h = screen.Hints();
    // A box that would run past the bottom is drawn higher, so its real top is the smaller of the
    // two values.
    const int top = std::min(h.Y, 600 - h.MainHeight);
    // These two checks keep the white count meaningful: a box that missed the read-outs would also
    // contain no white text.
    ASSERT_LE(top, 556);
    ASSERT_GE(h.X + h.MainWidth, 150) << "the box spans both read-outs";
    int white = 0;
    for (int y = std::max(top, 0); y < 600; ++y)
        for (int x = h.X; x < h.X + h.MainWidth; ++x) white += (frame[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu) == 0xFFFFFFu;
    EXPECT_EQ(white, 0) << "no white read-out text over the box";
    Actors.PlayerActor = nullptr;
}

TEST_F(HintBoxTest, AnItemHintPastTheBottomMovesUp) {
    std::string text = "Long";
    // With the first word this makes 21 lines, far more than fit in the 35 pixels left below y
    // 565.
    for (int i = 0; i < 20; ++i) text += "\\line";
    Input.MouseY = 555;
    screen.ShowItemHintBox(100, Input.MouseY + 10, text, 0, false, true, {}, {});
    EXPECT_EQ(screen.Hints().Y, 555 - screen.Hints().MainHeight) << "it ends at the mouse";
}

}  // namespace
}  // namespace vq::test
