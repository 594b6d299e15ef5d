#pragma once
// The debug log ".\!FAQQ9Log.ui": one line per text, "hh:mm:ss text". A text equal to the one before
// is counted, not written; the count goes in as "(last line repeated N times)" before the next other
// text. Past kDebugLogLimit bytes the file becomes ".\!FAQQ9Log.old.ui" (replacing an older one) and
// a new file starts. The file's path is resolved once, and again only when the game folder changes or
// a file is started anew (or could not be opened), so that a storm of lines does not ask the file
// system each time. Never throws: a log that cannot be written is skipped, as nothing may fail because
// of the log.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vq {

inline constexpr const char* kDebugLogName = "!FAQQ9Log.ui";
inline constexpr const char* kDebugLogOldName = "!FAQQ9Log.old.ui";
inline constexpr size_t kDebugLogLimit = size_t{4} << 20;

void WriteDebugLog(std::string_view gbkText) noexcept;
// The texts' lines, each as WriteDebugLog writes it, in one opening of the file: a burst of lines
// (a message's header fields) costs one file opening, not one for each line.
void WriteDebugLogLines(std::initializer_list<std::string_view> gbkTexts) noexcept;

// A text from outside as it may go into the log: its first 200 bytes (never half a character), with
// control bytes shown as "?".
std::string LoggableText(std::string_view gbkText);

}  // namespace vq
