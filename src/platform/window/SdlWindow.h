#pragma once
// The real window, on SDL2. Frames are copied into the window's own surface (shared-memory images on
// X11), scaled with their proportions kept only when the window is not the frame's size; a frame
// equal to the one on show is not copied or presented again. Where the window has no surface of its
// own the frame goes to a streaming texture of a renderer instead. Setting SDL_FRAMEBUFFER_ACCELERATION=1
// in the environment routes the surface through the graphics card.
// Full screen is a desktop-sized borderless window showing the same client area scaled.
// SDL video is started by the window and stopped with it; one window per process, main thread only.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/window/SdlInput.h"
#include "platform/window/Window.h"

namespace vq::window {

struct SdlWindowOptions {
    int clientWidth = 800;
    int clientHeight = 600;
    std::string caption;  // GBK
    bool fullScreen = false;
    bool visible = false;  // the main form is made hidden and shown later
};

// Where a frame of frameWidth × frameHeight lies when scaled into an area of outWidth × outHeight with
// its proportions kept: as large as fits, centred.
SDL_Rect Letterbox(int frameWidth, int frameHeight, int outWidth, int outHeight);

class SdlWindow final : public Window {
public:
    // Throws std::runtime_error with SDL's reason when the window cannot be made, and when no display
    // answers: SDL then picks a driver that shows nothing by itself (one named by SDL_VIDEODRIVER is
    // kept).
    explicit SdlWindow(const SdlWindowOptions& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Present(const uint32_t* pixels, int width, int height) override;
    // Frames uploaded and presented so far (tests count them).
    int Uploads() const { return uploads_; }
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void CursorPos(int& x, int& y) const override;
    void MoveCursor(int x, int y) override;
    bool KeyHeld(int virtualKey) const override;
    void SetCaption(const std::string& gbkCaption) override;

    // Events come from SDL's queue, so tests can inject them with SDL_PushEvent.
    bool PollEvent(WindowEvent& event) override;
    bool HasPendingEvents() override;
    int MaxWaitMs() const override { return kEventSliceMs; }

    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    void Minimise() override;
    bool IsMinimised() const override;
    bool HasFocus() const override;
    void SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override;

    void DesktopSize(int& width, int& height) const override;
    void Position(int& left, int& top) const override;
    void MoveTo(int left, int top) override;
    void SetMouseCapture(bool capture) override;
    void SetCursorShape(CursorShape shape) override;

    std::string Caption() const override { return caption_; }
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& gbk) override;

private:
    // SDL cannot wake a poll() on descriptors, so the loop looks at the window this often while idle.
    static constexpr int kEventSliceMs = 5;

    void Redraw();
    void RedrawSurface();
    void RedrawTexture();
    bool UploadTexture();
    void PumpTranslated();
    // The client area's picture within the window as it is now.
    SDL_Rect PictureRect() const;
    // A point of the window in client (picture) coordinates, and back.
    void WindowToClient(int wx, int wy, int& x, int& y) const;
    void ClientToWindow(int x, int y, int& wx, int& wy) const;
    void ToClientCoordinates(SDL_Event& event) const;

    SDL_Window* window_ = nullptr;
    // Only where the window has no surface of its own.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::vector<uint32_t> shown_;  // the frame on show
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    int uploads_ = 0;
    int clientWidth_;
    int clientHeight_;
    std::string caption_;
    SdlEventTranslator translator_;
    std::deque<WindowEvent> pending_;
    // The desktop's cursors by shape, made on first use; the shape on show.
    SDL_Cursor* cursors_[2] = {nullptr, nullptr};
    CursorShape cursorShape_ = CursorShape::Arrow;
};

}  // namespace vq::window
