// The demo folder's character figures: for each job and sex a statue, the thirteen frames that
// bring it to life, sixteen standing frames, and the light effect of the selection screen.
#include <algorithm>
#include <functional>

#include "lib/DemoCanvas.h"
#include "lib/DemoPictures.h"

namespace vq::tools {
namespace {

constexpr int kFigureW = 140;
constexpr int kFigureH = 320;
constexpr int kEffectW = 160;
constexpr int kEffectH = 200;
constexpr int kAliveFrames = 13;   // statue to life: frames 0..12
constexpr int kStandFrames = 16;
constexpr int kEffectFrames = 16;

constexpr uint32_t kHair = 0xFF663300u;
// The colour each job wears in play: the warrior's tunic, the mage's robe, the taoist's and the fourth job's.
constexpr uint32_t kJobColours[] = {0xFF3366CCu, 0xFF663399u, 0xFF339966u, 0xFF993399u};

using Paint = std::function<uint32_t(uint32_t)>;

uint32_t Grey(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    const uint32_t level = std::min<uint32_t>((r * 30 + g * 59 + b * 11) / 100 + 40, 255);
    return (argb & 0xFF000000u) | level << 16 | level << 8 | level;
}

// One figure; `lift` raises the arms a few pixels, `paint` turns each colour into the one drawn.
FixturePicture Figure(int job, int sex, int lift, const Paint& paint) {
    FixturePicture picture = BlankPicture(kFigureW, kFigureH, kClear);
    const uint32_t robe = kJobColours[std::clamp(job, 0, 3)];
    const int cx = kFigureW / 2;
    if (sex == 1) FillTrapezoid(picture, cx, 34, 120, 52, 64, paint(kHair));  // long hair behind
    // Legs, body, arms and the job's tool.
    FillRect(picture, {cx - 22, 240, 16, 70}, paint(Shade(robe, 50)));
    FillRect(picture, {cx + 6, 240, 16, 70}, paint(Shade(robe, 50)));
    if (sex == 1)
        FillTrapezoid(picture, cx, 76, 262, 46, 112, paint(robe));
    else
        FillTrapezoid(picture, cx, 76, 246, 60, 80, paint(robe));
    FillRect(picture, {cx - 30, 120, 60, 10}, paint(Shade(robe, 60)));  // belt
    const int armY = 84 - lift;
    FillRect(picture, {cx - 50, armY, 16, 90}, paint(robe));
    FillRect(picture, {cx + 34, armY, 16, 90}, paint(robe));
    FillDisc(picture, cx - 42, armY + 94, 8, paint(kSkinTone));
    FillDisc(picture, cx + 42, armY + 94, 8, paint(kSkinTone));
    switch (job) {
        case 0:  // a sword
            FillRect(picture, {cx + 39, armY + 10, 6, 84}, paint(0xFFCCCCCCu));
            FillRect(picture, {cx + 30, armY + 90, 24, 6}, paint(0xFF996633u));
            break;
        case 1:  // a staff with an orb
            FillRect(picture, {cx + 40, armY - 20, 5, 190}, paint(0xFF996633u));
            FillDisc(picture, cx + 42, armY - 26, 10, paint(0xFF66CCFFu));
            break;
        case 2:  // a talisman
            FillRect(picture, {cx + 32, armY + 84, 20, 30}, paint(0xFFFFFF66u));
            break;
        default:  // two daggers
            FillRect(picture, {cx - 45, armY + 100, 5, 30}, paint(0xFFCCCCCCu));
            FillRect(picture, {cx + 40, armY + 100, 5, 30}, paint(0xFFCCCCCCu));
            break;
    }
    FillDisc(picture, cx, 52, 24, paint(kSkinTone));
    FillRect(picture, {cx - 10, 46, 5, 5}, paint(0xFF000000u));
    FillRect(picture, {cx + 5, 46, 5, 5}, paint(0xFF000000u));
    if (sex == 0) FillRect(picture, {cx - 24, 26, 48, 12}, paint(kHair));  // short hair
    return picture;
}

uint32_t Same(uint32_t argb) { return argb; }

// Arms swing gently over the sixteen standing frames.
int LiftOf(int frame) { return (frame % 8 < 4 ? frame % 4 : 4 - frame % 4) * 2; }

FixturePicture AliveFrame(int job, int sex, int frame) {
    return Figure(job, sex, 0, [frame](uint32_t argb) { return Blend(Grey(argb), argb, frame, kAliveFrames - 1); });
}

// A ring of light that widens and fades.
FixturePicture EffectFrame(int frame) {
    FixturePicture picture = BlankPicture(kEffectW, kEffectH, kClear);
    const uint32_t colour = Blend(0xFFFFFF99u, 0xFF663300u, frame, kEffectFrames - 1);
    DrawRing(picture, kEffectW / 2, kEffectH / 2, 12 + 4 * frame, 6, colour);
    return picture;
}

// The pictures of one job and sex: the statue (and the frames that bring it to life) from
// statueBase, the standing frames from standBase.
void PlaceFigures(FixturePictures& pictures, int job, int sex, int statueBase, int standBase) {
    for (int frame = 0; frame < kAliveFrames; ++frame)
        PlacePicture(pictures, statueBase + frame, AliveFrame(job, sex, frame));
    for (int frame = 0; frame < kStandFrames; ++frame)
        PlacePicture(pictures, standBase + frame, Figure(job, sex, LiftOf(frame), Same));
}

FixturePictures ChrSelPictures() {
    FixturePictures pictures;
    for (int frame = 0; frame < kEffectFrames; ++frame) PlacePicture(pictures, 4 + frame, EffectFrame(frame));
    for (int job = 0; job <= 2; ++job) {
        for (int sex = 0; sex <= 1; ++sex)
            PlaceFigures(pictures, job, sex, 60 + 40 * job + 120 * sex, 40 + 40 * job + 120 * sex);
    }
    return pictures;
}

// The fourth job's figures live in another library.
FixturePictures GamePlanPictures() {
    FixturePictures pictures;
    PlaceFigures(pictures, 3, 0, 80, 130);
    PlaceFigures(pictures, 3, 1, 96, 50);
    return pictures;
}

}  // namespace

std::vector<DemoLibrary> DemoFigureLibraries() {
    return {
        {"Data/ChrSel.qil", ChrSelPictures(), 0, {}},
        {"Vq/GamePlan.qil", GamePlanPictures(), 0, {}},
    };
}

}  // namespace vq::tools
