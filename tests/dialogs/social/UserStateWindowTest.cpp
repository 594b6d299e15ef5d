// Another character's state view: the window drawn from a record (a golden picture), the hair and
// background rules, the slot hover with its item hint and the set box counting the viewed equipment,
// the name and guild lines, and closing. When the drawing changes on purpose, run with
// VQ_WRITE_GOLDEN=1 and look at tests/dialogs/golden/userstate_*.png before committing them.
#include <gtest/gtest.h>

#include <string>

#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/social/UserStateWindow.h"
#include "engine/EngImpl.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/forms/FormManager.h"
#include "support/GoldenPicture.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"
#include "world/MShareUserState.h"

namespace vq::test {
namespace {

// The hair picture uses this for both fill and border, and no other picture of the fixture has it,
// so one exact colour count tells whether hair was drawn.
constexpr uint32_t kHairColour = 0xFF8040C0;
// Standard items of the fixture, by number.
enum : uint16_t { kRobe = 1, kBlade, kChain, kBand, kHelm, kUnknownPicture };

// Draws its own small picture libraries and standard items, so a test can name a worn item by
// number and know which picture, name and place it must produce. Tests feed a record built by
// Record to the window and then read the global view state or the painted frame.
class UserStateTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MessageBox().Libs = {};
        skin.reset();
        // The size is one past the highest index drawn below; a picture added at a higher index
        // needs a larger size here.
        tools::FixturePictures plan(272);
        plan[270] = Framed(250, 300, 0xFF283040, 0xFFC0A060);  // the male figure's background
        plan[271] = Framed(250, 300, 0xFF402838, 0xFFC0A060);
        // Index 14 is the highest picture drawn, but the list runs to 19 so that the item "Ghost"
        // can point at an entry nobody filled in.
        tools::FixturePictures states(20);
        states[10] = Offset(Framed(44, 96, 0xFF6040A0, 0xFFE0E0E0), 50, 40);  // dress
        states[11] = Offset(Framed(40, 24, 0xFFA0A0A0, 0xFFFFFFFF), 52, 20);  // helmet
        states[12] = Offset(Framed(18, 70, 0xFFC0C0D0, 0xFF404040), 6, 4);    // weapon
        states[13] = Framed(20, 20, 0xFF20A0A0, 0xFFFFFFFF);                  // necklace
        states[14] = Framed(14, 14, 0xFFE0C020, 0xFFFFFFFF);                  // ring
        tools::FixturePictures hair(1800);
        // 1799 is the index HairPicture(0, 7) returns, so of the hair codes the tests use only 7
        // on a male body finds a drawn picture here.
        hair[1799] = Offset(Framed(30, 20, kHairColour, kHairColour), 57, 22);
        tools::FixturePictures prguse2(266);
        for (int i = 260; i < 266; ++i) prguse2[size_t(i)] = Framed(76, 76, 0xFF102010, 0xFF20A020);
        OpenLibrary("Vq/V-GamePlan.qil", plan);
        OpenLibrary("Vq/Data/StateItem.qil", states);
        OpenLibrary("Data/Hair2.qil", hair);
        OpenLibrary("Data/Prguse2.qil", prguse2);
        folder.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        mainForm->FormCreate();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();

