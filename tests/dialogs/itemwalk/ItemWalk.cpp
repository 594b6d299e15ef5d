#include "dialogs/itemwalk/ItemWalk.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <sstream>

#include "actors/Actor.h"
#include "core/ClMainInput.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/trade/DealWindow.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowEvent.h"
#include "support/WaitFor.h"
#include "world/GameState.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShareDeal.h"
#include "world/MShareDrink.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

// The random walk across play: its seed, its sequences and their length.
constexpr uint32_t kWalkSeed = 73;
constexpr size_t kWalkSequences = 800, kWalkLength = 5;
// The sanitizer build runs every fourth sequence of the walk: it looks for memory faults, which a
// quarter of the sequences reach as well, in a run many times slower; the default build runs them all.
#ifdef VQ_TEST_SANITIZED
constexpr size_t kSequenceStride = 4;
#else
constexpr size_t kSequenceStride = 1;
#endif
// The items the server makes: a gift (200) and the chest's prize.
// The most a stack of the walk's stacking items holds.
constexpr uint16_t kStackLimit = 100;
// The size of the bag window's picture.
constexpr int kBagWindowWidth = 352, kBagWindowHeight = 256;

const ItemServerModel::StdItem kServerMadeItems[] = {{"Gift", kStaffKind, 0}, {"Prize", kStaffKind, 0}};

// The main form of the walk: a move to another gate opens no socket.
class WalkMainForm : public native_test::RecordingMainForm {
public:
    using RecordingMainForm::RecordingMainForm;

protected:
    void OpenGameSocket(const std::string&, int32_t) override {}
};

ServerPlace ServerPlaceOf(StartItem::In in) {
    switch (in) {
        case StartItem::In::Equipment: return ServerPlace::Equipment;
        case StartItem::In::GuildStorage: return ServerPlace::GuildStorage;
        case StartItem::In::NpcStorage: return ServerPlace::NpcStorage;
        default: return ServerPlace::Bag;  // the mouse and the crafting slots hold bag items
    }
}

}  // namespace

LedgerWorld::LedgerWorld(sys::ManualClock& clock, app::Application& application) : clock_(clock), app_(application) {
    ResetGameState();
    ItemTables.StdItemTable.clear();
    for (const ItemServerModel::StdItem& made : kServerMadeItems) {
        model_.AddStdItem(made);
        TStandardItem std;
        std.SetName(made.name.c_str());
        ItemTables.StdItemTable.push_back(std);
    }
    dialogs_ = std::make_unique<DialogFormScope>();
    MainFormSetup setup;
    setup.window = std::make_unique<window::HeadlessWindow>();
    form_ = std::make_unique<WalkMainForm>(std::move(setup));
    form_->CreateScenes();
    // The windows laid out as the program starts them, so that a click given as events reaches the
    // control where it shows. The walk draws no pictures: the bag window takes the size its picture gives
    // it, inside which a press goes to the bag.
    Dlg().LayoutGameDialogs();
    Dlg().DItemBag->Width = kBagWindowWidth;
    Dlg().DItemBag->Height = kBagWindowHeight;
    // A walk is the same from the same seed: the contest's jar and the wheel's draws follow a fixed round.
    Dlg().PlayDrink().SetRandomSource([next = size_t(0)](size_t count) mutable { return next++ % count; });
    Dlg().Chest().RandomDraw = [next = uint32_t(0)]() mutable { return next++; };
    // Prices and counts are typed as "10"; the chest's question whether to spin again is declined.
    Dlg().MessageBox().Answerer = [this](const std::string& text, int) {
        ++boxesShown_;
        Dlg().MessageBox().MsgDlgInput = "10";
        return text.find(GbkText(u8"再次启动")) != std::string::npos ? mrCancel : mrOk;
    };
    EnterPlay();
    Merchant.CurrentNpcId = kNpc;
    Merchant.NpcCellX = Merchant.NpcCellY = 10;
}

LedgerWorld::~LedgerWorld() {
    Actors.PlayerActor = nullptr;
    form_.reset();
    dialogs_.reset();
    ResetGameState();
}

void LedgerWorld::Place(const StartItem& s) {
    TClientItem item;
    item.Std.SetName(s.name.c_str());
    item.Std.SetKind(s.kind);
    item.Std.SetShape(s.shape);
    item.SetSerial(s.serial);
    if (s.count > 0) {
        item.Std.SetStackLimit(kStackLimit);
        item.SetItemValue(1, s.count);
    }
    item.SetBindFlags(s.bind);
    item.Std.SetAuxByte(s.mark);
    ItemTables.StdItemTable.push_back(item.Std);
    model_.AddStdItem({s.name, s.kind, s.shape, item.Std.StackLimit()});
    switch (s.in) {
        case StartItem::In::Bag: ItemTables.BagSlots[s.slot] = item; break;
        case StartItem::In::Carried:
            ItemTables.CarriedItem = {int32_t(s.slot), item};
            ItemTables.CarriedItemActive = true;
            break;
        case StartItem::In::Equipment: ItemTables.EquipSlots[s.slot] = item; break;
        case StartItem::In::GuildStorage: GroupGuild.GuildStorageSlots2[s.slot] = item; break;
        case StartItem::In::NpcStorage: Merchant.StorageItems.push_back(item); break;
        case StartItem::In::RefineSlot: ItemExtras.RefineSlots[s.slot] = item; break;
        case StartItem::In::WinePlace: ItemExtras.OfferedWines[s.slot] = item; break;
        case StartItem::In::WineSlot: ItemExtras.WineSlots[s.slot] = item; break;
        case StartItem::In::MedicinalSlot: ItemExtras.MedicinalSlots[s.slot] = item; break;
    }
    model_.Add({s.serial, s.name, ServerPlaceOf(s.in), s.in == StartItem::In::Equipment ? int32_t(s.slot) : -1, 0, s.count,
                s.bind});
}

