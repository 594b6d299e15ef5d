// The play screen's keys: (key, modifiers, state) -> the request sent, or nothing; the keys that act
// on the chat line, the chat board and the combat state; the wheel over the chat boards and the
// magic window.

#include "MessageTestSupport.h"
#include "PlayInputFixture.h"
#include "core/ClMainChat.h"
#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/chat/EmoteWindow.h"
#include "platform/forms/FormManager.h"
#include "platform/window/VirtualKey.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MShareWorld.h"

using namespace vq;

namespace {

using test::X;
using test::Y;

// Key presses, typed characters and wheel turns go into the play screen's input, and the tests
// compare what comes out: requests captured by the form, chat lines handed to a hook, window
// visibility, and the shared input, chat and world tables. Much of that state lies outside the
// fixture, so the table-driven tests set up what a row depends on before the press and clear the
// captured requests where leftovers would count. Time is the fixture's clock, which moves only
// where a test advances it, so interval limits can be checked to the tick. Hooks installed here
// capture a test's local variables by reference.
class PlayInputKeysTest : public test::PlayInputDialogFixture {
protected:
    // The mouse moves to (x, y) and the wheel turns: a negative delta is toward the user.
    void Wheel(int x, int y, int delta) {
        // The move comes before the wheel so that the tracked mouse position and the event's own
        // coordinates agree, whichever of the two a handler consults.
        PlayerInput().FormMouseMove(0, x, y);
        window::WindowEvent event;
        event.kind = window::EventKind::MouseWheel;
        event.x = x, event.y = y, event.wheelDelta = delta;
        Form().HandleWindowEvent(event);
    }
};

}  // namespace

// One press per row gives exactly one request or none. The ident, param, tag and series are
// compared, but not recog. Ctrl+Q carries the mouse cell (X + 2, Y), while the pick-up carries (X,
// Y), so a mix-up of the two cells would show.
TEST_F(PlayInputKeysTest, KeyTable) {
    // Several rows share a key and differ only in the state: Alt+G gives 1022 with a focused human
    // and 1035 without one, and plain G gives 1035 even with one.
    enum class State { Idle, Frozen, NotInPlay, FocusedHuman, Waiting };
    struct Case {
        const char* name;
        uint16_t key;
        window::ShiftState shift;
        State state;
        int32_t ident;  // 0: nothing
        int32_t param, tag, series;
    };
    const Case cases[] = {
        {"C: star upgrade of the stall", 'C', 0, State::Idle, 20174, 31, 0, 0},
        {"D: set up the stall", 'D', 0, State::Idle, 5064, 0, 0, 1},
        {"Ctrl+E: the hero's state", 'E', window::kCtrl, State::Idle, 5006, 0, 0, 0},
        {"Ctrl+Q: the hero guards the mouse cell", 'Q', window::kCtrl, State::Idle, 5008, X + 2, Y, 0},
        {"T: a deal", 'T', 0, State::Idle, 1025, 0, 0, 0},
        {"Alt+O", 'O', window::kAlt, State::Idle, 81, 0, 0, 0},
        {"tilde picks up", window::kVkGrave, 0, State::Idle, 1001, X, Y, 0},
        {"tilde while an answer is awaited", window::kVkGrave, 0, State::Waiting, 0, 0, 0, 0},
        {"Alt+G leaves the group", 'G', window::kAlt, State::FocusedHuman, 1022, 0, 0, 0},
        {"Ctrl+G forms a group", 'G', window::kCtrl, State::FocusedHuman, 1020, 0, 0, 0},
        {"Alt+G without a focused human opens the guild", 'G', window::kAlt, State::Idle, 1035, 0, 0, 0},
        {"G: the guild window", 'G', 0, State::FocusedHuman, 1035, 0, 0, 0},
        {"H: mount", 'H', 0, State::Idle, 3030, 0, 0, 0},
        {"input frozen", 'C', 0, State::Frozen, 0, 0, 0, 0},
        {"outside the play screen", 'C', 0, State::NotInPlay, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows run on one fixture, so what an earlier row left has to be undone first. The
        // mouse cell belongs to Input and is therefore set after this reset.
        Input.Reset();
        player_->InputFrozen = false;
        Guards.RequestGuardTick = {};
        Actors.FocusedActor = nullptr;
        Form().ActionWaiting = 0;
        Form().DrawScreen().SwitchScene(kScenePlay);
        Input.MouseCellX = X + 2;
        Input.MouseCellY = Y;
        // Moves past time limits that the resets above do not clear; the longest one measured in
        // the next test is 3000 ticks.
        clock_.Advance(5000);
        // The row's state is applied last, since the common setup above would otherwise undo it.
        switch (c.state) {
            case State::Frozen: player_->InputFrozen = true; break;
            case State::NotInPlay: Form().DrawScreen().SwitchScene(kSceneLogin); break;
            case State::FocusedHuman: Actors.FocusedActor = &Add(40, X + 3, Y, 0, "bob"); break;
            case State::Waiting:
                // The wait is a flag together with the tick at which it began; marking the present
                // tick makes it a wait that has only just started.
                Form().ActionWaiting = 1;
                PlayerInput().ActionSentTick = sys::TickMs();
                break;
            case State::Idle: break;
        }
        // Cleared after the setup, so that only requests caused by the key are counted.
        form_->sent.clear();
        Key(c.key, c.shift);
        const std::vector<test::EncodedRequest> sent = Requests();
        // Leaving the pass here skips ClearOtherActors below. That is harmless because the rows
        // with ident 0 add no actor.
        if (c.ident == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.ident);
        EXPECT_EQ(sent[0].header.param, c.param);
        EXPECT_EQ(sent[0].header.tag, c.tag);
        EXPECT_EQ(sent[0].header.series, c.series);
        // Leaving and forming a group name the focused human in the encoded body. The guild row
        // has the same focus, but its body is not checked.
        if (c.state == State::FocusedHuman && c.ident != 1035) {
            EXPECT_EQ(tools::GateSixBitDecode(sent[0].body), "bob");
        }
        // Removes "bob", so that the next row with a focused human can add id 40 afresh.
        Scene().ClearOtherActors();
    }
}

// T is sent at 0, dropped at exactly 3000 and sent at 3001, so the interval must be exceeded, and
// a dropped press does not start it again. Alt+O goes out at that same tick 3001, so the guard of
// T does not hold it. It is then dropped at 4001 and sent at 4002, a limit of 1000. Six presses
// give four requests.
TEST_F(PlayInputKeysTest, GuardsDropRepeatedPresses) {
    Key('T');
    clock_.Advance(3000);
    Key('T');
    clock_.Advance(1);
    Key('T');
    Key('O', window::kAlt);
    clock_.Advance(1000);
    Key('O', window::kAlt);
    clock_.Advance(1);
    Key('O', window::kAlt);
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{1025, 1025, 81, 81}));
}

