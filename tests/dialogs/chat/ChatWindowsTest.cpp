// The chat windows: a press on the enlarged chat, carried items dropped on it, item links and their
// hover, the channel picker and what the chat line then sends, the whisper picker, the emote window;
// and the belt as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogFixture.h"
#include "dialogs/chat/ChannelPickerWindow.h"
#include "dialogs/chat/ChatSwitches.h"
#include "dialogs/chat/EmoteWindow.h"
#include "dialogs/chat/FullChatWindow.h"
#include "dialogs/chat/WhisperPickerWindow.h"
#include "engine/EngImpl.h"
#include "actors/Actor.h"
#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "support/GoldenPicture.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"

namespace vq::test {
namespace {

class ChatWindowsTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        folder.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        mainForm->FormCreate();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
    }

    TDrawScreen& Board() { return mainForm->DrawScreen(); }
    void AddLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) Board().ChatLines.push_back({line, 0xFFFFFF, 0});
    }
    std::string ChatText() { return chatLine.EdChat.Text(); }
    static TClientItem Item(const std::string& name, int32_t serial, uint16_t picture = 0) {
        TClientItem item;
        item.Std.SetName(name);
        item.Std.SetPicture(picture);
        item.SetSerial(serial);
        return item;
    }
    // Draws a control's tree on a cleared frame and reads the frame back.
    std::vector<uint32_t> Draw(engine::TEngDConTrol* control) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF203040);
        control->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    // The chat line's own requests: the chat lines sent (request 3030) in order.
    std::vector<std::string> SentChatLines() {
        std::vector<std::string> lines;
        for (const std::string& frame : mainForm->sent) {
            const size_t at = frame.find_first_not_of("0123456789", 1);
            const std::string payload = frame.substr(at, frame.size() - at - 1);
            EXPECT_EQ(tools::GateDecodeHeader(payload).ident, 3030);
            lines.push_back(tools::GateSixBitDecode(payload.substr(32)));
        }
        mainForm->sent.clear();
        return lines;
    }

    app::Application application;
    window::HeadlessWindow headless;
    forms::FormManager manager{&headless};
    TForm4 chatLine{manager};
};

TEST_F(ChatWindowsTest, APressOnTheEnlargedChatAnswersTheLinesSender) {
    AddLines({"Alice: hello there", "(!Bob=shouts", "Carol[guild]: hi"});
    struct Case {
        const char* what;
        int x, y;
        bool ctrl;
        int top;
        const char* text;  // the chat line's text afterwards
    };
    // H = 600: lines start at y 311, 12 pixels each; x runs from 192 to 566.
    const Case cases[] = {
        {"first line", 300, 311, false, 0, "/Alice "},
        {"dividers before the name are skipped", 300, 323, false, 0, "/Bob "},
        {"a name up to its bracket", 566, 346, false, 0, "/Carol "},
        {"Ctrl takes the whole line", 192, 311, true, 0, "Alice: hello there "},
        {"the board's top line counts", 300, 311, false, 1, "/Bob "},
        {"past the last line empties the chat line", 300, 347, false, 0, ""},
        {"left of the lines", 191, 311, false, 0, "kept"},
        {"right of the lines", 567, 311, false, 0, "kept"},
        {"below the lines", 300, 564, false, 0, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chatLine.EdChat.SetText("kept");
        Board().ChatTopLarge = c.top;
        dlg->FullChat().DTalkFullMouseDown(c.ctrl ? window::kCtrl : 0, c.x, c.y);
        EXPECT_EQ(ChatText(), c.text);
    }
    EXPECT_TRUE(chatLine.Visible());
}

TEST_F(ChatWindowsTest, ABagItemDroppedOnTheEnlargedChatGoesBackToTheBagABeltItemStays) {
    ItemTables.CarriedItem = {2, Item("belt potion", 5)};
    ItemTables.CarriedItemActive = true;
    dlg->FullChat().DTalkFullMouseDown(0, 300, 311);
    EXPECT_TRUE(ItemTables.CarriedItemActive);

    TClientItem sword = Item("bag sword", 6);
    sword.Std.SetKind(5);
    ItemTables.CarriedItem = {20, sword};
    dlg->FullChat().DTalkFullMouseDown(0, 300, 311);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 6);
    EXPECT_TRUE(mainForm->sent.empty());
}

