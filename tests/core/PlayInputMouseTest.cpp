// The click decision: (button, keys held, what lies under the mouse, the player's state) -> the request
// that goes out (after the frames that send a predicted action), or nothing.
#include "MessageTestSupport.h"
#include "PlayInputFixture.h"
#include "dialogs/state/StateWindow.h"
#include "support/DialogFormScope.h"
#include "world/MShareCharacter.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"

using namespace vq;
using window::MouseButton;

namespace {

using test::X;
using test::Y;

// Builds the value that move requests carry in recog: y in the high 16 bits, x in the low 16.
// Packed(3, 2) is 2 * 65536 + 3 = 131075. x must stay within 0 to 65535, or its bits run into the
// y half.
int32_t Packed(int32_t x, int32_t y) { return (y << 16) | x; }

// The table tests share one path: ResetPlay brings back a known start, the row then adds its own
// state, and ClickAndSend clicks a cell and returns what went out. State set before ResetPlay
// would be lost, so rows apply theirs after it.
class PlayInputMouseTest : public test::PlayInputFixture {
protected:
    // Back to the player alone at rest on (X, Y), long after any action.
    void ResetPlay() {
        Scene().ClearOtherActors();
        Input.Reset();
        Walk.Reset();
        HitFlags.Reset();
        // Neither the target nor the focus of the last row may carry over, or a click could act on
        // a creature that has already been cleared.
        Actors.TargetActor = Actors.FocusedActor = nullptr;
        Form().ActionWaiting = PlayerInput().ActionLocked = 0;
        player_->DropQueuedOwnMoves();
        player_->EndAction();
        player_->LastOwnMove.Ident = 0;
        // The row before may have walked or run the player away by prediction. The expected cells
        // are all relative to (X, Y), so the map cell and the displayed cell both go back.
        player_->CellX = player_->DisplayX = X;
        player_->CellY = player_->DisplayY = Y;
        // Directions as the tables below use them: 2 is towards greater x, 4 towards greater y, 6
        // towards smaller x.
        player_->Dir = 4;
        player_->Option = {};
        player_->InputFrozen = false;
        ItemTables.EquipSlots[1] = {};
        clock_.Advance(5000);
    }
    // What a click sent: the direct requests and the predicted action of the next two frames.
    std::vector<test::EncodedRequest> ClickAndSend(MouseButton button, window::ShiftState shift, int32_t cx, int32_t cy) {
        // Requests left from the setup or an earlier click must not count as this click's answer.
        form_->sent.clear();
        Click(button, shift, cx, cy);
        Frame();
        Frame();
        return Requests();
    }
    // ident picks the check: 0 wants nothing sent, a negative value accepts a small range, a
    // positive value must match in all four fields. Only the first request is compared. The ASSERT
    // leaves just this helper, so the calling loop goes on with its next row.
    static void ExpectSent(const std::vector<test::EncodedRequest>& sent, int32_t ident, int32_t recog, int32_t param,
                           int32_t tag) {
        if (ident == 0) {
            EXPECT_TRUE(sent.empty()) << "sent " << (sent.empty() ? 0 : sent[0].header.ident);
            return;
        }
        ASSERT_FALSE(sent.empty());
        const tools::GateHeader& h = sent.front().header;
        // With -3014 the idents 3014, 3015 and 3016 pass. The other fields are not compared, so
        // such rows leave them at 0.
        if (ident < 0) {  // one of the three plain hits from -ident
            EXPECT_GE(h.ident, -ident);
            EXPECT_LE(h.ident, -ident + 2);
            return;
        }
        EXPECT_EQ(h.ident, ident);
        EXPECT_EQ(h.recog, recog);
        EXPECT_EQ(h.param, param);
        EXPECT_EQ(h.tag, tag);
    }
};

}  // namespace

