#pragma once
// A model of the server's side of the player's items, for the item ledger's walk: where the server holds
// each item, the money it counts, and the requests the client sent that it has not answered yet. The
// model reads each request from the frame the client sent (never from the client's state), applies it
// by its rule when it answers, and answers in order, one connection: the oldest request first.
//
// Adding a request's rule: write a `RequestRule` in the rule file of its family
// (ItemServerRules<Family>.cpp) and list it in that file's table: the identifier, the serials it names
// (read from its header fields or body), what the server does and sends when it accepts, and when it
// refuses (none where the server has no refusal), the places where the client may show its items until
// the answer, and whether it changes the money. A request the model has no rule for and does not list
// as free of items is reported by the walk.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vq::test {

// Where the server holds an item. Gone: sold, used, dropped, given away; the player no longer has it.
enum class ServerPlace : uint8_t {
    Bag,
    Equipment,
    HeroBag,
    HeroEquipment,
    NpcStorage,
    GuildStorage,
    Stall,
    Consignment,
    Deal,
    Wager,
    ItemWindow,
    Crafting,
    Gone,
};
const char* PlaceName(ServerPlace place);
// The ledger's places that show an item the server holds there: a bag item may also lie in the slots
// of a window that sends nothing until its own request (the sell spot, the crafting slots, the chest).
const std::vector<std::string>& LedgerPlacesOf(ServerPlace place);
// The storages the server keeps for the player: the client shows them only while their window is open.
bool IsKeptStorage(ServerPlace place);

// The guild storage's items of no category.
inline constexpr int32_t kUnassigned = -1;

// One item of the player's as the server holds it.
struct ModelItem {
    int32_t serial = 0;
    std::string name;
    ServerPlace place = ServerPlace::Bag;
    // The equipment slot, or the guild storage's category (a page's request code), where it matters.
    int32_t slot = -1;
    // The durability and its maximum the server's records carry (a repair sets both).
    uint16_t durability = 0;
    // The item's first per-item value (a stack's count in its low 16 bits, a star's value in its high
    // ones), and the item's bind byte (1: it may be handed in).
    int32_t count = 0;
    uint8_t bind = 0;
    int32_t Stacked() const { return count & 0xFFFF; }
};

// One message the server sends: the header's fields and a body, six-bit encoded on the wire (an item
// record, a text) or sent as it is (the "/" lists of encoded records, the plain texts).
struct ServerMessage {
    uint16_t ident = 0;
    int32_t recog = 0, param = 0, tag = 0, series = 0;
    std::string body = {};
    bool plain = false;
    int32_t session = 0;  // the header's last word, where a message uses it (a guild storage page's)
};
using Outbox = std::vector<ServerMessage>;

class ItemServerModel;
struct RequestRule;

// A request as the client sent it: its header's fields, its body (the decoded text) and its rule.
struct ModelRequest {
    uint16_t ident = 0;
    int32_t recog = 0, param = 0, tag = 0, series = 0;
    std::string body;
    const RequestRule* rule = nullptr;
    std::vector<int32_t> serials;  // the items it names
    // The server applied it and will never answer it (an other answer that is silence).
    bool silenced = false;
    // The server applied it by its acceptance and holds the answer back until its turn (a list went out
    // in between): the acceptance it then sends. None: not applied yet.
    std::optional<Outbox> applied;
    // The deal or wager it changes was not open when it came, or ended while it waited: the server read
    // it as it came, with none open (a later deal opens only on a later request).
    bool late = false;
    uint32_t tick = 0;  // when it came
};

using RuleAction = void (*)(ItemServerModel&, const ModelRequest&, Outbox&);

// One more answer a server may give a request beside its acceptance and its refusals, as the request's
// Part lists it: a refusal by another message, an acceptance in another form, the answer sent twice, or
// silence. An act that sends nothing is silence: the server applied the request as the act says and
// never answers it.
struct OtherAnswer {
    const char* name;  // unique within its rule
    RuleAction act;
};