void LedgerWorld::EnterPlay() {
    Msg(50, kPlayerId, 10, 10, 4, test::Record({0, 0, 0}));
    Send(model_.Abilities());
    if (!inPlay_) Send(model_.EnterPlay());
    Msg(55, int32_t(model_.gameGold), 2, 3, 4);
    // The player keeps the belt shown (the display option).
    Dlg().DBeltDlg->SetVisible(true);
    inPlay_ = true;
    if (const RequestRule* rule = model_.AnsweredAfterReentry()) {
        Walked().answers.insert(AnswerName(*rule, kAfterReentry));
        Send(model_.TakeAnswerAfterReentry());
    }
}

void LedgerWorld::LeavePlay() {
    ReadRequests();
    form_->ConfirmLogout();
    form_->ResetForSelection();
    form_->sent.clear();
    model_.LeavePlay();
    inPlay_ = false;
}

void LedgerWorld::MoveGate() {
    ReadRequests();
    Msg(802, 0, 0, 0, 0, "127.0.0.1/7200");
    // The new gate connects: the client resets its play state and logs in there (no item request).
    if (form_->CSocket.OnConnect) form_->CSocket.OnConnect(form_->CSocket.Socket());
    form_->sent.clear();
    model_.LeavePlay();
    inPlay_ = false;
    EnterPlay();
}

void LedgerWorld::ReadRequests() {
    model_.PassTo(sys::TickMs());
    for (const std::string& frame : form_->sent) {
        const size_t waiting = model_.Unanswered().size();
        if (std::optional<std::string> fault = model_.Read(frame)) requestFaults_.push_back(*fault);
        if (model_.Unanswered().size() > waiting) {
            Walked().rules.insert(model_.Unanswered().back().rule);
            if (model_.Unanswered().back().ident == 1070) ++guildPageTurns_;
        }
        ++requestsRead_;
    }
    form_->sent.clear();
}

void LedgerWorld::Send(const Outbox& messages) {
    for (const ServerMessage& m : messages) {
        model_.Delivered(m);
        const MsgFields fields{m.ident, m.recog, m.param, m.tag, m.series, m.session};
        Deliver(m.ident, m.plain ? PlainPayload(fields, m.body) : Payload(fields, m.body));
    }
}

void LedgerWorld::Msg(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series, const std::string& body) {
    Deliver(ident, Payload({ident, recog, param, tag, series}, body));
}

void LedgerWorld::Plain(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series,
                        const std::string& body) {
    Deliver(ident, PlainPayload({ident, recog, param, tag, series}, body));
}

namespace {

// What the mouse carries: the player's item, else the hero's.
std::optional<TClientItem> OnTheMouse() {
    if (ItemTables.CarriedItemActive) return ItemTables.CarriedItem.Item;
    if (ItemExtras.HeroCarriedActive) return ItemExtras.HeroCarriedItem.Item;
    return std::nullopt;
}

// The item the player's own mouse carries (the hero's carried item left out), with where it came from.
std::optional<TMovingItem> PlayerCarried() {
    if (ItemTables.CarriedItemActive && !ItemTables.CarriedItem.Item.IsEmpty()) return ItemTables.CarriedItem;
    return std::nullopt;
}

// Whether a press put the carried item `before` into a bag or belt slot and took up the other item there.
bool SwappedIntoSlot(const std::optional<TMovingItem>& before) {
    const std::optional<TMovingItem> now = PlayerCarried();
    return before && now && FromBagOrBelt(now->Index) && !SameItem(before->Item, now->Item) &&
           SameItem(ItemTables.BagSlots[static_cast<size_t>(now->Index)], before->Item);
}

// The refusals that hand a request's item back to the bag (and the chest's return): none of them puts it
// onto the mouse the player left free.
bool GivesBackARefusedItem(uint16_t ident) {
    using namespace msgid;
    static const std::set<uint16_t> refusals = {
        kDropRefused,     kEquipRefused,       kTakeOffRefused,        kItemUseRefused,     kSellRefused,
        kRepairRefused,   kStorageFull,        kStoreRefused,          kDealItemRefused,    kChallengeStakeRefused,
        kSellOffItemRefused, kStallItemRefused, kHeroBagMoveRefused,   kHeroTakeOffRefused, kWineRefused,
        kAddstarSlotCleared, kChestWheelClosed};
    return refusals.contains(ident);
}

std::set<int32_t> BeyondSlots() {
    std::set<int32_t> serials;
    for (const TClientItem& item : ItemTables.BagBeyondSlots) serials.insert(item.Serial());
    return serials;
}

}  // namespace

void LedgerWorld::Deliver(uint16_t ident, const std::string& payload) {
    Walked().messages.insert(ident);
    ++messagesDelivered_;
    if (ident == 213) ++guildPageTurns_;
    const std::set<int32_t> before = BeyondSlots();
    const bool mouseFree = !PlayerCarried();
    form_->DecodePacket(payload);
    NoteBeyondSlots(before, ident);
    if (const std::optional<TMovingItem> now = PlayerCarried(); mouseFree && now && GivesBackARefusedItem(ident))
        handFaults_.push_back("item " + std::string(now->Item.Std.Name()) + " #" + std::to_string(now->Item.Serial()) +
                              " comes onto the free mouse by the refusal " + std::to_string(ident));
    clock_.Advance(1);
}

