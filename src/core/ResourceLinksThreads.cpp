// The threads of one resource link: the reader and the reconnect thread.
#include <chrono>

#include "core/ResourceLinks.h"
#include "platform/sys/Clock.h"

namespace vq {
namespace {

constexpr size_t kReadBlock = 4096;
constexpr int kConnectTimeoutMs = 5000;
constexpr int kReadTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 5000;
constexpr uint32_t kIdleWaitMs = 20;  // a down link's reader waits this long between checks

}  // namespace

ResourceLink::ResourceLink(Receiver received, std::function<void()> dropped, std::function<void()> connected)
    : received_(std::move(received)), dropped_(std::move(dropped)), connected_(std::move(connected)) {
    socket_.SetTimeouts(kConnectTimeoutMs, kReadTimeoutMs, kWriteTimeoutMs);
}

ResourceLink::~ResourceLink() { Stop(); }

void ResourceLink::Start(const std::string& host, uint16_t port) {
    // A second call while the reader exists changes nothing, not even the address; after Stop the
    // link can be started again.
    if (reader_.joinable()) return;
    host_ = host;
    port_ = port;
    stop_ = false;
    reader_ = std::thread([this] { ReaderLoop(); });
}

void ResourceLink::Stop() {
    {
        std::lock_guard<std::mutex> guard(wakeMutex_);
        // Set under the mutex Pause waits with, so the wake-up cannot fall between its check of
        // stop_ and its sleep.
        stop_ = true;
    }
    wake_.notify_all();
    socket_.Close();  // ends a read or connect under way
    if (reader_.joinable()) reader_.join();
    {
        std::lock_guard<std::mutex> guard(reconnectMutex_);  // no reconnect thread starts after stop_
        if (reconnector_.joinable()) reconnector_.join();
    }
    // The reconnect thread may have connected after the first Close; with both threads ended, this
    // one is final.
    socket_.Close();
    reconnecting_ = false;
}

bool ResourceLink::SendLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    std::lock_guard<std::mutex> guard(sendMutex_);
    return socket_.Send(line) > 0;
}

void ResourceLink::RequestReconnect() {
    reconnectWanted_ = true;
    StartReconnect();
}

void ResourceLink::WatchReconnect() { StartReconnect(); }

void ResourceLink::StartReconnect() {
    std::lock_guard<std::mutex> guard(reconnectMutex_);
    if (!reconnectWanted_ || reconnecting_ || stop_ || !reader_.joinable()) return;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (reconnector_.joinable()) reconnector_.join();  // the previous one has ended
    // Raised before the thread exists; set afterwards, it could overwrite the clearing done by a
    // thread that ended quickly and block later reconnects.
    reconnecting_ = true;
    reconnector_ = std::thread([this] { ReconnectLoop(); });
}

void ResourceLink::Pause(uint32_t ms) {
    std::unique_lock<std::mutex> lock(wakeMutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void ResourceLink::ReaderLoop() {
    uint8_t buffer[kReadBlock];
    bool wasConnected = false;
    while (!stop_) {
        if (!socket_.Connected()) {
            if (wasConnected && dropped_) dropped_();
            wasConnected = false;
            Pause(kIdleWaitMs);
            continue;
        }
        wasConnected = true;
        int n = socket_.Receive(buffer, sizeof buffer);
        // The span points into this loop's buffer, so the receiver must copy what it keeps.
        if (n > 0 && received_) received_(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
    }
}

void ResourceLink::ReconnectLoop() {
    bool tried = false;
    uint32_t lastTry = 0;
    while (!stop_ && !socket_.Connected()) {
        uint32_t now = sys::TickMs();
        // The first try is immediate. The wait counts from the start of a try: one failing at once
        // is repeated after 2001 ms, one failing after 5000 ms without delay.
        if (!tried || now - lastTry > kLinkRetryMs) {
            tried = true;
            lastTry = now;
            socket_.Close();
            socket_.Connect(host_, port_);
        } else {
            Pause(1);
        }
    }
    if (socket_.Connected()) {
        // Cleared before the callback, so a request raised while it runs survives, and a later
        // WatchReconnect can act on it.
        reconnectWanted_ = false;
        if (connected_) connected_();
    }
    reconnecting_ = false;
}

}  // namespace vq
