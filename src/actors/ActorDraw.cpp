// Drawing a creature: its body in the effect kind of its state, the casting animation, the attached
// animations, the timed and looping overlays and the rising number of an HP change.
#include <algorithm>
#include <exception>
#include <string>

#include "actors/Actor.h"
#include "actors/ActorPictures.h"
#include "actors/MagicEff.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr int32_t kLightMode = 100;  // the additive light blend of overlays
constexpr int32_t kPlainMode = 2;    // ordinary alpha blending
constexpr uint8_t kOpaque = 255;
constexpr uint32_t kReloadMs = 60000;
constexpr uint32_t kAttachedFrameMs = 120;
constexpr uint32_t kTimedFxFrameMs = 140;
constexpr uint32_t kHpChangeMs = 2000;
constexpr uint32_t kHpRiseMs = 100;
constexpr int32_t kMaxSpellFrame = 256;

// The body's effect kind by state bit, the first set bit of the list winning.
struct StateMode {
    uint32_t bits;
    uint8_t mode;
};
// The order is the priority. A state with bits 18 and 26 both set draws in mode 21, because that
// row is met first.
constexpr StateMode kStateModes[] = {
    {(1u << 23) | (1u << 18), 21}, {1u << 26, 3}, {1u << 27, 12}, {1u << 29, 9}, {1u << 30, 7}, {1u << 31, 8},
};
constexpr uint8_t kHighlightMode = 4;
constexpr uint8_t kNormalMode = 1;

// The digit sets of the HP-change number: big damage, healing and other damage.
constexpr int32_t kBigDamageDigits = 34;
constexpr int32_t kHealDigits = 22;
constexpr int32_t kDamageDigits = 10;
constexpr int32_t kBigDamage = -100;

// A missing picture or drawing object draws nothing, so callers can pass on a fetched picture
// unchecked.
void Draw(engine::TEngEIImages* picture, int32_t x, int32_t y, int32_t mode) {
    if (picture && ImageDraw) ImageDraw->DrawImage(picture, x, y, mode, kOpaque);
}

}  // namespace

// State bits beat the highlight: a focused creature with bit 30 set is drawn in mode 7, not 4.
uint8_t TActor::BodyDrawMode() const {
    const auto state = static_cast<uint32_t>(State);
    for (const StateMode& entry : kStateModes) {
        if ((state & entry.bits) != 0) return entry.mode;
    }
    if (this == Actors.FocusedActor || this == Actors.TargetActor) return kHighlightMode;
    return kNormalMode;
}

void TActor::DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) {
    // Directions run from 0 to 7; with any other value nothing of the creature is drawn.
    if (Dir > 7) return;
    // Holds the stage last reached, so that the log line in the handler tells which part threw.
    int step = 1;
    try {
        const uint32_t now = sys::TickMs();
        if (now - LastFrameChange > kReloadMs) {
            // Stamped before the load, so a load that throws is not tried again on the very next
            // draw.
            LastFrameChange = now;
            LoadSurface();
        }
        step = 2;
        if (BodySurface && ImageDraw) {
            ImageDraw->DrawImageFx(BodySurface, x + BodyPX + ShiftX, y + BodyPY + ShiftY, BodyDrawMode());
        }
        step = 3;
        // The number's timers are stepped inside DrawHpChange, so they stand still while the
        // option is off.
        if (Actors.PlayerActor && Actors.PlayerActor->Option.ShowBlood) DrawHpChange();
        step = 4;
        // Gets the bare position because it adds ShiftX and ShiftY itself. DrawAttachedAnims does
        // not, so it is passed the shifted one; mixing the two up would shift twice or not at all.
        DrawCasting(x, y);
        step = 7;
        DrawAttachedAnims(x + ShiftX, y + ShiftY);
    } catch (const std::exception&) {
        WriteDebugLog("TActor.DrawChr:" + std::to_string(step));
    }
}

void TActor::DrawCasting(int32_t x, int32_t y) {
    if (!Casting || CurSpell.EffectNum <= 0) return;
    if (SpellFrame < 0 || SpellFrame >= SpellFrameCount || SpellFrame >= kMaxSpellFrame) return;
    engine::TEngZvImages* library = nullptr;
    int32_t first = 0;
    // Effect numbers count from 1 and the lookup from 0, hence the check above for a number over
    // 0.
    EffectImageBase(CurSpell.EffectNum - 1, kSpellImages, library, first);
    int32_t ox = 0, oy = 0;
    engine::TEngEIImages* picture = FetchActorPicture(library, first + SpellFrame, ox, oy,
                                                      "spell effect " + std::to_string(CurSpell.EffectNum));
    Draw(picture, x + ox + ShiftX, y + oy + ShiftY, kLightMode);
}

