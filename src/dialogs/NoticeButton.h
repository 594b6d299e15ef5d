#pragma once
// The small notice buttons of other players' requests (trade, wager): shown by the request's message,
// blinking once a second, and hidden by their own painter in the first frame more than 15000 ms after
// the message.
#include <cstdint>
#include <string>

namespace vq::engine {
class TEngDButton;
}

namespace vq {

inline constexpr uint32_t kNoticeLifeMs = 15000;

// Whether a notice shown at shownTick has run out (exactly 15000 ms later it still stands).
constexpr bool NoticeExpired(uint32_t shownTick, uint32_t now) { return now - shownTick > kNoticeLifeMs; }
// The lit half of the once-a-second blink: the first 501 ms of every second.
constexpr bool NoticeBlinkLit(uint32_t now) { return now % 1000 <= 500; }

// One frame of a notice button: once expired, empties the asking player's name and hides the button
// (the frame is still drawn); then the button's picture (the one after it while lit; without one, its
// plain face, glowing while lit) and its caption in white, centred on the button's Left + 46 at Top + 5
// while pressed, a pixel left and up otherwise.
void PaintNoticeButton(engine::TEngDButton& button, const std::string& gbkCaption, std::string& askerName,
                       uint32_t shownTick, uint32_t now);

}  // namespace vq
