// The real hidraw code end to end: a FUSE file served by a child process plays /dev/hidraw0.
#include "usb/platform/hidraw.h"

#include "usb/pass_record.h"
#include "usb/programming_pass.h"
#include "usb/platform/fake_hidraw_node.h"
#include "usb/remote_protocol.h"
#include "usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HidrawFuse : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unavailable = FakeHidrawNode::Unavailable();
        if (!unavailable.empty()) GTEST_SKIP() << unavailable;
        sysfs.AddHidraw(0, "0003:000004D8:0000003F", "0002");
        ASSERT_EQ(mkdir(dev_root.c_str(), 0755), 0) << std::strerror(errno);
    }

    // Serves hidraw0 with the given fault arguments; skips the test when mounting fails.
    void StartServer(std::vector<std::string> arguments = {}) {
        const std::string problem = node.Start(std::move(arguments));
        if (!problem.empty()) GTEST_SKIP() << problem;
    }

    void TearDown() override {
        node.Stop();
        rmdir(dev_root.c_str());
    }

    // The server's count of writes it holds untaken, as it shows it ("1\n").
    std::string HeldWrites() const {
        std::ifstream in(dev_root + "/held-writes");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::uint8_t> RemoteMemory(std::size_t size) const {
        std::ifstream in(dev_root + "/memory", std::ios::binary);
        std::vector<std::uint8_t> bytes(size);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }

    // Finds the one remote through the fake sysfs tree and connects to it.
    void ConnectTo(USBTimerDevice& timer) {
        usb_qvl::System system(platform);
        std::vector<std::unique_ptr<usb_qvl::Device>> found;
        ASSERT_TRUE(system.GetDevices(usb_qvl::kRemoteVendorId, usb_qvl::kRemoteProductId, found));
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(found[0]->path, dev_root + "/hidraw0");
        ASSERT_TRUE(timer.Connect(found[0].get())) << std::strerror(static_cast<int>(timer.last_error));
    }

    TempDir folder;
    FakeSysfs sysfs{folder.path() + "/sys"};
    std::string dev_root = folder.path() + "/dev";
    usb_qvl::HidrawPlatform platform{folder.path() + "/sys", dev_root};
    FakeHidrawNode node{dev_root};
};

std::vector<std::uint8_t> Message(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 ^ (i * 3));
    return bytes;
}

TEST_F(HidrawFuse, WritesAWholeMessage) {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    if (IsSkipped()) return;
    const std::vector<std::uint8_t> message = Message(130);
    USBTimerDevice timer(platform);
    ASSERT_NO_FATAL_FAILURE(ConnectTo(timer));
    EXPECT_TRUE(timer.SetData(message, 0)) << std::strerror(static_cast<int>(timer.last_error));
    timer.Close();
    std::vector<std::uint8_t> expected = message;
    expected.insert(expected.end(), 4, 0xFF);
    EXPECT_EQ(Hex(RemoteMemory(expected.size())), Hex(expected));
}

TEST_F(HidrawFuse, SilentRemoteEndsTheTransfer) {
    ASSERT_NO_FATAL_FAILURE(StartServer({"no-reply", "1"}));
    if (IsSkipped()) return;
    USBTimerDevice timer(platform);
    ASSERT_NO_FATAL_FAILURE(ConnectTo(timer));
    EXPECT_FALSE(timer.SetData(Message(130), 0));
    EXPECT_EQ(timer.last_error, static_cast<std::uint32_t>(ETIMEDOUT)) << std::strerror(static_cast<int>(timer.last_error));
}

// A remote that stops taking reports: the program gives the write up after its own bound, as on
// Windows, while the device still holds the write (the kernel would hold it up to its USB
// time-out), and the pass says the remote did not answer.
TEST_F(HidrawFuse, WriteThatIsNeverTakenIsGivenUpAsNoAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartServer({"no-take", "1"}));
    if (IsSkipped()) return;
    const std::vector<std::uint8_t> message = Message(130);
    PassClock clock;
    const PassRecord pass = RunProgrammingPass(platform, message, clock);
    EXPECT_EQ(HeldWrites(), "1\n") << "the write was ended by the device, not given up by the program";

    ASSERT_EQ(pass.remotes.size(), 1u);
    const RemoteRecord& remote = pass.remotes[0];
    EXPECT_EQ(remote.outcome, RemoteOutcome::kSilent);
    ASSERT_FALSE(remote.events.empty());
    const CableEvent& last = remote.events.back();
    EXPECT_EQ(last.kind, CableEvent::Kind::kWrite);
    EXPECT_FALSE(last.succeeded);
    EXPECT_EQ(last.count, 0);
    EXPECT_EQ(last.error, static_cast<std::uint32_t>(ETIMEDOUT)) << std::strerror(static_cast<int>(last.error));
    EXPECT_NE(pass.shown.find("did not answer"), std::string::npos) << pass.shown;
    // The report before the one not taken stays written.
    EXPECT_EQ(Hex(RemoteMemory(60)), Hex(std::vector<std::uint8_t>(message.begin(), message.begin() + 60)));
}

TEST_F(HidrawFuse, UnplugInTheMiddleOfATransfer) {
    ASSERT_NO_FATAL_FAILURE(StartServer({"vanish", "1"}));
    if (IsSkipped()) return;
    const std::vector<std::uint8_t> message = Message(130);
    USBTimerDevice timer(platform);
    ASSERT_NO_FATAL_FAILURE(ConnectTo(timer));
    EXPECT_FALSE(timer.SetData(message, 0));
    EXPECT_EQ(timer.last_error, static_cast<std::uint32_t>(ENODEV)) << std::strerror(static_cast<int>(timer.last_error));
    EXPECT_FALSE(timer.SetData(message, 0)) << "writes to the unplugged node fail";
    timer.Close();

    USBTimerDevice again(platform);
    usb_qvl::Device gone(dev_root + "/hidraw0");
    EXPECT_FALSE(again.Connect(&gone));
    EXPECT_EQ(again.last_error, static_cast<std::uint32_t>(ENOENT)) << std::strerror(static_cast<int>(again.last_error));
    EXPECT_EQ(Hex(RemoteMemory(60)), Hex(std::vector<std::uint8_t>(message.begin(), message.begin() + 60)));
}

}  // namespace
