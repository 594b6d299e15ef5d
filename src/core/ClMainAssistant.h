#pragma once
// The assistant area: the assistant window's toggle, which on closing stores the character's
// assistant settings (the shortcut keys the window assigns).
#include "core/MessageArea.h"

namespace vq {

class TAssistantArea : public TMessageArea {
public:
    explicit TAssistantArea(const AreaContext& context) : TMessageArea(context) {}

    // Shows or hides the assistant window; hiding it saves the character's assistant settings and
    // releases the keyboard focus.
    void OpenKivAssistant();
};

}  // namespace vq
