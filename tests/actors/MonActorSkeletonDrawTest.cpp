// Drawing the skeleton and archer families on the software device from generated libraries: which
// picture each layer and overlay shows, and a golden picture of each family. Every picture is a block
// in a colour of its own, so that a pixel tells which picture of which library was drawn there.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/MonActorArcher.h"
#include "actors/MonActorSkeleton.h"
#include "support/ActorSteps.h"
#include "support/ColourPictureFixture.h"
#include "support/GoldenPicture.h"

using namespace vq;
using test::Feature;

namespace mon_actor_skeleton_draw_test {

// The generated libraries by the number their colours are made from (monster library n is n).
constexpr int kMon2 = 2, kMon3 = 3, kMon4 = 4, kMon6 = 6, kMon20 = 20, kMon21 = 21, kMon22 = 22, kEffect = 37;
// The library number the server gives for "Data\Effect".
constexpr int kEffectId = 37;
// A library number that names no library.
constexpr int kUnknownId = 13;

// Bodies are 16 x 24 and hang 8 left of and 30 above the cell point. Layers are 8 x 8 squares above
// the body, each kind at a place of its own so that additive layers never overlap: effect pictures in
// the middle, overlays of the code libraries at the right, death layers at the left.
constexpr int kBodyW = 16, kBodyH = 24, kSide = 8;
constexpr int16_t kBodyX = -8, kBodyY = -30, kLayerY = -46;
enum Place : int16_t { kMiddle = -4, kRight = 8, kLeft = -16 };

struct Range {
    int first, last;  // inclusive
};
bool In(int i, std::initializer_list<Range> ranges) {
    for (const Range& r : ranges) {
        if (i >= r.first && i <= r.last) return true;
    }
    return false;
}

// Where a picture of a library is drawn: a body (nullopt) or a layer square at a place.
std::optional<Place> PlaceOf(int library, int i) {
    switch (library) {
        case kMon2: return std::nullopt;
        case kMon6: return i >= 1280 ? std::nullopt : std::optional(kMiddle);  // the angel's body and wing
        case kMon20: return kLeft;
        case kMon21: return In(i, {{2320, 2329}, {2870, 2949}}) ? kLeft : kMiddle;
        case kMon22: return In(i, {{2530, 2559}, {2660, 2689}, {3120, 3279}}) ? kLeft : kMiddle;
        case kEffect: return kRight;
        default: return kMiddle;
    }
}

// Bodies from monster library 2, picture 0 on; the angel's from monster library 6.
constexpr uint16_t kBodyAppearance = 10;
constexpr uint16_t kAngelAppearance = 50;

class MonActorSkeletonDrawTest : public test::ColourPictureFixture {
protected:
    void SetUp() override {
        ColourPictureFixture::SetUp();
        for (auto [library, count] : {std::pair{kMon2, 1000}, {kMon3, 2900}, {kMon4, 1000}, {kMon6, 1700},
                                      {kMon20, 1700}, {kMon21, 3600}, {kMon22, 3600}}) {
            Write("Data/Mon" + std::to_string(library) + ".qil", library, count);
        }
        Write("Data/Effect.qil", kEffect, 400);
        OpenLibraries();
    }

    void Write(const std::string& path, int library, int count) {
        WriteShapedLibrary(path, library, count, [&](int i) {
            const std::optional<Place> place = PlaceOf(library, i);
            return place ? Shape{kSide, kSide, *place, kLayerY} : Shape{kBodyW, kBodyH, kBodyX, kBodyY};
        });
    }

    Picture BodyAt(const std::vector<uint32_t>& frame, int x, int y) const {
        return At(frame, x + kBodyX + 1, y + kBodyY + 1);
    }
    Picture LayerAt(const std::vector<uint32_t>& frame, int x, int y, Place place) const {
        return At(frame, x + place + kSide / 2, y + kLayerY + kSide / 2);
    }

    // A creature of the race told to do `action`, shown at frame index `f` of it.
    TActor& Monster(uint8_t race, int32_t action, uint8_t dir, int32_t f = 0, uint16_t look = kBodyAppearance) {
        const int32_t id = next_++;
        TActor& a = Add(id, 10 + id * 2, 10, Feature(race, look), dir);
        Show(a, action, dir, f);
        return a;
    }
    static void Show(TActor& a, int32_t action, uint8_t dir, int32_t f) {
        test::Tell(a, action, dir);
        ShowFrame(a, f);
    }
    static void ShowFrame(TActor& a, int32_t f) {
        a.CurrentFrame = a.StartFrame + f;
        if (a.EffectLayerOn) a.EffectFrame = a.EffectStartFrame + f;
        a.LoadSurface();
    }
    // Draws the creature as the play screen does: the body pass, then the effect pass.
    std::vector<uint32_t> Draw(std::initializer_list<TActor*> actors, int x = 200, int y = 300) {
        return Frame([&] {
            int i = 0;
            for (TActor* a : actors) {
                a->DrawChr(x + 60 * i, y, false, true);
                a->DrawEff(x + 60 * i, y);
                ++i;
            }
        });
    }