void TActor::DrawAttachedAnims(int32_t x, int32_t y) {
    if (AttachedAnims.empty()) return;
    const uint32_t now = sys::TickMs();
    // Runs from the back so that erasing entry i leaves the entries still to be visited in place.
    for (size_t i = AttachedAnims.size(); i-- > 0;) {
        TAttachedAnim& anim = AttachedAnims[i];
        engine::TEngZvImages* library = engine::LibraryById(anim.LibId);
        Draw(FetchActorPicture(library, anim.FirstImage + anim.Frame, "library " + std::to_string(anim.LibId)),
             x + anim.OffsetX, y + anim.OffsetY, kLightMode);
        if (now - anim.Tick <= kAttachedFrameMs) continue;
        anim.Tick = now;
        ++anim.Frame;
        // With FirstImage 10 and LastImage 12, frames 0 to 2 are shown; frame 3 would be image 13,
        // so it returns to 0 and counts a repeat.
        if (anim.FirstImage + anim.Frame > anim.LastImage) {
            anim.Frame = 0;
            ++anim.Repeats;
        }
        // MaxRepeats counts the extra rounds: starting from Repeats 0, a limit of 2 plays three
        // rounds. The erase must stay last, as it makes the anim reference invalid.
        if (anim.Repeats > anim.MaxRepeats) AttachedAnims.erase(AttachedAnims.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TActor::DrawTimedEffect(int32_t x, int32_t y) {
    if (!TimedFx.Active) return;
    const uint32_t now = sys::TickMs();
    if (now - TimedFx.Tick > kTimedFxFrameMs) {
        TimedFx.Tick = now;
        // The frame equal to Count is still shown; only the one after it ends the effect.
        if (++TimedFx.Frame > TimedFx.Count) {
            TimedFx.Active = false;
            return;
        }
    }
    int32_t ox = 0, oy = 0;
    engine::TEngEIImages* picture =
        FetchActorPicture(ImageLibrary(LibSlot::Effect), TimedFx.Start + TimedFx.Frame, ox, oy, "Data\\Effect");
    Draw(picture, x + ox + ShiftX, y + oy + ShiftY, kLightMode);
}

void TActor::DrawLoopFx(int32_t x, int32_t y) {
    if (!LoopFx.Active) return;
    const uint32_t now = sys::TickMs();
    if (now - LoopFx.Tick > static_cast<uint32_t>(std::max(LoopFx.FrameTime, 0))) {
        LoopFx.Tick = now;
        if (++LoopFx.Frame > LoopFx.Count) {
            LoopFx.Active = false;
            return;
        }
    }
    int32_t ox = 0, oy = 0;
    // Added in 64 bits and then clamped, since the sum of two large int32 values could overflow.
    engine::TEngEIImages* picture = FetchActorPicture(LoopFx.Library, ClampToInt32(int64_t{LoopFx.Start} + LoopFx.Frame), ox, oy,
                                                      "looping overlay library");
    // An overlay tied to a cell stays at that place on the map and ignores the creature's position
    // and shift.
    if (LoopFx.AtCell) {
        int32_t cx = 0, cy = 0;
        if (Scene) Scene->CellToScreen(LoopFx.CellX, LoopFx.CellY, cx, cy);
        Draw(picture, cx + ox - 24, cy + oy - 16, kLightMode);
    } else {
        Draw(picture, x + ox + ShiftX, y + oy + ShiftY, kLightMode);
    }
}

void TActor::DrawHpChange() {
    const uint32_t now = sys::TickMs();
    if (HpChangeShown) {
        // The number lasts 2000 ms and rises a step after more than 100 ms each time, so at most
        // 19 steps fit.
        if (now - HpChangeStart > kHpChangeMs) {
            HpChangeShown = false;
        } else if (now - HpChangeStepTick > kHpRiseMs) {
            HpChangeStepTick = now;
            ++HpChangeRise;
        }
    }
    if (!HpChangeShown || HpChange == 0 || !ImageDraw) return;
    // The limit is strict: -101 takes the big set at 34, -100 the ordinary one at 10, and +30 the
    // healing set at 22.
    const int32_t digits = HpChange < kBigDamage ? kBigDamageDigits : HpChange > 0 ? kHealDigits : kDamageDigits;
    engine::TEngZvImages* library = ImageLibrary(LibSlot::Fenmolai);
    const bool healing = HpChange > 0;
    // Used both to the right and upwards, so the number drifts diagonally: after 5 steps it is 10
    // pixels off each way.
    const int32_t rise = 2 * HpChangeRise;
    auto drawAt = [&](int32_t index, int32_t dx, int32_t lift) {
        engine::TEngEIImages* picture = FetchActorPicture(library, index, "Vq\\Fenmolai");
        if (!picture) return;
        ImageDraw->DrawImage(picture, SayX + rise + dx - picture->Width / 2 - 13, SayY - rise - lift, kPlainMode,
                             kOpaque);
    };
    drawAt(digits + (healing ? 11 : 10), 0, healing ? 15 : 10);
    // Widened first, because the lowest int32 value has no positive counterpart in 32 bits.
    const std::string number = std::to_string(std::abs(static_cast<int64_t>(HpChange)));
    for (size_t c = 0; c < number.size(); ++c) {
        // A change of -150 draws images 35, 39 and 34 at offsets 8, 16 and 24, after the leading
        // picture at offset 0.
        drawAt(digits + (number[c] - '0'), 8 * static_cast<int32_t>(c + 1), 15);
    }
}

}  // namespace vq
