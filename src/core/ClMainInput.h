#pragma once
// Small tests the player's input handlers share (ClMainInput.cpp, ClMainKeys.cpp, ClMainMouse*.cpp).
#include <cstdint>

#include "engine/EngVorn3WinCtl.h"
#include "platform/window/WindowEvent.h"

namespace vq {

class TActor;

inline bool Held(window::ShiftState shift, window::ShiftBits bit) { return (shift & bit) != 0; }
// Players, their heroes and the human guards.
inline bool IsHumanRace(uint8_t race) { return race == 0 || race == 1 || race == 150; }
// The point of the drawing area lies in the shown control's rectangle.
bool MouseInside(const engine::TEngDConTrol& control, int x, int y);
// The creature may be attacked by the mouse: freely attackable, or with Shift held, the option that
// needs no Shift, or its free-for-all name colour.
bool AttackAllowed(const TActor& actor, bool shiftHeld);

}  // namespace vq
