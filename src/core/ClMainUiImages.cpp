// The main form's interface pictures, made with the engine once it runs.
#include "core/ClMain.h"

namespace vq {

engine::TEngEIImages* TfrmMain::UiImages(int index) {
    if (!engine_) return nullptr;
    if (!uiImages_) uiImages_ = std::make_unique<TUiImages>(engine_.get());
    return uiImages_->Picture(index);
}

}  // namespace vq
