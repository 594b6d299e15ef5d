// The play screen's frame: stepping every creature and effect, keeping the map window around the
// player, and drawing the map, the rows of objects and creatures, the redrawn creatures, the effect
// layers, the ground item sparkle and the darkening. Each section is guarded: a failure is logged with
// the section's checkpoint and the step it had reached, and the frame goes on with the next section.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "engine/DrawEIImages.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ClEvent.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint32_t kMoveTickMs = 90;
constexpr uint32_t kAnimTickMs = 50;
constexpr int32_t kAnimCounterWrap = 100000;
constexpr int32_t kMultiMoveAction = 6012;
// Ground items and events further than this from the player (in cells) are dropped.
constexpr int32_t kKeepRange = 20;
// The view: columns and rows around the player's display cell.
constexpr int32_t kViewLeft = 9, kViewTop = 10, kViewRight = 9, kViewBottom = 9;
// Rows drawn below the view, for tall objects that reach up into it.
constexpr int32_t kRowsBelowView = 35;
constexpr int32_t kViewOriginX = -66, kViewOriginY = -64;
// A creature's say point lies this far above its cell: dead and alive, and higher on a mount.
constexpr int32_t kSayLiftDead = 12, kSayLiftAlive = 47, kMountLift = 25;
// Ground item pictures: numbers from this one come from Data\DnItems.
constexpr int32_t kSecondDnItems = 5000;
constexpr uint8_t kHoverFx = 4;
// State bit of a creature that is not drawn again over the map objects.
constexpr int32_t kNoRedrawState = 0x00800000;
constexpr uint8_t kRaceNpc = 50;
constexpr uint16_t kNpcNeverRedrawn = 54;
// The sparkle over ground items: every 5 s, ten frames of 20 ms from Data\Prguse picture 410.
constexpr uint32_t kSparklePauseMs = 5000;
constexpr uint32_t kSparkleFrameMs = 20;
constexpr uint32_t kSparkleFrames = 10;
constexpr int32_t kSparklePicture = 410;
// The darkening: a second per step of its counter, then one step of alpha every 8 ms.
constexpr uint32_t kDarkSecondMs = 1000;
constexpr uint32_t kDarkFadeMs = 8;

// Runs one section; a failure writes the checkpoint and, for numbered sections, the step reached.
template <typename Body>
void Section(const char* checkpoint, bool withStep, Body body) {
    int step = 0;
    try {
        body(step);
    } catch (const std::exception&) {
        WriteDebugLog(withStep ? checkpoint + std::to_string(step) : std::string(checkpoint));
    }
}

engine::TEngEIImages* GroundItemPicture(int32_t looks) {
    engine::TEngZvImages* library = ImageLibrary(looks >= kSecondDnItems ? LibSlot::DnItems : LibSlot::VqDnItems);
    if (!library) return nullptr;
    return library->ImageAt(looks >= kSecondDnItems ? looks - kSecondDnItems : looks);
}

bool FarFrom(const TActor& p, int32_t x, int32_t y) {
    return std::abs(int64_t{x} - p.CellX) > kKeepRange && std::abs(int64_t{y} - p.CellY) > kKeepRange;
}

// Rows around the view: what the view may move between two frames and still find the creatures the
// last frame's steps noted, and the rows above and below the view whose creatures' effect layers are
// drawn (a big body just outside the view reaches into it).
constexpr int32_t kFrameRowsMargin = 4;

TRowSpan ViewRows(const TMap& map) { return {map.ViewRect.Top, map.ViewRect.Bottom}; }

bool Referenced(const TActor& c) {
    return &c == Actors.PlayerActor || &c == Actors.CompanionActor || &c == Actors.FocusedActor ||
           &c == Actors.TargetActor || &c == Actors.MagicTargetActor;
}

// After its step: whether the creature may rest as its step said (nothing queued, waiting or due).
bool MayRest(TActor& c) {
    return !c.ActionEnded && c.Action == 0 && c.TransformId == 0 && !c.DeleteNow && !Referenced(c) &&
           c.QueuedMsgCount() == 0;
}

}  // namespace

