/*
 * Drives AsyncSocket against real loopback peers and checks which events it raises and in what
 * order. Open only starts a connection; PumpUntil then polls until a condition holds, and the
 * handlers of LoggedSocket record what happened on the way. The tests cover normal exchange, name
 * lookup, failed connections, reopening from inside a handler, and sending to peers that read
 * slowly or not at all.
 */
#include "platform/net/AsyncSocket.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "support/FakeGateServer.h"
#include "support/SocketTestPeer.h"

namespace {

using vq::net::AsyncSocket;
using vq::net::SocketErrorKind;
using vq::test::LoopbackListener;
using vq::test::PumpUntil;

// A socket whose events are written to a log, with everything read collected.
struct LoggedSocket {
    AsyncSocket socket;
    std::vector<std::string> events;
    std::string received;
    SocketErrorKind errorKind = SocketErrorKind::General;
    int errorCode = 0;

    // The handlers capture this, so the object must stay at its address for as long as the socket
    // can raise events.
    LoggedSocket() {
        socket.OnConnect = [this] { events.push_back("connect"); };
        socket.OnRead = [this] {
            events.push_back("read");
            received += socket.ReadText();
        };
        socket.OnWrite = [this] { events.push_back("write"); };
        socket.OnClose = [this] { events.push_back("close"); };
        socket.OnError = [this](SocketErrorKind kind, int code) {
            events.push_back("error");
            errorKind = kind;
            errorCode = code;
        };
    }
    // Tells only that an event occurred; tests that care about order or repeats compare the whole
    // list.
    bool Saw(const std::string& event) const {
        for (const auto& e : events) {
            if (e == event) return true;
        }
        return false;
    }
};

TEST(AsyncSocket, ConnectsExchangesAndReadsEverythingBeforeThePeersClose) {
    LoopbackListener listener;
    LoggedSocket client;
    // Zero means the attempt has started, not that it has succeeded.
    ASSERT_EQ(client.socket.Open("127.0.0.1", listener.Port()), 0);
    EXPECT_EQ(client.socket.Send("early"), 0) << "nothing is sent before the connection stands";
    EXPECT_TRUE(client.events.empty()) << "outcomes arrive from polling only";
    ASSERT_TRUE(PumpUntil([&] { return client.socket.Connected(); }));
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(client.socket.ReadText(), "") << "nothing waits yet";

    EXPECT_EQ(client.socket.Send("#100hello!"), 10);
    EXPECT_EQ(vq::test::ReceiveFrom(peer, 10), "#100hello!");

    // The peer's last words and its close arrive together: the words must still be read.
    ASSERT_TRUE(vq::test::SendAllTo(peer, "#bye!"));
    ::close(peer);
    // Waiting for the close, and not for the text, shows that the read was delivered first:
    // nothing polls again before received is checked.
    ASSERT_TRUE(PumpUntil([&] { return client.Saw("close"); }));
    EXPECT_EQ(client.received, "#bye!");
    EXPECT_EQ(client.events.front(), "connect");
    EXPECT_EQ(client.events.back(), "close");
    EXPECT_FALSE(client.Saw("error"));
    EXPECT_EQ(client.socket.GetState(), AsyncSocket::State::Closed);
}

TEST(AsyncSocket, LooksUpHostNames) {
    LoopbackListener listener;
    LoggedSocket client;
    ASSERT_EQ(client.socket.Open("localhost", listener.Port()), 0);
    EXPECT_EQ(client.socket.GetState(), AsyncSocket::State::Resolving);
    // Stops at the first event of any kind, so a failed lookup shows up as "error" in the next
    // check instead of as a timeout.
    ASSERT_TRUE(PumpUntil([&] { return !client.events.empty(); }));
    EXPECT_EQ(client.events.front(), "connect");
}

TEST(AsyncSocket, FailuresToConnectGiveAnErrorThenACloseAndNoConnect) {
    vq::test::RefusingPort refusing;
    struct Case {
        std::string host;
        uint16_t port;
        SocketErrorKind kind;
        int code;
    };
    for (const Case& c : {Case{"127.0.0.1", refusing.Port(), SocketErrorKind::Connect, ECONNREFUSED},
                          Case{"", 7000, SocketErrorKind::Lookup, EAI_NONAME}}) {
        SCOPED_TRACE("host \"" + c.host + "\"");
        LoggedSocket client;
        // Even an empty host name is accepted here; the failure is reported later through OnError.
        ASSERT_EQ(client.socket.Open(c.host, c.port), 0);
        ASSERT_TRUE(PumpUntil([&] { return client.Saw("close"); }));
        EXPECT_EQ(client.events, (std::vector<std::string>{"error", "close"}));
        EXPECT_EQ(client.errorKind, c.kind);
        // The meaning of the code depends on the kind: a Connect error carries an errno value, a
        // Lookup error one of the getaddrinfo EAI codes.
        EXPECT_EQ(client.errorCode, c.code);
        EXPECT_EQ(client.socket.GetState(), AsyncSocket::State::Closed);
    }
}

TEST(AsyncSocket, OpeningTwiceStartsOneConnection) {
    LoopbackListener listener;
    LoggedSocket client;
    ASSERT_EQ(client.socket.Open("127.0.0.1", listener.Port()), 0);
    // Refused while the first attempt is still under way, and again below once it is connected.
    EXPECT_EQ(client.socket.Open("127.0.0.1", listener.Port()), EISCONN);
    ASSERT_TRUE(PumpUntil([&] { return client.socket.Connected(); }));
    EXPECT_EQ(client.socket.Open("127.0.0.1", listener.Port()), EISCONN);
    int peer = listener.Accept();
    EXPECT_GE(peer, 0);
    // No second connection may be waiting at the listener, so the refused calls left no trace on
    // the network.
    EXPECT_LT(listener.Accept(0), 0);
    ::close(peer);
}

// A gate hand-off: the read handler closes the socket and opens it towards another server.
TEST(AsyncSocket, ReadHandlerMayCloseAndReopen) {
    LoopbackListener first;
    LoopbackListener second;
    LoggedSocket client;
    // Replaces the logging handler. The socket has to survive being closed and reopened while its
    // own OnRead is still running.
    client.socket.OnRead = [&] {
        client.events.push_back("read");
        client.received += client.socket.ReadText();
        client.socket.Close();
        EXPECT_EQ(client.socket.Open("127.0.0.1", second.Port()), 0);
    };
    ASSERT_EQ(client.socket.Open("127.0.0.1", first.Port()), 0);
    ASSERT_TRUE(PumpUntil([&] { return client.socket.Connected(); }));
    int peer = first.Accept();
    ASSERT_TRUE(vq::test::SendAllTo(peer, "#go!"));
    // The fourth event is the connect to the second server; the close in between comes from the
    // handler's own Close call.
    ASSERT_TRUE(PumpUntil([&] { return client.events.size() == 4; }));
    EXPECT_EQ(client.events, (std::vector<std::string>{"connect", "read", "close", "connect"}));
    int next = second.Accept();
    EXPECT_GE(next, 0);
    ::close(peer);
    ::close(next);
}

TEST(AsyncSocket, LargeSendToASlowReaderArrivesWholeAndInOrder) {
    LoopbackListener listener;
    LoggedSocket client;
    // The frames below add up to about 19.7 million bytes, so a limit of 64 MiB lets all of them
    // queue without an error.
    client.socket.SetOutLimit(64u << 20);
    ASSERT_EQ(client.socket.Open("127.0.0.1", listener.Port()), 0);
    ASSERT_TRUE(PumpUntil([&] { return client.socket.Connected(); }));
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    // Numbered frames of uneven sizes, far more than the system buffers hold while nobody reads.
    std::string sent;
    for (int i = 0; i < 400; ++i) {
        // The number, length and letter change with each frame, so a lost, repeated or swapped
        // piece shows up. Frame 27 holds 30000 + 2619 times the letter b.
        std::string frame = "#" + std::to_string(i) + std::string(30000 + 97 * i, static_cast<char>('a' + i % 26)) + "!";
        // Send reports the full size even when part of the frame is only queued.
        ASSERT_EQ(client.socket.Send(frame), static_cast<int>(frame.size()));
        sent += frame;
    }
    EXPECT_GT(client.socket.PendingOut(), 0u);

    std::string arrived;
    // Reading needs its own thread because this one must keep polling to push the queue out while
    // the peer makes room.
    std::thread reader([&] { arrived = vq::test::ReceiveFrom(peer, sent.size()); });
    bool drained = PumpUntil([&] { return client.Saw("write"); });
    // Join before any fatal check: returning with the thread still joinable would end the program,
    // and arrived may only be read once the thread has finished.
    reader.join();
    ASSERT_TRUE(drained);
    EXPECT_EQ(client.socket.PendingOut(), 0u);
    ASSERT_EQ(arrived.size(), sent.size());
    // A plain comparison keeps a failure from printing both strings, which are megabytes long.
    EXPECT_TRUE(arrived == sent);
    ::close(peer);
}

TEST(AsyncSocket, APeerThatNeverReadsCannotGrowTheOutBufferWithoutLimit) {
    LoopbackListener listener;
    LoggedSocket client;
    client.socket.SetOutLimit(256u << 10);
    ASSERT_EQ(client.socket.Open("127.0.0.1", listener.Port()), 0);
    ASSERT_TRUE(PumpUntil([&] { return client.socket.Connected(); }));
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    const std::string chunk(64u << 10, 'x');
    int result = 0;
    // The loop stops at the first negative result. The cap of 4096 chunks, 256 MiB in all, only
    // keeps the test finite if the limit never takes effect.
    for (int i = 0; i < 4096 && result >= 0; ++i) result = client.socket.Send(chunk);
    EXPECT_EQ(result, -1);
    // Nothing polls after the sends, so the error and the close must have been raised from within
    // Send.
    EXPECT_EQ(client.events, (std::vector<std::string>{"connect", "error", "close"}));
    EXPECT_EQ(client.errorKind, SocketErrorKind::Send);
    EXPECT_EQ(client.errorCode, ENOBUFS);
    // Going over the limit also drops what was still queued.
    EXPECT_EQ(client.socket.PendingOut(), 0u);
    ::close(peer);
}

}  // namespace
