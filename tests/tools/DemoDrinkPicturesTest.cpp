// The brewing desk's pictures in the demo folder: what is laid on a board stands inside its frames, and
// what covers a board lies on its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "lib/DemoPictures.h"

namespace vq::tools {
namespace {

// The box of a picture's opaque pixels, on the desk when the picture stands at (x, y).
struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
};

Box OpaqueBox(const FixturePicture& picture, int x, int y) {
    Box box{picture.width, picture.height, 0, 0};
    for (int row = 0; row < picture.height; ++row)
        for (int col = 0; col < picture.width; ++col) {
            if ((picture.argb[size_t(row * picture.width + col)] >> 24) == 0) continue;
            box = {std::min(box.left, col), std::min(box.top, row), std::max(box.right, col + 1), std::max(box.bottom, row + 1)};
        }
    return {box.left + x, box.top + y, box.right + x, box.bottom + y};
}

// The notes' field (589, at (102, 13)) lies inside the frames of the desk's board (586, at (100, 9)) and left of
// the desk's X (at x 380); the jar's frames (610 to 629, at (165, 9)) inside the brewing board's
// (588, at (100, 9)), below its top frame. A board's frame is 3 pixels and a line 6 pixels in.
TEST(DemoDrinkPicturesTest, TheNotesAndTheJarStandInsideTheirBoardsFrames) {
    FixturePictures prguse2;
    AddDrinkPictures(prguse2);
    constexpr int kFrame = 7, kCloseX = 380;
    struct Laid {
        int picture, x, y, board;
    };
    for (const Laid& laid : {Laid{589, 102, 13, 586}, Laid{610, 165, 9, 588}, Laid{629, 165, 9, 588}}) {
        SCOPED_TRACE(laid.picture);
        ASSERT_TRUE(prguse2.at(size_t(laid.picture)) && prguse2.at(size_t(laid.board)));
        const Box box = OpaqueBox(*prguse2[size_t(laid.picture)], laid.x, laid.y);
        const FixturePicture& board = *prguse2[size_t(laid.board)];
        EXPECT_GE(box.left, 100 + kFrame);
        EXPECT_GE(box.top, 9 + kFrame);
        EXPECT_LE(box.right, 100 + board.width - kFrame);
        EXPECT_LE(box.bottom, 9 + board.height - kFrame);
        EXPECT_LT(box.right, kCloseX);
    }
    // The notes' field holds the three lines the desk writes on it from (108, 21), 14 pixels apart.
    const Box notes = OpaqueBox(*prguse2[589], 102, 13);
    EXPECT_LE(notes.left, 108);
    EXPECT_LE(notes.top, 21 - 2);
    EXPECT_GE(notes.bottom, 21 + 3 * 14 + 2);
}

// The how-to pictures (592, 593), drawn at (100, -2) while the desk's board (586) stands at (100, 9) and
// the slots are hidden, cover the board and the slot row of their mode: its foot (585, 587 at (98, 200))
// and the slots on it (36 x 36 from (106, 206) to x 370). Their frame lies on the board's and ends with
// the foot.
TEST(DemoDrinkPicturesTest, TheHowToPicturesCoverTheBoardAndTheSlotRow) {
    FixturePictures prguse2;
    AddDrinkPictures(prguse2);
    ASSERT_TRUE(prguse2.at(586));
    const Box board = OpaqueBox(*prguse2[586], 100, 9);
    for (const auto& [picture, footPicture] : {std::pair{592, 585}, std::pair{593, 587}}) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(prguse2.at(size_t(picture)) && prguse2.at(size_t(footPicture)));
        const Box howTo = OpaqueBox(*prguse2[size_t(picture)], 100, -2);
        const Box foot = OpaqueBox(*prguse2[size_t(footPicture)], 98, 200);
        EXPECT_EQ(howTo.left, board.left);
        EXPECT_EQ(howTo.top, board.top);
        EXPECT_EQ(howTo.right, board.right);
        EXPECT_EQ(howTo.bottom, foot.bottom);
        EXPECT_LE(howTo.left, std::min(foot.left, 106));
        EXPECT_GE(howTo.right, std::max(foot.right, 370));
        EXPECT_LE(howTo.top, 206);
        EXPECT_GE(howTo.bottom, 206 + 36);
    }
}

}  // namespace
}  // namespace vq::tools