TEST_F(ChatWindowsTest, AnItemLinkTakesTheMouseOnlyWhereTheEnlargedChatLastDrewIt) {
    ItemExtras.ChatItemLinks.push_back({"Bob", Item("Sword", 77)});
    ItemExtras.ChatItemLinks.push_back({"Ann", Item("Ring", 78)});
    AddLines({"Ann: look^Ring|abc", "Bob: see my gear^Sword|77"});
    dlg->DTalkFull->SetVisible(true);
    TChatItem& sword = ItemExtras.ChatItemLinks[0];

    // Not drawn yet: nothing takes the mouse.
    Slots.HoverItem = Item("stale", 1);
    dlg->ChatLinkHover(300, 330);
    EXPECT_TRUE(Slots.HoverItem.IsEmpty());

    Draw(dlg->DTalkFull);
    // The second line: y = 293 + 18 + 12; the name after the measured prefix.
    EXPECT_EQ(sword.Top, 323);
    EXPECT_EQ(sword.Bottom, 335);
    EXPECT_GT(sword.Left, 182 + 13);
    EXPECT_GT(sword.Right, sword.Left);
    // A link whose number is not a serial gets no place.
    EXPECT_EQ(ItemExtras.ChatItemLinks[1].Right, 0);

    dlg->ChatLinkHover(sword.Left + 1, sword.Top + 1);
    EXPECT_EQ(Slots.HoverItem.Serial(), 77);
    dlg->ChatLinkHover(sword.Left, sword.Top + 1);  // the edge is outside
    EXPECT_TRUE(Slots.HoverItem.IsEmpty());

    // Carrying an item leaves the hover item alone.
    ItemTables.CarriedItemActive = true;
    Slots.HoverItem = Item("carried", 2);
    dlg->ChatLinkHover(sword.Left + 1, sword.Top + 1);
    EXPECT_EQ(Slots.HoverItem.Serial(), 2);
    ItemTables.CarriedItemActive = false;

    // A scroll of the board from the chat line forgets every place until the next drawing.
    const int left = sword.Left, top = sword.Top;
    uint16_t key = window::kVkPageDown;
    chatLine.EdChatKeyDown(key, 0);
    EXPECT_EQ(Board().ChatTopLarge, 1) << "the enlarged board scrolled, not the small one";
    dlg->ChatLinkHover(left + 1, top + 1);
    EXPECT_TRUE(Slots.HoverItem.IsEmpty());
}

TEST_F(ChatWindowsTest, ALinkLyingOverTheBarShowsItsItemHintThere) {
    ItemExtras.ChatItemLinks.push_back({"Bob", Item("Sword", 77)});
    // The sixteenth line of the enlarged chat lies over the bar's chat rows (y 311 + 12 * 15).
    for (int i = 0; i < 15; ++i) AddLines({"line " + std::to_string(i)});
    AddLines({"Bob: see my gear^Sword|77"});
    dlg->DTalkFull->SetVisible(true);
    Draw(dlg->DTalkFull);
    dlg->DTalkFull->SetVisible(false);
    const TChatItem& sword = ItemExtras.ChatItemLinks[0];
    ASSERT_EQ(sword.Top, 491);
    TActor player;
    Actors.PlayerActor = &player;
    dlg->DBottom->SetVisible(true);
    const auto moveOverBar = [&](int x, int y) {
        Input.MouseX = x, Input.MouseY = y;
        dlg->DBottom->OnMouseMove(dlg->DBottom, 0, x, y);
        Draw(dlg->DBottom);
    };

    moveOverBar(sword.Left + 1, sword.Top + 1);
    EXPECT_EQ(Slots.HoverItem.Serial(), 77);
    EXPECT_EQ(Board().Hints().MainLines, (std::vector<std::string>{"Sword ", GbkText(u8"类型:药品")}));

    moveOverBar(sword.Right, sword.Top + 1);
    EXPECT_TRUE(Slots.HoverItem.IsEmpty());
    EXPECT_TRUE(Board().Hints().MainLines.empty());

    // The weight figure's hint stays although no link is under the mouse.
    player.Abil.MaxWeight = 100;
    moveOverBar(700, 590);
    EXPECT_EQ(Board().Hints().TextLines, std::vector<std::string>{GbkText(u8"背包重量:0/100")});
}

// The chat line ends before the bar's 副将 button beside it, which stays in reach while the player types.
TEST_F(ChatWindowsTest, TheChatLineLeavesTheBarsDeputyButtonUncovered) {
    const engine::TEngDButton& deputy = *dlg->DCallFHero;
    const forms::Rect line = chatLine.Bounds();
    const int buttonLeft = deputy.AbsoluteX(deputy.Left), buttonTop = deputy.AbsoluteY(deputy.Top);
    const bool meets = line.left < buttonLeft + deputy.Width && buttonLeft < line.right &&
                       line.top < buttonTop + deputy.Height && buttonTop < line.bottom;
    EXPECT_FALSE(meets) << "the line ends at " << line.right << ", the button starts at " << buttonLeft;
}