struct RequestRule {
    uint16_t ident;
    const char* name;
    // The serials the request names; none when it names no item.
    std::vector<int32_t> (*names)(const ModelRequest&);
    RuleAction accept;
    RuleAction refuse;  // null: the server does not refuse it
    // Beside the model's place, where the client may show a named item until the answer (the
    // destination a window shows at once, as the bag for a withdrawal).
    std::vector<std::string> shownUntilAnswer = {};
    // The waiting marks any item of the player's may be held in until the answer, for a request that
    // names no item (the chest's prize: the chest waits in the item in use).
    bool anyItemWaits = false;
    bool changesMoney = false;
    // The request also names every item the server holds in this place until it answers (a window's
    // close naming its goods); Gone: none.
    ServerPlace namesAllIn = ServerPlace::Gone;
    // Its items leave the client's view until the answer brings them back (the stall's close hands its
    // goods to the server, which gives each back).
    bool unseenUntilAnswer = false;
    // Only requests with these header values are read by this rule (another rule or none takes the
    // rest of the identifier); null: all.
    bool (*takes)(const ModelRequest&) = nullptr;
    // The items the server keeps for the request beside those it names, read when the request comes
    // (the star OK's slots); null: none.
    std::vector<int32_t> (*namesHeld)(const ItemServerModel&) = nullptr;
    // The deal or wager the request changes (dealOpen, wagerOpen); null: none.
    bool ItemServerModel::*changes = nullptr;
    // The server's refusal for its other reason (a take-back refused outright rather than for a full
    // bag); null: it has one reason only.
    RuleAction refuseOtherwise = nullptr;
    // The server sends the answer as it applies the request, never held back behind a list: the client
    // reads a silence past its settle time as kept (a star placement), so a refusal held longer would
    // come after the client had taken the item as kept.
    bool answersAtOnce = false;
    // What the server has settled by the time the request comes (a star slot's earlier placement);
    // null: nothing.
    void (*comes)(ItemServerModel&, const ModelRequest&) = nullptr;
    // The server answers the request within this time of its coming or never: the client sends the next
    // of its kind only once the earlier one can no longer be answered. 0: no bound (see PassTo).
    uint32_t answersWithinMs = 0;
    // Its answer time ended unanswered, the request is silenced rather than forgotten: the client keeps
    // its item in a waiting mark up to its own, later time-out.
    bool silencedAtAnswerTime = false;
    // The other answers the request's Part lists (see OtherAnswer).
    std::vector<OtherAnswer> otherAnswers = {};
    // What the server notes as its answer goes out, whatever the answer (the quick-moved hero stack, whose
    // reading the client settles by what comes after it); null: nothing.
    void (*answered)(ItemServerModel&, const ModelRequest&) = nullptr;
};

// The rule tables of the families and the requests that carry no item of the player's.
const std::vector<RequestRule>& ItemRules();     // bag, belt, equipment, ground, chest
const std::vector<RequestRule>& NpcRules();      // NPC sale, repair, storage, wine
const std::vector<RequestRule>& MarketRules();   // stall, consignment, shop
const std::vector<RequestRule>& GuildRules();    // guild storage
const std::vector<RequestRule>& TradeRules();    // deal and wager
const std::vector<RequestRule>& HeroRules();     // the hero's bag and equipment
const std::vector<RequestRule>& CraftRules();    // refine window, drinking invitation, brewing desk
const std::vector<RequestRule>& ItemWindowRules();  // the item window
const std::vector<RequestRule>& StarRules();        // the star and attribute windows
const std::vector<uint16_t>& ItemFreeRequests();
// The requests free of items, each with why it carries none of the player's items.
struct ItemFreeRequest {
    uint16_t ident;
    const char* reason;
};
const std::vector<ItemFreeRequest>& ItemFreeRequestTable();
// Every family's rule table.
const std::vector<const std::vector<RequestRule>*>& RuleTables();
// The guild storage's page (213) of a request code (0 a member's page, 5 the manager's unassigned
// items, 1 to 4 and 6 a category's) and page index: the items the server keeps there.
Outbox GuildStoragePage(const ItemServerModel& m, int32_t code, int32_t page = 0);

// An answer that carries two amounts: the first in Recog, the second in Param (low 16 bits) and Tag
// (high 16 bits); the own gold (or diamonds) put up and what the player keeps, or the gold and the game
// gold.
ServerMessage AmountAnswer(uint16_t ident, int32_t first, int64_t second);

