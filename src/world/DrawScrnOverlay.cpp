// The screen layer's frame: the current screen, then in play what lies over it.
#include "core/IntroScn.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {

void TDrawScreen::DrawCurrentScene() {
    if (current_) current_->DrawScene();
    if (!InPlay()) return;
    DrawCenterMessages();
    DrawCountdowns();
}

}  // namespace vq
