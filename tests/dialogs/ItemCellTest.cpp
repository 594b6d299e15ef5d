// The item-cell painter against a golden picture (a stack with its count, a glowing item with its
// effect, an item whose effect line has no frames), and the effect lines it refuses. When the drawing
// changes on purpose, run with VQ_WRITE_GOLDEN=1 and look at tests/dialogs/golden/item_cells.png
// before committing it.
#include <gtest/gtest.h>

#include "dialogs/DialogFixture.h"
#include "dialogs/FStateCharOverlay.h"
#include "dialogs/ItemCell.h"
#include "engine/EngImpl.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareCharacter.h"

namespace vq::test {
namespace {

constexpr int kGlow = 260, kEffect = 262;  // in Data\Prguse2; library field 1 names it (small id 11)

class ItemCellTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        tools::FixturePictures prguse2(kEffect + 2);
        prguse2[kGlow] = Framed(76, 76, 0xFF102010, 0xFF20A020);
        prguse2[kEffect] = Framed(12, 12, 0xFFE04040, 0xFFFFFF00);
        prguse2[kEffect + 1] = Framed(12, 12, 0xFF4040E0, 0xFFFFFF00);
        OpenLibrary("Data/Prguse2.qil", prguse2);
        folder.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        mainForm->FormCreate();
        OpenStartupLibraries();
        OpenImageLibraries();
        Character.ItemEffectList = {"Flame/262/2/4/4/1", "Ember/262/0/4/4/1"};
    }
    void TearDown() override {
        FreeImageLibraries();
        DialogFixture::TearDown();
    }
    std::vector<uint32_t> Paint(const std::vector<TItemCell>& cells, const TCellLook& look = kSlotCellLook) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF406080);
        for (const TItemCell& cell : cells) DrawItemCell(cell, look);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    engine::TEngEIImages* Face(int n) { return items->ImageAt(kFirstDieFace + n); }

    app::Application application;  // the main form's creation titles it
};

TEST_F(ItemCellTest, StackGlowAndEffectMatchTheGoldenPicture) {
    const std::vector<TItemCell> cells{
        {Face(0), 100, 100, 36, 36, false, "", 12},       // a stack of twelve
        {Face(1), 200, 100, 36, 36, true, "Flame", 0},    // glowing, with its effect
        {Face(2), 300, 100, 36, 36, false, "Ember", 0},   // an effect without frames: none drawn
        {nullptr, 400, 100, 36, 36, false, "Ghost", 3},   // no picture: the count alone
    };
    ExpectMatchesGolden(Paint(cells), 800, 600, GoldenFile("dialogs", "item_cells.png"));
    EXPECT_EQ(Paint({cells[2]}), Paint({{Face(2), 300, 100, 36, 36, false, "", 0}}))
        << "a frame count of 0 draws no effect";
}

TEST_F(ItemCellTest, AnEffectLineWithAFieldMissingOrNotANumberDrawsNothing) {
    struct Case {
        const char* line;
        bool drawn;
    };
    for (const Case& c : {Case{"Flame/262/2/4/4/1", true}, Case{"flame/262/2/4/4/1", true},
                          Case{"Flame/262/0/4/4/1", false}, Case{"Flame/262/-3/4/4/1", false},
                          Case{"Flame/262/2/4/4", false}, Case{"Flame/262/2/x/4/1", false},
                          Case{"Flame/262/2/4/4/", false}, Case{"Flame", false}, Case{"Flame/-1/2/4/4/1", false}}) {
        SCOPED_TRACE(c.line);
        Character.ItemEffectList = {c.line};
        EXPECT_EQ(FindItemOverlay("Flame").has_value(), c.drawn);
    }
}

// The item grids read the five numbers from field 9 on (the name being field 1).
TEST_F(ItemCellTest, AGridReadsItsEffectFromField9AndAFrameCountOf0DrawsNothing) {
    struct Case {
        const char* line;
        bool drawn;
    };
    for (const Case& c : {Case{"Flame/1/2/3/4/5/6/7/262/2/4/4/1", true}, Case{"Flame/1/2/3/4/5/6/7/262/0/4/4/1", false},
                          Case{"Flame/1/2/3/4/5/6/7/262/2/4/4", false}, Case{"Flame/262/2/4/4/1", false},
                          Case{"Flame/1/2/3/4/5/6/7/262/2/x/4/1", false}}) {
        SCOPED_TRACE(c.line);
        Character.ItemEffectList = {c.line};
        EXPECT_EQ(FindItemOverlay("Flame", TOverlayFields::Grid).has_value(), c.drawn);
    }
    Character.ItemEffectList = {"Flame/1/2/3/4/5/6/7/262/0/4/4/1"};
    const TItemCell cell{Face(1), 200, 100, 36, 36, false, "Flame", 0};
    EXPECT_EQ(Paint({cell}, kBagCellLook), Paint({{Face(1), 200, 100, 36, 36, false, "", 0}}, kBagCellLook))
        << "no effect, no crash";
    Character.ItemEffectList = {"Flame/1/2/3/4/5/6/7/262/2/4/4/1"};
    EXPECT_NE(Paint({cell}, kBagCellLook), Paint({{Face(1), 200, 100, 36, 36, false, "", 0}}, kBagCellLook))
        << "the effect drawn";
}

}  // namespace
}  // namespace vq::test
