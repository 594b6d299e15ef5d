#include "core/LauncherBlock.h"

#include <algorithm>

#include "core/HUtil32.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Md5.h"

namespace vq {
namespace {

uint8_t ByteAt(std::span<const uint8_t> bytes, size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

// A length byte at `offset` followed by at most `capacity` characters.
std::string ShortString(std::span<const uint8_t> bytes, size_t offset, size_t capacity) {
    size_t length = std::min<size_t>(ByteAt(bytes, offset), capacity);
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(ByteAt(bytes, offset + 1 + i)));
    return text;
}

std::string DropFirst(const std::string& text, size_t count) {
    return count < text.size() ? text.substr(count) : std::string();
}

}  // namespace

TLauncherBlock TLauncherBlock::Parse(std::span<const uint8_t> bytes) {
    TLauncherBlock block;
    block.caption = ShortString(bytes, 0, 30);
    block.loginAddress = ShortString(bytes, 31, 16);
    block.loginPort = static_cast<uint16_t>(ByteAt(bytes, 48) | (ByteAt(bytes, 49) << 8));
    block.fullScreen = ByteAt(bytes, 50) != 0;
    block.areaText = ShortString(bytes, 52, 50);
    block.versionFilePath = ShortString(bytes, 103, 61);
    block.resourceHost = ShortString(bytes, 165, 18);
    uint32_t port = 0;
    for (int i = 3; i >= 0; --i) port = (port << 8) | ByteAt(bytes, 184 + i);
    block.resourcePort = static_cast<int32_t>(port);
    return block;
}

std::string AreaNameFromText(const std::string& areaText) {
    std::string before;
    std::string after;
    SplitNextField(areaText, "-", before, after);
    return DropFirst(before, 8) + "-" + DropFirst(after, 10);
}

std::string ApplicationTitleFor(const std::string& areaName) { return "ZelunVorn-" + areaName; }

std::string VersionTextFor(const std::string& gbkPath) {
    std::string digest = gbkPath.empty() ? sys::Md5Hex(std::string_view()) : sys::Md5FileHex(fs::ResolvePath(gbkPath));
    return digest + "/2.31";
}

}  // namespace vq
