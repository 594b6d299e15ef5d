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
#include "core/ClMainChallenge.h"
#include "core/ClMainChat.h"
#include "core/ClMainCraft.h"
#include "core/ClMainDeal.h"
#include "core/ClMainDrink.h"
#include "core/ClMainFeature.h"
#include "core/ClMainGroupGuild.h"
#include "core/ClMainHero.h"
#include "core/ClMainInput.h"
#include "core/ClMainItems.h"
#include "core/ClMainMeridian.h"
#include "core/ClMainMiniMap.h"
#include "core/ClMainNpc.h"
#include "core/ClMainStallShop.h"
#include "core/ClMainStateWindows.h"
#include "core/ClMainWorld.h"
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
// Turns an accessor and a handler into a plain function pointer. Both are template arguments, so
// nothing has to be stored beside the pointer and the table can be built at compile time. A
// handler that cannot be called with a header and a body does not compile.
template <auto Area, auto Handler>
constexpr AreaArm Routed = &InArea<Area, Handler>;

// The idents of the main switch, by the area that handles them; sorted and not overlapping. The
// server-closing, map-change and gate-change messages have arms of their own in DispatchMessage. An
// ident on a quiet arm is known and changes nothing the client reads. A row names an area's handler
// (Routed<accessor, handler>) or, for the areas still on the form, the form's own.
struct ArmRange {
    // The type of the arm picks the constructor: a member pointer of the form lands in formArm, a
    // plain function in areaArm. The other pointer keeps its null default, and DispatchMessage
    // relies on that to tell the two kinds apart.
    constexpr ArmRange(uint16_t first, uint16_t last, FormArm arm) : first(first), last(last), formArm(arm) {}
    constexpr ArmRange(uint16_t first, uint16_t last, AreaArm arm) : first(first), last(last), areaArm(arm) {}
    // Both ends belong to the range, so a row for a single ident names it twice.
    uint16_t first;
    uint16_t last;
    // In kArms this is set for the quiet rows alone, all of them with ClientQuietMessage; every
    // other row sets areaArm.
    FormArm formArm = nullptr;
    AreaArm areaArm = nullptr;
};

// Short names for the arms, so that a row of the table stays readable. An area with two handlers
// has two names here, and the row decides which one runs: the feature area has a separate one for
// the ranking, the world area one for creatures and one for the map and the rest.
constexpr auto kChat = Routed<&TfrmMain::ChatArea, &TChatArea::ClientChatMessage>;
constexpr auto kCraft = Routed<&TfrmMain::CraftArea, &TCraftArea::ClientCraftMessage>;
constexpr auto kMeridian = Routed<&TfrmMain::MeridianArea, &TMeridianArea::ClientMeridianMessage>;
constexpr auto kMiniMap = Routed<&TfrmMain::MiniMapArea, &TMiniMapArea::ClientMiniMapMessage>;
constexpr auto kStateWindows = Routed<&TfrmMain::StateWindowsArea, &TStateWindowsArea::ClientStateWindowMessage>;
constexpr auto kFeature = Routed<&TfrmMain::FeatureArea, &TFeatureArea::ClientFeatureMessage>;
constexpr auto kFeatureRanking = Routed<&TfrmMain::FeatureArea, &TFeatureArea::ClientRankingMessage>;
constexpr auto kStallShop = Routed<&TfrmMain::StallShopArea, &TStallShopArea::ClientStallShopMessage>;
constexpr auto kDrink = Routed<&TfrmMain::DrinkArea, &TDrinkArea::ClientDrinkMessage>;
constexpr auto kNpc = Routed<&TfrmMain::NpcArea, &TNpcArea::ClientNpcMessage>;
constexpr auto kHero = Routed<&TfrmMain::HeroArea, &THeroArea::ClientHeroMessage>;
// This and kMapWorld reach the same area object through the same accessor; they differ only in the
// handler called.
constexpr auto kCreature = Routed<&TfrmMain::WorldArea, &TWorldArea::ClientCreatureMessage>;
constexpr auto kMapWorld = Routed<&TfrmMain::WorldArea, &TWorldArea::ClientMapWorldMessage>;
constexpr auto kItems = Routed<&TfrmMain::ItemsArea, &TItemsArea::ClientItemMessage>;
constexpr auto kGroupGuild = Routed<&TfrmMain::GroupGuildArea, &TGroupGuildArea::ClientGroupGuildMessage>;
constexpr auto kDeal = Routed<&TfrmMain::DealArea, &TDealArea::ClientDealMessage>;
constexpr auto kChallenge = Routed<&TfrmMain::ChallengeArea, &TChallengeArea::ClientChallengeMessage>;

