// The mouse on the game window: hover (the creature and ground items under the mouse) and the click
// decision that turns a press into walking, running, turning, attacking, digging, butchering,
// picking up or talking to an NPC.
#include <random>
#include <utility>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainMiniMap.h"
#include "core/ClMainInput.h"
#include "core/ClMainItems.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareCharacter.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareUserState.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

using window::MouseButton;
using window::ShiftState;

// An actor that still has no name is asked about again only after this long, counted separately
// for each RecogId.
constexpr uint32_t kNameQueryRepeatMs = 10000;
// Counted from the press itself: repeats do not restamp MouseDownTick, so once this has passed
// every further move with the button down acts again.
constexpr uint32_t kHeldRepeatAfterMs = 300;
constexpr uint32_t kCtrlClickAfterStepMs = 1000;
// Counted from the last attempt to hit, even one that came too early to be sent.
constexpr uint32_t kWalkAfterAttackMs = 1000;
// The group panel: rows of 38 pixels from y 7, between x 12 and 125; byte 38 of the server's
// settings turns it on.
constexpr int32_t kGroupPanelLeft = 12;
constexpr int32_t kGroupPanelRight = 125;
constexpr int32_t kGroupPanelTop = 7;
constexpr int32_t kGroupPanelRow = 38;
constexpr size_t kGroupPanelSetting = 38;
constexpr uint8_t kShovelShape = 19;
constexpr uint8_t kFreeNameColor = 69;

// Reads PlayerActor without a test, so callers must have made sure of the player first.
bool Riding() { return Actors.PlayerActor->MountCode != 0; }

// The items under the mouse that the windows' hints show: each window's cell or slot names its item
// again as a move reaches it. Whether one was named.
bool ClearHoveredItems() {
    bool named = false;
    for (TClientItem* item : {&Slots.HoverItem, &Character.EquipHoverItem, &Hero.HeroSlotHoverItem,
                              &UserStateView.HoverItem}) {
        // The old state is read before the reset on the next line; the other way round the answer
        // would be false every time.
        named = named || !item->IsEmpty();
        *item = TClientItem{};
    }
    return named;
}

}  // namespace

// The right and bottom edges are exclusive: a control at 100 with width 50 covers x 100 to 149. A
// hidden control contains no point.
bool MouseInside(const engine::TEngDConTrol& control, int x, int y) {
    const int left = control.AbsoluteX(control.Left);
    const int top = control.AbsoluteY(control.Top);
    return control.Visible && x >= left && y >= top && x < left + control.Width && y < top + control.Height;
}

// Attacked on a plain click: not a player, guard, NPC or a pet named after its owner in brackets.
bool FreelyAttackable(const TActor& actor) {
    const uint8_t race = actor.Race;
    return race != 0 && race != 1 && race != 150 && race != 12 && race != kNpcRace &&
           actor.UserName.find('(') == std::string::npos;
}

// Any one of the four grounds is enough. The mouse timer asks the same question before each
// repeated attack, so a target taken without Shift starts being hit once Shift goes down.
bool AttackAllowed(const TActor& actor, bool shiftHeld) {
    return FreelyAttackable(actor) || shiftHeld || Actors.PlayerActor->Option.NoShift != 0 ||
           actor.NameColorIndex == kFreeNameColor;
}

// The pick hands ActorPickSkip to the scene, and the skip survives only if the scene's hit count
// ends equal to it; otherwise it restarts from 0. Hovering goes through here too, so a move can
// reset the skip that right clicks build up.
TActor* TPlayerInput::PickActorUnderMouse(int32_t x, int32_t y, bool skipDead) {
    int32_t hits = -1;
    TActor* actor = Scene()->ActorUnderPoint(x, y, skipDead, hits, Input.ActorPickSkip);
    if (hits != Input.ActorPickSkip) Input.ActorPickSkip = 0;
    return actor;
}

bool TPlayerInput::InputFrozen() {
    const TActor* player = Actors.PlayerActor;
    return player && player->InputFrozen;
}

// True means the event is used up and the caller must stop. While the player is frozen, toModal
// runs only if a modal window is up, so that window still gets the mouse and everything else
// ignores it.
bool TPlayerInput::HeldByFreeze(const std::function<void(engine::TEngDWinManager&)>& toModal) {
    if (!InputFrozen()) return false;
    if (form_.WinManager().ModalShown()) toModal(form_.WinManager());
    return true;
}

