// The game connection: the three gates in turn, request framing, the keep-alive answer, the receive
// loop that cuts frames for the decoder, the map-change wait and the resets between stages.
#include <exception>
#include <string>

#include "core/ClMainNet.h"

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainCraft.h"
#include "core/ClMainDrink.h"
#include "core/ClMainFeature.h"
#include "core/ClMainHero.h"
#include "core/ClMainNpc.h"
#include "core/ClMainSelChr.h"
#include "core/DebugLog.h"
#include "core/EdChat.h"
#include "core/HeaderCodec.h"
#include "core/IntroScn.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/notice/SighIconWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/BadInput.h"
#include "world/ClEvent.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShareDeal.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The longest frame a server sends: a 32-character header and a body of at most 20000 characters.
// Text that runs longer without a frame end is not a frame.
constexpr size_t kMaxFrameText = 64 * 1024;
// Received text waiting to be cut, including the frames kept back during a map change.
constexpr size_t kMaxReceivedText = 16 * 1024 * 1024;
// A map change whose player never finishes the action under way is completed after this long, so the
// frames behind it are decoded after all.
constexpr uint32_t kMapChangeHoldLimitMs = 5000;

// The sell window asks for a price once the item has lain there this long.
constexpr uint32_t kPriceQueryDelayMs = 500;

// The player's inner force and its inner-force and combo skills; the server sends them again in play.
void ForgetInnerForceAndCombos() {
    Character.InnerForceOn = false;
    Character.InnerForceLevel = 0;
    MagicLists.InnerMagicList.clear();
    MagicLists.ComboMagicList.clear();
    MagicLists.ComboChoices.clear();
}

uint16_t PortOf(int32_t port) { return port >= 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0; }

}  // namespace

FrameCut CutNextFrame(std::string_view text, size_t& pos, std::string_view& payload) {
    size_t open = text.find('#', pos);
    if (open == std::string_view::npos) return FrameCut::NoFrame;
    size_t close = text.find('!', open + 1);
    if (close == std::string_view::npos) {
        pos = open;
        return FrameCut::NoFrame;
    }
    payload = text.substr(open + 1, close - open - 1);
    pos = close + 1;
    return payload.empty() ? FrameCut::EmptyFrame : FrameCut::Frame;
}

void TfrmMain::InstallConnection() {
    CSocket.OnConnect = [this](TCustomWinSocket& socket) { CSocketConnect(socket); };
    CSocket.OnDisconnect = [this](TCustomWinSocket& socket) { CSocketDisconnect(socket); };
    CSocket.OnRead = [this](TCustomWinSocket& socket) { CSocketRead(socket); };
    CSocket.OnError = [this](TCustomWinSocket& socket, TErrorEvent kind, int& errorCode) {
        CSocketError(socket, kind, errorCode);
    };
    timer1_.SetOnTimer([this] { Timer1Timer(); });
    CmdTimer.SetOnTimer([this] { CmdTimerTimer(); });
    SelChrWaitTimer.SetOnTimer([this] { SelChrWaitTimerTimer(); });
    CloseTimer.SetOnTimer([this] { CloseTimerTimer(); });
    WaitMsgTimer.SetOnTimer([this] { WaitMsgTimerTimer(); });
}

void TfrmMain::SendFrame(const std::string& payload, int counterMode) {
    if (!SocketConnected()) return;
    std::string counter = counterMode == 2 ? std::to_string(frameCounter_ % 10) : std::to_string(frameCounter_);
    SocketWriteText("#" + counter + payload + "!");
    if (++frameCounter_ >= 110) frameCounter_ = 101;
}

void TfrmMain::SocketWriteText(const std::string& text) {
    int errorCode = 0;
    CSocket.Socket().WriteText(text, errorCode);
}

void TfrmMain::SendRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series) {
    std::string payload = EncodeHeader(BuildHeader(ident, recog, param, tag, series, Session));
    // The machine-identity answer is the one header request with a body.
    if (ident == reqid::kMachineIdentity) {
        payload += EncodeBodyText(
            MachineIdentityBody(IdentitySource, versionText_, engine::TEngZvImages::PowerOfTwoRule()));
    }
    SendFrame(payload, 1);
}

void TfrmMain::SetStageCommand(StageCommand command) {
    stageCommand_ = command;
    CmdTimer.SetEnabled(true);
}

