/*
 * Applies the server's messages on meridians, combos and inner force to the player's, the hero's
 * and the bar's state, and sends the matching requests. An incoming message is picked by its
 * ident, its header and body are decoded into the state, and only then is a window asked to show
 * the result. Requests travel the other way: training is checked against the levels stored by
 * those messages, and the combo order is sent as it stands in the state. Windows, scene and screen
 * may not exist yet; the state is updated regardless.
 */
#include "core/ClMainMeridian.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainWorld.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/notice/SighIconWindow.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareCharacter.h"
#include "world/MShareHero.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

constexpr int32_t kComboEffectKind = 17;
constexpr uint32_t kInnerExpLineColor = 0xFF, kInnerExpLineBackground = 0xFFFFFF;

// The order of three combo codes from the low 16 bits of Param, Tag and Series.
std::array<uint16_t, 3> ComboOrderOf(const TMessageHeader& msg) {
    // The casts keep only the low 16 bits, so a Param of 0x10002 gives code 2.
    return {uint16_t(msg.Param), uint16_t(msg.Tag), uint16_t(msg.Series)};
}

// "a/b/c": the first N fields that are not empty, in order, each as a number when it is one (a field
// that is not a number gives none, and its value stays as it was).
template <size_t N>
std::array<std::optional<uint32_t>, N> NumberFields(const std::string& text) {
    std::array<std::optional<uint32_t>, N> numbers;
    const std::vector<std::string> fields = SplitAllFields(text, "/");
    constexpr int32_t kNotANumber = -1;
    // A text with fewer fields leaves the remaining entries without a value, and the callers then
    // keep their old numbers.
    for (size_t i = 0; i < N && i < fields.size(); ++i) {
        // Compared twice so that a field that reads as the marker itself is still a number.
        const int32_t a = StrToIntSafe(fields[i], kNotANumber), b = StrToIntSafe(fields[i], 0);
        // "7" reads as 7 both times and is taken. "x" reads as -1 and then 0, so it gives no
        // value. "-1" reads as -1 both times, is taken, and becomes 4294967295 as unsigned.
        if (a == b) numbers[i] = static_cast<uint32_t>(a);
    }
    return numbers;
}

// The inner force of 20153 and 20155: level in Series, the last two values in Param's halves, the first
// three in the text.
template <class State>
void ReadInnerForce(const TMessageHeader& msg, const std::string& body, State& s) {
    // Works for the player's and the hero's state alike, as long as both have these field names.
    // The level is the low byte of Series.
    s.InnerForceLevel = uint8_t(msg.Series);
    // Param 0x00050003 gives 5 for the upper value and 3 for the lower one.
    s.InnerForceDamageUp = uint16_t(uint32_t(msg.Param) >> 16);
    s.InnerForceDamageDown = uint16_t(msg.Param);
    const auto values = NumberFields<3>(DecodeBodyText(body));
    if (values[0]) s.InnerForceExp = *values[0];
    if (values[1]) s.InnerForceNextExp = *values[1];
    if (values[2]) s.InnerForceRecovery = *values[2];
    // Set even when the text holds no usable number: the arrival of the message is what switches
    // the inner force on.
    s.InnerForceOn = true;
}

// Each value is replaced only if its field is a number, so a text with one number changes the bar
// and leaves its maximum.
template <class State>
void ReadInnerForceBar(const std::string& body, State& s) {
    const auto values = NumberFields<2>(DecodeBodyText(body));
    if (values[0]) s.Magic68Bar = static_cast<int32_t>(*values[0]);
    if (values[1]) s.Magic68BarMax = static_cast<int32_t>(*values[1]);
}

