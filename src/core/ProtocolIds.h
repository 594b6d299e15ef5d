/*
 * Names the 16-bit numbers of the client's traffic in two namespaces, one for each direction. The
 * same number may therefore stand in both: 3030 is kSecurityPasswordPrompt as a message and
 * kChatLine as a request. The number is the agreement with the gates, so a name can be changed
 * freely, while a changed value alters what is sent or recognised. Sections follow features and
 * not numeric order, so neighbouring numbers often lie in different sections. As inline constexpr
 * values they can be case labels and have a single definition however many sources include them.
 */
#pragma once
// The identifiers of the game protocol by name: the messages the gates send (msgid) and the requests the
// client sends (reqid). A pair First/Last names the ends of a run of identifiers one arm takes as a whole.
// Tests keep the bare numbers on purpose, as an independent check of these values.
#include <cstdint>

namespace vq {

namespace msgid {

// ---- Login gate: account, password and server list ----
inline constexpr uint16_t kLoginRefused = 503;
inline constexpr uint16_t kNewAccountDone = 504;
// The refusal is the success value plus one here (504, 505), but that is no rule of the table:
// kSellOffItemAccepted is 23003 and kSellOffItemRefused 23005. Name both instead of computing one
// from the other.
inline constexpr uint16_t kNewAccountRefused = 505;
inline constexpr uint16_t kPasswordChanged = 506;
inline constexpr uint16_t kPasswordChangeRefused = 507;
// The login values resume at 526 because 520 to 525 belong to the selection gate. A range test
// from 503 to 533 would take messages of both gates.
inline constexpr uint16_t kServerFull = 526;
inline constexpr uint16_t kVerificationFailed = 527;
inline constexpr uint16_t kServerClosing = 528;
inline constexpr uint16_t kServerList = 529;
inline constexpr uint16_t kToSelectionGate = 530;
inline constexpr uint16_t kAccountUpdateNeeded = 531;
inline constexpr uint16_t kAccountUpdated = 532;
inline constexpr uint16_t kAccountUpdateFailed = 533;
// Lies directly below the request it answers: reqid::kAccountNameCheck is 1999, its two answers
// are 1997 and 1998.
inline constexpr uint16_t kAccountNameFree = 1997;
inline constexpr uint16_t kAccountNameTaken = 1998;

// ---- Selection gate: characters ----
inline constexpr uint16_t kCharacterList = 520;
inline constexpr uint16_t kCharacterCreated = 521;
inline constexpr uint16_t kCreateRefused = 522;
inline constexpr uint16_t kCharacterErased = 523;
inline constexpr uint16_t kEraseRefused = 524;
inline constexpr uint16_t kToGameGate = 525;
// Continues the selection gate's values after the login gate's 526 to 533, so this section is two
// separate runs, 520 to 525 and 534 to 538, besides the two quiet numbers.
inline constexpr uint16_t kDeletedCharacters = 534;
inline constexpr uint16_t kNoDeletedCharacters = 535;
inline constexpr uint16_t kCharacterRestored = 536;
inline constexpr uint16_t kRestoreTooMany = 537;
inline constexpr uint16_t kRestoreForbidden = 538;
// Pass the login and selection switch without an arm anywhere.
inline constexpr uint16_t kSelectionQuietA = 2007;
inline constexpr uint16_t kSelectionQuietB = 20098;

// ---- Creatures ----
inline constexpr uint16_t kRideRun = 5;  // three cells, mounted
// The numbers from 5 to 34 are all taken in this section, without a gap.
inline constexpr uint16_t kRush = 6;
inline constexpr uint16_t kRushSecond = 7;
inline constexpr uint16_t kKindHit = 8;  // an attack of its own kind
inline constexpr uint16_t kStepBack = 9;
inline constexpr uint16_t kTurn = 10;
inline constexpr uint16_t kWalk = 11;
inline constexpr uint16_t kSit = 12;
inline constexpr uint16_t kRun = 13;  // two cells
inline constexpr uint16_t kHit = 14;
inline constexpr uint16_t kDig = 15;
inline constexpr uint16_t kHeavyHit = 16;
inline constexpr uint16_t kSpell = 17;
inline constexpr uint16_t kPowerHit = 18;
inline constexpr uint16_t kLongHit = 19;
inline constexpr uint16_t kMonsterAppear = 20;
inline constexpr uint16_t kMonsterAction = 21;
inline constexpr uint16_t kMonsterValues = 22;
inline constexpr uint16_t kMonsterFourValues = 23;
inline constexpr uint16_t kWideHit = 24;
inline constexpr uint16_t kFireHit = 25;
inline constexpr uint16_t kMonsterAttack = 26;
inline constexpr uint16_t kMonsterShow = 27;
inline constexpr uint16_t kActionRefusedTurn = 28;
// The sections mix movement, attacks and refusals within this low run, so a comparison such as
// "below 29" does not pick out one kind of message.
inline constexpr uint16_t kDisappear = 29;
// The second of three numbers with this name: 29, 30 and 803. Code meant for each of them has to
// list all three, as they form no run.
inline constexpr uint16_t kDisappearSecond = 30;
inline constexpr uint16_t kStruck = 31;
inline constexpr uint16_t kDeath = 32;
inline constexpr uint16_t kCorpse = 33;
inline constexpr uint16_t kDie = 34;
// 40, just below, is kSaid in the world section, and 44 to 46 belong there too.
inline constexpr uint16_t kFeatureChanged = 41;
inline constexpr uint16_t kUserName = 42;
inline constexpr uint16_t kAbility = 52;
inline constexpr uint16_t kHealthSpell = 53;
// Both ends belong to the run, which makes twelve numbers: 57 and 68 are inside, 69 is not.
inline constexpr uint16_t kSkillHitFirst = 57;
inline constexpr uint16_t kSkillHitLast = 68;
// Stands apart from the run above. 69 and 70 have no name here, so it needs its own test; moving
// kSkillHitLast up to 71 would take those two as well.
inline constexpr uint16_t kSkillHitExtra = 71;
inline constexpr uint16_t kSitAlike = 637;
inline constexpr uint16_t kMagicFire = 638;
inline constexpr uint16_t kMagicFail = 639;
inline constexpr uint16_t kLightValue = 654;
inline constexpr uint16_t kNameColor = 656;
inline constexpr uint16_t kFeatureAndState = 657;
// The values from 800 to 807 are shared with the world section: 802 is kReconnect, 804 and 805 are
// kEventShow and kEventHide. Test these names one by one, not as a range.
inline constexpr uint16_t kVanish = 800;
inline constexpr uint16_t kAppear = 801;
inline constexpr uint16_t kDisappearThird = 803;
// Six above its first form, as is the next one: 800 and 806, 801 and 807.
inline constexpr uint16_t kVanishSecond = 806;
inline constexpr uint16_t kAppearSecond = 807;
inline constexpr uint16_t kObjectEffect = 814;
inline constexpr uint16_t kHealthBarShow = 1100;
inline constexpr uint16_t kHealthBarHide = 1101;
inline constexpr uint16_t kOverlayEffect = 1102;
inline constexpr uint16_t kHealthFlash = 1103;
inline constexpr uint16_t kTransform = 1104;
inline constexpr uint16_t kMultiCellMove = 6012;
inline constexpr uint16_t kSpellTargets = 6023;
inline constexpr uint16_t kAddSpellTarget = 6024;
inline constexpr uint16_t kMarker = 6025;
// 6026, between this and kMarker, is kBuffList in the world section, so 6023 to 6029 is not purely
// a creature range.
inline constexpr uint16_t kActorEffect = 6027;
inline constexpr uint16_t kAura = 6028;
inline constexpr uint16_t kEffectAnimation = 6029;
// A second number beside kMonsterFourValues, 23. Names ending in Second are separate identifiers:
// an arm for the first does not take the second unless it lists it.
inline constexpr uint16_t kMonsterFourValuesSecond = 20018;
// Far from its first form, 16, while kRushSecond directly follows kRush. The distance between such
// pairs follows no pattern, as kWalk 11 and kWalkSecond 20110 show too.
inline constexpr uint16_t kHeavyHitSecond = 20064;
inline constexpr uint16_t kHitAsOwn = 20094;
inline constexpr uint16_t kAttackAsOwn = 20096;
inline constexpr uint16_t kWalkSecond = 20110;
inline constexpr uint16_t kExplorable = 20141;
// Not to be confused with kCreatureSceneMessage, 6061, in a later section.
inline constexpr uint16_t kSceneMessage = 20157;
inline constexpr uint16_t kCellAndDirection = 20172;

// ---- Map, world and system ----
inline constexpr uint16_t kSaid = 40;
inline constexpr uint16_t kExperience = 44;
inline constexpr uint16_t kLevelUp = 45;
// The letters of the kWorldQuiet names follow rising value, from A at 46 to G at 20171. They are
// scattered single numbers, so no range covers them.
inline constexpr uint16_t kWorldQuietA = 46;
inline constexpr uint16_t kEnterPlay = 50;
inline constexpr uint16_t kNewMap = 51;
inline constexpr uint16_t kMapMusic = 54;
inline constexpr uint16_t kCurrencyNames = 55;
// One below kChatLineFirst and not part of that run.
inline constexpr uint16_t kCenterOrScrollLine = 99;
// The run takes five numbers, 100 to 104, and kSellerLine, 103, is one of them. Where both the run
// and that member have a branch, the test for 103 must come first, as it would satisfy the range
// test too.
inline constexpr uint16_t kChatLineFirst = 100;
inline constexpr uint16_t kSellerLine = 103;
inline constexpr uint16_t kChatLineLast = 104;
// Defined through kChatLineLast and so equal to it, 104. The two names cannot both be case labels
// in one switch, and moving the end of the run moves this one as well.
inline constexpr uint16_t kGuildChatLine = kChatLineLast;
inline constexpr uint16_t kDoorOpen = 612;
// 613, between the two door values, is kDoorLocked and stands under the player actions.
inline constexpr uint16_t kDoorClose = 614;
inline constexpr uint16_t kMapChanging = 633;
inline constexpr uint16_t kMapChange = 634;
inline constexpr uint16_t kGoldChanged = 653;
inline constexpr uint16_t kEquipDurability = 655;
inline constexpr uint16_t kAreaState = 708;
inline constexpr uint16_t kBottomBarValue = 766;
inline constexpr uint16_t kReconnect = 802;
inline constexpr uint16_t kEventShow = 804;
inline constexpr uint16_t kEventHide = 805;
// reqid has a kBonusPoints too, with the value 1043. The names kGroupAllow and kGuildContribution
// also occur in both namespaces with different values, so keep the prefix: importing both
// namespaces makes such a name ambiguous.
inline constexpr uint16_t kBonusPoints = 811;
inline constexpr uint16_t kWorldQuietB = 812;
inline constexpr uint16_t kAssistantOption = 813;
inline constexpr uint16_t kWorldQuietC = 1106;
inline constexpr uint16_t kBuffList = 6026;
// From here to kStoneWindowHide the values run on from 6030 to 6034, and 6035 then starts the
// Addstar names of another section.
inline constexpr uint16_t kInternetFlag = 6030;
inline constexpr uint16_t kBagValue = 6031;
inline constexpr uint16_t kHeroBagValue = 6032;
inline constexpr uint16_t kStoneWindowShow = 6033;
inline constexpr uint16_t kStoneWindowHide = 6034;
inline constexpr uint16_t kPlaySoundFile = 6049;
inline constexpr uint16_t kChatLineExtra = 6056;
inline constexpr uint16_t kOpenText = 6066;
inline constexpr uint16_t kTextFile = 6074;
inline constexpr uint16_t kWorldQuietD = 20001;
inline constexpr uint16_t kServerSettings = 20002;
inline constexpr uint16_t kWorldQuietE = 20019;
inline constexpr uint16_t kWorldQuietF = 20090;
inline constexpr uint16_t kOpenWebPage = 20092;
inline constexpr uint16_t kPathTarget = 20101;
inline constexpr uint16_t kWorldQuietG = 20171;

// ---- Chat ----
inline constexpr uint16_t kSecurityPasswordPrompt = 3030;

// ---- Items, bag, equipment and magic ----
inline constexpr uint16_t kAddItem = 200;
inline constexpr uint16_t kBagItems = 201;
inline constexpr uint16_t kDeleteItem = 202;
inline constexpr uint16_t kUpdateItem = 203;
inline constexpr uint16_t kAddMagic = 210;
inline constexpr uint16_t kMagicList = 211;
// The next number, 213, is kGuildStorageList, so the magic values end here.
inline constexpr uint16_t kDeleteMagic = 212;
inline constexpr uint16_t kDropAccepted = 600;
inline constexpr uint16_t kDropRefused = 601;
inline constexpr uint16_t kGroundItemShow = 610;
inline constexpr uint16_t kGroundItemHide = 611;
inline constexpr uint16_t kEquipAccepted = 615;
inline constexpr uint16_t kEquipRefused = 616;
// Does not follow on from kEquipRefused, 616: 617 and 618 have no name in this table.
inline constexpr uint16_t kTakeOffAccepted = 619;
inline constexpr uint16_t kTakeOffRefused = 620;
inline constexpr uint16_t kEquipment = 621;
inline constexpr uint16_t kWeights = 622;
// The stretch from 633 to 640 changes section three times: 633 and 634 are map values, 635 and 636
// stand here, 637 to 639 are creature values, and 640 is here again.
inline constexpr uint16_t kItemUseAccepted = 635;
inline constexpr uint16_t kItemUseRefused = 636;
inline constexpr uint16_t kMagicTraining = 640;
inline constexpr uint16_t kEquipSlotDurability = 642;
// One letter away from kDeleteItem, 202. The hero's names repeat the trap with 5035 and 5051, so
// check the value when using either.
inline constexpr uint16_t kDeleteItems = 709;
inline constexpr uint16_t kEquipSlotValue = 6057;
inline constexpr uint16_t kChatItem = 6058;
// The three kCarriedBack values are 6076, 6081 and 6084. Between them lie 6077 and 6083, other
// names of this section, and also values of the NPC and guild sections, so they cannot be tested
// as a range.
inline constexpr uint16_t kCarriedBackA = 6076;
inline constexpr uint16_t kCarriedToExchange = 6077;
inline constexpr uint16_t kCarriedBackB = 6081;
inline constexpr uint16_t kCarriedCleared = 6083;
inline constexpr uint16_t kCarriedBackC = 6084;
inline constexpr uint16_t kItemValue = 20052;
inline constexpr uint16_t kRefineOpen = 20057;
inline constexpr uint16_t kRefineSlots = 20059;
inline constexpr uint16_t kCarriedAndPendingCleared = 20061;
inline constexpr uint16_t kPendingEquipCleared = 20062;

// ---- NPC dialog, goods, storage and repair ----
inline constexpr uint16_t kNpcSay = 643;
inline constexpr uint16_t kNpcClose = 644;
inline constexpr uint16_t kGoodsList = 645;
inline constexpr uint16_t kSellOpen = 646;
inline constexpr uint16_t kSellPrice = 647;
inline constexpr uint16_t kSold = 648;
inline constexpr uint16_t kSellRefused = 649;
inline constexpr uint16_t kBought = 650;
inline constexpr uint16_t kBuyRefused = 651;
// Last of an unbroken run from 643. The next value, 653, is kGoldChanged.
inline constexpr uint16_t kDetailedGoodsList = 652;
// Follows directly on kGroupMembers, 667, and the repair values end at 671.
inline constexpr uint16_t kRepairOpen = 668;
inline constexpr uint16_t kRepaired = 669;
inline constexpr uint16_t kRepairRefused = 670;
inline constexpr uint16_t kRepairCost = 671;
inline constexpr uint16_t kLostItems = 688;
inline constexpr uint16_t kStorageOpen = 700;
inline constexpr uint16_t kStored = 701;
inline constexpr uint16_t kStorageFull = 702;
inline constexpr uint16_t kStoreRefused = 703;
inline constexpr uint16_t kStorageItems = 704;
inline constexpr uint16_t kTakenBack = 705;
inline constexpr uint16_t kTakeBackRefused = 706;
// Storage uses 700 to 707 without a gap; 708 is kAreaState and 709 kDeleteItems.
inline constexpr uint16_t kTakeBackBagFull = 707;
inline constexpr uint16_t kMakeGoodsList = 712;
inline constexpr uint16_t kMade = 713;
inline constexpr uint16_t kSubmitRefused = 714;
inline constexpr uint16_t kNpcQuestion = 767;
inline constexpr uint16_t kDice = 1200;
inline constexpr uint16_t kMerchantHide = 6048;
inline constexpr uint16_t kLostItemPageAgain = 6078;
// Fits uint16_t, whose largest value is 65535. Held in a signed 16-bit variable it would be 65036
// - 65536 = -500 and would no longer compare equal to this constant, so message numbers must stay
// unsigned.
inline constexpr uint16_t kLostItemRefused = 65036;

// ---- Group and guild ----
inline constexpr uint16_t kGuildStorageList = 213;
// The group values fill 659 to 667; 658, just below, is kNotice.
inline constexpr uint16_t kGroupAllow = 659;
inline constexpr uint16_t kGroupCreated = 660;
inline constexpr uint16_t kGroupCreateRefused = 661;
inline constexpr uint16_t kGroupMemberAdded = 662;
inline constexpr uint16_t kGroupMemberRemoved = 663;
inline constexpr uint16_t kGroupAddRefused = 664;
inline constexpr uint16_t kGroupRemoveRefused = 665;
inline constexpr uint16_t kGroupEnded = 666;
inline constexpr uint16_t kGroupMembers = 667;
inline constexpr uint16_t kGuildName = 750;
inline constexpr uint16_t kGuildDialog = 753;
inline constexpr uint16_t kNoGuild = 754;
inline constexpr uint16_t kGuildMembers = 756;
inline constexpr uint16_t kGuildMemberAdded = 757;
inline constexpr uint16_t kGuildAddRefused = 758;
inline constexpr uint16_t kGuildMemberRemoved = 759;
inline constexpr uint16_t kGuildRemoveRefused = 760;
inline constexpr uint16_t kGuildRankRefused = 761;
inline constexpr uint16_t kGuildBuilt = 762;
inline constexpr uint16_t kGuildBuildRefused = 763;
inline constexpr uint16_t kGuildNpcReplyA = 764;
inline constexpr uint16_t kGuildNpcReplyB = 765;
inline constexpr uint16_t kAllianceRefused = 768;
// In the alliance names the second form is the next number, 768 and 769, then 770 and 771.
inline constexpr uint16_t kAllianceRefusedSecond = 769;
inline constexpr uint16_t kAllianceEndRefused = 770;
inline constexpr uint16_t kAllianceEndRefusedSecond = 771;
inline constexpr uint16_t kGuildBox = 772;
// The same number is reqid::kWinMItemPut, so a logged 5073 means nothing without its direction.
inline constexpr uint16_t kGuildLogServer = 5073;
inline constexpr uint16_t kGuildStored = 6079;
inline constexpr uint16_t kGuildStoragePage = 6082;

// ---- Deals ----
inline constexpr uint16_t kDealOpened = 673;
inline constexpr uint16_t kDealNotFacing = 674;
inline constexpr uint16_t kDealItemAccepted = 675;
inline constexpr uint16_t kDealItemRefused = 676;
inline constexpr uint16_t kDealItemWithdrawn = 677;
inline constexpr uint16_t kDealWithdrawRefused = 678;
// Follows a gap: the deal values are 673 to 678 and 681 to 687, with no names for 679 and 680.
inline constexpr uint16_t kDealCancelled = 681;
inline constexpr uint16_t kDealPeerItemAdded = 682;
inline constexpr uint16_t kDealPeerItemRemoved = 683;
inline constexpr uint16_t kDealOwnGold = 684;
// The player's own gold has two numbers, the other side's just one. The challenge section is built
// the same way, with 20127, 20128 and 20129 for gold and 20131, 20132 and 20133 for diamonds.
inline constexpr uint16_t kDealOwnGoldSecond = 685;
inline constexpr uint16_t kDealPeerGold = 686;
inline constexpr uint16_t kDealDone = 687;
inline constexpr uint16_t kDealAsked = 6045;
inline constexpr uint16_t kChallengeAsked = 6046;

// ---- Consignment, stall, shop and chest wheel ----
inline constexpr uint16_t kChestWheelList = 5064;
inline constexpr uint16_t kShopToggle = 6059;
inline constexpr uint16_t kExchangeWindow = 6075;
inline constexpr uint16_t kShopItems = 9001;
// Starts no First/Last run, although its name looks like it. The six box values are 9003, 9004,
// 9007, 9008, 20043 and 20044, and kShopHotItems, 9005, lies among them, so each needs its own
// label.
inline constexpr uint16_t kShopBoxFirst = 9003;
inline constexpr uint16_t kShopBoxSecond = 9004;
inline constexpr uint16_t kShopHotItems = 9005;
inline constexpr uint16_t kShopBoxThird = 9007;
inline constexpr uint16_t kShopBoxFourth = 9008;
inline constexpr uint16_t kChestWheelPrize = 20030;
inline constexpr uint16_t kShopBoxFifth = 20043;
inline constexpr uint16_t kShopBoxSixth = 20044;
inline constexpr uint16_t kChestWheelOpened = 20048;
inline constexpr uint16_t kChestWheelClosed = 20050;
inline constexpr uint16_t kSellOffOpen = 23001;
// This feature shares one numbering over both directions: 23002 is the request kSellOffAddItem,
// 23003 and 23005 are messages, and 23007 is the request kSellOffRemoveItem. A number skipped here
// may be in use in reqid.
inline constexpr uint16_t kSellOffItemAccepted = 23003;
inline constexpr uint16_t kSellOffItemRefused = 23005;
inline constexpr uint16_t kSellOffItemRemoved = 23008;
inline constexpr uint16_t kSellOffRemoveRefused = 23010;
inline constexpr uint16_t kSellOffItemsBack = 23014;
inline constexpr uint16_t kSellOffMade = 23016;
inline constexpr uint16_t kSellOffEnded = 23018;
inline constexpr uint16_t kSellOffList = 23021;
inline constexpr uint16_t kSellOffOffered = 23023;
inline constexpr uint16_t kSellOffListClosed = 23027;

// ---- Player actions and other features ----
inline constexpr uint16_t kDoorLocked = 613;
inline constexpr uint16_t kNotice = 658;
inline constexpr uint16_t kMiniMap = 710;
// The next two values, 712 and 713, are kMakeGoodsList and kMade in the NPC section.
inline constexpr uint16_t kNoMiniMap = 711;
inline constexpr uint16_t kCellEffect = 716;
inline constexpr uint16_t kOtherState = 751;
inline constexpr uint16_t kSubAbility = 752;
inline constexpr uint16_t kAddstarOpen = 6035;
inline constexpr uint16_t kAddstarSlotCleared = 6036;
inline constexpr uint16_t kAddstarValue = 6037;
inline constexpr uint16_t kAddstarClose = 6038;
inline constexpr uint16_t kAddstarValueCut = 6039;
// The Addstar values end at 6039, and this one with the Hole values takes 6040 to 6044, so the two
// groups touch.
inline constexpr uint16_t kItemOptionOpen = 6040;
inline constexpr uint16_t kHoleMode = 6041;
inline constexpr uint16_t kHoleButtons = 6042;
inline constexpr uint16_t kHoleItemCleared = 6043;
inline constexpr uint16_t kHoleMaterialCleared = 6044;
inline constexpr uint16_t kReviveWindow = 6047;
inline constexpr uint16_t kFeatureQuiet = 6060;
inline constexpr uint16_t kCreatureSceneMessage = 6061;
// Four similar names have four values: kHeroMark 6021, kMarker 6025, kMark 6062 and kCreatureMark
// 6063.
inline constexpr uint16_t kMark = 6062;
inline constexpr uint16_t kCreatureMark = 6063;
inline constexpr uint16_t kFeatureNames = 6064;
inline constexpr uint16_t kStoneWindow = 6065;
inline constexpr uint16_t kCountdown = 6067;
inline constexpr uint16_t kAbilityValueLow = 6069;
// Low and high are two separate messages, 6069 and 6070, not two halves of one number.
inline constexpr uint16_t kAbilityValueHigh = 6070;
inline constexpr uint16_t kInputFrozen = 6071;
inline constexpr uint16_t kTerminate = 6072;
inline constexpr uint16_t kGuildContribution = 6080;
inline constexpr uint16_t kGamePassword = 8003;
inline constexpr uint16_t kNotebook = 20034;
inline constexpr uint16_t kBottomBarText = 20040;
inline constexpr uint16_t kGloryLevel = 20066;

// ---- Hero ----
inline constexpr uint16_t kHeroAppear = 5001;
inline constexpr uint16_t kHeroLook = 5004;
// The hero's requests fill many of the gaps in this group: 5002, 5006 to 5010, 5013 and 5014 are
// all in reqid.
inline constexpr uint16_t kHeroGone = 5005;
// The hero has numbers of its own with no fixed distance to the player's: 615 becomes 5015, a step
// of 4400, but 619 becomes 5017, a step of 4398.
inline constexpr uint16_t kHeroEquipAccepted = 5015;
inline constexpr uint16_t kHeroEquipRefused = 5016;
inline constexpr uint16_t kHeroTakeOffAccepted = 5017;
inline constexpr uint16_t kHeroTakeOffRefused = 5018;
inline constexpr uint16_t kHeroItemToBagDone = 5025;
inline constexpr uint16_t kHeroBagMoveAccepted = 5026;
// Accepted moves have two numbers, 5026 and 5027, and the refusal is 5028, so success is not a
// single comparison.
inline constexpr uint16_t kHeroBagMoveAcceptedSecond = 5027;
inline constexpr uint16_t kHeroBagMoveRefused = 5028;
inline constexpr uint16_t kHeroBagCount = 5030;
inline constexpr uint16_t kHeroEquipment = 5032;
inline constexpr uint16_t kHeroBagItems = 5033;
// The order is reversed against the player's values: kAddItem 200 comes before kBagItems 201,
// while here the whole bag is 5033 and the single item 5034.
inline constexpr uint16_t kHeroAddItem = 5034;
inline constexpr uint16_t kHeroDeleteItem = 5035;
inline constexpr uint16_t kHeroUpdateItem = 5036;
inline constexpr uint16_t kHeroAddMagic = 5037;
inline constexpr uint16_t kHeroMagicList = 5038;
inline constexpr uint16_t kHeroDeleteMagic = 5039;
inline constexpr uint16_t kHeroAbility = 5040;
inline constexpr uint16_t kHeroSubAbility = 5041;
inline constexpr uint16_t kHeroWeights = 5042;
inline constexpr uint16_t kHeroItemUseAccepted = 5044;
inline constexpr uint16_t kHeroItemUseRefused = 5045;
inline constexpr uint16_t kHeroMagicTraining = 5046;
inline constexpr uint16_t kHeroEquipDurability = 5047;
inline constexpr uint16_t kHeroExperience = 5048;
inline constexpr uint16_t kHeroLevelUp = 5049;
inline constexpr uint16_t kHeroDeleteItems = 5051;
inline constexpr uint16_t kHeroDropAccepted = 5053;
inline constexpr uint16_t kHeroDropRefused = 5054;
inline constexpr uint16_t kHeroEffect = 5056;
inline constexpr uint16_t kHeroRage = 5057;
inline constexpr uint16_t kHeroCarriedDropped = 5059;
inline constexpr uint16_t kHeroCarriedBack = 5060;
inline constexpr uint16_t kHeroPendingClearedA = 5062;
inline constexpr uint16_t kHeroPendingClearedB = 5063;
inline constexpr uint16_t kHeroAssessList = 6018;
inline constexpr uint16_t kHeroAssessResult = 6019;
inline constexpr uint16_t kHeroAssessOpen = 6020;
inline constexpr uint16_t kHeroMark = 6021;
inline constexpr uint16_t kHeroTraining = 6022;
inline constexpr uint16_t kHeroDeleted = 20021;
inline constexpr uint16_t kHumanEffect = 20024;
inline constexpr uint16_t kRetrievableHeroes = 20068;

// ---- Challenges ----
inline constexpr uint16_t kChallengeCancelled = 20113;
// Requests and messages are interleaved from 20113 to 20135. 20115 and 20116 are the requests
// kChallenge and kAddChallengeItem, 20117 to 20119 are messages again, and 20120 is the request
// kDelChallengeItem.
inline constexpr uint16_t kChallengeOpened = 20114;
inline constexpr uint16_t kChallengeStakeAccepted = 20117;
inline constexpr uint16_t kChallengeStakeRefused = 20118;
inline constexpr uint16_t kChallengePeerStake = 20119;
inline constexpr uint16_t kChallengeWithdrawAccepted = 20121;
inline constexpr uint16_t kChallengeWithdrawRefused = 20122;
inline constexpr uint16_t kChallengePeerWithdraw = 20123;
inline constexpr uint16_t kChallengeClosed = 20125;
inline constexpr uint16_t kChallengeOwnGold = 20127;
inline constexpr uint16_t kChallengeOwnGoldSecond = 20128;
inline constexpr uint16_t kChallengePeerGold = 20129;
inline constexpr uint16_t kChallengeOwnDiamonds = 20131;
inline constexpr uint16_t kChallengeOwnDiamondsSecond = 20132;
inline constexpr uint16_t kChallengePeerDiamonds = 20133;
inline constexpr uint16_t kChallengeHide = 20135;

// ---- Drinking and brewing ----
inline constexpr uint16_t kWineHandOver = 20071;
// 20072, one lower, is the request kOfferWine, and 20077, 20080, 20083 and 20088 are requests
// within the same stretch.
inline constexpr uint16_t kWineAccepted = 20073;
inline constexpr uint16_t kWineRefused = 20074;
inline constexpr uint16_t kDrinkText = 20076;
inline constexpr uint16_t kDrinkWindow = 20079;
inline constexpr uint16_t kFistOutcome = 20082;
inline constexpr uint16_t kDrinkTurn = 20085;
inline constexpr uint16_t kDrinkEnd = 20087;
inline constexpr uint16_t kDrinkInvitationAccepted = 20089;
inline constexpr uint16_t kBrewOpen = 20103;
inline constexpr uint16_t kBrewDone = 20106;
inline constexpr uint16_t kBrewFailed = 20108;
inline constexpr uint16_t kDrinkValues = 20137;
inline constexpr uint16_t kHeroDrinkValues = 20139;

// ---- Meridians, rankings and other features ----
inline constexpr uint16_t kRanking = 2500;
// One number stands for two events, as the name says, so the number alone does not tell which of
// them happened.
inline constexpr uint16_t kStallOwnOpenedOrAdded = 5065;
inline constexpr uint16_t kStallOwnClosed = 5066;
inline constexpr uint16_t kStallItems = 5067;
inline constexpr uint16_t kStallItemRefused = 5072;
inline constexpr uint16_t kMeridianLevels = 6004;
inline constexpr uint16_t kComboOrder = 6005;
inline constexpr uint16_t kComboReady = 6006;
inline constexpr uint16_t kMeridianQuietA = 6007;
inline constexpr uint16_t kComboNotReady = 6008;
inline constexpr uint16_t kMeridianQuietB = 6009;
// The hero's pair is reversed: the player has levels at 6004 and order at 6005, the hero has order
// at 6010 and levels at 6011.
inline constexpr uint16_t kHeroComboOrder = 6010;
inline constexpr uint16_t kHeroMeridianLevels = 6011;
inline constexpr uint16_t kComboEffect = 6013;
inline constexpr uint16_t kComboBonusTable = 6014;
inline constexpr uint16_t kAcupointRequirements = 6016;
inline constexpr uint16_t kInnerForceExperienceBar = 20112;
inline constexpr uint16_t kHeroInnerForceExperienceBar = 20145;
inline constexpr uint16_t kInnerForceLevel = 20153;
// Two above the player's value, like 20159 and 20161 further down. The experience bars break the
// pattern with 20112 and 20145.
inline constexpr uint16_t kHeroInnerForceLevel = 20155;
inline constexpr uint16_t kInnerForceGained = 20159;
inline constexpr uint16_t kHeroInnerForceGained = 20161;
inline constexpr uint16_t kNoticeIcon = 20162;
inline constexpr uint16_t kNoticeIconHide = 20164;
inline constexpr uint16_t kMeridianQuietC = 20166;
// The run covers three numbers, of which 20169 has no name of its own. kMeridianQuietC, 20166,
// lies outside it, and 20171 belongs to the world section as kWorldQuietG.
inline constexpr uint16_t kMeridianQuietFirst = 20168;
inline constexpr uint16_t kMeridianQuietLast = 20170;

}  // namespace msgid

namespace reqid {

// ---- Login gate ----
inline constexpr uint16_t kServerChoice = 104;
// One above kNpcDialogClose, 1991, which is a request to the game gate, so closeness in value does
// not show which gate a request is for.
inline constexpr uint16_t kPasswordChange = 1992;
inline constexpr uint16_t kAccountNameCheck = 1999;
inline constexpr uint16_t kLoginAccount = 2001;
inline constexpr uint16_t kNewAccount = 2002;

// ---- Selection gate ----
inline constexpr uint16_t kQueryChrList = 100;
inline constexpr uint16_t kCreateChr = 101;
inline constexpr uint16_t kEraseChr = 102;
inline constexpr uint16_t kStartChr = 103;
// 104 is skipped because it is the login gate's kServerChoice. The requests 100 to 104 also equal
// the chat line messages of msgid, where they mean something else.
inline constexpr uint16_t kQueryDelChr = 105;
inline constexpr uint16_t kRestoreDelChr = 106;

// ---- Game gate ----
inline constexpr uint16_t kQueryName = 80;
inline constexpr uint16_t kClearPending = 81;
inline constexpr uint16_t kClickCreature = 82;
inline constexpr uint16_t kItemDrop = 1000;
inline constexpr uint16_t kPickUp = 1001;
inline constexpr uint16_t kOpenDoor = 1002;
inline constexpr uint16_t kEquipItem = 1003;
inline constexpr uint16_t kUnequipItem = 1004;
inline constexpr uint16_t kItemUse = 1006;
inline constexpr uint16_t kButcher = 1007;
inline constexpr uint16_t kMagicKeySet = 1008;
inline constexpr uint16_t kLogout = 1009;
inline constexpr uint16_t kClickNpc = 1010;
inline constexpr uint16_t kNpcDialogChoice = 1011;
inline constexpr uint16_t kSellPriceQuery = 1012;
inline constexpr uint16_t kItemSell = 1013;
// Four requests have names ending in Buy, each with its own number: 1014 here, kStallBuy 5068,
// kShopBuy 9002 and kSellOffBuy 23026.
inline constexpr uint16_t kItemBuy = 1014;
inline constexpr uint16_t kItemListQuery = 1015;
inline constexpr uint16_t kGoldDrop = 1016;
inline constexpr uint16_t kMachineIdentity = 1018;
inline constexpr uint16_t kGroupAllow = 1019;
inline constexpr uint16_t kGroupCreate = 1020;
inline constexpr uint16_t kGroupAddMember = 1021;
inline constexpr uint16_t kGroupRemoveMember = 1022;
inline constexpr uint16_t kItemRepair = 1023;
inline constexpr uint16_t kRepairCostQuery = 1024;
inline constexpr uint16_t kDealRequest = 1025;
inline constexpr uint16_t kDealAddItem = 1026;
inline constexpr uint16_t kDealRemoveItem = 1027;
inline constexpr uint16_t kDealCancel = 1028;
inline constexpr uint16_t kDealGold = 1029;
inline constexpr uint16_t kDealConfirm = 1030;
inline constexpr uint16_t kItemStore = 1031;
inline constexpr uint16_t kItemTakeBack = 1032;
inline constexpr uint16_t kMiniMapQuery = 1033;
inline constexpr uint16_t kItemMake = 1034;
inline constexpr uint16_t kGuildOpen = 1035;
inline constexpr uint16_t kGuildHomePage = 1036;
inline constexpr uint16_t kGuildMemberQuery = 1037;
inline constexpr uint16_t kGuildMemberAdd = 1038;
inline constexpr uint16_t kGuildMemberRemove = 1039;
inline constexpr uint16_t kGuildNoticeUpdate = 1040;
inline constexpr uint16_t kGuildGradeUpdate = 1041;
inline constexpr uint16_t kBonusPoints = 1043;
inline constexpr uint16_t kHeroMagicKeyChange = 1046;
inline constexpr uint16_t kQuestNoticeRead = 1047;
inline constexpr uint16_t kClickStall = 1049;
inline constexpr uint16_t kItemStackMerge = 1055;
inline constexpr uint16_t kItemStackSplit = 1056;
// Stands apart from the other deal requests, which run from 1025 to 1030.
inline constexpr uint16_t kDealAccept = 1057;
inline constexpr uint16_t kChallengeAccept = 1059;
inline constexpr uint16_t kRevive = 1060;
inline constexpr uint16_t kUseFu = 1061;
inline constexpr uint16_t kPeriodic = 1062;
inline constexpr uint16_t kItemSubmit = 1067;
inline constexpr uint16_t kLostItemRedeem = 1068;
inline constexpr uint16_t kLostItemPage = 1069;
inline constexpr uint16_t kGuildSubRequest = 1070;
inline constexpr uint16_t kGuildStoragePut = 1071;
inline constexpr uint16_t kGuildStorageClaim = 1072;
inline constexpr uint16_t kGuildDonate = 1073;
inline constexpr uint16_t kGuildStorageCount = 1074;
// Last of the guild values from 1070 to 1075; the message of the same name is 6080.
inline constexpr uint16_t kGuildContribution = 1075;
inline constexpr uint16_t kDiceDone = 1076;
inline constexpr uint16_t kNpcDialogClose = 1991;
inline constexpr uint16_t kChatLine = 3030;
// Together with kChatLine, 3030, and kUseBatterKey, 3080, this lies in the 3000s without being one
// of the queued actions below. A test such as "3000 and above" would therefore take requests that
// are not actions.
inline constexpr uint16_t kFollowUpHit = 3069;
inline constexpr uint16_t kUseBatterKey = 3080;
inline constexpr uint16_t kRankingQuery = 3500;

// The player's own actions: queued on the player's actor first, sent when the actor starts them.
inline constexpr uint16_t kActRideRun = 3009;
// Many actions are the matching message value plus 3000: kTurn 10 and 3010, kWalk 11 and 3011,
// kRun 13 and 3013. The exceptions further on rule out converting by arithmetic.
inline constexpr uint16_t kActTurn = 3010;
inline constexpr uint16_t kActWalk = 3011;
inline constexpr uint16_t kActSitButcher = 3012;
inline constexpr uint16_t kActRun = 3013;
inline constexpr uint16_t kActHit = 3014;
// Breaks the pattern of plus 3000: kHeavyHit is 16, yet its action is 3015, and 3016 is
// kActHitSecond. Subtracting 3000 from this value would give 15, which is kDig.
inline constexpr uint16_t kActHeavyHit = 3015;
inline constexpr uint16_t kActHitSecond = 3016;
inline constexpr uint16_t kActSpell = 3017;
inline constexpr uint16_t kActPowerHit = 3018;
inline constexpr uint16_t kActLongHit = 3019;
inline constexpr uint16_t kActWideHit = 3024;
inline constexpr uint16_t kActFireHit = 3025;
// From here on the values have larger gaps, and kChatLine, 3030, lies between kActFireHit and this
// one.
inline constexpr uint16_t kActCrossHit = 3036;
inline constexpr uint16_t kActChargeHit = 3042;
inline constexpr uint16_t kActCk2Hit = 3068;
// Not a neighbour of 3068: 3069 between them is kFollowUpHit, which is listed with the ordinary
// game gate requests.
inline constexpr uint16_t kActCk111Hit = 3071;

// ---- Hero ----
inline constexpr uint16_t kHeroCall = 5000;
inline constexpr uint16_t kHeroDismiss = 5002;
inline constexpr uint16_t kHeroState = 5006;
inline constexpr uint16_t kHeroAttackTarget = 5007;
inline constexpr uint16_t kHeroGuard = 5008;
inline constexpr uint16_t kHeroEquip = 5009;
inline constexpr uint16_t kHeroUnequip = 5010;
inline constexpr uint16_t kHeroItemToBag = 5013;
inline constexpr uint16_t kBagItemToHero = 5014;
inline constexpr uint16_t kHeroAcknowledge = 5031;
inline constexpr uint16_t kHeroItemUse = 5043;
inline constexpr uint16_t kHeroItemDrop = 5052;
inline constexpr uint16_t kHeroTalismanCharm = 5058;
// Listed out of numeric order, after 5058; a search by value should not expect this group to be
// sorted.
inline constexpr uint16_t kHeroUnionHit = 5055;
inline constexpr uint16_t kRetrieveHero = 20069;
inline constexpr uint16_t kHeroAutoOpenDefence = 20151;
// 26007 to 26010 continue directly after the meridian requests, 26001 to 26006, at the end of the
// table.
inline constexpr uint16_t kDeputyHeroJob = 26007;
inline constexpr uint16_t kQueryAssessHero = 26008;
inline constexpr uint16_t kAssessHero = 26009;
inline constexpr uint16_t kTrainingHero = 26010;

// ---- Stall, exchange window, shop, consignment ----
inline constexpr uint16_t kStall = 5064;
// 5065 to 5067 are skipped because they are messages about the stall in msgid. 5064 itself is used
// twice, as kStall here and as kChestWheelList there.
inline constexpr uint16_t kStallBuy = 5068;
inline constexpr uint16_t kStallClose = 5069;
inline constexpr uint16_t kChangeSz = 5071;
inline constexpr uint16_t kWinMItemPut = 5073;
inline constexpr uint16_t kWinMItemConfirm = 5074;
inline constexpr uint16_t kWinMItemTake = 5075;
inline constexpr uint16_t kShopCategory = 9000;
inline constexpr uint16_t kShopBuy = 9002;
inline constexpr uint16_t kGameGirdExchange = 20042;
inline constexpr uint16_t kSellOffAddItem = 23002;
inline constexpr uint16_t kSellOffRemoveItem = 23007;
inline constexpr uint16_t kSellOffCancel = 23012;
inline constexpr uint16_t kSellOffConfirm = 23015;
inline constexpr uint16_t kSellOffListCancel = 23024;
inline constexpr uint16_t kSellOffBuyCancel = 23025;
inline constexpr uint16_t kSellOffBuy = 23026;

// ---- Items, chest wheel and other features ----
inline constexpr uint16_t kChestKey = 20027;
inline constexpr uint16_t kChestWheelSpin = 20028;
// 20030, between this and kChestWheelSpin, is the message kChestWheelPrize.
inline constexpr uint16_t kChestWheelFinish = 20031;
inline constexpr uint16_t kItemRefine = 20058;
inline constexpr uint16_t kItemOnEquipped = 20060;
inline constexpr uint16_t kChangeCheckNum = 20099;
inline constexpr uint16_t kSighIcon = 20165;
inline constexpr uint16_t kAddstarItem = 20174;

// ---- Challenges ----
inline constexpr uint16_t kChallenge = 20115;
inline constexpr uint16_t kAddChallengeItem = 20116;
inline constexpr uint16_t kDelChallengeItem = 20120;
inline constexpr uint16_t kCancelChallenge = 20124;
inline constexpr uint16_t kChangeChallengeGold = 20126;
inline constexpr uint16_t kChangeChallengeDiamond = 20130;
// The message kChallengeHide follows as 20135.
inline constexpr uint16_t kChallengeEnd = 20134;

// ---- Drinking and brewing ----
inline constexpr uint16_t kOfferWine = 20072;
inline constexpr uint16_t kDrinkChoice = 20077;
inline constexpr uint16_t kPlayFist = 20080;
inline constexpr uint16_t kDrinkTarget = 20083;
inline constexpr uint16_t kPleaseDrink = 20088;
inline constexpr uint16_t kMakeWineItems = 20104;

// ---- Meridians ----
inline constexpr uint16_t kRushPulse = 26001;
inline constexpr uint16_t kOpenPulseQuery = 26002;
inline constexpr uint16_t kSetBatterOrder = 26003;
inline constexpr uint16_t kSetHeroBatterOrder = 26004;
// The hero's requests have no fixed distance to the player's: rush is 26001 and 26006, the query
// 26002 and 26005, the order 26003 and 26004. The two triples mirror each other.
inline constexpr uint16_t kHeroOpenPulseQuery = 26005;
inline constexpr uint16_t kHeroRushPulse = 26006;

// ---- Character window ----
inline constexpr uint16_t kItemCombine = 5061;

// ---- Bottom-bar buttons ----
inline constexpr uint16_t kCallHero = 5000;  // Param 8 calls the deputy hero
// The same number as kHeroDismiss, just as kCallHero equals kHeroCall. Each pair must be changed
// together, and its two names cannot both label cases in one switch.
inline constexpr uint16_t kDismissHero = 5002;

}  // namespace reqid

}  // namespace vq
