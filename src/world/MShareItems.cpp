/*
 * Turns raw item bytes and the text item list into item records. LoadStdItems reads the list
 * through ParseStdItemList into ItemTables.StdItemTable, where an entry's position is the number
 * records use to name it. ClientItemFromRecord looks that number up with StdItemByIndex, copies
 * the entry, lets ApplyItemAddedValues change the copy and then fills in the single item's own
 * fields. The list must therefore be loaded before a record can become an item. Records are kept
 * as packed bytes, and the accessors here read and write them by offset.
 */
#include "world/MShareItems.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/bytes/LittleEndian.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace vq {
namespace {

// A length byte and up to 30 bytes of text; a length byte above 30 reads as 30.
std::string ReadShortString(const uint8_t* p) {
    return bytes::ByteReader(p, 1 + kItemNameMax).ShortString(0, kItemNameMax);
}
// Cut at a character boundary: half a double-byte character would swallow the divider after it.
void WriteShortString(uint8_t* p, std::string_view text) {
    const size_t length = text::GbkSafeCutLength(text, kItemNameMax);
    // The whole field is zeroed first, so nothing of a longer earlier text stays behind the new
    // one. The text must therefore not point into this same field.
    std::fill_n(p, 1 + kItemNameMax, 0);
    p[0] = static_cast<uint8_t>(length);
    std::copy_n(text.data(), length, p + 1);
}

// A record of `size` bytes from a possibly shorter input, the rest zero.
template <size_t Size>
std::array<uint8_t, Size> PaddedCopy(std::span<const uint8_t> bytes) {
    std::array<uint8_t, Size> out{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), Size), out.begin());
    return out;
}

}  // namespace

// --- TStandardItem ---

TStandardItem TStandardItem::FromBytes(std::span<const uint8_t> bytes) {
    TStandardItem item;
    item.bytes_ = PaddedCopy<kStandardItemSize>(bytes);
    return item;
}

std::string TStandardItem::Name() const { return ReadShortString(bytes_.data()); }
void TStandardItem::SetName(std::string_view gbkName) { WriteShortString(bytes_.data(), gbkName); }

void TStandardItem::SetStat(int n, uint16_t low, uint16_t high) {
    PutU16(StatOffset(n), low);
    PutU16(StatOffset(n) + 2, high);
}

// Moves the value and the separately kept added part by the same delta, so the share that came
// from additions stays known. A negative delta lowers both: with -3, a value of 5 becomes 2 and an
// added part of 0 becomes 65533, the 16-bit form of -3.
void TStandardItem::RaiseStatLow(int n, int delta) {
    PutU16(StatOffset(n), static_cast<uint16_t>(StatLow(n) + delta));
    PutU16(AddedOffset(n), static_cast<uint16_t>(AddedLow(n) + delta));
}

void TStandardItem::RaiseStatHigh(int n, int delta) {
    PutU16(StatOffset(n) + 2, static_cast<uint16_t>(StatHigh(n) + delta));
    PutU16(AddedOffset(n) + 2, static_cast<uint16_t>(AddedHigh(n) + delta));
}

uint16_t TStandardItem::U16(size_t at) const { return bytes::LoadU16(bytes_.data() + at); }
int32_t TStandardItem::I32(size_t at) const { return bytes::LoadI32(bytes_.data() + at); }
void TStandardItem::PutU16(size_t at, uint16_t v) { bytes::StoreU16(bytes_.data() + at, v); }
void TStandardItem::PutI32(size_t at, int32_t v) { bytes::StoreI32(bytes_.data() + at, v); }

// --- TClientItem ---

TClientItem TClientItem::FromBytes(std::span<const uint8_t> bytes) {
    // Padding to the full size before the split lets a short input give zeros in the tail instead
    // of a read past its end.
    auto all = PaddedCopy<kClientItemSize>(bytes);
    TClientItem item;
    item.Std = TStandardItem::FromBytes(std::span(all).first(kStandardItemSize));
    std::copy_n(all.begin() + kTailStart, item.tail_.size(), item.tail_.begin());
    return item;
}

std::array<uint8_t, kClientItemSize> TClientItem::ToBytes() const {
    std::array<uint8_t, kClientItemSize> out{};
    std::copy(Std.Bytes().begin(), Std.Bytes().end(), out.begin());
    std::copy(tail_.begin(), tail_.end(), out.begin() + kTailStart);
    return out;
}

// Offsets count from the start of the whole record, not of the tail. Sockets lie back to back from
// byte 168; n counts from 0 and is not checked here.
std::span<const uint8_t, kGemSocketSize> TClientItem::GemSocket(int n) const {
    return std::span<const uint8_t, kGemSocketSize>(Ptr(168 + kGemSocketSize * n), kGemSocketSize);
}
std::span<uint8_t, kGemSocketSize> TClientItem::GemSocket(int n) {
    return std::span<uint8_t, kGemSocketSize>(Ptr(168 + kGemSocketSize * n), kGemSocketSize);
}

