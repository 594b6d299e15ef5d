/*
 * Reads map description marks from a text list and keeps them grouped by map name, with two lists
 * per map chosen by the kind field. LoadFromFile replaces everything held, and GetMarks hands out
 * a pointer into that storage, so the pointer must not be used after the next load or Clear.
 */
#include "world/MapDesc.h"

#include "core/HUtil32.h"
#include "platform/fs/TextLines.h"
#include "platform/text/Gbk.h"

namespace vq {
namespace {

constexpr std::string_view kDividers = ",\t";

// Strips blanks and control bytes from both ends. The cast keeps the high bytes of GBK characters,
// negative where char is signed, from counting as blanks.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && static_cast<uint8_t>(line.front()) <= ' ') line.remove_prefix(1);
    while (!line.empty() && static_cast<uint8_t>(line.back()) <= ' ') line.remove_suffix(1);
    return line;
}

}  // namespace

size_t TMapDesc::IndexOf(std::string_view mapName) const {
    size_t i = 0;
    while (i < maps_.size() && !text::SameTextNoCase(maps_[i].first, mapName)) ++i;
    return i;
}

void TMapDesc::LoadFromFile(std::string_view gbkFileName) {
    maps_.clear();
    std::vector<std::string> lines;
    if (!fs::ReadTextLines(gbkFileName, lines)) return;
    for (const std::string& line : lines) {
        std::string_view trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.front() == ';') continue;
        std::string fields[6];
        std::string rest(trimmed);
        // Each call takes one field off the front of rest and leaves the remainder there for the
        // next.
        for (std::string& field : fields) SplitNextField(rest, kDividers, field, rest);
        const auto& [mapName, x, y, markText, color, kind] = fields;
        if (mapName.empty() || markText.empty() || kind.empty()) continue;

        size_t index = IndexOf(mapName);
        // The new entry lands at the old size, so index already names it.
        if (index == maps_.size()) maps_.emplace_back(mapName, TMapDescList{});
        TMapDescList& marks = maps_[index].second;
        TMapDescInfo info{mapName, markText, StrToIntSafe(x, -1), StrToIntSafe(y, -1), StrToIntSafe(color, 0),
                          kind == "0"};
        (info.FirstList ? marks.First : marks.Second).push_back(std::move(info));
    }
}

bool TMapDesc::GetMarks(std::string_view mapName, bool firstList, const std::vector<TMapDescInfo>*& list) const {
    size_t index = IndexOf(mapName);
    if (index == maps_.size()) {
        list = nullptr;
        return false;
    }
    const TMapDescList& marks = maps_[index].second;
    list = firstList ? &marks.First : &marks.Second;
    return true;
}

}  // namespace vq