    int32_t next_ = 1;
};

TEST_F(MonActorSkeletonDrawTest, SkeletonEffectsFollowTheBodyFrame) {
    constexpr Picture kDigging{kMon4, -2};  // the digging picture of the current frame
    struct Case {
        uint8_t race;
        int32_t action;
        Picture layer;  // at frame index 3; kNone: no layer
        bool body;
    };
    const Case cases[] = {
        {14, kActDie, {kMon3, 340 + 3}, true},   // dying effect from 340
        {14, kActHit, kNone, true},               // no layer on a plain attack
        {22, kActDie, kNone, true},               // race 22 has no dying effect
        {18, kActDie, {kMon3, 2860 + 3}, true},   // its own dying effect
        {23, kActRise, kDigging, false},          // digging out: no body, the digging pictures
    };
    for (const Case& c : cases) {
        TActor& a = Monster(c.race, c.action, 2, 3);
        const auto frame = Draw({&a});
        const Picture layer = c.layer == kDigging ? Picture{kMon4, a.BodyBase + a.CurrentFrame} : c.layer;
        EXPECT_EQ(LayerAt(frame, 200, 300, kMiddle), layer) << int(c.race) << "/" << c.action;
        EXPECT_EQ(BodyAt(frame, 200, 300), (c.body ? Picture{kMon2, a.CurrentFrame} : kNone)) << int(c.race);
    }
}

TEST_F(MonActorSkeletonDrawTest, TheCatDrawsItsHeldSpellAndCodeOverlays) {
    // A held spell of the effect library: 10 pictures a direction from 100, shown while casting.
    TActor& cat = Monster(17, kActHit, 2, 1);
    cat.Casting = true;
    cat.HeldEffect = kEffectId * 10000000 + 2000000 + 100 * 100 + 10;
    EXPECT_EQ(LayerAt(Draw({&cat}), 200, 300, kRight), (Picture{kEffect, 100 + 1 + 2 * 10}));
    // An index beyond the eight directions' pictures draws nothing.
    cat.Dir = 7;
    cat.CurrentFrame = cat.StartFrame + 20;
    EXPECT_EQ(LayerAt(Draw({&cat}), 200, 300, kRight), kNone);
    cat.Dir = 2;
    cat.Casting = false;

    // Code overlay 1 in mode 0 loops its own frames; a library number nobody knows draws nothing.
    cat.Overlay1On = true;
    cat.Overlay1Code = kEffectId * 1000000 + 150 * 100 + 4;
    cat.Overlay1Frame = 2;
    EXPECT_EQ(LayerAt(Draw({&cat}), 200, 300, kRight), (Picture{kEffect, 152}));
    for (int32_t bad : {kUnknownId * 1000000 + 150 * 100 + 4, -(kEffectId * 1000000 + 150 * 100 + 4)}) {
        cat.Overlay1Code = bad;
        EXPECT_EQ(LayerAt(Draw({&cat}), 200, 300, kRight), kNone) << bad;
    }
    cat.Overlay1On = false;

    // Code overlay 3: the mode digit counts the pictures of a direction.
    cat.Overlay3On = true;
    cat.Overlay3Code = 3 * 100000000 + kEffectId * 1000000 + 200 * 100 + 3;
    cat.Overlay3Frame = 1;
    EXPECT_EQ(LayerAt(Draw({&cat}), 200, 300, kRight), (Picture{kEffect, 200 + 1 + 2 * 3}));
    // A frame count of 0 keeps the overlay on its first frame.
    cat.Overlay3Code = 3 * 100000000 + kEffectId * 1000000 + 200 * 100;
    for (int i = 0; i < 5; ++i) {
        clock_.Advance(121);
        Draw({&cat});
        EXPECT_EQ(cat.Overlay3Frame, 0);
    }
    cat.Overlay3On = false;

    // The death overlay in mode 1 follows the dying frames by direction, then the dead body draws no
    // code overlay.
    cat.Overlay1On = true;
    cat.Overlay1Code = kEffectId * 10000000 + 1000000 + 300 * 100 + 10;
    Show(cat, kActDie, 2, 3);
    cat.DeathFxOn = true;
    auto frame = Draw({&cat});
    EXPECT_EQ(LayerAt(frame, 200, 300, kRight), (Picture{kEffect, 300 + 3 + 2 * 10}));
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon2, cat.CurrentFrame}));
}