void TPlayerInput::FormMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    // Stored before any early return: the mouse timer replays moves with this state, so it has to
    // follow the buttons even for a middle press or a frozen player.
    heldShift_ = shift;
    if (button == MouseButton::Middle) return;
    if (HeldByFreeze([&](engine::TEngDWinManager& windows) { windows.RouteMouseDown(button, shift, x, y); })) return;
    MouseDownTick = sys::TickMs();
    HandleMouseAction(button, shift, x, y);
}

// Runs for real moves and also on every tick of the mouse timer, which passes the stored position
// and buttons. Whatever is done here must therefore bear being repeated with nothing changed.
void TPlayerInput::FormMouseMove(ShiftState shift, int x, int y) {
    heldShift_ = shift;
    if (HeldByFreeze([&](engine::TEngDWinManager& windows) { windows.RouteMouseMove(shift, x, y); })) return;
    Input.MouseX = x;
    Input.MouseY = y;
    // A move ends the hint of the item under the mouse before it is routed, so that one leaving its
    // cell for a tab, a button, another window or the map leaves no hint on the mouse; the cell the
    // move reaches names its item again. Shift with the right button held keeps the bag's hint over
    // a worn kind of item, so the items stay while both are held.
    const bool keepHovered = Held(shift, window::kShift) && Held(shift, window::kRightButton);
    if (!keepHovered && ClearHoveredItems()) {
        if (TDrawScreen* screen = form_.DrawScreenIfMade()) screen->HideHintBox();
    }
    // A move that a window takes stops here, so the focused actor and the ground item keep their
    // last values while the mouse is over that window.
    if (form_.WinManager().RouteMouseMove(shift, x, y)) return;
    TActor* player = Actors.PlayerActor;
    if (!player || !Scene()) return;
    Scene()->ScreenToCell(x, y, Input.MouseCellX, Input.MouseCellY);
    if (form_.DrawScreen().CurrentScene() != Scene()) return;

    Input.MouseOnSelf = Scene()->IsPointOnSelf(x, y);
    TActor* actor = PickActorUnderMouse(x, y, false);
    if (actor && actor->UserName.empty()) {
        // The stamp is kept per actor, so several nameless ones can be asked about in turn without
        // holding each other back.
        TickStamp& asked = nameQueryTicks_[actor->RecogId];
        if (asked.Since(sys::TickMs()) > kNameQueryRepeatMs) {
            asked.Mark(sys::TickMs());
            link_.SendRequest(reqid::kQueryName, static_cast<int32_t>(actor->RecogId), actor->CellX, actor->CellY, 0);
        }
    }
    // Also stored when null, which is how an actor loses the focus when the mouse or the actor
    // moves away. FormMouseUp relies on this value.
    Actors.FocusedActor = actor;
    std::string names;
    Input.HoverGroundItem = Scene()->DropItemsAtPoint(x, y, names);
    if (Input.HoverGroundItem) {
        ShowGroundItemHint(*Input.HoverGroundItem, names);
    } else {
        // Called even when no status icon is near, because it also hides the hint box when it
        // finds none; that removes the hint of a ground item just left.
        ShowBuffHint(x, y);
    }
    // Over the map the items are cleared even when Shift and the right button made the first
    // clearing skip them. The result is ignored, since the hint box may just have been filled for
    // the map.
    ClearHoveredItems();
    WorldInfo.MiniMapCellX = WorldInfo.MiniMapCellY = 0;

    const bool buttonHeld = Held(shift, window::kLeftButton) || Held(shift, window::kRightButton);
    if (buttonHeld && sys::TickMs() - MouseDownTick > kHeldRepeatAfterMs) {
        // The repeat is passed as Left whichever button is down; the shift state still selects the
        // right or left action. A press at 1000 first repeats on a move after 1300.
        HandleMouseAction(MouseButton::Left, shift, x, y);
    }
}

