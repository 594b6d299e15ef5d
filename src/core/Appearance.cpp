/*
 * Turns a character's codes and animation frame into a library name and a picture number by range
 * tests and plain arithmetic. A look usually owns one block of pictures per sex, 600, 728 or 2000
 * long depending on the library, and the frame is the offset inside the block. Where a library
 * carries on a numbering begun elsewhere, a constant is taken off the code first. The range tests
 * run in ascending order, so each one relies on the returns above it. Nothing is stored between
 * calls.
 */
#include "core/Appearance.h"

#include <string>

namespace vq {

namespace {

// Vq\Data\Weapon1, Weapon2, ... and Vq\Data\Dress1, Dress2, ...
std::string NumberedLibrary(const char* stem, int32_t number) {
    return "Vq\\Data\\" + std::string(stem) + std::to_string(number);
}

}  // namespace

TAppearancePick PickStateItem(int32_t index) {
    // Index 4999 stays 4999, 5000 becomes picture 0 of the second library and 10000 picture 0 of
    // the third, which has no upper limit.
    if (index <= 4999) return {"Vq\\Data\\StateItem", index};
    if (index <= 9999) return {"Data\\StateItem", index - 5000};
    return {"Vq\\CiKe\\Data\\StateItem", index - 10000};
}

TAppearancePick PickWeapon(int32_t weapon, int32_t sex, int32_t job, int32_t frame, TAppearancePick& secondHand) {
    // Cleared first, so a pick the caller reuses does not keep an earlier second hand.
    secondHand = {};
    if (job == kAssassinJob && weapon >= 100) {
        // Weapon 100 starts at block 0: sex 1 gives 728 + frame, and weapon 101 with sex 0 gives
        // 1456 + frame. Both hands use the same number.
        int32_t number = (weapon * 2 + sex - 200) * 728 + frame;
        secondHand = {"Vq\\CiKe\\Data\\wep_ck_r", number};
        return {"Vq\\CiKe\\Data\\wep_ck_l", number};
    }
    const int32_t side = sex * 600 + frame;
    if (weapon <= 64) return {"Data\\Weapon", weapon * 1200 + side};
    // Rebased: weapon 65 is block 0 of this library.
    if (weapon <= 89) return {"Data\\Weapon2", (weapon - 65) * 1200 + side};
    if (weapon <= 113) return {};
    if (weapon <= 118) return {"Data\\Weapon2.qis", (weapon - 101) * 1200 + side};
    if (weapon == 119) return {"Data\\HumEffect2", 1200 + side};
    if (weapon <= 150) return {"Data\\Weapon2.qis", (weapon - 103) * 1200 + side};
    // Twenty weapons to a library: 170 is block 19 of Weapon1, 171 is block 0 of Weapon2.
    return {NumberedLibrary("Weapon", (weapon - 151) / 20 + 1), ((weapon - 151) % 20) * 1200 + side};
}

TAppearancePick PickWeaponLayer(int32_t weapon, int32_t sex, int32_t frame) {
    if (weapon < 119) return {};
    return {"Data\\Weapon2", frame + sex * 600};
}

TAppearancePick PickDress(int32_t dress, int32_t sex, int32_t job, int32_t weapon, int32_t frame, int32_t horse,
                          TAppearancePick& horsePick) {
    horsePick = {};
    // Riding is decided before job and weapon, which then play no part; horse 1 is block 0.
    if (horse > 0) {
        horsePick = {"Vq\\Data\\v-Horse", (horse - 1) * 600 + frame};
        return {"Vq\\Data\\v-HumHorse", (dress == 0 ? sex : sex + 2) * 600 + frame};
    }
    if (job >= kAssassinJob) {
        if (dress <= 150) return {"Vq\\CiKe\\Data\\Hum_ck", (dress * 2 + sex) * 728 + frame};
        if (weapon >= 100) return {"Vq\\CiKe\\Data\\Hum_Killer2", (dress * 2 + sex - 194) * 728 + frame};
        return {std::string(kHum2Library), (dress * 2 + sex - 194) * 600 + frame};
    }
    const int32_t body = (dress * 2 + sex) * 600 + frame;
    if (dress <= 50) return {"Data\\Hum", body};
    // 61200 is 51 * 1200, so dress 51 starts at picture 0; 91200 does the same for dress 76 below.
    if (dress <= 75) return {std::string(kHum2Library), body - 61200};
    if (dress <= 100) return {std::string(kHum3Library), body - 91200};
    // Each of these dresses has its own library, so only the sex picks the block.
    if (dress <= 151) return {NumberedLibrary("Dress", dress - 100), sex * 600 + frame};
    return {};
}

TAppearancePick PickHair(int32_t hair, int32_t index, int32_t horse, int32_t job, int32_t dress, int32_t weapon) {
    if (horse > 0) return {"Vq\\Data\\v-HairHorse", index};
    if (job < kAssassinJob) {
        if (hair >= 10 && hair <= 100) return {"Vq\\Data\\Hair3", index};
        if (hair >= 252 && hair <= 255) return {"Data\\Hair2", index};
        return {"Data\\Hair", index};
    }
    if (dress >= 100) return {weapon >= 100 ? "Vq\\CiKe\\Data\\Hair_ck" : "Data\\Hair", index};
    if (dress < 6 || (dress >= 18 && dress <= 25) || (dress >= 38 && dress <= 49)) {
        if (weapon >= 100) return {};
        return {"Vq\\CiKe\\Data\\Hair_ck", index};
    }
    return {"Data\\Hair", index};
}

TAppearancePick PickComboWeapon(int32_t weapon, int32_t sex, int32_t frame) {
    if (weapon == 119) return {"Data\\cboHumEffect", sex * 600 + 44000 + frame};
    if (weapon < 100) return {"Data\\cboWeapon", (weapon * 2 + sex) * 2000 + frame};
    // Taking off 126 moves the code down by 63 weapons: weapon 100 with sex 0 is block 74.
    return {"Data\\cboWeapon", (weapon * 2 + sex - 126) * 2000 + frame};
}

TAppearancePick PickComboDress(int32_t dress, int32_t sex, int32_t frame) {
    if (dress < 50) return {"Data\\cboHum", (dress * 2 + sex) * 2000 + frame};
    return {"Data\\cboHum", (dress * 2 + sex - 78) * 2000 + frame};
}

TAppearancePick PickComboHair(int32_t sex, int32_t frame) { return {"Data\\cboHair", (sex + 2) * 2000 + frame}; }

TAppearancePick PickComboEffect(int32_t effect, int32_t sex, int32_t frame) {
    // These three effects share one pair of blocks, at 48000 and 50000.
    if (effect == 7 || effect == 24 || effect == 25) return {"Data\\cboHumEffect", sex * 2000 + 48000 + frame};
    return {"Data\\cboHumEffect", (effect + sex) * 2000 + frame};
}

}  // namespace vq
