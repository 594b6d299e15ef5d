// The castle gate and the castle wall.
#include "actors/GateActor.h"

#include "actors/ActorPictures.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MapUnit.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// A gate's nine cells around the cell it stands on, and whether each is walkable while it is open
// (a closed gate blocks all nine, a broken one frees all nine).
struct GateCell {
    int32_t dx;
    int32_t dy;
    bool walkableOpen;
};
constexpr GateCell kGateCells[] = {
    {0, 0, true},   {0, -1, true},  {0, -2, false}, {1, -1, false}, {1, -2, false},
    {-1, -1, true}, {-1, 0, true},  {-1, 1, true},  {-2, 0, true},
};
// Directions above this are an open gate.
constexpr uint8_t kLastClosedDir = 2;
// Rows a gate is drawn early: closed, and open or broken.
constexpr int32_t kClosedRowOffset = 1;
constexpr int32_t kOpenRowOffset = 2;
// The wall's top pictures follow its still frames at this distance in the library of the appearance
// three lower; its effect pictures start here.
constexpr int32_t kWallTopDistance = 8;
constexpr uint16_t kWallSecondSet = 903;  // appearances above take top and effect from three lower
constexpr int32_t kWallEffectFirst = 240;
constexpr int32_t kWallEffectFirstNarrow = 224;  // appearances 901 and 904

// The name a gate or wall shows: none.
const char* const kNoName = " ";

void MarkCell(int32_t x, int32_t y, bool canWalk) {
    if (Map) Map->MarkCanWalk(x, y, canWalk);
}

// Whether the map window was loaded anew since the count was taken; takes the new count.
bool WindowReloaded(uint32_t& seenLoads) {
    if (!Map || Map->WindowLoads == seenLoads) return false;
    seenLoads = Map->WindowLoads;
    return true;
}

engine::TEngZvImages* LibraryOfAppearance(uint16_t appearance) {
    return MonsterLibraryByAppearance(appearance, UsesSecondMonsterSet(appearance));
}

}  // namespace

// ---- The gate ----

TCastleDoor::TCastleDoor() {
    Dir = 0;
    DrawRowOffset = kClosedRowOffset;
}

void TCastleDoor::ApplyDoorCells(DoorCells state) {
    for (const GateCell& cell : kGateCells) {
        const bool walkable = state == DoorCells::Broken || (state == DoorCells::Open && cell.walkableOpen);
        MarkCell(CellX + cell.dx, CellY + cell.dy, walkable);
    }
    MarkedCells = state;
    CellsMarked = true;
}

void TCastleDoor::CalcActorFrame() {
    EffectLayerOn = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    UserName = kNoName;
    switch (Action) {
        case kActRise:
            // The cells open at once; the gate counts as open when the animation ends.
            TakeEntry(t[ActAttack], 0);
            ApplyDoorCells(DoorCells::Open);
            break;
        case kActSink:
            TakeEntry(t[ActSpecial], 0);
            DoorOpen = false;
            BlocksCell = true;
            ApplyDoorCells(DoorCells::Closed);
            break;
        case kActStruck:
            TakeEntry(t[ActStruck], Dir);
            FrameTime = t[ActStand].FrameTime;
            ClearShift();
            break;
        case kActDieAtEnd:
            TakeLastFrame(t[ActDie], 0);
            IdleFrameCount = 0;
            ApplyDoorCells(DoorCells::Broken);
            break;
        case kActDie:
            TakeEntry(t[ActDie], 0);
            ClearShift();
            EffectLayerOn = true;
            ApplyDoorCells(DoorCells::Broken);
            break;
        default:
            if (Dir > kLastClosedDir) {
                StartFrame = EndFrame = t[ActSpecial].Start;
                IdleFrameCount = 0;
                DoorOpen = true;
                BlocksCell = false;
                ApplyDoorCells(DoorCells::Open);
            } else {
                TakeStill(t[ActStand].First(Dir), t[ActStand].FrameTime);
                IdleFrameCount = 0;
                ClearShift();
                DoorOpen = false;
                BlocksCell = true;
                ApplyDoorCells(DoorCells::Closed);
            }
            break;
    }
}

