#include "core/MachineIdentity.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

MachineIdentityProviders Providers(std::string serial, std::vector<uint8_t> address) {
    return {[serial] { return serial; }, [address] { return address; }};
}

TEST(MachineIdentity, BodyJoinsSerialAddressVersionAndFlag) {
    std::string version = "0123456789abcdef0123456789abcdef/2.31";
    std::string body = MachineIdentityBody(Providers("  ABCD 12  ", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}),
                                           version, 2);
    EXPECT_EQ(body, "ABCD 12/00-1A-2B-3C-4D-5E/0123456789abcdef0123456789abcdef/2.31/2");
}

TEST(MachineIdentity, UnreadableValuesBecomeStandIns) {
    std::string version;
    std::string body = MachineIdentityBody(Providers(" \t ", {}), version, -1);
    EXPECT_EQ(body, std::string(kUnknownDiskSerial) + "/" + kUnknownAdapter + "/" + kUnknownVersion + "/-1");
    EXPECT_EQ(version, kUnknownVersion);  // the stand-in is kept as the version text from now on

    // A serial cannot add fields of its own.
    EXPECT_EQ(MachineIdentityBody(Providers("A/B", {1}), version, 0), "AB/01/" + version + "/0");
}

}  // namespace
}  // namespace vq
