/*
 * Decodes the shop, consignment and chest records of the server by fixed byte offsets. The shop
 * entry keeps a zero-filled copy of its bytes and cuts its texts out of it at each call. The other
 * two records are decoded once into plain fields, their items through one shared helper.
 */
#include "world/MShareMarket.h"

#include <algorithm>
#include <bit>

#include "platform/bytes/LittleEndian.h"

namespace vq {
namespace {

constexpr size_t kDescriptionAt = 135, kDescriptionMax = 201;
constexpr size_t kOldPriceAt = 350, kOldPriceMax = 20;

// Each name takes a length byte and 14 bytes, so the buyer starts at 15 and the time at 30; ten
// items of 396 bytes from 42 end at the state byte, 4002.
constexpr size_t kSellerAt = 0, kBuyerAt = 15, kDealNameMax = 14;
constexpr size_t kSubmitTimeAt = 30, kGameGoldAt = 38, kOfferItemsAt = 42, kOfferStateAt = 4002;

constexpr size_t kBoxsAmountAt = 4, kBoxsKindAt = 8, kBoxsSpinsAt = 44, kBoxsItemAt = 48;

// The client item at `at`; bytes the record lacks read as zeros.
TClientItem ItemAt(const bytes::ByteReader& r, size_t at) {
    std::array<uint8_t, kClientItemSize> item{};
    r.Copy(at, item.data(), item.size());
    return TClientItem::FromBytes(item);
}

}  // namespace

TShopItemInfo TShopItemInfo::FromBytes(std::span<const uint8_t> bytes) {
    TShopItemInfo info;
    bytes::ByteReader(bytes).Copy(0, info.bytes_.data(), info.bytes_.size());
    // Reads the padded copy, not the input: first() requires that many bytes to exist, and a short
    // input may lack them.
    info.std_ = TStandardItem::FromBytes(std::span(info.bytes_).first(kStandardItemSize));
    return info;
}

std::string TShopItemInfo::Description() const {
    const auto* from = bytes_.data() + kDescriptionAt;
    const auto* end = std::find(from, from + kDescriptionMax, uint8_t{0});
    return std::string(from, end);
}

std::string TShopItemInfo::OldPrice() const {
    return bytes::ByteReader(bytes_).ShortString(kOldPriceAt, kOldPriceMax);
}

TClientDealOffInfo TClientDealOffInfo::FromBytes(std::span<const uint8_t> bytes) {
    const bytes::ByteReader r(bytes);
    TClientDealOffInfo info;
    info.SellerName = r.ShortString(kSellerAt, kDealNameMax);
    info.BuyerName = r.ShortString(kBuyerAt, kDealNameMax);
    // The double lies in eight bytes, low half first; its bits are reassembled and reinterpreted,
    // not converted as an integer.
    const uint64_t time = static_cast<uint64_t>(r.U32(kSubmitTimeAt)) | static_cast<uint64_t>(r.U32(kSubmitTimeAt + 4)) << 32;
    info.SubmitTime = std::bit_cast<double>(time);
    info.GameGoldAmount = r.I32(kGameGoldAt);
    for (size_t i = 0; i < kDealOffItemCount; ++i) info.OfferItems[i] = ItemAt(r, kOfferItemsAt + i * kClientItemSize);
    info.OfferState = r.U8(kOfferStateAt);
    return info;
}

TBoxsInfo TBoxsInfo::FromBytes(std::span<const uint8_t> bytes) {
    const bytes::ByteReader r(bytes);
    TBoxsInfo info;
    info.Amount = r.I32(kBoxsAmountAt);
    info.Kind = r.I32(kBoxsKindAt);
    info.SpinLimit = r.I32(kBoxsSpinsAt);
    info.Item = ItemAt(r, kBoxsItemAt);
    return info;
}

}  // namespace vq
