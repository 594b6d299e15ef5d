// The character window's pictures: the equipment page with a figure, slot items and a panel of
// values, and the magic page with keys, levels and training, both drawn from generated libraries and
// compared with golden pictures. When the drawing changes on purpose, run with VQ_WRITE_GOLDEN=1 and
// look at tests/dialogs/golden/charwin_*.png before committing them.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngImpl.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"

namespace vq::test {
namespace {

// Paints the character window's two pages from small framed pictures made in SetUp, so the result
// depends on no game data. SetUp hands over the libraries, lays out the dialogs over them and
// points the global player at the fixture's own actor; TearDown undoes this in the reverse
// direction. Each test then fills the global item or magic tables, opens its page through the
// bottom bar and compares the painted window with a stored picture. The tables have to be filled
// before the page is opened and painted.
class CharWindowDrawTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The skin is written again with the window's pictures: the box's own copy goes first.
        dlg->MessageBox().Libs = {};
        skin.reset();
        tools::FixturePictures plan(280);
        plan[272] = Framed(300, 320, 0xFF283040, 0xFFC0A060);  // the male equipment page
        plan[274] = Framed(230, 290, 0xFF302828, 0xFFC0A060);  // the magic page
        // Each frame gets its own fill so that a mixed-up index shows: 248 is 0xFF202000 and 254
        // is 0xFFE0E000. At 255 the product is 0x1010000, whose top bit falls into the alpha that
        // is already full, leaving 0xFF010000.
        for (int i = 248; i < 256; ++i) plan[size_t(i)] = Framed(14, 14, 0xFF000000u | uint32_t(0x202000 * (i - 247)), 0xFFFFFFFF);
        // Pictures 10 to 14 are the numbers the equipment test passes to Worn; the offsets given
        // to the first three place them on the figure.
        tools::FixturePictures states(20);
        states[10] = Offset(Framed(44, 96, 0xFF6040A0, 0xFFE0E0E0), 50, 40);  // dress
        states[11] = Offset(Framed(24, 18, 0xFFA0A0A0, 0xFFFFFFFF), 60, 24);  // helmet
        states[12] = Offset(Framed(18, 70, 0xFFC0C0D0, 0xFF404040), 6, 4);    // weapon
        states[13] = Framed(20, 20, 0xFF20A0A0, 0xFFFFFFFF);                  // necklace
        states[14] = Framed(14, 14, 0xFFE0C020, 0xFFFFFFFF);                  // ring
        tools::FixturePictures prguse(113);
        prguse[111] = Framed(24, 10, 0xFF404080, 0xFFFFFFFF);
        prguse[112] = Framed(24, 10, 0xFF408040, 0xFFFFFFFF);
        tools::FixturePictures prguse2(266);
        for (int i = 260; i < 266; ++i) prguse2[size_t(i)] = Framed(76, 76, 0xFF102010, 0xFF20A020);
        tools::FixturePictures icons(12);
        // The greys run from 0x151515 for icon 0 to 0xFCFCFC for icon 11, so the product never
        // reaches the alpha byte.
        for (int i = 0; i < 12; ++i) icons[size_t(i)] = Framed(32, 32, 0xFF000000u | uint32_t(0x151515 * (i + 1)), 0xFFFFFFFF);
        OpenLibrary("Vq/V-GamePlan.qil", plan);
        OpenLibrary("Vq/Data/StateItem.qil", states);
        OpenLibrary("Data/Prguse.qil", prguse);
        OpenLibrary("Data/Prguse2.qil", prguse2);
        OpenLibrary("Data/MagIcon.qil", icons);
        // The libraries are created and opened only after their pictures are in place, and the
        // layout comes last because it works on the opened libraries.
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        UiLevel = 30;

