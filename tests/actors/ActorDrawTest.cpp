// Drawing creatures on the software device from generated image libraries: the body picture of the
// current frame at its offsets and shift, the casting animation, attached animations, the HP-change
// number, and a golden picture of a few creatures together. Every picture is a small block in a
// colour of its own, so that a pixel tells which picture was drawn there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/Actor.h"
#include "actors/ActorFrames.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "support/SoftwareDrawFixture.h"
#include "support/TempFolder.h"
#include "world/ImageLibraries.h"

using namespace vq;

namespace {

constexpr int kBodyW = 16, kBodyH = 24;
// Bodies hang from their offsets: 8 left of the cell point and 30 above it.
constexpr int16_t kBodyX = -8, kBodyY = -30;
constexpr int kMonsterPictures = 1500;
constexpr int32_t kMonster = 11 | 21 << 16;  // a plain creature; Data\Mon3, first frame 360

uint32_t ColourOf(int library, int index) {
    const uint32_t h = uint32_t(library * 7919 + index + 1) * 2654435761u;
    return 0xFF000000u | ((h >> 8) & 0xFFFFFFu) | 0x00404040u;
}

class ActorDrawTest : public test::SoftwareDrawFixture {
protected:
    void SetUp() override {
        SoftwareDrawFixture::SetUp();
        previousFolder = fs::GameFolder();
        fs::SetGameFolder(folder.Path().string());

        WriteLibrary("Data/Mon3.qil", 0, kMonsterPictures, kBodyW, kBodyH, kBodyX, kBodyY);
        WriteLibrary("Data/Magic.qil", 1, 300, 10, 10, -5, -40);
        WriteLibrary("Vq/Fenmolai.qil", 2, 60, 6, 8, 0, 0);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
    }
    void TearDown() override {
        FreeImageLibraries();
        fs::SetGameFolder(previousFolder);
        SoftwareDrawFixture::TearDown();
    }

    void WriteLibrary(const std::string& path, int library, int count, int w, int h, int16_t ox, int16_t oy) {
        tools::FixturePictures pictures(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            pictures[size_t(i)] = tools::FixturePicture{w, h, ox, oy, std::vector<uint32_t>(size_t(w * h), ColourOf(library, i))};
            byColour[ColourOf(library, i)] = {library, i};
        }
        const auto files = tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((folder.Path() / path).string(), files));
    }

    // Which picture (library, index) is drawn at the pixel; {-1, -1} for none.
    std::pair<int, int> At(const std::vector<uint32_t>& frame, int x, int y) const {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return {-1, -1};
        const auto it = byColour.find(frame[size_t(y) * kW + size_t(x)] | 0xFF000000u);
        return it == byColour.end() ? std::pair{-1, -1} : it->second;
    }
    // A monster standing at rest on (x, y) facing `dir`, its idle frame loaded.
    TActor& Monster(int32_t id, int32_t x, int32_t y, uint8_t dir, int32_t feature = kMonster) {
        TActor& a = Add(id, x, y, feature, dir);
        a.QueueMsg(kActTurn, x, y, dir, feature, 0, {}, 0);
        a.HandleQueuedMsgs();
        a.EndAction();
        clock_.Advance(1);
        a.ActionEndTick = clock_.NowMs() - 1000;
        a.IdleTick = clock_.NowMs();
        a.Run();
        return a;
    }

    test::TempFolder folder;
    std::string previousFolder;
    std::unordered_map<uint32_t, std::pair<int, int>> byColour;
};

}  // namespace

TEST_F(ActorDrawTest, TheBodyOfTheCurrentFrameIsDrawnAtItsOffsetsAndShift) {
    TActor& a = Monster(1, 10, 10, 2);
    EXPECT_EQ(a.CurrentFrame, 20) << "the stand frame of direction 2";
    ASSERT_NE(a.BodySurface, nullptr);
    EXPECT_EQ(a.BodyPX, kBodyX);
    EXPECT_EQ(a.BodyPY, kBodyY);
    auto frame = Frame([&] { a.DrawChr(200, 300, false, true); });
    EXPECT_EQ(At(frame, 200 + kBodyX + 1, 300 + kBodyY + 1), (std::pair{0, 360 + 20}));
    EXPECT_EQ(At(frame, 200 + kBodyX - 1, 300 + kBodyY + 1), (std::pair{-1, -1}));

    // Frames played backwards pick their pictures from the other end; the shift moves the body.
    a.StartFrame = 20;
    a.EndFrame = 23;
    a.CurrentFrame = 21;
    a.ReverseFrames = true;
    a.LoadSurface();
    a.ShiftX = 5;
    a.ShiftY = -3;
    frame = Frame([&] { a.DrawChr(200, 300, false, true); });
    EXPECT_EQ(At(frame, 200 + kBodyX + 5, 300 + kBodyY - 3), (std::pair{0, 360 + 22}));

    // Nothing is drawn facing a direction above 7, nor for an appearance without a library.
    a.Dir = 8;
    EXPECT_EQ(At(Frame([&] { a.DrawChr(200, 300, false, true); }), 200 + kBodyX + 5, 300 + kBodyY - 3),
              (std::pair{-1, -1}));
    TActor& missing = Monster(2, 12, 10, 2, 11 | 905 << 16);
    EXPECT_EQ(missing.BodySurface, nullptr);
}

