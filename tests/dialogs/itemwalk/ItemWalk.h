#pragma once
// The item ledger's walk: scenes of the player's clicks and the server's answers, run against a model
// of the server's side (support/ItemServerModel.h). Every request the client sends is read from its
// bytes into the model, which answers the oldest one when the walk says so (accept or refuse), late as
// the walk likes: past time-outs, closes, further requests and leaving play. After every step the
// ledger must see each item the model holds once, where the model holds it (or on the mouse, or
// waiting for a request not yet answered), and the money the model counts.
//
// Adding a scene: write a function returning a `Scene` in the scene file of its family
// (itemwalk/<Family>Scenes.cpp) and add it to that file's list (`NpcScenes()` ...), which
// ItemWalkTest.cpp instantiates. A scene names its items (`StartItem`), what opens its windows (server
// messages from the wire through `LedgerWorld::Send` or `Msg`), and its actions: the player's clicks
// (a window's controls only while it is shown), `Accept()` and `Refuse()` (the server answers its
// oldest request), the unasked server messages (`ServerBag()`, `ServerTakes()` ...) and `Wait(ms)`.
// A request the client sends needs a rule in the model (see ItemServerModel.h), or the walk reports it.
//
// Beside the scenes, the walk across play (PlayWalk.h) walks one world with every item window, its
// actions read from the form's controls; its kept replay lines are in PlayWalkRegressions.txt.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/NativeFormsFixture.h"
#include "dialogs/FState.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "support/DialogFormScope.h"
#include "support/ItemLedger.h"
#include "support/ItemServerModel.h"

namespace vq::test::itemwalk {

// Each sequence starts a little before one of the tick's boundaries, in turn: the waits and time-outs
// of its steps cross 2^31 or the wrap at 2^32.
inline constexpr uint32_t kSequenceStarts[] = {10000, 0x80000000u - 4000, 0u - 4000};

inline constexpr int32_t kNpc = 7, kPlayerId = 4242;
inline constexpr uint8_t kStaffKind = 6, kGrainKind = 8, kWineKind = 60, kDoubleClickUseKind = 31, kAmuletKind = 25;

// One item the scene starts with: where the client and the server both hold it, and what it is.
struct StartItem {
    enum class In { Bag, Carried, Equipment, GuildStorage, NpcStorage, RefineSlot, WinePlace, WineSlot, MedicinalSlot } in;
    size_t slot;
    std::string name;
    uint8_t kind;
    int32_t serial;
    uint8_t shape = 0;
    // A stack's count (its standard item stacks), and the bind byte (1: it may be handed in to the NPC).
    uint16_t count = 0;
    uint8_t bind = 0;
    // The standard item's mark byte (21: a kind-2 item worn as the amulet, which other items combine with).
    uint8_t mark = 0;
};

// One world: the dialog form, the main form with its play screen and the server's model, made anew for
// each sequence; the player enters play from the wire.
class LedgerWorld {
public:
    LedgerWorld(sys::ManualClock& clock, app::Application& application);
    ~LedgerWorld();

    TFrmDlg& Dlg() { return dialogs_->dlg; }
    TfrmMain& Form() { return *form_; }
    ItemServerModel& Model() { return model_; }
    bool InPlay() const { return inPlay_; }

    void Place(const StartItem& item);
    // The server's entry into play: 50, then (after the player had left) the bag and the equipment
    // the model holds, then 55.
    void EnterPlay();
    // The player logs out to the character selection as the program does; the model drops the answers
    // it had not sent.
    void LeavePlay();
    // The requests sent since the last look, read into the model; a request it cannot read is a fault.
    void ReadRequests();

    // Server messages from the wire; what follows comes a millisecond later.
    void Send(const Outbox& messages);
    void Msg(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, int32_t series = 0,
             const std::string& body = {});
    void Plain(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series, const std::string& body);
    // Time passes and the application runs its due timers.
    void Pass(uint32_t ms);
    // What a close gave back beyond the bag's slots (those kept beyond before it: `before`), noted as
    // after a step: a waiting request it let go keeps its item there.
    void NoteGivenBack(const std::set<int32_t>& before);
    // The items a waiting request holds before a step. After it, one of them the step let go (a close, the
    // player walking away from the NPC) keeps its item beyond the full bag's slots, as a close does.
    std::set<int32_t> WaitingItems();
    void NoteLetGo(const std::set<int32_t>& waitingBefore, const std::set<int32_t>& beyondBefore);
    // The server moves the player to another game gate (802): the connection closes as on leaving
    // play, and the new gate enters play with the bag and the equipment.
    void MoveGate();
    // Whether a request the model cannot read was sent.
    bool SentUnreadRequest() const { return !model_.unread.empty(); }
    // The requests read so far, the server's messages delivered so far, and what the player sees now:
    // the item sightings, the windows shown, the money, the other side of the deal and the wager, the
    // message boxes shown and what the mouse carries; an action that changes none of them, nor the
    // requests the server owes an answer, did nothing.
    size_t RequestsRead() const { return requestsRead_; }
    size_t MessagesDelivered() const { return messagesDelivered_; }
    std::string Look();

