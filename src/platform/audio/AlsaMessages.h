#pragma once
// ALSA writes its own error messages to standard error. While the sound output opens on a machine
// without a sound card, that is a screenful of lines for one missing card; while a HeldAlsaMessages
// lives they are held instead, and the last one can say why nothing opened. One at a time, on the
// thread that opens the output.
#include <string>

namespace vq::audio {

class HeldAlsaMessages {
public:
    HeldAlsaMessages();
    // ALSA prints its messages again.
    ~HeldAlsaMessages();
    HeldAlsaMessages(const HeldAlsaMessages&) = delete;
    HeldAlsaMessages& operator=(const HeldAlsaMessages&) = delete;

    // The last message held ("" when none came).
    std::string Last() const;
};

}  // namespace vq::audio
