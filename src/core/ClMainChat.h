#pragma once
// The chat area: every typed line and command leaves through request 3030, with the player's chat
// bookkeeping (the hidden-input switch, the last whisper targets, the chat history); and the server's
// security-password prompt, whose answer goes back the same way.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TChatState;
struct TNativeInputState;

class TChatArea : public TMessageArea {
public:
    TChatArea(const AreaContext& context, TChatState& chat, TNativeInputState& input)
        : TMessageArea(context), chat_(chat), input_(input) {}

    // Message 3030: the security-password prompt of a kind, with the tries left.
    void ClientChatMessage(const TMessageHeader& msg, const std::string& body);
    // Request 3030: a chat line or a command; keeps the whisper targets and the chat history.
    void SendChatLine(const std::string& text);
    // An item link of the chat board was clicked: announcing it has no request yet, so nothing is sent.
    void SendChatItem(int32_t /*index*/) {}
    // Asks for the security password in the message box and sends the answer.
    void SecurityPasswordPrompt(uint8_t kind, uint8_t tries);

    // The target of the last whisper sent.
    std::string LastWhisperName;

private:
    // Request 3030 alone, without the chat bookkeeping.
    void SendChatRequest(const std::string& text);

    TChatState& chat_;
    TNativeInputState& input_;
};

}  // namespace vq
