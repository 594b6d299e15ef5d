#include "dialogs/hero/HeroEquipPage.h"

namespace vq {

void THeroEquipPage::Bind() {}

void THeroEquipPage::Paint(int, int) {}

}  // namespace vq
