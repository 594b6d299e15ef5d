// The server message decoder: action replies, the dig reply, the login and selection switch, the
// map-change hold and the main switch that runs each message's arm.
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/ClMainCraft.h"
#include "core/ClMainInput.h"
#include "core/ClMainMeridian.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "core/RoutedMessages.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

namespace {

using FormArm = void (TfrmMain::*)(const TMessageHeader& msg, const std::string& body);
using AreaArm = void (*)(TfrmMain& form, const TMessageHeader& msg, const std::string& body);

// An area's handler, reached through the form's accessor of the area.
template <auto Area, auto Handler>
void InArea(TfrmMain& form, const TMessageHeader& msg, const std::string& body) {
    ((form.*Area)().*Handler)(msg, body);
}
template <auto Area, auto Handler>
constexpr AreaArm Routed = &InArea<Area, Handler>;

// The idents of the main switch, by the area that handles them; sorted and not overlapping. The
// server-closing, map-change and gate-change messages have arms of their own in DispatchMessage. An
// ident on a quiet arm is known and changes nothing the client reads. A row names an area's handler
// (Routed<accessor, handler>) or, for the areas still on the form, the form's own.
struct ArmRange {
    constexpr ArmRange(uint16_t first, uint16_t last, FormArm arm) : first(first), last(last), formArm(arm) {}
    constexpr ArmRange(uint16_t first, uint16_t last, AreaArm arm) : first(first), last(last), areaArm(arm) {}
    uint16_t first;
    uint16_t last;
    FormArm formArm = nullptr;
    AreaArm areaArm = nullptr;
};

constexpr auto kChat = Routed<&TfrmMain::ChatArea, &TChatArea::ClientChatMessage>;
constexpr auto kCraft = Routed<&TfrmMain::CraftArea, &TCraftArea::ClientCraftMessage>;
constexpr auto kMeridian = Routed<&TfrmMain::MeridianArea, &TMeridianArea::ClientMeridianMessage>;

constexpr ArmRange kArms[] = {
    {msgid::kRideRun, msgid::kDie, &TfrmMain::ClientCreatureMessage},
    {msgid::kSaid, msgid::kSaid, &TfrmMain::ClientMapWorldMessage},
    {msgid::kFeatureChanged, msgid::kUserName, &TfrmMain::ClientCreatureMessage},
    {msgid::kExperience, msgid::kLevelUp, &TfrmMain::ClientMapWorldMessage},
    {msgid::kWorldQuietA, msgid::kWorldQuietA, &TfrmMain::ClientQuietMessage},
    {msgid::kEnterPlay, msgid::kNewMap, &TfrmMain::ClientMapWorldMessage},
    {msgid::kAbility, msgid::kHealthSpell, &TfrmMain::ClientCreatureMessage},
    {msgid::kMapMusic, msgid::kCurrencyNames, &TfrmMain::ClientMapWorldMessage},
    {msgid::kSkillHitFirst, msgid::kSkillHitLast, &TfrmMain::ClientCreatureMessage},
    {msgid::kSkillHitExtra, msgid::kSkillHitExtra, &TfrmMain::ClientCreatureMessage},
    {msgid::kCenterOrScrollLine, msgid::kChatLineLast, &TfrmMain::ClientMapWorldMessage},
    {msgid::kAddItem, msgid::kUpdateItem, &TfrmMain::ClientItemMessage},
    {msgid::kAddMagic, msgid::kDeleteMagic, &TfrmMain::ClientItemMessage},
    {msgid::kGuildStorageList, msgid::kGuildStorageList, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kDropAccepted, msgid::kDropRefused, &TfrmMain::ClientItemMessage},
    {msgid::kGroundItemShow, msgid::kGroundItemHide, &TfrmMain::ClientItemMessage},
    {msgid::kDoorOpen, msgid::kDoorOpen, &TfrmMain::ClientMapWorldMessage},
    {msgid::kDoorLocked, msgid::kDoorLocked, &TfrmMain::ClientFeatureMessage},
    {msgid::kDoorClose, msgid::kDoorClose, &TfrmMain::ClientMapWorldMessage},
    {msgid::kEquipAccepted, msgid::kEquipRefused, &TfrmMain::ClientItemMessage},
    {msgid::kTakeOffAccepted, msgid::kWeights, &TfrmMain::ClientItemMessage},
    {msgid::kItemUseAccepted, msgid::kItemUseRefused, &TfrmMain::ClientItemMessage},
    {msgid::kSitAlike, msgid::kMagicFail, &TfrmMain::ClientCreatureMessage},
    {msgid::kMagicTraining, msgid::kMagicTraining, &TfrmMain::ClientItemMessage},
    {msgid::kEquipSlotDurability, msgid::kEquipSlotDurability, &TfrmMain::ClientItemMessage},
    {msgid::kNpcSay, msgid::kDetailedGoodsList, &TfrmMain::ClientNpcMessage},
    {msgid::kGoldChanged, msgid::kGoldChanged, &TfrmMain::ClientMapWorldMessage},
    {msgid::kLightValue, msgid::kLightValue, &TfrmMain::ClientCreatureMessage},
    {msgid::kEquipDurability, msgid::kEquipDurability, &TfrmMain::ClientMapWorldMessage},
    {msgid::kNameColor, msgid::kFeatureAndState, &TfrmMain::ClientCreatureMessage},
    {msgid::kNotice, msgid::kNotice, &TfrmMain::ClientFeatureMessage},
    {msgid::kGroupAllow, msgid::kGroupMembers, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kRepairOpen, msgid::kRepairCost, &TfrmMain::ClientNpcMessage},
    {msgid::kDealOpened, msgid::kDealWithdrawRefused, &TfrmMain::ClientDealMessage},
    {msgid::kDealCancelled, msgid::kDealDone, &TfrmMain::ClientDealMessage},
    {msgid::kLostItems, msgid::kLostItems, &TfrmMain::ClientNpcMessage},
    {msgid::kStorageOpen, msgid::kTakeBackBagFull, &TfrmMain::ClientNpcMessage},
    {msgid::kAreaState, msgid::kAreaState, &TfrmMain::ClientMapWorldMessage},
    {msgid::kDeleteItems, msgid::kDeleteItems, &TfrmMain::ClientItemMessage},
    {msgid::kMiniMap, msgid::kNoMiniMap, &TfrmMain::ClientMiniMapMessage},
    {msgid::kMakeGoodsList, msgid::kSubmitRefused, &TfrmMain::ClientNpcMessage},
    {msgid::kCellEffect, msgid::kCellEffect, &TfrmMain::ClientFeatureMessage},
    {msgid::kGuildName, msgid::kGuildName, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kOtherState, msgid::kOtherState, &TfrmMain::ClientStateWindowMessage},
    {msgid::kSubAbility, msgid::kSubAbility, &TfrmMain::ClientFeatureMessage},
    {msgid::kGuildDialog, msgid::kNoGuild, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kGuildMembers, msgid::kGuildNpcReplyB, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kBottomBarValue, msgid::kBottomBarValue, &TfrmMain::ClientMapWorldMessage},
    {msgid::kNpcQuestion, msgid::kNpcQuestion, &TfrmMain::ClientNpcMessage},
    {msgid::kAllianceRefused, msgid::kGuildBox, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kVanish, msgid::kAppear, &TfrmMain::ClientCreatureMessage},
    {msgid::kDisappearThird, msgid::kDisappearThird, &TfrmMain::ClientCreatureMessage},
    {msgid::kEventShow, msgid::kEventHide, &TfrmMain::ClientMapWorldMessage},
    {msgid::kVanishSecond, msgid::kAppearSecond, &TfrmMain::ClientCreatureMessage},
    {msgid::kBonusPoints, msgid::kBonusPoints, &TfrmMain::ClientMapWorldMessage},
    {msgid::kWorldQuietB, msgid::kWorldQuietB, &TfrmMain::ClientQuietMessage},
    {msgid::kAssistantOption, msgid::kAssistantOption, &TfrmMain::ClientMapWorldMessage},
    {msgid::kObjectEffect, msgid::kObjectEffect, &TfrmMain::ClientCreatureMessage},
    {msgid::kHealthBarShow, msgid::kTransform, &TfrmMain::ClientCreatureMessage},
    {msgid::kWorldQuietC, msgid::kWorldQuietC, &TfrmMain::ClientQuietMessage},
    {msgid::kDice, msgid::kDice, &TfrmMain::ClientNpcMessage},
    {msgid::kRanking, msgid::kRanking, &TfrmMain::ClientRankingMessage},
    {msgid::kSecurityPasswordPrompt, msgid::kSecurityPasswordPrompt, kChat},
    {msgid::kHeroAppear, msgid::kHeroAppear, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroLook, msgid::kHeroGone, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroEquipAccepted, msgid::kHeroTakeOffRefused, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroItemToBagDone, msgid::kHeroBagMoveRefused, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroBagCount, msgid::kHeroBagCount, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroEquipment, msgid::kHeroWeights, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroItemUseAccepted, msgid::kHeroLevelUp, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroDeleteItems, msgid::kHeroDeleteItems, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroDropAccepted, msgid::kHeroDropRefused, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroEffect, msgid::kHeroRage, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroCarriedDropped, msgid::kHeroCarriedBack, &TfrmMain::ClientHeroMessage},
    {msgid::kHeroPendingClearedA, msgid::kHeroPendingClearedB, &TfrmMain::ClientHeroMessage},
    {msgid::kChestWheelList, msgid::kChestWheelList, &TfrmMain::ClientStallShopMessage},
    {msgid::kStallOwnOpenedOrAdded, msgid::kStallItems, &TfrmMain::ClientStallShopMessage},
    {msgid::kStallItemRefused, msgid::kStallItemRefused, &TfrmMain::ClientStallShopMessage},
    {msgid::kGuildLogServer, msgid::kGuildLogServer, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kMeridianLevels, msgid::kComboReady, kMeridian},
    {msgid::kMeridianQuietA, msgid::kMeridianQuietA, &TfrmMain::ClientQuietMessage},
    {msgid::kComboNotReady, msgid::kComboNotReady, kMeridian},
    {msgid::kMeridianQuietB, msgid::kMeridianQuietB, &TfrmMain::ClientQuietMessage},
    {msgid::kHeroComboOrder, msgid::kHeroMeridianLevels, kMeridian},
    {msgid::kMultiCellMove, msgid::kMultiCellMove, &TfrmMain::ClientCreatureMessage},
    {msgid::kComboEffect, msgid::kComboBonusTable, kMeridian},
    {msgid::kAcupointRequirements, msgid::kAcupointRequirements, kMeridian},
    {msgid::kHeroAssessList, msgid::kHeroTraining, &TfrmMain::ClientHeroMessage},
    {msgid::kSpellTargets, msgid::kMarker, &TfrmMain::ClientCreatureMessage},
    {msgid::kBuffList, msgid::kBuffList, &TfrmMain::ClientMapWorldMessage},
    {msgid::kActorEffect, msgid::kEffectAnimation, &TfrmMain::ClientCreatureMessage},
    {msgid::kInternetFlag, msgid::kStoneWindowHide, &TfrmMain::ClientMapWorldMessage},
    {msgid::kAddstarOpen, msgid::kItemOptionOpen, kCraft},
    {msgid::kHoleMode, msgid::kHoleMaterialCleared, &TfrmMain::ClientFeatureMessage},
    {msgid::kDealAsked, msgid::kChallengeAsked, &TfrmMain::ClientDealMessage},
    {msgid::kReviveWindow, msgid::kReviveWindow, &TfrmMain::ClientStateWindowMessage},
    {msgid::kMerchantHide, msgid::kMerchantHide, &TfrmMain::ClientNpcMessage},
    {msgid::kPlaySoundFile, msgid::kPlaySoundFile, &TfrmMain::ClientMapWorldMessage},
    {msgid::kChatLineExtra, msgid::kChatLineExtra, &TfrmMain::ClientMapWorldMessage},
    {msgid::kEquipSlotValue, msgid::kChatItem, &TfrmMain::ClientItemMessage},
    {msgid::kShopToggle, msgid::kShopToggle, &TfrmMain::ClientStallShopMessage},
    {msgid::kFeatureQuiet, msgid::kFeatureQuiet, &TfrmMain::ClientQuietMessage},
    {msgid::kCreatureSceneMessage, msgid::kFeatureNames, &TfrmMain::ClientFeatureMessage},
    {msgid::kStoneWindow, msgid::kStoneWindow, &TfrmMain::ClientStateWindowMessage},
    {msgid::kOpenText, msgid::kOpenText, &TfrmMain::ClientMapWorldMessage},
    {msgid::kCountdown, msgid::kCountdown, &TfrmMain::ClientFeatureMessage},
    {msgid::kAbilityValueLow, msgid::kAbilityValueHigh, &TfrmMain::ClientFeatureMessage},
    {msgid::kInputFrozen, msgid::kInputFrozen, &TfrmMain::ClientCreatureMessage},
    {msgid::kTerminate, msgid::kTerminate, &TfrmMain::ClientFeatureMessage},
    {msgid::kTextFile, msgid::kTextFile, &TfrmMain::ClientMapWorldMessage},
    {msgid::kExchangeWindow, msgid::kExchangeWindow, &TfrmMain::ClientStallShopMessage},
    {msgid::kCarriedBackA, msgid::kCarriedToExchange, &TfrmMain::ClientItemMessage},
    {msgid::kLostItemPageAgain, msgid::kLostItemPageAgain, &TfrmMain::ClientNpcMessage},
    {msgid::kGuildStored, msgid::kGuildStored, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kGuildContribution, msgid::kGuildContribution, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kCarriedBackB, msgid::kCarriedBackB, &TfrmMain::ClientItemMessage},
    {msgid::kGuildStoragePage, msgid::kGuildStoragePage, &TfrmMain::ClientGroupGuildMessage},
    {msgid::kCarriedCleared, msgid::kCarriedBackC, &TfrmMain::ClientItemMessage},
    {msgid::kGamePassword, msgid::kGamePassword, &TfrmMain::ClientFeatureMessage},
    {msgid::kShopItems, msgid::kShopItems, &TfrmMain::ClientStallShopMessage},
    {msgid::kShopBoxFirst, msgid::kShopHotItems, &TfrmMain::ClientStallShopMessage},
    {msgid::kShopBoxThird, msgid::kShopBoxFourth, &TfrmMain::ClientStallShopMessage},
    {msgid::kWorldQuietD, msgid::kWorldQuietD, &TfrmMain::ClientQuietMessage},
    {msgid::kServerSettings, msgid::kServerSettings, &TfrmMain::ClientMapWorldMessage},
    {msgid::kMonsterFourValuesSecond, msgid::kMonsterFourValuesSecond, &TfrmMain::ClientCreatureMessage},
    {msgid::kWorldQuietE, msgid::kWorldQuietE, &TfrmMain::ClientQuietMessage},
    {msgid::kHeroDeleted, msgid::kHeroDeleted, &TfrmMain::ClientHeroMessage},
    {msgid::kHumanEffect, msgid::kHumanEffect, &TfrmMain::ClientHeroMessage},
    {msgid::kChestWheelPrize, msgid::kChestWheelPrize, &TfrmMain::ClientStallShopMessage},
    {msgid::kNotebook, msgid::kNotebook, &TfrmMain::ClientFeatureMessage},
    {msgid::kBottomBarText, msgid::kBottomBarText, &TfrmMain::ClientFeatureMessage},
    {msgid::kShopBoxFifth, msgid::kShopBoxSixth, &TfrmMain::ClientStallShopMessage},
    {msgid::kChestWheelOpened, msgid::kChestWheelOpened, &TfrmMain::ClientStallShopMessage},
    {msgid::kChestWheelClosed, msgid::kChestWheelClosed, &TfrmMain::ClientStallShopMessage},
    {msgid::kItemValue, msgid::kItemValue, &TfrmMain::ClientItemMessage},
    {msgid::kRefineOpen, msgid::kRefineOpen, &TfrmMain::ClientItemMessage},
    {msgid::kRefineSlots, msgid::kRefineSlots, &TfrmMain::ClientItemMessage},
    {msgid::kCarriedAndPendingCleared, msgid::kPendingEquipCleared, &TfrmMain::ClientItemMessage},
    {msgid::kHeavyHitSecond, msgid::kHeavyHitSecond, &TfrmMain::ClientCreatureMessage},
    {msgid::kGloryLevel, msgid::kGloryLevel, &TfrmMain::ClientFeatureMessage},
    {msgid::kRetrievableHeroes, msgid::kRetrievableHeroes, &TfrmMain::ClientHeroMessage},
    {msgid::kWineHandOver, msgid::kWineHandOver, &TfrmMain::ClientDrinkMessage},
    {msgid::kWineAccepted, msgid::kWineRefused, &TfrmMain::ClientDrinkMessage},
    {msgid::kDrinkText, msgid::kDrinkText, &TfrmMain::ClientDrinkMessage},
    {msgid::kDrinkWindow, msgid::kDrinkWindow, &TfrmMain::ClientDrinkMessage},
    {msgid::kFistOutcome, msgid::kFistOutcome, &TfrmMain::ClientDrinkMessage},
    {msgid::kDrinkTurn, msgid::kDrinkTurn, &TfrmMain::ClientDrinkMessage},
    {msgid::kDrinkEnd, msgid::kDrinkEnd, &TfrmMain::ClientDrinkMessage},
    {msgid::kDrinkInvitationAccepted, msgid::kDrinkInvitationAccepted, &TfrmMain::ClientDrinkMessage},
    {msgid::kWorldQuietF, msgid::kWorldQuietF, &TfrmMain::ClientQuietMessage},
    {msgid::kOpenWebPage, msgid::kOpenWebPage, &TfrmMain::ClientMapWorldMessage},
    {msgid::kHitAsOwn, msgid::kHitAsOwn, &TfrmMain::ClientCreatureMessage},
    {msgid::kAttackAsOwn, msgid::kAttackAsOwn, &TfrmMain::ClientCreatureMessage},
    {msgid::kPathTarget, msgid::kPathTarget, &TfrmMain::ClientMapWorldMessage},
    {msgid::kBrewOpen, msgid::kBrewOpen, &TfrmMain::ClientDrinkMessage},
    {msgid::kBrewDone, msgid::kBrewDone, &TfrmMain::ClientDrinkMessage},
    {msgid::kBrewFailed, msgid::kBrewFailed, &TfrmMain::ClientDrinkMessage},
    {msgid::kWalkSecond, msgid::kWalkSecond, &TfrmMain::ClientCreatureMessage},
    {msgid::kInnerForceExperienceBar, msgid::kInnerForceExperienceBar, kMeridian},
    {msgid::kChallengeCancelled, msgid::kChallengeOpened, &TfrmMain::ClientChallengeMessage},
    {msgid::kChallengeStakeAccepted, msgid::kChallengePeerStake, &TfrmMain::ClientChallengeMessage},
    {msgid::kChallengeWithdrawAccepted, msgid::kChallengePeerWithdraw, &TfrmMain::ClientChallengeMessage},
    {msgid::kChallengeClosed, msgid::kChallengeClosed, &TfrmMain::ClientChallengeMessage},
    {msgid::kChallengeOwnGold, msgid::kChallengePeerGold, &TfrmMain::ClientChallengeMessage},
    {msgid::kChallengeOwnDiamonds, msgid::kChallengePeerDiamonds, &TfrmMain::ClientChallengeMessage},
    {msgid::kChallengeHide, msgid::kChallengeHide, &TfrmMain::ClientChallengeMessage},
    {msgid::kDrinkValues, msgid::kDrinkValues, &TfrmMain::ClientDrinkMessage},
    {msgid::kHeroDrinkValues, msgid::kHeroDrinkValues, &TfrmMain::ClientDrinkMessage},
    {msgid::kExplorable, msgid::kExplorable, &TfrmMain::ClientCreatureMessage},
    {msgid::kHeroInnerForceExperienceBar, msgid::kHeroInnerForceExperienceBar, kMeridian},
    {msgid::kInnerForceLevel, msgid::kInnerForceLevel, kMeridian},
    {msgid::kHeroInnerForceLevel, msgid::kHeroInnerForceLevel, kMeridian},
    {msgid::kSceneMessage, msgid::kSceneMessage, &TfrmMain::ClientCreatureMessage},
    {msgid::kInnerForceGained, msgid::kInnerForceGained, kMeridian},
    {msgid::kHeroInnerForceGained, msgid::kNoticeIcon, kMeridian},
    {msgid::kNoticeIconHide, msgid::kNoticeIconHide, kMeridian},
    {msgid::kMeridianQuietC, msgid::kMeridianQuietC, &TfrmMain::ClientQuietMessage},
    {msgid::kMeridianQuietFirst, msgid::kMeridianQuietLast, &TfrmMain::ClientQuietMessage},
    {msgid::kWorldQuietG, msgid::kWorldQuietG, &TfrmMain::ClientQuietMessage},
    {msgid::kCellAndDirection, msgid::kCellAndDirection, &TfrmMain::ClientCreatureMessage},
    {msgid::kSellOffOpen, msgid::kSellOffOpen, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffItemAccepted, msgid::kSellOffItemAccepted, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffItemRefused, msgid::kSellOffItemRefused, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffItemRemoved, msgid::kSellOffItemRemoved, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffRemoveRefused, msgid::kSellOffRemoveRefused, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffItemsBack, msgid::kSellOffItemsBack, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffMade, msgid::kSellOffMade, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffEnded, msgid::kSellOffEnded, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffList, msgid::kSellOffList, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffOffered, msgid::kSellOffOffered, &TfrmMain::ClientStallShopMessage},
    {msgid::kSellOffListClosed, msgid::kSellOffListClosed, &TfrmMain::ClientStallShopMessage},
    {msgid::kLostItemRefused, msgid::kLostItemRefused, &TfrmMain::ClientNpcMessage},
};

// The table must stay sorted and free of overlaps for the binary search.
constexpr bool ArmsSorted() {
    for (size_t i = 0; i < std::size(kArms); ++i) {
        if (kArms[i].last < kArms[i].first) return false;
        if (i > 0 && kArms[i].first <= kArms[i - 1].last) return false;
    }
    return true;
}
static_assert(ArmsSorted());

const ArmRange* FindArm(uint16_t ident) {
    auto it = std::upper_bound(std::begin(kArms), std::end(kArms), ident,
                               [](uint16_t value, const ArmRange& range) { return value < range.first; });
    if (it == std::begin(kArms)) return nullptr;
    --it;
    return ident <= it->last ? &*it : nullptr;
}

// The messages of the login and selection gates, with their arms in the login-stage switch.
bool HasLoginStageArm(uint16_t ident) {
    using namespace msgid;
    return (ident >= kLoginRefused && ident <= kPasswordChangeRefused) ||
           (ident >= kCharacterList && ident <= kVerificationFailed) ||
           (ident >= kServerList && ident <= kRestoreForbidden) || ident == kAssistantOption ||
           ident == kAccountNameFree || ident == kAccountNameTaken || ident == kBuffList;
}

// The messages without a login-stage arm that still reach the main switch before play.
bool PassesLoginStage(uint16_t ident) {
    using namespace msgid;
    constexpr uint16_t kPassing[] = {kEnterPlay, kNewMap,      kServerClosing,   kNotice,
                                     kReconnect, kWorldQuietC, kSelectionQuietA, kSelectionQuietB};
    return std::find(std::begin(kPassing), std::end(kPassing), ident) != std::end(kPassing);
}

// A header is 32 characters of the six-bit code; anything else is not a message.
bool IsHeaderCode(std::string_view code) {
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= '<' && c <= '{'; });
}

