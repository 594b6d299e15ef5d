/*
 * Checks that bytes are read and written lowest first, at given offsets and in sequence, and that
 * reads beyond a short record give zeros instead of touching foreign memory. The writer test feeds
 * its result back through ByteReader, so the two halves must agree on the layout.
 */
#include <gtest/gtest.h>

#include "platform/bytes/LittleEndian.h"

namespace vq::bytes {
namespace {

TEST(LittleEndian, ReadsFieldsAtOffsetsAndInSequence) {
    const uint8_t record[] = {0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x80};
    ByteReader reader(record, sizeof record);
    EXPECT_EQ(reader.U16(0), 0x1234);
    EXPECT_EQ(reader.I16(2), -2);
    EXPECT_EQ(reader.U32(4), 0x12345678u);
    EXPECT_EQ(reader.I8(8), -128);
    EXPECT_EQ(LoadI32(record + 4), 0x12345678);
    // The reads at offsets above did not move the sequence, which starts at 0 and ends at 2 + 2 +
    // 4 = 8.
    EXPECT_EQ(reader.NextU16(), 0x1234);
    EXPECT_EQ(reader.NextI16(), -2);
    EXPECT_EQ(reader.NextU32(), 0x12345678u);
    EXPECT_EQ(reader.Position(), 8u);
}

TEST(LittleEndian, ShortRecordReadsAsZeros) {
    const uint8_t record[] = {0xAA, 0xBB, 0xCC};
    ByteReader reader(record, sizeof record);
    EXPECT_EQ(reader.U32(0), 0x00CCBBAAu);  // the missing top byte is zero
    EXPECT_EQ(reader.U16(2), 0x00CCu);
    EXPECT_EQ(reader.U32(100), 0u);
    // SIZE_MAX - 1 + 4 would wrap to 2, which looks like an end inside the three bytes.
    EXPECT_EQ(reader.U32(SIZE_MAX - 1), 0u);  // an offset near the top never wraps into the record
    uint8_t out[5] = {1, 1, 1, 1, 1};
    reader.Copy(1, out, sizeof out);
    EXPECT_EQ(out[0], 0xBB);
    EXPECT_EQ(out[1], 0xCC);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[4], 0);
    // Two bytes from offset 2 would end at 4, one past the record; from offset 1 they end exactly
    // at 3.
    EXPECT_FALSE(reader.Has(2, 2));
    EXPECT_TRUE(reader.Has(1, 2));
}

TEST(LittleEndian, ShortStringNeverReadsPastItsField) {
    const uint8_t record[] = {200, 'a', 'b', 'c', 'd', 'e'};
    ByteReader reader(record, sizeof record);
    EXPECT_EQ(reader.ShortString(0, 3), "abc");             // the length byte is held to the field
    EXPECT_EQ(reader.ShortString(0, 10), std::string("abcde") + std::string(5, '\0'));  // past the record: zeros
}

TEST(LittleEndian, WriterAppendsAndPatches) {
    ByteWriter writer;
    writer.U16(0x1234);
    writer.I32(-2);
    // Takes a length byte and three characters at offsets 6 to 9, so the record is 10 bytes long
    // before PutU32 stretches it to 12 + 4 = 16.
    writer.ShortString("hello", 3);
    writer.PutU16(0, 0xBEEF);
    writer.PutU32(12, 7);  // grows the record
    const auto& data = writer.Data();
    ByteReader reader{std::span<const uint8_t>(data)};
    EXPECT_EQ(reader.U16(0), 0xBEEF);
    EXPECT_EQ(reader.I32(2), -2);
    EXPECT_EQ(reader.ShortString(6, 3), "hel");
    EXPECT_EQ(reader.U32(12), 7u);
    EXPECT_EQ(data.size(), 16u);
}

}  // namespace
}  // namespace vq::bytes
