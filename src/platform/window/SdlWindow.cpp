/*
 * Runs a real desktop window through SDL, showing frames and delivering input. Present keeps a
 * copy of the last frame, which Redraw draws again when the desktop asks, through the window's
 * surface or, if there is none, through a renderer and texture. PollEvent takes SDL events one at
 * a time, converts mouse positions from window to client coordinates and lets the translator fill
 * a queue. Frames and mouse positions are both fitted through Letterbox, so a click lands on the
 * picture even when it is scaled.
 */
#include "platform/window/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/text/Gbk.h"
#include "platform/window/GbkInput.h"
#include "platform/window/SdlInput.h"

namespace vq::window {
namespace {

// Reads SDL's message for the last failure, so it should be called soon after the SDL call that
// failed. It never returns, which lets callers use it to end a failing path.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// SDL falls back on a driver that shows nothing when no display answers; one asked for by name
// (SDL_VIDEODRIVER, as the tests ask for "dummy") is kept.
bool ShowsNothingUnasked() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// Fits the frame into the output as large as possible without distortion and centres it. An 800 ×
// 600 frame in 1920 × 1080 is limited by height: the width becomes 1080 * 800 / 600 = 1440 and the
// left bar (1920 - 1440) / 2 = 240. Cross-multiplying in 64 bits compares the proportions without
// rounding or int overflow. A frame without a size gets the whole output.
SDL_Rect Letterbox(int frameWidth, int frameHeight, int outWidth, int outHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return {0, 0, outWidth, outHeight};
    int width = outWidth, height = outHeight;
    if (int64_t(outWidth) * frameHeight <= int64_t(outHeight) * frameWidth) {
        height = static_cast<int>(int64_t(outWidth) * frameHeight / frameWidth);
    } else {
        width = static_cast<int>(int64_t(outHeight) * frameWidth / frameHeight);
    }
    return {(outWidth - width) / 2, (outHeight - height) / 2, width, height};
}

// The destructor does not run when a constructor throws, so each failing step after SDL's video
// start undoes by hand what came before it.
SdlWindow::SdlWindow(const SdlWindowOptions& options)
    : clientWidth_(options.clientWidth), clientHeight_(options.clientHeight), caption_(options.caption) {
    if (clientWidth_ <= 0 || clientHeight_ <= 0) throw std::invalid_argument("window size must be positive");
    // Closing the window is a request the program answers, never an automatic quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL reads this when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window's surface is its own memory shown by the desktop, not a texture of a renderer that
    // without a graphics card is a whole software GL stack (the environment may still ask for one).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("SDL video");
    if (ShowsNothingUnasked()) {
        // Copied into a string because the driver's name belongs to SDL and may not outlive the
        // shutdown on the next line.
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display: SDL video fell back on its " + driver +
                                 " driver, which shows nothing (set DISPLAY, or SDL_VIDEODRIVER to choose a driver)");
    }
    Uint32 flags = options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(text::GbkToUtf8(caption_).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth_, clientHeight_, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("SDL window");
    }
    // SDL does not allow a window's surface and a renderer to be used together. The renderer is
    // therefore created only when no surface is available, and renderer_ then decides the drawing
    // path for the window's whole life. The software renderer is the last attempt.
    if (!SDL_GetWindowSurface(window_)) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            Fail("SDL renderer");
        }
    }
    // SDL_TEXTINPUT events arrive only while text input is on, and typed characters reach the
    // program through them.
    SDL_StartTextInput();
}

