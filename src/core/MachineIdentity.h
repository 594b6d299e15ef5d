#pragma once
// The body of request 1018, the client's answer when the server asks which machine it runs on:
// disk serial, adapter address, version text and the power-of-two texture flag, joined by "/".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vq {


struct MachineIdentityProviders {
    std::function<std::string()> diskSerial;
    std::function<std::vector<uint8_t>()> adapterAddress;
};

// The providers that read this machine (sysfs).
MachineIdentityProviders SystemIdentityProviders();

// Stand-ins for values that cannot be read.
inline constexpr const char* kUnknownDiskSerial = "NoDiskSerial";
inline constexpr const char* kUnknownAdapter = "NoAdapter";
inline constexpr const char* kUnknownVersion = "NoVersion";

// The body text, not yet encoded. The disk serial is trimmed of blanks at both ends; a serial or
// address that is empty becomes its stand-in. An empty version text becomes its stand-in, which is also
// stored back as the shared version text. Characters of the serial that would break the field
// structure ("/" and control bytes) are left out. powerOfTwoFlag is -1, 0 or 2.
std::string MachineIdentityBody(const MachineIdentityProviders& providers, std::string& versionText,
                                int8_t powerOfTwoFlag);

}  // namespace vq
