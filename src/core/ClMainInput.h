#pragma once
// The player's input in play: the gates of the own actions and the frame step toward the walk target
// (ClMainAction.cpp), the free move (ClMainActionAutoRun.cpp), the shortcut actions
// (ClMainActionKeys.cpp), the mouse (ClMainMouse*.cpp), the keys (ClMainKeys.cpp) and casting
// (ClMainMagic.cpp). The main form receives the window's events and hands them on here; the form's
// own key down (the drawn windows, the message box, full screen) stays on it (ClMainInput.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/ActorKinds.h"
#include "core/MessageArea.h"
#include "dialogs/TickGuard.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/app/Timer.h"
#include "platform/window/WindowEvent.h"
#include "world/MapUnit.h"
#include "world/PathFind.h"
#include "world/QuickSearchMap.h"

namespace vq {

class TActor;
class TClientMagic;
struct TDropItem;
class TPlayScene;

// Small tests the input handlers share.
inline bool Held(window::ShiftState shift, window::ShiftBits bit) { return (shift & bit) != 0; }
// The point of the drawing area lies in the shown control's rectangle.
bool MouseInside(const engine::TEngDConTrol& control, int x, int y);
// The creature may be attacked by the mouse: freely attackable, or with Shift held, the option that
// needs no Shift, or its free-for-all name colour.
bool AttackAllowed(const TActor& actor, bool shiftHeld);

class TPlayerInput : public TMessageArea {
public:
    explicit TPlayerInput(const AreaContext& context);

    // Gates of the player's own actions: no answer outstanding (one lost for 10 s is given up), the
    // player at rest, the attack interval passed (stamps it), no refusal in the last second.
    bool CanSendAction();
    bool CanStartAction();
    bool AttackIntervalPassed();
    bool ActionLockFree();
    // The player's last own action was refused by the server.
    void ActionRefused();
    // Once per frame in play: a pending magic key is cast, then the step toward the walk target.
    void StepPlayInput();
    void StepTowardTarget();
    // The own-action requests; nothing while the own stall is set up. Both mark an answer as awaited.
    void SendActMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir);
    void SendSpellMsg(uint16_t ident, int32_t x, int32_t y, int32_t magicId, int32_t targetId);
    uint32_t ActionSentTick = 0;
    TickStamp AttackTick;
    uint8_t ActionLocked = 0;
    uint32_t ActionLockTick = 0;

    // The server froze the player's creature (6071); the freeze ends with the creature.
    static bool InputFrozen();
    // The server's freeze (6071) holds the play input only: an open modal window still takes its keys
    // and clicks, or a box opened while frozen could never be answered and the messages waiting
    // behind its loop (the 50 that ends the freeze among them) would wait for good. True while
    // frozen, after handing the event to such a window.
    bool HeldByFreeze(const std::function<void(engine::TEngDWinManager&)>& toModal);
    // Mouse events of the game window (after the native windows), and the click decision.
    void FormMouseDown(window::MouseButton button, window::ShiftState shift, int x, int y);
    void FormMouseMove(window::ShiftState shift, int x, int y);
    void FormMouseUp(window::MouseButton button, window::ShiftState shift, int x, int y);
    // A notch of the wheel: down (toward the user) or up, for the window under the mouse.
    void FormMouseWheel(bool down);
    void HandleMouseAction(window::MouseButton button, window::ShiftState shift, int x, int y);
    // Attacks the creature when next to it, else walks or runs toward it.
    void AttackTarget(TActor* actor);
    bool TargetInSwordLongAttackRange(int32_t dir);
    static bool TargetOnLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool CanWideHit(int32_t dir);
    bool CanCrossHit(int32_t dir);
    // Request 1002 when a closed door is on the cell.
    bool RequestDoorOpen(int32_t x, int32_t y);
    void AutoPickUp();
    // Request 3069 toward the creature last attacked (nothing when it has left).
    void SendFollowUpHit();
    // Every 5 ms: the held button's repetition, the repeated attack and digging, automatic pick-up.
    void MouseTimerTimer();
    // The mouse timer's first step: the native windows, full screen and F10 follow whether the window
    // is minimised or in front.
    void FollowWindowState();
    uint32_t MouseDownTick = 0;

    // Keys of the game window besides the form's key down: characters, key release, Tab; the play
    // screen's key table and the scroll keys, which the form's key down hands on.
    void FormKeyPress(char& key);
    void FormKeyUp(uint16_t& key, window::ShiftState shift);
    void CMDialogKey(uint16_t key);
    // The key table of the play screen; false when the key also skips the scroll table.
    bool PlayKeyDown(uint16_t& key, window::ShiftState shift);
    void ScrollKeyDown(uint16_t key);

