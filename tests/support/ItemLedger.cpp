#include "support/ItemLedger.h"

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <sstream>
#include <typeindex>

#include "actors/Actor.h"
#include "core/ClMainDrink.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/chat/ChannelPickerWindow.h"
#include "dialogs/chat/ChatSwitches.h"
#include "dialogs/chat/EmoteWindow.h"
#include "dialogs/chat/FullChatWindow.h"
#include "dialogs/chat/WhisperPickerWindow.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/GemSocketWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/hero/GetHeroWindow.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/hero/HeroMagicPage.h"
#include "dialogs/hero/HeroMent2Window.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/hero/HeroTrainingWindow.h"
#include "dialogs/hero/HeroValuePages.h"
#include "dialogs/hero/MentHeroWindow.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/hud/MiniMapWindow.h"
#include "dialogs/login/RecoverChrWindow.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/SellOffListWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/notice/CheckNumWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/notice/ReviveWindow.h"
#include "dialogs/notice/SighIconWindow.h"
#include "dialogs/notice/StoneWindow.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/options/AssistantWindow.h"
#include "dialogs/options/OptionsWindow.h"
#include "dialogs/quest/NotebookWindow.h"
#include "dialogs/quest/QuestWindow.h"
#include "dialogs/ranking/RankingWindow.h"
#include "dialogs/social/GroupWindow.h"
#include "dialogs/social/GuildEditorWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "dialogs/social/UserStateWindow.h"
#include "dialogs/state/AdjustAbilityWindow.h"
#include "dialogs/state/MagicKeyWindow.h"
#include "dialogs/state/MagicWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealNotice.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/ItemSlots.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"
#include "world/MShareDrink.h"
#include "world/MShareFeature.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

// Collects the items of one place.
class PlaceReader {
public:
    PlaceReader(std::vector<ItemSighting>& out, std::string place, Holding holding, ItemStore store = ItemStore::Player)
        : out_(out), place_(std::move(place)), holding_(holding), store_(store) {}
    void operator()(const TClientItem& item) const {
        if (!item.IsEmpty()) out_.push_back({place_, holding_, store_, item});
    }
    void operator()(std::span<const TClientItem> items) const {
        for (const TClientItem& item : items) (*this)(item);
    }

private:
    std::vector<ItemSighting>& out_;
    std::string place_;
    Holding holding_;
    ItemStore store_;
};

// A window's place is shown while its window is, and otherwise held where nobody sees it.
Holding ShownWhile(bool shown) { return shown ? Holding::Shown : Holding::Hidden; }

// A control is on the screen while it and every parent is visible.
bool OnScreen(const engine::TEngDConTrol* control) {
    for (; control; control = control->DParent)
        if (!control->Visible) return false;
    return true;
}

using PlaceRead = void (*)(const TFrmDlg&, std::vector<ItemSighting>&);

// One window class of the form's registry and the places of the player's items it shows; a window
// with no place says why it holds none.
struct LedgerWindow {
    std::type_index type;
    const char* name;
    PlaceRead places;
    const char* itemFree;
};

template <class W>
LedgerWindow Holds(const char* name, PlaceRead places) {
    return {std::type_index(typeid(W)), name, places, nullptr};
}
template <class W>
LedgerWindow ItemFree(const char* name, const char* why) {
    return {std::type_index(typeid(W)), name, nullptr, why};
}

// A guild storage page's items without its funds and contribution entries, the guild's values (its
// empty cells are no sightings: left out, as the page is read at every step).
std::vector<TClientItem> GuildItems(std::span<const TClientItem> cells) {
    std::vector<TClientItem> items;
    for (const TClientItem& cell : cells)
        if (!cell.IsEmpty() && cell.Serial() != kGuildFundsSerial && cell.Serial() != kGuildPointsSerial)
            items.push_back(cell);
    return items;
}

// The own stall's goods are the player's; another player's stall on view is not.
bool OwnStall() { return Input.StallSetUp || Input.StallOpen; }

