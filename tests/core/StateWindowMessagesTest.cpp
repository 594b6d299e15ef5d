// The messages of the small state windows through the decoder: another character's state record
// (whole, short, with overlong length bytes), the revive window and the progress window.
#include <gtest/gtest.h>

#include <string>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "platform/bytes/LittleEndian.h"
#include "support/DialogFormScope.h"
#include "support/TestActorIds.h"
#include "world/MShareUserState.h"
#include "world/MShareWorld.h"

using namespace vq;

namespace {

using vq::test::kPlayer;
// Slot n's item starts at 56 + n * 88, so slot 8 starts at 760. Thirteen slots end at 56 + 13 * 88
// = 1200, the length of the full records built below.
constexpr size_t kItemsAt = 56, kItemSize = 88;

class StateWindowMessagesTest : public test::MainFormGate {
protected:
    // Message 50 has to come first, because it puts the form into play. The three names are then
    // set by hand, and item numbers in a record count from 1: number 1 is StdItemTable[0], "Robe",
    // and 0 marks an empty slot.
    TfrmMain& InPlay() {
        TfrmMain& form = MakeForm({}, 0);
        form.DecodePacket(test::Payload({50, kPlayer, 10, 10, 4}, test::Record({0, 0, 1, 0})));
        ItemTables.StdItemTable.resize(3);
        ItemTables.StdItemTable[0].SetName("Robe");
        ItemTables.StdItemTable[1].SetName("Blade");
        ItemTables.StdItemTable[2].SetName("Band");
        return form;
    }

