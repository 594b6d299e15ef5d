// The demo world's meridians, inner force and combos: on entering play the player's meridians, the
// acupoints' inner-force levels, the combo bonus table, the player's inner force and combo order and a
// notice behind the notice icon; when the hero comes, its meridians, inner force and two combo skills
// with the tables again; opening and training answered with the new levels, combo orders echoed, the
// hero's magic switches noted, the notice's answer taking the icon away.
#include <string>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int kInnerForceLevel = 12, kHeroInnerForceLevel = 9, kLastStage = 5, kComboRandom = 2222;
constexpr int32_t kInnerForceDamage = (8 << 16) | 6;  // damage up 8, down 6
constexpr size_t kMagicBytes = 88, kMagicIconAt = 24, kMagicGoalsAt = 36, kMagicClassAt = 65;

std::string LevelsFrame(uint16_t ident, const std::array<uint8_t, 8>& levels) {
    return DemoTextFrame(DemoHeader(ident), std::string(levels.begin(), levels.end()));
}

std::string BonusTable() {
    ByteWriter table;
    for (int stage = 1; stage <= kLastStage; ++stage) {
        table.I32(3 * stage);  // the critical-rate bonus of the stage
        table.I32(0);
    }
    const std::vector<uint8_t> bytes = table.Take();
    return std::string(bytes.begin(), bytes.end());
}

std::string AcupointLevels() {
    std::string levels;
    for (int i = 0; i < 20; ++i) levels.push_back(char(5 + 5 * (i % 5)));
    return levels;
}

// A combo skill of the hero (its class "连击"): level 1, its training toward the goals of levels 0..3.
std::string ComboMagic(uint16_t id, const char8_t* name, uint8_t icon) {
    const std::string gbkName = GbkText(name), gbkClass = GbkText(u8"连击");
    ByteWriter record;
    record.U8(0);  // switched on
    record.U8(1);
    record.Zeros(2);
    record.I32(40);
    record.U16(id);
    record.U8(static_cast<uint8_t>(gbkName.size()));
    record.Bytes(std::span(reinterpret_cast<const uint8_t*>(gbkName.data()), gbkName.size()));
    record.Zeros(kMagicIconAt - record.Size());
    record.U8(icon);
    record.Zeros(kMagicGoalsAt - record.Size());
    for (int32_t goal : {50, 150, 300, 600}) record.I32(goal);
    record.Zeros(kMagicClassAt - record.Size());
    record.U8(static_cast<uint8_t>(gbkClass.size()));
    record.Bytes(std::span(reinterpret_cast<const uint8_t*>(gbkClass.data()), gbkClass.size()));
    record.Zeros(kMagicBytes - record.Size());
    const std::vector<uint8_t> bytes = record.Take();
    return std::string(bytes.begin(), bytes.end());
}

// Acupoint `point` (1..5) of meridian m opens when it is the next; training raises the stage once all
// five are open.
bool Open(std::array<uint8_t, 8>& levels, int32_t m, int32_t point) {
    if (m < 0 || m > 3 || levels[size_t(2 * m)] + 1 != point) return false;
    levels[size_t(2 * m)] = uint8_t(point);
    return true;
}
bool Train(std::array<uint8_t, 8>& levels, int32_t m) {
    if (m < 0 || m > 3 || levels[size_t(2 * m)] < 5 || levels[size_t(2 * m + 1)] >= kLastStage) return false;
    ++levels[size_t(2 * m + 1)];
    return true;
}

}  // namespace

std::string DemoPlay::MeridiansOnEntry() const {
    return LevelsFrame(msgid::kMeridianLevels, meridians_) +
           DemoTextFrame(DemoHeader(msgid::kAcupointRequirements), AcupointLevels()) +
           DemoTextFrame(DemoHeader(msgid::kComboBonusTable), BonusTable()) +
           DemoTextFrame(DemoHeader(msgid::kInnerForceLevel, 0, kInnerForceDamage, 0, kInnerForceLevel), "3500/8000/15") +
           DemoTextFrame(DemoHeader(msgid::kInnerForceExperienceBar), "3500/8000") +
           DemoTextFrame(DemoHeader(msgid::kComboOrder, 0, 0, kComboRandom, 0), "") +
           DemoTextFrame(DemoHeader(msgid::kNoticeIcon), GbkText(u8"@演示公告"));
}

std::string DemoPlay::HeroMeridiansOnArrival() const {
    return DemoTextFrame(DemoHeader(msgid::kHeroInnerForceLevel, 0, kInnerForceDamage, 0, kHeroInnerForceLevel),
                         "1200/5000/8") +
           LevelsFrame(msgid::kHeroMeridianLevels, heroMeridians_) +
           DemoTextFrame(DemoHeader(msgid::kAcupointRequirements), AcupointLevels()) +
           DemoTextFrame(DemoHeader(msgid::kComboBonusTable), BonusTable()) +
           DemoTextFrame(DemoHeader(msgid::kHeroAddMagic), ComboMagic(76, u8"三绝杀", 102)) +
           DemoTextFrame(DemoHeader(msgid::kHeroAddMagic), ComboMagic(79, u8"追心刺", 103));
}

std::string DemoPlay::Meridian(const GateHeader& request) {
    const int32_t m = request.recog, number = request.param;
    switch (request.ident) {
        case reqid::kOpenPulseQuery:
        case reqid::kRushPulse: {
            const bool done = request.ident == reqid::kOpenPulseQuery ? Open(meridians_, m, number) : Train(meridians_, m);
            Say("the player's meridian " + std::to_string(m) + (done ? " moves on" : " stays"));
            return done ? LevelsFrame(msgid::kMeridianLevels, meridians_) : std::string();
        }
        case reqid::kHeroOpenPulseQuery:
        case reqid::kHeroRushPulse: {
            const bool done =
                request.ident == reqid::kHeroOpenPulseQuery ? Open(heroMeridians_, m, number) : Train(heroMeridians_, m);
            Say("the hero's meridian " + std::to_string(m) + (done ? " moves on" : " stays"));
            return done ? LevelsFrame(msgid::kHeroMeridianLevels, heroMeridians_) : std::string();
        }
        case reqid::kSetBatterOrder:
        case reqid::kSetHeroBatterOrder: {
            const bool hero = request.ident == reqid::kSetHeroBatterOrder;
            Say(std::string(hero ? "the hero's" : "the player's") + " combo order is " + std::to_string(request.param) +
                "," + std::to_string(request.tag) + "," + std::to_string(request.series));
            return DemoTextFrame(DemoHeader(hero ? msgid::kHeroComboOrder : msgid::kComboOrder, 0, request.param,
                                            request.tag, request.series),
                                 "");
        }
        case reqid::kHeroMagicKeyChange:
            Say("the hero's magic " + std::to_string(m) + (request.param == 0 ? " is switched on" : " is switched off"));
            return {};
        default:  // the notice's answer
            Say("the notice is answered");
            return DemoTextFrame(DemoHeader(msgid::kNoticeIconHide), "");
    }
}

}  // namespace vq::tools