        // Item number n lives at index n - 1, so six entries hold kRobe to kUnknownPicture. A new
        // item must be added to the enum before kUnknownPicture, or this size must follow the new
        // last number.
        ItemTables.StdItemTable.resize(kUnknownPicture);
        // Returns the entry so that the caller can set further fields, as the chain does with its
        // glow flag. The pointer stays valid because the table is not resized after this point.
        const auto standard = [](uint16_t number, const char* name, uint16_t picture) {
            TStandardItem& item = ItemTables.StdItemTable[number - 1];
            item.SetName(name);
            item.SetPicture(picture);
            return &item;
        };
        standard(kRobe, "Robe", 10);
        standard(kBlade, "Blade", 12);
        standard(kChain, "Chain", 13)->SetGlowFlag(1);
        standard(kBand, "Band", 14);
        standard(kHelm, "Helm", 11);
        standard(kUnknownPicture, "Ghost", 19);
    }
    void TearDown() override {
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // The record of a character: feature, name, guild lines and items by slot.
    struct Worn {
        size_t slot;
        uint16_t stdIndex;
    };
    // Writes the header in order, then patches items into their fixed places. A short string takes
    // a length byte plus its maximum, so the header is 4 + 16 + 4 + 15 + 17 = 56 bytes, which is
    // where the first item starts; items follow every 88 bytes, so slot 2 begins at 56 + 2 * 88 =
    // 232.
    static std::vector<uint8_t> Record(uint32_t feature, const std::string& name, const std::string& guild,
                                       const std::string& rank, std::initializer_list<Worn> items) {
        bytes::ByteWriter w(kUserStateInfoSize);
        w.U32(feature);
        w.ShortString(name, 15);
        w.U32(0x00FFFF);  // yellow, 0x00BBGGRR
        w.ShortString(guild, 14);
        w.ShortString(rank, 16);
        // The padding must come before the items: they are written in place and need the bytes to
        // exist. It also leaves each slot that is not listed zeroed, which the window treats as
        // empty.
        w.Zeros(kUserStateInfoSize - w.Size());
        for (const Worn& item : items) {
            // The serial is derived from the slot, so a test can tell from the serial alone which
            // slot an item was read from. The standard item number follows at byte 4 and the
            // durability, 321 for each item, at byte 6.
            w.PutI32(56 + item.slot * 88, int32_t(1000 + item.slot));
            w.PutU16(56 + item.slot * 88 + 4, item.stdIndex);
            w.PutU16(56 + item.slot * 88 + 6, 321);
        }
        return w.Take();
    }

    std::vector<uint32_t> Paint() { return PaintWindow(dlg->DUserState1); }
    // Matches the whole 32-bit value, so a pixel blended with its background is not counted.
    static int CountColour(const std::vector<uint32_t>& frame, uint32_t colour) {
        return int(std::count(frame.begin(), frame.end(), colour));
    }
    TDrawScreen& Board() { return mainForm->DrawScreen(); }

    app::Application application;
    window::HeadlessWindow headless;
    // Members are built in the order declared and destroyed in reverse: the manager needs the
    // headless window and the chat line needs the manager, so these three must stay in this order.
    forms::FormManager manager{&headless};
    TForm4 chatLine{manager};
};

TEST_F(UserStateTest, TheViewMatchesTheGoldenPicture) {
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "Wardens", "Captain",
                                     {{kSlotDress, kRobe}, {kSlotWeapon, kBlade}, {kSlotNecklace, kChain},
                                      {kSlotRingRight, kBand}}));
    ASSERT_TRUE(dlg->DUserState1->Visible);
    EXPECT_FALSE(dlg->DSWPfUs1->Visible) << "the fashion slots stay hidden";
    ExpectMatchesGolden(Paint(), 800, 600, GoldenFile("dialogs", "userstate_view.png"));
}

TEST_F(UserStateTest, BodyKindAndHairRules) {
    struct Case {
        uint32_t feature;
        uint8_t body;
    };
    // The pairs 1 and 2, and 150 and 151, sit on either side of a change of body, so a limit moved
    // by one fails here.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{150, 0}, Case{2, 1}, Case{151, 1}}) {
        TUserStateInfo info;
        info.Feature = c.feature;
        EXPECT_EQ(info.BodyKind(), c.body) << "feature " << c.feature;
    }
    EXPECT_FALSE(charwin::HairPicture(0, 40)) << "the male hair 40 is none";
    EXPECT_EQ(charwin::HairPicture(0, 7)->index, 1799);
    EXPECT_EQ(charwin::HairPicture(1, 5)->index, 2399);
    EXPECT_EQ(charwin::HairPicture(1, 65)->index, 503);
    EXPECT_FALSE(charwin::HairPicture(1, 47)) << "a female code outside the table has no hair";

    // Hair shows without a helmet; any helmet, even one whose picture is missing, hides it.
    dlg->UserState().ShowOtherPlayerState(Record(0x00070000, "A", "", "", {}));
    // The hair code is the third byte of the feature: 0x00070000 >> 16 is 7, which together with
    // body 0 gives picture 1799.
    EXPECT_GT(CountColour(Paint(), kHairColour), 0);
    // The real "Helm" picture, 40 by 24 at 52,20, could hide the hair's 30 by 20 at 57,22 just by
    // covering it. "Ghost" paints nothing, so a count of zero proves that the hair itself was left
    // out.
    dlg->UserState().ShowOtherPlayerState(Record(0x00070000, "A", "", "", {{kSlotHelmet, kUnknownPicture}}));
    EXPECT_EQ(CountColour(Paint(), kHairColour), 0);
}

