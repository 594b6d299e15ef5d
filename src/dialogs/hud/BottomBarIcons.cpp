// The faces of the bottom bar's buttons (shown while pressed, blinking for news) and its small
// indicators: the drunkenness gauge, the hero's anger gauge, the combo-ready button and the glory
// figure.
#include "dialogs/hud/BottomBarWindow.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "actors/Actor.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/NoticeButton.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareBar.h"

namespace vq {

namespace {

constexpr int kDrunkGauge = 583;     // Data\Prguse2
constexpr int kAngerGauge = 1128;    // Data\Prguse, + 1 the full gauge's flash
constexpr int kAngerX = 607, kAngerY = 470;
constexpr int kComboIdle = 1120;     // Data\Prguse; 1121 and 1122 blink while a combo is ready
constexpr int kComboReadyFace = 1121;
constexpr int kGloryTextCentre = 50, kGloryTextTop = 4;
constexpr uint32_t kGloryTextColor = 0xFFFFFF;  // 0x00BBGGRR
constexpr uint8_t kGloryFontSize = 9;

engine::TEngEIImages* Picture(LibSlot slot, int index) {
    engine::TEngZvImages* library = ImageLibrary(slot);
    return library ? library->ImageAt(index) : nullptr;
}

int Left(const engine::TEngDConTrol* c) { return c->AbsoluteX(c->Left); }
int Top(const engine::TEngDConTrol* c) { return c->AbsoluteY(c->Top); }

// The button's bound picture + offset at its place.
void DrawFace(const engine::TEngDButton* button, int offset) {
    if (!button->ImageLibrary) return;
    ImageDraw->DrawImage(button->ImageLibrary->ImageAt(button->ImageIndex + offset), Left(button), Top(button), 2, 255);
}

// A gauge picture cut from its top down to the filled share, drawn where its cut begins.
void DrawGauge(engine::TEngEIImages* gauge, int x, int y, int top) {
    engine::TEngIntRect source = gauge->ClientRect;
    source.Top = top;
    ImageDraw->DrawImageRect(gauge, x + source.Left, y + source.Top, source, 2, 255);
}

}  // namespace

void TBottomBarWindow::BindBarIcons() {
    TFrmDlg& f = form_;
    using Painter = void (TBottomBarWindow::*)(engine::TEngDButton*);
    const auto bind = [this](std::initializer_list<engine::TEngDButton*> buttons, Painter painter) {
        for (engine::TEngDButton* button : buttons) {
            button->OnDirectPaint = [this, button, painter](engine::TEngDConTrol*, int32_t) {
                if (ImageDraw) (this->*painter)(button);
            };
        }
    };
    bind({f.DMyState, f.DMyBag, f.DMyMagic, f.DOption, f.DBotMemo, f.DBotGroup, f.DBotTrade, f.DBotMiniMap,
          f.DBotLogout, f.DBotExit, f.DBotGuild, f.DBotFriend, f.AutoCRY, f.Challenge, f.DSayRecord, f.DbtMessage},
         &TBottomBarWindow::DMyBagDirectPaint);
    bind({f.DHelp, f.RelationSystem, f.CharacterSranking}, &TBottomBarWindow::DHelpDirectPaint);
    bind({f.DInternet}, &TBottomBarWindow::DInternetDirectPaint);
    bind({f.DDrunkScale}, &TBottomBarWindow::DDrunkScaleDirectPaint);
    bind({f.DButton3}, &TBottomBarWindow::DButton3DirectPaint);
    bind({f.buttUseBatter}, &TBottomBarWindow::buttUseBatterDirectPaint);
    bind({f.DGlory}, &TBottomBarWindow::DGloryDirectPaint);
}

void TBottomBarWindow::DHelpDirectPaint(engine::TEngDButton* button) {
    if (!button->ImageLibrary) return;
    const int index = button->ImageIndex + (button->Pressed ? 1 : 0);
    ImageDraw->DrawImage(button->ImageLibrary->ImageAt(index), button->AbsoluteX(button->Left),
                         button->AbsoluteY(button->Top), 2, 255);
}

void TBottomBarWindow::DMyBagDirectPaint(engine::TEngDButton* button) {
    // The bar's picture shows the face; the button's own shows only while pressed.
    if (button->Pressed) DrawFace(button, 0);
}

void TBottomBarWindow::DInternetDirectPaint(engine::TEngDButton* button) {
    // Unread quest notices blink.
    const bool lit = Bar.QuestNoticeFlag && NoticeBlinkLit(sys::TickMs());
    DrawFace(button, button->Pressed ? 2 : lit ? 1 : 0);
}

void TBottomBarWindow::DDrunkScaleDirectPaint(engine::TEngDButton* button) {
    DrawFace(button, 0);
    const TActor* player = Actors.PlayerActor;
    if (!player || player->Abil.Drunkenness == 0) return;
    const int32_t capacity = player->Abil.LiquorCapacity;
    engine::TEngEIImages* gauge = Picture(LibSlot::Prguse2, kDrunkGauge);
    // Without a capacity there is no share to show.
    if (!gauge || capacity <= 0) return;
    const double empty = double(gauge->Height) / capacity * (capacity - player->Abil.Drunkenness);
    const int top = RoundWithin(empty, 0, gauge->Height);
    DrawGauge(gauge, Left(button), Top(button), top);
}

void TBottomBarWindow::DButton3DirectPaint(engine::TEngDButton*) {
    engine::TEngEIImages* gauge = Picture(LibSlot::Prguse, kAngerGauge);
    const int32_t maximum = Bar.HeroAngerMax, anger = Bar.HeroAnger;
    if (!gauge || maximum <= 0) return;
    // The server's anger may lie outside 0 .. maximum: the gauge shows it empty or full.
    const double empty = std::clamp(double(maximum) - anger, 0.0, double(maximum));
    const int top = RoundWithin(double(gauge->Height) / maximum * empty, 0, gauge->Height);
    DrawGauge(gauge, kAngerX, kAngerY, top);
    if (anger < maximum) return;
    // A full gauge flashes.
    form_.typeTimeimg();
    ImageDraw->DrawImage(Picture(LibSlot::Prguse, kAngerGauge + form_.Blink500), kAngerX, kAngerY, 2, 255);
}

void TBottomBarWindow::buttUseBatterDirectPaint(engine::TEngDButton* button) {
    int face = kComboIdle;
    if (Bar.ComboReady) {
        form_.typeTimeimg();
        face = kComboReadyFace + form_.Blink200;
    }
    ImageDraw->DrawImage(Picture(LibSlot::Prguse, face), Left(button), Top(button), 2, 255);
}

void TBottomBarWindow::DGloryDirectPaint(engine::TEngDButton* button) {
    static const std::string kFont = GbkText(u8"宋体");
    ImageDraw->DrawImage(Picture(LibSlot::GamePlan, 1), Left(button), Top(button), 2, 255);
    const std::string figure = std::to_string(Bar.GloryLevel);
    const int width = ImageDraw->MeasureWidth(engine::WideFromGbk(figure));
    ImageDraw->DrawCachedText(Left(button) + kGloryTextCentre - width / 2, Top(button) + kGloryTextTop,
                              kGloryTextColor, 0, 0, figure, 0, false, 1, kGloryFontSize, kFont);
}

}  // namespace vq
