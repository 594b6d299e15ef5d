// The demo folder's interface pictures: login screen with its door, server list, character
// selection, create-character window and message-box frames.
#include <string>

#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"

namespace vq::tools {
namespace {

// The skin's number on the image-download link, and its login background, which the client fetches.
constexpr int32_t kSkinDownloadId = 201;
constexpr int kLoginBackground = 156;

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

constexpr uint32_t kNight = 0xFF000033u;
constexpr uint32_t kDusk = 0xFF336699u;
constexpr uint32_t kStone = 0xFF666666u;
constexpr uint32_t kDarkStone = 0xFF333333u;
constexpr uint32_t kGold = 0xFFFFCC33u;
constexpr uint32_t kWood = 0xFF663300u;
constexpr uint32_t kLight = 0xFFFFFFCCu;
constexpr uint32_t kPanel = kDemoWindowPaper;
constexpr uint32_t kButton = 0xFF996633u;
constexpr uint32_t kText = 0xFFFFFFFFu;

struct Button {
    DemoRect rect;
    const char8_t* label;
};

// The login window's buttons (they lie on the background; their pictures are the pressed faces).
constexpr Button kLoginButtons[] = {
    {{90, 557, 96, 32}, u8"登录"},
    {{268, 557, 96, 32}, u8"修改密码"},
    {{448, 557, 96, 32}, u8"注册帐号"},
    {{614, 557, 96, 32}, u8"退出"},
};
constexpr int kLoginButtonPictures[] = {168, 169, 170, 171};

// The selection window's buttons that draw only while pressed: select 1, select 2, start, new,
// erase, exit.
constexpr Button kSelectButtons[] = {
    {{134, 454, 96, 20}, u8"选择"},
    {{685, 454, 96, 20}, u8"选择"},
    {{385, 456, 72, 28}, u8"开始游戏"},
    {{348, 486, 104, 20}, u8"新建角色"},
    {{347, 506, 104, 20}, u8"删除角色"},
    {{379, 547, 72, 24}, u8"退出"},
};
constexpr int kSelectButtonPictures[] = {67, 67, 68, 69, 70, 71};
constexpr Button kCreditsButton = {{346, 527, 104, 20}, u8"恢复角色"};

// The create-character window's buttons: four jobs, two sexes, two hair arrows, OK and close.
constexpr int kCreateW = 292;
constexpr int kCreateH = 400;
constexpr Button kJobButtons[] = {
    {{48, 157, 40, 40}, u8"武"},
    {{93, 157, 40, 40}, u8"法"},
    {{138, 157, 40, 40}, u8"道"},
    {{183, 157, 40, 40}, u8"刺"},
};
constexpr int kJobButtonPictures[] = {74, 76, 75, 21};
constexpr Button kSexButtons[] = {{{93, 231, 40, 40}, u8"男"}, {{138, 231, 40, 40}, u8"女"}};
constexpr int kSexButtonPictures[] = {78, 77};
constexpr Button kHairButtons[] = {{{76, 308, 24, 24}, u8"<"}, {{170, 308, 24, 24}, u8">"}};
constexpr int kHairButtonPictures[] = {79, 80};
constexpr Button kCreateOk = {{104, 361, 80, 28}, u8"确定"};
constexpr Button kCreateClose = {{248, 31, 24, 24}, u8"X"};

// The server list window and its buttons.
constexpr int kServerDlgW = 280;
constexpr int kServerDlgH = 400;
constexpr int kServerButtonW = 160;
constexpr int kServerButtonH = 40;

void DrawButton(FixturePicture& picture, const Button& button, bool pressed, int labelSize = 12) {
    DrawButtonFace(picture, button.rect, kButton, pressed);
    DemoRect label = button.rect;
    if (pressed) ++label.x, ++label.y;
    DrawLabel(picture, label, button.label, labelSize, kText);
}

// The button alone, as its own picture.
FixturePicture ButtonPicture(const Button& button, bool pressed) {
    return DemoButtonPicture(button.rect.width, button.rect.height, button.label, pressed);
}

FixturePicture WindowPicture(int width, int height, const char8_t* title) { return DemoWindowPicture(width, height, title); }

// Door frame 0 (closed) to 9 (open): two wooden wings that part to show the light behind.
FixturePicture DoorFrame(int frame) {
    constexpr int kW = 264;
    constexpr int kH = 35;
    FixturePicture picture = BlankPicture(kW, kH, kLight);
    const int wing = (kW / 2) * (9 - frame) / 9;
    for (DemoRect rect : {DemoRect{0, 0, wing, kH}, DemoRect{kW - wing, 0, wing, kH}}) {
        FillRect(picture, rect, kWood);
        for (int x = rect.x + 10; x < rect.x + rect.width; x += 22) FillRect(picture, {x, 0, 3, kH}, Shade(kWood, 60));
        FillRect(picture, {rect.x, 8, rect.width, 3}, kDarkStone);
        FillRect(picture, {rect.x, kH - 11, rect.width, 3}, kDarkStone);
    }
    return picture;
}

FixturePicture LoginBackground() {
    FixturePicture picture = BlankPicture(kScreenW, kScreenH, kNight);
    FillBands(picture, {0, 0, kScreenW, 420}, kNight, kDusk, 6);
    FillBands(picture, {0, 420, kScreenW, 180}, 0xFF336633u, kDarkStone, 3);
    FillDisc(picture, 660, 90, 40, kLight);
    // A castle: wall, towers and the gate where the door opens.
    FillRect(picture, {160, 200, 480, 220}, kStone);
    for (int x : {140, 360, 600}) {
        FillRect(picture, {x, 130, 60, 290}, Shade(kStone, 80));
        for (int merlon = 0; merlon < 3; ++merlon) FillRect(picture, {x + merlon * 24, 114, 12, 16}, Shade(kStone, 80));
    }
    for (int x = 160; x < 640; x += 32) FillRect(picture, {x, 186, 16, 14}, kStone);
    // The castle gate: its closed wings, which part once the login is accepted.
    FillRect(picture, {262, 276, 276, 47}, kDarkStone);
    PastePicture(picture, DoorFrame(0), 268, 282);
    DrawLabel(picture, {0, 30, kScreenW, 40}, u8"演示服务器", 32, kGold);
    DrawLabel(picture, {0, 430, kScreenW, 20}, u8"输入任意帐号和密码即可登录", 16, kText);
    // The panel under the account and password fields, with their names above them.
    FillRect(picture, {208, 460, 432, 88}, kDarkStone);
    FrameRect(picture, {208, 460, 432, 88}, 2, kGold);
    DrawLabel(picture, {257, 476, 116, 20}, u8"帐号", 14, kGold);
    DrawLabel(picture, {498, 476, 109, 20}, u8"密码", 14, kGold);
    for (const Button& button : kLoginButtons) DrawButton(picture, button, false);
    return picture;
}

FixturePicture SelectionBackground() {
    FixturePicture picture = BlankPicture(kScreenW, kScreenH, kNight);
    FillBands(picture, {0, 0, kScreenW, 440}, 0xFF330033u, 0xFF663366u, 6);
    // The floor darkens to near black: pure black is the pictures' see-through colour, which would end
    // the backdrop short of the screen's bottom.
    FillBands(picture, {0, 440, kScreenW, 160}, kDarkStone, 0xFF111111u, 3);
    DrawLabel(picture, {0, 36, kScreenW, 30}, u8"选择角色", 24, kGold);
    // Pedestals under the two figures and panels for their names, each panel holding its select
    // button (the second one stands far to the right, at x 685).
    for (int x : {60, 400}) {
        FillRect(picture, {x, 396, 240, 30}, kStone);
        FrameRect(picture, {x, 396, 240, 30}, 2, Shade(kStone, 60));
    }
    for (DemoRect panel : {DemoRect{120, 452, 200, 110}, DemoRect{580, 452, 210, 110}}) {
        FillRect(picture, panel, kPanel);
        FrameRect(picture, panel, 2, kGold);
    }
    for (const Button& button : kSelectButtons) DrawButton(picture, button, false);
    return picture;
}

FixturePicture CreateWindow() {
    FixturePicture picture = WindowPicture(kCreateW, kCreateH, u8"创建角色");
    DrawLabel(picture, {0, 130, kCreateW, 20}, u8"职业", 12, kText);
    DrawLabel(picture, {0, 206, kCreateW, 20}, u8"性别", 12, kText);
    DrawLabel(picture, {0, 286, kCreateW, 20}, u8"发型", 12, kText);
    for (const Button& button : kJobButtons) DrawButton(picture, button, false);
    for (const Button& button : kSexButtons) DrawButton(picture, button, false);
    DrawButton(picture, kCreateOk, false);
    DrawButton(picture, kCreateClose, false);
    return picture;
}

FixturePicture ServerListWindow() {
    FixturePicture picture = WindowPicture(kServerDlgW, kServerDlgH, u8"选择服务器");
    for (int i = 0; i < 6; ++i)
        FrameRect(picture, {63, 98 + 45 * i, kServerButtonW + 4, kServerButtonH + 4}, 1, Shade(kGold, 60));
    return picture;
}

FixturePicture ServerButton(bool pressed) {
    FixturePicture picture = BlankPicture(kServerButtonW, kServerButtonH, kClear);
    DrawButtonFace(picture, {0, 0, kServerButtonW, kServerButtonH}, 0xFF336699u, pressed);
    return picture;
}

FixturePictures SkinPictures() {
    FixturePictures pictures;
    PlacePicture(pictures, kLoginBackground, LoginBackground());
    for (int frame = 0; frame < 10; ++frame) PlacePicture(pictures, 157 + frame, DoorFrame(frame));
    for (size_t i = 0; i < std::size(kLoginButtons); ++i)
        PlacePicture(pictures, kLoginButtonPictures[i], ButtonPicture(kLoginButtons[i], true));

    PlacePicture(pictures, 65, SelectionBackground());
    for (size_t i = 0; i < std::size(kSelectButtons); ++i)
        PlacePicture(pictures, kSelectButtonPictures[i], ButtonPicture(kSelectButtons[i], true));

    PlacePicture(pictures, 66, CreateWindow());
    for (size_t i = 0; i < std::size(kJobButtons); ++i)
        PlacePicture(pictures, kJobButtonPictures[i], ButtonPicture(kJobButtons[i], kJobButtonPictures[i] != 21));
    for (size_t i = 0; i < std::size(kSexButtons); ++i)
        PlacePicture(pictures, kSexButtonPictures[i], ButtonPicture(kSexButtons[i], true));
    PlacePicture(pictures, 79, ButtonPicture(kCreateOk, true));
    PlacePicture(pictures, 80, ButtonPicture(kCreateClose, true));

    // Message-box frames: styles 0 and 1 hold the text at the top left and the buttons at (324, 126);
    // style 2 is the tall one with its button row at (108, 305).
    PlacePicture(pictures, 104, WindowPicture(440, 168, nullptr));
    PlacePicture(pictures, 102, WindowPicture(440, 168, nullptr));
    PlacePicture(pictures, 103, WindowPicture(264, 348, nullptr));
    PlacePicture(pictures, 109, ButtonPicture(kCreateClose, false));
    AddBottomBarPictures(pictures);
    return pictures;
}

FixturePictures PrgusePictures() {
    FixturePictures pictures;
    PlacePicture(pictures, 256, ServerListWindow());
    PlacePicture(pictures, 64, ButtonPicture(kCreateClose, false));
    for (size_t i = 0; i < std::size(kHairButtons); ++i)
        PlacePicture(pictures, kHairButtonPictures[i], ButtonPicture(kHairButtons[i], false));
    return pictures;
}

FixturePictures Prguse3Pictures() {
    FixturePictures pictures;
    PlacePicture(pictures, 2, ServerButton(false));
    PlacePicture(pictures, 3, ServerButton(true));
    PlacePicture(pictures, 405, ButtonPicture(kCreditsButton, false));
    return pictures;
}

}  // namespace

FixturePicture DemoButtonPicture(int width, int height, const char8_t* label, bool pressed, int labelSize) {
    FixturePicture picture = BlankPicture(width, height, kClear);
    DrawButton(picture, {{0, 0, width, height}, label}, pressed, labelSize);
    return picture;
}

FixturePicture DemoWindowPicture(int width, int height, const char8_t* title) {
    return DemoSheetPicture(width, height, title, kPanel, kGold);
}

FixturePicture DemoSheetPicture(int width, int height, const char8_t* title, uint32_t paper, uint32_t ink) {
    FixturePicture picture = BlankPicture(width, height, paper);
    FrameRect(picture, {0, 0, width, height}, 3, ink);
    FrameRect(picture, {6, 6, width - 12, height - 12}, 1, Shade(ink, 60));
    if (title) DrawLabel(picture, {0, 8, width, 20}, title, 16, ink);
    return picture;
}

FixturePicture DemoNewAccountPanel() {
    struct Caption {
        int fieldX, y;
        const char8_t* text;
    };
    constexpr Caption kCaptions[] = {
        {96, 31, u8"帐号"},         {96, 52, u8"密码"},         {96, 73, u8"确认密码"},
        {128, 142, u8"真实姓名"},   {128, 163, u8"身份证号"},   {128, 184, u8"出生日期"},
        {128, 205, u8"QQ号码"},     {128, 226, u8"固定电话"},   {128, 247, u8"手机号码"},
        {96, 288, u8"问题一"},      {96, 310, u8"答案一"},      {96, 332, u8"问题二"},
        {96, 354, u8"答案二"},
    };
    constexpr int kWidth = 358, kHeight = 417, kCaptionLeft = 10, kGap = 6, kRowH = 18;
    FixturePicture panel = BlankPicture(kWidth, kHeight, kPanel);
    FrameRect(panel, {0, 0, kWidth, kHeight}, 3, kGold);
    DrawLabel(panel, {0, 8, kWidth, 20}, u8"新建登录帐号", 14, kGold);
    DrawLabel(panel, {0, 112, kWidth, kRowH}, u8"个人资料（找回帐号时用）", 12, kGold);
    DrawLabel(panel, {0, 267, kWidth, kRowH}, u8"密码保护", 12, kGold);
    for (const Caption& c : kCaptions)
        DrawLabel(panel, {kCaptionLeft, c.y, c.fieldX - kGap - kCaptionLeft, kRowH}, c.text, 12, kText);
    return panel;
}

void PlacePicture(FixturePictures& pictures, int number, FixturePicture picture) {
    if (pictures.size() <= static_cast<size_t>(number)) pictures.resize(static_cast<size_t>(number) + 1);
    pictures[static_cast<size_t>(number)] = std::move(picture);
}

std::vector<DemoLibrary> DemoInterfaceLibraries() {
    return {
        {"Vq/V-GamePlan.qzl", SkinPictures(), kSkinDownloadId, {kLoginBackground}},
        {"Data/Prguse.qil", PrgusePictures(), 0, {}},
        {"Data/Prguse3.qil", Prguse3Pictures(), 0, {}},
    };
}

}  // namespace vq::tools