void LedgerWorld::NoteBeyondSlots(const std::set<int32_t>& before, uint16_t ident) {
    const std::set<int32_t> now = BeyondSlots();
    std::erase_if(placedBeyond_, [&](int32_t serial) { return !now.contains(serial); });
    // While the mouse carries an item, one given back has nowhere else to wait.
    if (ItemTables.CarriedItemActive) {
        placedBeyond_.insert(now.begin(), now.end());
        return;
    }
    // A bag list empties the bag and what it kept beyond the slots, then lays its items: each one it keeps
    // beyond is the server's, given back before or not.
    if (ident == 201) {
        placedBeyond_.insert(now.begin(), now.end());
        return;
    }
    // Every answer that hands an item back (a refusal, a given-back stake or offer) keeps it beyond the
    // full bag's slots too, never on the free mouse; so does a close that lets go of a waiting request.
    for (int32_t serial : now)
        if (!before.contains(serial)) placedBeyond_.insert(serial);
}

void LedgerWorld::NoteGivenBack(const std::set<int32_t>& before) { NoteBeyondSlots(before, 0); }

std::set<int32_t> LedgerWorld::WaitingItems() {
    std::set<int32_t> serials;
    for (const ItemSighting& s : ItemLedger(Dlg()).Sightings())
        if (s.holding == Holding::Waiting || s.holding == Holding::WaitingUntilSettled) serials.insert(s.item.Serial());
    return serials;
}

void LedgerWorld::NoteLetGo(const std::set<int32_t>& waitingBefore, const std::set<int32_t>& beyondBefore) {
    for (int32_t serial : BeyondSlots())
        if (!beyondBefore.contains(serial) && waitingBefore.contains(serial)) placedBeyond_.insert(serial);
}

void LedgerWorld::Pass(uint32_t ms) {
    // An answer held back behind a list comes within its time, before the client may take the request
    // as turned down.
    ReadRequests();
    Send(model_.AnswersDueBy(sys::TickMs() + ms));
    const std::set<int32_t> before = BeyondSlots();
    clock_.Advance(ms);
    app_.ProcessMessages();
    // A time-out's give-back keeps its item beyond the full bag's slots, also where it found the mouse
    // carrying an item that went back to its own place later in the same pass.
    for (int32_t serial : BeyondSlots())
        if (!before.contains(serial)) placedBeyond_.insert(serial);
}

void LedgerWorld::Cell(int cell, engine::ShiftState shift) { Dlg().ItemBag().DItemGridGridSelect(cell % 8, cell / 8, shift); }

void LedgerWorld::DoubleCell(int cell, bool ctrl) {
    Dlg().DItemGrid->SelectedCol = cell % 8;
    Dlg().DItemGrid->SelectedRow = cell / 8;
    Input.CtrlHeld = ctrl;
    Dlg().ItemBag().DItemGridDblClick();
    Input.CtrlHeld = false;
}

void LedgerWorld::Belt(int slot, bool twice) {
    TFrmDlg& f = Dlg();
    engine::TEngDConTrol* const buttons[] = {f.DBelt1, f.DBelt2, f.DBelt3, f.DBelt4, f.DBelt5, f.DBelt6};
    if (twice) f.Belt().DBelt1DblClick(buttons[slot]);
    else f.Belt().DBelt1Click(buttons[slot]);
}

void LedgerWorld::DoubleClickAt(int x, int y, bool ctrl, const std::function<bool()>& stillThere) {
    using window::EventKind;
    const window::ShiftState held = ctrl ? window::kCtrl : 0;
    auto event = [&](EventKind kind, window::ShiftState shift, uint16_t key = 0) {
        window::WindowEvent e;
        e.kind = kind, e.x = x, e.y = y, e.shift = window::ShiftState(shift | held), e.key = key;
        form_->HandleWindowEvent(e);
    };
    // The drawn windows take the mouse for the time of the double click; the walk's other clicks are the
    // play area's.
    engine::TEngDWinManager& windows = form_->WinManager();
    windows.RegisterWindow(Dlg().DBackground, Dlg().DBackground->Visible);
    if (ctrl) event(EventKind::KeyDown, 0, window::kVkCtrl);
    event(EventKind::MouseMove, 0);
    const bool mouseFree = !OnTheMouse();
    const std::optional<TMovingItem> begun = PlayerCarried();
    event(EventKind::MouseDown, window::kLeftButton);
    event(EventKind::MouseUp, 0);
    const std::optional<TClientItem> lifted = OnTheMouse();
    const bool swapped = SwappedIntoSlot(begun);
    event(EventKind::DoubleClick, window::kLeftButton);
    // A first press that swapped the player's carried item into a bag or belt slot leaves an item carried
    // over a taken slot: the double click leaves the swapped-out item on the mouse, neither used, put on
    // nor stored.
    if (const std::optional<TMovingItem> now = PlayerCarried(); swapped && !(now && SameItem(now->Item, *lifted)))
        handFaults_.push_back("item " + std::string(lifted->Std.Name()) + " #" + std::to_string(lifted->Serial()) +
                              " leaves the mouse by a double click whose first press swapped it for the item carried");
    const bool secondPressThere = stillThere();
    event(EventKind::MouseDown, window::ShiftState(window::kLeftButton | window::kDouble));
    event(EventKind::MouseUp, 0);
    if (ctrl) event(EventKind::KeyUp, 0, window::kVkCtrl);
    windows.ClearWindows();
    // Begun with the mouse free, the double click leaves on it nothing or what its first press lifted:
    // its second press takes nothing up (unless the double click took its control off the screen).
    if (const std::optional<TClientItem> now = OnTheMouse();
        mouseFree && secondPressThere && now && !(lifted && SameItem(*lifted, *now)))
        handFaults_.push_back("item " + std::string(now->Std.Name()) + " #" + std::to_string(now->Serial()) +
                              " lands on the mouse from a double click begun with it free, whose first press did not lift it");
}

