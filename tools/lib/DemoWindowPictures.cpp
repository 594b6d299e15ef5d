// The play screen's window backgrounds and button faces in the demo folder: one table of pictures
// by library and number, each a framed panel with a title or a labelled button, at the size its
// window's controls need; the character window's frame with its equipment slots; and the further
// libraries the loader opens, written empty where the demo shows nothing from them. A window picture's
// width is a multiple of 4: the client widens a picture to its padded row and the added columns are
// transparent.
#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"

namespace vq::tools {
namespace {

constexpr const char* kSkin = "Vq/V-GamePlan.qzl";
constexpr const char* kPrguse = "Data/Prguse.qil";
constexpr const char* kPrguse2 = "Data/Prguse2.qil";
constexpr const char* kPrguse3 = "Data/Prguse3.qil";
constexpr const char* kGamePlan = "Vq/GamePlan.qil";
constexpr const char* kFenmolai = "Vq/Fenmolai.qil";
constexpr int kQuestSheet = 147;  // the quest window's picture

enum class Shape : uint8_t {
    Window,      // a framed panel with its title
    Parchment,   // a light framed sheet with a dark title, for a window drawn part see-through
    Button,      // a raised face with its label
    Pressed,     // a pressed face with its label (a button whose face shows only while pressed)
    TwoFaces,    // the raised face at the number, the pressed one at number + 1
    ThreeFaces,  // raised, lit and pressed at number, + 1 and + 2
    Gauge,       // a plain strip
    Bar,         // an empty bar in its frame, which its filling covers from the left
    Tabs,        // the state windows' tab strip: its two groups, the first lit at the number, the second at + 1
};

struct PanelPicture {
    const char* library;
    int number;
    int width;
    int height;
    Shape shape;
    const char8_t* label;
};

constexpr int kWheelLightFirst = 600, kWheelLightLast = 617;
// The wheel's prize slots (at y 28, 76 and 124 in it) end above the spin button's hint, which stands
// 16 px above the button (at y 175): 34 px high (and 36 wide, a width the libraries keep). A lit slot's
// face, drawn 10 px left of and 11 px above the slot, frames it evenly.
constexpr int kWheelSlotW = 36, kWheelSlotH = 34;
constexpr int kWheelLightW = kWheelSlotW + 2 * 10, kWheelLightH = kWheelSlotH + 2 * 11;
// The sell dialog puts the bag this far above the screen: a second top edge there lets it show whole.

// clang-format off
constexpr PanelPicture kPanels[] = {
    // The skin's windows.
    {kSkin, 1, 436, 160, Shape::Window, u8"聊天记录"},
    {kSkin, 2, 300, 60, Shape::Window, u8"私聊"},
    {kSkin, 3, 264, 52, Shape::Window, nullptr},  // the belt: six slots from (8, 8), 43 apart
    {kSkin, 4, 120, 110, Shape::Window, u8"频道"},
    {kSkin, 90, 260, 300, Shape::Window, u8"属性点"},
    // The shop is placed as a 541 px high window, but ends 21 rows higher, under its lowest buttons:
    // the mouse cell's read-out (at (110, 556) on an 800 x 600 screen) shows below it.
    {kSkin, 114, 628, 520, Shape::Window, u8"商城"},
    {kSkin, 181, 300, 260, Shape::Window, u8"行会公告"},
    {kSkin, 229, 376, 179, Shape::Window, u8"设置快捷键"},
    {kSkin, 274, 240, 330, Shape::Window, u8"技能"},
    {kSkin, 296, 352, 256, Shape::Window, u8"背包"},  // the bag: its gold figures at y 233
    {kSkin, 299, 300, 250, Shape::Window, u8"仓库"},
    {kSkin, 351, 200, 150, Shape::Window, u8"出售"},
    {kSkin, 1060, 9, 9, Shape::Gauge, nullptr},  // the mark of the two name options
    // The skin's windows that a table binds only when they are present.
    {kSkin, 120, 280, 236, Shape::Window, u8"组队"},
    {kSkin, 132, 208, 262, Shape::Window, u8"摆摊"},
    {kSkin, 144, 340, 330, Shape::Window, nullptr},
    {kSkin, 145, 244, 235, Shape::Window, u8"物品"},
    {kSkin, 306, 232, 180, Shape::Window, u8"表情"},
    {kSkin, 389, 240, 180, Shape::Window, nullptr},  // the deal windows: their names at the top
    {kSkin, 390, 240, 180, Shape::Window, nullptr},
    {kSkin, 392, 180, 180, Shape::Window, u8"出售"},  // ends where the bag stands beside it, at x 440
    // The skin's buttons: the key selector's, the deal window's.
    {kSkin, 231, 60, 24, Shape::Button, u8"无"},
    {kSkin, 256, 60, 24, Shape::Button, u8"确定"},
    {kSkin, 232, 30, 30, Shape::TwoFaces, u8"F1"}, {kSkin, 234, 30, 30, Shape::TwoFaces, u8"F2"},
    {kSkin, 236, 30, 30, Shape::TwoFaces, u8"F3"}, {kSkin, 238, 30, 30, Shape::TwoFaces, u8"F4"},
    {kSkin, 240, 30, 30, Shape::TwoFaces, u8"F5"}, {kSkin, 242, 30, 30, Shape::TwoFaces, u8"F6"},
    {kSkin, 244, 30, 30, Shape::TwoFaces, u8"F7"}, {kSkin, 246, 30, 30, Shape::TwoFaces, u8"F8"},
    // The hot keys' marks beside the magics of the magic lists.
    {kSkin, 248, 24, 16, Shape::Button, u8"F1"}, {kSkin, 249, 24, 16, Shape::Button, u8"F2"},
    {kSkin, 250, 24, 16, Shape::Button, u8"F3"}, {kSkin, 251, 24, 16, Shape::Button, u8"F4"},
    {kSkin, 252, 24, 16, Shape::Button, u8"F5"}, {kSkin, 253, 24, 16, Shape::Button, u8"F6"},
    {kSkin, 254, 24, 16, Shape::Button, u8"F7"}, {kSkin, 255, 24, 16, Shape::Button, u8"F8"},
    {kSkin, 106, 60, 24, Shape::Pressed, u8"交易"},
    {kSkin, 28, 40, 20, Shape::Pressed, u8"金币"},
    // The standard libraries' windows and buttons.
    {kPrguse, 297, 24, 24, Shape::Button, u8"上"},
    {kPrguse, 298, 24, 24, Shape::Button, u8"下"},
    {kPrguse, 371, 24, 24, Shape::Pressed, u8"X"},
    {kPrguse, 372, 24, 24, Shape::Pressed, u8">"},
    {kPrguse, 373, 24, 24, Shape::Pressed, u8"<"},
    {kPrguse, 396, 24, 24, Shape::Pressed, u8"下"},
    {kPrguse, 398, 24, 24, Shape::Pressed, u8"上"},
    {kPrguse, 460, 24, 24, Shape::ThreeFaces, u8"!"},  // ends left of the red lines (x 650)
    {kPrguse, 911, 100, 120, Shape::Window, u8"连击"},
    // The meridian page (its figures are drawn below): the acupoints (closed, open, the marker), the tabs and the
    // training button.
    {kPrguse, 851, 10, 10, Shape::Gauge, nullptr}, {kPrguse, 852, 10, 10, Shape::Gauge, nullptr},
    {kPrguse, 853, 10, 10, Shape::Gauge, nullptr},
    {kPrguse, 901, 52, 21, Shape::TwoFaces, u8" "},
    {kPrguse, 1178, 30, 22, Shape::Gauge, nullptr}, {kPrguse, 1179, 30, 22, Shape::Gauge, nullptr},
    // The combo pages: the empty order slots and "随机" (raised and pressed), the icons of combo skills
    // 102 and 103.
    {kPrguse, 903, 32, 32, Shape::TwoFaces, u8"1"}, {kPrguse, 905, 32, 32, Shape::TwoFaces, u8"2"},
    {kPrguse, 907, 32, 32, Shape::TwoFaces, u8"3"}, {kPrguse, 909, 32, 32, Shape::TwoFaces, u8"随"},
    // The order slots while no combo skill is known, sunk.
    {kPrguse, 913, 32, 32, Shape::Pressed, u8"1"}, {kPrguse, 914, 32, 32, Shape::Pressed, u8"2"},
    {kPrguse, 915, 32, 32, Shape::Pressed, u8"3"},
    {kPrguse, 952, 32, 32, Shape::Button, u8"杀"}, {kPrguse, 944, 32, 32, Shape::Button, u8"刺"},
    {kPrguse, 1120, 40, 40, Shape::ThreeFaces, u8"连"},
    {kPrguse, 1150, 400, 300, Shape::Window, u8"聊天记录"},
    {kPrguse, 1542, 60, 24, Shape::Pressed, u8"开始"},
    {kPrguse, 1546, 60, 24, Shape::Pressed, u8"取消"},
    {kPrguse, 1548, 60, 24, Shape::Pressed, u8"确定"},
    {kPrguse, 1560, 384, 249, Shape::Window, u8"英雄修炼"},
    {kPrguse, 1561, 20, 20, Shape::Pressed, u8">"},
    {kPrguse, 1564, 20, 20, Shape::Pressed, u8"<"},
    // The retrieval window's choice, raised, lit and pressed: above the hero's level written at y 192.
    {kPrguse2, 508, 52, 20, Shape::ThreeFaces, u8"选择"},
    {kPrguse2, 575, 100, 10, Shape::Bar, nullptr},
    {kPrguse2, 583, 100, 10, Shape::Gauge, nullptr},
    {kPrguse2, 590, 72, 20, Shape::TwoFaces, u8""},
    {kPrguse2, 744, 160, 13, Shape::Tabs, nullptr},  // above the guild line at y 44 of the equipment page
    {kPrguse2, 746, 160, 20, Shape::Tabs, nullptr},
    {kPrguse3, 43, 200, 100, Shape::Window, u8"验证"},
    {kPrguse3, 132, 30, 30, Shape::Button, u8"1"}, {kPrguse3, 134, 30, 30, Shape::Button, u8"2"},
    {kPrguse3, 136, 30, 30, Shape::Button, u8"3"}, {kPrguse3, 138, 30, 30, Shape::Button, u8"4"},
    {kPrguse3, 140, 30, 30, Shape::Button, u8"5"}, {kPrguse3, 142, 30, 30, Shape::Button, u8"6"},
    {kPrguse3, 144, 30, 30, Shape::Button, u8"7"}, {kPrguse3, 146, 30, 30, Shape::Button, u8"8"},
    {kPrguse3, 277, 520, 300, Shape::Window, u8"寄售"},
    {kPrguse3, 420, 340, 430, Shape::Window, u8"排行榜"},
    {kPrguse3, 510, 200, 220, Shape::Window, u8"宝箱"},
    {kPrguse3, 511, 60, 24, Shape::Pressed, u8"重试"},
    {kPrguse3, 514, kWheelSlotW, kWheelSlotH, Shape::Button, u8""},
    {kPrguse3, 520, 200, 160, Shape::Window, u8"宝箱"}, {kPrguse3, 521, 200, 160, Shape::Window, u8"宝箱"},
    {kPrguse3, 522, 200, 160, Shape::Window, u8"宝箱"}, {kPrguse3, 523, 200, 160, Shape::Window, u8"宝箱"},
    {kPrguse3, 524, 200, 160, Shape::Window, u8"宝箱"}, {kPrguse3, 525, 200, 160, Shape::Window, u8"宝箱"},
    {kPrguse3, 526, 200, 160, Shape::Window, u8"宝箱"},
    {kPrguse3, 463, 60, 24, Shape::Pressed, u8"确定"},
    {kPrguse3, 465, 256, 320, Shape::Window, u8"挑战"},
    // The hero's windows: its state window, the retrieval and assessment windows (the portraits are
    // drawn below).
    // The hero state window, a little taller than its pages, so that the combo page's help lines
    // (written at y 310 and 323) end above its frame.
    {kPrguse3, 384, 240, 346, Shape::Window, u8"英雄"},
    // The hero state window once its inner force is known: room for the tab strip and the second group.
    {kPrguse2, 748, 240, 346, Shape::Window, u8"英雄"},
    {kPrguse2, 501, 280, 240, Shape::Window, u8"取回英雄"},
    // The hero icon's portraits (sex 0 and 1, each warrior, wizard, taoist) and its drunkenness
    // gauge's frame and filling; its panel and bars are drawn by DemoHeroIconPictures.
    {kPrguse3, 635, 16, 40, Shape::Button, u8"战"}, {kPrguse3, 636, 16, 40, Shape::Button, u8"法"},
    {kPrguse3, 637, 16, 40, Shape::Button, u8"道"}, {kPrguse3, 638, 16, 40, Shape::Button, u8"战"},
    {kPrguse3, 639, 16, 40, Shape::Button, u8"法"}, {kPrguse3, 640, 16, 40, Shape::Button, u8"道"},
    {kPrguse2, 513, 8, 44, Shape::Button, u8""},
    {kPrguse2, 582, 8, 44, Shape::Gauge, nullptr},
    {kPrguse, 1540, 384, 249, Shape::Window, u8"评定双英雄"},
    {kPrguse, 1541, 384, 288, Shape::Window, u8"评定主副英雄"},
    {kGamePlan, 26, 256, 212, Shape::Window, u8"升星"},  // its close button in the top right corner, at (231, 1)
    {kGamePlan, 27, 60, 24, Shape::Pressed, u8"确定"},
    {kGamePlan, 28, 24, 24, Shape::Pressed, u8"X"},
    {kGamePlan, kQuestSheet, 604, 504, Shape::Parchment, u8"任务"},
    {kGamePlan, 195, 512, 24, Shape::Gauge, nullptr},
    {kGamePlan, 236, 24, 24, Shape::Pressed, u8"X"},
    {kGamePlan, 325, 248, 212, Shape::Window, u8"物品"},
    {kGamePlan, 326, 60, 24, Shape::Pressed, u8"确定"},
    {kGamePlan, 327, 328, 334, Shape::Window, u8"打孔"},
    {kGamePlan, 367, 276, 124, Shape::Window, u8"复活"},
    {kGamePlan, 368, 110, 30, Shape::Pressed, u8"回城复活"},
    {kGamePlan, 369, 110, 30, Shape::Pressed, u8"原地复活"},
    {kFenmolai, 4, 360, 240, Shape::Window, u8"助手"},
    {kFenmolai, 52, 580, 420, Shape::Window, u8"行会"},
};
// clang-format on

// The libraries the loader opens that the demo draws nothing from: written without pictures, so
// that each opens.
constexpr const char* kEmptyLibraries[] = {
    "Data/Ui1.qil",       "Data/Dragon.qil",       "Data/Hair2.qil",      "Vq/Data/Hair3.qil",
    "Data/HumEffect.qil", "Data/HumEffect2.qil",   "Data/MagIcon2.qil",   "Data/Magic3.qil",
    "Vq/Data/Npc.qil",    "Vq/Npc.qil",            "Data/Weapon2.qil",    "Data/Weapon2.qis",
    "Data/cboWeapon.qis", "Data/cboHair.qis",      "Data/cboHumEffect.qis", "Data/cboEffect.qis",
    "Data/cboHum.qis",
};

constexpr uint32_t kGaugeColour = 0xFFE0B030u;
constexpr uint32_t kSlotColour = 0xFF1C1C30u, kSlotFrame = 0xFFA08850u, kLabelColour = 0xFFE0D8C0u;
// The parchment sheet: its paper, the darker paper of the bands under its dark headings, its brown ink,
// and the dark panes that its light texts (captions, the white description) stand on (colours of the
// demo palette, which the libraries' pixels keep).
constexpr uint32_t kParchment = 0xFFFFFFCCu, kParchmentShade = 0xFFCCCC99u, kParchmentInk = 0xFF663300u;
constexpr uint32_t kParchmentPane = 0xFF333366u;
// The fibres mottling the quest sheet's paper, so that it reads as paper rather than a flat fill.
// Colours of the demo palette near the paper: light greys and a yellower one.
constexpr uint32_t kPaperFibres[] = {0xFFF2F2F2u, 0xFFE6E6E6u, 0xFFFFFF99u};

// A smooth noise field in [0, 1): random values on a lattice `step` pixels apart, blended between.
double FibreField(int x, int y, int step, uint32_t seed) {
    const auto lattice = [seed](int gx, int gy) {
        uint32_t h = uint32_t(gx) * 73856093u ^ uint32_t(gy) * 19349663u ^ seed * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return double(h % 1024) / 1024.0;
    };
    const int gx = x / step, gy = y / step;
    const double fx = double(x % step) / step, fy = double(y % step) / step;
    const double top = lattice(gx, gy) * (1 - fx) + lattice(gx + 1, gy) * fx;
    const double bottom = lattice(gx, gy + 1) * (1 - fx) + lattice(gx + 1, gy + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Mottles every pixel of the ground colour with its fibres: where the coarse field runs high or low,
// and the fine grain agrees, a fibre colour takes the pixel.
void Mottle(FixturePicture& picture, uint32_t ground, std::span<const uint32_t> fibres) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint32_t& pixel = picture.argb[size_t(y) * size_t(picture.width) + size_t(x)];
            if (pixel != ground) continue;
            const double coarse = FibreField(x, y, 9, 1), grain = FibreField(x, y, 2, 2);
            const double v = coarse * 0.7 + grain * 0.3;
            if (v > 0.66) pixel = fibres[0];
            else if (v < 0.30) pixel = fibres[1];
            else if (grain > 0.9) pixel = fibres[2];
        }
    }
}

// An empty slot: a sunken well in its frame, its shadow along the top and left inside, so that it
// shows as a place for something even where no item lies in it.
void DrawSlot(FixturePicture& picture, DemoRect rect) {
    FillRect(picture, rect, kSlotColour);
    constexpr int kShadow = 3;
    FillRect(picture, {rect.x + 1, rect.y + 1, rect.width - 2, std::min(kShadow, rect.height - 2)}, 0xFF0C0C16u);
    FillRect(picture, {rect.x + 1, rect.y + 1, std::min(kShadow, rect.width - 2), rect.height - 2}, 0xFF0C0C16u);
    FrameRect(picture, rect, 1, kSlotFrame);
}

// A check box, which the skin's check mark fills when it is on (the options window's, the group
// window's allow box).
void DrawCheckBox(FixturePicture& picture, int x, int y) {
    FillRect(picture, {x, y, 15, 15}, kSlotColour);
    FrameRect(picture, {x, y, 15, 15}, 1, kSlotFrame);
}

// The tab strip of the character and hero windows: the first group ("人物") over x 13..83, the
// second ("内功") over 84..152, the shown one raised. The faces have a thin edge, so that a label as
// tall as the strip less its two edge rows fits inside.
FixturePicture TabStrip(int width, int height, int lit) {
    constexpr uint32_t kFace = 0xFF996633u;  // the buttons' face
    FixturePicture picture = BlankPicture(width, height, kClear);
    const DemoRect tabs[] = {{13, 0, 71, height}, {84, 0, 69, height}};
    const char8_t* labels[] = {u8"人物", u8"内功"};
    const int labelSize = std::min(12, height - 2);
    for (int i = 0; i < 2; ++i) {
        const bool raised = i == lit;
        FillRect(picture, tabs[i], raised ? kFace : Shade(kFace, 75));
        FrameRect(picture, tabs[i], 1, Shade(kFace, raised ? 160 : 50));
        DrawLabel(picture, tabs[i], labels[i], labelSize, 0xFFFFFFFFu);
    }
    return picture;
}

// What a window picture shows of its controls that draw nothing until pressed or filled: an empty
// slot or grid of slots, a button's face, a label, a heading band or a pane.
enum class Mark : uint8_t { Slot, Grid, Face, Label, Band, Pane, Clear, Box, Chest };

struct PanelMark {
    const char* library;
    int number;
    Mark mark;
    DemoRect rect;
    const char8_t* label = nullptr;
    int cellW = 0, cellH = 0;  // a grid's cells
};

// clang-format off
constexpr PanelMark kMarks[] = {
    // The guild window's list buttons.
    {kFenmolai, 52, Mark::Face, {540, 90, 24, 24}, u8"上"}, {kFenmolai, 52, Mark::Face, {540, 350, 24, 24}, u8"下"},
    // The group window: the allow box (where the client places its button), its three buttons, the lists' up and down buttons and its close
    // button.
    {kSkin, 120, Mark::Box, {20, 18, 15, 15}}, {kSkin, 120, Mark::Label, {38, 18, 62, 15}, u8"允许组队"},
    {kSkin, 120, Mark::Face, {21, 202, 50, 22}, u8"创建"}, {kSkin, 120, Mark::Face, {74, 202, 50, 22}, u8"拒绝"},
    {kSkin, 120, Mark::Face, {127, 202, 50, 22}, u8"删除"}, {kSkin, 120, Mark::Face, {250, 8, 24, 24}, u8"X"},
    {kSkin, 120, Mark::Face, {143, 60, 24, 24}, u8"上"}, {kSkin, 120, Mark::Face, {143, 170, 24, 24}, u8"下"},
    {kSkin, 120, Mark::Face, {230, 60, 24, 24}, u8"上"}, {kSkin, 120, Mark::Face, {230, 170, 24, 24}, u8"下"},
    // The close button of the NPC window and of the message box that shares its frame.
    {kSkin, 102, Mark::Face, {372, 20, 24, 24}, u8"X"},
    // The deal windows (own and the other side's): whose offer it is beside the well its name is
    // written in (at y 3, centred over x 59..167), the offer's grid and the well of its gold figure.
    {kSkin, 389, Mark::Label, {8, 3, 48, 14}, u8"我方"}, {kSkin, 389, Mark::Slot, {57, 1, 112, 17}},
    {kSkin, 390, Mark::Label, {8, 3, 48, 14}, u8"对方"}, {kSkin, 390, Mark::Slot, {57, 1, 112, 17}},
    // The own deal window opens 15 rows under the other's bottom, which lets its name and close button show.
    {kSkin, 390, Mark::Clear, {0, 165, 240, 15}},
    {kSkin, 389, Mark::Grid, {40, 35, 170, 68}, nullptr, 34, 34}, {kSkin, 390, Mark::Grid, {40, 35, 170, 68}, nullptr, 34, 34},
    {kSkin, 389, Mark::Slot, {46, 121, 74, 17}}, {kSkin, 390, Mark::Slot, {46, 121, 74, 17}},
    // The own deal window's OK and close buttons, whose pictures show only while pressed.
    {kSkin, 389, Mark::Face, {175, 121, 60, 24}, u8"交易"}, {kSkin, 389, Mark::Face, {212, 8, 24, 24}, u8"X"},
    // The wager window: the other side's stake and the player's, the gold, OK, cancel and close. A
    // stake's row of cells is 68 px high, its owner's name written over its top and its gold below
    // it: each cell shows a well in its middle; the fifth cell, where the diamonds' name and number
    // are written, is a box a little wider than the cell, round that text, a gap apart from the stakes.
    {kPrguse3, 465, Mark::Grid, {40, 52, 136, 34}, nullptr, 34, 34}, {kPrguse3, 465, Mark::Slot, {178, 35, 38, 68}},
    {kPrguse3, 465, Mark::Grid, {40, 157, 136, 34}, nullptr, 34, 34}, {kPrguse3, 465, Mark::Slot, {178, 140, 38, 68}},
    {kPrguse3, 465, Mark::Face, {123, 212, 40, 20}, u8"金币"},
    {kPrguse3, 465, Mark::Face, {110, 230, 60, 24}, u8"取消"}, {kPrguse3, 465, Mark::Face, {175, 230, 60, 24}, u8"确定"},
    {kPrguse3, 465, Mark::Face, {230, 8, 24, 24}, u8"X"},
    // The chest: the closed chest in each of its opening frames, with what opens it; the wheel's spin
    // button at rest (its own picture shows only while it is pressed).
    {kPrguse3, 520, Mark::Chest, {60, 40, 80, 64}}, {kPrguse3, 521, Mark::Chest, {60, 40, 80, 64}},
    {kPrguse3, 522, Mark::Chest, {60, 40, 80, 64}}, {kPrguse3, 523, Mark::Chest, {60, 40, 80, 64}},
    {kPrguse3, 524, Mark::Chest, {60, 40, 80, 64}}, {kPrguse3, 525, Mark::Chest, {60, 40, 80, 64}},
    {kPrguse3, 526, Mark::Chest, {60, 40, 80, 64}},
    {kPrguse3, 520, Mark::Label, {10, 120, 180, 14}, u8"把钥匙放到宝箱上"},
    {kPrguse3, 510, Mark::Face, {77, 175, 60, 24}, u8"重试"},
    // The bag's close button under its title, and its grid of 8 x 5 cells.
    {kSkin, 296, Mark::Grid, {28, 41, 288, 165}, nullptr, 36, 33}, {kSkin, 296, Mark::Face, {324, 28, 24, 24}, u8"X"},
    // The bag's gold figures (written at (74, 233) and (240, 233)), each in a well with its currency's
    // name; the wells reach into the gold buttons above them (80 x 24 at (24, 212) and (150, 212)).
    {kSkin, 296, Mark::Slot, {24, 230, 124, 17}}, {kSkin, 296, Mark::Label, {24, 231, 48, 16}, u8"金币"},
    {kSkin, 296, Mark::Slot, {194, 230, 134, 17}}, {kSkin, 296, Mark::Label, {194, 231, 44, 16}, u8"元宝"},
    // The storage: its grid and close button.
    {kSkin, 299, Mark::Grid, {33, 41, 252, 192}, nullptr, 36, 32}, {kSkin, 299, Mark::Face, {270, 8, 24, 24}, u8"X"},
    // The sell dialog: the spot for the item, OK and close.
    {kSkin, 392, Mark::Slot, {27, 63, 80, 32}}, {kSkin, 392, Mark::Face, {85, 150, 60, 24}, u8"确定"},
    {kSkin, 392, Mark::Face, {150, 8, 24, 24}, u8"X"},
    // The own stall: its grid, OK, cancel and close; its price window's two currencies, OK and cancel.
    {kSkin, 132, Mark::Grid, {12, 40, 180, 66}, nullptr, 36, 33},
    {kSkin, 132, Mark::Face, {60, 220, 50, 24}, u8"确定"}, {kSkin, 132, Mark::Face, {120, 220, 50, 24}, u8"取消"},
    {kSkin, 132, Mark::Face, {182, 8, 24, 24}, u8"X"},
    {kSkin, 351, Mark::Face, {30, 60, 60, 24}, u8"金币"}, {kSkin, 351, Mark::Face, {100, 60, 60, 24}, u8"元宝"},
    {kSkin, 351, Mark::Face, {60, 120, 50, 24}, u8"确定"}, {kSkin, 351, Mark::Face, {120, 120, 50, 24}, u8"取消"},
    // The shop: its logo, the goods' slots, page back and forward, buy and close.
    {kSkin, 114, Mark::Slot, {20, 20, 80, 24}}, {kSkin, 114, Mark::Grid, {174, 51, 340, 270}, nullptr, 170, 54},
    {kSkin, 114, Mark::Face, {150, 480, 80, 24}, u8"上一页"}, {kSkin, 114, Mark::Face, {250, 480, 80, 24}, u8"下一页"},
    {kSkin, 114, Mark::Face, {450, 480, 60, 24}, u8"购买"}, {kSkin, 114, Mark::Face, {540, 480, 60, 24}, u8"关闭"},
    // The shop's two balances (written at (213, 332) and (392, 332)), each in a well with its currency's
    // name.
    {kSkin, 114, Mark::Label, {160, 331, 48, 14}, u8"元宝"}, {kSkin, 114, Mark::Slot, {208, 329, 100, 17}},
    {kSkin, 114, Mark::Label, {340, 331, 48, 14}, u8"灵符"}, {kSkin, 114, Mark::Slot, {388, 329, 100, 17}},
    // The goods menu and the lost-item window: the close button.
    {kSkin, 144, Mark::Face, {260, 8, 24, 24}, u8"X"},
    // The star window: the item, the gem and the material, OK and close.
    {kGamePlan, 26, Mark::Slot, {100, 33, 34, 32}}, {kGamePlan, 26, Mark::Label, {90, 66, 54, 16}, u8"装备"},
    {kGamePlan, 26, Mark::Slot, {39, 110, 34, 32}}, {kGamePlan, 26, Mark::Label, {29, 143, 54, 16}, u8"宝石"},
    {kGamePlan, 26, Mark::Slot, {160, 112, 34, 32}}, {kGamePlan, 26, Mark::Label, {150, 145, 54, 16}, u8"材料"},
    {kGamePlan, 26, Mark::Face, {91, 177, 60, 24}, u8"确定"}, {kGamePlan, 26, Mark::Face, {231, 1, 24, 24}, u8"X"},
    // The quest window: bands under its dark headings, the list's and the description's panes, and
    // the close button.
    {kGamePlan, kQuestSheet, Mark::Band, {60, 44, 160, 20}}, {kGamePlan, kQuestSheet, Mark::Band, {226, 44, 230, 20}},
    {kGamePlan, kQuestSheet, Mark::Pane, {60, 70, 160, 400}}, {kGamePlan, kQuestSheet, Mark::Pane, {226, 70, 230, 400}},
    {kGamePlan, kQuestSheet, Mark::Face, {576, 8, 24, 24}, u8"X"},
    // The hero retrieval window's close button.
    {kPrguse2, 501, Mark::Face, {244, 16, 14, 20}, u8"X"},
    // The hero window's close button.
    {kPrguse3, 384, Mark::Face, {8, 39, 24, 24}, u8"X"}, {kPrguse2, 748, Mark::Face, {8, 39, 24, 24}, u8"X"},
    // The brewing desk: its name and the well of the brewer's name (written centred on x 50 at y 110) in
    // its left column, above the column's three buttons; its close button right of the boards.
    {kPrguse2, 584, Mark::Label, {6, 14, 88, 18}, u8"酿酒台"}, {kPrguse2, 584, Mark::Slot, {8, 104, 84, 22}},
    {kPrguse2, 584, Mark::Face, {380, 8, 24, 24}, u8"X"},
    // The desk's foot boards (at (98, 200) on the desk): the slots of each mode, with what goes in each.
    {kPrguse2, 585, Mark::Slot, {8, 6, 36, 36}}, {kPrguse2, 585, Mark::Label, {2, 44, 48, 14}, u8"主料"},
    {kPrguse2, 585, Mark::Slot, {46, 6, 36, 36}}, {kPrguse2, 585, Mark::Label, {40, 44, 48, 14}, u8"酒曲"},
    {kPrguse2, 585, Mark::Slot, {84, 6, 36, 36}}, {kPrguse2, 585, Mark::Label, {78, 44, 48, 14}, u8"水"},
    {kPrguse2, 585, Mark::Slot, {122, 6, 36, 36}}, {kPrguse2, 585, Mark::Label, {116, 44, 48, 14}, u8"酒坛"},
    {kPrguse2, 585, Mark::Slot, {160, 6, 36, 36}}, {kPrguse2, 585, Mark::Slot, {198, 6, 36, 36}},
    {kPrguse2, 585, Mark::Slot, {236, 6, 36, 36}}, {kPrguse2, 585, Mark::Label, {160, 44, 112, 14}, u8"辅料"},
    {kPrguse2, 587, Mark::Slot, {68, 6, 36, 36}}, {kPrguse2, 587, Mark::Label, {62, 44, 48, 14}, u8"药材"},
    {kPrguse2, 587, Mark::Slot, {122, 6, 36, 36}}, {kPrguse2, 587, Mark::Label, {116, 44, 48, 14}, u8"酒"},
    {kPrguse2, 587, Mark::Slot, {176, 6, 36, 36}}, {kPrguse2, 587, Mark::Label, {170, 44, 48, 14}, u8"酒瓶"},
};
// clang-format on

// A closed chest: its wooden body and darker lid, two gold bands and a gold lock in front.
void DrawChest(FixturePicture& picture, DemoRect r) {
    constexpr uint32_t kWood = 0xFF996633u, kLid = 0xFF663300u, kGold = 0xFFFFCC00u;
    const int lid = r.height * 2 / 5;
    FillRect(picture, {r.x, r.y + lid, r.width, r.height - lid}, kWood);
    FillRect(picture, {r.x, r.y, r.width, lid}, kLid);
    FrameRect(picture, r, 2, kGold);
    FillRect(picture, {r.x, r.y + lid - 1, r.width, 3}, kGold);
    FillRect(picture, {r.x + r.width / 4, r.y, 4, r.height}, kGold);
    FillRect(picture, {r.x + r.width * 3 / 4 - 4, r.y, 4, r.height}, kGold);
    FillRect(picture, {r.x + r.width / 2 - 6, r.y + lid - 4, 12, 14}, kGold);
    FillRect(picture, {r.x + r.width / 2 - 1, r.y + lid + 2, 3, 5}, kLid);
}

void DrawMark(FixturePicture& picture, const PanelMark& m) {
    switch (m.mark) {
        case Mark::Slot: DrawSlot(picture, m.rect); break;
        case Mark::Grid:
            for (int y = m.rect.y; y + m.cellH <= m.rect.y + m.rect.height; y += m.cellH)
                for (int x = m.rect.x; x + m.cellW <= m.rect.x + m.rect.width; x += m.cellW)
                    DrawSlot(picture, {x, y, m.cellW, m.cellH});
            break;
        case Mark::Face:
            PastePicture(picture, DemoButtonPicture(m.rect.width, m.rect.height, m.label, false), m.rect.x, m.rect.y);
            break;
        case Mark::Label: DrawLabel(picture, m.rect, m.label, 12, kLabelColour); break;
        case Mark::Band: FillRect(picture, m.rect, kParchmentShade); break;
        case Mark::Pane:
            FillRect(picture, m.rect, kParchmentPane);
            FrameRect(picture, m.rect, 1, kParchmentInk);
            break;
        case Mark::Clear: FillRect(picture, m.rect, kClear); break;
        case Mark::Box: DrawCheckBox(picture, m.rect.x, m.rect.y); break;
        case Mark::Chest: DrawChest(picture, m.rect); break;
    }
}

void PlacePanel(FixturePictures& pictures, const PanelPicture& panel) {
    const int w = panel.width, h = panel.height;
    switch (panel.shape) {
        case Shape::Window: PlacePicture(pictures, panel.number, DemoWindowPicture(w, h, panel.label)); break;
        case Shape::Parchment:
            PlacePicture(pictures, panel.number, DemoSheetPicture(w, h, panel.label, kParchment, kParchmentInk));
            break;
        case Shape::Button: PlacePicture(pictures, panel.number, DemoButtonPicture(w, h, panel.label, false)); break;
        case Shape::Pressed: PlacePicture(pictures, panel.number, DemoButtonPicture(w, h, panel.label, true)); break;
        case Shape::TwoFaces:
        case Shape::ThreeFaces: {
            const int faces = panel.shape == Shape::TwoFaces ? 2 : 3;
            for (int face = 0; face < faces; ++face) {
                FixturePicture picture = DemoButtonPicture(w, h, panel.label, face == faces - 1);
                if (face == 1 && faces == 3) FrameRect(picture, {0, 0, w, h}, 1, kGaugeColour);  // lit
                PlacePicture(pictures, panel.number + face, std::move(picture));
            }
            break;
        }
        case Shape::Gauge: PlacePicture(pictures, panel.number, BlankPicture(w, h, kGaugeColour)); break;
        case Shape::Bar: {
            FixturePicture picture = BlankPicture(w, h, kClear);
            DrawSlot(picture, {0, 0, w, h});
            PlacePicture(pictures, panel.number, std::move(picture));
            break;
        }
        case Shape::Tabs:
            for (int lit = 0; lit < 2; ++lit) PlacePicture(pictures, panel.number + lit, TabStrip(w, h, lit));
            break;
    }
}

// The character window: a frame with the outlines of its equipment slots around a figure, and its
// close button. The same frame serves the other player's view and both sexes. The other pages lie
// over this frame from their strips' line (y 62) down, so every slot stands below that line: the
// weapon's, beside the figure, a little inside its button (57, 58).
// The frame is a little taller than the pages (which end at y 340), so that the combo page's help lines
// (written at y 310 and 323) end above its bottom edge.
constexpr int kStateW = 364;
constexpr int kStateH = 346, kPagesBottom = 340;
constexpr DemoRect kEquipSlots[] = {
    {178, 65, 34, 31}, {178, 103, 34, 31}, {23, 140, 34, 31}, {178, 140, 34, 31}, {23, 178, 34, 31},
    {178, 178, 34, 31}, {178, 231, 34, 31}, {126, 231, 34, 31}, {75, 231, 34, 31},  {23, 231, 34, 31},
    {59, 64, 43, 79},  // the weapon
};
constexpr int kStatePictures[] = {270, 271, 272, 273};
// The player's own window (not the other player's view) has the page tabs.
constexpr int kOwnStatePicture = 272;
// The same frame once the inner force is known (the tab strip of the second page group stands on it).
constexpr int kStateInnerPicture = 740;
constexpr DemoRect kStateClose = {334, 21, 24, 24};

// A plain figure where the worn dress and helmet are drawn: head, body and legs, its top left at
// (x, y).
void DrawFigure(FixturePicture& picture, int x, int y) {
    const uint32_t shade = 0xFF55557Au;
    FillDisc(picture, x + 26, y + 10, 10, shade);
    FillTrapezoid(picture, x + 26, y + 22, y + 100, 24, 50, shade);
    FillRect(picture, {x + 13, y + 100, 10, 50}, shade);
    FillRect(picture, {x + 30, y + 100, 10, 50}, shade);
}

// The meridian page's body, drawn on the page at (38, 52) of the window: a figure standing on the
// page's panel, without a frame of its own, its acupoints on the middle line x 50 and the acupoints'
// names left (x 0..26) and right (x 76 on) of it; the meridian buttons stand right of the names.
constexpr int kMeridianFigures[] = {820, 821};

FixturePicture MeridianFigure() {
    FixturePicture picture = BlankPicture(120, 210, kClear);
    const uint32_t shade = 0xFF55557Au;  // the equipment page's figure
    FillDisc(picture, 50, 18, 12, shade);
    FillRect(picture, {46, 28, 9, 6}, shade);
    FillTrapezoid(picture, 50, 34, 122, 36, 28, shade);
    FillRect(picture, {38, 122, 10, 78}, shade);
    FillRect(picture, {53, 122, 10, 78}, shade);
    return picture;
}

void DrawSlots(FixturePicture& picture, std::span<const DemoRect> slots, int dx, int dy) {
    for (DemoRect slot : slots) DrawSlot(picture, {slot.x + dx, slot.y + dy, slot.width, slot.height});
}

// The page tabs down the window's left edge from y `top`, 45 px apart, where the tab buttons lie.
constexpr int kTabStep = 45, kTabW = 20, kTabH = 46, kTabX = 2;

void DrawTabs(FixturePicture& picture, int top, int count) {
    for (int tab = 0; tab < count; ++tab) {
        FillRect(picture, {kTabX, top + kTabStep * tab, kTabW, kTabH}, 0xFF2A2A50u);
        FrameRect(picture, {kTabX, top + kTabStep * tab, kTabW, kTabH}, 1, kSlotFrame);
    }
}

// The first group's four tabs on the equipment page, which writes no labels of its own: each tab's two
// characters one below the other, where the other pages write them.
void DrawFirstGroupTabs(FixturePicture& picture) {
    constexpr const char8_t* kLabels[][2] = {{u8"装", u8"备"}, {u8"状", u8"态"}, {u8"属", u8"性"}, {u8"技", u8"能"}};
    constexpr int kTop = 62, kFirstCharDy = 10, kSecondCharDy = 23;
    constexpr uint32_t kTabLabel = 0xFFA59173u;
    DrawTabs(picture, kTop, 4);
    for (int tab = 0; tab < 4; ++tab) {
        const int y = kTop + kTabStep * tab;
        DrawLabel(picture, {kTabX, y + kFirstCharDy, kTabW, 12}, kLabels[tab][0], 12, kTabLabel);
        DrawLabel(picture, {kTabX, y + kSecondCharDy, kTabW, 12}, kLabels[tab][1], 12, kTabLabel);
    }
}

FixturePicture CharacterWindow(bool tabs) {
    FixturePicture picture = DemoWindowPicture(kStateW, kStateH, nullptr);
    DrawFigure(picture, 96, 84);
    DrawSlots(picture, kEquipSlots, 0, 0);
    if (tabs) DrawFirstGroupTabs(picture);
    PastePicture(picture, DemoButtonPicture(kStateClose.width, kStateClose.height, u8"X", false), kStateClose.x,
                 kStateClose.y);
    return picture;
}

// The text pages of the character and hero windows: each page's strip (its tab column and the
// page below the tab strip, at (0, 62) in the window), the panels the pages lay over it at
// (38, 52), and the boxes behind the inner-force values. The hero window is the narrower, so the
// strips take its width.
constexpr int kPageW = 240, kPageH = kPagesBottom - 62;
// The first group's strips (792..796) have five tabs, "出战" the fifth; the second group's (802..805)
// four, as have the player's status and attribute strips while the hero switch is off (803, 804).
constexpr int kFirstGroupStrips[] = {792, 793, 794, 795, 796};
constexpr int kSecondGroupStrips[] = {802, 803, 804};
constexpr int kFirstGroupTabs = 5, kSecondGroupTabs = 4;
// The player's state page draws only its strip (793, or 803 while the hero switch is off) under its
// values, so the strip holds their names; the pages that share 803 cover them with their panels.
constexpr int kStatePageStrips[] = {793, 803};
// The combo pages lay their panel (at x 38) under the strip: its strip is the tab column alone, which
// covers the window's picture left of the panel. Panel and column end above the page's two help lines
// (written from (37, 310), 13 px apart), which stand on the window's plain paper beneath, clear of
// their frames. The skill page lays its own, taller panel beside the same column.
constexpr int kComboPageStrip = 805;
constexpr int kPanelX = 38;
constexpr int kComboPagesEnd = 304, kComboStripHeight = kComboPagesEnd - 62;
constexpr DemoRect kPagePanel = {0, 0, kPageW - kPanelX - 4, kPageH - 4};

// A filled strip is the lower part of a framed panel whose top edge lies above the strip: the page
// goes on from the window under the tab strip, and the rows a page writes from the strip's top line
// stand on plain panel.
constexpr int kPanelEdge = 7;

FixturePicture PageStrip(int tabs, int filledWidth = kPageW, int height = kPageH) {
    FixturePicture picture = BlankPicture(kPageW, height, kClear);
    PastePicture(picture, DemoWindowPicture(filledWidth, height + kPanelEdge, nullptr), 0, -kPanelEdge);
    DrawTabs(picture, 0, tabs);
    return picture;
}

// A framed page panel of the page's width, as high as given.
FixturePicture PagePanel(int height) {
    FixturePicture picture = BlankPicture(kPagePanel.width, height, 0xFF2A2A50u);
    FrameRect(picture, {0, 0, kPagePanel.width, height}, 1, kSlotFrame);
    return picture;
}

}  // namespace

