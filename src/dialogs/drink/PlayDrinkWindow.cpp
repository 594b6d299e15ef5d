/*
 * Runs the drinking contest between an NPC and the player: throws of the hand, jars to pick,
 * drinking animations and texts with links. The state lies in the shared DrinkState, and painting
 * the window and its jar buttons moves the animations on. A hand click shows the throw button, the
 * throw sends the hand and opens the jars, and a shown result slides in through DPlayGameNum. A
 * result of 1 then starts the roulette, which picks among the jars left; otherwise a jar click
 * asks who drinks, and LinkClick sends the answer. Open resets the state for a new contest.
 */
#include "core/ClMainDrink.h"
#include "dialogs/drink/PlayDrinkWindow.h"

#include <algorithm>
#include <random>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/npc/NpcMarkup.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/PlainFace.h"
#include "engine/DrawEIImages.h"
#include "engine/EngEIImage.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareDrink.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// Pictures of Data\Prguse2.
constexpr int32_t kJarLit = 329, kVerdict = 334, kPlayerMale = 337, kPlayerFemale = 338;
constexpr int32_t kPlayerHand = 345, kHandFist = 348, kHandScissors = 350, kHandCloth = 352, kHandBlink = 361;
constexpr int32_t kJar = 363, kNpcHand = 366, kDrunkBar = 369, kPlayerDrinkMale = 430, kPlayerDrinkFemale = 450;
constexpr std::array<int32_t, 3> kNpcDrinkBases{370, 390, 410};

constexpr uint32_t kAnimStepMs = 150, kSlideStepMs = 50, kBlinkStepMs = 100, kRouletteStepMs = 150;
constexpr uint8_t kDrunkLevel = 92;
constexpr int32_t kShortDrink = 11, kLongDrink = 15;
// The slide grows by 30 until it is at least 130, so from 0 it stops at 150; then 31 more steps of
// over 50 ms hold the pictures, counting from 0.
constexpr int32_t kSlideEnd = 130, kSlideStep = 30, kHoldSteps = 30;
constexpr int32_t kRouletteLaps = 2;
constexpr int32_t kNpcY = 19, kPlayerY = 248, kFaceX = 16, kBarX = 111, kNpcBarY = 97, kPlayerBarY = 326;
constexpr int32_t kNameCentre = 60;
constexpr int32_t kUpperX = 120, kUpperY = 46, kLowerX = 120, kLowerY = 274;

// The unsigned difference stays right when the tick counter wraps. The tick is set to now, not
// moved on by one step, so a late paint gives one step and never a burst.
bool Elapsed(uint32_t& tick, uint32_t now, uint32_t stepMs) {
    if (now - tick <= stepMs) return false;
    tick = now;
    return true;
}

void Draw(int32_t index, int32_t x, int32_t y, int32_t mode = charwin::kBlend) {
    charwin::DrawPicture(LibSlot::Prguse2, index, x, y, mode);
}

void DrawNameCentred(const std::string& name, int32_t L, int32_t T, int32_t y) {
    if (!name.empty()) charwin::DrawPlainText(L + kNameCentre - charwin::TextWidth(name) / 2, T + y, charwin::kWhite, name);
}

// The drunkenness bar: the bar picture's first columns, level percent of its width (halves to even).
void DrawDrunkBar(uint8_t level, int32_t x, int32_t y) {
    engine::TEngEIImages* bar = charwin::Picture(LibSlot::Prguse2, kDrunkBar);
    if (!bar || !ImageDraw) return;
    ImageDraw->DrawImageRect(bar, x, y, {0, 0, BarFill(level, 100, bar->Width), bar->Height}, charwin::kBlend, 255);
}

bool PlayerFemale() { return Actors.PlayerActor && Actors.PlayerActor->Sex == 1; }

// The count must not be 0, since count - 1 would wrap to the largest value; DPlayGameNum starts no
// roulette when no jar is left. The generator is seeded once, at the first call.
size_t DefaultPick(size_t count) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

