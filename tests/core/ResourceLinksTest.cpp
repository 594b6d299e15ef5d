/*
 * Drives the picture link and the file link over real loopback sockets against a scripted server.
 * Requests are kept in pending lists while they wait for their answers; replies come in on the
 * links' threads, and Timer5Timer, called here by the test, passes pictures and map reloads to the
 * hooks and repeats unanswered picture requests. The tests therefore wait in two ways: WaitFor for
 * work on other threads, and a manual clock for the time limits, which run out only when a test
 * advances it.
 */
#include "core/ResourceLinks.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "lib/ZipFile.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "support/FakeResourceServer.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

namespace vq {
namespace {

namespace stdfs = std::filesystem;
using test::ExpectResourceRequest;
using test::FileReplyBytes;
using test::ImageReplyBytes;
using test::ResourcePort;
using test::SendResourceBytes;

// The session number the hook gives out; the first test expects to find it in the request.
constexpr int32_t kSession = 77;

using test::WaitFor;

std::string ZipOf(const std::vector<tools::ZipEntry>& entries) {
    std::vector<uint8_t> bytes = tools::BuildZip(entries);
    return std::string(bytes.begin(), bytes.end());
}

// Takes the list's guard for the time of the count, since a link's thread may be changing the
// list. This makes it fit to be polled from WaitFor.
template <typename T>
size_t LockedCount(TGList<T>& list) {
    typename TGList<T>::Guard guard(list);
    return list.Count();
}

class ResourceLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game folder lies one level below the temporary root, so a file that climbs out of it
        // still lands where a test can find it.
        stdfs::create_directories(temp.Path() / "game");
        vq::fs::SetGameFolder((temp.Path() / "game").string());
        // Starting opens no connection yet. A test asks for one itself, which lets it also look at
        // requests made while a link is down.
        links.Start("127.0.0.1", server.Port(ResourcePort::Image), server.Port(ResourcePort::File));
    }
    void TearDown() override {
        // The links are stopped before the folder is put back. The server is asked last, so a
        // scripted step that did not run, or a request that did not match, fails the test even if
        // its body noticed nothing.
        links.Stop();
        vq::fs::SetGameFolder(savedGameFolder);
        EXPECT_TRUE(server.WaitDone());
        EXPECT_EQ(server.Failures(), std::vector<std::string>{});
    }

    void Connect(ResourceLink& link) {
        link.RequestReconnect();
        link.WatchReconnect();
        // Being connected and having the reconnect request cleared are separate states, so both
        // are waited for. Going on after the first alone could leave a reconnect still marked as
        // wanted.
        ASSERT_TRUE(WaitFor([&] { return link.Connected() && !link.ReconnectRequested(); }));
    }

    ResourceLinkHooks Hooks() {
        ResourceLinkHooks hooks;
        hooks.session = [] { return kSession; };
        hooks.storeImage = [this](int32_t library, int32_t index, std::span<const uint8_t> record) {
            // The span owns nothing, so the record is copied into the list.
            stored.push_back({library, index, {record.begin(), record.end()}});
            return true;
        };
        hooks.reloadMap = [this] { ++reloads; };
        return hooks;
    }

    // Read while the fixture is being built, before SetUp changes the folder.
    std::string savedGameFolder = vq::fs::GameFolder();
    test::TempFolder temp;
    sys::ManualClock clock{100000};
    sys::ScopedClock scopedClock{clock};
    test::FakeResourceServer server;
    std::vector<TReceivedImage> stored;  // main thread only
    int reloads = 0;
    // Declared last: the hooks write to stored and reloads, which must exist before the links and
    // outlive them. The clock and the server also outlive the links this way.
    ResourceLinks links{Hooks()};
};

TEST_F(ResourceLinksTest, PictureArrivingInPiecesIsStoredOnceForItsRequest) {
    Connect(links.ImageLink());
    std::string picture(10000, '\0');
    // The bytes repeat only every 256, so a piece of the picture lost or put in the wrong place
    // changes the result.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 13);
    std::string reply = ImageReplyBytes(17, 5, picture);
    auto request = ExpectResourceRequest(kImageRequestIdent, 5, 17);
    request.request.session = kSession;
    // The reply for picture 6 was never asked for and must be dropped. The wanted reply follows in
    // three pieces, cut at 3000 and 7000.
    server.Run(ResourcePort::Image, {request,
                                     SendResourceBytes("noise" + ImageReplyBytes(17, 6, "unasked")),
                                     SendResourceBytes(reply.substr(0, 3000)),
                                     SendResourceBytes(reply.substr(3000, 4000)),
                                     SendResourceBytes(reply.substr(7000))});

    // Mind the order of the arguments: the record takes library, then index, while the download
    // call below and the request on the wire take index, then library.
    links.AddImageRequest(17, 5);
    links.RequestImageDownload(5, 17);
    // The link's thread queues the finished picture; it reaches storeImage only through Timer5.
    // The second call to the timer shows that the picture is not stored twice.
    ASSERT_TRUE(WaitFor([&] { return LockedCount(links.ReceivedImages()) == 1; }));
    links.Timer5Timer();
    links.Timer5Timer();

    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LibraryId, 17);
    EXPECT_EQ(stored[0].Index, 5);
    EXPECT_EQ(std::string(stored[0].Payload.begin(), stored[0].Payload.end()), picture);
    EXPECT_EQ(LockedCount(links.ImageRequests()), 0u);

    // "#", the 32-character header without a frame counter, "!", line end.
    std::vector<test::ResourceRequestLine> lines = server.Received(ResourcePort::Image);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line.size(), 1u + 32u + 3u);
    EXPECT_EQ(lines[0].line.front(), '#');
    EXPECT_TRUE(lines[0].line.ends_with("!\r\n"));
}

