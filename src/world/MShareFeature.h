#pragma once
// Shared state of the player's small features: the countdown over the play screen, the guard ticks of
// the server-placed cell effects, the gem-socket window's slots, the notebook and the ranking boards.
// Written by the feature messages (core/ClMainFeature.cpp, core/ClMainRanking.cpp); read by the play
// screen and the windows of dialogs/quest/ and dialogs/ranking/. Reset by ResetGameState.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/TickGuard.h"
#include "world/MShareItems.h"

namespace vq {

// One ranking record as it travels: 24 bytes (player and master boards) or 36 (hero boards).
using TRankingRecord = std::vector<uint8_t>;

struct TRankingState {
    static constexpr size_t kListCount = 9;
    static constexpr int32_t kMasterGroup = 2;

    // The nine boards: group 0 kinds 1..4, group 1 kinds 1..4, then the master board.
    std::array<std::vector<TRankingRecord>, kListCount> LevelOrderLists;
    // The last answer: its group, kind, page (from 0) and page count.
    int32_t LevelOrderGroup = 0;
    int32_t LevelOrderKind = 0;
    int32_t LevelOrderPage = 0;
    int32_t LevelOrderPageCount = 0;
    // The board chosen in the window, which the paging buttons ask for.
    int32_t LevelOrderBoardGroup = 0;
    int32_t LevelOrderBoardKind = 0;
    // The button set shown (`TFrmDlg.LevelOrderMode`): 0 player boards, 1 hero boards, 2..4 paging.
    int32_t LevelOrderMode = 0;
    int32_t LevelOrderSelected = 0;

    // The index of a board's list, or nullopt when (group, kind) names none.
    static std::optional<size_t> ListIndex(int32_t group, int32_t kind);
    // The list of a board, or nullptr when (group, kind) names none.
    std::vector<TRankingRecord>* ListOf(int32_t group, int32_t kind) {
        const std::optional<size_t> index = ListIndex(group, kind);
        return index ? &LevelOrderLists[*index] : nullptr;
    }
    // The list of the last answer's board (`TFrmDlg.CurrentLevelOrderList`).
    std::vector<TRankingRecord>* CurrentList() { return ListOf(LevelOrderGroup, LevelOrderKind); }
    // The record size of a group's boards.
    static size_t RecordSize(int32_t group) { return group == 1 ? 36 : 24; }
    void ClearLists() {
        for (std::vector<TRankingRecord>& list : LevelOrderLists) list.clear();
    }
};

struct TFeatureState {
    static constexpr size_t kEffectKinds = 100;
    static constexpr size_t kHoleItemSlots = 5;
    static constexpr size_t kHoleMaterialSlots = 4;

    // The countdown over the play screen (message 6067); the play scene takes a second off every
    // 1000 ms while it is shown.
    int32_t CountdownSeconds = 0;
    bool CountdownShown = false;
    uint32_t CountdownTick = 0;
    // Per effect kind of message 716: when it was last shown (a kind never shown is not held back).
    std::array<TickStamp, kEffectKinds> EffectGuardTicks{};
    // The gem-socket window (`DwinHole`).
    uint8_t HoleMode = 0;
    uint8_t HoleFlag = 0;
    std::array<TClientItem, kHoleItemSlots> HoleItemSlots{};
    std::array<TClientItem, kHoleMaterialSlots> HoleMaterialSlots{};
    // The notebook (`DLieDragon`): its page 0..4; the picture 1..5 of the notebook's NPC window.
    int32_t LieDragonPage = 0;
    int32_t LieDragonNpcPicture = 0;

    TRankingState Ranking;

    void Reset() { *this = TFeatureState{}; }
};
inline TFeatureState Feature;

}  // namespace vq
