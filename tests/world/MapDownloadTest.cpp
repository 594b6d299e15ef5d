// A missing map fetched through the map/sound link from the fake resource server.
#include <gtest/gtest.h>

#include "core/ResourceLinks.h"
#include "lib/ZipFile.h"
#include "support/FakeResourceServer.h"
#include "support/WaitFor.h"
#include "world/MapTestFolder.h"
#include "world/MapUnit.h"

namespace vq {
namespace {

using test::ResourcePort;

class MapDownloadTest : public test::MapTestFolder {
protected:
    void SetUp() override {
        MapTestFolder::SetUp();
        links_.Start("127.0.0.1", server_.Port(ResourcePort::Image), server_.Port(ResourcePort::File));
        MapDownloadHooks hooks;
        hooks.linkConnected = [this] { return links_.FileLink().Connected(); };
        hooks.requestDownload = [this](const std::string& path) { links_.RequestMapDownload(path); };
        hooks.requestReconnect = [this] { links_.FileLink().RequestReconnect(); };
        map_.SetDownloadHooks(std::move(hooks));
    }
    void TearDown() override {
        links_.Stop();
        EXPECT_TRUE(server_.WaitDone());
        EXPECT_EQ(server_.Failures(), std::vector<std::string>{});
        MapTestFolder::TearDown();
    }

    ResourceLinkHooks Hooks() {
        ResourceLinkHooks hooks;
        // The program reloads the window around the player's cell.
        hooks.reloadMap = [this] { map_.UpdateMapPos(12, 7, true); };
        return hooks;
    }

    test::FakeResourceServer server_;
    TMap map_;
    ResourceLinks links_{Hooks()};
};

TEST_F(MapDownloadTest, AMissingMapIsAskedForOnceAndLoadsWhenItArrives) {
    tools::MapFixture far(30, 20);
    far.BlockGround(12, 8);
    std::vector<uint8_t> file = far.Bytes();
    std::vector<uint8_t> archive = tools::BuildZip({{"far.map", std::string(file.begin(), file.end())}});

    // The link is down at first: the window asks for it and waits. The link starts connecting at once,
    // so it may be up already (and the request answered) when this looks.
    map_.SwitchMap("far", 12, 7);
    EXPECT_TRUE(links_.FileLink().ReconnectRequested() || links_.FileLink().Connected());
    links_.FileLink().WatchReconnect();
    ASSERT_TRUE(test::WaitFor([&] { return links_.FileLink().Connected(); }));

    server_.Run(ResourcePort::File, {test::ExpectResourceRequest(kMapRequestIdent, 0, 0, ".\\Vq\\Map\\far.map")});
    for (int frame = 0; frame < 5; ++frame) {
        clock_.Advance(1);
        map_.UpdateMapPos(12, 7, true);  // what the play screen does while the map is pending
    }
    ASSERT_TRUE(server_.WaitDone());
    EXPECT_EQ(server_.Received(ResourcePort::File).size(), 1u);
    EXPECT_EQ(map_.Width, 0);

    server_.Run(ResourcePort::File, {test::SendResourceBytes(test::FileReplyBytes(
                                        kMapArchiveIdent, "Vq\\Map\\far.map",
                                        std::string(archive.begin(), archive.end())))});
    ASSERT_TRUE(test::WaitFor([&] {
        TGList<TFileRequest>::Guard guard(links_.FileRequests());
        return links_.FileRequests().Empty();
    }));
    links_.Timer5Timer();
    EXPECT_EQ(map_.Width, 30);
    EXPECT_FALSE(map_.CanMove(12, 8));
    EXPECT_EQ(PendingCount(), 0u);
}

}  // namespace
}  // namespace vq
