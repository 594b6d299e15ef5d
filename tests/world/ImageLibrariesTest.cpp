// The image-library set-up: which objects exist, which file each opens, their numbers, the numbered
// tables, and the map-object and monster lookups.
#include "world/ImageLibraries.h"

#include <gtest/gtest.h>

#include "engine/Eng.h"
#include "platform/sys/Clock.h"
#include "support/FakeHostWindow.h"
#include "support/LibraryGameFolder.h"

namespace vq {
namespace {

using engine::TEngZvImages;
using enum LibSlot;

// Gives each test its own game folder, a manual clock and an engine started on a fake window
// without sound. Members are destroyed in reverse order, so the engine reference goes before the
// window, the folder and the clock it was started with.
class ImageLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = engine::GetEngineInterface(engine::kEngineVersion);
        engine->System_PutWindow(engine::kStateHostWindow, &window);
        engine->System_PutBool(engine::kStateUseSound, false);
        ASSERT_TRUE(engine->System_Initiate());
        // A static call: the rule belongs to the class and not to one library, so it would carry
        // over from an earlier test if it were not dropped here.
        TEngZvImages::ForgetPowerOfTwoRule();
    }
    void TearDown() override {
        // The libraries and UiLevel are globals that outlive the fixture. They are put back here,
        // while the engine and the game folder still exist.
        FreeImageLibraries();
        UiLevel = 0;
    }

    // Creation comes first because the opening steps work on the objects it makes. Tests about a
    // single stage call the steps themselves.
    static void OpenAll() {
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
    }
    // Tests the picture count as well as the pointer, because a library can exist with no file, or
    // with the name of a missing file, and then counts 0 pictures.
    static bool Opened(LibSlot slot) { return ImageLibrary(slot) && ImageLibrary(slot)->ImageCount() > 0; }

    sys::ManualClock clock{1000};
    sys::ScopedClock clockScope{clock};
    test::LibraryGameFolder game;
    test::FakeHostWindow window;
    engine::Ref<engine::IEng> engine;
};

TEST_F(ImageLibrariesTest, EachLibraryOpensItsFirstFileElseItsSecond) {
    game.WriteLibrary("Data/StateEffect.qzl");
    game.WriteLibrary("Data/Magic4.qzl");
    game.WriteLibrary("Data/Magic5.qiz");
    // Both Hum files exist, and the table below expects the .qil one, so the order in which the
    // names are tried decides.
    game.WriteLibrary("Data/Hum.qil");
    game.WriteLibrary("Data/Hum.qzl");
    game.WriteLibrary("Data/Weapon2.qis");
    game.WriteLibrary("Vq/CiKe/Data/Hum_ck.qzl");
    OpenAll();

    const struct {
        LibSlot slot;
        const char* file;
        bool opened;
    } cases[] = {
        {StateEffect, "Data\\StateEffect.qzl", true},  // made and opened from its second file
        {Magic4, "Data\\Magic4.qzl", true},
        {Magic5, "Data\\Magic5.qiz", true},
        {Hum, "Data\\Hum.qil", true},
        {Weapon2Qis, "Data\\Weapon2.qis", true},
        {HumCk, "Vq\\CiKe\\Data\\Hum_ck.qzl", true},
        // Opened under the second name though it is missing: the library stays empty.
        {Prguse2, "Data\\Prguse2.qzl", false},
        {CboHum, "Data\\cboHum.qis", false},
        // Made, but left without a file.
        {GamePlan, "", false},
        {VqTiles, "", false},
        {Magic6, "", false},
        {Fenmolai, "", false},
    };
    // FileName is compared exactly. It holds the backslash form of the path even though the files
    // were written with forward slashes.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        TEngZvImages* library = ImageLibrary(c.slot);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->FileName, c.file);
        EXPECT_EQ(library->ImageCount() > 0, c.opened);
    }
    // Fetching a picture from a library without a file answers null, so callers have to check the
    // picture and not just the library.
    EXPECT_EQ(ImageLibrary(Fenmolai)->FetchImage(0), nullptr);

    // Unlike the fileless libraries in the table above, these slots stay null when the file is
    // absent, so a caller must check the slot before using it.
    for (LibSlot slot : {VGamePlan, VFace, VqEffect, DialogFace, Ui1, VqMmap, Tiles2, SmTiles2, Items, StateItem,
                         DnItems, VHumHorse, VHorse, VHairHorse, HumKiller2, MagicCk})
        EXPECT_EQ(ImageLibrary(slot), nullptr) << "made only when its file exists: " << static_cast<int>(slot);
}

