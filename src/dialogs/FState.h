#pragma once
// The dialog form: owner of every engine-drawn window of the game, from the login stage to the last
// in-game dialog. It is never shown itself; its controls form one tree under DBackground, the only
// window the window manager knows, which paints them every frame and routes the input to them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngVorn3WinCtl.h"

namespace vq::forms {
class Form;
}

namespace vq {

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

class TFrmDlg {
public:
    // Makes every control with its drawing parent and start state, builds the child lists and sets
    // the form's data.
    TFrmDlg();
    ~TFrmDlg();
    TFrmDlg(const TFrmDlg&) = delete;
    TFrmDlg& operator=(const TFrmDlg&) = delete;

    // The controls, by name (tests and diagnostics); nullptr for an unknown name.
    engine::TEngDConTrol* ControlByName(std::string_view name) const;
    size_t ControlCount() const { return controls_.size(); }

    // Places the controls for the drawing area (ScreenWidth x ScreenHeight); once, before the engine
    // starts.
    void LayoutGameDialogs();
    // Gives every control its pictures, places the login-stage windows and registers DBackground
    // as the one window of the window manager; once, when the engine has started.
    void AssignControlImages();

    // The modal message box; runs frames until it closes and answers one of MessageBoxResult.
    int ShowMessageBox(const std::string& gbkText, int buttons);
    // Tests answer the message box in its place: the text and buttons asked, the result given.
    std::function<int(const std::string& gbkText, int buttons)> MessageBoxAnswerer;
    // Closes the NPC's dialog windows.
    void CloseNpcDialogs() {}

    // The click sound of every button.
    void DLoginNewClickSound(engine::TEngDConTrol* sender, engine::TClickSound sound);

    // Character selection (FStateSelChr.cpp): the selection and create-character windows.
    void DscSelect1Click(engine::TEngDConTrol* sender);
    void DscSelect1DirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DSelectChrMouseMove(engine::TEngDConTrol* sender, engine::ShiftState shift, int x, int y);
    void DccCloseClick(engine::TEngDConTrol* sender);
    void DccCloseDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    void DccReservedDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode);
    // Closes the recover window and forgets the erased characters.
    void btnRecvChrCloseClick();

    // The controls, each under its name, typed by kind.
#define DLG_WINDOW(name, parent, state) engine::TEngDWindow* name = nullptr;
#define DLG_BUTTON(name, parent, state) engine::TEngDButton* name = nullptr;
#define DLG_GRID(name, parent, state) engine::TEngDGrid* name = nullptr;
#include "dialogs/FStateControls.def"

    // Native edits hidden while a modal engine dialog is open.
    std::vector<forms::Form*> HiddenEdits;

    // Message box: style and dice are one-shot settings for the next box.
    int32_t MsgDlgStyle = 1;
    std::string MsgDlgText;
    int32_t MsgDlgTextX = 0;
    int32_t MsgDlgTextY = 0;
    std::string MsgDlgInput;
    int32_t DiceCount = 0;
    std::array<TDieRoll, 10> DiceRolls{};
    bool DiceRolling = false;
    bool DiceDoneSent = false;
    int32_t DiceDoneCount = 0;

    // Blink state of the HUD painters.
    int32_t Blink500 = 0;
    int32_t Blink200 = 0;
    uint32_t Blink500Tick = 0;
    uint32_t Blink200Tick = 0;

private:
    enum StartState : uint8_t { kShown = 0, kHidden = 1, kFloating = 2 };
    template <class T>
    T* Make(const char* name, engine::TEngDConTrol* parent, int state);
    void FormCreate();
    void BindSelectChrHandlers();

    struct NamedControl {
        const char* name;
        std::unique_ptr<engine::TEngDConTrol> control;
    };
    std::vector<NamedControl> controls_;
};

// The one dialog form (nullptr before its creation and after its destruction).
extern TFrmDlg* FrmDlg;

}  // namespace vq
