// Top windows kept whole on the 800 x 600 drawing area, and moved beside the shown windows that would
// cover them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dialogs/WindowPlace.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {
namespace {

struct Rect {
    int left, top, width, height;
};

void Put(engine::TEngDWindow& w, const Rect& r, bool shown = true) {
    w.Left = r.left;
    w.Top = r.top;
    w.Width = r.width;
    w.Height = r.height;
    w.Visible = shown;
}

TEST(WindowPlaceTest, KeepOnScreenMovesAWindowPastAnEdgeBackWhole) {
    const struct {
        Rect from;
        int left, top;
    } cases[] = {
        {{440, -25, 352, 256}, 440, 0},    // above the top
        {{-5, 0, 352, 256}, 0, 0},         // left of the left edge
        {{700, 500, 200, 160}, 600, 440},  // past the right and bottom edges
        {{10, 20, 200, 160}, 10, 20},      // whole already
        {{-30, -30, 900, 700}, 0, 0},      // larger than the screen: its top left corner shows
    };
    for (const auto& c : cases) {
        engine::TEngDWindow w;
        Put(w, c.from);
        KeepOnScreen(w);
        EXPECT_EQ((std::array{w.Left, w.Top}), (std::array{c.left, c.top})) << c.from.left << "," << c.from.top;
    }
}

TEST(WindowPlaceTest, ACoveredWindowMovesToTheNearestClearPlaceBesideTheOthers) {
    const Rect bag{0, 0, 352, 256}, storage{415, 77, 300, 250};
    const struct {
        Rect window;
        std::vector<Rect> others;
        bool cleared;
        int left, top;
    } cases[] = {
        {{215, 164, 200, 160}, {bag}, true, 215, 256},           // below the bag is nearest
        {{300, 190, 200, 220}, {bag}, true, 352, 190},           // right of it is nearer
        {{600, 300, 200, 160}, {bag}, true, 600, 300},           // clear already: stays
        {{100, 100, 200, 160}, {{62, 77, 352, 256}, storage}, true, 100, 333},
        {{0, 0, 200, 160}, {{0, 0, 800, 600}}, false, 0, 0},     // no clear place: stays
        // right of the bag and above the notice icon (below the bag the bar stands)
        {{300, 190, 200, 220}, {{96, 68, 352, 256}, {625, 360, 24, 24}, {0, 464, 800, 136}}, true, 448, 140},
    };
    for (const auto& c : cases) {
        engine::TEngDWindow w;
        Put(w, c.window);
        std::vector<engine::TEngDWindow> others(c.others.size());
        std::vector<const engine::TEngDConTrol*> covering;
        for (size_t i = 0; i < others.size(); ++i) {
            Put(others[i], c.others[i]);
            covering.push_back(&others[i]);
        }
        EXPECT_EQ(MoveClearOf(w, covering), c.cleared);
        EXPECT_EQ((std::array{w.Left, w.Top}), (std::array{c.left, c.top})) << c.window.left << "," << c.window.top;
    }
}

TEST(WindowPlaceTest, AHiddenWindowCoversNothing) {
    engine::TEngDWindow w, bag;
    Put(w, {215, 164, 200, 160});
    Put(bag, {0, 0, 352, 256}, false);
    EXPECT_TRUE(MoveClearOf(w, {&bag}));
    EXPECT_EQ((std::array{w.Left, w.Top}), (std::array{215, 164}));
}

}  // namespace
}  // namespace vq