// Opening is split in two: the startup step opens what the login needs, and OpenImageLibraries
// opens the rest. ChrSel and GamePlan have files from the beginning, so only the stage explains
// why they are still closed after the first step.
TEST_F(ImageLibrariesTest, StartOpensTheLoginLibrariesAndTheLoaderTheRest) {
    for (const char* file : {"Vq/V-GamePlan.qzl", "Data/Prguse.qil", "Vq/Fenmolai.qil", "Data/ChrSel.qil",
                             "Vq/GamePlan.qil", "Data/Prguse3.qzl"})
        game.WriteLibrary(file);
    CreateImageLibraries();
    EXPECT_FALSE(Opened(VGamePlan) || Opened(Prguse) || Opened(ChrSel)) << "creating opens nothing";

    OpenStartupLibraries();
    EXPECT_TRUE(Opened(VGamePlan));
    EXPECT_TRUE(Opened(Prguse));
    EXPECT_TRUE(Opened(Fenmolai));
    EXPECT_FALSE(Opened(ChrSel));
    EXPECT_FALSE(Opened(GamePlan));
    // UiLevel stays at 0 through the startup step and reads 30 once OpenImageLibraries has
    // returned.
    EXPECT_EQ(UiLevel.load(), 0);

    OpenImageLibraries();
    EXPECT_TRUE(Opened(ChrSel));
    EXPECT_TRUE(Opened(GamePlan));
    EXPECT_TRUE(Opened(Prguse3));
    EXPECT_EQ(UiLevel.load(), 30);
}

TEST_F(ImageLibrariesTest, LibrariesCarryTheirNumbersAndTheTwoUi1ObjectsAreIndependent) {
    // Two entries, with pictures at indexes 0 and 1. Ui1 and Ui1Second both open this one file.
    game.WriteLibrary("Data/Ui1.qil", 2, {0, 1});
    OpenAll();
    TEngZvImages* ui1 = ImageLibrary(Ui1);
    TEngZvImages* second = ImageLibrary(Ui1Second);
    ASSERT_TRUE(ui1 && second);
    EXPECT_NE(ui1, second);
    EXPECT_EQ(ui1->LibraryId, 1);
    EXPECT_EQ(second->LibraryId, 39);
    EXPECT_EQ(ui1->FileName, "Data\\Ui1.qil");
    EXPECT_EQ(second->FileName, "Data\\Ui1.qil");
    ASSERT_NE(ui1->FetchImage(1), nullptr);
    EXPECT_NE(ui1->FetchImage(1), second->FetchImage(1)) << "each decodes its own picture";
    EXPECT_EQ(engine::LibraryById(39), second) << "a downloaded picture numbered 39 goes to its own object";
    // Carrying a number is not enough to be found by it: ui1 has LibraryId 1, yet looking up 1
    // answers null, while 39 finds the second object.
    EXPECT_EQ(engine::LibraryById(1), nullptr);
    second->CloseLibrary();
    EXPECT_NE(ui1->FetchImage(1), nullptr) << "closing one leaves the other open";

    // Only Ui1.qil was written, so these libraries have no pictures, yet they carry their numbers.
    // The number therefore does not depend on a file being found. Weapon2Qis carries 0.
    const std::pair<LibSlot, int> numbers[] = {
        {GamePlan, 200}, {Icon, 203}, {Prguse, 3},   {Prguse2, 2},    {Prguse3, 4},   {ChrSel, 5},
        {Mmap, 205},     {VqTiles, 204}, {Hum, 17},  {Hum2, 212},     {Hair3, 20},    {Weapon2, 378},
        {Effect, 37},    {Fenmolai, 214}, {VqNpc, 215}, {Weapon2Qis, 0}, {CboWeapon, 40}, {CboHum, 44},
    };
    for (const auto& [slot, number] : numbers) {
        ASSERT_NE(ImageLibrary(slot), nullptr) << static_cast<int>(slot);
        EXPECT_EQ(ImageLibrary(slot)->LibraryId, number) << static_cast<int>(slot);
    }
}

