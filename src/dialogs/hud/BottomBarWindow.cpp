// The bottom bar: its background, the health and mana globes, level, experience and weight, the
// attack mode, the timed status marks at the top right, six rows of the chat board and the item
// hint of whatever the mouse is over; its attack-mode area and its opaque pixels.
#include "dialogs/hud/BottomBarWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/bag/ItemDescription.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"

namespace vq {

namespace {

using argb::kBlack;
using argb::kRed;
using argb::kWhite;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint8_t kGlyphFont = 0;
constexpr uint8_t kBoldGlyphFont = 1;

// Pictures of the skin.
constexpr int kBarPicture = 0;
constexpr int kHealthGlobe = 6;
constexpr int kManaGlobe = 7;
constexpr int kBarStrip = 8;
constexpr int kBackgroundBand = 120;  // the background is drawn again in two bands cut here

// Places on the screen.
constexpr int kHealthGlobeX = 46;
constexpr int kManaGlobeOffset = 93;
constexpr int kGlobeTop = 11;  // below the bar's top
constexpr int kLevelX = 158, kLevelY = 577;
constexpr int kExpTextX = 656, kExpTextY = 572;
constexpr int kWeightTextX = 656, kWeightTextY = 584;
constexpr int kAttackModeX = 694, kAttackModeY = 467;
constexpr int kBarsX = 694, kExpBarAbove = 26, kWeightBarAbove = 12;
constexpr int kBarWidth = 100;

// The attack-mode area, exclusive bounds.
constexpr int kAttackAreaLeft = 638, kAttackAreaRight = 714, kAttackAreaTop = 475, kAttackAreaBottom = 485;

// Status marks: rows of eight icons from the top right.
constexpr int kMarksRight = 128;
constexpr int kMarksTop = 5;
constexpr int kMarkGap = 10;
constexpr int kMarkRowGap = 15;
constexpr int kMarkLabelGap = 4;
constexpr int kMarksPerRow = 8;
constexpr int32_t kMarkBlinkLeft = 5000;
constexpr int32_t kMarkRedLeft = 10000;
constexpr int32_t kMarkHourLeft = 3540000;

// Chat rows (colours 0x00BBGGRR): pinned lines in yellow on blue.
constexpr int kChatX = 195, kChatAbove = 115, kChatRowHeight = 12;
constexpr uint32_t kPinnedText = 0x00FFFF;
constexpr uint32_t kPinnedBack = 0xFF0000;
constexpr int kItemHintOffset = 10;

engine::TEngZvImages* Skin() { return ImageLibrary(LibSlot::VGamePlan); }

engine::TEngEIImages* SkinPicture(int index) {
    engine::TEngZvImages* skin = Skin();
    return skin ? skin->ImageAt(index) : nullptr;
}

// part / whole in per cent as the bar writes it ("42.5%"); "0%" without a whole.
std::string PercentText(double part, double whole) {
    return FloatToTextDigits(whole > 0 ? part / whole * 100 : 0, 3, 1) + "%";
}

// Width of a strip filled by part / whole, held to the strip (a part beyond its whole fills it).
int StripWidth(double part, double whole) {
    if (part <= 0) return 0;
    return RoundWithin(kBarWidth / (whole / part), 0, kBarWidth);
}

// A globe emptying from the top as value falls below its maximum; without a maximum it shows empty.
void DrawGlobe(engine::TEngEIImages* globe, int x, int barTop, int32_t value, int32_t maximum) {
    if (!globe || maximum <= 0) return;
    const double empty = std::clamp(double(maximum) - value, 0.0, double(maximum));
    const int top = RoundWithin(empty * (double(globe->Height) / maximum), 0, globe->Height);
    engine::TEngIntRect source = globe->ClientRect;
    source.Top = top;
    ImageDraw->DrawImageRect(globe, x + source.Left, barTop + kGlobeTop + top, source, 2, 255);
}

void DrawStrip(int y, int width) {
    engine::TEngEIImages* strip = SkinPicture(kBarStrip);
    if (!strip) return;
    ImageDraw->DrawImageRect(strip, kBarsX, y, {0, 0, width, strip->Height}, 2, 255);
}

}  // namespace

void TBottomBarWindow::Bind() {
    TFrmDlg& f = form_;
    f.DBottom->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DBottomDirectPaint(); };
    f.DBottom->OnClick = [this](engine::TEngDConTrol*, int x, int y) { DBottomClick(x, y); };
    f.DBottom->OnMouseDown = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState shift, int x, int y) {
        DBottomMouseDown(shift, x, y);
    };
    f.DBottom->OnInRealArea = [this](engine::TEngDConTrol*, int x, int y, bool& real) { DBottomInRealArea(x, y, real); };
    BindBarButtons();
    BindBarHints();
    BindBarIcons();
    f.UsePressedFace({{f.CallHero, u8"召唤"}, {f.HeroState, u8"状态"}, {f.HeroPackage, u8"包裹"}, {f.DCallFHero, u8"副将"}});
}

