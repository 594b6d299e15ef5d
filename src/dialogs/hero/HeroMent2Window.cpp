/*
 * Shows the two assessed heroes side by side with a page of explanation between them, and sends
 * the player's confirmation. Hero.AssessResults holds both entries; MainHero and DeputyHero sort
 * them into roles on each call, so painting and the question always follow the current data. The
 * caption buttons only set MentInfoPage, which the next paint reads. Confirming goes through a
 * message box first, and the window closes once the request has been handed over.
 */
#include "dialogs/hero/HeroMent2Window.h"

#include <array>
#include <string>

#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroBrief.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/ControlPicture.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

constexpr int32_t kBackground = 1541, kGlowFirst = 1580;
constexpr uint32_t kWhite = 0xFFFFFFFF, kYellow = 0xFFFFFF00, kRed = 0xFFFF0000;
constexpr int32_t kHoverPalette = 250;
constexpr int32_t kLinesX = 108;
// Two blocks of three lines, 14 pixels apart inside a block, with a wider gap between 181 and 216.
constexpr std::array<int32_t, 6> kLineY = {153, 167, 181, 216, 230, 244};
constexpr size_t kAnnouncementCap = 24;
constexpr uint8_t kAnnouncementPage = 4;

constexpr std::array<const char8_t*, 5> kPageCaptions = {u8"评定作用", u8"副将特色", u8"协同作战", u8"复仇模式",
                                                         u8"宣布人选（最终结果）"};
// Each page has exactly six lines to match kLineY: the first three fill the upper block, the last
// three the lower one. The fifth caption has no entry here because its text is built from the
// heroes' names.
constexpr std::array<std::array<const char8_t*, 6>, 4> kPages{{
    {u8"评定主将、副将后，我二人虽不", u8"可同时出战，但可轮番参与战斗", u8"。", u8"界面右下角英雄包裹按钮旁的副",
     u8"将英雄召唤键可收回英雄和召唤", u8"副将英雄"},
    {u8"主将英雄获得经验、内功经验后", u8"，召唤副将英雄。主将英雄将自", u8"动位副将英雄传输双倍经验。",
     u8"副将英雄能够以展示、道士、法", u8"师三种不同的职业状态出战。合", u8"理利用将对战局产生重大影响。"},
    {u8"主将英雄收回后再次召出的时间", u8"间隔为1分钟。副将英雄收回后再", u8"次召出时间间隔为5分钟。",
     u8"主将英雄与副将英雄之间的召唤", u8"，没有特殊限制。合理利用召唤", u8"时间，将成为战斗的重要角色"},
    {u8"主将英雄死亡后，在一分钟内召唤", u8"副将英雄，副将英雄将获得复仇", u8"状态，其属性将大幅提高。",
     u8"副将英雄的复仇状态效果只能维", u8"持3分钟。当把握时机，奋勇杀敌", u8"，英雄通信，其利断金。"},
}};

// A side of the result: portrait, name and "主将"/"副将" with the level.
struct SidePlace {
    int32_t portraitX, textX;
    const char8_t* rank;
};
// Offsets from the window's top: the name stands above the portrait and the rank with the level
// below it.
constexpr int32_t kMent2PortraitY = 158, kMent2NameY = 140, kRankY = 257;

void PaintSide(const THeroListEntry& hero, const SidePlace& p, int32_t L, int32_t T) {
    herobrief::DrawPortrait(hero, L + p.portraitX, T + kMent2PortraitY);
    herobrief::DrawCachedName(hero.Name(), L + p.textX, T + kMent2NameY, herobrief::kGold);
    herobrief::DrawCachedName(GbkText(p.rank) + std::to_string(hero.Level()) + GbkText(u8"级"), L + p.textX, T + kRankY,
                              herobrief::kGold);
}

void PaintConfirmButton(TFrmDlg& f, const engine::TEngDButton& button, const char8_t* caption, bool glow) {
    f.ItemFlashTime();
    // A pressed button moves its caption one pixel right and down, from x + 7, y + 5 to x + 8, y +
    // 6.
    const int32_t shift = button.Pressed ? 1 : 0;
    DrawControlPicture(button, shift);
    const int32_t x = button.AbsoluteX(button.Left), y = button.AbsoluteY(button.Top);
    if (glow && button.ImageLibrary)
        charwin::DrawPicture(button.ImageLibrary->ImageAt(kGlowFirst + ItemAnim.ItemFlash8), x, y - 5);
    charwin::DrawPlainText(x + 7 + shift, y + 5 + shift, kYellow, GbkText(caption));
}

}  // namespace

void THeroMent2Window::Bind() {
    TFrmDlg& f = form_;
    f.DHeroMent2->OnDirectPaint = [this](TEngDConTrol*, int32_t) { DHeroMent2DirectPaint(); };
    // Capturing f by reference binds to the form itself, not to the local name, so the handler
    // stays valid after Bind returns for as long as the form lives.
    f.DMentHero->OnDirectPaint = [&f](TEngDConTrol*, int32_t) { PaintConfirmButton(f, *f.DMentHero, u8"确定出战", true); };
    f.DCancelMentHero->OnDirectPaint = [&f](TEngDConTrol*, int32_t) {
        PaintConfirmButton(f, *f.DCancelMentHero, u8"暂不出战", false);
    };
    f.DMentHero->OnClick = [this](TEngDConTrol*, int, int) { DMentHeroClick(); };
    f.DCancelMentHero->OnClick = [this](TEngDConTrol*, int, int) { DCancelMentHeroClick(); };
    const std::array<engine::TEngDButton*, 5> says{f.DMentSay1, f.DMentSay2, f.DMentSay3, f.DMentSay4, f.DMentSay5};
    for (uint8_t page = 0; page < says.size(); ++page) {
        engine::TEngDButton* say = says[page];
        // The page number is captured by value, since the loop variable is gone when the click
        // comes.
        say->OnClick = [this, page](TEngDConTrol*, int, int) { DMentSay1Click(page); };
        say->OnDirectPaint = [say, page](TEngDConTrol*, int32_t) {
            // Pressed wins over hovered. The hover colour comes from the main form's palette, so
            // without that form a hovered caption stays yellow.
            const uint32_t color = say->Pressed ? kRed : say->Hovered && frmMain ? frmMain->PaletteColor(kHoverPalette) : kYellow;
            charwin::DrawPlainText(say->AbsoluteX(say->Left), say->AbsoluteY(say->Top), color, GbkText(kPageCaptions[page]));
        };
    }
}