// A meridian can be trained once all its acupoints are open and until its last stage.
bool MeridianTrainable(const std::array<uint8_t, 8>& levels, int32_t meridian) {
    // The eight bytes are four pairs: for meridian m the open acupoints at 2m and the stage at
    // 2m+1. With levels[2] at 5 and levels[3] at 2, meridian 1 can be trained; with levels[2] at 4
    // it cannot. The meridian must already be in range, as the indexes are not checked here.
    return levels[size_t(2 * meridian)] > 4 && levels[size_t(2 * meridian + 1)] != TCharacterState::kMaxStage;
}

bool MeridianInRange(int32_t meridian) {
    return meridian >= 0 && meridian < static_cast<int32_t>(TCharacterState::kMeridianCount);
}
// Serves for acupoints as well as stages, which both count from 1 up to the same limit.
bool StepInRange(int32_t value) { return value >= 1 && value <= static_cast<int32_t>(TCharacterState::kMaxStage); }

}  // namespace

bool TMeridianArea::TrainingAllowed(const std::array<uint8_t, 8>& levels, int32_t meridian, int32_t stage,
                                    const char8_t* refusal) const {
    // Comes first because MeridianTrainable indexes the levels with this number. Values out of
    // range are refused silently, while a meridian that is not ready gets the text.
    if (!MeridianInRange(meridian) || !StepInRange(stage)) return false;
    // The requested stage is not compared with the stored one; only the meridian's own levels
    // decide here.
    if (MeridianTrainable(levels, meridian)) return true;
    if (TFrmDlg* dialogs = Dialogs()) dialogs->OpenNpcDialog(0, 0, 0, "", GbkText(refusal));
    return false;
}

// Idents handled in pairs differ only in whose state they fill, the player's or the hero's. An
// ident without an arm is logged, not treated as an error.
void TMeridianArea::ClientMeridianMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        // A record message with an empty body changes nothing; a short body zero-fills, a long one is
        // cut to the record.
        case msgid::kMeridianLevels:
            if (!body.empty()) character_.MeridianState = ReadBodyRecord<8>(body);
            break;
        case msgid::kHeroMeridianLevels:
            if (!body.empty()) hero_.MeridianState = ReadBodyRecord<8>(body);
            break;
        case msgid::kComboBonusTable: {
            if (body.empty()) break;
            // The 40 bytes hold five pairs of 32-bit numbers, eight bytes a pair: entry 2 is read
            // from offsets 16 and 20. A table of more than five entries would read past the
            // record.
            const BodyRecord<40> r(body);
            for (size_t i = 0; i < character_.ComboBonusTable.size(); ++i)
                character_.ComboBonusTable[i] = {r.I32(8 * i), r.I32(8 * i + 4)};
            break;
        }
        case msgid::kAcupointRequirements:
            if (!body.empty()) character_.AcupointRequirements = ReadBodyRecord<20>(body);
            break;
        case msgid::kComboOrder: character_.ComboOrder = ComboOrderOf(msg); break;
        case msgid::kHeroComboOrder: hero_.ComboOrder = ComboOrderOf(msg); break;
        case msgid::kComboReady:
        case msgid::kComboNotReady:
            // Two idents share this arm and the ident itself is the value. The flag is set before
            // the window is told, so that it can show the new state.
            bar_.ComboReady = msg.Ident == msgid::kComboReady;
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ShowComboReady();
            break;
        case msgid::kComboEffect:
            // The effect needs both a scene and an actor with this id; if either is absent the
            // message has no result and is not kept for later.
            if (TPlayScene* scene = form_.PlaySceneIfMade())
                if (TActor* actor = scene->FindActorById(msg.Recog))
                    form_.WorldArea().SetHumanEffect(*actor, kComboEffectKind);
            break;
        case msgid::kInnerForceLevel:
        case msgid::kHeroInnerForceLevel: {
            // The same flag picks the state to fill and the pages to show. The state is filled
            // first, so the pages are asked for only when the new values are in place.
            const bool hero = msg.Ident == msgid::kHeroInnerForceLevel;
            if (hero) {
                ReadInnerForce(msg, body, hero_);
            } else {
                ReadInnerForce(msg, body, character_);
            }
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ShowInnerForcePages(hero);
            break;
        }
        case msgid::kInnerForceExperienceBar: ReadInnerForceBar(body, character_); break;
        case msgid::kHeroInnerForceExperienceBar: ReadInnerForceBar(body, hero_); break;
        case msgid::kInnerForceGained:
        case msgid::kHeroInnerForceGained: {
            // The amount comes in two halves, from the low words of Param and Tag. It is made
            // unsigned so that a large amount does not print as negative.
            const uint32_t gained = uint32_t(PackLowWords(msg.Param, msg.Tag));
            std::string line = std::to_string(gained) + GbkText(u8" 点内功经验增加");
            if (msg.Ident == msgid::kHeroInnerForceGained) line = GbkText(u8"(英雄)") + line;
            // This arm only writes a chat line; the stored inner force experience is not raised by
            // the amount.
            if (TDrawScreen* screen = form_.DrawScreenIfMade())
                screen->AddChatLine(line, kInnerExpLineColor, kInnerExpLineBackground);
            break;
        }
        case msgid::kNoticeIcon:
            // The text is stored even when it is empty, but the icon is shown only when there is
            // something to read. An empty text does not hide an icon already shown; that takes the
            // other ident.
            bar_.NoticeText = DecodeBodyText(body);
            if (TFrmDlg* dialogs = Dialogs(); dialogs && !bar_.NoticeText.empty()) dialogs->SighIcon().Show();
            break;
        case msgid::kNoticeIconHide:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->SighIcon().Hide();
            break;
        default: form_.LogUnhandledMessage(msg); break;
    }
}

