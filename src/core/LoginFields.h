#pragma once
// The field cutters of the login-stage messages: the server list (529), the gate addresses of the
// hand-offs (530, 525, 802) and the listed characters (520, 534). They only cut and convert; the arms
// decide what the fields change.
#include <cstdint>
#include <string>
#include <vector>

#include "world/MShare.h"

namespace vq {

// The server list: at most six name and number pairs, "|", the account as the server knows it.
struct ServerListFields {
    std::vector<TServerEntry> servers;  // at most kMaxListedServers
    std::string lastName;               // the last name cut (empty when none was)
    bool hasAccount = false;            // whether the text had the "|"
    std::string account;
};
inline constexpr int32_t kMaxListedServers = 6;
// count is the server's number of pairs; it is held to 0..kMaxListedServers.
ServerListFields CutServerList(std::string text, int32_t count);

// A gate's address: "address/port" for the game gates, with "/session" for the selection gate.
struct GateAddressFields {
    std::string address;
    int32_t port = 0;
    int32_t session = 0;
};
GateAddressFields CutSelectionGateAddress(std::string text);
// Everything after the first "/" is the port.
GateAddressFields CutGameGateAddress(const std::string& text);

// One character as the selection gate lists it: name/job/hair/level/sex.
struct ListedCharacter {
    std::string name;
    uint8_t job = 0;
    uint8_t hair = 0;
    uint16_t level = 0;
    uint8_t sex = 0;
};
// Cuts the next five fields off text. False when the name, level or sex is missing, or when the job
// or sex lies outside what the screens can show (that case is logged).
bool CutListedCharacter(std::string& text, ListedCharacter& out);

}  // namespace vq
