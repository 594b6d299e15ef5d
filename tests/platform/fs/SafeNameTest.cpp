#include "platform/fs/SafeName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Gbk.h"

namespace vq {
namespace {

TEST(SafeName, OnlyAPlainLastComponentIsLeft) {
    // "\x95\x5C" is one double-byte character whose second byte looks like "\".
    const std::string withBackslashTrail = "\x95\x5C" "a";
    struct Case {
        std::string name;
        std::string base;
    } const cases[] = {
        {GbkText(u8"一区电信"), GbkText(u8"一区电信")},
        {"..\\..\\Windows\\evil", "evil"},
        {"../../etc/passwd", "passwd"},
        {"C:\\x", "x"},
        {"a:b*c?d\"e<f>g|h", "abcdefgh"},
        {std::string("tab\tnul\0end", 11), "tabnulend"},
        {withBackslashTrail, withBackslashTrail},  // the trail byte is no separator
        {"name\x81", "name"},                      // a lead byte without its second byte
        {"..", ""},
        {"dir/.", ""},
        {"", ""},
        {"trailing\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::SafeBaseName(c.name), c.base);
    }
}

}  // namespace
}  // namespace vq
