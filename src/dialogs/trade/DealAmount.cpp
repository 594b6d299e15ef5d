#include "dialogs/trade/DealAmount.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/HUtil32.h"
#include "world/ItemSlots.h"

namespace vq {

std::optional<int32_t> TypedAmount(std::string_view text) {
    std::string field, rest;
    SplitNextNumber(text, " ", field, rest);
    constexpr size_t kMaxDigits = 10;
    if (field.empty() || field.size() > kMaxDigits ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int64_t value = std::stoll(field);
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool GoldStakeAllowed(int32_t amount, int32_t stake, int32_t gold) {
    return amount > 0 && int64_t{stake} + gold >= amount;
}

std::optional<TClientItem> TakeWaitingItem(TClientItem& waiting, bool& taken) {
    taken = false;
    if (waiting.IsEmpty()) return std::nullopt;
    const TClientItem item = waiting;
    waiting = TClientItem{};
    return item;
}

void HollowWaitingItem(TClientItem& waiting, bool& taken, const TClientItem& item) {
    if (waiting.IsEmpty() || !SameItem(waiting, item)) return;
    waiting = TClientItem{};
    taken = true;
}

}  // namespace vq