const std::string& JarQuestion() {
    static const std::string text = GbkText(u8"这坛酒给谁喝好呢？  <对方/@@@对方> <自己/@@@自己>");
    return text;
}

}  // namespace

// The new level becomes visible only at the end frame, so bar and portrait change after the drink
// and not before. DrinkAnimFrame keeps its end value, which DrawSide needs for the held picture of
// a drunk side.
void StepDrinkAnimation(size_t side, int32_t endFrame, uint32_t now) {
    TDrinkState& d = DrinkState;
    if (Elapsed(d.DrinkAnimTick, now, kAnimStepMs)) ++d.DrinkAnimFrame;
    if (d.DrinkAnimFrame < endFrame) return;
    d.DrinkAnimKind = 0;
    d.DrinkLevelShown[side] = d.DrinkLevelPending[side];
}

int32_t NpcDrinkBase() {
    const uint8_t look = DrinkState.DrinkNpcLook;
    return look < kNpcDrinkBases.size() ? kNpcDrinkBases[look] : kNpcDrinkBases[0];
}

TPlayDrinkWindow::TPlayDrinkWindow(TFrmDlg& form)
    : TDialogWindow(form, NpcBinding::Bound), random_(DefaultPick), canvas_(&GameNpcCanvas()) {}

// Jar numbers do not follow the button names: jar 2 is DDrink4 and jar 5 is DDrink3. At the places
// set in PlaceControls the order runs through x 60, 120, 240, 360, 300 and 180, which is the way
// the roulette goes. A number outside 0 to 5 gives null, so callers with a number from DrinkState
// test the result.
engine::TEngDButton* TPlayDrinkWindow::JarButton(size_t jar) const {
    const TFrmDlg& f = form_;
    // The jars are numbered in this order of their buttons.
    const std::array<engine::TEngDButton*, kDrinkJarCount> jars{f.DDrink1, f.DDrink2, f.DDrink4,
                                                               f.DDrink6, f.DDrink5, f.DDrink3};
    return jar < jars.size() ? jars[jar] : nullptr;
}

void TPlayDrinkWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DPlayDrink, 174, 50},
        {f.DPlayDrinkClose, 420, 8, 24, 24},
        // the hand buttons lie over the hands the window draws
        {f.DPlayDrinkFist, 395, 240, 40, 40},
        {f.DPlayDrinkScissors, 351, 250, 40, 40},
        {f.DPlayDrinkCloth, 342, 294, 40, 40},
        {f.DPlayFist, 210, 250},
        {f.DDrink3, 180, 200},
        {f.DDrink1, 60, 200},
        {f.DDrink2, 120, 200},
        {f.DDrink4, 240, 200},
        {f.DDrink5, 300, 200},
        {f.DDrink6, 360, 200},
        {f.DPlayDrinkNpcNum, 60, 60},
        {f.DPlayDrinkPlayNum, 340, 60},
        {f.DPlayDrinkWhoWin, 200, 130},
    });
    // clang-format on
}

void TPlayDrinkWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DPlayDrink, P2, 341).IfPresent(),
    });
}

void TPlayDrinkWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* w = f.DPlayDrink;
    w->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DPlayDrinkDirectPaint(); };
    w->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DPlayDrinkMouseMove(); };
    w->OnMouseDown = [this, w](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int x, int y) {
        LinkMouseDown(*w, w->AbsoluteX(x), w->AbsoluteY(y));
    };
    w->OnMouseUp = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int, int) { LinkMouseUp(); };
    w->OnClick = [this, w](engine::TEngDConTrol*, int x, int y) { LinkClick(*w, w->AbsoluteX(x), w->AbsoluteY(y)); };
    f.DPlayDrinkClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DPlayDrinkCloseClick(); };
    f.DPlayFist->OnClick = [this](engine::TEngDConTrol*, int, int) { DPlayFistClick(); };
    f.DPlayDrinkClose->OnDirectPaint = [close = f.DPlayDrinkClose](engine::TEngDConTrol*, int32_t) {
        DrawControlPicture(*close, close->Pressed ? 1 : 0);
    };
    // Without its picture the throw stands alone beside the hands: a raised face with its caption.
    f.DPlayFist->Caption = GbkText(u8"出拳");
    f.DPlayFist->OnDirectPaint = [fist = f.DPlayFist](engine::TEngDConTrol*, int32_t) {
        if (fist->HasPicture()) DrawControlPicture(*fist, fist->Pressed ? 1 : 0);
        else PaintRaisedFace(*fist, false);
    };
    const std::array<engine::TEngDButton*, 3> hands{f.DPlayDrinkFist, f.DPlayDrinkScissors, f.DPlayDrinkCloth};
    for (size_t i = 0; i < hands.size(); ++i) {
        hands[i]->Tag = int32_t(i);
        hands[i]->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {};
        hands[i]->OnClick = [this, i](engine::TEngDConTrol*, int, int) { DPlayDrinkFistClick(int32_t(i)); };
    }
    for (size_t jar = 0; jar < kDrinkJarCount; ++jar) {
        engine::TEngDButton* button = JarButton(jar);
        button->Tag = int32_t(jar);
        button->ClickCount = engine::csNone;
        button->OnDirectPaint = [this, jar](engine::TEngDConTrol*, int32_t) { DDrink1DirectPaint(jar); };
        button->OnMouseMove = [this, jar](engine::TEngDConTrol*, engine::ShiftState, int, int) { DDrink1MouseMove(jar); };
        button->OnClick = [this, jar](engine::TEngDConTrol*, int, int) { DDrink1Click(jar); };
    }
    // Holds a reference to the field in DrinkState and reads it at each paint, so a later result
    // needs no new binding. The picture is first plus value: a player hand of 2 draws 347.
    const auto result = [](engine::TEngDButton* button, int32_t first, const uint8_t& value) {
        button->OnDirectPaint = [button, first, &value](engine::TEngDConTrol*, int32_t) {
            Draw(first + value, button->AbsoluteX(button->Left), button->AbsoluteY(button->Top));
        };
    };
    result(f.DPlayDrinkNpcNum, kNpcHand, DrinkState.DrinkNpcHand);
    result(f.DPlayDrinkPlayNum, kPlayerHand, DrinkState.DrinkPlayerHand);
    result(f.DPlayDrinkWhoWin, kVerdict, DrinkState.DrinkRoundResult);
}

void TPlayDrinkWindow::Close() { form_.DPlayDrink->SetVisible(false); }

bool TPlayDrinkWindow::Shown() const { return form_.DPlayDrink->Visible; }

// No jar can be picked until a hand is thrown, and the throw button stays away until one is
// chosen. DrinkJarsLeft must match the jar buttons: all six are shown and all six numbers are
// listed.
void TPlayDrinkWindow::Open() {
    TFrmDlg& f = form_;
    f.DPlayDrink->SetVisible(true);
    for (size_t jar = 0; jar < kDrinkJarCount; ++jar) JarButton(jar)->Visible = true;
    for (engine::TEngDButton* hand : {f.DPlayDrinkFist, f.DPlayDrinkScissors, f.DPlayDrinkCloth}) hand->Visible = true;
    ShowPlayDrinkImg(false);
    f.DPlayFist->Visible = false;
    TDrinkState& d = DrinkState;
    d.DrinkContestOver = d.DrinkResultShowing = d.DrinkJarPickEnabled = false;
    // A roulette of an earlier contest does not pick in this one.
    d.DrinkRouletteRunning = false;
    d.DrinkLevelShown = {0, 0};
    d.DrinkLevelPending = {0, 0};
    d.DrinkRoundResult = kDrinkNoResult;
    d.DrinkHandChoice = kDrinkNoHand;
    d.DrinkJarsLeft = {0, 1, 2, 3, 4, 5};
}