void TPlayerInput::FormMouseUp(MouseButton button, ShiftState shift, int x, int y) {
    heldShift_ = shift;
    if (HeldByFreeze([&](engine::TEngDWinManager& windows) { windows.RouteMouseUp(button, shift, x, y); })) return;
    const TActor* focused = Actors.FocusedActor;
    // The stall is asked for on release; RightButtonAction leaves the press on such a player
    // alone. Returning here keeps the release from the windows and leaves the walk target as it
    // is.
    if (focused && focused->Race == 0 && focused->StallMode && !Input.StallSetUp && !Held(shift, window::kCtrl) &&
        button == MouseButton::Right) {
        link_.SendRequest(reqid::kClickStall, static_cast<int32_t>(focused->RecogId), 0, 0, 0);
        Bar.OwnStallName = focused->StallName;
        return;
    }
    // A release on the map ends the walk that the press began; -1 in WalkTargetX means no target.
    if (!form_.WinManager().RouteMouseUp(button, shift, x, y)) Walk.WalkTargetX = -1;
}

// The right click's way back: into its slot, or into the bag when another item holds the slot.
bool TPlayerInput::ReturnCarriedEquipment() {
    // Only indexes from -1 down to -kEquipSlotCount count as worn equipment. An item with an index
    // of 0 or more, or one below that range, stays on the mouse and the answer is false.
    const TMovingItem& carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive || carried.Index > -1 || carried.Index < -static_cast<int32_t>(kEquipSlotCount) ||
        !Dialogs()) {
        return false;
    }
    // The sound comes first because carried refers to the live carried item, which the next call
    // puts away.
    engine::ItemClickSound(carried.Item.Std.Bytes());
    Dialogs()->ReturnCarriedItem();
    return true;
}

// Each member takes three entries in the list, the name being the first. At y 50 the row is (50 -
// 7) / 38 = 1; if the player's own name is at entry 3, that row gives entry 6 instead. An empty
// string means no member is there.
std::string TPlayerInput::GroupPanelMember(int32_t x, int32_t y) const {
    const std::vector<std::string>& members = GroupGuild.GroupMembers;
    if (members.empty() || World.ServerSettings[kGroupPanelSetting] == 0) return {};
    if (x <= kGroupPanelLeft || x >= kGroupPanelRight) return {};
    const int32_t row = (y - kGroupPanelTop) / kGroupPanelRow;
    const std::string& ownName = Actors.PlayerActor ? Actors.PlayerActor->UserName : form_.CharName;
    bool ownSeen = false;
    for (size_t i = 0; i + 1 < members.size(); i += 3) {
        if (members[i] == ownName) ownSeen = true;
        if (static_cast<int32_t>(i / 3) != row) continue;
        // The rows list the other members: past the player's own entry a row shows the next one.
        const size_t shown = ownSeen ? i + 3 : i;
        return shown < members.size() ? members[shown] : std::string();
    }
    return {};
}

void TPlayerInput::HandleMouseAction(MouseButton button, ShiftState shift, int x, int y) {
    // Read and cleared in one step, so the flag speaks only of the action just before this one.
    const bool afterWindowPress = std::exchange(pressTakenByWindow_, false);
    if (form_.MiniMapArea().UseFuOnMiniMap(shift)) return;
    // While a target stands, the timer casts a pending magic key instead of attacking, so a new
    // press has to drop it.
    PendingMagicKey = 0;
    Input.MouseX = x;
    Input.MouseY = y;
    // Ends the digging that the timer repeats; the shovel branch of LeftButtonAction turns it on
    // again if this press digs too.
    Input.DigRepeat = false;
    // The right button puts a carried item back where it came from.
    if (button == MouseButton::Right && (ItemTables.CarriedItemActive || ItemExtras.HeroCarriedActive)) {
        if (Dialogs()) {
            if (ItemTables.CarriedItemActive) {
                Dialogs()->ReturnCarriedItem();
            } else {
                Dialogs()->ReturnCarriedHeroItem();
            }
        }
        return;
    }
    // Outside the bag, a worn item on the mouse goes back and the press ends there. Over the bag
    // the press goes on to the windows, so the item can be dropped into it.
    if (ItemTables.CarriedItemActive && !(Dialogs() && MouseInside(*Dialogs()->DItemBag, x, y)) &&
        ReturnCarriedEquipment()) {
        return;
    }
    if (form_.WinManager().RouteMouseDown(button, shift, x, y)) {
        pressTakenByWindow_ = true;
        return;
    }
    // A double click belongs to the window that took its first press, even when that press closed it.
    if (Held(shift, window::kDouble) && afterWindowPress) return;
    if (Dialogs()) {
        Dialogs()->DBatterPopMenu->Visible = false;
        Dialogs()->DHeroBatterPopMenu->Visible = false;
    }
    // RightButtonAction and LeftButtonAction use the player and the scene without testing them and
    // depend on this line.
    if (!Actors.PlayerActor || !Scene() || form_.DrawScreen().CurrentScene() != Scene()) return;
    if (AutoRunning()) {
        StopAutoRun(false);
        form_.DrawScreen().AddChatLine(GbkText(u8"停止自由移动"), form_.PaletteColor(178), 0xFFFFFFFFu);
    }
    const std::string member = GroupPanelMember(x, y);
    // With both buttons down the right one goes first, and the left one acts only if it returns
    // true, as it does after the turn branch.
    if (Held(shift, window::kRightButton) && !RightButtonAction(shift, member)) return;
    if (Held(shift, window::kLeftButton)) LeftButtonAction(shift, member);
}

