#pragma once
// The two links to the resource server that fetch what the client lacks: the image link carries single
// pictures of downloadable image libraries, the map/sound link zip archives of map and sound files.
//
// Each link has a reader thread for its whole life and, while it is down and someone has asked for it,
// a reconnect thread that tries again every 2000 ms; it is started as soon as it is asked for, so a
// busy main thread does not hold the first connection back. Received pictures wait in a locked queue until the
// main thread's Timer5Timer stores them; received archives are unpacked by the map/sound reader
// itself. A reply is taken only for a request still pending, and an archive is unpacked into the folder
// of the file that was requested (a map or sound folder), never where the server's path points.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "core/Grobal2.h"
#include "core/ResourceLinksReplies.h"
#include "platform/net/BlockingSocket.h"

namespace vq {

inline constexpr uint16_t kImageRequestIdent = 60000;
inline constexpr uint16_t kMapRequestIdent = 60002;
inline constexpr uint16_t kSoundRequestIdent = 60004;
inline constexpr uint32_t kLinkRetryMs = 2000;
inline constexpr uint32_t kImageRetryMs = 3000;
inline constexpr uint8_t kImageRetryCount = 3;

// One blocking link: a reader thread that hands every received block to the receiver, and a reconnect
// thread started on demand.
class ResourceLink {
public:
    using Receiver = std::function<void(std::span<const uint8_t>)>;
    // received gets the bytes of every read; dropped is told when a connection has ended, so that a
    // partial reply is not joined to the next connection's bytes. Both run on the reader thread.
    // connected, when given, runs on the reconnect thread once it has brought the link up.
    ResourceLink(Receiver received, std::function<void()> dropped, std::function<void()> connected = {});
    ~ResourceLink();
    ResourceLink(const ResourceLink&) = delete;
    ResourceLink& operator=(const ResourceLink&) = delete;

    // Sets the address and starts the reader thread; the link stays down until asked to connect.
    void Start(const std::string& host, uint16_t port);
    // Ends both threads and closes the link.
    void Stop();

    bool Connected() const { return socket_.Connected(); }
    // Writes the text and a line end when connected; false (nothing sent) otherwise. Any thread; lines
    // from several threads are never mixed.
    bool SendLine(std::string_view text);

    // The reconnect flag: users that find the link down raise it (any thread), which starts the
    // reconnect thread at once when none runs.
    void RequestReconnect();
    bool ReconnectRequested() const { return reconnectWanted_; }
    // The watcher timer's tick (main thread): starts the reconnect thread when the flag is up and none
    // runs. The thread clears the flag and ends once the link is up.
    void WatchReconnect();

private:
    void StartReconnect();
    void ReaderLoop();
    void ReconnectLoop();
    // Waits up to ms of real time, or until stopped or woken.
    void Pause(uint32_t ms);

    Receiver received_;
    std::function<void()> dropped_;
    std::function<void()> connected_;
    net::BlockingSocket socket_;
    std::string host_;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> reconnectWanted_{false};
    std::atomic<bool> reconnecting_{false};
    std::mutex wakeMutex_;
    std::mutex reconnectMutex_;  // starting and joining the reconnect thread
    std::mutex sendMutex_;
    std::condition_variable wake_;
    std::thread reader_;
    std::thread reconnector_;
};

// A picture a library has asked for: library number, picture index, tick of the last request and the
// number of re-requests so far. Unsent: asked for while the image link was down, so it goes out as
// soon as the link is up (sent by the thread that brought it up).
struct TImageRequest {
    uint16_t LibraryId = 0;
    int32_t Index = 0;
    uint32_t Tick = 0;
    uint8_t Count = 0;
    bool Unsent = false;
};

enum class ResourceFileKind { Map, Sound };

// A map or sound file asked for on the map/sound link: its folder and file name as requested (GBK).
struct TFileRequest {
    ResourceFileKind Kind = ResourceFileKind::Map;
    std::string Folder;
    std::string Name;
};

// What the program provides.
struct ResourceLinkHooks {
    // The session number every request header carries (also read on the image link's reconnect
    // thread, which sends the pictures asked for while the link was down).
    std::function<int32_t()> session;
    // Finds the library by its number and stores the picture in it; false when there is no such
    // library or the picture does not store. Main thread.
    std::function<bool(int32_t libraryId, int32_t index, std::span<const uint8_t> record)> storeImage;
    // Reloads the map window around the player's cell (forced) after a map archive. Main thread.
    std::function<void()> reloadMap;
};

// The hooks of the running program: requests carry the main form's session, and a received picture
// goes to the library of its number.
ResourceLinkHooks ProgramResourceLinkHooks();

class ResourceLinks {
public:
    explicit ResourceLinks(ResourceLinkHooks hooks);
    ~ResourceLinks();
    ResourceLinks(const ResourceLinks&) = delete;
    ResourceLinks& operator=(const ResourceLinks&) = delete;