// Two layouts of request appear in the table. Direct requests such as 1001 and 1007 carry the cell
// as param and tag. Actions carry a packed cell in recog and the direction in tag: a walk towards
// X + 3 sends the next cell, X + 1, with direction 2, while a run sends X + 2.
TEST_F(PlayInputMouseTest, ClicksOnCells) {
    enum class State { Idle, Frozen, AfterAttackTry, StallSetUp, Riding, Waiting };
    struct Case {
        const char* name;
        State state;
        MouseButton button;
        window::ShiftState shift;
        int32_t cx, cy;
        int32_t ident;  // 0: nothing sent; below 0: a plain hit
        int32_t recog, param, tag;
    };
    const Case cases[] = {
        {"own cell picks up", State::Idle, MouseButton::Left, 0, X, Y, 1001, 0, X, Y},
        {"a far cell walks", State::Idle, MouseButton::Left, 0, X + 3, Y, 3011, Packed(X + 1, Y), 0, 2},
        {"Ctrl runs", State::Idle, MouseButton::Left, window::kCtrl, X + 3, Y, 3013, Packed(X + 2, Y), 0, 2},
        {"right on a far cell runs", State::Idle, MouseButton::Right, 0, X, Y + 4, 3013, Packed(X, Y + 2), 0, 4},
        {"right on a neighbour turns", State::Idle, MouseButton::Right, 0, X - 1, Y, 3010, Packed(X, Y), 0, 6},
        {"Alt butchers", State::Idle, MouseButton::Left, window::kAlt, X + 1, Y + 1, 1007, 0, X + 1, Y + 1},
        {"Shift hits the empty cell", State::Idle, MouseButton::Left, window::kShift, X, Y - 1, -3014, 0, 0, 0},
        {"Shift while riding", State::Riding, MouseButton::Left, window::kShift, X, Y - 1, 0, 0, 0, 0},
        {"input frozen", State::Frozen, MouseButton::Left, 0, X, Y, 0, 0, 0, 0},
        {"soon after an attack try", State::AfterAttackTry, MouseButton::Left, 0, X + 3, Y, 0, 0, 0, 0},
        {"own stall set up", State::StallSetUp, MouseButton::Left, 0, X + 3, Y, 0, 0, 0, 0},
        {"an answer awaited", State::Waiting, MouseButton::Left, 0, X, Y, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlay();
        // The switch comes after ResetPlay, which clears the frozen and waiting states and moves
        // the clock on by 5000 ms. Ticks taken here are therefore current when the click arrives.
        switch (c.state) {
            case State::Frozen: player_->InputFrozen = true; break;
            case State::AfterAttackTry: Input.LastAttackTryTick.Mark(sys::TickMs()); break;
            case State::StallSetUp: Input.StallSetUp = true; break;
            case State::Riding: player_->MountCode = 1; break;
            case State::Waiting:
                // A wait is a flag together with its start tick. With the start at the present
                // tick the wait has only just begun, and even the pick-up on the player's own cell
                // must stay unsent.
                Form().ActionWaiting = 1;
                PlayerInput().ActionSentTick = sys::TickMs();
                break;
            case State::Idle: break;
        }
        ExpectSent(ClickAndSend(c.button, c.shift, c.cx, c.cy), c.ident, c.recog, c.param, c.tag);
        // ResetPlay does not touch MountCode, so without this line the rows after the riding one
        // would also be played mounted.
        player_->MountCode = 0;
    }
}

// A bite from the wire makes the player flinch. A click meanwhile is dropped: the next frame's step
// cannot start a walk and clears the target all the same. A held button walks once the flinch is over.
TEST_F(PlayInputMouseTest, AClickWhileThePlayerFlinchesIsDroppedAndAHeldButtonWalksAfterIt) {
    // The message names the player as its subject through RecogId. Handling the queued messages at
    // once starts the flinch here, without waiting for a frame.
    const auto bite = [&] {
        form_->DecodePacket(test::Payload({31, static_cast<int32_t>(player_->RecogId), 60, 100, 3}, test::Record({0, 0, 0, 0})));
        player_->HandleQueuedMsgs();
    };
    // Steps the player 20 ms at a time, for at most 200 steps or 4000 ms. The result tells whether
    // rest was reached, so a flinch that never ends fails the ASSERT instead of hanging the test.
    const auto flinchEnds = [&] {
        for (int i = 0; i < 200 && !player_->IsAtRest(); ++i) {
            clock_.Advance(20);
            player_->Run();
        }
        return player_->IsAtRest();
    };
    // Click takes a cell, but the form's mouse handlers take pixels, so the second half needs the
    // cell's point on the screen.
    int x = 0, y = 0;
    PointOf(X + 3, Y, x, y);

    ResetPlay();
    bite();
    ASSERT_FALSE(player_->IsAtRest()) << "flinching";
    Click(MouseButton::Left, 0, X + 3, Y);
    // The input step has to run while the player still flinches, for this is the step that drops
    // the click. After flinchEnds the click would meet a player at rest and the case would not be
    // tested.
    PlayerInput().StepPlayInput();
    ASSERT_TRUE(flinchEnds());
    Frame();
    Frame();
    EXPECT_TRUE(TakeIdents().empty()) << "the click is not kept";

    // The second half starts over with the same bite, but now the button stays down across the
    // flinch.
    ResetPlay();
    bite();
    PlayerInput().FormMouseMove(0, x, y);
    PlayerInput().FormMouseDown(MouseButton::Left, window::kLeftButton, x, y);
    PlayerInput().StepPlayInput();
    ASSERT_TRUE(flinchEnds());
    clock_.Advance(301);
    // The press was spent during the flinch. This move, with the left button still reported as
    // held, gives the player a cell to walk to again.
    PlayerInput().FormMouseMove(window::kLeftButton, x, y);
    Frame();
    Frame();
    // Comparing the whole list also proves that the two frames send one walk and no second
    // request.
    EXPECT_EQ(TakeIdents(), std::vector<uint16_t>{3011}) << "the held button walks";
}

// Each row puts one creature at an offset from the player and clicks its cell. Race, name,
// distance, Shift and the player's option together decide between a hit, a talk, a run and
// nothing.
TEST_F(PlayInputMouseTest, ClicksOnCreatures) {
    struct Case {
        const char* name;
        uint8_t race;
        const char* creatureName;
        int32_t dx, dy;
        window::ShiftState shift;
        bool noShiftOption;
        int32_t ident;  // 0 nothing
        int32_t tag;    // the direction of an action, or the Tag of a request
    };
    // The name matters as well as the race: "deer" is hit on a plain click, but "deer(bob)", of
    // the same race 95, is spared unless NoShift is set. At six cells the deer is approached with
    // a run (3013) before any hit.
    const Case cases[] = {
        {"an adjacent monster is hit", 95, "deer", 1, 0, 0, false, 3014, 2},
        {"an NPC is talked to", 50, "smith", 1, 0, 0, false, 1010, 0},
        {"a player is not hit on a plain click", 0, "bob", 1, 0, 0, false, 0, 0},
        {"a player is hit with Shift", 0, "bob", 1, 0, window::kShift, false, 3014, 2},
        {"a named pet is not hit", 95, "deer(bob)", 0, 1, 0, false, 0, 0},
        {"a named pet is hit with the option", 95, "deer(bob)", 0, 1, 0, true, 3014, 4},
        {"a far monster is run to", 95, "deer", 6, 0, 0, false, 3013, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlay();
        // Set after ResetPlay, which empties the whole Option.
        player_->Option.NoShift = c.noShiftOption ? 1 : 0;
        TActor& creature = Add(20, X + c.dx, Y + c.dy, c.race, c.creatureName);
        const std::vector<test::EncodedRequest> sent = ClickAndSend(MouseButton::Left, c.shift, X + c.dx, Y + c.dy);
        if (c.ident == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].header.ident, c.ident);
        EXPECT_EQ(sent[0].header.tag, c.tag);
        // Only the talk request names the creature in recog. The actions use that field for a
        // cell, so it is not compared with the creature's id for them.
        if (c.ident == 1010) {
            EXPECT_EQ(sent[0].header.recog, static_cast<int32_t>(creature.RecogId));
        }
    }
}

TEST_F(PlayInputMouseTest, AnUnnamedCreatureIsAskedForOncePerTenSeconds) {
    // From the tick the first question goes out at: 0 included, 2^31 and the wrap passed within the wait.
    for (uint32_t first : {0u, 0x7FFFFFF0u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(first);
        ResetPlay();
        // The empty name is what makes the mouse move send a question. Its recog must then be 20,
        // the id given here.
        Add(20, X + 1, Y, 95, "");
        int x = 0, y = 0;
        PointOf(X + 1, Y, x, y);
        // Sets the clock to an absolute tick and empties the sent list, so each call counts only
        // its own questions. The tick is unsigned and may wrap: 0xFFFFFFF0 + 10000 gives 9984.
        const auto hover = [&](uint32_t at) {
            clock_.Set(at);
            form_->sent.clear();
            PlayerInput().FormMouseMove(0, x, y);
            return Requests();
        };
        const std::vector<test::EncodedRequest> asked = hover(first);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].header.ident, 80);
        EXPECT_EQ(asked[0].header.recog, 20);
        // The limit itself still belongs to the wait: after exactly 10000 ms nothing is asked, and
        // one millisecond later the question goes out again.
        EXPECT_TRUE(hover(first + 10000).empty());
        EXPECT_EQ(hover(first + 10001).size(), 1u);
    }
}

