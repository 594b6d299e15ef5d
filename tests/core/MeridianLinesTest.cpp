// The inner-force gains from the wire to the chat board: the gained amount from two header halves,
// the hero's marked.
#include <gtest/gtest.h>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"

using namespace vq;

namespace {

class MeridianLinesTest : public test::MainFormGate {};

TEST_F(MeridianLinesTest, InnerForceGainsGoToTheChatBoard) {
    TfrmMain& form = MakeForm({}, 0);
    form.DecodePacket(test::Payload({50, 1, 10, 10, 4}, test::Record({0, 0, 1, 0})));
    form.DecodePacket(test::Payload({20159, 0, 0xFFFF, 1}));
    form.DecodePacket(test::Payload({20161, 0, 12, 0}));
    const auto& lines = form.DrawScreen().ChatLines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].Text, "131071" + GbkText(u8" 点内功经验增加")) << "Tag is the high half";
    EXPECT_EQ(lines.back().Text, GbkText(u8"(英雄)12 点内功经验增加"));
}

}  // namespace
