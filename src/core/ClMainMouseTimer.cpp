// The 5 ms mouse timer: the window follows its state (full screen, minimised, in front), a still mouse
// moves again (the creature under it, a held button's action), the creature attacked is attacked
// again, digging goes on, items at the player's feet are picked up, and the belt shows itself during a
// fight.
#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/ClMainItems.h"
#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint32_t kAutoPickupMs = 200;
// The filter entry's flag that keeps an item from automatic pick-up.
constexpr size_t kItemFilterNoPickUp = 2;
constexpr uint32_t kRecentCombatMs = 10000;

bool RecentCombat(uint32_t now) {
    return Input.LastStruckTick.Since(now) <= kRecentCombatMs || Input.LastAttackSpellTick.Since(now) <= kRecentCombatMs ||
           Input.LastAttackTick.Since(now) <= kRecentCombatMs;
}

}  // namespace

TPlayerInput::TPlayerInput(const AreaContext& context) : TMessageArea(context) {
    MouseTimer.SetOnTimer([this] { MouseTimerTimer(); });
    Timer2.SetOnTimer([this] { Timer2Timer(); });
}

void TPlayerInput::FollowWindowState() {
    window::Window& window = form_.Window();
    const bool minimised = window.IsMinimised();
    // The native windows lie inside the game window, so the program is in front when it is.
    const bool inFront = window.HasFocus();
    // Minimised, the native windows over the picture stay hidden.
    if (minimised) form_.WMSysCommand(window::kSysMinimise);
    // Full screen gives way to the window in front.
    if (form_.FullScreen() && !minimised && !inFront) window.Minimise();
    // F10 belongs to the game while it is in front.
    form_.HotKeyRegistered = inFront;
    // Full screen scales the picture and leaves the desktop's display mode and panels alone, so a
    // windowed game has no mode to restore. A full screen the desktop took away comes back, and so do
    // the native windows whose dialogs still stand.
    if (form_.FullScreen() && !minimised && !window.IsFullScreen() && (inFront || NativeInput.NativeInputShown != 0)) {
        window.SetFullScreen(true);
        form_.WMSysCommand(window::kSysRestore);
    }
}

void TPlayerInput::MouseTimerTimer() {
    FollowWindowState();
    TActor* player = Actors.PlayerActor;
    const uint32_t now = sys::TickMs();
    if (player && Dialogs() && !player->Option.ShowSixItem && player->Option.ZnShowSixItem) {
        Dialogs()->DBeltDlg->SetVisible(RecentCombat(now));
    }
    // A mouse standing still moves again every tick: the creature walking under it is focused, one
    // walking away is not, and a held button repeats its action.
    FormMouseMove(heldShift_, Input.MouseX, Input.MouseY);
    if (!player || !Scene()) return;

    if (TActor* target = Actors.TargetActor) {
        if (PendingMagicKey != 0) {
            CastPendingMagicKey();
        } else if (target->Dead || !Scene()->IsActorInList(target)) {
            Actors.TargetActor = nullptr;
        } else {
            const bool shiftDown = (heldShift_ & window::kShift) != 0 && !(Form4 && Form4->Visible());
            if (AttackAllowed(*target, shiftDown) && player->MountCode == 0) AttackTarget(target);
        }
    }
    if (Input.DigRepeat && CanStartAction() && CanSendAction() && AttackIntervalPassed()) {
        QueueOwnAction(reqid::kActHeavyHit, player->CellX, player->CellY, player->Dir);
    }
    if (player->Option.AutoPickup && Input.LastAutoPickupTick.Since(now) > kAutoPickupMs) {
        Input.LastAutoPickupTick.Mark(now);
        AutoPickUp();
    }
}

void TPlayerInput::AutoPickUp() {
    const TActor* player = Actors.PlayerActor;
    if (!player || !Scene()) return;
    std::vector<TDropItem*> items;
    Scene()->DropItemsAtCell(player->CellX, player->CellY, items);
    for (const TDropItem* item : items) {
        const TItemFilter* filter = FindItemFilter(item->name);
        if (filter && filter->Flags[kItemFilterNoPickUp] != 0) break;
        if (!item->name.empty()) form_.ItemsArea().SendPickUp(player->CellX, player->CellY);
    }
}

}  // namespace vq
