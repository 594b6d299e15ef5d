// The play screen's effect factory: which objects a fire code, effect number and kind build, with
// their pictures, timing and aim; multi-part spells, packed effect numbers, repeats, missiles, bad
// effect numbers and the bound of the effect lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "engine/EngVorn3QIL.h"
#include "support/LibraryGameFolder.h"
#include "support/PlayFixture.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

// The ids the creatures are added under. Requests and missiles name their target by id, while the
// effects are checked for a pointer to the creature found by it.
constexpr int32_t kPlayerId = 1, kCasterId = 2, kTargetId = 3;

// Gives each test a player, a caster and a target, so that a request needs only a fire code, an
// effect number and a kind. The player and the caster share cell (50, 50); the target stands four
// columns and two rows further on.
class PlayScnMagicTest : public test::PlayFixture {
protected:
    void SetUp() override {
        CreateImageLibraries();
        // The player is the reference for converting cells to screen points. Without it
        // CellToScreen writes nothing and Screen() would answer (0, 0) for every cell.
        Actors.PlayerActor = &Add(kPlayerId, 50, 50);
        caster_ = &Add(kCasterId, 50, 50);
        caster_->Dir = 2;
        target_ = &Add(kTargetId, 54, 52);
        target_->Dir = 5;
    }
    void TearDown() override { FreeImageLibraries(); }

