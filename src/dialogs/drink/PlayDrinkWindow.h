#pragma once
// The drinking contest DPlayDrink: the player throws a hand against the NPC, the winner of a throw
// picks one of six jars for one side to drink, and two bars show how drunk each side is. The server
// runs the game (core/ClMainDrink.cpp); the window draws, animates, lets the player choose and sends
// the choices. It also keeps the two texts that it shares with the invitation window. Its state lives
// in DrinkState (world/MShareDrink.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "dialogs/DialogWindow.h"
#include "dialogs/drink/DrinkText.h"

namespace vq::engine {
class TEngDButton;
class TEngDConTrol;
}

namespace vq {

class TNpcTextCanvas;

// One step of the drinking animation (every 150 ms): when the frame reaches endFrame the animation
// stops and side (0 the NPC, 1 the player) shows its received drunkenness.
void StepDrinkAnimation(size_t side, int32_t endFrame, uint32_t now);
// The NPC's drinking picture base of its look.
int32_t NpcDrinkBase();

class TPlayDrinkWindow : public TDialogWindow {
public:
    // The first NPC portrait in the Prguse2 library (the drinking NPC's look is added).
    static constexpr int32_t kNpcPortrait = 342;
    explicit TPlayDrinkWindow(TFrmDlg& form);

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Close(); }
    // Hidden; nothing is sent.
    void Close() override;

    // Message 20079 with Tag 1: shown with a fresh contest.
    void Open();
    bool Shown() const;
    // The three result pictures shown or hidden.
    void ShowPlayDrinkImg(bool show);
    // The picked jar was taken off the table: its button hides and it leaves the jars left.
    void TakeSelectedJar();

    TDrinkTexts& Texts() { return texts_; }
    // The pick of the NPC's roulette: an index below count.
    void SetRandomSource(std::function<size_t(size_t count)> source) { random_ = std::move(source); }
    void UseCanvas(TNpcTextCanvas& canvas) { canvas_ = &canvas; }

    // The links of the drinking texts in a window at its screen corner: pressed, released, clicked.
    void LinkMouseDown(const engine::TEngDConTrol& window, int32_t x, int32_t y);
    void LinkMouseUp() { texts_.PressedLinkCommand.clear(); }
    void LinkClick(const engine::TEngDConTrol& window, int32_t x, int32_t y);
    // Draws both texts for a window at its corner with the text origins given; false when a text asks
    // to hide the window.
    bool DrawTexts(const engine::TEngDConTrol& window, int32_t upperX, int32_t upperY, int32_t lowerX, int32_t lowerY);

    void DPlayDrinkDirectPaint();
    void DPlayDrinkMouseMove();
    void DPlayDrinkCloseClick();
    void DPlayDrinkFistClick(int32_t hand);
    void DPlayFistClick();
    void DDrink1DirectPaint(size_t jar);
    void DDrink1MouseMove(size_t jar);
    void DDrink1Click(size_t jar);
    // One step of the result show and one of the NPC's roulette.
    void DPlayGameNum();
    void StepDrinkRoulette();

private:
    engine::TEngDButton* JarButton(size_t jar) const;
    void DrawSide(size_t side, int32_t y, int32_t portrait, int32_t drinkBase);

    TDrinkTexts texts_;
    std::array<bool, 6> jarHover_{};
    std::function<size_t(size_t)> random_;
    TNpcTextCanvas* canvas_;
};

}  // namespace vq
