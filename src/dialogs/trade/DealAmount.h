#pragma once
// What the deal, the wager and the consignment share: the amounts a player types into their prompts
// and the checks they pass before a request goes out, and the own item waiting for the server's answer.
#include <cstdint>
#include <optional>
#include <string_view>

#include "world/MShareItems.h"

namespace vq {

// The bag's gold carried by the mouse, and the deal's own gold (the carried indexes of gold).
inline constexpr int32_t kCarriedBagGold = -98, kCarriedDealGold = -97;

// The first blank-separated number of the typed text: digits only and within 32 bits (signed), else
// nothing.
std::optional<int32_t> TypedAmount(std::string_view text);
// A new stake of gold `amount`: above 0 and not above the stake already up plus the player's gold
// (summed without overflow).
bool GoldStakeAllowed(int32_t amount, int32_t stake, int32_t gold);

// The waiting item, the record left empty (and no longer waiting); nothing when none waits or the
// server took it meanwhile.
std::optional<TClientItem> TakeWaitingItem(TClientItem& waiting, bool& taken);
// The server took `item`: a record waiting with it is left empty but waits on for its answer.
void HollowWaitingItem(TClientItem& waiting, bool& taken, const TClientItem& item);

}  // namespace vq