const std::vector<LedgerWindow>& WindowTable() {
    using O = std::vector<ItemSighting>;
    static const std::vector<LedgerWindow> table = {
        Holds<TItemBagWindow>("bag", [](const TFrmDlg&, O& o) {
            PlaceReader(o, "bag", Holding::Shown)(std::span(ItemTables.BagSlots).subspan(6));
            // Kept beyond the slots: the bag holds them where no cell shows them, until a slot frees.
            PlaceReader(o, kBeyondBagSlots, Holding::Hidden)(ItemTables.BagBeyondSlots);
        }),
        Holds<TBeltWindow>("belt", [](const TFrmDlg&, O& o) {
            PlaceReader(o, "belt", Holding::Shown)(std::span(ItemTables.BagSlots).first(6));
        }),
        Holds<TStateWindow>("equipment", [](const TFrmDlg&, O& o) {
            PlaceReader(o, "equipment", Holding::Shown)(ItemTables.EquipSlots);
        }),
        Holds<THeroBagWindow>("hero bag", [](const TFrmDlg&, O& o) {
            PlaceReader(o, "hero bag", Holding::Shown)(std::span(Slots.HeroBagSlots).first(HeroBagUsed()));
            if (ItemExtras.HeroCarriedActive) PlaceReader(o, "hero's carried item", Holding::Shown)(ItemExtras.HeroCarriedItem.Item);
        }),
        Holds<THeroEquipPage>("hero equipment", [](const TFrmDlg&, O& o) {
            PlaceReader(o, "hero equipment", Holding::Shown)(Slots.HeroEquipSlots);
        }),
        Holds<TDealWindow>("deal", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "deal offer", ShownWhile(f.DealWindows().Shown()))(Slots.DealOfferSlots);  // the other side's are not ours
        }),
        Holds<TChallengeWindow>("wager", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "wager stake", ShownWhile(f.ChallengeWindow().Shown()))(Slots.ChallengeStakeSlots);
        }),
        Holds<TExchangeWindow>("item window", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "item window", ShownWhile(f.Exchange().Shown()))(Slots.MItemSlots);
        }),
        Holds<TStallWindow>("stall", [](const TFrmDlg& f, O& o) {
            if (OwnStall()) PlaceReader(o, "stall", ShownWhile(f.StallWindow().Shown()))(ItemExtras.StallItems);
        }),
        Holds<TSellOffWindow>("consignment", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "consignment slots", ShownWhile(f.SellOffWindow().Shown()))(SellOff.SellOffSlots);
        }),
        Holds<TSellWindow>("sell spot", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "sell spot", ShownWhile(f.DSellDlg->Visible))(Merchant.SellDlgItem);
        }),
        // The storages' lists are copies of what the server keeps: seen only while their window is.
        Holds<TStorageWindow>("NPC storage", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "NPC storage", ShownWhile(OnScreen(f.DStorage)), ItemStore::NpcStorage)(Merchant.StorageItems);
        }),
        Holds<TGuildStorageWindow>("guild storage", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "guild storage", ShownWhile(OnScreen(f.DGDStroage1)), ItemStore::GuildStorage)(
                GuildItems(GroupGuild.GuildStorageSlots));
            PlaceReader(o, "guild storage", ShownWhile(OnScreen(f.DGDStroage2)), ItemStore::GuildStorage)(
                GuildItems(GroupGuild.GuildStorageSlots2));
        }),
        Holds<TItemsUpWindow>("refine slots", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "refine slots", ShownWhile(f.ItemsUp().Shown()))(ItemExtras.RefineSlots);
        }),
        Holds<TAddstarWindow>("star slots", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "star slots", ShownWhile(f.Addstar().Shown()))(ItemExtras.AddstarSlots);
        }),
        Holds<TItemOptWindow>("attribute slot", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "attribute slot", ShownWhile(f.ItemOpt().Shown()))(ItemExtras.OptionItem);
        }),
        Holds<TGemSocketWindow>("socket slots", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "socket slots", ShownWhile(f.DwinHole->Visible))(Feature.HoleItemSlots);
            PlaceReader(o, "socket slots", ShownWhile(f.DwinHole->Visible))(Feature.HoleMaterialSlots);
        }),
        Holds<TPleaseDrinkWindow>("wine places", [](const TFrmDlg& f, O& o) {
            PlaceReader(o, "wine places", ShownWhile(f.PleaseDrink().Shown()))(ItemExtras.OfferedWines);
        }),
        // The desk shows the slots of its mode only.
        Holds<TMakeWineDeskWindow>("brewing slots", [](const TFrmDlg& f, O& o) {
            const bool shown = f.MakeWineDesk().Shown();
            PlaceReader(o, "wine brewing slots", ShownWhile(shown && DrinkState.BrewMode == 0))(ItemExtras.WineSlots);
            PlaceReader(o, "medicinal brewing slots", ShownWhile(shown && DrinkState.BrewMode == 1))(
                ItemExtras.MedicinalSlots);
        }),
        // The chest being opened is the item in use: the window shows it, and once the window has gone
        // it waits for the server's answer. The wheel's prizes are the server's.
        Holds<TChestWindow>("chest", [](const TFrmDlg& f, O& o) {
            const TMovingItem& use = ItemWaits.ItemInUse;
            if (use.Item.Std.Kind() == kChestKind)
                PlaceReader(o, "chest", f.Chest().Shown() ? Holding::Shown : Holding::Waiting)(use.Item);
        }),
        ItemFree<TUserStateWindow>("another player's state", "shows another character's equipment"),
        ItemFree<TMerchantWindow>("NPC text", "texts and links only"),
        ItemFree<TGoodsMenuWindow>("goods menu", "the NPC's goods"),
        ItemFree<TOptionsWindow>("options", "settings only"),
        ItemFree<TAssistantWindow>("assistant", "settings only"),
        ItemFree<TGroupWindow>("group", "members only"),
        ItemFree<TGuildWindow>("guild", "texts and members only"),
        ItemFree<TGuildEditorWindow>("guild editor", "texts only"),
        ItemFree<TDealNoticeWindow>("deal notice", "a name only"),
        ItemFree<TChallengeNoticeWindow>("wager notice", "a name only"),
        ItemFree<THeroMagicPage>("hero magic", "magics only"),
        ItemFree<THeroMeridianPage>("hero meridians", "meridians only"),
        ItemFree<THeroComboPage>("hero combos", "combos only"),
        ItemFree<TQuestWindow>("quests", "texts only"),
        ItemFree<TNotebookWindow>("notebook", "texts only"),
        ItemFree<TRankingWindow>("rankings", "names only"),
        ItemFree<TLostItemWindow>("lost items", "the server's records of lost items"),
        ItemFree<TPlayDrinkWindow>("drinking contest", "hands and jars only"),
        ItemFree<TShopWindow>("shop", "the shop's catalogue"),
        ItemFree<TSellOffListWindow>("consignment listing", "another player's offer"),
        ItemFree<THeroStateWindow>("hero state", "values only"),
        ItemFree<THeroValuePages>("hero values", "values only"),
        ItemFree<TGetHeroWindow>("hero retrieval", "heroes only"),
        ItemFree<TMentHeroWindow>("hero assessment", "heroes only"),
        ItemFree<THeroMent2Window>("hero assessment result", "heroes only"),
        ItemFree<THeroTrainingWindow>("hero training", "heroes only"),
        ItemFree<THeroIconWindow>("hero icon", "values only"),
        ItemFree<TSighIconWindow>("notice icon", "a notice only"),
        ItemFree<TMessageBoxWindow>("message box", "texts only"),
        ItemFree<TBottomBarWindow>("bottom bar", "values and buttons only"),
        ItemFree<TFullChatWindow>("chat", "item links are copies of a text"),
        ItemFree<TEmoteWindow>("emotes", "pictures only"),
        ItemFree<TWhisperPickerWindow>("whisper names", "names only"),
        ItemFree<TChannelPickerWindow>("chat channels", "channels only"),
        ItemFree<TChatSwitches>("chat switches", "switches only"),
        ItemFree<TMiniMapWindow>("minimap", "the map only"),
        ItemFree<TMagicKeyWindow>("magic keys", "keys only"),
        ItemFree<TMagicWindow>("magics", "magics only"),
        ItemFree<TAdjustAbilityWindow>("bonus points", "values only"),
        ItemFree<TReviveWindow>("revival", "a question only"),
        ItemFree<TStoneWindow>("stone", "a question only"),
        ItemFree<TCheckNumWindow>("check number", "a number only"),
        ItemFree<TRecoverChrWindow>("character recovery", "characters only"),
    };
    return table;
}