TEST_F(UserStateTest, ASlotHoverShowsTheItemHintAndTheSetBoxCountsTheViewedEquipment) {
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "", "", {{kSlotWeapon, kBlade}, {kSlotRingRight, kBand}}));
    // Starts at 1, the player's own equipment, so that the 2 expected below can only come from the
    // hover.
    ItemExtras.ItemHintOwner = 1;
    // The slot follows from the control passed in, not from the handler's name: the ring's control
    // yields the ring even though a weapon is worn too.
    dlg->UserState().DWeaponUS1MouseMove(dlg->DRingRUS1);
    // The record carries only the number 4 for this item; the name comes from the standard item
    // table.
    EXPECT_EQ(UserStateView.HoverItem.Std.Name(), "Band");
    EXPECT_EQ(UserStateView.HoverItem.Serial(), 1000 + kSlotRingRight);
    EXPECT_EQ(UserStateView.HoverItem.Durability(), 321);
    EXPECT_EQ(ItemExtras.ItemHintOwner, 2);

    Board().SetSetList({"Guard set|3|Blade|Band|Boots:bonus"});
    Paint();
    ASSERT_FALSE(Board().Hints().MainLines.empty());
    EXPECT_EQ(Board().Hints().MainLines[0], "Band ");
    EXPECT_TRUE(Slots.HoverItem.IsEmpty()) << "the hover item is only lent to the hint";

    // The set box: the viewed character wears two of the three members, the player none of them.
    const auto greenSetLines = [&] {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        // Clearing to black removes the window painted before, so the green counted belongs to
        // this one drawing of the hint box.
        engine->Gfx_ClearTarget(0xFF000000);
        Board().DrawItemHintBox();
        engine->Gfx_FinishScene();
        const uint32_t* frame = engine::TEngImpl::Instance()->Device()->BackBuffer();
        return CountColour({frame, frame + size_t(800) * 600}, 0xFF00FF00);
    };
    const int viewedGreen = greenSetLines();
    EXPECT_GT(viewedGreen, 0);
    ItemExtras.ItemHintOwner = 1;
    EXPECT_EQ(greenSetLines(), 0) << "the player wears none of the set";
    // Only the names are filled in, and the count still equals the viewed character's: members of
    // a set are matched by name.
    ItemTables.EquipSlots[kSlotWeapon].Std.SetName("Blade");
    ItemTables.EquipSlots[kSlotRingRight].Std.SetName("Band");
    EXPECT_EQ(greenSetLines(), viewedGreen) << "the same two members as the viewed character";

    // Moving over the window away from the slots ends the hover; an empty slot gives none.
    dlg->UserState().DUserState1MouseMove(0, 5, 5);
    EXPECT_TRUE(UserStateView.HoverItem.IsEmpty());
    EXPECT_TRUE(Board().Hints().MainLines.empty());
    dlg->UserState().DWeaponUS1MouseMove(dlg->DBootsUS1);
    EXPECT_TRUE(UserStateView.HoverItem.IsEmpty());
}