// For Hum3 and Hum5 the file only decides whether the object is made; it is not opened, so
// FileName stays empty. Hum2 is made even without a file, while Hum4 and Hum9 have none and stay
// null.
TEST_F(ImageLibrariesTest, FurtherHumanLibrariesReadNoFile) {
    game.WriteFile("data/hum3.qil");
    game.WriteFile("data/hum5.qil");
    OpenAll();
    for (LibSlot slot : {Hum2, Hum3, Hum5}) {
        ASSERT_NE(ImageLibrary(slot), nullptr) << static_cast<int>(slot);
        EXPECT_EQ(ImageLibrary(slot)->FileName, "");
        EXPECT_EQ(ImageLibrary(slot)->ImageCount(), 0);
    }
    EXPECT_EQ(ImageLibrary(Hum4), nullptr);
    EXPECT_EQ(ImageLibrary(Hum9), nullptr);
}

TEST_F(ImageLibrariesTest, FileNamesMatchWithoutRegardToLetterCase) {
    game.WriteLibrary("Vq/data/dialogface.QIL");
    game.WriteLibrary("Vq/data/V-HUMHORSE.qzl");
    game.WriteLibrary("data/PRGUSE.QIL");
    game.WriteLibrary("data/mon2.QZL");
    OpenAll();
    EXPECT_TRUE(Opened(DialogFace));
    EXPECT_TRUE(Opened(VHumHorse));
    EXPECT_TRUE(Opened(Prguse));
    // Table indexes are one below the number in the file name, so mon2 is entry 1.
    ASSERT_NE(MonsterLibraries[1], nullptr);
    EXPECT_GT(MonsterLibraries[1]->ImageCount(), 0);
    // The lookup by number works for a library whose file was found under a different letter case
    // too.
    EXPECT_EQ(engine::LibraryById(209), ImageLibrary(VHumHorse));
}

TEST_F(ImageLibrariesTest, NumberedTablesHoldTheLibrariesWhoseFilesExist) {
    // Dress1 is written with both endings to show that .qil wins over .qzl in the numbered tables
    // as well. Object files from 31 on lie under Vq/Data instead of Data.
    for (const char* file : {"Data/Objects.qzl", "Data/Objects2.qil", "Data/Objects30.qil", "Vq/Data/Objects31.qil",
                             "Vq/Data/Objects51.qzl", "Data/Mon1.qzl", "Data/Mon100.qil", "Vq/Data/Mon60.qil",
                             "Vq/Data/Dress1.qil", "Vq/Data/Dress1.qzl", "Vq/Data/Weapon51.qzl"})
        game.WriteLibrary(file);
    OpenAll();

    const struct {
        // A reference, so each row reads the global table itself and not a copy.
        const TLibraryTable& table;
        int index;
        const char* file;
        int number;
    } present[] = {
        {ObjectLibraries, 0, "Data\\Objects.qzl", 45},      {ObjectLibraries, 1, "Data\\Objects2.qil", 46},
        {ObjectLibraries, 29, "Data\\Objects30.qil", 74},   {ObjectLibraries, 30, "Vq\\Data\\Objects31.qil", 75},
        {ObjectLibraries, 50, "Vq\\Data\\Objects51.qzl", 95}, {MonsterLibraries, 0, "Data\\Mon1.qzl", 96},
        {MonsterLibraries, 99, "Data\\Mon100.qil", 195},    {ExtraMonsterLibraries, 59, "Vq\\Data\\Mon60.qil", 275},
        {DressLibraries, 0, "Vq\\Data\\Dress1.qil", 276},   {WeaponLibraries, 50, "Vq\\Data\\Weapon51.qzl", 377},
    };
    // Within a table the library number is a base plus the index: objects start at 45, so index 50
    // gives 95, and monsters start at 96, so index 99 gives 195. The extra monsters end at 275 for
    // Mon60 and the dresses follow at 276.
    for (const auto& p : present) {
        SCOPED_TRACE(p.file);
        ASSERT_NE(p.table[p.index], nullptr);
        EXPECT_EQ(p.table[p.index]->FileName, p.file);
        EXPECT_EQ(p.table[p.index]->LibraryId, p.number);
        EXPECT_GT(p.table[p.index]->ImageCount(), 0);
        EXPECT_EQ(engine::LibraryById(p.number), p.table[p.index]);
    }
    EXPECT_EQ(ObjectLibraries[2], nullptr);
    EXPECT_EQ(MonsterLibraries[1], nullptr);
    // An index outside the table answers null instead of reading past the array. Objects2 to
    // Objects51 use indexes 1 to 50, so 51 is the first one beyond the end.
    EXPECT_EQ(ObjectLibraries[-1], nullptr);
    EXPECT_EQ(ObjectLibraries[51], nullptr);
    EXPECT_EQ(ExtraMonsterLibraries[60], nullptr);

    // Freeing empties the numbered tables and the fixed slots and also takes the libraries out of
    // the lookup by number.
    FreeImageLibraries();
    EXPECT_EQ(ObjectLibraries[0], nullptr);
    EXPECT_EQ(ImageLibrary(Hum), nullptr);
    EXPECT_EQ(engine::LibraryById(45), nullptr) << "freed libraries are closed";
}

