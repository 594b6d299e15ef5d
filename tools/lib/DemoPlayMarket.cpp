// The demo's markets beside the NPC: the in-game shop (a page of goods and one special offer, bought
// for the player's 元宝), the player's own stall, from which the second player buys the first item
// once the stall is open, and a chest whose key opens a wheel of nine prizes that stops on the one the
// gate chose.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr size_t kShopRecordBytes = 371, kDescriptionAt = 135, kOldPriceAt = 350;
constexpr size_t kClientItemBytes = 396;
constexpr size_t kPrizeRecordBytes = 444, kPrizeKindAt = 8, kPrizeSpinsAt = 44, kPrizeItemAt = 48;
constexpr int32_t kCentreKind = 2, kAllowedSpins = 2, kShopPages = 1, kPricePoints = 100;
constexpr int32_t kSpinGold = 100, kSpinGameGold = 10;
constexpr int32_t kStallOpened = 1, kStallNamed = 2;
// The shop's goods, its special offer, and the wheel's prizes: the centre, then the ring's eight.
constexpr std::array<int, 3> kShopGoods{kDemoChestItem, kDemoChestKeyItem, kDemoSwordItem};
constexpr int kShopSpecial = kDemoPotionItem;
constexpr std::array<int, 9> kPrizes{kDemoPotionItem, kDemoSwordItem, kDemoRobeItem, kDemoRingItem, kDemoOreItem,
                                     kDemoPotionItem, kDemoRingItem, kDemoSwordItem, kDemoOreItem};
// The ring slot the gate's wheel stops on.
constexpr size_t kChosenSlot = 5;

std::string ItemName(int stdIndex) { return GbkText(DemoItems()[size_t(stdIndex) - 1].name); }

// A shop entry: the standard record with its price in hundredths, a description of two lines and a
// former price.
std::vector<uint8_t> ShopRecord(int stdIndex) {
    std::vector<uint8_t> record = DemoStandardRecord(stdIndex);
    record.resize(kShopRecordBytes, 0);
    ByteWriter price;
    price.I32(DemoItems()[size_t(stdIndex) - 1].columns[DemoItem::kPriceColumn] * kPricePoints);
    const std::vector<uint8_t> priceBytes = price.Take();
    std::copy(priceBytes.begin(), priceBytes.end(), record.begin() + kDemoStandardPriceAt);
    const std::string description = ItemName(stdIndex) + GbkText(u8"|演示商铺的货物");
    std::copy(description.begin(), description.end(), record.begin() + kDescriptionAt);
    const std::string oldPrice = "999";
    record[kOldPriceAt] = static_cast<uint8_t>(oldPrice.size());
    std::copy(oldPrice.begin(), oldPrice.end(), record.begin() + kOldPriceAt + 1);
    return record;
}

// A prize record: its kind (the centre 2), the spins the chest allows and the prize item.
std::vector<uint8_t> PrizeRecord(int stdIndex, int32_t serial, int32_t kind) {
    std::vector<uint8_t> record(kPrizeRecordBytes, 0);
    ByteWriter numbers;
    numbers.I32(kind);
    numbers.Zeros(kPrizeSpinsAt - kPrizeKindAt - 4);
    numbers.I32(kAllowedSpins);
    const std::vector<uint8_t> head = numbers.Take();
    std::copy(head.begin(), head.end(), record.begin() + kPrizeKindAt);
    const std::vector<uint8_t> item = DemoHeroItemRecord(serial, stdIndex, kDemoOneItem);
    std::copy(item.begin(), item.end(), record.begin() + kPrizeItemAt);
    static_assert(kPrizeItemAt + kClientItemBytes == kPrizeRecordBytes);
    return record;
}

}  // namespace

std::string DemoPlay::ShopPage(const GateHeader& request) {
    std::vector<std::vector<uint8_t>> goods;
    for (int stdIndex : kShopGoods) goods.push_back(ShopRecord(stdIndex));
    Say("the shop shows page " + std::to_string(request.param) + " of category " + std::to_string(request.tag));
    return DemoListFrame(DemoHeader(msgid::kShopItems, 0, kShopPages), goods) +
           DemoListFrame(DemoHeader(msgid::kShopHotItems), {ShopRecord(kShopSpecial)});
}

std::string DemoPlay::ShopBuy(const std::string& name) {
    const auto found = std::find_if(kShopGoods.begin(), kShopGoods.end(), [&](int i) { return ItemName(i) == name; });
    const int stdIndex = found != kShopGoods.end() ? *found : ItemName(kShopSpecial) == name ? kShopSpecial : 0;
    if (stdIndex == 0) return DemoTextFrame(DemoHeader(msgid::kShopBoxFirst), GbkText(u8"没有这件商品。"));
    const int32_t price = DemoItems()[size_t(stdIndex) - 1].columns[DemoItem::kPriceColumn];
    if (price > gameGold_) {
        Say("the shop refuses " + text::GbkToUtf8(name) + ": the player has " + std::to_string(gameGold_) + " 元宝");
        return DemoTextFrame(DemoHeader(msgid::kShopBoxFirst), GbkText(u8"您的元宝不足，无法购买此商品。"));
    }
    gameGold_ -= price;
    Say("buys " + text::GbkToUtf8(name) + " in the shop, " + std::to_string(gameGold_) + " 元宝 left");
    return IntoBag({nextSerial_++, stdIndex}) + GameGold();
}