// Rows are ordered by the numeric value of their idents, not by area, so one area can own many
// rows. Neighbouring idents are split where the area changes: door open and door close go to the
// map handler, while door locked goes to the feature area. A range also takes in any value between
// its ends that has no name, so a handler must cope with idents it has no case for. A new ident
// needs a row at its numeric place, or a wider range of the same arm.
constexpr ArmRange kArms[] = {
    {msgid::kRideRun, msgid::kDie, kCreature},
    {msgid::kSaid, msgid::kSaid, kMapWorld},
    {msgid::kFeatureChanged, msgid::kUserName, kCreature},
    {msgid::kExperience, msgid::kLevelUp, kMapWorld},
    {msgid::kWorldQuietA, msgid::kWorldQuietA, &TfrmMain::ClientQuietMessage},
    {msgid::kEnterPlay, msgid::kNewMap, kMapWorld},
    {msgid::kAbility, msgid::kHealthSpell, kCreature},
    {msgid::kMapMusic, msgid::kCurrencyNames, kMapWorld},
    {msgid::kSkillHitFirst, msgid::kSkillHitLast, kCreature},
    {msgid::kSkillHitExtra, msgid::kSkillHitExtra, kCreature},
    {msgid::kCenterOrScrollLine, msgid::kChatLineLast, kMapWorld},
    {msgid::kAddItem, msgid::kUpdateItem, kItems},
    {msgid::kAddMagic, msgid::kDeleteMagic, kItems},
    {msgid::kGuildStorageList, msgid::kGuildStorageList, kGroupGuild},
    {msgid::kDropAccepted, msgid::kDropRefused, kItems},
    {msgid::kGroundItemShow, msgid::kGroundItemHide, kItems},
    {msgid::kDoorOpen, msgid::kDoorOpen, kMapWorld},
    {msgid::kDoorLocked, msgid::kDoorLocked, kFeature},
    {msgid::kDoorClose, msgid::kDoorClose, kMapWorld},
    {msgid::kEquipAccepted, msgid::kEquipRefused, kItems},
    {msgid::kTakeOffAccepted, msgid::kWeights, kItems},
    {msgid::kItemUseAccepted, msgid::kItemUseRefused, kItems},
    {msgid::kSitAlike, msgid::kMagicFail, kCreature},
    {msgid::kMagicTraining, msgid::kMagicTraining, kItems},
    {msgid::kEquipSlotDurability, msgid::kEquipSlotDurability, kItems},
    {msgid::kNpcSay, msgid::kDetailedGoodsList, kNpc},
    {msgid::kGoldChanged, msgid::kGoldChanged, kMapWorld},
    {msgid::kLightValue, msgid::kLightValue, kCreature},
    {msgid::kEquipDurability, msgid::kEquipDurability, kMapWorld},
    {msgid::kNameColor, msgid::kFeatureAndState, kCreature},
    {msgid::kNotice, msgid::kNotice, kFeature},
    {msgid::kGroupAllow, msgid::kGroupMembers, kGroupGuild},
    {msgid::kRepairOpen, msgid::kRepairCost, kNpc},
    {msgid::kDealOpened, msgid::kDealWithdrawRefused, kDeal},
    {msgid::kDealCancelled, msgid::kDealDone, kDeal},
    {msgid::kLostItems, msgid::kLostItems, kNpc},
    {msgid::kStorageOpen, msgid::kTakeBackBagFull, kNpc},
    {msgid::kAreaState, msgid::kAreaState, kMapWorld},
    {msgid::kDeleteItems, msgid::kDeleteItems, kItems},
    {msgid::kMiniMap, msgid::kNoMiniMap, kMiniMap},
    {msgid::kMakeGoodsList, msgid::kSubmitRefused, kNpc},
    {msgid::kCellEffect, msgid::kCellEffect, kFeature},
    {msgid::kGuildName, msgid::kGuildName, kGroupGuild},
    {msgid::kOtherState, msgid::kOtherState, kStateWindows},
    {msgid::kSubAbility, msgid::kSubAbility, kFeature},
    {msgid::kGuildDialog, msgid::kNoGuild, kGroupGuild},
    {msgid::kGuildMembers, msgid::kGuildNpcReplyB, kGroupGuild},
    {msgid::kBottomBarValue, msgid::kBottomBarValue, kMapWorld},
    {msgid::kNpcQuestion, msgid::kNpcQuestion, kNpc},
    {msgid::kAllianceRefused, msgid::kGuildBox, kGroupGuild},
    {msgid::kVanish, msgid::kAppear, kCreature},
    {msgid::kDisappearThird, msgid::kDisappearThird, kCreature},
    {msgid::kEventShow, msgid::kEventHide, kMapWorld},
    {msgid::kVanishSecond, msgid::kAppearSecond, kCreature},
    {msgid::kBonusPoints, msgid::kBonusPoints, kMapWorld},
    {msgid::kWorldQuietB, msgid::kWorldQuietB, &TfrmMain::ClientQuietMessage},
    {msgid::kAssistantOption, msgid::kAssistantOption, kMapWorld},
    {msgid::kObjectEffect, msgid::kObjectEffect, kCreature},
    {msgid::kHealthBarShow, msgid::kTransform, kCreature},
    {msgid::kWorldQuietC, msgid::kWorldQuietC, &TfrmMain::ClientQuietMessage},
    {msgid::kDice, msgid::kDice, kNpc},
    {msgid::kRanking, msgid::kRanking, kFeatureRanking},
    {msgid::kSecurityPasswordPrompt, msgid::kSecurityPasswordPrompt, kChat},
    {msgid::kHeroAppear, msgid::kHeroAppear, kHero},
    {msgid::kHeroLook, msgid::kHeroGone, kHero},
    {msgid::kHeroEquipAccepted, msgid::kHeroTakeOffRefused, kHero},
    {msgid::kHeroItemToBagDone, msgid::kHeroBagMoveRefused, kHero},
    {msgid::kHeroBagCount, msgid::kHeroBagCount, kHero},
    {msgid::kHeroEquipment, msgid::kHeroWeights, kHero},
    {msgid::kHeroItemUseAccepted, msgid::kHeroLevelUp, kHero},
    {msgid::kHeroDeleteItems, msgid::kHeroDeleteItems, kHero},
    {msgid::kHeroDropAccepted, msgid::kHeroDropRefused, kHero},
    {msgid::kHeroEffect, msgid::kHeroRage, kHero},
    {msgid::kHeroCarriedDropped, msgid::kHeroCarriedBack, kHero},
    {msgid::kHeroPendingClearedA, msgid::kHeroPendingClearedB, kHero},
    {msgid::kChestWheelList, msgid::kChestWheelList, kStallShop},
    {msgid::kStallOwnOpenedOrAdded, msgid::kStallItems, kStallShop},
    {msgid::kStallItemRefused, msgid::kStallItemRefused, kStallShop},
    {msgid::kGuildLogServer, msgid::kGuildLogServer, kGroupGuild},
    {msgid::kMeridianLevels, msgid::kComboReady, kMeridian},
    {msgid::kMeridianQuietA, msgid::kMeridianQuietA, &TfrmMain::ClientQuietMessage},
    {msgid::kComboNotReady, msgid::kComboNotReady, kMeridian},
    {msgid::kMeridianQuietB, msgid::kMeridianQuietB, &TfrmMain::ClientQuietMessage},
    {msgid::kHeroComboOrder, msgid::kHeroMeridianLevels, kMeridian},
    {msgid::kMultiCellMove, msgid::kMultiCellMove, kCreature},
    {msgid::kComboEffect, msgid::kComboBonusTable, kMeridian},
    {msgid::kAcupointRequirements, msgid::kAcupointRequirements, kMeridian},
    {msgid::kHeroAssessList, msgid::kHeroTraining, kHero},
    {msgid::kSpellTargets, msgid::kMarker, kCreature},
    {msgid::kBuffList, msgid::kBuffList, kMapWorld},
    {msgid::kActorEffect, msgid::kEffectAnimation, kCreature},
    {msgid::kInternetFlag, msgid::kStoneWindowHide, kMapWorld},
    {msgid::kAddstarOpen, msgid::kItemOptionOpen, kCraft},
    {msgid::kHoleMode, msgid::kHoleMaterialCleared, kFeature},
    {msgid::kDealAsked, msgid::kChallengeAsked, kDeal},
    {msgid::kReviveWindow, msgid::kReviveWindow, kStateWindows},
    {msgid::kMerchantHide, msgid::kMerchantHide, kNpc},
    {msgid::kPlaySoundFile, msgid::kPlaySoundFile, kMapWorld},
    {msgid::kChatLineExtra, msgid::kChatLineExtra, kMapWorld},
    {msgid::kEquipSlotValue, msgid::kChatItem, kItems},
    {msgid::kShopToggle, msgid::kShopToggle, kStallShop},
    {msgid::kFeatureQuiet, msgid::kFeatureQuiet, &TfrmMain::ClientQuietMessage},
    {msgid::kCreatureSceneMessage, msgid::kFeatureNames, kFeature},
    {msgid::kStoneWindow, msgid::kStoneWindow, kStateWindows},
    {msgid::kOpenText, msgid::kOpenText, kMapWorld},
    {msgid::kCountdown, msgid::kCountdown, kFeature},
    {msgid::kAbilityValueLow, msgid::kAbilityValueHigh, kFeature},
    {msgid::kInputFrozen, msgid::kInputFrozen, kCreature},
    {msgid::kTerminate, msgid::kTerminate, kFeature},
    {msgid::kTextFile, msgid::kTextFile, kMapWorld},
    {msgid::kExchangeWindow, msgid::kExchangeWindow, kStallShop},
    {msgid::kCarriedBackA, msgid::kCarriedToExchange, kItems},
    {msgid::kLostItemPageAgain, msgid::kLostItemPageAgain, kNpc},
    {msgid::kGuildStored, msgid::kGuildStored, kGroupGuild},
    {msgid::kGuildContribution, msgid::kGuildContribution, kGroupGuild},
    {msgid::kCarriedBackB, msgid::kCarriedBackB, kItems},
    {msgid::kGuildStoragePage, msgid::kGuildStoragePage, kGroupGuild},
    {msgid::kCarriedCleared, msgid::kCarriedBackC, kItems},
    {msgid::kGamePassword, msgid::kGamePassword, kFeature},
    {msgid::kShopItems, msgid::kShopItems, kStallShop},
    {msgid::kShopBoxFirst, msgid::kShopHotItems, kStallShop},
    {msgid::kShopBoxThird, msgid::kShopBoxFourth, kStallShop},
    {msgid::kWorldQuietD, msgid::kWorldQuietD, &TfrmMain::ClientQuietMessage},
    {msgid::kServerSettings, msgid::kServerSettings, kMapWorld},
    {msgid::kMonsterFourValuesSecond, msgid::kMonsterFourValuesSecond, kCreature},
    {msgid::kWorldQuietE, msgid::kWorldQuietE, &TfrmMain::ClientQuietMessage},
    {msgid::kHeroDeleted, msgid::kHeroDeleted, kHero},
    {msgid::kHumanEffect, msgid::kHumanEffect, kHero},
    {msgid::kChestWheelPrize, msgid::kChestWheelPrize, kStallShop},
    {msgid::kNotebook, msgid::kNotebook, kFeature},
    {msgid::kBottomBarText, msgid::kBottomBarText, kFeature},
    {msgid::kShopBoxFifth, msgid::kShopBoxSixth, kStallShop},
    {msgid::kChestWheelOpened, msgid::kChestWheelOpened, kStallShop},
    {msgid::kChestWheelClosed, msgid::kChestWheelClosed, kStallShop},
    {msgid::kItemValue, msgid::kItemValue, kItems},
    {msgid::kRefineOpen, msgid::kRefineOpen, kItems},
    {msgid::kRefineSlots, msgid::kRefineSlots, kItems},
    {msgid::kCarriedAndPendingCleared, msgid::kPendingEquipCleared, kItems},
    {msgid::kHeavyHitSecond, msgid::kHeavyHitSecond, kCreature},
    {msgid::kGloryLevel, msgid::kGloryLevel, kFeature},
    {msgid::kRetrievableHeroes, msgid::kRetrievableHeroes, kHero},
    {msgid::kWineHandOver, msgid::kWineHandOver, kDrink},
    {msgid::kWineAccepted, msgid::kWineRefused, kDrink},
    {msgid::kDrinkText, msgid::kDrinkText, kDrink},
    {msgid::kDrinkWindow, msgid::kDrinkWindow, kDrink},
    {msgid::kFistOutcome, msgid::kFistOutcome, kDrink},
    {msgid::kDrinkTurn, msgid::kDrinkTurn, kDrink},
    {msgid::kDrinkEnd, msgid::kDrinkEnd, kDrink},
    {msgid::kDrinkInvitationAccepted, msgid::kDrinkInvitationAccepted, kDrink},
    {msgid::kWorldQuietF, msgid::kWorldQuietF, &TfrmMain::ClientQuietMessage},
    {msgid::kOpenWebPage, msgid::kOpenWebPage, kMapWorld},
    {msgid::kHitAsOwn, msgid::kHitAsOwn, kCreature},
    {msgid::kAttackAsOwn, msgid::kAttackAsOwn, kCreature},
    {msgid::kPathTarget, msgid::kPathTarget, kMapWorld},
    {msgid::kBrewOpen, msgid::kBrewOpen, kDrink},
    {msgid::kBrewDone, msgid::kBrewDone, kDrink},
    {msgid::kBrewFailed, msgid::kBrewFailed, kDrink},
    {msgid::kWalkSecond, msgid::kWalkSecond, kCreature},
    {msgid::kInnerForceExperienceBar, msgid::kInnerForceExperienceBar, kMeridian},
    {msgid::kChallengeCancelled, msgid::kChallengeOpened, kChallenge},
    {msgid::kChallengeStakeAccepted, msgid::kChallengePeerStake, kChallenge},
    {msgid::kChallengeWithdrawAccepted, msgid::kChallengePeerWithdraw, kChallenge},
    {msgid::kChallengeClosed, msgid::kChallengeClosed, kChallenge},
    {msgid::kChallengeOwnGold, msgid::kChallengePeerGold, kChallenge},
    {msgid::kChallengeOwnDiamonds, msgid::kChallengePeerDiamonds, kChallenge},
    {msgid::kChallengeHide, msgid::kChallengeHide, kChallenge},
    {msgid::kDrinkValues, msgid::kDrinkValues, kDrink},
    {msgid::kHeroDrinkValues, msgid::kHeroDrinkValues, kDrink},
    {msgid::kExplorable, msgid::kExplorable, kCreature},
    {msgid::kHeroInnerForceExperienceBar, msgid::kHeroInnerForceExperienceBar, kMeridian},
    {msgid::kInnerForceLevel, msgid::kInnerForceLevel, kMeridian},
    {msgid::kHeroInnerForceLevel, msgid::kHeroInnerForceLevel, kMeridian},
    {msgid::kSceneMessage, msgid::kSceneMessage, kCreature},
    {msgid::kInnerForceGained, msgid::kInnerForceGained, kMeridian},
    {msgid::kHeroInnerForceGained, msgid::kNoticeIcon, kMeridian},
    {msgid::kNoticeIconHide, msgid::kNoticeIconHide, kMeridian},
    {msgid::kMeridianQuietC, msgid::kMeridianQuietC, &TfrmMain::ClientQuietMessage},
    {msgid::kMeridianQuietFirst, msgid::kMeridianQuietLast, &TfrmMain::ClientQuietMessage},
    {msgid::kWorldQuietG, msgid::kWorldQuietG, &TfrmMain::ClientQuietMessage},
    {msgid::kCellAndDirection, msgid::kCellAndDirection, kCreature},
    {msgid::kSellOffOpen, msgid::kSellOffOpen, kStallShop},
    {msgid::kSellOffItemAccepted, msgid::kSellOffItemAccepted, kStallShop},
    {msgid::kSellOffItemRefused, msgid::kSellOffItemRefused, kStallShop},
    {msgid::kSellOffItemRemoved, msgid::kSellOffItemRemoved, kStallShop},
    {msgid::kSellOffRemoveRefused, msgid::kSellOffRemoveRefused, kStallShop},
    {msgid::kSellOffItemsBack, msgid::kSellOffItemsBack, kStallShop},
    {msgid::kSellOffMade, msgid::kSellOffMade, kStallShop},
    {msgid::kSellOffEnded, msgid::kSellOffEnded, kStallShop},
    {msgid::kSellOffList, msgid::kSellOffList, kStallShop},
    {msgid::kSellOffOffered, msgid::kSellOffOffered, kStallShop},
    {msgid::kSellOffListClosed, msgid::kSellOffListClosed, kStallShop},
    {msgid::kLostItemRefused, msgid::kLostItemRefused, kNpc},
};

