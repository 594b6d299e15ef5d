#include "dialogs/FStateCharOverlay.h"

#include <array>

#include "core/HUtil32.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/EngVorn3QIL.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {
namespace {

// The fields a line is cut into: the name and the five numbers at their furthest place.
constexpr size_t kMostFields = static_cast<size_t>(TOverlayFields::Grid) + 5;

engine::TEngEIImages* OverlayPicture(const TItemOverlay& overlay, int& ox, int& oy) {
    engine::TEngZvImages* library = engine::LibraryBySmallId(overlay.library + 10);
    if (!library) return nullptr;
    const int32_t index = overlay.first + static_cast<int32_t>(ItemAnim.ItemFlashLong % overlay.count);
    return library->FetchImageXY(index, ox, oy);
}

// The field as a number; nullopt when it is empty or does not convert whole.
std::optional<int32_t> FieldNumber(const std::string& field) {
    const int32_t number = StrToIntSafe(field, 0);
    return number == StrToIntSafe(field, -1) ? std::optional<int32_t>(number) : std::nullopt;
}

}  // namespace

std::optional<TItemOverlay> FindItemOverlay(const std::string& itemName, TOverlayFields fields) {
    if (itemName.empty()) return std::nullopt;
    for (const std::string& line : Character.ItemEffectList) {
        if (line.size() < itemName.size() ||
            !SameTextStart(line, itemName, static_cast<int>(itemName.size())))
            continue;
        std::array<std::string, kMostFields> cut;
        std::string rest = line;
        for (std::string& f : cut) SplitNextField(rest, "/", f, rest);
        std::array<int32_t, 5> numbers{};
        const size_t first = static_cast<size_t>(fields);
        for (size_t i = 0; i < numbers.size(); ++i) {
            const std::optional<int32_t> number = FieldNumber(cut[first + i]);
            // A line with a field missing or not a number draws nothing.
            if (!number) return std::nullopt;
            numbers[i] = *number;
        }
        const TItemOverlay overlay{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
        // A line without pictures ends the search; a count of 0 or less has nothing to cycle through.
        if (overlay.count <= 0 || overlay.first < 0) return std::nullopt;
        return overlay;
    }
    return std::nullopt;
}

void DrawItemOverlayXY(const TItemOverlay& overlay, int32_t x, int32_t y) {
    int ox = 0, oy = 0;
    engine::TEngEIImages* picture = OverlayPicture(overlay, ox, oy);
    charwin::DrawPicture(picture, x + ox, y + oy, charwin::kAdd);
}

void DrawItemOverlayAt(const TItemOverlay& overlay, int32_t x, int32_t y) {
    int ox = 0, oy = 0;
    charwin::DrawPicture(OverlayPicture(overlay, ox, oy), x, y, charwin::kAdd);
}

}  // namespace vq
