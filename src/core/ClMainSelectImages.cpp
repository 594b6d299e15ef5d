// The appearance selectors: the appearance tables' library and picture number, fetched from the
// library set-up by the library's name.
#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"

#include "core/Appearance.h"
#include "world/ImageLibraries.h"

namespace vq {

using engine::TEngEIImages;

namespace {

// An empty pick ends here, before the library is looked up. A library name that finds nothing
// gives nil as well, and in both cases x and y keep what the caller had in them.
TEngEIImages* Fetch(const TAppearancePick& pick, int& x, int& y) {
    if (!pick) return nullptr;
    engine::TEngZvImages* library = ImageLibraryByName(pick.library);
    return library ? library->FetchImageXY(pick.index, x, y) : nullptr;
}

}  // namespace

// No offsets are wanted here, so the picture comes from ImageAt and not through Fetch.
TEngEIImages* SelectStateItemImage(int32_t index) {
    const TAppearancePick pick = PickStateItem(index);
    engine::TEngZvImages* library = ImageLibraryByName(pick.library);
    return library ? library->ImageAt(pick.index) : nullptr;
}

TEngEIImages* SelectStateItemImageXY(int32_t index, int& x, int& y) {
    return Fetch(PickStateItem(index), x, y);
}

// PickWeapon fills secondHand while it returns the main pick, so it has to run before either
// Fetch. image2 is assigned on every call: an empty second pick sets it to nil and leaves x2 and
// y2 alone.
TEngEIImages* SelectWeaponImage(int32_t weapon, int32_t sex, int32_t job, int32_t frame, int& x, int& y,
                                          int& x2, int& y2, TEngEIImages*& image2) {
    TAppearancePick secondHand;
    const TAppearancePick pick = PickWeapon(weapon, sex, job, frame, secondHand);
    image2 = Fetch(secondHand, x2, y2);
    return Fetch(pick, x, y);
}

TEngEIImages* SelectWeaponLayerImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y) {
    return Fetch(PickWeaponLayer(weapon, sex, frame), x, y);
}

// horse comes last here but goes to PickDress ahead of horsePick; both orders are plain integers,
// so the compiler would not notice a swap. Body and horse are fetched separately, and either may
// be nil without the other.
TEngEIImages* SelectDressImage(int32_t dress, int32_t sex, int32_t job, int32_t weapon, int32_t frame,
                                         int& x, int& y, int& horseX, int& horseY, TEngEIImages*& horseImage,
                                         int32_t horse) {
    TAppearancePick horsePick;
    const TAppearancePick pick = PickDress(dress, sex, job, weapon, frame, horse, horsePick);
    horseImage = Fetch(horsePick, horseX, horseY);
    return Fetch(pick, x, y);
}

// The sex is not passed on: calls that differ only in it give the same picture.
TEngEIImages* SelectHairImage(int32_t hair, int32_t index, int& x, int& y, int32_t horse, int32_t job,
                                        int32_t dress, int32_t weapon, int32_t /*sex*/) {
    return Fetch(PickHair(hair, index, horse, job, dress, weapon), x, y);
}

TEngEIImages* SelectComboWeaponImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y) {
    return Fetch(PickComboWeapon(weapon, sex, frame), x, y);
}

TEngEIImages* SelectComboDressImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y) {
    return Fetch(PickComboDress(dress, sex, frame), x, y);
}

// The dress plays no part in the choice; only sex and frame do.
TEngEIImages* SelectComboHairImage(int32_t /*dress*/, int32_t sex, int32_t frame, int& x, int& y) {
    return Fetch(PickComboHair(sex, frame), x, y);
}

TEngEIImages* SelectComboEffectImage(int32_t effect, int32_t sex, int32_t frame, int& x, int& y) {
    return Fetch(PickComboEffect(effect, sex, frame), x, y);
}

}  // namespace vq
