// The demo NPC's shop: its goods (the demo's standard items), buying, the sell price and selling at
// half the price, a storage that keeps items and gives them back, and the lost equipment he keeps.
#include <algorithm>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr size_t kStandardRecordBytes = 135;
// The name field is a length byte plus this many bytes, zero-padded, so the kind byte after it
// sits at offset 31 whatever the name's length.
constexpr size_t kNameBytes = 30;
// Where the standard record keeps the picture, the price and the stack limit.
constexpr size_t kPictureAt = 41;
constexpr size_t kKindColumn = 0;
// Goods are numbered from page times this, so with the single page 1 the first item on sale is
// number 12, not 0.
constexpr int32_t kGoodsPerPage = 12;
constexpr int32_t kShopPage = 1;
constexpr int32_t kBoughtSoldOut = 1, kBoughtNotEnoughGold = 3;

// stdIndex counts from 1 and is not range-checked here, so callers must pass an index that is in
// the item table.
int32_t Price(int stdIndex) { return DemoItems()[static_cast<size_t>(stdIndex - 1)].columns[DemoItem::kPriceColumn]; }

// What the elder pays for an item of the bag: half the price of one, for each of a stack's count.
int32_t SellPrice(int stdIndex, int32_t count) { return Price(stdIndex) / 2 * count; }

std::string Encoded(const std::vector<uint8_t>& bytes) {
    return GateSixBitEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Rebuilds a 32-bit number from two 16-bit halves, param low and tag high: param 1 with tag 2
// gives 131073. The high half is widened to unsigned before the shift so that its top bit cannot
// overflow a signed int.
int32_t Serial(const GateHeader& request) {
    return static_cast<int32_t>((request.param & 0xFFFF) | static_cast<uint32_t>(request.tag & 0xFFFF) << 16);
}

}  // namespace

// The 135-byte standard record of a demo item: its name, kind, picture and price.
std::vector<uint8_t> DemoStandardRecord(int stdIndex) {
    const DemoItem& item = DemoItems()[static_cast<size_t>(stdIndex - 1)];
    const std::string name = GbkText(item.name).substr(0, kNameBytes);
    ByteWriter record;
    record.U8(static_cast<uint8_t>(name.size()));
    record.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    record.Zeros(kNameBytes - name.size());
    record.U8(static_cast<uint8_t>(item.columns[kKindColumn]));
    // Each fill is the target offset minus the bytes written so far, here 41 - 32 = 9. The fields
    // must therefore be written in offset order: past its offset, the unsigned subtraction would
    // wrap to a huge count.
    record.Zeros(kPictureAt - record.Size());
    record.U16(static_cast<uint16_t>(DemoItemLooks(stdIndex)));
    record.Zeros(kDemoStandardPriceAt - record.Size());
    record.I32(Price(stdIndex));
    record.Zeros(kStandardRecordBytes - record.Size());
    return record.Take();
}

// An empty answer makes NpcLink send nothing at all; otherwise it puts the say text in front.
// Commands not matched here fall through to the drinking choices.
std::string DemoPlay::NpcChoice(const std::string& command) {
    if (command == "@buy") {
        std::string goods;
        // Records go out in stdIndex order, each encoded on its own and closed by "/". Buy relies
        // on this order to turn a position back into an item.
        for (int i = 1; i <= kDemoShopItemCount; ++i) goods += Encoded(DemoStandardRecord(i)) + "/";
        Say("the NPC shows its goods");
        return DemoTextFrame(DemoHeader(msgid::kGoodsList, npc_.id, kShopPage, kShopPage), goods);
    }
    if (command == "@sell") {
        Say("the NPC opens its sell window");
        return DemoTextFrame(DemoHeader(msgid::kSellOpen, npc_.id), {});
    }
    if (command == "@storage") {
        std::vector<std::vector<uint8_t>> records;
        for (const BagItem& item : stored_) records.push_back(DemoItemRecord(item.serial, item.stdIndex, item.count));
        Say("the NPC opens its storage");
        return DemoListFrame(DemoHeader(msgid::kStorageItems, npc_.id), records);
    }
    if (command == "@getback") return LostItems(1);
    return DrinkChoice(command);
}

