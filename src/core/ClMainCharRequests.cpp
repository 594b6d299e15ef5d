// The character window's requests: item combinations on the amulet slot, magic hot keys, meridians,
// the combo order and the bonus points.
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {
namespace {

bool MeridianInRange(int32_t meridian) {
    return meridian >= 0 && meridian < static_cast<int32_t>(TCharacterState::kMeridianCount);
}
bool StepInRange(int32_t value) { return value >= 1 && value <= static_cast<int32_t>(TCharacterState::kMaxStage); }

}  // namespace

void TfrmMain::SendItemCombine(const std::string& name, int32_t serial) {
    // The fixed parameter the server expects with a combination.
    constexpr int32_t kCombineParam = 4;
    SendItemRequest(reqid::kItemCombine, serial, kCombineParam, name);
}

void TfrmMain::SendItemOnEquipped(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kItemOnEquipped, serial, 0, name);
}

void TfrmMain::SendMagicKeySet(uint16_t magicId, uint8_t key) { SendRequest(reqid::kMagicKeySet, magicId, key, 0, 0); }

void TfrmMain::SendOpenPulseQuery(int32_t meridian, int32_t acupoint) {
    if (!MeridianInRange(meridian) || !StepInRange(acupoint)) return;
    SendRequest(reqid::kOpenPulseQuery, meridian, acupoint, 0, 0);
}

void TfrmMain::SendRushPulse(int32_t meridian, int32_t stage) {
    if (!MeridianInRange(meridian) || !StepInRange(stage)) return;
    if (Character.OpenAcupoints(static_cast<size_t>(meridian)) <= 4) {
        if (FrmDlg) FrmDlg->OpenNpcDialog(0, 0, 0, "", GbkText(u8"经络未通！！！"));
        return;
    }
    SendRequest(reqid::kRushPulse, meridian, stage, 0, 0);
}

void TfrmMain::SendSetBatterOrder() {
    const auto& order = Character.ComboOrder;
    SendRequest(reqid::kSetBatterOrder, 0, order[0], order[1], order[2]);
}

void TfrmMain::SendBonusPoints() {
    const std::array<uint8_t, 24> body = BonusAbilityBytes(Bonus.BonusDistribution);
    SendFrame(EncodeHeader(BuildHeader(reqid::kBonusPoints, Bonus.BonusPoints, 0, 0, 0, Session)) +
                  EncodeBodyBytes(body),
              1);
}

}  // namespace vq
