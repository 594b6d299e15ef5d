// Extreme header values from a hostile server in play: each field of the messages whose handlers do
// arithmetic on header values or store cells from them, set to the 32-bit limits and -1, goes through
// the decoder and a few frames without undefined behaviour (the sanitizer build aborts on any), and a
// cell out of range changes nothing. In-range values keep their effect.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/ProtocolIds.h"
#include "support/TestActorIds.h"
#include "world/ClEvent.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

using vq::test::kPlayer;
using vq::test::kMonster;
constexpr int32_t kHostileValues[] = {INT32_MAX, INT32_MIN, -1};

// One message with sensible fields for the form in play below and the body it needs.
struct HostileCase {
    const char* name;
    test::MsgFields fields;
    std::string body;
};

const HostileCase kCases[] = {
    {"struck", {msgid::kStruck, kMonster, 5, 10, 4, 0}, test::Record({0, 0, 0, 0})},
    {"health spell", {msgid::kHealthSpell, kMonster, 5, 3, 10, 0}, {}},
    {"health flash", {msgid::kHealthFlash, kMonster, 5, 10, 0, 0}, {}},
    {"new map", {msgid::kNewMap, 0, 20, 21, 0, 0}, "0"},
    {"map change", {msgid::kMapChange, 0, 20, 21, 0, 0}, "0"},
    {"ground item", {msgid::kGroundItemShow, 77, 11, 10, 3, 0}, "Sword/7"},
    {"event", {msgid::kEventShow, 78, 1, 11, 11, 0}, test::Record({0})},
    {"multi-cell move", {msgid::kMultiCellMove, kMonster, 14, 10, 2, 2}, test::Record({0, 0, 0, 0, 0})},
    {"effect animation", {msgid::kEffectAnimation, kMonster, 4, 0, 100, 0}, {}},
    {"monster values", {msgid::kMonsterValues, kMonster, 12, 10, 2, 0}, std::string("\x0B\x00\x0A\x00\x01\x00\x00\x00", 8)},
    {"monster four values", {msgid::kMonsterFourValues, kMonster, 12, 10, 2, 0}, test::Record({11, 10, kPlayer, 0})},
    {"actor effect", {msgid::kActorEffect, kPlayer, 100, 5, 151, 0}, {}},
    {"hole material cleared", {msgid::kHoleMaterialCleared, 2, 0, 0, 0, 0}, {}},
};

int32_t& Field(test::MsgFields& fields, int index) {
    switch (index) {
        case 0: return fields.recog;
        case 1: return fields.param;
        case 2: return fields.tag;
        case 3: return fields.series;
        default: return fields.session;
    }
}

class HostileHeaderTest : public test::MainFormGate {
protected:
    // A form in play: the player at (10,10), a monster at (12,10), a ground item and an event.
    TfrmMain& InPlay() {
        TfrmMain& form = MakeForm({}, 0);
        form.DecodePacket(test::Payload({msgid::kEnterPlay, kPlayer, 10, 10, 4}, test::Record({0, 0, 1, 0})));
        form.DecodePacket(test::Payload({msgid::kMonsterAppear, kMonster, 12, 10, 2}, test::Record({0, 0, 0, 0})));
        form.DecodePacket(test::Payload({msgid::kGroundItemShow, 50, 11, 11, 3}, "Axe/7"));
        form.DecodePacket(test::Payload({msgid::kEventShow, 51, 1, 12, 12}, test::Record({0})));
        return form;
    }

    // The message as the server sends it; a map change waits for its announcement.
    void Send(TfrmMain& form, const test::MsgFields& fields, const std::string& body) {
        if (fields.ident == msgid::kMapChange) form.DecodePacket(test::Payload({msgid::kMapChanging}));
        form.DecodePacket(test::Payload(fields, body));
    }

    // Six seconds of play (a held map change lets go after five): the timers and a frame every 150 ms.
    void Play(TfrmMain& form) {
        for (int i = 0; i < 40; ++i) {
            clock_.Advance(150);
            application_.ProcessMessages();
            form.PlayScene().DrawScene();
        }
    }
};

}  // namespace

