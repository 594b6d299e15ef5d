/*
 * Plays the server's side of the item protocol for the client tests. It keeps a table of items,
 * each with the one place the server holds it in, and a queue of requests waiting for an answer.
 * Read turns a client frame into a request, finds its rule and queues it; Answer, RefuseOtherwise
 * and AnswerBy then take the oldest request, run one of the rule's actions on the table and return
 * the messages for the client. ApplyOldest splits this in two: the effect happens at once, while
 * the messages wait in the request. Requests that end without a message may move to a silenced
 * list, and LeavePlay settles whatever still waits.
 */
#include "support/ItemServerModel.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "lib/GateCodec.h"
#include "world/MShareItems.h"

namespace vq::test {

const char* PlaceName(ServerPlace place) {
    switch (place) {
        case ServerPlace::Bag: return "the bag";
        case ServerPlace::Equipment: return "the equipment";
        case ServerPlace::HeroBag: return "the hero's bag";
        case ServerPlace::HeroEquipment: return "the hero's equipment";
        case ServerPlace::NpcStorage: return "the NPC storage";
        case ServerPlace::GuildStorage: return "the guild storage";
        case ServerPlace::Stall: return "the stall";
        case ServerPlace::Consignment: return "the consignment offer";
        case ServerPlace::Deal: return "the deal";
        case ServerPlace::Wager: return "the wager";
        case ServerPlace::ItemWindow: return "the item window";
        case ServerPlace::Crafting: return "a craft";
        case ServerPlace::Gone: return "nowhere (taken)";
    }
    // Reached only by a value that no case above names.
    return "?";
}

// Some ledger places stand under two server places: an item in the "refine slots" may still be the
// bag's or already be part of a craft. The lookup uses at(), which throws for a place without an
// entry, so a new ServerPlace needs a line here even if its list is empty, as for Gone.
const std::vector<std::string>& LedgerPlacesOf(ServerPlace place) {
    static const std::map<ServerPlace, std::vector<std::string>> places = {
        {ServerPlace::Bag,
         {"bag", "belt", "sell spot", "refine slots", "star slots", "attribute slot", "socket slots", "wine places",
          "wine brewing slots", "medicinal brewing slots", "chest"}},
        {ServerPlace::Equipment, {"equipment"}},
        {ServerPlace::HeroBag, {"hero bag", "hero's carried item"}},
        {ServerPlace::HeroEquipment, {"hero equipment", "hero's carried item"}},
        {ServerPlace::NpcStorage, {"NPC storage"}},
        {ServerPlace::GuildStorage, {"guild storage"}},
        {ServerPlace::Stall, {"stall"}},
        {ServerPlace::Consignment, {"consignment slots"}},
        {ServerPlace::Deal, {"deal offer"}},
        {ServerPlace::Wager, {"wager stake"}},
        {ServerPlace::ItemWindow, {"item window"}},
        {ServerPlace::Crafting, {"refine slots", "wine places", "wine brewing slots", "medicinal brewing slots"}},
        {ServerPlace::Gone, {}},
    };
    return places.at(place);
}

bool IsKeptStorage(ServerPlace place) { return place == ServerPlace::NpcStorage || place == ServerPlace::GuildStorage; }

// The first amount travels whole, the second in two 16-bit halves, the low one first: 70000 goes
// out as 4464 and 1 (1 * 65536 + 4464). Bits of the second amount above the 32nd are lost.
ServerMessage AmountAnswer(uint16_t ident, int32_t first, int64_t second) {
    return {ident, first, int32_t(second & 0xFFFF), int32_t((second >> 16) & 0xFFFF)};
}

// The Names functions tell a rule which field of the request carries the item's serial; a rule
// picks the one that fits its message.
std::vector<int32_t> NamesNone(const ModelRequest&) { return {}; }
std::vector<int32_t> NamesRecog(const ModelRequest& r) { return {r.recog}; }
std::vector<int32_t> NamesParam(const ModelRequest& r) { return {r.param}; }
// Joins a serial sent in two halves: param 4464 and tag 1 give 70000. The mask drops what sign
// extension may have set above param's low 16 bits, which would otherwise spoil the high half.
std::vector<int32_t> NamesSplitSerial(const ModelRequest& r) {
    return {int32_t((uint32_t(r.param) & 0xFFFFu) | (uint32_t(r.tag) << 16))};
}

// The number returned counts from 1 and equals the index ItemRecord writes for the item's name, so
// 0 remains for a name with no standard item.
int32_t ItemServerModel::AddStdItem(const StdItem& item) {
    std_.push_back(item);
    return int32_t(std_.size());
}

// Searches from the back, so of two entries with the same name the later one counts, as it does in
// ItemRecord. An unknown name gives a default StdItem, not an error.
ItemServerModel::StdItem ItemServerModel::StdOf(const std::string& name) const {
    const auto it = std::find_if(std_.rbegin(), std_.rend(), [&](const StdItem& std) { return std.name == name; });
    return it == std_.rend() ? StdItem{} : *it;
}

// Replaces an item that has the same serial and leaves nextSerial_ alone. A serial chosen by the
// caller must therefore not be one that Make will hand out later, or Make would overwrite the
// item.
void ItemServerModel::Add(const ModelItem& item) { items_[item.serial] = item; }

int32_t ItemServerModel::Make(const std::string& name, ServerPlace place) {
    const int32_t serial = nextSerial_++;
    items_[serial] = {serial, name, place};
    return serial;
}

ModelItem* ItemServerModel::Find(int32_t serial) {
    const auto it = items_.find(serial);
    return it == items_.end() ? nullptr : &it->second;
}

bool ItemServerModel::Holds(int32_t serial, ServerPlace place) const {
    const auto it = items_.find(serial);
    return it != items_.end() && it->second.place == place;
}

// Does nothing for an unknown serial. The slot is overwritten with each move, so a call without
// one does not keep the slot the item had before.
void ItemServerModel::MoveTo(int32_t serial, ServerPlace place, int32_t slot) {
    if (ModelItem* item = Find(serial)) {
        item->place = place;
        item->slot = slot;
    }
}

// The serials come in the order items_ is walked; TakeNewestFromBag relies on the highest serial
// being last.
std::vector<int32_t> ItemServerModel::In(ServerPlace place) const {
    std::vector<int32_t> out;
    for (const auto& [serial, item] : items_)
        if (item.place == place) out.push_back(serial);
    return out;
}

void ItemServerModel::MoveAll(ServerPlace from, ServerPlace to) {
    for (int32_t serial : In(from)) MoveTo(serial, to);
}

// Counts what the server places in the bag, including items the client shows in another window's
// slots meanwhile.
bool ItemServerModel::BagFull() const { return In(ServerPlace::Bag).size() >= kBagSlotCount; }

// The order matters, since RuleFor takes the first rule that fits. Requests keep pointers to the
// rules, so the tables must stay in place and unchanged while a request lives.
const std::vector<const std::vector<RequestRule>*>& RuleTables() {
    static const std::vector<const std::vector<RequestRule>*> tables = {
        &ItemRules(), &NpcRules(), &MarketRules(), &TradeRules(), &HeroRules(), &CraftRules(), &ItemWindowRules(),
        &StarRules(),
        &GuildRules()};
    return tables;
}

namespace {

// A rule without a takes test fits all requests of its ident, so it has to stand after the
// narrower rules for the same ident.
const RequestRule* RuleFor(const ModelRequest& request) {
    for (const auto* table : RuleTables())
        for (const RequestRule& rule : *table)
            if (rule.ident == request.ident && (!rule.takes || rule.takes(request))) return &rule;
    return nullptr;
}

}  // namespace

// A frame is '#', optional digits, 32 characters of header, the encoded body and '!'. With one
// digit the header starts at index 2, so the shortest frame has 35 characters and an empty body.
// Finding the header this way needs its first character not to be a digit. The result is empty
// when the request was queued or is listed as free of items; otherwise it is the fault's text.
std::optional<std::string> ItemServerModel::Read(const std::string& frame) {
    const size_t at = frame.find_first_not_of("0123456789", 1);
    if (frame.size() < 2 || frame.front() != '#' || frame.back() != '!' || at == std::string::npos ||
        frame.size() < at + 33)
        return "a frame the model cannot read: " + frame;
    const tools::GateHeader header = tools::GateDecodeHeader(frame.substr(at, 32));
    ModelRequest request;
    request.ident = header.ident;
    request.recog = header.recog;
    request.param = header.param;
    request.tag = header.tag;
    request.series = header.series;
    const std::string code = frame.substr(at + 32, frame.size() - at - 33);
    request.body = tools::GateSixBitDecode(code);
    request.rule = RuleFor(request);
    if (!request.rule) {
        const auto& free = ItemFreeRequests();
        if (std::find(free.begin(), free.end(), request.ident) != free.end()) return std::nullopt;
        // The ident is also kept in unread, so the gap can be found later even if the caller drops
        // the returned text.
        unread.push_back(request.ident);
        return "a request the model does not read: " + std::to_string(request.ident);
    }
    // The serials are fixed on arrival: those the message names, then those the rule says the
    // server holds for it at this moment. Later moves do not change them, except that ApplyOldest
    // may add more.
    request.serials = request.rule->names(request);
    if (request.rule->namesHeld)
        for (int32_t serial : request.rule->namesHeld(*this)) request.serials.push_back(serial);
    // changes points to the flag that must be open for the request to count, such as dealOpen. A
    // request arriving while it is closed is late from the start; a rule without such a flag is
    // never late here.
    request.late = request.rule->changes && !(this->*request.rule->changes);
    request.tick = now;
    // The hook runs after the serials, the late mark and the tick are set, but before the request
    // joins the queue, so Naming does not find it yet.
    if (request.rule->comes) request.rule->comes(*this, request);
    unanswered_.push_back(std::move(request));
    return std::nullopt;
}

// The pointers lead into unanswered_ and silenced_ and hold only until either list changes.
std::vector<const ModelRequest*> ItemServerModel::Naming(int32_t serial) const {
    std::vector<const ModelRequest*> out;
    const auto item = items_.find(serial);
    for (const auto* requests : {&unanswered_, &silenced_})
        for (const ModelRequest& r : *requests) {
            // A rule may claim a whole place instead of single serials. This is checked against
            // the item's place now, so an item moved there after the request arrived is named too.
            // Gone marks a rule that claims no place.
            const bool inPlace = r.rule->namesAllIn != ServerPlace::Gone && item != items_.end() &&
                                 item->second.place == r.rule->namesAllIn;
            if (inPlace || std::find(r.serials.begin(), r.serials.end(), serial) != r.serials.end()) out.push_back(&r);
        }
    return out;
}

// Silenced requests count as well: their outcome on the money is not settled for the client until
// they are removed from the list.
bool ItemServerModel::MoneySettled() const {
    const auto changesMoney = [](const ModelRequest& r) { return r.rule->changesMoney; };
    return std::none_of(unanswered_.begin(), unanswered_.end(), changesMoney) &&
           std::none_of(silenced_.begin(), silenced_.end(), changesMoney);
}

// Opening the flag again does not revive an old request: one that waited when a deal was cancelled
// stays late after the next OpenDeal. A rule without a flag gives false.
bool ItemServerModel::StillOpenFor(const ModelRequest& request) const {
    return request.rule->changes && this->*request.rule->changes && !request.late;
}

// Only requests tied to this same flag become late, so ending a wager leaves the deal's requests
// as they are. They stay queued and can still be answered.
void ItemServerModel::EndChanges(bool ItemServerModel::*open) {
    this->*open = false;
    for (ModelRequest& r : unanswered_)
        if (r.rule->changes == open) r.late = true;
}

// settle sees the request before it is erased. It must not add to or remove from unanswered_,
// because the loop holds an iterator into it.
void ItemServerModel::Settle(const std::function<bool(const ModelRequest&)>& picks,
                            const std::function<void(const ModelRequest&)>& settle) {
    for (auto it = unanswered_.begin(); it != unanswered_.end();) {
        if (!picks(*it)) {
            ++it;
            continue;
        }
        settle(*it);
        it = unanswered_.erase(it);
    }
}

namespace {

// A limit of 0 means the request never times out. Otherwise the end is inclusive: with 3000 ms, a
// request of tick 1000 ends at tick 4000. The unsigned difference stays right when the tick
// counter wraps.
bool AnswerTimeEndsBy(const ModelRequest& r, uint32_t tick) {
    return r.rule->answersWithinMs != 0 && tick - r.tick >= r.rule->answersWithinMs;
}

}  // namespace

void ItemServerModel::PassTo(uint32_t tick) {
    now = tick;
    // An applied request stays in the queue past its time, because its effect has happened and its
    // messages are still owed. The others leave without any action being run, so the items remain
    // where they were.
    Settle([&](const ModelRequest& r) { return !r.applied && AnswerTimeEndsBy(r, tick); },
           [this](const ModelRequest& r) {
               if (!r.rule->silencedAtAnswerTime) return;
               silenced_.push_back(r);
               // The flag is set on the copy, as the original is const here and is erased by
               // Settle right after.
               silenced_.back().silenced = true;
           });
}

// Looks at the front of the queue only and gives one answer a call, so a caller with several due
// has to call again. The argument true has no effect on an applied request.
Outbox ItemServerModel::AnswersDueBy(uint32_t tick) {
    if (!OldestApplied() || !AnswerTimeEndsBy(unanswered_.front(), tick)) return {};
    return Answer(true);
}

namespace {

// What an answer sent once more, or after the player entered play again, repeats: none of the messages
// that make a new item; after the entry, none of the lists of a place either (the bag's, the equipment's,
// the storages', the hero's), which show what the server held before the entry's own lists.
Outbox Repeated(const Outbox& answer, bool afterEntry) {
    constexpr uint16_t kMakes[] = {200, 5034}, kLists[] = {201, 621, 704, 213, 5033, 5032};
    const auto among = [](uint16_t ident, std::span<const uint16_t> idents) {
        return std::find(idents.begin(), idents.end(), ident) != idents.end();
    };
    Outbox out;
    for (const ServerMessage& m : answer)
        if (!among(m.ident, kMakes) && !(afterEntry && among(m.ident, kLists))) out.push_back(m);
    return out;
}

}  // namespace

// The common end of an answered request. The rule's hook runs first, then the ident stops counting
// as silent from before an opening, and a copy of the messages is kept for AnswerAgain.
Outbox ItemServerModel::Given(const ModelRequest& request, Outbox out) {
    if (request.rule->answered) request.rule->answered(*this, request);
    silentBeforeOpen_.erase(request.ident);
    lastRule_ = request.rule;
    lastAnswer_ = out;
    return out;
}

// Runs no action and no hook, so the server's state stays as it is. After LeavePlay there is
// nothing to repeat until the next answer.
Outbox ItemServerModel::AnswerAgain() const { return Repeated(lastAnswer_, false); }

namespace {

// A "/" list of whole client records (the refine slots' answer), sent now: the items the bag still holds,
// as it holds them now. Another plain body is sent as it was.
std::string ListedNow(const ItemServerModel& m, const std::string& list) {
    std::string out;
    size_t at = 0;
    for (size_t end; (end = list.find('/', at)) != std::string::npos; at = end + 1) {
        const std::string record = tools::GateSixBitDecode(list.substr(at, end - at));
        // A record that is too short shows that this is not a list of client records, so the whole
        // text goes back untouched.
        if (record.size() < kClientItemSize) return list;
        std::array<uint8_t, kClientItemSize> bytes{};
        std::copy_n(record.begin(), kClientItemSize, bytes.begin());
        const int32_t serial = TClientItem::FromBytes(bytes).Serial();
        // An item that has left the bag since is dropped from the list; the rest are encoded anew
        // instead of copied, so changed values show.
        if (m.Holds(serial, ServerPlace::Bag)) out += tools::GateSixBitEncode(m.ClientItemRecord(serial)) + "/";
    }
    return out;
}

// An answer that carries what the server counts, as it counts it now: the gold (the sale's, the
// purchase's, the repair's, the making's), the gold and the game gold (the gold drop's), the amount put up
// on the deal or the wager and what the player keeps (none is open once the player left play).
void CountedNow(const ItemServerModel& m, ServerMessage& message) {
    switch (message.ident) {
        case 648:
        case 650:
        case 669:
        case 713: message.recog = m.gold; break;
        case 653: message = AmountAnswer(653, m.gold, m.gameGold); break;
        case 684:
        case 685: message = AmountAnswer(message.ident, m.dealGold, m.gold); break;
        case 20127:
        case 20128: message = AmountAnswer(message.ident, m.wagerGold, m.gold); break;
        case 20131:
        case 20132: message = AmountAnswer(message.ident, m.wagerDiamonds, m.diamonds); break;
        default: break;
    }
}

}  // namespace

// Gives the kept answer once: the exchange empties it, and a second call returns nothing.
Outbox ItemServerModel::TakeAnswerAfterReentry() {
    reentryRule_ = nullptr;
    Outbox out = Repeated(std::exchange(reentryAnswer_, {}), true);
    // Sent now, an item's record says what the server holds now: later requests, applied before the
    // connection closed, may have changed the item since this one's answer was made; and so does an
    // amount, which the entry counted anew.
    for (ServerMessage& m : out) {
        CountedNow(*this, m);
        if (m.plain) {
            m.body = ListedNow(*this, m.body);
            continue;
        }
        // A body is taken for an item record by its size alone.
        if (m.body.size() != kItemRecordSize) continue;
        int32_t serial = 0;
        // The serial is in the first four bytes, low byte first: 0x70 0x11 0x01 0x00 gives 70000.
        // Going through uint8_t keeps a byte above 127 from being sign-extended over the higher
        // ones.
        for (int i = 0; i < 4; ++i) serial |= int32_t(uint32_t(uint8_t(m.body[size_t(i)])) << (8 * i));
        const ModelItem* item = Find(serial);
        if (item && item->place != ServerPlace::Gone) m.body = ItemRecord(serial);
    }
    return out;
}

// An empty result can mean that nothing waits, that the rule has no action for this choice (the
// request then stays queued), or that the action sends no message.
Outbox ItemServerModel::Answer(bool accept) {
    Outbox out;
    if (unanswered_.empty()) return out;
    const ModelRequest request = unanswered_.front();
    // The effect took place in ApplyOldest, so running an action again would double it. Only the
    // stored messages are sent, whatever accept says.
    if (request.applied) {
        unanswered_.pop_front();
        return Given(request, *request.applied);
    }
    const RuleAction action = accept ? request.rule->accept : request.rule->refuse;
    if (!action) return out;
    // Taken off before the action runs, so that Naming no longer counts the request; otherwise
    // TakeFromBag would refuse an item because of the very request being answered.
    unanswered_.pop_front();
    action(*this, request, out);
    return Given(request, std::move(out));
}

// Needs a rule with an accept action, which is called without a check. The request stays at the
// front, and Answer later sends the stored messages.
void ItemServerModel::ApplyOldest() {
    if (unanswered_.empty() || unanswered_.front().applied) return;
    ModelRequest& request = unanswered_.front();
    // The places before the action, to be compared with those after it.
    std::map<int32_t, ServerPlace> before;
    for (const auto& [serial, item] : items_) before[serial] = item.place;
    Outbox out;
    request.rule->accept(*this, request, out);
    request.applied = std::move(out);
    // Until its answer the request also names what its effect made or moved (a new item, a worn item
    // a put-on sent to the bag).
    for (const auto& [serial, item] : items_) {
        // If a request for item 10 puts it on and sends the worn item 7 to the bag, only 10 was
        // named; 7 has a new place and is added. Take then refuses both until the answer is out. A
        // change of slot or durability alone does not count.
        const auto was = before.find(serial);
        const bool named = std::find(request.serials.begin(), request.serials.end(), serial) != request.serials.end();
        if (!named && (was == before.end() || was->second != item.place)) request.serials.push_back(serial);
    }
}

bool ItemServerModel::OldestApplied() const { return !unanswered_.empty() && unanswered_.front().applied; }

bool ItemServerModel::RefusesOtherwise() const {
    return !unanswered_.empty() && !OldestApplied() && unanswered_.front().rule->refuseOtherwise;
}

// A second way of turning a request down, for rules that have one. It is no longer possible once
// the request was applied, and then returns nothing and leaves the queue alone.
Outbox ItemServerModel::RefuseOtherwise() {
    Outbox out;
    if (!RefusesOtherwise()) return out;
    const ModelRequest request = unanswered_.front();
    unanswered_.pop_front();
    request.rule->refuseOtherwise(*this, request, out);
    return Given(request, std::move(out));
}

// Rules are compared by address, so the caller must pass the table's own rule and not a copy. If
// another request is at the front, or the rule has no answer of this name, nothing changes.
Outbox ItemServerModel::AnswerBy(const RequestRule& rule, const std::string& answer) {
    Outbox out;
    if (unanswered_.empty() || unanswered_.front().rule != &rule || OldestApplied()) return out;
    const auto& answers = rule.otherAnswers;
    const auto form = std::find_if(answers.begin(), answers.end(), [&](const OtherAnswer& a) { return a.name == answer; });
    if (form == answers.end()) return out;
    ModelRequest request = std::move(unanswered_.front());
    unanswered_.pop_front();
    form->act(*this, request, out);
    Given(request, out);
    // An answer without messages leaves the client waiting, so the request is kept as silenced.
    // Naming goes on finding it until EndSilenced, Opens or LeavePlay removes it.
    if (out.empty()) {
        request.silenced = true;
        silenced_.push_back(std::move(request));
    }
    return out;
}

// Removes the first match only, and tells whether there was one.
bool ItemServerModel::EndSilenced(const std::function<bool(const ModelRequest&)>& picks) {
    const auto it = std::find_if(silenced_.begin(), silenced_.end(), picks);
    if (it == silenced_.end()) return false;
    silenced_.erase(it);
    return true;
}

// Requests still waiting are carried out as accepted, as if the server had handled them while the
// client was leaving. Given is not called for them, so no answered hook runs and lastAnswer_ stays
// empty.
void ItemServerModel::LeavePlay() {
    silenced_.clear();
    silentBeforeOpen_.clear();
    lastAnswer_.clear();
    while (!unanswered_.empty()) {
        const ModelRequest request = unanswered_.front();
        unanswered_.pop_front();
        Outbox dropped = request.applied.value_or(Outbox{});
        // A request applied earlier has had its effect and must not run twice.
        if (!request.applied) request.rule->accept(*this, request, dropped);
        // The exchange clears the flag on the first pass, so only the oldest request's answer is
        // kept for after the re-entry; the messages of the others are lost.
        if (std::exchange(answerAfterReentry, false)) {
            reentryRule_ = request.rule;
            reentryAnswer_ = std::move(dropped);
        }
    }
    // With an empty queue the loop never cleared the flag, and it would otherwise carry over to
    // the next leaving.
    answerAfterReentry = false;
    // Comes after the requests, since accepting one may have just moved an item into the deal or
    // another passing place. Equipment, storages, the hero's places and Gone keep their items.
    for (auto& [serial, item] : items_) {
        switch (item.place) {
            case ServerPlace::Deal:
            case ServerPlace::Wager:
            case ServerPlace::Stall:
            case ServerPlace::Consignment:
            case ServerPlace::ItemWindow:
            case ServerPlace::Crafting: item.place = ServerPlace::Bag; break;
            default: break;
        }
    }
    // The loop above has already returned the items; this call brings back the gold put up and
    // closes the flag. Its message is dropped, as the player has left.
    if (dealOpen) CancelDeal();
    if (wagerOpen) EndWager();
    heroPresent = false;
    offerOpen = true;
    stallOpen = false;
    stallSelling = false;
    starSlots = {};
}

// Where the item record keeps the first per-item value (a stack's count) and the bind byte.
constexpr size_t kCountAt = 32, kBindAt = 87;

// An unknown serial gives a record of zeros. Numbers are written low byte first.
std::string ItemServerModel::ItemRecord(int32_t serial) const {
    std::string record(kItemRecordSize, '\0');
    const auto it = items_.find(serial);
    if (it == items_.end()) return record;
    for (int i = 0; i < 4; ++i) record[size_t(i)] = char(uint32_t(serial) >> (8 * i));
    // The same durability goes into both fields: 300 becomes 0x2C 0x01 at bytes 6 and 7, and again
    // at 8 and 9.
    for (size_t at : {6, 8}) {
        record[at] = char(it->second.durability & 0xFF);
        record[at + 1] = char(it->second.durability >> 8);
    }
    for (size_t i = 0; i < 4; ++i) record[kCountAt + i] = char(uint32_t(it->second.count) >> (8 * i));
    record[kBindAt] = char(it->second.bind);
    // Does not stop at the first match, so the last entry of that name wins, in step with StdOf.
    // Without a match the index stays 0.
    for (size_t n = 0; n < std_.size(); ++n)
        if (std_[n].name == it->second.name) {
            record[4] = char((n + 1) & 0xFF);
            record[5] = char((n + 1) >> 8);
        }
    return record;
}

// Each record is encoded on its own and closed by "/", the last one too. An empty bag still gives
// a message, with an empty body.
Outbox ItemServerModel::BagList() const {
    std::string list;
    for (int32_t serial : In(ServerPlace::Bag)) list += tools::GateSixBitEncode(ItemRecord(serial)) + "/";
    return {{201, 0, 0, 0, 0, list, true}};
}

// Each worn item takes two parts, its slot number and then its record, both closed by "/".
Outbox ItemServerModel::EquipmentList() const {
    std::string list;
    for (int32_t serial : In(ServerPlace::Equipment))
        list += std::to_string(items_.at(serial).slot) + "/" + tools::GateSixBitEncode(ItemRecord(serial)) + "/";
    return {{621, 0, 0, 0, 0, list, true}};
}

// The bag's list goes out even when empty; the equipment's only when something is worn.
Outbox ItemServerModel::EnterPlay() const {
    Outbox out = BagList();
    if (!In(ServerPlace::Equipment).empty()) {
        const Outbox equipment = EquipmentList();
        out.insert(out.end(), equipment.begin(), equipment.end());
    }
    return out;
}

Outbox ItemServerModel::StorageList(int32_t npc) const {
    std::string list;
    for (int32_t serial : In(ServerPlace::NpcStorage)) list += tools::GateSixBitEncode(ItemRecord(serial)) + "/";
    return {{704, npc, 0, 0, 0, list, true}};
}

Outbox ItemServerModel::TakeFromBag(int32_t serial, bool whileDropped) {
    const ModelItem* item = Find(serial);
    const std::vector<const ModelRequest*> naming = Naming(serial);
    // With whileDropped, requests of ident 1000 do not protect the item, but one request of
    // another kind still does.
    const bool onlyDrops = whileDropped && std::all_of(naming.begin(), naming.end(), [](const ModelRequest* r) {
                               return r->ident == 1000;
                           });
    if (!item || item->place != ServerPlace::Bag || !(naming.empty() || onlyDrops)) return {};
    Outbox out = {{202, 0, 0, 0, 0, ItemRecord(serial)}};
    // The item stays in the table as Gone, so a taken item can be told from a serial that never
    // existed.
    MoveTo(serial, ServerPlace::Gone);
    return out;
}

// Unlike TakeFromBag, this takes from whatever place the item is in, and even while a request that
// is not yet applied names it; that request's action then finds the item gone.
Outbox ItemServerModel::Take(int32_t serial, bool asList) {
    const ModelItem* item = Find(serial);
    // A request the server applied has its answer made already: the server takes none of its items
    // before sending it.
    const std::vector<const ModelRequest*> naming = Naming(serial);
    const bool applied = std::any_of(naming.begin(), naming.end(), [](const ModelRequest* r) { return r->applied.has_value(); });
    if (!item || item->place == ServerPlace::Gone || applied) return {};
    Outbox out = {asList ? ServerMessage{709, 0, 0, 0, 0, item->name + "/" + std::to_string(serial)}
                         : ServerMessage{202, 0, 0, 0, 0, ItemRecord(serial)}};
    MoveTo(serial, ServerPlace::Gone);
    return out;
}

Outbox ItemServerModel::Abilities() const { return {{52, gold, 0, int32_t(gameGold), 0}}; }

Outbox ItemServerModel::NewValues(int32_t serial) {
    ModelItem* item = Find(serial);
    if (!item || item->place == ServerPlace::Gone) return {};
    // The sum wraps at 16 bits: 65500 becomes 64.
    item->durability = uint16_t(item->durability + 100);
    return {{203, 0, 0, 0, 0, ItemRecord(serial)}};
}

// Does not check for room; FillBag does so before each call.
Outbox ItemServerModel::GiveToBag(const std::string& name) {
    const int32_t serial = Make(name, ServerPlace::Bag);
    return {{200, 0, 0, 0, 0, ItemRecord(serial)}};
}

Outbox ItemServerModel::FillBag(const std::string& name) {
    Outbox out;
    while (!BagFull()) out.push_back(GiveToBag(name).front());
    return out;
}

// An item that a waiting request names yields no message, so the loop passes on to the next older
// one. Fewer than count come back when the bag runs out.
Outbox ItemServerModel::TakeNewestFromBag(size_t count) {
    Outbox out;
    const std::vector<int32_t> bag = In(ServerPlace::Bag);
    for (auto serial = bag.rbegin(); serial != bag.rend() && out.size() < count; ++serial)
        for (ServerMessage& taken : TakeFromBag(*serial)) out.push_back(std::move(taken));
    return out;
}

void ItemServerModel::Opens(bool ItemServerModel::*open) {
    this->*open = true;
    // Drops silenced requests left from an earlier opening, so they do not weigh on the new one.
    // Their idents stay in silentBeforeOpen_ until a request of that ident is answered or the
    // player leaves play.
    std::erase_if(silenced_, [&](const ModelRequest& r) {
        const bool ended = r.rule->changes == open && r.late;
        if (ended) silentBeforeOpen_.insert(r.ident);
        return ended;
    });
}

Outbox ItemServerModel::OpenWager() {
    Opens(&ItemServerModel::wagerOpen);
    wagerHidden = false;
    return {{20114, 0, 0, 0, 0, "Rival"}};
}

// Hiding is not ending: wagerOpen stays as it was, the stakes stay put and waiting requests do not
// become late.
Outbox ItemServerModel::HideWager() {
    wagerHidden = true;
    return {{20135}};
}

Outbox ItemServerModel::EndWager() {
    EndChanges(&ItemServerModel::wagerOpen);
    wagerHidden = false;
    MoveAll(ServerPlace::Wager, ServerPlace::Bag);
    // The exchange sets the stake to 0 as it is paid back, so a second call returns nothing more.
    gold += std::exchange(wagerGold, 0);
    diamonds += uint32_t(std::exchange(wagerDiamonds, 0));
    return {{20125}};
}

Outbox ItemServerModel::OpenDeal() {
    Opens(&ItemServerModel::dealOpen);
    return {{673, 0, 0, 0, 0, "Peer"}};
}

// The offered items and gold are given away for good: the gold is cleared without going back to
// the player, where CancelDeal returns both.
Outbox ItemServerModel::DealDone() {
    EndChanges(&ItemServerModel::dealOpen);
    MoveAll(ServerPlace::Deal, ServerPlace::Gone);
    dealGold = 0;
    return {{687}};
}

Outbox ItemServerModel::CancelDeal() {
    EndChanges(&ItemServerModel::dealOpen);
    MoveAll(ServerPlace::Deal, ServerPlace::Bag);
    gold += std::exchange(dealGold, 0);
    return {{681}};
}

}  // namespace vq::test