TEST_F(ActorDrawTest, CastingAttachedAnimationsAndTheHpNumber) {
    TActor& a = Monster(1, 10, 10, 4);
    a.Casting = true;
    a.CurSpell.EffectNum = 2;  // Data\Magic from picture 200
    a.SpellFrame = 3;
    a.AttachedAnims.push_back(TAttachedAnim{0, 0, 27, 100, 101, 0, 30, 0, clock_.NowMs()});
    Actors.PlayerActor = &a;
    a.Option.ShowBlood = 1;
    a.HpChange = -150;
    a.HpChangeShown = true;
    a.HpChangeStart = a.HpChangeStepTick = clock_.NowMs();
    a.SayX = 400;
    a.SayY = 100;
    auto frame = Frame([&] { a.DrawChr(200, 300, false, true); });
    EXPECT_EQ(At(frame, 200 - 5, 300 - 40), (std::pair{1, 203})) << "the spell's picture of the spell frame";
    EXPECT_EQ(At(frame, 200 + 30, 300), (std::pair{1, 100})) << "the attached animation at its offset";
    // Damage above 100: digit set 34, the sign 10 px up, the digits 15 px up, 8 px apart.
    EXPECT_EQ(At(frame, 400 - 3 - 13, 100 - 10), (std::pair{2, 44}));
    EXPECT_EQ(At(frame, 400 + 8 - 3 - 13, 100 - 15), (std::pair{2, 35}));
    EXPECT_EQ(At(frame, 400 + 24 - 3 - 13, 100 - 15), (std::pair{2, 34}));

    // The attached animation steps every 120 ms after it is drawn, and goes after its repeats.
    clock_.Advance(121);
    Frame([&] { a.DrawChr(200, 300, false, true); });
    frame = Frame([&] { a.DrawChr(200, 300, false, true); });
    EXPECT_EQ(At(frame, 200 + 30, 300), (std::pair{1, 101}));
    clock_.Advance(121);
    Frame([&] { a.DrawChr(200, 300, false, true); });
    EXPECT_TRUE(a.AttachedAnims.empty());
}

TEST_F(ActorDrawTest, SaidTextsAreCutIntoFiveLinesOfAtMost150Pixels) {
    TActor& a = Add(1, 10, 10, kMonster);
    a.SplitSayText("hello");
    EXPECT_EQ(a.SayLineCount, 1);
    EXPECT_EQ(a.SayLines[0], "hello");
    EXPECT_GT(a.SayLineWidths[0], 0);

    a.SplitSayText(std::string(1000, 'w'));
    EXPECT_EQ(a.SayLineCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_GT(a.SayLineWidths[size_t(i)], 150);

    // Double-byte characters stay whole.
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += GbkText(u8"字");
    a.SplitSayText(chinese);
    EXPECT_GE(a.SayLineCount, 2);
    EXPECT_EQ(a.SayLines[0].size() % 2, 0u);
}

// Monsters standing, mid-walk, highlighted, tinted by their state, casting and with an attached
// animation. When the drawing changes on purpose, run the test with VQ_WRITE_GOLDEN=1 and look at
// tests/actors/golden/creatures.png before committing it.
TEST_F(ActorDrawTest, CreaturesMatchTheGoldenPicture) {
    std::vector<TActor*> creatures;
    for (uint8_t dir = 0; dir < 8; ++dir) creatures.push_back(&Monster(dir + 1, 4 + 2 * dir, 6, dir));
    TActor& walker = Monster(20, 6, 9, 2);
    walker.QueueMsg(kActWalk, 7, 9, 2, kMonster, 0, {}, 0);
    walker.HandleQueuedMsgs();
    for (int i = 0; i < 2; ++i) walker.MoveStep(0);
    TActor& focused = Monster(21, 10, 9, 4);
    Actors.FocusedActor = &focused;
    TActor& stoned = Monster(22, 12, 9, 4);
    stoned.State = int32_t(1u << 31);
    TActor& caster = Monster(23, 14, 9, 4);
    caster.Casting = true;
    caster.CurSpell.EffectNum = 2;
    caster.SpellFrame = 5;
    caster.AttachedAnims.push_back(TAttachedAnim{0, 0, 27, 150, 160, 2, -20, 10, clock_.NowMs()});
    for (TActor* a : {&walker, &focused, &stoned, &caster}) creatures.push_back(a);

    std::vector<uint32_t> frame = Frame([&] {
        for (TActor* a : creatures) a->DrawChr(a->DisplayX * 48 - 100, a->DisplayY * 32 - 50, false, true);
    });
    test::ExpectMatchesGolden(frame, kW, kH, test::GoldenFile("actors", "creatures.png"));
}
