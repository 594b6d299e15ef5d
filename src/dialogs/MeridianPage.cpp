/*
 * Draws one meridian of the character and handles its acupoint buttons, working from a level array
 * the caller passes in. StateCharacters and MeridianPictures turn the open count and stage into
 * texts and picture numbers, and PaintMeridian puts them on the figure. LayoutPoints sets the
 * buttons over the same kPoints table, so pictures and buttons move together when the table is
 * edited. The button functions take the acupoint or meridian from the control's Tag. Apart from
 * the marker's blink, which is kept in Character, the drawing code stores nothing between calls.
 */
#include "dialogs/MeridianPage.h"

#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShareCharacter.h"

namespace vq::meridianpage {
namespace {

using charwin::DrawPicture;

constexpr uint32_t kBlinkMs = 200;
constexpr int kPointSize = 10;
// The figure's corner from the window's; the acupoint buttons lie 5 px right of and below the point.
constexpr int kFigureX = 38, kFigureY = 52, kButtonShift = 5;

struct Acupoint {
    const char8_t* name;
    int32_t mx, my;  // the point, from the figure's corner
    int32_t nx, ny;  // the name
};
// Indexed by meridian, then by acupoint in the order of opening; the position in the row is the
// number that button Tags and the open count refer to.
constexpr std::array<std::array<Acupoint, kAcupoints>, kMeridians> kPoints{{
    {{{u8"幽门", 38, 30, 83, 35}, {u8"通谷", 36, 57, 81, 62}, {u8"商曲", 38, 83, 2, 88},
      {u8"四满", 46, 105, 6, 110}, {u8"横骨", 52, 87, 87, 92}}},
    {{{u8"晴明", 50, 24, 5, 29}, {u8"盘缺", 49, 64, 4, 69}, {u8"交信", 55, 104, 91, 109},
      {u8"照海", 62, 142, 22, 147}, {u8"然骨", 66, 184, 26, 189}}},
    {{{u8"廉泉", 47, 37, 2, 42}, {u8"期门", 41, 67, 86, 72}, {u8"府舍", 40, 106, 0, 111},
      {u8"冲门", 36, 139, 76, 144}, {u8"筑宾", 32, 174, 67, 179}}},
    {{{u8"承浆", 48, 20, 3, 25}, {u8"天突", 49, 40, 94, 45}, {u8"鸠尾", 50, 61, 3, 66},
      {u8"气海", 48, 85, 93, 90}, {u8"曲骨", 50, 109, 3, 114}}},
}};

struct Meridian {
    const char8_t* tab;
    const char8_t* training;
};
constexpr std::array<Meridian, kMeridians> kTexts{{
    {u8"冲脉", u8"修炼冲脉"}, {u8"阴硗", u8"修炼阴跷"}, {u8"阴维", u8"修炼阴维"}, {u8"任脉", u8"修炼任脉"}}};

constexpr std::array<const char8_t*, 5> kStageDigits{u8"一", u8"二", u8"三", u8"四", u8"五"};

uint8_t Open(const Levels& levels, size_t m) { return levels[2 * m]; }
uint8_t Stage(const Levels& levels, size_t m) { return levels[2 * m + 1]; }

}  // namespace

std::array<std::string, 4> StateCharacters(uint8_t open, uint8_t stage) {
    std::array<const char8_t*, 4> texts{};
    // The stage counts only once all five acupoints are open. Open 3 gives 经络未通 whatever the
    // stage, open 5 with stage 0 gives 经络已通, and open 5 with stage 2 gives 二重经络.
    if (open < kAcupoints) {
        texts = {u8"经", u8"络", u8"未", u8"通"};
    } else if (stage == 0) {
        texts = {u8"经", u8"络", u8"已", u8"通"};
    } else if (stage <= TCharacterState::kMaxStage) {
        // kStageDigits starts at stage 1, hence the minus one; raising kMaxStage needs more digits
        // in that table.
        texts = {kStageDigits[stage - 1], u8"重", u8"经", u8"络"};
    }
    std::array<std::string, 4> out;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i]) out[i] = GbkText(texts[i]);
    return out;
}

std::array<int32_t, 9> MeridianPictures(const Levels& levels, size_t m, bool male) {
    std::array<int32_t, 9> pictures{};
    // -1 marks a picture that is not to be drawn; only the stage picture and the acupoints can
    // keep it.
    pictures.fill(-1);
    const int32_t mi = int32_t(m);
    pictures[0] = m == 0 ? (male ? 821 : 823) : (male ? 820 : 822);
    pictures[1] = 830 + mi;
    pictures[2] = 840 + mi;
    const uint8_t open = Open(levels, m), stage = Stage(levels, m);
    // Each meridian has its own block of ten numbers: meridian 2 at stage 3 gives 861 + 20 + 3 =
    // 884.
    if (stage <= TCharacterState::kMaxStage) pictures[3] = 861 + 10 * mi + stage;
    // With 2 open, the first two acupoints get 851 and the other three 852.
    if (open <= kAcupoints)
        for (size_t k = 0; k < kAcupoints; ++k) pictures[4 + k] = k < open ? 851 : 852;
    return pictures;
}

