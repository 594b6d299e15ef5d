// The clicks of the bottom bar's buttons and of the notice icon: windows toggled, requests sent
// (some behind the shared request guard or a press pause), and the log-out and exit questions.
#include "dialogs/hud/BottomBarWindow.h"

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
#include "dialogs/hero/HeroBagWindow.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"

namespace vq {

namespace {

// Trade and guild requests share one guard, so a trade request also holds back a guild request
// made 2000 ms later. The shop and mount pauses each have their own tick.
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

void TBottomBarWindow::BindBarButtons() {
    TFrmDlg& f = form_;
    using Handler = void (TBottomBarWindow::*)();
    // One row ties a button to its click method, which must take no arguments and return nothing.
    // DOption and DHelp share a method.
    const std::pair<engine::TEngDButton*, Handler> clicks[] = {
        {f.DMyState, &TBottomBarWindow::DMyStateClick},
        {f.DMyBag, &TBottomBarWindow::DMyBagClick},
        {f.DMyMagic, &TBottomBarWindow::DMyMagicClick},
        {f.DOption, &TBottomBarWindow::DOptionClick},
        {f.DHelp, &TBottomBarWindow::DOptionClick},
        {f.DBotGroup, &TBottomBarWindow::DBotGroupClick},
        {f.DBotTrade, &TBottomBarWindow::DBotTradeClick},
        {f.DBotGuild, &TBottomBarWindow::DBotGuildClick},
        {f.DBotMemo, &TBottomBarWindow::DBotMemoClick},
        {f.DInternet, &TBottomBarWindow::DInternetClick},
        {f.DbtMessage, &TBottomBarWindow::DbtMessageClick},
        {f.CharacterSranking, &TBottomBarWindow::CharacterSrankingClick},
        {f.CallHero, &TBottomBarWindow::CallHeroClick},
        {f.DCallFHero, &TBottomBarWindow::DCallFHeroClick},
        {f.HeroState, &TBottomBarWindow::HeroStateClick},
        {f.HeroPackage, &TBottomBarWindow::HeroPackageClick},
        {f.DBotLogout, &TBottomBarWindow::DBotLogoutClick},
        {f.DBotExit, &TBottomBarWindow::DBotExitClick},
        {f.DChgGamePwdClose, &TBottomBarWindow::DChgGamePwdCloseClick},
    };
    for (const auto& [button, click] : clicks) {
        // The method pointer is copied into the handler because the table is local and gone once
        // binding ends.
        button->OnClick = [this, handler = click](engine::TEngDConTrol*, int, int) { (this->*handler)(); };
    }
}

void TBottomBarWindow::DMyStateClick() {
    TFrmDlg& f = form_;
    engine::TEngZvImages* skin = f.Libraries().S;
    // The frame is changed only when the skin really has the picture; otherwise the window keeps
    // the one it has.
    if (skin && skin->ImageAt(kStatePicture)) f.DStateWin->UseLibraryImage(skin, kStatePicture);
    f.DStateWin->Left = kStateWindowLeft;
    f.DCloseState->Left = kStateCloseLeft;
    // The page is set before the toggle, so a click that opens the window shows page 0. Page and
    // left positions are also reset by a click that closes it.
    f.StateWindow().StatePage = 0;
    f.StateWindow().ToggleStateWindow();
}

void TBottomBarWindow::DMyBagClick() {
    form_.ToggleItemBag();
}

void TBottomBarWindow::DMyMagicClick() {
    form_.ToggleWindow(form_.DWinMagic);
}

void TBottomBarWindow::DOptionClick() {
    if (frmMain) frmMain->BarRequestsArea().SendStallSetup(kOpenOwnStall);
    // The name is cleared after the send, and even when there is no main form to send through.
    Bar.OwnStallName.clear();
}

void TBottomBarWindow::DBotGroupClick() {
    form_.ToggleWindow(form_.DGroupDlg);
}

void TBottomBarWindow::DBotTradeClick() {
    // The guard is tested first, so a press with no main form still takes it and starts the pause.
    if (TakeRequestGuard() && frmMain) frmMain->BarRequestsArea().SendDealRequest();
}

void TBottomBarWindow::DBotGuildClick() {
    // Closing needs no request, so it comes before the guard and works during the pause. Opening
    // only sends the request; the window is not shown here.
    if (form_.DGuildDlg->Visible) {
        form_.DGuildDlg->SetVisible(false);
        return;
    }
    if (TakeRequestGuard() && frmMain) frmMain->BarRequestsArea().SendGuildOpen();
}

void TBottomBarWindow::DBotMemoClick() {
    const uint32_t now = sys::TickMs();
    // The pause must be exceeded: after a press at tick 5000, one at 6000 is ignored and one at
    // 6001 counts. An ignored press does not mark the tick, so repeated clicking does not lengthen
    // the pause.
    if (ShopPressTick.Since(now) <= kShopPressPauseMs) return;
    TFrmDlg& f = form_;
    f.ToggleWindow(f.DShop);
    ShopPressTick.Mark(now);
    // Opening shows the first category; either way nothing stays selected.
    if (f.DShop->Visible && f.DShopDecorate->OnClick) f.DShopDecorate->OnClick(f.DShopDecorate, 0, 0);
    f.ShopWindow().ResetSelection();
}

void TBottomBarWindow::DInternetClick() {
    // The notice is reported as read, then its local copy is emptied. The texts are cleared one by
    // one, which keeps the number of entries, and the quest window drops its own texts last.
    if (frmMain) frmMain->BarRequestsArea().SendQuestNoticeRead();
    Bar.QuestNoticeTitle.clear();
    for (std::string& line : Bar.QuestNoticeTexts) line.clear();
    Bar.QuestNoticeFlags.fill(false);
    Bar.QuestNoticeFlag = false;
    form_.Quest().ClearQuestTexts();
}

void TBottomBarWindow::DbtMessageClick() {
    const uint32_t now = sys::TickMs();
    // Unlike the shop's pause, exactly 1000 ms is enough here.
    if (MountPressTick.Since(now) < kMountPressPauseMs) return;
    MountPressTick.Mark(now);
    // The direction comes from the actor's present state and not from the last press. With
    // MountCode 0, or with no player actor, the mounting command is sent; any other code sends the
    // dismounting one. Both travel as ordinary chat lines.
    const bool mounted = Actors.PlayerActor && Actors.PlayerActor->MountCode != 0;
    if (frmMain) frmMain->ChatArea().SendChatLine(GbkText(mounted ? u8"@下马" : u8"@骑马"));
}

void TBottomBarWindow::CharacterSrankingClick() { form_.Ranking().Toggle(); }

void TBottomBarWindow::CallHeroClick() {
    // Dropping the mark and hiding the button window do not depend on the send. CallHeroFlag is
    // passed on as it stands and is not changed here.
    Guards.HeroCallMark = false;
    if (frmMain) frmMain->BarRequestsArea().SendCallHero(Bar.CallHeroFlag);
    form_.DWRightBut->SetVisible(false);
}

void TBottomBarWindow::DCallFHeroClick() {
    // Without CallHeroFlag the click does nothing and gives no message.
    if (Bar.CallHeroFlag && frmMain) frmMain->BarRequestsArea().SendCallDeputyHero();
}

void TBottomBarWindow::HeroStateClick() {
    // With no companion the click is ignored altogether, so it does not close a window that is
    // still open either.
    if (!Actors.CompanionActor) return;
    form_.ToggleWindow(form_.DStateHero);
}

void TBottomBarWindow::HeroPackageClick() {
    if (!Actors.CompanionActor) return;
    form_.ToggleWindow(form_.DHeroItemBag);
    // After the toggle, Visible tells whether this click opened the bag. Tidying and fitting on
    // the screen are done only then, not on closing.
    if (!form_.DHeroItemBag->Visible) return;
    TidyHeroBag();
    form_.HeroBag().FitOnScreen();
}

void TBottomBarWindow::DBotLogoutClick() {
    // Cleared before the question is asked, so the combat ticks are gone even if the player
    // decides to stay.
    Input.ClearCombatTicks();
    if (frmMain) frmMain->ConfirmLogout();
}

void TBottomBarWindow::DBotExitClick() {
    // As with logging out, the ticks are cleared whatever the answer to the question.
    Input.ClearCombatTicks();
    if (frmMain) frmMain->ConfirmExitGame();
}

void TBottomBarWindow::DChgGamePwdCloseClick() { form_.DChgGamePwd->SetVisible(false); }

}  // namespace vq
