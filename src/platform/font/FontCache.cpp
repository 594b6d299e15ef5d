#include "platform/font/FontCache.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/font/FontLibrary.h"
#include "platform/text/Gbk.h"

namespace vq::font {
namespace {

using FaceKey = std::tuple<std::string, int, FontStyle>;

std::string FoldAsciiCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

std::shared_ptr<FontFace> OpenUtf8(const std::string& family, int pixelSize, FontStyle style) {
    static std::map<FaceKey, std::shared_ptr<FontFace>> faces;
    FaceKey key{FoldAsciiCase(family), pixelSize, style};
    auto known = faces.find(key);
    if (known != faces.end()) return known->second;

    std::shared_ptr<FontFace> face;
    if (auto file = MatchFontFile(family, pixelSize, style)) face = FontFace::Open(*file, pixelSize, style);
    if (face && !IsSongFamily(family) && !face->HasChar(U'\u4E2D')) {
        face->SetFallback(OpenUtf8("宋体", pixelSize, style));
    }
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
    // Rounded half away from zero, as the system's own multiply-divide does.
    long long scaled = static_cast<long long>(points) * 96;
    return static_cast<int>(scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72);
}

}  // namespace vq::font
