#include "dialogs/hero/HeroMeridianPage.h"

namespace vq {

void THeroMeridianPage::Bind() {}

void THeroMeridianPage::Paint(int, int) {}

}  // namespace vq
