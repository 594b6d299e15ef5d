// The main form's side of the resource downloads: requests through the splash form's links, the
// hooks the image libraries and the sound routines ask through, and the timer that stores what
// arrived.
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/ResourceLinks.h"
#include "engine/SoundUtil.h"
#include "world/DrawScrn.h"

namespace vq {

void TfrmMain::RequestImageDownload(int32_t index, int32_t libraryId) {
    if (links_) links_->RequestImageDownload(index, libraryId);
}

bool TfrmMain::RequestMapDownload(const std::string& path) { return links_ && links_->RequestMapDownload(path); }

bool TfrmMain::RequestSoundDownload(const std::string& path) {
    return links_ && links_->RequestSoundDownload(path);
}

bool TfrmMain::SendImageLink(std::string_view text) { return links_ && links_->SendImageLink(text); }

bool TfrmMain::SendFileLink(std::string_view text) { return links_ && links_->SendFileLink(text); }

void TfrmMain::Timer5Timer() {
    if (links_) links_->Timer5Timer();
}

// Installed at the form's creation, before any library can fetch a picture; removed at its end,
// after the libraries are gone.
void TfrmMain::InstallDownloadHooks() {
    engine::ZvImageHooks hooks;
    hooks.queueImageRequest = [this](uint16_t libraryId, int32_t index) {
        return links_ && links_->AddImageRequest(libraryId, index);
    };
    hooks.requestImageDownload = [this](int32_t index, int32_t libraryId) { RequestImageDownload(index, libraryId); };
    hooks.requestImageReconnect = [this] {
        if (links_) links_->ImageLink().RequestReconnect();
    };
    hooks.addChatLine = [this](const std::string& text, uint32_t foreground, uint32_t background) {
        if (drawScreen_) drawScreen_->AddChatLine(text, foreground, background);
    };
    hooks.writeDebugLog = [](const std::string& text) { WriteDebugLog(text); };
    hooks.decodedPictures = &decodedPictures_;
    engine::SetZvImageHooks(std::move(hooks));

    engine::SoundUtilHooks.requestDownload = [this](const std::string& file) { RequestSoundDownload(file); };
    engine::SoundUtilHooks.downloadLinkConnected = [this] { return links_ && links_->FileLink().Connected(); };
    engine::SoundUtilHooks.reconnectDownloadLink = [this] {
        if (links_) links_->FileLink().RequestReconnect();
    };
}

MapDownloadHooks TfrmMain::MapLinkHooks() {
    MapDownloadHooks hooks;
    hooks.linkConnected = [this] { return links_ && links_->FileLink().Connected(); };
    hooks.requestDownload = [this](const std::string& path) { RequestMapDownload(path); };
    hooks.requestReconnect = [this] {
        if (links_) links_->FileLink().RequestReconnect();
    };
    return hooks;
}

void TfrmMain::RemoveDownloadHooks() {
    engine::SetZvImageHooks({});
    engine::SoundUtilHooks.requestDownload = nullptr;
    engine::SoundUtilHooks.downloadLinkConnected = nullptr;
    engine::SoundUtilHooks.reconnectDownloadLink = nullptr;
}

}  // namespace vq
