// The bottom bar's pictures in the demo skin: the bar itself with its two globe sockets, the health
// and mana globes and the strip of the experience and weight bars.
#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"

namespace vq::tools {

namespace {

constexpr int kBarWidth = 800, kBarHeight = 137;
constexpr int kGlobeSize = 40;
// Where the bar draws the globes: their left edges, and their top below the bar's top.
constexpr int kGlobeLefts[] = {46, 93};
constexpr int kGlobeTop = 11;

FixturePicture BottomBar() {
    FixturePicture bar = BlankPicture(kBarWidth, kBarHeight, 0);
    // A raised panel over the bottom, with a taller left end that holds the globes.
    FillBands(bar, {0, 17, kBarWidth, kBarHeight - 17}, 0xFF3A3428, 0xFF1C1812, 6);
    FillBands(bar, {0, 0, 190, 17}, 0xFF3A3428, 0xFF3A3428, 1);
    FrameRect(bar, {0, 17, kBarWidth, kBarHeight - 17}, 2, 0xFFA08850);
    FillRect(bar, {190, 17 + 6, 430, 78}, 0xFF0C0C10);  // the chat rows
    FrameRect(bar, {190, 17 + 6, 430, 78}, 1, 0xFF706040);
    for (int left : kGlobeLefts) {
        FillDisc(bar, left + kGlobeSize / 2, kGlobeTop + kGlobeSize / 2, kGlobeSize / 2, 0xFF0C0C10);
        DrawRing(bar, left + kGlobeSize / 2, kGlobeTop + kGlobeSize / 2, kGlobeSize / 2 + 3, 3, 0xFFA08850);
    }
    FillRect(bar, {692, kBarHeight - 28, 104, 10}, 0xFF0C0C10);  // the experience and weight strips
    FillRect(bar, {692, kBarHeight - 14, 104, 10}, 0xFF0C0C10);
    return bar;
}

FixturePicture Globe(uint32_t argb) {
    FixturePicture globe = BlankPicture(kGlobeSize, kGlobeSize, 0);
    FillDisc(globe, kGlobeSize / 2, kGlobeSize / 2, kGlobeSize / 2, argb);
    return globe;
}

}  // namespace

void AddBottomBarPictures(FixturePictures& skin) {
    PlacePicture(skin, 0, BottomBar());
    PlacePicture(skin, 6, Globe(0xFFC02828));
    PlacePicture(skin, 7, Globe(0xFF2848C8));
    PlacePicture(skin, 8, BlankPicture(100, 6, 0xFFE0B030));
}

}  // namespace vq::tools