    // One request from the caster's cell at the target's cell; the sound flag is the answer.
    bool Cast(int32_t fireCode, int32_t effect, uint8_t kind, TActor* caster = nullptr) {
        // Starts as true so that an answer of false proves the factory wrote the flag. A request
        // that left it alone would come back as true.
        bool sound = true;
        scene_.NewMagic(caster ? caster : caster_, fireCode, effect, 50, 50, 54, 52, kTargetId, kind, false, 0, sound);
        return sound;
    }
    // The newest effect. The list must not be empty, which is why most tests assert its size
    // before they call this.
    TMagicEff& Last() { return *scene_.MagicEffects.back(); }
    std::pair<int32_t, int32_t> Screen(int32_t cx, int32_t cy) const {
        int32_t x = 0, y = 0;
        scene_.CellToScreen(cx, cy, x, y);
        return {x, y};
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it is still there when
    // the libraries are created and when they are freed.
    test::LibraryGameFolder game_;
    TActor* caster_ = nullptr;
    TActor* target_ = nullptr;
};

TEST_F(PlayScnMagicTest, SingleRecipesBuildTheirClassWithItsSettings) {
    using engine::TEngZvImages;
    TEngZvImages* magic = ImageLibrary(LibSlot::Magic);
    TEngZvImages* magic2 = ImageLibrary(LibSlot::Magic2);
    TEngZvImages* magic4 = ImageLibrary(LibSlot::Magic4);
    TEngZvImages* magic7 = ImageLibrary(LibSlot::Magic7);
    TEngZvImages* cbo = ImageLibrary(LibSlot::CboEffect);
    // Marks a column that is not compared for that row. -1 serves because no row expects a real
    // value of -1.
    constexpr int32_t kSame = -1;
    struct Case {
        int32_t fireCode, effect;
        uint8_t kind;
        std::type_index type;
        TEngZvImages* library;
        int32_t startImage, explosionImage, frameTime, explosionFrames;
        bool aimsAtTarget, sound;
    } cases[] = {
        {1, 39, 1, typeid(TMagicEff), magic2, 400, 570, 50, 10, true, true},
        {1, 5, 0, typeid(TMagicEff), magic, 0, 170, 50, 20, true, true},  // any other of kind 0
        {1, 63, 0, typeid(TFireFixedEffect), magic4, 610, 780, 50, 36, true, true},
        {1, 102, 1, typeid(TFireDragonEffect), magic, 130, 200, 120, 20, true, true},
        {1, 103, 0, typeid(TBatterMagicEff), cbo, 1040, 2770, 120, kSame, true, true},
        {1, 109, 3, typeid(TJingLeiMagicEff), cbo, 4210, 4240, 120, kSame, true, true},
        {1, 18, 2, typeid(TMagicEff), magic, 1560, 1570, 80, 10, true, false},
        {1, 21, 2, typeid(TMagicEff), magic, 1650, 1660, 80, 20, false, false},
        {1, 48, 2, typeid(TMagicEff), magic2, 1040, 1060, 50, 20, false, false},
        {1, 77, 2, typeid(TMagicEff), magic7, 50, 70, 70, 8, false, false},
        {1, 112, 2, typeid(TBatterMagicEff), cbo, 800, 3150, 120, kSame, true, false},
        {1, 35, 4, typeid(TMagicEff), magic2, 160, 165, 60, 10, false, false},
        {1, 1, 5, typeid(TFireGunEffect), magic, 930, kSame, 50, kSame, false, false},
        {1, 1, 6, typeid(TLightingThunder), magic, 970, kSame, 50, 10, true, false},
        {1, 74, 7, typeid(TThuderEffect), magic2, 10, kSame, 50, 6, false, false},
        {1, 75, 7, typeid(TThuderEffect), magic7, 20, kSame, 50, 6, false, false},
        {1, 62, 7, typeid(TMagicEff), magic4, 270, 390, 80, 25, false, false},
        {1, 10, 8, typeid(TExploBujaukEffect), magic, 1160, 1360, 80, 10, true, true},
        {1, 104, 8, typeid(THuXiaoMagicEff), cbo, 1200, 3740, 120, kSame, true, true},
        {1, 110, 8, typeid(TBatterSanyanEff), cbo, 1600, 3560, 120, kSame, true, true},
        {1, 46, 9, typeid(TBujaukGroundEffect), magic, 1160, kSame, 50, 24, false, true},
        {1, 34, 14, typeid(TThuderEffect), magic2, 140, kSame, 50, 10, false, false},
        {1, 7, 15, typeid(TFlyingBug), magic, 920, kSame, 50, 2, true, true},
        {1, 1, 17, typeid(TRedThunderEffect), magic, 230, kSame, 50, 6, false, false},
        {1, 92, 18, typeid(TLavaEffect), magic, 350, kSame, 50, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " kind " << int(c.kind));
        // Every row uses fire code 1, so the list is emptied first. Otherwise the size check would
        // count earlier rows, and a code limited to one effect would refuse the next request.
        scene_.MagicEffects.clear();
        EXPECT_EQ(Cast(c.fireCode, c.effect, c.kind), c.sound);
        // An assertion rather than an expectation: with an empty list the Last() below would read
        // an element that does not exist.
        ASSERT_EQ(scene_.MagicEffects.size(), 1u);
        TMagicEff& e = Last();
        // typeid on a reference to a polymorphic class gives the class of the object itself. The
        // match is exact, so a derived class fails here where a dynamic_cast would accept it.
        EXPECT_EQ(std::type_index(typeid(e)), c.type);
        EXPECT_EQ(e.Library, c.library);
        EXPECT_EQ(e.StartImage, c.startImage);
        if (c.explosionImage != kSame) {
            EXPECT_EQ(e.ExplosionImage, c.explosionImage);
        }
        EXPECT_EQ(e.FrameTime, c.frameTime);
        if (c.explosionFrames != kSame) {
            EXPECT_EQ(e.ExplosionFrames, c.explosionFrames);
        }
        // Both sides are booleans: a row with false asks only that the effect does not aim at the
        // target creature, not that its Target is null.
        EXPECT_EQ(e.Target == target_, c.aimsAtTarget);
        EXPECT_EQ(e.Caster, caster_);
        EXPECT_EQ(e.Scene, &scene_);
    }
}

TEST_F(PlayScnMagicTest, ComboSkillsSetTheirShiftAndEndTheCasting) {
    // The caster starts in the middle of an action with Casting set, so that the reset to action 0
    // and false below can only come from the request.
    caster_->Action = 17;
    caster_->Casting = true;
    Cast(1, 113, 0);
    auto* batter = dynamic_cast<TBatterMagicEff*>(&Last());
    ASSERT_NE(batter, nullptr);
    EXPECT_EQ(batter->ImageShift, 1060);
    EXPECT_EQ(batter->FrameCount, 8);
    EXPECT_EQ(caster_->Action, 0);
    EXPECT_FALSE(caster_->Casting);
}

TEST_F(PlayScnMagicTest, RequestsThatBuildNothing) {
    struct Case {
        int32_t fireCode, effect;
        uint8_t kind;
        bool sound;
    } cases[] = {
        {0, 39, 0, false},      // no fire code
        {111, 5, 8, true},      // kind 8 without a recipe still sets the sound flag
        {111, 118, 2, false},   // a sound instead of an effect
        {111, 19, 2, false},
        {111, 36, 4, false},
        {111, 1, 10, false},
        {111, 1, 19, false},
        {111, 99, 14, false},
        {111, 90, 18, false},
        {111, 214, 0, false},      // outside the picture tables
        {111, -100000, 0, false},  // a picture number no library has
    };
    // The list is not cleared between rows, because every row must leave it empty. One row that
    // builds an effect makes the rows after it fail as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fire " << c.fireCode << " effect " << c.effect << " kind " << int(c.kind));
        EXPECT_EQ(Cast(c.fireCode, c.effect, c.kind), c.sound);
        EXPECT_TRUE(scene_.MagicEffects.empty());
    }
}