TEST_F(PlayInputKeysTest, AltQClearsTheCombatStateBeforeAskingToQuit) {
    Input.LastAttackTick.Mark(sys::TickMs());
    Input.LastStruckTick.Mark(sys::TickMs());
    Input.LastAttackSpellTick.Mark(sys::TickMs());
    std::string asked;
    // Stands in for the player: it keeps the question and declines it. The ticks are read only
    // after that, so they must be cleared even when the player stays in the game.
    dlg_.MessageBox().Answerer = [&](const std::string& text, int) {
        asked = text;
        return static_cast<int>(mrCancel);
    };
    Key('Q', window::kAlt);
    EXPECT_EQ(asked, GbkText(u8"是否确认退出游戏？"));
    EXPECT_FALSE(Input.LastAttackTick.Marked());
    EXPECT_FALSE(Input.LastStruckTick.Marked());
    EXPECT_FALSE(Input.LastAttackSpellTick.Marked());
}

// One press closes one layer. The state window must outlive the first Esc, and the message box
// must end with the cancel result, just as if it had been declined.
TEST_F(PlayInputKeysTest, EscClosesTheMessageBoxFirst) {
    dlg_.DMsgDlg->Visible = true;
    dlg_.DStateWin->Visible = true;
    Key(window::kVkEscape);
    EXPECT_FALSE(dlg_.DMsgDlg->Visible);
    EXPECT_EQ(dlg_.DMsgDlg->DialogResult, mrCancel);
    EXPECT_TRUE(dlg_.DStateWin->Visible) << "nothing else";
    Key(window::kVkEscape);
    EXPECT_FALSE(dlg_.DStateWin->Visible);
}

