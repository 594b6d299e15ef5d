// The hero icon: panel and portrait painters, the values hint and the item drop.
#include "dialogs/hero/HeroIconWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

// A bar of Data\Prguse3 and where it stands on the panel.
struct Bar {
    int32_t picture, x, y;
};
// Each entry gives the picture number, then x and y from the panel's corner.
constexpr Bar kHpBar{386, 75, 24}, kMpBar{387, 80, 37}, kExpBar{388, 80, 49};
constexpr int32_t kFirstPortrait = 635, kPortraitX = 17, kIconPortraitY = 18;
constexpr int32_t kNameX = 80, kIconNameY = 5;
constexpr int32_t kLoyaltyCentreX = 120, kLoyaltyY = 62;
constexpr int32_t kLevelCentreX = 14, kIconLevelY = 61;
// The drunkenness gauge's frame and filling (Data\Prguse2).
constexpr int32_t kGaugeFrame = 513, kGaugeFill = 582, kGaugeX = 34, kGaugeY = 12;
constexpr int32_t kHintDx = -2, kHintDy = 18;
constexpr uint32_t kCachedWhite = 0x00FFFFFF;  // 0x00BBGGRR
constexpr uint8_t kIconFontSize = 9;

void DrawCached(int32_t x, int32_t y, const std::string& gbk) {
    if (ImageDraw) {
        ImageDraw->DrawCachedText(x, y, kCachedWhite, 0, 0, gbk, 0, false, 1, kIconFontSize, GbkText(u8"宋体"));
    }
}

void DrawBar(const Bar& bar, int32_t L, int32_t T, int64_t value, int64_t max) {
    // The bar is cut on the right by narrowing the source rectangle, so its left edge stays fixed
    // and the picture is not squeezed.
    engine::TEngEIImages* picture = charwin::Picture(LibSlot::Prguse3, bar.picture);
    if (!picture || !ImageDraw) return;
    const int32_t width = THeroIconWindow::BarWidth(picture->Width, value, max);
    ImageDraw->DrawImageRect(picture, L + bar.x, T + bar.y, {0, 0, width, picture->Height}, charwin::kBlend, 255);
}

// The part of the gauge's height left empty by the drunkenness (filled from the bottom).
int32_t GaugeTop(int32_t height, int32_t capacity, int32_t drunkenness) {
    // With height 40, capacity 100 and drunkenness 25, 0.4 * 75 leaves the top 30 rows empty.
    // Drunkenness above the capacity is capped, which gives 0 and a full gauge. The capacity must
    // not be 0, and the caller checks that.
    const double empty = double(height) / capacity * (capacity - std::min(drunkenness, capacity));
    return RoundWithin(empty, 0, height);
}

}  // namespace

void THeroIconWindow::Bind() {
    TFrmDlg& f = form_;
    f.DHeroIcon->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DHeroIconDirectPaint(); };
    f.DHeroIcon->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DHeroIconMouseMove(); };
    f.DHeroRoleIcon->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DHeroRoleIconDirectPaint(); };
    // A carried item can be dropped on the panel or on the portrait, so both take the same click.
    // The values hint is bound to the panel alone.
    for (engine::TEngDButton* target : {static_cast<engine::TEngDButton*>(f.DHeroIcon), f.DHeroRoleIcon})
        target->OnClick = [this](engine::TEngDConTrol*, int, int) { DHeroIconClick(); };
}

int32_t THeroIconWindow::HeroIcon(uint8_t sex, uint8_t job) {
    // Sex 0 uses pictures 635 to 637 and sex 1 uses 638 to 640, in job order. Sex 1 with job 2
    // gives 635 + 3 + 2 = 640, and a job above 2 gives 0.
    return job <= 2 ? kFirstPortrait + 3 * sex + job : 0;
}

std::string THeroIconWindow::LoyaltyText(int32_t loyalty) {
    // Loyalty counts hundredths of a percent. Widening before abs keeps the lowest int32 value
    // from overflowing. The sign is written separately because -5 / 100 is 0 and would lose it;
    // this way -5 becomes "-0.05%" and -1234 becomes "-12.34%".
    const int64_t magnitude = std::abs(static_cast<int64_t>(loyalty));
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld%%", loyalty < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                  static_cast<long long>(magnitude % 100));
    return text;
}

int32_t THeroIconWindow::BarWidth(int32_t width, int64_t value, int64_t max) {
    // A maximum of 0 or less shows the whole bar and keeps such a value away from BarFill.
    return max <= 0 ? width : BarFill(value, max, width);
}

