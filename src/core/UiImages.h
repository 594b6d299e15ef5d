#pragma once
// The interface pictures that are not in image libraries: one picture file per numbered slot,
// loaded on first use with its opaque black made transparent, and dropped after ten minutes without
// use. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngEIImage.h"

namespace vq {

class TUiImages {
public:
    static constexpr int kSlotCount = 54;

    // The engine that loads the pictures; it must outlive the cache.
    explicit TUiImages(engine::IEng* engine) : engine_(engine) {}

    // The slot's picture, or nullptr out of range. A slot without a file, or whose file did not
    // load, gives a picture without a texture.
    engine::TEngEIImages* Picture(int index);
    // The game path of a slot's file; "" for a slot without one.
    static std::string SlotFile(int index);

private:
    struct Slot {
        std::unique_ptr<engine::TEngEIImages> picture;
        uint32_t tick = 0;
    };
    void Sweep(uint32_t now);
    void Load(const std::string& file, engine::TEngEIImages& picture);

    engine::IEng* engine_;
    std::array<Slot, kSlotCount> slots_{};
    uint32_t lastSweep_ = 0;
};

}  // namespace vq
