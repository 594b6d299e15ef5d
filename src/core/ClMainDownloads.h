#pragma once
// The main form's side of the resource downloads: requests through the splash form's links, the hooks
// the image libraries, the map window and the sound routines ask through, and the pictures that
// arrived.
#include <string>

#include "engine/EngVorn3QIL.h"
#include "world/MapUnit.h"

namespace vq {

class ResourceLinks;
class TfrmMain;

class TDownloadsArea {
public:
    explicit TDownloadsArea(TfrmMain& form) : form_(form) {}
    TDownloadsArea(const TDownloadsArea&) = delete;
    TDownloadsArea& operator=(const TDownloadsArea&) = delete;

    // The splash form's resource links; without them every download request is dropped and the links
    // count as down.
    void UseResourceLinks(ResourceLinks* links) { links_ = links; }
    // The image libraries' and the sound routines' hooks: installed at the form's creation, before any
    // library can fetch a picture; removed at its end, after the libraries are gone.
    void InstallHooks();
    void RemoveHooks();
    // How the map window asks the map/sound link for a missing map.
    MapDownloadHooks MapLinkHooks();
    // Re-requests missing pictures and stores the received ones (the form's 1 ms Timer5).
    void Timer5Timer();
    engine::TDecodedPictureList& DecodedPictures() { return decodedPictures_; }

private:
    void RequestImageDownload(int32_t index, int32_t libraryId);
    bool RequestMapDownload(const std::string& path);
    bool RequestSoundDownload(const std::string& path);

    TfrmMain& form_;  // the chat board the image hooks write to
    ResourceLinks* links_ = nullptr;
    engine::TDecodedPictureList decodedPictures_;
};

}  // namespace vq