TEST_F(PlayInputMouseTest, SkillFlagsChooseTheSpecialHit) {
    struct Case {
        const char* name;
        // A pointer to member lets a row name the flag it sets, and the loop reads the same flag
        // back after the hit.
        uint8_t THitFlags::*flag;
        int32_t mp;
        int32_t ident;
        bool flagCleared;
    };
    // The MP values sit at a limit for fire: 7 sends 3025 and uses up the flag, while 6 falls back
    // to the plain 3014 and leaves it set. The wide and cross rows have a single creature in
    // front, so their flags need no second one.
    const Case cases[] = {
        {"fire", &THitFlags::HitFlagFIR, 7, 3025, true},
        {"fire without MP: plain", &THitFlags::HitFlagFIR, 6, 3014, false},
        {"power", &THitFlags::HitFlagPWR, 0, 3018, true},
        {"wide", &THitFlags::HitFlagWID, 3, 3024, false},
        {"cross", &THitFlags::HitFlagCRS, 6, 3036, false},
        {"CK2", &THitFlags::HitFlagCK2, 5, 3068, false},
        {"CK111 whatever came first", &THitFlags::HitFlagCK111, 0, 3071, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlay();
        HitFlags.*c.flag = 1;
        // ResetPlay leaves MP alone, so every row gives its own value, 0 included.
        player_->Abil.MP = c.mp;
        Add(20, X + 1, Y, 95, "deer");
        const std::vector<test::EncodedRequest> sent = ClickAndSend(MouseButton::Left, 0, X + 1, Y);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].header.ident, c.ident);
        // Compares two truths: the flag must be zero after the hit exactly when the row says it is
        // used up.
        EXPECT_EQ(HitFlags.*c.flag == 0, c.flagCleared);
    }
}