std::string DemoPlay::Buy(const GateHeader& request) {
    // With 12 goods to a page, number 14 becomes index 2, which is stdIndex 3.
    const int32_t index = Serial(request) - kShopPage * kGoodsPerPage;
    if (index < 0 || index >= kDemoShopItemCount) return DemoTextFrame(DemoHeader(msgid::kBuyRefused, kBoughtSoldOut), {});
    const int stdIndex = index + 1;
    // A count of zero or less buys one.
    const int32_t count = std::max(1, request.series);
    // The whole purchase is checked before anything changes, so a refusal leaves gold, bag and
    // serials untouched.
    if (Price(stdIndex) * count > gold_) return DemoTextFrame(DemoHeader(msgid::kBuyRefused, kBoughtNotEnoughGold), {});
    std::string out;
    // Several of an item arrive as separate bag entries, each with its own serial, not as one
    // stack.
    for (int32_t i = 0; i < count; ++i) out += IntoBag({nextSerial_++, stdIndex});
    gold_ -= Price(stdIndex) * count;
    Say("buys " + std::to_string(count) + " of item " + std::to_string(stdIndex) + ", " + std::to_string(gold_) +
        " gold left");
    return out + DemoTextFrame(DemoHeader(msgid::kBought, gold_), {});
}

// The serial is looked up in both the bag and the storage first; each case then uses only the list
// it takes from.
std::string DemoPlay::ShopItemRequest(const GateHeader& request) {
    const int32_t serial = Serial(request);
    auto inBag = std::find_if(bag_.begin(), bag_.end(), [serial](const BagItem& item) { return item.serial == serial; });
    auto stored = std::find_if(stored_.begin(), stored_.end(), [serial](const BagItem& item) { return item.serial == serial; });
    switch (request.ident) {
        case reqid::kSellPriceQuery:
            // An unknown serial gets no reply here, while the other requests answer with a
            // refusal.
            if (inBag == bag_.end()) return {};
            return DemoTextFrame(DemoHeader(msgid::kSellPrice, SellPrice(inBag->stdIndex, inBag->count)), {});
        case reqid::kItemSell:
            if (inBag == bag_.end()) return DemoTextFrame(DemoHeader(msgid::kSellRefused), {});
        {
            // Copied out because the erase below invalidates inBag, and the board line still needs
            // the item's name.
            const int stdIndex = inBag->stdIndex;
            // Halving rounds down per piece before multiplying: three at price 25 pay 12 * 3 = 36.
            // The price query uses the same function, so the quote matches the payment.
            const int32_t paid = SellPrice(stdIndex, inBag->count);
            gold_ += paid;
            bag_.erase(inBag);
            Say("sells an item, the player has " + std::to_string(gold_) + " gold");
            return DemoTextFrame(DemoHeader(msgid::kSold, gold_), {}) +
                   BoardLine(npc_.name + GbkText(u8"买下了") + GbkText(DemoItems()[size_t(stdIndex) - 1].name) +
                             GbkText(u8"，付给你") + std::to_string(paid) + GbkText(u8"金币。"));
        }
        case reqid::kItemStore:
            if (inBag == bag_.end()) return DemoTextFrame(DemoHeader(msgid::kStoreRefused), {});
            // The copy keeps its serial and count, so the same serial later takes it back.
            stored_.push_back(*inBag);
            bag_.erase(inBag);
            Say("stores an item");
            return DemoTextFrame(DemoHeader(msgid::kStored), {});
        case reqid::kItemTakeBack: {
            if (stored == stored_.end()) return DemoTextFrame(DemoHeader(msgid::kTakeBackRefused), {});
            // Taken by value, since the iterator is dead after the erase while the serial is still
            // needed for the reply.
            const BagItem item = *stored;
            stored_.erase(stored);
            Say("takes an item back");
            return IntoBag(item) + DemoTextFrame(DemoHeader(msgid::kTakenBack, item.serial, 1), {});
        }
        default: return {};
    }
}

}  // namespace vq::tools