TEST_F(PlayScnMagicTest, OneEffectPerFireCodeOutsideTheOwnCodes) {
    // Fire code 74 may have one effect at a time, so the second request adds nothing. Fire code
    // 111 has no such limit and adds one for each request: 1 + 2 = 3.
    Cast(74, 74, 2);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    EXPECT_EQ(Last().ExplosionImage, 1060);
    Cast(74, 74, 2);
    EXPECT_EQ(scene_.MagicEffects.size(), 1u);
    Cast(111, 74, 2);
    Cast(111, 74, 2);
    EXPECT_EQ(scene_.MagicEffects.size(), 3u);
}

TEST_F(PlayScnMagicTest, PictureNumbersOfZeroOrBelowAreTheStartImage) {
    // A negative effect number skips the picture tables and names the picture directly, with its
    // sign dropped: -250 starts at picture 250. The library must have that picture, which is why
    // -100000 builds nothing in the test above.
    Cast(111, -250, 0);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    EXPECT_EQ(Last().StartImage, 250);
    EXPECT_EQ(Last().Target, target_);
    EXPECT_EQ(Last().Library, ImageLibrary(LibSlot::Magic));
}

TEST_F(PlayScnMagicTest, PackedNumberChoosesPictureFramesVariantAndLibrary) {
    // Read from the right, 503042012 splits into 012 for 12 frames, 042 for picture 42 * 10 = 420,
    // 3 for the variant and 50 for the library id.
    EXPECT_FALSE(Cast(123, 503042012, 0));
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    auto* e = dynamic_cast<TExploBujaukEffect*>(&Last());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->StartImage, 420);
    EXPECT_EQ(e->ExplosionImage, 580);
    EXPECT_EQ(e->ExplosionFrames, 10);
    EXPECT_EQ(e->FrameCount, 12);
    EXPECT_EQ(e->Library, engine::LibraryById(50));
    EXPECT_EQ(e->Target, target_);
    EXPECT_EQ(e->Caster, caster_);
    EXPECT_EQ(std::make_pair(e->StartX, e->StartY), Screen(50, 50));
    EXPECT_EQ(std::make_pair(e->TargetX, e->TargetY), Screen(54, 52));

    // 10000 stays whole; 10001 unpacks to variant 0 and so to picture 0 without a library of the table.
    scene_.MagicEffects.clear();
    // The two requests stand on either side of the limit for packed numbers. 10001 is the first
    // one that is unpacked, and 10000 is still looked up as a plain effect number.
    Cast(111, 10001, 0);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    EXPECT_EQ(Last().StartImage, 0);
    EXPECT_EQ(Last().Library, ImageLibrary(LibSlot::Magic));
    scene_.MagicEffects.clear();
    Cast(111, 10000, 0);
    EXPECT_TRUE(scene_.MagicEffects.empty());  // outside the tables
}

