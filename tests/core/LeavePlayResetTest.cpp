// Leaving play and changing game gate, over the fake gates: each row puts its state in place from the
// wire or by the player's input, the player leaves the way the program does (Alt+X answered with OK, or
// the server's move to another game gate), enters play again, and the row checks what is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMainCraft.h"
#include "core/EdChat.h"
#include "core/ClMainInput.h"
#include "core/SelChrScn.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/forms/FormManager.h"
#include "platform/window/VirtualKey.h"
#include "support/DialogFormScope.h"
#include "world/ClEvent.h"
#include "world/DrawScrn.h"
#include "world/MShareBar.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShareDeal.h"
#include "world/MShareFeature.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {
namespace {
namespace leaveplay {

// Creature ids as the server's frames carry them: 50 brings in the player, 5001 the hero and 10
// the other player. The checks look the hero and the other player up in the play scene by these
// ids.
constexpr int32_t kPlayerId = 31, kHeroId = 32, kOtherPlayerId = 33;
// What HeroComes gives the hero: the sword is worn and the ring lies in the first slot of its bag,
// so rows that take something from the hero's grid at cell 0 get the ring.
constexpr int32_t kSwordSerial = 501, kRingSerial = 502;
// The player's items of the rows, and the NPC that speaks.
constexpr int32_t kWindowItem = 601, kCarried = 602, kGivenToHero = 603, kBagItem = 604, kWorn = 605, kStalled = 606,
                  kRefined = 607, kCharm = 608, kAmulet = 609, kOptionItem = 610, kStarMaterial = 611,
                  kNpc = 7;
// Request idents that the rows count with Sent. kItemWindowPut carries an item's serial when an
// item goes in, and 0 when the closing window asks for its items back. kAddstarItem is shared by
// the star window and the attribute window, so its checks also compare the param.
constexpr uint16_t kLogout = 1009, kCallHero = 5000, kBagItemToHero = 5014, kItemWindowPut = 5073,
                   kAddstarItem = 20174;
// Standard items 2 and 3: a charm worn in the amulet place and the amulet a spell puts on there.
constexpr uint8_t kCharmItem = 2, kAmuletItem = 3;
// The equipment place used on both sides: written as the "5/" in front of the record in frame 621,
// and read back as an index of EquipSlots.
constexpr size_t kAmuletSlot = 5;
constexpr int32_t kDeputyHero = 8;
constexpr uint16_t kAmuletMagic = 13;  // a spell that wears an amulet
// The weapon whose put-on waits as the player leaves, and the item found in the next session.
constexpr int32_t kPutOn = 611, kFoundNext = 612;
constexpr int kBagFirstCell = 6;  // the bag grid's first cell shows bag slot 6
// Kinds written as the first number of a standard item's line. The weapon kind matters to the rows
// that click the bag grid, because an item put on the belt would not be in a cell of that grid.
constexpr int32_t kWeaponKind = 5, kSupplyKind = 25;
// The line the game gate must hear first on each new connection. "hero" and "Hero" are the Account
// and CharName set in Start, and 77 is the number the login gate appended to the selection
// address.
const char kLoginLine[] = "**hero/Hero/77/920080512/0";

// The two ways out of play. They clear different things, so a check receives the one used and some
// expectations branch on it, such as the hit flags, the character places and the player's bag.
enum class Leave { AltX, GateChange };

// The program's main form; the requests it writes are also kept, their headers decoded.
class RequestTeeForm : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    // Grows through the whole run and is never emptied between rows. A row therefore either counts
    // an ident with a serial of its own, or takes the count before acting and expects one more.
    std::vector<tools::GateHeader> sent;

