#pragma once
// The castle gate and the castle wall: creatures the server can strike, break and repair, which for
// the player are also pieces of the map that stop him walking through. Both block and free map cells
// of the map window by their state, and mark them again whenever the window has been loaded anew.
#include <cstdint>

#include "actors/MonActor.h"

namespace vq {

// A gate's state lives in its direction and actions: a direction 0..2 is a closed gate at one of
// three damage levels, a direction above 2 an open gate; action 20 opens it, 21 closes it, 34 breaks
// it. It spans nine cells and is drawn one row early (two while open or broken), so that the map
// objects of the rows it covers are drawn over it.
class TCastleDoor : public TMonActor {
public:
    enum class DoorCells : uint8_t { Open = 0, Closed = 1, Broken = 2 };
    // The breaking layer's first picture in the appearance's library.
    static constexpr int32_t kBreakingFirstPicture = 120;

    TCastleDoor();
    // Marks the nine cells walkable or blocked for the state.
    void ApplyDoorCells(DoorCells state);

    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void ActionEndedHook() override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

    TMonPicture Breaking;
    bool DoorOpen = false;
    // The state the cells were last marked for, and whether they were marked at all.
    DoorCells MarkedCells = DoorCells::Closed;
    bool CellsMarked = false;
    // The map window's load count at the last step.
    uint32_t SeenWindowLoads = 0;
};

// A wall piece: blocks its own cell while it stands. Its direction is its damage level (a still
// frame per level); actions 20 and 34 keep that still body while the dying range plays over it.
class TWallStructure : public TMonActor {
public:
    TWallStructure() { Dir = 0; }

    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

    TMonPicture Top;
    TMonPicture Effect;
    // Above 0: the body shows this fixed frame while the effect layer plays the action's frames.
    int32_t BodyFrameOverride = 0;
    // The wall has marked its cell blocked in the current map window.
    bool CellBlocked = false;
    uint32_t SeenWindowLoads = 0;
};

}  // namespace vq
