/*
 * Serves pictures from an image library on demand. FetchImage decodes a picture on first use,
 * keeps it in its slot and stamps the slot with the time, and TDecodedPictureList frees slots left
 * unused for longer than kUnusedMs. A compressed library can ask for a picture it lacks through
 * the hooks; StoreDownloadedImage then fills the slot and appends the record to the file. The
 * hooks and the texture-size rule are shared by the libraries of the process. The image count
 * guards the slots: it is set after they are made and cleared before they go.
 */
#include "engine/EngVorn3QIL.h"

#include <new>

#include "engine/EngVorn3QILLibraries.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"

namespace vq::engine {
namespace {

ZvImageHooks g_hooks;

// The device's texture-size rule, kept for the whole process: -1 not yet known, else the answer
// of Gfx_PowerOfTwoOnly (0 = any size).
std::atomic<int32_t> g_powerOfTwo{-1};

constexpr uint32_t kMissingTextColor = 0xFFFF0000;
constexpr uint32_t kMissingTextBackground = 0xFFFFFF00;

}  // namespace

// A hook may be left empty, since each use in the library code tests it first.
void SetZvImageHooks(ZvImageHooks hooks) { g_hooks = std::move(hooks); }

// The list keeps bare pointers, so a library has to call Forget before its slots are destroyed.
void TDecodedPictureList::Add(const TEngZvImages* library, TZvImageSlot* slot) {
    entries_.push_back({library, slot});
}

void TDecodedPictureList::Sweep() {
    const uint32_t now = sys::TickMs();
    // One pass: the kept entries close up behind the dropped ones.
    std::erase_if(entries_, [now](const Entry& entry) {
        TZvImageSlot& slot = *entry.slot;
        // Entries whose picture is already gone are dropped too.
        if (slot.picture && now - slot.tick <= kUnusedMs) return false;
        slot.picture.reset();
        // Clearing the mark lets ListSlot enter the slot again after a later decode.
        slot.listed = false;
        return true;
    });
}

// Removes the entries without touching the slots; FreeAllTextures clears those itself.
void TDecodedPictureList::Forget(const TEngZvImages* library) {
    std::erase_if(entries_, [library](const Entry& entry) { return entry.library == library; });
}

TEngZvImages::TEngZvImages() : engine_(GetEngineInterface(kEngineVersion)) {}

TEngZvImages::~TEngZvImages() { CloseLibrary(); }

// The next decode that may ask will put the question to the engine again.
void TEngZvImages::ForgetPowerOfTwoRule() { g_powerOfTwo = -1; }

int8_t TEngZvImages::PowerOfTwoRule() { return static_cast<int8_t>(g_powerOfTwo.load()); }

void TEngZvImages::OpenLibrary() {
    // Makes reopening possible: the old slots and file are gone before anything new is read.
    CloseLibrary();
    if (!file_.Open(FileName)) {
        ReportFailure("cannot be opened");
        return;
    }
    try {
        // Sized once for the whole file and not grown afterwards, because the decoded-picture list
        // holds pointers into it.
        slots_ = std::vector<TZvImageSlot>(static_cast<size_t>(file_.ImageCount()));
    } catch (const std::bad_alloc&) {
        file_.Close();
        ReportFailure("is too large to open");
        return;
    }
    // Only now may the drawing thread see the slots, and the download timer the library.
    imageCount_.store(file_.ImageCount(), std::memory_order_release);
    RegisterLibrary(this, FileName);
}

void TEngZvImages::CloseLibrary() {
    // The order matters: first the library is unregistered, then the count of 0 turns fetches
    // away, and only then are the textures and slots freed and the file closed.
    UnregisterLibrary(this);
    imageCount_.store(0, std::memory_order_release);
    FreeAllTextures();
    slots_.clear();
    file_.Close();
}

void TEngZvImages::FreeAllTextures() {
    // A library that was never opened has nothing listed; opening one (on the loader thread) must
    // not touch the main thread's list.
    if (slots_.empty()) return;
    if (g_hooks.decodedPictures) g_hooks.decodedPictures->Forget(this);
    for (TZvImageSlot& slot : slots_) {
        slot.picture.reset();
        slot.listed = false;
    }
}

TEngEIImages* TEngZvImages::FetchImage(int index) {
    if (index < 0 || index >= ImageCount()) return nullptr;
    TZvImageSlot& slot = slots_[static_cast<size_t>(index)];
    if (slot.picture && slot.picture->Texture) {
        // Each fetch renews the stamp, so a picture in steady use outlives the sweeps.
        slot.tick = sys::TickMs();
        return slot.picture.get();
    }
    // The index is checked separately from the slots, as it may hold fewer entries than the image
    // count.
    if (index >= file_.IndexCount()) return nullptr;
    if (file_.IndexEntry(index).offset != 0) return DecodeSlot(index);
    // Only compressed libraries can take a downloaded picture; plain ones never ask.
    if (file_.Kind() == QilKind::Compressed && FileName.find("qil") == std::string::npos)
        RequestDownload(index);
    return nullptr;
}

// On failure x and y are left as the caller set them.
TEngEIImages* TEngZvImages::FetchImageXY(int index, int& x, int& y) {
    TEngEIImages* picture = FetchImage(index);
    if (picture) {
        const TZvImageSlot& slot = slots_[static_cast<size_t>(index)];
        x = slot.x;
        y = slot.y;
    }
    return picture;
}

TEngEIImages* TEngZvImages::DecodeSlot(int index) {
    TZvImageSlot& slot = slots_[static_cast<size_t>(index)];
    // Only these kinds may trigger the question to the engine; others use the rule if it is
    // already known.
    const bool mayAsk = file_.Kind() == QilKind::Compressed ||
                        (file_.Kind() == QilKind::Plain && file_.PlainBytesPerPixel() == 1);
    const bool powerOfTwo = PowerOfTwo(mayAsk);
    std::optional<QilPicture> decoded = file_.Decode(index, powerOfTwo);
    slot.tick = sys::TickMs();
    slot.requested = false;
    slot.picture = decoded ? MakeLibraryPicture(*engine_, *decoded, powerOfTwo) : nullptr;
    if (!decoded) ReportFailure("cannot read picture " + std::to_string(index));
    if (!slot.picture) {
        file_.ClearIndexEntry(index);  // not read again
        return nullptr;
    }
    slot.x = decoded->offsetX;
    slot.y = decoded->offsetY;
    ListSlot(slot);
    return slot.picture.get();
}

void TEngZvImages::RequestDownload(int index) {
    TZvImageSlot& slot = slots_[static_cast<size_t>(index)];
    if (slot.requested) return;  // awaited; the download timer re-requests
    // Set before the queue is tried, so even without a connection later fetches of this picture
    // return early instead of asking on every draw.
    slot.requested = true;
    const bool connected = g_hooks.queueImageRequest && g_hooks.queueImageRequest(LibraryId, index);
    if (!connected) {
        if (g_hooks.requestImageReconnect) g_hooks.requestImageReconnect();
        return;
    }
    if (LibraryId != 0) {
        // A download is asked for by library number, so a library with number 0 gets a chat line
        // instead.
        if (g_hooks.requestImageDownload) g_hooks.requestImageDownload(index, LibraryId);
    } else if (g_hooks.addChatLine) {
        g_hooks.addChatLine(FileName + GbkText(u8"未编号"), kMissingTextColor,
                            kMissingTextBackground);
    }
}

bool TEngZvImages::StoreDownloadedImage(int index, std::span<const uint8_t> record) {
    if (index < 0 || index >= ImageCount() || index >= file_.IndexCount()) return false;
    if (file_.IndexEntry(index).offset != 0) return true;  // stored already
    TZvImageSlot& slot = slots_[static_cast<size_t>(index)];
    // Only a picture this library asked for is accepted, and only into a compressed file.
    if (file_.Kind() != QilKind::Compressed || !slot.requested) return false;
    const bool powerOfTwo = PowerOfTwo(true);
    // Decoding and texture making come before the append, so a record that fails either is not
    // written to the file.
    std::optional<QilPicture> decoded = DecodeCompressedRecord(record, file_.Palette(), powerOfTwo);
    if (!decoded) return false;
    std::unique_ptr<TEngEIImages> picture = MakeLibraryPicture(*engine_, *decoded, powerOfTwo);
    if (!picture) return false;
    slot.picture = std::move(picture);
    slot.x = decoded->offsetX;
    slot.y = decoded->offsetY;
    slot.tick = sys::TickMs();
    ListSlot(slot);
    // The picture can already be drawn at this point; the result only tells whether the record was
    // stored in the file.
    return file_.AppendRecord(index, record);
}

void TEngZvImages::ReportFailure(const std::string& what) {
    // Only the first failure of a library is logged. The flag is set even when no log hook is
    // installed, so that failure is not reported later either.
    if (failureReported_.exchange(true) || !g_hooks.writeDebugLog) return;
    g_hooks.writeDebugLog("Image library " + FileName + " " + what);
}

void TEngZvImages::ListSlot(TZvImageSlot& slot) {
    // Without a list the picture is not swept and stays until the library frees its textures. The
    // listed mark keeps a slot from being entered twice.
    if (slot.listed || !g_hooks.decodedPictures) return;
    g_hooks.decodedPictures->Add(this, &slot);
    slot.listed = true;
}

// While the rule is not known, textures are made in powers of two.
bool TEngZvImages::PowerOfTwo(bool mayAsk) {
    int32_t rule = g_powerOfTwo.load();
    if (rule < 0 && mayAsk) {
        rule = engine_->Gfx_PowerOfTwoOnly();
        g_powerOfTwo.store(rule);
    }
    // An unknown rule of -1 counts as true, as does the engine's 2; only 0 allows any size.
    return rule != 0;
}

}  // namespace vq::engine
