/*
 * Checks the gate's text coding against worked strings, then plays scripts of a fake gate server
 * against real sockets on the local host. A server test hands each gate its steps with Run, opens
 * a client socket and pumps until Done holds, and after that compares what both sides recorded.
 * ScriptedClient keeps its receive buffer, decoded headers and bodies across connections, so one
 * client object can follow a hand-off from the login gate to the selection gate. Its selectionPort
 * has to be set before the hand-off message arrives.
 */
#include "support/FakeGateServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/net/AsyncSocket.h"

namespace {

using vq::test::FakeGate;
using vq::test::FakeGateServer;
using vq::tools::GateHeader;
using vq::test::FakeRequest;

// Puts the failure lines into one text, so that a comparison with "" prints them all when it
// fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

std::string Chars(std::initializer_list<int> codes) {
    std::string text;
    for (int code : codes) text.push_back(static_cast<char>(code));
    return text;
}

// The bits are cut into groups of six from the top, the last group is filled with zeros, and 60 is
// added to each. The letter a is 0x61, which gives 011000 and 010000, that is 24 and 16, or codes
// 84 and 76: "TL". No padding character follows, so 1, 2, 3 and 4 bytes become 2, 3, 4 and 6
// characters.
TEST(GateCodec, EncodesTheWorkedExamples) {
    struct Case {
        std::string bytes;
        std::string code;
    };
    for (const Case& c : {Case{"a", "TL"}, Case{"ab", "TRD"}, Case{"abc", "TRE_"}, Case{"abcd", "TRE_U<"},
                          Case{std::string(3, '\0'), "<<<<"}, Case{std::string(3, '\xFF'), "{{{{"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vq::tools::GateSixBitEncode(c.bytes), c.code);
        EXPECT_EQ(vq::tools::GateSixBitDecode(c.code), c.bytes);
    }
    // The character ';' has code 59, one below the code for a zero group. The valid characters
    // before it are dropped as well.
    EXPECT_EQ(vq::tools::GateSixBitDecode("TRE;_"), "") << "a character below '<' empties the result";
}

TEST(GateCodec, EncodesTheWorkedHeaders) {
    GateHeader plain;
    plain.ident = 1062;
    // The 24 header bytes become 32 characters. Characters 4 to 7 hold the groups 0, 2, 24 and 4,
    // which are the bytes 0x00, 0x26 and 0x04: ident 1062 is 0x0426, stored low byte first from
    // byte 4.
    EXPECT_EQ(vq::tools::GateEncodeHeader(plain), std::string(5, '<') + Chars({62, 84, 64}) + std::string(24, '<'));

    GateHeader withSession;
    withSession.recog = 7;
    withSession.ident = 1009;
    withSession.session = 1;
    std::string code = vq::tools::GateEncodeHeader(withSession);
    ASSERT_EQ(code.size(), 32u);
    // With a session the fields are not packed as they stand. A plain first byte of 7 would start
    // with the codes 61 and 108, not 108 and 61. The decoder has to undo this, as the round trip
    // below shows.
    EXPECT_EQ(code.substr(0, 8), Chars({108, 61, 60, 60, 60, 75, 68, 63}));
    GateHeader back = vq::tools::GateDecodeHeader(code);
    EXPECT_EQ(back.ident, 1009);
    EXPECT_EQ(back.recog, 7);
    EXPECT_EQ(back.session, 1);

    // The largest 16-bit ident and a negative series must come back whole although a session
    // changes the coded text.
    GateHeader wrapping;
    wrapping.ident = 65535;
    wrapping.session = 2;
    wrapping.series = -5;
    back = vq::tools::GateDecodeHeader(vq::tools::GateEncodeHeader(wrapping));
    EXPECT_EQ(back.ident, 65535);
    EXPECT_EQ(back.series, -5);
}

// A small client on the real socket, speaking through the fake's encoder: it follows the login gate's
// hand-off to the selection gate, answers the keep-alive and collects the messages it receives.
struct ScriptedClient {
    vq::net::AsyncSocket socket;
    // Received text that does not yet make a complete frame; it waits here for the next read.
    std::string pending;
    // A message and its body have the same index in these two lists.
    std::vector<GateHeader> messages;
    std::vector<std::string> bodies;
    uint16_t selectionPort = 0;

    // Header and body are encoded apart, so the body starts on a fresh character after the
    // header's 32. The counter stands uncoded before them.
    static std::string Request(const std::string& counter, const GateHeader& header, const std::string& body) {
        return "#" + counter + vq::tools::GateEncodeHeader(header) + vq::tools::GateSixBitEncode(body) + "!";
    }

    ScriptedClient() {
        socket.OnRead = [this] {
            pending += socket.ReadText();
            // The keep-alive star has code 42, below the coded range that starts at 60, so it
            // cannot be part of a coded header or body. It is cut out before the frames are split,
            // as it may arrive in front of one.
            if (size_t star = pending.find('*'); star != std::string::npos) {
                pending.erase(star, 1);
                socket.Send("*");
            }
            // One read may bring several frames or a part of one. Complete frames are taken off
            // the front and an unfinished rest stays in pending.
            for (size_t end; (end = pending.find('!')) != std::string::npos;) {
                size_t start = pending.find('#') + 1;
                std::string frame = pending.substr(start, end - start);
                pending.erase(0, end + 1);
                messages.push_back(vq::tools::GateDecodeHeader(frame));
                // The first 32 characters are the header. A frame must be at least that long,
                // because substr throws when it starts beyond the end.
                bodies.push_back(vq::tools::GateSixBitDecode(frame.substr(32)));
                // The hand-off reuses the same socket, so its OnConnect runs again for the second
                // gate. The port comes from selectionPort, not from the message's body.
                if (messages.back().ident == 530) {
                    socket.Close();
                    socket.Open("127.0.0.1", selectionPort);
                }
            }
        };
    }
};

TEST(FakeGateServer, RunsScriptsAcrossAGateHandOff) {
    FakeGateServer server;
    const uint16_t selectionPort = server.Port(FakeGate::Selection);
    FakeRequest login;
    login.ident = 2001;
    login.session = 0;
    login.body = "user/secret/2.31";
    GateHeader handOff;
    handOff.ident = 530;
    // The body is left unset here and the step still accepts the request; the text that was sent
    // is compared at the end through Received.
    FakeRequest list;
    list.ident = 100;
    list.series = 1;
    list.session = 77;
    GateHeader chars;
    chars.ident = 520;
    // The order of the steps matters: the client must answer the keep-alive before it gets the
    // hand-off, and must then drop this connection for the script to end.
    server.Run(FakeGate::Login,
               {vq::test::ExpectRaw("<ZDq7>tag"), vq::test::ExpectRequest(login), vq::test::SendKeepAlive(),
                vq::test::ExpectRaw("*"),
                vq::test::SendMessage(handOff, "127.0.0.1/" + std::to_string(selectionPort) + "/77"),
                vq::test::ExpectClosed()});
    server.Run(FakeGate::Selection, {vq::test::ExpectRequest(list)});

    ScriptedClient client;
    client.selectionPort = selectionPort;
    int connects = 0;
    client.socket.OnConnect = [&] {
        GateHeader header;
        // The first connection is the login gate's and later ones are the selection gate's, so the
        // count decides which request goes out.
        if (++connects == 1) {
            header.ident = 2001;
            client.socket.Send("<ZDq7>tag");
            client.socket.Send(ScriptedClient::Request("0", header, "user/secret/2.31"));
        } else {
            header.ident = 100;
            header.series = 1;
            header.session = 77;
            client.socket.Send(ScriptedClient::Request("1", header, "user/77"));
        }
    };
    ASSERT_EQ(client.socket.Open("127.0.0.1", server.Port(FakeGate::Login)), 0);
    ASSERT_TRUE(vq::test::PumpUntil([&] { return server.Done(); }));
    EXPECT_EQ(client.messages.size(), 1u);
    // The test looks at the client between two scripts; the gate's next script goes on on the same
    // connection.
    server.Run(FakeGate::Selection, {vq::test::SendMessage(chars, "*hero/0/1/30/0/"), vq::test::CloseConnection()});
    // Done alone would not be enough, since the gate can finish sending before the client has read
    // the message.
    ASSERT_TRUE(vq::test::PumpUntil([&] { return server.Done() && client.messages.size() == 2; }));
    EXPECT_EQ(Joined(server.Failures()), "");

    ASSERT_EQ(client.messages.size(), 2u);
    EXPECT_EQ(client.messages[0].ident, 530);
    EXPECT_EQ(client.bodies[0], "127.0.0.1/" + std::to_string(selectionPort) + "/77");
    EXPECT_EQ(client.messages[1].ident, 520);
    EXPECT_EQ(client.bodies[1], "*hero/0/1/30/0/");

    auto received = server.Received(FakeGate::Login);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_FALSE(received[0].framed);
    EXPECT_EQ(received[0].payload, "<ZDq7>tag");
    EXPECT_TRUE(received[1].framed);
    EXPECT_EQ(received[1].counter, "0");
    EXPECT_EQ(received[1].header.ident, 2001);
    EXPECT_EQ(received[2].payload, "*");
    auto selection = server.Received(FakeGate::Selection);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].body, "user/77");
    EXPECT_EQ(selection[0].connection, 1);
}

