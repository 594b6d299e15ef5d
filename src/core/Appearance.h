#pragma once
// Which picture of which image library shows each layer of a human character: pure tables from the
// character's codes (weapon, dress, hair, effect, sex, job, horse) and the animation frame. The main
// form's selectors fetch the chosen picture from the library of that name.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

// The two human libraries the shared set-up makes without a file.
inline constexpr std::string_view kHum2Library = "<Hum2>";
inline constexpr std::string_view kHum3Library = "<Hum3>";

// A library (its file name without extension, as the library set names it) and a picture number;
// no library means no picture.
struct TAppearancePick {
    std::string library;
    int32_t index = 0;
    explicit operator bool() const { return !library.empty(); }
    friend bool operator==(const TAppearancePick&, const TAppearancePick&) = default;
};

// Job 3 is the assassin class; Sex is 0 or 1; Horse 0 is not riding.
constexpr int32_t kAssassinJob = 3;

TAppearancePick PickStateItem(int32_t index);
// The weapon; an assassin's two-handed weapons also give the second hand in `secondHand`.
TAppearancePick PickWeapon(int32_t weapon, int32_t sex, int32_t job, int32_t frame, TAppearancePick& secondHand);
TAppearancePick PickWeaponLayer(int32_t weapon, int32_t sex, int32_t frame);
// The body; when riding, the horse in `horsePick`.
TAppearancePick PickDress(int32_t dress, int32_t sex, int32_t job, int32_t weapon, int32_t frame, int32_t horse,
                          TAppearancePick& horsePick);
// The picture number of the hair is `index` unchanged: only the library is chosen.
TAppearancePick PickHair(int32_t hair, int32_t index, int32_t horse, int32_t job, int32_t dress, int32_t weapon);
TAppearancePick PickComboWeapon(int32_t weapon, int32_t sex, int32_t frame);
TAppearancePick PickComboDress(int32_t dress, int32_t sex, int32_t frame);
TAppearancePick PickComboHair(int32_t sex, int32_t frame);
TAppearancePick PickComboEffect(int32_t effect, int32_t sex, int32_t frame);

}  // namespace vq