    // A length byte and text written into a record at `at`.
    static void PutShort(std::string& record, size_t at, uint8_t length, const std::string& text) {
        // The length byte is given apart from the text, so a test can claim more bytes than it
        // writes. The record must already reach past the text: the replace swaps equal counts of
        // bytes and then leaves the record's size as it was.
        record[at] = char(length);
        record.replace(at + 1, text.size(), text);
    }
    static void PutItem(std::string& record, size_t slot, int32_t serial, uint16_t stdIndex, uint16_t durability) {
        const size_t at = kItemsAt + slot * kItemSize;
        bytes::StoreI32(reinterpret_cast<uint8_t*>(&record[at]), serial);
        bytes::StoreU16(reinterpret_cast<uint8_t*>(&record[at + 4]), stdIndex);
        bytes::StoreU16(reinterpret_cast<uint8_t*>(&record[at + 6]), durability);
        // The last of the item's 88 bytes, which comes back as BindFlags() == 5.
        record[at + 87] = 5;
    }
};

TEST_F(StateWindowMessagesTest, AStateRecordShowsTheView) {
    test::DialogFormScope dialogs;
    TfrmMain& form = InPlay();
    std::string record(1200, '\0');
    record[0] = 1;     // male body
    record[2] = 45;    // hair code
    PutShort(record, 4, 6, "Aldric");
    record[20] = 0x45;
    PutShort(record, 24, 7, "Wardens");
    PutShort(record, 39, 7, "Captain");
    PutItem(record, 0, 101, 1, 5000);
    PutItem(record, 1, 102, 2, 7000);
    PutItem(record, 8, 103, 3, 900);
    // Only the low byte of 0x0201 picks the view, so 1 is expected and the 2 above it must not
    // leak into ViewKind.
    form.DecodePacket(test::Payload({751, 0x0201}, record));

    ASSERT_TRUE(dialogs.dlg.DUserState1->Visible);
    const TUserStateInfo& info = UserStateView.Info;
    EXPECT_EQ(UserStateView.ViewKind, 1) << "the low byte of Recog";
    EXPECT_EQ(info.UserName, "Aldric");
    EXPECT_EQ(info.NameColor, form.PaletteColorBGR(0x45)) << "the palette index becomes its colour";
    EXPECT_EQ(info.GuildName, "Wardens");
    EXPECT_EQ(info.GuildRankName, "Captain");
    EXPECT_EQ(info.BodyKind(), 0);
    EXPECT_EQ(info.Hair(), 45);
    EXPECT_EQ(info.StdIndex(0), 1);
    EXPECT_EQ(info.StdIndex(1), 2);
    EXPECT_EQ(info.StdIndex(8), 3);
    EXPECT_EQ(info.StdIndex(4), 0);
    TClientItem band;
    ASSERT_TRUE(info.SlotItem(8, band));
    EXPECT_EQ(band.Std.Name(), "Band");
    EXPECT_EQ(band.Serial(), 103);
    EXPECT_EQ(band.Durability(), 900);
    EXPECT_EQ(band.BindFlags(), 5);
    EXPECT_FALSE(info.SlotItem(4, band)) << "an empty slot has no item";
    // One name for each of the 13 slots, with empty strings holding the places of empty slots, so
    // "Band" stands at index 8.
    EXPECT_EQ(UserStateEquipmentNames(),
              (std::vector<std::string>{"Robe", "Blade", "", "", "", "", "", "", "Band", "", "", "", ""}));

    // A new record replaces the one shown at once.
    record[20] = 0;
    // The shorter name leaves the "ic" of "Aldric" behind in the field. The length byte 4 alone
    // must end the name, or it would read "Brynic".
    PutShort(record, 4, 4, "Bryn");
    form.DecodePacket(test::Payload({751, 0}, record));
    EXPECT_EQ(UserStateView.Info.UserName, "Bryn");
    EXPECT_EQ(UserStateView.ViewKind, 0);
}

TEST_F(StateWindowMessagesTest, ShortBodiesAndOverlongLengthsStayInsideTheirFields) {
    test::DialogFormScope dialogs;
    TfrmMain& form = InPlay();
    std::string record(1200, 'x');
    // Each length is cut to its own field. The name's 15 bytes end at 19, just before the colour
    // byte at 20; the guild's 14 end at 38, before the rank's length byte; the rank's 16 end at
    // 55, before the first item.
    record[4] = char(200);   // the name field holds 15 bytes
    record[24] = char(255);  // the guild field 14
    record[39] = char(99);   // the rank field 16
    // The number 9999 is far past the three table entries, so every slot must read as empty rather
    // than index outside the table.
    for (size_t slot = 0; slot < 13; ++slot) PutItem(record, slot, 0, 9999, 0);
    form.DecodePacket(test::Payload({751, 0}, record));
    const TUserStateInfo& info = UserStateView.Info;
    EXPECT_EQ(info.UserName, std::string(15, 'x'));
    EXPECT_EQ(info.GuildName, std::string(14, 'x'));
    EXPECT_EQ(info.GuildRankName, std::string(16, 'x'));
    TClientItem item;
    EXPECT_FALSE(info.SlotItem(3, item)) << "a number beyond the item list names no item";
    EXPECT_EQ(UserStateEquipmentNames(), std::vector<std::string>(13, ""));

    // A body of 10 bytes: the rest of the record reads as zeros.
    std::string shortRecord(10, '\0');
    PutShort(shortRecord, 4, 5, "Ca");  // the length says 5, the body ends after 5 bytes of field
    form.DecodePacket(test::Payload({751, 2}, shortRecord));
    EXPECT_TRUE(dialogs.dlg.DUserState1->Visible);
    // The length is still honoured when the body runs out, so the name has five bytes: two letters
    // and three zeros. The explicit count is needed because a plain literal would stop at the
    // first zero.
    EXPECT_EQ(UserStateView.Info.UserName, std::string("Ca\0\0\0", 5));
    EXPECT_EQ(UserStateView.Info.GuildName, "");
    EXPECT_EQ(UserStateView.Info.StdIndex(0), 0);
    EXPECT_EQ(UserStateView.ViewKind, 2);
}

TEST_F(StateWindowMessagesTest, TheReviveAndProgressWindowsOpenAndClose) {
    test::DialogFormScope dialogs;
    TfrmMain& form = InPlay();
    form.DecodePacket(test::Payload({6047}));
    EXPECT_TRUE(dialogs.dlg.DWinRealive->Visible);

    // A value other than 0 is set beforehand, so the later check proves that opening the window
    // resets the state.
    WorldInfo.StoneWindowState = 40;
    form.DecodePacket(test::PlainPayload({6065, 1}, "digging"));
    EXPECT_TRUE(dialogs.dlg.DWinStone->Visible);
    EXPECT_EQ(WorldInfo.StoneText, "digging") << "the body as it came";
    EXPECT_EQ(WorldInfo.StoneWindowState, 0);
    // A long text is kept to 256 bytes, never half a character.
    std::string longText(255, 'a');
    // Four characters of two bytes each bring the text to 263 bytes. A plain cut at 256 would keep
    // the first byte of the first character, so the text ends at 255 instead.
    longText += GbkText(u8"石头石头");
    form.DecodePacket(test::PlainPayload({6065, 1}, longText));
    EXPECT_EQ(WorldInfo.StoneText, std::string(255, 'a'));
    // The state is set again because closing, with 0 in place of 1, must reset it as opening does.
    WorldInfo.StoneWindowState = 40;
    form.DecodePacket(test::PlainPayload({6065, 0}, ""));
    EXPECT_FALSE(dialogs.dlg.DWinStone->Visible);
    EXPECT_EQ(WorldInfo.StoneWindowState, 0);
}

}  // namespace