// The serial readers the rules share.
std::vector<int32_t> NamesNone(const ModelRequest&);
std::vector<int32_t> NamesRecog(const ModelRequest&);
std::vector<int32_t> NamesParam(const ModelRequest&);
// Param the low and Tag the high 16 bits of the serial.
std::vector<int32_t> NamesSplitSerial(const ModelRequest&);

class ItemServerModel {
public:
    // The standard items the server knows (the client's table is filled from the same list): the
    // record of an item names its index, from 1.
    struct StdItem {
        std::string name;
        uint8_t kind = 0;
        uint8_t shape = 0;
        uint16_t stackLimit = 0;
    };
    int32_t AddStdItem(const StdItem& item);
    // The standard item of the name (the last one added); none: an empty one.
    StdItem StdOf(const std::string& name) const;

    void Add(const ModelItem& item);
    // A new item the server makes (a gift, a prize): its serial.
    int32_t Make(const std::string& name, ServerPlace place);
    const std::map<int32_t, ModelItem>& Items() const { return items_; }
    ModelItem* Find(int32_t serial);
    // Whether the server holds the item in this place.
    bool Holds(int32_t serial, ServerPlace place) const;
    void MoveTo(int32_t serial, ServerPlace place, int32_t slot = -1);
    std::vector<int32_t> In(ServerPlace place) const;
    void MoveAll(ServerPlace from, ServerPlace to);
    // Whether the bag holds as many items as the client's bag has slots: the server gives no more into
    // it (a give the player asked for is refused, the reason a full bag where its answer names one).
    bool BagFull() const;

    int32_t gold = 1000;
    uint32_t gameGold = 600;
    uint32_t diamonds = 50;
    // Whether a deal and a wager are open: a change that reaches the server after its end is refused.
    bool dealOpen = false, wagerOpen = false;
    // The server hid the wager's window (20135) with the wager open: the stake stays the server's, out of
    // the player's view, until the wager ends.
    bool wagerHidden = false;
    // Whether a consignment offer is being made: an item added after the offer was made is refused.
    bool offerOpen = true;
    // Whether the own stall is set up or open: offers are taken only then, and no second stall is set up.
    bool stallOpen = false;
    // Whether the own stall is open for buyers (named with goods on it): the server may sell its goods.
    bool stallSelling = false;
    // Whether the hero is with the player: its bag and equipment show only then.
    bool heroPresent = false;
    // The drinking contest: the verdict of the last throw until its drink (-1 none), and for each
    // drinker the player named (20083) not yet answered, oldest first, whether it went out before the
    // throw's verdict came (the server ignores such a pick).
    int32_t drinkVerdict = -1;
    std::deque<bool> drinkNamedEarly;
    // The gold (and diamonds) put up on the deal and the wager: back to the player when they are
    // cancelled or end, the other player's when the deal is done.
    int32_t dealGold = 0, wagerGold = 0, wagerDiamonds = 0;
    // The items the star window's slots hold as the server read their placements (0: none).
    std::array<int32_t, 3> starSlots{};

    // The tick at which the frames read next came (the walk's clock).
    uint32_t now = 0;
    // The clock comes to `tick`: a request with an answer time that ran out unapplied was turned down in
    // silence (its items stay the player's).
    void PassTo(uint32_t tick);
    // The answer the server sends by `tick` at the latest: that of the oldest request, applied with its
    // answer held back, when its answer time ends by then.
    Outbox AnswersDueBy(uint32_t tick);
    // Reads one frame the client sent ("#" counter payload "!"). A request the model does not know
    // comes back as a fault; a request it knows is kept until its answer.
    std::optional<std::string> Read(const std::string& frame);
    const std::deque<ModelRequest>& Unanswered() const { return unanswered_; }
    // The identifiers of the requests read that no rule takes and that are not free of items.
    std::vector<uint16_t> unread;
    // The requests of the unanswered and the silenced ones that name this item.
    std::vector<const ModelRequest*> Naming(int32_t serial) const;
    bool MoneySettled() const;
    // Whether the deal or wager the request changes is the one open when it came, still open.
    bool StillOpenFor(const ModelRequest& request) const;

