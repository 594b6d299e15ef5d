/*
 * Imitates a window purely in memory. Present copies each frame into a buffer that FramePixel
 * reads back, while PushEvent feeds a first-in, first-out queue that PollEvent empties. PushEvent
 * updates the cursor, focus and minimised state at once, so these can run ahead of the events
 * still waiting in the queue.
 */
#include "platform/window/HeadlessWindow.h"

#include <stdexcept>

namespace vq::window {

HeadlessWindow::HeadlessWindow(int clientWidth, int clientHeight)
    : clientWidth_(clientWidth), clientHeight_(clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) throw std::invalid_argument("window size must be positive");
}

void HeadlessWindow::Present(const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    // The pixels are copied, so the caller may reuse its buffer after the call.
    frame_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    frameWidth_ = width;
    frameHeight_ = height;
    ++presentCount_;
}

uint32_t HeadlessWindow::FramePixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return 0;
    return frame_[static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)];
}

void HeadlessWindow::CursorPos(int& x, int& y) const {
    x = cursorX_;
    y = cursorY_;
}

bool HeadlessWindow::PollEvent(WindowEvent& event) {
    if (pending_.empty()) return false;
    event = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

void HeadlessWindow::Minimise() {
    if (minimised_) return;
    WindowEvent e;
    e.kind = EventKind::SysCommand;
    e.command = kSysMinimise;
    // Goes through PushEvent, which both sets the flag and queues the command for the program.
    PushEvent(e);
}

void HeadlessWindow::PushEvent(const WindowEvent& event) {
    switch (event.kind) {
        case EventKind::MouseMove:
        case EventKind::MouseDown:
        case EventKind::MouseUp:
        case EventKind::DoubleClick:
        case EventKind::MouseWheel:
            cursorX_ = event.x;
            cursorY_ = event.y;
            break;
        case EventKind::FocusGained: focused_ = true; break;
        case EventKind::FocusLost: focused_ = false; break;
        // Any other system command, such as restore, clears the minimised flag.
        case EventKind::SysCommand: minimised_ = event.command == kSysMinimise; break;
        default: break;
    }
    pending_.push_back(event);
}

}  // namespace vq::window