// Closes the game socket ahead of a move to another gate.
void TfrmMain::CloseGameSocket() {
    CSocket.SetActive(false);
    CSocket.SetHost("");
    CSocket.SetPort(0);
}

void TfrmMain::OpenGameSocket(const std::string& address, int32_t port) {
    CSocket.SetAddress(address);
    CSocket.SetPort(PortOf(port));
    CSocket.SetActive(true);
}

void TfrmMain::CSocketConnect(TCustomWinSocket& socket) {
    switch (Conn.ConnStage) {
        case ConnectionStage::LoginGate:
            drawScreen_->SwitchScene(kSceneLogin);
            if (!setup_.tagArgument.empty()) {
                int errorCode = 0;
                socket.WriteText("<ZDq7>" + setup_.tagArgument, errorCode);
            }
            break;
        case ConnectionStage::SelectionGate:
            loginScene_->StartDoorOpening();
            SelChrWaitTimer.SetEnabled(true);
            break;
        case ConnectionStage::SelectionAfterPlay:
            CmdTimer.SetInterval(1);
            SetStageCommand(StageCommand::QueryCharacters);
            break;
        case ConnectionStage::GameGate:
            if (Conn.GateChangePending) {
                ResetForGameGate();
            } else {
                ClearBagSlots();
                drawScreen_->ClearMessageLists();
                drawScreen_->SwitchScene(kSceneLoginNotice);
            }
            SendGameGateLogin();
            break;
    }
    std::lock_guard<std::mutex> guard(receiveLock_);
    receiveBuffer_.clear();
    workBuffer_.clear();
    ++workGeneration_;
}

void TfrmMain::CSocketDisconnect(TCustomWinSocket& /*socket*/) {
    if (FrmDlg) FrmDlg->DLOGO->Visible = false;
    CloseTimer.SetEnabled(true);
    if (logoutPending_) {
        logoutPending_ = false;
        SetStageCommand(StageCommand::ToSelectionGate);
    }
}

void TfrmMain::CSocketError(TCustomWinSocket& socket, TErrorEvent /*kind*/, int& errorCode) {
    errorCode = 0;
    socket.Close();
}

void TfrmMain::CSocketRead(TCustomWinSocket& socket) {
    std::string text = SocketReadText(socket);
    if (size_t star = text.find('*'); star != std::string::npos) {
        text.erase(star, 1);
        int errorCode = 0;
        socket.WriteText("*", errorCode);
    }
    std::lock_guard<std::mutex> guard(receiveLock_);
    if (receiveBuffer_.size() + text.size() > kMaxReceivedText) {
        WriteDebugLog("CSocketRead: receive buffer overflow, text dropped");
        receiveBuffer_.clear();
        return;
    }
    receiveBuffer_ += text;
}

size_t TfrmMain::PendingReceiveText() const {
    std::lock_guard<std::mutex> guard(receiveLock_);
    return receiveBuffer_.size() + workBuffer_.size();
}

void TfrmMain::Timer1Timer() {
    if (receiveBusy_) return;
    receiveBusy_ = true;
    struct BusyReset {
        bool& busy;
        ~BusyReset() { busy = false; }
    } busyReset{receiveBusy_};
    {
        std::lock_guard<std::mutex> guard(receiveLock_);
        if (workBuffer_.size() + receiveBuffer_.size() > kMaxReceivedText) {
            WriteDebugLog("Timer1Timer: receive buffer overflow, text dropped");
            workBuffer_.clear();
        }
        workBuffer_ += receiveBuffer_;
        receiveBuffer_.clear();
    }
    CutReceivedFrames();
    ShowBonusPointButton();
    npcArea_->EndUnansweredHandOver();
    itemsArea_->ShowUnansweredHeroUses();
    drinkArea_->EndTurnedDownHolds();
    craftArea_->SendKeptStarOk();

    if (Merchant.PriceQueryPending && sys::TickMs() - Merchant.PriceQueryTick > kPriceQueryDelayMs) {
        Merchant.PriceQueryPending = false;
        if (Merchant.SellDlgMode == 0) {
            npcArea_->SendSellPriceQuery(Merchant.CurrentNpcId, Merchant.SellDlgItem);
        } else if (Merchant.SellDlgMode == 1) {
            npcArea_->SendRepairCostQuery(Merchant.CurrentNpcId, Merchant.SellDlgItem);
        }
    }
}

