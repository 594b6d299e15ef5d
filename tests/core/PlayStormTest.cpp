// Long sessions and storms through the decoder: creatures coming and going by the hundred thousand
// keep the kept creatures bounded, and a map change to a map still being downloaded keeps the
// player's creature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/ProtocolIds.h"
#include "lib/MapFileWriter.h"
#include "support/TestActorIds.h"
#include "world/MShare.h"
#include "world/MapUnit.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

using vq::test::kPlayer;

class PlayStormTest : public test::MainFormGate {
protected:
    TfrmMain& InPlay(int32_t x = 10, int32_t y = 10) {
        TfrmMain& form = MakeForm({}, 0);
        Enter(form, x, y);
        return form;
    }
    static void Enter(TfrmMain& form, int32_t x, int32_t y) {
        form.DecodePacket(test::Payload({msgid::kEnterPlay, kPlayer, x, y, 4}, test::Record({0, 0, 1, 0})));
    }
    static void Appear(TfrmMain& form, int32_t id, int32_t x, int32_t y) {
        form.DecodePacket(test::Payload({msgid::kTurn, id, x, y, 2}, test::Record({0, 0, 0, 0, 0})));
    }
    static void Leave(TfrmMain& form, int32_t id) { form.DecodePacket(test::Payload({msgid::kDisappear, id})); }
    void Frames(TfrmMain& form, int count) {
        for (int i = 0; i < count; ++i) {
            clock_.Advance(50);
            application_.ProcessMessages();
            form.PlayScene().DrawScene();
        }
    }
    void WriteMap(const std::string& name, int side) {
        ASSERT_TRUE(tools::WriteMapFile((folder_.Path() / "Map" / (name + ".map")).string(), tools::MapFixture(side, side)));
    }
};

}  // namespace

// Creatures that appear and leave are freed once nothing refers to them: the kept count stays flat.
TEST_F(PlayStormTest, AHundredThousandAppearancesKeepTheRemovedCreaturesFew) {
    TfrmMain& form = InPlay();
    TPlayScene& scene = form.PlayScene();
    for (int32_t i = 0; i < 100000; ++i) {
        const int32_t id = 1000 + i;
        Appear(form, id, 12 + i % 5, 10);
        if (i % 1000 == 0) Actors.FocusedActor = scene.FindActorById(id);
        Leave(form, id);
        if (i % 10000 == 0) Frames(form, 1);
    }
    Frames(form, 1);
    EXPECT_EQ(scene.ActorList.size(), 1u);
    EXPECT_LE(scene.RemovedActors.size(), 1u);
    EXPECT_EQ(Actors.PlayerActor, scene.ActorList[0].get());
}

// A storm of creatures keeps at most the bound in the scene, the player's own always among them, the
// farthest going first; each id is still found through the index.
TEST_F(PlayStormTest, FiftyThousandCreaturesKeepTheCountBounded) {
    TfrmMain& form = InPlay(1000, 1000);
    TPlayScene& scene = form.PlayScene();
    for (int32_t i = 0; i < 50000; ++i) {
        // Every creature is farther out than the one before, but the last ones come back close.
        const int32_t d = i < 49500 ? 1 + i % 900 : 1;
        Appear(form, 10 + i, 1000 + d, 1000);
        ASSERT_LE(scene.ActorList.size(), TPlayScene::kMaxActors);
        ASSERT_NE(scene.FindActorById(10 + i), nullptr) << i;
    }
    EXPECT_EQ(scene.ActorList.size(), TPlayScene::kMaxActors);
    EXPECT_TRUE(scene.IsActorInList(Actors.PlayerActor));
    // The close ones of the end are all kept.
    for (int32_t i = 49500; i < 50000; i += 7) EXPECT_NE(scene.FindActorById(10 + i), nullptr) << i;
    for (int32_t i = 0; i < 50000; ++i) Leave(form, 10 + i);
    Frames(form, 1);
    EXPECT_EQ(scene.ActorList.size(), 1u);
    EXPECT_EQ(scene.FindActorById(kPlayer), Actors.PlayerActor);
    EXPECT_EQ(scene.FindActorById(10 + 49999), nullptr);
}

// A map change to a map whose file is still on its way: the player's creature at a cell beyond the
// old map's size is made, and stands and walks once the file has arrived.
TEST_F(PlayStormTest, ThePlayerOfAMapStillDownloadingIsKept) {
    WriteMap("old", 60);
    TfrmMain& form = MakeForm({}, 0);
    std::vector<std::string> asked;
    Map->SetDownloadHooks({[] { return true; }, [&](const std::string& path) { asked.push_back(path); }, [] {}});
    form.DecodePacket(test::Payload({msgid::kNewMap, 0, 10, 10, 0}, "old"));
    Enter(form, 10, 10);
    Frames(form, 2);
    ASSERT_TRUE(Map->FileRead());
    ASSERT_EQ(Map->Width, 60);

    form.DecodePacket(test::Payload({msgid::kNewMap, 0, 150, 150, 0}, "new"));
    Enter(form, 150, 150);
    EXPECT_FALSE(asked.empty()) << "the missing file is asked for";
    TActor* player = form.PlayScene().FindActorById(kPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Actors.PlayerActor, player);
    Frames(form, 2);

    WriteMap("new", 200);
    Frames(form, 2);
    ASSERT_TRUE(Map->FileRead());
    EXPECT_EQ(Map->Width, 200);
    EXPECT_TRUE(form.PlayScene().IsActorInList(player));
    EXPECT_EQ(player->CellX, 150);
    // The player's own walk one cell east.
    ASSERT_TRUE(form.PlayScene().IsCellFree(151, 150));
    player->QueueMsg(msgid::kWalk, 151, 150, 2, 0, 0, {}, 0);
    Frames(form, 20);
    EXPECT_EQ(player->CellX, 151);
    EXPECT_EQ(player->CellY, 150);
}