bool TPlayerInput::RightButtonAction(ShiftState shift, const std::string& member) {
    TActor& player = *Actors.PlayerActor;
    const bool ctrl = Held(shift, window::kCtrl);
    if (!member.empty() && ctrl) {
        // A member who is not in the scene's list gets no request, but the press is used up all
        // the same and starts no walk.
        for (const auto& actor : Scene()->ActorList) {
            if (actor->UserName != member) continue;
            link_.SendRequest(reqid::kClickCreature, static_cast<int32_t>(actor->RecogId), actor->CellX, actor->CellY, 0);
            break;
        }
        return false;
    }
    // An exact comparison: the right button with any modifier or other button does not raise the
    // skip.
    if (shift == window::kRightButton) ++Input.ActorPickSkip;
    TActor* actor = PickActorUnderMouse(Input.MouseX, Input.MouseY, false);
    if (!actor) Input.ActorPickSkip = 0;
    if (actor) {
        if (actor->Race == 0 && actor->StallMode && !Input.StallSetUp && !ctrl) return false;
        // Ctrl with the right button asks about a human-race actor only when the last step is over
        // a second old; before that the press falls through to running or turning.
        if (ctrl && Input.LastStepTick.Since(sys::TickMs()) > kCtrlClickAfterStepMs && IsHumanRace(actor->Race)) {
            if (actor->Race != 0 && Dialogs()) {
                Dialogs()->DwinMenu->Left = Input.MouseX;
                Dialogs()->DwinMenu->Top = Input.MouseY;
            }
            link_.SendRequest(reqid::kClickCreature, static_cast<int32_t>(actor->RecogId), actor->CellX, actor->CellY, 0);
            return false;
        }
    }
    // More than one cell away on either axis means running. From 100,100 a click on 102,100 runs,
    // while 101,101 only turns the player.
    if (std::abs(Input.MouseCellX - player.CellX) > 1 || std::abs(Input.MouseCellY - player.CellY) > 1) {
        Input.WalkMode = WalkModeKind::Run;
        Walk.WalkTargetX = Input.MouseCellX;
        Walk.WalkTargetY = Input.MouseCellY;
        return false;
    }
    if (CanStartAction() && CanSendAction()) {
        QueueOwnAction(reqid::kActTurn, player.CellX, player.CellY,
                       DirectionToward(player.CellX, player.CellY, Input.MouseCellX, Input.MouseCellY));
    }
    return true;
}

