/*
 * Feeds hand-made SDL events to the translator and compares the window events that come out, in
 * order, without opening a window. The translator remembers held modifiers, mouse buttons and the
 * cursor's place between events, so the order of the input decides the result. Separate tests
 * check the key table and the splitting of UTF-8 text into GBK characters, which need no
 * translator.
 */
#include "platform/window/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/Gbk.h"
#include "platform/window/GbkInput.h"
#include "platform/window/VirtualKey.h"

using namespace vq::window;

namespace {

// The caller passes the modifiers as they stand after the change: pressing Ctrl carries
// KMOD_LCTRL, releasing it carries KMOD_NONE.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// The copy stops one byte short of the buffer, and the zeroed event supplies the terminator for
// text that fills it.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// SDL counts quick presses in a row in clicks: 1 is a single press, 2 a double click, 3 the press
// after that.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return e;
}

SDL_Event WindowChange(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The framework builds a new fixture for each test, so no held key or button leaks from one test
// into another.
struct SdlInputTest : ::testing::Test {
    SdlEventTranslator translator;

    // The output queue is new on each call but the translator is not, so a second Run starts with
    // the keys and buttons the first left held. One SDL event may yield no window event, one or
    // two.
    std::deque<WindowEvent> Run(std::initializer_list<SDL_Event> events) {
        std::deque<WindowEvent> out;
        for (const SDL_Event& e : events) translator.Translate(e, out);
        return out;
    }
};

}  // namespace

TEST(SdlKeyMapping, SdlKeysBecomeVirtualKeyCodes) {
    struct Case { SDL_Keycode sdl; Uint16 mod; uint16_t vk; };
    // Letters and digits use their ASCII codes, F1 to F12 run on from 0x70, and left and right
    // modifiers share a code. Keypad digits depend on Num Lock: KP_8 is 104 with it and 38, the Up
    // key, without. A key with no counterpart gives 0.
    const Case cases[] = {
        {SDLK_a, KMOD_NONE, 'A'},          {SDLK_z, KMOD_SHIFT, 'Z'},       {SDLK_0, KMOD_NONE, '0'},
        {SDLK_9, KMOD_NONE, '9'},          {SDLK_F1, KMOD_NONE, 0x70},      {SDLK_F10, KMOD_NONE, 0x79},
        {SDLK_F12, KMOD_NONE, 0x7B},       {SDLK_RETURN, KMOD_NONE, 13},    {SDLK_KP_ENTER, KMOD_NONE, 13},
        {SDLK_ESCAPE, KMOD_NONE, 27},      {SDLK_TAB, KMOD_NONE, 9},        {SDLK_BACKSPACE, KMOD_NONE, 8},
        {SDLK_SPACE, KMOD_NONE, 32},       {SDLK_LSHIFT, KMOD_NONE, 16},    {SDLK_RSHIFT, KMOD_NONE, 16},
        {SDLK_LCTRL, KMOD_NONE, 17},       {SDLK_RCTRL, KMOD_NONE, 17},     {SDLK_LALT, KMOD_NONE, 18},
        {SDLK_RALT, KMOD_NONE, 18},        {SDLK_LEFT, KMOD_NONE, 37},      {SDLK_UP, KMOD_NONE, 38},
        {SDLK_RIGHT, KMOD_NONE, 39},       {SDLK_DOWN, KMOD_NONE, 40},      {SDLK_PAGEUP, KMOD_NONE, 33},
        {SDLK_PAGEDOWN, KMOD_NONE, 34},    {SDLK_HOME, KMOD_NONE, 36},      {SDLK_END, KMOD_NONE, 35},
        {SDLK_INSERT, KMOD_NONE, 45},      {SDLK_DELETE, KMOD_NONE, 46},    {SDLK_BACKQUOTE, KMOD_NONE, 192},
        {SDLK_MINUS, KMOD_NONE, 189},      {SDLK_EQUALS, KMOD_NONE, 187},   {SDLK_QUOTE, KMOD_NONE, 222},
        {SDLK_KP_8, KMOD_NUM, 104},        {SDLK_KP_8, KMOD_NONE, 38},      {SDLK_KP_0, KMOD_NUM, 96},
        {SDLK_KP_0, KMOD_NONE, 45},        {SDLK_KP_PERIOD, KMOD_NUM, 110}, {SDLK_KP_PERIOD, KMOD_NONE, 46},
        {SDLK_KP_PLUS, KMOD_NONE, 107},    {SDLK_F13, KMOD_NONE, 0},        {SDLK_VOLUMEUP, KMOD_NONE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromSdl(c.sdl, c.mod), c.vk) << SDL_GetKeyName(c.sdl) << " mod " << c.mod;
    }
}

TEST(GbkInput, Utf8TextSplitsIntoGbkCharacters) {
    using Chars = std::vector<std::string>;
    EXPECT_EQ(Utf8ToGbkCharacters("\xE4\xB8\xAD"), Chars{"\xD6\xD0"});  // 中
    // Each entry is one whole character of one or two bytes: five UTF-8 bytes become three
    // entries, and the double-byte code is never split.
    EXPECT_EQ(Utf8ToGbkCharacters("a\xE4\xB8\xAD?"), (Chars{"a", "\xD6\xD0", "?"}));
    // No GBK code (an emoji), a broken sequence, a cut sequence: left out, the rest kept.
    EXPECT_EQ(Utf8ToGbkCharacters("\xF0\x9F\x98\x80" "b\xFF" "c\xE4\xB8"), (Chars{"b", "c"}));
}

