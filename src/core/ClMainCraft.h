#pragma once
// The message area of the star and attribute windows (6035..6040), and their request (20174).
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TItemExtras;

class TCraftArea : public TMessageArea {
public:
    TCraftArea(const AreaContext& context, TItemExtras& items) : TMessageArea(context), items_(items) {}

    void ClientCraftMessage(const TMessageHeader& msg, const std::string& body);
    // Request 20174 with a code; Recog the serial of the slot the code names (0 for the service codes)
    // (ClMainAddstar.cpp).
    void SendAddstarItem(int32_t code);

private:
    void ClearCraftSlot(int32_t code);

    TItemExtras& items_;
};

}  // namespace vq
