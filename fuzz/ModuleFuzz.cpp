// Tracker modules from hostile bytes: what passes the signature check goes to the decoder, plays
// for a while and moves to its last order, when the decoder keeps it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/ModuleMusic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto music = vq::audio::ModuleMusic::FromMemory({data, size});
    if (!music) return 0;
    std::vector<int16_t> out(2 * 1024);
    for (int i = 0; i < 8 && music->Read(out.data(), 1024); ++i) {
    }
    // A header may announce more orders than the decoder keeps: the move then answers false. A move
    // that is made never lands past the music's end.
    if (music->MoveTo(music->Header().orders - 1, 1) && music->FramePosition() > music->Length() + 64)
        __builtin_trap();
    return 0;
}
