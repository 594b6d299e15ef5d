// The appearance selectors' tables: codes and frame to library and picture number.
#include <gtest/gtest.h>

#include "core/Appearance.h"

namespace vq {
namespace {

// Builds an expected pick. A default TAppearancePick, written {} in the tables, stands for no
// picture and tests as false.
TAppearancePick P(std::string library, int32_t index) { return {std::move(library), index}; }

// The number is kept below 5000 and starts over in the next libraries: 5000 becomes 0 and 10007
// becomes 7.
TEST(Appearance, StateItemsByRange) {
    EXPECT_EQ(PickStateItem(4999), P("Vq\\Data\\StateItem", 4999));
    EXPECT_EQ(PickStateItem(5000), P("Data\\StateItem", 0));
    EXPECT_EQ(PickStateItem(10007), P("Vq\\CiKe\\Data\\StateItem", 7));
}

// A weapon takes 1200 pictures, 600 for each sex, with the frame added last. Weapon 64 of sex 0 at
// frame 5 is 64 * 1200 + 5 = 76805, and weapon 65 begins again at the start of Weapon2.
TEST(Appearance, Weapons) {
    const struct {
        int weapon, sex, job;
        TAppearancePick pick;
    } cases[] = {
        {0, 1, 0, P("Data\\Weapon", 600 + 5)},
        {64, 0, 3, P("Data\\Weapon", 64 * 1200 + 5)},
        {65, 1, 0, P("Data\\Weapon2", 600 + 5)},
        {89, 0, 0, P("Data\\Weapon2", 24 * 1200 + 5)},
        {100, 0, 0, {}},
        {113, 0, 0, {}},
        {114, 1, 0, P("Data\\Weapon2.qis", 13 * 1200 + 600 + 5)},
        {119, 1, 0, P("Data\\HumEffect2", 1200 + 600 + 5)},
        {150, 0, 1, P("Data\\Weapon2.qis", 47 * 1200 + 5)},
        {151, 0, 2, P("Vq\\Data\\Weapon1", 5)},
        {172, 1, 0, P("Vq\\Data\\Weapon2", 1200 + 600 + 5)},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so the check proves that PickWeapon clears it when there is no second
        // hand.
        TAppearancePick second{"x", 1};
        EXPECT_EQ(PickWeapon(c.weapon, c.sex, c.job, 5, second), c.pick) << c.weapon;
        EXPECT_FALSE(second) << c.weapon;
    }
    // An assassin's weapon from 100 on is held in both hands.
    TAppearancePick second;
    // These libraries hold 728 pictures for each sex instead of 600, so sex 1 at frame 5 is 733 in
    // both hands.
    EXPECT_EQ(PickWeapon(100, 1, 3, 5, second), P("Vq\\CiKe\\Data\\wep_ck_l", 728 + 5));
    EXPECT_EQ(second, P("Vq\\CiKe\\Data\\wep_ck_r", 728 + 5));

    EXPECT_FALSE(PickWeaponLayer(118, 0, 5));
    // The layer of weapon 119 is the very picture that weapon 65 of sex 1 has in the table above.
    EXPECT_EQ(PickWeaponLayer(119, 1, 5), P("Data\\Weapon2", 605));
}

// Blocks go by dress * 2 + sex: dress 80 of sex 1 is block 161, and 161 * 600 + 9 - 91200 = 5409.
// For job 3, dress 151 also depends on the weapon: 100 takes blocks of 728, while 99 takes blocks
// of 600.
TEST(Appearance, Dresses) {
    const struct {
        int dress, sex, job, weapon;
        TAppearancePick pick;
    } cases[] = {
        {0, 1, 0, 0, P("Data\\Hum", 600 + 9)},
        {50, 0, 1, 0, P("Data\\Hum", 100 * 600 + 9)},
        {60, 0, 0, 0, P(std::string(kHum2Library), 120 * 600 + 9 - 61200)},  // no pictures: the caller falls back
        {80, 1, 2, 0, P(std::string(kHum3Library), 161 * 600 + 9 - 91200)},
        {101, 1, 0, 0, P("Vq\\Data\\Dress1", 600 + 9)},
        {151, 0, 0, 0, P("Vq\\Data\\Dress51", 9)},
        {152, 0, 0, 0, {}},
        {150, 1, 3, 0, P("Vq\\CiKe\\Data\\Hum_ck", 301 * 728 + 9)},
        {151, 0, 3, 100, P("Vq\\CiKe\\Data\\Hum_Killer2", 108 * 728 + 9)},
        {151, 0, 3, 99, P(std::string(kHum2Library), 108 * 600 + 9)},
    };
    for (const auto& c : cases) {
        TAppearancePick horse{"x", 1};
        EXPECT_EQ(PickDress(c.dress, c.sex, c.job, c.weapon, 9, 0, horse), c.pick) << c.dress << "/" << c.job;
        EXPECT_FALSE(horse);
    }
    TAppearancePick horse;
    // On a horse the rider and the animal come from separate libraries, so the last argument is
    // filled as well.
    EXPECT_EQ(PickDress(0, 1, 3, 0, 9, 2, horse), P("Vq\\Data\\v-HumHorse", 600 + 9));
    EXPECT_EQ(horse, P("Vq\\Data\\v-Horse", 600 + 9));
    EXPECT_EQ(PickDress(4, 1, 0, 0, 9, 1, horse), P("Vq\\Data\\v-HumHorse", 3 * 600 + 9));
}

// Only the library is chosen here; index 77 passes through unchanged. For job 3 the dress and
// weapon decide together: dress 100 changes library between weapon 99 and 100.
TEST(Appearance, HairKeepsItsIndex) {
    const struct {
        int hair, horse, job, dress, weapon;
        const char* library;
    } cases[] = {
        {253, 0, 1, 0, 0, "Data\\Hair2"},  {251, 0, 1, 0, 0, "Data\\Hair"},
        {10, 0, 0, 0, 0, "Vq\\Data\\Hair3"}, {100, 0, 2, 0, 0, "Vq\\Data\\Hair3"},
        {1, 3, 3, 0, 0, "Vq\\Data\\v-HairHorse"},
        {1, 0, 3, 100, 100, "Vq\\CiKe\\Data\\Hair_ck"}, {1, 0, 3, 100, 99, "Data\\Hair"},
        {1, 0, 3, 5, 99, "Vq\\CiKe\\Data\\Hair_ck"},    {1, 0, 3, 20, 100, ""},
        {1, 0, 3, 45, 100, ""},                          {1, 0, 3, 30, 100, "Data\\Hair"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickHair(c.hair, 77, c.horse, c.job, c.dress, c.weapon), P(c.library, *c.library ? 77 : 0))
            << c.hair << "/" << c.dress << "/" << c.weapon;
}

// Combo blocks are 2000 pictures for each sex: weapon 10 of sex 1 is block 21, so frame 3 is
// 42003. Higher codes leave that rule, as weapon 100 is block 74 and dress 50 is block 22.
TEST(Appearance, ComboLayers) {
    EXPECT_EQ(PickComboWeapon(119, 1, 3), P("Data\\cboHumEffect", 44603));
    EXPECT_EQ(PickComboWeapon(10, 1, 3), P("Data\\cboWeapon", 21 * 2000 + 3));
    EXPECT_EQ(PickComboWeapon(100, 0, 3), P("Data\\cboWeapon", 74 * 2000 + 3));
    EXPECT_EQ(PickComboDress(49, 1, 3), P("Data\\cboHum", 99 * 2000 + 3));
    EXPECT_EQ(PickComboDress(50, 0, 3), P("Data\\cboHum", 22 * 2000 + 3));
    EXPECT_EQ(PickComboHair(1, 3), P("Data\\cboHair", 6003));
    // Three effect codes share one block, while effect 8 has its own.
    for (int effect : {7, 24, 25}) EXPECT_EQ(PickComboEffect(effect, 1, 3), P("Data\\cboHumEffect", 50003));
    EXPECT_EQ(PickComboEffect(8, 1, 3), P("Data\\cboHumEffect", 18003));
}

}  // namespace
}  // namespace vq