void TBottomBarWindow::ResetForPlay() {
    form_.DDrunkScale->Visible = false;
    form_.buttUseBatter->Visible = false;
}

void TBottomBarWindow::Show(bool visible) {
    form_.DBottom->SetVisible(visible);
    if (!visible) form_.DBeltDlg->SetVisible(false);
}

void TBottomBarWindow::DBottomDirectPaint() {
    PaintBottomBar(frmMain ? &frmMain->DrawScreen() : nullptr);
}

void TBottomBarWindow::PaintBottomBar(TDrawScreen* screen) {
    if (!ImageDraw) return;
    const int barTop = PaintBarBackground();
    if (TActor* player = Actors.PlayerActor) PaintPlayerFigures(*player, barTop);
    PaintStatusMarks();
    if (!screen) return;
    PaintChatRows(*screen);
    PaintHoverItemHint(*screen);
}

int TBottomBarWindow::PaintBarBackground() {
    const engine::TEngDWindow* bottom = form_.DBottom;
    engine::TEngEIImages* bar = SkinPicture(kBarPicture);
    if (!bar) return bottom->AbsoluteY(bottom->Top);
    ImageDraw->DrawImage(bar, bottom->AbsoluteX(bottom->Left), bottom->AbsoluteY(bottom->Top), 2, 255);
    const int top = Screen.ScreenHeight - bar->Height;
    ImageDraw->DrawImageRect(bar, 0, top, {0, 0, bar->Width, kBackgroundBand}, 2, 255);
    ImageDraw->DrawImageRect(bar, 0, top + kBackgroundBand, {0, kBackgroundBand, bar->Width, bar->Height}, 2, 255);
    return top;
}

void TBottomBarWindow::PaintPlayerFigures(TActor& player, int barTop) {
    TActorAbility& a = player.Abil;
    if (a.MaxHP > 0 && a.MaxMP > 0) {
        // A late maximum update may leave the values above their maxima.
        a.HP = std::min(a.HP, a.MaxHP);
        a.MP = std::min(a.MP, a.MaxMP);
        DrawGlobe(SkinPicture(kHealthGlobe), kHealthGlobeX, barTop, a.HP, a.MaxHP);
        DrawGlobe(SkinPicture(kManaGlobe), kManaGlobeOffset, barTop, a.MP, a.MaxMP);
    }
    DrawAnsiText(kLevelX, kLevelY, kWhite, 0, std::to_string(a.Level), kGlyphFont, false);
    // The experience figure lags a frame behind, the weight figure does not.
    DrawAnsiText(kExpTextX, kExpTextY, kWhite, 0, expText_, kGlyphFont, false);
    expText_ = PercentText(a.Exp, a.MaxExp);
    weightText_ = PercentText(a.Weight, a.MaxWeight);
    DrawAnsiText(kWeightTextX, kWeightTextY, kWhite, 0, weightText_, kGlyphFont, false);
    DrawAnsiText(kAttackModeX, kAttackModeY, kWhite, kBlack, Bar.AttackModeText, kGlyphFont, true);
    if (a.MaxExp > 0 && a.MaxWeight > 0) {
        DrawStrip(Screen.ScreenHeight - kExpBarAbove, StripWidth(a.Exp, a.MaxExp));
        DrawStrip(Screen.ScreenHeight - kWeightBarAbove, StripWidth(a.Weight, a.MaxWeight));
    }
}

