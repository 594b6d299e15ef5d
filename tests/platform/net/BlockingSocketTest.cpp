/*
 * Drives a BlockingSocket against a listener on the loopback interface, with the test holding the
 * accepted peer as a raw descriptor that it closes itself. Where a peer is needed, the link
 * connects first and the listener accepts after. The cases pin down how outcomes are told apart:
 * Connect answers 0 or an error code, while Receive answers a byte count, 0 for an ended
 * connection, or -1 with the code in its last argument.
 */
#include "platform/net/BlockingSocket.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <future>
#include <string>
#include <thread>

#include "support/SocketTestPeer.h"
#include "support/WaitFor.h"

namespace {

using vq::net::BlockingSocket;
using vq::test::LoopbackListener;

TEST(BlockingSocket, ConnectsExchangesAndSeesThePeersClose) {
    LoopbackListener listener;
    BlockingSocket link;
    ASSERT_EQ(link.Connect("localhost", listener.Port()), 0);
    EXPECT_TRUE(link.Connected());
    // A second Connect on a live link is refused, and the exchange below shows that the first
    // connection survives the attempt.
    EXPECT_EQ(link.Connect("127.0.0.1", listener.Port()), EISCONN);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    EXPECT_EQ(link.Send("#request!\r\n"), 11);
    EXPECT_EQ(vq::test::ReceiveFrom(peer, 11), "#request!\r\n");

    ASSERT_TRUE(vq::test::SendAllTo(peer, "reply"));
    char buffer[64];
    int n = link.Receive(buffer, sizeof(buffer));
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::string(buffer, 5), "reply");

    ::close(peer);
    // The peer's close reads as 0, and Connected is checked only after this read has met it. Send
    // then answers 0 as well, not -1.
    EXPECT_EQ(link.Receive(buffer, sizeof(buffer)), 0);
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(link.Send("late"), 0);
}

TEST(BlockingSocket, FailedConnectsAnswerTheirErrorCode) {
    vq::test::RefusingPort refusing;
    struct Case {
        std::string host;
        uint16_t port;
        int code;
    };
    // One int carries codes from two sources: an errno value from the connect and a getaddrinfo
    // code from the name lookup.
    for (const Case& c : {Case{"127.0.0.1", refusing.Port(), ECONNREFUSED}, Case{"", 7001, EAI_NONAME}}) {
        SCOPED_TRACE("host \"" + c.host + "\"");
        BlockingSocket link;
        EXPECT_EQ(link.Connect(c.host, c.port), c.code);
        EXPECT_FALSE(link.Connected());
    }
}

TEST(BlockingSocket, AReadTimeOutKeepsTheConnection) {
    LoopbackListener listener;
    BlockingSocket link;
    // The middle value bounds Receive: at 0, with nothing sent, the read below ends in ETIMEDOUT.
    link.SetTimeouts(vq::test::kTestDeadlineMs, 0, vq::test::kTestDeadlineMs);
    ASSERT_EQ(link.Connect("127.0.0.1", listener.Port()), 0);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    char buffer[16];
    int error = 0;
    EXPECT_EQ(link.Receive(buffer, sizeof(buffer), &error), -1);
    EXPECT_EQ(error, ETIMEDOUT);
    EXPECT_TRUE(link.Connected());

    // The read gets a real wait before the byte is sent, because delivery may take a moment and a
    // wait of 0 could miss it.
    link.SetTimeouts(vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs);
    ASSERT_TRUE(vq::test::SendAllTo(peer, "x"));
    EXPECT_EQ(link.Receive(buffer, sizeof(buffer)), 1);
    ::close(peer);
}

// The reconnect thread closes a link while the reader thread waits on it.
TEST(BlockingSocket, CloseFromAnotherThreadEndsAWaitingReceiveAndAllowsAReconnect) {
    LoopbackListener listener;
    BlockingSocket link;
    link.SetTimeouts(vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs);
    ASSERT_EQ(link.Connect("127.0.0.1", listener.Port()), 0);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    std::promise<void> started;
    auto result = std::async(std::launch::async, [&] {
        // This tells only that the thread runs, so Close may come before or during the Receive; 0
        // is expected either way.
        started.set_value();
        char buffer[16];
        int error = 0;
        int n = link.Receive(buffer, sizeof(buffer), &error);
        // Folds both results into one int: -1 with error 5 comes back as -5, while a count or 0
        // passes unchanged.
        return n == -1 ? -error : n;
    });
    started.get_future().wait();
    link.Close();
    EXPECT_EQ(result.get(), 0) << "a negative value is the error code the receive ended with";
    EXPECT_FALSE(link.Connected());
    EXPECT_EQ(vq::test::ReceiveFrom(peer, 1), "") << "the peer sees the close";

    // The same object connects again, and the listener hands out a second descriptor for it.
    ASSERT_EQ(link.Connect("127.0.0.1", listener.Port()), 0);
    int again = listener.Accept();
    ASSERT_GE(again, 0);
    EXPECT_EQ(link.Send("ok"), 2);
    EXPECT_EQ(vq::test::ReceiveFrom(again, 2), "ok");
    ::close(peer);
    ::close(again);
}

}  // namespace
