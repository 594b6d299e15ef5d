/*
 * Runs two server links, one for pictures and one for files, and tracks each picture request until
 * its picture is stored or its retries run out. Bytes from a link feed its parser; a parsed
 * picture is queued if a request still waits for it, and Timer5Timer later hands it to the
 * storeImage hook. The request list and the picture queue are shared between threads, each under
 * its own guard, and no method here holds both at once.
 */
#include "core/ResourceLinks.h"

#include <vector>

#include "core/DebugLog.h"
#include "core/HeaderCodec.h"
#include "platform/sys/Clock.h"

namespace vq {
namespace {

// Received pictures waiting for the main thread; more are dropped (their requests are retried).
constexpr size_t kMaxQueuedImages = 256;

}  // namespace

ResourceLinks::ResourceLinks(ResourceLinkHooks hooks)
    : hooks_(std::move(hooks)),
      imageParser_([this](TReceivedImage&& image) { QueueImage(std::move(image)); }),
      fileParser_([this](TFileReply&& reply) { HandleFileReply(std::move(reply)); }),
      imageLink_([this](std::span<const uint8_t> bytes) { imageParser_.Feed(bytes); },
                 [this] { imageParser_.Reset(); }, [this] { SendUnsentImages(); }),
      fileLink_([this](std::span<const uint8_t> bytes) { fileParser_.Feed(bytes); },
                [this] { fileParser_.Reset(); }) {}

// The link callbacks capture this, so both links are stopped while the parsers and lists they
// reach still exist.
ResourceLinks::~ResourceLinks() { Stop(); }

void ResourceLinks::Start(const std::string& host, uint16_t imagePort, uint16_t filePort) {
    imageLink_.Start(host, imagePort);
    fileLink_.Start(host, filePort);
}

bool ResourceLinks::StartOnResourcePort(const std::string& host, int32_t port) {
    // The file link uses port + 1, so 65534 is the highest usable value: it gives 65535, while
    // 65535 would wrap to 0 in uint16_t.
    if (port < 1 || port > 65534) {
        WriteDebugLog("ResourceLinks: resource port " + std::to_string(port) + " refused");
        return false;
    }
    Start(host, static_cast<uint16_t>(port), static_cast<uint16_t>(port + 1));
    return true;
}

void ResourceLinks::Stop() {
    imageLink_.Stop();
    fileLink_.Stop();
}

// The body goes in unchanged between the header and the closing mark, so callers pass it ready for
// the wire. Without a session hook the header carries session 0.
std::string ResourceLinks::RequestText(uint16_t ident, int32_t recog, int32_t param, std::string_view body) const {
    int32_t session = hooks_.session ? hooks_.session() : 0;
    return "#" + EncodeHeader(BuildHeader(ident, recog, param, 0, 0, session)) + std::string(body) + "!";
}

void ResourceLinks::RequestImageDownload(int32_t index, int32_t libraryId) {
    SendImageLink(RequestText(kImageRequestIdent, index, libraryId, {}));
}

// Only records the request. On true the caller does the first sending, since SendUnsentImages
// skips the record; on false it stays marked Unsent for that method to send.
bool ResourceLinks::AddImageRequest(uint16_t libraryId, int32_t index) {
    // The link's state is read under the lock the connected link's sending of unsent records takes.
    TGList<TImageRequest>::Guard guard(imageRequests_);
    const bool up = imageLink_.Connected();
    imageRequests_.Add({libraryId, index, sys::TickMs(), 0, !up});
    return up;
}

bool ResourceLinks::ImagePending(int32_t libraryId, int32_t index) {
    TGList<TImageRequest>::Guard guard(imageRequests_);
    for (const TImageRequest& r : imageRequests_) {
        if (r.LibraryId == libraryId && r.Index == index) return true;
    }
    return false;
}

void ResourceLinks::QueueImage(TReceivedImage&& image) {
    if (!ImagePending(image.LibraryId, image.Index)) return;
    TGList<TReceivedImage>::Guard guard(receivedImages_);
    if (receivedImages_.Count() < kMaxQueuedImages) receivedImages_.Add(std::move(image));
}

void ResourceLinks::SendUnsentImages() {
    // Leaving before the flags are touched keeps the records marked for a later call.
    if (!imageLink_.Connected()) return;
    const uint32_t now = sys::TickMs();
    std::vector<TImageRequest> unsent;
    {
        TGList<TImageRequest>::Guard guard(imageRequests_);
        for (TImageRequest& r : imageRequests_) {
            if (!r.Unsent) continue;
            // Its first sending, not a re-request; while the link stays down it ages as if sent.
            r.Unsent = false;
            r.Tick = now;
            unsent.push_back(r);
        }
    }
    // Sent outside the lock: a slow link must not hold up the reader threads.
    for (const TImageRequest& r : unsent) RequestImageDownload(r.Index, r.LibraryId);
}

void ResourceLinks::Timer5Timer() {
    SendUnsentImages();
    uint32_t now = sys::TickMs();
    std::vector<TImageRequest> resend;
    {
        TGList<TImageRequest>::Guard guard(imageRequests_);
        // Runs from the end because Delete moves later records down, which would make a forward
        // loop skip one.
        for (size_t i = imageRequests_.Count(); i-- > 0;) {
            TImageRequest& r = imageRequests_[i];
            if (r.Count >= kImageRetryCount) {
                // Once its request is gone, a late picture fails ImagePending and is discarded.
                imageRequests_.Delete(i);
            } else if (now - r.Tick > kImageRetryMs) {
                ++r.Count;
                r.Tick = now;
                resend.push_back(r);
            }
        }
    }
    for (const TImageRequest& r : resend) RequestImageDownload(r.Index, r.LibraryId);

    for (;;) {
        TReceivedImage image;
        {
            TGList<TReceivedImage>::Guard guard(receivedImages_);
            if (receivedImages_.Empty()) break;
            // Taken out one at a time so that the queue is unlocked while the hook stores the
            // picture.
            image = receivedImages_.Extract(0);
        }
        if (!ImagePending(image.LibraryId, image.Index)) continue;  // given up meanwhile
        // A failed store leaves the request listed, so the retry pass above asks for the picture
        // again.
        if (!hooks_.storeImage || !hooks_.storeImage(image.LibraryId, image.Index, image.Payload)) continue;
        TGList<TImageRequest>::Guard guard(imageRequests_);
        for (size_t i = 0; i < imageRequests_.Count(); ++i) {
            if (imageRequests_[i].LibraryId == image.LibraryId && imageRequests_[i].Index == image.Index) {
                imageRequests_.Delete(i);
                break;
            }
        }
    }

    // The exchange clears the flag before the reload, so a wish raised during it is kept for the
    // next tick.
    if (mapReloadWanted_.exchange(false) && hooks_.reloadMap) hooks_.reloadMap();
}

}  // namespace vq
