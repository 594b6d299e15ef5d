#pragma once
// The launcher's settings block: 188 bytes of named shared memory "VQDLQ" holding length-prefixed GBK
// strings in fixed areas and little-endian numbers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vq {

inline constexpr size_t kLauncherBlockSize = 188;
inline constexpr const char* kLauncherBlockName = "VQDLQ";

struct TLauncherBlock {
    std::string caption;         // window caption
    std::string loginAddress;    // login gate, dotted IPv4 text
    uint16_t loginPort = 0;
    bool fullScreen = false;
    std::string areaText;        // two parts joined by "-"
    std::string versionFilePath; // the file whose digest is the version text
    std::string resourceHost;    // resource server (name or dotted address)
    int32_t resourcePort = 0;    // images on this port, maps and sounds on the next

    // Reads the fields of a block; a shorter span reads as zeros beyond its end, and a length byte
    // larger than its area is held to the area.
    static TLauncherBlock Parse(std::span<const uint8_t> bytes);
};

// The area name: the area text cut at its first "-" into P and Q; P without its first 8 characters,
// "-", then Q without its first 10 characters.
std::string AreaNameFromText(const std::string& areaText);

// The application title: "ZelunVorn-" followed by the area name.
std::string ApplicationTitleFor(const std::string& areaName);

// The version text: the file's MD5 digest as 32 lowercase hexadecimal digits followed by "/2.31".
std::string VersionTextFor(const std::string& gbkPath);

}  // namespace vq