TEST_F(SdlInputTest, KeysCarryShiftStateAndMakeControlCharacters) {
    auto out = Run({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), Key(SDL_KEYDOWN, SDLK_v, KMOD_LCTRL),
                    Key(SDL_KEYUP, SDLK_v, KMOD_LCTRL), Key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE),
                    Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT)});
    struct Expect { EventKind kind; uint16_t key; ShiftState shift; std::string text; };
    // Seven SDL events make ten: Ctrl+V, Return and Escape each add a Char after their KeyDown. V
    // is the 22nd letter, so Ctrl+V gives 0x16. Shift+A adds none, because printable text arrives
    // as a text event of its own.
    const std::vector<Expect> expected = {
        {EventKind::KeyDown, kVkCtrl, kCtrl, ""},   {EventKind::KeyDown, 'V', kCtrl, ""},
        {EventKind::Char, 0, kCtrl, "\x16"},        {EventKind::KeyUp, 'V', kCtrl, ""},
        {EventKind::KeyUp, kVkCtrl, 0, ""},         {EventKind::KeyDown, kVkReturn, 0, ""},
        {EventKind::Char, 0, 0, "\r"},              {EventKind::KeyDown, kVkEscape, 0, ""},
        {EventKind::Char, 0, 0, "\x1B"},            {EventKind::KeyDown, 'A', kShift, ""},
    };
    // Asserting the size first keeps the indexing below within the queue.
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i].kind) << i;
        EXPECT_EQ(out[i].key, expected[i].key) << i;
        EXPECT_EQ(out[i].shift, expected[i].shift) << i;
        EXPECT_EQ(out[i].text, expected[i].text) << i;
    }
}

TEST_F(SdlInputTest, TextInputBecomesOneCharEventPerGbkCharacter) {
    auto out = Run({Text("\xE4\xB8\xAD" "a")});  // "中a", as an input method commits it
    // A single commit may hold several characters, so one text event fans out into one Char event
    // for each.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, EventKind::Char);
    EXPECT_EQ(out[0].text, "\xD6\xD0");
    EXPECT_EQ(out[1].text, "a");
}

TEST_F(SdlInputTest, TextTypedWithAltOrCtrlHeldIsNotText) {
    // Alt+1 is a command key: the key comes, its text does not.
    auto out = Run({Key(SDL_KEYDOWN, SDLK_1, KMOD_LALT), Text("1")});
    // The text event carries no modifiers, so it is dropped on the strength of the Alt remembered
    // from the key before it.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, EventKind::KeyDown);
    EXPECT_EQ(out[0].shift, kAlt);
    // Alt released while another window was in front: the next text is text again.
    out = Run({WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), Text("1")});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].kind, EventKind::Char);
    EXPECT_EQ(out[1].shift, 0);
}

TEST_F(SdlInputTest, MouseEventsCarryButtonsAndDoubleClicks) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 15;
    motion.motion.y = 25;
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // A wheel event is given no position here, so the expected 15, 25 comes from the last mouse
    // event before it.
    wheel.wheel.y = -2;
    auto out = Run({Key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
                    motion, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25),
                    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 15, 25, 2), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25, 2),
                    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 25, 3), wheel});
    out.pop_front();  // the Shift key
    struct Expect { EventKind kind; MouseButton button; int x, y; ShiftState shift; };
    // Shift stays in every row because its key was never released. A press includes its own button
    // in the state and a release no longer does. The press with clicks 2 gives two events,
    // DoubleClick and then a MouseDown marked kDouble, while the other inputs in the table give
    // one each.
    const std::vector<Expect> expected = {
        {EventKind::MouseDown, MouseButton::Left, 10, 20, kShift | kLeftButton},
        {EventKind::MouseMove, MouseButton::Left, 15, 25, kShift | kLeftButton},
        {EventKind::MouseUp, MouseButton::Left, 15, 25, kShift},
        {EventKind::DoubleClick, MouseButton::Left, 15, 25, kShift | kLeftButton},
        {EventKind::MouseDown, MouseButton::Left, 15, 25, kShift | kLeftButton | kDouble},
        {EventKind::MouseUp, MouseButton::Left, 15, 25, kShift},
        {EventKind::MouseDown, MouseButton::Right, 15, 25, kShift | kRightButton},  // third click: single
        {EventKind::MouseWheel, MouseButton::Left, 15, 25, kShift | kRightButton},
    };
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i].kind) << i;
        EXPECT_EQ(out[i].button, expected[i].button) << i;
        EXPECT_EQ(out[i].x, expected[i].x) << i;
        EXPECT_EQ(out[i].y, expected[i].y) << i;
        EXPECT_EQ(out[i].shift, expected[i].shift) << i;
    }
    // Each wheel step counts 120, so -2 steps make -240.
    EXPECT_EQ(out.back().wheelDelta, -240);
}

TEST_F(SdlInputTest, WindowChangesBecomeSystemCommandsAndCloseRequests) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = Run({WindowChange(SDL_WINDOWEVENT_MINIMIZED), WindowChange(SDL_WINDOWEVENT_MAXIMIZED),
                    WindowChange(SDL_WINDOWEVENT_RESTORED), WindowChange(SDL_WINDOWEVENT_CLOSE), quit,
                    WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), WindowChange(SDL_WINDOWEVENT_MOVED)});
    // Seven changes go in and six events come out, as a moved window yields nothing.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].command, 0xF020u);
    EXPECT_EQ(out[1].command, 0xF030u);
    EXPECT_EQ(out[2].command, 0xF120u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i].kind, EventKind::SysCommand);
    // The window's close button and SDL_QUIT both become Close. SDL can send both for one closing,
    // so a reader of the queue must expect the request twice.
    EXPECT_EQ(out[3].kind, EventKind::Close);
    EXPECT_EQ(out[4].kind, EventKind::Close);
    EXPECT_EQ(out[5].kind, EventKind::FocusGained);
}
