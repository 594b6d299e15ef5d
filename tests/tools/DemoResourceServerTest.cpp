// The demo resource server hands the client the picture the demo folder left out: through the
// client's own links into the compressed library that lacks it; and nothing else.
#include "lib/DemoResourceServer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/HeaderCodec.h"
#include "core/ResourceLinks.h"
#include "DemoFolderOnce.h"
#include "engine/EngFixture.h"
#include "engine/EngVorn3QIL.h"
#include "engine/EngVorn3QILFile.h"
#include "lib/ResourceWire.h"
#include "platform/fs/GamePath.h"
#include "platform/net/BlockingSocket.h"
#include "support/Loopback.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

namespace vq::tools {
namespace {

using vq::test::WaitFor;

using vq::test::kLoopback;
using test::kSkin;
constexpr int32_t kSkinId = 201;
constexpr int32_t kBackground = 156;

// A request line as the client writes it, with the client's codec.
std::string RequestLine(uint16_t ident, int32_t recog, int32_t param) {
    // The line runs from '#' to '!' with the encoded header between them. For a picture request,
    // recog carries the picture index and param the library id: 156 and 201 ask for the background
    // of the skin.
    return "#" + EncodeHeader(BuildHeader(ident, recog, param, 0, 0, 0)) + "!\r\n";
}

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Runs the server on its own thread while the test's thread plays the client. Both sides share
// log_, which has no lock: call StopServer before Logged, since the join ends the only writer.
class DemoResourceServerTest : public engine::EngFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        // The skin takes the fetched picture: a copy of the shared folder.
        ASSERT_TRUE(test::CopyDemoFolder(folder_.Path()));
        engine::TEngZvImages::ForgetPowerOfTwoRule();
        ASSERT_TRUE(server_.Listening());
        serverThread_ = std::thread([this] { server_.Run(); });
    }
    // The links stop first, while the server still runs. The image hooks hold `this` and a pointer
    // to decoded_, so they are cleared before the members go away, and the game folder is put back
    // before the temporary one is destroyed.
    void TearDown() override {
        links_.Stop();
        StopServer();
        engine::SetZvImageHooks({});
        fs::SetGameFolder(previousFolder_);
        EngFixture::TearDown();
    }
    void StopServer() {
        // True when a test has already stopped the server, and when SetUp failed before it started
        // the thread; TearDown runs in both cases.
        if (!serverThread_.joinable()) return;
        server_.Stop();
        serverThread_.join();
    }
    // How many log lines hold the text.
    int Logged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log_) count += line.find(text) != std::string::npos;
        return count;
    }

    vq::test::TempFolder folder_;
    std::string previousFolder_;
    const std::vector<DemoDownload> downloads_ = DemoDownloads();
    std::vector<std::string> log_;  // read once the server has stopped
    // Declared after downloads_ and log_, because it is built from the first and its callback
    // writes to the second; members are destroyed in reverse order, so both outlive it.
    DemoResourceServer server_{downloads_, [this](const std::string& line) { log_.push_back(line); }};
    std::thread serverThread_;
    engine::TEngZvImages skin_;
    // Only a record for library 201 reaches skin_; for another id the hook returns false and
    // stores nothing.
    ResourceLinks links_{ResourceLinkHooks{
        {}, [this](int32_t id, int32_t index, std::span<const uint8_t> record) {
            return id == kSkinId && skin_.StoreDownloadedImage(index, record);
        }, {}}};
    engine::TDecodedPictureList decoded_;
};

