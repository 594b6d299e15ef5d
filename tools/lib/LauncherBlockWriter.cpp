/*
 * Lays out a settings block in a zeroed buffer of fixed size, each field at its own offset. Gaps
 * and the unused ends of texts therefore stay zero.
 */
#include "lib/LauncherBlockWriter.h"

#include <string_view>

#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

// `offset` is the place of the length byte, so a field takes capacity + 1 bytes: the caption with
// 30 fills 0 to 30, and the next text starts at 31.
void PutText(std::vector<uint8_t>& bytes, size_t offset, size_t capacity, std::string_view gbk) {
    const std::string text = text::GbkSafeCut(gbk, capacity);
    bytes[offset] = static_cast<uint8_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i) bytes[offset + 1 + i] = static_cast<uint8_t>(text[i]);
}

void PutLe(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> LauncherBlockBytes(const TLauncherBlock& block) {
    std::vector<uint8_t> bytes(kLauncherBlockSize, 0);
    PutText(bytes, 0, 30, block.caption);
    PutText(bytes, 31, 16, block.loginAddress);
    PutLe(bytes, 48, block.loginPort, 2);
    bytes[50] = block.fullScreen ? 1 : 0;
    PutText(bytes, 52, 50, block.areaText);
    PutText(bytes, 103, 61, block.versionFilePath);
    PutText(bytes, 165, 18, block.resourceHost);
    PutLe(bytes, 184, static_cast<uint32_t>(block.resourcePort), 4);
    return bytes;
}

}  // namespace vq::tools
