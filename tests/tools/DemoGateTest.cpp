// The demo gate walks a client through the login road; the client side here speaks with the
// client's own codec, the gate with its separate one.
#include "lib/DemoGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "platform/net/BlockingSocket.h"
#include "platform/sys/Clock.h"
#include "support/Loopback.h"
#include "support/WaitFor.h"

namespace vq::tools {
namespace {

using vq::test::kLoopback;

// One connection of a scripted client.
class RoadLink {
public:
    bool Connect(uint16_t port) {
        socket_.SetTimeouts(vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs);
        return socket_.Connect(kLoopback, port) == 0;
    }
    void Close() { socket_.Close(); }
    bool SendRaw(std::string_view bytes) { return socket_.Send(bytes) == static_cast<int>(bytes.size()); }
    static std::string Frame(uint16_t ident, int32_t series, int32_t session, std::string_view body) {
        return "#0" + EncodeHeader(BuildHeader(ident, 0, 0, 0, series, session)) + EncodeBodyText(body) + "!";
    }
    bool Send(uint16_t ident, int32_t series, int32_t session, std::string_view body) {
        return SendRaw(Frame(ident, series, session, body));
    }
    // The payload of the next server frame; empty when none comes.
    std::string NextPayload() {
        for (;;) {
            size_t start = in_.find('#');
            size_t end = start == std::string::npos ? std::string::npos : in_.find('!', start);
            if (end != std::string::npos) {
                std::string payload = in_.substr(start + 1, end - start - 1);
                in_.erase(0, end + 1);
                return payload;
            }
            char buffer[4096];
            int n = socket_.Receive(buffer, sizeof(buffer));
            if (n <= 0) return {};
            in_.append(buffer, static_cast<size_t>(n));
        }
    }
    // Reads until the gate closes (or resets) the connection; false when it stays open.
    bool ClosedByGate() {
        char buffer[4096];
        for (;;) {
            int error = 0;
            int n = socket_.Receive(buffer, sizeof(buffer), &error);
            if (n == 0) return true;
            if (n < 0) return error != ETIMEDOUT;
        }
    }

private:
    net::BlockingSocket socket_;
    std::string in_;
};

struct Message {
    TMessageHeader header;
    std::string body;  // decoded text
};

Message Decode(const std::string& payload) {
    Message message;
    message.header = DecodeHeader(payload);
    if (payload.size() > kEncodedHeaderLength) message.body = DecodeBodyText(payload.substr(kEncodedHeaderLength));
    return message;
}

std::vector<std::string> Fields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

class DemoGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gate_.Listening());
        server_ = std::thread([this] { gate_.Run(); });
    }
    void TearDown() override { StopGate(); }
    void StopGate() {
        if (!server_.joinable()) return;
        gate_.Stop();
        server_.join();
    }

    sys::ManualClock clock_{1000};
    sys::ScopedClock clockScope_{clock_};
    std::vector<std::string> log_;  // read once the gate has stopped
    DemoGate gate_{[this](const std::string& line) { log_.push_back(line); }};
    std::thread server_;
};

