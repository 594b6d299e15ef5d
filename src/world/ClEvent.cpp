/*
 * Animates ground events and keeps their list. A table row per range of kinds names the library,
 * first picture, pace and ending; Advance looks up the row, moves the event's own counters by the
 * clock and stores the picture with its offsets, which DrawAt then only paints. Advance must
 * therefore run before drawing, and a null Picture means that nothing is drawn. The manager owns
 * the events, so pointers it answers last only until the event is removed.
 */
#include "world/ClEvent.h"

#include <algorithm>
#include <cstdlib>

#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {

namespace {

// What a kind's picture number adds to its base.
enum class PictureStep : uint8_t {
    Fixed,        // nothing
    ImageParam,   // the image parameter
    Level,        // the level, forced into 1..5
    FastCounter,  // the fast counter mod the cycle
    HalfFast,     // the fast counter div 2, mod the cycle
    Frame,        // the frame
};

// What happens when the frame reaches the kind's frame count.
enum class FrameEnd : uint8_t { None, Stop, Wrap };

struct KindLook {
    int32_t firstKind;
    int32_t lastKind;
    LibSlot slot;            // the library, unless monsterLibrary is not negative
    int32_t monsterLibrary;  // index into MonsterLibraries (Data\Mon<n+1>), or -1
    int32_t base;
    int32_t kindStride;  // added per kind above firstKind
    PictureStep step;
    int32_t cycle;
    uint32_t paceMs;  // 0: the frame does not advance
    int32_t frames;
    FrameEnd end;
    bool blended;
};

// Rows are searched from the top and their ranges do not overlap. Rows with LibSlot::Count take
// their library from MonsterLibraries, so that index must not be negative there. Kinds 7 to 13
// have a stride of 20 and 20 frames each: kind 9 starts at 60 + 20 * 2 = 100 and ends at 119.
constexpr KindLook kKinds[] = {
    {1, 1, LibSlot::Count, 5, 420, 0, PictureStep::ImageParam, 0, 0, 0, FrameEnd::None, false},
    {3, 3, LibSlot::Effect, -1, 63, 0, PictureStep::Level, 0, 0, 0, FrameEnd::None, false},
    {4, 4, LibSlot::Magic, -1, 1390, 0, PictureStep::FastCounter, 10, 0, 0, FrameEnd::None, true},
    {5, 5, LibSlot::Magic, -1, 1630, 0, PictureStep::HalfFast, 6, 0, 0, FrameEnd::None, true},
    {6, 6, LibSlot::Count, 6, 1349, 0, PictureStep::Fixed, 0, 0, 0, FrameEnd::None, false},
    {7, 13, LibSlot::Magic3, -1, 60, 20, PictureStep::Frame, 0, 120, 20, FrameEnd::Stop, true},
    {15, 15, LibSlot::Prguse2, -1, 550, 0, PictureStep::Frame, 0, 80, 12, FrameEnd::Wrap, true},
    {16, 16, LibSlot::Prguse2, -1, 110, 0, PictureStep::Frame, 0, 60, 15, FrameEnd::Stop, true},
    {17, 17, LibSlot::Dragon, -1, 350, 0, PictureStep::Frame, 0, 50, 34, FrameEnd::Stop, true},
    {18, 22, LibSlot::Npc, -1, 4490, 10, PictureStep::Frame, 0, 80, 10, FrameEnd::Wrap, true},
    {26, 26, LibSlot::Count, 35, 0, 0, PictureStep::Fixed, 0, 0, 0, FrameEnd::None, false},
    {32, 32, LibSlot::MagicCk, -1, 370, 0, PictureStep::FastCounter, 8, 0, 0, FrameEnd::None, true},
    {5003, 5003, LibSlot::Effect, -1, 810, 0, PictureStep::Frame, 0, 100, 10, FrameEnd::Stop, true},
};

const KindLook* LookOf(int32_t kind) {
    for (const KindLook& look : kKinds) {
        if (kind >= look.firstKind && kind <= look.lastKind) return &look;
    }
    return nullptr;
}

engine::TEngZvImages* LibraryOf(const KindLook& look) {
    return look.monsterLibrary >= 0 ? MonsterLibraries[look.monsterLibrary] : ImageLibrary(look.slot);
}

int32_t PictureIndex(const KindLook& look, const TClEvent& event) {
    const int32_t base = look.base + look.kindStride * (event.Kind - look.firstKind);
    switch (look.step) {
        case PictureStep::Fixed: return base;
        case PictureStep::ImageParam: return base + event.ImageParam;
        case PictureStep::Level: return base + std::clamp(event.Level, 1, 5);
        case PictureStep::FastCounter: return base + static_cast<int32_t>(event.FastCounter % uint32_t(look.cycle));
        // Each picture stays for two counter steps: for kind 5, counters 12 and 13 both give 6 mod
        // 6, picture 1630.
        case PictureStep::HalfFast: return base + static_cast<int32_t>(event.FastCounter / 2 % uint32_t(look.cycle));
        case PictureStep::Frame: return base + event.Frame;
    }
    return base;
}

constexpr int32_t kPlainMode = 2;
constexpr int32_t kBlendMode = 100;

}  // namespace