// Releases in reverse order of dependence: the texture belongs to the renderer, the renderer to
// the window, and the window to the video subsystem.
SdlWindow::~SdlWindow() {
    SDL_StopTextInput();
    SDL_CaptureMouse(SDL_FALSE);
    for (SDL_Cursor* cursor : cursors_) {
        if (cursor) SDL_FreeCursor(cursor);
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Present(const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return;
    // A frame like the one on show costs only the comparison.
    const size_t count = size_t(width) * height;
    // The sizes are compared first, so std::equal runs only when the stored frame has as many
    // pixels as the new one.
    if (width == shownWidth_ && height == shownHeight_ && std::equal(pixels, pixels + count, shown_.begin())) return;
    // Redraw may run long after this call, when the caller's buffer has changed, so it draws from
    // this copy.
    shown_.assign(pixels, pixels + count);
    shownWidth_ = width;
    shownHeight_ = height;
    ++uploads_;
    if (renderer_ && !UploadTexture()) return;
    Redraw();
}

void SdlWindow::Redraw() {
    // Nothing has been presented yet, or the stored frame was dropped after a renderer reset.
    if (shown_.empty()) return;
    if (renderer_) {
        RedrawTexture();
    } else {
        RedrawSurface();
    }
}

// One copy into the window's surface: row by row where the surface's pixels are the frame's without
// their alpha byte (which is no transparency), else one SDL blit that ignores the alpha.
void SdlWindow::RedrawSurface() {
    // Fetched anew each time, because SDL replaces the surface when the window is resized and an
    // old pointer would no longer be valid.
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    const Uint32 format = out->format->format;
    const bool sameSize = out->w == shownWidth_ && out->h == shownHeight_;
    if (sameSize && format == SDL_PIXELFORMAT_RGB888) {
        if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
        const size_t rowBytes = size_t(shownWidth_) * sizeof(uint32_t);
        // Rows are copied singly because the surface's pitch may be larger than the width times
        // four bytes.
        for (int y = 0; y < shownHeight_; ++y) {
            std::memcpy(static_cast<uint8_t*>(out->pixels) + size_t(y) * out->pitch,
                        shown_.data() + size_t(y) * shownWidth_, rowBytes);
        }
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    } else {
        // This surface borrows the pixels of shown_ without copying them, so it must be freed
        // before the frame is replaced. Freeing it leaves shown_ untouched.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(shown_.data(), shownWidth_, shownHeight_, 32,
                                                                shownWidth_ * int(sizeof(uint32_t)),
                                                                SDL_PIXELFORMAT_ARGB8888);
        if (!frame) return;
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        if (sameSize) {
            SDL_BlitSurface(frame, nullptr, out, nullptr);
        } else {
            SDL_Rect area = Letterbox(shownWidth_, shownHeight_, out->w, out->h);
            // Blackens the whole surface first, or the bars beside the picture would keep old
            // contents.
            SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
            SDL_BlitScaled(frame, nullptr, out, &area);
        }
        SDL_FreeSurface(frame);
    }
    // Drawing into the surface changes only memory; this call brings it to the screen.
    SDL_UpdateWindowSurface(window_);
}

bool SdlWindow::UploadTexture() {
    // The texture is kept while the frame size stays the same and rebuilt when it changes. On
    // failure the sizes are set to zero and texture_ stays null, so the next upload tries again.
    if (!texture_ || shownWidth_ != textureWidth_ || shownHeight_ != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, shownWidth_,
                                     shownHeight_);
        if (!texture_) {
            textureWidth_ = textureHeight_ = 0;
            return false;
        }
        // The frame's alpha byte is not a transparency: show every pixel as it is.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = shownWidth_;
        textureHeight_ = shownHeight_;
    }
    return SDL_UpdateTexture(texture_, nullptr, shown_.data(), shownWidth_ * int(sizeof(uint32_t))) == 0;
}

void SdlWindow::RedrawTexture() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    if (texture_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
        const SDL_Rect area = Letterbox(shownWidth_, shownHeight_, width, height);
        SDL_RenderCopy(renderer_, texture_, nullptr, &area);
    }
    SDL_RenderPresent(renderer_);
}

// Uses the window size in SDL's window units, the same units as the mouse positions, and not the
// renderer's output size in pixels, which can differ on high-density screens.
SDL_Rect SdlWindow::PictureRect() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Letterbox(clientWidth_, clientHeight_, width, height);
}

// Takes off the bar, then scales. With an 800 × 600 client area in a 1920 × 1080 window, x = 960
// gives (960 - 240) * 800 / 1440 = 400. A point on the left bar comes out negative, for example x
// = 0 gives -133; the result is not clamped.
void SdlWindow::WindowToClient(int wx, int wy, int& x, int& y) const {
    const SDL_Rect area = PictureRect();
    x = area.w > 0 ? static_cast<int>(int64_t(wx - area.x) * clientWidth_ / area.w) : wx;
    y = area.h > 0 ? static_cast<int>(int64_t(wy - area.y) * clientHeight_ / area.h) : wy;
}

// The inverse of WindowToClient: in the same 1920 × 1080 window, x = 400 gives 240 + 400 * 1440 /
// 800 = 960. The constructor rejects client sizes of zero or less, so the divisions are sound.
void SdlWindow::ClientToWindow(int x, int y, int& wx, int& wy) const {
    const SDL_Rect area = PictureRect();
    wx = area.x + static_cast<int>(int64_t(x) * area.w / clientWidth_);
    wy = area.y + static_cast<int>(int64_t(y) * area.h / clientHeight_);
}

