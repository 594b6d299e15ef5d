// The message area of the drinking game and brewing: wine handed to an NPC through the sell dialog,
// the contest and the invitation with their texts, hands and drinks, the brewing desk, and the
// drinking values of the player and the hero; and the requests of those windows.
#include <algorithm>
#include <span>
#include <string>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainDrink.h"
#include "core/ClMainItems.h"
#include "core/ClMainNpc.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareDrink.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

constexpr uint8_t kWineSellMode = 3;
constexpr int32_t kContestWindow = 1, kInvitationWindow = 2;
constexpr int32_t kLowerText = 2;
constexpr size_t kNpcNameMax = 64;

// An NPC name the server sends without the six-bit code: control characters dropped, at most
// kNpcNameMax bytes of whole characters.
std::string PlainNpcName(const std::string& body) {
    std::string name;
    for (char c : body)
        if (static_cast<uint8_t>(c) >= 0x20 && c != 0x7F) name.push_back(c);
    return text::GbkSafeCut(name, kNpcNameMax);
}

uint8_t LowByte(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }
uint16_t Low16(int32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }

// 20137 and 20139: the drinking values of an actor's ability block.
void SetDrinkValues(TActor& actor, const TMessageHeader& msg, const std::string& body) {
    TActorAbility& a = actor.Abil;
    if (msg.Recog >= 0) a.LiquorProgress = Low16(msg.Recog);
    a.LiquorCapacity = Low16(msg.Param);
    a.Drunkenness = Low16(msg.Tag);
    a.DrinkValue = Low16(msg.Series);
    const std::string fifth = DecodeBodyText(body);
    const int32_t value = StrToIntSafe(fifth, -1);
    if (!fifth.empty() && value >= 0) a.DrinkValueMax = Low16(value);
}

bool BrewModeValid(int32_t mode) { return mode == 0 || mode == 1; }

}  // namespace

