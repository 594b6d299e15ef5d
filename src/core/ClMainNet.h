#pragma once
// Cutting server frames ("#" payload "!") off received text.
#include <cstddef>
#include <string_view>

namespace vq {

enum class FrameCut {
    Frame,       // payload holds the text between "#" and "!"; pos is behind the "!"
    EmptyFrame,  // "#!"; pos is behind it
    NoFrame,     // no complete frame: pos is at the "#" of an unfinished one, or unchanged without any "#"
};

// Cuts the next frame of text from pos on; text before the frame's "#" is passed over.
FrameCut CutNextFrame(std::string_view text, size_t& pos, std::string_view& payload);

}  // namespace vq
