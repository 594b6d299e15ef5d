#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/SdlWindow.h"
#include "support/ScopedEnv.h"

using namespace vq::window;

namespace {

// A 4 × 3 frame whose every pixel is different: 0xFF000000 + (y << 8) + x.
std::vector<uint32_t> TestFrame() {
    std::vector<uint32_t> frame;
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x) frame.push_back(0xFF000000u | (y << 8) | x);
    return frame;
}

}  // namespace

TEST(HeadlessWindow, KeepsTheLastPresentedFrame) {
    HeadlessWindow window;
    EXPECT_EQ(window.FrameWidth(), 0);
    auto frame = TestFrame();
    window.Present(frame.data(), 4, 3);
    window.Present(nullptr, 4, 3);  // nothing to show: ignored
    window.Present(frame.data(), 0, 3);
    EXPECT_EQ(window.PresentCount(), 1);
    EXPECT_EQ(window.FrameWidth(), 4);
    EXPECT_EQ(window.FrameHeight(), 3);
    EXPECT_EQ(window.FramePixels(), frame);
    EXPECT_EQ(window.FramePixel(3, 2), 0xFF000203u);
    EXPECT_EQ(window.FramePixel(4, 0), 0u);
    EXPECT_EQ(window.FramePixel(0, -1), 0u);
    frame[0] = 0;  // the window holds its own copy
    EXPECT_EQ(window.FramePixel(0, 0), 0xFF000000u);
}

TEST(HeadlessWindow, InjectedEventsComeOutInOrderAndMoveTheWindowsState) {
    HeadlessWindow window(800, 600);
    WindowEvent move;
    move.kind = EventKind::MouseMove;
    move.x = 120;
    move.y = 45;
    window.PushEvent(move);
    WindowEvent lost;
    lost.kind = EventKind::FocusLost;
    window.PushEvent(lost);
    window.Minimise();
    window.Minimise();  // already minimised: no second command

    int x = 0, y = 0;
    window.CursorPos(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 45);
    EXPECT_FALSE(window.HasFocus());
    EXPECT_TRUE(window.IsMinimised());

    std::vector<EventKind> kinds;
    WindowEvent e;
    while (window.PollEvent(e)) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<EventKind>{EventKind::MouseMove, EventKind::FocusLost, EventKind::SysCommand}));
    EXPECT_EQ(e.command, static_cast<uint32_t>(kSysMinimise));
    EXPECT_FALSE(window.HasPendingEvents());

    WindowEvent restore;
    restore.kind = EventKind::SysCommand;
    restore.command = kSysRestore;
    window.PushEvent(restore);
    EXPECT_FALSE(window.IsMinimised());
}

// Runs under SDL's dummy video driver (the test environment sets it).
TEST(SdlWindow, PresentsAndTranslatesPushedEvents) {
    SdlWindowOptions options;
    options.caption = GbkText(u8"测试");
    SdlWindow window(options);
    EXPECT_EQ(window.ClientWidth(), 800);
    EXPECT_EQ(window.ClientHeight(), 600);
    EXPECT_EQ(window.Caption(), GbkText(u8"测试"));
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(1)), reinterpret_cast<const char*>(u8"测试"));
    EXPECT_FALSE(window.IsVisible());
    window.Show();
    EXPECT_TRUE(window.IsVisible());

    auto frame = TestFrame();
    window.Present(frame.data(), 4, 3);  // another size than the client area: stretched
    // Only a frame that differs from the one on show is uploaded and presented again.
    window.Present(frame.data(), 4, 3);
    EXPECT_EQ(window.Uploads(), 1);
    frame[5] ^= 1;
    window.Present(frame.data(), 4, 3);
    window.Present(frame.data(), 3, 4);  // same pixels, another size
    EXPECT_EQ(window.Uploads(), 3);

    // Drop what the window's creation queued, then inject.
    WindowEvent e;
    while (window.PollEvent(e)) {
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_v;
    key.key.keysym.mod = KMOD_LCTRL;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xE4\xB8\xAD");
    ASSERT_EQ(SDL_PushEvent(&text), 1);

    EXPECT_TRUE(window.HasPendingEvents());
    std::vector<WindowEvent> got;
    while (window.PollEvent(e)) got.push_back(e);
    ASSERT_EQ(got.size(), 2u) << "Ctrl+V key and its control character; text with Ctrl held is dropped";
    EXPECT_EQ(got[0].key, 'V');
    EXPECT_EQ(got[1].text, "\x16");

    key.type = SDL_KEYUP;
    key.key.keysym.mod = KMOD_NONE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    got.clear();
    while (window.PollEvent(e)) got.push_back(e);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].kind, EventKind::Char);
    EXPECT_EQ(got[1].text, "\xD6\xD0");

    // The clipboard's UTF-8 text read as GBK; a character without a GBK code is left out.
    ASSERT_EQ(SDL_SetClipboardText("\xE4\xB8\xAD" "a\xF0\x9F\x98\x80"), 0);
    EXPECT_EQ(window.ClipboardText(), "\xD6\xD0" "a");

    window.SetCaption(GbkText(u8"新"));
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(1)), reinterpret_cast<const char*>(u8"新"));
}