FixturePicture DemoStatePagePanel() { return PagePanel(kPagePanel.height); }

namespace {

// The state pages of both windows write their nine values at x 112, row i at y 99 + 20 i of the
// window, and no names: the names stand in the page's picture, left of the values. (x, y) is where the
// picture lies in the window.
void DrawStateRowNames(FixturePicture& picture, int x, int y) {
    constexpr const char8_t* kRows[] = {u8"防御", u8"魔防", u8"攻击", u8"魔法", u8"道术",
                                        u8"体力值", u8"魔法值", u8"酒值", u8"酒量"};
    for (int row = 0; row < int(std::size(kRows)); ++row)
        DrawLabel(picture, {44 - x, 99 + 20 * row - y, 64, 14}, kRows[row], 12, kLabelColour);
}

}  // namespace

// The hero's state page lays this panel at (38, 52) over its strip.
FixturePicture DemoHeroStatePanel() {
    FixturePicture picture = DemoStatePagePanel();
    DrawStateRowNames(picture, 38, 52);
    return picture;
}

namespace {

// The hero's equipment page: the slots around the figure, at (38, 52) in the hero window.
constexpr DemoRect kHeroSlots[] = {
    {168, 87, 34, 31},  {168, 125, 34, 31}, {168, 176, 34, 31}, {168, 215, 34, 31}, {42, 176, 34, 31},
    {42, 215, 34, 31},  {42, 254, 34, 31},  {84, 254, 34, 31},  {126, 254, 34, 31}, {168, 254, 34, 31},
    {47, 80, 47, 87},  // the weapon, beside the figure
};
constexpr int kHeroDolls[] = {380, 381};
// The hero's magic page: a slot for each of its six magic rows' icons.
constexpr DemoRect kHeroMagicSlots[] = {
    {46, 59, 31, 33}, {46, 96, 31, 33}, {46, 134, 31, 33}, {46, 171, 31, 33}, {46, 208, 31, 33}, {46, 245, 31, 33},
};
constexpr int kHeroMagicPanel = 71;
// The combo pages of both state windows: a slot for each of the four combo skills' rows.
constexpr DemoRect kComboSkillSlots[] = {{46, 141, 32, 32}, {46, 179, 32, 32}, {46, 216, 32, 32}, {45, 252, 32, 32}};
constexpr int kComboPanel = 900;
constexpr int kComboPanelHeight = kComboPagesEnd - 52;

FixturePicture HeroDoll() {
    FixturePicture picture = BlankPicture(kPageW - 38 - 4, kPageH - 4, 0xFF2A2A50u);
    DrawFigure(picture, 96 - 38, 93 - 52);
    DrawSlots(picture, kHeroSlots, -38, -52);
    return picture;
}

// A page panel with slots where its rows' icons stand.
FixturePicture SlottedPagePanel(std::span<const DemoRect> slots, int height = kPagePanel.height) {
    FixturePicture picture = PagePanel(height);
    DrawSlots(picture, slots, -38, -52);
    return picture;
}

// The released faces of the state windows' page buttons (which show their pictures only while
// pressed) on a picture the window draws with its top left at (x, y): the panels of the hero's magic
// and inner-force skill pages, and the meridian page's strip and the combo page's panel, where the
// buttons stay from the skill page.
constexpr DemoRect kPageUp = {213, 113, 24, 24}, kPageDown = {213, 143, 24, 24};
constexpr int kHeroInnerSkillPanel = 751, kMeridianPageStrip = 804;

void DrawPageButtons(FixturePicture& picture, int x, int y) {
    for (const auto& [rect, label] : {std::pair{kPageUp, u8"上"}, std::pair{kPageDown, u8"下"}})
        PastePicture(picture, DemoButtonPicture(rect.width, rect.height, label, false), rect.x - x, rect.y - y);
}

FixturePicture HeroMagicPanel() {
    FixturePicture picture = SlottedPagePanel(kHeroMagicSlots);
    DrawPageButtons(picture, 38, 52);
    return picture;
}

// The options window: a box and its label on each row of its two columns, its close button's face,
// and its check mark.
constexpr int kOptionsW = 272, kOptionsH = 487;
constexpr int kOptionsPicture = 1051, kCheckMarkPicture = 1076;
struct OptionRow {
    int x, y;
    const char8_t* label;
};
constexpr OptionRow kOptionRows[] = {
    {24, 55, u8"自动拾取"},     {24, 77, u8"免Shift攻击"},   {24, 121, u8"显示快捷栏"},   {24, 143, u8"智能快捷栏"},
    {24, 171, u8"允许组队"},    {24, 193, u8"允许加入行会"}, {24, 215, u8"允许私聊"},     {24, 237, u8"行会聊天"},
    {24, 259, u8"组队聊天"},    {24, 287, u8"锁定密码"},     {24, 309, u8"登陆锁"},       {140, 55, u8"显示NPC名"},
    {140, 77, u8"显示怪物名"},  {140, 99, u8"显示物品名"},   {140, 121, u8"简单名字"},    {140, 143, u8"全部名字"},
    {140, 171, u8"允许交易"},   {140, 193, u8"天地合一"},    {140, 215, u8"行会合一"},    {140, 237, u8"夫妻传送"},
    {140, 259, u8"师徒传送"},   {140, 287, u8"关闭声音"},    {140, 309, u8"显示血量"},
};

FixturePicture OptionsWindow() {
    FixturePicture picture = DemoWindowPicture(kOptionsW, kOptionsH, u8"内挂");
    for (const OptionRow& row : kOptionRows) {
        DrawCheckBox(picture, row.x, row.y);
        DrawLabel(picture, {row.x + 18, row.y, 92, 15}, row.label, 12, 0xFFE0D8C0u);
    }
    PastePicture(picture, DemoButtonPicture(24, 24, u8"X", false), 244, 18);
    return picture;
}

// The heroes' portraits by job (warrior 502, taoist 504, wizard 506; the female one at + 1): a head and
// shoulders in the job's colour on a framed panel.
struct Portrait {
    int number;
    uint32_t robe;
};
constexpr Portrait kPortraits[] = {{502, 0xFF3366CCu}, {504, 0xFF339966u}, {506, 0xFF663399u}};
constexpr int kPortraitW = 80, kPortraitH = 90;

FixturePicture PortraitPicture(uint32_t robe, bool female) {
    FixturePicture picture = DemoWindowPicture(kPortraitW, kPortraitH, nullptr);
    constexpr int cx = kPortraitW / 2, headY = 34;
    if (female) FillRect(picture, {cx - 16, headY - 12, 32, 34}, 0xFF663300u);  // long hair behind the head
    FillTrapezoid(picture, cx, 56, kPortraitH - 6, 30, 62, robe);
    FillDisc(picture, cx, headY, 14, kSkinTone);
    FillRect(picture, {cx - 13, headY - 15, 27, 7}, 0xFF663300u);
    FillRect(picture, {cx - 6, headY - 2, 3, 3}, 0xFF000000u);
    FillRect(picture, {cx + 4, headY - 2, 3, 3}, 0xFF000000u);
    return picture;
}

// The hero bag for each of its sizes: the window picture, its grid's rows (cells of 36 x 32 from
// (15, 13), five a row), its close button at (208, 0) and its title under the grid.
struct HeroBagPicture {
    int number;
    int rows;
};
constexpr HeroBagPicture kHeroBags[] = {{375, 2}, {376, 4}, {377, 6}, {378, 7}, {379, 8}};

FixturePicture HeroBagWindow(int rows) {
    constexpr int kW = 236, kGridX = 15, kGridY = 13, kCellW = 36, kCellH = 32;
    const int gridBottom = kGridY + rows * kCellH;
    FixturePicture picture = DemoWindowPicture(kW, gridBottom + 26, nullptr);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 5; ++col) DrawSlot(picture, {kGridX + kCellW * col, kGridY + kCellH * row, kCellW, kCellH});
    PastePicture(picture, DemoButtonPicture(24, 24, u8"X", false), 208, 0);
    DrawLabel(picture, {0, gridBottom + 3, kW, 18}, u8"英雄背包", 14, kGaugeColour);
    return picture;
}

