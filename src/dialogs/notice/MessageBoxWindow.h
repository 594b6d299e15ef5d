#pragma once
// The modal message box DMsgDlg: a text with its answer buttons, optionally a one-line input laid over
// it, or the dice the server rolled. Show runs frames of the game until the box is answered.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/DialogWindow.h"
#include "platform/window/WindowEvent.h"

namespace vq {

namespace engine {
class TEngDButton;
class TEngDConTrol;
class TEngZvImages;
}

// Buttons of the message box, combined as bits.
enum MessageBoxButtons : int {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbInput = 16,  // adds a one-line text input
};

// Results of the message box.
enum MessageBoxResult : int {
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

// One die of the message box's dice animation.
struct TDieRoll {
    int32_t FinalFace = 0;  // the face the server rolled
    int32_t Face = 0;       // the picture shown now
    int32_t X = 0;          // place inside the box, set every frame
    int32_t Y = 0;
    int32_t Step = 0;
    int32_t StepLimit = 0;
    uint32_t LastStepTick = 0;
};

class TMessageBoxWindow : public TDialogWindow {
public:
    static constexpr int kMaxDice = 10;

    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;

    // The modal box; runs frames until it closes and answers one of MessageBoxResult.
    int Show(const std::string& gbkText, int buttons);

    // The four answer buttons: the result of the button, then the box closes.
    void DMsgDlgOkClick(engine::TEngDConTrol* sender);
    void DbtCloseMsgDlgClick();
    // Enter answers a box with a single way to agree; nothing while the quit question is open.
    void DMsgDlgKeyDown(uint16_t& key, window::ShiftState shift);
    void DMsgDlgDirectPaint();
    void DMsgDlgCancelDirectPaint(engine::TEngDConTrol* sender);
    bool IsOpen() const { return box_.open; }
    // The dice of the open box as they are drawn now.
    const std::array<TDieRoll, kMaxDice>& RollingDice() const { return box_.dice; }

    // Tests: when set, Show hands the text and buttons to this and answers its result without opening
    // the box.
    std::function<int(const std::string& gbkText, int buttons)> Answerer;

    // Style and dice are one-shot settings for the next box. The caller sets MsgDlgStyle, DiceCount and
    // each die's FinalFace in DiceRolls before the call; the box that opens takes them and runs on its
    // own copy, so that settings made for another box while one is open never change the open one.
    int32_t MsgDlgStyle = 1;
    std::string MsgDlgText;
    int32_t MsgDlgTextX = 0;
    int32_t MsgDlgTextY = 0;
    std::string MsgDlgInput;  // what was typed in the last box with a text input
    int32_t DiceCount = 0;
    std::array<TDieRoll, kMaxDice> DiceRolls{};
    bool DiceRolling = false;

    // The libraries the box draws from: the skin (its frames, pictures 102..104) and the item pictures
    // (the dice, 375 + face), taken from the library set-up when the box is bound. A missing one leaves
    // the frame as it was, or draws no dice.
    struct Libraries {
        engine::TEngZvImages* skin = nullptr;
        engine::TEngZvImages* items = nullptr;
    };
    Libraries Libs;

private:
    // What the open box runs with: taken from the one-shot settings when it opens.
    struct OpenBox {
        bool open = false;
        int diceCount = 0;
        std::array<TDieRoll, kMaxDice> dice{};
        bool diceDoneSent = false;  // request 1076 has gone out for this box
        int diceDoneCount = 0;      // finished-die checks before it
    };

    // Frame picture, size and text origin of a style, and where its button row starts.
    void ApplyStyle(int style, int& rowLeft, int& rowTop);
    void PlaceButtons(int buttons, int rowLeft, int rowTop);
    void ShowInput();
    void AdvanceDice();
    // Hides the box with a result.
    void CloseWith(int result);

    std::array<engine::TEngDButton*, 4> AnswerButtons() const;  // OK, Yes, Cancel, No

    OpenBox box_;
};

}  // namespace vq
