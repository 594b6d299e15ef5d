#pragma once
// The standard message box the program shows before its own windows can (a fatal start-up error).
#include <functional>
#include <string>

namespace vq::window {

// Shows a modal error box with an OK button (the desktop's own); without a display the text goes to
// standard error.
void ShowErrorBox(const std::string& gbkText);

// Replaces how the box is shown (tests record the text); nullptr restores the desktop box.
void SetErrorBoxHandler(std::function<void(const std::string& gbkText)> handler);

}  // namespace vq::window