TEST_F(MonActorSkeletonDrawTest, ArcherAndGuardLayersByRace) {
    // The archer's death layer plays along with the dying frames.
    TActor& archer = Monster(69, kActDie, 3, 0);
    EXPECT_EQ(LayerAt(Draw({&archer}), 200, 300, kLeft), (Picture{kMon20, 1600}));
    ShowFrame(archer, 3);
    EXPECT_EQ(LayerAt(Draw({&archer}), 200, 300, kLeft), (Picture{kMon20, 1603}));

    struct Case {
        uint8_t race;
        int32_t action;
        Place place;
        Picture layer;  // at frame index 2, facing 3
    };
    const Case cases[] = {
        {70, kActHit, kMiddle, {kMon21, 2230 + 30 + 2}}, {71, kActHit, kMiddle, {kMon21, 2780 + 30 + 2}},
        {71, kActCast, kMiddle, {kMon21, 2960 + 30 + 2}}, {72, kActHit, kMiddle, {kMon21, 3490 + 30 + 2}},
        {78, kActHit, kMiddle, {kMon22, 3440 + 30 + 2}},  {70, kActDie, kLeft, {kMon21, 2320 + 2}},
        {71, kActDie, kLeft, {kMon21, 2870 + 30 + 2}},   {78, kActDie, kLeft, {kMon22, 3120 + 60 + 2}},
        {72, kActDie, kLeft, kNone},                     {70, kActCast, kMiddle, kNone},
    };
    for (const Case& c : cases) {
        TActor& guard = Monster(c.race, c.action, 3, 2);
        EXPECT_EQ(LayerAt(Draw({&guard}), 200, 300, c.place), c.layer) << int(c.race) << "/" << c.action;
    }

    // The angel: body and wing from its own pictures, backwards too; no layers.
    TActor& angel = Monster(81, kActHit, 3, 1, kAngelAppearance);
    auto frame = Draw({&angel});
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon6, angel.CurrentFrame + 1280}));
    EXPECT_EQ(LayerAt(frame, 200, 300, kMiddle), (Picture{kMon6, angel.CurrentFrame + 920}));
    angel.ReverseFrames = true;
    angel.LoadSurface();
    frame = Draw({&angel});
    EXPECT_EQ(BodyAt(frame, 200, 300), (Picture{kMon6, angel.EndFrame - 1 + 1280}));
    EXPECT_EQ(LayerAt(frame, 200, 300, kMiddle), (Picture{kMon6, angel.EndFrame - 1 + 920}));

    // The stone monster's glow by race and action.
    TActor& stone = Monster(77, kActHit, 0, 4);
    EXPECT_EQ(LayerAt(Draw({&stone}), 200, 300, kMiddle), (Picture{kMon22, 2630 + 4}));
}

TEST_F(MonActorSkeletonDrawTest, TheGoldenPicturesShowEachFamilyWithItsLayers) {
    TActor& skeleton = Monster(14, kActDie, 2, 2);
    TActor& digger = Monster(23, kActRise, 4, 1);
    TActor& cat = Monster(17, kActHit, 3, 1);
    cat.Casting = true;
    cat.HeldEffect = kEffectId * 10000000 + 2000000 + 100 * 100 + 10;
    auto frame = Draw({&skeleton, &digger, &cat});
    EXPECT_EQ(LayerAt(frame, 320, 300, kRight), (Picture{kEffect, 100 + 1 + 30})) << "the cat's held spell";
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "skeleton-family.png"));

    TActor& guard = Monster(71, kActCast, 5, 3);
    TActor& archer = Monster(69, kActDie, 1, 4);
    TActor& angel = Monster(81, kActTurn, 2, 0, kAngelAppearance);
    TActor& stone = Monster(75, kActTurn, 0, 1);
    frame = Draw({&guard, &archer, &angel, &stone});
    EXPECT_EQ(LayerAt(frame, 200, 300, kMiddle), (Picture{kMon21, 2960 + 50 + 3})) << "the guard's spell layer";
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "archer-family.png"));
}

}  // namespace mon_actor_skeleton_draw_test
