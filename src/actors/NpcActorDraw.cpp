// An NPC's pictures and drawing: the body of its appearance (or the special animation's two pictures),
// the effect layer, the looping code overlays, the appearance-64 extra and the head mark.
#include <cstdint>
#include <exception>
#include <string>

#include "actors/ActorPictures.h"
#include "actors/NpcActor.h"
#include "core/DebugLog.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int32_t kLightMode = 100;
constexpr int32_t kPlainMode = 2;
constexpr uint8_t kOpaque = 255;
constexpr uint32_t kReloadMs = 60000;
constexpr uint32_t kNpcOverlayFrameMs = 120;
constexpr uint32_t kMarkFrameMs = 100;
constexpr int32_t kExtraPictureStep = 79;  // the special animation's second picture follows its first
constexpr uint16_t kFlashingLook = 64;

// A missing picture or drawing device draws nothing, so callers may pass a failed fetch straight
// on.
void Draw(engine::TEngEIImages* picture, int32_t x, int32_t y, int32_t mode) {
    if (picture && ImageDraw) ImageDraw->DrawImage(picture, x, y, mode, kOpaque);
}

// The appearances whose effect layer takes its pictures from the NPC library.
bool HasLayerPictures(uint16_t a) {
    // An appearance that starts a layer in NpcActor.cpp must be listed here too, or the layer
    // steps without its pictures being fetched.
    return a == 33 || a == 34 || AppearanceBetween(a, 42, 47) || a == 51 || a == 52 || a == 61 || a == 65 || a == 66 ||
           AppearanceBetween(a, 70, 75) || AppearanceBetween(a, 90, 92);
}

// Where the effect-only NPCs' layer pictures sit against their offsets.
struct LayerShift {
    int32_t x;
    int32_t y;
};
// Indexed by appearance - 42, so the table needs one entry for each of 42..47, in order.
// Appearance 45 takes {6, 12}.
constexpr LayerShift kEffectOnlyShifts[] = {{71, 5}, {71, 37}, {7, 12}, {6, 12}, {7, 12}, {8, 12}};  // 42..47

// A code overlay's parts: frames, first picture and library number; codes of 10^8 and more are not
// drawn.
struct OverlayCode {
    int32_t frames;
    int32_t first;
    int32_t library;
    bool drawn;
};
OverlayCode SplitOverlayCode(int32_t code) {
    // Code 12345678 splits into 78 frames, first picture 3456 and library 12. With one more digit
    // in front, as in 112345678, the parts are the same but drawn is false.
    return {code % 100, (code / 100) % 10000, (code / 1000000) % 100, code / 100000000 == 0};
}

}  // namespace

void TNpcActor::LoadSurface() {
    engine::TEngZvImages* npc = ImageLibrary(LibSlot::Npc);
    if (CurrentFrame < 0) {
        // No frames yet (or no table for the appearance): nothing from the frame table shows.
        BodySurface = nullptr;
    } else if (Appearance == kSpecialLook && SpecialAnim) {
        // BodyBase is left out, because the special animation's frames are already library picture
        // numbers.
        BodySurface = FetchActorPicture(npc, CurrentFrame, BodyPX, BodyPY, "Data\\Npc");
        if (ExtraShown) {
            // At frame 4297 this is picture 4376, and both pictures then advance together.
            ExtraSurface = FetchActorPicture(npc, CurrentFrame + kExtraPictureStep, ExtraPX, ExtraPY, "Data\\Npc");
        }
    } else {
        const bool second = Appearance == 48 || Appearance == 50;
        BodySurface = FetchActorPicture(ImageLibrary(second ? LibSlot::VqDataNpc : LibSlot::Npc), BodyBase + CurrentFrame,
                                        BodyPX, BodyPY, second ? ".\\Vq\\Data\\Npc" : "Data\\Npc");
    }
    // This must stay below the branches above, which fetch a body for these appearances as well.
    if (AppearanceBetween(Appearance, 42, 47)) BodySurface = nullptr;
    if (EffectLayerOn && HasLayerPictures(Appearance)) {
        // The layer's frames share the body's base: frame 60 of appearance 52 is picture 4120 + 60
        // = 4180.
        FxSurface = FetchActorPicture(npc, BodyBase + EffectFrame, FxPX, FxPY, "Data\\Npc");
        if (AppearanceBetween(Appearance, 42, 47)) {
            const LayerShift& shift = kEffectOnlyShifts[Appearance - 42];
            // The correction belongs to the offsets of the picture just fetched. Adding it without
            // a fetch would move the layer further at each load.
            FxPX += shift.x;
            FxPY += shift.y;
        }
    }
}

