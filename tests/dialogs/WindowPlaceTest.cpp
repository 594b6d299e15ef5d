// Windows kept whole on the 800 x 600 drawing area: a window alone, and a group moved together.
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

void Put(engine::TEngDConTrol& w, const Rect& r, bool shown = true) {
    w.Left = r.left;
    w.Top = r.top;
    w.Width = r.width;
    w.Height = r.height;
    w.Visible = shown;
}

TEST(WindowPlaceTest, AGroupMovesTogetherOnlyAsFarAsTheScreenEdgeAsks) {
    const Rect bag{440, -25, 352, 256};
    const struct {
        const char* what;
        std::vector<Rect> group;
        std::vector<std::array<int, 2>> places;
    } cases[] = {
        {"whole already", {{10, 20, 200, 160}}, {{10, 20}}},
        {"past the right and bottom edges", {{700, 500, 200, 160}}, {{600, 440}}},
        {"larger than the screen: its top left corner shows", {{-30, -30, 900, 700}}, {{0, 0}}},
        {"a pair above the top moves down together", {{260, 176, 180, 180}, bag}, {{260, 201}, {440, 0}}},
        {"a pair past the right edge moves left together", {{600, 100, 352, 256}, {953, 138, 252, 187}},
         {{195, 100}, {548, 138}}},
        // wider than the screen: each moves alone, as little as it needs
        {"a pair wider than the screen", {{-5, 0, 352, 256}, {544, 10, 256, 320}}, {{0, 0}, {544, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::TEngDWindow> windows(c.group.size());
        for (size_t i = 0; i < windows.size(); ++i) Put(windows[i], c.group[i]);
        if (windows.size() == 1)
            KeepOnScreen({&windows[0]});
        else
            KeepOnScreen({&windows[0], &windows[1]});
        for (size_t i = 0; i < windows.size(); ++i)
            EXPECT_EQ((std::array{windows[i].Left, windows[i].Top}), c.places[i]) << i;
    }
}

// What a window covers counts: a shown control standing past its edge is brought on the screen with
// it; a hidden one, or a hidden window of the group, is not.
TEST(WindowPlaceTest, ShownControlsPastTheEdgeComeOnTheScreenHiddenOnesDoNot) {
    engine::TEngDWindow window, hidden;
    engine::TEngDButton button;
    Put(window, {592, 0, 120, 120});
    Put(button, {180, 10, 40, 20});
    button.DParent = &window;
    window.AttachChild(&button);
    Put(hidden, {-100, -100, 50, 50}, false);
    KeepOnScreen({&window, &hidden});
    EXPECT_EQ((std::array{window.Left, window.Top}), (std::array{580, 0}));
    EXPECT_EQ((std::array{hidden.Left, hidden.Top}), (std::array{-100, -100}));
    button.Visible = false;
    window.Left = 700;
    KeepOnScreen({&window});
    EXPECT_EQ(window.Left, 680);
}

}  // namespace
}  // namespace vq
