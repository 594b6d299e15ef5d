// The server's actions on the local machine: a sound or music file, a web page, a text file. Nothing
// the server sends runs a program or chooses a path outside its folder: sound and music are bare
// names of the music folder, only web addresses are opened (in the user's browser), and a text file
// is written under a safe base name in the game folder.
#include "core/ClMainWorld.h"

#include <ctime>
#include <string>

#include "core/BodyCodec.h"
#include "core/Browser.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/ProtocolIds.h"
#include "engine/SoundUtil.h"
#include "platform/fs/FileWrite.h"
#include "platform/fs/SafeName.h"
#include "platform/os/OpenUrl.h"
#include "platform/text/Gbk.h"

namespace vq {

namespace {

constexpr char kMusicFolder[] = ".\\Music\\";

// "_hhmmss" of the local time.
std::string TimeSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "_%H%M%S", &local);
    return buffer;
}

// Message 6074: "name/line/line...": the lines go to "name_hhmmss.txt" in the game folder.
void WriteServerTextFile(const std::string& text) {
    const size_t slash = text.find('/');
    const std::string name = fs::SafeBaseName(text.substr(0, slash));
    if (name.empty()) {
        WriteDebugLog("TextFile refused: " + LoggableText(text));
        return;
    }
    std::string lines;
    for (size_t start = slash; start != std::string::npos;) {
        const size_t next = text.find('/', start + 1);
        lines += text.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1) + "\r\n";
        start = next;
    }
    if (!fs::WriteGameFile(".\\" + name + TimeSuffix() + ".txt", lines)) {
        WriteDebugLog("TextFile not written: " + LoggableText(name));
    }
}

}  // namespace

void TWorldArea::ClientServerAction(const TMessageHeader& msg, const std::string& body) {
    const std::string text = DecodeBodyText(body);
    switch (msg.Ident) {
        case msgid::kPlaySoundFile:
            if (text::SameTextNoCase(text, "mp3")) {
                engine::PlayMp3(kMusicFolder + text, true);
            } else if (const std::string file = engine::ServerSoundFile(kMusicFolder, text); !file.empty()) {
                engine::MyPlaySound(file);
            } else {
                WriteDebugLog("PlaySoundFile refused: " + LoggableText(text));
            }
            break;
        case msgid::kOpenText:
            // Only a web address is opened, in the user's browser; nothing is ever run.
            if (!os::IsWebAddress(text) || !os::OpenUrl(text)) WriteDebugLog("OpenText refused: " + LoggableText(text));
            break;
        case msgid::kTextFile:
            WriteServerTextFile(text);
            break;
        case msgid::kOpenWebPage:
            if (!text.empty() && frmBrowser) frmBrowser->OpenPage(text);
            break;
        default:
            break;
    }
}

}  // namespace vq
