#pragma once
// Opening a web address in the user's browser. Only http and https addresses are opened, never a
// file, a program or another kind of address; the address goes to xdg-open as one argument, without a
// shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vq::os {

// True for "http://" or "https://" (any letter case) followed by a host, with no blank or control
// byte anywhere.
bool IsWebAddress(std::string_view url);

// Starts a program with the given arguments (the first is the program, looked up on the path) and
// does not wait for it; false when it could not be started. Tests replace it.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;
void SetProgramStarter(ProgramStarter starter);  // nullptr restores the real one

// Opens a web address in the user's browser; false, and nothing started, for any other text.
bool OpenUrl(std::string_view url);

}  // namespace vq::os