// The table must stay sorted and free of overlaps for the binary search.
constexpr bool ArmsSorted() {
    // Checks each row by itself and against the row before it, which is enough to prove the order
    // of the whole table.
    for (size_t i = 0; i < std::size(kArms); ++i) {
        // A row with its ends swapped could never match an ident, because FindArm tests both ends.
        if (kArms[i].last < kArms[i].first) return false;
        // Equality counts as an overlap because both ends are inclusive: 10 to 12 followed by 12
        // to 15 fails, followed by 13 to 15 passes.
        if (i > 0 && kArms[i].first <= kArms[i - 1].last) return false;
    }
    return true;
}
// A misplaced row stops the build here; otherwise the search could miss rows at run time without a
// sign.
static_assert(ArmsSorted());

// Finds the row by binary search on the first idents, then checks the last ident of that one row.
// With rows 10 to 12 and 20 to 25, ident 12 stops at the second row, steps back to the first and
// matches; ident 15 steps back to the same row but lies beyond 12, so the result is null. The
// pointer refers to the constant table, so the caller never frees it.
const ArmRange* FindArm(uint16_t ident) {
    // Gives the first row that starts after the ident. As rows do not overlap, the row before it
    // is the only one that can hold the ident.
    auto it = std::upper_bound(std::begin(kArms), std::end(kArms), ident,
                               [](uint16_t value, const ArmRange& range) { return value < range.first; });
    // The ident lies below the first row. Without this test the step back would leave the array.
    if (it == std::begin(kArms)) return nullptr;
    --it;
    return ident <= it->last ? &*it : nullptr;
}

