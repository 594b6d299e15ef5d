#include "core/DebugLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace vq {

void WriteDebugLog(std::string_view gbkText) noexcept {
    static std::mutex lock;  // the loader and link threads log too
    try {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[16];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
        std::string line = std::string(stamp) + " " + std::string(gbkText) + "\r\n";

        std::lock_guard<std::mutex> guard(lock);
        if (std::FILE* file = std::fopen(fs::ResolvePath(".\\!FAQQ9Log.ui").c_str(), "ab")) {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fclose(file);
        }
    } catch (...) {
        // Out of memory while formatting: the line is lost, the caller goes on.
    }
}

std::string LoggableText(std::string_view gbkText) {
    std::string shown = text::GbkSafeCut(gbkText, 200);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return shown;
}

}  // namespace vq