    // The unanswered requests `picks` chooses were settled without an answer, each as `settle` does.
    void Settle(const std::function<bool(const ModelRequest&)>& picks,
                const std::function<void(const ModelRequest&)>& settle);
    // The server answers its oldest request: what it sends. A refusal of a request the server does not
    // refuse answers nothing and keeps it.
    Outbox Answer(bool accept);
    // The server applies its oldest request by its acceptance but holds the answer back: what the server
    // sends meanwhile (a list) shows the request's effect before its answer, which the next `Answer`
    // sends, whatever it is asked. Whether the oldest request is applied so.
    void ApplyOldest();
    bool OldestApplied() const;
    // The server refuses its oldest request for its other reason, where its rule has one.
    bool RefusesOtherwise() const;
    Outbox RefuseOtherwise();
    // The server answers its oldest request by the other answer of its rule named so; nothing when the
    // oldest request's rule lists no such answer. An answer that sends nothing silences the request.
    Outbox AnswerBy(const RequestRule& rule, const std::string& answer);
    // The requests the server applied and never answers: their items may stay held until the client's
    // own release (a time-out, a close, leaving play), so they still name their items until then.
    const std::deque<ModelRequest>& Silenced() const { return silenced_; }
    // The client's releases have all passed (every window closed, every time-out run out): a silenced
    // request holds nothing any more.
    void ForgetSilenced() { silenced_.clear(); }
    // The server answers the first silenced request `picks` chooses after all, late: it waits no more.
    // False when none is chosen.
    bool EndSilenced(const std::function<bool(const ModelRequest&)>& picks);
    // The server sends the answer it gave last once more, right after it: the same messages but those
    // that make a new item (200, 5034). Nothing when the last request's answer sent nothing.
    Outbox AnswerAgain() const;
    // The rule of the request the server answered last.
    const RequestRule* LastAnswered() const { return lastRule_; }
    // Set before the player leaves play: the server still sends the answer of the oldest request it had
    // not answered once the player entered play again (the same messages but those that make a new item
    // and the lists of a place: the entry's lists show them; an item's record as the server holds it and an
    // amount as it counts it when sent). Its rule, and what it sends, taken once.
    bool answerAfterReentry = false;
    const RequestRule* AnsweredAfterReentry() const { return reentryRule_; }
    Outbox TakeAnswerAfterReentry();
    // Whether a change of this identifier was read with its deal or wager ended and left unanswered before
    // the next one opened, and no change of it was answered since.
    bool ChangeLeftSilentBefore(uint16_t ident) const { return silentBeforeOpen_.contains(ident); }
    // The connection closed: the answers not sent are dropped. The server did what each request asked,
    // then ended what leaving play ends: the deal, the wager, the own stall, an offer not made, the
    // item window; their items are back in the bag.
    void LeavePlay();
    // Entering play: the bag (201), the equipment (621).
    Outbox EnterPlay() const;

