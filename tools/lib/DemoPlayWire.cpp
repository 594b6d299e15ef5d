/*
 * Builds the demo world's messages as strings ready to send: "#", the encoded header, a body and
 * "!", except for the fixed action replies. Binary records are written field by field, six-bit
 * encoded and joined to a header from DemoHeader, while text bodies go through GateServerFrame.
 * The item record builders return raw bytes, so the caller picks the frame that carries them. No
 * state is kept between calls.
 */
#include "lib/DemoPlayWire.h"

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/StdItemFile.h"
#include "platform/text/Gbk.h"
#include "world/MShareItems.h"

namespace vq::tools {
namespace {

constexpr int kItemRecordBytes = 88;
constexpr int kItemValuesAt = 32;
// Serves as both current and maximum durability in the two item forms, so they agree on an item.
constexpr uint16_t kItemDurability = 5000;

std::string Encoded(const std::vector<uint8_t>& bytes) {
    return GateSixBitEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The body must already be in its wire form, as only the header is encoded here.
std::string Frame(const GateHeader& header, const std::string& encodedBody) {
    return "#" + GateEncodeHeader(header) + encodedBody + "!";
}

}  // namespace

GateHeader DemoHeader(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series) {
    GateHeader header;
    header.ident = ident;
    header.recog = recog;
    header.param = param;
    header.tag = tag;
    header.series = series;
    return header;
}

std::string DemoTextFrame(const GateHeader& header, std::string_view gbkText) { return GateServerFrame(header, gbkText); }

std::string DemoPlainFrame(const GateHeader& header, std::string_view body) { return Frame(header, std::string(body)); }

// Each "/" is added after encoding, so it stands in the body as itself; an empty list gives an
// empty body.
std::string DemoListFrame(const GateHeader& header, const std::vector<std::vector<uint8_t>>& records) {
    std::string body;
    for (const auto& record : records) body += Encoded(record) + "/";
    return Frame(header, body);
}

// Slot numbers stay plain decimal: slot 3 gives "3/", its encoded record and "/".
std::string DemoSlotListFrame(const GateHeader& header, const std::vector<std::pair<int, std::vector<uint8_t>>>& slots) {
    std::string body;
    for (const auto& [slot, record] : slots) body += std::to_string(slot) + "/" + Encoded(record) + "/";
    return Frame(header, body);
}

// The 4-byte feature and 16 zeros make the 20-byte record. The name is encoded apart from it and
// follows with no separator.
std::string DemoCreatureFrame(uint16_t ident, const DemoCreature& creature, bool withName) {
    ByteWriter record;  // feature, state, three values
    record.I32(creature.feature);
    record.Zeros(16);
    std::string body = Encoded(record.Take());
    if (withName) body += GateSixBitEncode(creature.name + "/" + std::to_string(creature.nameColour));
    return Frame(DemoHeader(ident, creature.id, creature.cell.x, creature.cell.y, creature.dir), body);
}

std::string DemoActionFrame(uint16_t ident, const DemoCreature& creature) {
    return Frame(DemoHeader(ident, creature.id, creature.cell.x, creature.cell.y, creature.dir), {});
}

// Param and tag carry health and maximum health here, not the cell as in the other creature
// frames.
std::string DemoStruckFrame(const DemoCreature& creature, int32_t attackerId) {
    ByteWriter record;  // feature, state, sound, attacker
    record.I32(creature.feature);
    record.I32(0);
    record.I32(0);
    record.I32(attackerId);
    return Frame(DemoHeader(msgid::kStruck, creature.id, creature.hp, creature.maxHp, creature.dir), Encoded(record.Take()));
}

// The serial and three 16-bit fields take 10 bytes, 22 zeros reach offset 32, the count ends at 36
// and 52 zeros fill up to 88.
std::vector<uint8_t> DemoItemRecord(int32_t serial, int stdIndex, int32_t count) {
    ByteWriter record;  // serial, standard index, durability and its maximum, nothing added, the values
    record.I32(serial);
    record.U16(static_cast<uint16_t>(stdIndex));
    record.U16(kItemDurability);
    record.U16(kItemDurability);
    record.Zeros(kItemValuesAt - record.Size());
    record.I32(count);
    record.Zeros(kItemRecordBytes - record.Size());
    return record.Take();
}

// The item as the client makes it from the standard list the demo folder holds (name, kind, weight,
// looks, durability and every other column), so that it reads the same wherever it shows.
std::vector<uint8_t> DemoHeroItemRecord(int32_t serial, int stdIndex, int32_t count) {
    // stdIndex counts from 1, so it must lie between 1 and the size of DemoItems(); index 1 reads
    // entry 0.
    const DemoItem& item = DemoItems()[static_cast<size_t>(stdIndex - 1)];
    TClientItem whole;
    // The row is written as a list line and parsed back, so the columns pass through the list's
    // own parser; at(0) takes that single row.
    whole.Std = ParseStdItemList(StdItemLine(stdIndex - 1, GbkText(item.name), item.columns)).at(0);
    whole.SetSerial(serial);
    whole.SetDurability(kItemDurability);
    whole.SetMaxDurability(kItemDurability);
    whole.SetItemValue(1, count);
    const auto bytes = whole.ToBytes();
    return {bytes.begin(), bytes.end()};
}

// The string is built from the iterator range because the record holds zero bytes, at which a C
// string would end.
std::string DemoItemFrame(uint16_t ident, int32_t serial, int stdIndex, int32_t count) {
    const std::vector<uint8_t> record = DemoItemRecord(serial, stdIndex, count);
    return DemoTextFrame(DemoHeader(ident), std::string(record.begin(), record.end()));
}

std::string DemoActionReply(bool accepted) { return accepted ? "#+GOOD!" : "#+FAIL!"; }

}  // namespace vq::tools
