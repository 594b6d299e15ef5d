#pragma once
// The message body converters: text bodies and binary records in the six-bit code, with
// 20000-character capacities. All four hold the body lock for their whole run, so they may be called
// from any thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/HUtil32.h"

namespace vq {

inline constexpr size_t kBodyCodecCapacity = 20000;
// The largest record EncodeBodyBytes takes; a larger one gives the empty text.
inline constexpr size_t kMaxBodyRecordSize = kBodyCodecCapacity - 1;

// A body longer than the capacity is refused by an assertion in a debug build; at run time the code
// is cut at the capacity (and a record above kMaxBodyRecordSize gives the empty text).
std::string EncodeBodyText(std::string_view text);
std::string EncodeBodyBytes(std::span<const uint8_t> record);

// The decoded text ends at its first zero byte.
std::string DecodeBodyText(std::string_view code);
// Fills the whole record: the decoded bytes first, zeros where the code runs short (also for damaged
// code, which decodes to nothing). A record larger than the capacity is a caller's mistake (asserted in
// a debug build); its bytes past the capacity are zeros.
void DecodeBodyBytes(std::string_view code, std::span<uint8_t> record);

// Numbers in body fields, with the rules of StrToIntSafe.
inline int32_t TextToIntDef(std::string_view text, int32_t defaultValue) {
    return StrToIntSafe(text, defaultValue);
}

}  // namespace vq