// One header field per test entry: the five together take long for one entry.
class HostileHeaderFieldTest : public HostileHeaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(HostileHeaderFieldTest, ExtremeHeaderValuesChangeNothingUndefined) {
    const int field = GetParam();
    for (const HostileCase& c : kCases) {
        for (int32_t value : kHostileValues) {
            SCOPED_TRACE(std::string(c.name) + " field " + std::to_string(field) + " = " + std::to_string(value));
            TfrmMain& form = InPlay();
            test::MsgFields fields = c.fields;
            Field(fields, field) = value;
            Send(form, fields, c.body);
            Play(form);
            ASSERT_NE(Actors.PlayerActor, nullptr);
            // No creature, ground item or event is left at a cell outside the 16-bit range.
            for (const auto& actor : form.PlayScene().ActorList) {
                EXPECT_TRUE(actor->CellX >= 0 && actor->CellX <= 0xFFFF && actor->CellY >= 0 &&
                            actor->CellY <= 0xFFFF)
                    << actor->CellX << "," << actor->CellY;
            }
            for (const auto& item : ItemTables.GroundItems) EXPECT_TRUE(item->x >= 0 && item->x <= 0xFFFF);
            for (const auto& event : EventManager.Events()) EXPECT_TRUE(event->X >= 0 && event->X <= 0xFFFF);
            TearDown();
            SetUp();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, HostileHeaderFieldTest, ::testing::Range(0, 5));

// The same messages with their sensible values keep their effect.
TEST_F(HostileHeaderTest, InRangeValuesKeepTheirEffect) {
    TfrmMain& form = InPlay();
    TActor& monster = *form.PlayScene().FindActorById(kMonster);
    monster.Abil.HP = 8;
    Send(form, kCases[0].fields, kCases[0].body);
    EXPECT_EQ(monster.Abil.HP, 5);
    EXPECT_EQ(monster.Abil.MaxHP, 10);
    Send(form, kCases[2].fields, kCases[2].body);
    EXPECT_TRUE(monster.FlashOn);
    Send(form, kCases[5].fields, kCases[5].body);
    Send(form, kCases[6].fields, kCases[6].body);
    EXPECT_EQ(ItemTables.GroundItems.back()->x, 11);
    EXPECT_NE(EventManager.FindAt(11, 11, 1), nullptr);
    Send(form, kCases[8].fields, kCases[8].body);
    EXPECT_TRUE(monster.LoopFx.Active);
    EXPECT_EQ(monster.LoopFx.Start, 100);
    Send(form, kCases[3].fields, kCases[3].body);
    ASSERT_NE(Actors.PlayerActor, nullptr);
    EXPECT_EQ(Actors.PlayerActor->CellX, 20);
    EXPECT_EQ(Actors.PlayerActor->CellY, 21);
}

// A cell outside the coordinate range changes nothing and is logged once for its kind.
TEST_F(HostileHeaderTest, CellsOutOfRangeAreDroppedAndLoggedOnce) {
    TfrmMain& form = InPlay();
    const size_t items = ItemTables.GroundItems.size();
    const size_t events = EventManager.Events().size();
    for (int32_t x : {-1, 0x10000, INT32_MAX}) {
        form.DecodePacket(test::Payload({msgid::kGroundItemShow, 90 + x % 7, x, 10, 3}, "Axe/7"));
        form.DecodePacket(test::Payload({msgid::kEventShow, 90 + x % 7, 1, x, 10}, test::Record({0})));
        form.DecodePacket(test::Payload({msgid::kNewMap, 0, x, 10, 0}, "0"));
    }
    EXPECT_EQ(ItemTables.GroundItems.size(), items);
    EXPECT_EQ(EventManager.Events().size(), events);
    ASSERT_NE(Actors.PlayerActor, nullptr);
    EXPECT_EQ(Actors.PlayerActor->CellX, 10);
    int logged = 0;
    for (const std::string& line : LogLines()) logged += line.find("outside") != std::string::npos;
    EXPECT_EQ(logged, 3);
}