// Name lookup ignores letter case, slash direction and a leading ".\". An ending can matter:
// Data\Weapon2 finds Weapon2, but Data\Weapon2.qis finds the separate Weapon2Qis. Libraries in the
// fixed list are found although none of their files exist.
TEST_F(ImageLibrariesTest, LibrariesAreFoundByTheirAppearanceNames) {
    game.WriteLibrary("Vq/Data/Dress2.qil");
    OpenAll();
    const std::pair<const char*, LibSlot> fixed[] = {
        {"Data\\Hum", Hum},
        {"data/HUM", Hum},
        {"Data\\Hum.qil", Hum},
        {"Data\\Weapon2", Weapon2},
        {"Data\\Weapon2.qis", Weapon2Qis},
        {"Data\\cboHumEffect", CboHumEffect},
        {".\\Vq\\Data\\Tiles", VqTiles},
        {"<Hum2>", Hum2},
    };
    for (const auto& [name, slot] : fixed) {
        ASSERT_NE(ImageLibrary(slot), nullptr) << name;
        EXPECT_EQ(ImageLibraryByName(name), ImageLibrary(slot)) << name;
    }
    ASSERT_NE(DressLibraries[1], nullptr);
    EXPECT_EQ(ImageLibraryByName("Vq\\Data\\Dress2"), DressLibraries[1]);
    // Names with no library behind them, such as Dress3 whose file was not written, and the empty
    // name answer null.
    for (const char* name : {"Vq\\Data\\Dress3", "Vq\\Data\\Dress52", "Data\\Nothing", ""})
        EXPECT_EQ(ImageLibraryByName(name), nullptr) << name;
}

