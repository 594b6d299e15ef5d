#pragma once
// The selection area: the selection gate's requests (the character list, creating, erasing and
// starting a character, the erased characters and their restoration) and the messages that answer
// them.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TLoginStageState;

class TSelChrArea : public TMessageArea {
public:
    TSelChrArea(const AreaContext& context, TLoginStageState& stage) : TMessageArea(context), stage_(stage) {}

    // The arm of a selection-gate message; other idents pass.
    void ClientSelectChrMessage(const TMessageHeader& msg, const std::string& body);
    // Request 100: the account's characters (flag 1 on the first query after the login).
    void SendQueryChrList(int32_t flag);
    void SendCreateChr(const std::string& account, const std::string& name, int32_t hair, int32_t job, int32_t sex);
    void SendEraseChr(const std::string& name);
    // Starting a character makes it the form's CharName.
    void SendStartChr(const std::string& name);
    void SendQueryDelChr();
    void SendResDelChr(const std::string& name);

private:
    // The account's characters: two groups of name/job/hair/level/sex.
    void ClientGetCharacterList(const std::string& text);
    // The erased characters: count entries of name/job/hair/level/sex.
    void ClientGetReceiveDelChrs(const std::string& text, int32_t count);
    // A request with a text body: counter mode 2 for the character requests, 1 for the erased ones.
    void SendText(uint16_t ident, int32_t series, const std::string& text, int counterMode);

    TLoginStageState& stage_;
};

}  // namespace vq
