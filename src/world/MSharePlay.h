#pragma once
// Shared state of play: the creatures waiting for their transformation, the server's area and feature
// switches, and the ticks and flags that pace the player's own actions. Each record is reset by
// ResetGameState.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dialogs/TickGuard.h"
#include "world/BadInput.h"
#include "world/Directions.h"

namespace vq {

class TActor;
struct TDropItem;

struct WorldState {
    static constexpr size_t kMaxTransformingIds = 256;
    static constexpr size_t kServerSettingsSize = 44;

    // Creatures the server announced as transforming (message 1104); at most kMaxTransformingIds.
    std::vector<int32_t> TransformingIds;
    // The area-state word of message 708 (bit value 4: a siege area).
    uint32_t AreaState = 0;
    // The server's feature switches of message 20002, kept whole.
    std::array<uint8_t, kServerSettingsSize> ServerSettings{};
    // The kinds of bad server input already logged.
    std::bitset<static_cast<size_t>(BadInput::Count)> BadInputLogged;

    // ---- Creature looks ----
    static constexpr size_t kMaxMissingPicturesLogged = 256;
    // The override list of human looks: "/"-separated lines with a key first, the seventh field a
    // first image or "-1", the eighth a small library id.
    std::vector<std::string> HumanLooksOverrides;
    // The creature pictures found missing that were logged (library and picture); at most
    // kMaxMissingPicturesLogged, after which no more are logged.
    std::set<std::string> MissingPicturesLogged;

    // Whether runners may pass through humans, monsters and NPCs, and the switch that blocks every
    // run in a siege area.
    bool RunThroughHumans() const { return ServerSettings[0] != 0; }
    bool RunThroughMonsters() const { return ServerSettings[1] != 0; }
    bool RunThroughNpcs() const { return ServerSettings[2] != 0; }
    bool SiegeBlocksRuns() const { return ServerSettings[3] != 0; }
    bool InSiegeArea() const { return (AreaState & 4) != 0; }

    // ---- The play overlays ----
    // The group panel is shown (a switch of the server's feature switches).
    static constexpr size_t kGroupPanelSwitch = 38;
    bool GroupPanelOn() const { return ServerSettings[kGroupPanelSwitch] != 0; }
    // NPC texts: link captions in the glyph font, underlined; lines wrapped at the window's width.
    bool NpcTextGlyphFont() const { return ServerSettings[34] != 0; }
    bool NpcTextWrap() const { return ServerSettings[37] != 0; }
    // The hero features are on: the hero buttons stay, the state pages show the hero tab.
    static constexpr size_t kHeroSwitch = 21;
    bool HeroSwitchOn() const { return ServerSettings[kHeroSwitch] != 0; }

    void Reset() { *this = WorldState{}; }
};
inline WorldState World;

// Ticks and flags that pace the player's own actions.
struct PlayGuards {
    // When the player's spell last fired, and how long a walk then waits (0, or 300..1399 ms against a
    // human target).
    TickStamp LastSpellTick;
    uint32_t SpellWalkDelay = 0;
    // A pause before the player may act again (after a rush or a step back).
    uint32_t ActionPauseStart = 0;
    uint32_t ActionPauseTime = 0;
    // The lock of the guarded requests (minimap, trade, guild and the like).
    TickGuard RequestGuardTick;
    // Set at each step of the player while it carries more than its hand-weight limit.
    bool Overloaded = false;
    // Set at the hand-over to the game gate (message 525), cleared by message 50, which makes the
    // player's creature: meanwhile the play screen draws the map without its creatures, events,
    // ground items and flying effects.
    bool EnteringGame = false;

    // ---- Human characters ----
    // Set by the server's hero mark message, cleared by the hero-call button: the companion then
    // shows the call mark above it.
    bool HeroCallMark = false;

    void Reset() { *this = PlayGuards{}; }
};
inline PlayGuards Guards;

// ---- The screen darkening: black over the play screen for a count of seconds, then fading out ----
struct TDarkening {
    bool On = false;
    uint8_t Alpha = 255;
    int32_t Seconds = 0;
    uint32_t Stamp = 0;
    void Reset() { *this = TDarkening{}; }
};
inline TDarkening Darkening;

// A human's run frames: first frames 205, 213, ..., 261 move to first + 395 and last + 399; false
// (and the frames unchanged) for any other first frame.
bool RemapActionFrames(int32_t& first, int32_t& last);
// Between the minimap's and the map's column scale (48 and 32 pixels); rows are the same.
Cell MiniMapToMapCell(int32_t x, int32_t y);
Cell MapCellToMiniMap(int32_t x, int32_t y);
// b x c / a rounded to the nearest integer, halves to even (the product taken in 64 bits) and held to
// the 32-bit range; 0 when a is 0.
int32_t ScaleRounded(int32_t a, int32_t b, int32_t c);

// ---- The player's input: mouse, walk target, combat ticks, the own stall and the server's paces ----
// Walk and run modes of the walk target (Walk.WalkTargetX/Y).
enum class WalkModeKind : uint8_t { Walk = 0, Run = 1 };
struct TInputState {
    // Last mouse point in the drawing area, and the map cell under it.
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    int32_t MouseCellX = 0;
    int32_t MouseCellY = 0;
    // How many overlapping creatures under the mouse a pick skips (right-click cycling).
    int32_t ActorPickSkip = 0;
    // The first ground item under the mouse, or none; the mouse lies over the player's own body.
    const TDropItem* HoverGroundItem = nullptr;
    bool MouseOnSelf = false;
    // The last left click started digging; the mouse timer digs on while it is set.
    bool DigRepeat = false;
    WalkModeKind WalkMode = WalkModeKind::Walk;
    TickStamp LastStepTick;
    TickStamp LastAttackTryTick;
    // The recent-combat ticks: an attack on a creature, an attack magic, a hit taken.
    TickStamp LastAttackTick;
    TickStamp LastAttackSpellTick;
    TickStamp LastStruckTick;
    TickStamp LastAutoPickupTick;
    // Logging out or leaving forgets them, so that no fight counts as recent and the question is asked.
    void ClearCombatTicks() {
        LastAttackTick.Clear();
        LastAttackSpellTick.Clear();
        LastStruckTick.Clear();
    }
    // The player's own stall: set up (asked for or open), and confirmed open by the server.
    bool StallSetUp = false;
    bool StallOpen = false;
    // Held keys the dialogs read, the last Alt+O, and when a creature's name was last asked for.
    bool CtrlHeld = false;
    bool TildeHeld = false;
    TickStamp LastAltOTick;
    // The server's paces (message 20002 replaces them): the attack interval, its step per point of
    // attack speed, and the interval between spells.
    int32_t AttackBaseInterval = 1200;
    int32_t AttackSpeedStep = 56;
    int32_t SpellBaseInterval = 900;
    void Reset() { *this = TInputState{}; }
};
inline TInputState Input;

}  // namespace vq
