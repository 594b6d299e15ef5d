// The free move the server orders (message 20101): a path over the whole current map, its waypoints
// for the minimap, and the 10 ms auto-run that runs along it two cells at a time (three riding).
#include <cstdio>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/ProtocolIds.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr int kFreeMoveColor = 178;

std::string CellText(const char8_t* format, int32_t x, int32_t y) {
    char text[160];
    std::snprintf(text, sizeof text, reinterpret_cast<const char*>(format), x, y);
    return GbkText(std::u8string(reinterpret_cast<const char8_t*>(text)));
}

bool OnCell(const TActor& actor, Cell cell) { return actor.CellX == cell.x && actor.CellY == cell.y; }

}  // namespace

bool TPlayerInput::FindPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, bool announce) {
    const uint32_t color = form_.PaletteColor(kFreeMoveColor);
    if (announce) {
        form_.DrawScreen().AddChatLine(CellText(u8"自由移动至坐标(%d:%d)，点击鼠标任意键停止……", targetX, targetY), color,
                                 0xFFFFFFFFu);
    }
    const std::string unreachable = CellText(u8"无法移动到(%d:%d)", targetX, targetY);
    if (!SearchMap || !SearchMap->IsWalkable(targetX, targetY)) {
        form_.DrawScreen().AddChatLine(unreachable, color, 0xFFFFFFFFu);
        return false;
    }
    const PathCellTest passable = [this](int32_t x, int32_t y) {
        return SearchMap->IsWalkable(x, y) && Scene()->MapAllowsMove(x, y);
    };
    PathResult result = pathFinder_.Find(SearchMap->Width, SearchMap->Height, {startX, startY}, {targetX, targetY},
                                         passable, SearchMap->CostTable, Scene()->OccupiedCells());
    SearchMap->CostTable = {};
    if (result.Outcome != PathOutcome::Found) {
        form_.DrawScreen().AddChatLine(unreachable, color, 0xFFFFFFFFu);
        ClearRoad();
        Timer2.SetEnabled(false);
        return false;
    }
    WaypointList = std::move(result.Waypoints);
    autoRunCells_ = std::move(result.Cells);
    autoRunIndex_ = 0;
    return true;
}

void TPlayerInput::ClientPathTarget(int32_t targetX, int32_t targetY) {
    const TActor* player = Actors.PlayerActor;
    if (!player || !Map) return;
    if (!SearchMap || SearchMap->MapName != Map->MapName) {
        if (!SearchMap) SearchMap = std::make_unique<TQuickSearchMap>();
        SearchMap->MapName = Map->MapName;
        SearchMap->Reload(0, 0);
    }
    // Only a path found starts the run: a failed search has already ended the move.
    if (FindPath(player->CellX, player->CellY, targetX, targetY, true)) StartAutoRun();
    // The minimap shows the way.
    if (!WorldInfo.MiniMapShown) AskForMiniMap();
}

void TPlayerInput::FreeTree() {}

void TPlayerInput::ClearRoad() {
    WaypointList.clear();
    autoRunCells_.clear();
    autoRunIndex_ = 0;
    SearchMap.reset();
}

void TPlayerInput::StartAutoRun() {
    AutoRunWaypointX = -1;
    AutoRunWaypointY = -1;
    Timer2.SetEnabled(true);
}

void TPlayerInput::StopAutoRun(bool arrived) {
    Timer2.SetEnabled(false);
    FreeTree();
    ClearRoad();
    if (arrived) form_.DrawScreen().AddChatLine(GbkText(u8"到达目标"), form_.PaletteColor(kFreeMoveColor), 0x00FFFFFFu);
}

void TPlayerInput::Timer2Timer() {
    const TActor* player = Actors.PlayerActor;
    if (!player || !CanSendAction()) return;
    // Still on the way to the waypoint of the last step.
    if (AutoRunWaypointX >= 0 && std::abs(player->CellX - AutoRunWaypointX) > 1 &&
        std::abs(player->CellY - AutoRunWaypointY) > 1) {
        return;
    }
    Input.WalkMode = WalkModeKind::Run;
    if (autoRunCells_.empty()) return;
    auto stepTo = [&](size_t index) {
        AutoRunWaypointX = autoRunCells_[index].x;
        AutoRunWaypointY = autoRunCells_[index].y;
        Autorun();
        // A new search inside the step may have replaced the path or ended the move.
        return !autoRunCells_.empty() && Timer2.Enabled();
    };
    if (!stepTo(std::min(autoRunIndex_, autoRunCells_.size() - 1))) return;
    const size_t last = autoRunCells_.size() - 1;
    if (autoRunIndex_ + 1 >= last) {
        if (autoRunIndex_ + 1 == last) stepTo(last);
        StopAutoRun(true);
        return;
    }
    if (!OnCell(*player, autoRunCells_[autoRunIndex_])) return;
    autoRunIndex_ += player->MountCode != 0 ? 3 : 2;
    if (autoRunIndex_ > last) StopAutoRun(true);
}

void TPlayerInput::Autorun() {
    TActor* player = Actors.PlayerActor;
    if (!player || AutoRunWaypointX < 0) return;
    const Cell waypoint{AutoRunWaypointX, AutoRunWaypointY};
    if (OnCell(*player, waypoint)) return;
    const int32_t dir = DirectionToward(player->CellX, player->CellY, waypoint.x, waypoint.y);
    Input.LastAttackTryTick.Mark(sys::TickMs());
    if (Input.WalkMode == WalkModeKind::Run) {
        const bool farEnough = CellDistance(player->CellX, player->CellY, waypoint.x, waypoint.y) >= 2;
        if (farEnough && HpAllowsRun(*player) > 0 && ActionLockFree()) {
            int32_t x = player->CellX, y = player->CellY;
            StepTwoInDirection(dir, x, y);
            if (Scene()->CanRunTwoCells(player->CellX, player->CellY, x, y)) {
                player->ReplaceQueuedMsg(reqid::kActRun, x, y, dir, 0, 0, {}, 0);
                return;
            }
        } else {
            AutoRunWaypointX = -1;
        }
    }
    if (!ActionLockFree() || MagicDelayPassed() <= 0) {
        AutoRunWaypointX = -1;
        return;
    }
    const Cell next = CellInFront(player->CellX, player->CellY, dir);
    if (Scene()->IsCellFree(next.x, next.y)) {
        player->ReplaceQueuedMsg(reqid::kActWalk, next.x, next.y, dir, 0, 0, {}, 0);
    } else if (!WaypointList.empty()) {
        form_.DrawScreen().AddSystemLine(GbkText(u8"重新查找路径"));
        const Cell target = WaypointList.back();
        FindPath(player->CellX, player->CellY, target.x, target.y, false);
    }
}

}  // namespace vq
