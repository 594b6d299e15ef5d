// The message area of meridians, inner force and combos: the meridian levels, the combo order,
// bonus and readiness, the inner force of the player and of the hero, the notice icon; and the
// meridian, combo order and fashion requests.
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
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

// A record message: an empty body changes nothing; a short one zero-fills, a long one is cut.
template <size_t N>
void ReadRecordInto(const std::string& body, std::array<uint8_t, N>& record) {
    if (!body.empty()) record = ReadBodyRecord<N>(body);
}

// The order of three combo codes from the low 16 bits of Param, Tag and Series.
void ReadComboOrder(const TMessageHeader& msg, std::array<uint16_t, 3>& order) {
    order = {uint16_t(msg.Param), uint16_t(msg.Tag), uint16_t(msg.Series)};
}

// "a/b/c": the first fields that are not empty, in order, each setting its value when it is a number
// (a field that is not one leaves its value as it was).
template <class Value, size_t N>
void SetFromFields(const std::string& text, const std::array<Value*, N>& values) {
    const std::vector<std::string> fields = SplitAllFields(text, "/");
    for (size_t i = 0; i < N && i < fields.size(); ++i)
        *values[i] = static_cast<Value>(StrToIntSafe(fields[i], static_cast<int32_t>(*values[i])));
}

// The inner force of 20153 and 20155: level in Series, the last two values in Param's halves, the first
// three in the text.
template <class State>
void ReadInnerForce(const TMessageHeader& msg, const std::string& body, State& s) {
    s.InnerForceLevel = uint8_t(msg.Series);
    s.InnerForceDamageUp = uint16_t(uint32_t(msg.Param) >> 16);
    s.InnerForceDamageDown = uint16_t(msg.Param);
    const std::string text = DecodeBodyText(body);
    if (!text.empty())
        SetFromFields<uint32_t, 3>(text, {&s.InnerForceExp, &s.InnerForceNextExp, &s.InnerForceRecovery});
    s.InnerForceOn = true;
}

template <class State>
void ReadInnerForceBar(const std::string& body, State& s) {
    SetFromFields<int32_t, 2>(DecodeBodyText(body), {&s.Magic68Bar, &s.Magic68BarMax});
}

// A meridian can be trained once all its acupoints are open and until its last stage.
bool MeridianTrainable(const std::array<uint8_t, 8>& levels, int32_t meridian) {
    return levels[size_t(2 * meridian)] > 4 && levels[size_t(2 * meridian + 1)] != TCharacterState::kMaxStage;
}

bool MeridianInRange(int32_t meridian) {
    return meridian >= 0 && meridian < static_cast<int32_t>(TCharacterState::kMeridianCount);
}
bool StepInRange(int32_t value) { return value >= 1 && value <= static_cast<int32_t>(TCharacterState::kMaxStage); }

}  // namespace