// The player's gold, and the 元宝 beside it in two 16-bit halves (the message writes both).
std::string DemoPlay::Gold() const {
    return DemoTextFrame(DemoHeader(msgid::kGoldChanged, gold_, gameGold_ & 0xFFFF, gameGold_ >> 16 & 0xFFFF), {});
}

// The player's amounts beside the gold: the 元宝 first, the others none; with their names, in the
// message's order (元宝, points, diamonds, talismans), as on entering play.
std::string DemoPlay::GameGold(bool named) const {
    const std::string names = named ? GbkText(u8"元宝\r积分\r金刚石\r灵符") : std::string();
    return DemoTextFrame(DemoHeader(msgid::kCurrencyNames, gameGold_), names);
}

std::string DemoPlay::Stall(const GateHeader& request, const std::string& body) {
    if (request.ident == reqid::kStallClose) {
        Say("the player closes the stall");
        const bool unsold = !stall_.empty();
        return StallItemsBack() +
               BoardLine(GbkText(unsold ? u8"摊位已收起，没卖出的东西放回了背包。" : u8"摊位已收起。"));
    }
    if (request.series == kStallOpened) {
        Say("the player sets up a stall");
        return StallItemsBack() + DemoTextFrame(DemoHeader(msgid::kStallOwnOpenedOrAdded, kStallOpened), {});
    }
    if (request.series == kStallNamed) {
        Say("the stall opens as " + text::GbkToUtf8(body));
        if (stall_.empty()) return {};
        // The second player buys the first item at once.
        const StallItem sold = stall_.front();
        stall_.erase(stall_.begin());
        gold_ += sold.price;
        Say("the second player buys " + text::GbkToUtf8(ItemName(sold.item.stdIndex)) + " from the stall");
        // As a server tells a sale from the stall: the item leaves it, then the price comes into the gold.
        return ItemFrame(msgid::kDeleteItem, sold.item) + Gold() +
               SystemLine(friend_.name + GbkText(u8" 买走了 ") + ItemName(sold.item.stdIndex));
    }
    const auto item = FindBagItem(request.recog);
    if (item == bag_.end() || request.tag <= 0) return DemoTextFrame(DemoHeader(msgid::kStallItemRefused), {});
    stall_.push_back({*item, request.tag});
    bag_.erase(item);
    Say("offers " + text::GbkToUtf8(ItemName(stall_.back().item.stdIndex)) + " for " + std::to_string(request.tag));
    return DemoTextFrame(DemoHeader(msgid::kStallOwnOpenedOrAdded), {});
}

// The items still on the stall go back into the bag (the client has emptied the stall's list).
std::string DemoPlay::StallItemsBack() {
    std::string out;
    for (const StallItem& offered : stall_) out += IntoBag(offered.item);
    stall_.clear();
    return out;
}

std::string DemoPlay::ChestKey(const GateHeader& request, const std::string& body) {
    const auto chest = FindBagItem(request.recog);
    const auto key = FindBagItem(std::atoi(body.c_str()));
    if (chest == bag_.end() || key == bag_.end() || chest->stdIndex != kDemoChestItem) {
        Say("a chest key is refused");
        return DemoTextFrame(DemoHeader(msgid::kChestWheelClosed), {});
    }
    bag_.erase(key);
    chestSerial_ = request.recog;
    chestSpun_ = false;
    std::vector<std::vector<uint8_t>> records;
    prizeSerials_.clear();
    for (size_t i = 0; i < kPrizes.size(); ++i) {
        prizeSerials_.push_back(nextSerial_++);
        records.push_back(PrizeRecord(kPrizes[i], prizeSerials_.back(), i == 0 ? kCentreKind : 0));
    }
    Say("the chest opens");
    return DemoListFrame(DemoHeader(msgid::kChestWheelList), records) +
           DemoTextFrame(DemoHeader(msgid::kChestWheelPrize, prizeSerials_[1 + kChosenSlot], kSpinGold, kSpinGameGold), {}) +
           DemoTextFrame(DemoHeader(msgid::kChestWheelOpened), {});
}

std::string DemoPlay::ChestSpin() {
    if (prizeSerials_.empty()) return {};
    chestSpun_ = true;
    Say("the wheel spins");
    return {};
}

std::string DemoPlay::ChestPrize() {
    // No wheel open: the chest waiting for its prize is given back.
    if (prizeSerials_.empty()) return DemoTextFrame(DemoHeader(msgid::kChestWheelClosed), {});
    // The client takes the prize the wheel shows: the centre until a spin, then the one it stopped on.
    const size_t taken = chestSpun_ ? 1 + kChosenSlot : 0;
    const int stdIndex = kPrizes[taken];
    const BagItem prize{prizeSerials_[taken], stdIndex};
    if (const auto chest = FindBagItem(chestSerial_); chest != bag_.end()) bag_.erase(chest);
    prizeSerials_.clear();
    Say("the player takes " + text::GbkToUtf8(ItemName(stdIndex)) + " from the wheel");
    return DemoTextFrame(DemoHeader(msgid::kItemUseAccepted), {}) + IntoBag(prize);
}

}  // namespace vq::tools