TEST_F(PlayScnMagicTest, MultiPartSpellsAimTheirPartsInTableOrder) {
    // 116: the seven neighbours first, then the part aimed at the target.
    Cast(116, 1042012, 0);  // D 0, C 1, B 420, A 12
    ASSERT_EQ(scene_.MagicEffects.size(), 8u);
    // The parts are turned from the line between the two cells, not from the direction the caster
    // faces.
    const int32_t d = AngleDirection8(50, 50, 54, 52);
    // Eighth turns added to d, going outward on alternate sides: 1 and 7 are one step to either
    // side, 2 and 6 two steps, 3 and 5 three, and 4 is straight behind. Turn 0 is absent because
    // that way belongs to the last part.
    const int32_t turns[] = {1, 7, 2, 6, 3, 5, 4};
    for (size_t i = 0; i < 7; ++i) {
        // The remainder keeps the direction within 0 to 7: with d = 6, a turn of 3 gives 9 and
        // wraps to 1.
        const Cell cell = CellInFront(50, 50, (d + turns[i]) % 8);
        const TMagicEff& part = *scene_.MagicEffects[i];
        EXPECT_EQ(std::make_pair(part.TargetX, part.TargetY), Screen(cell.x, cell.y)) << i;
        EXPECT_EQ(part.StartImage, 420);
        EXPECT_EQ(part.ExplosionImage, 110);
        EXPECT_EQ(part.FrameCount, 12);
        // The neighbour parts fly at a cell and hold no creature, so they have nothing to follow.
        EXPECT_EQ(part.Target, nullptr);
    }
    EXPECT_EQ(std::make_pair(Last().TargetX, Last().TargetY), Screen(54, 52));

    // 121: five fixed parts five cells away, from the caster's direction; none toward d+3.
    scene_.MagicEffects.clear();
    // This spell takes its directions from the caster's Dir. With 0, which is up, the part
    // straight ahead lands on (50, 45) and the one at d+7 on (45, 45).
    caster_->Dir = 0;
    Cast(121, 1042012, 0);
    ASSERT_EQ(scene_.MagicEffects.size(), 5u);
    std::vector<std::pair<int32_t, int32_t>> aimed;
    for (const auto& part : scene_.MagicEffects) {
        aimed.emplace_back(part->TargetX, part->TargetY);
        EXPECT_EQ(part->ExplosionImage, 420);
        EXPECT_EQ(part->ExplosionFrames, 12);
        EXPECT_EQ(part->FrameTime, 100);
    }
    EXPECT_EQ(aimed.back(), Screen(50, 45));                 // the first part: 5 cells up
    EXPECT_EQ(aimed.front(), Screen(45, 45));                // d+7
    EXPECT_EQ(std::count(aimed.begin(), aimed.end(), Screen(55, 55)), 0);  // d+3

    // Variant 2 turns the pictures by each part's direction, on the caster's cell.
    scene_.MagicEffects.clear();
    // With the caster at direction 2 the two parts point to (2 + 4) % 8 = 6 and to 2. Each
    // direction has a block of 12 pictures, so they start at 6 * 12 + 420 = 492 and 2 * 12 + 420 =
    // 444.
    caster_->Dir = 2;
    Cast(119, 2042012, 0);
    ASSERT_EQ(scene_.MagicEffects.size(), 2u);
    EXPECT_EQ(scene_.MagicEffects[0]->ExplosionImage, 6 * 12 + 420);  // d+4
    EXPECT_EQ(Last().ExplosionImage, 2 * 12 + 420);
    EXPECT_EQ(std::make_pair(Last().TargetX, Last().TargetY), Screen(50, 50));

    // 124 aims at the caster.
    scene_.MagicEffects.clear();
    // The request still names the target's id and cell, but this fire code puts the caster in
    // their place.
    Cast(124, 1042012, 0);
    ASSERT_EQ(scene_.MagicEffects.size(), 1u);
    EXPECT_EQ(Last().Target, caster_);
}