ItemStore StoreOfSource(int32_t index) {
    if (index >= 200 && index <= 299) return ItemStore::GuildStorage;
    if (index >= kStorageSourceFirst && index <= kStorageSourceLast) return ItemStore::NpcStorage;
    return ItemStore::Player;
}

// Gold on the mouse is money, and the guild storage's funds and contribution entries taken from a
// pane are the guild's values: neither is an item.
bool IsMoney(const TMovingItem& carried) {
    const int32_t serial = carried.Item.Serial();
    return carried.Index == TItemBagWindow::kGoldIndex ||
           (StoreOfSource(carried.Index) == ItemStore::GuildStorage &&
            (serial == kGuildFundsSerial || serial == kGuildPointsSerial));
}

// The guild storage's waiting request (a donation or put whose item stays on the mouse, a claim, a move
// back) names its item by serial until its answer, wherever the item shows meanwhile: a waiting mark.
void GuildRequestPlaces(std::vector<ItemSighting>& o) {
    std::set<int32_t> serials = {ItemTables.CarriedSentSerial, GroupGuild.GuildClaimSerial};
    for (const int32_t serial : serials) {
        // The funds and contribution entries are the guild's values; a record whose item the server took
        // holds nothing.
        if (serial == 0 || serial == kGuildPointsSerial || serial == kGuildFundsSerial) continue;
        TClientItem named;
        const auto find = [&](std::span<const TClientItem> slots) {
            for (const TClientItem& slot : slots)
                if (!slot.IsEmpty() && slot.Serial() == serial) named = slot;
        };
        find(ItemTables.BagSlots);
        find(GroupGuild.GuildStorageSlots);
        find(GroupGuild.GuildStorageSlots2);
        if (ItemTables.CarriedItemActive) find(std::span(&ItemTables.CarriedItem.Item, 1));
        PlaceReader(o, "guild storage request", Holding::Waiting)(named);
    }
}