void LedgerWorld::RightClick() {
    form_->PlayerInput().FormMouseDown(window::MouseButton::Right, window::kRightButton, 400, 300);
}

void LedgerWorld::LeftClickPlay() {
    form_->PlayerInput().FormMouseDown(window::MouseButton::Left, window::kLeftButton, 400, 300);
    form_->PlayerInput().FormMouseUp(window::MouseButton::Left, 0, 400, 300);
}

namespace {

bool OnScreen(const engine::TEngDConTrol* control) {
    for (; control; control = control->DParent)
        if (!control->Visible) return false;
    return true;
}

bool HoldsSerial(std::span<const TClientItem> cells, int32_t serial) {
    return std::any_of(cells.begin(), cells.end(), [&](const TClientItem& c) { return !c.IsEmpty() && c.Serial() == serial; });
}

// Once every time-out has passed, no change of the deal, the wager or the consignment offer left waiting
// empty holds the next one back: each window, asked as its grid asks before sending, has let it go.
void LetGoFaults(std::vector<std::string>& faults) {
    const struct {
        const char* whose;
        TWaitingChange change;
        bool (*holds)();
    } windows[] = {{"the deal's", DealChange(), TDealWindow::OfferChangeWaits},
                   {"the wager's", WagerChange(), TChallengeWindow::StakeWaits},
                   {"the consignment's", SellOffChange(), TSellOffWindow::OfferItemWaits}};
    for (const auto& w : windows)
        if (w.change.Item.IsEmpty() && w.change.Taken && w.holds())
            faults.push_back(std::string(w.whose) + " change left waiting empty still holds the next back after its time-out");
}

// The guild storage's category a sighting's cells show, as the model names it: a manager's unassigned
// pane its items of no category, his other pane the chosen tab's (the temporary store's tab 5 is its
// request code 6); a member's pages every category (none).
std::optional<int32_t> GuildCategoryShown(const ItemSighting& s) {
    const auto& g = GroupGuild;
    if (!g.GuildManager) return std::nullopt;
    if (HoldsSerial(g.GuildStorageSlots2, s.item.Serial())) return kUnassigned;
    constexpr uint8_t kTemporaryTab = 5;
    constexpr int32_t kTemporaryCode = 6;
    return g.GuildStorageCategory == kTemporaryTab ? kTemporaryCode : int32_t(g.GuildStorageCategory);
}

}  // namespace

std::optional<std::string> LedgerWorld::BeyondFault() const {
    const auto& bag = ItemTables.BagSlots;
    auto anyFree = [&](size_t first, size_t end) {
        return std::any_of(bag.begin() + first, bag.begin() + end, [](const TClientItem& s) { return s.IsEmpty(); });
    };
    // A kept item waits only while no slot it may take is free: any of the grid's, a belt item's the belt's too.
    const bool gridFree = anyFree(kFirstBagGridSlot, kBagSlotCount), beltFree = anyFree(0, kFirstBagGridSlot);
    const auto& kept = ItemTables.BagBeyondSlots;
    const auto waits = std::find_if(kept.begin(), kept.end(),
                                    [&](const TClientItem& k) { return gridFree || (beltFree && IsBeltItem(k)); });
    if (waits == kept.end() || ItemTables.CarriedItemActive) return std::nullopt;
    for (const ModelRequest& r : model_.Unanswered())
        for (int32_t serial : r.serials)
            if (const auto item = model_.Items().find(serial); item != model_.Items().end() && item->second.place == ServerPlace::Bag)
                return std::nullopt;
    return "item " + std::string(waits->Std.Name()) + " #" + std::to_string(waits->Serial()) +
           " stays beyond the bag's slots while a slot it may take is free and no request waits for a bag item";
}