void TfrmMain::ClientMeridianMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kMeridianLevels: ReadRecordInto(body, Character.MeridianState); break;
        case msgid::kHeroMeridianLevels: ReadRecordInto(body, Hero.MeridianState); break;
        case msgid::kComboBonusTable:
            if (!body.empty()) {
                const BodyRecord<40> r(body);
                for (size_t i = 0; i < Character.ComboBonusTable.size(); ++i)
                    Character.ComboBonusTable[i] = {r.I32(8 * i), r.I32(8 * i + 4)};
            }
            break;
        case msgid::kAcupointRequirements: ReadRecordInto(body, Character.AcupointRequirements); break;
        case msgid::kComboOrder: ReadComboOrder(msg, Character.ComboOrder); break;
        case msgid::kHeroComboOrder: ReadComboOrder(msg, Hero.ComboOrder); break;
        case msgid::kComboReady:
        case msgid::kComboNotReady:
            Bar.ComboReady = msg.Ident == msgid::kComboReady;
            if (FrmDlg) FrmDlg->ShowComboReady();
            break;
        case msgid::kComboEffect:
            if (TActor* actor = playScene_ ? playScene_->FindActorById(msg.Recog) : nullptr)
                SetHumanEffect(*actor, kComboEffectKind);
            break;
        case msgid::kInnerForceLevel:
        case msgid::kHeroInnerForceLevel: {
            const bool hero = msg.Ident == msgid::kHeroInnerForceLevel;
            if (hero) {
                ReadInnerForce(msg, body, Hero);
            } else {
                ReadInnerForce(msg, body, Character);
            }
            if (FrmDlg) FrmDlg->ShowInnerForcePages(hero);
            break;
        }
        case msgid::kInnerForceExperienceBar: ReadInnerForceBar(body, Character); break;
        case msgid::kHeroInnerForceExperienceBar: ReadInnerForceBar(body, Hero); break;
        case msgid::kInnerForceGained:
        case msgid::kHeroInnerForceGained: {
            const uint32_t gained = uint32_t(PackLowWords(msg.Param, msg.Tag));
            std::string line = std::to_string(gained) + GbkText(u8" 点内功经验增加");
            if (msg.Ident == msgid::kHeroInnerForceGained) line = GbkText(u8"(英雄)") + line;
            if (drawScreen_) drawScreen_->AddChatLine(line, kInnerExpLineColor, kInnerExpLineBackground);
            break;
        }
        case msgid::kNoticeIcon:
            Bar.NoticeText = DecodeBodyText(body);
            if (FrmDlg && !Bar.NoticeText.empty()) FrmDlg->SighIcon().Show();
            break;
        case msgid::kNoticeIconHide:
            if (FrmDlg) FrmDlg->SighIcon().Hide();
            break;
        default: LogUnhandledMessage(msg); break;
    }
}

void TfrmMain::SendOpenPulseQuery(int32_t meridian, int32_t acupoint) {
    if (!MeridianInRange(meridian) || !StepInRange(acupoint)) return;
    SendRequest(reqid::kOpenPulseQuery, meridian, acupoint, 0, 0);
}

void TfrmMain::SendHeroOpenPulseQuery(int32_t meridian, int32_t acupoint) {
    if (!MeridianInRange(meridian) || !StepInRange(acupoint)) return;
    SendRequest(reqid::kHeroOpenPulseQuery, meridian, acupoint, 0, 0);
}

void TfrmMain::SendRushPulse(int32_t meridian, int32_t stage) {
    if (!MeridianInRange(meridian) || !StepInRange(stage)) return;
    if (!MeridianTrainable(Character.MeridianState, meridian)) {
        if (FrmDlg) FrmDlg->OpenNpcDialog(0, 0, 0, "", GbkText(u8"经络未通！！！"));
        return;
    }
    SendRequest(reqid::kRushPulse, meridian, stage, 0, 0);
}

void TfrmMain::SendHeroRushPulse(int32_t meridian, int32_t stage) {
    if (!MeridianInRange(meridian) || !StepInRange(stage)) return;
    if (!MeridianTrainable(Hero.MeridianState, meridian)) {
        if (FrmDlg) FrmDlg->OpenNpcDialog(0, 0, 0, "", GbkText(u8"英雄 经络未通！！！"));
        return;
    }
    SendRequest(reqid::kHeroRushPulse, meridian, stage, 0, 0);
}

void TfrmMain::SendSetBatterOrder() {
    const auto& order = Character.ComboOrder;
    SendRequest(reqid::kSetBatterOrder, 0, order[0], order[1], order[2]);
}

void TfrmMain::SendSetHeroBatterOrder() {
    const auto& order = Hero.ComboOrder;
    SendRequest(reqid::kSetHeroBatterOrder, 0, order[0], order[1], order[2]);
}

void TfrmMain::SendChangeSz(int32_t value) { SendRequest(reqid::kChangeSz, value, 0, 0, 0); }

void TfrmMain::SendHeroMagicKeyChange(uint16_t magicId, uint8_t key) {
    SendRequest(reqid::kHeroMagicKeyChange, magicId, key, 0, 0);
}

}  // namespace vq