// The storekeeper's storage (message 700) stands beside the bag: Esc, as the window system hands it to
// the form, hides both and sends nothing; with no storage shown, Esc still hides the bag.
TEST_F(PlayInputKeysTest, EscHidesTheNpcStorageWithTheBagBesideIt) {
    const auto esc = [&] {
        window::WindowEvent event;
        event.kind = window::EventKind::KeyDown;
        event.key = window::kVkEscape;
        Form().HandleWindowEvent(event);
    };
    Form().DecodePacket(test::Payload({700, 77}));
    ASSERT_TRUE(dlg_.DStorage->Visible);
    ASSERT_TRUE(dlg_.DItemBag->Visible);
    // Drains whatever the opening of the storage sent, so that the later check for no requests
    // covers Esc alone.
    TakeIdents();
    esc();
    EXPECT_FALSE(dlg_.DStorage->Visible);
    EXPECT_FALSE(dlg_.DItemBag->Visible);
    EXPECT_TRUE(TakeIdents().empty());
    // Only the bag is shown again, so this press must not depend on the storage being open, nor
    // bring it back.
    dlg_.DItemBag->Visible = true;
    esc();
    EXPECT_FALSE(dlg_.DItemBag->Visible);
    EXPECT_FALSE(dlg_.DStorage->Visible);
}

TEST_F(PlayInputKeysTest, ChatBoardScrollKeysAndHeldKeys) {
    int small = 0, full = 0, count = 0;
    // The hook returns a reference, so scrolling writes straight into these locals; the flag
    // chooses between the enlarged board and the small one.
    NativeHooks.chatBoard.topLine = [&](bool f) -> int& { return f ? full : small; };
    NativeHooks.chatBoard.lineCount = [&](bool) { return count; };
    Key(window::kVkPageDown);
    EXPECT_EQ(small, 0) << "an empty list stays at 0";
    // The line count hook captured this variable by reference and reports thirty lines from here
    // on.
    count = 30;
    Key(window::kVkPageDown);
    Key(window::kVkDown);
    EXPECT_EQ(small, 10);
    EXPECT_EQ(full, 1);
    // Page Up takes the small board from 10 back to 1, a step of nine lines, and not to the start.
    Key(window::kVkPageUp);
    EXPECT_EQ(small, 1);

    Key(window::kVkCtrl);
    Key(window::kVkGrave);
    EXPECT_TRUE(Input.CtrlHeld);
    EXPECT_TRUE(Input.TildeHeld);
    uint16_t key = window::kVkCtrl;
    PlayerInput().FormKeyUp(key, 0);
    EXPECT_FALSE(Input.CtrlHeld);
    // The hooks refer to locals of this test and must be gone before those locals are.
    NativeHooks = {};
}

TEST_F(PlayInputKeysTest, CharactersOpenTheChatLine) {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    // The form is never handed to the input object; constructing it is enough for a typed
    // character to reach it.
    TForm4 chat(manager);
    char c = '@';
    PlayerInput().FormKeyPress(c);
    EXPECT_TRUE(chat.Visible());
    EXPECT_EQ(chat.EdChat.Text(), "@");
    // A zeroed character counts as taken. Left as it was, it could be typed a second time into the
    // line that has just opened.
    EXPECT_EQ(c, 0);
    // While the chat line is shown the characters are its own.
    c = '!';
    PlayerInput().FormKeyPress(c);
    EXPECT_EQ(c, '!');
}

// While the assistant window is shown, "!", "/" and "@" do not open the chat line.
TEST_F(PlayInputKeysTest, TheAssistantWindowKeepsTheChatCharacters) {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm4 chat(manager);
    for (const bool assistant : {true, false}) {
        for (const char typed : {'!', '/', '@'}) {
            SCOPED_TRACE(std::string(1, typed) + (assistant ? " with the assistant" : ""));
            // The chat line has to be hidden and emptied for each character: once shown it keeps
            // the characters for itself, and old text would spoil the comparison.
            chat.Hide();
            chat.EdChat.SetText("");
            dlg_.DWNewKivAssistant->Visible = assistant;
            char key = typed;
            PlayerInput().FormKeyPress(key);
            EXPECT_EQ(chat.Visible(), !assistant);
            EXPECT_EQ(chat.EdChat.Text(), assistant ? "" : std::string(1, typed));
        }
    }
}

TEST_F(PlayInputKeysTest, TheChatLineHandsFunctionKeysToTheGame) {
    // This test sets no hook itself, so mainKeyDown must already be in place. F1 + 10 is F11, the
    // key that also opens the magic window when pressed in the play screen.
    ASSERT_TRUE(NativeHooks.mainKeyDown);
    dlg_.DWinMagic->Visible = false;
    NativeHooks.mainKeyDown(window::kVkF1 + 10, 0);
    EXPECT_TRUE(dlg_.DWinMagic->Visible);
}