    // What the server sends unasked.
    Outbox BagList() const;                           // 201: the bag's truth
    Outbox EquipmentList() const;                     // 621
    Outbox StorageList(int32_t npc) const;            // 704
    // 202, of an item no request names; whileDropped: also of one whose drops (1000) wait, which then
    // find it gone.
    Outbox TakeFromBag(int32_t serial, bool whileDropped = false);
    // 202 (asList: the list 709) of an item wherever the server holds it: worn, or named by a request
    // that waits (which the server then refuses), but not one a request the server applied names.
    Outbox Take(int32_t serial, bool asList);
    Outbox GiveToBag(const std::string& name);        // 200: a new item
    // New items (200 each) until the bag is full.
    Outbox FillBag(const std::string& name);
    // 202 of the newest bag items no request names, at most `count`: their slots free.
    Outbox TakeNewestFromBag(size_t count);
    // 52 on entering play: the gold and the game gold the server counts.
    Outbox Abilities() const;
    Outbox NewValues(int32_t serial);                 // 203: an item's durability changed
    Outbox OpenDeal();                                // 673
    Outbox CancelDeal();                              // 681: the other side cancels the deal
    Outbox DealDone();                                // 687: the offer (items, gold) is the other's
    Outbox OpenWager();                               // 20114
    Outbox SetUpStall();                              // 5065 with Recog 1: the own stall set up
    // 202 of the first own stall item a buyer takes (one no request names) while the stall is open for
    // buyers.
    Outbox SellFromStall();
    Outbox EndWager();                                // 20125: the wager ends
    Outbox HideWager();                               // 20135: the wager's window hidden
    // The item record (88 bytes) of an item the model holds.
    std::string ItemRecord(int32_t serial) const;
    // The whole item (396 bytes) the hero's messages and the refine slots carry, with the count and bind
    // byte the item record carries too (ItemServerRulesHero.cpp).
    std::string ClientItemRecord(int32_t serial) const;
    // The hero comes (5001) with its bag (5030, 5033) and its equipment (5032).
    Outbox CallHero();
    // The hero's bag (5033) and equipment (5032) lists, sent while the hero is out as well.
    Outbox HeroLists() const;
    Outbox GiveToHeroBag(const std::string& name);  // 5034: a new item
    // The hero bag stack the last quick move into the bag (5013) sent, as the server held it when it
    // answered (ItemServerRulesHero.cpp); none before. The answers name no item and read alike for a
    // refusal, and the server carries out a merge with its answer, so the client reads bag stacks of its
    // name grown by its count (one stack, or one filled to its limit and new ones holding the rest)
    // within kHeroAnswerMs of the answer and before the first whole list after it (201, 5033) as that
    // stack merged there: a refused stack grown so beside its answer stays out of view until the next
    // hero bag list (heroStackMisread). Each refused quick move so misread stays hidden on its own: a
    // later one's misreading adds to the earlier ones, and only that list ends them all.
    std::optional<ModelItem> quickMovedStack;
    bool quickMoveReadingOpen = false;
    std::optional<uint32_t> quickMoveAnswerTick;
    std::set<int32_t> heroStackMisread;
    // Whether the client still reads the answered quick move from what comes: no whole list since its
    // answer, which came at most kHeroAnswerMs ago.
    bool QuickMoveRead() const;
    // The message went out to the client: the quick move's answer starts its time, a whole list ends its
    // reading, and a whole hero bag list shows the stack it hid again.
    void Delivered(const ServerMessage& message);
    // A bag stack of the quick-moved stack's name that no request names grows by its count for the
    // server's own reason (a pick-up, a merge), told by its value (6031) or by the bag list (201); split:
    // one with less room than that fills to its limit and the rest comes as a new stack (6031 and 200, or
    // the list). Nothing when none can.
    bool CanGrowQuickMovedName(bool split) const;
    Outbox GrowQuickMovedName(bool byList, bool split);
    // A bag stack of the name that no request names grows to one short of its limit for the server's own
    // reason (6031), so a merge into it fills it in part; never while the client reads a quick move.
    bool CanFillNearLimit(const std::string& name) const;
    Outbox FillNearLimit(const std::string& name);
    // 5035 (or 5051 naming it) of an item of the hero's bag or equipment that no request names;
    // whileNamed: also of one a waiting request names, which then finds it gone. Never of an item a
    // request the server applied names.
    Outbox TakeFromHero(int32_t serial, bool several = false, bool whileNamed = false);

private:
    std::vector<StdItem> std_;
    std::map<int32_t, ModelItem> items_;
    std::deque<ModelRequest> unanswered_;
    std::deque<ModelRequest> silenced_;
    // The answer given last, and the one held until the player entered play again, with their rules.
    const RequestRule* lastRule_ = nullptr;
    Outbox lastAnswer_;
    const RequestRule* reentryRule_ = nullptr;
    Outbox reentryAnswer_;
    Outbox Given(const ModelRequest& request, Outbox out);
    std::set<uint16_t> silentBeforeOpen_;
    // The deal or wager ended: the requests that change it and wait come too late.
    void EndChanges(bool ItemServerModel::*open);
    // The next deal or wager opens on the player's own request, which the server read after every change
    // of the ended one: those it left unanswered never are.
    void Opens(bool ItemServerModel::*open);
    int32_t nextSerial_ = 9000;
};

// The 金币 a sale pays and a repair costs; the durability a repair gives.
inline constexpr int32_t kSalePrice = 100, kRepairCost = 10;
inline constexpr uint16_t kRepairedDurability = 5000;

}  // namespace vq::test
