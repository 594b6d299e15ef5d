/*
 * Turns a family name, pixel size and style into a font file path, face index and family name by
 * querying fontconfig. MatchFontFile holds the font lock for the whole search, since the shared
 * configuration is read throughout. Match builds a request and returns the nearest face, which
 * need not be the one asked for, so the Song path checks each answer with HasFamily or CoversCjk
 * before accepting it. ToFontFile then copies the result out of the pattern.
 */
#include "platform/font/FontMatch.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/font/FontLibrary.h"

namespace vq::font {
namespace {

// The Song/Ming face that stands in for the program's Song typeface.
constexpr char kSongFace[] = "AR PL UMing CN";
constexpr char32_t kCjkProbe = U'\u4E2D';

// FcPatternCreate and FcFontMatch both hand their pattern to the caller, so each one is owned by a
// Pattern and destroyed on every return path.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// The best installed face for a family (may be empty: any face) and an optional language.
Pattern Match(std::string_view family, const char* lang, int pixelSize, FontStyle style) {
    Pattern request(FcPatternCreate());
    if (!request) return nullptr;
    // The view need not end in a zero byte, hence the temporary string. Fontconfig stores its own
    // copy, so the temporary may die with the statement.
    if (!family.empty()) FcPatternAddString(request.get(), FC_FAMILY, Fc(std::string(family).c_str()));
    if (lang) FcPatternAddString(request.get(), FC_LANG, Fc(lang));
    FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(request.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been made: the configuration's rules first,
    // then defaults for whatever is still unset.
    FcConfigSubstitute(FontConfig(), request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(FontConfig(), request.get(), &result));
}

bool HasFamily(const FcPattern* font, std::string_view family) {
    FcChar8* name = nullptr;
    // A face may list several family names, for instance one per language; the loop ends at the
    // first index with no name.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FoldFamilyName(reinterpret_cast<const char*>(name)) == FoldFamilyName(family)) return true;
    }
    return false;
}

bool CoversCjk(const FcPattern* font) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, kCjkProbe);
}

// Accepts null, so a failed match can be passed straight in. The strings belong to the pattern and
// are copied here, because the caller's pattern is destroyed soon after.
std::optional<FontFile> ToFontFile(const FcPattern* font) {
    FcChar8* path = nullptr;
    if (!font || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
    FontFile file;
    file.path = reinterpret_cast<const char*>(path);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) file.family = reinterpret_cast<const char*>(family);
    return file;
}

}  // namespace

std::string FoldFamilyName(std::string_view familyUtf8) {
    std::string folded(familyUtf8);
    for (char& c : folded) {
        // Bytes of multi-byte UTF-8 characters are 0x80 or above, so Chinese names pass through
        // unchanged.
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return folded;
}

bool IsSongFamily(std::string_view familyUtf8) {
    // Compared with a folded name, so entries here must be in lower case.
    static constexpr std::array<std::string_view, 4> kNames{"宋体", "新宋体", "simsun", "nsimsun"};
    const std::string folded = FoldFamilyName(familyUtf8);
    return std::find(kNames.begin(), kNames.end(), folded) != kNames.end();
}

std::optional<FontFile> MatchFontFile(std::string_view familyUtf8, int pixelSize, FontStyle style) {
    vq::sys::LockGuard guard(FontLock());
    if (!IsSongFamily(familyUtf8)) return ToFontFile(Match(familyUtf8, nullptr, pixelSize, style).get());

    Pattern song = Match(kSongFace, nullptr, pixelSize, style);
    if (song && HasFamily(song.get(), kSongFace)) return ToFontFile(song.get());
    Pattern cjk = Match({}, "zh-cn", pixelSize, style);
    if (cjk && CoversCjk(cjk.get())) return ToFontFile(cjk.get());
    // No CJK face installed: Chinese text shows as missing glyphs, Latin text still draws.
    return ToFontFile(Match({}, nullptr, pixelSize, style).get());
}

}  // namespace vq::font