int32_t TPlayScene::ColumnX(int32_t col) const { return (col - Map->ViewRect.Left) * kCellWidth + ViewX; }

int32_t TPlayScene::RowY(int32_t row) const { return (row - Map->ViewRect.Top - 1) * kCellHeight + ViewY; }

void TPlayScene::DrawScene() {
    if (!Actors.PlayerActor) {
        DrawLeavingText();
        return;
    }
    const uint32_t now = sys::TickMs();
    const bool moveTick = now - StepTick >= kMoveTickMs;
    if (moveTick) StepTick = now;
    if (now - AnimTick >= kAnimTickMs) {
        AnimTick = now;
        if (++AnimCounter > kAnimCounterWrap) AnimCounter = 0;
    }
    Section("101", false, [&](int&) {
        FreeRemovedActors();
        StepActors(now, moveTick);
    });
    Section("102 Code:", true, [&](int& step) {
        step = 1;
        UpdateEffects();
        step = 4;
        EventManager.AdvanceAll();
        step = 5;
    });
    Section("103 Code:", true, [&](int& step) {
        PruneGroundItems();
        step = 1;
        EventManager.DropOneFarFrom(Actors.PlayerActor->CellX, Actors.PlayerActor->CellY, kKeepRange);
        step = 4;
    });
    if (!Map) return;
    Section("104 Code:", true, [&](int& step) { FollowPlayer(step); });
    ViewX = kViewOriginX - Actors.PlayerActor->ShiftX;
    ViewY = kViewOriginY - Actors.PlayerActor->ShiftY;
    if (!ImageDraw) return;
    const int32_t firstRow = Map->ViewRect.Top, lastRow = Map->ViewRect.Bottom + kRowsBelowView;
    Section("105 Code:", true, [&](int&) {
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            if (row - Map->OriginY >= 0) DrawFlatObjects(row);
        }
    });
    const TRowSpan view = ViewRows(*Map);
    const TRowSpan drawnRows = Guards.EnteringGame ? TRowSpan{} : TRowSpan{std::max(view.First, Map->OriginY), view.Last};
    frameActors_.Sort(ActorList, view.Widened(kFrameRowsMargin), drawnRows);
    Section("106 Code:", true, [&](int& step) {
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            if (row - Map->OriginY >= 0) DrawRow(row, step);
        }
    });
    if (!Guards.EnteringGame) Section("108 Code:", true, [&](int& step) { RedrawHighlighted(step); });
    Section("109 Code:", true, [&](int& step) { DrawEffectLayers(step); });
    Section("110 Code:", true, [&](int&) { DrawGroundSparkle(); });
    DrawDarkening();
    DrawGroupPanel();
}

void TPlayScene::DrawLeavingText() {
    if (frmMain) frmMain->PeriodicRequestCount = 0;
    if (!ImageDraw) return;
    const std::u16string text = engine::WideFromGbk(GbkText(u8"正在退出游戏，请稍候。"));
    const int32_t x = (Screen.ScreenWidth - ImageDraw->MeasureWidth(text)) / 2;
    ImageDraw->DrawFontText(text, x, Screen.ScreenHeight - 400, false, 0, true, 0xFFFFFFFFu, false, 0);
}