// The carried item and the waiting marks: no window shows them. Copies an item leaves behind for a
// hint or a prepared move (the item under the mouse, the equipment hovered, the hint's second item,
// chat links, the belt's prepared refill) are not places and are not read.
void FormPlaces(std::vector<ItemSighting>& o) {
    const TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive && !IsMoney(carried))
        PlaceReader(o, "carried item", Holding::Shown, StoreOfSource(carried.Index))(carried.Item);
    if (ItemWaits.ItemInUse.Item.Std.Kind() != kChestKind)
        PlaceReader(o, "item in use", Holding::Waiting)(ItemWaits.ItemInUse.Item);
    // A hero use whose item shows in the hero bag again (past its time-out, or listed) holds it no more:
    // its record only waits to read its answer.
    for (const TItemWaits::THeroUse& use : ItemWaits.HeroUses)
        if (!use.Shown) PlaceReader(o, "hero's item in use", Holding::Waiting)(use.Item);
    PlaceReader(o, "put-on or take-off", Holding::Waiting)(ItemWaits.PendingEquipItem.Item);
    PlaceReader(o, "spell's take-off", Holding::Waiting)(ItemWaits.SupplyTakeOff.Item);
    PlaceReader(o, "ground drop", Holding::Waiting)(ItemWaits.DroppingItems);
    PlaceReader(o, "NPC's handed item", Holding::WaitingUntilSettled)(Merchant.NpcPendingItem);
    PlaceReader(o, "deal change", Holding::Waiting)(DealState.DealWaitItem);
    PlaceReader(o, "wager change", Holding::Waiting)(ChallengeState.ChallengeWaitItem);
    PlaceReader(o, "stall offer", Holding::Waiting)(Stall.PendingStallItem);
    PlaceReader(o, "consignment change", Holding::Waiting)(SellOff.SellOffWaitItem);
    PlaceReader(o, "item window change", Holding::Waiting)(Stall.ItemWindowWaitItem.Item);
    PlaceReader(o, "hero request", Holding::Waiting)(Hero.HeroPendingItem.Item);
    for (const TChestWait& wait : ChestWheel.BoxsWaits) PlaceReader(o, "chest key", Holding::Waiting)(wait.Key.Item);
    GuildRequestPlaces(o);
}

bool IsWaiting(Holding h) { return h == Holding::Waiting || h == Holding::WaitingUntilSettled; }

using FaultSink = std::function<void(const std::string&)>;

const char* HoldingName(Holding h) {
    switch (h) {
        case Holding::Shown: return "shown";
        case Holding::Waiting: return "waiting";
        case Holding::WaitingUntilSettled: return "waiting";
        case Holding::Hidden: return "hidden";
    }
    return "?";
}

std::string Describe(const std::vector<ItemSighting>& seen) {
    if (seen.empty()) return "nowhere";
    std::ostringstream out;
    for (size_t i = 0; i < seen.size(); ++i)
        out << (i ? ", " : "") << seen[i].place << " (" << HoldingName(seen[i].holding) << ")";
    return out.str();
}

}  // namespace

const char* StoreName(ItemStore store) {
    switch (store) {
        case ItemStore::Player: return "the player's";
        case ItemStore::GuildStorage: return "the guild storage's";
        case ItemStore::NpcStorage: return "the NPC storage's";
    }
    return "?";
}

std::vector<ItemSighting> ItemLedger::Sightings() const {
    std::vector<ItemSighting> out;
    for (const LedgerWindow& window : WindowTable())
        if (window.places) window.places(form_, out);
    FormPlaces(out);
    return out;
}

std::map<int32_t, std::vector<ItemSighting>> ItemLedger::BySerial() const {
    std::map<int32_t, std::vector<ItemSighting>> out;
    for (ItemSighting& s : Sightings()) out[s.item.Serial()].push_back(std::move(s));
    return out;
}

