/*
 * Tests the Windows platform layer against FakeWindowsHid, whose function table drives
 * WindowsHidPlatform, so each Windows call lands in the fake and is recorded. Each test scripts
 * the fake's fields (interfaces, failing calls, queues of write and read results), then runs
 * enumeration, Connect, Send64/Recv64, SetData or ProgramRemote. It then checks the opens, written
 * reports, waits and cancels the fake recorded. The fixture's TearDown fails any test that leaves
 * a handle open or makes a misuse. The WindowsHidReal tests run on the real functions instead.
 */
#include "usb/platform/windows_hid.h"

#include "support/hex.h"
#include "support/printers.h"
#include "usb/platform/fake_windows_hid.h"
#include "usb/programming_pass.h"
#include "usb/remote_protocol.h"
#include "usb/usb_qvl.h"

#include <dbt.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

// The Windows platform layer on a scripted fake of the Windows functions; the last test uses
// the real ones (under Wine in CI).

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using usb_qvl::Device;
using usb_qvl::kRemoteProductId;
using usb_qvl::kRemoteVendorId;
using usb_qvl::System;
using usb_qvl::Transfer;

// A device-interface path in the form the fake hands back and records in opens; it is only
// compared, never parsed here.
const char kRemotePath[] = "\\\\?\\hid#vid_04d8&pid_003f#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";

// Each test gets a fresh fake and a platform bound to its function table.
class WindowsHid : public ::testing::Test {
protected:
    FakeWindowsHid fake;
    usb_qvl::WindowsHidPlatform platform{FakeWindowsHid::Api()};

    // Every test ends with every handle, device set and event closed, and no misuse.
    void TearDown() override {
        // Runs after the test body, so a Transfer still alive here would count its two handles;
        // WindowsHidTransfer destroys its transfer first for that reason.
        EXPECT_EQ(fake.OpenHandleCount(), 0u) << "leaked handles";
        EXPECT_THAT(fake.misuse, IsEmpty());
    }

    // Runs one GetDevices pass on a fresh System and returns only the paths. A failed listing or a
    // nonzero last_error shows up as a test failure, not in the result.
    std::vector<std::string> FoundPaths() {
        System system(platform);
        std::vector<std::unique_ptr<Device>> found;
        EXPECT_TRUE(system.GetDevices(kRemoteVendorId, kRemoteProductId, found));
        EXPECT_EQ(system.last_error, 0u);
        std::vector<std::string> paths;
        for (const auto& device : found) paths.push_back(device->path);
        return paths;
    }
};

TEST_F(WindowsHid, EnumeratesRemotesByTheirFirstHardwareIdInAnyCase) {
    EXPECT_THAT(FoundPaths(), IsEmpty()) << "no interfaces";

    // The first hardware ID carries a REV part and still matches, so a trailing revision does not
    // prevent the match.
    fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F&REV_0002", "HID\\VID_04D8&PID_003F"});
    EXPECT_THAT(FoundPaths(), ElementsAre(kRemotePath)) << "one remote";

    // The keyboard's second ID matches, but only the first ID is compared, so it stays out. The
    // lower-case ID of "second" matches regardless of case.
    fake.AddInterface("\\\\?\\hid#keyboard", {"HID\\VID_046D&PID_C52B", "HID\\VID_04D8&PID_003F"});
    fake.AddInterface("\\\\?\\hid#second", {"hid\\vid_04d8&pid_003f&rev_0100"});
    EXPECT_THAT(FoundPaths(), ElementsAre(kRemotePath, "\\\\?\\hid#second"))
        << "three interfaces: a second string that matches does not count";
    // One device set per FoundPaths call, each destroyed: three calls, three destroyed lists.
    EXPECT_EQ(fake.destroyed_lists, 3);
}