// Checks only the ranges. Whether the acupoint can be opened is not tested against the stored
// levels, unlike the training requests.
void TMeridianArea::SendOpenPulseQuery(int32_t meridian, int32_t acupoint) {
    if (!MeridianInRange(meridian) || !StepInRange(acupoint)) return;
    link_.SendRequest(reqid::kOpenPulseQuery, meridian, acupoint, 0, 0);
}

void TMeridianArea::SendHeroOpenPulseQuery(int32_t meridian, int32_t acupoint) {
    if (!MeridianInRange(meridian) || !StepInRange(acupoint)) return;
    link_.SendRequest(reqid::kHeroOpenPulseQuery, meridian, acupoint, 0, 0);
}

// Uses the player's levels from the last kMeridianLevels message, and sends only when
// TrainingAllowed agrees. The stored levels do not change here; they change when the server sends
// new ones.
void TMeridianArea::SendRushPulse(int32_t meridian, int32_t stage) {
    if (TrainingAllowed(character_.MeridianState, meridian, stage, u8"经络未通！！！"))
        link_.SendRequest(reqid::kRushPulse, meridian, stage, 0, 0);
}

// The same guard on the hero's levels, with a text that names the hero so the player can tell the
// two refusals apart.
void TMeridianArea::SendHeroRushPulse(int32_t meridian, int32_t stage) {
    if (TrainingAllowed(hero_.MeridianState, meridian, stage, u8"英雄 经络未通！！！"))
        link_.SendRequest(reqid::kHeroRushPulse, meridian, stage, 0, 0);
}

// Sends the three codes in their stored order without checking them, so a changed order must be
// written to ComboOrder before this call.
void TMeridianArea::SendSetBatterOrder() {
    const auto& order = character_.ComboOrder;
    link_.SendRequest(reqid::kSetBatterOrder, 0, order[0], order[1], order[2]);
}

// Reads the hero's own order, which is kept apart from the player's; sending one does not send the
// other.
void TMeridianArea::SendSetHeroBatterOrder() {
    const auto& order = hero_.ComboOrder;
    link_.SendRequest(reqid::kSetHeroBatterOrder, 0, order[0], order[1], order[2]);
}

void TMeridianArea::SendChangeSz(int32_t value) { link_.SendRequest(reqid::kChangeSz, value, 0, 0, 0); }

}  // namespace vq
