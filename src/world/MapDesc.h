#pragma once
// Map description marks: named points the minimap writes onto a map (a text at a cell, in a colour),
// read once from a text list and kept per map name.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq {

// One mark.
struct TMapDescInfo {
    std::string MapName;
    std::string Text;
    int32_t X = -1;          // cell column, -1 when the field is not a number
    int32_t Y = -1;          // cell row, likewise
    int32_t Color = 0;       // 0x00BBGGRR; 0 when the field is not a number
    bool FirstList = false;  // the kind field is exactly "0"
};

// The marks of one map: kind "0" in the first list, any other kind in the second.
struct TMapDescList {
    std::vector<TMapDescInfo> First;
    std::vector<TMapDescInfo> Second;
};

class TMapDesc {
public:
    // Forgets every mark, then reads the list: lines of map name, x, y, text, colour and kind, divided
    // by "," or tabs (empty fields collapse); empty lines, lines starting with ";" and lines without a
    // map name, text or kind are skipped. A missing or unreadable file leaves no marks.
    void LoadFromFile(std::string_view gbkFileName);
    // The first or the second list of a map (names compared without regard to letter case); false,
    // and list nullptr, when the map has no marks.
    bool GetMarks(std::string_view mapName, bool firstList, const std::vector<TMapDescInfo>*& list) const;
    void Clear() { maps_.clear(); }

private:
    // The position of a map's marks in maps_, or maps_.size() when it has none.
    size_t IndexOf(std::string_view mapName) const;

    // Map names in the order they first appeared.
    std::vector<std::pair<std::string, TMapDescList>> maps_;
};

}  // namespace vq