void TDrinkArea::ClientDrinkMessage(const TMessageHeader& msg, const std::string& body) {
    TDrinkState& d = drink_;
    TFrmDlg* dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kWineHandOver:
            if (dialogs) dialogs->CloseSellDialog();
            merchant_.CurrentNpcId = msg.Recog;
            merchant_.SellDlgMode = kWineSellMode;
            if (dialogs) dialogs->OpenSellDialog();
            return;
        case msgid::kWineAccepted:
            merchant_.NpcReplyTick.Release(sys::TickMs());
            form_.NpcArea().HandOverTaken(reqid::kOfferWine);
            if (dialogs) {
                dialogs->CloseNpcDialogs();
                dialogs->DItemBag->SetVisible(false);
            }
            return;
        case msgid::kWineRefused:
            merchant_.NpcReplyTick.Release(sys::TickMs());
            // The refused wine goes back into the bag (in place when the server has resent it).
            form_.NpcArea().HandOverRefused(reqid::kOfferWine);
            if (dialogs) dialogs->MessageBox().Show(GbkText(u8"你给我的酒在哪呢？"), mbOK);
            return;
        case msgid::kDrinkText:
            ShowDrinkText(msg.Recog, msg.Param, DecodeBodyText(body));
            return;
        case msgid::kDrinkWindow:
            if (dialogs) dialogs->CloseNpcDialogs();
            d.DrinkAnimKind = 0;
            if (dialogs && msg.Tag == kContestWindow) dialogs->PlayDrink().Open();
            if (dialogs && msg.Tag == kInvitationWindow) dialogs->PleaseDrink().Open();
            d.DrinkNpcLook = LowByte(msg.Series);
            d.DrinkAnimFrame = 0;
            d.DrinkNpcName = PlainNpcName(body);
            return;
        case msgid::kFistOutcome:
            d.DrinkPlayerHand = LowByte(msg.Recog);
            d.DrinkNpcHand = LowByte(msg.Tag);
            d.DrinkRoundResult = LowByte(msg.Series);
            if (d.DrinkRoundResult == 2) d.DrinkJarPickEnabled = false;
            // A won throw waits for its drink with the hands locked: the player picks its jar, also
            // when a jar was picked and named before the verdict came.
            if (d.DrinkRoundResult == 0) {
                d.DrinkWinSettled = false;
                d.DrinkJarPickEnabled = true;
            }
            // A verdict ends the roulette of the verdict before it: the server has gone on to the newer
            // throw, so the roulette names no drinker, and its jar stays on the table.
            if (d.DrinkRouletteRunning) {
                d.DrinkRouletteRunning = false;
                const auto at = std::upper_bound(d.DrinkJarsLeft.begin(), d.DrinkJarsLeft.end(), d.DrinkRouletteTarget);
                d.DrinkJarsLeft.insert(at, d.DrinkRouletteTarget);
            }
            d.DrinkSlide = d.DrinkSlideHold = 0;
            d.DrinkResultShowing = true;
            if (dialogs) dialogs->PlayDrink().ShowPlayDrinkImg(true);
            return;
        case msgid::kDrinkTurn:
            if (d.DrinkRoundResult == 0) d.DrinkWinSettled = true;
            if (msg.Param == 1) d.DrinkContestOver = true;
            d.DrinkLevelPending = {LowByte(msg.Tag), LowByte(msg.Series)};
            d.DrinkAnimKind = msg.Recog == 0 ? 2 : 1;
            d.DrinkAnimFrame = 0;
            d.DrinkJarPickEnabled = false;
            return;
        case msgid::kDrinkEnd:
            if (dialogs) {
                dialogs->PlayDrink().Close();
                dialogs->PleaseDrink().Close();
            }
            return;
        case msgid::kDrinkInvitationAccepted:
            // The answer to the waiting 20088: the two wines it sent are drunk, wherever they show (a bag
            // list may have put them back into the bag); a wine laid since stays.
            form_.ItemsArea().ForgetSpent(items_.OfferedWinesSent.Answered());
            d.DrinkAnimKind = 1;
            return;
        case msgid::kBrewOpen:
            if (!BrewModeValid(msg.Param) || body.empty()) return;
            d.BrewMode = LowByte(msg.Param);
            // The desk shows the slots of its mode only: what lies in the other mode's goes back to the
            // bag, also what a waiting 20104 sent (its answer still spends it there).
            ReturnHidden(d.BrewMode == 1 ? std::span<TClientItem>(items_.WineSlots) : items_.MedicinalSlots);
            d.DrinkNpcName = PlainNpcName(body);
            if (dialogs) dialogs->MakeWineDesk().Open();
            return;
        case msgid::kBrewDone:
        case msgid::kBrewFailed:
            // The answer to the waiting 20104: the ingredients it sent are used up either way, whichever
            // mode's slots hold them (or the bag a bag list put them in); the desk closes and gives back
            // what it did not send.
            if (!BrewModeValid(msg.Param)) return;
            form_.ItemsArea().ForgetSpent(items_.BrewSent.Answered());
            if (dialogs) dialogs->MakeWineDesk().Finish();
            return;
        case msgid::kDrinkValues:
            if (actors_.PlayerActor) SetDrinkValues(*actors_.PlayerActor, msg, body);
            return;
        case msgid::kHeroDrinkValues:
            if (actors_.CompanionActor) SetDrinkValues(*actors_.CompanionActor, msg, body);
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

void TDrinkArea::ReturnHidden(std::span<TClientItem> slots) {
    if (HoldsSent(slots, items_.BrewSent.HeldItems())) items_.BrewSent.Release();
    ReturnToBag(slots);
}

void TDrinkArea::ShowDrinkText(int32_t npcId, int32_t kind, const std::string& text) {
    merchant_.CurrentNpcId = npcId;
    if (TFrmDlg* dialogs = Dialogs()) dialogs->PlayDrink().Texts().SetDrinkText(kind, text);
}

void TDrinkArea::SendDrinkChoice(int32_t npcId, const std::string& command) {
    if (command.size() < 2) return;
    if (command.rfind("@@@", 0) != 0) {
        link_.SendFrame(TextRequest(reqid::kDrinkChoice, npcId, 0, command), 1);
        return;
    }
    ShowDrinkText(npcId, kLowerText, GbkText(u8"这坛酒给谁喝好呢？"));
    if (command == GbkText(u8"@@@对方")) SendDrinkTarget(npcId, 1, 1);
    if (command == GbkText(u8"@@@自己")) SendDrinkTarget(npcId, 0, 1);
    // Any "@@@" command takes the chosen jar off the table, a drinker named or not; only a named one
    // ends the picking.
    if (TFrmDlg* dialogs = Dialogs()) dialogs->PlayDrink().TakeSelectedJar();
}

void TDrinkArea::SendDrinkTarget(int32_t npcId, int32_t side, uint8_t flag) {
    link_.SendRequest(reqid::kDrinkTarget, npcId, side, flag, 0);
    // The jar has its drinker: jars take no pick until the next throw.
    drink_.DrinkJarPickEnabled = false;
}

void TDrinkArea::SendPlayFist(int32_t npcId, uint8_t hand) { link_.SendRequest(reqid::kPlayFist, npcId, hand, 0, 0); }

void TDrinkArea::SendPleaseDrink() {
    const uint32_t now = sys::TickMs();
    TCraftRequests& sent = items_.OfferedWinesSent;
    if (sent.Answerable(now, kAnswerMs)) return;
    const auto& wines = items_.OfferedWines;
    const std::string body = std::to_string(merchant_.CurrentNpcId) + "/" + std::to_string(wines[0].Serial()) + "/" +
                             std::to_string(wines[1].Serial());
    link_.SendFrame(TextRequest(reqid::kPleaseDrink, body), 1);
    sent.SentAlone({wines[0], wines[1]}, now);
}

void TDrinkArea::EndTurnedDownHolds() {
    const uint32_t now = sys::TickMs();
    for (TCraftRequests* sent : {&items_.OfferedWinesSent, &items_.BrewSent})
        if (sent->Held && !sent->Answerable(now, kAnswerMs)) sent->Release();
}

bool TDrinkArea::MayBrew() const { return !items_.BrewSent.Answerable(sys::TickMs(), kAnswerMs); }

void TDrinkArea::SendMakeWineItems() {
    if (!BrewSlotsFilled() || !MayBrew()) return;
    const bool medicinal = drink_.BrewMode == 1;
    const std::span<const TClientItem> slots = medicinal ? std::span<const TClientItem>(items_.MedicinalSlots)
                                                         : std::span<const TClientItem>(items_.WineSlots);
    std::string body;
    std::vector<TClientItem> sent;
    // An empty yeast slot is sent as "0".
    for (size_t i = 0; i < slots.size(); ++i) {
        body += (i ? "/" : "") + std::to_string(slots[i].IsEmpty() ? 0 : slots[i].Serial());
        if (!slots[i].IsEmpty()) sent.push_back(slots[i]);
    }
    items_.BrewSent.SentAlone(std::move(sent), sys::TickMs());
    const int32_t session = link_.SessionNumber();
    link_.SendFrame(EncodeHeader(BuildHeader(reqid::kMakeWineItems, 0, 0, 0, medicinal ? 1 : 0, session)) +
                        EncodeBodyText(body),
                    1);
}

}  // namespace vq