FixturePicture CheckMark() {
    FixturePicture picture = BlankPicture(15, 15, 0);
    for (int i = 0; i < 4; ++i) FillRect(picture, {3 + i, 7 + i, 2, 2}, kGaugeColour);
    for (int i = 0; i < 6; ++i) FillRect(picture, {7 + i, 9 - i, 2, 2}, kGaugeColour);
    return picture;
}

// The item hint's frame: a gold line 3 px wide round the box, in the pieces the client lays round it
// (corners, edges long enough to be cut to any box, and the separator of its sections).
void AddHintFrame(FixturePictures& gamePlan) {
    constexpr uint32_t kFrame = kSlotFrame;
    constexpr int kLong = 600, kLine = 3;
    const auto corner = [&](int number, int height, bool right, bool bottom) {
        FixturePicture picture = BlankPicture(8, height, kClear);
        FillRect(picture, {0, bottom ? height - kLine : 0, 8, kLine}, kFrame);
        FillRect(picture, {right ? 8 - kLine : 0, 0, kLine, height}, kFrame);
        PlacePicture(gamePlan, number, std::move(picture));
    };
    corner(181, 7, false, false);  // top left, at (x - 1, y - 3)
    corner(179, 7, true, false);   // top right, at (x + w - 5, y - 3)
    corner(182, 8, false, true);   // bottom left, at (x - 1, y + h)
    corner(180, 8, true, true);    // bottom right, at (x + w - 5, y + h)
    PlacePicture(gamePlan, 177, BlankPicture(kLong, kLine, kFrame));  // top edge
    PlacePicture(gamePlan, 183, BlankPicture(kLong, kLine, kFrame));  // bottom edge
    PlacePicture(gamePlan, 178, BlankPicture(kLine, kLong, kFrame));  // left edge
    PlacePicture(gamePlan, 184, BlankPicture(kLine, kLong, kFrame));  // right edge
    PlacePicture(gamePlan, 176, BlankPicture(kLong, 1, kFrame));      // separator
}