// Where no display answers (DISPLAY names none, or there is none), SDL falls back by itself on a
// driver that shows nothing; the window is then refused with the reason, and the client ends. A driver
// asked for by name is kept, as the other tests ask for "dummy".
TEST(SdlWindow, ADriverThatShowsNothingIsKeptOnlyWhenAskedFor) {
    {
        vq::test::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
        vq::test::ScopedEnv display("DISPLAY", ":99999");
        vq::test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
        try {
            SdlWindow window(SdlWindowOptions{});
            // A machine whose screen SDL drives without a display server shows the window.
            const std::string used = SDL_GetCurrentVideoDriver();
            EXPECT_TRUE(used != "offscreen" && used != "dummy") << "a window on the " << used << " driver";
        } catch (const std::runtime_error& e) {
            const std::string reason = e.what();
            EXPECT_TRUE(reason.starts_with("no display") || reason.starts_with("SDL video")) << reason;
        }
    }
    vq::test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    SdlWindow window(SdlWindowOptions{});
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
}

TEST(SdlWindow, LetterboxKeepsTheFramesProportionsCentred) {
    struct Case {
        int frameW, frameH, outW, outH;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {800, 600, 800, 600, {0, 0, 800, 600}},       // the frame's own size
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}},  // wide screen: bars left and right
        {800, 600, 1280, 1024, {0, 32, 1280, 960}},    // tall screen: bars above and below
        {4, 3, 800, 600, {0, 0, 800, 600}},
        {3, 4, 800, 600, {175, 0, 450, 600}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = Letterbox(c.frameW, c.frameH, c.outW, c.outH);
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
                  (std::vector<int>{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.outW << "x" << c.outH;
    }
}

// The frame goes into the window's own surface: copied where the sizes agree, scaled where not.
TEST(SdlWindow, PresentsIntoItsOwnSurface) {
    SdlWindow window(SdlWindowOptions{});
    window.Show();
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 800);
    const auto pixel = [&](int x, int y) {
        return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * surface->pitch / 4 + x] & 0xFFFFFFu;
    };
    std::vector<uint32_t> frame(800 * 600);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    window.Present(frame.data(), 800, 600);
    EXPECT_EQ(pixel(0, 0), frame[0] & 0xFFFFFFu);
    EXPECT_EQ(pixel(799, 599), frame.back() & 0xFFFFFFu);
    EXPECT_EQ(pixel(123, 456), frame[456 * 800 + 123] & 0xFFFFFFu);

    const std::vector<uint32_t> small = TestFrame();
    window.Present(small.data(), 4, 3);
    EXPECT_EQ(pixel(0, 0), 0x000000u);
    EXPECT_EQ(pixel(799, 599), 0x000203u);
    EXPECT_EQ(pixel(400, 300) >> 8, 1u) << "the middle row of three";
    EXPECT_EQ(window.Uploads(), 2);
}

TEST(SdlWindow, KnowsTheDesktopAndMovesOnIt) {
    SdlWindow window(SdlWindowOptions{});
    int width = 0, height = 0;
    window.DesktopSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    window.MoveTo(37, 21);
    int left = 0, top = 0;
    window.Position(left, top);
    EXPECT_EQ(left, 37);
    EXPECT_EQ(top, 21);
    // The dummy desktop has neither capture nor cursors: the calls change nothing and never fail.
    window.SetMouseCapture(true);
    window.SetCursorShape(CursorShape::TextBeam);
    window.SetCursorShape(CursorShape::Arrow);
    window.SetMouseCapture(false);
}
