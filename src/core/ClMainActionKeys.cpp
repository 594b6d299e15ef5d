// The main form's eight shortcut actions (hero orders, the attack mode, the minimap, the combo
// skill): each fires on the key its shortcut names.
#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainMiniMap.h"
#include "core/ClMainInput.h"
#include "core/NativeForms.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The modifier bits of a stored shortcut, above its key code.
constexpr uint16_t kShortcutShift = 0x2000;
// These three bits sit above kShortcutKeyMask, so a key code and its modifiers never overlap in
// the sixteen bits.
constexpr uint16_t kShortcutCtrl = 0x4000;
constexpr uint16_t kShortcutAlt = 0x8000;
constexpr uint16_t kShortcutKeyMask = 0x1FFF;
// The combo skill aims from this point of the drawing area toward the mouse, as the spells do.
constexpr int32_t kAimX = 390;
constexpr int32_t kAimY = 175;
constexpr uint32_t kMiniMapQueryPauseMs = 1000;

// Packs a key and the held modifiers into the form the stored shortcuts have: key 0x41 with Ctrl
// gives 0x4041. The key is masked first, so its own high bits cannot pass for a modifier.
uint16_t ShortcutOf(uint16_t key, window::ShiftState shift) {
    uint16_t shortcut = key & kShortcutKeyMask;
    if (Held(shift, window::kShift)) shortcut |= kShortcutShift;
    if (Held(shift, window::kCtrl)) shortcut |= kShortcutCtrl;
    if (Held(shift, window::kAlt)) shortcut |= kShortcutAlt;
    return shortcut;
}

}  // namespace

// Returns true once a shortcut matches, even if its action then sends nothing. Key 0 is refused
// before the search, because without modifiers it would match an entry that holds 0.
bool TPlayerInput::RunShortcutAction(uint16_t key, window::ShiftState shift) {
    if (!Actors.PlayerActor || key == 0) return false;
    const uint16_t shortcut = ShortcutOf(key, shift);
    // The index becomes the KeyAction, so the entries must keep the order of that enum. If two
    // entries hold the same shortcut, only the first one runs.
    for (size_t i = 0; i < ActionShortcuts.size(); ++i) {
        if (ActionShortcuts[i] != shortcut) continue;
        ActCallHeroKeyExecute(static_cast<KeyAction>(i));
        return true;
    }
    return false;
}

void TPlayerInput::ActCallHeroKeyExecute(KeyAction action) {
    switch (action) {
        case KeyAction::UseBatter:
            UseBatterKey();
            break;
        case KeyAction::CallHero:
            // The flag only chooses between the two requests; it is not flipped here.
            link_.SendRequest(Bar.CallHeroFlag ? reqid::kHeroCall : reqid::kHeroDismiss, 0, 0, 0, 0);
            break;
        case KeyAction::HeroAttackTarget:
            SendHeroAttackTarget();
            break;
        case KeyAction::HeroUnionHit:
            link_.SendRequest(reqid::kHeroUnionHit, 0, 0, 0, 0);
            break;
        case KeyAction::HeroState:
            link_.SendRequest(reqid::kHeroState, 0, 0, 0, 0);
            break;
        case KeyAction::HeroGuard:
            link_.SendRequest(reqid::kHeroGuard, 0, Input.MouseCellX, Input.MouseCellY, 0);
            break;
        case KeyAction::AttackMode:
            if (NativeHooks.sendChatLine) NativeHooks.sendChatLine("@AttackMode");
            break;
        case KeyAction::MiniMap:
            MiniMapKey();
            break;
    }
}

// A hidden map is only asked for here and MiniMapShown stays as it is, so another press before it
// is set asks again.
void TPlayerInput::MiniMapKey() {
    if (!WorldInfo.MiniMapShown) {
        AskForMiniMap();
        return;
    }
    // The small view grows; the large one closes.
    if (WorldInfo.MiniMapMode == 1) {
        WorldInfo.MiniMapMode = 2;
        return;
    }
    // Back to the small view, so the closed map does not keep the large mode.
    WorldInfo.MiniMapMode = 1;
    WorldInfo.MiniMapShown = false;
    if (Dialogs()) Dialogs()->DWMiniMap->SetVisible(false);
}

void TPlayerInput::AskForMiniMap() {
    const uint32_t now = sys::TickMs();
    // A press the guard refuses leaves before the query and before the mode is changed.
    if (!Guards.RequestGuardTick.Take(now, kMiniMapQueryPauseMs)) return;
    form_.MiniMapArea().SendMiniMapQuery();
    WorldInfo.MiniMapMode = 1;
}

// The target is whatever actor lies under the mouse at this moment, not the focused one; with none
// there, nothing is sent.
void TPlayerInput::SendHeroAttackTarget() {
    int32_t hits = -1;
    if (const TActor* actor = Scene()->ActorUnderPoint(Input.MouseX, Input.MouseY, false, hits, 0)) {
        link_.SendRequest(reqid::kHeroAttackTarget, static_cast<int32_t>(actor->RecogId), actor->CellX, actor->CellY, 0);
    }
}

void TPlayerInput::UseBatterKey() {
    // A reference, so the choice made below also replaces the shared magic target and outlasts
    // this call.
    TActor*& target = Actors.MagicTargetActor;
    target = Actors.FocusedActor;
    // The list is checked before Dead is read: an actor that has left the scene must not be
    // dereferenced.
    if (target && (!Scene()->IsActorInList(target) || target->Dead)) target = nullptr;
    const int32_t x = target ? target->CellX : Input.MouseCellX;
    const int32_t y = target ? target->CellY : Input.MouseCellY;
    const uint32_t id = target ? target->RecogId : 0;
    const int32_t dir = AngleDirection8(kAimX, kAimY, Input.MouseX, Input.MouseY);
    // The cell goes into one number, x in the low half and y in the high half: x 300 and y 200
    // give 0x00C8012C. The mask keeps a negative x out of y's half. The id is split over two
    // fields, so 0x00012345 travels as 0x2345 and 1.
    link_.SendRequest(reqid::kUseBatterKey, static_cast<int32_t>((x & 0xFFFF) | (static_cast<uint32_t>(y) << 16)),
                static_cast<int32_t>(id & 0xFFFF), dir, static_cast<int32_t>(id >> 16));
    // Cleared as soon as the request is sent, without waiting for an answer.
    Bar.ComboReady = false;
    if (Dialogs()) Dialogs()->buttUseBatter->Visible = false;
}

}  // namespace vq
