// The demo folder's world, read through the client's own map, library and item loaders: the map
// walks where the layout says, every picture the map, the creatures and the items name exists, and
// creature frames differ from each other and stand on their cell.
#include <gtest/gtest.h>

#include <vector>

#include "DemoFolderOnce.h"
#include "actors/ActorFrames.h"
#include "core/Appearance.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QILFile.h"
#include "lib/DemoWorldLayout.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "support/FakeHostWindow.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MapDesc.h"
#include "world/MapUnit.h"

namespace vq::tools {
namespace {

using engine::TEngZvImages;

// The runs of the client's frame tables: the human entries the human actions use, and the entries of
// a race's table (the NPC and the monsters).
std::vector<TActionFrames> HumanRuns() {
    std::vector<TActionFrames> runs;
    for (size_t e = 0; e < kHumEntries; ++e) {
        // An entry pushed here must have its pictures in the demo libraries, for the tests look up
        // each frame of each run returned.
        if (e != HumCombo && e != HumSpare && e != HumSecondHit) runs.push_back(HumanActionTable[e]);
    }
    return runs;
}

// A race without a table gives an empty list instead of a null access, and ForEachFrame then
// reports the empty list as a failure.
std::vector<TActionFrames> RaceRuns(int race, int appearance, std::initializer_list<ActEntry> entries) {
    const TActorActionTable* table = ActionTableForRace(static_cast<uint8_t>(race), static_cast<uint16_t>(appearance));
    std::vector<TActionFrames> runs;
    for (ActEntry e : entries) {
        if (table) runs.push_back((*table)[e]);
    }
    return runs;
}

std::vector<TActionFrames> MonsterRuns(const DemoMonsterKind& kind) {
    return RaceRuns(kind.race, kind.appearance, {ActStand, ActWalk, ActAttack, ActStruck, ActDie, ActDeath});
}

std::vector<TActionFrames> NpcRuns() { return RaceRuns(kDemoNpcRace, kDemoNpcAppearance, {ActStand, ActAttack}); }

// Calls visit with the absolute frame number and the step inside the run. The step starts again at
// 0 for each direction, which lets a visitor tell a new run from the next frame of the same one. A
// run with First(1) = 8 and 4 frames gives 8, 9, 10 and 11 with steps 0 to 3.
template <typename Visit>
void ForEachFrame(const std::vector<TActionFrames>& runs, int directions, const Visit& visit) {
    // Without this check an empty list would visit nothing and the calling test would pass without
    // looking at a picture. The assertion leaves this function only, not the test that called it.
    ASSERT_FALSE(runs.empty());
    for (const TActionFrames& run : runs) {
        for (int d = 0; d < directions; ++d) {
            for (int n = 0; n < run.Frames; ++n) visit(run.First(d) + n, n);
        }
    }
}

// Makes the demo folder the game folder for the length of one test, so that the tests can name
// files relative to it. The libraries are opened by the tests that need them, through
// OpenLibraries.
class DemoWorldFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = test::DemoFolderOnce();
        ASSERT_FALSE(folder.empty());
        // Read before the folder is replaced, since TearDown puts this value back.
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder);
    }
    void TearDown() override {
        // Tests that read just the map or the raw files never create the libraries, so there is
        // nothing to free for them. The freeing comes before the game folder changes back.
        if (librariesOpen_) FreeImageLibraries();
        UiLevel = 0;
        fs::SetGameFolder(previousFolder_);
    }

    // The client's library set-up over the folder, on a started engine.
    void OpenLibraries() {
        engine_ = engine::GetEngineInterface(engine::kEngineVersion);
        // The host window and the sound switch are put in place before System_Initiate, which
        // starts the engine with them.
        engine_->System_PutWindow(engine::kStateHostWindow, &window_);
        engine_->System_PutBool(engine::kStateUseSound, false);
        ASSERT_TRUE(engine_->System_Initiate());
        TEngZvImages::ForgetPowerOfTwoRule();
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
        // Set last: if the engine does not start, the assertion above returns early, the flag
        // stays false and TearDown frees nothing.
        librariesOpen_ = true;
    }

    // A null library counts as a missing picture, so callers can pass a lookup's result unchecked.
    // The offsets are required by the call and dropped.
    static bool Has(TEngZvImages* library, int index) {
        int x = 0, y = 0;
        return library && library->FetchImageXY(index, x, y) != nullptr;
    }

    // The clock stands before the scope that refers to it: members are destroyed in reverse order,
    // so the scope ends while its clock still exists.
    sys::ManualClock clock_{1000};
    sys::ScopedClock clockScope_{clock_};
    // The engine gets a pointer to this window. Declared before engine_, it outlives the fixture's
    // reference to the engine.
    vq::test::FakeHostWindow window_;
    engine::Ref<engine::IEng> engine_;
    bool librariesOpen_ = false;
    std::string previousFolder_;
};