void TBottomBarWindow::PaintStatusMarks() {
    engine::TEngZvImages* icons = ImageLibrary(LibSlot::Icon);
    std::vector<TBuff>& marks = WorldInfo.BuffList;
    const uint32_t now = sys::TickMs();
    int column = kMarksRight, row = 0, count = 0;
    for (size_t i = marks.size(); i-- > 0;) {
        const TBuff& mark = marks[i];
        const int64_t left = mark.LeftMs(now);
        if (engine::TEngEIImages* icon = icons ? icons->ImageAt(mark.Kind) : nullptr) {
            const int x = Screen.ScreenWidth - icon->Width - column, y = row + kMarksTop;
            // The last five seconds blink.
            if (left > kMarkBlinkLeft || now % 1000 < 500) ImageDraw->DrawImage(icon, x, y, 2, 255);
            char text[32];
            if (left >= kMarkHourLeft) {
                std::snprintf(text, sizeof text, "60:0+");
            } else {
                std::snprintf(text, sizeof text, "%d:%d", int(left / 60000), int((left / 1000) % 60));
            }
            const std::string label = text;
            const uint32_t color = left <= kMarkRedLeft ? kRed : kGreen;
            column += icon->Width + kMarkGap;
            const std::u16string wide = engine::WideFromGbk(label);
            const int labelX = x + (icon->Width - ImageDraw->MeasureWidth(wide)) / 2;
            ImageDraw->DrawFontText(wide, labelX, row + icon->Height + kMarkLabelGap, false, 0, false, color, false,
                                    kBoldGlyphFont);
            if (++count == kMarksPerRow) {
                row += icon->Height + kMarkRowGap;
                column = kMarksRight;
            }
        }
        if (left <= 0) marks.erase(marks.begin() + std::ptrdiff_t(i));
    }
}

void TBottomBarWindow::PaintChatRows(TDrawScreen& screen) {
    static const std::string kFont = GbkText(u8"宋体");
    const int32_t pinned = int32_t(screen.ChatPlainLines.size());
    const int top = Screen.ScreenHeight - kChatAbove;
    for (int32_t i = 0; i < TDrawScreen::kSmallBoardLines; ++i) {
        const int y = top + kChatRowHeight * i;
        if (i < std::min(pinned, 2)) {
            ImageDraw->DrawCachedText(kChatX, y, kPinnedText, kPinnedBack, kPinnedBack, screen.ChatPlainLines[size_t(i)],
                                      1, false, 0, TFrmDlg::kChatFontSize, kFont);
            continue;
        }
        const int32_t line = screen.ChatTopSmall + i - pinned;
        if (line >= int32_t(screen.ChatLines.size())) break;
        // With more pinned lines than rows shown, a row may fall before the first line: it stays empty.
        if (line < 0) continue;
        const TDrawScreen::TChatLine& chat = screen.ChatLines[size_t(line)];
        ImageDraw->DrawCachedText(kChatX, y, chat.Foreground, chat.Background, chat.Background, chat.Text, 1, false, 0,
                                  TFrmDlg::kChatFontSize, kFont);
    }
}

void TBottomBarWindow::PaintHoverItemHint(TDrawScreen& screen) {
    std::array<std::string, 4> lines;
    bool usable = false;
    form_.BuildItemDescription(1, lines, usable);
    if (lines[0].empty()) return;
    screen.ShowItemHintBox(Input.MouseX + kItemHintOffset, Input.MouseY + kItemHintOffset, JoinItemHint(lines), 0, false,
                           usable, {}, {});
}

void TBottomBarWindow::DBottomClick(int x, int y) {
    const bool onAttackMode = x > kAttackAreaLeft && x < kAttackAreaRight && y > kAttackAreaTop && y < kAttackAreaBottom;
    if (onAttackMode && frmMain) frmMain->ChatArea().SendChatLine("@AttackMode");
}

void TBottomBarWindow::DBottomInRealArea(int x, int y, bool& isRealArea) const {
    // Transparent parts of the bar let the press through to the play screen.
    if (engine::TEngEIImages* bar = SkinPicture(kBarPicture)) isRealArea = bar->PixelAt(x, y) != 0;
}

}  // namespace vq
