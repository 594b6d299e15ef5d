/*
 * Checks the chat line of TForm4: the mark a channel puts before the text, what Enter, Escape,
 * function, arrow and paging keys do, when an idle line hides and how input-method text comes in.
 * The fixture stands in for the game through NativeHooks, so what the form sends or passes on
 * lands in the test's own variables. NativeInput holds the state shared with the form, such as the
 * shown flag and the history. Tests show the form, feed it events and then look at both sides.
 */
#include "core/EdChat.h"

#include <gtest/gtest.h>

#include "core/NativeFormsFixture.h"
#include "platform/text/Gbk.h"
#include "platform/window/SdlInput.h"

using namespace native_test;
using namespace vq;

namespace {

struct EdChatTest : NativeFormsTest {
    TForm4 form{manager};
    int channel = 0;
    std::vector<std::string> sentLines;
    std::vector<uint16_t> mainKeys;

    // The hooks capture this, so a test may change channel at any time before Enter and the form
    // sees the new value.
    EdChatTest() {
        NativeHooks.chatChannel = [this] { return channel; };
        NativeHooks.sendChatLine = [this](const std::string& line) { sentLines.push_back(line); };
        NativeHooks.mainKeyDown = [this](uint16_t key, window::ShiftState) { mainKeys.push_back(key); };
    }
};

TEST(ChatLinePrefix, ChannelsAndLeadingMarks) {
    struct Case {
        const char* text;
        int channel;
        const char* sent;
    };
    // Channels 1, 2 and 3 put "!", "!!" and "!~" in front, 0 and 4 nothing. Text that already
    // starts with "/", "@" or "!" goes out unchanged, and an empty text stays empty. Only the very
    // first character counts: " /x" starts with a space, so it still gets the mark.
    const Case cases[] = {
        {"hi", 0, "hi"},       {"hi", 1, "!hi"},       {"hi", 2, "!!hi"},      {"hi", 3, "!~hi"},
        {"hi", 4, "hi"},       {"/bob hi", 1, "/bob hi"}, {"/bob hi", 3, "/bob hi"}, {"@Rest", 2, "@Rest"},
        {"@Rest", 3, "@Rest"}, {"!x", 1, "!x"},        {"!x", 3, "!x"},        {"", 1, ""},
        {" /x", 1, "! /x"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatLineWithPrefix(c.text, c.channel), c.sent) << c.text << " " << c.channel;
}

TEST_F(EdChatTest, EnterSendsThePrefixedLineClearsAndHides) {
    channel = 2;
    form.Show();
    EXPECT_EQ(NativeInput.NativeInputShown, 1);
    Type("hello");
    Enter();
    EXPECT_EQ(sentLines, std::vector<std::string>{"!!hello"});
    EXPECT_EQ(form.EdChat.Text(), "") << "the Enter character is swallowed";
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(NativeInput.NativeInputShown, 0);

    form.Show();
    Enter();
    EXPECT_EQ(sentLines.size(), 1u) << "an empty line sends nothing";
    EXPECT_FALSE(form.Visible()) << "but still hides the line";
}

TEST_F(EdChatTest, FunctionKeysActOnTheGameAndKeepTheText) {
    form.Show();
    Type("abc");
    KeyDown(window::kVkF1 + 4);
    EXPECT_EQ(mainKeys, std::vector<uint16_t>{window::kVkF1 + 4});
    EXPECT_EQ(form.EdChat.Text(), "abc");
    EXPECT_TRUE(form.Visible());
    KeyDown(window::kVkEscape);
    EXPECT_FALSE(form.Visible());
}

TEST_F(EdChatTest, HistoryWithNoneOneAndThreeLines) {
    form.Show();
    KeyDown(window::kVkUp);
    KeyDown(window::kVkDown);
    EXPECT_EQ(form.EdChat.Text(), "") << "nothing to recall";
    form.Hide();

    NativeInput.ChatHistory = {"only"};
    form.Show();
    KeyDown(window::kVkUp);
    EXPECT_EQ(form.EdChat.Text(), "only");
    KeyDown(window::kVkDown);
    EXPECT_EQ(form.EdChat.Text(), "only");
    form.Hide();

    NativeInput.ChatHistory = {"one", "two", "three"};
    form.Show();
    std::vector<std::string> shown;
    // The fourth Up stays on the oldest line, and the first Down after it still shows "one"; only
    // the second Down moves on to "two".
    for (uint16_t key : {window::kVkUp, window::kVkUp, window::kVkUp, window::kVkUp, window::kVkDown, window::kVkDown,
                         window::kVkDown}) {
        KeyDown(key);
        shown.push_back(form.EdChat.Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"three", "two", "one", "one", "one", "two", "three"}));
}

TEST_F(EdChatTest, HidesAfterTenSecondsWithoutAKey) {
    NativeInput.ChatLineTick = clock.NowMs();
    form.Show();
    clock.Advance(6000);
    Type("x");  // a key restarts the wait
    // Without the restart by the key, 6000 ms plus this step would be well past the wait. A wait
    // that is exactly reached keeps the line; it has to be exceeded.
    clock.Advance(TForm4::kIdleHideMs - 1);
    RunTimers();
    EXPECT_TRUE(form.Visible()) << "ten seconds exactly";
    RunTimers();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(NativeInput.NativeInputShown, 0);
}

TEST_F(EdChatTest, PagingScrollsTheShownBoard) {
    int normalTop = 0, fullTop = 0, resets = 0;
    bool full = false;
    int lines = 0;
    NativeHooks.chatBoard.fullShown = [&] { return full; };
    // Returns a reference, so paging writes the new top line straight into normalTop or fullTop.
    NativeHooks.chatBoard.topLine = [&](bool f) -> int& { return f ? fullTop : normalTop; };
    NativeHooks.chatBoard.lineCount = [&](bool) { return lines; };
    NativeHooks.chatBoard.resetChatItemRects = [&] { ++resets; };
    form.Show();

    KeyDown(window::kVkPageDown);
    EXPECT_EQ(normalTop, 0) << "an empty board stays at its top";
    lines = 30;
    KeyDown(window::kVkPageDown);
    KeyDown(window::kVkPageDown);
    // The normal board moves 9 lines a page: 0, 9, 18, 27, then 36 is cut to 29, the last of 30
    // lines, and one page up gives 20.
    EXPECT_EQ(normalTop, 18);
    KeyDown(window::kVkPageDown);
    EXPECT_EQ(normalTop, 27);
    KeyDown(window::kVkPageDown);
    EXPECT_EQ(normalTop, 29) << "no further than the last line";
    KeyDown(window::kVkPageUp);
    EXPECT_EQ(normalTop, 20);
    full = true;
    fullTop = 15;
    KeyDown(window::kVkPageUp);
    EXPECT_EQ(fullTop, 0) << "a top line within one step goes to 0";
    EXPECT_EQ(normalTop, 20);
    // One reset for each of the seven paging keys, including the one on the empty board that moved
    // nothing.
    EXPECT_EQ(resets, 7);
}

TEST_F(EdChatTest, InputMethodTextArrivesAsGbk) {
    form.Show();
    window::SdlEventTranslator translator;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    const char utf8[] = "你好ab";  // the desktop hands over UTF-8
    // The range takes in the closing zero of the array, so the event's text is terminated.
    std::copy(std::begin(utf8), std::end(utf8), text.text.text);
    std::deque<window::WindowEvent> events;
    translator.Translate(text, events);
    for (const window::WindowEvent& e : events) Send(e);
    EXPECT_EQ(form.EdChat.Text(), GbkText(u8"你好ab"));
}

}  // namespace
