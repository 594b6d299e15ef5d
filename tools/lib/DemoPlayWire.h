#pragma once
// The game gate's messages of the demo world, as wire frames: creatures with their records and
// names, strikes, items, texts and action replies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/DemoWorldLayout.h"
#include "lib/GateCodec.h"

namespace vq::tools {

// A creature as the gate reports it.
struct DemoCreature {
    int32_t id = 0;
    DemoCell cell;
    int dir = 0;
    int32_t feature = 0;
    std::string name;        // GBK
    uint8_t nameColour = 255;
    int hp = 0;
    int maxHp = 0;
};

// A header with its fields.
GateHeader DemoHeader(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, int32_t series = 0);
// A frame whose body is a text (sent in the six-bit code).
std::string DemoTextFrame(const GateHeader& header, std::string_view gbkText);
// A frame whose body travels as it is, not in the six-bit code (the NPC names of the wine messages).
std::string DemoPlainFrame(const GateHeader& header, std::string_view body);
// A frame whose body is a list of records, each encoded on its own and followed by "/".
std::string DemoListFrame(const GateHeader& header, const std::vector<std::vector<uint8_t>>& records);
// A frame whose body is a list of slot numbers, each followed by "/", its encoded record and "/".
std::string DemoSlotListFrame(const GateHeader& header, const std::vector<std::pair<int, std::vector<uint8_t>>>& slots);

// ident with the creature's cell and direction, its 20-byte record and, when asked, "name/colour".
std::string DemoCreatureFrame(uint16_t ident, const DemoCreature& creature, bool withName);
// ident with the creature's id, cell and direction and no body.
std::string DemoActionFrame(uint16_t ident, const DemoCreature& creature);
// The creature is struck by the attacker: its health, its direction and the strike record.
std::string DemoStruckFrame(const DemoCreature& creature, int32_t attackerId);
// The count an item that does not stack carries, as a server gives it.
inline constexpr int32_t kDemoOneItem = 1;
// The 88-byte item message of one item of the standard table; `count` is its first value: a stack's
// count, kDemoOneItem for a single item.
std::vector<uint8_t> DemoItemRecord(int32_t serial, int stdIndex, int32_t count);
// The whole 396-byte item of the standard table with its count, as the hero's messages and the chest
// wheel carry items.
std::vector<uint8_t> DemoHeroItemRecord(int32_t serial, int stdIndex, int32_t count);
// The 135-byte standard record of an item of the standard table: its name, kind, picture and price
// (at kDemoStandardPriceAt).
std::vector<uint8_t> DemoStandardRecord(int stdIndex);
inline constexpr size_t kDemoStandardPriceAt = 75;
// A frame whose body is that item message.
std::string DemoItemFrame(uint16_t ident, int32_t serial, int stdIndex, int32_t count);
// The action reply "+GOOD" or "+FAIL".
std::string DemoActionReply(bool accepted);

}  // namespace vq::tools