TEST_F(PlayScnMagicTest, MissilesByKind) {
    struct Case {
        uint8_t kind;
        std::type_index type;
    } cases[] = {{11, typeid(TFlyingArrow)}, {12, typeid(TFlyingFireBall)}, {15, typeid(TFlyingBug)},
                 {3, typeid(TFlyingAxe)},    {16, typeid(TFlyingAxe)}};
    for (const Case& c : cases) {
        // The returned pointer does not own the missile. The scene keeps it in FlyingEffects, a
        // list apart from MagicEffects, and the pointer is good only as long as its entry there.
        TMagicEff* missile = scene_.CreateMissile(caster_, 50, 50, 54, 52, kTargetId, c.kind);
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(std::type_index(typeid(*missile)), c.type) << int(c.kind);
        EXPECT_EQ(missile->Target, target_);
        EXPECT_EQ(missile->Caster, caster_);
        EXPECT_EQ(missile, scene_.FlyingEffects.back().get());
    }
}

TEST_F(PlayScnMagicTest, EffectListsAreBounded) {
    // Fire code 111 is used because it allows repeats, so only the bound can stop the list from
    // growing. The three requests beyond it are dropped without an error.
    for (size_t i = 0; i < TPlayScene::kMaxEffects + 3; ++i) Cast(111, 5, 0);
    EXPECT_EQ(scene_.MagicEffects.size(), TPlayScene::kMaxEffects);
    for (size_t i = 0; i < TPlayScene::kMaxEffects; ++i) scene_.CreateMissile(caster_, 50, 50, 54, 52, 0, 11);
    // With the list full, CreateMissile answers null, so callers have to check the pointer before
    // they use it.
    EXPECT_EQ(scene_.CreateMissile(caster_, 50, 50, 54, 52, 0, 11), nullptr);
}

TEST_F(PlayScnMagicTest, ACreatureLeavingTheSceneIsForgottenByTheEffects) {
    Cast(111, 5, 1);  // a flying effect aimed at the target
    TMagicEff* missile = scene_.CreateMissile(caster_, 50, 50, 54, 52, kTargetId, 11);
    // Effects hold plain pointers to creatures. Both lists must drop theirs when the creature
    // goes, or the next update would follow a pointer to a freed object.
    scene_.DeleteActor(kTargetId);
    EXPECT_EQ(Last().Target, nullptr);
    EXPECT_FALSE(Last().Exploded);  // its flight goes on to where the target was last
    EXPECT_EQ(missile->Target, nullptr);
    // Clearing the creatures also empties MagicEffects but keeps the missiles, with their Caster
    // set to null. The last line reads the missile, so it relies on that entry being alive.
    scene_.ClearActors();
    EXPECT_TRUE(scene_.MagicEffects.empty());
    EXPECT_EQ(missile->Caster, nullptr);
}

TEST_F(PlayScnMagicTest, UpdateFreesEffectsThatEnd) {
    Cast(111, 5, 0);  // 20 frames of 50 ms
    scene_.AddActorEffect(*target_, 250, 10);  // 10 frames of 30 ms
    // 12 steps of 31 ms make 372 ms: past the 10 * 30 = 300 ms of the short effect and well before
    // the 20 * 50 = 1000 ms of the long one. Each step is just longer than a 30 ms frame, so every
    // update can move the short effect on by a frame.
    for (int i = 0; i < 12; ++i) {
        clock_.Advance(31);
        scene_.UpdateEffects();
    }
    EXPECT_EQ(scene_.MagicEffects.size(), 1u);
    // 25 more steps of 51 ms add 1275 ms, each longer than a 50 ms frame, which takes the long
    // effect past its end too.
    for (int i = 0; i < 25; ++i) {
        clock_.Advance(51);
        scene_.UpdateEffects();
    }
    EXPECT_TRUE(scene_.MagicEffects.empty());
}

}  // namespace