// The hero's to-battle page: the mark before each of its three jobs, empty (7) and set (8).
constexpr int kJobMark = 7, kJobMarked = 8;

FixturePicture JobMark(bool marked) {
    FixturePicture picture = BlankPicture(15, 15, kClear);
    DrawCheckBox(picture, 0, 0);
    if (marked) PastePicture(picture, CheckMark(), 0, 0);
    return picture;
}

FixturePictures* PicturesOf(std::vector<DemoLibrary>& libraries, const std::string& path) {
    auto found = std::find_if(libraries.begin(), libraries.end(), [&](const DemoLibrary& l) { return l.path == path; });
    if (found == libraries.end()) {
        libraries.push_back({path, {}, 0, {}});
        return &libraries.back().pictures;
    }
    return &found->pictures;
}

}  // namespace

void AddWindowPictures(std::vector<DemoLibrary>& libraries) {
    for (const PanelPicture& panel : kPanels) PlacePanel(*PicturesOf(libraries, panel.library), panel);
    AddDrinkPictures(*PicturesOf(libraries, kPrguse2));
    // The chest wheel's lit slots, one face each.
    for (int number = kWheelLightFirst; number <= kWheelLightLast; ++number)
        PlacePanel(*PicturesOf(libraries, kPrguse3), {kPrguse3, number, kWheelLightW, kWheelLightH, Shape::Pressed, u8""});
    FixturePictures& skin = *PicturesOf(libraries, kSkin);
    for (int number : kStatePictures) PlacePicture(skin, number, CharacterWindow(number >= kOwnStatePicture));
    FixturePictures& prguse = *PicturesOf(libraries, kPrguse);
    for (int number : kFirstGroupStrips) PlacePicture(prguse, number, PageStrip(kFirstGroupTabs));
    for (int number : kSecondGroupStrips) PlacePicture(prguse, number, PageStrip(kSecondGroupTabs));
    for (int number : kStatePageStrips) DrawStateRowNames(*prguse[number], 0, 62);
    for (int number : kMeridianFigures) PlacePicture(prguse, number, MeridianFigure());
    DrawPageButtons(*prguse[kMeridianPageStrip], 0, 62);
    PlacePicture(prguse, kComboPageStrip, PageStrip(kSecondGroupTabs, kPanelX, kComboStripHeight));
    FillRect(*prguse[kComboPageStrip], {kPanelX - 2, 0, 2, kComboStripHeight}, kDemoWindowPaper);
    FixturePictures& prguse2 = *PicturesOf(libraries, kPrguse2);
    for (int number : {741, 743, 749, kHeroInnerSkillPanel}) PlacePicture(prguse2, number, DemoStatePagePanel());
    DrawPageButtons(*prguse2[kHeroInnerSkillPanel], 38, 52);
    PlacePicture(prguse2, 752, BlankPicture(80, 18, kSlotColour));
    FixturePictures& prguse3 = *PicturesOf(libraries, kPrguse3);
    PlacePicture(prguse3, 32, DemoStatePagePanel());
    for (const HeroBagPicture& bag : kHeroBags) PlacePicture(prguse3, bag.number, HeroBagWindow(bag.rows));
    for (const Portrait& portrait : kPortraits)
        for (int female = 0; female <= 1; ++female)
            PlacePicture(prguse2, portrait.number + female, PortraitPicture(portrait.robe, female == 1));
    for (int number : kHeroDolls) PlacePicture(prguse3, number, HeroDoll());
    PlacePicture(skin, kOptionsPicture, OptionsWindow());
    PlacePicture(skin, kCheckMarkPicture, CheckMark());
    for (int marked = 0; marked <= 1; ++marked)
        PlacePicture(*PicturesOf(libraries, kFenmolai), marked ? kJobMarked : kJobMark, JobMark(marked == 1));
    PlacePicture(*PicturesOf(libraries, kGamePlan), 1, DemoGloryBadge());
    PlacePicture(*PicturesOf(libraries, kGamePlan), kHeroMagicPanel, HeroMagicPanel());
    PlacePicture(prguse, kComboPanel, SlottedPagePanel(kComboSkillSlots, kComboPanelHeight));
    DrawPageButtons(*prguse[kComboPanel], 38, 52);
    PlacePicture(*PicturesOf(libraries, kPrguse2), kStateInnerPicture, CharacterWindow(true));
    AddHeroIconBars(*PicturesOf(libraries, kPrguse3));
    for (const char* path : kEmptyLibraries) PicturesOf(libraries, path);
    for (const PanelMark& mark : kMarks) {
        FixturePictures& pictures = *PicturesOf(libraries, mark.library);
        std::optional<FixturePicture>& picture = pictures[static_cast<size_t>(mark.number)];
        if (picture) DrawMark(*picture, mark);
    }
    AddHintFrame(*PicturesOf(libraries, kGamePlan));
    std::optional<FixturePicture>& sheet = (*PicturesOf(libraries, kGamePlan))[kQuestSheet];
    Mottle(*sheet, kParchment, kPaperFibres);
}

}  // namespace vq::tools
