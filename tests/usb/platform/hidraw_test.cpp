/*
 * Tests the Linux hidraw layer without a device. HardwareIdOf is checked as a function of the two
 * sysfs strings alone. System enumeration runs on HidrawPlatform over a FakeSysfs tree in a
 * temporary folder, with node paths built under the root "/devroot".
 */
#include "usb/platform/hidraw.h"

#include "usb/usb_qvl.h"
#include "usb/usb_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

// The Linux platform layer: hidraw nodes found through sysfs, and the codes of a missing rule.

namespace {

using usb_qvl::Device;
using usb_qvl::HidrawPlatform;
using usb_qvl::kRemoteProductId;
using usb_qvl::kRemoteVendorId;
using usb_qvl::System;

TEST(UsbHidraw, HardwareIdFromSysfsValues) {
    struct Case { const char* name; const char* hid_id; const char* bcd; const char* expected; };
    // Bus 0003 gives the VID/PID form, with a REV part only when the revision reads as hex
    // (newline dropped, upper-cased). Bus 0005 gives the BUS/VEN/DEV form, and a HID_ID without
    // three fields gives an empty ID.
    const Case cases[] = {
        {"USB with revision", "0003:000004D8:0000003F", "0002\n", "HID\\VID_04D8&PID_003F&REV_0002"},
        {"USB without revision", "0003:000004D8:0000003F", "", "HID\\VID_04D8&PID_003F"},
        {"lower-case hex", "0003:000004d8:0000003f", "01a0", "HID\\VID_04D8&PID_003F&REV_01A0"},
        {"unreadable revision", "0003:000004D8:0000003F", "garbage", "HID\\VID_04D8&PID_003F"},
        {"Bluetooth", "0005:000004D8:0000003F", "", "HID\\BUS_0005&VEN_04D8&DEV_003F"},
        {"not a HID_ID", "0003:04D8", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HidrawPlatform::HardwareIdOf(c.hid_id, c.bcd), c.expected);
    }
}

// The real hidraw enumeration on a fake sysfs tree.
class UsbEnumeration : public ::testing::Test {
protected:
    TempDir folder;
    FakeSysfs sysfs{folder.path() + "/sys"};
    // Enumeration only reads the sysfs tree, so "/devroot" need not exist; it only prefixes the
    // reported paths.
    HidrawPlatform platform{folder.path() + "/sys", "/devroot"};
    System system{platform};
    std::vector<Device*> found;

    void TearDown() override { System::DeleteList(found); }
};

TEST_F(UsbEnumeration, FindsRemotesInNumericOrderAndSkipsOthers) {
    sysfs.AddHidraw(10, "0003:000004D8:0000003F", "0002");
    sysfs.AddHidraw(3, "0003:000004D8:00000040", "0002");  // another product of the vendor
    sysfs.AddHidraw(2, "0003:000004D8:0000003F", "");
    sysfs.AddHidraw(4, "0005:000004D8:0000003F", "");      // the same IDs over Bluetooth
    sysfs.AddHidraw(1, "0003:0000046D:0000C52B", "1201");  // a keyboard receiver
    EXPECT_TRUE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found));
    EXPECT_EQ(system.last_error, 0u);
    // hidraw2 before hidraw10 shows a numeric sort, not a string one. The other product, the
    // Bluetooth node and the keyboard are left out, and an empty revision still matches.
    EXPECT_THAT(PathsOf(found), ::testing::ElementsAre("/devroot/hidraw2", "/devroot/hidraw10"));
}

TEST_F(UsbEnumeration, NoRemoteLeavesTheListAsItWas) {
    // A sentinel entry shows that a call that finds nothing neither clears the list nor adds to
    // it.
    found.push_back(nullptr);
    EXPECT_TRUE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found)) << "no hidraw class at all";
    sysfs.AddHidraw(0, "0003:0000046D:0000C52B", "1201");
    EXPECT_TRUE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found)) << "only other devices";
    EXPECT_THAT(found, ::testing::ElementsAre(nullptr));
}

TEST_F(UsbEnumeration, AppendsToTheGivenList) {
    sysfs.AddHidraw(0, "0003:000004D8:0000003F", "0002");
    ASSERT_TRUE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found));
    // A second call appends a second Device for the same node rather than replacing the list.
    ASSERT_TRUE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found));
    EXPECT_THAT(PathsOf(found), ::testing::ElementsAre("/devroot/hidraw0", "/devroot/hidraw0"));
    EXPECT_EQ(*found[0], *found[1]);
}

TEST(UsbPlatform, PermissionCodesAreThoseOfAMissingUdevRule) {
    EXPECT_TRUE(usb_qvl::IsPermissionError(EACCES));
    EXPECT_TRUE(usb_qvl::IsPermissionError(EPERM));
    EXPECT_FALSE(usb_qvl::IsPermissionError(ENOENT));
    EXPECT_FALSE(usb_qvl::IsPermissionError(0));
}

}  // namespace
