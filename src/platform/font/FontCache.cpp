/*
 * Finds a face by folded family name, pixel size and style, opening it on the first request.
 * OpenFont checks the size, takes the font lock and converts the name to UTF-8, and OpenUtf8 then
 * searches a static map which that lock guards. The map holds a reference to each opened face, so
 * a face outlives its callers.
 */
#include "platform/font/FontCache.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/font/FontLibrary.h"
#include "platform/text/Gbk.h"

namespace vq::font {
namespace {

using FaceKey = std::tuple<std::string, int, FontStyle>;

std::shared_ptr<FontFace> OpenUtf8(const std::string& family, int pixelSize, FontStyle style) {
    static std::map<FaceKey, std::shared_ptr<FontFace>> faces;
    FaceKey key{FoldFamilyName(family), pixelSize, style};
    auto known = faces.find(key);
    if (known != faces.end()) return known->second;

    std::shared_ptr<FontFace> face;
    if (auto file = MatchFontFile(family, pixelSize, style)) face = FontFace::Open(*file, pixelSize, style);
    // U+4E2D, a common Chinese character, stands as the test for CJK coverage. The Song family is
    // exempt, which keeps the recursive call from asking for itself again.
    if (face && !IsSongFamily(family) && !face->HasChar(U'\u4E2D')) {
        face->SetFallback(OpenUtf8("宋体", pixelSize, style));
    }
    // A null result is stored too, so a family that failed to open is not searched for again.
    faces.emplace(key, face);
    return face;
}

}  // namespace

std::shared_ptr<FontFace> OpenFont(std::string_view familyGbk, int pixelSize, FontStyle style) {
    if (pixelSize < 1 || pixelSize > kMaxPixelSize) return nullptr;
    vq::sys::LockGuard guard(FontLock());
    return OpenUtf8(vq::text::GbkToUtf8(familyGbk), pixelSize, style);
}

int PointsToPixels(int points) {
    // points x 96 / 72, rounded half away from zero.
    long long scaled = static_cast<long long>(points) * 96;
    // Division truncates toward zero, so the half (36) takes the sign of the value: 10 points give
    // 996 / 72 = 13, and -10 give -13.
    return static_cast<int>(scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72);
}

}  // namespace vq::font