// The messages of the login and selection gates, with their arms in the login-stage switch.
bool HasLoginStageArm(uint16_t ident) {
    using namespace msgid;
    // Three inclusive ranges and four single idents. kAssistantOption and kBuffList also have rows
    // in kArms: without a player actor they go to the login-stage switch first, with one they go
    // straight to the table. An ident added to the login-stage switch must be listed here too, or
    // DecodePacket does not take it there.
    return (ident >= kLoginRefused && ident <= kPasswordChangeRefused) ||
           (ident >= kCharacterList && ident <= kVerificationFailed) ||
           (ident >= kServerList && ident <= kRestoreForbidden) || ident == kAssistantOption ||
           ident == kAccountNameFree || ident == kAccountNameTaken || ident == kBuffList;
}

// The messages without a login-stage arm that still reach the main switch before play.
bool PassesLoginStage(uint16_t ident) {
    using namespace msgid;
    // DecodePacket asks this only for idents that HasLoginStageArm has turned down, and drops
    // those not listed here while there is no player actor. A message that has to work before the
    // player exists, such as kEnterPlay, therefore needs an entry as well as an arm.
    constexpr uint16_t kPassing[] = {kEnterPlay, kNewMap,      kServerClosing,   kNotice,
                                     kReconnect, kWorldQuietC, kSelectionQuietA, kSelectionQuietB};
    return std::find(std::begin(kPassing), std::end(kPassing), ident) != std::end(kPassing);
}

