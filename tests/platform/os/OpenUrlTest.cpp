/*
 * Swaps the program starter for a recorder, so OpenUrl judges the address and builds its command
 * while no browser starts. An accepted address must give exactly one start of xdg-open with the
 * text unchanged, and a refused one must give none.
 */
#include "platform/os/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* url;
    bool opened;
};

TEST(OpenUrl, OpensOnlyWebAddressesAsOneArgument) {
    std::vector<std::vector<std::string>> started;
    vq::os::SetProgramStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    // The scheme matches in either letter case and needs both slashes and a host after them; a
    // space or line break refuses the address.
    const Case cases[] = {
        {"http://example.com/page?a=1&b=2", true},
        {"HTTPS://Example.com", true},
        {"https://host:8080/x#frag", true},
        {"http://a.b/$(reboot);`id`", true},  // no shell sees it: one argument to xdg-open
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"http:/example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--help", false},
        {" http://example.com", false},
        {"-http://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        started.clear();
        EXPECT_EQ(vq::os::OpenUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u) << c.url;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
    // The recorder refers to the local vector, so it has to be taken out before the vector goes.
    vq::os::SetProgramStarter(nullptr);
}

}  // namespace
