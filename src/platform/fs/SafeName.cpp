/*
 * Walks a GBK name once, restarting the result at each separator so that the last component
 * remains, and drops refused single bytes on the way.
 */
#include "platform/fs/SafeName.h"

#include <cstdint>

#include "platform/text/Gbk.h"

namespace vq::fs {

namespace {

bool Refused(uint8_t c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string SafeBaseName(std::string_view gbkName) {
    std::string base;
    for (size_t i = 0; i < gbkName.size();) {
        const uint8_t c = static_cast<uint8_t>(gbkName[i]);
        if (text::IsGbkLeadByte(c)) {
            // A double-byte character is kept whole: its second byte may look like "\" or "|".
            if (i + 1 < gbkName.size()) base.append(gbkName.substr(i, 2));
            // At a lone lead byte in last place this steps past the size, which the loop test
            // accepts.
            i += 2;
            continue;
        }
        ++i;
        if (c == '\\' || c == '/') {
            base.clear();
        } else if (!Refused(c)) {
            base.push_back(static_cast<char>(c));
        }
    }
    // Tested after filtering, so ".:.", which shrinks to "..", is emptied too.
    if (base == "." || base == "..") base.clear();
    return base;
}

}  // namespace vq::fs