// The frame and tick belong to the caller, so the two overlays run independently. They share one
// surface and one pair of offsets, which works because each is drawn before the next is fetched.
void TNpcActor::DrawCodeOverlay(bool on, int32_t code, int32_t& frame, uint32_t& tick, int32_t x, int32_t y) {
    if (!on) return;
    const OverlayCode parts = SplitOverlayCode(code);
    if (parts.drawn) {
        NpcOverlaySurface = FetchActorPicture(engine::LibraryById(parts.library), parts.first + frame, OverlayPX,
                                              OverlayPY, "library " + std::to_string(parts.library));
        Draw(NpcOverlaySurface, x + OverlayPX + ShiftX, y + OverlayPY + ShiftY, kLightMode);
    }
    const uint32_t now = sys::TickMs();
    // The frame steps after drawing, and also for codes that are not drawn. A frame count of 0
    // never steps, so the overlay stays on one picture.
    if (now - tick > kNpcOverlayFrameMs && parts.frames > 0) {
        if (++frame >= parts.frames) frame = 0;
        tick = now;
    }
}

void TNpcActor::DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) {
    int step = 1;
    try {
        Dir %= kNpcDirections;
        const uint32_t now = sys::TickMs();
        // An NPC whose frame has not changed for a minute gets its pictures fetched again. The
        // tick is set first, so this happens once a minute and not on every draw.
        if (now - LastFrameChange > kReloadMs) {
            LastFrameChange = now;
            LoadSurface();
        }
        step = 2;
        // The overlays are drawn before the body and so lie beneath it.
        DrawCodeOverlay(Overlay1On, Overlay1Code, Overlay1Frame, Overlay1Tick, x, y);
        DrawCodeOverlay(Overlay2On, Overlay2Code, Overlay2Frame, Overlay2Tick, x, y);
        step = 3;
        if (BodySurface && ImageDraw) {
            const int32_t bx = x + BodyPX + ShiftX, by = y + BodyPY + ShiftY;
            if (AppearanceBetween(Appearance, 54, 58)) {
                Draw(BodySurface, bx, by, kLightMode);
            } else {
                ImageDraw->DrawImageFx(BodySurface, bx, by, BodyDrawMode());
            }
            if (Appearance == kFlashingLook) {
                // The twelve pictures run from 4570 to 4581 for this appearance. FxPX and FxPY are
                // free to use, since LoadSurface fetches no layer picture for 64.
                HorseSurface = FetchActorPicture(ImageLibrary(LibSlot::Npc), BodyBase + 10 + ItemAnim.ItemFlashLong % 12,
                                                 FxPX, FxPY, "Data\\Npc");
                Draw(HorseSurface, x + FxPX + ShiftX, y + FxPY + ShiftY, kLightMode);
                if (FrmDlg) FrmDlg->ItemFlashTime();
            }
        }
        step = 4;
        // ExtraSurface keeps its last picture after the animation, so ExtraShown decides whether
        // it is drawn.
        if (ExtraShown && ExtraSurface) Draw(ExtraSurface, x + ExtraPX + ShiftX, y + ExtraPY + ShiftY, kLightMode);
        step = 5;
        if (MarkOn) {
            // The mark hangs at a fixed place above the NPC's point and ignores the body's offsets
            // and shift.
            Draw(FetchActorPicture(ImageLibrary(LibSlot::VqNpc), MarkStart + MarkFrame, "Vq\\Npc"), x + 10, y - 95,
                 kPlainMode);
            if (now - MarkTick > kMarkFrameMs) {
                MarkTick = now;
                // With a count of 4 the frames go 0, 1, 2, 3 and back to 0. A count of 0 or 1
                // stays on the first picture.
                if (++MarkFrame >= MarkCount) MarkFrame = 0;
            }
        }
    } catch (const std::exception&) {
        // The number tells which part failed, 3 being the body. The parts after it are skipped for
        // this draw only.
        WriteDebugLog("TNpcActor.DrawChr:" + std::to_string(step));
    }
}

void TNpcActor::DrawEff(int32_t x, int32_t y) {
    // FxSurface still holds the last picture after a layer ends, so the flag has to be tested as
    // well.
    if (EffectLayerOn && FxSurface) Draw(FxSurface, x + FxPX + ShiftX, y + FxPY + ShiftY, kLightMode);
}

}  // namespace vq