std::string THeroIconWindow::HintText(const TActor& hero, int32_t loyalty) {
    const TActorAbility& a = hero.Abil;
    // Experience is rounded to a whole percent before it is formatted, while drunkenness below is
    // cut by integer division, so 2 of 3 gives 67 for the first and 66 for the second. A maximum
    // of 0 gives 0 in both instead of a division by zero.
    const double exp = a.MaxExp == 0 ? 0.0 : std::nearbyint(double(a.Exp) * 100.0 / double(a.MaxExp));
    const int32_t drunk = a.LiquorCapacity == 0 ? 0 : int32_t(a.Drunkenness) * 100 / a.LiquorCapacity;
    return GbkText(u8"体力值: ") + std::to_string(a.HP) + "/" + std::to_string(a.MaxHP) + "\\" +
           GbkText(u8"魔法值: ") + std::to_string(a.MP) + "/" + std::to_string(a.MaxMP) + "\\" +
           GbkText(u8"经验值: ") + FloatToTextDigits(exp, 3, 2) + "%\\" + GbkText(u8"忠诚度: ") +
           LoyaltyText(loyalty) + "\\" + GbkText(u8"醉酒度: ") + std::to_string(std::max(0, drunk)) + "%";
}

void THeroIconWindow::DHeroIconDirectPaint() {
    const TActor* hero = Actors.CompanionActor;
    if (!hero) return;
    const engine::TEngDWindow* w = form_.DHeroIcon;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    // The panel goes first, because the bars, name and loyalty are drawn on top of it.
    if (frmMain) charwin::DrawPicture(frmMain->UiImages(0), L, T);
    const TActorAbility& a = hero->Abil;
    DrawBar(kHpBar, L, T, a.HP, a.MaxHP);
    DrawBar(kMpBar, L, T, a.MP, a.MaxMP);
    DrawBar(kExpBar, L, T, a.Exp, a.MaxExp);
    DrawCached(L + kNameX, T + kIconNameY, hero->UserName);
    const std::string loyalty = LoyaltyText(Hero.Loyalty);
    charwin::DrawText(L + kLoyaltyCentreX - charwin::TextWidth(loyalty) / 2, T + kLoyaltyY, charwin::kWhite, loyalty);
}

void THeroIconWindow::DHeroRoleIconDirectPaint() {
    TActor* hero = Actors.CompanionActor;
    if (!hero) return;
    // A reference to the actor's own values, so what is zeroed below also shows in the panel's
    // bars and in the hint.
    TActorAbility& a = hero->Abil;
    // A dead hero's bars stay empty until the server sends new values.
    if (a.HP <= 0 && hero->Dead) a.MP = 0, a.Exp = 0;
    // The corner is the panel's, not the portrait button's, so the portrait, level and gauge share
    // the coordinates used by the panel's painter.
    const engine::TEngDWindow* w = form_.DHeroIcon;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    charwin::DrawPicture(LibSlot::Prguse3, HeroIcon(hero->Sex, hero->Job), L + kPortraitX, T + kIconPortraitY);
    const std::string level = std::to_string(a.Level);
    DrawCached(L + kLevelCentreX - charwin::TextWidth(level) / 2, T + kIconLevelY, level);
    charwin::DrawPicture(LibSlot::Prguse2, kGaugeFrame, L + kGaugeX, T + kGaugeY);
    engine::TEngEIImages* fill = charwin::Picture(LibSlot::Prguse2, kGaugeFill);
    // Checking the capacity here protects the division in GaugeTop. With no drunkenness only the
    // frame is drawn.
    if (!fill || !ImageDraw || a.LiquorCapacity == 0 || a.Drunkenness == 0) return;
    const int32_t top = GaugeTop(fill->Height, a.LiquorCapacity, a.Drunkenness);
    // The destination moves down by the same number of rows that the source skips, so the filling
    // stays in place inside the frame as its level changes.
    ImageDraw->DrawImageRect(fill, L + kGaugeX, T + kGaugeY + top, {0, top, fill->Width, fill->Height}, charwin::kBlend,
                             255);
}

void THeroIconWindow::DHeroIconMouseMove() {
    const TActor* hero = Actors.CompanionActor;
    TDrawScreen* screen = charwin::Screen();
    if (!hero || !screen) return;
    const engine::TEngDWindow* w = form_.DHeroIcon;
    // The hint opens at the panel's right edge, overlapping it by two pixels. For a panel 160 wide
    // it starts 158 to the right of the corner and 18 below it.
    screen->ShowHintBox(w->AbsoluteX(w->Left) + w->Width + kHintDx, w->AbsoluteY(w->Top) + kHintDy,
                        HintText(*hero, Hero.Loyalty), charwin::kWhite, false);
}

void THeroIconWindow::DHeroIconClick() {
    // Without a hero present the click does nothing and the carried item stays on the mouse.
    if (Actors.CompanionActor) GiveCarriedItemToHero(form_);
}

void THeroIconWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        // the panel's picture binding waits for a library that opens later, so the panel takes the
        // size of what its painters draw, and the portrait button that of the portrait
        {f.DHeroIcon, 0, 0, 160, 78},
        {f.DHeroRoleIcon, 8, 8, 26, 50},
    });
    // clang-format on
}

void THeroIconWindow::Show() {
    form_.DHeroIcon->SetVisible(true);
}

void THeroIconWindow::ShowAgain() {
    // The icon comes back only when there is a hero and the merchant window is not shown.
    // Otherwise its visibility is left as it was, not switched off.
    if (Actors.CompanionActor && !form_.MerchantDlg().Shown()) Show();
}

void THeroIconWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DHeroIcon, P3, 385).If(P3, 370),
    });
}

}  // namespace vq