std::vector<std::string> ItemLedger::UnlistedWindows() const {
    std::vector<std::string> out;
    for (const std::unique_ptr<TDialogWindow>& window : form_.Windows().All()) {
        const TDialogWindow& shown = *window;
        const std::type_index type(typeid(shown));
        const auto& table = WindowTable();
        if (std::none_of(table.begin(), table.end(), [&](const LedgerWindow& w) { return w.type == type; }))
            out.push_back(type.name());
    }
    return out;
}

bool ItemLedger::HoldsItems(const TDialogWindow& window) {
    const std::type_index type(typeid(window));
    const auto& table = WindowTable();
    return std::any_of(table.begin(), table.end(), [&](const LedgerWindow& w) { return w.type == type && w.places; });
}

std::vector<std::string> ItemLedger::StaleEntries() const {
    std::set<std::type_index> registered;
    for (const std::unique_ptr<TDialogWindow>& window : form_.Windows().All()) {
        const TDialogWindow& shown = *window;
        registered.insert(typeid(shown));
    }
    std::vector<std::string> out;
    for (const LedgerWindow& w : WindowTable())
        if (!registered.contains(w.type)) out.push_back(w.name);
    return out;
}

const std::vector<ItemLedger::Field>& ItemLedger::Fields() {
    static const std::vector<Field> fields = {
        {"BagSlots", "bag and belt"},
        {"BagBeyondSlots", "beyond the bag's slots"},
        {"EquipSlots", "equipment"},
        {"CarriedItem", "carried item"},
        {"HeroBagSlots", "hero bag"},
        {"HeroEquipSlots", "hero equipment"},
        {"HeroCarriedItem", "hero's carried item"},
        {"DealOfferSlots", "deal offer"},
        {"ChallengeStakeSlots", "wager stake"},
        {"MItemSlots", "item window"},
        {"StallItems", "stall (the own stall's goods)"},
        {"SellOffSlots", "consignment slots"},
        {"SellDlgItem", "sell spot"},
        {"StorageItems", "NPC storage"},
        {"GuildStorageSlots", "guild storage"},
        {"GuildStorageSlots2", "guild storage"},
        {"RefineSlots", "refine slots"},
        {"AddstarSlots", "star slots"},
        {"OptionItem", "attribute slot"},
        {"HoleItemSlots", "socket slots"},
        {"HoleMaterialSlots", "socket slots"},
        {"OfferedWines", "wine places"},
        {"WineSlots", "wine brewing slots"},
        {"MedicinalSlots", "medicinal brewing slots"},
        {"ItemInUse", "item in use, or the chest"},
        {"HeroUses", "hero's item in use"},
        {"PendingEquipItem", "put-on or take-off"},
        {"QuickMovedItem", "a copy: the hero bag's item a quick move sent, which the hero bag or the bag shows"},
        {"SupplyTakeOff", "spell's take-off"},
        {"DroppingItems", "ground drop"},
        {"NpcPendingItem", "NPC's handed item"},
        {"NpcHandOvers", "copies: the NPC requests' records; each item shows as NpcPendingItem or in its bag slot"},
        {"TNpcHandOver::Item", "a part of the NPC requests' records"},
        {"TCraftRequests::Waiting", "a part of the crafting requests' records"},
        {"THeroUse::Item", "a part of the hero's uses (HeroUses)"},
        {"DealWaitItem", "deal change"},
        {"ChallengeWaitItem", "wager change"},
        {"PendingStallItem", "stall offer"},
        {"SellOffWaitItem", "consignment change"},
        {"ItemWindowWaitItem", "item window change"},
        {"HeroPendingItem", "hero request"},
        {"BoxsWaits", "chest key"},
        {"TChestWait::Key", "a part of the chest's waiting requests (BoxsWaits)"},
        {"TMovingItem::Item", "a part of a record listed here (carried items, the waits)"},
        {"TChatItem::Item", "a part of the chat links"},
        {"TBoxsInfo::Item", "a part of the chest's prize list"},
        {"BeltRefillItem", "a copy: the bag item a confirmed belt use will move"},
        {"HoverItem", "a copy: the item under the mouse, for its hint"},
        {"EquipHoverItem", "a copy: the equipped item under the mouse"},
        {"HeroSlotHoverItem", "a copy: the hero's equipped item under the mouse"},
        {"HintSecondItem", "a copy: the hint's second item"},
        {"ChatItemLinks", "copies: items linked in chat texts"},
        {"RefineSent", "copies: the refine request's items, which its slots or the bag show"},
        {"OfferedWinesSent", "copies: the invitation's wines, which its places or the bag show"},
        {"BrewSent", "copies: the brewing request's items, which its slots or the bag show"},
        {"AddstarSent", "copies: the star OKs' items, which the star window's slots or the bag show"},
        {"OptionSent", "copies: the attribute OKs' items, which the attribute window's slot or the bag show"},
        {"StackMerges", "copies: the stacks each waiting merge sent, which the mouse or the bag shows until the server names them"},
        {"TStackMerge::carried", "a part of a stack merge's record (StackMerges)"},
        {"TStackMerge::target", "a part of a stack merge's record (StackMerges)"},
        {"StarRequests", "copies: the star window's waiting placements and the server's slots, which its slots or the bag show"},
        {"TStarRequests::Waiting", "a part of the star window's requests (StarRequests)"},
        {"TStarRequests::ServerSlots", "a part of the star window's requests (StarRequests)"},
        {"TRequest::Item", "a part of the star window's requests (StarRequests)"},
        {"TRequest::Before", "a part of the star window's requests (StarRequests)"},
        {"DealPeerSlots", "the other player's offer"},
        {"ChallengePeerStakeSlots", "the other player's stake"},
        {"ViewedStallItems", "another player's stall on view"},
        {"OfferItems", "another player's consignment listing"},
        {"SellOffListing", "another player's consignment listing"},
        {"BoxsItems", "the chest wheel's prizes, the server's until taken"},
        {"BoxsList", "the chest's prize list, the server's until taken"},
        {"DetailGoodsItems", "the NPC's goods"},
    };
    return fields;
}

