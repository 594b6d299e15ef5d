/*
 * Runs a window in which the player cycles through three training places and three intensities and
 * then starts training. Bind connects the arrows to two click methods that change only TrainingMap
 * and TrainingIntensity; the paint method turns these indexes into a picture, names and an
 * explanation, and adds the hero in Hero.TrainingRecord. The start click sends the request, shows
 * a message and hides the window. Open and Close leave both indexes alone, so hiding the window
 * does not lose the choice.
 */
#include "dialogs/hero/HeroTrainingWindow.h"

#include <array>

#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/hero/HeroBrief.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/ControlPicture.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/MShareHero.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

using argb::kWhite;
using argb::kYellow;
// Both tables and Cycle depend on this count; a further choice needs a row in each table.
constexpr uint8_t kChoices = 3;

struct Place {
    int32_t picture;
    const char8_t* name;
};
// Indexed by TrainingMap. The pictures do not follow the index (0 gives 1571, 1 gives 1570), so
// they are listed, not computed.
constexpr std::array<Place, kChoices> kTrainingPlaces{{{1571, u8"封魔谷"}, {1570, u8"雷炎洞穴"}, {1572, u8"雪域地图"}}};
struct Intensity {
    const char8_t* name;
    std::array<const char8_t*, 3> lines;
};
constexpr std::array<Intensity, kChoices> kIntensities{{
    {u8"低强度", {u8"低强度：获得较低经验和", u8"内功经验，使用金币辅助", u8"修炼"}},
    {u8"中强度", {u8"中强度：获得较多经验和", u8"内功经验，每10秒需要金", u8"币和1个灵符辅助修炼"}},
    {u8"高强度", {u8"高强度：获得较多经验和", u8"内功经验，每10秒需要金", u8"币和10个灵符辅助修炼"}},
}};
constexpr int32_t kChoiceX = 295, kPlaceY = 72, kIntensityY = 153;
constexpr int32_t kLinesX = 118, kLinesY = 192, kLineStep = 12;

// Adding kChoices first keeps the dividend from going negative, since % keeps its sign: value 0
// with step -1 gives (0 + 3 - 1) % 3 = 2, and value 2 with step 1 gives 6 % 3 = 0. This holds for
// steps down to -3.
uint8_t Cycle(uint8_t value, int32_t step) { return static_cast<uint8_t>((value + kChoices + step) % kChoices); }

}  // namespace

void THeroTrainingWindow::Bind() {
    TFrmDlg& f = form_;
    f.DHeroTraining->OnDirectPaint = [this](TEngDConTrol*, int32_t) { DHeroTrainingDirectPaint(); };
    struct Arrow {
        engine::TEngDButton* button;
        bool intensity;
        int32_t step;
    };
    // The list of arrows is gone after the loop, so the handlers below capture the button pointer
    // and the Arrow by value; a reference would dangle by the first click.
    for (const Arrow& a : {Arrow{f.DHeroLeftSel1, false, -1}, Arrow{f.DHeroRightSel1, false, 1},
                           Arrow{f.DHeroLeftSel2, true, -1}, Arrow{f.DHeroRightSel2, true, 1}}) {
        engine::TEngDButton* button = a.button;
        button->OnDirectPaint = [button](TEngDConTrol*, int32_t) {
            DrawControlPicture(*button, button->Pressed ? 2 : button->Hovered ? 1 : 0);
        };
        button->OnClick = [this, a](TEngDConTrol*, int, int) {
            if (a.intensity) DHeroLeftSel2Click(a.step);
            else DHeroLeftSel1Click(a.step);
        };
    }
    engine::TEngDButton* start = f.DStartTraining;
    start->OnDirectPaint = [start](TEngDConTrol*, int32_t) {
        // One number does two jobs: it selects the pressed picture and moves the caption one pixel
        // right and down with it.
        const int32_t shift = start->Pressed ? 1 : 0;
        DrawControlPicture(*start, shift);
        charwin::DrawPlainText(start->AbsoluteX(start->Left) + 7 + shift, start->AbsoluteY(start->Top) + 5 + shift,
                               start->Pressed ? kYellow : kWhite, GbkText(u8"开始修炼"));
    };
    start->OnClick = [this](TEngDConTrol*, int, int) { DStartTrainingClick(); };
}

