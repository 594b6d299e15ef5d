/*
 * Turns the launcher's raw bytes into typed fields read at fixed offsets, and derives the area
 * name, the title and the version text from plain strings. Nothing is kept between calls.
 */
#include "core/LauncherBlock.h"

#include "core/HUtil32.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Md5.h"

namespace vq {
namespace {

// The size test comes first because substr throws when the start lies past the end; a text that is
// too short gives an empty one.
std::string DropFirst(const std::string& text, size_t count) {
    return count < text.size() ? text.substr(count) : std::string();
}

}  // namespace

// A short block reads as zeros where its bytes are missing.
TLauncherBlock TLauncherBlock::Parse(std::span<const uint8_t> bytes) {
    // Each text slot is a length byte plus its capacity: the caption fills 0 to 30, so the address
    // starts at 31, and 31 + 1 + 16 = 48 is the port.
    const bytes::ByteReader record(bytes);
    TLauncherBlock block;
    block.caption = record.ShortString(0, 30);
    block.loginAddress = record.ShortString(31, 16);
    block.loginPort = record.U16(48);
    block.fullScreen = record.U8(50) != 0;
    block.areaText = record.ShortString(52, 50);
    block.versionFilePath = record.ShortString(103, 61);
    block.resourceHost = record.ShortString(165, 18);
    block.resourcePort = record.I32(184);
    return block;
}

std::string AreaNameFromText(const std::string& areaText) {
    std::string before;
    std::string after;
    SplitNextField(areaText, "-", before, after);
    // "12345678East-1234567890West" gives "East-West". The dash is added unconditionally, so two
    // short parts give just "-". The counts are bytes, not characters.
    return DropFirst(before, 8) + "-" + DropFirst(after, 10);
}

std::string ApplicationTitleFor(const std::string& areaName) { return "ZelunVorn-" + areaName; }

std::string VersionTextFor(const std::string& gbkPath) {
    // An empty path gets the digest of empty text, and no file is looked for.
    std::string digest = gbkPath.empty() ? sys::Md5Hex(std::string_view()) : sys::Md5FileHex(fs::ResolvePath(gbkPath));
    return digest + "/2.31";
}

}  // namespace vq
