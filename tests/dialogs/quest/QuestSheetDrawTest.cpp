// The quest window's sheet drawn on a started engine: opaque, so that nothing under it shows through
// its panes.
#include <gtest/gtest.h>

#include "dialogs/DialogFixture.h"
#include "dialogs/quest/QuestWindow.h"

namespace vq::test {
namespace {

constexpr int kSheet = 147;
constexpr uint32_t kPane = 0xFF333366u;

class QuestSheetDrawTest : public DialogFixture {};

TEST_F(QuestSheetDrawTest, TheSheetCoversWhatLiesUnderIt) {
    tools::FixturePictures pictures(kSheet + 1);
    pictures[kSheet] = Framed(60, 40, kPane, 0xFFFFFFCCu);
    const auto library = OpenLibrary("Vq/GamePlan.qil", pictures);
    engine::TEngDWindow& sheet = *dlg->DWinMission;
    sheet.UseLibraryImage(library.get(), kSheet);
    sheet.Left = 100;
    sheet.Top = 100;
    sheet.SetVisible(true);
    const std::vector<uint32_t> frame = PaintWindow(&sheet);
    EXPECT_EQ(frame[size_t(120) * 800 + 130] | 0xFF000000u, kPane) << "nothing of the screen under the pane shows";
}

}  // namespace
}  // namespace vq::test
