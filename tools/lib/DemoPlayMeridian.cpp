// The demo world's meridians, inner force and combos: on entering play the player's and the hero's
// meridians, the acupoints' inner-force levels, the combo bonus table, the player's inner force and
// combo order and a notice behind the notice icon; opening and training answered with the new
// levels, combo orders echoed, the notice's answer taking the icon away.
#include <string>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int kInnerForceLevel = 12, kLastStage = 5, kComboRandom = 2222;
constexpr int32_t kInnerForceDamage = (8 << 16) | 6;  // damage up 8, down 6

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
    return LevelsFrame(msgid::kMeridianLevels, meridians_) + LevelsFrame(msgid::kHeroMeridianLevels, heroMeridians_) +
           DemoTextFrame(DemoHeader(msgid::kAcupointRequirements), AcupointLevels()) +
           DemoTextFrame(DemoHeader(msgid::kComboBonusTable), BonusTable()) +
           DemoTextFrame(DemoHeader(msgid::kInnerForceLevel, 0, kInnerForceDamage, 0, kInnerForceLevel), "3500/8000/15") +
           DemoTextFrame(DemoHeader(msgid::kInnerForceExperienceBar), "3500/8000") +
           DemoTextFrame(DemoHeader(msgid::kComboOrder, 0, 0, kComboRandom, 0), "") +
           DemoTextFrame(DemoHeader(msgid::kNoticeIcon), GbkText(u8"@演示公告"));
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
        default:  // the notice's answer
            Say("the notice is answered");
            return DemoTextFrame(DemoHeader(msgid::kNoticeIconHide), "");
    }
}

}  // namespace vq::tools
