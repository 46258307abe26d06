/*
 * Tests of the usb_qvl layer, run against a SimulatedPlatform in place of real hidraw nodes.
 * System lists devices matched by vendor and product ID and frees such lists, and Transfer opens a
 * device, sends 64-byte reports and reads replies. Each test builds a platform, adds simulated
 * remotes or other devices to it, and hands it to System or Transfer, either through the
 * constructor or through ScopedPlatform. The platform records what the code did: open handles, the
 * wait of the last read, and the bytes each remote received. The tests check those records
 * together with return values and last_error.
 */
#include "usb/usb_qvl.h"

#include "doubles/simulated_remote.h"
#include "usb/usb_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using usb_qvl::Device;
using usb_qvl::kRemoteProductId;
using usb_qvl::kRemoteVendorId;
using usb_qvl::SimulatedPlatform;
using usb_qvl::System;
using usb_qvl::Transfer;

// The fragment is lowercase hexadecimal padded to four digits per field: 0xABCD gives abcd, and
// 0x0001 keeps its leading zeros as 0001.
TEST(UsbSystem, DeviceIdFragment) {
    EXPECT_EQ(System::GetDeviceIDStr(kRemoteVendorId, kRemoteProductId), "vid_04d8&pid_003f");
    EXPECT_EQ(System::GetDeviceIDStr(0xABCD, 0x0001), "vid_abcd&pid_0001");
}

TEST(UsbSystem, MatchesTheFirstHardwareIdCaseInsensitively) {
    struct Case { const char* hardware_id; bool matches; };
    const Case cases[] = {
        {"HID\\VID_04D8&PID_003F&REV_0002", true},
        {"hid\\vid_04d8&pid_003f", true},
        {"HID\\VID_04D8&PID_003F0", true},  // a substring match, as hardware IDs are compared
        {"HID\\VID_04D8&PID_0030", false},
        {"HID\\BUS_0005&VEN_04D8&DEV_003F", false},
        {"", false},
    };
    SimulatedPlatform platform;
    // Each case becomes a device in case order, and the test relies on the device of case i being
    // Remotes()[i]. The expected list therefore pins both which IDs match and that matches come
    // back in platform order.
    for (const Case& c : cases) platform.AddOtherDevice(c.hardware_id);
    std::vector<std::unique_ptr<Device>> found;
    System system(platform);
    // GetDevices fills unique_ptrs, so the vector frees whatever was found.
    ASSERT_TRUE(system.GetDevices(kRemoteVendorId, kRemoteProductId, found));
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].matches) expected.push_back(platform.Remotes()[i]->path);
    }
    std::vector<std::string> paths;
    for (const auto& device : found) paths.push_back(device->path);
    EXPECT_EQ(paths, expected);
}

TEST(UsbSystem, FailedListingIsFalseWithItsCode) {
    SimulatedPlatform platform;
    platform.AddRemote();
    // With list_error set, listing fails even though a matching remote exists. The errno value is
    // kept in last_error as an unsigned 32-bit number, and found stays empty.
    platform.list_error = EACCES;
    System system(platform);
    std::vector<Device*> found;
    EXPECT_FALSE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found));
    EXPECT_EQ(system.last_error, static_cast<std::uint32_t>(EACCES));
    EXPECT_TRUE(found.empty());
}

TEST(UsbSystem, DeleteListSkipsTakenOverEntries) {
    // DeleteList may delete only the non-null entries and must then empty the list. Entry 2 is
    // first handed to taken and nulled in the list, as a caller keeping one device would do, so
    // deleting it again would be a double free.
    std::vector<Device*> list = {new Device("/dev/hidraw0"), nullptr, new Device("/dev/hidraw1"), nullptr};
    std::unique_ptr<Device> taken(list[2]);
    list[2] = nullptr;
    // In the sanitizer build a double free fails (AddressSanitizer), and so does an entry left
    // undeleted (LeakSanitizer).
    System::DeleteList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(taken->path, "/dev/hidraw1");
}

// Fixture with one simulated remote, a Device naming its path, and a 64-byte buffer. Members are
// initialised in declaration order, so remote must come before device, which reads remote.path.
class UsbTransfer : public ::testing::Test {
protected:
    SimulatedPlatform platform;
    usb_qvl::SimulatedRemote& remote = platform.AddRemote();
    Device device{remote.path};
    std::uint8_t data[64] = {};
};

// Without Connect, Send64 and Recv64 return 0 and leave both the buffer and the remote untouched.
// last_wait_ms staying at -1 shows that no timed read began.
TEST_F(UsbTransfer, UnconnectedTransferMakesNoTraffic) {
    Transfer transfer(platform);
    std::memset(data, 0xAA, sizeof data);
    EXPECT_EQ(transfer.Send64(data), 0);
    EXPECT_EQ(transfer.Recv64(data), 0);
    EXPECT_EQ(data[0], 0xAA);
    EXPECT_TRUE(remote.received.empty());
    EXPECT_EQ(platform.last_wait_ms, -1) << "no read was asked for";
}