TEST(FakeGateServer, ReportsAnUnexpectedRequestAndAStepTimeOut) {
    // A short limit for each step, so that the silent game connection ends its script soon.
    FakeGateServer server(200);
    server.Run(FakeGate::Login, {vq::test::ExpectRequest(2001)});
    server.Run(FakeGate::Game, {vq::test::ExpectPlainFrame("**user/hero/77/920080512/0")});

    vq::net::AsyncSocket login;
    vq::net::AsyncSocket game;
    login.OnConnect = [&] {
        GateHeader header;
        header.ident = 100;
        login.Send("#0" + vq::tools::GateEncodeHeader(header) + "!");
    };
    ASSERT_EQ(login.Open("127.0.0.1", server.Port(FakeGate::Login)), 0);
    ASSERT_EQ(game.Open("127.0.0.1", server.Port(FakeGate::Game)), 0);  // connects, sends nothing
    ASSERT_TRUE(vq::test::PumpUntil([&] { return server.Done(); }));

    auto failures = server.Failures();
    ASSERT_EQ(failures.size(), 2u);
    // The two gates fail independently and in either order. Sorted, "game" comes before "login".
    std::sort(failures.begin(), failures.end());
    EXPECT_EQ(failures[0], "game gate, step 1: timed out waiting for a frame");
    EXPECT_EQ(failures[1], "login gate, step 1: expected request 2001, received request 100");
}

}  // namespace
