// Casting the player's magics.
#include "core/ClMain.h"
#include "world/DrawScrn.h"

namespace vq {

void TfrmMain::SystemLine(const std::string& text) { drawScreen_->AddChatLine(text, 0xFFFFFFFFu, 0xFF000000u); }
void TfrmMain::CastPendingMagicKey() {}
void TfrmMain::CastMagic(int32_t, int32_t, const TClientMagic*) {}
void TfrmMain::EnsureSpellSupply(const TClientMagic&) {}

}  // namespace vq
