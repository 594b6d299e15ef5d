// Drawing NPCs on the software device from generated libraries in which every picture is a block in
// a colour of its own: an NPC drawn by its effect layer alone, the looping code overlays, and the head
// mark above the cell.
#include <gtest/gtest.h>

#include "actors/NpcActor.h"
#include "support/ColourPictureFixture.h"

using namespace vq;

namespace {

enum Mark { kNpcPictures = 1, kMarks, kMagic };
constexpr int32_t Npc(int32_t appearance) { return 50 | appearance << 16; }

class NpcActorDrawTest : public test::ColourPictureFixture {
protected:
    void SetUp() override {
        ColourPictureFixture::SetUp();
        WriteLibrary("Data/Npc.qil", kNpcPictures, 4420, 8, 8, -4, -20);
        WriteLibrary("Vq/Npc.qil", kMarks, 40, 6, 6, 0, 0);
        WriteLibrary("Data/Magic.qil", kMagic, 200, 6, 6, -3, -50);
        OpenLibraries();
    }
    TNpcActor& Standing(int32_t appearance) {
        auto* npc = dynamic_cast<TNpcActor*>(&Add(1, 10, 10, Npc(appearance), 0));
        EXPECT_NE(npc, nullptr);
        npc->QueueMsg(10, 10, 10, 0, Npc(appearance), 0, {}, 0);
        npc->HandleQueuedMsgs();
        npc->Run();
        return *npc;
    }
    void Step(TNpcActor& npc, uint32_t ms) {
        clock_.Advance(ms);
        npc.Run();
    }
};

}  // namespace

TEST_F(NpcActorDrawTest, Appearance44ShowsNoBodyOnlyItsEffectPicturesMoved) {
    TNpcActor& npc = Standing(44);
    npc.LoadSurface();
    EXPECT_EQ(npc.BodySurface, nullptr);
    auto frame = Frame([&] {
        npc.DrawChr(200, 300, false, true);
        npc.DrawEff(200, 300);
    });
    // The picture's offsets (-4, -20) moved by (7, 12).
    EXPECT_EQ(At(frame, 200 + 3, 300 - 8), (Picture{kNpcPictures, 2640}));
    EXPECT_EQ(At(frame, 200 + 2, 300 - 9), kNone);
    Step(npc, 101);
    frame = Frame([&] { npc.DrawEff(200, 300); });
    EXPECT_EQ(At(frame, 200 + 3, 300 - 8), (Picture{kNpcPictures, 2641})) << "the next picture after 100 ms";
}

TEST_F(NpcActorDrawTest, CodeOverlaysLoopTheirPicturesAndTheHeadMarkStepsAboveTheCell) {
    TNpcActor& npc = Standing(1);
    npc.Overlay1On = true;
    npc.Overlay1Code = 27 * 1000000 + 120 * 100 + 8;  // pictures 120..127 of library 27 (Data\Magic)
    npc.Overlay2On = true;
    npc.Overlay2Code = 100000000 + 3;  // never drawn
    npc.Overlay1Tick = npc.Overlay2Tick = clock_.NowMs();
    npc.SetHeadMark(0, 30, 4);
    std::vector<int> overlays, marks;
    for (int i = 0; i < 9; ++i) {
        const auto frame = Frame([&] { npc.DrawChr(200, 300, false, true); });
        overlays.push_back(At(frame, 200, 300 - 48).second);
        marks.push_back(At(frame, 200 + 10, 300 - 95).second);
        clock_.Advance(121);
    }
    // Each overlay shows its frame, then steps when more than 120 ms passed.
    EXPECT_EQ(overlays, (std::vector<int>{120, 120, 121, 122, 123, 124, 125, 126, 127}));
    EXPECT_EQ(marks, (std::vector<int>{30, 31, 32, 33, 30, 31, 32, 33, 30}));
    EXPECT_EQ(npc.Overlay2Frame, 8 % 3) << "the undrawn overlay still counts its frames";

    npc.SetHeadMark(TNpcActor::kMarkOff, 0, 0);
    EXPECT_EQ(At(Frame([&] { npc.DrawChr(200, 300, false, true); }), 200 + 10, 300 - 95), kNone);
}
