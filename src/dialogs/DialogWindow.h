#pragma once
// The base of one in-game window. The dialog form owns the controls; a window class owns the handlers,
// painters and fields of one window over those controls. The form makes every window from its
// constructor, binds them once in a fixed order, resets them when play ends and closes the NPC-bound
// ones when the player leaves the NPC.
#include <memory>
#include <vector>

#include "dialogs/ControlTables.h"

namespace vq {

class TFrmDlg;

class TDialogWindow {
public:
    // Whether the window belongs to the NPC the player talks to (closed by TFrmDlg::CloseNpcDialogs).
    enum class NpcBinding : bool { Free, Bound };

    explicit TDialogWindow(TFrmDlg& form, NpcBinding binding = NpcBinding::Free) : form_(form), binding_(binding) {}
    virtual ~TDialogWindow() = default;
    TDialogWindow(const TDialogWindow&) = delete;
    TDialogWindow& operator=(const TDialogWindow&) = delete;

    // Wires the events of the window's controls; the form calls it once.
    virtual void Bind() = 0;
    // Places the window's controls for the drawing area (ApplyPlaces); the form calls it once, after
    // placing the controls no window owns.
    virtual void PlaceControls() {}
    // Appends the window's picture rows (ControlTables.h): every row of each of its controls, in the
    // order they apply (the standard libraries, then the skin). The form binds them after its own rows.
    virtual void AddPictures(std::vector<ImageRow>& /*rows*/) const {}
    // Leaving play: what the window drops or hides then.
    virtual void ResetForPlay() {}
    // Hides the window; an NPC-bound window is closed this way when the player leaves its NPC.
    virtual void Close() {}

    bool NpcBound() const { return binding_ == NpcBinding::Bound; }

protected:
    TFrmDlg& form_;

private:
    const NpcBinding binding_;
};

// The form's registry of windows: each bound once when added, kept in the order of adding, reset and
// closed in that order.
class TDialogWindows {
public:
    template <class W>
    W& Add(std::unique_ptr<W> window) {
        W& added = *window;
        windows_.push_back(std::move(window));
        added.Bind();
        return added;
    }
    // Leaving play: every window's ResetForPlay.
    void ResetForPlay() const;
    // The player left the NPC: every NPC-bound window closes.
    void CloseNpcBound() const;
    const std::vector<std::unique_ptr<TDialogWindow>>& All() const { return windows_; }

private:
    std::vector<std::unique_ptr<TDialogWindow>> windows_;
};

}  // namespace vq