TEST_F(PlayInputMouseTest, RangeTests) {
    struct Line {
        int32_t dx, dy;
        bool onLine;
    };
    // The line runs straight or diagonally and ends at four cells, so (4, 0) is on it and (5, 0)
    // is not. (2, 1) lies on neither kind of line. The diagonal neighbour (1, 1) is refused
    // although (2, 2) is accepted.
    for (const Line& l : {Line{4, 0, true}, Line{5, 0, false}, Line{0, -4, true}, Line{1, 1, false},
                          Line{2, 2, true}, Line{4, 4, true}, Line{2, 1, false}}) {
        EXPECT_EQ(TPlayerInput::TargetOnLongLine(X, Y, X + l.dx, Y + l.dy), l.onLine) << l.dx << "," << l.dy;
    }
    // Wide hit: two creatures in front, none of race 1; cross hit ignores the race.
    TActor& front = Add(20, X + 1, Y, 95);
    // This one creature of race 1 is enough to refuse the wide hit in direction 2, while the cross
    // hit still counts both.
    Add(21, X + 1, Y + 1, 1);
    EXPECT_FALSE(PlayerInput().CanWideHit(2));
    EXPECT_TRUE(PlayerInput().CanCrossHit(2));
    front.Race = 1;
    EXPECT_FALSE(PlayerInput().CanCrossHit(6)) << "nothing in front on the other side";
    // The creature stands two cells ahead in direction 2, one cell beyond the neighbour, which is
    // where the long sword's reach is tested.
    Add(22, X + 2, Y, 95);
    EXPECT_TRUE(PlayerInput().TargetInSwordLongAttackRange(2));
}

