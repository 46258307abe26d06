// The count of plugged-in remotes beside "USB Program", kept current as remotes come and go:
// over simulated remotes, over the real hidraw code with a FUSE node (Linux), and over the
// Windows layer with its fake announcing arrivals and removals (Windows).

#include "doubles/simulated_remote.h"
#include "program/simple_program_panel.h"
#include "resources/accessibility.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"
#include "usb/programming_dialog.h"

#ifdef _WIN32
#include "usb/platform/fake_windows_hid.h"
#include "usb/platform/windows_hid.h"
#else
#include "usb/platform/fake_hidraw_node.h"
#include "usb/platform/hidraw.h"
#include "usb/usb_test_support.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>

namespace {

using usb_qvl::SimulatedPlatform;

// Long enough for any listing to come round on a loaded machine; the count itself follows a
// change within a second.
constexpr int kWaitMs = 5000;

// A frame with a Simple program panel on the current platform.
class PanelWindow {
public:
    PanelWindow() {
        frame = new wxFrame(nullptr, wxID_ANY, "remotes", wxDefaultPosition, wxSize(900, 600));
        panel = new ProgramPanelTARNEL3(frame);
        frame->Show();
    }
    ~PanelWindow() {
        frame->Destroy();
        PumpFor(10);
    }
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    wxStaticText* Label() const { return FindNamed<wxStaticText>(panel, "plugged_remotes_text"); }
    std::string Text() const { return Label() ? Label()->GetLabel().utf8_string() : "(no label)"; }
    std::string Tip() const {
        wxToolTip* tip = Label() ? Label()->GetToolTip() : nullptr;
        return tip ? tip->GetTip().utf8_string() : "";
    }
    // Waits until the label says text; the failure names what it said instead.
    testing::AssertionResult Shows(const std::string& text) const {
        if (PumpUntil([&] { return Text() == text; }, kWaitMs)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the count says \"" << Text() << "\", not \"" << text << "\"";
    }

    wxFrame* frame;
    ProgramPanelTARNEL3* panel;
};

TEST(PluggedRemotesWatch, FollowsRemotesPluggedInAndPulledOut) {
    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform(platform);
    PanelWindow window;
    ASSERT_NE(window.Label(), nullptr);
    EXPECT_TRUE(window.Label()->IsShownOnScreen());
    EXPECT_TRUE(window.Shows("No remote plugged in"));
    // Beside "USB Program", on its left.
    wxWindow* button = FindNamed(window.panel, "usb_program_button");
    EXPECT_LT(window.Label()->GetRect().GetRight(), button->GetRect().GetLeft());

    usb_qvl::SimulatedRemote& first = platform.AddRemote();
    EXPECT_TRUE(window.Shows("1 remote plugged in"));
    platform.AddRemote();
    platform.AddRemote();
    EXPECT_TRUE(window.Shows("3 remotes plugged in"));
    platform.RemoveRemote(first);
    EXPECT_TRUE(window.Shows("2 remotes plugged in"));

    if (usb_qvl::IsPermissionError(EACCES)) {
        platform.Remotes()[1]->open_error = EACCES;
        EXPECT_TRUE(window.Shows("2 remotes plugged in, access to 1 denied"));
        EXPECT_NE(window.Tip().find("udev rule 70-tarnel-feeder.rules"), std::string::npos) << window.Tip();
        EXPECT_EQ(GetAccessibleDescription(window.Label()).utf8_string(), window.Tip());
        platform.Remotes()[1]->open_error = 0;
    }
    EXPECT_TRUE(window.Shows("2 remotes plugged in"));
    EXPECT_EQ(window.Tip(), "");
    EXPECT_EQ(GetAccessibleDescription(window.Label()), "");
    EXPECT_EQ(platform.opens, 0u) << "the count opened a remote";
}

// Answers the programming dialog after plugging a remote in while it is open.
class PlugInDuringPass : public wxExpectModalBase<USBProgramDialog, PlugInDuringPass> {
public:
    explicit PlugInDuringPass(std::function<void()> during) : during_(std::move(during)) {}

protected:
    int OnInvoked(USBProgramDialog*) const override {
        during_();
        return wxID_OK;
    }

private:
    std::function<void()> during_;
};

TEST(PluggedRemotesWatch, RestsWhileTheProgrammingDialogIsOpen) {
    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform(platform);
    PanelWindow window;
    platform.AddRemote();
    ASSERT_TRUE(window.Shows("1 remote plugged in"));

    std::string during;
    wxTEST_DIALOG(ClickButton(FindNamed(window.panel, "usb_program_button")), PlugInDuringPass([&] {
                      platform.AddRemote();
                      // Several listing periods go by; the count lists nothing meanwhile.
                      PumpFor(3 * 500);
                      during = window.Text();
                  }));
    EXPECT_EQ(during, "1 remote plugged in");
    // The pass opened the one remote for writing and for reading; the count opened nothing.
    EXPECT_EQ(platform.opens, 2u);
    EXPECT_TRUE(window.Shows("2 remotes plugged in")) << "the count did not resume after the dialog";
}

#ifndef _WIN32

TEST(PluggedRemotesWatch, FollowsAHidrawNodeAppearingAndDisappearing) {
    const std::string unavailable = FakeHidrawNode::Unavailable();
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    TempDir folder;
    FakeSysfs sysfs(folder.path() + "/sys");
    sysfs.AddHidraw(0, "0003:000004D8:0000003F", "0002");
    const std::string dev_root = folder.path() + "/dev";
    ASSERT_EQ(mkdir(dev_root.c_str(), 0755), 0);
    usb_qvl::HidrawPlatform platform(folder.path() + "/sys", dev_root);
    usb_qvl::ScopedPlatform use_platform(platform);
    FakeHidrawNode node(dev_root);
    {
        PanelWindow window;
        // Listed in sysfs, but its node is not there (yet): not plugged in.
        EXPECT_TRUE(window.Shows("No remote plugged in"));
        const std::string problem = node.Start();
        if (!problem.empty()) GTEST_SKIP() << problem;
        EXPECT_TRUE(window.Shows("1 remote plugged in"));
        node.Stop();
        EXPECT_TRUE(window.Shows("No remote plugged in"));
    }
    rmdir(dev_root.c_str());
}

#else

TEST(PluggedRemotesWatch, FollowsWindowsAnnouncingArrivalAndRemoval) {
    const char path[] = "\\\\?\\hid#vid_04d8&pid_003f#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    FakeWindowsHid fake;
    usb_qvl::WindowsHidPlatform platform(FakeWindowsHid::Api());
    usb_qvl::ScopedPlatform use_platform(platform);
    {
        PanelWindow window;
        EXPECT_TRUE(window.Shows("No remote plugged in"));
        ASSERT_NE(fake.notice_window, nullptr) << "the count did not register for device notices";
        fake.Arrive(path, {"HID\\VID_04D8&PID_003F&REV_0002"});
        EXPECT_TRUE(window.Shows("1 remote plugged in"));
        fake.Leave(path);
        EXPECT_TRUE(window.Shows("No remote plugged in"));
    }
    EXPECT_EQ(fake.OpenHandleCount(), 0u) << "leaked handles or notice registrations";
    EXPECT_TRUE(fake.misuse.empty()) << fake.misuse.front();
    EXPECT_TRUE(fake.opens.empty()) << "the count opened a remote";
}

#endif

}  // namespace
