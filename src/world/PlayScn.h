#pragma once
// The play screen: the creatures in view in drawing order, the conversion between map cells and
// screen pixels, the lookups and hit tests the input handling asks of it, the creature factory and
// the door through which server messages reach the creatures.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/IntroScn.h"
#include "world/ActorList.h"
#include "world/Directions.h"
#include "world/FrameActors.h"

namespace vq {

class TActor;
class TMagicEff;
struct TMapCell;
struct TDropItem;
struct TSpellInfo;

// What the play screen asks of the map.
class IMapCells {
public:
    virtual ~IMapCells() = default;
    // Whether the cell lies on the current map.
    virtual bool OnMap(int32_t x, int32_t y) const = 0;
    // Whether the cell can be walked on (doors and walls considered).
    virtual bool CanMove(int32_t x, int32_t y) const = 0;
    // Loads the named map around the cell.
    virtual void SwitchMap(const std::string& mapName, int32_t x, int32_t y) = 0;
};

class TPlayScene : public TScene {
public:
    // The screen point of the player's display cell (without a pixel shift).
    static constexpr int32_t kCenterX = 388;
    static constexpr int32_t kCenterY = 232;
    static constexpr int32_t kCellWidth = 48;
    static constexpr int32_t kCellHeight = 32;
    // Cells travel as 16-bit words: a coordinate outside 0..kMaxCell is no cell.
    static constexpr int32_t kMaxCell = 0xFFFF;
    // At most this many creatures are kept; a further one pushes out the one farthest from the
    // player (never the player's own creature or the companion).
    static constexpr size_t kMaxActors = 1000;

    TPlayScene();
    ~TPlayScene() override;

    // Frees the decoded pictures of Data\Prguse (they are decoded again on demand) and shows the
    // bottom bar.
    void EnterScene() override;
    // Stops every sound effect and hides the bottom bar.
    void LeaveScene() override;
    // One frame of play: steps every creature and effect and draws the world (PlayScnDraw*.cpp).
    void DrawScene() override;
    // The large tiles, then the small tiles, of the cells around the view.
    void DrawTileLayers();
    // Drops the ground items more than 20 cells from the player on both axes.
    void PruneGroundItems();

    // The map the cell questions go to; without one no cell can be walked on and every cell counts
    // as on the map.
    void UseMap(IMapCells* map) { map_ = map; }

    // ---- Cells and pixels (both do nothing without the player's creature) ----
    static void CellToScreen(int32_t cx, int32_t cy, int32_t& x, int32_t& y);
    void ScreenToCell(int32_t x, int32_t y, int32_t& cx, int32_t& cy) const;

