#include "dialogs/hero/HeroMagicPage.h"

namespace vq {

void THeroMagicPage::Bind() {}

void THeroMagicPage::PaintMagics(int, int) {}
void THeroMagicPage::PaintInnerSkills(int, int) {}
void THeroMagicPage::FirstMagicPage() {}
void THeroMagicPage::FirstSkillPage() {}

}  // namespace vq