void TPlayScene::StepActors(uint32_t now, bool moveTick) {
    const sys::HeldTick frameTime(now);
    // The last frame's effect rows widened by the margin (none without a map).
    const TRowSpan rows = Map ? ViewRows(*Map).Widened(2 * kFrameRowsMargin) : TRowSpan{};
    frameActors_.BeginSteps(rows, ActorList.Changes());
    if (++stepRound_ == 0) stepRound_ = 1;  // 0 is a new creature's: never a round's
    size_t i = 0;
    while (i < ActorList.size()) {
        ActorList.PrefetchAhead(i);
        TActor& c = *ActorList[i];
        const bool passed = c.StepRound == stepRound_;
        c.StepRound = stepRound_;
        if (passed || (c.RestsAt(now) && !rows.Holds(TFrameActors::RowOf(c)) && !Referenced(c))) {
            ++i;
            continue;
        }
        const uint64_t changes = ActorList.Changes();
        const bool leaves = StepActor(c, moveTick) && c.DeleteNow;
        // A step that changed the list may have moved creatures not stepped yet before i (a creature
        // pushed out for a transformed one at the bound, a death reordering the list): the walk starts
        // again and passes over the creatures of this round.
        const bool changed = ActorList.Changes() != changes;
        if (leaves) {
            if (const std::ptrdiff_t at = changed ? IndexOf(&c) : std::ptrdiff_t(i); at >= 0) RemoveAt(size_t(at));
            ForgetActor(&c);
        } else {
            frameActors_.Note(&c);
        }
        i = changed ? 0 : leaves ? i : i + 1;
    }
    frameActors_.EndSteps();
}

bool TPlayScene::StepActor(TActor& c, bool moveTick) {
    c.Wake();
    const bool isPlayer = &c == Actors.PlayerActor;
    if (moveTick) c.ActionEnded = false;
    if (!c.ActionEnded) {
        c.HandleQueuedMsgs();
        if ((moveTick || c.Action == kMultiMoveAction) && c.MoveStep(AnimCounter)) return false;
        c.Run();
        if (!isPlayer) c.ApplyMagicFireMsgs();
    }
    if (isPlayer) c.ApplyMagicFireMsgs();
    if (c.TransformId != 0 && c.IsAtRest()) {
        const int32_t id = c.TransformId;
        RemoveTransformingId(id);
        CreateActorByRace(id, static_cast<uint16_t>(c.CellX), static_cast<uint16_t>(c.CellY), c.Dir,
                          c.TransformFeature, c.TransformFeatureEx, 0, 0, 0);
        c.TransformId = 0;
        c.DeleteNow = true;
    }
    if (c.RestFor != 0 && !MayRest(c)) c.Wake();
    return true;
}

