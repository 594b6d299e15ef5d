#include "dialogs/hero/HeroComboPage.h"

namespace vq {

void THeroComboPage::Bind() {}

void THeroComboPage::Paint(int, int) {}

}  // namespace vq
