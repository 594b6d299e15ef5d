/*
 * Forwards download requests to the resource links and gives the image, map and sound code
 * callbacks that lead there. Reconnects for pictures go to the image link, those for maps and
 * sounds to one shared file link. The callbacks read links_ at each call, so links set or cleared
 * after InstallHooks take effect without installing again.
 */
#include "core/ClMainDownloads.h"

#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/ResourceLinks.h"
#include "engine/SoundUtil.h"
#include "world/DrawScrn.h"

namespace vq {

void TDownloadsArea::RequestImageDownload(int32_t index, int32_t libraryId) {
    if (links_) links_->RequestImageDownload(index, libraryId);
}

bool TDownloadsArea::RequestMapDownload(const std::string& path) { return links_ && links_->RequestMapDownload(path); }

bool TDownloadsArea::RequestSoundDownload(const std::string& path) {
    return links_ && links_->RequestSoundDownload(path);
}

void TDownloadsArea::Timer5Timer() {
    if (links_) links_->Timer5Timer();
}

void TDownloadsArea::InstallHooks() {
    engine::ZvImageHooks hooks;
    hooks.queueImageRequest = [this](uint16_t libraryId, int32_t index) {
        return links_ && links_->AddImageRequest(libraryId, index);
    };
    hooks.requestImageDownload = [this](int32_t index, int32_t libraryId) { RequestImageDownload(index, libraryId); };
    hooks.requestImageReconnect = [this] {
        if (links_) links_->ImageLink().RequestReconnect();
    };
    hooks.addChatLine = [this](const std::string& text, uint32_t foreground, uint32_t background) {
        // Text that comes before the draw screen is made is dropped, not kept for later.
        if (TDrawScreen* screen = form_.DrawScreenIfMade()) screen->AddChatLine(text, foreground, background);
    };
    hooks.writeDebugLog = [](const std::string& text) { WriteDebugLog(text); };
    // Passed by address: the list belongs to this object, so RemoveHooks must run before it is
    // destroyed.
    hooks.decodedPictures = &decodedPictures_;
    engine::SetZvImageHooks(std::move(hooks));

    engine::SoundUtilHooks.requestDownload = [this](const std::string& file) { RequestSoundDownload(file); };
    engine::SoundUtilHooks.downloadLinkConnected = [this] { return links_ && links_->FileLink().Connected(); };
    engine::SoundUtilHooks.reconnectDownloadLink = [this] {
        if (links_) links_->FileLink().RequestReconnect();
    };
}

// RemoveHooks does not reach these callbacks; they capture this object, so their holder must not
// call them after its end.
MapDownloadHooks TDownloadsArea::MapLinkHooks() {
    MapDownloadHooks hooks;
    hooks.linkConnected = [this] { return links_ && links_->FileLink().Connected(); };
    hooks.requestDownload = [this](const std::string& path) { RequestMapDownload(path); };
    hooks.requestReconnect = [this] {
        if (links_) links_->FileLink().RequestReconnect();
    };
    return hooks;
}

void TDownloadsArea::RemoveHooks() {
    engine::SetZvImageHooks({});
    // Cleared one by one, so anything else in SoundUtilHooks stays as it was.
    engine::SoundUtilHooks.requestDownload = nullptr;
    engine::SoundUtilHooks.downloadLinkConnected = nullptr;
    engine::SoundUtilHooks.reconnectDownloadLink = nullptr;
}

}  // namespace vq
