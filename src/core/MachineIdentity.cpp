#include "core/MachineIdentity.h"

#include "platform/sys/MachineId.h"

namespace vq {
namespace {

std::string CleanSerial(const std::string& raw) {
    std::string kept;
    for (char c : raw) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '/') kept.push_back(c);
    }
    // Trimmed after the filter, because dropping a control byte can leave a blank at the edge:
    // "\x01 AB/1 " ends as "AB1".
    size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

}  // namespace

MachineIdentityProviders SystemIdentityProviders() {
    return {[] { return sys::DiskSerialNumber(); }, [] { return sys::FirstAdapterAddress(); }};
}

std::string MachineIdentityBody(const MachineIdentityProviders& providers, std::string& versionText,
                                int8_t powerOfTwoFlag) {
    // A provider that isn't set counts as an empty value and must not be called, since an empty
    // std::function throws.
    std::string serial = CleanSerial(providers.diskSerial ? providers.diskSerial() : std::string());
    std::string adapter = sys::BytesToDashedHex(providers.adapterAddress ? providers.adapterAddress()
                                                                          : std::vector<uint8_t>());
    if (serial.empty()) serial = kUnknownDiskSerial;
    if (adapter.empty()) adapter = kUnknownAdapter;
    if (versionText.empty()) versionText = kUnknownVersion;
    // to_string widens the int8_t to int, so -1 is written as the digits "-1", not as a character.
    return serial + "/" + adapter + "/" + versionText + "/" + std::to_string(powerOfTwoFlag);
}

}  // namespace vq
