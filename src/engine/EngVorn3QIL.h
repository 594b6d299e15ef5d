#pragma once
// One image library as the client sees it: opened once (on the loader thread), it hands out picture
// n as an engine picture with its drawing offsets, decoding it on first use and keeping it with a
// last-use tick. A picture a downloadable library lacks is asked for through the game's hooks and,
// when it arrives, stored into the library's files. The main form's decoded-picture list frees
// pictures nobody has drawn for a minute.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Eng.h"
#include "engine/EngEIImage.h"
#include "engine/EngVorn3QILFile.h"

namespace vq::engine {

class TEngZvImages;

// One picture number of a library: drawing offsets, the decoded picture (or nil), its last use and
// whether it has been asked for from the resource server.
struct TZvImageSlot {
    int16_t x = 0;
    int16_t y = 0;
    std::unique_ptr<TEngEIImages> picture;
    uint32_t tick = 0;
    bool requested = false;
    bool listed = false;  // in the decoded-picture list
};

// The slots whose pictures were decoded, walked by the main form's clean-up timer. Main thread.
class TDecodedPictureList {
public:
    static constexpr uint32_t kUnusedMs = 60000;

    void Add(const TEngZvImages* library, TZvImageSlot* slot);
    // Frees the pictures last used more than a minute ago and drops their entries.
    void Sweep();
    // Drops every entry of the library (its pictures are being freed).
    void Forget(const TEngZvImages* library);
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        const TEngZvImages* library;
        TZvImageSlot* slot;
    };
    std::vector<Entry> entries_;
};

// What the game provides to the libraries; installed once on the main thread before the first
// fetch, and the list kept until the libraries are gone. Missing functions do nothing (a missing queue
// counts as a link that is down).
struct ZvImageHooks {
    // Queues the pending-download record under the download list's lock and answers whether the
    // image link is up: then the caller sends the request itself; otherwise it goes out once the
    // link is up. One answer for both, so a link coming up meanwhile neither loses nor doubles it.
    std::function<bool(uint16_t libraryId, int32_t index)> queueImageRequest;
    std::function<void(int32_t index, int32_t libraryId)> requestImageDownload;
    std::function<void()> requestImageReconnect;
    std::function<void(const std::string& text, uint32_t foreground, uint32_t background)>
        addChatLine;
    // One line (GBK) for the game's debug log; called from the loader thread too.
    std::function<void(const std::string& text)> writeDebugLog;
    TDecodedPictureList* decodedPictures = nullptr;
};
void SetZvImageHooks(ZvImageHooks hooks);

class TEngZvImages {
public:
    TEngZvImages();
    ~TEngZvImages();
    TEngZvImages(const TEngZvImages&) = delete;
    TEngZvImages& operator=(const TEngZvImages&) = delete;

    // Game path of the data file (GBK); set before OpenLibrary.
    std::string FileName;
    // Number on the image-download link; 0 = none.
    uint16_t LibraryId = 0;

    // Opens FileName (nothing when it does not exist or cannot be read; the first failure of a
    // library, to open it or to read one of its pictures, goes to the debug log). Runs on the loader thread
    // for a library not yet opened: the slots exist before ImageCount tells other threads about
    // them, and the library is found by LibraryById only after that. Closing, and opening again,
    // belong to the main thread.
    void OpenLibrary();
    void CloseLibrary();
    void FreeAllTextures();
    int ImageCount() const { return imageCount_.load(std::memory_order_acquire); }

    TEngEIImages* ImageAt(int index) { return FetchImage(index); }
    TEngEIImages* FetchImage(int index);
    // The same, with the picture's drawing offsets in x and y when there is a picture.
    TEngEIImages* FetchImageXY(int index, int& x, int& y);
    // Stores a picture that arrived from the resource server (one compressed-library record) for
    // a picture this library asked for: shows it at once and appends it to the files. True when it
    // was stored (or already had been).
    bool StoreDownloadedImage(int index, std::span<const uint8_t> record);

    // Forgets the device's texture-size rule, so the next decode asks again (tests, new device).
    static void ForgetPowerOfTwoRule();
    // The rule as known so far: -1 before a decode has asked the device, then 2 when it takes only
    // power-of-two sizes, else 0.
    static int8_t PowerOfTwoRule();

private:
    // Decodes picture n into its slot; nil (and the index entry cleared) when it does not decode.
    TEngEIImages* DecodeSlot(int index);
    // Asks for picture n from the resource server, once.
    void RequestDownload(int index);
    void ListSlot(TZvImageSlot& slot);
    // The device's texture-size rule; asked for only when `mayAsk` and not yet known.
    bool PowerOfTwo(bool mayAsk);
    // Logs the library's first failure; later ones say nothing new.
    void ReportFailure(const std::string& what);

    Ref<IEng> engine_;
    ImageLibraryFile file_;
    std::vector<TZvImageSlot> slots_;
    std::atomic<int> imageCount_{0};
    std::atomic<bool> failureReported_{false};
};

// The picture as an engine picture: a texture of the device's size rule holding its pixels. Nil
// when no texture could be made.
std::unique_ptr<TEngEIImages> MakeLibraryPicture(IEng& engine, const QilPicture& picture,
                                                 bool powerOfTwo);

// The libraries by their number on the image-download link, and by the small codes of the
// dialogs and actors; nil for a number outside the tables (the server's 32-bit numbers are taken
// as they come) and when no library is open under that name.
TEngZvImages* LibraryById(int id);
TEngZvImages* LibraryBySmallId(int id);

}  // namespace vq::engine
