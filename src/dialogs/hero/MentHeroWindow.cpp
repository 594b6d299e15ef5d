/*
 * Shows the two heroes held in Hero.AssessHeroes side by side and asks the server to assess them.
 * BothStored is the one condition behind both the painting and the request, so a request goes out
 * only when the window has a full pair to show. Bind gives two buttons the same asking click and
 * the third the closing one. Nothing here fills the hero records; the window only reads them at
 * each paint and click.
 */
#include "dialogs/hero/MentHeroWindow.h"

#include <array>
#include <string>

#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/hero/HeroBrief.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/ControlPicture.h"
#include "platform/text/Gbk.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

constexpr int32_t kBackground = 1540;
struct EntryPlace {
    int32_t portraitX, nameX, valueX;
};
// One column for each entry of AssessHeroes, in the same order. The second column is the first
// moved 150 pixels right (117 to 267, 126 to 276, 132 to 282).
constexpr std::array<EntryPlace, 2> kPlaces{{{117, 126, 132}, {267, 276, 282}}};
constexpr int32_t kPortraitY = 110, kNameY = 90, kValueY = 206;
// One text split by hand into three rows, drawn 14 pixels apart at heights 30, 44 and 58 from the
// window's top.
constexpr std::array<const char8_t*, 3> kNotice = {u8"请确保酒馆中寄存两位未经评定的英雄，否",
                                                   u8"则资质评定无法进行。等级较高者将成为主",
                                                   u8"将英雄，等级较低者将成为副将英雄。"};
constexpr int32_t kNoticeX = 114, kNoticeY = 30, kNoticeStep = 14;
using argb::kWhite;
using argb::kYellow;

// A single stored hero counts the same as none.
bool BothStored() { return !Hero.AssessHeroes[0].Empty() && !Hero.AssessHeroes[1].Empty(); }

// The assessment and leave buttons: their picture (the next one while pressed) and caption.
void PaintMentButton(const engine::TEngDButton& button, const char8_t* caption) {
    // The shift is both the picture's offset and the caption's one-pixel move right and down while
    // pressed.
    const int32_t shift = button.Pressed ? 1 : 0;
    DrawControlPicture(button, shift);
    charwin::DrawPlainText(button.AbsoluteX(button.Left) + 10 + shift, button.AbsoluteY(button.Top) + 5 + shift, kYellow,
                           GbkText(caption));
}

}  // namespace

void TMentHeroWindow::Bind() {
    TFrmDlg& f = form_;
    f.DMentHeroWin->OnDirectPaint = [this](TEngDConTrol*, int32_t) { DMentHeroWinDirectPaint(); };
    // f is a reference to the form, so capturing it by reference binds the handler to the form and
    // not to a local of Bind. The form must outlive these handlers.
    f.DHeroMent->OnDirectPaint = [&f](TEngDConTrol*, int32_t) { PaintMentButton(*f.DHeroMent, u8"英雄评定"); };
    f.DHeroMentCancel->OnDirectPaint = [&f](TEngDConTrol*, int32_t) {
        PaintMentButton(*f.DHeroMentCancel, u8"离    开");
    };
    f.DStartMent->OnDirectPaint = [&f](TEngDConTrol*, int32_t) {
        const engine::TEngDButton& b = *f.DStartMent;
        DrawControlPicture(b, b.Pressed ? 2 : b.Hovered ? 1 : 0);
    };
    for (engine::TEngDButton* ask : {f.DHeroMent, f.DStartMent})
        ask->OnClick = [this](TEngDConTrol*, int, int) { DHeroMentClick(); };
    f.DHeroMentCancel->OnClick = [this](TEngDConTrol*, int, int) { DHeroMentCancelClick(); };
}

void TMentHeroWindow::ResetForPlay() { Close(); }
void TMentHeroWindow::Close() { form_.DMentHeroWin->SetVisible(false); }
void TMentHeroWindow::Open() { form_.DMentHeroWin->SetVisible(true); }

void TMentHeroWindow::DMentHeroWinDirectPaint() {
    const engine::TEngDWindow* window = form_.DMentHeroWin;
    const int32_t L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    charwin::DrawPicture(LibSlot::Prguse, kBackground, L, T);
    // Until both records are filled only the background is drawn, so the loop below never meets an
    // empty hero.
    if (!BothStored()) return;
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        const THeroListEntry& hero = Hero.AssessHeroes[i];
        const EntryPlace& p = kPlaces[i];
        herobrief::DrawPortrait(hero, L + p.portraitX, T + kPortraitY);
        herobrief::DrawCachedName(hero.Name(), L + p.nameX, T + kNameY, herobrief::kGold);
        // The line is put together as job name, colon, space, level and the level sign, so level
        // 35 ends in ": 35级".
        herobrief::DrawCachedName(herobrief::JobName(hero.Job()) + ": " + std::to_string(hero.Level()) + GbkText(u8"级"),
                                  L + p.valueX, T + kValueY, herobrief::kGold);
    }
    for (size_t i = 0; i < kNotice.size(); ++i)
        charwin::DrawPlainText(L + kNoticeX, T + kNoticeY + kNoticeStep * int32_t(i), kWhite, GbkText(kNotice[i]));
}

void TMentHeroWindow::DHeroMentClick() {
    if (BothStored()) {
        // The window stays open after the request, and the records stay as they are; the answer is
        // not handled here.
        if (frmMain) frmMain->HeroArea().SendQueryAssessHero();
        return;
    }
    // This box only informs: which of its two buttons is pressed is not looked at.
    form_.MessageBox().Show(GbkText(u8"你需要寄存两个英雄才可进行评定\\（卧龙英雄在酒馆斗酒成功可领取）"), mbOK | mbCancel);
}

void TMentHeroWindow::DHeroMentCancelClick() { Close(); }

void TMentHeroWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DMentHeroWin, 300, 120, 384, 249},
        {f.DHeroMent, 15, 160},
        {f.DHeroMentCancel, 15, 200},
        {f.DStartMent, 218, 145, 36, 31},
    });
    // clang-format on
}

void TMentHeroWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    // The window itself has no row here: its paint method draws the background directly, and
    // PlaceControls gives it an explicit width and height.
    AddRows(rows, {
        ImageOf(f.DHeroMent, P, 1546), ImageOf(f.DHeroMentCancel, P, 1546), ImageOf(f.DStartMent, P, 1542),
    });
}

}  // namespace vq