void TPlayDrinkWindow::ShowPlayDrinkImg(bool show) {
    for (engine::TEngDButton* picture : {form_.DPlayDrinkWhoWin, form_.DPlayDrinkNpcNum, form_.DPlayDrinkPlayNum})
        picture->Visible = show;
}

// Hides the jar and takes its number off the list together, so the roulette cannot choose a jar
// that is gone; a second call for the same jar changes nothing.
void TPlayDrinkWindow::TakeSelectedJar() {
    TDrinkState& d = DrinkState;
    if (engine::TEngDButton* button = JarButton(d.DrinkSelectedJar)) button->Visible = false;
    const auto left = std::find(d.DrinkJarsLeft.begin(), d.DrinkJarsLeft.end(), d.DrinkSelectedJar);
    if (left != d.DrinkJarsLeft.end()) d.DrinkJarsLeft.erase(left);
}

// The old command is cleared first, so a press beside the links leaves none red. x and y are
// screen points; LinkAt takes the window's corner off them.
void TPlayDrinkWindow::LinkMouseDown(const engine::TEngDConTrol& window, int32_t x, int32_t y) {
    texts_.PressedLinkCommand.clear();
    const int32_t L = window.AbsoluteX(window.Left), T = window.AbsoluteY(window.Top);
    if (const TClickPoint* link = texts_.LinkAt(L, T, x, y)) texts_.PressedLinkCommand = link->command;
}

void TPlayDrinkWindow::LinkClick(const engine::TEngDConTrol& window, int32_t x, int32_t y) {
    const int32_t L = window.AbsoluteX(window.Left), T = window.AbsoluteY(window.Top);
    const TClickPoint* link = texts_.LinkAt(L, T, x, y);
    if (!link || !frmMain) return;
    // The choice replaces the texts and their links: the command is copied first.
    const std::string command = link->command;
    frmMain->DrinkArea().SendDrinkChoice(Merchant.CurrentNpcId, command);
}

bool TPlayDrinkWindow::DrawTexts(const engine::TEngDConTrol& window, int32_t upperX, int32_t upperY, int32_t lowerX,
                                 int32_t lowerY) {
    const int32_t L = window.AbsoluteX(window.Left), T = window.AbsoluteY(window.Top);
    // If the upper text asks to hide the window, the lower one is not drawn and keeps its Relayout
    // for a later drawing.
    return DrawDrinkText(texts_, texts_.Upper, L, T, upperX, upperY, *canvas_) &&
           DrawDrinkText(texts_, texts_.Lower, L, T, lowerX, lowerY, *canvas_);
}

// Side 0 is the NPC and side 1 the player, while DrinkAnimKind counts them as 1 and 2 and uses 0
// for nobody drinking. The pending level sets the length of the drink: 95 plays to frame 15, 40 to
// frame 11. After the long drink the counter stands at 15, so a drunk side holds picture drinkBase
// + 14.
void TPlayDrinkWindow::DrawSide(size_t side, int32_t y, int32_t portrait, int32_t drinkBase) {
    TDrinkState& d = DrinkState;
    const engine::TEngDWindow& w = *form_.DPlayDrink;
    const int32_t L = w.AbsoluteX(w.Left), T = w.AbsoluteY(w.Top);
    const uint8_t drinker = side == 0 ? 1 : 2;
    if (d.DrinkLevelShown[side] <= kDrunkLevel) Draw(portrait, L + kFaceX, T + y);
    if (d.DrinkAnimKind == drinker) {
        StepDrinkAnimation(side, d.DrinkLevelPending[side] > kDrunkLevel ? kLongDrink : kShortDrink, sys::TickMs());
        Draw(drinkBase + d.DrinkAnimFrame, L + kFaceX, T + y);
    }
    // A drunk side stays on its last drinking frame.
    if (d.DrinkLevelShown[side] > kDrunkLevel) Draw(drinkBase + d.DrinkAnimFrame - 1, L + kFaceX, T + y);
}

