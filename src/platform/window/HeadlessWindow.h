#pragma once
// A window without a display, for tests and runs without video: it keeps the last presented frame for
// read-back and takes its input from PushEvent. Main thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace vq::window {

class HeadlessWindow final : public Window {
public:
    explicit HeadlessWindow(int clientWidth = 800, int clientHeight = 600);

    void Present(const uint32_t* pixels, int width, int height) override;
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void CursorPos(int& x, int& y) const override;
    void MoveCursor(int x, int y) override {
        cursorX_ = x;
        cursorY_ = y;
    }
    void SetCaption(const std::string& gbkCaption) override { caption_ = gbkCaption; }

    bool PollEvent(WindowEvent& event) override;
    bool HasPendingEvents() override { return !pending_.empty(); }
    int MaxWaitMs() const override { return -1; }

    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool IsVisible() const override { return visible_; }
    void Minimise() override;
    bool IsMinimised() const override { return minimised_; }
    bool HasFocus() const override { return focused_; }
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool IsFullScreen() const override { return fullScreen_; }

    void DesktopSize(int& width, int& height) const override {
        width = desktopWidth_;
        height = desktopHeight_;
    }
    void Position(int& left, int& top) const override {
        left = left_;
        top = top_;
    }
    void MoveTo(int left, int top) override {
        left_ = left;
        top_ = top;
    }
    void SetMouseCapture(bool capture) override { mouseCaptured_ = capture; }
    void SetCursorShape(CursorShape shape) override { cursorShape_ = shape; }
    // A fake desktop for tests (1024 × 768 until set), and what the program last asked of the mouse.
    void SetDesktopSize(int width, int height) {
        desktopWidth_ = width;
        desktopHeight_ = height;
    }
    bool MouseCaptured() const { return mouseCaptured_; }
    CursorShape Cursor() const { return cursorShape_; }

    std::string Caption() const override { return caption_; }
    std::string ClipboardText() const override { return clipboard_; }
    void SetClipboardText(const std::string& gbk) override { clipboard_ = gbk; }

    // Queues an event as if it had come from the desktop. The window follows it the way a real one
    // would: mouse events move the cursor, focus events set the focus, system commands the state.
    void PushEvent(const WindowEvent& event);

    // The last presented frame (0 × 0 before the first) and how many frames were presented.
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    const std::vector<uint32_t>& FramePixels() const { return frame_; }
    uint32_t FramePixel(int x, int y) const;  // 0 outside the frame
    int PresentCount() const { return presentCount_; }

private:
    int clientWidth_;
    int clientHeight_;
    std::string caption_;
    std::string clipboard_;
    std::deque<WindowEvent> pending_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool visible_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool fullScreen_ = false;
    int desktopWidth_ = 1024;
    int desktopHeight_ = 768;
    int left_ = 0;
    int top_ = 0;
    bool mouseCaptured_ = false;
    CursorShape cursorShape_ = CursorShape::Arrow;
    std::vector<uint32_t> frame_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int presentCount_ = 0;
};

}  // namespace vq::window
