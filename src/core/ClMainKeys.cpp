// The key commands of the play screen, the chat board's scroll keys, the characters that open the
// chat line, and the keys whose release the dialogs follow.
#include <functional>
#include <utility>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainBarRequests.h"
#include "core/ClMainChat.h"
#include "core/ClMainInput.h"
#include "core/ClMainItems.h"
#include "core/ClMainWorld.h"
#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/chat/EmoteWindow.h"
#include "dialogs/hud/MiniMapWindow.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/social/GroupWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "dialogs/social/UserStateWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

using window::ShiftState;

// Function-key codes follow one another from F1, so F9 is F1 + 8. The range test at the end of
// PlayKeyDown stops just below this value.
constexpr uint16_t kKeyF9 = window::kVkF1 + 8;
constexpr uint16_t kKeyF11 = window::kVkF1 + 10;
constexpr uint16_t kKeyF12 = window::kVkF1 + 11;
constexpr uint32_t kAltORepeatMs = 1000;
constexpr uint32_t kDealRequestPauseMs = 3000;
constexpr int32_t kAddstarStallSubCode = 31;
// Lines per page for Page Up and Page Down: this one for the normal board, the next for the full
// one.
constexpr int32_t kChatBoardPage = 9;
constexpr int32_t kFullChatBoardPage = 20;
constexpr uint32_t kBlackListLineColor = 0x008000;
constexpr uint32_t kBlackListLineBack = 0xFFFFFF;
// Counted in bytes, not characters: a last whisper name "ab" leaves a plain "/", while "abc" is
// offered as "/abc ".
constexpr size_t kMinWhisperNameBytes = 3;

// Esc closes each of these windows that shows, in this order, by the step its own X runs.
void CloseOnEscape(TFrmDlg& dlg) {
    // The steps hold dlg by reference and run before this function returns, so the table must not
    // outlive the call. The windows are used without a null test: each must exist once the dialogs
    // do.
    const std::pair<engine::TEngDWindow*, std::function<void()>> steps[] = {
        {dlg.DStateWin, [&] { dlg.DStateWin->SetVisible(false); }},
        {dlg.DItemBag, [&] { dlg.ItemBag().DCloseBagClick(); }},
        {dlg.DGuildDlg, [&] { dlg.Guild().DGDCloseClick(); }},
        {dlg.DShop, [&] { dlg.ShopWindow().DShopCloseClick(); }},
        {dlg.DMenuDlg, [&] { dlg.GoodsMenu().Close(); }},
        // The NPC's storage and the star window stand beside the bag: they go with it, rather than stay
        // over the next window.
        {dlg.DStorage, [&] { dlg.Storage().DbtCloseStorageClick(); }},
        {dlg.DWinAddstar, [&] { dlg.Addstar().DbtCloseAddstarClick(); }},
        {dlg.DMerchantDlg, [&] { dlg.MerchantDlg().DMerchantDlgCloseClick(); }},
        {dlg.DUserState1, [&] { dlg.UserState().DCloseUS1Click(); }},
        {dlg.DGroupDlg, [&] { dlg.Group().DGrpDlgCloseClick(); }},
        {dlg.DWinMagic, [&] { dlg.DWinMagic->SetVisible(false); }},
    };
    for (const auto& [window, close] : steps) {
        // Visible is read when the window's turn comes, not beforehand, so a window that an
        // earlier step has already hidden is not closed a second time.
        if (window->Visible) close();
    }
}

// True also proves that FocusedActor is not null, which lets the G and S keys use focused without
// a test of their own.
bool FocusedHuman() { return Actors.FocusedActor && Actors.FocusedActor->Race == 0; }

// Without a hook set, the text is dropped silently.
void SendChat(const std::string& text) {
    if (NativeHooks.sendChatLine) NativeHooks.sendChatLine(text);
}

}  // namespace

// The given text replaces what the line held, so a caller that wants to keep a half-typed line
// must pass it back in, as Enter and Space do in FormKeyPress. The tick is set even when there is
// no Form4 to show.
void TPlayerInput::OpenChatLine(const std::string& text) {
    NativeInput.ChatLineTick = sys::TickMs();
    if (!Form4) return;
    Form4->Show();
    Form4->EdChat.SetText(text);
    Form4->EdChat.Select(text.size(), 0);
}

