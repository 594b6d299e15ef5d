// The newcomer's demo: a game folder to run the client in and a local gate to log in to.
//   vqdemo folder DIR   writes the demo game folder
//   vqdemo gate [--verbose]
//                       starts the demo gate and the demo resource server on loopback, points the
//                       launcher block at them and serves until interrupted; prints one line on
//                       standard output once they are ready. Its log (standard error) tells the
//                       login road and what the player does; --verbose adds the world's every step,
//                       hit, bite and monster's return
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/LauncherBlock.h"
#include "lib/DemoFolder.h"
#include "lib/DemoGate.h"
#include "lib/DemoResourceServer.h"
#include "lib/LauncherBlockWriter.h"
#include "platform/sys/SharedBlock.h"
#include "platform/text/Gbk.h"

namespace {

using vq::tools::DemoGate;
using vq::tools::DemoGateRole;
using vq::tools::DemoResourceServer;

// Read by the signal handler (lock-free atomics are safe there).
std::atomic<DemoGate*> runningGate{nullptr};
std::atomic<DemoResourceServer*> runningResources{nullptr};

void StopGate(int) {
    if (DemoGate* gate = runningGate.load()) gate->Stop();
    if (DemoResourceServer* resources = runningResources.load()) resources->Stop();
}

void Say(const std::string& line) { std::fprintf(stderr, "vqdemo: %s\n", line.c_str()); }

// What a launcher would hand the client: the demo gate and resource server on loopback, windowed.
vq::TLauncherBlock DemoLauncherBlock(uint16_t loginPort, uint16_t resourcePort) {
    vq::TLauncherBlock block;
    block.caption = GbkText(u8"演示");
    block.loginAddress = "127.0.0.1";
    block.loginPort = loginPort;
    // The area name keeps what follows the first 8 characters of the first part and the first 10 of
    // the second.
    block.areaText = "vqclient" + GbkText(u8"演示") + "-demo-gate:" + GbkText(u8"本地");
    block.resourceHost = "127.0.0.1";
    block.resourcePort = resourcePort;
    return block;
}

int RunGate(bool verbose) {
    DemoGate gate(Say, {}, verbose);
    DemoResourceServer resources(vq::tools::DemoDownloads(), Say);
    if (!gate.Listening() || !resources.Listening()) {
        std::fprintf(stderr, "vqdemo: cannot listen on loopback\n");
        return 1;
    }
    // From here on a stop signal ends both Run()s, so the block below is always put back.
    runningGate = &gate;
    runningResources = &resources;
    struct sigaction action {};
    action.sa_handler = StopGate;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);

    vq::sys::SharedBlock block;
    if (!block.OpenOrCreate(vq::kLauncherBlockName, vq::kLauncherBlockSize)) {
        std::fprintf(stderr, "vqdemo: cannot open the launcher block\n");
        runningGate = nullptr;
        runningResources = nullptr;
        return 1;
    }
    // A block that was there before gets its contents back at the end.
    const std::vector<uint8_t> before(block.Bytes().begin(), block.Bytes().end());
    const std::vector<uint8_t> bytes =
        vq::tools::LauncherBlockBytes(DemoLauncherBlock(gate.Port(DemoGateRole::Login), resources.ResourcePort()));
    std::memcpy(block.Bytes().data(), bytes.data(), std::min(bytes.size(), block.Size()));

    std::printf("demo gate ready: login gate 127.0.0.1:%u, resource server 127.0.0.1:%u\n",
                static_cast<unsigned>(gate.Port(DemoGateRole::Login)), static_cast<unsigned>(resources.ResourcePort()));
    std::fflush(stdout);
    std::thread resourceThread([&resources] { resources.Run(); });
    gate.Run();
    resources.Stop();
    resourceThread.join();
    if (!block.Created()) std::memcpy(block.Bytes().data(), before.data(), before.size());
    runningGate = nullptr;
    runningResources = nullptr;
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage:\n  vqdemo folder DIR\n  vqdemo gate [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "folder") == 0) {
        if (vq::tools::WriteDemoFolder(argv[2])) return 0;
        std::fprintf(stderr, "vqdemo: cannot write the demo folder %s\n", argv[2]);
        return 1;
    }
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], "gate") == 0) {
        if (argc == 3 && std::strcmp(argv[2], "--verbose") != 0) return Usage();
        return RunGate(argc == 3);
    }
    return Usage();
}
