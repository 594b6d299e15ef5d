/*
 * Supplies the starting currency names, in the order the name getters index, and looks up item
 * filter entries by a linear search.
 */
#include "world/MShareTables.h"

#include <algorithm>

#include "core/HUtil32.h"
#include "platform/text/Gbk.h"

namespace vq {

std::array<std::string, GameTexts::kCurrencyCount> GameTexts::DefaultCurrencyNames() {
    return {GbkText(u8"金币"), GbkText(u8"元宝"), "GamePoint", GbkText(u8"金刚石"), GbkText(u8"灵符")};
}

const TItemFilter* FindItemFilter(std::string_view name) {
    const std::vector<TItemFilter>& list = Texts.ItemFilterList;
    auto it = std::find_if(list.begin(), list.end(), [&](const TItemFilter& entry) {
        // Equal sizes turn the prefix comparison into a whole-name match; an empty name matches
        // only an empty entry.
        return entry.Name.size() == name.size() && (name.empty() || SameTextStart(entry.Name, name, static_cast<int>(name.size())));
    });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace vq