TEST_F(DemoWorldFolderTest, TheMapWalksWhereTheLayoutSays) {
    TMap map;
    map.SwitchMap(DemoMapName, kDemoStart.x, kDemoStart.y);
    EXPECT_EQ(map.Width, kDemoMapSide);
    // The cells are offsets from the layout's constants, so the checks move along when the pond or
    // the house is moved. The house is tested both on its wall and on its floor, which a house
    // blocked as a whole would fail.
    const struct {
        DemoCell cell;
        bool walkable;
    } cases[] = {
        {kDemoStart, true},
        {kDemoNpcCell, true},
        {{kDemoPond.left + 2, kDemoPond.top + 2}, false},   // water
        {{kDemoHouse.left, kDemoHouse.top + 1}, false},     // the house's wall
        {{kDemoHouse.left + 2, kDemoHouse.top + 2}, true},  // its floor
        {kDemoDoor, false},                                 // the closed door
        {{kDemoGardenWall.left + 1, kDemoGardenWall.top}, false},
        {kDemoTrees[0], false},
        {kDemoFlowers[0], true},
    };
    for (const auto& c : cases) EXPECT_EQ(map.CanMove(c.cell.x, c.cell.y), c.walkable) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(map.GetDoor(kDemoDoor.x, kDemoDoor.y), 1);
    // The loop above has to run first, because it expects the door cell to be closed and this call
    // changes the loaded map.
    map.OpenDoor(kDemoDoor.x, kDemoDoor.y);
    EXPECT_TRUE(map.CanMove(kDemoDoor.x, kDemoDoor.y));
    EXPECT_TRUE(map.CellAt(kDemoLamps[0].x, kDemoLamps[0].y).Blended());

    TMapDesc marks;
    marks.LoadFromFile("Data\\MapDesc1.lst");
    const std::vector<TMapDescInfo>* list = nullptr;
    ASSERT_TRUE(marks.GetMarks(DemoMapName, true, list));
    // Asserted rather than expected, because entry 0 is read next.
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].X, kDemoStart.x);
}

TEST_F(DemoWorldFolderTest, EveryPictureTheMapNamesExists) {
    OpenLibraries();
    TMap map;
    map.SwitchMap(DemoMapName, kDemoStart.x, kDemoStart.y);
    int objects = 0;
    for (int x = 0; x < kDemoMapSide; ++x) {
        for (int y = 0; y < kDemoMapSide; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const TMapCell cell = map.CellAt(x, y);
            // Cell values count pictures from 1, with 0 for none, so value 1 means picture 0 of
            // its library. The background may not be missing, while the middle and front layers
            // may.
            ASSERT_GT(cell.BackgroundImage(), 0);
            EXPECT_TRUE(Has(ImageLibrary(LibSlot::Tiles), cell.BackgroundImage() - 1));
            if (cell.Middle > 0) {
                EXPECT_TRUE(Has(ImageLibrary(LibSlot::SmTiles), cell.Middle - 1));
            }
            if (cell.FrontImage() == 0) continue;
            ++objects;
            // Every animation frame, and the open door's picture.
            const int frames = std::max<int>(cell.FrameCount(), 1);
            for (int f = 0; f < frames; ++f) EXPECT_NE(MapObjectImage(cell.Area, cell.FrontImage() - 1 + f, false), nullptr);
            if (cell.IsDoor()) {
                // The low seven bits of the door state are the distance from the closed picture to
                // the open one; the top bit is masked off. A state of 0x82 with front image 11
                // gives picture 10 + 2 = 12.
                EXPECT_NE(MapObjectImage(cell.Area, cell.FrontImage() - 1 + (cell.DoorState & 0x7F), false), nullptr);
            }
        }
    }
    // Guards against an empty pass: a map without front objects would skip the checks above and
    // still look complete.
    EXPECT_GT(objects, 30);
}

TEST_F(DemoWorldFolderTest, HumansHaveEveryFrameOfBodyHairAndWeaponForBothSexesAndBothJobs) {
    OpenLibraries();
    for (int sex = 0; sex <= 1; ++sex) {
        ForEachFrame(HumanRuns(), 8, [&](int frame, int) {
            // Both are filled by the pick functions beside their main result and are not checked
            // here.
            TAppearancePick horse, secondHand;
            // The codes run from 0 up to and including the mage's dress, so the undressed body and
            // the codes between are covered too.
            for (int dress = 0; dress <= kDemoMageDressCode; ++dress) {
                const TAppearancePick body = PickDress(dress, sex, 0, kDemoWeaponCode, frame, 0, horse);
                EXPECT_TRUE(Has(ImageLibraryByName(body.library), body.index)) << sex << " " << dress << " " << frame;
            }
            for (int code : {kDemoWeaponCode, kDemoStaffCode}) {
                const TAppearancePick weapon = PickWeapon(code, sex, 0, frame, secondHand);
                EXPECT_TRUE(Has(ImageLibraryByName(weapon.library), weapon.index)) << sex << " " << code << " " << frame;
            }
            // The man's hair 1 (doubled) and the woman's hair 2 both start at picture 1200.
            EXPECT_TRUE(Has(ImageLibrary(LibSlot::Hair), 1200 + frame)) << frame;
        });
    }
    // A man's hair code keeps its number only while the library counts two hair pairs.
    EXPECT_GE(ImageLibrary(LibSlot::Hair)->ImageCount() / 600 / 2, 2);
}