TEST_F(UserStateTest, TheNameAndGuildLinesStartAWhisper) {
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "Wardens", "Captain", {}));
    struct Case {
        const char* what;
        bool down;  // a press, else a move
        int x, y;
        bool leftHeld;
        UserStateLine hover;
        const char* chat;  // the chat line's text afterwards
    };
    // The name is taken at x 56 but not at 55, which fixes its left edge. A drag replaces the
    // whole chat text with a slash, the name and a space, while plain moves and presses leave
    // "kept" alone.
    const Case cases[] = {
        {"over the name", false, 56, 22, false, UserStateLine::NameHover, "kept"},
        {"over the guild line", false, 201, 57, false, UserStateLine::GuildHover, "kept"},
        {"left of the name", false, 55, 30, false, UserStateLine::None, "kept"},
        {"dragging over the name", false, 100, 30, true, UserStateLine::NameHover, "/Aldric "},
        {"dragging over the guild line", false, 100, 50, true, UserStateLine::GuildHover, "/Wardens "},
        {"pressing the name", true, 180, 35, false, UserStateLine::NamePressed, "kept"},
        {"pressing under the guild line", true, 42, 60, false, UserStateLine::GuildPressed, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chatLine.EdChat.SetText("kept");
        // Without this reset a line left by the previous case could pass for this one's result.
        UserStateView.Hover = UserStateLine::None;
        if (c.down) {
            dlg->UserState().DUserState1MouseDown(c.x, c.y);
            EXPECT_TRUE(UserStateView.Pressed);
            // Releasing clears Pressed but leaves Hover on the pressed line, which is what the
            // press cases expect afterwards.
            dlg->UserState().DUserState1MouseUp();
        } else {
            dlg->UserState().DUserState1MouseMove(c.leftHeld ? window::kLeftButton : 0, c.x, c.y);
        }
        EXPECT_EQ(UserStateView.Hover, c.hover);
        EXPECT_EQ(chatLine.EdChat.Text(), c.chat);
        EXPECT_FALSE(UserStateView.Pressed);
    }

    // While a press lasts the moves keep the pressed line; without a guild its line takes nothing.
    dlg->UserState().DUserState1MouseDown(100, 30);
    // This point belongs to the guild line, as the drag case above shows, so only the running
    // press can keep the name selected.
    dlg->UserState().DUserState1MouseMove(0, 100, 50);
    EXPECT_EQ(UserStateView.Hover, UserStateLine::NamePressed);
    dlg->UserState().DUserState1MouseUp();
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "", "", {}));
    dlg->UserState().DUserState1MouseMove(0, 100, 50);
    EXPECT_EQ(UserStateView.Hover, UserStateLine::None);
    dlg->UserState().DUserState1MouseDown(100, 60);
    EXPECT_FALSE(UserStateView.Pressed);
}

TEST_F(UserStateTest, AHerosOrAClonesOwnerLineStandsLowerThanAPlayersGuildLine) {
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "Wardens", "Captain", {}));
    const int top = dlg->DUserState1->Top;
    // Silver text pixels of the second line in the guild line's band and in the owner line's band.
    const auto bands = [&] {
        const std::vector<uint32_t> frame = Paint();
        const auto silver = [&](int from, int to) {
            // Counts whole screen rows, from included and to excluded: 44 to 52 covers 8 rows of
            // 800 pixels below the window's top. Silver pixels beside the window would count as
            // well.
            return int(std::count(frame.begin() + (top + from) * 800, frame.begin() + (top + to) * 800, 0xFFC0C0C0));
        };
        return std::pair{silver(44, 52), silver(60, 68)};
    };
    struct Case {
        uint8_t kind;
        bool lower;
    };
    // Kind 7 stands with kind 0, so the lower place belongs to 1 and 2 and not to each kind other
    // than zero.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{7, false}}) {
        SCOPED_TRACE(int(c.kind));
        UserStateView.ViewKind = c.kind;
        const auto [guildBand, ownerBand] = bands();
        // Both bands are checked for each kind, so a line drawn in both places fails as surely as
        // one drawn in the wrong place.
        EXPECT_EQ(guildBand > 0, !c.lower);
        EXPECT_EQ(ownerBand > 0, c.lower);
    }
}

TEST_F(UserStateTest, TheCloseButtonShowsItsPictureOnlyWhilePressed) {
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "", "", {}));
    const std::vector<uint32_t> bare = Paint();
    // The button is given a picture before the unpressed check, so that an unchanged frame comes
    // from its state and not from having nothing to draw.
    dlg->DCloseUS1->UseLibraryImage(items.get(), kFirstDieFace);
    EXPECT_EQ(Paint(), bare) << "not pressed: no picture";
    dlg->DCloseUS1->Pressed = true;
    EXPECT_NE(Paint(), bare);
}

TEST_F(UserStateTest, ClosingHidesTheViewAndKeepsTheRecord) {
    dlg->UserState().ShowOtherPlayerState(Record(0, "Aldric", "", "", {}));
    // Set to the viewed character's value first, so that the 1 expected after the click shows that
    // closing hands the hint back to the player's own equipment.
    ItemExtras.ItemHintOwner = 2;
    dlg->DCloseUS1->OnClick(dlg->DCloseUS1, 0, 0);
    EXPECT_FALSE(dlg->DUserState1->Visible);
    EXPECT_EQ(ItemExtras.ItemHintOwner, 1);
    EXPECT_EQ(UserStateView.Info.UserName, "Aldric");
}

}  // namespace
}  // namespace vq::test