void TPlayerInput::LeftButtonAction(ShiftState shift, const std::string& member) {
    TActor& player = *Actors.PlayerActor;
    const bool shiftHeld = Held(shift, window::kShift);
    // The result is ignored here, so unlike the earlier call the press still goes on to act on the
    // map.
    ReturnCarriedEquipment();
    if (!member.empty() && Held(shift, window::kCtrl)) {
        OpenChatLine("/" + member + " ");
        return;
    }
    // Dead actors are skipped, unlike in hovering and the right click, so a corpse does not stand
    // in the way of a living target or a walk.
    TActor* actor = PickActorUnderMouse(Input.MouseX, Input.MouseY, true);
    // Worked out anew because the cell stored by the last move may no longer lie under this point.
    Scene()->ScreenToCell(Input.MouseX, Input.MouseY, Input.MouseCellX, Input.MouseCellY);
    // Every left action on the map ends the attack the timer repeats, unless an actor is chosen
    // again below.
    Actors.TargetActor = nullptr;
    const int32_t dir = DirectionToward(player.CellX, player.CellY, Input.MouseCellX, Input.MouseCellY);

    const TClientItem& weapon = ItemTables.EquipSlots[1];
    if (!weapon.IsEmpty() && !actor && !Riding() && weapon.Std.Shape() == kShovelShape) {
        const Cell front = CellInFront(player.CellX, player.CellY, dir);
        // Without Shift the shovel digs only where the cell ahead cannot be entered, so clicks on
        // open ground still walk. A missing map counts as blocked.
        if (!(Map && Map->CanMove(front.x, front.y)) || shiftHeld) {
            if (CanStartAction() && CanSendAction() && AttackIntervalPassed()) {
                QueueOwnAction(reqid::kActHeavyHit, player.CellX, player.CellY, dir);
            }
            // Set even when the hit could not be queued yet; the timer then digs as soon as the
            // action tests pass.
            Input.DigRepeat = true;
            return;
        }
    }
    if (Held(shift, window::kAlt) && !Riding()) {
        if (CanStartAction() && CanSendAction()) {
            const TActor* corpse = Scene()->ButchAnimal(Input.MouseCellX, Input.MouseCellY);
            // The request goes out with id 0 when no corpse is found on the cell, and the sitting
            // action follows in either case.
            link_.SendRequest(reqid::kButcher, corpse ? static_cast<int32_t>(corpse->RecogId) : 0, Input.MouseCellX,
                        Input.MouseCellY, dir);
            QueueOwnAction(reqid::kActSitButcher, player.CellX, player.CellY, dir);
        } else {
            Walk.WalkTargetX = -1;
        }
        return;
    }
    if (actor || shiftHeld) {
        Walk.WalkTargetX = -1;
        if (!actor) {
            HitEmptyCell(shift);
            return;
        }
        if (actor->Race == kNpcRace && !Input.StallSetUp) {
            link_.SendRequest(reqid::kClickNpc, static_cast<int32_t>(actor->RecogId), 0, 0, 0);
            return;
        }
        if (actor->Dead || Riding()) return;
        // The target is kept even if attacking it is not allowed now; the timer tests it again
        // each tick.
        Actors.TargetActor = actor;
        if (AttackAllowed(*actor, shiftHeld)) {
            AttackTarget(actor);
            // Marked even when AttackTarget only walks closer, so the approach also counts as
            // recent combat for the timer's belt.
            Input.LastAttackTick.Mark(sys::TickMs());
        }
        return;
    }
    if (Input.MouseCellX == player.CellX && Input.MouseCellY == player.CellY) {
        if (CanStartAction() && CanSendAction()) form_.ItemsArea().SendPickUp(player.CellX, player.CellY);
        return;
    }
    // Keeps a held button from walking off right after a fight. With a try at 5000, a press at
    // 5800 does nothing and one at 6001 walks.
    if (Input.LastAttackTryTick.Since(sys::TickMs()) > kWalkAfterAttackMs) {
        Input.WalkMode = Held(shift, window::kCtrl) ? WalkModeKind::Run : WalkModeKind::Walk;
        Walk.WalkTargetX = Input.MouseCellX;
        Walk.WalkTargetY = Input.MouseCellY;
    }
}

void TPlayerInput::HitEmptyCell(ShiftState shift) {
    (void)shift;
    if (Riding()) return;
    TActor& player = *Actors.PlayerActor;
    const int32_t dir = DirectionToward(player.CellX, player.CellY, Input.MouseCellX, Input.MouseCellY);
    if (CanStartAction() && CanSendAction() && AttackIntervalPassed()) {
        static std::minstd_rand random{std::random_device{}()};
        // Picks one of three consecutive action numbers starting at kActHit.
        uint16_t ident = static_cast<uint16_t>(reqid::kActHit + random() % 3);
        const int32_t mp = player.Abil.MP;
        // The later tests overwrite the earlier ones, so cross beats wide and wide beats long.
        // With both flags set and 4 MP only the wide hit can be chosen, as the cross hit needs 6.
        if (player.Job == 0 && HitFlags.HitFlagLNG && TargetInSwordLongAttackRange(dir)) ident = reqid::kActLongHit;
        if (HitFlags.HitFlagWID && mp >= 3 && CanWideHit(dir)) ident = reqid::kActWideHit;
        if (HitFlags.HitFlagCRS && mp >= 6 && CanCrossHit(dir)) ident = reqid::kActCrossHit;
        QueueOwnAction(ident, player.CellX, player.CellY, dir);
    }
    // Marked even if nothing was queued, which holds back walking for the next second.
    Input.LastAttackTryTick.Mark(sys::TickMs());
}

}  // namespace vq