TEST_F(DemoWorldFolderTest, TheNpcAndTheMonstersHaveEveryFrameTheirLayoutsName) {
    OpenLibraries();
    ForEachFrame(NpcRuns(), 3, [&](int frame, int) {
        // An NPC appearance takes a block of 60 pictures, so appearance 2 would start at picture
        // 120.
        EXPECT_TRUE(Has(ImageLibrary(LibSlot::Npc), kDemoNpcAppearance * 60 + frame)) << frame;
    });
    for (const DemoMonsterKind& kind : kDemoMonsterKinds) {
        TEngZvImages* library = MonsterLibraryByAppearance(kind.appearance, false);
        ASSERT_NE(library, nullptr) << kind.appearance;
        ForEachFrame(MonsterRuns(kind), 8, [&](int frame, int) {
            // Several appearances can share a library; the offset leads to the block of this one,
            // and the run's frame number counts from there.
            EXPECT_TRUE(Has(library, AppearanceFrameOffset(static_cast<uint16_t>(kind.appearance)) + frame))
                << kind.appearance << " " << frame;
        });
    }
}

TEST_F(DemoWorldFolderTest, FramesDifferFromTheirNeighboursAndStandOnTheCell) {
    // Decoded straight from the files: pixels and offsets as the libraries hold them.
    const struct {
        const char* library;
        std::vector<TActionFrames> runs;
        int directions;
        // The dress and weapon bases below use the same step of 1200 pictures a code: code 2 would
        // start at 2400 in either file.
        int base;
    } cases[] = {
        {"Data\\Hum.qil", HumanRuns(), 8, 600 * (kDemoDressCode * 2)},
        {"Data\\Weapon.qil", HumanRuns(), 8, 1200 * kDemoWeaponCode},
        {"Data\\Mon3.qil", MonsterRuns(kDemoMonsterKinds[1]),
         8, AppearanceFrameOffset(static_cast<uint16_t>(kDemoMonsterKinds[1].appearance))},
        {"Data\\Npc.qil", NpcRuns(), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        engine::ImageLibraryFile file;
        ASSERT_TRUE(file.Open(c.library));
        std::optional<engine::QilPicture> previous;
        ForEachFrame(c.runs, c.directions, [&](int frame, int step) {
            std::optional<engine::QilPicture> picture = file.Decode(c.base + frame, false);
            // Leaves the visitor for this frame only, before the empty picture is used; the loop
            // goes on with the next frame.
            ASSERT_TRUE(picture) << frame;
            // The feet at the middle of the 48 × 32 cell.
            EXPECT_EQ(picture->offsetX + picture->width / 2, 24) << frame;
            // Pictures of different heights end on one line: a picture 60 high needs offsetY -36,
            // one 40 high needs -16.
            EXPECT_EQ(picture->offsetY + picture->height, 24) << frame;
            // Step 0 opens a new run or direction, where the previous picture belongs to another
            // movement and may be the same.
            if (step > 0 && previous) {
                EXPECT_NE(picture->pixels, previous->pixels) << frame;
            }
            // Moving the picture out is the last step, since the checks above still read it.
            previous = std::move(picture);
        });
    }
}

TEST_F(DemoWorldFolderTest, EveryItemHasItsPictures) {
    OpenLibraries();
    // The count must match before the loop, which takes the item numbers 1 to size from it.
    ASSERT_EQ(LoadStdItems(), static_cast<int>(DemoItems().size()));
    for (int index = 1; index <= static_cast<int>(DemoItems().size()); ++index) {
        const TStandardItem* item = StdItemByIndex(static_cast<uint16_t>(index));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Picture(), DemoItemLooks(index));
        // One picture number serves all three libraries, so an item must have its picture at the
        // same index in each.
        for (LibSlot slot : {LibSlot::VqItems, LibSlot::VqDnItems, LibSlot::VqStateItem})
            EXPECT_TRUE(Has(ImageLibrary(slot), item->Picture())) << index;
    }
    // The floating numbers of health changes: three sets of digits and signs.
    for (int picture = 10; picture < 46; ++picture) EXPECT_TRUE(Has(ImageLibrary(LibSlot::Fenmolai), picture)) << picture;
    EXPECT_TRUE(Has(ImageLibrary(LibSlot::Effect), 0));
}

}  // namespace
}  // namespace vq::tools
