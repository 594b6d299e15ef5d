#pragma once
// The character window's requests: item combinations on the amulet slot, magic hot keys and the bonus
// points (the meridian and combo requests are in the meridian area).
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TBonusState;

class TCharRequestsArea : public TMessageArea {
public:
    TCharRequestsArea(const AreaContext& context, const TBonusState& bonus) : TMessageArea(context), bonus_(bonus) {}

    // An item combined with the item of the amulet slot (5061), or laid on it (20060).
    void SendItemCombine(const std::string& name, int32_t serial);
    void SendItemOnEquipped(const std::string& name, int32_t serial);
    // A magic's hot key ("1".."8", "E".."L", 0 for none).
    void SendMagicKeySet(uint16_t magicId, uint8_t key);
    // The bonus points left and the distribution made.
    void SendBonusPoints();

private:
    const TBonusState& bonus_;
};

}  // namespace vq