// Mouse events come in window coordinates; the program reads them in picture coordinates.
void SdlWindow::ToClientCoordinates(SDL_Event& event) const {
    if (event.type == SDL_MOUSEMOTION) {
        // The inputs are passed by value and the outputs by reference, so the event can be
        // overwritten in place.
        WindowToClient(event.motion.x, event.motion.y, event.motion.x, event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        WindowToClient(event.button.x, event.button.y, event.button.x, event.button.y);
    }
}

void SdlWindow::CursorPos(int& x, int& y) const {
    int wx = 0, wy = 0;
    if (SDL_GetMouseFocus() == window_) {
        SDL_GetMouseState(&wx, &wy);
    } else {
        // Outside the window: the desktop position made relative to the window, as the program
        // expects of a cursor that has left the client area.
        int gx = 0, gy = 0, left = 0, top = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(window_, &left, &top);
        wx = gx - left;
        wy = gy - top;
    }
    WindowToClient(wx, wy, x, y);
}

void SdlWindow::MoveCursor(int x, int y) {
    int wx = 0, wy = 0;
    ClientToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
}

bool SdlWindow::KeyHeld(int virtualKey) const {
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
        // SDL's array is indexed by physical key, so each held key is mapped through the current
        // layout to its virtual-key code. Asking for Shift is true for either Shift key.
        if (state[code] && VirtualKeyFromSdl(SDL_GetKeyFromScancode(SDL_Scancode(code)), 0) == virtualKey) return true;
    }
    return false;
}

void SdlWindow::SetCaption(const std::string& gbkCaption) {
    caption_ = gbkCaption;
    SDL_SetWindowTitle(window_, text::GbkToUtf8(gbkCaption).c_str());
}

// Stops as soon as one SDL event has produced something, leaving the rest in SDL's own queue.
// Events that translate to nothing are used up on the way.
void SdlWindow::PumpTranslated() {
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            Redraw();
        // The renderer lost its textures' contents: the next frame is uploaded whatever it shows.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            // With both sizes at zero the comparison in Present cannot match. Until that next
            // frame, Redraw has nothing to draw.
            shown_.clear();
            shownWidth_ = shownHeight_ = 0;
        }
        // Must come before the translation, because the translator remembers the position and
        // reuses it for wheel events.
        ToClientCoordinates(event);
        translator_.Translate(event, pending_);
    }
}

bool SdlWindow::PollEvent(WindowEvent& event) {
    PumpTranslated();
    if (pending_.empty()) return false;
    event = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

// True means that something is waiting, not that PollEvent will return an event: SDL's next event
// may translate to nothing. SDL_PumpEvents collects new input without removing it from the queue.
bool SdlWindow::HasPendingEvents() {
    if (!pending_.empty()) return true;
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlWindow::Show() { SDL_ShowWindow(window_); }
void SdlWindow::Hide() { SDL_HideWindow(window_); }
bool SdlWindow::IsVisible() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }
void SdlWindow::Minimise() { SDL_MinimizeWindow(window_); }
bool SdlWindow::IsMinimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
bool SdlWindow::HasFocus() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void SdlWindow::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::IsFullScreen() const {
    // This flag is made of several bits, one of which is shared with ordinary full screen, so the
    // whole mask is compared.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::DesktopSize(int& width, int& height) const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A negative index means SDL could not tell the window's display, and the first display is
    // used.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        // No display to ask: the desktop is taken to be as large as the client area.
        width = clientWidth_;
        height = clientHeight_;
    }
}

void SdlWindow::Position(int& left, int& top) const { SDL_GetWindowPosition(window_, &left, &top); }
void SdlWindow::MoveTo(int left, int top) { SDL_SetWindowPosition(window_, left, top); }

// A desktop without mouse capture (or without the call) still delivers the moves inside the window.
void SdlWindow::SetMouseCapture(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::SetCursorShape(CursorShape shape) {
    if (shape == cursorShape_) return;  // the controls ask on every mouse move
    cursorShape_ = shape;
    // The reference makes the new cursor land in the array, so each shape is created once, reused
    // later and freed by the destructor.
    SDL_Cursor*& cursor = cursors_[static_cast<size_t>(shape)];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(shape == CursorShape::TextBeam ? SDL_SYSTEM_CURSOR_IBEAM
                                                                       : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

// Converts character by character, so text without a GBK code is dropped instead of turning into
// question marks.
std::string SdlWindow::ClipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::string gbk;
    for (const std::string& c : Utf8ToGbkCharacters(utf8)) gbk += c;
    // SDL hands over a buffer that the caller must release with SDL_free.
    SDL_free(utf8);
    return gbk;
}

void SdlWindow::SetClipboardText(const std::string& gbk) {
    SDL_SetClipboardText(vq::text::GbkToUtf8(gbk).c_str());
}

}  // namespace vq::window