struct ActionWord {
    const char* word;
    uint8_t* flag;
    uint8_t value;
};

// The action replies that set or clear a skill flag, in the order they are matched.
const ActionWord kActionWords[] = {
    {"PWR", &HitFlags.HitFlagPWR, 1},     {"LNG", &HitFlags.HitFlagLNG, 1},       {"ULNG", &HitFlags.HitFlagLNG, 0},
    {"WID", &HitFlags.HitFlagWID, 1},     {"UWID", &HitFlags.HitFlagWID, 0},      {"CRS", &HitFlags.HitFlagCRS, 1},
    {"UCRS", &HitFlags.HitFlagCRS, 0},    {"CK2", &HitFlags.HitFlagCK2, 1},       {"UCK2", &HitFlags.HitFlagCK2, 0},
    {"CK111", &HitFlags.HitFlagCK111, 1}, {"UCK111", &HitFlags.HitFlagCK111, 0},
};

}  // namespace

void TfrmMain::DecodePacket(const std::string& payload) {
    if (!payload.empty() && payload[0] == '+') {
        std::string word, rest;
        SplitNextField(std::string_view(payload).substr(1), "/", word, rest);
        DecodeActionReply(word);
        return;
    }
    if (payload.size() < kEncodedHeaderLength) {
        if (payload == "=DIG" && Actors.PlayerActor) Actors.PlayerActor->DigFlag = 1;
        return;
    }
    std::string_view code(payload.data(), kEncodedHeaderLength);
    if (!IsHeaderCode(code)) {
        WriteDebugLog("DecodePacket: frame with a damaged header skipped");
        return;
    }
    const TMessageHeader msg = DecodeHeader(code);
    const std::string body = payload.substr(kEncodedHeaderLength);
    try {
        if (!Actors.PlayerActor) {
            if (HasLoginStageArm(msg.Ident)) {
                if (!ClientLoginStageMessage(msg, body)) return;
            } else if (!PassesLoginStage(msg.Ident)) {
                return;
            }
        }
        if (Conn.MapChangePending) {
            if (msg.Ident == msgid::kMapChange && !Conn.MapChangeHeld) HoldMapChange(msg, DecodeBodyText(body));
            return;
        }
        if (!DispatchMessage(msg, body)) LogUnhandledMessage(msg);
    } catch (const std::exception& e) {
        // One message's failure must not cost the frames behind it.
        WriteDebugLog("DecodePacket " + std::to_string(msg.Ident) + ": " + e.what());
    } catch (...) {
        WriteDebugLog("DecodePacket " + std::to_string(msg.Ident) + ": unknown failure");
    }
}