TEST_F(DemoGateTest, WalksTheLoginRoadToThePlayScreenHandOff) {
    // Login gate: a tag line and a keep-alive answer outside frames, then the login request split in
    // two pieces.
    RoadLink login;
    ASSERT_TRUE(login.Connect(gate_.Port(DemoGateRole::Login)));
    const std::string loginFrame = RoadLink::Frame(2001, 0, 0, "newbie/secret-word/2.31");
    ASSERT_TRUE(login.SendRaw("<ZDq7>tag*"));
    ASSERT_TRUE(login.SendRaw(loginFrame.substr(0, 20)));
    ASSERT_TRUE(login.SendRaw(loginFrame.substr(20)));
    Message list = Decode(login.NextPayload());
    ASSERT_EQ(list.header.Ident, 529);
    EXPECT_EQ(list.header.Series, 1);
    std::vector<std::string> listParts = Fields(list.body, '|');
    ASSERT_EQ(listParts.size(), 2u);
    EXPECT_EQ(listParts[1], "newbie");
    std::vector<std::string> servers = Fields(listParts[0], '/');
    ASSERT_EQ(servers.size(), 2u);
    ASSERT_FALSE(servers[0].empty());

    ASSERT_TRUE(login.Send(104, 0, 0, servers[0]));
    Message toSelection = Decode(login.NextPayload());
    ASSERT_EQ(toSelection.header.Ident, 530);
    std::vector<std::string> selection = Fields(toSelection.body, '/');
    ASSERT_EQ(selection.size(), 3u);
    EXPECT_EQ(selection[0], kLoopback);
    EXPECT_EQ(selection[1], std::to_string(gate_.Port(DemoGateRole::Selection)));
    const int32_t session = TextToIntDef(selection[2], 0);
    EXPECT_NE(session, 0);
    login.Close();

    // Selection gate: two characters, then the start of the first.
    RoadLink select;
    ASSERT_TRUE(select.Connect(gate_.Port(DemoGateRole::Selection)));
    ASSERT_TRUE(select.Send(100, 1, session, "newbie/" + selection[2]));
    Message characters = Decode(select.NextPayload());
    ASSERT_EQ(characters.header.Ident, 520);
    std::vector<std::string> slots = Fields(characters.body, '/');
    ASSERT_EQ(slots.size(), 10u);
    for (size_t first : {0u, 5u}) {
        EXPECT_FALSE(slots[first].empty());      // name
        EXPECT_FALSE(slots[first + 3].empty());  // level
        EXPECT_FALSE(slots[first + 4].empty());  // sex
    }
    ASSERT_TRUE(select.Send(103, 0, session, "newbie/" + slots[0]));
    Message toGame = Decode(select.NextPayload());
    ASSERT_EQ(toGame.header.Ident, 525);
    EXPECT_EQ(toGame.body, std::string(kLoopback) + "/" + std::to_string(gate_.Port(DemoGateRole::Game)));
    select.Close();

    // Game gate: the login line without header, then the player enters.
    RoadLink game;
    ASSERT_TRUE(game.Connect(gate_.Port(DemoGateRole::Game)));
    const std::string line = "**newbie/" + slots[0] + "/" + std::to_string(session) + "/920080512/0";
    ASSERT_TRUE(game.SendRaw("#1" + EncodeBodyText(line) + "!"));
    ASSERT_EQ(DecodeHeader(game.NextPayload()).Ident, 51);
    const std::string enter = game.NextPayload();
    TMessageHeader header = DecodeHeader(enter);
    ASSERT_EQ(header.Ident, 50);
    EXPECT_NE(header.Recog, 0);
    uint8_t entry[16];
    DecodeBodyBytes(std::string_view(enter).substr(kEncodedHeaderLength), entry);
    EXPECT_EQ(entry[8], 1);  // accepts group invitations

    // In play: a step east is accepted; the world's clock brings the NPC's first line.
    const int32_t cell = (header.Param + 1) | header.Tag << 16;
    ASSERT_TRUE(game.SendRaw("#2" + EncodeHeader(BuildHeader(3011, cell, 0, 2, 0, session)) + "!"));
    std::string reply;
    while (!(reply = game.NextPayload()).empty() && reply[0] != '+') {}
    EXPECT_EQ(reply, "+GOOD");
    clock_.Advance(3000);
    for (std::string said; DecodeHeader(said).Ident != 40;) ASSERT_FALSE((said = game.NextPayload()).empty());

    StopGate();
    bool namedAccount = false;
    for (const std::string& logLine : log_) {
        EXPECT_EQ(logLine.find("secret-word"), std::string::npos) << logLine;
        namedAccount |= logLine.find("newbie") != std::string::npos;
    }
    EXPECT_TRUE(namedAccount);
}

TEST_F(DemoGateTest, DropsAClientThatNeverEndsAFrameAndServesTheNext) {
    RoadLink flood;
    ASSERT_TRUE(flood.Connect(gate_.Port(DemoGateRole::Login)));
    ASSERT_TRUE(flood.SendRaw("#1" + std::string(70000, 'A')));
    EXPECT_TRUE(flood.ClosedByGate());

    RoadLink next;
    ASSERT_TRUE(next.Connect(gate_.Port(DemoGateRole::Login)));
    ASSERT_TRUE(next.SendRaw("#1short!"));  // too short for a header: no answer
    ASSERT_TRUE(next.Send(2001, 0, 0, "second/pw/2.31"));
    EXPECT_EQ(Decode(next.NextPayload()).header.Ident, 529);
}

// The login road's requests the demo does not take are refused, each with the answer that ends the
// client's wait: a new account (the name is taken: code 0), a new character (the account holds its
// two: code 3), an erasure, and the erased characters' list (none). A request of no gate's road is
// named in the log.
TEST_F(DemoGateTest, TheRoadsRequestsTheDemoDoesNotTakeAreRefused) {
    struct Case {
        DemoGateRole role;
        uint16_t request, answer;
        int32_t code;
    };
    for (const Case& c : {Case{DemoGateRole::Login, 2002, 505, 0}, Case{DemoGateRole::Selection, 101, 522, 3},
                          Case{DemoGateRole::Selection, 102, 524, 0}, Case{DemoGateRole::Selection, 105, 535, 0}}) {
        SCOPED_TRACE(c.request);
        RoadLink link;
        ASSERT_TRUE(link.Connect(gate_.Port(c.role)));
        ASSERT_TRUE(link.Send(c.request, 0, 1, "newbie/x"));
        const Message answer = Decode(link.NextPayload());
        EXPECT_EQ(answer.header.Ident, c.answer);
        EXPECT_EQ(answer.header.Recog, c.code);
    }
    RoadLink login;
    ASSERT_TRUE(login.Connect(gate_.Port(DemoGateRole::Login)));
    ASSERT_TRUE(login.Send(1992, 0, 0, "newbie/old/new"));
    ASSERT_TRUE(login.Send(2001, 0, 0, "newbie/pw/2.31"));
    EXPECT_EQ(Decode(login.NextPayload()).header.Ident, 529) << "the password change is not answered";
    StopGate();
    EXPECT_NE(std::find(log_.begin(), log_.end(), "login gate: request 1992 has no answer in the demo"), log_.end());
}

}  // namespace
}  // namespace vq::tools