// Cuts the frames off the work buffer in order and decodes each. An incomplete frame waits for the
// rest; an empty frame ends this round.
void TfrmMain::CutReceivedFrames() {
    const uint32_t generation = workGeneration_;
    size_t pos = 0;
    struct Consumed {
        TfrmMain& form;
        const uint32_t& generation;
        size_t& pos;
        ~Consumed() {
            if (generation == form.workGeneration_) form.workBuffer_.erase(0, pos);
        }
    } consumed{*this, generation, pos};

    FrameCut cut = FrameCut::NoFrame;
    std::string_view payload;
    while (!Conn.MapChangeHeld && (cut = CutNextFrame(workBuffer_, pos, payload)) == FrameCut::Frame) {
        DecodePacket(std::string(payload));
        // A connect inside a handler's modal loop empties the buffers: nothing of the old text is left.
        if (generation != workGeneration_) return;
    }
    // What is left is one unfinished frame or text without any frame; beyond the longest frame it is
    // neither.
    if (!Conn.MapChangeHeld && cut == FrameCut::NoFrame && workBuffer_.size() - pos > kMaxFrameText) {
        WriteDebugLog("Timer1Timer: text without a frame end dropped");
        pos = workBuffer_.size();
    }
}

void TfrmMain::CmdTimerTimer() {
    CmdTimer.SetEnabled(false);
    CmdTimer.SetInterval(500);
    switch (stageCommand_) {
        case StageCommand::CloseSocket:
            CSocket.Socket().Close();
            break;
        case StageCommand::ToSelectionGate:
            ResetForSelection();
            drawScreen_->SwitchScene(kSceneSelectChr);
            Conn.ConnStage = ConnectionStage::SelectionAfterPlay;
            CSocket.SetActive(false);
            OpenGameSocket(Conn.SelGateAddress, Conn.SelGatePort);
            break;
        case StageCommand::QueryCharacters:
            selChrArea_->SendQueryChrList(0);
            break;
    }
}

void TfrmMain::SelChrWaitTimerTimer() {
    SelChrWaitTimer.SetEnabled(false);
    selChrArea_->SendQueryChrList(1);
}

void TfrmMain::CloseTimerTimer() {
    CloseTimer.SetEnabled(false);
    if (Conn.ConnStage != ConnectionStage::LoginGate || Conn.LoginSent) return;
    if (FrmDlg) FrmDlg->MessageBox().Show(GbkText(u8"服务器关闭或网络不稳定,请联系官方客服人员!!"), mbOK);
    FormClose();
}

void TfrmMain::HoldMapChange(const TMessageHeader& msg, const std::string& body) {
    HeldMapChangeHeader = msg;
    HeldMapChangeName = body;
    Conn.MapChangeHeld = true;
    mapChangeHeldTick_ = sys::TickMs();
    WaitMsgTimer.SetEnabled(true);
}

void TfrmMain::WaitMsgTimerTimer() {
    bool overdue = sys::TickMs() - mapChangeHeldTick_ >= kMapChangeHoldLimitMs;
    if (!overdue && (!Actors.PlayerActor || !Actors.PlayerActor->ActionDone())) return;
    WaitMsgTimer.SetEnabled(false);
    if (HeldMapChangeHeader.Ident != msgid::kMapChange) return;
    Conn.MapChangeHeld = false;
    Conn.MapChangePending = false;
    const TMessageHeader& msg = HeldMapChangeHeader;
    if (!TPlayScene::InCellRange(msg.Param, msg.Tag)) {
        ReportBadInput(BadInput::MapCellOutOfRange, "Map change to a cell outside the range dropped");
        return;
    }
    CloseNpcDialogs();
    ClearGroundItems();
    if (FrmDlg) {
        FrmDlg->Storage().Close();
        FrmDlg->SighIcon().Hide();
    }
    if (Actors.PlayerActor) Actors.PlayerActor->PlaceAt(msg.Param, msg.Tag);
    playScene_->SendMsg(msgid::kMapChange, 0, msg.Param, msg.Tag, msg.Series, 0, 0, HeldMapChangeName, 0);
    Walk.WalkTargetX = -1;
}

