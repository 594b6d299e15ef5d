#pragma once
// Finds the installed font file for a family name the program asks for.
#include <optional>
#include <string>
#include <string_view>

namespace vq::font {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend auto operator<=>(const FontStyle&, const FontStyle&) = default;
};

// One face of one file, as found for a request.
struct FontFile {
    std::string path;
    int index = 0;           // face index inside a font collection
    std::string family;      // the face's own family name (UTF-8)
};

// A family name with ASCII letters folded to lower case: family names match whatever their case.
std::string FoldFamilyName(std::string_view familyUtf8);

// The program's Song typeface names ("宋体" and its aliases, UTF-8, ASCII case ignored).
bool IsSongFamily(std::string_view familyUtf8);

// A Song name is matched to the installed Song/Ming CJK face and, without it, to any CJK face; every
// other name goes through fontconfig, which answers an unknown family with its default face.
// Empty only when no usable font is installed at all.
std::optional<FontFile> MatchFontFile(std::string_view familyUtf8, int pixelSize, FontStyle style);

}  // namespace vq::font