// Connect opens separate read and write handles. Calling it again replaces them, which is why the
// platform still counts 2 open handles rather than 4. Close resets both to kInvalidHandle and
// closes them.
TEST_F(UsbTransfer, ConnectOpensTwoHandlesAndReconnectClosesTheOldOnes) {
    Transfer transfer(platform);
    ASSERT_TRUE(transfer.Connect(&device));
    EXPECT_TRUE(transfer.connected);
    EXPECT_NE(transfer.read_handle, transfer.write_handle);
    const auto first_write = transfer.write_handle;
    ASSERT_TRUE(transfer.Connect(&device));
    EXPECT_NE(transfer.write_handle, first_write);
    EXPECT_EQ(platform.OpenHandleCount(), 2u);
    transfer.Close();
    EXPECT_FALSE(transfer.connected);
    EXPECT_EQ(transfer.read_handle, usb_qvl::kInvalidHandle);
    EXPECT_EQ(transfer.write_handle, usb_qvl::kInvalidHandle);
    EXPECT_EQ(platform.OpenHandleCount(), 0u);
}

TEST_F(UsbTransfer, FailedOpenLeavesNoHandleAndKeepsTheCode) {
    struct Case { const char* name; std::uint32_t open_error; std::uint32_t read_open_error; };
    const Case cases[] = {
        {"no permission", EACCES, 0},
        {"node gone", ENOENT, 0},
        {"read open refused after the write open", 0, EPERM},
    };
    // open_error fails the first open, while read_open_error fails only the read open after the
    // write open has succeeded. last_error holds whichever code was set, and no handle may stay
    // open in either case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote.open_error = c.open_error;
        remote.read_open_error = c.read_open_error;
        Transfer transfer(platform);
        EXPECT_FALSE(transfer.Connect(&device));
        EXPECT_FALSE(transfer.connected);
        EXPECT_EQ(transfer.last_error, c.open_error != 0 ? c.open_error : c.read_open_error);
        EXPECT_EQ(platform.OpenHandleCount(), 0u) << "the write handle must be closed at once";
    }
    Transfer transfer(platform);
    // A null device is refused as well.
    EXPECT_FALSE(transfer.Connect(nullptr));
}

// Send64 sets report[0] to 0, and the remote receives exactly the caller's 64 bytes. For this
// request (0x44 first, data[3] = 1) the simulated remote's reply begins 4F 4B, and the read waits
// with the kReplyWaitMs bound.
TEST_F(UsbTransfer, ReportsGoOutWithReportIdZeroAndCountMinusOne) {
    Transfer transfer(platform);
    ASSERT_TRUE(transfer.Connect(&device));
    for (int i = 0; i < 64; ++i) data[i] = static_cast<std::uint8_t>(0x44 + i);
    data[3] = 1;
    EXPECT_EQ(transfer.Send64(data), 64);
    EXPECT_EQ(transfer.report[0], 0);
    ASSERT_EQ(remote.received.size(), 1u);
    EXPECT_EQ(Hex(remote.received[0].data(), 64), Hex(data, 64));
    EXPECT_EQ(transfer.Recv64(data), 64);
    EXPECT_EQ(Hex(data, 2), "4F 4B");
    EXPECT_EQ(platform.last_wait_ms, usb_qvl::kReplyWaitMs);
}

// A timed-out read returns -1 with TimeoutError in last_error, yet data is still overwritten from
// the report buffer past its ID byte, so data[0] equals report[1]. Once the remote is removed,
// both directions return -1 with NoDeviceError.
TEST_F(UsbTransfer, FailedReadsAreMinusOneAndStillFillTheData) {
    Transfer transfer(platform);
    ASSERT_TRUE(transfer.Connect(&device));
    std::memset(data, 0xAA, sizeof data);
    EXPECT_EQ(transfer.Recv64(data), -1) << "no reply within the bound";
    EXPECT_EQ(transfer.last_error, usb_qvl::TimeoutError());
    EXPECT_EQ(data[0], transfer.report[1]);

    platform.RemoveRemote(remote);
    EXPECT_EQ(transfer.Recv64(data), -1) << "unplugged";
    EXPECT_EQ(transfer.Send64(data), -1) << "unplugged";
    EXPECT_EQ(transfer.last_error, usb_qvl::NoDeviceError());
}

// With kRefuse the remote queues the refusal bytes as a reply, and the second request is sent
// without reading them. Recv64 must still give 4F 4B, the reply to the second request, so a reply
// left unread is never taken as the answer to a later request.
TEST_F(UsbTransfer, LateReplyCannotAnswerTheNextRequest) {
    Transfer transfer(platform);
    ASSERT_TRUE(transfer.Connect(&device));
    remote.refusal = {'K', 'O'};
    remote.fault = usb_qvl::RemoteFault::kRefuse;
    data[0] = 0x44;
    data[3] = 1;
    ASSERT_EQ(transfer.Send64(data), 64);  // its "KO" stays queued, unread
    remote.fault = usb_qvl::RemoteFault::kNone;
    ASSERT_EQ(transfer.Send64(data), 64);
    ASSERT_EQ(transfer.Recv64(data), 64);
    EXPECT_EQ(Hex(data, 2), "4F 4B");
}

// While the ScopedPlatform lives, CurrentPlatform is the given platform, so a System built without
// one uses it. After the scope ends another platform is current again. The found devices outlive
// the scope and are freed with DeleteList.
TEST(UsbPlatform, ScopedPlatformIsUsedByNewObjects) {
    SimulatedPlatform platform;
    platform.AddRemote();
    std::vector<Device*> found;
    {
        usb_qvl::ScopedPlatform installed(platform);
        EXPECT_EQ(&usb_qvl::CurrentPlatform(), &platform);
        System system;
        system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found);
    }
    EXPECT_NE(&usb_qvl::CurrentPlatform(), &platform);
    EXPECT_THAT(PathsOf(found), ::testing::ElementsAre("/sim/hidraw0"));
    System::DeleteList(found);
}

}  // namespace
