// The resource links as the program wires them: owned by the splash form on the launcher's port P
// and P + 1, asked for by the image libraries through the main form, stored and swept by its timers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/ClMainDownloads.h"
#include "core/MainFormGate.h"
#include "core/ResourceLinks.h"
#include "core/Splash.h"
#include "engine/EngImpl.h"
#include "engine/EngVorn3QIL.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/sys/SharedBlock.h"
#include "support/FakeResourceServer.h"
#include "support/WaitFor.h"

namespace vq::test {
namespace {

size_t PendingPictures(ResourceLinks& links) {
    TGList<TImageRequest>::Guard guard(links.ImageRequests());
    return links.ImageRequests().Count();
}

// Received by the reader thread but not yet stored by the main thread's Timer5.
size_t UnstoredPictures(ResourceLinks& links) {
    TGList<TReceivedImage>::Guard guard(links.ReceivedImages());
    return links.ReceivedImages().Count();
}

tools::FixturePicture Picture(uint32_t rgb) {
    tools::FixturePicture picture{4, 3, 2, -1, {}};
    picture.argb.assign(12, 0xFF000000u | rgb);
    return picture;
}

class MainFormLinksTest : public MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
        engine::TEngZvImages::ForgetPowerOfTwoRule();
    }
    void TearDown() override {
        links_.Stop();
        MainFormGate::TearDown();
        engine::TEngImpl::SetBassLibraryName("");
        EXPECT_TRUE(server_.WaitDone());
        EXPECT_EQ(server_.Failures(), std::vector<std::string>{});
    }

    FakeResourceServer server_;
    ResourceLinks links_{ProgramResourceLinkHooks()};
};

TEST_F(MainFormLinksTest, MissingPictureIsFetchedStoredAndFreedAfterAMinuteUnused) {
    const tools::FixturePalette palette = tools::DemoPalette();
    ASSERT_TRUE(tools::WriteLibraryFiles(
        (folder_.Path() / "Data/Hum.qzl").string(),
        tools::BuildCompressedLibrary({Picture(palette[1]), std::nullopt}, palette, {})));
    TfrmMain& form = MakeForm();
    form.FormShow();
    ASSERT_TRUE(form.EngineReady());
    form.Session = 42;
    links_.Start("127.0.0.1", server_.Port(ResourcePort::Image), server_.Port(ResourcePort::File));
    form.DownloadsArea().UseResourceLinks(&links_);

    engine::TEngZvImages library;
    library.FileName = "Data\\Hum.qzl";
    library.LibraryId = 17;
    library.OpenLibrary();
    ASSERT_EQ(library.ImageCount(), 2);

    // The link is down: the picture is queued and the link asked to connect; the request goes out as
    // soon as it is up, and the server answers with the picture. The clock stands still, so no retry
    // can give the picture up while the reply travels.
    const std::vector<uint8_t> record = tools::BuildCompressedRecord(Picture(palette[99]), palette, {});
    auto request = ExpectResourceRequest(kImageRequestIdent, 1, 17);
    request.request.session = 42;
    server_.Run(ResourcePort::Image,
                {request, SendResourceBytes(ImageReplyBytes(17, 1, std::string(record.begin(), record.end())))});
    EXPECT_EQ(library.FetchImage(1), nullptr);
    EXPECT_EQ(PendingPictures(links_), 1u);
    ASSERT_TRUE(WaitFor([&] { return UnstoredPictures(links_) == 1; }));
    clock_.Advance(1);
    application_.ProcessMessages();  // Timer5 stores it
    EXPECT_EQ(PendingPictures(links_), 0u);

    ASSERT_NE(library.FetchImage(1), nullptr);
    EXPECT_EQ(form.DownloadsArea().DecodedPictures().Count(), 1u);
    clock_.Advance(engine::TDecodedPictureList::kUnusedMs);
    application_.ProcessMessages();
    EXPECT_EQ(form.DownloadsArea().DecodedPictures().Count(), 1u) << "exactly a minute unused stays";
    clock_.Advance(1);
    application_.ProcessMessages();
    EXPECT_EQ(form.DownloadsArea().DecodedPictures().Count(), 0u);

    // Stored in the library's files: read from there once freed.
    ASSERT_NE(library.FetchImage(1), nullptr);
    EXPECT_EQ(server_.Received(ResourcePort::Image).size(), 1u);
}

// A launcher block of this test's own name, so that parallel runs do not share one.
class SplashLinksTest : public MainFormGate {
protected:
    void WriteBlock(const std::string& host, int32_t port) {
        ASSERT_TRUE(block_.OpenOrCreate(name_, kLauncherBlockSize));
        std::span<uint8_t> bytes = block_.Bytes();
        bytes[165] = static_cast<uint8_t>(host.size());
        std::copy(host.begin(), host.end(), bytes.begin() + 166);
        for (int i = 0; i < 4; ++i) bytes[184 + i] = static_cast<uint8_t>(static_cast<uint32_t>(port) >> (8 * i));
    }

    const std::string name_ = "VQDLQ-links-" + std::to_string(::getpid());
    sys::SharedBlock block_;
    FakeResourceServer server_;
};

TEST_F(SplashLinksTest, SplashFormConnectsTheImageLinkOnlyOnDemand) {
    WriteBlock("127.0.0.1", server_.Port(ResourcePort::Image));
    LauncherBlockView view(name_);
    TSplashForm splash(view, [](const TLauncherBlock&) { return nullptr; });
    ResourceLink& link = splash.Links().ImageLink();
    clock_.Advance(1);
    application_.ProcessMessages();
    EXPECT_FALSE(link.Connected()) << "a link connects only when asked to";

    link.RequestReconnect();  // connects at once, without waiting for a timer tick
    ASSERT_TRUE(WaitFor([&] { return link.Connected() && !link.ReconnectRequested(); }));
    EXPECT_FALSE(splash.Links().FileLink().Connected());
}

TEST(ResourcePortTest, PortsThatLeaveNoRoomForTheNextAreRefusedAndLogged) {
    TempFolder folder;
    fs::SetGameFolder(folder.Path().string());
    const std::pair<int32_t, bool> cases[] = {{1, true}, {65534, true}, {0, false}, {-1, false}, {65535, false}};
    for (const auto& [port, started] : cases) {
        ResourceLinks links({});
        EXPECT_EQ(links.StartOnResourcePort("127.0.0.1", port), started) << port;
    }
    const std::string log = folder.Read("!FAQQ9Log.ui");
    EXPECT_NE(log.find("resource port 65535 refused"), std::string::npos);
    EXPECT_EQ(log.find("port 1 "), std::string::npos);
    fs::SetGameFolder(".");
}

}  // namespace
}  // namespace vq::test