namespace {

// The faults of one item of the player's that the server holds: seen exactly once, where the server
// holds it, on the mouse, or in the waiting mark of a request not answered yet.
void PlayerItemFaults(const ModelItem& item, const std::vector<const ModelRequest*>& naming,
                      const std::vector<ItemSighting>& seen, LedgerMoment moment, bool hiddenInPlace,
                      const FaultSink& fault) {
    auto count = [&](auto pred) { return std::count_if(seen.begin(), seen.end(), pred); };
    // A window closed after its request went out holds what it sent until the answer: a wait.
    const bool asked = !naming.empty();
    // Excuse, the mouse and a slot both: a list put the item back in its slot (621, 20059) while the
    // mouse holds it, which the player's next click settles; the list cannot take the mouse's item, the
    // player's hand. A hold, which a put-back must not double.
    const bool listedAndHeld =
        count([](const ItemSighting& s) { return s.place == "carried item"; }) == 1 &&
        count([](const ItemSighting& s) {
            return s.holding == Holding::Shown && (s.place == "equipment" || s.place == "refine slots");
        }) == 1;
    const auto shown = count([](const ItemSighting& s) { return s.holding == Holding::Shown; }) - (listedAndHeld ? 1 : 0);
    // The bag keeps an item beyond its slots where no cell shows it: it is there once, not shown.
    const auto beyond = count([](const ItemSighting& s) { return s.place == kBeyondBagSlots; });
    // The item in its place, whose window the server hid: there once, out of view.
    const std::vector<std::string>& places = LedgerPlacesOf(item.place);
    auto inHiddenPlace = [&](const ItemSighting& s) {
        return hiddenInPlace && s.holding == Holding::Hidden && std::find(places.begin(), places.end(), s.place) != places.end();
    };
    const auto outOfView = count(inHiddenPlace);
    auto waits = [asked](const ItemSighting& s) {
        return s.place != kBeyondBagSlots &&
               (IsWaiting(s.holding) || (asked && s.holding == Holding::Hidden && s.store == ItemStore::Player));
    };
    const auto waiting = count(waits);
    // A storage's list not on the screen is the client's copy of what the server keeps, not a hold.
    if (count([&](const ItemSighting& s) {
            return s.holding == Holding::Hidden && s.store == ItemStore::Player && s.place != kBeyondBagSlots && !waits(s) &&
                   !inHiddenPlace(s);
        }) > 0)
        fault("is held where no window shows it");
    if (beyond > 0 && item.place != ServerPlace::Bag) fault("is kept beyond the bag's slots where the server does not hold it in the bag");
    // Excuse, out of view: a request whose items leave the view until its answer brings them back (the
    // stall's close); the server hands each back by name, so nothing is misread, and it ends at the answer.
    const bool outOfViewAllowed = std::any_of(naming.begin(), naming.end(), [](const ModelRequest* r) { return r->rule->unseenUntilAnswer; });
    if (shown + beyond + outOfView > 1) fault("shows twice");
    else if (shown + beyond + outOfView == 0 && waiting == 0 && !outOfViewAllowed) fault("vanished");
    else if (shown == 0 && waiting > 1) fault("waits in two marks");
    std::vector<std::string> allowed = LedgerPlacesOf(item.place);
    allowed.push_back("carried item");
    for (const ModelRequest* request : naming)
        allowed.insert(allowed.end(), request->rule->shownUntilAnswer.begin(), request->rule->shownUntilAnswer.end());
    for (const ItemSighting& s : seen) {
        if (s.holding == Holding::Shown && std::find(allowed.begin(), allowed.end(), s.place) == allowed.end())
            fault(std::string("shows where the server does not hold it (the server holds it in ") + PlaceName(item.place) +
                  ")");
    }
    if (waiting > 0 && !asked) fault("waits for an answer the server has sent");
    for (const ItemSighting& s : seen) {
        if (s.holding != Holding::Shown || asked || s.item.Durability() == item.durability) continue;
        fault("shows the durability " + std::to_string(s.item.Durability()) + " where the server has " +
              std::to_string(item.durability));
        break;
    }
    if (moment == LedgerMoment::Settled && shown == 0 &&
        count([](const ItemSighting& s) { return s.holding == Holding::WaitingUntilSettled; }) > 0)
        fault("still waits after the windows closed and the time-out passed");
    // A close shows again the bag items its window's unanswered request sent.
    if (moment == LedgerMoment::Settled && item.place == ServerPlace::Bag &&
        count([](const ItemSighting& s) {
            return s.holding == Holding::Hidden && s.store == ItemStore::Player && s.place != kBeyondBagSlots;
        }) > 0)
        fault("is still held where no window shows it after the windows closed");
}

// An item of a storage the server keeps: seen at most once, and only in that storage (or on the mouse,
// or waiting for a request that names it).
void KeptItemFaults(const ModelItem& item, const std::vector<const ModelRequest*>& naming,
                    const std::vector<ItemSighting>& seen, const FaultSink& fault) {
    const auto shown = std::count_if(seen.begin(), seen.end(), [](const ItemSighting& s) { return s.holding == Holding::Shown; });
    if (shown > 1) fault("shows twice");
    std::vector<std::string> allowed = LedgerPlacesOf(item.place);
    allowed.push_back("carried item");
    for (const ItemSighting& s : seen) {
        const bool waitsForItsRequest = IsWaiting(s.holding) && !naming.empty();
        if (s.holding == Holding::Hidden || waitsForItsRequest) continue;
        if (std::find(allowed.begin(), allowed.end(), s.place) == allowed.end())
            fault(std::string("shows where the server does not hold it (the server holds it in ") + PlaceName(item.place) +
                  ")");
    }
}

}  // namespace