void LedgerWorld::KeptStorageFaults(const std::vector<ItemSighting>& sightings, std::vector<std::string>& faults) {
    TFrmDlg& f = Dlg();
    const auto& g = GroupGuild;
    // The pane that shows a kept item, and the page it shows.
    auto paneOf = [&](const ItemSighting& s) -> std::pair<const engine::TEngDConTrol*, std::string> {
        if (s.store == ItemStore::NpcStorage) return {f.DStorage, ""};
        const std::string category = std::to_string(guildPageTurns_) + "/" + std::to_string(g.GuildStorageCategory);
        if (HoldsSerial(g.GuildStorageSlots, s.item.Serial()))
            return {f.DGDStroage1, category + "/" + std::to_string(g.GuildStoragePage)};
        return {f.DGDStroage2, category + "/" + std::to_string(g.GuildStoragePage2)};
    };
    auto pageOf = [&](const engine::TEngDConTrol* pane) {
        const std::string category = std::to_string(guildPageTurns_) + "/" + std::to_string(g.GuildStorageCategory);
        if (pane == f.DStorage) return std::string();
        return category + "/" + std::to_string(pane == f.DGDStroage1 ? g.GuildStoragePage : g.GuildStoragePage2);
    };
    // A cell whose item a waiting request names keeps its record: the answer decides. So does one whose
    // item the mouse took from it: it is still the storage's there.
    std::map<int32_t, KeptCell> kept;
    for (const auto& [serial, cell] : keptShown_) {
        const auto item = model_.Items().find(serial);
        if (!OnScreen(cell.pane) || pageOf(cell.pane) != cell.page || item == model_.Items().end() ||
            item->second.place != cell.place || (cell.slot && item->second.slot != *cell.slot))
            continue;
        if (!model_.Naming(serial).empty()) {
            kept.emplace(serial, cell);
            continue;
        }
        const bool shown = std::any_of(sightings.begin(), sightings.end(), [serial = serial](const ItemSighting& s) {
            return s.item.Serial() == serial && s.holding == Holding::Shown;
        });
        if (!shown)
            faults.push_back("item " + item->second.name + " #" + std::to_string(serial) +
                             " left the kept storage's pane that still shows it, where the server still holds it");
        else
            kept.emplace(serial, cell);
    }
    keptShown_ = std::move(kept);
    for (const ItemSighting& s : sightings) {
        const auto item = model_.Items().find(s.item.Serial());
        if (s.store == ItemStore::Player || s.holding != Holding::Shown || item == model_.Items().end() ||
            !IsKeptStorage(item->second.place))
            continue;
        // Only a pane's cell notes a record: the mouse's copy keeps the record of the cell it came from.
        const std::vector<std::string>& panes = LedgerPlacesOf(item->second.place);
        if (std::find(panes.begin(), panes.end(), s.place) == panes.end()) continue;
        // A pane that shows a guild item in another category than the server's holds a page listed
        // before the server moved it there: the server no longer holds it where that cell shows it.
        const std::optional<int32_t> category =
            s.store == ItemStore::NpcStorage ? std::optional<int32_t>(item->second.slot) : GuildCategoryShown(s);
        if (category && *category != item->second.slot) continue;
        const auto [pane, page] = paneOf(s);
        keptShown_.insert_or_assign(s.item.Serial(), KeptCell{pane, page, item->second.place, category});
    }
}

std::vector<std::string> LedgerWorld::Faults(LedgerMoment moment) {
    const std::vector<ItemSighting> sightings = ItemLedger(Dlg()).Sightings();
    std::vector<std::string> faults = LedgerFaults(model_, sightings, moment);
    faults.insert(faults.end(), requestFaults_.begin(), requestFaults_.end());
    faults.insert(faults.end(), handFaults_.begin(), handFaults_.end());
    KeptStorageFaults(sightings, faults);
    if (moment == LedgerMoment::LeftPlay || !Actors.PlayerActor) return faults;
    if (std::optional<std::string> beyond = BeyondFault()) faults.push_back(*beyond);
    if (std::string money = GameGoldFault(); !money.empty()) faults.push_back(money);
    if (std::string stuck = DrinkContestFault(Dlg(), model_); !stuck.empty()) faults.push_back(stuck);
    if (moment == LedgerMoment::Settled) LetGoFaults(faults);
    if (std::string held = CraftHoldFault(Dlg()); !held.empty()) faults.push_back(held);
    NoteBeyondSlots(BeyondSlots(), 0);
    const std::set<int32_t> beyond = BeyondSlots();
    if (!ItemTables.CarriedItemActive &&
        std::any_of(beyond.begin(), beyond.end(), [&](int32_t serial) { return !placedBeyond_.contains(serial); }))
        faults.push_back("an item given back waits beyond the bag's slots while the mouse is free");
    if (model_.MoneySettled() && Actors.PlayerActor->Gold != model_.gold)
        faults.push_back("the gold shows " + std::to_string(Actors.PlayerActor->Gold) + " and the server counts " +
                         std::to_string(model_.gold));
    if (Character.CurrencyAmounts[0] != model_.gameGold)
        faults.push_back("the game gold shows " + std::to_string(Character.CurrencyAmounts[0]) +
                         " and the server counts " + std::to_string(model_.gameGold));
    return faults;
}

std::string LedgerWorld::Look() {
    std::ostringstream out;
    for (const ItemSighting& s : ItemLedger(Dlg()).Sightings())
        out << s.place << int(s.holding) << s.item.Serial() << '/' << s.item.Durability() << ';';
    TFrmDlg& f = Dlg();
#define DLG_WINDOW(name, parent, state) out << (f.name->Visible ? '1' : '0');
#define DLG_BUTTON(name, parent, state) out << (f.name->Visible ? '1' : '0');
#define DLG_GRID(name, parent, state) out << (f.name->Visible ? '1' : '0');
#include "dialogs/FStateControls.def"
    if (Actors.PlayerActor) out << ';' << Actors.PlayerActor->Gold << ';' << Character.CurrencyAmounts[0];
    out << ';' << boxesShown_ << ';' << ItemTables.CarriedItemActive << ItemTables.CarriedItem.Index;
    // The other side of the deal and the wager: its items and amounts.
    for (const TClientItem& item : Slots.DealPeerSlots) out << ';' << item.Serial();
    for (const TClientItem& item : Slots.ChallengePeerStakeSlots) out << ';' << item.Serial();
    out << ';' << DealState.DealRemoteGold << ';' << ChallengeState.ChallengeRemoteGold << ';'
        << ChallengeState.ChallengeRemoteDiamonds;
    // The jar animation the desk's start runs (its last frame sends the ingredients), and the contest's
    // picked jar with the question it asks (its links name the drinker).
    out << ';' << f.MakeWineDesk().Brewing() << ';' << int(DrinkState.DrinkSelectedJar) << f.PlayDrink().Texts().Lower.Text;
    return out.str();
}

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

