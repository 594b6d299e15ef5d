/*
 * Checks that a web address is handed to the program starter and shows the window, while a file
 * address does neither.
 */
#include "core/Browser.h"

#include <gtest/gtest.h>

#include "core/NativeFormsFixture.h"
#include "platform/os/OpenUrl.h"
#include "support/TempFolder.h"
#include "platform/fs/GamePath.h"

using namespace native_test;
using namespace vq;

namespace {

TEST_F(NativeFormsTest, WebPageOpensOnlyWebAddressesInTheUsersBrowser) {
    test::TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    std::vector<std::string> opened;
    // Records the second argument in place of starting a browser; at(1) throws if no address is
    // passed.
    os::SetProgramStarter([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    });
    TfrmBrowser browser(manager);
    EXPECT_EQ(browser.Bounds().Width(), 400);
    EXPECT_EQ(browser.Bounds().Height(), 300);

    browser.OpenPage("file:///etc/passwd");
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(browser.Visible());

    browser.MoveTo(30, 40);
    browser.OpenPage("https://example.com/news");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/news"});
    EXPECT_TRUE(browser.Visible());
    EXPECT_EQ(browser.Bounds().left, 0);
    browser.SpeedButton1.PerformClick();
    EXPECT_FALSE(browser.Visible());

    // The starter refers to the local list opened, so it must be removed before the test returns.
    os::SetProgramStarter(nullptr);
    fs::SetGameFolder(".");
}

}  // namespace