void TPlayerInput::ToggleBlackListed(const std::string& name) {
    std::vector<std::string>& list = Chat.BlackList;
    // Read once before the list changes, because the message below needs the old state: asking
    // again after the change would announce the opposite.
    const bool listed = form_.WorldArea().IsBlackListed(name);
    if (listed) {
        // Drops every entry that differs from the name only in case, so "Abc" and "abc" both go in
        // one toggle.
        std::erase_if(list, [&](const std::string& entry) { return text::SameTextNoCase(entry, name); });
    } else {
        list.push_back(name);
    }
    form_.DrawScreen().AddChatLine(GbkText(u8"您已经将") + name + GbkText(listed ? u8"从黑名单中清除" : u8"放入黑名单"),
                             kBlackListLineColor, kBlackListLineBack);
}

void TPlayerInput::SendNamedRequest(uint16_t ident, const std::string& name) {
    link_.SendFrame(TextRequest(ident, name), 1);
}

// Needs a player actor, which it dereferences at once. The result does not tell whether a command
// ran: Ctrl+E returns false, while Ctrl+A sends its line and still returns true. F1 to F8 return
// what MagicKeyDown answers.
bool TPlayerInput::PlayKeyDown(uint16_t& key, ShiftState shift) {
    const bool ctrl = Held(shift, window::kCtrl);
    const bool alt = Held(shift, window::kAlt);
    TActor& player = *Actors.PlayerActor;
    TActor* focused = Actors.FocusedActor;
    const uint32_t now = sys::TickMs();
    TFrmDlg* dlg = Dialogs();
    // Virtual-key codes of letters and digits equal the uppercase ASCII characters, so 'A' matches
    // with or without Shift. Where a case tests both Ctrl and Alt, the order of the tests decides
    // what the two together do.
    switch (key) {
        case window::kVkEscape:
            if (!dlg) break;
            // An open message box takes Esc for itself: it is cancelled and the other windows
            // stay, so closing those needs a second press. The result is set before the box is
            // hidden, so it already stands once the box is seen to be closed.
            if (dlg->DMsgDlg->Visible) {
                dlg->DMsgDlg->DialogResult = mrCancel;
                dlg->DMsgDlg->SetVisible(false);
                return false;
            }
            CloseOnEscape(*dlg);
            break;
        case '1': case '2': case '3': case '4': case '5': case '6':
            // Without Alt the digits do nothing here; their use of belt items comes through
            // FormKeyPress.
            if (!alt || !dlg) break;
            if (dlg->DWSens->Visible) {
                // The emote picker is open: the key keeps its chosen emote.
                form_.EmoteSlots[static_cast<size_t>(key - '1')] = dlg->EmoteWindow().SelectedEmote;
            } else if (const int32_t slot = form_.EmoteSlots[static_cast<size_t>(key - '1')]; slot >= 0) {
                // A negative slot holds no emote and sends nothing. With 7 kept under the third
                // key, Alt+3 reads index 2 and sends "~~7".
                SendChat("~~" + std::to_string(slot));
            }
            break;
        case 'A':
            if (ctrl) SendChat("@Rest");
            break;
        case 'B':
            if (!dlg) break;
            if (dlg->DShop->Visible) {
                // Hides the shop directly, whereas Esc goes through DShopCloseClick.
                dlg->DShop->SetVisible(false);
            } else {
                dlg->BottomBar().DBotMemoClick();
            }
            break;
        case 'C':
            // No modifier is tested, so C sends this with Ctrl or Alt held as well.
            link_.SendRequest(reqid::kAddstarItem, 0, kAddstarStallSubCode, 0, 0);
            break;
        case 'D':
            form_.BarRequestsArea().SendStallSetup(1);
            // The name is cleared as soon as the request is sent, without waiting for an answer.
            Bar.OwnStallName.clear();
            break;
        case 'E':
            if (ctrl) {
                link_.SendRequest(reqid::kHeroState, 0, 0, 0, 0);
                return false;
            }
            // Any focused actor will do here, while Alt+G sends the same request only for one of
            // race 0.
            if (alt && focused) {
                SendNamedRequest(reqid::kGroupRemoveMember, focused->UserName);
                return false;
            }
            break;
        case 'F':
            if (dlg) dlg->EmoteWindow().AutoCRYClick();
            break;
        case 'G':
            if (ctrl && FocusedHuman()) {
                // The first member creates the group and later ones are added to it; Alt+W makes
                // the same choice but accepts any focused actor.
                SendNamedRequest(GroupGuild.GroupMembers.empty() ? reqid::kGroupCreate : reqid::kGroupAddMember,
                                 focused->UserName);
            } else if (alt && FocusedHuman()) {
                SendNamedRequest(reqid::kGroupRemoveMember, focused->UserName);
            } else if (dlg) {
                // This branch tests no modifier, so Ctrl+G or Alt+G without a focused human ends
                // here too and works the guild button.
                dlg->BottomBar().DBotGuildClick();
            }
            break;
        case 'H':
            if (ctrl) {
                SendChat("@AttackMode");
                return false;
            }
            if (dlg) dlg->BottomBar().DbtMessageClick();
            break;
        case 'O':
            // The tick is marked only when all three tests pass, so an ignored press does not
            // lengthen the wait: after a press at 0 ms, one at 900 is dropped and one at 1001 goes
            // out.
            if (alt && Input.LastAltOTick.Since(now) > kAltORepeatMs && !player.Dead) {
                Input.LastAltOTick.Mark(now);
                // Only the name is blanked; the other fields of the sell dialog's item stay.
                if (dlg && dlg->DSellDlg->Visible && !Merchant.SellDlgItem.IsEmpty()) Merchant.SellDlgItem.Std.SetName("");
                link_.SendRequest(reqid::kClearPending, 0, 0, 0, 0);
            }
            break;
        case 'P':
            if (dlg) dlg->ToggleWindow(dlg->DGroupDlg);
            break;
        case 'Q':
            if (ctrl) {
                // Sends the cell under the mouse, not the player's own cell.
                link_.SendRequest(reqid::kHeroGuard, 0, Input.MouseCellX, Input.MouseCellY, 0);
                return false;
            }
            if (alt) {
                Input.ClearCombatTicks();
                form_.ConfirmExitGame();
                return false;
            }
            if (dlg) dlg->ToggleItemBag();
            break;
        case 'S':
            if (ctrl) {
                form_.AutoSleep = !form_.AutoSleep;
                // The flag has already been flipped, so the line names the new mode.
                form_.DrawScreen().AddChatLine(GbkText(form_.AutoSleep ? u8"当前为自动休眠模式" : u8"当前为非自动休眠模式"),
                                         0xFFFF0000u, 0xFFFFFF00u);
            }
            // Not an else of the Ctrl test: Ctrl+Alt+S both flips the sleep mode and toggles the
            // focused player's black-list entry.
            if (alt && FocusedHuman() && !focused->UserName.empty()) ToggleBlackListed(focused->UserName);
            break;
        case 'T':
            if (Guards.RequestGuardTick.Take(now, kDealRequestPauseMs)) {
                form_.BarRequestsArea().SendDealRequest();
            }
            break;
        case 'V':
            if (dlg) dlg->MiniMap().DBotMiniMapClick();
            break;
        case 'W':
            if (ctrl) {
                SendHeroAttackTarget();
                return false;
            }
            if (alt && focused) {
                SendNamedRequest(GroupGuild.GroupMembers.empty() ? reqid::kGroupCreate : reqid::kGroupAddMember,
                                 focused->UserName);
                return false;
            }
            break;
        case 'X':
            if (alt) {
                Input.ClearCombatTicks();
                form_.ConfirmLogout();
            }
            break;
        case 'Z':
            if (alt && focused && IsHumanRace(focused->Race)) {
                // The closing space parts the name from the message, so the player can type on at
                // once.
                OpenChatLine("/" + focused->UserName + " ");
                return false;
            }
            break;
        case kKeyF9:
            if (dlg) dlg->ToggleItemBag();
            break;
        case kKeyF11:
            if (dlg) dlg->ToggleWindow(dlg->DWinMagic);
            break;
        case kKeyF12:
            if (dlg) dlg->ToggleWindow(dlg->DWinVqLeigua);
            // Returns false even when there are no dialogs, unlike F9 and F11, which return true.
            return false;
        case window::kVkGrave:
            // While the chat line shows, this key may be part of the text being typed, so it picks
            // nothing up. Both action checks must also pass, and the cell sent is the one the
            // player stands on.
            if (!(Form4 && Form4->Visible()) && CanStartAction() && CanSendAction()) {
                form_.ItemsArea().SendPickUp(player.CellX, player.CellY);
            }
            break;
        default:
            // Covers F1 to F8. F9, F11 and F12 have cases of their own above, and F10 falls
            // through to the plain true.
            if (key >= window::kVkF1 && key < window::kVkF1 + 8) return MagicKeyDown(key, ctrl);
            break;
    }
    return true;
}