std::string TClientItem::OwnerText() const { return ReadShortString(Ptr(360)); }
void TClientItem::SetOwnerText(std::string_view gbkText) { WriteShortString(Ptr(360), gbkText); }

uint16_t TClientItem::U16(size_t at) const { return bytes::LoadU16(Ptr(at)); }
int32_t TClientItem::I32(size_t at) const { return bytes::LoadI32(Ptr(at)); }
void TClientItem::PutU16(size_t at, uint16_t v) { bytes::StoreU16(Ptr(at), v); }
void TClientItem::PutI32(size_t at, int32_t v) { bytes::StoreI32(Ptr(at), v); }

// --- The item tables ---

void ClearBagSlots() {
    // The flag is dropped together with the items; left set, it would mark the emptied bag as a
    // received list.
    ItemTables.BagSlots.fill(TClientItem{});
    ItemTables.BagBeyondSlots.clear();
    ItemTables.BagListReceived = false;
}

// --- The standard item list ---

namespace {

constexpr int kListColumns = 28;

// The line's columns, cut at ",": runs of commas (and leading ones) make no empty columns. At most
// kListColumns are cut; the rest of the line is not read.
std::vector<std::string_view> SplitColumns(std::string_view line) {
    std::vector<std::string_view> columns;
    size_t i = 0;
    while (columns.size() < kListColumns) {
        while (i < line.size() && line[i] == ',') ++i;
        if (i >= line.size()) break;
        size_t end = line.find(',', i);
        if (end == std::string_view::npos) end = line.size();
        // As empty columns vanish, "1,Sword,,5" gives three columns and 5 takes the third place. A
        // column without a value has to be written as 0 to keep the later ones in position.
        columns.push_back(line.substr(i, end - i));
        i = end;
    }
    return columns;
}

// A decimal integer of 32 bits (optional sign, digits, blanks around it); nothing for anything else.
std::optional<int32_t> ParseDecimal(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked at each digit, so the 64-bit value cannot overflow however long the text is. The
        // bound is one above INT32_MAX because the sign comes later: 2147483648 passes here, then
        // stands with a minus and is refused below without one.
        if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// One line of the list as a record; nothing when a column up to the flags column is missing or is
// not a 32-bit decimal number. Narrow fields keep the low 8 or 16 bits of their column.
std::optional<TStandardItem> ParseLine(std::string_view line) {
    std::vector<std::string_view> columns = SplitColumns(line);
    if (columns.size() < 25) return std::nullopt;
    // Indexed by column number, so n[20] is column 20. Column 1 is the name and is taken as text;
    // column 0 is not read.
    std::array<int32_t, 25> n{};
    for (int c = 2; c <= 24; ++c) {
        std::optional<int32_t> value = ParseDecimal(columns[c]);
        if (!value) return std::nullopt;
        n[c] = *value;
    }
    auto optional = [&](int c) {
        // A missing or unreadable trailing column counts as 0 and does not reject the line.
        return c < static_cast<int>(columns.size()) ? ParseDecimal(columns[c]).value_or(0) : 0;
    };
    auto u8 = [](int32_t v) { return static_cast<uint8_t>(v); };
    auto u16 = [](int32_t v) { return static_cast<uint16_t>(v); };

    TStandardItem item;
    item.SetName(columns[1]);
    item.SetKind(u8(n[2]));
    item.SetShape(u8(n[3]));
    item.SetWeight(u8(n[4]));
    item.SetAuxByte(u8(n[5]));
    item.SetAuxValue(n[6]);
    item.SetVariant(u8(n[7]));
    item.SetEvenFlags(n[24] % 2 == 0 ? 1 : 0);
    item.SetPicture(u16(n[8]));
    item.SetBookLevel(u16(n[9]));
    // Each stat takes two neighbouring columns, low then high: r = 1 reads 10 and 11, r = 5 reads
    // 18 and 19.
    for (int r = 1; r <= 5; ++r) item.SetStat(r, u16(n[8 + 2 * r]), u16(n[9 + 2 * r]));
    item.SetNeedKind(n[20]);
    item.SetNeedValue(n[21]);
    item.SetPrice(n[22]);
    item.SetBonusValue(n[23]);
    item.SetStackLimit(u16(optional(26)));
    item.SetItemFlags(u8(n[24]));
    item.SetExtraByte(u8(optional(27)));
    return item;
}

}  // namespace

std::vector<TStandardItem> ParseStdItemList(std::string_view text) {
    std::vector<TStandardItem> items;
    size_t i = 0;
    while (i < text.size()) {
        // Lines end at CR LF, LF or CR; a line break at the very end starts no further line.
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        // A blank or unreadable line still adds an empty entry. Skipping it would shift the number
        // of every item after it.
        items.push_back(ParseLine(text.substr(i, end - i)).value_or(TStandardItem{}));
        i = end;
        // Takes at most one CR and one LF, so a blank line between two others keeps its own entry:
        // "A", CR LF, CR LF, "B" gives three.
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return items;
}

int LoadStdItems() {
    static constexpr std::string_view kList = ".\\Vq\\StdItem.txt";
    // Cleared before the file is tried, so a failed load leaves an empty table and not the
    // previous list. The result is -1 when the file is missing or cannot be opened, otherwise the
    // number of entries, empty ones included.
    ItemTables.StdItemTable.clear();
    if (!fs::FileExists(kList)) return -1;
    std::ifstream file(fs::ResolvePath(kList), std::ios::binary);
    if (!file) return -1;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ItemTables.StdItemTable = ParseStdItemList(text);
    return static_cast<int>(ItemTables.StdItemTable.size());
}

// Numbers start at 1; 0, a number past the end and an empty entry all give nullptr. The pointer
// leads into the table itself and must not be kept across a reload.
const TStandardItem* StdItemByIndex(uint16_t n) {
    if (n < 1 || n > ItemTables.StdItemTable.size()) return nullptr;
    const TStandardItem& item = ItemTables.StdItemTable[n - 1];
    return item.IsEmpty() ? nullptr : &item;
}

// --- Item values ---

namespace {

bool KindIn(uint8_t kind, std::initializer_list<std::pair<int, int>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [&](auto r) { return kind >= r.first && kind <= r.second; });
}

}  // namespace

// Changes s in place, so a second call would add the values again; pass a fresh copy of the
// standard entry.
void ApplyItemAddedValues(std::span<const uint8_t> itemRecord, TStandardItem& s) {
    auto record = PaddedCopy<kItemRecordSize>(itemRecord);
    // The added values are signed bytes from byte 10 of the record: 0xFF is -1, and v(20) is byte
    // 30.
    auto v = [&](int i) { return static_cast<int>(static_cast<int8_t>(record[10 + i])); };
    const uint8_t kind = s.Kind();

    if (kind == 5 || kind == 6) {
        s.RaiseStatHigh(3, v(0));
        s.RaiseStatHigh(4, v(1));
        s.RaiseStatHigh(5, v(2));
        s.RaiseStatLow(1, v(3));
        s.RaiseStatHigh(1, v(5));
        s.RaiseStatLow(2, v(4));
        s.RaiseStatHigh(2, v(6));
        // Replaces the standard value instead of adding to it; a value outside 1..10 leaves the
        // standard one.
        if (v(7) >= 1 && v(7) <= 10) s.SetAuxValue(v(7));
        if (v(10) != 0) s.SetVariant(s.Variant() | 1);
    } else if (kind == 10 || kind == 11) {
        for (int r = 1; r <= 5; ++r) s.RaiseStatHigh(r, v(r - 1));
    } else if (KindIn(kind, {{15, 16}, {19, 24}, {26, 26}, {30, 30}, {51, 54}, {62, 64}})) {
        for (int r = 1; r <= 5; ++r) s.RaiseStatHigh(r, v(r - 1));
        // The requirement is replaced only by a positive value; 0 or less keeps the one from the
        // standard entry.
        if (v(5) > 0) s.SetNeedKind(v(5));
        if (v(6) > 0) s.SetNeedValue(v(6));
    }

    // Runs in addition to the branch above, for its kinds without 51, 53 and 63, and only for
    // shape 188.
    if ((v(20) > 0 || s.AuxValue() > 0) && s.Shape() == 188 &&
        KindIn(kind, {{15, 16}, {19, 24}, {26, 26}, {30, 30}, {52, 52}, {54, 54}, {62, 62}, {64, 64}})) {
        // Summed in 64 bits so a large standard value cannot overflow before the cap: 95 + 10
        // gives 100.
        s.SetAuxValue(static_cast<int32_t>(std::min<int64_t>(int64_t(s.AuxValue()) + v(20), 100)));
        s.SetVariant(std::min<uint8_t>(static_cast<uint8_t>(s.Variant() + v(9)), 5));
    }
}

// Returns false and leaves out untouched when the record's item number has no standard entry. An
// empty input reads as number 0 and ends the same way.
bool ClientItemFromRecord(std::span<const uint8_t> itemRecord, TClientItem& out) {
    auto record = PaddedCopy<kItemRecordSize>(itemRecord);
    const TStandardItem* standard = StdItemByIndex(bytes::LoadU16(&record[4]));
    if (!standard) return false;
    TClientItem item;
    // A copy, because the added values belong to this one item and the table entry serves every
    // item of its number.
    item.Std = *standard;
    ApplyItemAddedValues(record, item.Std);
    item.SetSerial(bytes::LoadI32(&record[0]));
    item.SetDurability(bytes::LoadU16(&record[6]));
    item.SetMaxDurability(bytes::LoadU16(&record[8]));
    // Item values 1 to 4 are 32-bit numbers at bytes 32, 36, 40 and 44 of the record.
    for (int n = 1; n <= 4; ++n) item.SetItemValue(n, bytes::LoadI32(&record[32 + 4 * (n - 1)]));
    item.SetBindFlags(record[87]);
    out = std::move(item);
    return true;
}

}  // namespace vq
