/*
 * Checks the text that identifies the machine: serial, adapter address, version and a flag, joined
 * by "/". The first tests call MachineIdentityBody directly with made-up providers, for readable
 * and unreadable values. The last sends request 1018 through a recording main form and decodes the
 * frame, so it also covers the way from IdentitySource into the body.
 */
#include "core/MachineIdentity.h"

#include <gtest/gtest.h>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"
#include "core/NativeFormsFixture.h"
#include "engine/EngVorn3QIL.h"

namespace vq {
namespace {

using native_test::NativeFormsTest;

// Both lambdas hold copies, so the providers stay usable after the arguments are gone, as when a
// form keeps them.
MachineIdentityProviders Providers(std::string serial, std::vector<uint8_t> address) {
    return {[serial] { return serial; }, [address] { return address; }};
}

// Outer spaces of the serial go and the inner one stays; address bytes become two upper-case hex
// digits each.
TEST(MachineIdentity, BodyJoinsSerialAddressVersionAndFlag) {
    std::string version = "0123456789abcdef0123456789abcdef/2.31";
    std::string body = MachineIdentityBody(Providers("  ABCD 12  ", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}),
                                           version, 2);
    EXPECT_EQ(body, "ABCD 12/00-1A-2B-3C-4D-5E/0123456789abcdef0123456789abcdef/2.31/2");
}

TEST(MachineIdentity, UnreadableValuesBecomeStandIns) {
    std::string version;
    // A serial of nothing but blanks counts as unreadable, like an empty address.
    std::string body = MachineIdentityBody(Providers(" \t ", {}), version, -1);
    EXPECT_EQ(body, std::string(kUnknownDiskSerial) + "/" + kUnknownAdapter + "/" + kUnknownVersion + "/-1");
    EXPECT_EQ(version, kUnknownVersion);  // the stand-in is kept as the version text from now on

    // A serial cannot add fields of its own.
    EXPECT_EQ(MachineIdentityBody(Providers("A/B", {1}), version, 0), "AB/01/" + version + "/0");
}

TEST_F(NativeFormsTest, Request1018CarriesTheMachineIdentityAsItsBody) {
    engine::TEngZvImages::ForgetPowerOfTwoRule();  // no library picture decoded yet
    auto main = MakeMainForm();
    main->Session = 9;
    main->IdentitySource = Providers("  WD-1  ", {0xAA, 0x01});
    main->SendRequest(1018, 0, 0, 0, 0);
    main->SendRequest(1009, 0, 0, 0, 0);

    ASSERT_EQ(main->sent.size(), 2u);
    const std::string& frame = main->sent[0];
    // Four characters come before the 32 of the header and one closes the frame, hence 36 and size
    // - 37 for the body.
    const TMessageHeader header = DecodeHeader(frame.substr(4, 32));
    EXPECT_EQ(header.Ident, 1018);
    EXPECT_EQ(header.Session, 9);
    EXPECT_EQ(DecodeBodyText(frame.substr(36, frame.size() - 37)),
              std::string("WD-1/AA-01/") + kUnknownVersion + "/-1");
    EXPECT_EQ(main->VersionText(), kUnknownVersion) << "the stand-in stays the version text";
    EXPECT_EQ(main->sent[1].size(), 4u + 32u + 1u) << "other header requests have no body";
}

}  // namespace
}  // namespace vq
