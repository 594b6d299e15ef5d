/*
 * Drives a client socket through opening, failing, sending and closing against loopback peers, and
 * checks which events it raises and in what order. Tests that connect set address and port before
 * activating, then pump until the awaited state shows, because a connection, a refusal or the
 * sending of kept bytes may complete after the call that began it. Errors are recorded apart from
 * the other events, so an expected event list says nothing about them.
 */
#include "core/JSocket.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/FakeGateServer.h"
#include "support/SocketTestPeer.h"

using namespace vq;

namespace {

// A client socket that records its events and, like the game's handler, clears errors and closes.
struct RecordingClient {
    // The callbacks set in the constructor capture this, so a recorder has to stay where it was
    // built; a copy's callbacks would still write to the first one.
    TClientSocket client;
    std::vector<std::string> events;
    std::vector<std::pair<TErrorEvent, int>> errors;
    bool clearErrors = true;

    RecordingClient() {
        client.OnConnect = [this](TCustomWinSocket&) { events.push_back("connect"); };
        client.OnDisconnect = [this](TCustomWinSocket&) { events.push_back("disconnect"); };
        client.OnWrite = [this](TCustomWinSocket&) { events.push_back("write"); };
        client.OnError = [this](TCustomWinSocket& socket, TErrorEvent kind, int& code) {
            // The code is recorded before it is cleared, so tests see the value the socket
            // reported. Setting it to 0 marks the error as handled; left nonzero, it makes the
            // opening call throw ESocketError.
            errors.emplace_back(kind, code);
            if (!clearErrors) return;
            code = 0;
            socket.Close();
        };
    }
};

}  // namespace

TEST(JSocket, OpeningWithoutAddressReportsALookupErrorThenDisconnects) {
    RecordingClient recorder;
    recorder.client.SetActive(true);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0], std::make_pair(eeLookup, kNoAddressCode));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"disconnect"});
    EXPECT_FALSE(recorder.client.Active());

    // The handler now returns before clearing the code or closing the socket, so the same failure
    // has to surface as an exception, and the socket must still end up inactive.
    recorder.clearErrors = false;
    try {
        recorder.client.SetActive(true);
        FAIL() << "an error left uncleared raises";
    } catch (const ESocketError& e) {
        EXPECT_STREQ(e.what(), "No address specified");
    }
    EXPECT_FALSE(recorder.client.Active());
}

TEST(JSocket, ActiveTwiceMakesOneConnectionAndValuesAreFixedWhileActive) {
    test::LoopbackListener listener;
    RecordingClient recorder;
    recorder.client.SetAddress("127.0.0.1");
    recorder.client.SetPort(listener.Port());
    recorder.client.SetActive(true);
    recorder.client.SetActive(true);
    ASSERT_TRUE(test::PumpUntil([&] { return recorder.client.Socket().Connected(); }));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"connect"});
    // The first Accept takes the one expected connection; the second has to come back negative,
    // which shows that the repeated SetActive(true) opened nothing.
    int first = listener.Accept();
    EXPECT_GE(first, 0);
    EXPECT_LT(listener.Accept(100), 0) << "a second connection was made";

    EXPECT_THROW(recorder.client.SetPort(1), ESocketError);
    EXPECT_THROW(recorder.client.SetHost("gate"), ESocketError);
    EXPECT_NO_THROW(recorder.client.SetAddress("127.0.0.1"));  // an equal value changes nothing
    EXPECT_EQ(recorder.client.Socket().ReadText(), "") << "nothing waits";

    recorder.client.SetActive(false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"connect", "disconnect"}));
    EXPECT_FALSE(recorder.client.Socket().Connected());
    int code = 0;
    EXPECT_EQ(recorder.client.Socket().WriteText("late", code), 0) << "nothing is sent while closed";
    ::close(first);
}

TEST(JSocket, AnAddressIsNeverLookedUpAndAFailedConnectEndsAsADisconnect) {
    test::RefusingPort refusing;
    // "localhost" is a name, not a numeric address, yet the expected kind is eeConnect rather than
    // eeLookup: the address is not resolved.
    for (const std::string& address : {std::string("localhost"), std::string("127.0.0.1")}) {
        SCOPED_TRACE(address);
        RecordingClient recorder;
        recorder.client.SetAddress(address);
        recorder.client.SetPort(address == "localhost" ? 80 : refusing.Port());
        recorder.client.SetActive(true);
        ASSERT_TRUE(test::PumpUntil([&] { return !recorder.client.Active(); }));
        ASSERT_EQ(recorder.errors.size(), 1u);
        EXPECT_EQ(recorder.errors[0].first, eeConnect);
        EXPECT_EQ(recorder.events, std::vector<std::string>{"disconnect"});
    }
}

TEST(JSocket, ASendThatCannotGoOutAtOnceIsKeptAndArrivesWhole) {
    test::LoopbackListener listener;
    RecordingClient recorder;
    recorder.client.SetAddress("127.0.0.1");
    recorder.client.SetPort(listener.Port());
    recorder.client.SetActive(true);
    ASSERT_TRUE(test::PumpUntil([&] { return recorder.client.Socket().Connected(); }));
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    // Frames go out until the system buffers are full (the peer does not read); the last one waits.
    std::string frames;
    int code = 0;
    for (int i = 0; !recorder.client.Socket().SendBlocked() && frames.size() < (64u << 20); ++i) {
        std::string frame = "#" + std::to_string(i) + std::string(64 * 1024, 'x') + "!";
        // WriteText reports the full frame length even when the system takes only part of it, so
        // the caller must not send the rest again.
        ASSERT_EQ(recorder.client.Socket().WriteText(frame, code), static_cast<int>(frame.size()));
        frames += frame;
    }
    EXPECT_TRUE(recorder.client.Socket().SendBlocked());
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_TRUE(recorder.events.empty() || recorder.events.back() != "write");

    std::string received;
    // One thread plays both sides: each pass reads what the peer has, which frees buffer room for
    // the client to send more of its kept bytes.
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            received += test::ReceiveFrom(peer, frames.size() - received.size(), 1);
            return received.size() == frames.size() && !recorder.client.Socket().SendBlocked();
        },
        20000));
    // A plain comparison keeps a failure from printing megabytes of frames.
    EXPECT_TRUE(received == frames) << "the bytes arrive whole and in order";
    EXPECT_EQ(recorder.events.back(), "write");
    ::close(peer);
}