TEST_F(PlayInputKeysTest, DigitsUseTheBeltSlots) {
    TClientItem potion;
    potion.Std.SetName("hp");
    potion.Std.SetKind(0);
    potion.SetSerial(77);
    // Digits count from one and slots from zero, so '3' uses BagSlots[2].
    ItemTables.BagSlots[2] = potion;
    char c = '3';
    PlayerInput().FormKeyPress(c);
    const std::vector<test::EncodedRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1006);
    EXPECT_EQ(sent[0].header.recog, 77);
    // The slot is emptied as soon as the request is sent; no server answer is decoded in this
    // test.
    EXPECT_TRUE(ItemTables.BagSlots[2].IsEmpty());
}

TEST_F(PlayInputKeysTest, TheWheelScrollsTheChatBoardUnderTheMouse) {
    int small = 5, full = 5, resets = 0;
    NativeHooks.chatBoard.topLine = [&](bool f) -> int& { return f ? full : small; };
    NativeHooks.chatBoard.lineCount = [&](bool) { return 7; };
    NativeHooks.chatBoard.resetChatItemRects = [&] { ++resets; };
    dlg_.DBottom->Visible = true;
    // The small board covers y from 500 and the enlarged one x below 400, so the point (600, 200)
    // lies on neither and must change nothing.
    dlg_.DBottom->Left = 0, dlg_.DBottom->Top = 500, dlg_.DBottom->Width = 800, dlg_.DBottom->Height = 100;
    dlg_.DTalkFull->Visible = true;
    dlg_.DTalkFull->Left = 0, dlg_.DTalkFull->Top = 100, dlg_.DTalkFull->Width = 400, dlg_.DTalkFull->Height = 300;
    struct Case {
        int x, y, delta;
        int small, full, resets;
    };
    // Down (toward the user) moves a line on, up a line back, within the lines; the enlarged board
    // places its item links again only going down.
    const Case cases[] = {
        {100, 550, -120, 6, 5, 1}, {100, 550, -120, 6, 5, 1}, {100, 550, 120, 5, 5, 2},
        {100, 200, -120, 5, 6, 3}, {100, 200, 120, 5, 5, 3},  {600, 200, -120, 5, 5, 3},
    };
    // The rows build on one another and the reset count is a running total, so their order
    // matters. With seven lines the top stops at 6: the first turn goes from 5 to 6, and the
    // second changes neither the top nor the count.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.delta);
        Wheel(c.x, c.y, c.delta);
        EXPECT_EQ(small, c.small);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(resets, c.resets);
    }
    player_->InputFrozen = true;
    // An accepted turn away from the user would have moved the top from 5 to 4.
    Wheel(100, 550, 120);
    EXPECT_EQ(small, 5) << "nothing while the input is frozen";
    NativeHooks = {};
}

TEST_F(PlayInputKeysTest, TheWheelTurnsThePagesOfTheMagicWindowUnderTheMouse) {
    UiLevel = 30;
    MagicLists.MagicList.resize(11);  // three pages of five
    dlg_.DWinMagic->Visible = true;
    dlg_.DWinMagic->Left = 560, dlg_.DWinMagic->Top = 0, dlg_.DWinMagic->Width = 240, dlg_.DWinMagic->Height = 300;
    struct Case {
        int x, y, delta;
        int32_t page;
    };
    // Eleven magics make pages 0 to 2, so the third turn down stays at 2, and the last turn up
    // stays at 0. The window covers x 560 to 799 and y 0 to 299: the corner (799, 299) still turns
    // the page, while x 559 and y 300 are just outside and leave it at 1.
    const Case cases[] = {
        {600, 100, -120, 1}, {600, 100, -120, 2}, {600, 100, -120, 2}, {799, 299, 120, 1},
        {559, 100, 120, 1},  {600, 300, 120, 1},  {600, 100, 120, 0},  {600, 100, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.delta);
        Wheel(c.x, c.y, c.delta);
        EXPECT_EQ(dlg_.MagicPageNo, c.page);
    }
    dlg_.DWinMagic->Visible = false;
    Wheel(600, 100, -120);
    EXPECT_EQ(dlg_.MagicPageNo, 0) << "a hidden window takes no wheel";
    UiLevel = 0;
}