    // The eight shortcut actions, in the order of their shortcut settings. A shortcut is a key code
    // with the modifier bits 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt; 0 is none. The assistant
    // window assigns them.
    enum class KeyAction : uint8_t {
        CallHero, HeroAttackTarget, HeroUnionHit, HeroState, HeroGuard, AttackMode, MiniMap, UseBatter
    };
    std::array<uint16_t, 8> ActionShortcuts{};
    // Runs the action whose shortcut the key is (in play); false when none is.
    bool RunShortcutAction(uint16_t key, window::ShiftState shift);
    void ActCallHeroKeyExecute(KeyAction action);

    // Magic: the hot key waiting for the next frame (112..119 F1..F8, 12..19 Ctrl+F1..F8, 0 none).
    void CastMagic(int32_t x, int32_t y, const TClientMagic* magic);
    void CastPendingMagicKey();
    void EnsureSpellSupply(const TClientMagic& magic);
    uint16_t PendingMagicKey = 0;

    // The free move the server orders: a path over the whole map and the 10 ms auto-run.
    bool FindPath(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY, bool announce);
    void FreeTree();
    void ClearRoad();
    void StartAutoRun();
    // Message 20101: the server orders a free move to the cell.
    void ClientPathTarget(int32_t targetX, int32_t targetY);
    bool AutoRunning() const { return Timer2.Enabled(); }
    void Timer2Timer();
    void Autorun();
    std::unique_ptr<TQuickSearchMap> SearchMap;
    std::vector<Cell> WaypointList;
    int32_t AutoRunWaypointX = -1;
    int32_t AutoRunWaypointY = -1;

private:
    // One line up or down on the small (or the enlarged) chat board, within its lines; false when it
    // stays where it is.
    bool StepChatBoardLine(bool full, bool down);
    void ResetChatItemRects();
    // Shows the chat line with the text, the caret at its end.
    void OpenChatLine(const std::string& text);
    // The minimap key: a shown minimap grows from the small view to the large one, then closes; a
    // hidden one is asked for.
    void MiniMapKey();
    // Request 1033 for the current map's minimap, at most once a second (the shared request guard).
    void AskForMiniMap();
    // The hero's target: the creature under the mouse (request 5007).
    void SendHeroAttackTarget();
    // The combo skill on the focused creature, else on the mouse cell (request 3080).
    void UseBatterKey();
    // Puts the name on the black list or takes it off, and says which on the chat board.
    void ToggleBlackListed(const std::string& name);
    // A request whose body is a character name (the group keys).
    void SendNamedRequest(uint16_t ident, const std::string& name);
    // F1..F8: the magic of the key waits for the next frame when its intervals have passed; false
    // (the scroll keys skipped) when no magic has the key.
    bool MagicKeyDown(uint16_t& key, bool ctrl);
    // Parts of the click decision.
    bool ReturnCarriedEquipment();
    std::string GroupPanelMember(int32_t x, int32_t y) const;
    bool RightButtonAction(window::ShiftState shift, const std::string& member);
    void LeftButtonAction(window::ShiftState shift, const std::string& member);
    void HitEmptyCell(window::ShiftState shift);
    // The creature under the point (skipping Input.ActorPickSkip hits), with the skip reset when
    // fewer hits lie there.
    TActor* PickActorUnderMouse(int32_t x, int32_t y, bool skipDead);
    // Hints of the mouse move: the names of the ground items on the hovered item's cell, and the text
    // of the timed status mark whose icon at the top right is under the point.
    void ShowGroundItemHint(const TDropItem& item, const std::string& names);
    void ShowBuffHint(int32_t x, int32_t y);
    void QueueOwnAction(uint16_t ident, int32_t x, int32_t y, int32_t dir);
    void WalkTowardTarget(int32_t dir);
    void RunTowardTarget(int32_t dir);
    void TurnToward(int32_t dir);
    void StopAutoRun(bool arrived);
    // The play screen, once the form has made it.
    TPlayScene* Scene() const;

    app::Timer MouseTimer{5, true};
    app::Timer Timer2{10, false};
    window::ShiftState heldShift_ = 0;
    // The last press went to a drawn window (a double click's second press then goes nowhere else).
    bool pressTakenByWindow_ = false;
    int32_t lastAttackedId_ = 0;
    // When each creature's name was last asked for (request 80), by id.
    std::unordered_map<uint32_t, TickStamp> nameQueryTicks_;
    TPathFinder pathFinder_;
    // Every cell of the free move's path, and the one walked toward.
    std::vector<Cell> autoRunCells_;
    size_t autoRunIndex_ = 0;
    // The poison colour the next automatic supply asks for: yellow first, then grey, in turn.
    bool poisonGreyNext_ = false;
};

}  // namespace vq
