/*
 * Turns a stored hero's job and sex into a portrait picture and a job name, and draws the portrait
 * or cached text at screen positions. The job indexes both tables directly, so their entries must
 * stay in the same job order. Drawing a centred name measures the text first and then goes through
 * the plain name painter.
 */
#include "dialogs/hero/HeroBrief.h"

#include <array>

#include "dialogs/FStateCharDraw.h"
#include "engine/DrawEIImages.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareHero.h"

namespace vq::herobrief {
namespace {

constexpr std::array<int32_t, 3> kPortraits = {502, 506, 504};
constexpr std::array<const char8_t*, 3> kJobNames = {u8"战士", u8"法师", u8"道士"};
constexpr int32_t kFontSize = 9;

}  // namespace

int32_t PortraitPicture(uint8_t job, uint8_t sex) {
    // The bound is checked before the table is read. Job 1 with sex 1 gives 506 + 1 = 507.
    const int32_t first = job < kPortraits.size() ? kPortraits[job] : 0;
    return first + (sex == 1 ? 1 : 0);
}

std::string JobName(uint8_t job) { return job < kJobNames.size() ? GbkText(kJobNames[job]) : std::string(); }

void DrawPortrait(const THeroListEntry& hero, int32_t x, int32_t y) {
    charwin::DrawPicture(LibSlot::Prguse2, PortraitPicture(hero.Job(), hero.Sex()), x, y);
}

void DrawCachedName(const std::string& gbk, int32_t x, int32_t y, uint32_t gdiColor) {
    static const std::string font = GbkText(u8"宋体");
    // Nothing is drawn while ImageDraw is null.
    if (ImageDraw) ImageDraw->DrawCachedText(x, y, gdiColor, 0, 0, gbk, 0, false, 1, kFontSize, font);
}

void DrawCachedCentred(const std::string& gbk, int32_t centreX, int32_t y, uint32_t gdiColor) {
    DrawCachedName(gbk, centreX - charwin::TextWidth(gbk) / 2, y, gdiColor);
}

}  // namespace vq::herobrief