TEST_F(DemoResourceServerTest, TheMissingLoginBackgroundIsFetchedAndStoredInTheSkin) {
    links_.Start(kLoopback, server_.ResourcePort(), static_cast<uint16_t>(server_.ResourcePort() + 1));
    engine::ZvImageHooks hooks;
    // Mind the argument order: this hook takes the library id first, while requestImageDownload
    // takes the index first.
    hooks.queueImageRequest = [this](uint16_t id, int32_t index) { return links_.AddImageRequest(id, index); };
    hooks.requestImageDownload = [this](int32_t index, int32_t id) { links_.RequestImageDownload(index, id); };
    hooks.requestImageReconnect = [this] { links_.ImageLink().RequestReconnect(); };
    hooks.decodedPictures = &decoded_;
    engine::SetZvImageHooks(std::move(hooks));
    skin_.FileName = kSkin;
    skin_.LibraryId = kSkinId;
    skin_.OpenLibrary();
    // Index 156 lies inside the library, so the null below means a missing picture and not an
    // index out of range.
    ASSERT_GT(skin_.ImageCount(), kBackground);

    // Missing: asked for, which brings the link up and sends the request; Timer5 stores the answer.
    EXPECT_EQ(skin_.FetchImage(kBackground), nullptr);
    // Nothing else drives the timer here, so each round of the wait calls it. The list's guard is
    // taken after that call and released at the end of the round, so the timer never runs while
    // the test holds it.
    ASSERT_TRUE(WaitFor([&] {
        links_.Timer5Timer();
        TGList<TImageRequest>::Guard guard(links_.ImageRequests());
        return links_.ImageRequests().Empty();
    }));

    engine::TEngEIImages* background = skin_.FetchImage(kBackground);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Width, 800);
    EXPECT_EQ(background->Height, 600);
    // Appended to the library's files: a new reader finds it there.
    engine::ImageLibraryFile stored;
    ASSERT_TRUE(stored.Open(kSkin));
    std::optional<engine::QilPicture> picture = stored.Decode(kBackground, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->height, 600);

    StopServer();
    EXPECT_EQ(Logged("picture 156 of library 201 sent"), 1);
}

TEST_F(DemoResourceServerTest, AnswersOnlyThePicturesItKeepsAndOnlyOnTheImagePort) {
    ASSERT_EQ(downloads_.size(), 1u);
    net::BlockingSocket image;
    image.SetTimeouts(vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs);
    ASSERT_EQ(image.Connect(kLoopback, server_.ResourcePort()), 0);
    // Six lines in one batch, of which only the last deserves an answer. Being last matters: a
    // wrong answer to an earlier line would arrive ahead of the picture and spoil the comparison.
    const std::string lines = RequestLine(kImageRequest, kBackground + 1, kSkinId) +
                              RequestLine(kImageRequest, kBackground + 1, kSkinId) + "no request\r\n" +
                              RequestLine(kImageRequest, kBackground, 3) +
                              RequestLine(60002, 0, 0) + RequestLine(kImageRequest, kBackground, kSkinId);
    ASSERT_EQ(image.Send(lines), static_cast<int>(lines.size()));
    // The one answer is the kept picture.
    const std::string expected = ImageReplyBytes(kSkinId, kBackground, AsText(downloads_[0].record));
    std::string received;
    // The stream may deliver the reply in pieces, so they are gathered until the expected length
    // is reached; a closed connection or a timeout gives n <= 0 and fails the test.
    while (received.size() < expected.size()) {
        char buffer[4096];
        int n = image.Receive(buffer, sizeof(buffer));
        ASSERT_GT(n, 0);
        received.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(received, expected);

    // The map/sound port answers no picture; a request without an end closes it.
    net::BlockingSocket file;
    file.SetTimeouts(vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs, vq::test::kTestDeadlineMs);
    ASSERT_EQ(file.Connect(kLoopback, static_cast<uint16_t>(server_.ResourcePort() + 1)), 0);
    // First a request the image port would answer, then a '#' followed by 70000 characters and no
    // '!', so the second line never completes.
    const std::string flood = RequestLine(kImageRequest, kBackground, kSkinId) + "#" + std::string(70000, 'A');
    ASSERT_EQ(file.Send(flood), static_cast<int>(flood.size()));
    char buffer[16];
    int error = 0;
    const int n = file.Receive(buffer, sizeof(buffer), &error);
    // Zero is an orderly close, and a negative result other than a timeout, such as a reset, also
    // counts as closed. A timeout means the connection was still open, and n > 0 means bytes were
    // sent; both fail.
    EXPECT_TRUE(n == 0 || (n < 0 && error != ETIMEDOUT)) << "closed, nothing sent: " << n;

    StopServer();
    // Picture 157 was asked for twice, yet the refusal is logged a single time.
    EXPECT_EQ(Logged("image port: picture 157 of library 201 is not in the demo"), 1) << "once";
    EXPECT_EQ(Logged("image port: picture 156 of library 3 is not in the demo"), 1);
    EXPECT_EQ(Logged("image port: a line that is no request"), 1);
    EXPECT_EQ(Logged("image port: request 60002 has no answer"), 1);
    EXPECT_EQ(Logged("map/sound port: request 60000 has no answer"), 1);
    EXPECT_EQ(Logged("map/sound port: a client sent too much"), 1);
}

}  // namespace
}  // namespace vq::tools
