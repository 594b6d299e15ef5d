// The character window's requests: item combinations on the amulet slot, magic hot keys and the bonus
// points (the meridian and combo requests are in ClMainMeridian.cpp).
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {
void TfrmMain::SendItemCombine(const std::string& name, int32_t serial) {
    // The fixed parameter the server expects with a combination.
    constexpr int32_t kCombineParam = 4;
    SendItemRequest(reqid::kItemCombine, serial, kCombineParam, name);
}

void TfrmMain::SendItemOnEquipped(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kItemOnEquipped, serial, 0, name);
}

void TfrmMain::SendMagicKeySet(uint16_t magicId, uint8_t key) { SendRequest(reqid::kMagicKeySet, magicId, key, 0, 0); }

void TfrmMain::SendBonusPoints() {
    const std::array<uint8_t, 24> body = BonusAbilityBytes(Bonus.BonusDistribution);
    SendFrame(EncodeHeader(BuildHeader(reqid::kBonusPoints, Bonus.BonusPoints, 0, 0, 0, Session)) +
                  EncodeBodyBytes(body),
              1);
}

}  // namespace vq