int32_t TCastleDoor::GetIdleFrame(bool /*fightStance*/) {
    BodyBase = AppearanceFrameOffset(Appearance);
    if (!ActionTable) return 0;
    const TActorActionTable& t = *ActionTable;
    if (Dead) {
        DrawRowOffset = kOpenRowOffset;
        return t[ActDie].Last(0);
    }
    if (DoorOpen) {
        DrawRowOffset = kOpenRowOffset;
        return t[ActSpecial].Start;
    }
    DrawRowOffset = kClosedRowOffset;
    return t[ActStand].First(Dir);
}

void TCastleDoor::ActionEndedHook() {
    if (Action != kActRise) return;
    DoorOpen = true;
    BlocksCell = false;
}

void TCastleDoor::Run() {
    // A window loaded anew has lost the marks: the cells are marked again as they were.
    if (WindowReloaded(SeenWindowLoads) && CellsMarked) ApplyDoorCells(MarkedCells);
    TActor::Run();
    // It watches the map window every step: stepped every frame.
    Wake();
}

void TCastleDoor::LoadSurface() {
    TActor::LoadSurface();
    if (!EffectLayerOn) return;
    Breaking.Fetch(LibraryOfAppearance(Appearance), kBreakingFirstPicture + CurrentFrame - StartFrame,
                   "castle gate breaking");
}

void TCastleDoor::DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) {
    TActor::DrawChr(x, y, redraw, rowPass);
    if (EffectLayerOn && !redraw) DrawLayer(Breaking, x, y);
}

// ---- The wall ----

void TWallStructure::CalcActorFrame() {
    EffectLayerOn = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    UserName = kNoName;
    BodyFrameOverride = 0;
    switch (Action) {
        case kActRise:
            TakeEntry(t[ActDie], 0);
            BodyFrameOverride = t[ActStand].Start + Dir;
            EffectLayerOn = true;
            break;
        case kActDieAtEnd:
            TakeLastFrame(t[ActDie], 0);
            IdleFrameCount = 0;
            break;
        case kActDie:
            TakeEntry(t[ActDie], 0);
            ClearShift();
            BodyFrameOverride = t[ActStand].Start + Dir;
            EffectLayerOn = true;
            break;
        default:
            TakeStill(t[ActStand].Start + Dir, t[ActStand].FrameTime);
            IdleFrameCount = 0;
            ClearShift();
            BlocksCell = true;
            break;
    }
}

int32_t TWallStructure::GetIdleFrame(bool /*fightStance*/) {
    BodyBase = AppearanceFrameOffset(Appearance);
    return ActionTable ? (*ActionTable)[ActStand].Start + Dir : 0;
}

void TWallStructure::Run() {
    // A window loaded anew has lost the mark of the cell.
    if (WindowReloaded(SeenWindowLoads)) CellBlocked = false;
    if (Dead && CellBlocked) {
        MarkCell(CellX, CellY, true);
        CellBlocked = false;
    } else if (!Dead && !CellBlocked) {
        MarkCell(CellX, CellY, false);
        CellBlocked = true;
    }
    // Walls are drawn before every other creature.
    if (Scene) Scene->SetActorDrawLevel(this, 0);
    TActor::Run();
    // It watches the map window and its cell every step: stepped every frame.
    Wake();
}

void TWallStructure::LoadSurface() {
    engine::TEngZvImages* library = LibraryOfAppearance(Appearance);
    if (BodyFrameOverride <= 0) {
        TActor::LoadSurface();
    } else {
        BodySurface = FetchActorPicture(library, AppearanceFrameOffset(Appearance) + BodyFrameOverride, BodyPX, BodyPY,
                                        "castle wall");
    }
    const auto lower = static_cast<uint16_t>(Appearance - 3);
    if (Appearance > kWallSecondSet) library = LibraryOfAppearance(lower);
    Top.Fetch(library, AppearanceFrameOffset(lower) + Dir + kWallTopDistance, "castle wall top");
    if (!EffectLayerOn) return;
    const bool narrow = Appearance == 901 || Appearance == 904;
    Effect.Fetch(library, CurrentFrame - StartFrame + (narrow ? kWallEffectFirstNarrow : kWallEffectFirst),
                 "castle wall effect");
}

void TWallStructure::DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) {
    TActor::DrawChr(x, y, redraw, rowPass);
    if (redraw) return;
    DrawLayer(Top, x, y, kLayerAlphaMode);
    if (EffectLayerOn) DrawLayer(Effect, x, y);
}

}  // namespace vq
