/*
 * Packs the character window's actions into single requests: item names and the bonus distribution
 * travel as bodies, serials, keys and points as header numbers.
 */
#include "core/ClMainCharRequests.h"

#include <array>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {

void TCharRequestsArea::SendItemCombine(const std::string& name, int32_t serial) {
    // The fixed parameter the server expects with a combination.
    constexpr int32_t kCombineParam = 4;
    link_.SendFrame(TextRequest(reqid::kItemCombine, serial, kCombineParam, name), 1);
}

void TCharRequestsArea::SendItemOnEquipped(const std::string& name, int32_t serial) {
    link_.SendFrame(TextRequest(reqid::kItemOnEquipped, serial, 0, name), 1);
}

void TCharRequestsArea::SendMagicKeySet(uint16_t magicId, uint8_t key) {
    link_.SendRequest(reqid::kMagicKeySet, magicId, key, 0, 0);
}

// The body is binary, not text, so the header is built here, session number included, and joined
// to the separately encoded 24 bytes. The points and the distribution are only read, never reset.
void TCharRequestsArea::SendBonusPoints() {
    const std::array<uint8_t, 24> body = BonusAbilityBytes(bonus_.BonusDistribution);
    link_.SendFrame(EncodeHeader(BuildHeader(reqid::kBonusPoints, bonus_.BonusPoints, 0, 0, 0, link_.SessionNumber())) +
                        EncodeBodyBytes(body),
                    1);
}

}  // namespace vq
