#pragma once
// The debug log ".\!FAQQ9Log.ui": one line per call, "hh:mm:ss text". Never throws: a log that cannot
// be written is skipped, as nothing may fail because of the log.
#include <string>
#include <string_view>

namespace vq {

void WriteDebugLog(std::string_view gbkText) noexcept;

// A text from outside as it may go into the log: its first 200 bytes (never half a character), with
// control bytes shown as "?".
std::string LoggableText(std::string_view gbkText);

}  // namespace vq