void TPlayDrinkWindow::DPlayDrinkDirectPaint() {
    TFrmDlg& f = form_;
    const engine::TEngDWindow& w = *f.DPlayDrink;
    const int32_t L = w.AbsoluteX(w.Left), T = w.AbsoluteY(w.Top);
    TDrinkState& d = DrinkState;
    const uint32_t now = sys::TickMs();
    DrawControlPicture(w);
    DrawSide(0, kNpcY, kNpcPortrait + d.DrinkNpcLook, NpcDrinkBase());
    const bool female = PlayerFemale();
    DrawSide(1, kPlayerY, female ? kPlayerFemale : kPlayerMale, female ? kPlayerDrinkFemale : kPlayerDrinkMale);
    DrawDrunkBar(d.DrinkLevelShown[0], L + kBarX, T + kNpcBarY);
    DrawDrunkBar(d.DrinkLevelShown[1], L + kBarX, T + kPlayerBarY);
    DrawNameCentred(d.DrinkNpcName, L, T, kNpcBarY);
    DrawNameCentred(frmMain ? frmMain->CharName : std::string(), L, T, kPlayerBarY);
    Draw(kHandFist, L + 395, T + 240);
    Draw(kHandScissors, L + 351, T + 250);
    Draw(kHandCloth, L + 342, T + 294);
    // The test also guards the array below: only hands 0 to 2 may index it. DrinkHandBlink flips
    // between 0 and 1, so pictures 361 and 362 alternate over the chosen hand.
    if (!d.DrinkContestOver && d.DrinkHandChoice <= 2) {
        if (Elapsed(d.DrinkHandBlinkTick, now, kBlinkStepMs)) d.DrinkHandBlink = 1 - d.DrinkHandBlink;
        const std::array<engine::TEngDButton*, 3> hands{f.DPlayDrinkFist, f.DPlayDrinkScissors, f.DPlayDrinkCloth};
        const engine::TEngDButton* hand = hands[d.DrinkHandChoice];
        Draw(kHandBlink + d.DrinkHandBlink, hand->AbsoluteX(hand->Left), hand->AbsoluteY(hand->Top), charwin::kAdd);
    }
    if (!d.DrinkResultShowing) {
        if (!DrawTexts(w, kUpperX, kUpperY, kLowerX, kLowerY)) Close();
        return;
    }
    DPlayGameNum();
    const engine::TEngEIImages* hand = charwin::Picture(LibSlot::Prguse2, kPlayerHand);
    // The two hands move towards each other: one from the left edge, the other from the right
    // edge, set in by its picture's width and the same slide.
    f.DPlayDrinkNpcNum->Left = d.DrinkSlide;
    f.DPlayDrinkPlayNum->Left = w.Width - (hand ? hand->Width : 0) - d.DrinkSlide;
}

void TPlayDrinkWindow::DPlayGameNum() {
    TDrinkState& d = DrinkState;
    if (!Elapsed(d.DrinkSlideTick, sys::TickMs(), kSlideStepMs)) return;
    if (d.DrinkSlide < kSlideEnd) d.DrinkSlide += kSlideStep;
    else ++d.DrinkSlideHold;
    if (d.DrinkSlideHold <= kHoldSteps) return;
    d.DrinkResultShowing = false;
    ShowPlayDrinkImg(false);
    if (d.DrinkRoundResult != 1 || d.DrinkJarsLeft.empty()) return;
    // The answer of random_ is capped at the last index. The picked jar leaves the list at once,
    // though its button stays until the roulette ends.
    const size_t pick = std::min(random_(d.DrinkJarsLeft.size()), d.DrinkJarsLeft.size() - 1);
    d.DrinkRouletteTarget = d.DrinkJarsLeft[pick];
    d.DrinkJarsLeft.erase(d.DrinkJarsLeft.begin() + std::ptrdiff_t(pick));
    d.DrinkRouletteRunning = true;
    // The step counts before it looks, so -1 makes jar 0 the first one lit.
    d.DrinkRoulettePos = -1;
    d.DrinkRouletteLap = 0;
}

