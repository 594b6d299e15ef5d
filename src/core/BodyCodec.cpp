/*
 * Runs the six-bit pack and unpack routines for message bodies under one lock shared by the whole
 * program. The encoders take the lock and hand over to a common step; the decoders unpack into a
 * shared work buffer and copy the result out before the lock is released.
 */
#include "core/BodyCodec.h"

#include <algorithm>
#include <cassert>
#include <mutex>

#include "core/HeaderCodec.h"
#include "platform/sys/Lock.h"

namespace vq {

namespace {

// The body lock and the work area the decoders share under it.
struct BodyWork {
    sys::Lock lock;
    std::string bytes;
};

// Built on first use, which the language makes safe even when several threads arrive together.
BodyWork& Work() {
    static BodyWork work;
    return work;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The caller must already hold the body lock.
std::string EncodeLocked(std::span<const uint8_t> bytes) {
    std::string code;
    PackSixBit(bytes, kBodyCodecCapacity, code);
    assert(code.size() == SixBitLength(bytes.size()) && "body longer than the codec's capacity");
    return code;
}

}  // namespace

std::string EncodeBodyText(std::string_view text) {
    sys::LockGuard guard(Work().lock);
    return EncodeLocked(AsBytes(text));
}

std::string EncodeBodyBytes(std::span<const uint8_t> record) {
    sys::LockGuard guard(Work().lock);
    assert(record.size() <= kMaxBodyRecordSize && "record larger than the body codec takes");
    // Still needed where assertions are compiled out.
    if (record.size() > kMaxBodyRecordSize) return {};
    return EncodeLocked(record);
}

std::string DecodeBodyText(std::string_view code) {
    BodyWork& work = Work();
    sys::LockGuard guard(work.lock);
    UnpackSixBit(code, kBodyCodecCapacity, work.bytes);
    CutAtFirstZero(work.bytes);
    return work.bytes;
}

void DecodeBodyBytes(std::string_view code, std::span<uint8_t> record) {
    assert(record.size() <= kBodyCodecCapacity && "record larger than the body codec's capacity");
    BodyWork& work = Work();
    sys::LockGuard guard(work.lock);
    UnpackSixBit(code, kBodyCodecCapacity, work.bytes);
    // Bounded by both sides: 10 decoded bytes in a 16-byte record leave 6 to be zeroed.
    const size_t copied = std::min(work.bytes.size(), record.size());
    std::copy_n(work.bytes.begin(), copied, record.begin());
    std::fill(record.begin() + static_cast<std::ptrdiff_t>(copied), record.end(), uint8_t{0});
}

}  // namespace vq