// A header is 32 characters of the six-bit code; anything else is not a message.
bool IsHeaderCode(std::string_view code) {
    // The characters from '<' (60) to '{' (123) are 64 in number, one for each value of six bits.
    // Only the characters are tested: the length is the caller's concern, and an empty view would
    // pass.
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= '<' && c <= '{'; });
}

// One row of the table below: when the reply equals the word, the value is written through the
// pointer to the skill flag. A skill that can be switched off has a second row with the same flag
// and value 0.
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

// Takes one payload in one of three forms: an action reply after '+', a short word, or an encoded
// header with its body. A full message then passes two gates, the login stage while there is no
// player actor and the hold during a map change, before DispatchMessage looks for its arm. Action
// replies and short words return earlier, so neither gate applies to them.
void TfrmMain::DecodePacket(const std::string& payload) {
    if (!payload.empty() && payload[0] == '+') {
        std::string word, rest;
        // The leading '+' is dropped and the word is taken up to the first slash, so "+GOOD/1"
        // gives "GOOD". What follows the slash is not used here.
        SplitNextField(std::string_view(payload).substr(1), "/", word, rest);
        DecodeActionReply(word);
        return;
    }
    // This also keeps the header view below inside the payload. Of the short payloads only "=DIG"
    // has an effect, and only with a player actor; the others are dropped without a log line.
    if (payload.size() < kEncodedHeaderLength) {
        if (payload == "=DIG" && Actors.PlayerActor) Actors.PlayerActor->DigFlag = 1;
        return;
    }
    std::string_view code(payload.data(), kEncodedHeaderLength);
    // Tested before decoding, because damaged characters would still yield some ident, and the
    // wrong arm could then run.
    if (!IsHeaderCode(code)) {
        WriteDebugLog("DecodePacket: frame with a damaged header skipped");
        return;
    }
    const TMessageHeader msg = DecodeHeader(code);
    // The body is passed on still encoded, since each arm knows whether it holds text or a record.
    // A payload of exactly the header's length gives an empty body.
    const std::string body = payload.substr(kEncodedHeaderLength);
    try {
        // The missing player actor is what marks the time before play. From the moment it exists,
        // messages skip this block and the login-stage switch.
        if (!Actors.PlayerActor) {
            if (HasLoginStageArm(msg.Ident)) {
                // False means the message is finished. True lets it go on to the map-change gate
                // and the main switch, without asking PassesLoginStage.
                if (!ClientLoginStageMessage(msg, body)) return;
            } else if (!PassesLoginStage(msg.Ident)) {
                return;
            }
        }
        // While a map change is pending, nothing reaches the main switch. A kMapChange is kept,
        // with its body already decoded to text, as long as none is held; everything else that
        // gets this far is dropped.
        if (Conn.MapChangePending) {
            if (msg.Ident == msgid::kMapChange && !Conn.MapChangeHeld) HoldMapChange(msg, DecodeBodyText(body));
            return;
        }
        // False comes back only when the ident has no arm at all. An area that meets an unknown
        // ident inside its own range has to log it itself.
        if (!DispatchMessage(msg, body)) LogUnhandledMessage(msg);
    } catch (const std::exception& e) {
        // One message's failure must not cost the frames behind it.
        WriteDebugLog("DecodePacket " + std::to_string(msg.Ident) + ": " + e.what());
    } catch (...) {
        // Catches what is not derived from std::exception; there is no text to log, so the ident
        // is the only clue to the message.
        WriteDebugLog("DecodePacket " + std::to_string(msg.Ident) + ": unknown failure");
    }
}

