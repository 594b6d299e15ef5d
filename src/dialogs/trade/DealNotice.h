#pragma once
// The notices of another player's request: the try-deal button dbtTryDeal (message 6045, answered with
// 1057) and the wager button dbtChallenge (message 6046, answered with 1059). Each blinks until it is
// clicked or runs out 15000 ms after its message; a click asks the player and, on OK, accepts.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class TDealArea;

// The longest asking player's name kept: a character's name.
inline constexpr size_t kNoticeNameMax = 14;

class TRequestNoticeWindow : public TDialogWindow {
public:
    // What one notice is made of: its button and where it stands, caption, the question around the
    // name, where its name and tick live, and the accepting request.
    struct Parts {
        engine::TEngDButton* TFrmDlg::*button;
        int left, top;
        const char8_t* caption;
        const char8_t* questionBefore;
        const char8_t* questionAfter;
        std::string* name;
        uint32_t* tick;
        void (TDealArea::*accept)(const std::string& name);
    };

    TRequestNoticeWindow(TFrmDlg& form, const Parts& parts) : TDialogWindow(form), parts_(parts) {}

    void Bind() override;
    void PlaceControls() override;
    void ResetForPlay() override;

    // The request's message: the button shows with the asking player's name, its 15000 ms restarted.
    void ShowNotice(const std::string& gbkName);
    bool Shown() const;
    // The question as the player reads it: the name exactly as it came, whatever it holds.
    std::string Question() const;
    void DirectPaint();
    // Asks the player about the request; an ended notice asks nothing.
    void Click();

private:
    engine::TEngDButton& Button() const;
    // The notice stands at its place, or beside an NPC's say text shown over that place, which it would
    // cover: right of it.
    void StandClearOfSayText();
    const Parts parts_;
};

class TDealNoticeWindow : public TRequestNoticeWindow {
public:
    explicit TDealNoticeWindow(TFrmDlg& form);
    void dbtTryDealDirectPaint() { DirectPaint(); }
    void dbtTryDealClick() { Click(); }
};

class TChallengeNoticeWindow : public TRequestNoticeWindow {
public:
    explicit TChallengeNoticeWindow(TFrmDlg& form);
    void dbtChallengeDirectPaint() { DirectPaint(); }
    void dbtChallengeClick() { Click(); }
};

}  // namespace vq
