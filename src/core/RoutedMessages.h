#pragma once
// The message identifiers the main switch routes, for the programs that feed it every kind of message.
#include <cstdint>
#include <vector>

namespace vq {

// Every message identifier with an arm of its own in the main switch, in increasing order.
std::vector<uint16_t> RoutedMessageIdents();

}  // namespace vq