    // The player's clicks on the bag grid (cell 0 is bag slot 6), the belt and the play area.
    void Cell(int cell, engine::ShiftState shift = 0);
    void DoubleCell(int cell, bool ctrl);
    void Belt(int slot, bool twice);
    void RightClick();
    void LeftClickPlay();
    // The player's double click at a point of the screen, as the hand gives it through the main form's
    // events: the mouse moves there, the first press and release, the double click with the second
    // press (its double bit) and release; Ctrl held down before and let go after, where asked. Begun with
    // the mouse free, it must leave there nothing or what its first press lifted, while `stillThere`
    // tells that its second press reaches the same control.
    void DoubleClickAt(int x, int y, bool ctrl, const std::function<bool()>& stillThere);

    // The faults the ledger and the money checks find now.
    std::vector<std::string> Faults(LedgerMoment moment);

private:
    void Deliver(uint16_t ident, const std::string& payload);
    // The items beyond the bag's slots that a bag list, a new item or the item window's answer put
    // there, as the bag keeps them, or that went there while the mouse carried an item; any other item
    // there the client gave back itself while the mouse was free.
    void NoteBeyondSlots(const std::set<int32_t>& before, uint16_t ident);
    // An item kept beyond the bag's slots while a slot is free and no request waits for a bag item.
    std::optional<std::string> BeyondFault() const;
    // The kept storages' items a pane showed, checked and noted anew: one the server still holds there
    // must not leave a pane that still shows the same page.
    void KeptStorageFaults(const std::vector<ItemSighting>& sightings, std::vector<std::string>& faults);

