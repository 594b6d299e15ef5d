// The pictures of the drinking contest, the invitation and the brewing desk in the demo folder
// (Data\Prguse2): the windows, portraits and drinking frames, hands, jars, the drunkenness bar, and the
// desk's boards, the looks of the ingredients in its filled slots, how-to pictures and jar animation.
#include <span>

#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"
#include "lib/DemoWorldLayout.h"

namespace vq::tools {
namespace {

enum class Look : uint8_t { Window, Button, Lit, Strip };

// `count` pictures from `first`, all alike.
struct DrinkPicture {
    int first;
    int count;
    int width, height;
    Look look;
    const char8_t* label;
};

constexpr uint32_t kBarColour = 0xFFD04030u, kBlinkColour = 0xFF806020u, kHowToInk = 0xFFFFFFFFu;

// clang-format off
constexpr DrinkPicture kDrinkPictures[] = {
    {329, 1, 40, 40, Look::Lit, u8"酒"},          {334, 1, 100, 40, Look::Button, u8"你赢了"},
    {335, 1, 100, 40, Look::Button, u8"你输了"},  {336, 1, 100, 40, Look::Button, u8"平手"},
    {337, 2, 80, 70, Look::Window, u8"玩家"},     {340, 1, 420, 300, Look::Window, u8"请酒"},
    {341, 1, 452, 350, Look::Window, u8"斗酒"},   {342, 3, 80, 70, Look::Window, u8"老人"},
    {345, 1, 60, 40, Look::Button, u8"拳"},       {346, 1, 60, 40, Look::Button, u8"剪刀"},
    {347, 1, 60, 40, Look::Button, u8"布"},       {348, 1, 40, 40, Look::Button, u8"拳"},
    {350, 1, 40, 40, Look::Button, u8"剪刀"},     {352, 1, 40, 40, Look::Button, u8"布"},
    {361, 2, 40, 40, Look::Strip, nullptr},       {363, 1, 40, 40, Look::Button, u8"酒"},
    {364, 1, 40, 20, Look::Strip, nullptr},       {365, 1, 40, 40, Look::Button, u8"空"},
    {366, 1, 60, 40, Look::Button, u8"拳"},       {367, 1, 60, 40, Look::Button, u8"剪刀"},
    {368, 1, 60, 40, Look::Button, u8"布"},       {369, 1, 200, 10, Look::Strip, nullptr},
    {370, 15, 80, 70, Look::Lit, u8"喝酒"},       {430, 15, 80, 70, Look::Lit, u8"喝酒"},
    {450, 15, 80, 70, Look::Lit, u8"喝酒"},
    // The brewing desk, low enough that the system lines at the screen's right (from y 338 up to
    // eight lines) pass below it, and its board, where the filled slots' marks show.
    {584, 1, 412, 276, Look::Window, nullptr},    {586, 1, 280, 186, Look::Window, nullptr},
};
// clang-format on

// The board shown while brewing (588, at (100, 9) on the desk), over which the jar's frames stand at
// (165, 9), 65 px into it and 60 wide: its title stands to the right of them.
constexpr int kBrewingW = 280, kBrewingH = 80, kJarRight = 65 + 60;
constexpr uint32_t kBrewingInk = 0xFFFFCC33u;  // the windows' titles

// Pictures laid on a board stand inside its frames (3 px, and a line 6 px in): the board's place on the
// desk and a picture's place on it give the margin it leaves clear.
constexpr int kBoardFrame = 7;
constexpr uint32_t kClear = 0;

// The notes' board (589, at (102, 13) on the board at (100, 9), 280 wide), on which the desk writes
// three lines from (108, 21), 14 pixels apart: a plain field inside the board's frames, clear of the
// desk's X beyond its right edge.
constexpr int kNotesLeft = kBoardFrame - 2, kNotesTop = kBoardFrame - 4, kNotesW = 280 - 2 * kBoardFrame, kNotesH = 56;
constexpr uint32_t kNotesPaper = 0xFF1C2448u;
// The jar's frames (610 on, at (165, 9), the board's top): the "酿" box stands below the board's top frame.
constexpr int kJarFirstFrame = 610, kJarFrames = 20, kJarW = 60, kJarH = 50;

FixturePicture Notes() {
    FixturePicture picture = BlankPicture(kNotesLeft + kNotesW, kNotesTop + kNotesH, kClear);
    FillRect(picture, {kNotesLeft, kNotesTop, kNotesW, kNotesH}, kNotesPaper);
    return picture;
}

FixturePicture JarFrame() {
    FixturePicture picture = BlankPicture(kJarW, kBoardFrame + 1 + kJarH, kClear);
    PastePicture(picture, DemoButtonPicture(kJarW, kJarH, u8"酿", true), 0, kBoardFrame + 1);
    return picture;
}

// The filled slots' marks on the desk's board: each the look of what the slot takes.
struct SlotMark {
    int picture;
    int stdIndex;  // the demo item drawn; 0 a herb, which the demo does not hand out
};
constexpr SlotMark kSlotMarks[] = {
    {598, kDemoGrainItem}, {596, kDemoYeastItem}, {597, kDemoWaterItem}, {599, kDemoGrainItem},
    {600, kDemoGrainItem}, {601, kDemoGrainItem}, {603, 0},              {602, kDemoWineItem},
};
constexpr int kSlotMarkW = 30, kSlotMarkH = 28, kHerbKind = 14;

// The foot boards (585 wine, 587 medicinal wine) under the slots, which stand on them from (106, 206):
// drawn at (98, 200), their two left columns clear so that their frame starts at x 100, under the
// board's.
constexpr int kFootW = 280, kFootH = 70, kFootClearColumns = 2, kFootTop = 200, kBoardTop = 9;

// The how-to pictures (592 brewing wine, 593 mixing medicinal wine), laid over the desk's board (586 at
// (100, 9), 280 wide) and the foot below it while the slots are hidden: what to put where and how to
// start. The desk draws them at (100, -2), 11 px above the board: their top rows are clear, so that
// their frame lies on the board's and reaches to the foot's bottom.
constexpr int kHowToW = 280, kHowToH = kFootTop + kFootH - kBoardTop, kHowToAboveBoard = kBoardTop - (-2);
constexpr const char8_t* kWineHowTo[] = {
    u8"点「材料说明」收起本图，现出格子，",
    u8"再从背包拿起材料，放进格子：",
    u8"主料、水、酒坛和三份辅料必放，",
    u8"酒曲可放可不放。",
    u8"放好后点「开始酿酒」，约三秒酿成。",
};
constexpr const char8_t* kMedicinalHowTo[] = {
    u8"点「药效说明」收起本图，现出格子，",
    u8"再从背包拿起药材、酒和酒瓶，",
    u8"放进三个格子。",
    u8"三格都放好后点「开始酿酒」。",
};

FixturePicture Foot() {
    FixturePicture picture = BlankPicture(kFootW, kFootH, kClear);
    PastePicture(picture, DemoWindowPicture(kFootW - kFootClearColumns, kFootH, nullptr), kFootClearColumns, 0);
    return picture;
}

FixturePicture HowTo(const char8_t* title, std::span<const char8_t* const> lines) {
    FixturePicture board = DemoWindowPicture(kHowToW, kHowToH, title);
    for (size_t i = 0; i < lines.size(); ++i)
        DrawLabel(board, {12, 36 + 24 * int(i), kHowToW - 24, 18}, lines[i], 13, kHowToInk);
    FixturePicture picture = BlankPicture(kHowToW, kHowToAboveBoard + kHowToH, kClear);
    PastePicture(picture, board, 0, kHowToAboveBoard);
    return picture;
}

FixturePicture Drawn(const DrinkPicture& p) {
    switch (p.look) {
        case Look::Window: return DemoWindowPicture(p.width, p.height, p.label);
        case Look::Button: return DemoButtonPicture(p.width, p.height, p.label, false);
        case Look::Lit: return DemoButtonPicture(p.width, p.height, p.label, true);
        case Look::Strip: return BlankPicture(p.width, p.height, p.first == 369 ? kBarColour : kBlinkColour);
    }
    return BlankPicture(p.width, p.height, kBlinkColour);
}

}  // namespace

void AddDrinkPictures(FixturePictures& prguse2) {
    for (const DrinkPicture& p : kDrinkPictures)
        for (int i = 0; i < p.count; ++i) PlacePicture(prguse2, p.first + i, Drawn(p));
    FixturePicture brewing = DemoWindowPicture(kBrewingW, kBrewingH, nullptr);
    DrawLabel(brewing, {kJarRight, 8, kBrewingW - kJarRight - 8, 20}, u8"酿酒中", 16, kBrewingInk);
    PlacePicture(prguse2, 588, std::move(brewing));
    for (const SlotMark& mark : kSlotMarks) {
        StdItemNumbers herb{};
        herb[0] = kHerbKind;
        const StdItemNumbers& columns = mark.stdIndex ? DemoItems()[size_t(mark.stdIndex) - 1].columns : herb;
        PlacePicture(prguse2, mark.picture, DemoItemPicture(columns, kSlotMarkW, kSlotMarkH));
    }
    PlacePicture(prguse2, 589, Notes());
    for (const int foot : {585, 587}) PlacePicture(prguse2, foot, Foot());
    for (int i = 0; i < kJarFrames; ++i) PlacePicture(prguse2, kJarFirstFrame + i, JarFrame());
    PlacePicture(prguse2, 592, HowTo(u8"如何酿酒", kWineHowTo));
    PlacePicture(prguse2, 593, HowTo(u8"如何配置", kMedicinalHowTo));
}

}  // namespace vq::tools