void TPlayScene::PruneGroundItems() {
    const TActor* p = Actors.PlayerActor;
    auto& items = ItemTables.GroundItems;
    for (size_t i = items.size(); i-- > 0;) {
        if (!items[i] || (p && FarFrom(*p, items[i]->x, items[i]->y))) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void TPlayScene::FollowPlayer(int& step) {
    const TActor& p = *Actors.PlayerActor;
    Map->ViewRect = {p.DisplayX - kViewLeft, p.DisplayY - kViewTop, p.DisplayX + kViewRight, p.DisplayY + kViewBottom};
    step = 1;
    bool downloading = false;
    {
        TGList<TMapDown>::Guard guard(MapState.PendingMapDownloads);
        for (const TMapDown& pending : MapState.PendingMapDownloads) {
            if (pending.MapName == Map->MapName) {
                downloading = true;
                break;
            }
        }
    }
    // While the current map's file is still on its way the window is read again every frame.
    Map->UpdateMapPos(p.DisplayX, p.DisplayY, downloading);
    step = 3;
    DrawTileLayers();
    step = 4;
}

void TPlayScene::DrawRow(int32_t row, int& step) {
    step = 1;
    DrawTallObjects(row);
    if (row > Map->ViewRect.Bottom || Guards.EnteringGame) return;
    step = 3;
    for (const auto& event : EventManager.Events()) {
        if (event->Y == row) event->DrawAt(ColumnX(event->X), RowY(row));
    }
    step = 4;
    for (const auto& item : ItemTables.GroundItems) {
        if (!item || item->y != row) continue;
        engine::TEngEIImages* picture = GroundItemPicture(item->looks);
        if (!picture) continue;
        const int32_t x = ColumnX(item->x) + kCellWidth / 2 - picture->Width / 2;
        const int32_t y = RowY(row) + kCellHeight / 2 - picture->Height / 2;
        if (item.get() == Input.HoverGroundItem) ImageDraw->DrawImageFx(picture, x, y, kHoverFx);
        ImageDraw->DrawImage(picture, x, y, engine::kModeBlend, 255);
    }
    step = 8;
    for (TActor* actor : frameActors_.Row(row)) {
        TActor& c = *actor;
        const int32_t y = RowY(row) + c.DrawRowOffset * kCellHeight;
        c.SayX = ColumnX(c.DisplayX) + c.ShiftX + kCellWidth / 2;
        c.SayY = y + c.ShiftY - (c.MountCode > 0 ? kMountLift : 0) - (c.Dead ? kSayLiftDead : kSayLiftAlive);
        c.DrawChr(ColumnX(c.DisplayX), y, false, true);
    }
    step = 13;
    for (const auto& effect : FlyingEffects) {
        if (effect && effect->CurCellY == row) effect->DrawEff();
    }
}

void TPlayScene::RedrawHighlighted(int& step) {
    const auto redraw = [&](TActor* c) {
        if (!c || c == Actors.PlayerActor || !IsActorInList(c) || (c->State & kNoRedrawState)) return;
        if (c->Race == kRaceNpc && c->Appearance == kNpcNeverRedrawn) return;
        c->DrawChr(ColumnX(c->DisplayX), RowY(c->DisplayY), true, false);
    };
    step = 1;
    redraw(Actors.FocusedActor);
    step = 2;
    redraw(Actors.MagicTargetActor);
    step = 3;
    TActor& p = *Actors.PlayerActor;
    if (!(p.State & kNoRedrawState)) p.DrawChr(ColumnX(p.DisplayX), RowY(p.DisplayY), true, false);
}

void TPlayScene::DrawEffectLayers(int& step) {
    step = 4;
    for (TActor* c : frameActors_.WithEffects(ActorList)) c->DrawEff(ColumnX(c->DisplayX), RowY(c->DisplayY));
    step = 8;
    for (const auto& effect : MagicEffects) {
        if (effect) effect->DrawEff();
    }
}

void TPlayScene::DrawGroundSparkle() {
    engine::TEngZvImages* prguse = ImageLibrary(LibSlot::Prguse);
    const uint32_t now = sys::TickMs();
    for (const auto& item : ItemTables.GroundItems) {
        if (!item) continue;
        TDropItem& g = *item;
        if (now - g.flashTick > kSparklePauseMs) {
            g.flashTick = now;
            g.flashing = 1;
            g.flashStepTick = now;
            g.flashStep = 0;
        }
        if (!g.flashing) continue;
        if (now - g.flashStepTick >= kSparkleFrameMs) {
            g.flashStepTick = now;
            ++g.flashStep;
        }
        if (g.flashStep >= kSparkleFrames) {
            g.flashing = 0;
            continue;
        }
        int dx = 0, dy = 0;
        engine::TEngEIImages* picture =
            prguse ? prguse->FetchImageXY(kSparklePicture + static_cast<int32_t>(g.flashStep), dx, dy) : nullptr;
        if (picture) ImageDraw->DrawImage(picture, ColumnX(g.x) + dx, RowY(g.y) + dy, engine::kModeAdditive, 255);
    }
}

void TPlayScene::DrawDarkening() {
    TDarkening& dark = Darkening;
    if (!dark.On) return;
    ImageDraw->DrawRect(0, 0, Screen.ScreenWidth, Screen.ScreenHeight, uint32_t{dark.Alpha} << 24, true);
    const uint32_t now = sys::TickMs();
    if (now - dark.Stamp > kDarkSecondMs && dark.Seconds > 0) {
        --dark.Seconds;
        dark.Stamp = now;
    }
    if (dark.Seconds == 0 && now - dark.Stamp > kDarkFadeMs) {
        dark.Stamp = now;
        if (dark.Alpha > 0 && --dark.Alpha == 0) {
            dark.On = false;
            dark.Alpha = 255;
        }
    }
}

}  // namespace vq