TEST_F(WindowsHid, FailedListingIsFalseWithTheWindowsCodeAndKeepsEarlierDevices) {
    fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F"});
    fake.AddInterface("\\\\?\\hid#second", {"HID\\VID_04D8&PID_003F"});
    // class_devs_error fails the device-set call itself. enum_fails_at stops enumeration at that
    // interface index with enum_error, and ~0 is never reached.
    struct Case { const char* name; DWORD class_devs_error; std::size_t enum_fails_at; std::size_t kept; };
    // With no device set nothing is kept. Breaking off at index 1 keeps the remote found at index
    // 0, so GetDeviceList returns false yet leaves its earlier finds in the list.
    const Case cases[] = {
        {"no device set", ERROR_ACCESS_DENIED, ~std::size_t{0}, 0},
        {"enumeration breaks off", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.class_devs_error = c.class_devs_error;
        fake.enum_fails_at = c.enum_fails_at;
        fake.enum_error = ERROR_INVALID_DATA;
        System system(platform);
        std::vector<Device*> found;
        EXPECT_FALSE(system.GetDeviceList(kRemoteVendorId, kRemoteProductId, found));
        // last_error takes the code of whichever call failed: the device-set code when it is set,
        // otherwise the enumeration code.
        EXPECT_EQ(system.last_error, c.class_devs_error != 0 ? c.class_devs_error : ERROR_INVALID_DATA);
        EXPECT_EQ(found.size(), c.kept);
        // Frees what was kept before the next case, so TearDown's handle count sees only what the
        // platform left open.
        System::DeleteList(found);
    }
}

TEST_F(WindowsHid, ConnectOpensOverlappedWriteAndReadHandles) {
    fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F"});
    const Device device(kRemotePath);
    {
        Transfer transfer(platform);
        ASSERT_TRUE(transfer.Connect(&device));
        EXPECT_EQ(transfer.last_error, 0u) << "an older code must not survive a successful open";
        EXPECT_EQ(fake.OpenHandleCount(), 2u);
    }
    // opens records each CreateFile call in order: the write handle first, then the read handle.
    // Both are shared for reading and writing and opened overlapped.
    ASSERT_EQ(fake.opens.size(), 2u);
    const DWORD shared = FILE_SHARE_READ | FILE_SHARE_WRITE;
    EXPECT_EQ(fake.opens[0].path, kRemotePath);
    EXPECT_EQ(fake.opens[0].access, static_cast<DWORD>(GENERIC_WRITE));
    EXPECT_EQ(fake.opens[0].share, shared);
    EXPECT_EQ(fake.opens[0].disposition, static_cast<DWORD>(OPEN_EXISTING));
    EXPECT_EQ(fake.opens[0].flags, static_cast<DWORD>(FILE_FLAG_OVERLAPPED));
    EXPECT_EQ(fake.opens[1].access, static_cast<DWORD>(GENERIC_READ));
    EXPECT_EQ(fake.opens[1].share, shared);
    EXPECT_EQ(fake.opens[1].flags, static_cast<DWORD>(FILE_FLAG_OVERLAPPED));
}

TEST_F(WindowsHid, FailedOpenLeavesNoHandleOpen) {
    // The reference lets each case choose which of the two opens of this interface fails.
    FakeHidInterface& remote = fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F"});
    struct Case { const char* name; const char* path; DWORD write_error; DWORD read_error; DWORD expected; };
    // A refused read open comes after the write handle is already open, so Connect must close it
    // before returning. A path with no interface behind it fails with ERROR_FILE_NOT_FOUND.
    const Case cases[] = {
        {"write open refused", kRemotePath, ERROR_ACCESS_DENIED, 0, ERROR_ACCESS_DENIED},
        {"read open refused after the write open", kRemotePath, 0, ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION},
        {"remote gone since the listing", "\\\\?\\hid#gone", 0, 0, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote.write_open_error = c.write_error;
        remote.read_open_error = c.read_error;
        const Device device(c.path);
        Transfer transfer(platform);
        EXPECT_FALSE(transfer.Connect(&device));
        EXPECT_FALSE(transfer.connected);
        EXPECT_EQ(transfer.last_error, c.expected);
        EXPECT_FALSE(usb_qvl::IsPermissionError(transfer.last_error)) << "Windows needs no access rule";
        EXPECT_EQ(fake.OpenHandleCount(), 0u) << "the write handle must be closed at once";
    }
}

// Connects one USBTimerDevice to the single remote before each test. It is held by pointer so
// TearDown can destroy it, closing its handles, before the base class counts open handles.
class WindowsHidTransfer : public WindowsHid {
protected:
    void SetUp() override {
        fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F"});
        ASSERT_TRUE(transfer->Connect(&device));
    }
    void TearDown() override {
        transfer.reset();
        WindowsHid::TearDown();
    }

    Device device{kRemotePath};
    std::unique_ptr<USBTimerDevice> transfer = std::make_unique<USBTimerDevice>(platform);
    // One 64-byte payload, zeroed, shared by the send and receive tests.
    std::uint8_t data[64] = {};
};

TEST_F(WindowsHidTransfer, WritesAreSixtyFiveBytesWithReportIdZeroAndWaitAtMostTheBound) {
    for (int i = 0; i < 64; ++i) data[i] = static_cast<std::uint8_t>(0x40 + i);
    // Each result gives the bytes taken and the error, then, as the case names show, whether the
    // write ends at once and whether it never ends. The count returned is the bytes taken less the
    // report-ID byte: 65 gives 64, 33 gives 32.
    struct Case { const char* name; FakeWriteResult result; int expected; DWORD error; int cancels; };
    const Case cases[] = {
        {"full write, taken after a wait", {65, 0}, 64, 0, 0},
        {"full write, taken at once", {65, 0, true}, 64, 0, 0},
        {"short write", {33, 0}, 32, 0, 0},
        {"failed write", {0, ERROR_GEN_FAILURE}, -1, ERROR_GEN_FAILURE, 0},
        {"failed at once", {0, ERROR_GEN_FAILURE, true}, -1, ERROR_GEN_FAILURE, 0},
        {"remote never takes the report", {65, 0, false, true}, -1, ERROR_TIMEOUT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.written.clear();
        fake.waits.clear();
        fake.cancels = 0;
        // Exactly one write is scripted per case, so each Send64 leaves one written report
        // whatever its outcome.
        fake.writes = {c.result};
        EXPECT_EQ(transfer->Send64(data), c.expected);
        EXPECT_EQ(transfer->last_error, c.error);
        // Only the write that is never taken is cancelled; a write that fails, even at once, needs
        // no cancel.
        EXPECT_EQ(fake.cancels, c.cancels);
        for (const DWORD wait : fake.waits) EXPECT_EQ(wait, static_cast<DWORD>(usb_qvl::kReplyWaitMs));
        ASSERT_EQ(fake.written.size(), 1u);
        // The report is the ID byte 00 followed by the 64 payload bytes unchanged.
        EXPECT_EQ(Hex(fake.written[0].data(), 65), "00 " + Hex(data, 64));
    }
    // Six cases, one Send64 each, so six flushes.
    EXPECT_EQ(fake.flushes, 6) << "queued input is thrown away before each request";
}

// A remote that stops taking reports counts as one that does not answer, within the bound.
TEST_F(WindowsHidTransfer, StuckWriteEndsTheTransferAsSilent) {
    // answer_ok lets the fake answer each taken report, so the transfer goes on to the second
    // report.
    fake.answer_ok = true;
    // An empty result is the fake's default, which the test relies on being taken in full; the
    // second write is never taken.
    fake.writes = {{}, {65, 0, false, true}};
    const std::vector<std::uint8_t> message(130, 0x5A);  // three data reports
    EXPECT_FALSE(transfer->SetData(message, 0));
    EXPECT_TRUE(usb_qvl::IsTimeoutError(transfer->last_error));
    // The first report is taken and answered, and the second is stuck. The third, the last 10 of
    // 130 bytes after two of 60, is never written.
    EXPECT_EQ(fake.written.size(), 2u) << "no report after the one the remote did not take";
    // Three bounded waits of 2000 ms: the first write, its reply, and the stuck write. No further
    // wait or write follows.
    EXPECT_THAT(fake.waits, ElementsAre(2000u, 2000u, 2000u)) << "write, read, stuck write";
}

TEST_F(WindowsHidTransfer, ReadsWaitAtMostTheBoundAndCancelASilentRead) {
    // reads holds the replies the fake hands back in turn; an empty list is a remote that never
    // replies.
    struct Case { const char* name; std::vector<FakeReadResult> reads; int expected; DWORD error; int cancels; };
    // A reply is a whole report unless given shorter: {0, 'O', 'K'} is an ID byte and two payload
    // bytes, so Recv64 returns 2. A reply that lands while the read is cancelled still counts,
    // with no error, though the cancel was made.
    const Case cases[] = {
        {"reply at once", {[] { auto r = FakeWindowsHid::Reply("OK"); r.at_once = true; return r; }()}, 64, 0, 0},
        {"reply after a wait", {FakeWindowsHid::Reply("OK")}, 64, 0, 0},
        {"short reply", {{{0, 'O', 'K'}}}, 2, 0, 0},
        {"silent remote", {}, -1, ERROR_TIMEOUT, 1},
        {"reply lands while the read is being cancelled",
         {[] { auto r = FakeWindowsHid::Reply("OK"); r.on_cancel = true; return r; }()}, 64, 0, 1},
        {"read fails", {{{}, ERROR_GEN_FAILURE}}, -1, ERROR_GEN_FAILURE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.reads.assign(c.reads.begin(), c.reads.end());
        fake.waits.clear();
        fake.cancels = 0;
        // Filling the buffer with 0xAA first lets the last check catch a read that leaves data out
        // of step with the transfer's report buffer.
        std::memset(data, 0xAA, sizeof data);
        EXPECT_EQ(transfer->Recv64(data), c.expected);
        EXPECT_EQ(transfer->last_error, c.error);
        EXPECT_EQ(fake.cancels, c.cancels);
        for (const DWORD wait : fake.waits) EXPECT_EQ(wait, static_cast<DWORD>(usb_qvl::kReplyWaitMs));
        if (c.expected == 64) {
            // "OK" fills the first two payload bytes, and the rest of the reply report is zero.
            EXPECT_EQ(Hex(data, 3), "4F 4B 00");
        }
        // The data always holds the buffer's bytes, also after a failed read.
        EXPECT_EQ(Hex(data, 64), Hex(transfer->report + 1, 64));
    }
}

// A wait that fails still cancels the transfer and awaits the cancel; an event that cannot be
// made starts none. Either way the transfer fails with the Windows code, or, when the reply
// landed meanwhile, succeeds.
TEST_F(WindowsHidTransfer, FailedWaitOrEventEndsTheTransferWithTheWindowsCode) {
    enum class Direction { kWrite, kRead };
    struct Case {
        const char* name;
        Direction direction;
        DWORD event_error;
        DWORD wait_error;
        bool reply_on_cancel;
        int expected;
        DWORD error;
        int cancels;
    };
    // With no event no transfer starts, so nothing is cancelled. A failed wait cancels once, and
    // when the reply lands with that cancel, Recv64 returns all 64 bytes and clears the error.
    const Case cases[] = {
        {"write, no event", Direction::kWrite, ERROR_NO_SYSTEM_RESOURCES, 0, false, -1, ERROR_NO_SYSTEM_RESOURCES, 0},
        {"write, wait fails", Direction::kWrite, 0, ERROR_INVALID_HANDLE, false, -1, ERROR_INVALID_HANDLE, 1},
        {"read, no event", Direction::kRead, ERROR_NO_SYSTEM_RESOURCES, 0, false, -1, ERROR_NO_SYSTEM_RESOURCES, 0},
        {"read, wait fails", Direction::kRead, 0, ERROR_INVALID_HANDLE, false, -1, ERROR_INVALID_HANDLE, 1},
        {"read, wait fails, the reply lands with the cancel", Direction::kRead, 0, ERROR_INVALID_HANDLE, true, 64, 0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.event_error = c.event_error;
        fake.wait_error = c.wait_error;
        fake.written.clear();
        fake.cancels = 0;
        // Clearing reads keeps a reply left by an earlier case from answering this one.
        fake.reads.clear();
        if (c.reply_on_cancel) {
            fake.reads.push_back(FakeWindowsHid::Reply("OK"));
            fake.reads.back().on_cancel = true;
        }
        switch (c.direction) {
            case Direction::kWrite:
                EXPECT_EQ(transfer->Send64(data), c.expected);
                // With no event nothing is written at all; with one, the write is issued before
                // the wait that fails.
                EXPECT_EQ(fake.written.size(), c.event_error != 0 ? 0u : 1u);
                break;
            case Direction::kRead:
                EXPECT_EQ(transfer->Recv64(data), c.expected);
                break;
        }
        EXPECT_EQ(transfer->last_error, c.error);
        EXPECT_EQ(fake.cancels, c.cancels);
    }
    // Reset once the cases are done, so the fake no longer fails events or waits while the
    // transfer is destroyed in TearDown.
    fake.event_error = 0;
    fake.wait_error = 0;
}

TEST_F(WindowsHidTransfer, UnpluggedRemoteEndsTheTransferWithItsCode) {
    const std::vector<std::uint8_t> message(130, 0x5A);  // three data reports
    // unplug_after_writes makes the fake report the remote gone after that many written reports. A
    // value of 0 instead marks it unplugged before the transfer, so no report is written.
    struct Case { const char* name; std::size_t unplug_after_writes; std::size_t written; };
    // After two taken writes the remote is gone while the second reply is awaited, and the third
    // of the three reports is never written.
    const Case cases[] = {
        {"gone while its reply is awaited", 2, 2},
        {"gone before a write", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.unplugged = c.unplug_after_writes == 0;
        fake.unplug_after_writes = c.unplug_after_writes;
        fake.answer_ok = true;
        fake.written.clear();
        EXPECT_FALSE(transfer->SetData(message, 0));
        EXPECT_EQ(transfer->last_error, static_cast<std::uint32_t>(ERROR_DEVICE_NOT_CONNECTED));
        EXPECT_EQ(fake.written.size(), c.written);
    }
}

TEST_F(WindowsHidTransfer, AcknowledgedReportsCarryTheWholeMessage) {
    fake.answer_ok = true;
    // 61 bytes need two reports: 60 bytes, then the last one.
    const std::vector<std::uint8_t> message(61, 0x33);
    EXPECT_TRUE(transfer->SetData(message, 0));
    ASSERT_EQ(fake.written.size(), 2u);
    // After the ID byte, each report opens with 44. The next bytes read as a little-endian offset
    // and a count: offset 0 with 60 (3C) bytes, then offset 60 with 1 byte followed by the data
    // 33.
    EXPECT_EQ(Hex(fake.written[0].data(), 5), "00 44 00 00 3C");
    EXPECT_EQ(Hex(fake.written[1].data(), 6), "00 44 3C 00 01 33");
}

// The Windows codes sort each remote into the outcome the programming dialog reports.
TEST_F(WindowsHid, WindowsCodesGiveTheRemoteOutcomes) {
    // The reference lets the last case refuse the write open of this interface.
    FakeHidInterface& remote = fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F"});
    // 70 bytes make two reports, 60 and 10, so the partly-taken case can fail on the second.
    const std::vector<std::uint8_t> message(70, 0x11);
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* path;
        RemoteOutcome expected;
    };
    // No reply or a write never taken gives kSilent, and a "KO" reply gives kRefused. An unplug
    // after the first write gives kUnplugged, and a report taken short gives kPartlyTaken. A path
    // with no interface gives kGone, and a refused open gives kNotOpened.
    const Case cases[] = {
        {"answers every report", [&] { fake.answer_ok = true; }, kRemotePath, RemoteOutcome::kProgrammed},
        {"silent", [] {}, kRemotePath, RemoteOutcome::kSilent},
        {"takes no report", [&] { fake.writes = {{65, 0, false, true}}; }, kRemotePath, RemoteOutcome::kSilent},
        {"refuses",
         [&] {
             fake.answer_ok = true;
             fake.answer_text = "KO";
         },
         kRemotePath, RemoteOutcome::kRefused},
        {"unplugged in the transfer",
         [&] {
             fake.answer_ok = true;
             fake.unplug_after_writes = 1;
         },
         kRemotePath, RemoteOutcome::kUnplugged},
        {"takes part of a report",
         [&] {
             fake.answer_ok = true;
             fake.writes = {{65, 0}, {33, 0}};
         },
         kRemotePath, RemoteOutcome::kPartlyTaken},
        {"gone before it opens", [] {}, "\\\\?\\hid#gone", RemoteOutcome::kGone},
        {"open refused", [&] { remote.write_open_error = ERROR_ACCESS_DENIED; }, kRemotePath,
         RemoteOutcome::kNotOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field a script may change is reset first, so each case starts from a plugged-in
        // fake that sends no replies unless told to and answers "OK" when it does.
        fake.answer_ok = false;
        fake.answer_text = "OK";
        fake.unplugged = false;
        // ~0 writes is never reached, so the remote is only unplugged when the script sets a
        // count.
        fake.unplug_after_writes = ~std::size_t{0};
        fake.reads.clear();
        fake.writes.clear();
        remote.write_open_error = 0;
        c.script();
        const Device device(c.path);
        USBTimerDevice timer(platform);
        EXPECT_EQ(ProgramRemote(timer, &device, message), c.expected);
    }
}

// A listing that the Windows functions fail is told as such, in Windows' words, and never as no
// device; a remote listed before the failure is still programmed.
TEST_F(WindowsHid, AFailedListingIsToldWithTheWindowsReason) {
    fake.AddInterface(kRemotePath, {"HID\\VID_04D8&PID_003F"});
    fake.AddInterface("\\\\?\\hid#second", {"HID\\VID_04D8&PID_003F"});
    fake.answer_ok = true;
    const std::vector<std::uint8_t> message(70, 0x11);
    // The check below makes sure ErrorText gives Windows' message for the code, not the numbered
    // fallback.
    const std::string reason = usb_qvl::ErrorText(ERROR_IO_DEVICE);
    EXPECT_NE(reason, "error " + std::to_string(ERROR_IO_DEVICE)) << "Windows has words for it";
    struct Case { const char* name; DWORD class_devs_error; std::size_t enum_fails_at; std::string text; };
    // A failed device set gives only the listing error and the offer to retry. A listing broken
    // off after one remote still programs that one, then tells of the break.
    const Case cases[] = {
        {"no device set", ERROR_IO_DEVICE, ~std::size_t{0},
         "The USB remotes could not be listed: " + reason + ".\nPress Retry to list them again."},
        {"enumeration breaks off after one remote", 0, 1,
         "Programmed 1 of 1 remotes.\nThe USB remotes could not all be listed (" + reason +
             "), so a remote may have been left out.\nCheck the connection and press Retry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.class_devs_error = c.class_devs_error;
        fake.enum_fails_at = c.enum_fails_at;
        fake.enum_error = ERROR_IO_DEVICE;
        // The pass as the programming dialog runs it.
        System system(platform);
        std::vector<std::unique_ptr<Device>> found;
        PassOutcome pass;
        // The failure is noted with its code, but the devices listed before it are still
        // programmed in the loop below.
        if (!system.GetDevices(kRemoteVendorId, kRemoteProductId, found)) pass.SetListingFailed(system.last_error);
        for (const auto& device : found) {
            USBTimerDevice timer(platform);
            pass.Add(ProgramRemote(timer, device.get(), message));
        }
        // Neither pass is a success, not even the one that programmed every remote it found.
        EXPECT_FALSE(pass.Succeeded());
        EXPECT_EQ(pass.Text(), c.text);
    }
}

// The real Windows functions: listing the HID interfaces works (under Wine there are none).
TEST_F(WindowsHid, DeviceNoticeCallsBackForHidInterfacesArrivingAndLeaving) {
    int changes = 0;
    {
        // The notice object owns the registration: while it lives the fake has a notice window,
        // and destroying it at the end of the block must clear that window.
        const std::unique_ptr<usb_qvl::DeviceNotice> notice = platform.NoticeDeviceChanges([&] { ++changes; });
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(fake.notice_window, nullptr);
        // Arrive both adds the interface and runs the callback once, and the next listing sees the
        // remote.
        fake.Arrive(kRemotePath, {"HID\\VID_04D8&PID_003F"});
        EXPECT_EQ(changes, 1);
        EXPECT_THAT(FoundPaths(), ElementsAre(kRemotePath));
        // A volume arriving is no change of the HID devices.
        DEV_BROADCAST_HDR volume{sizeof volume, DBT_DEVTYP_VOLUME, 0};
        // SendMessageW delivers the message before returning, so the count can be checked right
        // after the call.
        SendMessageW(fake.notice_window, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
        EXPECT_EQ(changes, 1);
        // The removal is a second change, and the remote drops out of the listing.
        fake.Leave(kRemotePath);
        EXPECT_EQ(changes, 2);
        EXPECT_THAT(FoundPaths(), IsEmpty());
    }
    EXPECT_EQ(fake.notice_window, nullptr) << "the notice was not unregistered";
}

TEST(WindowsHidReal, ListsPresentInterfacesWithoutFailure) {
    // Built without a platform, as the WindowsHidReal tests use the real functions. It must list
    // without failing even when no remote is present.
    System system;
    std::vector<std::unique_ptr<Device>> found;
    EXPECT_TRUE(system.GetDevices(kRemoteVendorId, kRemoteProductId, found));
    EXPECT_EQ(system.last_error, 0u);
}

// setupapi.dll and hid.dll are loaded on first use: every function the table takes from them is
// found (one that is not fails with ERROR_PROC_NOT_FOUND, whatever it is given).
TEST(WindowsHidReal, FindsEveryFunctionOfTheLibrariesLoadedOnFirstUse) {
    // Each call gets INVALID_HANDLE_VALUE or no buffer, so it fails on its arguments; only its
    // error code is looked at.
    const usb_qvl::WindowsHidApi& api = usb_qvl::RealWindowsHidApi();
    const HDEVINFO none = INVALID_HANDLE_VALUE;
    SP_DEVICE_INTERFACE_DATA interface_data{};
    interface_data.cbSize = sizeof interface_data;
    SP_DEVINFO_DATA device_info{};
    device_info.cbSize = sizeof device_info;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"SetupDiGetClassDevsA",
         [&] {
             // This call can succeed, so a set it returns is destroyed again.
             const HDEVINFO set = api.SetupDiGetClassDevsA(&usb_qvl::kHidInterfaceClass, nullptr, nullptr,
                                                           DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
             if (set != INVALID_HANDLE_VALUE) api.SetupDiDestroyDeviceInfoList(set);
         }},
        {"SetupDiEnumDeviceInterfaces",
         [&] { api.SetupDiEnumDeviceInterfaces(none, nullptr, &usb_qvl::kHidInterfaceClass, 0, &interface_data); }},
        {"SetupDiGetDeviceInterfaceDetailA",
         [&] { api.SetupDiGetDeviceInterfaceDetailA(none, &interface_data, nullptr, 0, nullptr, nullptr); }},
        {"SetupDiGetDeviceRegistryPropertyA",
         [&] { api.SetupDiGetDeviceRegistryPropertyA(none, &device_info, SPDRP_HARDWAREID, nullptr, nullptr, 0, nullptr); }},
        {"SetupDiDestroyDeviceInfoList", [&] { api.SetupDiDestroyDeviceInfoList(none); }},
        {"HidD_FlushQueue", [&] { api.HidD_FlushQueue(INVALID_HANDLE_VALUE); }},
    };
    // The last error is cleared before each call so a code left by an earlier call cannot be read
    // as this one's.
    for (const auto& [name, call] : calls) {
        ::SetLastError(ERROR_SUCCESS);
        call();
        EXPECT_NE(::GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << name << " was not found";
    }
}

TEST(WindowsHidReal, RegistersForDeviceNotices) {
    // Uses the running system's platform with an empty callback; only that the registration is
    // granted is checked.
    const std::unique_ptr<usb_qvl::DeviceNotice> notice = usb_qvl::SystemPlatform().NoticeDeviceChanges([] {});
    EXPECT_NE(notice, nullptr) << "Windows refused the notice: the count would list every half second instead";
}

}  // namespace
