#pragma once
// The debug log ".\!FAQQ9Log.ui": one line per call, "hh:mm:ss text". Never throws: a log that cannot
// be written is skipped, as nothing may fail because of the log.
#include <string_view>

namespace vq {

void WriteDebugLog(std::string_view gbkText) noexcept;

}  // namespace vq
