/*
 * Maps slot numbers to picture files and caches the loaded pictures. Picture does the work on each
 * request: it sweeps long-unused slots when a sweep is due, stamps the requested slot, and loads
 * its file if the slot holds no picture. A failed load still fills the slot, so the file is not
 * tried again until a sweep empties it. There is no background sweep: without requests nothing is
 * dropped.
 */
#include "core/UiImages.h"

#include <exception>
#include <iterator>

#include "core/DebugLog.h"
#include "platform/sys/Clock.h"

namespace vq {

namespace {

constexpr uint32_t kSweepEveryMs = 10000;
constexpr uint32_t kUnusedForMs = 600000;
// Compared as a whole pixel, alpha included, so near-black shades and black that is not fully
// opaque stay as they are.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Slots that are never swept.
bool Kept(int index) { return index == 31 || index == 32 || index == 34 || index == 36; }

}  // namespace

std::string TUiImages::SlotFile(int index) {
    static const char* const kUi[] = {
        "HeroStatusWindow", "BookBkgnd", "BookCloseDown", "BookCloseNormal", "BookNextPageDown",
        "BookNextPageNormal", "BookPrevPageDown", "BookPrevPageNormal",
    };
    if (index >= 0 && index <= 7) return std::string(".\\Data\\Ui\\") + kUi[index] + ".uib";
    // The file number restarts at 1: slot 8 gives 1.uib and slot 12 gives 5.uib. Slots 15 to 19
    // vary the folder instead, from Books\2 to Books\6.
    if (index >= 8 && index <= 12) return ".\\Data\\Books\\1\\" + std::to_string(index - 7) + ".uib";
    if (index == 13) return ".\\Data\\Books\\1\\CommandDown.uib";
    if (index == 14) return ".\\Data\\Books\\1\\CommandNormal.uib";
    if (index >= 15 && index <= 19) return ".\\Data\\Books\\" + std::to_string(index - 13) + "\\1.uib";
    // Slots 20 to 33; an empty name is a slot without a file.
    static const char* const kNamed[] = {
        ".\\Data\\Minimap\\301.mmap",       ".\\Data\\Ui\\vigourbar1.uib",       ".\\Data\\Ui\\vigourbar2.uib",
        ".\\Data\\Ui\\BuyLingfuDown.uib",    ".\\Data\\Ui\\BuyLingfuNormal.uib",  ".\\Data\\Minimap\\302.mmap",
        ".\\Data\\Minimap\\303.mmap",        ".\\Data\\Minimap\\304.mmap",        ".\\Data\\Minimap\\306.mmap",
        ".\\Data\\Ui\\StateWindowHuman.uib", ".\\Data\\Ui\\StateWindowHero.uib",  "",
        "",                                  ".\\Data\\Ui\\GloryButton.uib",
    };
    constexpr int kFirstNamed = 20;
    if (index >= kFirstNamed && index < kFirstNamed + static_cast<int>(std::size(kNamed))) {
        return kNamed[index - kFirstNamed];
    }
    // Slot 37 gives 307.mmap and the last slot, 53, gives 323.mmap. Slots 34 to 36 fall through to
    // the empty name.
    if (index >= 37 && index < kSlotCount) return ".\\Data\\Minimap\\" + std::to_string(index + 270) + ".mmap";
    return "";
}

// The cache owns the picture. A pointer kept by the caller dies once the slot has gone unrequested
// for over ten minutes and a later call sweeps it, so ask again for each use.
engine::TEngEIImages* TUiImages::Picture(int index) {
    if (index < 0 || index >= kSlotCount) return nullptr;
    const uint32_t now = sys::TickMs();
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. The sweep
    // comes before the slot is stamped, so a picture requested after a long pause may be dropped
    // and loaded afresh.
    if (now - lastSweep_ > kSweepEveryMs) Sweep(now);
    Slot& slot = slots_[size_t(index)];
    slot.tick = now;
    if (slot.picture) return slot.picture.get();
    slot.picture = std::make_unique<engine::TEngEIImages>();
    try {
        std::string file = SlotFile(index);
        if (!file.empty()) Load(file, *slot.picture);
    } catch (const std::exception&) {
        WriteDebugLog("UiImages");
    }
    return slot.picture.get();
}

void TUiImages::Sweep(uint32_t now) {
    lastSweep_ = now;
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = slots_[size_t(i)];
        if (slot.picture && !Kept(i) && now - slot.tick > kUnusedForMs) slot = Slot{};
    }
}

// Opaque black is the transparent colour of interface pictures.
void TUiImages::Load(const std::string& file, engine::TEngEIImages& picture) {
    engine::Ref<engine::ITexture> texture = engine_->Texture_FromFile(file, false);
    if (!texture) return;
    const int32_t width = texture->Width(false), height = texture->Height(false);
    // If the lock fails, the texture is still used, with its black left opaque.
    if (uint32_t* pixels = engine_->Texture_LockRect(texture.get(), false, 0, 0, 0, 0)) {
        for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
            if (pixels[i] == kOpaqueBlack) pixels[i] = 0;
        }
        engine_->Texture_UnlockRect(texture.get());
    }
    picture.SetTexture(texture.get(), width, height);
}

}  // namespace vq
