#pragma once
// The walk across play: one world in which every item window can be reached, holding items in the
// bag, the belt, the equipment, the storages and with the hero, and actions made from the program
// itself: every control of the item windows (read from the dialog form's table of controls), the
// server's messages that open them, the model's answers and unasked messages, the keys, waits, leaving
// play, entering it again and a move to another gate. A random walk picks at each step among the
// actions that can be taken then; a walk that fails is shrunk to its shortest sequence that still
// fails with the same kind of fault and written as one line that replays it:
//     @<first tick>: <action> | <action> | ...
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {

// The item windows' controls: each button's click (and double click where it has one), each grid's
// first cells with the left, right, double and Ctrl+double click, each taken while on the screen;
// the form tells which handlers its windows bind.
std::vector<Action> WindowActions(TFrmDlg& form);
// The controls of the item windows a walk never clicks, with why.
struct SkippedControl {
    const char* name;
    const char* reason;
    // Its click leaves the walk's world (ends the program or play, opens a modal editor or the web
    // browser): the check that a skipped control carries no item does not click it.
    bool leavesTheWalk = false;
};
const std::vector<SkippedControl>& SkippedControls();
// The controls of the item windows the form binds a handler to, by their names: each must be an
// action or skipped. An item window is one whose window class the ledger lists with places, and the
// windows the form's controls of such a class lie on.
std::vector<std::string> ItemWindowControls(TFrmDlg& form);
// Whether a walk action clicks the control.
bool ActionClicks(const Action& action, const std::string& control);
// Makes the control and every parent visible, as when its window shows.
void ShowControl(TFrmDlg& form, const std::string& control);
// Clicks the control as the player does (its click, else its double click, else a grid's first cell).
void ClickControl(TFrmDlg& form, const std::string& control);
// The server's messages that carry none of the player's items, in groups, each with why.
struct ItemFreeMessages {
    std::vector<uint16_t> idents;
    const char* reason;
};
const std::vector<ItemFreeMessages>& ItemFreeMessageTable();
// The wine desk's yeast, water and grain, which the server gives the player in play.
inline constexpr uint8_t kDeskYeastKind = 13, kDeskWaterKind = 9, kDeskJarKind = 12;
inline constexpr const char* kYeastName = "Yeast";
inline constexpr const char* kWaterName = "Water";
inline constexpr const char* kGrainName = "Barley";
// The wine desk's slots by the kind each takes: the main grain, the yeast, the water, the jar and three
// more grains.
inline constexpr uint8_t kWineSlotKinds[] = {kGrainKind, kDeskYeastKind, kDeskWaterKind, kDeskJarKind,
                                              kGrainKind, kGrainKind,     kGrainKind};
// The moves that lay items in the NPC's spot, the crafting windows and the consignment and confirm them
// (PlayWalkCrafts.cpp).
// The drinking contest's throws, its jars picked and their drinkers named, and its show played.
std::vector<Action> ContestMoves();
std::vector<Action> HandOverAndCraftMoves();
// A manager's donation, claim and put in the guild storage.
std::vector<Action> GuildStorageMoves();
// The other players' moves: the other side's in a deal and a wager (with the player's amounts there) and
// a buyer's at the own stall; and the shop's (PlayWalkTrade.cpp).
std::vector<Action> OtherPlayerMoves();
std::vector<Action> ShopMoves();

// A window action the walk weighs while its state is ready: the state in which it acts, which the walk
// seldom holds when it picks among every control on the screen (PlayWalkReadyClicks.cpp).
struct ReadyClick {
    std::string action;
    std::function<bool(LedgerWorld&)> ready;
};
std::vector<ReadyClick> ReadyClicks();
// The star window's slots filled and its OK pressed, whenever they can be, and the OK's other answers (its
// refusals of one slot, its failure) while it is the oldest request.
std::vector<ReadyClick> StarOkAnswerClicks();
// Those whose state lasts a few steps: the chest wheel's free spin and the prize where it stopped, the
// contest's jars, the wine desk's filled slots.
std::vector<ReadyClick> BriefClicks();
// The player leaving play while a request seldom the oldest when the player leaves is (the deal's item,
// the invitation, the item window's take, the stake's withdrawal, the jar's drinker), and the only request
// answered twice where it is seldom the only one (the jar's drinker, the invitation, the item window's OK,
// and the deal's and the wager's requests, whose offers the silence chains end otherwise).
std::vector<ReadyClick> AnswerFormClicks();
// The deal's item and the stake's withdrawal refused after an ended offer's change of their kind went
// unanswered, step by step (the offer ended while the change waits, the change left unanswered, the offer
// opened again, a change made there and refused), each step ready only in the state the one before left;
// a withdrawal's stake laid and withdrawn on the way.
std::vector<ReadyClick> SilentChangeClicks();

class PlayWalk {
public:
    PlayWalk();

    const Scene& World() const { return world_; }

    struct Failure {
        uint32_t start;
        std::vector<const Action*> steps;
        SceneRunner::Finding finding;
    };
    // One random walk of `length` steps from `seed`: its failure as it was walked.
    std::optional<Failure> Walk(uint64_t seed, size_t length);
    // The failure shrunk to its shortest sequence that still fails with the same kind of fault.
    Failure Shrunk(const Failure& failure);
    // Replays a line; its finding when it fails, or what in the line cannot be read.
    std::optional<SceneRunner::Finding> Replay(const std::string& line);

    std::string Line(const Failure& failure) const;

private:
    std::optional<SceneRunner::Finding> Run(uint32_t start, const std::vector<const Action*>& steps);

    // The world's actions in groups a walk picks from by weight, then evenly within the group among those
    // that can be taken and are ready (a member with no readiness always is). An action may be a member
    // of more than one group.
    struct Member {
        size_t action;  // in the world's actions
        std::function<bool(LedgerWorld&)> ready;
    };
    struct Group {
        std::vector<Member> members;
        unsigned weight;
    };
    Scene world_;
    // Adds the clicks to the group, each with its readiness.
    void AddReady(std::vector<ReadyClick> clicks, Group& group);
    std::vector<Group> groups_;
    // The actions that sent a request the model cannot read: the walks of this process leave them out,
    // as a walk ends there unjudged.
    std::set<const Action*> unanswerable_;
    SceneRunner runner_;
};

// The kept replay lines (PlayWalkRegressions.txt), and the text of the protocol's identifiers.
std::vector<std::string> RegressionLines();
std::string ProtocolIdsText();

// The first ticks walks start at in turn: before 2^31 and before the wrap at 2^32.
uint32_t WalkStart(uint64_t seed);

// Whether the bag keeps an item of the belt's kinds beyond its slots.
bool BeltItemKeptBeyond();

}  // namespace vq::test::itemwalk
