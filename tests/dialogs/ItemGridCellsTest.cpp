// Every item grid painted with one glowing, flashing stack of twelve that has an effect line: where its
// picture stands, which of glow, flash and effect show beside the cell, and where and in which colour
// its count is written. Each mark is a picture of its own colour placed clear of the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "actors/Actor.h"
#include "dialogs/DialogFixture.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "world/ImageLibraries.h"
#include "world/MShareCharacter.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace grid_cells {

constexpr int kPictureNumber = 1680;  // one of the flashing pictures
constexpr int kPictureW = 20, kPictureH = 26;
constexpr uint32_t kPictureColour = 0xFFA02060;
constexpr int kGlow = 260, kFlash = 640, kEffect = 300;
constexpr int kMarkSize = 4;
// The effect line (numbers from field 9): picture 300 of Data\Prguse2, one frame, 20 left, 12 down.
constexpr const char* kEffectLine = "Flame/0/0/0/0/0/0/0/300/1/-20/12/1";
constexpr uint32_t kYellow = 0xFFFFFF00, kWhite = 0xFFFFFFFF;

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left; }
};

// How a grid is cut: its columns and rows, and the size of each cell its items are drawn in.
struct Cells {
    int cols, rows, width, height;
    bool operator==(const Cells&) const = default;
};

// What a grid's cells show, as the grid's window draws it.
struct Look {
    const char* grid;
    Cells cells;
    bool glow, flash, effect;
    enum Count { None, WhiteAtLeft, YellowCentred } count;
};

void PrintTo(const Cells& c, std::ostream* os) { *os << c.cols << "x" << c.rows << " of " << c.width << "x" << c.height; }
Cells CellsOf(const engine::TEngDGrid& grid) { return {grid.ColCount, grid.RowCount, grid.ColWidth, grid.RowHeight}; }

class ItemGridCellsTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MessageBox().Libs = {};
        items.reset();
        tools::FixturePictures itemPictures(kPictureNumber + 1);
        itemPictures[kPictureNumber] = Framed(kPictureW, kPictureH, kPictureColour, kPictureColour);
        tools::FixturePictures prguse(kFlash + 8);
        for (int i = 0; i < 8; ++i) prguse[size_t(kFlash + i)] = Mark(0xFF0000C0);
        tools::FixturePictures prguse2(kEffect + 1);
        for (int i = 0; i < 6; ++i) prguse2[size_t(kGlow + i)] = Mark(0xFF00C000);
        prguse2[kEffect] = Mark(0xFFC00000);
        OpenLibrary("Vq/Data/Items.qil", itemPictures);
        OpenLibrary("Data/Prguse.qil", prguse);
        OpenLibrary("Data/Prguse2.qil", prguse2);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        Character.ItemEffectList = {kEffectLine};
        Actors.PlayerActor = &player;
        Actors.CompanionActor = &player;
    }
    void TearDown() override {
        Actors.PlayerActor = Actors.CompanionActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    static tools::FixturePicture Mark(uint32_t colour) { return Framed(kMarkSize, kMarkSize, colour, colour); }

    static TClientItem Stack() {
        TClientItem item;
        item.Std.SetName("Flame");
        item.Std.SetPicture(kPictureNumber);
        item.Std.SetGlowFlag(1);
        item.Std.SetStackLimit(20);
        item.SetItemValue(1, 12);
        item.SetSerial(7);
        return item;
    }

    // The frame of the window with the grid's first cell filled, and the same frame with it empty.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> Paint(engine::TEngDConTrol* window,
                                                                   const std::function<void(bool)>& fill) {
        window->Left = 200;
        window->Top = 150;
        window->Visible = true;
        fill(true);
        std::vector<uint32_t> filled = PaintWindow(window);
        fill(false);
        return {std::move(filled), PaintWindow(window)};
    }

    static Box BoxOf(const Box& area, const std::function<bool(int, int)>& take) {
        Box box{area.right + 1, area.bottom + 1, area.left - 1, area.top - 1};
        for (int y = std::max(area.top, 0); y <= std::min(area.bottom, 599); ++y)
            for (int x = std::max(area.left, 0); x <= std::min(area.right, 799); ++x) {
                if (!take(x, y)) continue;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
        return box.right < box.left ? Box{} : box;
    }
    // The box of the pixels of the colour that the filled cell drew (the window's own texts left out).
    static Box ColourBox(const std::vector<uint32_t>& filled, const std::vector<uint32_t>& empty, const Box& area,
                         uint32_t colour) {
        return BoxOf(area, [&](int x, int y) {
            const size_t at = size_t(y) * 800 + size_t(x);
            return filled[at] == colour && empty[at] != colour;
        });
    }
    // Whether anything changed in the mark's square at (x, y).
    static bool Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x, int y) {
        return !BoxOf({x, y, x + kMarkSize - 1, y + kMarkSize - 1}, [&](int px, int py) {
                    return a[size_t(py) * 800 + size_t(px)] != b[size_t(py) * 800 + size_t(px)];
                }).Empty();
    }
    // Where "12" stands when written at (x, y): its pixels' box.
    Box TextBox(int x, int y, uint32_t colour) {
        const std::vector<uint32_t> frame = [&] {
            EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
            engine->Gfx_ClearTarget(0xFF406080);
            ImageDraw->DrawFontText(u"12", x, y, false, 0, false, colour, false, 0);
            engine->Gfx_FinishScene();
            const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
            return std::vector<uint32_t>(device.BackBuffer(), device.BackBuffer() + size_t(800) * 600);
        }();
        const std::vector<uint32_t> none(frame.size(), 0);
        return ColourBox(frame, none, {x - 10, y - 10, x + 40, y + 30}, colour);
    }

    void Check(const Look& look, engine::TEngDConTrol* window, const engine::TEngDGrid& grid,
               const std::function<void(bool)>& fill) {
        SCOPED_TRACE(look.grid);
        // A grid cut before the layout gives it its size has cells of some other size.
        EXPECT_EQ(CellsOf(grid), look.cells);
        const auto [filled, empty] = Paint(window, fill);
        // The first cell's corner and size on screen.
        const int L = grid.AbsoluteX(grid.Left), T = grid.AbsoluteY(grid.Top);
        const int W = look.cells.width, H = look.cells.height;
        const Box cell{L - 30, T - 30, L + W + 10, T + H + 10};
        const Box picture = ColourBox(filled, empty, cell, kPictureColour);
        EXPECT_EQ(picture.left, L + (W - kPictureW) / 2 - 1) << "a pixel left of the centre";
        EXPECT_EQ(picture.top, T + (H - kPictureH) / 2 + 1) << "a pixel below the centre";
        EXPECT_EQ(Changed(filled, empty, L - 21, T - 23), look.glow) << "glow";
        EXPECT_EQ(Changed(filled, empty, L - 6, T - 8), look.flash) << "flash";
        EXPECT_EQ(Changed(filled, empty, L - 6 - 20, T - 8 + 12), look.effect) << "effect";
        const Box white = ColourBox(filled, empty, cell, kWhite), yellow = ColourBox(filled, empty, cell, kYellow);
        switch (look.count) {
        case Look::None:
            EXPECT_TRUE(white.Empty() && yellow.Empty()) << "no count";
            break;
        case Look::WhiteAtLeft: {
            const Box expected = TextBox(L, T + 23, kWhite);
            EXPECT_TRUE(yellow.Empty());
            EXPECT_EQ(std::make_pair(white.left, white.top), std::make_pair(expected.left, expected.top));
            break;
        }
        case Look::YellowCentred: {
            const Box expected = TextBox(L + 19 - ImageDraw->MeasureWidth(u"12") / 2, T + 25, kYellow);
            EXPECT_TRUE(white.Empty());
            EXPECT_EQ(std::make_pair(yellow.left, yellow.top), std::make_pair(expected.left, expected.top));
            break;
        }
        }
    }

    TActor player;
};