TEST_F(PlayInputMouseTest, TheGroupPanelNeverReadsPastTheList) {
    World.ServerSettings[38] = 1;
    TActor& bob = Add(30, X + 5, Y + 5, 0, "bob");
    auto ctrlRightOnRow = [&](int32_t row) {
        form_->sent.clear();
        // Rows are 38 pixels high from y = 7, and the press lands 5 pixels inside: row 0 gives 12,
        // row 1 gives 50.
        const int y = 7 + 38 * row + 5;
        PlayerInput().FormMouseDown(MouseButton::Right, window::kRightButton | window::kCtrl, 50, y);
        return Requests();
    };
    // The player's own entry is skipped: row 0 shows the next member.
    GroupGuild.GroupMembers = {"me", "a", "b", "bob", "a", "b"};
    // The list holds three strings per member, the name first. With the player's own three
    // skipped, row 0 reads index 3, "bob". The list has no ids, so the request's recog has to come
    // from the actor of that name.
    std::vector<test::EncodedRequest> sent = ctrlRightOnRow(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 82);
    EXPECT_EQ(sent[0].header.recog, static_cast<int32_t>(bob.RecogId));
    // The player alone in the list: the row past it does not exist.
    GroupGuild.GroupMembers = {"me", "a", "b"};
    // Three strings are the player's entry alone, so row 0 would read index 3, one past the end.
    EXPECT_TRUE(ctrlRightOnRow(0).empty());
    GroupGuild.GroupMembers = {"me", "a", "b", "bob"};
    // Bob's entry is cut short after his name. Row 1 would start at index 6, but the list has only
    // four strings.
    EXPECT_TRUE(ctrlRightOnRow(1).empty());
}

TEST_F(PlayInputMouseTest, TheRightButtonPutsACarriedItemBack) {
    test::DialogFormScope dialogs;
    TClientItem potion;
    potion.Std.SetName("hp");
    // 8 is the bag slot the item returns to, as the check on BagSlots[8] shows.
    ItemTables.CarriedItem = {8, potion};
    ItemTables.CarriedItemActive = true;
    // The same right press on a far cell makes the player run when nothing is carried, so an empty
    // list proves that the return took the press over.
    EXPECT_TRUE(ClickAndSend(MouseButton::Right, 0, X + 3, Y).empty()) << "no run, only the return";
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.BagSlots[8].Std.Name(), "hp");
    // -1 means no walk target is set, so no later frame starts a run from this press either.
    EXPECT_EQ(Walk.WalkTargetX, -1);

    // The hero's carried item has its own flag and its own bag, and goes back to slot 4 there.
    ItemExtras.HeroCarriedItem = {4, potion};
    ItemExtras.HeroCarriedActive = true;
    EXPECT_TRUE(ClickAndSend(MouseButton::Right, 0, X + 3, Y).empty());
    EXPECT_FALSE(ItemExtras.HeroCarriedActive);
    EXPECT_EQ(Slots.HeroBagSlots[4].Std.Name(), "hp");
}