Action ClickCell(int cell) {
    return {"click bag cell " + std::to_string(cell), [cell](LedgerWorld& w) { w.Cell(cell); }};
}
Action RightClickCell(int cell) {
    return {"right-click bag cell " + std::to_string(cell), [cell](LedgerWorld& w) { w.Cell(cell, window::kRightButton); }};
}
Action DoubleClickCell(int cell, bool ctrl) {
    return {std::string(ctrl ? "Ctrl+" : "") + "double-click bag cell " + std::to_string(cell),
            [cell, ctrl](LedgerWorld& w) { w.DoubleCell(cell, ctrl); }};
}
Action BeltClick(int slot, bool twice) {
    return {std::string(twice ? "double-click" : "click") + " belt slot " + std::to_string(slot),
            [slot, twice](LedgerWorld& w) { w.Belt(slot, twice); }};
}
Action RightClickPlay() { return {"right-click the play area", [](LedgerWorld& w) { w.RightClick(); }}; }
Action LeftClickPlay() { return {"left-click the play area", [](LedgerWorld& w) { w.LeftClickPlay(); }}; }
Action Wait(uint32_t ms) {
    return {"wait " + std::to_string(ms) + " ms", [ms](LedgerWorld& w) { w.Pass(ms); }, true};
}
std::string AnswerName(const RequestRule& rule, const std::string& answer) {
    return std::string(rule.name) + " by " + answer;
}

namespace {

// Notes the answer the oldest request is about to get, where its rule lists that answer.
void NoteAnswer(const ItemServerModel& m, const std::string& answer, bool listed = true) {
    if (m.Unanswered().empty() || !listed) return;
    const ModelRequest& oldest = m.Unanswered().front();
    Walked().answers.insert(AnswerName(*oldest.rule, answer));
    if (answer == kRefusal && m.ChangeLeftSilentBefore(oldest.ident))
        Walked().answers.insert(AnswerName(*oldest.rule, kRefusalAfterSilence));
}

bool OldestIs(const ItemServerModel& m, const RequestRule& rule) {
    return !m.Unanswered().empty() && m.Unanswered().front().rule == &rule;
}

// The server applies its oldest request by its acceptance and sends the list `list` makes of what it
// holds then; the acceptance itself goes out in the request's turn, with the next answer. A request
// answered at once is not applied so.
Action ApplyThenList(std::string name, Outbox (*list)(LedgerWorld&), bool (*can)(LedgerWorld&)) {
    return {std::move(name),
            [list](LedgerWorld& w) {
                NoteAnswer(w.Model(), kAcceptance);
                w.Model().ApplyOldest();
                w.Send(list(w));
            },
            false, [can](LedgerWorld& w) {
                const auto& waiting = w.Model().Unanswered();
                return !waiting.empty() && !waiting.front().rule->answersAtOnce && !w.Model().OldestApplied() && can(w);
            }};
}

bool NotApplied(LedgerWorld& w) { return !w.Model().OldestApplied(); }

}  // namespace

Action Accept() {
    return {"the server accepts its oldest request", [](LedgerWorld& w) {
                NoteAnswer(w.Model(), kAcceptance);
                w.Send(w.Model().Answer(true));
            }};
}
Action Refuse() {
    return {"the server refuses its oldest request",
            [](LedgerWorld& w) {
                const auto& waiting = w.Model().Unanswered();
                NoteAnswer(w.Model(), kRefusal, !waiting.empty() && waiting.front().rule->refuse);
                w.Send(w.Model().Answer(false));
            },
            false, NotApplied};
}
// An answer that is no more than the items it makes (200) or silence has nothing to say twice: a second
// would be another item. The star slot's removal and the guild storage's service codes are never answered.
const std::set<std::string> kNothingToRepeat = {"the stack merge (1055)", "the stall's name (5064)",
                                                "the stall purchase (5068)", "the item window's close (5073)",
                                                "the star slot's removal (20174, codes 11-13)",
                                                "the guild storage's service (20174, codes 30-32)"};

std::vector<const char*> FormsOf(const RequestRule& rule) {
    std::vector<const char*> forms;
    if (!kNothingToRepeat.contains(rule.name)) forms.push_back(kTwice);
    forms.push_back(kAfterReentry);
    // The deal's and the wager's item changes, which name their item.
    if (rule.changes && rule.refuse && rule.names != NamesNone) forms.push_back(kRefusalAfterSilence);
    return forms;
}