TEST_F(ItemGridCellsTest, EachGridShowsItsItemsAsItsWindowDraws) {
    TFrmDlg& f = *dlg;
    const TClientItem stack = Stack();
    auto slot = [&](TClientItem& at) { return [&at, stack](bool filled) { at = filled ? stack : TClientItem{}; }; };
    auto list = [&](std::vector<TClientItem>& items) {
        return [&items, stack](bool filled) { items.assign(filled ? 1 : 0, stack); };
    };
    Check({"bag", {8, 5, 36, 33}, true, false, true, Look::WhiteAtLeft}, f.DItemBag, *f.DItemGrid,
          slot(ItemTables.BagSlots[6]));
    Check({"NPC storage", {7, 6, 36, 32}, true, true, false, Look::YellowCentred}, f.DStorage, *f.DStorageGrid,
          list(Merchant.StorageItems));
    Check({"own deal offer", {5, 2, 34, 34}, false, false, false, Look::YellowCentred}, f.DDealDlg, *f.DDGrid,
          slot(Slots.DealOfferSlots[0]));
    Check({"other deal offer", {5, 2, 34, 34}, false, false, false, Look::YellowCentred}, f.DDealRemoteDlg,
          *f.DDRGrid, slot(Slots.DealPeerSlots[0]));
    Check({"own wager stake", {5, 1, 34, 68}, false, false, false, Look::None}, f.DWChallenge, *f.DChallengeGrid,
          slot(Slots.ChallengeStakeSlots[0]));
    Check({"other wager stake", {5, 1, 34, 68}, false, false, false, Look::None}, f.DWChallenge,
          *f.DRChallengeGrid, slot(Slots.ChallengePeerStakeSlots[0]));
    Check({"guild storage", {6, 8, 36, 33}, true, false, true, Look::WhiteAtLeft}, f.DGDStroage1, *f.DStroage1Grid,
          slot(GroupGuild.GuildStorageSlots[0]));
    Check({"stall", {5, 2, 36, 33}, true, true, false, Look::YellowCentred}, f.DwinSell, *f.DSellGrid,
          list(ItemExtras.StallItems));
    Check({"item window", {5, 3, 36, 36}, true, false, true, Look::WhiteAtLeft}, f.DWinMItem, *f.DWinMGrid,
          slot(Slots.MItemSlots[0]));
    Slots.HeroBagCount = 20;
    Check({"hero bag", {5, 7, 36, 32}, true, false, true, Look::YellowCentred}, f.DHeroItemBag, *f.DHeroItemGrid,
          slot(Slots.HeroBagSlots[0]));
    // The consignment grid draws nothing, but its cells are still where its offer is clicked.
    EXPECT_EQ(CellsOf(*f.DSellOffItemGrid), (Cells{5, 2, 36, 33})) << "consignment";
}

}  // namespace grid_cells
}  // namespace vq::test