    // Starts both reader threads; pictures on imagePort, maps and sounds on filePort (the resource
    // port and the next one).
    void Start(const std::string& host, uint16_t imagePort, uint16_t filePort);
    // Starts them on the launcher's resource port P (pictures) and P + 1 (maps and sounds). A P that
    // leaves either outside 1..65535 starts nothing, is logged, and answers false: the links then
    // stay down for the whole run.
    bool StartOnResourcePort(const std::string& host, int32_t port);
    void Stop();

    ResourceLink& ImageLink() { return imageLink_; }
    ResourceLink& FileLink() { return fileLink_; }

    // Request 60000 on the image link (nothing when it is down).
    void RequestImageDownload(int32_t index, int32_t libraryId);
    // Requests 60002 and 60004 on the map/sound link with the file's game path as body. The path must
    // name a file directly in a map folder ("Map", "Vq\Map") or the sound folder ("wav"); false, and
    // nothing sent, for any other path or while the link is down. A sent request stays pending until
    // its archive has been unpacked.
    bool RequestMapDownload(const std::string& path);
    bool RequestSoundDownload(const std::string& path);
    bool SendImageLink(std::string_view text) { return imageLink_.SendLine(text); }
    bool SendFileLink(std::string_view text) { return fileLink_.SendLine(text); }

    // The pictures the libraries wait for; they add to it (under its lock) when they ask for one.
    TGList<TImageRequest>& ImageRequests() { return imageRequests_; }
    // Adds a record for a picture asked for now (under the list's lock) and answers whether the image
    // link is up, the caller then sending the request; while it is down the record waits for it to
    // come up and goes out then.
    bool AddImageRequest(uint16_t libraryId, int32_t index);
    TGList<TReceivedImage>& ReceivedImages() { return receivedImages_; }
    TGList<TFileRequest>& FileRequests() { return fileRequests_; }

    // The main form's Timer5 (main thread): sends the pictures asked for while the image link was down
    // should it be up without having sent them; re-requests pictures not received after 3000 ms, at most three times, then gives
    // them up; stores the received pictures; runs the map reload after a map
    // archive has been unpacked.
    void Timer5Timer();

private:
    // Sends the pictures asked for while the image link was down, when it is up.
    void SendUnsentImages();
    bool RequestFile(ResourceFileKind kind, uint16_t ident, const std::string& path);
    void ForgetFileRequest(const TFileRequest& request);
    std::string RequestText(uint16_t ident, int32_t recog, int32_t param, std::string_view body) const;
    // Reader threads.
    void QueueImage(TReceivedImage&& image);
    void HandleFileReply(TFileReply&& reply);
    bool ImagePending(int32_t libraryId, int32_t index);

    ResourceLinkHooks hooks_;
    TGList<TImageRequest> imageRequests_;
    TGList<TReceivedImage> receivedImages_;
    TGList<TFileRequest> fileRequests_;
    std::atomic<bool> mapReloadWanted_{false};
    ImageReplyParser imageParser_;
    FileReplyParser fileParser_;
    // Last, so that their threads end before anything they use goes.
    ResourceLink imageLink_;
    ResourceLink fileLink_;
};

}  // namespace vq
