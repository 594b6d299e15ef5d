#pragma once
// The texts of a server's reason codes: a table of code and text, and one text for every other code.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "platform/text/Gbk.h"

namespace vq {

struct ReasonText {
    int32_t code;
    const char8_t* text;
};

// The GBK text of code, or of other when the table has no entry for it.
inline std::string TextForReason(std::span<const ReasonText> table, int32_t code, const char8_t* other) {
    auto it = std::find_if(table.begin(), table.end(), [code](const ReasonText& r) { return r.code == code; });
    return GbkText(it == table.end() ? other : it->text);
}

}  // namespace vq
