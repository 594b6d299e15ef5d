/*
 * Keeps the automatic-play options in one plain record with a single program-wide instance. The
 * record checks no value and ties no switch to its numbers, so a number keeps its value while its
 * switch is off.
 */
#pragma once
// The assistant (automatic play) settings: switches and values the assistant window changes and the
// assistant settings file stores under the same names. All off or 0 until set.
#include <cstdint>

namespace vq {

struct AssistantSettings {
    bool ShowAllItem = false;
    bool AutoPuckUpItem = false;
    bool FilterAutoItemShow = false;
    bool FilterAutoItemUp = false;
    bool NoShift = false;
    bool ExpFiltrate = false;
    bool ShowName = false;
    bool DuraWarning = false;
    bool CommonHp = false;
    int32_t EditCommonHp = 0;
    int32_t EditCommonHpTimer = 0;
    bool CommonMp = false;
    int32_t EditCommonMp = 0;
    int32_t EditCommonMpTimer = 0;
    bool SpecialHp = false;
    int32_t EditSpecialHp = 0;
    int32_t EditSpecialHpTimer = 0;
    bool RandomHp = false;
    int32_t EditRandomHp = 0;
    int32_t EditRandomHpTimer = 0;
    uint8_t RandomType = 0;  // 0..6
    bool AutoSearchItem = false;
    bool AutoUseHuoLong = false;
    bool AutoUseJinyuan = false;
    bool LongHit = false;
    bool AutoWideHit = false;
    bool AutoFireHit = false;
    bool AutoZhuriHit = false;
    bool AutoShield = false;
    bool AutoHide = false;
    bool AutoMagic = false;
    bool HeroAutoShield = false;
    int32_t AutoMagicTime = 0;
    bool HumanWineIsAuto = false;
    bool HeroWineIsAuto = false;
    bool HumanMedicateWineIsAuto = false;
    bool HeroMedicateWineIsAuto = false;
    // These four hold one byte each: a larger number assigned here wraps modulo 256, so 300 would
    // be stored as 44.
    uint8_t HumanWinePercent = 0;
    uint8_t HeroWinePercent = 0;
    uint8_t HumanMedicateWineTime = 0;
    uint8_t HeroMedicateWineTime = 0;

    // Assigns a fresh record, so the initializers above are the only defaults and a field added
    // with one is reset too.
    void Reset() { *this = AssistantSettings{}; }
};
inline AssistantSettings Assistant;

}  // namespace vq