TEST_F(ResourceLinksTest, Timer5ReRequestsThreeTimesThenGivesUp) {
    Connect(links.ImageLink());
    server.Run(ResourcePort::Image, {ExpectResourceRequest(kImageRequestIdent, 9, 3),
                                     ExpectResourceRequest(kImageRequestIdent, 9, 3),
                                     ExpectResourceRequest(kImageRequestIdent, 9, 3)});
    EXPECT_TRUE(links.AddImageRequest(3, 9));  // recorded only: the library sends the first request itself

    // Advance, run Timer5, then the record's re-request count (-1: the record is gone).
    struct Step {
        // A request is repeated when more than 3000 ms have passed since it was last sent: at
        // exactly 3000 nothing happens, one more millisecond repeats it and starts the wait again.
        // After the third repeat the next tick drops the record without any wait and without
        // sending, so the server sees three requests.
        uint32_t advance;
        int count;
    } steps[] = {{3000, 0}, {1, 1}, {3000, 1}, {1, 2}, {3001, 3}, {0, -1}};
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        links.Timer5Timer();
        // Held only to the end of this round, so the next Timer5 call does not meet a guard the
        // test still holds.
        TGList<TImageRequest>::Guard guard(links.ImageRequests());
        if (step.count < 0) {
            EXPECT_EQ(links.ImageRequests().Count(), 0u);
        } else {
            ASSERT_EQ(links.ImageRequests().Count(), 1u);
            EXPECT_EQ(links.ImageRequests()[0].Count, step.count);
        }
    }
    EXPECT_TRUE(server.WaitDone());
    EXPECT_EQ(server.Received(ResourcePort::Image).size(), 3u);
}

// The request goes out as soon as the link is up, sent by the thread that brought it up: no watcher
// timer and no Timer5 (the main thread may be busy with its first frames).
TEST_F(ResourceLinksTest, PicturesAskedForWhileTheLinkIsDownGoOutOnceItIsUp) {
    server.Run(ResourcePort::Image, {ExpectResourceRequest(kImageRequestIdent, 4, 2)});
    // False means that the link is down, where the same call returns true on a link that is up.
    // The request is recorded all the same and goes out later.
    EXPECT_FALSE(links.AddImageRequest(2, 4));
    links.Timer5Timer();  // still down: nothing to send it on
    links.ImageLink().RequestReconnect();
    // The server got the request before Timer5 ran again, so it was the connecting itself that
    // sent it.
    EXPECT_TRUE(server.WaitDone());
    // The clock has not moved, so neither call may repeat the request.
    links.Timer5Timer();
    links.Timer5Timer();
    ASSERT_EQ(server.Received(ResourcePort::Image).size(), 1u) << "sent once, without waiting for the retry";
    TGList<TImageRequest>::Guard guard(links.ImageRequests());
    ASSERT_EQ(links.ImageRequests().Count(), 1u);
    EXPECT_EQ(links.ImageRequests()[0].Count, 0) << "a first sending, not a re-request";
}

