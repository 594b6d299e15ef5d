#pragma once
// The hero state window's value pages: state (with the liquor bar), attributes, to battle (the deputy
// hero's job buttons, 26007) and inner force. The window draws the page picture and names first.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class THeroValuePages : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;

    // left, top: the hero state window's corner on screen.
    void PaintState(int32_t left, int32_t top);
    void PaintAttributes(int32_t left, int32_t top);
    void PaintToBattle(int32_t left, int32_t top);
    void PaintInnerForce(int32_t left, int32_t top);

    void DHeroLiquorProgressDirectPaint(engine::TEngDConTrol* sender);
    void DHeroAttZhanshiDirectPaint(engine::TEngDConTrol* sender, uint8_t job);
    void DHeroAttZhanshiClick(uint8_t job);
};

}  // namespace vq