namespace {

// The put-on's wait flag lasts while a put-on or take-off waits for its answer.
void WaitFaults(const ItemServerModel& model, std::vector<std::string>& faults) {
    const bool equipAsked = std::any_of(model.Unanswered().begin(), model.Unanswered().end(),
                                        [](const ModelRequest& r) { return r.ident == 1003 || r.ident == 1004; });
    if (ItemWaits.EquipPendingFlag != 0 && !equipAsked)
        faults.push_back("the put-on's wait flag stays with no put-on or take-off waiting");
}

}  // namespace

std::vector<std::string> LedgerFaults(const ItemServerModel& model, const std::vector<ItemSighting>& sightings,
                                      LedgerMoment moment) {
    std::map<int32_t, std::vector<ItemSighting>> bySerial;
    for (const ItemSighting& s : sightings) bySerial[s.item.Serial()].push_back(s);
    std::vector<std::string> faults;
    for (const auto& [serial, seen] : bySerial)
        if (!model.Items().contains(serial))
            faults.push_back("item " + std::string(seen.front().item.Std.Name()) + " #" + std::to_string(serial) +
                             " appeared without the server: " + Describe(seen));
    // Items a request names that no longer has an item: a request names any item waiting for it.
    std::vector<const ModelRequest*> anyItem;
    for (const ModelRequest& r : model.Unanswered())
        if (r.rule->anyItemWaits) anyItem.push_back(&r);
    for (const auto& [serial, item] : model.Items()) {
        const auto found = bySerial.find(serial);
        const std::vector<ItemSighting> seen = found == bySerial.end() ? std::vector<ItemSighting>{} : found->second;
        const FaultSink fault = [&, serial = serial, name = item.name](const std::string& what) {
            faults.push_back("item " + name + " #" + std::to_string(serial) + " " + what + ": " + Describe(seen));
        };
        std::vector<const ModelRequest*> naming = model.Naming(serial);
        naming.insert(naming.end(), anyItem.begin(), anyItem.end());
        // Excuse, the request applied and not answered: the server's effect reaches the client only with
        // its answer (no message names it before, and an item it made is not yet sent), so the item may show
        // where it was or where the request puts it, once, or not yet; it ends with that answer.
        if (std::any_of(naming.begin(), naming.end(), [](const ModelRequest* r) { return r->applied.has_value(); })) {
            if (std::count_if(seen.begin(), seen.end(), [](const ItemSighting& s) { return s.holding == Holding::Shown; }) > 1)
                fault("shows twice");
            continue;
        }
        // Excuse, a refused quick-moved hero stack hidden: bag stacks of its name grew by its count within
        // the answer's time and before any whole list, which no client tells from the server's merge (its
        // answer reads alike for a refusal, the merge names no item); it ends at the next hero bag list,
        // and a later quick move misread so leaves an earlier one's excuse standing.
        if (seen.empty() && model.heroStackMisread.contains(serial)) continue;
        if (item.place == ServerPlace::Gone) {
            if (!seen.empty()) fault("still shows after the server took it");
        } else if (moment == LedgerMoment::LeftPlay) {
            if (std::any_of(seen.begin(), seen.end(), [](const ItemSighting& s) { return s.store == ItemStore::Player; }))
                fault("is still held after the player left play");
        } else if (IsKeptStorage(item.place) || (!model.heroPresent && (item.place == ServerPlace::HeroBag ||
                                                                          item.place == ServerPlace::HeroEquipment))) {
            // The hero's bag and equipment show only while the hero is with the player.
            KeptItemFaults(item, naming, seen, fault);
        } else {
            // Excuse, the hidden wager: the stake stays in the wager's window the server hid (20135), as the
            // server says; no misreading, and it ends with the wager.
            const bool hiddenInPlace = model.wagerHidden && item.place == ServerPlace::Wager;
            PlayerItemFaults(item, naming, seen, moment, hiddenInPlace, fault);
        }
    }
    WaitFaults(model, faults);
    return faults;
}