TClEvent::TClEvent(int32_t id, int32_t x, int32_t y, int32_t kind)
    : Id(id), X(x), Y(y), Kind(kind), FastTick(sys::TickMs()), FrameTick(FastTick) {}

void TClEvent::Advance() {
    Picture = nullptr;
    const uint32_t now = sys::TickMs();
    // Unsigned subtraction stays right when the tick count wraps past zero. However long the pause
    // was, one call adds a single step.
    if (now - FastTick > kFastStepMs) {
        FastTick = now;
        ++FastCounter;
    }
    const KindLook* look = LookOf(Kind);
    if (!look) return;
    if (look->paceMs > 0 && now - FrameTick > look->paceMs) {
        FrameTick = now;
        ++Frame;
    }
    // The None test is needed because those rows have 0 frames, which frame 0 would already reach.
    // A Stop kind returns with Picture still null; a Wrap kind such as 15 shows frames 0 to 11 and
    // starts again.
    if (look->end != FrameEnd::None && Frame >= look->frames) {
        if (look->end == FrameEnd::Stop) return;
        Frame = 0;
    }
    engine::TEngZvImages* library = LibraryOf(*look);
    if (!library) return;
    int x = 0, y = 0;
    Picture = library->FetchImageXY(PictureIndex(*look, *this), x, y);
    // Offsets and blending keep their old values here, without effect because DrawAt leaves on a
    // null picture.
    if (!Picture) return;
    OffsetX = x;
    OffsetY = y;
    Blended = look->blended;
}

void TClEvent::DrawAt(int32_t screenX, int32_t screenY) const {
    if (!Picture || !ImageDraw) return;
    ImageDraw->DrawImage(Picture, screenX + OffsetX, screenY + OffsetY, Blended ? kBlendMode : kPlainMode, 255);
}

// A null event or a full list is refused too; the refused event is freed with the parameter that
// owns it.
TClEvent* TClEventManager::AddUnique(std::unique_ptr<TClEvent> event) {
    if (!event || events_.size() >= kMaxEvents) return nullptr;
    for (const auto& listed : events_) {
        if (listed->Id == event->Id) return nullptr;
    }
    events_.push_back(std::move(event));
    return events_.back().get();
}

void TClEventManager::RemoveById(int32_t id) {
    auto it = std::find_if(events_.begin(), events_.end(), [id](const auto& e) { return e->Id == id; });
    if (it != events_.end()) events_.erase(it);
}

TClEvent* TClEventManager::FindAt(int32_t x, int32_t y, int32_t kind) const {
    for (const auto& event : events_) {
        if (event->X == x && event->Y == y && event->Kind == kind) return event.get();
    }
    return nullptr;
}

void TClEventManager::AdvanceAll() {
    for (const auto& event : events_) event->Advance();
}

void TClEventManager::DropOneFarFrom(int32_t x, int32_t y, int32_t range) {
    auto it = std::find_if(events_.begin(), events_.end(), [&](const auto& e) {
        // Widening to 64 bits keeps the difference of far-apart coordinates from overflowing. With
        // range 10, a distance of 10 stays and 11 goes.
        return std::abs(int64_t{e->X} - x) > range || std::abs(int64_t{e->Y} - y) > range;
    });
    if (it != events_.end()) events_.erase(it);
}

}  // namespace vq
