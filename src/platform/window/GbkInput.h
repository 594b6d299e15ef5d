#pragma once
// Text arriving from the desktop (typed, composed by an input method, or on the clipboard) is UTF-8;
// the program wants GBK characters.
#include <string>
#include <string_view>
#include <vector>

namespace vq::window {

// The characters of a UTF-8 text, each as GBK bytes (one byte, or a lead byte and a trail byte).
// Characters that have no GBK code, and broken UTF-8 sequences, are left out.
std::vector<std::string> Utf8ToGbkCharacters(std::string_view utf8);

}  // namespace vq::window