// Moves one board by one line and tells whether it moved, so the caller resets the item rectangles
// only after a real step. It also returns false when the board's hooks are not set.
bool TPlayerInput::StepChatBoardLine(bool full, bool down) {
    const ChatBoardPager& board = NativeHooks.chatBoard;
    if (!board.topLine || !board.lineCount) return false;
    // A reference into the board itself: the step below writes the new position straight back.
    int& top = board.topLine(full);
    const int last = board.lineCount(full) - 1;
    // With 5 lines the last top line is 4, so a step down from 4 is refused. An empty board gives
    // a last of -1, and both directions are refused from 0.
    if (down ? top >= last : top <= 0) return false;
    top += down ? 1 : -1;
    return true;
}

void TPlayerInput::ResetChatItemRects() {
    if (NativeHooks.chatBoard.resetChatItemRects) NativeHooks.chatBoard.resetChatItemRects();
}

void TPlayerInput::ScrollKeyDown(uint16_t key) {
    const ChatBoardPager& board = NativeHooks.chatBoard;
    const bool haveBoard = board.topLine && board.lineCount;
    // Stays false when the fullShown hook is missing, so paging then works on the normal board.
    const bool full = haveBoard && board.fullShown && board.fullShown();
    switch (key) {
        case window::kVkCtrl: Input.CtrlHeld = true; break;
        case window::kVkGrave: Input.TildeHeld = true; break;
        case window::kVkPageUp:
        case window::kVkPageDown:
            if (!haveBoard) break;
            // Page keys move only the board that is showing, by that board's own page length, and
            // the result is stored through the reference topLine returns.
            board.topLine(full) = PagedTopLine(board.topLine(full), board.lineCount(full),
                                               full ? kFullChatBoardPage : kChatBoardPage, key == window::kVkPageDown);
            ResetChatItemRects();
            break;
        case window::kVkUp:
        case window::kVkDown:
            // Unlike the page keys, the arrows step both boards whichever one shows, each stopping
            // at its own ends. Only a move of the normal board resets the item rectangles.
            if (StepChatBoardLine(false, key == window::kVkDown)) ResetChatItemRects();
            StepChatBoardLine(true, key == window::kVkDown);
            break;
        default: break;
    }
}