void TfrmMain::DecodeActionReply(const std::string& word) {
    for (const ActionWord& entry : kActionWords) {
        if (word == entry.word) {
            *entry.flag = entry.value;
            return;
        }
    }
    if (word == "FIR") {
        HitFlags.HitFlagFIR = 1;
        HitFlags.FireHitTick.Mark(sys::TickMs());
    } else if (word == "UFIR") {
        HitFlags.HitFlagFIR = 0;
    } else if (word == "DAILY") {
        HitFlags.HitFlagDAILY = 1;
    } else if (word == "UDAILY") {
        HitFlags.HitFlagDAILY = 0;
    } else if (word == "4FIR") {
        HitFlags.FireHitTick.Mark(sys::TickMs());
    } else if (word == "GOOD") {
        ActionWaiting = 0;
    } else if (word == "FAIL") {
        playerInput_->ActionRefused();
        ActionWaiting = 0;
    }
}

std::vector<uint16_t> RoutedMessageIdents() {
    std::vector<uint16_t> idents{msgid::kServerClosing, msgid::kMapChanging, msgid::kReconnect};
    for (const ArmRange& range : kArms)
        for (uint32_t ident = range.first; ident <= range.last; ++ident) idents.push_back(uint16_t(ident));
    std::sort(idents.begin(), idents.end());
    return idents;
}

bool TfrmMain::DispatchMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kServerClosing:
            ClientGetServerClosing();
            return true;
        case msgid::kMapChanging:
            ClientGetMapChanging();
            return true;
        case msgid::kReconnect:
            ClientGetReconnect(body);
            return true;
        default:
            break;
    }
    const ArmRange* range = FindArm(msg.Ident);
    if (!range) return false;
    if (range->areaArm) {
        range->areaArm(*this, msg, body);
    } else {
        (this->*range->formArm)(msg, body);
    }
    return true;
}

void TfrmMain::LogUnhandledMessage(const TMessageHeader& msg) {
    if (!Actors.PlayerActor) return;
    WriteDebugLog(GbkText(u8"未处理消息"));
    WriteDebugLog("Ident: " + std::to_string(msg.Ident));
    WriteDebugLog("Recog: " + std::to_string(msg.Recog));
    WriteDebugLog("Param: " + std::to_string(msg.Param));
    WriteDebugLog("Tag: " + std::to_string(msg.Tag));
    WriteDebugLog("Series: " + std::to_string(msg.Series));
}

}  // namespace vq