Action AnswerTwice(bool accept) {
    return {std::string("the server ") + (accept ? "accepts" : "refuses") + " its only request and says so twice",
            [accept](LedgerWorld& w) {
                NoteAnswer(w.Model(), accept ? kAcceptance : kRefusal);
                w.Send(w.Model().Answer(accept));
                const Outbox again = w.Model().AnswerAgain();
                if (again.empty() || !w.Model().Unanswered().empty()) return;
                Walked().answers.insert(AnswerName(*w.Model().LastAnswered(), kTwice));
                w.Send(again);
            },
            false, [accept](LedgerWorld& w) {
                const auto& waiting = w.Model().Unanswered();
                return waiting.size() == 1 && (accept || (waiting.front().rule->refuse && NotApplied(w)));
            }};
}
Action RefuseOtherwise() {
    return {"the server refuses its oldest request for its other reason",
            [](LedgerWorld& w) {
                NoteAnswer(w.Model(), kOtherRefusal);
                w.Send(w.Model().RefuseOtherwise());
            },
            false, [](LedgerWorld& w) { return w.Model().RefusesOtherwise(); }};
}
Action AnswerBy(const RequestRule& rule, const OtherAnswer& answer) {
    return {"the server answers its oldest request, " + std::string(rule.name) + ", by " + answer.name,
            [&rule, name = std::string(answer.name)](LedgerWorld& w) {
                NoteAnswer(w.Model(), name);
                w.Send(w.Model().AnswerBy(rule, name));
            },
            false, [&rule](LedgerWorld& w) { return OldestIs(w.Model(), rule) && NotApplied(w); }};
}
std::vector<Action> OtherAnswers() {
    std::vector<Action> out;
    for (const auto* table : RuleTables())
        for (const RequestRule& rule : *table)
            for (const OtherAnswer& answer : rule.otherAnswers) out.push_back(AnswerBy(rule, answer));
    return out;
}
std::vector<Action> ListsBeforeAnAnswer() {
    auto always = [](LedgerWorld&) { return true; };
    return {
        ApplyThenList("the server applies its oldest request, then sends the bag (201)",
                      [](LedgerWorld& w) { return w.Model().BagList(); }, always),
        ApplyThenList("the server applies its oldest request, then sends the storage (704)",
                      [](LedgerWorld& w) { return w.Model().StorageList(kNpc); }, always),
        ApplyThenList("the server applies its oldest request, then sends the hero's lists (5033, 5032)",
                      [](LedgerWorld& w) { return w.Model().HeroLists(); },
                      [](LedgerWorld& w) { return w.Model().heroPresent; }),
    };
}
Action Message(const char* name, uint16_t ident, int32_t recog) {
    return {name, [ident, recog](LedgerWorld& w) { w.Msg(ident, recog, 5, 6); }};
}
Action ServerBag() {
    return {"the server sends the bag (201)", [](LedgerWorld& w) { w.Send(w.Model().BagList()); }};
}
Action ServerTakes(int32_t serial) {
    return {"the server takes #" + std::to_string(serial) + " from the bag (202)",
            [serial](LedgerWorld& w) { w.Send(w.Model().TakeFromBag(serial)); }};
}
Action ServerGives(const char* name) {
    return {std::string("the server gives a ") + name + " (200)",
            [name](LedgerWorld& w) { w.Send(w.Model().GiveToBag(name)); }, false,
            [](LedgerWorld& w) { return !w.Model().BagFull(); }};
}
Action ServerEquipment() {
    return {"the server sends the equipment (621)", [](LedgerWorld& w) { w.Send(w.Model().EquipmentList()); }};
}

namespace {

// The player's creature shows again (801 reappears, 807 revives, 27 shows). It answers no request: a
// use waiting meanwhile, even the one that moved the player, is answered in its turn.
Action PlayerShows(const char* name, uint16_t ident) {
    return {name, [ident](LedgerWorld& w) { w.Msg(ident, kPlayerId, 10, 10, 4, test::Record({0, 0, 0, 0, 0})); }};
}

}  // namespace

std::vector<Action> PlayActions() {
    return {PlayerShows("the player reappears (801)", 801), PlayerShows("the player revives (807)", 807),
            PlayerShows("the player shows (27)", 27),
            {"the player leaves play", [](LedgerWorld& w) { w.LeavePlay(); }},

            // 50 is a connection's entry into play: in play it comes only from a new gate (802), after the
            // client reset its play state and with the old connection's answers gone, never between a
            // request and its answer (the gold of a deal's cancel, given back, would count twice).
            {"the server enters play (50)", [](LedgerWorld& w) { w.EnterPlay(); }, true,
             [](LedgerWorld& w) { return !w.InPlay(); }}};
}

Action LeaveWithAnAnswerAfterReentry() {
    return {"the player leaves play, the oldest request's answer following the next entry",
            [](LedgerWorld& w) {
                w.Model().answerAfterReentry = true;
                w.LeavePlay();
            },
            false, [](LedgerWorld& w) { return !w.Model().Unanswered().empty(); }};
}

std::vector<StartItem> TwoStaves() {
    return {{StartItem::In::Bag, 6, "Blade", kStaffKind, 201}, {StartItem::In::Bag, 7, "Sabre", kStaffKind, 202}};
}

namespace {

// Closes every window that can hold an item, as the player would, and lets every time-out pass.
void Settle(LedgerWorld& w) {
    if (!w.InPlay()) w.EnterPlay();
    TFrmDlg& f = w.Dlg();
    const std::function<void()> closes[] = {
        [&] { w.RightClick(); },
        [&] { f.ItemsUp().DItemsUpCloseClick(); },
        [&] { f.PleaseDrink().DPleaseDrinkExitClick(); },
        [&] { f.MakeWineDesk().DMakeWineDeskCloseClick(); },
        [&] { if (f.SellOffWindow().Shown()) f.SellOffWindow().DSellOffCloseClick(); },
        [&] { if (f.Chest().Shown()) f.Chest().DBoxsClick(); },
        [&] { w.Form().CloseNpcDialogs(); },
    };
    // Each is looked at as a step is: a later one may free the mouse that an earlier one's give-back found
    // carrying an item.
    for (const auto& close : closes) {
        const std::set<int32_t> before = BeyondSlots();
        close();
        w.NoteGivenBack(before);
    }
    w.Pass(6000);
    w.Pass(6000);
    w.ReadRequests();
}

// What a fault says of its item, without naming the item: "shows twice: bag, carried item".
std::string Kind(const std::string& fault) {
    const size_t serial = fault.find('#');
    const size_t what = fault.find(' ', serial);
    return serial == std::string::npos || what == std::string::npos ? fault : fault.substr(what + 1);
}

}  // namespace

std::string Steps(const std::vector<const Action*>& steps) {
    std::ostringstream out;
    for (size_t i = 0; i < steps.size(); ++i) out << "\n  " << i + 1 << ". " << steps[i]->name;
    return out.str();
}

std::string Join(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << "\n    " << line;
    return out.str();
}

WalkRecord& Walked() {
    static WalkRecord record;
    return record;
}

bool CanTake(const Action& action, LedgerWorld& w) {
    return (w.InPlay() || action.outOfPlay) && (!action.can || action.can(w));
}

