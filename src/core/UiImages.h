#pragma once
// The interface pictures that are not in image libraries: one picture file per numbered slot,
// loaded on first use with its opaque black made transparent, and dropped after ten minutes without
// use. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Eng.h"

namespace vq {

class TUiImages {
public:
    static constexpr int kSlotCount = 54;

    // The engine that loads the pictures; it must outlive the cache.
    explicit TUiImages(engine::IEng* engine) : engine_(engine) {}

    // The slot's picture, or nullptr for a slot out of range, without a file or whose file did not load.
    engine::ITexture* Picture(int index);
    // The game path of a slot's file; "" for a slot without one.
    static std::string SlotFile(int index);

private:
    struct Slot {
        bool made = false;
        engine::Ref<engine::ITexture> texture;
        uint32_t tick = 0;
    };
    void Sweep(uint32_t now);
    engine::Ref<engine::ITexture> Load(const std::string& file);

    engine::IEng* engine_;
    std::array<Slot, kSlotCount> slots_{};
    uint32_t lastSweep_ = 0;
};

}  // namespace vq
