/*
 * Routes ALSA's error reports into one mutex-guarded string while an object lives, each message
 * overwriting the previous one.
 */
#include "platform/audio/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace vq::audio {
namespace {

std::mutex g_alsaLock;
std::string g_alsaLast;

void HoldAlsaMessage(const char*, int, const char*, int, const char* format, ...) {
    // Longer messages are cut to 255 characters plus the terminator.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> guard(g_alsaLock);
    g_alsaLast = text;
}

}  // namespace

HeldAlsaMessages::HeldAlsaMessages() {
    {
        // Emptied before the handler goes in, so text from an earlier holder cannot show up in
        // Last.
        std::lock_guard<std::mutex> guard(g_alsaLock);
        g_alsaLast.clear();
    }
    snd_lib_error_set_handler(HoldAlsaMessage);
}

// Null restores ALSA's default handler, not one installed earlier.
HeldAlsaMessages::~HeldAlsaMessages() { snd_lib_error_set_handler(nullptr); }

std::string HeldAlsaMessages::Last() const {
    std::lock_guard<std::mutex> guard(g_alsaLock);
    return g_alsaLast;
}

}  // namespace vq::audio