// Looks the word up in the table first, then in the chain below for the words that have no row. A
// word found in neither place, an empty one included, changes nothing.
void TfrmMain::DecodeActionReply(const std::string& word) {
    for (const ActionWord& entry : kActionWords) {
        // The whole word is compared, so "ULNG" cannot match the row of "LNG".
        if (word == entry.word) {
            *entry.flag = entry.value;
            // Leaving here keeps a word of the table out of the chain below.
            return;
        }
    }
    if (word == "FIR") {
        // FIR sets the flag and marks the time. 4FIR further down marks the time again and leaves
        // the flag as it is, while UFIR clears the flag and leaves the time.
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
        // The server took the action, so the wait for its reply ends. FAIL ends the wait as well,
        // but has the refusal handled first.
        ActionWaiting = 0;
    } else if (word == "FAIL") {
        // Called before the wait is cleared, so the input area handles the refusal while
        // ActionWaiting still has its old value.
        playerInput_->ActionRefused();
        ActionWaiting = 0;
    }
}

// Lists every ident that DispatchMessage has an arm for, in ascending order. A row from 10 to 12
// adds 10, 11 and 12, whether or not each value has a name.
std::vector<uint16_t> RoutedMessageIdents() {
    // These are the cases of the switch in DispatchMessage, repeated by hand. A case added there
    // has to be added here too, or the list falls short.
    std::vector<uint16_t> idents{msgid::kServerClosing, msgid::kMapChanging, msgid::kReconnect};
    // The counter is wider than an ident on purpose: in 16 bits a row ending at 65535 would wrap
    // to 0 and the loop would never end.
    for (const ArmRange& range : kArms)
        for (uint32_t ident = range.first; ident <= range.last; ++ident) idents.push_back(uint16_t(ident));
    // The three idents put in first stand outside the table's order, so the list is sorted at the
    // end. Duplicates are not removed: an ident with both a case and a row would appear twice.
    std::sort(idents.begin(), idents.end());
    return idents;
}