        // The ability values set below all differ from each other, so one drawn in another's place
        // changes the picture.
        player.Sex = 0;
        player.UserName = "Aldric";
        player.NameColor = 0x0000FFFF;
        TActorAbility& a = player.Abil;
        a.DC = {12, 30};
        a.MC = {0, 4};
        a.SC = {2, 7};
        a.AC = {10, 18};
        a.MAC = {3, 9};
        a.HP = 420;
        a.MaxHP = 500;
        a.MP = 80;
        a.MaxMP = 120;
        a.WearWeight = 31;
        a.MaxWearWeight = 40;
        Actors.PlayerActor = &player;
    }
    // The global pointer is cleared because the actor it names is a member and goes with the
    // fixture; UiLevel is global too and would carry over into the next test.
    void TearDown() override {
        UiLevel = 0;
        Actors.PlayerActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // The picture number serves as the serial too, which gives each worn item a different serial
    // that is not zero.
    static TClientItem Worn(const std::string& name, uint16_t picture) {
        TClientItem item;
        item.Std.SetName(name);
        item.Std.SetPicture(picture);
        item.SetSerial(picture);
        return item;
    }
    // Builds the magic as the byte record that FromBytes reads. Only the low byte of the id is
    // written, so ids stay below 256, and the name has to fit its field, as its length is not
    // checked. The training maximum goes to the entry of the current level: level 2 writes 900 at
    // kTrainingMaxAt + 8. There are entries for levels 0 to 3 only, so a higher level writes none.
    static TClientMagic Magic(uint16_t id, const std::string& name, uint8_t key, uint8_t level, int32_t training,
                              uint8_t icon, int32_t maxAtLevel) {
        std::array<uint8_t, TClientMagic::kSize> bytes{};
        bytes[0] = key;
        bytes[1] = level;
        bytes::StoreI32(&bytes[4], training);
        bytes[8] = uint8_t(id);
        bytes[10] = uint8_t(name.size());
        std::copy(name.begin(), name.end(), bytes.begin() + 11);
        bytes[TClientMagic::kIconAt] = icon;
        if (level < 4) bytes::StoreI32(&bytes[TClientMagic::kTrainingMaxAt + 4 * level], maxAtLevel);
        return TClientMagic::FromBytes(bytes);
    }

    TActor player;
};

TEST_F(CharWindowDrawTest, TheEquipmentPageMatchesTheGoldenPicture) {
    auto& equip = ItemTables.EquipSlots;
    equip[0] = Worn("robe", 10);
    equip[4] = Worn("helm", 11);
    equip[1] = Worn("blade", 12);
    equip[3] = Worn("chain", 13);
    equip[3].Std.SetGlowFlag(1);
    equip[8] = Worn("band", 14);
    Character.GuildName = "Wardens";
    Character.GuildRankName = "Captain";
    player.AbilityValueLow = 3;
    dlg->BottomBar().DMyStateClick();
    ASSERT_TRUE(dlg->DStateWin->Visible);
    ExpectMatchesGolden(PaintWindow(dlg->DStateWin), 800, 600, GoldenFile("dialogs", "charwin_equipment.png"));
}

TEST_F(CharWindowDrawTest, TheMagicPageMatchesTheGoldenPicture) {
    // The four rows differ in what the page has to tell apart: a digit key, a letter key, no key,
    // training under way, no training yet, and a level outside the range.
    MagicLists.MagicList = {
        Magic(3, "Fireball", '1', 2, 350, 1, 900), Magic(7, "Ice Lance", 'E', 1, 40, 2, 200),
        Magic(9, "Warding", '8', 3, 0, 3, 10),     Magic(11, "Stoneskin", 0, 7, 5, 4, 0),
    };
    // The page's picture is 230 by 290, so at 300, 40 it ends at 530, 330, inside the 800 by 600
    // picture that is compared.
    dlg->DWinMagic->UseLibraryImage(ImageLibrary(LibSlot::VGamePlan), 274);
    dlg->DWinMagic->Left = 300;
    dlg->DWinMagic->Top = 40;
    dlg->BottomBar().DMyMagicClick();
    ASSERT_TRUE(dlg->DWinMagic->Visible);
    ExpectMatchesGolden(PaintWindow(dlg->DWinMagic), 800, 600, GoldenFile("dialogs", "charwin_magic.png"));
    EXPECT_EQ(MagicLists.MagicList[3].Level(), 0) << "a level above 4 is kept as 0";
}

}  // namespace
}  // namespace vq::test
