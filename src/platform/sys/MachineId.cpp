/*
 * Finds an adapter address and a disk serial by walking sysfs folders and taking the first entry
 * that qualifies. Names are sorted first because directory iteration has no fixed order, and the
 * same tree must give the same answer. Folders and files that cannot be read come through as empty
 * values, which the searches pass over.
 */
#include "platform/sys/MachineId.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vq::sys {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxAddressBytes = 8;
constexpr int kLoopbackType = 772;  // the link type sysfs reports for a loopback

// The first line of a small sysfs file; empty when it cannot be read.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char buffer[256] = {};
    in.read(buffer, sizeof buffer);
    std::string text(buffer, static_cast<size_t>(in.gcount()));
    // The length 3 is given explicitly, since the NUL in the literal would otherwise end the set
    // of stop characters.
    size_t end = text.find_first_of(std::string("\n\r\0", 3));
    return end == std::string::npos ? text : text.substr(0, end);
}

// The sorted names in a folder; empty when it cannot be read.
std::vector<std::string> SortedNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error while opening or advancing ends the loop instead of throwing; names gathered before
    // it are kept.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "00:1a:2b" as bytes; empty when the text is not such a list.
std::vector<uint8_t> ParseColonHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 3) {
        // A step takes two digits and a colon, and the colon may be missing after the last pair.
        // In "00:1a:2b" (8 characters) i is 0, 3 and 6, and at 6 the pair ends exactly at the end
        // of the text. A lone digit or another separator rejects the whole text.
        if (i + 2 > text.size() || (i + 2 < text.size() && text[i + 2] != ':')) return {};
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return {};
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

}  // namespace

std::vector<uint8_t> FirstAdapterAddress(const std::string& netFolder) {
    for (const std::string& name : SortedNames(netFolder)) {
        fs::path adapter = fs::path(netFolder) / name;
        if (name == "lo" || FirstLine(adapter / "type") == std::to_string(kLoopbackType)) continue;
        std::vector<uint8_t> address = ParseColonHex(FirstLine(adapter / "address"));
        // Also true for an empty address, so text that did not parse is passed over like an
        // all-zero address.
        bool zero = std::all_of(address.begin(), address.end(), [](uint8_t b) { return b == 0; });
        if (!address.empty() && !zero && address.size() <= kMaxAddressBytes) return address;
    }
    return {};
}

std::string DiskSerialNumber(const std::string& blockFolder) {
    for (const std::string& name : SortedNames(blockFolder)) {
        fs::path disk = fs::path(blockFolder) / name;
        std::error_code error;
        if (!fs::exists(disk / "device", error)) continue;  // loop, ram and mapper devices have none
        for (const fs::path& file : {disk / "device" / "serial", disk / "device" / "wwid", disk / "wwid"}) {
            std::string serial = FirstLine(file);
            // A file that is empty or holds just spaces counts as no serial and the next candidate
            // is tried; spaces around a real serial are kept.
            if (serial.find_first_not_of(' ') != std::string::npos) return serial;
        }
    }
    return {};
}

std::string BytesToDashedHex(std::span<const uint8_t> bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text.push_back('-');
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    return text;
}

}  // namespace vq::sys