std::string GameGoldFault() {
    if (!Actors.PlayerActor) return {};
    const std::string bag = TItemBagWindow::AmountTexts(*Actors.PlayerActor)[1];
    const std::string shop = GroupDigits(TShopWindow::ShownGameGold());
    if (bag == shop) return {};
    return "the bag shows " + bag + " 元宝 and the shop " + shop;
}

std::string DrinkContestFault(const TFrmDlg& form, const ItemServerModel& model) {
    const TDrinkState& d = DrinkState;
    if (!form.PlayDrink().Shown() || d.DrinkRoundResult != 0 || d.DrinkWinSettled || d.DrinkJarPickEnabled ||
        d.DrinkJarsLeft.empty())
        return {};
    const auto& waiting = model.Unanswered();
    if (std::any_of(waiting.begin(), waiting.end(), [](const ModelRequest& r) { return r.ident == 20080 || r.ident == 20083; }))
        return {};
    return "the won throw can neither pick a jar nor throw";
}

std::string CraftHoldFault(const TFrmDlg& form) {
    const struct {
        const char* window;
        bool shown;
        const TCraftRequests& requests;
    } holds[] = {
        {"star window", form.Addstar().Shown(), ItemExtras.AddstarSent},
        {"attribute window", form.ItemOpt().Shown(), ItemExtras.OptionSent},
        {"refine window", form.ItemsUp().Shown(), ItemExtras.RefineSent},
        {"invitation to drink", form.PleaseDrink().Shown(), ItemExtras.OfferedWinesSent},
        {"brewing desk", form.MakeWineDesk().Shown(), ItemExtras.BrewSent},
    };
    for (const auto& hold : holds)
        if (hold.requests.Held && !hold.shown) return std::string("the closed ") + hold.window + " still holds what it sent";
    // An open window whose request the server may turn down in silence holds what it sent only while
    // that request may still be answered (the receive timer lets go of it; a message handled since the
    // timer last ran moves the clock a millisecond).
    constexpr uint32_t kTimerSlackMs = 1000;
    const uint32_t now = sys::TickMs();
    const struct {
        const char* window;
        const TCraftRequests& requests;
    } silent[] = {{"invitation to drink", ItemExtras.OfferedWinesSent}, {"brewing desk", ItemExtras.BrewSent}};
    for (const auto& hold : silent)
        if (hold.requests.Held && !hold.requests.Answerable(now, TDrinkArea::kAnswerMs + kTimerSlackMs))
            return std::string("the open ") + hold.window + " still holds what its answer time let go";
    return {};
}

}  // namespace vq::test
