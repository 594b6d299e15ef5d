/*
 * Converts the bonus-point record to and from its 24-byte form, field by field; both directions
 * must keep the same order and offsets.
 */
#include "world/MShareCharacter.h"

#include "platform/bytes/LittleEndian.h"
#include "world/MShare.h"

namespace vq {

std::array<uint8_t, 24> BonusAbilityBytes(const TBonusAbility& a) {
    bytes::ByteWriter w(24);
    for (uint16_t v : {a.DC, a.MC, a.SC, a.AC, a.MAC}) w.U16(v);
    // HP lands at byte 10, right after five 2-byte values; with 4-byte alignment the struct holds
    // it at 12, so a raw memory copy would misplace it.
    w.I32(a.HP);
    w.I32(a.MP);
    w.U16(a.Hit);
    w.U16(a.Speed);
    w.Zeros(2);
    std::array<uint8_t, 24> out{};
    std::copy(w.Data().begin(), w.Data().end(), out.begin());
    return out;
}

TBonusAbility BonusAbilityFromBytes(std::span<const uint8_t> data) {
    const bytes::ByteReader r(data.data(), data.size());
    TBonusAbility a;
    a.DC = r.U16(0);
    a.MC = r.U16(2);
    a.SC = r.U16(4);
    a.AC = r.U16(6);
    a.MAC = r.U16(8);
    a.HP = r.I32(10);
    a.MP = r.I32(14);
    a.Hit = r.U16(18);
    a.Speed = r.U16(20);
    return a;
}

}  // namespace vq
