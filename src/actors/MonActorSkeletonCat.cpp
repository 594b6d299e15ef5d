// The cat monster's drawing, which the archers and guards share: the body, then the death overlay,
// the two code overlays the server gives with the creature, and the picture of a held spell.
//
// A code packs decimal digits: the frame count (v mod 100), the first picture ((v div 100) mod 10000)
// and above them the library and a mode digit, read differently by each overlay.
#include <string>

#include "actors/MonActorSkeleton.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"

namespace vq {

namespace {

constexpr uint32_t kOverlayFrameMs = 120;
constexpr int32_t kMillion = 1000000;

int32_t FramesOf(int32_t code) { return code % 100; }
int32_t FirstPictureOf(int32_t code) { return (code / 100) % 10000; }
// The library of the code overlays (two digits above the first picture) and their mode digit.
int32_t OverlayLibraryOf(int32_t code) { return (code / kMillion) % 100; }
int32_t OverlayModeOf(int32_t code) { return code / (100 * kMillion); }

// Picture `index` of the library the server names by number; none for a number it does not know.
void FetchFromLibrary(TMonPicture& picture, int32_t library, int32_t index) {
    picture.Fetch(engine::LibraryById(library), index, "library " + std::to_string(library));
}

// Whether an overlay's frame is due to step; the tick is taken when it is.
bool OverlayFrameDue(uint32_t& tick) {
    const uint32_t now = sys::TickMs();
    if (now - tick <= kOverlayFrameMs) return false;
    tick = now;
    return true;
}

// The next frame of a looping overlay of `frames` frames (a count of 0 or less stays on frame 0).
void NextLoopFrame(int32_t& frame, int32_t frames) {
    if (++frame >= frames) frame = 0;
}

}  // namespace

void TCatMon::DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) {
    if (Dir > 7) return;
    ReloadWhenStale();
    DrawTimedEffect(x, y);
    DrawLoopFx(x, y);
    if (BodySurface) {
        DrawBody(x, y);
        DrawHpChangeWhenShown();
    }
    DrawDeathOverlay(x, y);
    if (Dead) return;
    DrawCodeOverlay1(x, y);
    DrawCodeOverlay3(x, y);
    DrawHeldSpell(x, y);
}

void TCatMon::DrawDeathOverlay(int32_t x, int32_t y) {
    if (Action != kActDie || !DeathFxOn) return;
    const int32_t code = Overlay1Code;
    const int32_t frames = FramesOf(code);
    // Mode 0 plays the overlay's own frames; any other mode follows the dying frames by direction.
    const int32_t mode = (code / kMillion) % 10;
    const int32_t index = FirstPictureOf(code) + (mode == 0 ? Overlay1Frame : CurrentFrame - StartFrame + Dir * frames);
    TMonPicture death;
    FetchFromLibrary(death, code / (10 * kMillion), index);
    OverlaySurface = death.Surface;
    DrawLayer(death, x, y);
    if (frames > 0 && OverlayFrameDue(Overlay1Tick)) {
        if (++Overlay1Frame >= frames) DeathFxOn = false;
    }
}

void TCatMon::DrawCodeOverlay1(int32_t x, int32_t y) {
    if (!Overlay1On) return;
    const int32_t code = Overlay1Code;
    if (OverlayModeOf(code) == 0) {
        FetchFromLibrary(Overlay, OverlayLibraryOf(code), FirstPictureOf(code) + Overlay1Frame);
        DrawLayer(Overlay, x, y);
    } else {
        // The picture follows the body frame; the effect picture holds it (see LoadSurface).
        DrawLayer({Effect.Surface, OverlayPX, OverlayPY}, x, y);
    }
    const int32_t frames = FramesOf(code);
    if (frames > 0 && OverlayFrameDue(Overlay1Tick)) NextLoopFrame(Overlay1Frame, frames);
}

void TCatMon::DrawCodeOverlay3(int32_t x, int32_t y) {
    if (!Overlay3On) return;
    const int32_t code = Overlay3Code;
    // The mode digit counts the pictures of one direction.
    FetchFromLibrary(Overlay, OverlayLibraryOf(code), FirstPictureOf(code) + Overlay3Frame + Dir * OverlayModeOf(code));
    DrawLayer(Overlay, x, y);
    if (OverlayFrameDue(Overlay3Tick)) NextLoopFrame(Overlay3Frame, FramesOf(code));
}

void TCatMon::DrawHeldSpell(int32_t x, int32_t y) {
    if (!Casting || HeldEffect == 0) return;
    const int32_t perDir = FramesOf(HeldEffect);
    const int32_t first = FirstPictureOf(HeldEffect);
    const int32_t index = first + CurrentFrame - StartFrame + Dir * perDir;
    if (index < first || index > first + 8 * perDir) return;
    FetchFromLibrary(Overlay, HeldEffect / (10 * kMillion), index);
    DrawLayer(Overlay, x, y);
}

}  // namespace vq
