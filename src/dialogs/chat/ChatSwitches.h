#pragma once
// The chat buttons of the bottom bar that open no window: the three chat switches (public chat,
// whispers and guild chat refused; hidden at start) and the help button. Each switch flips its flag,
// shows it and tells the chat board or the server.
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDButton;
}

class TChatSwitches : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;

    void RefusePublicChatClick();
    void RefuseWHISPERClick();
    void RefuseguildClick();

    bool PublicChatRefused = false;
    bool WhispersRefused = true;
    bool GuildChatRefused = true;

private:
    // A switch the server keeps: it shows the state before the click, moves to its place, flips and
    // asks the server.
    void FlipServerSwitch(engine::TEngDButton& button, bool& refused, int picture, int top,
                          const std::string& command);
};

}  // namespace vq
