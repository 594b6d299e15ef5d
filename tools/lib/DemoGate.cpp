#include "lib/DemoGate.h"

#include <cctype>
#include <utility>

#include "core/ProtocolIds.h"
#include "lib/DemoWorldLayout.h"
#include "lib/GateCodec.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr size_t kHeaderChars = 32;
constexpr size_t kMaxNameBytes = 32;       // account and character names as they are echoed and logged

constexpr const char* kLoopback = "127.0.0.1";
constexpr char8_t kServerName[] = u8"演示区";
// Two characters: name / job / hair / level / sex.
constexpr char8_t kCharacters[] = u8"勇者/0/1/12/0/术士/1/2/12/1";
constexpr size_t kCharacterFields = 5;
constexpr size_t kJobField = 1;
constexpr size_t kSexField = 4;
// How often the world is asked what it says by itself, in real milliseconds.
constexpr int kTickIntervalMs = 50;

const char* RoleName(DemoGateRole role) {
    switch (role) {
        case DemoGateRole::Login: return "login gate";
        case DemoGateRole::Selection: return "selection gate";
        case DemoGateRole::Game: return "game gate";
    }
    return "gate";
}

// The "/"-separated field `index` of a text (empty when there are fewer).
std::string Field(const std::string& text, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = text.find('/', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return text.substr(start, text.find('/', start) - start);
}

// A name from the client, cut to a sane length at a character boundary.
std::string ClientName(const std::string& gbk) { return text::GbkSafeCut(gbk, kMaxNameBytes); }

// A client's text for the log: UTF-8, control characters shown as "?".
std::string ForLog(const std::string& gbk) {
    std::string text = text::GbkToUtf8(gbk);
    for (char& c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    }
    return "\"" + text + "\"";
}

// A listed character's field (empty for a name not listed).
std::string CharacterField(const std::string& gbkName, size_t field) {
    const std::string list = GbkText(kCharacters);
    for (size_t first = 0; !Field(list, first).empty(); first += kCharacterFields) {
        if (Field(list, first) == gbkName) return Field(list, first + field);
    }
    return {};
}

GateHeader Message(uint16_t ident, int32_t recog = 0) {
    GateHeader header;
    header.ident = ident;
    header.recog = recog;
    return header;
}

// The login road's requests the demo refuses, with the answer that ends the client's wait: a new
// account (every account name is taken, as any logs in: code 0), a new character (the account holds
// its two: code 3), an erasure, and the list of erased characters (none).
struct RoadRefusal {
    uint16_t request;
    DemoGateRole role;
    uint16_t answer;
    int32_t code;
    const char* what;
};
constexpr RoadRefusal kRoadRefusals[] = {
    {reqid::kNewAccount, DemoGateRole::Login, msgid::kNewAccountRefused, 0, "a new account"},
    {reqid::kCreateChr, DemoGateRole::Selection, msgid::kCreateRefused, 3, "a new character"},
    {reqid::kEraseChr, DemoGateRole::Selection, msgid::kEraseRefused, 0, "erasing a character"},
    {reqid::kQueryDelChr, DemoGateRole::Selection, msgid::kNoDeletedCharacters, 0, "the erased characters' list"},
};

}  // namespace

DemoGate::DemoGate(Log log, WorldClock clock, bool chatter)
    : log_(log),
      clock_(std::move(clock)),
      chatter_(chatter),
      service_({RoleName(DemoGateRole::Login), RoleName(DemoGateRole::Selection), RoleName(DemoGateRole::Game)},
               false, [this](LoopbackService::Connection& connection) { Serve(connection); }, log) {
    service_.SetTicker([this](LoopbackService::Connection& connection) { Tick(connection); }, kTickIntervalMs);
}

void DemoGate::Serve(LoopbackService::Connection& connection) {
    // Client frames: "#", counter digits, payload, "!". Text outside frames (the keep-alive answer,
    // the tag line) needs no answer.
    for (;;) {
        size_t start = connection.in.find('#');
        if (start == std::string::npos) {
            connection.in.clear();
            break;
        }
        size_t end = connection.in.find('!', start);
        if (end == std::string::npos) {
            connection.in.erase(0, start);
            break;
        }
        std::string frame = connection.in.substr(start + 1, end - start - 1);
        connection.in.erase(0, end + 1);
        size_t digits = 0;
        while (digits < frame.size() && std::isdigit(static_cast<unsigned char>(frame[digits]))) ++digits;
        HandleFrame(connection, frame.substr(digits));
    }
}