void TfrmMain::ConfirmLogout() {
    MsgBoxState.QuitQuestionOpen = true;
    const bool leave = FrmDlg && FrmDlg->MessageBox().Show(GbkText(u8"是否确认退出？"), mbOK | mbCancel) == mrOk;
    MsgBoxState.QuitQuestionOpen = false;
    if (leave) {
        SendRequest(reqid::kLogout, 0, 0, 0, 0);
        playScene_->ClearActors();
        ResetPlayWindows();
        logoutPending_ = true;
        SetStageCommand(StageCommand::CloseSocket);
    }
}

void TfrmMain::ClearGroundItems() { ItemTables.GroundItems.clear(); }

void TfrmMain::ResetPlayWindows() {
    drawScreen_->ClearPlayLists();
    if (FrmDlg) FrmDlg->ResetPlayWindows();
    SellOff.Reset();
    ChestWheel.Reset();
    ForgetInnerForceAndCombos();
    heroArea_->ResetForPlay();
    Actors.CompanionActor = nullptr;
    if (Form4) Form4->Hide();
    CloseNpcDialogs();
    ItemTables.CarriedItemActive = false;
    Bar.ComboReady = false;
    WorldInfo.BuffList.clear();
}

void TfrmMain::CloseNpcDialogs() {
    if (Merchant.NpcCellX == -1) return;
    if (FrmDlg) FrmDlg->CloseNpcDialogs();
    Merchant.NpcCellX = -1;
}

// What leaving play and changing game gate both reset: the play windows (the carried item with them),
// item uses, put-ons, ground drops, stack merges and NPC hand-overs waiting for an answer, the deal's
// and the wager's items and gold, ground items and events, the magic list, the walk target, the group,
// the guild's names, the blocked chat names and a map change under way. The player's items among them
// come back with the bag the server sends on entering play.
void TfrmMain::ResetPlayState() {
    ResetPlayWindows();
    ItemWaits.ItemInUse = TMovingItem{};
    ItemWaits.PendingEquipItem = TMovingItem{};
    ItemWaits.SupplyTakeOff = TMovingItem{};
    ItemWaits.EquipPendingFlag = 0;
    ItemWaits.DroppingItems.clear();
    ItemWaits.StackMerges.clear();
    Merchant.EndHandOvers();
    ResetTradeItems();
    ClearGroundItems();
    EventManager.ClearAll();
    MagicLists.MagicList.clear();
    Walk.WalkTargetX = -1;
    GroupGuild.GroupMembers.clear();
    Character.GuildName.clear();
    Character.GuildRankName.clear();
    Chat.BlackList.clear();
    Conn.MapChangePending = false;
    WaitMsgTimer.SetEnabled(false);
    Conn.MapChangeHeld = false;
}

void TfrmMain::ResetTradeItems() {
    Slots.DealOfferSlots.fill(TClientItem{});
    Slots.DealPeerSlots.fill(TClientItem{});
    DealState.DealWaitItem = TClientItem{};
    DealState.DealWaitTaken = false;
    DealState.DealChangeAnswers = {};
    Slots.ChallengeStakeSlots.fill(TClientItem{});
    Slots.ChallengePeerStakeSlots.fill(TClientItem{});
    ChallengeState.ChallengeWaitItem = TClientItem{};
    ChallengeState.ChallengeWaitTaken = false;
    ChallengeState.ChallengeChangeAnswers = {};
    DealState.DealOwnGold = 0;
    ChallengeState.ChallengeOwnGold = 0;
    ChallengeState.ChallengeOwnDiamonds = 0;
}

void TfrmMain::ResetForSelection() {
    try {
        ResetPlayState();
        drawScreen_->ChatTopSmall = 0;
        HitFlags.ClearForSelection();
        featureArea_->ResetForPlay();
        ItemTables.EquipSlots.fill(TClientItem{});
        Merchant.StorageItems.clear();
        ChestWheel.Reset();
        SellOff.Reset();
        ClearBagSlots();
        selectChrScene_->ResetSlots();
        playScene_->ClearActors();
        ClearGroundItems();
        playScene_->ClearOtherActors();
        Actors.Reset();
        World.Reset();
        Guards.Reset();
    } catch (const std::exception& e) {
        WriteDebugLog(std::string("ResetForSelection: ") + e.what());
    }
}

void TfrmMain::ResetForGameGate() {
    ResetPlayState();
    HitFlags.ClearForGameGate();
    ClearGroundItems();
    playScene_->ClearOtherActors();
}

}  // namespace vq