TEST_F(ChatWindowsTest, TheChannelPickerChoosesThePrefixOfTheNextChatLine) {
    struct Case {
        int x, y;
        uint8_t channel;  // from channel 5
    };
    const Case cases[] = {
        {200, 490, 2}, {200, 491, 5}, {200, 429, 0}, {200, 428, 5}, {191, 565, 5},
        {190, 460, 5}, {227, 460, 1}, {228, 460, 5}, {200, 540, 4}, {200, 510, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        dlg->ChannelPicker().ChatChannel = 5;
        dlg->ChannelPicker().RefuseCRYClick();
        ASSERT_TRUE(dlg->DWinChatMode->Visible);
        dlg->ChannelPicker().DWinChatModeClick(c.x, c.y);
        EXPECT_EQ(dlg->ChannelPicker().ChatChannel, c.channel);
        EXPECT_FALSE(dlg->DWinChatMode->Visible) << "any click closes the picker";
    }

    // The picker closes by itself after ten seconds.
    dlg->ChannelPicker().RefuseCRYClick();
    clock.Advance(10000);
    Draw(dlg->DWinChatMode);
    EXPECT_TRUE(dlg->DWinChatMode->Visible);
    clock.Advance(1);
    Draw(dlg->DWinChatMode);
    EXPECT_FALSE(dlg->DWinChatMode->Visible);

    // Enter on the chat line sends the text as request 3030 with the channel's prefix.
    dlg->ChannelPicker().ChatChannel = 2;
    const std::vector<std::string> typed{"hello", "/ann hi", "@command"};
    for (const std::string& text : typed) {
        chatLine.EdChat.SetText(text);
        uint16_t key = window::kVkReturn;
        chatLine.EdChatKeyDown(key, 0);
    }
    EXPECT_EQ(SentChatLines(), (std::vector<std::string>{"!!hello", "/ann hi", "@command"}));
}

TEST_F(ChatWindowsTest, TheWhisperPickerListsTheNewestFirstAndMarksTheNameBeingTyped) {
    Chat.WhisperNames = {"ann", "Bob", "cy"};
    dlg->WhisperPicker().Show();
    ASSERT_TRUE(dlg->DwinWisper->Visible);
    const int left = dlg->DwinWisper->Left, top = dlg->DwinWisper->Top;
    struct Case {
        int x, y;
        const char* text;
    };
    const Case cases[] = {
        {left + 50, top + 164, "/cy "},  {left + 50, top + 151, "/Bob "}, {left + 50, top + 137, "/ann "},
        {left + 50, top + 123, "kept"},  {left + 18, top + 164, "kept"},  {left + 100, top + 164, "kept"},
        {left + 50, top + 165, "kept"},  {left + 50, top + 19, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x - left << "," << c.y - top);
        chatLine.EdChat.SetText("kept");
        dlg->WhisperPicker().DwinWisperClick(c.x, c.y);
        EXPECT_EQ(ChatText(), c.text);
    }

    // A name the chat line holds, in any letter case, is drawn red; the others yellow.
    chatLine.EdChat.SetText("/BOB hello");
    const std::vector<uint32_t> frame = Draw(dlg->DwinWisper);
    auto rowHas = [&](int k, uint32_t color) {
        const int y0 = top + 151 - 14 * k;
        for (int y = y0; y < y0 + 12; ++y)
            for (int x = left + 20; x < left + 60; ++x)
                if (frame[size_t(y) * 800 + size_t(x)] == color) return true;
        return false;
    };
    EXPECT_TRUE(rowHas(0, 0xFFFFFF00));
    EXPECT_TRUE(rowHas(1, 0xFFFF0000));
    EXPECT_FALSE(rowHas(1, 0xFFFFFF00));
    EXPECT_TRUE(rowHas(2, 0xFFFFFF00));

    // A key in the chat line hides the picker.
    std::string character = "a";
    chatLine.EdChatKeyPress(character);
    EXPECT_FALSE(dlg->DwinWisper->Visible);
}

TEST_F(ChatWindowsTest, TheEmoteWindowTogglesAndItsGridChoosesTheEmote) {
    dlg->EmoteWindow().AutoCRYClick();
    EXPECT_TRUE(dlg->DWSens->Visible);
    dlg->DFaceGrid->OnGridSelect(dlg->DFaceGrid, 3, 2, 0);
    EXPECT_EQ(dlg->EmoteWindow().SelectedEmote, 19);
    // Moving over a cell names its emote.
    dlg->EmoteWindow().DFaceGridMouseMove(7, 4);
    ASSERT_FALSE(Board().Hints().TextLines.empty());
    EXPECT_EQ(Board().Hints().TextLines[0], GbkText(u8"便便"));
    dlg->DWSensClose->OnClick(dlg->DWSensClose, 0, 0);
    EXPECT_FALSE(dlg->DWSens->Visible);
    dlg->EmoteWindow().AutoCRYClick();
    dlg->EmoteWindow().AutoCRYClick();
    EXPECT_FALSE(dlg->DWSens->Visible);
}

TEST_F(ChatWindowsTest, TheEnlargedChatsToggleMovesTheBeltAboveIt) {
    dlg->DBeltDlg->Height = 50;
    dlg->FullChat().DBotFriendClick();
    EXPECT_TRUE(dlg->DTalkFull->Visible);
    EXPECT_EQ(dlg->DBeltDlg->Top, 293 - 50 + 6);
    dlg->EngDButton4->OnClick(dlg->EngDButton4, 0, 0);  // the belt's own close button
    EXPECT_FALSE(dlg->DTalkFull->Visible);
    EXPECT_EQ(dlg->DBeltDlg->Left, 290);
    EXPECT_EQ(dlg->DBeltDlg->Top, 424);
}

TEST_F(ChatWindowsTest, TheChatSwitchesFlipTheirFlagsAndTellTheBoardOrTheServer) {
    dlg->ChatSwitches().RefusePublicChatClick();
    EXPECT_TRUE(dlg->ChatSwitches().PublicChatRefused);
    dlg->ChatSwitches().RefusePublicChatClick();
    ASSERT_EQ(Board().ChatLines.size(), 2u);
    EXPECT_EQ(Board().ChatLines[0].Text, GbkText(u8"[禁止接收公聊]"));
    EXPECT_EQ(Board().ChatLines[1].Text, GbkText(u8"[允许接收公聊]"));
    EXPECT_TRUE(SentChatLines().empty());

    dlg->ChatSwitches().RefuseWHISPERClick();
    dlg->ChatSwitches().RefuseguildClick();
    EXPECT_FALSE(dlg->ChatSwitches().WhispersRefused);
    EXPECT_FALSE(dlg->ChatSwitches().GuildChatRefused);
    EXPECT_EQ(dlg->Refuseguild->Left, 175);
    EXPECT_EQ(dlg->Refuseguild->Top, 180);
    EXPECT_EQ(SentChatLines(), (std::vector<std::string>{GbkText(u8"@拒绝私聊"), GbkText(u8"@拒绝行会聊天")}));
}

// Three belt items over a plain background: the first with a count of 5, the third with a count but
// not stackable (no count), the sixth stackable with a count of 0 (no count). When the drawing changes
// on purpose, run the test with VQ_WRITE_GOLDEN=1 and look at tests/dialogs/golden/belt_items.png.
TEST_F(ChatWindowsTest, TheBeltDrawsItsItemsCentredWithTheirCounts) {
    // Grey squares of three shades.
    const uint16_t dark = kFirstDieFace + 3, middle = kFirstDieFace + 7, light = kFirstDieFace + 11;
    TClientItem first = Item("potion", 1, dark);
    first.Std.SetStackLimit(99);
    first.SetItemValue(1, 0x7FFF0005);  // only the low 16 bits count
    TClientItem third = Item("scroll", 2, middle);
    third.SetItemValue(1, 7);
    TClientItem sixth = Item("arrow", 3, light);
    sixth.Std.SetStackLimit(99);
    ItemTables.BagSlots[0] = first;
    ItemTables.BagSlots[2] = third;
    ItemTables.BagSlots[5] = sixth;
    dlg->DBeltDlg->SetVisible(true);
    const std::vector<uint32_t> frame = Draw(dlg->DBeltDlg);
    // The 24 x 24 picture stands 6 pixels inside the 36 x 36 slot at (290 + 8, 424 + 8).
    EXPECT_EQ(frame[size_t(424 + 8 + 6 + 10) * 800 + size_t(290 + 8 + 6 + 10)], 0xFF000000u | uint32_t(4 * 0x111111));
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("dialogs", "belt_items.png"));
}

}  // namespace
}  // namespace vq::test
