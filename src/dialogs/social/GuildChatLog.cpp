// The guild chat log: every guild line the server sends, for the guild window's chat page.
#include "dialogs/social/GuildWindow.h"

namespace vq {

namespace {

// How many of the oldest lines a full log drops at once.
constexpr size_t kGuildChatDrop = 101;

}  // namespace

void TGuildWindow::AddGuildChatLine(const std::string& text) {
    GuildChatLog.push_back(text);
    if (GuildChatLog.size() > kMaxGuildChatLines) {
        GuildChatLog.erase(GuildChatLog.begin(), GuildChatLog.begin() + kGuildChatDrop);
    }
    ChatLogChanged();
}

}  // namespace vq
