// The clicks of the bottom bar's buttons and of the notice icon: windows toggled, requests sent
// (some behind the shared request guard or a press pause), and the log-out and exit questions.

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainBarRequests.h"
#include "core/ClMainChat.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/quest/QuestWindow.h"
#include "dialogs/ranking/RankingWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/TickGuard.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"

namespace vq {

namespace {

// Ties the bar's buttons to member handlers through one table; the handlers switch windows locally
// or hand a request to the main form. Without a main form the request is skipped, while the local
// state changes around it still happen. Trade and guild requests share one guard tick, so either
// holds the other back for 3000 ms, whereas the shop and mount buttons each keep a press tick of
// their own. Handlers with work tied to opening toggle first and then look at the window's
// visibility.
constexpr uint32_t kRequestPauseMs = 3000;   // after a trade or guild request
constexpr uint32_t kShopPressPauseMs = 1000;
constexpr uint32_t kMountPressPauseMs = 1000;
constexpr int kStatePicture = 272;  // the state window's frame in the skin
constexpr int kStateWindowLeft = 424;
constexpr int kStateCloseLeft = 334;
constexpr int32_t kOpenOwnStall = 1;

// A guarded request may go out when the guard tick has passed; it then holds the guard.
bool TakeRequestGuard() { return Guards.RequestGuardTick.Take(sys::TickMs(), kRequestPauseMs); }

}  // namespace

// The buttons must exist before this runs, because each one is dereferenced without a check.
void TFrmDlg::BindBarButtons() {
    using Handler = void (TFrmDlg::*)(engine::TEngDConTrol*, int, int);
    // Two entries may name the same handler: DOption and DHelp both lead to DOptionClick.
    const std::pair<engine::TEngDButton*, Handler> clicks[] = {
        {DMyState, &TFrmDlg::DMyStateClick},
        {DMyBag, &TFrmDlg::DMyBagClick},
        {DMyMagic, &TFrmDlg::DMyMagicClick},
        {DOption, &TFrmDlg::DOptionClick},
        {DHelp, &TFrmDlg::DOptionClick},
        {DBotGroup, &TFrmDlg::DBotGroupClick},
        {DBotTrade, &TFrmDlg::DBotTradeClick},
        {DBotGuild, &TFrmDlg::DBotGuildClick},
        {DBotMemo, &TFrmDlg::DBotMemoClick},
        {DInternet, &TFrmDlg::DInternetClick},
        {DbtMessage, &TFrmDlg::DbtMessageClick},
        {CharacterSranking, &TFrmDlg::CharacterSrankingClick},
        {CallHero, &TFrmDlg::CallHeroClick},
        {DCallFHero, &TFrmDlg::DCallFHeroClick},
        {HeroState, &TFrmDlg::HeroStateClick},
        {HeroPackage, &TFrmDlg::HeroPackageClick},
        {DBotLogout, &TFrmDlg::DBotLogoutClick},
        {DBotExit, &TFrmDlg::DBotExitClick},
        {DChgGamePwdClose, &TFrmDlg::DChgGamePwdCloseClick},
    };
    for (const auto& [button, click] : clicks) {
        // The table is local and gone after binding, so the closure keeps its own copy of the
        // member pointer instead of a reference into it.
        button->OnClick = [this, handler = click](engine::TEngDConTrol* sender, int x, int y) {
            (this->*handler)(sender, x, y);
        };
    }
}

void TFrmDlg::DMyStateClick(engine::TEngDConTrol*, int, int) {
    // The frame is swapped only when the skin library is there and holds it; otherwise the window
    // keeps its present picture.
    if (imageLibraries_.S && imageLibraries_.S->ImageAt(kStatePicture)) {
        DStateWin->UseLibraryImage(imageLibraries_.S, kStatePicture);
    }
    DStateWin->Left = kStateWindowLeft;
    DCloseState->Left = kStateCloseLeft;
    // The page goes back to 0 before the toggle, so the window opens on its first page.
    StateWindow().StatePage = 0;
    StateWindow().ToggleStateWindow();
}

void TFrmDlg::DMyBagClick(engine::TEngDConTrol*, int, int) {
    ToggleItemBag();
}

void TFrmDlg::DMyMagicClick(engine::TEngDConTrol*, int, int) {
    ToggleWindow(DWinMagic);
}

void TFrmDlg::DOptionClick(engine::TEngDConTrol*, int, int) {
    // The local stall name is emptied after the request, whether or not a main form was there to
    // send it.
    if (frmMain) frmMain->BarRequestsArea().SendStallSetup(kOpenOwnStall);
    Bar.OwnStallName.clear();
}

void TFrmDlg::DBotGroupClick(engine::TEngDConTrol*, int, int) {
    ToggleWindow(DGroupDlg);
}

void TFrmDlg::DBotTradeClick(engine::TEngDConTrol*, int, int) {
    // The guard is taken before the main form is checked, so a press uses up the pause even when
    // nothing is sent.
    if (TakeRequestGuard() && frmMain) frmMain->BarRequestsArea().SendDealRequest();
}

void TFrmDlg::DBotGuildClick(engine::TEngDConTrol*, int, int) {
    // Closing needs no request and leaves the guard alone; only opening is paced. The window is
    // not shown here, only asked for.
    if (DGuildDlg->Visible) {
        DGuildDlg->SetVisible(false);
        return;
    }
    if (TakeRequestGuard() && frmMain) frmMain->BarRequestsArea().SendGuildOpen();
}

void TFrmDlg::DBotMemoClick(engine::TEngDConTrol*, int, int) {
    const uint32_t now = sys::TickMs();
    // An ignored press does not renew the pause. The bound is inclusive: a press 1000 ms after the
    // last is still dropped, one at 1001 ms counts.
    if (ShopPressTick.Since(now) <= kShopPressPauseMs) return;
    ToggleWindow(DShop);
    ShopPressTick.Mark(now);
    // Opening shows the first category; either way nothing stays selected.
    if (DShop->Visible && DShopDecorate->OnClick) DShopDecorate->OnClick(DShopDecorate, 0, 0);
    ShopWindow().ResetSelection();
}

void TFrmDlg::DInternetClick(engine::TEngDConTrol*, int, int) {
    if (frmMain) frmMain->BarRequestsArea().SendQuestNoticeRead();
    Bar.QuestNoticeTitle.clear();
    // Each line is emptied in place, so the container keeps its number of entries.
    for (std::string& line : Bar.QuestNoticeTexts) line.clear();
    Bar.QuestNoticeFlags.fill(false);
    Bar.QuestNoticeFlag = false;
    Quest().ClearQuestTexts();
}

void TFrmDlg::DbtMessageClick(engine::TEngDConTrol*, int, int) {
    const uint32_t now = sys::TickMs();
    // Here exactly 1000 ms is enough, unlike at the shop button.
    if (MountPressTick.Since(now) < kMountPressPauseMs) return;
    MountPressTick.Mark(now);
    // The command is chosen from the player's current mount: a nonzero MountCode sends the
    // dismount line, zero or no player the riding line. MountCode itself is not changed here.
    const bool mounted = Actors.PlayerActor && Actors.PlayerActor->MountCode != 0;
    if (frmMain) frmMain->ChatArea().SendChatLine(GbkText(mounted ? u8"@下马" : u8"@骑马"));
}

void TFrmDlg::CharacterSrankingClick(engine::TEngDConTrol*, int, int) { Ranking().Toggle(); }

void TFrmDlg::CallHeroClick(engine::TEngDConTrol*, int, int) {
    Guards.HeroCallMark = false;
    if (frmMain) frmMain->BarRequestsArea().SendCallHero(Bar.CallHeroFlag);
    DWRightBut->SetVisible(false);
}

void TFrmDlg::DCallFHeroClick(engine::TEngDConTrol*, int, int) {
    // The deputy request goes out only while the same flag that CallHeroClick sends along is set.
    if (Bar.CallHeroFlag && frmMain) frmMain->BarRequestsArea().SendCallDeputyHero();
}

void TFrmDlg::HeroStateClick(engine::TEngDConTrol*, int, int) {
    if (Actors.CompanionActor) ToggleWindow(DStateHero);
}

void TFrmDlg::HeroPackageClick(engine::TEngDConTrol*, int, int) {
    if (!Actors.CompanionActor) return;
    ToggleWindow(DHeroItemBag);
    // Tidying runs only when the toggle has opened the bag, not when it has closed it.
    if (DHeroItemBag->Visible) TidyHeroBag();
}

void TFrmDlg::DBotLogoutClick(engine::TEngDConTrol*, int, int) {
    // The combat ticks are cleared before the question is put, so they are gone whatever the
    // answer.
    Input.ClearCombatTicks();
    if (frmMain) frmMain->ConfirmLogout();
}

void TFrmDlg::DBotExitClick(engine::TEngDConTrol*, int, int) {
    Input.ClearCombatTicks();
    if (frmMain) frmMain->ConfirmExitGame();
}

void TFrmDlg::DChgGamePwdCloseClick(engine::TEngDConTrol*, int, int) { DChgGamePwd->SetVisible(false); }

}  // namespace vq
