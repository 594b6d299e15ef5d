// The dialog form's routines of the NPC family: a say text into the NPC text window (or the quest
// window's slot), and the closing of every window the NPC opened.
#include "core/ClMain.h"
#include "core/ClMainNpc.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

constexpr int32_t kBagBesideNpcX = 440;
constexpr uint8_t kMissionListSlot = 255;

}  // namespace

void TFrmDlg::OpenNpcDialog(int32_t kind, int32_t x, int32_t y, const std::string& title, const std::string& text) {
    if (title == "QMission") {
        const uint8_t slot = Merchant.MissionTextSlot;
        if (slot == kMissionListSlot) {
            Merchant.MissionListText = text;
        } else if (slot < Merchant.MissionDetailTexts.size()) {
            Merchant.MissionDetailTexts[slot] = text;
        } else {
            Merchant.MissionDescText = text;
            return;
        }
        DWinMission->SetVisible(true);
        return;
    }
    merchant_->Open(kind, x, y, text);
    DHeroIcon->SetVisible(false);
    DItemBag->Left = kBagBesideNpcX;
    DItemBag->Top = 0;
}

// The registered NPC-bound windows close first: the text window (request 1991 when it was shown), and
// with them the goods menu, the sell dialog and the drinking invitation, which give their items back to
// the bag, and the drinking contest.
void TFrmDlg::CloseNpcDialogs() {
    windows_.CloseNpcBound();
    // The items handed to the NPC show again once its windows are gone; their answers still apply.
    if (frmMain) frmMain->NpcArea().ReleaseHandOvers();
    DItemBag->Left = 0;
    DItemBag->Top = 0;
    for (engine::TEngDWindow* window : {DWSellOffList, DWSellOff, DWiGetHero})
        window->SetVisible(false);
    HeroIcon().ShowAgain();
}

}  // namespace vq