// The gates run in order: a freeze, the windows, the play scene, then the visible chat line. Only
// a character that passes them all is read as a command, so a digit typed into chat uses no belt
// item.
void TPlayerInput::FormKeyPress(char& key) {
    if (HeldByFreeze([&](engine::TEngDWinManager& windows) { windows.RouteKeyPress(key); })) return;
    if (form_.WinManager().RouteKeyPress(key)) return;
    if (!Actors.PlayerActor || !Scene() || form_.DrawScreen().CurrentScene() != Scene()) return;
    if (Form4 && Form4->Visible()) return;
    TFrmDlg* dlg = Dialogs();
    const bool assistantShown = dlg && dlg->DWNewKivAssistant->Visible;
    switch (key) {
        case '\r':
        case ' ':
            // Hands the line its own current text, so reopening it keeps what was left there.
            if (!(dlg && dlg->DMsgDlg->Visible)) OpenChatLine(Form4 ? Form4->EdChat.Text() : std::string());
            break;
        case '!':
        case '@':
            if (!assistantShown) OpenChatLine(std::string(1, key));
            break;
        case '/':
            if (assistantShown) break;
            // The last whisper's target is offered again when it is a real name.
            OpenChatLine(form_.ChatArea().LastWhisperName.size() >= kMinWhisperNameBytes
                             ? "/" + form_.ChatArea().LastWhisperName + " "
                             : "/");
            // The list of whisper names opens beside the line only when it has something to offer.
            if (dlg && !Chat.WhisperNames.empty()) dlg->DwinWisper->SetVisible(true);
            break;
        case '1': case '2': case '3': case '4': case '5': case '6':
            // Keys '1' to '6' become bag indices 0 to 5, the belt slots that come before the grid.
            form_.ItemsArea().UseBagItem(key - '1');
            break;
        default: break;
    }
    // Reached for any character past the gates, even one without a command. The early returns
    // above do not clear the key here.
    key = 0;
}

// Tab in play works the minimap's quest button, like every play key not while the player is frozen.
void TPlayerInput::CMDialogKey(uint16_t key) {
    if (InputFrozen()) return;
    if (key == window::kVkTab && Actors.PlayerActor && Dialogs()) Dialogs()->MiniMap().DbtMissionClick();
}

void TPlayerInput::FormKeyUp(uint16_t& key, ShiftState) {
    if (InputFrozen()) return;
    // These two flags are set in ScrollKeyDown; this is their release.
    if (key == window::kVkCtrl) Input.CtrlHeld = false;
    if (key == window::kVkGrave) Input.TildeHeld = false;
}

}  // namespace vq