    // Counts the requests kept so far. A recog or param left out matches any value:
    // Sent(kCallHero, 0, 8) counts requests with recog 0 and param 8, while Sent(kLogout) counts
    // each logout whatever it carries.
    int Sent(uint16_t ident, std::optional<int32_t> recog = {}, std::optional<int32_t> param = {}) const {
        return int(std::count_if(sent.begin(), sent.end(), [&](const tools::GateHeader& h) {
            return h.ident == ident && (!recog || h.recog == *recog) && (!param || h.param == *param);
        }));
    }

protected:
    // Keeps a decoded copy of the header and then passes the text on unchanged, so the gates see
    // the same traffic as with the plain form.
    void SocketWriteText(const std::string& text) override {
        // "#", the counter's digits, the header, the body, "!".
        const size_t at = text.find_first_not_of("0123456789", 1);
        // The search starts at 1 to step over "#", so for "#7" plus a header it stops at 2 and
        // takes characters 2 to 33. This relies on an encoded header not beginning with a digit. A
        // text without at least one character after those 32 is too short for a request and is not
        // kept, but it is still sent.
        if (at != std::string::npos && text.size() > at + 32)
            sent.push_back(tools::GateDecodeHeader(text.substr(at, 32)));
        TfrmMain::SocketWriteText(text);
    }
};

// A server frame; a plain one carries its body as it is (lists of records encoded one by one).
std::string Frame(const test::MsgFields& f, std::string_view body = {}) { return "#" + test::Payload(f, body) + "!"; }
// For bodies made of records that are already encoded and joined with "/"; sending them through
// Frame would encode them a second time.
std::string PlainFrame(const test::MsgFields& f, std::string_view body) {
    return "#" + test::PlainPayload(f, body) + "!";
}
// The player's 88-byte item message of a standard item (1 when not named).
std::string BagRecord(int32_t serial, uint8_t standard = 1) {
    // The record starts as zeros, so a field the row does not set reads as zero. The serial takes
    // bytes 0 to 3 with the low byte first, and byte 4 holds the standard item's number: 601 gives
    // 59 02 00 00 in hex, then 01.
    std::array<uint8_t, kItemRecordSize> r{};
    bytes::StoreU32(r.data(), static_cast<uint32_t>(serial));
    r[4] = standard;
    return EncodeBodyBytes(r);
}
// The hero's whole item record.
std::string HeroRecord(const std::string& name, int32_t serial, uint8_t kind) {
    // Unlike BagRecord, this carries the name and the kind inside the record, so the item does not
    // depend on the lines written to StdItem.txt.
    TClientItem item;
    item.Std.SetName(name);
    item.Std.SetKind(kind);
    item.SetSerial(serial);
    return EncodeBodyBytes(item.ToBytes());
}
// A magic record of a class ("" an ordinary magic).
std::string MagicRecord(uint16_t id, const std::string& name, const char8_t* cls) {
    // The two texts are stored with a length byte in front: the name's length at 10 with its
    // characters from 11, the class's length at 65 with its characters from 66. "fire" gives r[10]
    // = 4 and fills 11 to 14. A name longer than 54 bytes would run into the class. The class is
    // converted to GBK first, so its length counts GBK bytes.
    std::array<uint8_t, TClientMagic::kSize> r{};
    bytes::StoreU16(&r[8], id);
    r[10] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), r.begin() + 11);
    const std::string gbkClass = GbkText(cls);
    r[65] = static_cast<uint8_t>(gbkClass.size());
    std::copy(gbkClass.begin(), gbkClass.end(), r.begin() + 66);
    return EncodeBodyBytes(r);
}
// One magic for each list: the ordinary one, the inner one and the combo one. A row that receives
// this text can expect exactly one entry in the inner list and one in the combo list.
std::string Magics() {
    return MagicRecord(1, "fire", u8"") + "/" + MagicRecord(2, "inner", u8"内功") + "/" +
           MagicRecord(3, "combo", u8"连击");
}
// A stored hero of the retrieval list.
std::string StoredHero() {
    // Byte 0 is the length of the name and the name follows from byte 1, so 3 and "Lan" belong
    // together and must change together. The name is what makes the entry count as filled in the
    // rows that read it back.
    std::string bytes(THeroListEntry::kSize, '\0');
    bytes[0] = 3;
    bytes.replace(1, 3, "Lan");
    bytes[15] = 22;
    bytes[19] = 7;
    return EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// One step of the resets: its state put in place in play, the bag the server sends as the player enters
// again, and what the step leaves once the player is back in play (after the leave named).
struct Row {
    // Names the row in the failure output through SCOPED_TRACE, which is how a failure is placed
    // when all rows share one test.
    const char* step;
    // A row whose flag is false for the current leave is skipped whole, its put included, so it
    // leaves nothing behind for the rows after it.
    bool altX, gateChange;  // the leaves that run the step
    // Runs while the player is in play. It has to prove with ASSERT that the state is really
    // there, since otherwise a check for emptiness would pass without testing a reset.
    std::function<void()> put;
    // The records of frame 201 sent right after the entry into play. When it is empty no such
    // frame goes out, and the bag is then what the leave itself left.
    std::string bagAgain;
    // Runs once the player is back in play, so it sees the reset together with what the entry and
    // the resent bag added.
    std::function<void(Leave)> check;
};

// One client and one set of fake gates serve all the rows of a test. State that a leave keeps,
// such as the bag and equipment on a gate change, is carried into the next row, so rows use
// serials of their own and their order can matter. A row that sets something the leave does not
// clear has to tidy it up itself.
class LeavePlayResetTest : public test::MainFormGate {
protected:
    void SetUp() override {
        // The base comes first because the lines below already write into its folder. The item
        // table is then on disk before Start creates the form.
        MainFormGate::SetUp();
        // Standard item 1 is a weapon: the bag keeps it off the belt.
        tools::StdItemNumbers numbers{};
        // The first number of a standard item's line is its kind; the other numbers stay zero.
        // Item 1 gets 5, items 2 and 3 get 25.
        numbers[0] = kWeaponKind;
        tools::StdItemNumbers supply{};
        supply[0] = kSupplyKind;
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n" +
                                            tools::StdItemLine(kCharmItem, GbkText(u8"符咒"), supply) + "\r\n" +
                                            tools::StdItemLine(kAmuletItem, GbkText(u8"护身符"), supply) + "\r\n");
        // Every question is answered with OK, every typed line is "10".
        d_.MessageBox().Answerer = [this](const std::string& text, int) {
            // The text of each question is kept, so LeavePlay can show that Alt+X asked exactly
            // one.
            dialogs_.boxes.push_back(text);
            d_.MessageBox().MsgDlgInput = "10";
            return int(mrOk);
        };
    }
    void TearDown() override {
        // tee_ points into the form that form_ owns, so it is dropped before the base's teardown
        // runs.
        tee_ = nullptr;
        MainFormGate::TearDown();
    }

    // Through the login and selection gates to the game gate, and into play.
    void Start() {
        // The addresses are built from the ports the fake gates really listen on. The scripts of
        // all three gates are set before the form exists, so each gate is ready when the client
        // reaches it.
        const std::string game = "127.0.0.1/" + std::to_string(gate_.Port(test::FakeGate::Game));
        const std::string selection = "127.0.0.1/" + std::to_string(gate_.Port(test::FakeGate::Selection)) + "/77";
        // The login gate sends the selection gate's address and waits for the client to hang up.
        // The trailing "/77" comes back as the third part of the login line.
        gate_.Run(test::FakeGate::Login, {test::SendMessage(Header(530), selection), test::ExpectClosed()});
        gate_.Run(test::FakeGate::Selection,
                  {test::ExpectRequest(100), test::SendMessage(Header(525), game), test::ExpectClosed()});
        // The game gate's script ends with the login line. The frames that enter play are sent
        // later by EnterPlay, so first entry and re-entry take the same path.
        gate_.Run(test::FakeGate::Game, {test::ExpectPlainFrame(kLoginLine)});
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        setup.launcher.loginAddress = "127.0.0.1";
        setup.launcher.loginPort = gate_.Port(test::FakeGate::Login);
        auto form = std::make_unique<RequestTeeForm>(std::move(setup));
        // The raw pointer is taken before the form moves into form_, because the request log can
        // be reached only through the derived type.
        tee_ = form.get();
        form_ = std::move(form);
        form_->FormCreate();
        // The names are set directly instead of being typed at a login screen. They have to be in
        // place before the pump below runs, since the login line is built from them.
        form_->Account = "hero";
        form_->CharName = "Hero";
        ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
        EnterPlay();
    }

    // Frames from the game gate, read and decoded until `decoded` holds.
    void Receive(const std::string& frames, const std::function<bool()>& decoded = [] { return true; }) {
        // The gate being done tells only that the frames were sent; `decoded` tells that the
        // client has worked through them. A caller sending several frames should wait for what the
        // last of them sets, or for all the results it needs. A failed ASSERT ends just this
        // helper, so the row goes on until RunRows looks for a fatal failure.
        gate_.Run(test::FakeGate::Game, {test::SendRaw(frames)});
        ASSERT_TRUE(Pump([&] { return gate_.Done() && decoded(); })) << Failures();
    }
    // The server's entry into play (50), with the bag it sends when it holds items of the player's.
    void EnterPlay(const std::string& bag = {}) {
        // The player stands at cell 10, 10. The rows that place a ground item, an event or another
        // player use cells close by, so changing this position moves them away from the player.
        std::string frames = Frame({50, kPlayerId, 10, 10, 4}, test::Record({0, 0, 0, 0}));
        if (!bag.empty()) frames += PlainFrame({201}, bag);
        // After a gate change the old creature is still there, so PlayerActor alone would end the
        // wait at once; GateChangePending going down is what shows that the entry was decoded.
        Receive(frames, [] { return Actors.PlayerActor && !Conn.GateChangePending; });
    }

    // Alt+X asks, OK answers: the logout goes out, the game gate's socket closes half a second later and
    // the selection gate asks for the characters; this selection gate sends the player on to the game
    // gate at once. Or the server moves the player to another game gate (802): the reset runs as the
    // new gate connects, and the login line is the first thing that gate hears.
    void LeavePlay(Leave how) {
        // The new game gate is the same fake gate at the same port, so one script can watch the
        // old connection close and the login line arrive on the next.
        const std::string game = "127.0.0.1/" + std::to_string(gate_.Port(test::FakeGate::Game));
        if (how == Leave::AltX) {
            // Both scripts are in place before the key is pressed, because the reconnect runs by
            // itself inside the pump. The login gate has no script here: the client goes back to
            // the selection gate, not to the login.
            gate_.Run(test::FakeGate::Game, {test::ExpectClosed(), test::ExpectPlainFrame(kLoginLine)});
            gate_.Run(test::FakeGate::Selection,
                      {test::ExpectRequest(100), test::SendMessage(Header(525), game), test::ExpectClosed()});
            // Earlier rows have already left play this way, so both counts are taken first and the
            // expectations ask for one more.
            const int logouts = tee_->Sent(kLogout);
            const size_t asked = dialogs_.boxes.size();
            Key('X', window::kAlt);
            // No pump stands between the key and this line: the question, its OK and the logout
            // request all have to happen while the key is handled.
            EXPECT_EQ(tee_->Sent(kLogout), logouts + 1);
            EXPECT_EQ(dialogs_.boxes.size(), asked + 1);
            // A finished script is not enough: the stage must also have come back to the game
            // gate. The player is not in play yet, which is left to EnterPlay.
            ASSERT_TRUE(Pump([&] { return gate_.Done() && Conn.ConnStage == ConnectionStage::GameGate; }))
                << Failures();
        } else {
            // The order is the point of the script: the move is announced, the old connection
            // closes, and the next thing heard must be the login line. A request written by the
            // reset to the new connection would come before it and fail the script.
            gate_.Run(test::FakeGate::Game, {test::SendMessage(Header(802), game), test::ExpectClosed(),
                                             test::ExpectPlainFrame(kLoginLine)});
            // The flag is expected to be still up here. It goes down with the entry into play,
            // which EnterPlay waits for.
            ASSERT_TRUE(Pump([&] { return gate_.Done() && Conn.GateChangePending; })) << Failures();
        }
    }

    // Sends the press and the release with the same shift state, straight to the form's window
    // handler, so shortcuts such as Alt+X go through the program's own key handling.
    void Key(uint16_t key, window::ShiftState shift = 0) {
        window::WindowEvent e;
        e.kind = window::EventKind::KeyDown;
        e.key = key;
        e.shift = shift;
        form_->HandleWindowEvent(e);
        e.kind = window::EventKind::KeyUp;
        form_->HandleWindowEvent(e);
    }
    // A click on a control and on a grid cell, as the dialog engine hands them to the window.
    static void Click(engine::TEngDButton& button) { button.OnClick(&button, 0, 0); }
    // Calls the grid's handler with a left click and skips finding the control under the mouse, so
    // it works on a grid wherever its window is placed. The same call takes an item from a cell or
    // puts the carried one there, depending on what is at the mouse.
    static void Select(engine::TEngDGrid& grid, int col, int row) {
        grid.OnGridSelect(&grid, col, row, window::kLeftButton);
    }

    // The hero comes with a sword worn and a ring in its bag, its meridians and its magics.
    void HeroComes() {
        // The frames go out in one batch, and the wait asks for the hero's creature and the first
        // bag slot. The meridian text is built with its length of 8 because it contains zero
        // bytes, which would otherwise end it after the third. Rows call this again in their
        // checks to bring the next hero.
        Receive(Frame({5001, kHeroId, 0, 0, 0}) + Frame({5030, 10}) +
                    PlainFrame({5032}, "1/" + HeroRecord("sword", kSwordSerial, 5)) +
                    PlainFrame({5033}, HeroRecord("ring", kRingSerial, 22)) +
                    Frame({6011}, std::string("\5\2\3\0\0\0\0\0", 8)) + PlainFrame({5038}, Magics()),
                [] { return Actors.CompanionActor && !Slots.HeroBagSlots[0].IsEmpty(); });
    }
    // The player's bag item taken onto the mouse by a click on its cell.
    void CarryFromBag(int32_t serial) {
        // The search starts at slot 6 because the slots before it do not appear in the grid. An
        // item that landed there is not found, and the assertion below stops before a wrong cell
        // is clicked.
        const auto slot = std::find_if(ItemTables.BagSlots.begin() + kBagFirstCell, ItemTables.BagSlots.end(),
                                       [&](const TClientItem& item) { return item.Serial() == serial; });
        ASSERT_NE(slot, ItemTables.BagSlots.end());
        // Turns the slot into a column and a row. Slot 6 is cell 0, so column 0 of row 0; in a
        // grid of 8 columns slot 15 would be cell 9, so column 1 of row 1.
        const int cell = int(slot - ItemTables.BagSlots.begin()) - kBagFirstCell;
        engine::TEngDGrid& grid = *d_.DItemGrid;
        Select(grid, cell % grid.ColCount, cell / grid.ColCount);
        // The click must have taken this very item. Without this, a click that did nothing would
        // show up only later, as a missing request.
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), serial);
    }
    // How many times the item shows in the player's bag.
    static int InBag(int32_t serial) {
        // Looks through the belt slots as well as the grid's. A result of 1 after a leave proves
        // two things: the item was not lost, and it was not doubled by the reset putting it back
        // and the server sending it again. The emptiness test keeps an empty slot with a matching
        // serial from being counted.
        return int(std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                 [&](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == serial; }));
    }

    // Every row in one run: in play, its state put, the leave, play entered again, its check.
    void RunRows(Leave how) {
        // Start is called once; after that each row leaves play and enters it again, so the
        // re-entry at the end of one row is the starting point of the next.
        Start();
        for (const Row& row : Rows()) {
            if (!(how == Leave::AltX ? row.altX : row.gateChange)) continue;
            SCOPED_TRACE(row.step);
            row.put();
            // An ASSERT inside the row's function returns from that function only, so the loop has
            // to ask. Going on after a failed step would leave the gates' scripts and the client
            // out of step.
            if (HasFatalFailure()) return;
            LeavePlay(how);
            if (HasFatalFailure()) return;
            EnterPlay(row.bagAgain);
            if (HasFatalFailure()) return;
            // The way of leaving is handed on because some state is meant to survive one of the
            // two leaves.
            row.check(how);
        }
    }

    // How many of the controls are shown.
    static long ShownCount(const std::vector<engine::TEngDConTrol*>& controls) {
        // The rows compare the result with 0, so one number covers a whole list; it does not say
        // which control stayed open.
        return std::count_if(controls.begin(), controls.end(),
                             [](const engine::TEngDConTrol* c) { return c->Visible; });
    }
    // The windows leaving play hides after the chest's and the consignment's tables are emptied.
    std::vector<engine::TEngDConTrol*> LaterHiddenWindows() const {
        // Shared by several rows, because opening one of these windows can close another: a single
        // row could not have them all open through the server's frames.
        return {d_.DWiGetHero,     d_.DPlayDrink,  d_.DWPleaseDrink,     d_.DStateTab, d_.DHeroStateTab, d_.DWSellOff,
                d_.DWNewKivAssistant, d_.DShop,    d_.DItemsUp,          d_.DFriendDlg, d_.DWMakeWineDesk,
                d_.DDrunkScale,    d_.DLevelOrder, d_.DSighIcon,         d_.DStorage,  d_.DWinAddstar,   d_.DWinMagic};
    }

    // Every window and mark the play resets hide, by name.
    std::vector<std::pair<const char*, engine::TEngDConTrol*>> StepWindows() const {
// Makes the name and the pointer from one word, so NAMED(DShop) becomes {"DShop", d_.DShop} and a
// failure message cannot name the wrong control. The macro is undefined again right after the
// list.
#define NAMED(control) {#control, d_.control}
        return {
            NAMED(DWinVqLeigua),  NAMED(DWinMItem),        NAMED(DwinSell),          NAMED(DwinHole),
            NAMED(DTalkFull),     NAMED(DItemBag),         NAMED(DMsgDlg),           NAMED(DStateWin),
            NAMED(DMerchantDlg),  NAMED(DMerchantDlg1),    NAMED(DSellDlg),          NAMED(DMenuDlg),
            NAMED(DKeySelDlg),    NAMED(DGroupDlg),        NAMED(DDealDlg),          NAMED(DWChallenge),
            NAMED(DDealRemoteDlg), NAMED(DGuildDlg),       NAMED(DGuildEditNotice),  NAMED(DUserState1),
            NAMED(DAdjustAbility), NAMED(DBoxs),           NAMED(DLieDragon),        NAMED(DLieDragonNpc),
            NAMED(DWMiniMap),     NAMED(DWiGetHero),       NAMED(DPlayDrink),        NAMED(DWPleaseDrink),
            NAMED(DStateTab),     NAMED(DHeroStateTab),    NAMED(DWSellOff),         NAMED(DWNewKivAssistant),
            NAMED(DShop),         NAMED(DItemsUp),         NAMED(DFriendDlg),        NAMED(DWMakeWineDesk),
            NAMED(DDrunkScale),   NAMED(DLevelOrder),      NAMED(DSighIcon),         NAMED(DStorage),
            NAMED(DWinAddstar),   NAMED(DWinMagic),        NAMED(DMentHeroWin),      NAMED(DHeroMent),
            NAMED(DHeroTraining), NAMED(DStateHero),       NAMED(DHeroSpleen),       NAMED(DHeroItemBag),
            NAMED(DHeroIcon),     NAMED(buttUseBatter),
        };
#undef NAMED
    }

    // The lambdas run after this function has returned. That works because they reach only
    // members, through the captured this, and names of the enclosing namespaces; a local variable
    // added here and captured by reference would be gone when a row runs.
    std::vector<Row> Rows() {
        return {
            {"the countdowns and centre lines", true, true,
             [&] {
                 const TDrawScreen& screen = form_->DrawScreen();
                 Receive(Frame({99, kPlayerId, 0x0102, 30, 2}, "count") +
                             Frame({99, kPlayerId, 0x0102, 9, 1}, "centre"),
                         [&] { return !screen.Countdowns.empty() && !screen.CenterMessages.empty(); });
             },
             {},
             [&](Leave) {
                 EXPECT_TRUE(form_->DrawScreen().Countdowns.empty());
                 EXPECT_TRUE(form_->DrawScreen().CenterMessages.empty());
             }},
            // Each character's own: the server sends them again for the next.
            {"the server's countdown and the attack mode's text", true, false,
             [&] {
                 Receive(Frame({6067, 90}) + Frame({20040}, GbkText(u8"攻击模式:和平攻击模式]")),
                         [] { return Feature.CountdownShown && !Bar.AttackModeText.empty(); });
             },
             {},
             [&](Leave) {
                 EXPECT_FALSE(Feature.CountdownShown);
                 EXPECT_EQ(Feature.CountdownSeconds, 0);
                 EXPECT_EQ(Bar.AttackModeText, "");
             }},
            {"the own stall", true, true,
             [&] {
                 // The stall is built as a player would do it: the server opens the window, the
                 // item goes from the bag to the stall's grid, a second 5065 confirms it, and the
                 // button opens the stall. Each step needs the one before it.
                 Receive(PlainFrame({201}, BagRecord(kStalled)) + Frame({5065, 1}),
                         [&] { return d_.DwinSell->Visible; });
                 CarryFromBag(kStalled);
                 Select(*d_.DSellGrid, 0, 0);
                 // The item enters StallItems with the server's answer and not with the click, so
                 // the row has to wait here before it presses the button.
                 Receive(Frame({5065}), [] { return ItemExtras.StallItems.size() == 1; });
                 Click(*d_.DbtBuyOk);
                 ASSERT_TRUE(Input.StallOpen);
             },
             BagRecord(kStalled),
             [&](Leave) {
                 EXPECT_FALSE(Input.StallOpen);
                 EXPECT_FALSE(d_.DwinSell->Visible);
                 EXPECT_TRUE(ItemExtras.StallItems.empty());
                 // The stalled item is back exactly once, through the bag the server sends again.
                 EXPECT_EQ(InBag(kStalled), 1);
             }},
            {"the F12 window, the item window with an item in it, the belt", true, true,
             [&] {
                 Receive(PlainFrame({201}, BagRecord(kWindowItem)), [] { return InBag(kWindowItem) == 1; });
                 // F1 plus 11 is F12.
                 Key(window::kVkF1 + 11);
                 ASSERT_TRUE(d_.DWinVqLeigua->Visible);
                 Receive(Frame({6075, 1, 100, 80}, "Gems/Put them here"), [&] { return d_.DWinMItem->Visible; });
                 CarryFromBag(kWindowItem);
                 Select(*d_.DWinMGrid, 0, 0);
                 EXPECT_EQ(tee_->Sent(kItemWindowPut, kWindowItem), 1);
                 // The put request is answered by 6077, and the wait shows that the item is then
                 // in the window's slot. The leave therefore meets an item that is neither in the
                 // bag nor at the mouse.
                 Receive(Frame({6077}), [] { return !Slots.MItemSlots[0].IsEmpty(); });
                 d_.DBeltDlg->Left = 10;  // dragged away
                 d_.DBeltDlg->Top = 20;
             },
             BagRecord(kWindowItem),
             [&](Leave how) {
                 EXPECT_FALSE(d_.DWinVqLeigua->Visible);
                 EXPECT_FALSE(d_.DWinMItem->Visible);
                 EXPECT_TRUE(std::all_of(Slots.MItemSlots.begin(), Slots.MItemSlots.end(),
                                         [](const TClientItem& item) { return item.IsEmpty(); }))
                     << "the server gave the item back";
                 EXPECT_EQ(InBag(kWindowItem), 1);
                 // The recog 0 form of the request is the window's close. With Alt+X it still has
                 // a connection to go to. On a gate change the reset runs as the new gate
                 // connects, where the request would get in before the login line. The count of 0
                 // covers the whole run up to this row.
                 if (how == Leave::AltX) {
                     EXPECT_GE(tee_->Sent(kItemWindowPut, 0), 1) << "the close asks for the items";
                 } else {
                     EXPECT_EQ(tee_->Sent(kItemWindowPut, 0), 0) << "nothing goes to the new gate before its login";
                 }
                 // The belt is back at its starting place instead of the 10, 20 it was dragged to.
                 EXPECT_EQ(d_.DBeltDlg->Left, 290);
                 EXPECT_EQ(d_.DBeltDlg->Top, 424);
             }},
            {"the play windows and the NPC's dialogs", true, true,
             [&] {
                 // F1 plus 8 is F9, which opens the bag window by the player's own key; the frames
                 // below add the NPC's dialog, the deal and the wager.
                 Key(window::kVkF1 + 8);
                 Receive(Frame({643, kNpc, 0, 0, 0}, "Elder/Hello") + Frame({673}, "Bob") + Frame({20114}, "Bob"),
                         [&] { return d_.DMerchantDlg->Visible && d_.DDealDlg->Visible && d_.DWChallenge->Visible; });
                 EXPECT_TRUE(d_.DItemBag->Visible);
                 // -1 is the value for no NPC being spoken to, and the check expects it back, so
                 // it must differ before the leave.
                 EXPECT_NE(Merchant.NpcCellX, -1);
             },
             {},
             [&](Leave) {
                 EXPECT_EQ(ShownCount({d_.DwinSell, d_.DwinHole, d_.DTalkFull, d_.DItemBag, d_.DMsgDlg, d_.DStateWin,
                                       d_.DMerchantDlg, d_.DMerchantDlg1, d_.DSellDlg, d_.DMenuDlg, d_.DKeySelDlg,
                                       d_.DGroupDlg, d_.DDealDlg, d_.DWChallenge, d_.DDealRemoteDlg, d_.DGuildDlg,
                                       d_.DGuildEditNotice, d_.DUserState1, d_.DAdjustAbility, d_.DBoxs, d_.DLieDragon,
                                       d_.DLieDragonNpc, d_.DWMiniMap}),
                           0);
                 EXPECT_EQ(Merchant.NpcCellX, -1);
             }},
            {"the hero retrieval window and its list", true, true,
             [&] {
                 // The list has a single record, closed with "/" as each record of this body is.
                 Receive(PlainFrame({20068}, StoredHero() + "/"), [&] { return d_.DWiGetHero->Visible; });
                 ASSERT_FALSE(Hero.RetrievableHeroes[0].Empty());
             },
             {},
             [&](Leave) {
                 EXPECT_FALSE(d_.DWiGetHero->Visible);
                 EXPECT_TRUE(Hero.RetrievableHeroes[0].Empty());
             }},
            {"the magic window, the refine window and the drinking contest", true, true,
             [&] {
                 // F1 plus 10 is F11, the magic window. The refine window and the contest come
                 // from the server, and the assertion below makes sure that none of the three
                 // closed another.
                 Key(window::kVkF1 + 10);
                 Receive(Frame({20057}) + Frame({20079, kNpc, 0, 1, 0}), [&] { return d_.DPlayDrink->Visible; });
                 ASSERT_TRUE(d_.DWinMagic->Visible && d_.DItemsUp->Visible);
             },
             {},
             [&](Leave) { EXPECT_EQ(ShownCount(LaterHiddenWindows()), 0); }},
            // Each of these opens after closing the NPC's windows, the one before among them.
            {"the star window", true, true,
             [&] { Receive(Frame({6035}), [&] { return d_.DWinAddstar->Visible; }); },
             {},
             [&](Leave) { EXPECT_EQ(ShownCount(LaterHiddenWindows()), 0); }},
            {"the consignment window", true, true,
             [&] { Receive(Frame({23001, kNpc}), [&] { return d_.DWSellOff->Visible; }); },
             {},
             [&](Leave) { EXPECT_EQ(ShownCount(LaterHiddenWindows()), 0); }},
            {"the refine slots and the chest wheel", true, true,
             [&] {
                 // The refine slot is filled from a whole item record, so HeroRecord serves here
                 // although the item is not the hero's.
                 Receive(Frame({20057}) + PlainFrame({20059}, HeroRecord("gem", kRefined, 0)) + Frame({20048}),
                         [&] { return !ItemExtras.RefineSlots[0].IsEmpty() && d_.DBoxs->Visible; });
                 ASSERT_TRUE(d_.DBoxsBelt1->Visible);
                 ASSERT_NE(ChestWheel.BoxsCurrentSlot, -1);
                 // The wait is put in directly and no request goes out, so the fake gate will not
                 // answer it. Only the reset can empty the queue.
                 ChestWheel.BoxsWaits.push_back({TChestRequest::Prize, {}});  // a prize taken, its answer due
             },
             {},
             [&](Leave) {
                 EXPECT_TRUE(std::all_of(ItemExtras.RefineSlots.begin(), ItemExtras.RefineSlots.end(),
                                         [](const TClientItem& item) { return item.IsEmpty(); }));
                 EXPECT_EQ(ShownCount({d_.DBoxsBelt1, d_.DBoxsBelt2, d_.DBoxsBelt3, d_.DBoxsBelt4, d_.DBoxsBelt5,
                                       d_.DBoxsBelt6, d_.DBoxsBelt7, d_.DBoxsBelt8, d_.DBoxsBelt9}),
                           0);
                 EXPECT_EQ(ChestWheel.BoxsCurrentSlot, -1);
                 EXPECT_TRUE(ChestWheel.BoxsWaits.empty());
             }},
            {"the inner force of the player and of the hero", true, true,
             [&] {
                 // The third field packs two numbers into one: 3 in the high half and 4 in the low
                 // half, which is 196612. The two frames are separate, one for the player and one
                 // for the hero, so the wait asks for both flags.
                 Receive(Frame({20153, 0, (3 << 16) | 4, 0, 7}, "10/20/30") + Frame({20155, 0, 5, 0, 2}, "40/50/60"),
                         [] { return Character.InnerForceOn && Hero.InnerForceOn; });
             },
             {},
             [&](Leave) {
                 EXPECT_FALSE(Character.InnerForceOn);
                 EXPECT_EQ(Character.InnerForceLevel, 0);
                 EXPECT_FALSE(Hero.InnerForceOn);
                 EXPECT_EQ(Hero.InnerForceLevel, 0);
             }},
            {"the magic lists of the player and of the hero", true, true,
             [&] {
                 // The same three magics go to both sides, 211 to the player and 5038 to the hero.
                 // The hero's lists fill here without HeroComes, so this row tests the lists apart
                 // from the hero's creature.
                 Receive(PlainFrame({211}, Magics()) + PlainFrame({5038}, Magics()),
                         [] {
                             return MagicLists.ComboMagicList.size() == 1 && HeroMagicLists.ComboMagicList.size() == 1;
                         });
                 ASSERT_EQ(MagicLists.InnerMagicList.size(), 1u);
                 ASSERT_EQ(HeroMagicLists.InnerMagicList.size(), 1u);
             },
             {},
             [&](Leave) {
                 // Both sides have the same type, so one loop checks them. ComboChoices is checked
                 // too, although the put does not fill it.
                 for (const TMagicLists* lists : {&MagicLists, &HeroMagicLists}) {
                     EXPECT_TRUE(lists->MagicList.empty());
                     EXPECT_TRUE(lists->InnerMagicList.empty());
                     EXPECT_TRUE(lists->ComboMagicList.empty());
                     EXPECT_TRUE(lists->ComboChoices.empty());
                 }
             }},
            {"the hero assessment and training windows", true, true,
             [&] {
                 Receive(Frame({6020}) + PlainFrame({6022}, StoredHero()),
                         [&] { return d_.DMentHeroWin->Visible && d_.DHeroTraining->Visible; });
             },
             {},
             [&](Leave) {
                 EXPECT_FALSE(d_.DMentHeroWin->Visible);
                 EXPECT_FALSE(d_.DHeroTraining->Visible);
             }},
            {"the hero, its windows and tables, and the call", true, true,
             [&] {
                 HeroComes();
                 // The flag has to be down before the leave, as the row ends by calling a hero and
                 // looks at the requests that go out.
                 ASSERT_FALSE(Bar.CallHeroFlag);
                 Click(*d_.HeroState);
                 Click(*d_.HeroState3);
                 Click(*d_.HeroPackage);
                 ASSERT_TRUE(d_.DStateHero->Visible && d_.DHeroItemBag->Visible && d_.DHeroIcon->Visible);
                 // Page 2 comes from the click on HeroState3. A page other than 0 is needed here,
                 // because the check expects the window to fall back to 0.
                 ASSERT_EQ(d_.HeroStateWindow().HeroPage, 2);
             },
             {},
             [&](Leave) {
                 // The pointer and the scene are checked separately: clearing just one would leave
                 // either a pointer to a removed creature or a hero with no owner in the scene.
                 EXPECT_EQ(Actors.CompanionActor, nullptr);
                 EXPECT_EQ(form_->PlayScene().FindActorById(kHeroId), nullptr);
                 EXPECT_FALSE(d_.DStateHero->Visible || d_.DHeroItemBag->Visible || d_.DHeroIcon->Visible);
                 EXPECT_EQ(d_.HeroStateWindow().HeroPage, 0);
                 const auto empty = [](const TClientItem& item) { return item.IsEmpty(); };
                 EXPECT_TRUE(std::all_of(Slots.HeroEquipSlots.begin(), Slots.HeroEquipSlots.end(), empty));
                 EXPECT_TRUE(std::all_of(Slots.HeroBagSlots.begin(), Slots.HeroBagSlots.end(), empty));
                 EXPECT_EQ(Hero.MeridianState, (std::array<uint8_t, 8>{}));
                 EXPECT_TRUE(HeroMagicLists.MagicList.empty() && HeroMagicLists.ComboMagicList.empty());
                 // The hero button and the deputy hero's button call a hero again.
                 const int calls = tee_->Sent(kCallHero, 0, 0), deputies = tee_->Sent(kCallHero, 0, kDeputyHero);
                 Click(*d_.CallHero);
                 Click(*d_.DCallFHero);
                 // Both buttons send the same ident with recog 0, and the param tells them apart:
                 // 0 for the hero and 8 for the deputy. One more of each shows that nothing left
                 // from the old hero holds the call back.
                 EXPECT_EQ(tee_->Sent(kCallHero, 0, 0), calls + 1);
                 EXPECT_EQ(tee_->Sent(kCallHero, 0, kDeputyHero), deputies + 1);
             }},
            {"the carried items, the combo and the status marks", true, true,
             [&] {
                 Receive(PlainFrame({201}, BagRecord(kCarried)), [] { return InBag(kCarried) == 1; });
                 HeroComes();
                 // Takes the ring HeroComes put into the first cell, so a hero's item and a
                 // player's item are both carried when the player leaves.
                 Select(*d_.DHeroItemGrid, 0, 0);
                 ASSERT_TRUE(ItemExtras.HeroCarriedActive);
                 CarryFromBag(kCarried);
                 Receive(Frame({6006}) + Frame({6026, 0, 5, 10}, "mark"),
                         [] { return Bar.ComboReady && !WorldInfo.BuffList.empty(); });
                 ASSERT_TRUE(d_.buttUseBatter->Visible);
             },
             BagRecord(kCarried),
             [&](Leave) {
                 EXPECT_FALSE(ItemTables.CarriedItemActive);
                 EXPECT_FALSE(ItemExtras.HeroCarriedActive) << "no hero item at the mouse";
                 // A carried item is out of the bag, so after the leave the one copy must come
                 // from the bag the server sends, without a second one put back from the mouse.
                 EXPECT_EQ(InBag(kCarried), 1);
                 EXPECT_FALSE(Bar.ComboReady);
                 EXPECT_FALSE(d_.buttUseBatter->Visible);
                 EXPECT_TRUE(WorldInfo.BuffList.empty());
             }},
            {"a hero item request still waiting for its answer", true, true,
             [&] {
                 Receive(PlainFrame({201}, BagRecord(kGivenToHero)), [] { return InBag(kGivenToHero) == 1; });
                 HeroComes();
                 CarryFromBag(kGivenToHero);
                 // Cell 1 is used because the ring lies in cell 0. The fake gate does not answer
                 // the request, so the item stays in HeroPendingItem until the player leaves.
                 Select(*d_.DHeroItemGrid, 1, 0);
                 ASSERT_EQ(tee_->Sent(kBagItemToHero, kGivenToHero), 1);
                 ASSERT_FALSE(Hero.HeroPendingItem.Item.IsEmpty());
             },
             BagRecord(kGivenToHero),
             [&](Leave) {
                 EXPECT_TRUE(Hero.HeroPendingItem.Item.IsEmpty());
                 EXPECT_EQ(InBag(kGivenToHero), 1);
                 // The next hero takes an item again.
                 HeroComes();
                 CarryFromBag(kGivenToHero);
                 Select(*d_.DHeroItemGrid, 1, 0);
                 // Two in the whole run: one from before the leave and one from now. A pending
                 // item left behind would show here as a request that was not sent.
                 EXPECT_EQ(tee_->Sent(kBagItemToHero, kGivenToHero), 2);
             }},
            {"the mark of a quick move out of the hero bag", true, true,
             [&] {
                 HeroComes();
                 // Moves the ring from the first cell. No answer follows, so the mark is still set
                 // when the player leaves.
                 d_.HeroBag().QuickMoveHeroItem(0, 0);
                 ASSERT_FALSE(Hero.QuickMovedItem.IsEmpty());
             },
             {},
             [&](Leave) { EXPECT_TRUE(Hero.QuickMovedItem.IsEmpty()); }},
            {"the gold on the deal's and the wager's tables", true, true,
             [&] {
                 // The player's own gold is the second field of each frame, 300 for the deal and
                 // 200 for the wager. The names come first so that both tables are open when the
                 // gold arrives.
                 Receive(Frame({673}, "Bob") + Frame({684, 300, 700, 0}) + Frame({20114}, "Bob") +
                             Frame({20127, 200, 500, 0}),
                         [] { return DealState.DealOwnGold == 300 && ChallengeState.ChallengeOwnGold == 200; });
             },
             {},
             [&](Leave) {
                 EXPECT_EQ(DealState.DealOwnGold, 0);
                 EXPECT_EQ(ChallengeState.ChallengeOwnGold, 0);
             }},
            {"the ground items and events", true, true,
             [&] {
                 // Both things lie on cell 11, 10, but the frames order their fields differently:
                 // 610 has the cell right after the id, while 804 has the event's type, 1, in
                 // between. FindAt takes the cell first and the type last.
                 Receive(Frame({610, 900, 11, 10, 1}, "gem/0") + Frame({804, 901, 1, 11, 10}, test::Record({0})),
                         [] { return !ItemTables.GroundItems.empty() && EventManager.FindAt(11, 10, 1); });
             },
             {},
             [&](Leave) {
                 EXPECT_TRUE(ItemTables.GroundItems.empty());
                 EXPECT_EQ(EventManager.FindAt(11, 10, 1), nullptr);
             }},
            {"the walk target, the creatures aimed at and the blocked names", true, true,
             [&] {
                 // Another player (a human, race 0) turns beside the player, then its name comes.
                 Receive(Frame({10, kOtherPlayerId, 12, 10, 4}, std::string(20, '\0')) +
                             Frame({42, kOtherPlayerId}, "Bob"),
                         [&] {
                             const TActor* bob = form_->PlayScene().FindActorById(kOtherPlayerId);
                             return bob && bob->UserName == "Bob";
                         });
                 // Aimed at as the mouse, an attack and a spell aim (this folder has no map and no pictures to
                 // point at), and a click's walk target; Alt+S blocks the focused player's lines.
                 TActor* bob = form_->PlayScene().FindActorById(kOtherPlayerId);
                 // These are plain pointers to a creature the leave removes, so they must be
                 // cleared along with it or they would point to freed memory. The focus has to be
                 // set before Alt+S, which blocks the focused player.
                 Actors.FocusedActor = Actors.TargetActor = Actors.MagicTargetActor = bob;
                 // Setting the column is enough, because the check takes -1 in it to mean that
                 // there is no target.
                 Walk.WalkTargetX = 12;
                 Key('S', window::kAlt);
                 ASSERT_EQ(Chat.BlackList, std::vector<std::string>{"Bob"});
             },
             {},
             [&](Leave) {
                 EXPECT_EQ(Walk.WalkTargetX, -1);
                 EXPECT_EQ(Actors.FocusedActor, nullptr);
                 EXPECT_EQ(Actors.TargetActor, nullptr);
                 EXPECT_EQ(Actors.MagicTargetActor, nullptr);
                 EXPECT_EQ(form_->PlayScene().FindActorById(kOtherPlayerId), nullptr);
                 EXPECT_TRUE(Chat.BlackList.empty());
             }},
            {"the group and the guild's names", true, true,
             [&] {
                 // The guild's name stands before the "/" and the rank's name after it. The wait
                 // asks for the rank, the later of the two parts.
                 Receive(Frame({667}, "Ann/1/2/") + Frame({750}, "Wardens/Captain"),
                         [] { return !GroupGuild.GroupMembers.empty() && !Character.GuildRankName.empty(); });
             },
             {},
             [&](Leave) {
                 EXPECT_TRUE(GroupGuild.GroupMembers.empty());
                 EXPECT_TRUE(Character.GuildName.empty());
                 EXPECT_TRUE(Character.GuildRankName.empty());
             }},
            // The server's move to another gate is itself dropped while a map change is pending.
            {"a map change under way", true, false,
             [&] { Receive(Frame({633}), [] { return Conn.MapChangePending; }); },
             {},
             [&](Leave) { EXPECT_FALSE(Conn.MapChangePending || Conn.MapChangeHeld) << "the entry was decoded"; }},
            {"the hit flags", true, true,
             [&] {
                 // These frames are bare texts without a header, so they are written out rather
                 // than built with Frame. The last of the seven sets CK111, so waiting for it
                 // covers the ones before it.
                 Receive("#+PWR!#+LNG!#+WID!#+CRS!#+FIR!#+CK2!#+CK111!", [] { return HitFlags.HitFlagCK111 == 1; });
             },
             {},
             [&](Leave how) {
                 // Each flag is 0 or 1 and cannot be negative, so a sum of 0 means that all four
                 // are down.
                 EXPECT_EQ(HitFlags.HitFlagPWR + HitFlags.HitFlagLNG + HitFlags.HitFlagWID + HitFlags.HitFlagCRS, 0);
                 // Leaving play keeps the two-handed flags, changing gate keeps the fire flag.
                 EXPECT_EQ(HitFlags.HitFlagFIR, how == Leave::AltX ? 0 : 1);
                 // The sum is 2 when both flags are still up after Alt+X and 0 when the gate
                 // change has cleared both; a value of 1 would mean that they were treated
                 // differently.
                 EXPECT_EQ(HitFlags.HitFlagCK2 + HitFlags.HitFlagCK111, how == Leave::AltX ? 2 : 0);
             }},
            {"every window the resets hide, the chat line and the selection screen's characters", true, true,
             [&] {
                 char typed = '@';  // a whisper's first character opens the chat line
                 form_->PlayerInput().FormKeyPress(typed);
                 ASSERT_TRUE(chatLine_.Visible());
                 for (const auto& [name, control] : StepWindows()) {
                     // Windows are shown through SetVisible, the others by setting the field
                     // directly, as they are not windows and the cast gives null for them. The
                     // windows are opened by hand because no single course of play has them all
                     // open together.
                     if (auto* window = dynamic_cast<engine::TEngDWindow*>(control)) {
                         window->SetVisible(true);
                     } else {
                         control->Visible = true;
                     }
                     // Checked as each control is shown, so a control that refuses to open is
                     // named here and cannot pass the later check for being hidden.
                     ASSERT_TRUE(control->Visible) << name;
                 }
                 // The characters the selection gate listed when the player came in.
                 form_->SelectChrScene()->AddCharacter("Hero", 0, 0, 22, 0);
                 form_->SelectChrScene()->AddCharacter("Alt", 1, 0, 5, 1);
             },
             {},
             [&](Leave how) {
                 for (const auto& [name, control] : StepWindows()) EXPECT_FALSE(control->Visible) << name;
                 EXPECT_FALSE(chatLine_.Visible());
                 // Leaving play empties both character places (the selection gate lists them again);
                 // a gate change keeps them.
                 for (const TCharacterSlot& slot : form_->SelectChrScene()->Slots) {
                     // Both places were filled above, so both must read as used after a gate
                     // change and as unused after Alt+X.
                     EXPECT_EQ(slot.Used, how == Leave::GateChange);
                     if (how == Leave::AltX) {
                         EXPECT_TRUE(slot.Name.empty());
                         EXPECT_TRUE(slot.Frozen);
                     }
                 }
                 // A gate change keeps the two characters, so the row clears them itself and the
                 // rows after it start with empty places.
                 form_->SelectChrScene()->ResetSlots();
             }},
            {"the spell's take-off of the charm waiting for its answer", true, true,
             [&] {
                 Receive(PlainFrame({621}, std::to_string(kAmuletSlot) + "/" + BagRecord(kCharm, kCharmItem)) +
                             PlainFrame({201}, BagRecord(kAmulet, kAmuletItem)) +
                             PlainFrame({211}, MagicRecord(kAmuletMagic, "amulet", u8"")),
                         [] { return !ItemTables.EquipSlots[kAmuletSlot].IsEmpty() && !MagicLists.MagicList.empty(); });
                 // The spell needs the amulet, but the charm is in its place, so the charm is
                 // taken off first and held in SupplyTakeOff until the server answers. The gate
                 // stays silent, so the leave comes in the middle of this exchange.
                 form_->PlayerInput().EnsureSpellSupply(MagicLists.MagicList[0]);
                 ASSERT_EQ(ItemWaits.SupplyTakeOff.Item.Serial(), kCharm);
             },
             {},
             [&](Leave) {
                 EXPECT_TRUE(ItemWaits.SupplyTakeOff.Item.IsEmpty());
                 // A take-off of the new session is answered: the charm of the last one stays away.
                 Receive(Frame({619}));
                 // The answer 619 does not say which item it is for; the client goes by what it
                 // remembers. Had the old wait survived, this answer would have put the charm of
                 // the last session into the bag.
                 EXPECT_EQ(InBag(kCharm), 0);
             }},
            {"the attribute window's item sent with its OK", true, true,
             [&] {
                 Receive(PlainFrame({201}, BagRecord(kOptionItem)) + Frame({6040}),
                         [&] { return InBag(kOptionItem) == 1 && d_.DwinItemOpt->Visible; });
                 CarryFromBag(kOptionItem);
                 // The first click lays the carried item into the window and the second sends it
                 // with the OK. The sent request then waits in OptionSent, as the gate does not
                 // answer it.
                 Click(*d_.DbtItemOptItem);
                 ASSERT_EQ(ItemExtras.OptionItem.Serial(), kOptionItem);
                 Click(*d_.DbtItemOptOK);
                 ASSERT_EQ(tee_->Sent(kAddstarItem, kOptionItem, TCraftArea::kOptionOkCode), 1);
                 ASSERT_FALSE(ItemExtras.OptionSent.Waiting.empty());
             },
             BagRecord(kOptionItem),
             [&](Leave) {
                 EXPECT_TRUE(ItemExtras.OptionSent.Waiting.empty());
                 EXPECT_TRUE(ItemExtras.OptionItem.IsEmpty());
                 // The item was held by the window, not by the bag, so one copy means that it came
                 // back through the server's bag alone.
                 EXPECT_EQ(InBag(kOptionItem), 1);
             }},
            {"the star window's placement waiting", true, true,
             [&] {
                 Receive(PlainFrame({201}, BagRecord(kStarMaterial)) + Frame({6035}),
                         [&] { return InBag(kStarMaterial) == 1 && d_.DWinAddstar->Visible; });
                 CarryFromBag(kStarMaterial);
                 Click(*d_.DbtAddstarCl);
                 // The param is the place in the window counted from 1, so 3 here is index 2 of
                 // ServerSlots in the check below.
                 ASSERT_EQ(tee_->Sent(kAddstarItem, kStarMaterial, 3), 1);
                 ASSERT_FALSE(ItemExtras.StarRequests.Waiting.empty());
             },
             BagRecord(kStarMaterial),
             [&](Leave) {
                 EXPECT_TRUE(ItemExtras.StarRequests.Waiting.empty());
                 EXPECT_TRUE(ItemExtras.StarRequests.ServerSlots[2].IsEmpty());
                 // The slot's wait ended with the record: the material goes in again at once.
                 Receive(Frame({6035}), [&] { return d_.DWinAddstar->Visible; });
                 CarryFromBag(kStarMaterial);
                 Click(*d_.DbtAddstarCl);
                 // The count runs over both sessions: one placement before the leave and one now.
                 EXPECT_EQ(tee_->Sent(kAddstarItem, kStarMaterial, 3), 2);
             }},
            {"a put-on waiting", true, true,
             [&] {
                 Receive(PlainFrame({201}, BagRecord(kPutOn)), [] { return InBag(kPutOn) == 1; });
                 // A right click on the first cell puts the item on. This works because the item
                 // is a weapon, so it goes to slot 6, the grid's first cell, and not to the belt.
                 d_.DItemGrid->OnGridSelect(d_.DItemGrid, 0, 0, window::kRightButton);
                 ASSERT_EQ(tee_->Sent(1003, kPutOn), 1);
             },
             BagRecord(kPutOn),
             [&](Leave) {
                 // The next session's new item comes with its line.
                 auto& lines = form_->DrawScreen().SystemLines;
                 // Lines from the entry into play are dropped first, so the count below is about
                 // the new item alone.
                 lines.clear();
                 Receive(PlainFrame({200}, BagRecord(kFoundNext)), [] { return InBag(kFoundNext) == 1; });
                 // Exactly one line: a put-on still waiting from the last session must not change
                 // how an unrelated new item is announced.
                 EXPECT_EQ(lines.size(), 1u);
             }},
            {"the bag, the equipment and the creatures", true, true,
             [&] {
                 // Kept only to compare addresses after a gate change. It must not be read through
                 // after a leave, since the creature may be gone by then.
                 playerBefore_ = Actors.PlayerActor;
                 Receive(PlainFrame({201}, BagRecord(kBagItem)) + PlainFrame({621}, "1/" + BagRecord(kWorn)),
                         [] { return InBag(kBagItem) == 1 && !ItemTables.EquipSlots[1].IsEmpty(); });
                 HeroComes();
             },
             {},
             [&](Leave how) {
                 // No bag is sent again in this row, so the bag and the equipment show exactly
                 // what the leave itself kept or cleared.
                 const bool kept = how == Leave::GateChange;
                 EXPECT_EQ(InBag(kBagItem), kept ? 1 : 0);
                 EXPECT_EQ(ItemTables.EquipSlots[1].IsEmpty(), !kept);
                 if (kept) {
                     EXPECT_EQ(Actors.PlayerActor, playerBefore_) << "a gate change keeps the player's creature";
                 }
                 // The hero goes in both cases, even when the player's own creature is kept.
                 EXPECT_EQ(form_->PlayScene().FindActorById(kHeroId), nullptr);
             }},
        };
    }

    std::string Failures() {
        // Joins what the fake gates report, one failure to a line, so that a wait that ran out
        // also says which step of a script went wrong.
        std::string text;
        for (const std::string& failure : gate_.Failures()) text += failure + "\n";
        return text;
    }

    // The order of these members matters: d_ refers into dialogs_, the chat's form manager holds a
    // pointer to its window, and the chat line is built on that manager. They are created from top
    // to bottom and destroyed in reverse.
    test::DialogFormScope dialogs_;
    TFrmDlg& d_ = dialogs_.dlg;
    window::HeadlessWindow chatWindow_;
    forms::FormManager chatForms_{&chatWindow_};
    TForm4 chatLine_{chatForms_};
    // Not owned: the form belongs to form_. It is null until Start has run and again after
    // TearDown has begun.
    RequestTeeForm* tee_ = nullptr;
    const TActor* playerBefore_ = nullptr;
};

// Each row has its altX flag set, so this test goes through the whole table.
TEST_F(LeavePlayResetTest, LeavingPlayByAltXRunsEveryStepOfItsResets) { RunRows(Leave::AltX); }

// Leaves out two rows: the server's countdown with the attack mode's text, and the map change
// under way, during which the server's move would not be followed.
TEST_F(LeavePlayResetTest, AMoveToAnotherGameGateRunsEveryStepOfItsReset) { RunRows(Leave::GateChange); }

}  // namespace leaveplay
}  // namespace
}  // namespace vq