    // ---- Lookups (by id through the list's index; the rest scan the list from its first entry) ----
    // The creature with the id, woken from its rest (the caller may change it), or nullptr.
    TActor* FindActorById(int32_t id) const;
    bool IsActorInList(const TActor* actor) const;
    // The first living, visible, cell-holding creature on the cell, else the last creature of any kind
    // on it, else nullptr.
    TActor* ActorAtCell(int32_t x, int32_t y) const;
    bool IsCellOccupied(int32_t x, int32_t y) const;
    // The cells IsCellOccupied answers true for, one entry per creature holding one.
    std::vector<Cell> OccupiedCells() const;
    // Whether the map lets a creature stand on the cell; free: that and not occupied.
    bool MapAllowsMove(int32_t x, int32_t y) const;
    bool IsCellFree(int32_t x, int32_t y) const;
    // Whether a creature on the cell stops a runner, by the server's run-through switches.
    bool IsRunBlocked(int32_t x, int32_t y) const;
    bool CanRunThrough(int32_t x, int32_t y) const;
    bool CanRunTwoCells(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const;
    bool CanRunThreeCells(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const;
    bool OnMap(int32_t x, int32_t y) const;
    // Whether a cell from a server message may be stored: in the coordinate range and on the map
    // (every cell counts as on the map until the map's file has been read).
    bool AcceptsCell(int32_t x, int32_t y) const;
    static bool InCellRange(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x <= kMaxCell && y <= kMaxCell; }

    // ---- Hit tests of the mouse ----
    // The creature under a screen point: the hit numbered `wanted` (from 0) by draw order from the
    // front, else the last hit, else nullptr; by body pixels first, else by body rectangles.
    TActor* ActorUnderPoint(int32_t x, int32_t y, bool skipDead, int32_t& hitCount, int32_t wanted) const;
    bool IsPointOnSelf(int32_t x, int32_t y) const;
    // The first ground item on the cell under the point; names gets every such item's name and "\".
    TDropItem* DropItemsAtPoint(int32_t x, int32_t y, std::string& names) const;
    void DropItemsAtCell(int32_t x, int32_t y, std::vector<TDropItem*>& items) const;

    // ---- Drawing order ----
    // Moves a creature that starts dying ahead of the living ones.
    void ActorDied(TActor* actor);
    // Level 0 moves the creature to the front of the list; other levels change nothing.
    void SetActorDrawLevel(TActor* actor, int32_t level);

    // ---- Creatures in and out (PlayScnActors.cpp) ----
    // The creature with the id, or a new one of the race's class; nullptr while the id waits for its
    // transformation or when the cell lies off the map.
    TActor* CreateActorByRace(int32_t id, uint16_t x, uint16_t y, uint8_t dir, int32_t feature, int32_t state,
                              int32_t fx1, int32_t fx2, int32_t fx3);
    // Hands a creature message to the creature it concerns (creating it on first sight).
    void SendMsg(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t feature, int32_t state,
                 const std::string& text, int32_t extra);
    // Frees every creature and clears the creature references.
    void ClearActors();
    // Frees every creature but the player's own and the companion.
    void ClearOtherActors();
    // Takes every creature with the id out of the scene (kept in RemovedActors).
    void DeleteActor(int32_t id);
    // Takes one creature out of the scene (kept in RemovedActors); the shared references stay.
    void DelActor(TActor* actor);
    // Frees the removed creatures that no shared reference holds any more (after the effects have
    // dropped theirs). Runs where no creature is being stepped: before each frame's steps and before
    // each server message.
    void FreeRemovedActors();
    // The dead non-human creature next to the cell that can be butchered, or nullptr.
    TActor* ButchAnimal(int32_t x, int32_t y) const;

    // ---- Effects (PlayScnMagic.cpp) ----
    // At most this many effects live in each effect list; a further one is not made.
    static constexpr size_t kMaxEffects = 512;
    // Builds the effect objects of a spell, an attack or a ground effect (caster nullptr). soundFlag
    // tells the casting creature to play its spell-hit sound rather than the flight sound.
    void NewMagic(TActor* caster, int32_t fireCode, int32_t effectNumber, int32_t startX, int32_t startY,
                  int32_t targetX, int32_t targetY, int32_t targetId, uint8_t kind, bool loop, int32_t extra,
                  bool& soundFlag);
    // The spell record of a creature at its fire frame, from the creature's cell; answers the sound flag.
    bool NewMagic(TActor& caster, const TSpellInfo& spell);
    // A monster's missile by kind (11 arrow, 12 fire ball, 15 insect, else axe) in FlyingEffects, for
    // the caller to finish; nullptr when that list is full.
    TMagicEff* CreateMissile(TActor* caster, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                             int32_t targetId, uint8_t kind);
    // An animation on a creature (vanishing, appearing).
    void AddActorEffect(TActor& actor, int32_t startImage, int32_t frames);
    // Hands an effect to MagicEffects (or FlyingEffects); nullptr when the list is full and the effect
    // was dropped.
    TMagicEff* AddMagicEffect(std::unique_ptr<TMagicEff> effect);
    TMagicEff* AddFlyingEffect(std::unique_ptr<TMagicEff> effect);
    // One step of every active effect; an effect whose update answers false is freed.
    void UpdateEffects();

    // Magic, hit and ground effects, and flying objects; the scene owns them.
    std::vector<std::unique_ptr<TMagicEff>> MagicEffects;
    std::vector<std::unique_ptr<TMagicEff>> FlyingEffects;

    // The creatures in view, in drawing order; the scene owns them.
    TActorList ActorList;
    // The creatures the last frame drew in its rows, in list order (their say points are this frame's);
    // nothing once the list has changed since.
    std::span<TActor* const> DrawnActors() const { return frameActors_.Drawn(ActorList); }
    // Creatures taken out during play: kept while a shared reference may still hold them, freed by
    // FreeRemovedActors (so at most the creatures taken out since the last message or frame, and the
    // few the shared references hold).
    std::vector<std::unique_ptr<TActor>> RemovedActors;
    uint32_t StepTick = 0;
    uint32_t AnimTick = 0;
    int32_t AnimCounter = 0;
    int32_t ViewX = 0;
    int32_t ViewY = 0;

private:
    // The index of an object in the creature list, or -1.
    std::ptrdiff_t IndexOf(const TActor* actor) const;
    // Takes the creature at the index out of the list into RemovedActors.
    void RemoveAt(size_t index);
    // With kMaxActors listed: takes out the creature farthest from the player, never the player's own
    // creature or the companion.
    void MakeRoomForActor();
    // Clears the shared references that hold the creature.
    static void ForgetActor(const TActor* actor);
    // The effects drop their references to a creature that leaves the scene.
    void ForgetEffectActor(const TActor* actor);
    // One pass of ActorUnderPoint with a hit test.
    template <typename HitTest>
    TActor* ScanUnderPoint(int32_t cy, bool skipDead, int32_t& hitCount, int32_t wanted, HitTest hit) const;
    // The point (x, y) inside the creature's body image.
    void PointInBody(const TActor& actor, int32_t x, int32_t y, int32_t& u, int32_t& v) const;
    // Ident 41: the weapon and effect keys, the stall name and the emblems of a creature.
    static void ApplyLooksText(TActor& actor, int32_t feature, int32_t state, std::string text);
    // Idents 50, 5001 and 5004: the player's own creature and the companion, created on first sight.
    void FindOrCreateOwn(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t feature,
                         int32_t state);
    void SwitchMap(uint16_t ident, int32_t x, int32_t y, const std::string& mapName);
    void DeliverToActor(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t feature,
                        int32_t state, const std::string& text, int32_t extra);

    // ---- The frame (PlayScnDraw*.cpp) ----
    // The side of the map window whose cells are drawn.
    static constexpr int32_t kMapWindowSide = 120;
    static bool InMapWindow(int32_t x, int32_t y);
    // The screen pixel of a map column's and a map row's cell corner in the frame's grid.
    int32_t ColumnX(int32_t col) const;
    int32_t RowY(int32_t row) const;
    // Without the player: the leaving text.
    void DrawLeavingText();
    // One step of every creature at the frame's time, but the steps that change nothing of a creature
    // at rest out of view.
    void StepActors(uint32_t now, bool moveTick);
    // One creature's step: its messages, its move step or action, its magic fire and its
    // transformation; false when the move step took the frame (the creature stays listed then).
    bool StepActor(TActor& c, bool moveTick);
    // The view around the player, the map window and the tiles.
    void FollowPlayer(int& step);
    // The object picture of a cell: animation frame and open door applied.
    int32_t ObjectIndex(const TMapCell& cell) const;
    void DrawFlatObjects(int32_t row);
    void DrawTallObjects(int32_t row);
    // Tall objects, then events, ground items, creatures and flying effects of the row.
    void DrawRow(int32_t row, int& step);
    // The focused creature, the spell target and the player again, over the map objects.
    void RedrawHighlighted(int& step);
    void DrawEffectLayers(int& step);
    void DrawGroundSparkle();
    void DrawDarkening();
    // The other members of the player's group down the left edge, with their bars; a member out of
    // view is dimmed (PlayScnDrawGroup.cpp).
    void DrawGroupPanel();

    IMapCells* map_ = nullptr;
    TFrameActors frameActors_;
    // The number of the frame's walk over the creatures (TActor::StepRound).
    uint32_t stepRound_ = 0;
};

}  // namespace vq