// Tries the fixed cases first and the table second, so a case wins over a row for the same ident.
// The result says only that an arm was found and has run, not that the arm made use of the
// message.
bool TfrmMain::DispatchMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kServerClosing:
            ClientGetServerClosing();
            return true;
        case msgid::kMapChanging:
            ClientGetMapChanging();
            return true;
        case msgid::kReconnect:
            // Of the three fixed cases this one alone needs the body, which it receives still
            // encoded.
            ClientGetReconnect(body);
            return true;
        default:
            break;
    }
    const ArmRange* range = FindArm(msg.Ident);
    // The ident is below the first row, between two rows or beyond the last; the caller does the
    // logging.
    if (!range) return false;
    // Each row of the table has one of its two pointers set, so a null areaArm means that formArm
    // can be called.
    if (range->areaArm) {
        // An area arm is a plain function without an object of its own, so the form is passed in
        // and the area is fetched from it.
        range->areaArm(*this, msg, body);
    } else {
        (this->*range->formArm)(msg, body);
    }
    return true;
}

// Called by DecodePacket for idents without an arm, and by areas for idents in their range without
// a case, as TDealArea does. It writes the header's fields as decimal numbers and leaves the body
// out.
void TfrmMain::LogUnhandledMessage(const TMessageHeader& msg) {
    // Before the player actor exists nothing is written, so unknown messages of the login stage
    // leave no trace in the log.
    if (!Actors.PlayerActor) return;
    WriteDebugLogLines({GbkText(u8"未处理消息"), "Ident: " + std::to_string(msg.Ident), "Recog: " + std::to_string(msg.Recog),
                        "Param: " + std::to_string(msg.Param), "Tag: " + std::to_string(msg.Tag),
                        "Series: " + std::to_string(msg.Series)});
}

}  // namespace vq
