// Creature messages from the game gate through the decoder to the creatures of the play screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "lib/GateCodec.h"
#include "world/DrawScrn.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

class CreatureStreamTest : public test::MainFormGate {
protected:
    // A creature message with its 20-byte creature record (feature, state, three values).
    static std::string Creature(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t race,
                                int32_t valueA = 0) {
        std::string record(20, '\0');
        auto put = [&](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
        };
        put(0, race);
        put(8, valueA);
        return tools::GateServerFrame(Header(ident, id, x, y, dir), record);
    }

    // Lets every creature take its queued messages as actions until the one wanted is current.
    static void PlayUntil(TActor& actor, int32_t action) {
        for (int i = 0; i < 10 && actor.Action != action; ++i) {
            actor.EndAction();
            actor.HandleQueuedMsgs();
        }
    }
};

}  // namespace

TEST_F(CreatureStreamTest, TheGatesCreatureMessagesBecomeCreaturesWithActions) {
    TfrmMain& form = MakeForm();
    const std::string stream =
        Creature(50, 1, 20, 20, 4, 0) +                       // the player, a human
        Creature(10, 2, 22, 20, 6, 20) +                      // a monster turns
        Creature(11, 2, 23, 20, 2, 20) +                      // and walks right
        Creature(11, 1, 21, 20, 2, 0) +                       // the player's own walk is its own to predict
        Creature(10, 3, 25, 25, 0, 20) +                      // a second monster
        Creature(34, 3, 25, 25, 0, 20, 1234) +                // dies with an overlay
        Creature(13, 4, 30, 30, 3, 50) +                      // an NPC seen first while running
        Creature(10, 5, 31, 30, 0, 20) +                      // a monster that leaves the view
        tools::GateServerFrame(Header(30, 5, 31, 30)) +
        Creature(14, 2, 23, 20, 2, 0) +                       // the first monster's attack
        Creature(14, 9, 23, 20, 2, 0) +                       // an attack of a creature not in view
        tools::GateServerFrame(Header(20, 2, 23, 20, 2));      // the monster's own action
    gate_.Run(test::FakeGate::Login, {test::SendRaw(stream)});
    ASSERT_TRUE(test::PumpUntil([&] { return gate_.Done() && form.PendingReceiveText() == stream.size(); }));
    ASSERT_TRUE(Pump([&] { return form.PendingReceiveText() == 0; }));

    TPlayScene& scene = form.PlayScene();
    ASSERT_NE(Actors.PlayerActor, nullptr);
    EXPECT_EQ(Actors.PlayerActor, scene.FindActorById(1));
    EXPECT_EQ(form.DrawScreen().CurrentScene(), &scene);
    std::vector<uint32_t> ids;
    for (const auto& actor : scene.ActorList) ids.push_back(actor->RecogId);
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3, 4}));

    struct Expected {
        uint32_t id;
        int32_t x, y, dir;
        int32_t action;  // the first action, then the queue's count behind it
        size_t waiting;
    };
    // The NPC faces three directions only: its direction 3 becomes 0.
    const Expected first[] = {
        {1, 20, 20, 4, 10, 0}, {2, 22, 20, 6, 10, 3}, {3, 25, 25, 0, 10, 1}, {4, 30, 30, 0, 13, 0},
    };
    for (const Expected& e : first) {
        SCOPED_TRACE(e.id);
        TActor& actor = *scene.FindActorById(static_cast<int32_t>(e.id));
        actor.HandleQueuedMsgs();
        EXPECT_EQ(actor.Action, e.action);
        EXPECT_EQ(actor.CellX, e.x);
        EXPECT_EQ(actor.CellY, e.y);
        EXPECT_EQ(actor.Dir, e.dir);
        EXPECT_EQ(actor.QueuedMsgCount(), e.waiting);
    }
    EXPECT_EQ(scene.FindActorById(4)->Race, 50);

    TActor& walker = *scene.FindActorById(2);
    PlayUntil(walker, 11);
    EXPECT_EQ(walker.CellX, 23);
    EXPECT_EQ(walker.Dir, 2);
    PlayUntil(walker, 14);
    EXPECT_EQ(walker.Action, 14);

    TActor& dying = *scene.FindActorById(3);
    EXPECT_TRUE(dying.DeathFxOn);
    EXPECT_EQ(dying.Overlay1Code, 1234);
    PlayUntil(dying, 34);
    EXPECT_TRUE(dying.Dead);
    EXPECT_EQ(scene.ActorList.front().get(), &dying) << "the dead are drawn first";

    std::vector<std::string> idents;
    for (const std::string& line : LogLines()) {
        if (line.rfind("Ident: ", 0) == 0) idents.push_back(line.substr(7));
    }
    EXPECT_TRUE(idents.empty());
}
