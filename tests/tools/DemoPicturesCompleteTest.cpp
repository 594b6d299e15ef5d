// The demo folder holds every picture the client's tables name: a file for every image library the
// start-up and loader open, and a picture for every control the binding tables give one (and for
// the pressed and hover faces the bar and window painters draw).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/FState.h"
#include "engine/EngFixture.h"
#include "actors/MagicEff.h"
#include "engine/EngVorn3QIL.h"
#include "lib/DemoWorldLayout.h"
#include "platform/fs/GamePath.h"
#include "tools/DemoFolderOnce.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {
namespace {

struct NamedControl {
    const char* name;
    engine::TEngDConTrol* control;
};

std::vector<NamedControl> Controls(const TFrmDlg& d) {
    std::vector<NamedControl> controls;
#define DLG_WINDOW(name, parent, state) controls.push_back({#name, d.name});
#define DLG_BUTTON(name, parent, state) controls.push_back({#name, d.name});
#define DLG_GRID(name, parent, state) controls.push_back({#name, d.name});
#include "dialogs/FStateControls.def"
    return controls;
}

class DemoPicturesTest : public engine::EngFixture {
protected:
    void SetUp() override {
        folder_ = tools::test::DemoFolderOnce();
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(Start());
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
    }
    void TearDown() override {
        FreeImageLibraries();
        fs::SetGameFolder(previousFolder_);
        EngFixture::TearDown();
    }

    std::string folder_;
    std::string previousFolder_;
};

TEST_F(DemoPicturesTest, EveryLibraryTheLoadersOpenHasItsFile) {
    for (int slot = 0; slot < kFixedLibraryCount; ++slot) {
        const engine::TEngZvImages* library = ImageLibrary(static_cast<LibSlot>(slot));
        if (!library || library->FileName.empty()) continue;
        EXPECT_TRUE(fs::FileExists(library->FileName)) << library->FileName << " (slot " << slot << ")";
    }
}

TEST_F(DemoPicturesTest, EveryBoundControlFindsItsPicture) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    engine::TEngDWinManager manager;
    dlg.AssignControlImages(manager, GameDialogLibraries());
    dlg.AssignLateImages();
    for (const NamedControl& c : Controls(dlg)) {
        if (!c.control->ImageLibrary) continue;
        EXPECT_NE(c.control->ImageLibrary->ImageAt(c.control->ImageIndex), nullptr)
            << c.name << ": " << c.control->ImageLibrary->FileName << " #" << c.control->ImageIndex;
    }
}

// Pictures the painters draw besides the bound ones: the bar and its globes, the glory badge, the
// character window's frames, the message box's frames, the second and third faces of buttons that
// show them, and the demo spells' icons (raised and pressed).
struct PaintedPicture {
    LibSlot slot;
    int index;
    const char* what;
};
constexpr PaintedPicture kPainted[] = {
    {LibSlot::VGamePlan, 0, "bottom bar"},          {LibSlot::VGamePlan, 6, "health globe"},
    {LibSlot::VGamePlan, 7, "mana globe"},          {LibSlot::VGamePlan, 8, "bars' strip"},
    {LibSlot::GamePlan, 1, "glory badge"},          {LibSlot::VGamePlan, 271, "character window (tested)"},
    {LibSlot::VGamePlan, 272, "character window, a man"},
    {LibSlot::VGamePlan, 273, "character window, a woman"},
    {LibSlot::VGamePlan, 104, "message box"},       {LibSlot::VGamePlan, 102, "message box with close"},
    {LibSlot::VGamePlan, 103, "tall message box"},  {LibSlot::VGamePlan, 109, "close button"},
    {LibSlot::VGamePlan, 233, "F1 key, pressed"},   {LibSlot::VGamePlan, 247, "F8 key, pressed"},
    {LibSlot::Prguse2, 745, "state tab, second group"},
    {LibSlot::Prguse, 461, "notice icon, lit"},     {LibSlot::Prguse, 462, "notice icon, pressed"},
    {LibSlot::Prguse3, 3, "server button, pressed"},
};

TEST_F(DemoPicturesTest, EveryPicturePaintersDrawIsThere) {
    for (const PaintedPicture& p : kPainted) {
        engine::TEngZvImages* library = ImageLibrary(p.slot);
        ASSERT_NE(library, nullptr) << p.what;
        EXPECT_NE(library->ImageAt(p.index), nullptr) << p.what << ": " << library->FileName << " #" << p.index;
    }
}

// The notice icon's faces end left of where the red system lines start (150 px from the right, their
// outline a pixel before), so that the lines stacking up over the icon's height leave it readable.
TEST_F(DemoPicturesTest, TheNoticeIconEndsLeftOfTheRedLines) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    engine::TEngZvImages* library = ImageLibrary(LibSlot::Prguse);
    ASSERT_NE(library, nullptr);
    for (int face = 0; face < 3; ++face) {
        const engine::TEngEIImages* picture = library->ImageAt(460 + face);
        ASSERT_NE(picture, nullptr) << face;
        EXPECT_LT(dlg.DSighIcon->Left + picture->Width, Screen.ScreenWidth - 150) << face;
    }
}

// Each demo spell: its icon raised and pressed, the glow while casting, and its effect where the
// client looks for it (a bolt's flight and burst, the heal's pictures on the caster, the wall of
// fire's pictures on the ground, which its effect number's recipe places from picture 140).
TEST_F(DemoPicturesTest, EverySpellHasItsIconAndItsEffect) {
    constexpr int kFlight = 10, kBurst = 170, kWallPlaced = 140;
    for (const tools::DemoSpell& spell : tools::kDemoSpells) {
        SCOPED_TRACE(spell.id);
        engine::TEngZvImages* icons = ImageLibrary(LibSlot::MagIcon);
        ASSERT_NE(icons, nullptr);
        EXPECT_NE(icons->ImageAt(spell.effect * 2), nullptr);
        EXPECT_NE(icons->ImageAt(spell.effect * 2 + 1), nullptr);
        engine::TEngZvImages* library = nullptr;
        int32_t first = 0;
        EffectImageBase(spell.effect - 1, kSpellImages, library, first);
        ASSERT_NE(library, nullptr);
        EXPECT_NE(library->ImageAt(first), nullptr) << "the glow";
        if (spell.kind == tools::kDemoGroundKind) {
            EXPECT_NE(library->ImageAt(kWallPlaced), nullptr);
            continue;
        }
        EXPECT_NE(library->ImageAt(first + kBurst), nullptr);
        if (spell.kind == tools::kDemoBoltKind) {
            EXPECT_NE(library->ImageAt(first + kFlight + 10 * 15 + 5), nullptr) << "the last direction's last frame";
        }
    }
}

TEST(DemoPaletteTest, TheChatBoardNoteColourIsLightOnTheDarkBoard) {
    const uint32_t colour = tools::DemoFolderPalette()[tools::kDemoNoteColour];
    const uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    EXPECT_GT((r * 30 + g * 59 + b * 11) / 100, 160u) << std::hex << colour;
}

}  // namespace
}  // namespace vq
