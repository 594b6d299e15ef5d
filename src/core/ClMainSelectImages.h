#pragma once
// Pictures of a human character's layers from its codes and animation frame, with their drawing
// offsets in the out values (left as they were when there is no picture); nil when the library
// has no such picture. Sex 0 or 1, job 3 the assassin class, horse 0 not riding. A nil body is
// the caller's to ask again with dress 0.
#include <cstdint>

#include "engine/EngVorn3QIL.h"

namespace vq {

engine::TEngEIImages* SelectStateItemImage(int32_t index);
engine::TEngEIImages* SelectStateItemImageXY(int32_t index, int& x, int& y);
// image2 (x2, y2): the second hand of an assassin's two-handed weapon, else nil.
engine::TEngEIImages* SelectWeaponImage(int32_t weapon, int32_t sex, int32_t job, int32_t frame, int& x, int& y,
                                        int& x2, int& y2, engine::TEngEIImages*& image2);
engine::TEngEIImages* SelectWeaponLayerImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y);
// horseImage (horseX, horseY): the horse when riding, else nil.
engine::TEngEIImages* SelectDressImage(int32_t dress, int32_t sex, int32_t job, int32_t weapon, int32_t frame, int& x,
                                       int& y, int& horseX, int& horseY, engine::TEngEIImages*& horseImage,
                                       int32_t horse);
// index is the picture number itself (hair base plus frame).
engine::TEngEIImages* SelectHairImage(int32_t hair, int32_t index, int& x, int& y, int32_t horse, int32_t job,
                                      int32_t dress, int32_t weapon, int32_t sex);
engine::TEngEIImages* SelectComboWeaponImage(int32_t weapon, int32_t sex, int32_t frame, int& x, int& y);
engine::TEngEIImages* SelectComboDressImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y);
engine::TEngEIImages* SelectComboHairImage(int32_t dress, int32_t sex, int32_t frame, int& x, int& y);
engine::TEngEIImages* SelectComboEffectImage(int32_t effect, int32_t sex, int32_t frame, int& x, int& y);

}  // namespace vq