void PaintMeridian(int L, int T, const Levels& levels, size_t m, bool male, uint32_t color) {
    // Checked before anything is indexed, since both the levels and kPoints are read with m.
    if (m >= kMeridians) return;
    const int F = L + kFigureX, G = T + kFigureY;
    const std::array<int32_t, 9> pictures = MeridianPictures(levels, m, male);
    DrawPicture(LibSlot::Prguse, pictures[0], F, G);
    DrawPicture(LibSlot::Prguse, pictures[1], F + 100, G);
    DrawPicture(LibSlot::Prguse, pictures[2], F, G);
    for (const Acupoint& point : kPoints[m]) charwin::DrawText(F + point.nx, G + point.ny, color, GbkText(point.name));
    int y = G + 139;
    for (const std::string& character : StateCharacters(Open(levels, m), Stage(levels, m))) {
        if (!character.empty()) charwin::DrawText(F + 108, y, color, character);
        // y moves on even for an empty character, so each of the four keeps its place: G + 139,
        // 153, 167 and 181.
        y += 14;
    }
    if (pictures[3] >= 0) DrawPicture(LibSlot::Prguse, pictures[3], F, G);
    for (size_t k = 0; k < kAcupoints; ++k)
        if (pictures[4 + k] >= 0) DrawPicture(LibSlot::Prguse, pictures[4 + k], F + kPoints[m][k].mx, G + kPoints[m][k].my);
}

void LayoutPoints(const std::array<engine::TEngDButton*, kAcupoints>& points, size_t m) {
    if (m >= kMeridians) return;
    for (size_t k = 0; k < kAcupoints; ++k) {
        // Relative to the window's corner, the first acupoint of meridian 0 gets Left 38 + 5 + 38
        // = 81 and Top 52 + 5 + 30 = 87. The buttons must be placed again whenever the chosen
        // meridian changes, as each meridian has its own points.
        points[k]->Left = kFigureX + kButtonShift + kPoints[m][k].mx;
        points[k]->Top = kFigureY + kButtonShift + kPoints[m][k].my;
        points[k]->Width = kPointSize;
        points[k]->Height = kPointSize;
    }
}

void PaintTab(engine::TEngDConTrol* sender, size_t chosen) {
    auto* button = static_cast<engine::TEngDButton*>(sender);
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, sender->Tag == int32_t(chosen) ? 1178 : 1179, x, y);
    // The tab picture is drawn for any Tag, but the text only for one that has an entry in kTexts.
    // A pressed tab shifts its text by one pixel each way.
    if (sender->Tag < 0 || sender->Tag >= int32_t(kMeridians)) return;
    const int shift = button->Pressed ? 1 : 0;
    charwin::DrawPlainText(x + 3 + shift, y + 5 + shift, charwin::kWhite, GbkText(kTexts[size_t(sender->Tag)].tab));
}

void PaintMarker(engine::TEngDConTrol* sender, const Levels& levels, size_t m) {
    // The open count is also the index of the next acupoint: with 2 open, the button with Tag 2
    // carries the marker. With all 5 open, no Tag from 0 to 4 matches and nothing blinks.
    if (m >= kMeridians || sender->Tag != Open(levels, m)) return;
    TCharacterState& c = Character;
    const uint32_t now = sys::TickMs();
    // The blink advances only while a marker is being painted, and flips once more than 200 ms
    // have passed since the last flip. In the off phase nothing is drawn.
    if (now - c.AcupointBlinkTick > kBlinkMs) {
        c.AcupointBlink = !c.AcupointBlink;
        c.AcupointBlinkTick = now;
    }
    // Takes back the shift LayoutPoints added, so the marker lies on the acupoint picture's corner
    // and not on the button's.
    if (c.AcupointBlink)
        DrawPicture(LibSlot::Prguse, 853, sender->AbsoluteX(sender->Left - kButtonShift),
                    sender->AbsoluteY(sender->Top - kButtonShift), charwin::kAdd);
}

void PaintTrainingButton(engine::TEngDConTrol* sender, size_t m) {
    const bool pressed = static_cast<engine::TEngDButton*>(sender)->Pressed;
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, pressed ? 902 : 901, x, y);
    if (m >= kMeridians) return;
    charwin::DrawPlainText(x + (pressed ? 2 : 1), y + (pressed ? 5 : 4), charwin::kWhite, GbkText(kTexts[m].training));
}

PointAnswer DoubleClickPoint(const Levels& levels, size_t m, int32_t k) {
    // The empty answer has acupoint 0 and a null notice, so a caller must check the notice before
    // showing it.
    if (m >= kMeridians) return {};
    const int32_t open = Open(levels, m);
    // With 2 open, acupoint 1 is reported as already open and acupoint 3 as needing the one before
    // it. Acupoint 2 returns 3, since the number to ask for counts from 1 while k counts from 0.
    if (k < open) return {0, u8"当前穴位早已打通！！！"};
    if (k > open) return {0, u8"您需要先打通上一级筋脉！！！"};
    return {open + 1, nullptr};
}

void ShowPointHint(engine::TEngDConTrol* sender, int x, int y, const Levels& levels, size_t m, int innerLevel) {
    TDrawScreen* screen = charwin::Screen();
    if (!screen) return;
    // The old hint goes before the range checks, so a button without a valid acupoint still clears
    // it.
    screen->HideHintBox();
    if (m >= kMeridians || sender->Tag < 0 || sender->Tag >= int32_t(kAcupoints)) return;
    const size_t k = size_t(sender->Tag);
    // The requirements lie in one flat array, five to a meridian: acupoint 3 of meridian 2 is
    // entry 13.
    const TBottomBarWindow::AcupointHint hint = TBottomBarWindow::AcupointHintFor(
        int(m), int(k), Open(levels, m), Character.AcupointRequirements[kAcupoints * m + k], innerLevel);
    constexpr int kHintShift = 5;
    screen->ShowHintBox(sender->AbsoluteX(x) + kHintShift, sender->AbsoluteY(y) + kHintShift, hint.text, hint.color,
                        false);
}

}  // namespace vq::meridianpage
