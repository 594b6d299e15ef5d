// The play screen's life cycle, cell and pixel conversion, lookups, hit tests and drawing order.
#include "world/PlayScn.h"

#include <algorithm>
#include <exception>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"

namespace vq {

namespace {

// The top-left corner of the player's display cell on the screen.
constexpr int32_t kCellCornerX = 366;
// The corner lies 22 pixels left of and 8 above the point (kCenterX, kCenterY) that CellToScreen
// answers for the same cell. PointInBody measures from this corner, so the two origins must not be
// exchanged.
constexpr int32_t kCellCornerY = 224;
// The lower-right edge of the player's display cell, as ScreenToCell measures it.
constexpr int32_t kCellEdgeX = 412;
constexpr int32_t kCellEdgeY = 248;
// The rows under the point that a hit test looks at: from 8 rows below up to one row above.
constexpr int32_t kRowsBelow = 8;
constexpr int32_t kRowsScanned = 10;

// The shared occupancy rule of ActorAtCell, IsCellOccupied, OccupiedCells and IsRunBlocked: a
// change here shifts all four together. A dead creature never holds its cell, so corpses can be
// walked and run over.
bool HoldsCell(const TActor& actor) { return actor.Visible && actor.BlocksCell && !actor.Dead; }

// Runs one drawing-order operation; a failure is logged with its label and leaves the list as it is.
template <typename Body>
void Guarded(const char* label, Body body) {
    try {
        body();
    } catch (const std::exception&) {
        WriteDebugLog(label);
    }
}

}  // namespace

// AnimTick copies StepTick, which works because the class declares StepTick first; swapping the
// two declarations would read it before it is set.
TPlayScene::TPlayScene() : TScene(kScenePlay), StepTick(sys::TickMs()), AnimTick(StepTick) {
    WorldInfo.MiniMapBlinkTick = StepTick;
    WorldInfo.MiniMapBlink = false;
}

// The shared references to creatures must not outlive the scene that owns them.
TPlayScene::~TPlayScene() { ClearActors(); }

void TPlayScene::EnterScene() {
    if (engine::TEngZvImages* prguse = ImageLibrary(LibSlot::Prguse)) prguse->FreeAllTextures();
    if (FrmDlg) FrmDlg->BottomBar().Show(true);
}

void TPlayScene::LeaveScene() {
    engine::StopAllSounds();
    if (FrmDlg) FrmDlg->BottomBar().Show(false);
}

// Without the player's creature x and y keep what the caller put in them, so they need a value
// beforehand. With the player shown at (100, 100) and no shift, cell (101, 99) gives x = 48 + 388
// = 436 and y = -32 + 232 = 200.
void TPlayScene::CellToScreen(int32_t cx, int32_t cy, int32_t& x, int32_t& y) {
    if (!Actors.PlayerActor) return;
    const TActor& p = *Actors.PlayerActor;
    x = (cx - p.DisplayX) * kCellWidth + kCenterX - p.ShiftX;
    y = (cy - p.DisplayY) * kCellHeight + kCenterY - p.ShiftY;
}

void TPlayScene::ScreenToCell(int32_t x, int32_t y, int32_t& cx, int32_t& cy) const {
    if (!Actors.PlayerActor) return;
    const TActor& p = *Actors.PlayerActor;
    // Rounding up makes the edge the last pixel of the player's column: without a shift, x = 412
    // gives 0 and x = 413 gives 1, so the column spans 365 to 412. The division is done in double
    // because whole-number division would cut toward zero and merge the neighbouring columns.
    cx = CeilInt(static_cast<double>(x + p.ShiftX - kCellEdgeX) / kCellWidth) + p.DisplayX;
    cy = CeilInt(static_cast<double>(y + p.ShiftY - kCellEdgeY) / kCellHeight) + p.DisplayY;
}

std::ptrdiff_t TPlayScene::IndexOf(const TActor* actor) const {
    for (size_t i = 0; i < ActorList.size(); ++i) {
        if (ActorList[i].get() == actor) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// The id is cast to unsigned exactly as CreateActorByRace does when it stores RecogId, so a
// negative id still finds its creature.
TActor* TPlayScene::FindActorById(int32_t id) const {
    // The caller may change the creature it looked up: it is stepped again from the next frame on.
    TActor* found = ActorList.Find(static_cast<uint32_t>(id));
    if (found) found->Wake();
    return found;
}

bool TPlayScene::IsActorInList(const TActor* actor) const { return IndexOf(actor) >= 0; }

TActor* TPlayScene::ActorAtCell(int32_t x, int32_t y) const {
    TActor* found = nullptr;
    for (const auto& actor : ActorList) {
        if (actor->CellX != x || actor->CellY != y) continue;
        // Each later match replaces the earlier one until a creature that holds the cell ends the
        // scan; with nothing but corpses on the cell, the last listed one is the answer.
        found = actor.get();
        if (HoldsCell(*actor)) break;
    }
    return found;
}

bool TPlayScene::IsCellOccupied(int32_t x, int32_t y) const {
    return std::any_of(ActorList.begin(), ActorList.end(), [&](const auto& actor) {
        return HoldsCell(*actor) && actor->CellX == x && actor->CellY == y;
    });
}

bool TPlayScene::OnMap(int32_t x, int32_t y) const { return !map_ || map_->OnMap(x, y); }

std::vector<Cell> TPlayScene::OccupiedCells() const {
    std::vector<Cell> cells;
    for (const auto& actor : ActorList) {
        if (HoldsCell(*actor)) cells.push_back({actor->CellX, actor->CellY});
    }
    return cells;
}

// The range test cannot be left to OnMap, which accepts every cell while there is no map. A
// coordinate of 65536 would become 0 once it is narrowed to the 16 bits CreateActorByRace takes.
bool TPlayScene::AcceptsCell(int32_t x, int32_t y) const {
    return InCellRange(x, y) && OnMap(x, y);
}

bool TPlayScene::MapAllowsMove(int32_t x, int32_t y) const { return map_ && map_->CanMove(x, y); }

bool TPlayScene::IsCellFree(int32_t x, int32_t y) const { return MapAllowsMove(x, y) && !IsCellOccupied(x, y); }

// Several creatures may hold the cell, and one that stops the runner is enough: a creature that
// lets the runner through leads on to the next one instead of ending the scan.
bool TPlayScene::IsRunBlocked(int32_t x, int32_t y) const {
    constexpr uint8_t kNpcRace = 50;
    for (const auto& actor : ActorList) {
        if (!HoldsCell(*actor) || actor->CellX != x || actor->CellY != y) continue;
        // The siege rule comes before the switches, so inside such an area they let nobody
        // through.
        if (World.InSiegeArea() && World.SiegeBlocksRuns()) return true;
        const uint8_t race = actor->Race;
        const bool human = race == 0 || race == 1 || race == 150;
        if (human && World.RunThroughHumans()) continue;
        if (race == kNpcRace && World.RunThroughNpcs()) continue;
        // Races 0 and 50 that get this far block whatever the monster switch says; for the other
        // races, 1 and 150 included, that switch alone decides.
        if (race == 0 || race == kNpcRace) return true;
        if (!World.RunThroughMonsters()) return true;
    }
    return false;
}

bool TPlayScene::CanRunThrough(int32_t x, int32_t y) const {
    return map_ && map_->CanMove(x, y) && !IsRunBlocked(x, y);
}

// The cell between and the target are both tested, the start is not. A run from (10, 10) to (12,
// 10) asks about (11, 10) and (12, 10).
bool TPlayScene::CanRunTwoCells(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const {
    const int32_t dir = DirectionToward(sx, sy, tx, ty);
    StepInDirection(dir, sx, sy);
    return CanRunThrough(sx, sy) && CanRunThrough(tx, ty);
}

// The direction is worked out once from the start and used for both steps, so the target has to
// lie on a straight line, three cells away: from (10, 10) to (13, 10) the cells 11, 12 and 13 are
// tested.
bool TPlayScene::CanRunThreeCells(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const {
    const int32_t dir = DirectionToward(sx, sy, tx, ty);
    StepInDirection(dir, sx, sy);
    if (!CanRunThrough(sx, sy)) return false;
    StepInDirection(dir, sx, sy);
    return CanRunThrough(sx, sy) && CanRunThrough(tx, ty);
}

// The caller must have checked that the player's creature exists. The player's shift is subtracted
// because the view moves with the player, while the creature's own shift is added. For a creature
// one column to the right, without shifts and with BodyPX -10, the origin is 48 + 366 - 10 = 404,
// so x = 420 gives u = 16. Points left of or above the image give negative values.
void TPlayScene::PointInBody(const TActor& actor, int32_t x, int32_t y, int32_t& u, int32_t& v) const {
    const TActor& p = *Actors.PlayerActor;
    const int32_t originX =
        (actor.DisplayX - p.DisplayX) * kCellWidth + kCellCornerX - p.ShiftX + actor.ShiftX + actor.BodyPX;
    const int32_t originY =
        (actor.DisplayY - p.DisplayY) * kCellHeight + kCellCornerY - p.ShiftY + actor.ShiftY + actor.BodyPY;
    u = x - originX;
    v = y - originY;
}

// Rows are walked from the bottom up and the list from its end, so what is drawn last is met
// first. hitCount starts at -1 and ends as the number of the hit returned: with wanted 1 and a
// single hit, that hit is returned with hitCount 0; with no hit the count stays -1. The player's
// own creature is skipped, which is why IsPointOnSelf exists.
template <typename HitTest>
TActor* TPlayScene::ScanUnderPoint(int32_t cy, bool skipDead, int32_t& hitCount, int32_t wanted,
                                   HitTest hit) const {
    hitCount = -1;
    TActor* remembered = nullptr;
    for (int32_t i = 0; i < kRowsScanned; ++i) {
        const int32_t row = cy + kRowsBelow - i;
        for (auto it = ActorList.rbegin(); it != ActorList.rend(); ++it) {
            TActor& actor = **it;
            if (&actor == Actors.PlayerActor || (skipDead && actor.Dead) || !actor.BlocksCell || !actor.Visible ||
                actor.CellY != row) {
                continue;
            }
            if (!hit(actor)) continue;
            ++hitCount;
            if (hitCount >= wanted) return &actor;
            remembered = &actor;
        }
    }
    return remembered;
}

TActor* TPlayScene::ActorUnderPoint(int32_t x, int32_t y, bool skipDead, int32_t& hitCount, int32_t wanted) const {
    if (!Actors.PlayerActor) return nullptr;
    int32_t cx = 0, cy = 0;
    ScreenToCell(x, y, cx, cy);
    auto inside = [&](TActor& actor, int32_t& u, int32_t& v) { PointInBody(actor, x, y, u, v); };
    TActor* found = ScanUnderPoint(cy, skipDead, hitCount, wanted, [&](TActor& actor) {
        int32_t u = 0, v = 0;
        inside(actor, u, v);
        return actor.HitTestBody(u, v);
    });
    if (found) return found;
    // The rectangle pass runs only when no body pixel was hit, and it counts its hits from the
    // start again.
    return ScanUnderPoint(cy, skipDead, hitCount, wanted, [&](TActor& actor) {
        int32_t u = 0, v = 0;
        inside(actor, u, v);
        const int32_t w = actor.GetBodyWidth();
        const int32_t h = actor.GetBodyHeight();
        // Large images are trimmed to a middle part about 40 wide and 70 high. With w = 100, mx is
        // 30 and u may run from 30 to 58; with h = 100, my is 15 and v may run from 15 to 85.
        const int32_t mx = w > 40 ? (w - 40) / 2 : 0;
        const int32_t my = h > 70 ? (h - 70) / 2 : 0;
        return mx <= u && u <= w - mx - 12 && my <= v && v <= h - my;
    });
}

bool TPlayScene::IsPointOnSelf(int32_t x, int32_t y) const {
    if (!Actors.PlayerActor) return false;
    int32_t cx = 0, cy = 0;
    ScreenToCell(x, y, cx, cy);
    // A body reaches beyond its own cell, so rows around the point count too: a player in row 50
    // is tested for points in rows 48 to 51.
    if (Actors.PlayerActor->CellY < cy - 1 || Actors.PlayerActor->CellY > cy + 2) return false;
    int32_t u = 0, v = 0;
    PointInBody(*Actors.PlayerActor, x, y, u, v);
    return Actors.PlayerActor->HitTestBody(u, v);
}

TDropItem* TPlayScene::DropItemsAtPoint(int32_t x, int32_t y, std::string& names) const {
    names.clear();
    if (!Actors.PlayerActor) return nullptr;
    int32_t cx = 0, cy = 0;
    ScreenToCell(x, y, cx, cy);
    std::vector<TDropItem*> items;
    DropItemsAtCell(cx, cy, items);
    for (const TDropItem* item : items) names += item->name + "\\";
    return items.empty() ? nullptr : items.front();
}

// Matches are appended and the list is not cleared first. The pointers are borrowed from
// GroundItems and end with their items.
void TPlayScene::DropItemsAtCell(int32_t x, int32_t y, std::vector<TDropItem*>& items) const {
    for (const auto& item : ItemTables.GroundItems) {
        if (item->x == x && item->y == y) items.push_back(item.get());
    }
}

void TPlayScene::ActorDied(TActor* actor) {
    Guarded("TPlayScene.ActorDied", [&] {
        const std::ptrdiff_t at = IndexOf(actor);
        if (at < 0) return;
        // Ahead of the first living creature other than itself, the rest keeping their order.
        const size_t dying = static_cast<size_t>(at);
        // The dying creature is left out of the search whether or not its Dead flag is set yet, so
        // firstLiving never equals its own index. With no other living creature firstLiving is the
        // list's size, and the dying one goes to the end.
        const size_t firstLiving = static_cast<size_t>(
            std::find_if(ActorList.begin(), ActorList.end(), [&](const auto& a) { return !a->Dead && a.get() != actor; }) -
            ActorList.begin());
        if (firstLiving < dying) {
            // With A dead, B and C living and D dying, firstLiving is 1 and dying is 3: the result
            // is A, D, B, C.
            ActorList.Rotate(firstLiving, dying, dying + 1);
        } else if (firstLiving > dying + 1) {
            // Here dead creatures stand between it and the living: D dying, E dead, F living
            // becomes E, D, F. When firstLiving is dying + 1, the place is already right.
            ActorList.Rotate(dying, dying + 1, firstLiving);
        }
    });
}

void TPlayScene::SetActorDrawLevel(TActor* actor, int32_t level) {
    Guarded("TPlayScene.SetActorDrawLevel", [&] {
        const std::ptrdiff_t at = IndexOf(actor);
        // An index of 0 needs no move and -1 means the creature is not listed; both end here,
        // before the cast to size_t.
        if (level != 0 || at <= 0) return;
        ActorList.Rotate(0, static_cast<size_t>(at), static_cast<size_t>(at) + 1);
    });
}

}  // namespace vq
