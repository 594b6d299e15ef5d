/*
 * Lays out a small imitation of the sysfs tree in a temporary folder and hands its path to the
 * lookups, so the results do not depend on the machine. Both lookups answer with an empty value
 * when the folder is missing.
 */
#include "platform/sys/MachineId.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace vq::sys {
namespace {

TEST(MachineId, FirstAdapterSkipsLoopbackAndZeroAddresses) {
    test::TempFolder sysfs;
    // The three entries sorting before enp3s0 are all unfit: a0 has only zeros, a1loop has the
    // loopback type, and a2bad is not hex.
    sysfs.Write("net/a0/address", "00:00:00:00:00:00\n");
    sysfs.Write("net/a0/type", "1\n");
    sysfs.Write("net/a1loop/address", "11:22:33:44:55:66\n");
    sysfs.Write("net/a1loop/type", "772\n");
    sysfs.Write("net/a2bad/address", "zz:1a\n");
    sysfs.Write("net/enp3s0/address", "00:1a:2b:3c:4d:5e\n");
    sysfs.Write("net/enp3s0/type", "1\n");
    sysfs.Write("net/lo/address", "01:02:03:04:05:06\n");

    std::vector<uint8_t> address = FirstAdapterAddress((sysfs.Path() / "net").string());

    EXPECT_EQ(BytesToDashedHex(address), "00-1A-2B-3C-4D-5E");
    EXPECT_TRUE(FirstAdapterAddress((sysfs.Path() / "missing").string()).empty());
    EXPECT_EQ(BytesToDashedHex({}), "");
}

TEST(MachineId, DiskSerialFromTheFirstDiskWithADevice) {
    test::TempFolder sysfs;
    sysfs.Write("block/loop0/wwid", "loop-id\n");  // no device: not a disk
    // A serial of blanks counts as none, so the wwid of the same disk is taken before sda is
    // considered.
    sysfs.Write("block/nvme0n1/device/serial", "   \n");
    sysfs.Write("block/nvme0n1/wwid", "eui.0025388b\n");
    sysfs.Write("block/sda/device/serial", "SDA-SERIAL\n");

    EXPECT_EQ(DiskSerialNumber((sysfs.Path() / "block").string()), "eui.0025388b");

    std::filesystem::remove_all(sysfs.Path() / "block" / "nvme0n1");
    EXPECT_EQ(DiskSerialNumber((sysfs.Path() / "block").string()), "SDA-SERIAL");
    EXPECT_EQ(DiskSerialNumber((sysfs.Path() / "missing").string()), "");
}

}  // namespace
}  // namespace vq::sys
