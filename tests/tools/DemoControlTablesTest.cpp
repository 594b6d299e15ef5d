// Every control of the dialog form keeps its place, size, picture and visibility after the layout and
// picture tables have run with the demo's libraries (and every grid its cells) (the start-up ones first, the others as the loader
// opens them), compared with a golden list. The tables are split between the form and its windows; this
// list is what a player sees of them. When a place or picture changes on purpose, run with
// VQ_WRITE_GOLDEN=1 and check that the diff of tests/tools/golden/dialog_controls.txt shows only that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dialogs/FState.h"
#include "engine/EngFixture.h"
#include "engine/EngVorn3QIL.h"
#include "platform/fs/GamePath.h"
#include "support/GoldenPicture.h"
#include "tools/DemoFolderOnce.h"
#include "world/ImageLibraries.h"

namespace vq {
namespace {

class DemoControlTablesTest : public engine::EngFixture {
protected:
    void SetUp() override {
        folder_ = tools::test::DemoFolderOnce();
        ASSERT_FALSE(folder_.empty());
        ASSERT_TRUE(Start());
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_);
        CreateImageLibraries();
    }
    void TearDown() override {
        FreeImageLibraries();
        fs::SetGameFolder(previousFolder_);
        EngFixture::TearDown();
    }

    std::string folder_;
    std::string previousFolder_;
};

std::string Describe(const TFrmDlg& d) {
    std::ostringstream out;
    auto line = [&](const char* name, const engine::TEngDConTrol* c) {
        out << name << ' ' << c->Left << ' ' << c->Top << ' ' << c->Width << ' ' << c->Height << ' '
            << (c->Visible ? "shown" : "hidden");
        if (c->ImageLibrary)
            out << ' ' << std::filesystem::path(c->ImageLibrary->FileName).filename().string() << '#'
                << c->ImageIndex;
    };
    // A grid also shows its cells: they are cut from its place, so a grid cut before it was placed shows.
    auto grid = [&](const char* name, const engine::TEngDGrid* g) {
        line(name, g);
        out << " cells " << g->ColCount << 'x' << g->RowCount << ' ' << g->ColWidth << 'x' << g->RowHeight;
    };
#define DLG_WINDOW(name, parent, state) line(#name, d.name), out << '\n';
#define DLG_BUTTON(name, parent, state) line(#name, d.name), out << '\n';
#define DLG_GRID(name, parent, state) grid(#name, d.name), out << '\n';
#include "dialogs/FStateControls.def"
    return out.str();
}

TEST_F(DemoControlTablesTest, EveryControlKeepsItsPlaceAndPicture) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    OpenStartupLibraries();
    engine::TEngDWinManager manager;
    dlg.AssignControlImages(manager, GameDialogLibraries());
    OpenImageLibraries();
    dlg.AssignLateImages();
    const std::string drawn = Describe(dlg);

    const std::filesystem::path golden = test::GoldenFile("tools", "dialog_controls.txt");
    if (std::getenv("VQ_WRITE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << drawn;
        GTEST_SKIP() << "wrote " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    std::stringstream expected;
    expected << in.rdbuf();
    // Line by line, so that a failure names the control.
    std::istringstream a(drawn), b(expected.str());
    std::string got, want;
    int row = 0;
    while (std::getline(b, want)) {
        ++row;
        ASSERT_TRUE(std::getline(a, got)) << "missing row " << row << ": " << want;
        EXPECT_EQ(got, want) << "row " << row;
    }
    EXPECT_FALSE(std::getline(a, got)) << "extra row: " << got;
}

}  // namespace
}  // namespace vq