TEST_F(PlayInputKeysTest, AltSPutsTheFocusedPlayerOnTheBlackListAndTakesHimOff) {
    Key('S', window::kAlt);
    EXPECT_TRUE(Chat.BlackList.empty()) << "nobody focused";
    Actors.FocusedActor = &Add(40, X + 3, Y, 0, "Bob");
    Key('S', window::kAlt);
    EXPECT_EQ(Chat.BlackList, std::vector<std::string>{"Bob"});
    EXPECT_EQ(Form().DrawScreen().ChatLines.back().Text, GbkText(u8"您已经将") + "Bob" + GbkText(u8"放入黑名单"));
    // The stored spelling now differs from the actor's. A comparison that heeded case would add
    // "Bob" as a second entry instead of removing the first, and the chat line must still show the
    // actor's own spelling.
    Chat.BlackList = {"bob"};
    Key('S', window::kAlt);
    EXPECT_TRUE(Chat.BlackList.empty()) << "the list ignores letter case";
    EXPECT_EQ(Form().DrawScreen().ChatLines.back().Text, GbkText(u8"您已经将") + "Bob" + GbkText(u8"从黑名单中清除"));
    // A monster is no one to block.
    Actors.FocusedActor = &Add(41, X + 4, Y, 95, "deer");
    Key('S', window::kAlt);
    EXPECT_TRUE(Chat.BlackList.empty());
}

TEST_F(PlayInputKeysTest, SlashOffersTheLastWhisperTarget) {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm4 chat(manager);
    struct Case {
        const char* last;
        bool pickerNames;
        const char* text;
    };
    // A name of fewer than three bytes is no name; the picker shows while whisper targets are known.
    const Case cases[] = {{"ab", false, "/"}, {"abc", true, "/abc "}, {"", true, "/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // The text is deliberately not relied on to be empty: the second row leaves "/abc " and
        // the third expects a bare "/", so opening the line has to replace the old text.
        chat.Hide();
        dlg_.DwinWisper->Visible = false;
        Form().ChatArea().LastWhisperName = c.last;
        // The picker depends on this list and the offered text on the last name, so the last row
        // has a picker but no name.
        Chat.WhisperNames = c.pickerNames ? std::vector<std::string>{"abc"} : std::vector<std::string>{};
        char key = '/';
        PlayerInput().FormKeyPress(key);
        EXPECT_EQ(chat.EdChat.Text(), c.text);
        EXPECT_EQ(dlg_.DwinWisper->Visible, c.pickerNames);
    }
}

TEST_F(PlayInputKeysTest, ShortcutActions) {
    using Action = TPlayerInput::KeyAction;
    std::vector<std::string> said;
    NativeHooks.sendChatLine = [&](const std::string& text) { said.push_back(text); };
    TActor& deer = Add(20, X + 2, Y, 95, "deer");
    int mx = 0, my = 0;
    PointOf(X + 2, Y, mx, my);
    // The focus comes from a real mouse move over the deer's cell and is not assigned directly;
    // the rows below that expect X + 2 rely on this position.
    PlayerInput().FormMouseMove(0, mx, my);
    ASSERT_EQ(Actors.FocusedActor, &deer);
    struct Case {
        Action action;
        uint16_t shortcut;
        int32_t ident;  // 0: a chat command
        int32_t recog, param, series;
    };
    // A shortcut holds the key in its low byte and the modifiers in the high bits: 0x2000 Shift,
    // 0x4000 Ctrl, 0x8000 Alt, so 0x4000 | 0x2000 | 'J' is Ctrl+Shift+J. The target is laid out
    // differently by action: 5007 has the deer's id 20 in recog and X + 2 in param, while 3080
    // packs the cell into recog, Y in the upper 16 bits, and has the id in param.
    const Case cases[] = {
        {Action::CallHero, 0x4000 | 'J', 5000, 0, 0, 0},
        {Action::HeroAttackTarget, 0x8000 | 'J', 5007, 20, X + 2, 0},
        {Action::HeroUnionHit, 0x2000 | 'J', 5055, 0, 0, 0},
        {Action::HeroState, 'J', 5006, 0, 0, 0},
        {Action::HeroGuard, 0x4000 | 0x2000 | 'J', 5008, 0, X + 2, 0},
        {Action::UseBatter, 0x8000 | 'K', 3080, (Y << 16) | (X + 2), 20, 0},
        {Action::AttackMode, 'K', 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // One action is bound at a time, so a row cannot pass through a shortcut left by another.
        PlayerInput().ActionShortcuts = {};
        PlayerInput().ActionShortcuts[static_cast<size_t>(c.action)] = c.shortcut;
        form_->sent.clear();
        said.clear();
        window::ShiftState shift = 0;
        if (c.shortcut & 0x2000) shift |= window::kShift;
        if (c.shortcut & 0x4000) shift |= window::kCtrl;
        if (c.shortcut & 0x8000) shift |= window::kAlt;
        uint16_t key = c.shortcut & 0xFF;
        // Called directly with a local variable, because the handler reports a taken key by
        // setting it to zero.
        Form().FormKeyDown(key, shift);
        EXPECT_EQ(key, 0) << "the action takes its key";
        if (c.ident == 0) {
            EXPECT_EQ(said, std::vector<std::string>{"@AttackMode"});
            continue;
        }
        const std::vector<test::EncodedRequest> sent = Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.ident);
        EXPECT_EQ(sent[0].header.recog, c.recog);
        EXPECT_EQ(sent[0].header.param, c.param);
        EXPECT_EQ(sent[0].header.series, c.series);
    }
    EXPECT_FALSE(dlg_.buttUseBatter->Visible) << "the combo button goes with its use";
    // Without a shortcut the key is the play screen's own.
    PlayerInput().ActionShortcuts = {};
    Key('C');
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{20174});
    NativeHooks = {};
}

