// The server message decoder: action replies, the dig reply, the login and selection switch, the
// map-change hold and the main switch that runs each message's arm.
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <string_view>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {

namespace {

using Arm = void (TfrmMain::*)(const TMessageHeader& msg, const std::string& body);

// The idents of the main switch, by the area that handles them; sorted and not overlapping. The
// server-closing, map-change and gate-change messages have arms of their own in DispatchMessage.
struct ArmRange {
    uint16_t first;
    uint16_t last;
    Arm arm;
};

constexpr ArmRange kArms[] = {
    {5, 34, &TfrmMain::ClientCreatureMessage},
    {40, 40, &TfrmMain::ClientMapWorldMessage},
    {41, 42, &TfrmMain::ClientCreatureMessage},
    {44, 46, &TfrmMain::ClientMapWorldMessage},
    {50, 51, &TfrmMain::ClientMapWorldMessage},
    {52, 53, &TfrmMain::ClientCreatureMessage},
    {54, 55, &TfrmMain::ClientMapWorldMessage},
    {57, 68, &TfrmMain::ClientCreatureMessage},
    {71, 71, &TfrmMain::ClientCreatureMessage},
    {99, 104, &TfrmMain::ClientMapWorldMessage},
    {200, 203, &TfrmMain::ClientItemMessage},
    {210, 212, &TfrmMain::ClientItemMessage},
    {213, 213, &TfrmMain::ClientGroupGuildMessage},
    {600, 601, &TfrmMain::ClientItemMessage},
    {610, 611, &TfrmMain::ClientItemMessage},
    {612, 612, &TfrmMain::ClientMapWorldMessage},
    {613, 613, &TfrmMain::ClientFeatureMessage},
    {614, 614, &TfrmMain::ClientMapWorldMessage},
    {615, 616, &TfrmMain::ClientItemMessage},
    {619, 622, &TfrmMain::ClientItemMessage},
    {635, 636, &TfrmMain::ClientItemMessage},
    {637, 639, &TfrmMain::ClientCreatureMessage},
    {640, 640, &TfrmMain::ClientItemMessage},
    {642, 642, &TfrmMain::ClientItemMessage},
    {643, 652, &TfrmMain::ClientNpcMessage},
    {653, 653, &TfrmMain::ClientMapWorldMessage},
    {654, 654, &TfrmMain::ClientCreatureMessage},
    {655, 655, &TfrmMain::ClientMapWorldMessage},
    {656, 657, &TfrmMain::ClientCreatureMessage},
    {658, 658, &TfrmMain::ClientFeatureMessage},
    {659, 667, &TfrmMain::ClientGroupGuildMessage},
    {668, 671, &TfrmMain::ClientNpcMessage},
    {673, 678, &TfrmMain::ClientDealMessage},
    {681, 687, &TfrmMain::ClientDealMessage},
    {688, 688, &TfrmMain::ClientNpcMessage},
    {700, 707, &TfrmMain::ClientNpcMessage},
    {708, 708, &TfrmMain::ClientMapWorldMessage},
    {709, 709, &TfrmMain::ClientItemMessage},
    {710, 711, &TfrmMain::ClientFeatureMessage},
    {712, 714, &TfrmMain::ClientNpcMessage},
    {716, 716, &TfrmMain::ClientFeatureMessage},
    {750, 750, &TfrmMain::ClientGroupGuildMessage},
    {751, 752, &TfrmMain::ClientFeatureMessage},
    {753, 754, &TfrmMain::ClientGroupGuildMessage},
    {756, 765, &TfrmMain::ClientGroupGuildMessage},
    {766, 766, &TfrmMain::ClientMapWorldMessage},
    {767, 767, &TfrmMain::ClientNpcMessage},
    {768, 772, &TfrmMain::ClientGroupGuildMessage},
    {800, 801, &TfrmMain::ClientCreatureMessage},
    {803, 803, &TfrmMain::ClientCreatureMessage},
    {804, 805, &TfrmMain::ClientMapWorldMessage},
    {806, 807, &TfrmMain::ClientCreatureMessage},
    {811, 813, &TfrmMain::ClientMapWorldMessage},
    {814, 814, &TfrmMain::ClientCreatureMessage},
    {1100, 1104, &TfrmMain::ClientCreatureMessage},
    {1106, 1106, &TfrmMain::ClientMapWorldMessage},
    {1200, 1200, &TfrmMain::ClientNpcMessage},
    {2500, 2500, &TfrmMain::ClientMeridianMessage},
    {3030, 3030, &TfrmMain::ClientChatMessage},
    {5001, 5001, &TfrmMain::ClientHeroMessage},
    {5004, 5005, &TfrmMain::ClientHeroMessage},
    {5015, 5018, &TfrmMain::ClientHeroMessage},
    {5025, 5028, &TfrmMain::ClientHeroMessage},
    {5030, 5030, &TfrmMain::ClientHeroMessage},
    {5032, 5042, &TfrmMain::ClientHeroMessage},
    {5044, 5049, &TfrmMain::ClientHeroMessage},
    {5051, 5051, &TfrmMain::ClientHeroMessage},
    {5053, 5054, &TfrmMain::ClientHeroMessage},
    {5056, 5057, &TfrmMain::ClientHeroMessage},
    {5059, 5060, &TfrmMain::ClientHeroMessage},
    {5062, 5063, &TfrmMain::ClientHeroMessage},
    {5064, 5064, &TfrmMain::ClientStallShopMessage},
    {5065, 5067, &TfrmMain::ClientMeridianMessage},
    {5072, 5072, &TfrmMain::ClientMeridianMessage},
    {5073, 5073, &TfrmMain::ClientGroupGuildMessage},
    {6004, 6011, &TfrmMain::ClientMeridianMessage},
    {6012, 6012, &TfrmMain::ClientCreatureMessage},
    {6013, 6014, &TfrmMain::ClientMeridianMessage},
    {6016, 6016, &TfrmMain::ClientMeridianMessage},
    {6018, 6022, &TfrmMain::ClientHeroMessage},
    {6023, 6025, &TfrmMain::ClientCreatureMessage},
    {6026, 6026, &TfrmMain::ClientMapWorldMessage},
    {6027, 6029, &TfrmMain::ClientCreatureMessage},
    {6030, 6034, &TfrmMain::ClientMapWorldMessage},
    {6035, 6044, &TfrmMain::ClientFeatureMessage},
    {6045, 6046, &TfrmMain::ClientDealMessage},
    {6047, 6047, &TfrmMain::ClientFeatureMessage},
    {6048, 6048, &TfrmMain::ClientNpcMessage},
    {6049, 6049, &TfrmMain::ClientMapWorldMessage},
    {6056, 6056, &TfrmMain::ClientMapWorldMessage},
    {6057, 6058, &TfrmMain::ClientItemMessage},
    {6059, 6059, &TfrmMain::ClientStallShopMessage},
    {6060, 6065, &TfrmMain::ClientFeatureMessage},
    {6066, 6066, &TfrmMain::ClientMapWorldMessage},
    {6067, 6067, &TfrmMain::ClientFeatureMessage},
    {6069, 6072, &TfrmMain::ClientFeatureMessage},
    {6074, 6074, &TfrmMain::ClientMapWorldMessage},
    {6075, 6075, &TfrmMain::ClientStallShopMessage},
    {6076, 6077, &TfrmMain::ClientItemMessage},
    {6078, 6078, &TfrmMain::ClientNpcMessage},
    {6079, 6079, &TfrmMain::ClientGroupGuildMessage},
    {6080, 6080, &TfrmMain::ClientFeatureMessage},
    {6081, 6081, &TfrmMain::ClientItemMessage},
    {6082, 6082, &TfrmMain::ClientGroupGuildMessage},
    {6083, 6084, &TfrmMain::ClientItemMessage},
    {8003, 8003, &TfrmMain::ClientFeatureMessage},
    {9001, 9001, &TfrmMain::ClientStallShopMessage},
    {9003, 9005, &TfrmMain::ClientStallShopMessage},
    {9007, 9008, &TfrmMain::ClientStallShopMessage},
    {20001, 20002, &TfrmMain::ClientMapWorldMessage},
    {20018, 20018, &TfrmMain::ClientCreatureMessage},
    {20019, 20019, &TfrmMain::ClientMapWorldMessage},
    {20021, 20021, &TfrmMain::ClientHeroMessage},
    {20024, 20024, &TfrmMain::ClientHeroMessage},
    {20030, 20030, &TfrmMain::ClientStallShopMessage},
    {20034, 20034, &TfrmMain::ClientFeatureMessage},
    {20040, 20040, &TfrmMain::ClientFeatureMessage},
    {20043, 20044, &TfrmMain::ClientStallShopMessage},
    {20048, 20048, &TfrmMain::ClientStallShopMessage},
    {20050, 20050, &TfrmMain::ClientStallShopMessage},
    {20052, 20052, &TfrmMain::ClientItemMessage},
    {20057, 20057, &TfrmMain::ClientItemMessage},
    {20059, 20059, &TfrmMain::ClientItemMessage},
    {20061, 20062, &TfrmMain::ClientItemMessage},
    {20064, 20064, &TfrmMain::ClientCreatureMessage},
    {20066, 20066, &TfrmMain::ClientFeatureMessage},
    {20068, 20068, &TfrmMain::ClientHeroMessage},
    {20071, 20071, &TfrmMain::ClientDrinkMessage},
    {20073, 20074, &TfrmMain::ClientDrinkMessage},
    {20076, 20076, &TfrmMain::ClientDrinkMessage},
    {20079, 20079, &TfrmMain::ClientDrinkMessage},
    {20082, 20082, &TfrmMain::ClientDrinkMessage},
    {20085, 20085, &TfrmMain::ClientDrinkMessage},
    {20087, 20087, &TfrmMain::ClientDrinkMessage},
    {20089, 20089, &TfrmMain::ClientDrinkMessage},
    {20090, 20090, &TfrmMain::ClientMapWorldMessage},
    {20092, 20092, &TfrmMain::ClientMapWorldMessage},
    {20094, 20094, &TfrmMain::ClientCreatureMessage},
    {20096, 20096, &TfrmMain::ClientCreatureMessage},
    {20101, 20101, &TfrmMain::ClientMapWorldMessage},
    {20103, 20103, &TfrmMain::ClientDrinkMessage},
    {20106, 20106, &TfrmMain::ClientDrinkMessage},
    {20108, 20108, &TfrmMain::ClientDrinkMessage},
    {20110, 20110, &TfrmMain::ClientCreatureMessage},
    {20112, 20112, &TfrmMain::ClientMeridianMessage},
    {20113, 20114, &TfrmMain::ClientChallengeMessage},
    {20117, 20119, &TfrmMain::ClientChallengeMessage},
    {20121, 20123, &TfrmMain::ClientChallengeMessage},
    {20125, 20125, &TfrmMain::ClientChallengeMessage},
    {20127, 20129, &TfrmMain::ClientChallengeMessage},
    {20131, 20133, &TfrmMain::ClientChallengeMessage},
    {20135, 20135, &TfrmMain::ClientChallengeMessage},
    {20137, 20137, &TfrmMain::ClientDrinkMessage},
    {20139, 20139, &TfrmMain::ClientDrinkMessage},
    {20141, 20141, &TfrmMain::ClientCreatureMessage},
    {20145, 20145, &TfrmMain::ClientMeridianMessage},
    {20153, 20153, &TfrmMain::ClientMeridianMessage},
    {20155, 20155, &TfrmMain::ClientMeridianMessage},
    {20157, 20157, &TfrmMain::ClientCreatureMessage},
    {20159, 20159, &TfrmMain::ClientMeridianMessage},
    {20161, 20162, &TfrmMain::ClientMeridianMessage},
    {20164, 20164, &TfrmMain::ClientMeridianMessage},
    {20166, 20166, &TfrmMain::ClientMeridianMessage},
    {20168, 20170, &TfrmMain::ClientMeridianMessage},
    {20171, 20171, &TfrmMain::ClientMapWorldMessage},
    {20172, 20172, &TfrmMain::ClientCreatureMessage},
    {23001, 23001, &TfrmMain::ClientStallShopMessage},
    {23003, 23003, &TfrmMain::ClientStallShopMessage},
    {23005, 23005, &TfrmMain::ClientStallShopMessage},
    {23008, 23008, &TfrmMain::ClientStallShopMessage},
    {23010, 23010, &TfrmMain::ClientStallShopMessage},
    {23014, 23014, &TfrmMain::ClientStallShopMessage},
    {23016, 23016, &TfrmMain::ClientStallShopMessage},
    {23018, 23018, &TfrmMain::ClientStallShopMessage},
    {23021, 23021, &TfrmMain::ClientStallShopMessage},
    {23023, 23023, &TfrmMain::ClientStallShopMessage},
    {23027, 23027, &TfrmMain::ClientStallShopMessage},
    {65036, 65036, &TfrmMain::ClientNpcMessage},
};

constexpr uint16_t kServerClosing = 528;
constexpr uint16_t kMapChanging = 633;
constexpr uint16_t kReconnect = 802;

Arm FindArm(uint16_t ident) {
    auto it = std::upper_bound(std::begin(kArms), std::end(kArms), ident,
                               [](uint16_t value, const ArmRange& range) { return value < range.first; });
    if (it == std::begin(kArms)) return nullptr;
    --it;
    return ident <= it->last ? it->arm : nullptr;
}

// Whether a message passes the login and selection switch; runs the login-stage arm first when the
// ident has one. False when the payload ends there.
bool HasLoginStageArm(uint16_t ident) {
    return (ident >= 503 && ident <= 507) || (ident >= 520 && ident <= 527) || (ident >= 529 && ident <= 538) ||
           ident == 813 || ident == 1997 || ident == 1998 || ident == 6026;
}

bool PassesLoginStage(uint16_t ident) {
    switch (ident) {
        case 50: case 51: case 528: case 658: case 802: case 1106: case 2007: case 20098:
            return true;
        default:
            return false;
    }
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
    {"PWR", &HitFlagPWR, 1},     {"LNG", &HitFlagLNG, 1},       {"ULNG", &HitFlagLNG, 0},
    {"WID", &HitFlagWID, 1},     {"UWID", &HitFlagWID, 0},      {"CRS", &HitFlagCRS, 1},
    {"UCRS", &HitFlagCRS, 0},    {"CK2", &HitFlagCK2, 1},       {"UCK2", &HitFlagCK2, 0},
    {"CK111", &HitFlagCK111, 1}, {"UCK111", &HitFlagCK111, 0},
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
        if (payload == "=DIG" && PlayerActor) PlayerActor->DigFlag = 1;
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
        if (!PlayerActor) {
            if (HasLoginStageArm(msg.Ident)) {
                if (!ClientLoginStageMessage(msg, body)) return;
            } else if (!PassesLoginStage(msg.Ident)) {
                return;
            }
        }
        if (MapChangePending) {
            if (msg.Ident == kMapChangeMessage && !MapChangeHeld) HoldMapChange(msg, DecodeBodyText(body));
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

void TfrmMain::LogUnhandledMessage(const TMessageHeader& msg) {
    if (!PlayerActor) return;
    WriteDebugLog(GbkText(u8"未处理消息"));
    WriteDebugLog("Ident: " + std::to_string(msg.Ident));
    WriteDebugLog("Recog: " + std::to_string(msg.Recog));
    WriteDebugLog("Param: " + std::to_string(msg.Param));
    WriteDebugLog("Tag: " + std::to_string(msg.Tag));
    WriteDebugLog("Series: " + std::to_string(msg.Series));
}

void TfrmMain::DecodeActionReply(const std::string& word) {
    for (const ActionWord& entry : kActionWords) {
        if (word == entry.word) {
            *entry.flag = entry.value;
            return;
        }
    }
    if (word == "FIR") {
        HitFlagFIR = 1;
        FireHitTick = sys::TickMs();
    } else if (word == "UFIR") {
        HitFlagFIR = 0;
    } else if (word == "DAILY") {
        HitFlagDAILY = 1;
    } else if (word == "UDAILY") {
        HitFlagDAILY = 0;
    } else if (word == "4FIR") {
        FireHitTick = sys::TickMs();
    } else if (word == "GOOD") {
        ActionWaiting = 0;
    } else if (word == "FAIL") {
        ActionRefused();
        ActionWaiting = 0;
    }
}

bool TfrmMain::DispatchMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case kServerClosing:
            ClientGetServerClosing();
            return true;
        case kMapChanging:
            ClientGetMapChanging();
            return true;
        case kReconnect:
            ClientGetReconnect(body);
            return true;
        default:
            break;
    }
    Arm arm = FindArm(msg.Ident);
    if (!arm) return false;
    (this->*arm)(msg, body);
    return true;
}

}  // namespace vq
