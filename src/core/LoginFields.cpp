/*
 * Cuts the "/"-separated texts of the login stage into structs. Each cutter takes fields from the
 * front in a fixed order, so a field skipped or swapped shifts all that follow. Numbers that don't
 * convert become 0. The functions share no state; CutListedCharacter alone hands the shortened
 * text back, so that it can be called again for the next character.
 */
#include "core/LoginFields.h"

#include <algorithm>

#include "core/BodyCodec.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/SelChrScn.h"

namespace vq {

ServerListFields CutServerList(std::string text, int32_t count) {
    ServerListFields fields;
    // The account is taken off before the pairs are cut, otherwise the last number would carry "|"
    // and the account with it.
    if (const size_t bar = text.find('|'); bar != std::string::npos) {
        fields.hasAccount = true;
        fields.account = text.substr(bar + 1);
        text.resize(bar);
    }
    // The count comes from the message, so it is bounded before it drives the loop: 9 gives 6
    // turns, -1 gives none.
    const int32_t pairs = std::clamp<int32_t>(count, 0, kMaxListedServers);
    for (int32_t i = 0; i < pairs; ++i) {
        std::string number;
        // Overwritten on every turn, so the name of the final pair remains. Pairs are added
        // without a test for an empty name.
        SplitNextField(text, "/", fields.lastName, text);
        SplitNextField(text, "/", number, text);
        fields.servers.push_back({fields.lastName, TextToIntDef(number, 0)});
    }
    return fields;
}

GateAddressFields CutSelectionGateAddress(std::string text) {
    GateAddressFields fields;
    std::string port, session;
    SplitNextField(text, "/", fields.address, text);
    SplitNextField(text, "/", port, text);
    SplitNextField(text, "/", session, text);
    fields.port = TextToIntDef(port, 0);
    fields.session = TextToIntDef(session, 0);
    return fields;
}

GateAddressFields CutGameGateAddress(const std::string& text) {
    GateAddressFields fields;
    std::string port;
    SplitNextField(text, "/", fields.address, port);
    fields.port = TextToIntDef(port, 0);
    return fields;
}

// The five fields are gone from text even when the answer is false, so a caller can go on to the
// next character; out is written only on success.
bool CutListedCharacter(std::string& text, ListedCharacter& out) {
    std::string name, job, hair, level, sex;
    SplitNextField(text, "/", name, text);
    SplitNextField(text, "/", job, text);
    SplitNextField(text, "/", hair, text);
    SplitNextField(text, "/", level, text);
    SplitNextField(text, "/", sex, text);
    // An empty job or hair is let through and counts as 0.
    if (name.empty() || level.empty() || sex.empty()) return false;
    const int32_t jobCode = TextToIntDef(job, 0);
    const int32_t sexCode = TextToIntDef(sex, 0);
    // Tested while still 32 bits wide: after narrowing to a byte, a job of 256 would pass as 0.
    if (jobCode < 0 || jobCode > TSelectChrScene::kMaxJob || sexCode < 0 || sexCode > TSelectChrScene::kMaxSex) {
        WriteDebugLog("character with job " + std::to_string(jobCode) + " and sex " + std::to_string(sexCode) +
                      " skipped");
        return false;
    }
    out.name = std::move(name);
    out.job = static_cast<uint8_t>(jobCode);
    out.sex = static_cast<uint8_t>(sexCode);
    // Held to the field's width instead of wrapping: hair 300 becomes 255, and a level of 70000
    // becomes 65535.
    out.hair = static_cast<uint8_t>(std::clamp<int32_t>(TextToIntDef(hair, 0), 0, 0xFF));
    out.level = static_cast<uint16_t>(std::clamp<int32_t>(TextToIntDef(level, 0), 0, 0xFFFF));
    return true;
}

}  // namespace vq
