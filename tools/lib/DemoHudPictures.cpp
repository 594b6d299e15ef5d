// The bottom bar's pictures in the demo skin: the bar itself with its two globe sockets and its
// buttons' raised faces, each button's pressed face, the health and mana globes, the strip of the
// experience and weight bars, and the glory badge.
#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"

namespace vq::tools {

namespace {

constexpr int kBarWidth = 800, kBarHeight = 137;
constexpr int kGlobeSize = 40;
// Where the bar draws the globes: their left edges, and their top below the bar's top.
constexpr int kGlobeLefts[] = {46, 93};
constexpr int kGlobeTop = 11;

// The bar's buttons: their pressed pictures, their places on the bar and their captions (what a click
// does). The bar's picture shows the raised faces; a button draws its own picture only while pressed.
struct BarButton {
    int picture;
    int x;
    int y;
    const char8_t* label;
};
constexpr int kBarButtonW = 24, kBarButtonH = 18;
constexpr BarButton kBarButtons[] = {
    {26, 706, 52, u8"装备"}, {25, 705, 81, u8"背包"}, {20, 733, 70, u8"技能"}, {15, 653, 49, u8"摆摊"},
    {14, 652, 18, u8"地图"}, {22, 681, 34, u8"交易"}, {23, 731, 34, u8"行会"}, {24, 706, 32, u8"编组"},
    {12, 11, 73, u8"退出"}, {13, 150, 73, u8"换人"}, {17, 771, 18, u8"商铺"},
    {21, 681, 71, u8"坐骑"}, {16, 771, 49, u8"查询"}, {11, 619, 22, u8"聊天"}, {18, 652, 80, u8"情感"},
    {19, 770, 79, u8"选项"},
};
// The bonus-point button shows only while the player has points to spend, and draws itself then: its
// face, a lit face while it blinks or its window is open, and its pressed face (pictures 95, 96, 97).
// The bar's picture leaves its place empty.
constexpr int kBonusPicture = 95;
constexpr uint32_t kBonusLitFace = 0xFFCC8833u;
// The bar's buttons that no picture sizes or draws until pressed: the hero buttons (call, state, bag,
// deputy) and the quest button. Their faces are the bar's.
struct BarFace {
    DemoRect rect;
    const char8_t* label;
};
constexpr BarFace kBarFaces[] = {
    {{584, 22, 32, 24}, u8"英雄"}, {{584, 50, 32, 24}, u8"状态"}, {{584, 78, 32, 24}, u8"包裹"},
    {{584, 106, 32, 24}, u8"副将"}, {{771, 109, 28, 24}, u8"任务"},
};
constexpr int kCaptionSize = 11;

FixturePicture Face(int width, int height, const char8_t* label, bool pressed, uint32_t argb = 0xFF996633u) {
    FixturePicture face = BlankPicture(width, height, kClear);
    DrawButtonFace(face, {0, 0, width, height}, argb, pressed);
    DrawLabel(face, {pressed ? 1 : 0, pressed ? 1 : 0, width, height}, label, kCaptionSize, 0xFFFFFFFFu);
    return face;
}
constexpr int kGloryW = 100, kGloryH = 20;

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
    for (const BarButton& button : kBarButtons)
        PastePicture(bar, Face(kBarButtonW, kBarButtonH, button.label, false), button.x, button.y);
    for (const BarFace& face : kBarFaces)
        PastePicture(bar, Face(face.rect.width, face.rect.height, face.label, false), face.rect.x, face.rect.y);
    return bar;
}

FixturePicture Globe(uint32_t argb) {
    FixturePicture globe = BlankPicture(kGlobeSize, kGlobeSize, 0);
    FillDisc(globe, kGlobeSize / 2, kGlobeSize / 2, kGlobeSize / 2, argb);
    return globe;
}

}  // namespace

FixturePicture DemoGloryBadge() {
    FixturePicture badge = BlankPicture(kGloryW, kGloryH, 0xFF1C1812);
    FrameRect(badge, {0, 0, kGloryW, kGloryH}, 1, 0xFFA08850);
    DrawLabel(badge, {2, 0, 30, kGloryH}, u8"荣誉", 12, 0xFFE0B030);
    return badge;
}

// The hero icon: a panel with the portrait's socket and the troughs of the three bars; the bars'
// pictures stand in their troughs.
constexpr int kHeroPanelW = 160, kHeroPanelH = 78;
constexpr int kHeroBarW = 72, kHeroBarH = 7;
struct HeroBar {
    int picture, x, y;
    uint32_t argb;
};
constexpr HeroBar kHeroBars[] = {
    {386, 75, 24, 0xFFC02828}, {387, 80, 37, 0xFF2848C8}, {388, 80, 49, 0xFFE0B030}};

FixturePicture DemoHeroIconPanel() {
    FixturePicture panel = BlankPicture(kHeroPanelW, kHeroPanelH, 0xFF1C1812);
    FrameRect(panel, {0, 0, kHeroPanelW, kHeroPanelH}, 2, 0xFFA08850);
    FrameRect(panel, {16, 17, 18, 42}, 1, 0xFF706040);  // the portrait's socket
    for (const HeroBar& bar : kHeroBars) FillRect(panel, {bar.x, bar.y, kHeroBarW, kHeroBarH}, 0xFF0C0C10);
    return panel;
}

void AddHeroIconBars(FixturePictures& prguse3) {
    for (const HeroBar& bar : kHeroBars) PlacePicture(prguse3, bar.picture, BlankPicture(kHeroBarW, kHeroBarH, bar.argb));
}

void AddBottomBarPictures(FixturePictures& skin) {
    for (const BarButton& button : kBarButtons)
        PlacePicture(skin, button.picture, Face(kBarButtonW, kBarButtonH, button.label, true));
    PlacePicture(skin, kBonusPicture, Face(kBarButtonW, kBarButtonH, u8"属性", false));
    PlacePicture(skin, kBonusPicture + 1, Face(kBarButtonW, kBarButtonH, u8"属性", false, kBonusLitFace));
    PlacePicture(skin, kBonusPicture + 2, Face(kBarButtonW, kBarButtonH, u8"属性", true));
    PlacePicture(skin, 0, BottomBar());
    PlacePicture(skin, 6, Globe(0xFFC02828));
    PlacePicture(skin, 7, Globe(0xFF2848C8));
    PlacePicture(skin, 8, BlankPicture(100, 6, 0xFFE0B030));
}

}  // namespace vq::tools