// Each jar's paint calls this, but the shared tick lets only one call per 150 ms through. Position
// and lap start at -1 and 0; lap 2 begins with the 13th step, so target 3 is reached at the 16th,
// after more than 2400 ms. Jars already taken cost a step like the others.
void TPlayDrinkWindow::StepDrinkRoulette() {
    TDrinkState& d = DrinkState;
    if (!d.DrinkRouletteRunning || !Elapsed(d.DrinkRouletteTick, sys::TickMs(), kRouletteStepMs)) return;
    if (++d.DrinkRoulettePos > int32_t(kDrinkJarCount) - 1) {
        d.DrinkRoulettePos = 0;
        ++d.DrinkRouletteLap;
    }
    if (d.DrinkRouletteLap != kRouletteLaps || d.DrinkRoulettePos != d.DrinkRouletteTarget) return;
    if (engine::TEngDButton* jar = JarButton(d.DrinkRouletteTarget)) jar->Visible = false;
    d.DrinkRouletteRunning = false;
    if (frmMain) frmMain->DrinkArea().SendDrinkTarget(Merchant.CurrentNpcId, 0, 0);
}

// Jars set their own hover flag and never clear it; a move over the window itself puts all of them
// out.
void TPlayDrinkWindow::DPlayDrinkMouseMove() { jarHover_.fill(false); }

void TPlayDrinkWindow::DPlayDrinkCloseClick() { Close(); }

void TPlayDrinkWindow::DPlayDrinkFistClick(int32_t hand) {
    const TDrinkState& d = DrinkState;
    if (d.DrinkResultShowing || d.DrinkRouletteRunning) return;
    // After a result of 0 a new hand has to wait until DrinkWinSettled is set.
    if (d.DrinkRoundResult == 0 && !d.DrinkWinSettled) return;
    DrinkState.DrinkHandChoice = uint8_t(hand);
    form_.DPlayFist->Visible = true;
}

// Hiding the button stops a second throw until a hand is chosen again, and the choice is within 0
// to 2 because DPlayDrinkFistClick stores it just before it shows the button.
void TPlayDrinkWindow::DPlayFistClick() {
    if (frmMain) frmMain->DrinkArea().SendPlayFist(Merchant.CurrentNpcId, DrinkState.DrinkHandChoice);
    DrinkState.DrinkJarPickEnabled = true;
    form_.DPlayFist->Visible = false;
}

// Until a throw has enabled the jars they are drawn plain, whatever the pointer does. During the
// roulette the light follows its position, otherwise the jar selected last.
void TPlayDrinkWindow::DDrink1DirectPaint(size_t jar) {
    StepDrinkRoulette();
    const TDrinkState& d = DrinkState;
    const engine::TEngDButton* button = JarButton(jar);
    const int32_t x = button->AbsoluteX(button->Left), y = button->AbsoluteY(button->Top);
    if (!d.DrinkJarPickEnabled) {
        Draw(kJar, x, y);
        return;
    }
    Draw(jarHover_[jar] ? kJarLit : kJar, x, y);
    const bool lit = d.DrinkRouletteRunning ? d.DrinkRoulettePos == int32_t(jar) : d.DrinkSelectedJar == jar;
    if (lit) Draw(kJarLit, x, y);
}

void TPlayDrinkWindow::DDrink1MouseMove(size_t jar) {
    const TDrinkState& d = DrinkState;
    if (!d.DrinkResultShowing && !d.DrinkRouletteRunning) jarHover_[jar] = true;
}

// A click only marks the jar and asks the question; the jar's button stays until TakeSelectedJar
// hides it.
void TPlayDrinkWindow::DDrink1Click(size_t jar) {
    TDrinkState& d = DrinkState;
    if (d.DrinkResultShowing || d.DrinkRouletteRunning || !d.DrinkJarPickEnabled) return;
    d.DrinkSelectedJar = uint8_t(jar);
    if (frmMain) frmMain->DrinkArea().ShowDrinkText(Merchant.CurrentNpcId, 2, JarQuestion());
}

}  // namespace vq