TEST_F(PlayInputMouseTest, GroundItemsAreHintedByTheirNames) {
    // Both items lie on one cell, and the hint must list them in the order they were added.
    for (const char* name : {"sword", "gold"}) {
        auto item = std::make_unique<TDropItem>();
        item->x = X + 2;
        item->y = Y + 1;
        item->name = name;
        item->nameColor = 251;
        ItemTables.GroundItems.push_back(std::move(item));
    }
    int x = 0, y = 0;
    PointOf(X + 2, Y + 1, x, y);
    // The mouse is 5 pixels off the cell's point in both directions. The hint's place below is
    // still measured from x and y, so it hangs on the cell and not on the mouse.
    PlayerInput().FormMouseMove(0, x + 5, y + 5);
    ASSERT_NE(Input.HoverGroundItem, nullptr);
    const TDrawScreen::THintBoxes& hint = Form().DrawScreen().Hints();
    EXPECT_EQ(hint.TextLines, (std::vector<std::string>{"sword", "gold"}));
    EXPECT_EQ(hint.TextColor, Form().PaletteColor(251));
    EXPECT_TRUE(hint.Above);
    EXPECT_EQ(hint.X, x - 2) << "centred on the first name (no font here: 0 pixels wide)";
    // The hint stands above the item, so its bottom edge is what stays fixed, 8 pixels over the
    // point, whatever its height.
    EXPECT_EQ(hint.Y + hint.MainHeight, y - 8);
}

TEST_F(PlayInputMouseTest, StatusIconsAreHintedByTheirTexts) {
    struct Case {
        int x, y;
        size_t marks;
        const char* shown;  // nullptr: no hint
    };
    // The newest mark is the rightmost icon; the second row holds the marks beyond eight.
    const Case cases[] = {
        {660, 10, 3, "m2"}, {630, 10, 3, "m1"},   {640, 10, 3, nullptr}, {672, 10, 3, nullptr},
        {660, 40, 3, nullptr}, {560, 10, 3, nullptr}, {660, 50, 10, "m1"},  {660, 50, 3, nullptr},
        {660, 10, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " with " << c.marks);
        WorldInfo.BuffList.clear();
        for (size_t i = 0; i < c.marks; ++i) WorldInfo.BuffList.push_back({uint16_t(i), 0, 0, "m" + std::to_string(i)});
        // An old hint is put up first. A row without an icon then shows that the mouse move
        // removes it, which an empty start could not prove.
        Form().DrawScreen().ShowHintBox(0, 0, "stale", 0, false);
        PlayerInput().FormMouseMove(0, c.x, c.y);
        const TDrawScreen::THintBoxes& hint = Form().DrawScreen().Hints();
        if (!c.shown) {
            EXPECT_TRUE(hint.TextLines.empty());
            continue;
        }
        EXPECT_EQ(hint.TextLines, std::vector<std::string>{c.shown});
        // Unlike the hint of a ground item, this one follows the mouse, 15 pixels to the right and
        // 20 below.
        EXPECT_EQ(hint.X, c.x + 15);
        EXPECT_EQ(hint.Y, c.y + 20);
        EXPECT_FALSE(hint.Above);
    }
}

// The hint of an equipment slot goes when the mouse leaves it for the map.
TEST_F(PlayInputMouseTest, LeavingAnEquipmentSlotForTheMapEndsItsHint) {
    test::DialogFormScope dialogs;
    ItemTables.EquipSlots[3].Std.SetName("necklace");
    ItemTables.EquipSlots[3].SetSerial(5);
    dialogs.dlg.StateWindow().DSWWeaponMouseMove(dialogs.dlg.DSWNecklace);
    // The hover item must be set first, or finding it empty at the end would prove nothing.
    ASSERT_EQ(Character.EquipHoverItem.Serial(), 5);
    // The hero's slot alike.
    Slots.HeroEquipSlots[3] = ItemTables.EquipSlots[3];
    // A serial different from the player's 5 shows that the hero's hover item was filled from the
    // hero's own slot.
    Slots.HeroEquipSlots[3].SetSerial(6);
    dialogs.dlg.DStateHero->Visible = true;
    dialogs.dlg.DSHNecklace->OnMouseMove(dialogs.dlg.DSHNecklace, 0, 0, 0);
    ASSERT_EQ(Hero.HeroSlotHoverItem.Serial(), 6);
    int x = 0, y = 0;
    PointOf(X + 2, Y + 2, x, y);
    // One move over the map has to clear both hover items, the player's and the hero's.
    PlayerInput().FormMouseMove(0, x, y);
    EXPECT_TRUE(Character.EquipHoverItem.IsEmpty());
    EXPECT_TRUE(Hero.HeroSlotHoverItem.IsEmpty());
}
