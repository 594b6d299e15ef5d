#pragma once
// What identifies this machine to the game server: the hardware address of the first network adapter
// and the serial number of the first disk, read from sysfs. The folders are parameters so that tests
// can hand in a tree of their own.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::sys {

// The address of the first adapter (by name order) that is not a loopback and has a non-zero address
// of at most 8 bytes; empty when there is none.
std::vector<uint8_t> FirstAdapterAddress(const std::string& netFolder = "/sys/class/net");

// The serial number of the first disk (by name order) backed by a device: its device's "serial",
// else its device's "wwid", else its own "wwid"; the first line of that file, as it is. Empty when
// no disk tells one.
std::string DiskSerialNumber(const std::string& blockFolder = "/sys/block");

// Each byte as two upper-case hexadecimal digits, joined by "-"; no bytes give the empty text.
std::string BytesToDashedHex(std::span<const uint8_t> bytes);

}  // namespace vq::sys