void THeroTrainingWindow::ResetForPlay() { Close(); }
void THeroTrainingWindow::Close() { form_.DHeroTraining->SetVisible(false); }
void THeroTrainingWindow::Open() { form_.DHeroTraining->SetVisible(true); }

void THeroTrainingWindow::DHeroTrainingDirectPaint() {
    const engine::TEngDWindow* window = form_.DHeroTraining;
    const int32_t L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    // Without a picture library the place and intensity are skipped, but the hero further down is
    // still drawn.
    if (window->ImageLibrary) {
        // An index beyond the table falls back to the window's own picture and a general caption
        // instead of reading past the array.
        const bool known = TrainingMap < kChoices;
        const int32_t picture = known ? kTrainingPlaces[TrainingMap].picture : window->ImageIndex;
        charwin::DrawPicture(window->ImageLibrary->ImageAt(picture), L, T);
        charwin::DrawPlainText(L + kChoiceX, T + kPlaceY, kYellow,
                               GbkText(known ? kTrainingPlaces[TrainingMap].name : u8"副将修炼"));
        if (TrainingIntensity < kChoices) {
            const Intensity& intensity = kIntensities[TrainingIntensity];
            charwin::DrawPlainText(L + kChoiceX, T + kIntensityY, kYellow, GbkText(intensity.name));
            for (size_t i = 0; i < intensity.lines.size(); ++i)
                charwin::DrawPlainText(L + kLinesX, T + kLinesY + kLineStep * int32_t(i), kWhite,
                                       GbkText(intensity.lines[i]));
        }
    }
    const THeroListEntry& hero = Hero.TrainingRecord;
    if (hero.Empty()) return;
    herobrief::DrawPortrait(hero, L + 19, T + 144);
    charwin::DrawPlainText(L + 40, T + 123, kYellow, hero.Name());
}

void THeroTrainingWindow::DHeroLeftSel1Click(int32_t step) { TrainingMap = Cycle(TrainingMap, step); }
void THeroTrainingWindow::DHeroLeftSel2Click(int32_t step) { TrainingIntensity = Cycle(TrainingIntensity, step); }

void THeroTrainingWindow::DStartTrainingClick() {
    if (frmMain) frmMain->HeroArea().SendTrainingHero();
    // The message and the closing follow directly on the send; no answer is checked here.
    form_.MessageBox().Show(GbkText(u8"副将英雄已开始自动修炼,灵符或者金币不够自动停止修炼\\召唤副将英雄也将自动停止修炼"), mbOK);
    Close();
}

void THeroTrainingWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DHeroTraining, 384, 249},
        {f.DHeroLeftSel1, 274, 69},
        {f.DHeroRightSel1, 347, 69},
        {f.DHeroLeftSel2, 274, 150},
        {f.DHeroRightSel2, 347, 150},
        {f.DStartTraining, 291, 212},
    });
    // clang-format on
}

void THeroTrainingWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    // These are the first pictures of each button; the paint handlers add 1 for hovered and 2 for
    // pressed on the arrows, so 1564 also needs 1565 and 1566. The start button adds only 1.
    AddRows(rows, {
        ImageOf(f.DHeroTraining, P, 1560),
        ImageOf(f.DHeroLeftSel1, P, 1564), ImageOf(f.DHeroLeftSel2, P, 1564),
        ImageOf(f.DHeroRightSel1, P, 1561), ImageOf(f.DHeroRightSel2, P, 1561),
        ImageOf(f.DStartTraining, P, 1548),
    });
}

}  // namespace vq