void DemoGate::HandleFrame(LoopbackService::Connection& connection, const std::string& payload) {
    const DemoGateRole gateRole = static_cast<DemoGateRole>(connection.listener);
    const std::string role = RoleName(gateRole);
    if (gateRole == DemoGateRole::Game) {
        HandleGameFrame(connection, payload);
        return;
    }
    if (payload.size() < kHeaderChars) return;
    const GateHeader request = GateDecodeHeader(payload);
    const std::string body = GateSixBitDecode(std::string_view(payload).substr(kHeaderChars));
    switch (request.ident) {
        case reqid::kLoginAccount:
            if (gateRole != DemoGateRole::Login) break;
            {
                // "account/password/version": only the account is kept.
                const std::string account = ClientName(Field(body, 0));
                Say(role + ": account " + ForLog(account) + " logs in (any password is accepted)");
                GateHeader header = Message(msgid::kServerList);
                header.series = 1;  // one server
                connection.out += GateServerFrame(header, GbkText(kServerName) + "/1|" + account);
            }
            return;
        case reqid::kServerChoice:
            if (gateRole != DemoGateRole::Login) break;
            Say(role + ": server " + ForLog(ClientName(body)) + " chosen; on to the selection gate");
            connection.out += GateServerFrame(Message(msgid::kToSelectionGate),
                   std::string(kLoopback) + "/" + std::to_string(Port(DemoGateRole::Selection)) + "/" +
                       std::to_string(nextSession_++));
            return;
        case reqid::kQueryChrList:
            if (gateRole != DemoGateRole::Selection) break;
            Say(role + ": two characters listed");
            connection.out += GateServerFrame(Message(msgid::kCharacterList), GbkText(kCharacters));
            return;
        case reqid::kStartChr:
            if (gateRole != DemoGateRole::Selection) break;
            Say(role + ": " + ForLog(ClientName(Field(body, 1))) + " starts; on to the game gate");
            connection.out += GateServerFrame(Message(msgid::kToGameGate),
                   std::string(kLoopback) + "/" + std::to_string(Port(DemoGateRole::Game)));
            return;
        default:
            break;
    }
    for (const RoadRefusal& refusal : kRoadRefusals) {
        if (refusal.request != request.ident || refusal.role != gateRole) continue;
        Say(role + ": " + refusal.what + " is refused in the demo");
        connection.out += GateServerFrame(Message(refusal.answer, refusal.code), {});
        return;
    }
    Say(role + ": request " + std::to_string(request.ident) + " has no answer in the demo");
}

void DemoGate::HandleGameFrame(LoopbackService::Connection& connection, const std::string& payload) {
    // The game gate's login line is a text without header: "**account/character/session/...".
    std::string line = GateSixBitDecode(payload);
    if (line.rfind("**", 0) == 0) {
        line.erase(0, 2);
        const std::string character = ClientName(Field(line, 1));
        Say(RoleName(DemoGateRole::Game) + std::string(": ") + ForLog(character) + " of account " +
            ForLog(ClientName(Field(line, 0))) + " enters the game");
        const int sex = CharacterField(character, kSexField) == "1" ? 1 : 0;
        const int job = CharacterField(character, kJobField) == "1" ? kDemoMageJob : 0;
        play_ = std::make_unique<DemoPlay>(character, sex, WorldNow(), log_, job, chatter_);
        playConnection_ = connection.serial;
        connection.out += play_->Enter();
        return;
    }
    if (!play_ || connection.serial != playConnection_ || payload.size() < kHeaderChars) return;
    const GateHeader request = GateDecodeHeader(payload);
    const std::string body = GateSixBitDecode(std::string_view(payload).substr(kHeaderChars));
    connection.out += play_->Request(request, body);
}

void DemoGate::Tick(LoopbackService::Connection& connection) {
    if (play_ && connection.serial == playConnection_) connection.out += play_->Tick(WorldNow());
}

uint32_t DemoGate::WorldNow() const { return clock_ ? clock_() : sys::TickMs(); }

void DemoGate::Say(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace vq::tools