TEST_F(ResourceLinksTest, ArchivesUnpackIntoTheRequestedFolderAndOnlyMapsReload) {
    Connect(links.FileLink());
    // Paths outside the map and sound folders are not requested at all.
    EXPECT_FALSE(links.RequestMapDownload("..\\x.map"));
    EXPECT_FALSE(links.RequestMapDownload("Data\\x.map"));
    // Being somewhere below the map folder is not enough: the file has to lie directly in it.
    EXPECT_FALSE(links.RequestMapDownload("Map\\sub\\x.map"));
    EXPECT_FALSE(links.RequestMapDownload("C:\\Map\\x.map"));
    // The folder has to fit the kind of request, so a path in the map folder is refused for a
    // sound.
    EXPECT_FALSE(links.RequestSoundDownload("Map\\x.wav"));

    // Both requests are expected in the order they are made, but only the sound is answered. One
    // pending request, the map's, is therefore left, and that is the count waited for below.
    server.Run(ResourcePort::File,
               {ExpectResourceRequest(kMapRequestIdent, 0, 0, ".\\Vq\\Map\\abc.map"),
                ExpectResourceRequest(kSoundRequestIdent, 0, 0, "wav\\hit.wav"),
                SendResourceBytes(FileReplyBytes(kSoundArchiveIdent, "wav\\hit.wav", ZipOf({{"hit.wav", "RIFF"}})))});
    ASSERT_TRUE(links.RequestMapDownload(".\\Vq\\Map\\abc.map"));
    ASSERT_TRUE(links.RequestSoundDownload("wav\\hit.wav"));
    ASSERT_TRUE(WaitFor([&] { return LockedCount(links.FileRequests()) == 1; }));
    links.Timer5Timer();
    EXPECT_EQ(temp.Read("game/wav/hit.wav"), "RIFF");
    EXPECT_EQ(reloads, 0);

    // The reply names the path without the leading ".\" of the request, and still has to be
    // matched to it.
    server.Run(ResourcePort::File, {SendResourceBytes(FileReplyBytes(
                                       kMapArchiveIdent, "Vq\\Map\\abc.map", ZipOf({{"abc.map", "cells"}})))});
    ASSERT_TRUE(WaitFor([&] { return LockedCount(links.FileRequests()) == 0; }));
    links.Timer5Timer();
    // Two ticks, one reload: the arrival of a map is reported once and then forgotten.
    links.Timer5Timer();
    EXPECT_EQ(temp.Read("game/Vq/Map/abc.map"), "cells");
    EXPECT_EQ(reloads, 1);
}

TEST_F(ResourceLinksTest, HostileArchiveRepliesWriteNothing) {
    Connect(links.FileLink());
    server.Run(ResourcePort::File, {ExpectResourceRequest(kMapRequestIdent)});
    ASSERT_TRUE(links.RequestMapDownload("Map\\evil.map"));
    // The request must have arrived before any reply is sent, so that the bad replies meet a
    // pending request for the very file they name.
    ASSERT_TRUE(server.WaitDone());

    std::string archive = ZipOf({{"evil.map", "taken"}});
    server.Run(ResourcePort::File,
               {// A target that climbs out of the game folder.
                SendResourceBytes(FileReplyBytes(kMapArchiveIdent, "..\\evil.map", archive)),
                // An entry that climbs out of the map folder.
                SendResourceBytes(FileReplyBytes(kMapArchiveIdent, "Map\\evil.map",
                                                 ZipOf({{"evil.map", "taken"}, {"../x", "escaped"}}))),
                // A sound nobody asked for.
                SendResourceBytes(FileReplyBytes(kSoundArchiveIdent, "wav\\other.wav", ZipOf({{"other.wav", "s"}}))),
                // Then the real answer, which must still find its request pending.
                SendResourceBytes(FileReplyBytes(kMapArchiveIdent, "Map\\evil.map", ZipOf({{"evil.map", "good"}})))});
    // The count falls to 0 only if one reply is accepted. No Timer5 runs in this test, so the
    // unpacking is done without it, before the request leaves the list.
    ASSERT_TRUE(WaitFor([&] { return LockedCount(links.FileRequests()) == 0; }));

    std::vector<std::string> files;
    // Walks the temporary root and not just the game folder. "..\evil.map" would land beside the
    // game folder and "../x" inside it, next to Map; either would add a name to the list.
    for (const auto& entry : stdfs::recursive_directory_iterator(temp.Path())) {
        if (!entry.is_directory()) files.push_back(stdfs::relative(entry.path(), temp.Path()).string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"game/Map/evil.map"});
    // The text tells the real answer from the earlier archives, whose entry of the same name holds
    // "taken".
    EXPECT_EQ(temp.Read("game/Map/evil.map"), "good");
}

TEST_F(ResourceLinksTest, ReconnectRetriesEvery2000MsUntilTheLinkIsUp) {
    // A port that is bound but not yet listening refuses connections.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one; getsockname below reads which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // A second set of links with its own port. The fixture's own links stay unconnected in this
    // test.
    ResourceLinks other(Hooks());
    other.Start("127.0.0.1", ntohs(address.sin_port), ntohs(address.sin_port));
    ResourceLink& link = other.ImageLink();

    link.RequestReconnect();  // the first attempt is made at once and refused
    // From here on the system completes connections by itself and queues them, so the test needs
    // no accept.
    ASSERT_EQ(::listen(fd, 4), 0);
    // The manual clock stands still until now, so the second attempt cannot come early.
    // WatchReconnect is not called: the link retries by itself once the wait is over.
    clock.Advance(kLinkRetryMs + 1);
    EXPECT_TRUE(WaitFor([&] { return link.Connected(); }));
    EXPECT_TRUE(WaitFor([&] { return !link.ReconnectRequested(); }));
    // Stopped while the listening socket is still open, so the link does not see its peer vanish
    // first.
    other.Stop();
    ::close(fd);
}

}  // namespace
}  // namespace vq
