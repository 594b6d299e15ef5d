// The demo world's second player, group and guild, read with the client's own codec: a group made
// with the second player, the guild's home page, member list, edited notice and storage page.
#include <gtest/gtest.h>

#include <algorithm>

#include "DemoFrames.h"
#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

// GoogleTest builds a new fixture for each test, so a group made or a notice edited in one test
// never reaches another.
class DemoPlayGuildTest : public ::testing::Test {
protected:
    // Sends one request and splits the reply into decoded frames; an empty result means the world
    // sent no answer. The body is passed on as given, so callers convert Chinese text to GBK
    // first.
    std::vector<Frame> Ask(uint16_t ident, const std::string& body = {}, int32_t recog = 0, int32_t param = 0) {
        return Frames(play_.Request(DemoHeader(ident, recog, param), body));
    }
    DemoPlay play_{GbkText(u8"勇者"), 0, 1000};
};

TEST_F(DemoPlayGuildTest, TheSecondPlayerJoinsAGroup) {
    const std::vector<Frame> entered = Frames(play_.Enter());
    const auto guild = std::find_if(entered.begin(), entered.end(),
                                    [](const Frame& f) { return f.header.Ident == msgid::kGuildName; });
    // Must stop the test here, since the next line dereferences the iterator.
    ASSERT_NE(guild, entered.end());
    EXPECT_EQ(guild->Text(), GbkText(u8"演示行会/掌门人"));
    EXPECT_TRUE(Ask(reqid::kGroupCreate, {}, 1).empty()) << "the create mark alone";
    const std::vector<Frame> made = Ask(reqid::kGroupCreate, GbkText(u8"阿明"));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].header.Ident, msgid::kGroupCreated);
    EXPECT_EQ(made[1].header.Ident, msgid::kGroupMembers);
    // Each member fills three fields closed by slashes, name first, and the player stands before
    // the member just added.
    EXPECT_EQ(made[1].Text(), GbkText(u8"勇者/0/0/阿明/0/0/"));
    const std::vector<Frame> left = Ask(reqid::kGroupRemoveMember, GbkText(u8"阿明"));
    // Only the last frame is pinned, so other frames may come before the group's end.
    EXPECT_EQ(left.back().header.Ident, msgid::kGroupEnded);
}

TEST_F(DemoPlayGuildTest, TheGuildAnswersItsPagesAndKeepsTheEditedNotice) {
    const std::vector<Frame> home = Ask(reqid::kGuildOpen);
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0].header.Ident, msgid::kGuildDialog);
    // Compares just the start of the page, leaving the text after these three fields free to
    // change.
    EXPECT_EQ(home[0].Text().substr(0, GbkText(u8"演示行会\r掌门人\r1\r").size()), GbkText(u8"演示行会\r掌门人\r1\r"));
    const std::vector<Frame> members = Ask(reqid::kGuildMemberQuery);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].header.Ident, msgid::kGuildMembers);

    EXPECT_TRUE(Ask(reqid::kGuildNoticeUpdate, "new\r").empty());
    // The update itself is silent, so the home page is asked for again to show that the notice was
    // kept.
    EXPECT_NE(Ask(reqid::kGuildHomePage)[0].Text().find("<Notice>\rnew\r<KillGuilds>"), std::string::npos);

    const std::vector<Frame> page = Ask(reqid::kGuildSubRequest, {}, 0, 5);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].header.Ident, msgid::kGuildStorageList);
    // Param packs two 16-bit halves: the requested 5 comes back in the low one and 2 in the high
    // one, 2 * 65536 + 5 = 131077.
    EXPECT_EQ(page[0].header.Param & 0xFFFF, 5);
    EXPECT_EQ(page[0].header.Param >> 16, 2);
}

}  // namespace
}  // namespace vq::tools
