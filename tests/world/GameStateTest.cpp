/*
 * Checks that one call to ResetGameState puts the global game records back to their start values.
 * The single test writes a non-start value into sample fields of many records, resets, then reads
 * the same fields back. These records are shared by the whole test program, so whatever a reset
 * missed would leak into later tests.
 */
#include "world/GameState.h"

#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/NativeForms.h"
#include "engine/SoundUtil.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq {
namespace {

TEST(GameState, OneResetGivesEveryRecordItsStartValues) {
    TActor player;
    TClientItem item;
    item.Std.SetName("Potion");
    Screen.ScreenWidth = 1024;
    // Points at a local variable, so the reset also has to drop this pointer before player goes
    // out of scope.
    Actors.PlayerActor = &player;
    Conn.ConnStage = ConnectionStage::GameGate;
    Conn.GameGateAddress = "10.0.0.1";
    LoginStage.ServerList = {{"one", 1}};
    HitFlags.HitFlagDAILY = 1;
    Walk.WalkTargetY = 9;
    Fade.FadeLevel = 29;
    MsgBoxState.MsgBoxCloseCount = 4;
    ItemAnim.ItemFlashLong = 99;
    Bonus.BonusDistribution.HP = 3;
    ItemTables.StdItemTable.resize(2);
    // Slot 51 is the last of the 52 bag slots, so clearing that stopped early would show up here.
    ItemTables.BagSlots[51] = ItemTables.EquipSlots[12] = item;
    ItemTables.GroundItems.push_back(std::make_unique<TDropItem>());
    Merchant.NpcCellX = 5;
    Merchant.SellDlgItem = item;
    SellOff.SellOffSlots[8] = item;
    ChestWheel.BoxsCurrentSlot = 8;
    NativeInput.ChatHistory = {"hello"};
    PasswordChange.PendingNewPassword = "secret";
    engine::Sound.SoundList[1] = "wav\\a.wav";
    engine::Sound.MapMusicNumber = -1;

    ResetGameState();

    EXPECT_EQ(Screen.ScreenWidth, 800);
    EXPECT_EQ(Actors.PlayerActor, nullptr);
    EXPECT_EQ(Conn.ConnStage, ConnectionStage::LoginGate);
    EXPECT_TRUE(Conn.GameGateAddress.empty());
    EXPECT_TRUE(LoginStage.ServerList.empty());
    EXPECT_EQ(HitFlags.HitFlagDAILY, 0);
    // Start values are not all zero: this field, NpcCellX and BoxsCurrentSlot return to -1 and
    // ScreenWidth to 800, so zero-filling the records would fail.
    EXPECT_EQ(Walk.WalkTargetY, -1);
    EXPECT_EQ(Fade.FadeLevel, 0);
    EXPECT_EQ(MsgBoxState.MsgBoxCloseCount, 0);
    EXPECT_EQ(ItemAnim.ItemFlashLong, 0);
    EXPECT_EQ(Bonus.BonusDistribution.HP, 0);
    EXPECT_TRUE(ItemTables.StdItemTable.empty());
    EXPECT_TRUE(ItemTables.BagSlots[51].IsEmpty());
    EXPECT_TRUE(ItemTables.EquipSlots[12].IsEmpty());
    EXPECT_TRUE(ItemTables.GroundItems.empty());
    EXPECT_EQ(Merchant.NpcCellX, -1);
    EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
    EXPECT_TRUE(SellOff.SellOffSlots[8].IsEmpty());
    EXPECT_EQ(ChestWheel.BoxsCurrentSlot, -1);
    EXPECT_TRUE(NativeInput.ChatHistory.empty());
    EXPECT_TRUE(PasswordChange.PendingNewPassword.empty());
    EXPECT_TRUE(engine::Sound.SoundList.empty());
    EXPECT_EQ(engine::Sound.MapMusicNumber, 0);
}

}  // namespace
}  // namespace vq
