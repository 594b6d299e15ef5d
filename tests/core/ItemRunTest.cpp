// One item's way through the real decoder against the fake gates: picked up from the ground, into the
// bag, carried with the mouse, put on with the equip request and its answer, and described by the item
// hint, drawn by the form's own engine. When the drawing changes on purpose, run the test with
// VQ_WRITE_GOLDEN=1 and look at tests/core/golden/item_run_hint.png before committing it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "core/ClMainItems.h"
#include "dialogs/FState.h"
#include "engine/EngImpl.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/StdItemFile.h"
#include "support/DialogFormScope.h"
#include "support/GoldenPicture.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

using namespace vq;
using vq::test::FakeGate;

namespace {

class ItemRunTest : public test::MainFormGate {
protected:
    void TearDown() override {
        MainFormGate::TearDown();
        engine::TEngImpl::SetBassLibraryName("");
    }

    // The item hint box's corner and edge pictures in "Vq\GamePlan": small squares with a light rim.
    void WriteHintFramePictures() {
        constexpr int kFirst = 176, kLast = 184, kSize = 12;
        tools::FixturePictures pictures(kLast + 1);
        tools::FixturePicture square{kSize, kSize, 0, 0, std::vector<uint32_t>(size_t(kSize) * kSize, 0xFF806030)};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool rim = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
                if (rim) square.argb[size_t(y * kSize + x)] = 0xFFE0C080;
            }
        for (int i = kFirst; i <= kLast; ++i) pictures[size_t(i)] = square;
        const tools::LibraryFiles files = tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((folder_.Path() / "Vq/GamePlan.qil").string(), files));
    }

    // Starts the form's engine as the program does when the form shows, with the libraries the
    // start-up loader opens: the hint measures its lines with the engine's font.
    static void StartDrawing(TfrmMain& form) {
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        form.FormShow();
        OpenImageLibraries();
    }

    // The item hint box alone on a plain frame.
    static std::vector<uint32_t> DrawItemHint(TfrmMain& form) {
        engine::TEngImpl* engine = engine::TEngImpl::Instance();
        if (!engine || !engine->Gfx_BeginScene(nullptr)) return {};
        engine->Gfx_ClearTarget(0xFF203040);
        form.DrawScreen().DrawItemHintBox();
        engine->Gfx_FinishScene();
        const uint32_t* pixels = engine->Device()->BackBuffer();
        return {pixels, pixels + size_t(800) * 600};
    }

    // The 88-byte item message of standard item `index` with its serial and durabilities.
    static std::string ItemRecord(uint16_t index, int32_t serial, uint16_t durability, uint16_t maxDurability) {
        std::array<uint8_t, kItemRecordSize> r{};
        for (int i = 0; i < 4; ++i) r[size_t(i)] = static_cast<uint8_t>(static_cast<uint32_t>(serial) >> (8 * i));
        r[4] = static_cast<uint8_t>(index);
        r[5] = static_cast<uint8_t>(index >> 8);
        r[6] = static_cast<uint8_t>(durability);
        r[7] = static_cast<uint8_t>(durability >> 8);
        r[8] = static_cast<uint8_t>(maxDurability);
        r[9] = static_cast<uint8_t>(maxDurability >> 8);
        return std::string(r.begin(), r.end());
    }
};

TEST_F(ItemRunTest, APickedUpSwordArrivesInTheBagIsCarriedPutOnAndDescribed) {
    // A generated standard list: line 1 a sword (kind 5, shape 3, weight 9, picture 40, attack 2-6).
    tools::StdItemNumbers sword{};
    sword[0] = 5;
    sword[1] = 3;
    sword[2] = 9;
    sword[6] = 40;
    sword[10] = 2;
    sword[11] = 6;
    const std::string name = GbkText(u8"木剑");
    folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, name, sword) + "\r\n");
    WriteHintFramePictures();
    test::DialogFormScope dialogs;
    TfrmMain& form = EnterGameGate();
    ASSERT_EQ(Conn.ConnStage, ConnectionStage::GameGate);
    TActor player;
    player.CellX = 10;
    player.CellY = 12;
    player.UserName = "Hero";
    Actors.PlayerActor = &player;

    // Picked up from the player's cell: request 1001, the server's 200 puts it in the bag.
    test::FakeRequest pickUp;
    pickUp.ident = 1001;
    pickUp.param = 10;
    pickUp.tag = 12;
    gate_.Run(FakeGate::Game, {test::ExpectRequest(pickUp), test::SendMessage(Header(200), ItemRecord(1, 4711, 3000, 4000))});
    form.ItemsArea().SendPickUp(player.CellX, player.CellY);
    ASSERT_TRUE(Pump([&] { return gate_.Done() && !ItemTables.BagSlots[6].IsEmpty(); }));
    const TClientItem arrived = ItemTables.BagSlots[6];
    EXPECT_EQ(arrived.Std.Name(), name);
    EXPECT_EQ(arrived.Std.Kind(), 5);
    EXPECT_EQ(arrived.Std.Shape(), 3);
    EXPECT_EQ(arrived.Std.Weight(), 9);
    EXPECT_EQ(arrived.Std.Picture(), 40);
    EXPECT_EQ(arrived.Serial(), 4711);
    EXPECT_EQ(arrived.Durability(), 3000);
    EXPECT_EQ(arrived.MaxDurability(), 4000);

    // Carried with the mouse out of its bag slot, then put on by its kind: request 1003 names the
    // weapon slot, and the server's 615 puts it there.
    ItemTables.CarriedItem = {6, arrived};
    ItemTables.CarriedItemActive = true;
    ItemTables.BagSlots[6] = TClientItem{};
    test::FakeRequest equip;
    equip.ident = 1003;
    equip.recog = 4711;
    equip.param = 1;
    equip.body = name;
    gate_.Run(FakeGate::Game, {test::ExpectRequest(equip), test::SendMessage(Header(615, 0x01020304))});
    dialogs.dlg.EquipCarriedItem(1, -1);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    ASSERT_TRUE(Pump([&] { return gate_.Done() && !ItemTables.EquipSlots[1].IsEmpty(); }));
    EXPECT_EQ(ItemTables.EquipSlots[1].Serial(), 4711);
    EXPECT_EQ(ItemWaits.EquipPendingFlag, 0);
    EXPECT_TRUE(ItemWaits.PendingEquipItem.Item.IsEmpty());
    EXPECT_TRUE(ItemTables.BagSlots[6].IsEmpty());

    // The item hint of the put-on sword finds the sword's set in the set list.
    StartDrawing(form);
    Slots.HoverItem = ItemTables.EquipSlots[1];
    TDrawScreen& screen = form.DrawScreen();
    screen.SetSetList({"Other|2|Hat|Cap", "Wood|2|" + name + "|Shield"});
    screen.ShowItemHintBox(100, 100, name, 0, false, true, "", "");
    EXPECT_EQ(screen.Hints().MainLines, (std::vector<std::string>{name}));
    EXPECT_EQ(screen.Hints().SetLines, (std::vector<std::string>{"Wood", "2", name, "Shield"}));
    EXPECT_TRUE(gate_.Failures().empty());
    // Drawn: the sword's name in its box, its set beside it with the worn piece in green.
    const std::vector<uint32_t> frame = DrawItemHint(form);
    ASSERT_EQ(frame.size(), size_t(800) * 600);
    test::ExpectMatchesGolden(frame, 800, 600, test::GoldenFile("core", "item_run_hint.png"));
}

}  // namespace