    sys::ManualClock& clock_;
    app::Application& app_;
    std::unique_ptr<DialogFormScope> dialogs_;
    std::unique_ptr<native_test::RecordingMainForm> form_;
    ItemServerModel model_;
    std::vector<std::string> requestFaults_;
    // The double clicks that left an item on the mouse their first press did not lift.
    std::vector<std::string> handFaults_;
    std::set<int32_t> placedBeyond_;
    // A kept storage's item a pane showed: the pane, its page when it showed, the server's place and
    // the category the cell shows it in (none: the pane shows every category, a member's pages).
    struct KeptCell {
        const engine::TEngDConTrol* pane;
        std::string page;
        ServerPlace place;
        std::optional<int32_t> slot;
    };
    std::map<int32_t, KeptCell> keptShown_;
    // The guild storage's pages asked for (1070) and listed (213): each shows another page.
    size_t guildPageTurns_ = 0;
    size_t messagesDelivered_ = 0;
    size_t requestsRead_ = 0;
    // The message boxes shown so far: the player saw each.
    size_t boxesShown_ = 0;
    bool inPlay_ = false;
};

struct Action {
    std::string name;  // the player's action or the server's message
    std::function<void(LedgerWorld&)> run;
    // Runs on the character selection too; every other action waits for play.
    bool outOfPlay = false;
    // Whether the action can be taken now (its control on the screen); null: whenever its moment
    // allows. A walk picks among the actions that can be taken; a replayed step that cannot is passed.
    std::function<bool(LedgerWorld&)> can = nullptr;
};

// A scene: its items, the windows it opens and the actions its sequences are made of, run up to a
// length; a scene that crosses play also walks, in a seeded random walk, the player's creature showing
// again and leaving and entering play.
struct Scene {
    const char* name;
    std::vector<StartItem> items;
    std::function<void(LedgerWorld&)> open;
    std::vector<Action> actions;
    size_t length;
    bool crossesPlay = false;
    // A walk through play: a request the model cannot read ends the sequence unjudged (the model
    // cannot answer it) instead of failing it; the coverage test lists such requests.
    bool endsAtUnreadRequest = false;
};
void PrintTo(const Scene& scene, std::ostream* out);
// The steps of all the scene's sequences (RunScene): the measure of how long it takes.
size_t SceneSteps(const Scene& scene);

// ---- Actions every family uses ----
Action ClickCell(int cell);
Action RightClickCell(int cell);
Action DoubleClickCell(int cell, bool ctrl);
Action BeltClick(int slot, bool twice);
Action RightClickPlay();
Action LeftClickPlay();
Action Wait(uint32_t ms);
// The server answers its oldest unanswered request.
Action Accept();
Action Refuse();
// The server answers its oldest request, the only one waiting, and sends the same answer again at once
// (while another waited, it would be read as that one's).
Action AnswerTwice(bool accept);
// The server refuses its oldest request for its other reason (taken only where its rule has one).
Action RefuseOtherwise();
// The server answers its oldest request, when it is of this rule, by one of the rule's other answers.
Action AnswerBy(const RequestRule& rule, const OtherAnswer& answer);
// Each other answer of every rule; and the server applying its oldest request by its acceptance, then
// sending a list (the bag, the NPC storage, the hero's lists) that shows its effect before its answer,
// which goes out in its turn with the next answer.
std::vector<Action> OtherAnswers();
std::vector<Action> ListsBeforeAnAnswer();
// A server message that moves none of the player's items.
Action Message(const char* name, uint16_t ident, int32_t recog = 0);
// What the server sends unasked.
Action ServerBag();                      // 201 in play
Action ServerTakes(int32_t serial);      // 202
Action ServerGives(const char* name);    // 200, while the bag is not full
Action ServerEquipment();                // 621
std::vector<Action> PlayActions();       // 801, 807, 27, leaving play, entering play (50)
// The player leaves play while a request waits; the server sends its answer once the player entered play
// again.
Action LeaveWithAnAnswerAfterReentry();

// The chest's prize list with its ring and centre prizes, the next spin's result, and the wheel opened
// (MarketScenes.cpp).
void ChestWheelOpens(LedgerWorld& w);

// Two items in the bag's first cells that no window takes by kind alone.
std::vector<StartItem> TwoStaves();

// The scenes of each family.
std::vector<Scene> NpcScenes();
std::vector<Scene> MarketScenes();
std::vector<Scene> TradeScenes();
std::vector<Scene> EquipmentScenes();
std::vector<Scene> CraftScenes();
std::vector<Scene> CraftAnswerScenes();
std::vector<Scene> HeroScenes();
std::vector<Scene> ItemWindowScenes();
std::vector<Scene> StarScenes();

// Runs scenes and sequences on a manual clock.
class SceneRunner {
public:
    // One sequence's first faults: when they were found and what they are; none when it holds.
    struct Finding {
        std::string when;
        std::vector<std::string> faults;
    };
    std::optional<Finding> RunSequence(const Scene& scene, const std::vector<const Action*>& steps, uint32_t start);
    // One sequence whose steps are chosen as it runs: the step at each index, null to end; a step that
    // cannot be taken now is passed.
    using NextStep = std::function<const Action*(LedgerWorld&, size_t)>;
    std::optional<Finding> Run(const Scene& scene, uint32_t start, const NextStep& next);
    // Whether the last sequence ended unjudged at a request the model cannot read, and at which step.
    std::optional<size_t> endedAtUnreadRequest;
    // Every sequence of the scene's actions up to its length, then the seeded random walk across play;
    // for each fault the first sequence that shows it. A scene of many sequences runs in parts, each
    // the sequences whose turn is `part` among `parts`, so that the parts run side by side.
    std::vector<std::string> RunScene(const Scene& scene, size_t part = 0, size_t parts = 1);

private:
    sys::ManualClock clock_{10000};
    sys::ScopedClock clockScope_{clock_};
    app::Application application_;
};

// What the walks of this process did: the server messages sent, the actions taken (how often, and
// those that once changed what the player sees or sent a request), the rules of the requests read
// and the requests the model could not read.
struct WalkRecord {
    std::set<uint16_t> messages;
    // Each answer given, as "<rule's name> by <answer>" (AnswerName).
    std::set<std::string> answers;
    std::map<std::string, size_t> actions;
    std::set<std::string> effective;
    std::set<const RequestRule*> rules;
    std::set<uint16_t> unreadRequests;
};
WalkRecord& Walked();
// The names of a rule's answers the coverage test looks for: its acceptance, its refusal and its other
// refusal where it has them, and each other answer.
std::string AnswerName(const RequestRule& rule, const std::string& answer);
inline constexpr const char* kAcceptance = "its acceptance";
inline constexpr const char* kRefusal = "its refusal";
inline constexpr const char* kOtherRefusal = "its refusal for its other reason";
// The forms a rule's answers may take beside those it lists, each named when given: sent twice, and sent
// after the player left play and entered again.
inline constexpr const char* kTwice = "its answer twice";
inline constexpr const char* kAfterReentry = "its answer after the player left play and entered again";
// A deal's or wager's item change refused right after an ended one's change of its kind went unanswered.
inline constexpr const char* kRefusalAfterSilence = "its refusal after an ended one's change went unanswered";
std::vector<const char*> FormsOf(const RequestRule& rule);

// Whether the action can be taken now: in play (or out of it, for an action that runs there) and, for
// a control, while it is on the screen.
bool CanTake(const Action& action, LedgerWorld& w);
// What a finding says without naming its items or its step: two findings of one kind of fault match.
std::string FaultKey(const SceneRunner::Finding& found);

std::string Steps(const std::vector<const Action*>& steps);
std::string Join(const std::vector<std::string>& lines);

}  // namespace vq::test::itemwalk
