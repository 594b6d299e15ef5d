// The faces of the bottom bar's buttons (shown while pressed, blinking for news) and its small
// indicators: the drunkenness gauge, the hero's anger gauge, the combo-ready button, the glory
// figure and the start-up logo.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/IdPassWin1.h"
#include "core/NativeForms.h"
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
constexpr int kLogoPicture = 34;      // interface picture
constexpr int32_t kLogoSteps = 6;     // seconds the logo stays
constexpr uint32_t kLogoStepMs = 1000;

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
    source.Top = std::max(0, top);
    ImageDraw->DrawImageRect(gauge, x + source.Left, y + source.Top, source, 2, 255);
}

// Shows the login fields again when the logo hid them and the login window still wants them.
void ShowLoginFieldsAgain(bool& hidden, bool loginShown) {
    if (hidden && loginShown && Form7) Form7->Show();
    hidden = false;
}

}  // namespace

void TFrmDlg::BindHudIcons() {
    using Painter = void (TFrmDlg::*)(engine::TEngDButton*);
    const auto bind = [this](std::initializer_list<engine::TEngDButton*> buttons, Painter painter) {
        for (engine::TEngDButton* button : buttons) {
            button->OnDirectPaint = [this, button, painter](engine::TEngDConTrol*, int32_t) {
                if (ImageDraw) (this->*painter)(button);
            };
        }
    };
    bind({DMyState, DMyBag, DMyMagic, DOption, DBotMemo, DBotGroup, DBotTrade, DBotMiniMap, DBotLogout, DBotExit,
          DBotGuild, DBotFriend, AutoCRY, Challenge, DSayRecord, DbtMessage},
         &TFrmDlg::DMyBagDirectPaint);
    bind({DHelp, RelationSystem, CharacterSranking}, &TFrmDlg::DHelpDirectPaint);
    bind({DInternet}, &TFrmDlg::DInternetDirectPaint);
    bind({DDrunkScale}, &TFrmDlg::DDrunkScaleDirectPaint);
    bind({DButton3}, &TFrmDlg::DButton3DirectPaint);
    bind({buttUseBatter}, &TFrmDlg::buttUseBatterDirectPaint);
    bind({DGlory}, &TFrmDlg::DGloryDirectPaint);
    bind({DLOGO}, &TFrmDlg::DLOGODirectPaint);
}

void TFrmDlg::DMyBagDirectPaint(engine::TEngDButton* button) {
    // The bar's picture shows the face; the button's own shows only while pressed.
    if (button->Pressed) DrawFace(button, 0);
}

void TFrmDlg::DHelpDirectPaint(engine::TEngDButton* button) { DrawFace(button, button->Pressed ? 1 : 0); }

void TFrmDlg::DInternetDirectPaint(engine::TEngDButton* button) {
    // Unread quest notices blink.
    const bool lit = Bar.QuestNoticeFlag && NoticeBlinkLit(sys::TickMs());
    DrawFace(button, button->Pressed ? 2 : lit ? 1 : 0);
}

void TFrmDlg::DDrunkScaleDirectPaint(engine::TEngDButton* button) {
    DrawFace(button, 0);
    const TActor* player = Actors.PlayerActor;
    if (!player || player->Abil.Drunkenness == 0) return;
    const int32_t capacity = player->Abil.LiquorCapacity;
    engine::TEngEIImages* gauge = Picture(LibSlot::Prguse2, kDrunkGauge);
    // Without a capacity there is no share to show.
    if (!gauge || capacity <= 0) return;
    const int top = RoundHalfEven(double(gauge->Height) / capacity * (capacity - player->Abil.Drunkenness));
    DrawGauge(gauge, Left(button), Top(button), top);
}

void TFrmDlg::DButton3DirectPaint(engine::TEngDButton*) {
    engine::TEngEIImages* gauge = Picture(LibSlot::Prguse, kAngerGauge);
    const int32_t maximum = Bar.HeroAngerMax, anger = Bar.HeroAnger;
    if (!gauge || maximum <= 0) return;
    const int top = RoundHalfEven(double(gauge->Height) / maximum * (maximum - anger));
    DrawGauge(gauge, kAngerX, kAngerY, top);
    if (anger < maximum) return;
    // A full gauge flashes.
    typeTimeimg();
    ImageDraw->DrawImage(Picture(LibSlot::Prguse, kAngerGauge + Blink500), kAngerX, kAngerY, 2, 255);
}

void TFrmDlg::buttUseBatterDirectPaint(engine::TEngDButton* button) {
    int face = kComboIdle;
    if (Bar.ComboReady) {
        typeTimeimg();
        face = kComboReadyFace + Blink200;
    }
    ImageDraw->DrawImage(Picture(LibSlot::Prguse, face), Left(button), Top(button), 2, 255);
}

void TFrmDlg::DGloryDirectPaint(engine::TEngDButton* button) {
    static const std::string kFont = GbkText(u8"宋体");
    ImageDraw->DrawImage(Picture(LibSlot::GamePlan, 1), Left(button), Top(button), 2, 255);
    const std::string figure = std::to_string(Bar.GloryLevel);
    const int width = ImageDraw->MeasureWidth(engine::WideFromGbk(figure));
    ImageDraw->DrawCachedText(Left(button) + kGloryTextCentre - width / 2, Top(button) + kGloryTextTop,
                              kGloryTextColor, 0, 0, figure, 0, false, 1, kGloryFontSize, kFont);
}

void TFrmDlg::DLOGODirectPaint(engine::TEngDButton*) {
    const uint32_t now = sys::TickMs();
    if (!LogoStarted) {
        LogoStarted = true;
        LogoStepTick = now;
    }
    if (LogoSteps < kLogoSteps && now - LogoStepTick > kLogoStepMs) {
        LogoStepTick = now;
        ++LogoSteps;
    }
    if (LogoSteps >= kLogoSteps) {
        ShowLoginFieldsAgain(LogoHidLoginFields, DLogIn->Visible);
        return;
    }
    // The login fields lie over the logo while it shows.
    if (Form7 && Form7->Visible()) {
        Form7->Hide();
        LogoHidLoginFields = true;
    }
    engine::TEngEIImages* logo = frmMain ? frmMain->UiImages(kLogoPicture) : nullptr;
    if (!logo) return;
    ImageDraw->DrawImage(logo, (Screen.ScreenWidth - logo->Width) / 2, (Screen.ScreenHeight - logo->Height) / 2, 2,
                         255);
}

void TFrmDlg::DLOGOClick() {
    DLOGO->Visible = false;
    ShowLoginFieldsAgain(LogoHidLoginFields, DLogIn->Visible);
}

}  // namespace vq