// Only hides the window; MentInfoPage keeps the page last chosen.
void THeroMent2Window::ResetForPlay() { Close(); }
void THeroMent2Window::Close() { form_.DHeroMent2->SetVisible(false); }
void THeroMent2Window::Open() { form_.DHeroMent2->SetVisible(true); }

THeroListEntry THeroMent2Window::MainHero() {
    // Only the first entry's mark is read. If neither entry is marked, the second counts as the
    // main hero.
    return Hero.AssessResults[Hero.AssessResults[0].MainMark() != 0 ? 0 : 1].Hero();
}
THeroListEntry THeroMent2Window::DeputyHero() {
    // The same test with the indexes swapped, so the two methods never return the same entry.
    // Change both together.
    return Hero.AssessResults[Hero.AssessResults[0].MainMark() != 0 ? 1 : 0].Hero();
}

std::string THeroMent2Window::ConfirmText() {
    using text::GbkSafeCut;
    // The caps count bytes of the whole text so far. The opening takes 7 bytes, which leaves 14
    // for the main hero's name; the next phrase takes 12 and reaches 33, and the deputy's name
    // again has at least 14 up to 47. The closing text takes 40, so 87 holds it whole. A short
    // first name leaves more room for the second.
    std::string question = GbkSafeCut(GbkText(u8"你确定 ") + MainHero().Name(), 21);
    question = GbkSafeCut(question + GbkText(u8" 为主将英雄 "), 33);
    question = GbkSafeCut(question + DeputyHero().Name(), 47);
    return GbkSafeCut(question + GbkText(u8" 为副将英雄\\一旦同意，不可更改，不可删除"), 87);
}

void THeroMent2Window::DHeroMent2DirectPaint() {
    const engine::TEngDWindow* window = form_.DHeroMent2;
    const int32_t L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    charwin::DrawPicture(LibSlot::Prguse, kBackground, L, T);
    const THeroListEntry main = MainHero(), deputy = DeputyHero();
    // Both sides are left out unless both entries are filled; the warning and the page text are
    // drawn either way.
    if (!Hero.AssessResults[0].Hero().Empty() && !Hero.AssessResults[1].Hero().Empty()) {
        PaintSide(main, {14, 35, u8"主将"}, L, T);
        PaintSide(deputy, {284, 305, u8"副将"}, L, T);
    }
    charwin::DrawPlainText(L + 114, T + 29, kRed, GbkText(u8"选择出战，结果不可更改，请详查"));
    if (MentInfoPage < kAnnouncementPage) {
        const auto& lines = kPages[MentInfoPage];
        for (size_t i = 0; i < lines.size(); ++i)
            charwin::DrawPlainText(L + kLinesX, T + kLineY[i], kWhite, GbkText(lines[i]));
    } else if (MentInfoPage == kAnnouncementPage) {
        // The role text takes 10 of the 24 bytes, leaving 14 for the name. The main hero uses the
        // first line of the upper block and the deputy the first line of the lower one.
        charwin::DrawPlainText(L + kLinesX, T + kLineY[0], kWhite,
                               text::GbkSafeCut(main.Name() + GbkText(u8"为主将英雄"), kAnnouncementCap));
        charwin::DrawPlainText(L + kLinesX, T + kLineY[3], kWhite,
                               text::GbkSafeCut(deputy.Name() + GbkText(u8"为副将英雄"), kAnnouncementCap));
    }
}

void THeroMent2Window::DMentHeroClick() {
    // Any answer but OK leaves the window open with nothing sent.
    if (form_.MessageBox().Show(ConfirmText(), mbOK | mbCancel) != mrOk) return;
    if (frmMain) frmMain->HeroArea().SendAssessMentHero();
    Close();
}

void THeroMent2Window::DCancelMentHeroClick() { Close(); }

void THeroMent2Window::DMentSay1Click(int32_t page) { MentInfoPage = static_cast<uint8_t>(page); }

// The captions are plain text without a picture, so their places carry a size for the mouse to
// hit; the last is wider because its caption is longer.
void THeroMent2Window::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DHeroMent2, 300, 120, 384, 288},
        {f.DMentHero, 305, 45},
        {f.DCancelMentHero, 305, 75},
        {f.DMentSay1, 114, 44, 50, 12},
        {f.DMentSay2, 114, 58, 50, 12},
        {f.DMentSay3, 114, 72, 50, 12},
        {f.DMentSay4, 114, 86, 50, 12},
        {f.DMentSay5, 114, 100, 110, 12},
    });
    // clang-format on
}

void THeroMent2Window::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DMentHero, P, 1548), ImageOf(f.DCancelMentHero, P, 1548),
    });
}

}  // namespace vq
