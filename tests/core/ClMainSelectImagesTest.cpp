// The appearance selectors fetch their pictures from the libraries of the set-up.
#include <gtest/gtest.h>

#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"
#include "engine/Eng.h"
#include "platform/sys/Clock.h"
#include "support/FakeHostWindow.h"
#include "support/LibraryGameFolder.h"
#include "world/ImageLibraries.h"

namespace vq {
namespace {

// Writes small picture libraries into a temporary game folder, opens them through the normal
// start-up calls, and checks which picture each appearance selector returns. The engine must be
// initiated first and the files written before the libraries are opened. Selectors return the
// library's own picture pointer, so results are compared by address with ImageAt; positions come
// back through the reference arguments.
TEST(ClMainSelectImages, SelectorsFetchFromTheLibraryTheirTablesName) {
    sys::ManualClock clock{1000};
    sys::ScopedClock clockScope{clock};
    test::FakeHostWindow window;
    engine::Ref<engine::IEng> engine = engine::GetEngineInterface(engine::kEngineVersion);
    engine->System_PutWindow(engine::kStateHostWindow, &window);
    engine->System_PutBool(engine::kStateUseSound, false);
    ASSERT_TRUE(engine->System_Initiate());
    engine::TEngZvImages::ForgetPowerOfTwoRule();

    test::LibraryGameFolder game;
    game.WriteLibrary("Data/Hum.qil", 608, {607});  // dress 0, sex 1, frame 7
    game.WriteLibrary("Vq/CiKe/Data/wep_ck_l.qzl", 4, {3});
    game.WriteLibrary("Vq/CiKe/Data/wep_ck_r.qzl", 4, {0, 3});
    game.WriteLibrary("Data/StateItem.qil", 3, {2});
    game.WriteLibrary("Data/Hair2.qil", 2, {1});
    CreateImageLibraries();
    OpenStartupLibraries();
    OpenImageLibraries();
    OpenNumberedLibraries();

    int x = 0, y = 0, x2 = 0, y2 = 0;
    engine::TEngEIImages* second = nullptr;
    engine::TEngEIImages* body = SelectDressImage(0, 1, 0, 0, 7, x, y, x2, y2, second, 0);
    ASSERT_NE(body, nullptr);
    // Sex 1 with dress 0 starts at 600, so frame 7 gives 600 + 7 = 607.
    EXPECT_EQ(body, ImageLibrary(LibSlot::Hum)->ImageAt(607));
    EXPECT_EQ(x, 607);
    EXPECT_EQ(y, -607);
    EXPECT_EQ(second, nullptr) << "no horse";
    EXPECT_EQ(SelectDressImage(60, 1, 0, 0, 7, x, y, x2, y2, second, 0), nullptr)
        << "the second human library has no file: the caller asks again with dress 0";

    // An assassin's weapon from 100 on: both hands at the same number.
    engine::TEngEIImages* left = SelectWeaponImage(100, 0, 3, 3, x, y, x2, y2, second);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(left, ImageLibrary(LibSlot::WeaponCkLeft)->ImageAt(3));
    EXPECT_EQ(second, ImageLibrary(LibSlot::WeaponCkRight)->ImageAt(3));
    // Picture 0 exists only in the right-hand library, yet second comes back null too: without the
    // left picture neither hand is delivered.
    EXPECT_EQ(SelectWeaponImage(100, 0, 0, 3, x, y, x2, y2, second), nullptr);
    EXPECT_EQ(second, nullptr);

    // 5002 selects picture 2 of StateItem, the 5000 being an offset that is taken off.
    EXPECT_EQ(SelectStateItemImageXY(5002, x, y), ImageLibrary(LibSlot::StateItem)->ImageAt(2));
    EXPECT_EQ(x, 2);
    EXPECT_NE(SelectStateItemImage(5002), nullptr);
    EXPECT_EQ(SelectStateItemImage(10002), nullptr) << "no CiKe state items";
    // 253 finds its picture in Hair2, the only hair library written here.
    EXPECT_NE(SelectHairImage(253, 1, x, y, 0, 1, 0, 0, 0), nullptr);
    EXPECT_EQ(SelectHairImage(251, 1, x, y, 0, 1, 0, 0, 0), nullptr) << "Data\\Hair is empty";

    // The libraries go while the engine reference is still held; UiLevel outlives the test, so it
    // is set back to 0.
    FreeImageLibraries();
    UiLevel = 0;
}

}  // namespace
}  // namespace vq
