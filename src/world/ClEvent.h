#pragma once
// Ground events: timed, animated pictures lying on map cells independently of any creature (holes,
// ore piles, fountains, bursts, portal and NPC glows). The server adds and removes them; the play
// screen advances every event once a frame and draws it with the map row of its cell.
#include <cstdint>
#include <memory>
#include <vector>

namespace vq::engine {
class TEngEIImages;
}

namespace vq {

class TClEvent {
public:
    // The fast counter steps every this many ms.
    static constexpr uint32_t kFastStepMs = 20;

    TClEvent(int32_t id, int32_t x, int32_t y, int32_t kind);

    // Picks the current picture by the kind's table (none once a one-shot animation has run out).
    void Advance();
    // Draws the current picture at the cell's screen position moved by the picture's offsets.
    void DrawAt(int32_t screenX, int32_t screenY) const;

    int32_t Id = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t ImageParam = 0;
    int32_t Kind = 0;
    int32_t Level = 0;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    engine::TEngEIImages* Picture = nullptr;
    bool Blended = false;
    uint32_t FastTick = 0;
    uint32_t FrameTick = 0;
    uint32_t FastCounter = 0;
    int32_t Frame = 0;
};

// The list of every ground event, in the order of addition; it owns its events.
class TClEventManager {
public:
    // Appends the event and answers it; when an event with its id is listed already the new one is
    // freed and nullptr answered.
    TClEvent* AddUnique(std::unique_ptr<TClEvent> event);
    // Frees the first event with the id; nothing when there is none.
    void RemoveById(int32_t id);
    // The first event of the cell and kind, or nullptr.
    TClEvent* FindAt(int32_t x, int32_t y, int32_t kind) const;
    void ClearAll() { events_.clear(); }
    void AdvanceAll();
    // Frees the first event lying more than `range` cells from (x, y) on either axis; at most one.
    void DropOneFarFrom(int32_t x, int32_t y, int32_t range);

    const std::vector<std::unique_ptr<TClEvent>>& Events() const { return events_; }

private:
    std::vector<std::unique_ptr<TClEvent>> events_;
};

// The one manager of the run; emptied by the connection resets.
inline TClEventManager EventManager;

}  // namespace vq