TEST_F(ImageLibrariesTest, MapObjectsOfHighNumbersComeFromTheSetsSecondLibrary) {
    // The number after the path is the entry count and the list names the entries that get a
    // picture, so 8033 entries make 8032 the last index.
    game.WriteLibrary("Data/Objects.qil", 10, {5});
    game.WriteLibrary("Data/Objects3.qil", 8033, {8031, 8032});      // set 2
    game.WriteLibrary("Vq/Data/Objects33.qil", 8033, {8031, 8032});  // set 2's second library
    game.WriteLibrary("Data/Objects8.qil", 3, {2});                  // set 7
    game.WriteLibrary("Vq/Data/Objects38.qil", 3, {2});
    // The map-object lookups need only the object tables, so the other steps are left out.
    OpenObjectLibraries();

    // Uses the table entry without a null check, so call it only for sets whose file was written
    // above.
    auto picture = [](int entry, int index) { return ObjectLibraries[entry]->ImageAt(index); };
    // Without this check two null pictures would compare equal and the expectations below would
    // pass for nothing.
    ASSERT_TRUE(picture(2, 8031) && picture(2, 8032) && picture(32, 8031) && picture(32, 8032));
    EXPECT_EQ(MapObjectImage(2, 8031, false), picture(2, 8031));
    // The second library sits 30 entries after the first. Set 2 switches to entry 32 above index
    // 8031, and set 7 switches to entry 37 when the flag is set.
    EXPECT_EQ(MapObjectImage(2, 8032, false), picture(32, 8032));
    EXPECT_EQ(MapObjectImage(2, 8031, true), picture(2, 8031)) << "the flag belongs to set 7 only";
    EXPECT_EQ(MapObjectImage(7, 2, false), picture(7, 2));
    EXPECT_EQ(MapObjectImage(7, 2, true), picture(37, 2));
    ASSERT_NE(picture(0, 5), nullptr);
    // A set number outside the table, 51 or -1, falls back to set 0. A number inside the table
    // whose file is missing, like 4 below, answers null instead.
    EXPECT_EQ(MapObjectImage(51, 5, false), picture(0, 5));
    EXPECT_EQ(MapObjectImage(-1, 5, false), picture(0, 5));
    EXPECT_EQ(MapObjectImage(4, 5, false), nullptr) << "no library for set 4";

    int x = 0, y = 0;
    EXPECT_EQ(MapObjectImageXY(-1, 5, x, y), picture(0, 5));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, -5);
    // The variant that also gives the offsets stays with entry 2 for index 8032, where
    // MapObjectImage moves to entry 32.
    EXPECT_EQ(MapObjectImageXY(2, 8032, x, y), picture(2, 8032)) << "no second library here";
    EXPECT_EQ(MapObjectImageXY(4, 5, x, y), nullptr);
}

TEST_F(ImageLibrariesTest, MonsterLibrariesByAppearance) {
    EXPECT_EQ(MonsterLibraryByAppearance(900, false), nullptr) << "no effect library yet";
    for (const char* file : {"Data/Mon1.qil", "Data/Mon13.qil", "Data/Mon34.qil", "Vq/Data/Mon1.qil",
                             "Vq/Data/Mon60.qil", "Data/Effect.qil", "Data/Npc.qil"})
        game.WriteLibrary(file);
    OpenAll();

    TEngZvImages* effect = ImageLibrary(Effect);
    TEngZvImages* npc = ImageLibrary(Npc);
    // The usual rule is appearance / 10 as the table index: 120 gives 12, which is Mon13. An index
    // outside the table falls back to entry 0, as with 1234 (123) and -10 (-1). The flag picks the
    // extra table, where 650 (65) also falls back. Some ranges are taken out first and ignore the
    // flag: 904 and 905 use Mon34, 900 and 903 the effect library, 630 and 639 the Npc library.
    const struct {
        int appearance;
        bool extra;
        TEngZvImages* library;
    } cases[] = {
        {905, false, MonsterLibraries[33]}, {904, true, MonsterLibraries[33]},
        {903, false, effect},               {900, false, effect},
        {630, false, npc},                  {639, true, npc},
        {120, false, MonsterLibraries[12]}, {1234, false, MonsterLibraries[0]},
        {-10, false, MonsterLibraries[0]},  {590, true, ExtraMonsterLibraries[59]},
        {650, true, ExtraMonsterLibraries[0]},
    };
    for (const auto& c : cases) {
        // Guards against a null on both sides, which would compare equal.
        ASSERT_NE(c.library, nullptr) << c.appearance;
        EXPECT_EQ(MonsterLibraryByAppearance(c.appearance, c.extra), c.library) << c.appearance;
    }
    // 20 / 10 is index 2, which is inside the table but empty. Only indexes out of range fall back
    // to entry 0, so this one answers null.
    EXPECT_EQ(MonsterLibraryByAppearance(20, false), nullptr) << "Mon3 has no file";
}

}  // namespace
}  // namespace vq