TEST_F(PlayInputKeysTest, TheMiniMapShortcutAsksGrowsAndCloses) {
    PlayerInput().ActionShortcuts[static_cast<size_t>(TPlayerInput::KeyAction::MiniMap)] = 'M';
    // The clock stands still between the two presses, so the second falls within the same second
    // and sends no new request.
    Key('M');
    Key('M');
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{1033}) << "asked for at most once a second";
    EXPECT_EQ(WorldInfo.MiniMapMode, 1);
    // The server's answer shows it: the key then grows it, and closes it.
    WorldInfo.MiniMapShown = true;
    dlg_.DWMiniMap->Visible = true;
    Key('M');
    EXPECT_EQ(WorldInfo.MiniMapMode, 2);
    Key('M');
    EXPECT_FALSE(WorldInfo.MiniMapShown);
    EXPECT_FALSE(dlg_.DWMiniMap->Visible);
    EXPECT_EQ(WorldInfo.MiniMapMode, 1);
    // The earlier check already took the first request, so this shows that growing and closing the
    // map are purely local.
    EXPECT_TRUE(TakeIdents().empty());
}

TEST_F(PlayInputKeysTest, FOpensTheEmotePickerWhoseChoiceAltDigitsKeep) {
    std::vector<std::string> said;
    NativeHooks.sendChatLine = [&](const std::string& text) { said.push_back(text); };
    // A slot holding -1 is empty; Alt+3 later meets such a slot at index 2.
    Form().EmoteSlots.fill(-1);
    Key('F');
    ASSERT_TRUE(dlg_.DWSens->Visible);
    // The choice is set directly in place of a click in the picker. Alt+2 then stores it at index
    // 1, since the digits count from one.
    dlg_.EmoteWindow().SelectedEmote = 17;
    Key('2', window::kAlt);
    EXPECT_EQ(Form().EmoteSlots[1], 17);
    EXPECT_TRUE(said.empty()) << "the open picker only keeps the choice";
    Key('F');
    ASSERT_FALSE(dlg_.DWSens->Visible);
    // With the picker closed, the same key speaks the stored emote instead of storing one.
    Key('2', window::kAlt);
    Key('3', window::kAlt);
    EXPECT_EQ(said, std::vector<std::string>{"~~17"}) << "an empty slot says nothing";
}

// The bar's windows open by their keys and close by their bar buttons, whoever paints them (the
// character window draws through its bound picture, the bag through its own painter).
TEST_F(PlayInputKeysTest, BarWindowsOpenByTheirKeysAndCloseByTheirButtons) {
    struct Road {
        const char* name;
        engine::TEngDWindow* window;
        uint16_t key;
        engine::TEngDButton* button;
    };
    // The keys are F10 for the character, F11 for the magic and F9 for the bag.
    const Road roads[] = {
        {"character", dlg_.DStateWin, uint16_t(window::kVkF1 + 9), dlg_.DMyState},
        {"magic", dlg_.DWinMagic, uint16_t(window::kVkF1 + 10), dlg_.DMyMagic},
        {"bag", dlg_.DItemBag, uint16_t(window::kVkF1 + 8), dlg_.DMyBag},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Key(road.key);
        EXPECT_TRUE(road.window->Visible);
        // The handler is called directly, so the button's place on the bar has no part in the
        // result.
        road.button->OnClick(road.button, 0, 0);
        EXPECT_FALSE(road.window->Visible);
    }
}