std::string FaultKey(const SceneRunner::Finding& found) {
    std::string key = found.when.rfind("after step", 0) == 0 ? "in a step" : found.when;
    for (const std::string& fault : found.faults) key += "|" + Kind(fault);
    return key;
}

std::optional<SceneRunner::Finding> SceneRunner::RunSequence(const Scene& scene, const std::vector<const Action*>& steps,
                                                             uint32_t start) {
    return Run(scene, start, [&](LedgerWorld&, size_t i) { return i < steps.size() ? steps[i] : nullptr; });
}

std::optional<SceneRunner::Finding> SceneRunner::Run(const Scene& scene, uint32_t start, const NextStep& next) {
    clock_.Set(start);
    LedgerWorld w(clock_, application_);
    size_t at = 0;
    endedAtUnreadRequest.reset();
    // A walk ends unjudged at a request the model cannot answer.
    auto unread = [&] {
        if (!scene.endsAtUnreadRequest || !w.SentUnreadRequest()) return false;
        Walked().unreadRequests.insert(w.Model().unread.begin(), w.Model().unread.end());
        endedAtUnreadRequest = at;
        return true;
    };
    for (const StartItem& item : scene.items) w.Place(item);
    scene.open(w);
    w.ReadRequests();
    if (unread()) return std::nullopt;
    if (auto faults = w.Faults(LedgerMoment::InPlay); !faults.empty()) return Finding{"at the start", faults};
    for (size_t i = 0;; ++i) {
        const Action* step = next(w, i);
        if (!step) break;
        if (!CanTake(*step, w)) continue;
        at = i;
        ++Walked().actions[step->name];
        const std::string before = w.Look();
        const size_t read = w.RequestsRead(), delivered = w.MessagesDelivered(), owed = w.Model().Unanswered().size();
        const std::set<int32_t> waiting = w.WaitingItems(), beyond = BeyondSlots();
        step->run(w);
        w.NoteLetGo(waiting, beyond);
        w.ReadRequests();
        if (w.RequestsRead() > read || w.MessagesDelivered() > delivered || w.Model().Unanswered().size() != owed ||
            w.Look() != before)
            Walked().effective.insert(step->name);
        if (unread()) return std::nullopt;
        if (auto faults = w.Faults(w.InPlay() ? LedgerMoment::InPlay : LedgerMoment::LeftPlay); !faults.empty())
            return Finding{"after step " + std::to_string(i + 1), faults};
    }
    at = SIZE_MAX;
    Settle(w);
    w.Model().ForgetSilenced();
    if (unread()) return std::nullopt;
    if (auto faults = w.Faults(LedgerMoment::Settled); !faults.empty())
        return Finding{"after the windows closed and the time-outs passed", faults};
    // The server answers what it was still asked, in order, each accepted.
    while (!w.Model().Unanswered().empty()) {
        w.Send(w.Model().Answer(true));
        w.ReadRequests();
        if (unread()) return std::nullopt;
    }
    if (auto faults = w.Faults(LedgerMoment::InPlay); !faults.empty())
        return Finding{"after the server then answered every request", faults};
    // The player leaves play and enters it again.
    w.LeavePlay();
    if (auto faults = w.Faults(LedgerMoment::LeftPlay); !faults.empty())
        return Finding{"after the player then left play", faults};
    w.EnterPlay();
    if (auto faults = w.Faults(LedgerMoment::InPlay); !faults.empty())
        return Finding{"after the player then entered play again", faults};
    return std::nullopt;
}

size_t SceneSteps(const Scene& scene) {
    size_t steps = 0;
    for (size_t length = 1, sequences = scene.actions.size(); length <= scene.length; ++length, sequences *= scene.actions.size())
        steps += length * sequences;
    if (scene.crossesPlay) steps += kWalkSequences * kWalkLength;
    return steps / kSequenceStride;
}

std::vector<std::string> SceneRunner::RunScene(const Scene& scene, size_t part, size_t parts) {
    std::vector<std::string> reports;
    std::set<std::string> seen;
    size_t runs = 0, considered = 0;
    auto run = [&](const std::vector<const Action*>& steps) {
        if (considered++ % kSequenceStride != 0) return;
        const uint32_t start = kSequenceStarts[runs % std::size(kSequenceStarts)];
        if (runs++ % parts != part) return;
        if (const std::optional<Finding> found = RunSequence(scene, steps, start)) {
            // One report for each set of faults found at one moment of a sequence.
            if (seen.insert(FaultKey(*found)).second)
                reports.push_back(std::string("scene ") + scene.name + ":" + Steps(steps) + "\n  " + found->when + ":" +
                                  Join(found->faults));
        }
    };
    for (size_t length = 1; length <= scene.length; ++length) {
        std::vector<size_t> at(length, 0);
        for (;;) {
            std::vector<const Action*> steps;
            for (size_t i : at) steps.push_back(&scene.actions[i]);
            run(steps);
            size_t d = length;
            while (d > 0 && ++at[d - 1] == scene.actions.size()) at[--d] = 0;
            if (d == 0) break;
        }
    }
    if (scene.crossesPlay) {
        std::vector<Action> all = scene.actions;
        for (Action& action : PlayActions()) all.push_back(std::move(action));
        std::mt19937 random(kWalkSeed);
        std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
        for (size_t n = 0; n < kWalkSequences; ++n) {
            std::vector<const Action*> steps;
            for (size_t i = 0; i < kWalkLength; ++i) steps.push_back(&all[pick(random)]);
            run(steps);
        }
    }
    return reports;
}

}  // namespace vq::test::itemwalk
