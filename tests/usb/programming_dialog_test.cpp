// The programming dialog: one pass over simulated remotes, its outcome texts and "Retry", and
// the whole road from "USB Program" in the Simple and Advanced panels to the remote's memory.

#include "usb/programming_dialog.h"

#include "advanced/advanced_test_support.h"
#include "doubles/simulated_remote.h"
#include "program/advanced_program_panel.h"
#include "program/simple_program_panel.h"
#include "resources/style.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/hex.h"
#include "support/wx_testing.h"
#include "usb/plugged_remotes_watch.h"
#include "usb/remote_protocol.h"
#include "usb/usb_test_support.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using usb_qvl::RemoteFault;
using usb_qvl::SimulatedPlatform;
using usb_qvl::SimulatedRemote;

// Also expected when the only remote fails to open with the no-device error, and in that case the
// details stay hidden.
const char* const kNoDevice = "No USB device found.\nPlease connect a USB remote.";
// Linux names the missing udev rule of a refused remote (EACCES, EPERM); Windows has no access
// rules for HID devices, so there such a remote is one that could not be opened.
const std::string kPermission =
    usb_qvl::IsPermissionError(EACCES)
        ? "A remote was found but could not be opened: install the udev rule (see README) to allow "
          "access."
        : "1 remote could not be opened.\nCheck the connection and press Retry.";
// The headline used when not one remote took the program and the only trouble was access.
const std::string kAccessRefused = "No remote was programmed.\n" + kPermission;
// After a remote that took part of the message.
const std::string kPartial =
    "Such a remote may hold a partial program until it is programmed again.\n"
    "Check the connection and press Retry.";

// What the programming dialog shows.
struct DialogView {
    std::string title;
    bool resizable = false;
    // The headline, followed by a newline and the details when detail_text is shown.
    std::string status;
    // Stays false when the dialog has no retry_button.
    bool retry_shown = false;
};

// The outcome as one text: the headline, and the details below it when they show.
DialogView View(USBProgramDialog* dialog) {
    // Controls are found by name, so a missing one leaves its field at the default rather than
    // failing here.
    DialogView view;
    view.title = dialog->GetTitle().utf8_string();
    view.resizable = dialog->HasFlag(wxRESIZE_BORDER);
    if (auto* status = FindNamed<wxStaticText>(dialog, "status_text")) {
        view.status = status->GetLabel().utf8_string();
    }
    auto* details = FindNamed<wxStaticText>(dialog, "detail_text");
    // Hidden details are left out, so a label set earlier but not on screen never enters the text
    // being compared.
    if (details && details->IsShown()) view.status += "\n" + details->GetLabel().utf8_string();
    if (auto* retry = FindNamed(dialog, "retry_button")) view.retry_shown = retry->IsShown();
    return view;
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    // Each newline becomes the two characters backslash and n, which keeps a failure message on
    // one line.
    for (char c : text) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return escaped;
}

// The status text is wrapped to a width: a wrap turns a space of the text into a line break,
// while the text's own line breaks stay where they are.
testing::AssertionResult ShowsText(const std::string& label, const std::string& text) {
    // A wrap swaps one space for one newline, so the lengths must match. The label "Programmed 1
    // of\n2 remotes." matches "Programmed 1 of 2 remotes.", but a newline in the expected text
    // never matches a space in the label.
    bool same = label.size() == text.size();
    for (std::size_t i = 0; same && i < label.size(); ++i) {
        same = label[i] == text[i] || (label[i] == '\n' && text[i] == ' ');
    }
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the dialog says \"" << Escaped(label)
                                       << "\" instead of \"" << Escaped(text) << "\"";
}

// The first count bytes of a remote's memory.
Bytes Stored(const SimulatedRemote& remote, std::size_t count) {
    // The remote's memory must hold at least count bytes; the iterator arithmetic is not checked.
    return Bytes(remote.memory.begin(), remote.memory.begin() + static_cast<std::ptrdiff_t>(count));
}

// What a remote holds after taking exactly message: the message, then untouched memory.
std::string HoldingOnly(const Bytes& message) { return Hex(message) + " FF"; }
// One byte past the message is read as well, so a trailing FF shows nothing was written beyond it.
// A 7-byte message compares 8 bytes.
std::string Holds(const SimulatedRemote& remote, const Bytes& message) {
    return Hex(Stored(remote, message.size() + 1));
}

// A moment of the week in seconds from Sunday 00:00:00, from a weekday mask and seconds.
constexpr std::uint32_t kWeekSeconds = 7 * 86400;
// The mask must equal exactly one day's bit; a mask naming several days or none gives -1.
int WeekdayOf(std::uint8_t day_mask) {
    for (int day = 0; day < 7; ++day) {
        if (day_mask == day_bits::ForWeekday(day)) return day;
    }
    return -1;
}
std::uint32_t WeekSecond(const TimeText& t) {
    // Milliseconds are dropped. Monday is day 1, so Monday 14:05:09 gives 86400 + 50709 = 137109.
    // Callers pass masks that name a single day.
    return static_cast<std::uint32_t>(WeekdayOf(t.day_mask)) * 86400u + t.time_ms / 1000u;
}

// "Mon 14:05:09"
std::string Describe(std::uint8_t day_mask, std::uint32_t seconds) {
    // The index matches WeekdayOf's day numbers, starting with Sunday as 0.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const int day = WeekdayOf(day_mask);
    char text[48];
    // A day's seconds split into hours, minutes and seconds: 50709 prints as 14:05:09.
    std::snprintf(text, sizeof text, "%s %02u:%02u:%02u", day < 0 ? "(no single day)" : kDays[day],
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}
std::string Describe(const TimeText& t) { return Describe(t.day_mask, t.time_ms / 1000u); }

// record is a well-formed time record of a moment from before to after (the week may turn
// over in between).
testing::AssertionResult IsTimeRecordBetween(const Bytes& record, const TimeText& before,
                                             const TimeText& after) {
    // Five bytes, starting with 0x60; the last byte is the sum of the middle three cut to 8 bits
    // by the cast.
    if (record.size() != 5 || record[0] != 0x60 ||
        record[4] != static_cast<std::uint8_t>(record[1] + record[2] + record[3])) {
        return testing::AssertionFailure() << "no time record: " << Hex(record);
    }
    // The seven high bits of the second byte hold the day mask. Its lowest bit is bit 16 of the
    // second of the day, because 86399 needs 17 bits.
    const std::uint8_t day_mask = record[1] & 0xFE;
    // For example, 81 51 7F gives mask 0x80 and seconds 0x1517F = 86399.
    const std::uint32_t seconds =
        (std::uint32_t{record[1] & 0x01u} << 16) | (std::uint32_t{record[2]} << 8) | record[3];
    TimeText sent;
    sent.time_ms = seconds * 1000u;
    sent.day_mask = day_mask;
    // Counts the seconds forward from before to t, modulo a week, so a moment just after the week
    // turns over still lies between. Before Sat 23:59:59 (604799) and sent Sun 00:00:00 (0) give
    // 1; after Sun 00:00:01 gives 2, and 1 <= 2 passes.
    const auto since_before = [&](const TimeText& t) {
        return (WeekSecond(t) + kWeekSeconds - WeekSecond(before)) % kWeekSeconds;
    };
    // The weekday test comes first, and || stops at the first true test, so since_before never
    // sees a mask without a single day.
    if (WeekdayOf(day_mask) < 0 || seconds >= 86400 || since_before(sent) > since_before(after)) {
        return testing::AssertionFailure() << "the time record " << Hex(record) << " says "
                                           << Describe(day_mask, seconds) << ", not a moment from "
                                           << Describe(before) << " to " << Describe(after);
    }
    return testing::AssertionSuccess();
}

// The program message with the time record inserted after its two leading bytes.
Bytes Framed(const Bytes& program, const Bytes& record) {
    // The program must have at least two bytes. Its second byte grows by five, the length of the
    // record, so 57 04 ... becomes 57 09 60 ....
    Bytes framed{program[0], static_cast<std::uint8_t>(program[1] + 5)};
    framed.insert(framed.end(), record.begin(), record.end());
    framed.insert(framed.end(), program.begin() + 2, program.end());
    return framed;
}

}  // namespace

// Reads what the programming dialog shows into *shown and answers OK. With before_retry, runs
// it, presses "Retry" and reads the dialog again into *after_retry.
template <>
class wxExpectModal<USBProgramDialog>
    : public wxExpectModalBase<USBProgramDialog, wxExpectModal<USBProgramDialog>> {
public:
    // With before_retry left empty the dialog is only read. after_retry may stay null even when
    // Retry is pressed.
    explicit wxExpectModal(DialogView* shown, std::function<void()> before_retry = {},
                           DialogView* after_retry = nullptr)
        : shown_(shown), before_retry_(std::move(before_retry)), after_retry_(after_retry) {}

protected:
    // shown_ must not be null. The first view records the pass run before the dialog showed, which
    // happens before anything is changed.
    int OnInvoked(USBProgramDialog* dialog) const override {
        *shown_ = View(dialog);
        if (before_retry_) {
            before_retry_();
            // Retry runs a fresh pass over whatever before_retry_ plugged in or changed, so the
            // second view shows that pass.
            ClickButton(FindNamed(dialog, "retry_button"));
            if (after_retry_) *after_retry_ = View(dialog);
        }
        // Returning wxID_OK ends the modal loop as if OK had been pressed.
        return wxID_OK;
    }
    // The name wx's test helpers use for this dialog in their failure messages.
    wxString GetDefaultDescription() const override { return "the USB programming dialog"; }

private:
    DialogView* shown_;
    std::function<void()> before_retry_;
    DialogView* after_retry_;
};

namespace {

// ---- The dialog on its own ----

// A dialog whose clock reads what the test sets.
class SetClockDialog : public USBProgramDialog {
public:
    using USBProgramDialog::USBProgramDialog;
    // Each call is counted, so a test can tell how often a pass read the clock; the value returned
    // is the one the test set.
    TimeText GetTickCount() override {
        ++readings;
        return now;
    }
    TimeText now;
    int readings = 0;
};

// A program message of two data reports (60 + 10 bytes).
Bytes TwoReportMessage() {
    // Two leading bytes, 67 data bytes and 0x5A make 70 bytes. The data bytes run from 0x80 to
    // 0xC2 and are all distinct, so a misplaced byte shows in the hex.
    Bytes message{0x57, 68};
    for (std::uint8_t i = 0; i < 67; ++i) message.push_back(static_cast<std::uint8_t>(0x80 + i));
    message.push_back(0x5A);
    return message;
}

// The platform is declared first, so it is built before use_platform installs it and outlives it.
class USBProgramDialogTest : public testing::Test {
protected:
    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform{platform};
};

TEST_F(USBProgramDialogTest, OpensSearchingWithLargeTextsAndRetryHidden) {
    // Built with an empty message, no time sync and no log. No pass runs, so the status keeps the
    // searching text.
    USBProgramDialog dialog(nullptr, {}, false, nullptr);
    auto* status = FindNamed<wxStaticText>(&dialog, "status_text");
    auto* retry = FindNamed<wxButton>(&dialog, "retry_button");
    auto* ok = FindNamed<wxButton>(&dialog, "ok_button");
    ASSERT_TRUE(status && retry && ok);
    EXPECT_TRUE(ShowsText(status->GetLabel().utf8_string(), "Searching for USB remotes..."));
    EXPECT_EQ(retry->GetLabel(), "Retry");
    EXPECT_FALSE(retry->IsShown());
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(ok->GetId(), wxID_OK);
    // The headline and both buttons must share the large 20-point plain font.
    for (wxWindow* control : {static_cast<wxWindow*>(status), static_cast<wxWindow*>(retry),
                              static_cast<wxWindow*>(ok)}) {
        SCOPED_TRACE(control->GetName().utf8_string());
        const wxFont font = control->GetFont();
        EXPECT_EQ(font.GetPointSize(), 20);
        EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_FALSE(font.GetUnderlined());
    }
}

// Each case runs one ProgramAll on a fresh platform. It checks the headline and details, whether
// Retry shows, how many remotes hold exactly the message, that no handle stays open, and how the
// texts wrap.
TEST_F(USBProgramDialogTest, PassSaysWhatBecameOfEveryRemote) {
    struct Case {
        const char* name;
        std::function<void(SimulatedPlatform&)> attach;
        std::string outcome;  // empty: "Sucessfully programmed ..." with programmed
        int programmed;
    };
    // Remotes with the given faults, in this order (kNone: a sound remote).
    const auto remotes_with = [](std::vector<std::pair<RemoteFault, std::size_t>> faults) {
        // Adds one remote for each pair, in order. The case names read fault_at as the index of a
        // report, counting from 0.
        return [faults](SimulatedPlatform& p) {
            for (const auto& [fault, at] : faults) {
                SimulatedRemote& remote = p.AddRemote();
                remote.fault = fault;
                remote.fault_at = at;
            }
        };
    };
    // A zero error lets that open succeed. The case names tie open_error to opening for writing
    // and read_open_error to opening for reading.
    const auto remote_opening_with = [](std::uint32_t open_error, std::uint32_t read_open_error) {
        return [=](SimulatedPlatform& p) {
            SimulatedRemote& closed = p.AddRemote();
            closed.open_error = open_error;
            closed.read_open_error = read_open_error;
        };
    };
    const auto sound = std::make_pair(RemoteFault::kNone, std::size_t{0});
    // Outcome lines are tallied by kind. In "every fault at once", one no-reply, one refusal and
    // two vanishes leave 1 of 5 programmed, with a line for each kind.
    const Case cases[] = {
        {"nothing attached", [](SimulatedPlatform&) {}, kNoDevice, 0},
        {"another HID device only",
         [](SimulatedPlatform& p) { p.AddOtherDevice("HID\\VID_046D&PID_C077&REV_7200"); },
         kNoDevice, 0},
        {"one remote", remotes_with({sound}), "", 1},
        {"three remotes and another device",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             p.AddOtherDevice("HID\\VID_046D&PID_C077");
             p.AddRemote();
             p.AddRemote();
         },
         "", 3},
        {"a silent remote", remotes_with({{RemoteFault::kNoReply, 0}}),
         "No remote was programmed.\n1 remote did not answer.\n" + kPartial, 0},
        {"a remote refusing the second report", remotes_with({sound, {RemoteFault::kRefuse, 1}}),
         "Programmed 1 of 2 remotes.\n1 remote refused the program.\n" + kPartial, 1},
        {"a remote replying short", remotes_with({sound, {RemoteFault::kShortReply, 0}}),
         "Programmed 1 of 2 remotes.\n1 remote refused the program.\n" + kPartial, 1},
        {"a remote unplugged in the transfer", remotes_with({{RemoteFault::kVanish, 1}, sound}),
         "Programmed 1 of 2 remotes.\n1 remote was unplugged during the transfer.\n" + kPartial,
         1},
        {"one of three silent", remotes_with({sound, {RemoteFault::kNoReply, 0}, sound}),
         "Programmed 2 of 3 remotes.\n1 remote did not answer.\n" + kPartial, 2},
        {"every fault at once",
         remotes_with({{RemoteFault::kNoReply, 0},
                       {RemoteFault::kVanish, 0},
                       sound,
                       {RemoteFault::kRefuse, 0},
                       {RemoteFault::kVanish, 1}}),
         "Programmed 1 of 5 remotes.\n1 remote did not answer.\n1 remote refused the program.\n"
         "2 remotes were unplugged during the transfer.\n" +
             kPartial,
         1},
        {"listing fails",
         [](SimulatedPlatform& p) {
             // The remote is never listed, so none is programmed and Retry offers another listing.
             p.AddRemote();
             p.list_error = usb_qvl::UnexplainedError();
         },
         "The USB remotes could not be listed: " + usb_qvl::ErrorText(usb_qvl::UnexplainedError()) +
             ".\nPress Retry to list them again.",
         0},
        {"a remote taking part of the second report", remotes_with({sound, {RemoteFault::kShortWrite, 1}}),
         "Programmed 1 of 2 remotes.\n1 remote took only part of a report sent to it.\n" + kPartial, 1},
        {"a remote gone before it opens", remote_opening_with(usb_qvl::NoDeviceError(), 0), kNoDevice, 0},
        {"a busy remote", remote_opening_with(EBUSY, 0),
         "No remote was programmed.\n1 remote could not be opened.\n"
         "Check the connection and press Retry.",
         0},
        {"a remote refused for writing", remote_opening_with(EACCES, 0), kAccessRefused, 0},
        {"a remote refused for reading", remote_opening_with(0, EPERM), kAccessRefused, 0},
        {"a refused remote beside a programmed one",
         [](SimulatedPlatform& p) {
             // The refused remote comes first, yet the sound one after it is still programmed, and
             // the details give the permission text.
             p.AddRemote().open_error = EACCES;
             p.AddRemote();
         },
         "Programmed 1 of 2 remotes.\n" + kPermission, 1},
    };
    const Bytes message = TwoReportMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed over the fixture's platform for this case only, and removed at the end of each
        // loop turn, before the next case attaches its remotes.
        SimulatedPlatform remotes;
        usb_qvl::ScopedPlatform use_remotes(remotes);
        c.attach(remotes);
        // The dialog is built after use_remotes is installed, so it passes over this case's
        // remotes.
        USBProgramDialog dialog(nullptr, message, false, nullptr);
        dialog.ProgramAll();

        const DialogView view = View(&dialog);
        // An empty outcome means every remote was programmed. The count picks singular or plural:
        // 3 gives "Sucessfully programmed 3 devices.".
        const bool all_programmed = c.outcome.empty();
        const std::string expected =
            all_programmed
                ? wxString::Format(c.programmed == 1 ? "Sucessfully programmed %d device."
                                                     : "Sucessfully programmed %d devices.",
                                   c.programmed)
                      .utf8_string()
                : c.outcome;
        EXPECT_TRUE(ShowsText(view.status, expected));
        // Retry shows after any outcome short of full success, including no device found.
        EXPECT_EQ(view.retry_shown, !all_programmed);
        int holding = 0;
        for (SimulatedRemote* remote : remotes.Remotes()) {
            // Partly written, refused or silent remotes fail this test, so holding counts only the
            // fully programmed ones.
            if (Holds(*remote, message) == HoldingOnly(message)) ++holding;
        }
        EXPECT_EQ(holding, c.programmed) << "remotes holding " << Hex(message);
        EXPECT_EQ(remotes.OpenHandleCount(), 0u) << "handles left open";
        // The headline in the large font wrapped at 300 pixels; the details, after a failed
        // pass only, in the normal font wrapped to the dialog's width.
        auto* status = FindNamed<wxStaticText>(&dialog, "status_text");
        auto* details = FindNamed<wxStaticText>(&dialog, "detail_text");
        // Details appear only after a failed pass: not on success, and not when no device was
        // found.
        const bool failed = !c.outcome.empty() && c.outcome != kNoDevice;
        EXPECT_EQ(details->IsShown(), failed);
        // wxSplit with '\0' as the escape character cuts at every newline, and each line must fit
        // 300 DIP in the status font.
        for (const wxString& line : wxSplit(status->GetLabel(), '\n', '\0')) {
            EXPECT_LE(status->GetTextExtent(line).x, dialog.FromDIP(300))
                << "\"" << line.utf8_string() << "\" is not wrapped";
        }
        for (const wxString& line : wxSplit(details->GetLabel(), '\n', '\0')) {
            EXPECT_LE(details->GetTextExtent(line).x, details->GetSize().x)
                << "\"" << line.utf8_string() << "\" is wider than the dialog";
        }
        // Fitted: the whole outcome shows.
        EXPECT_GE(status->GetSize().y, status->GetBestSize().y);
        // A control at least as tall as its best height shows every wrapped line.
        EXPECT_GE(details->GetSize().y, details->GetBestSize().y);
    }
}

// The dialog is built while the fixture's platform is installed. The other platform, installed
// later, must stay untouched.
TEST_F(USBProgramDialogTest, EveryPassListsAndProgramsThroughThePlatformOfItsMaking) {
    SimulatedRemote& remote = platform.AddRemote();
    const Bytes message = TwoReportMessage();
    USBProgramDialog dialog(nullptr, message, false, nullptr);
    // Another platform installed later reaches neither the listing nor the transfers.
    SimulatedPlatform other;
    SimulatedRemote& elsewhere = other.AddRemote();
    usb_qvl::ScopedPlatform use_other(other);
    dialog.ProgramAll();
    EXPECT_TRUE(ShowsText(View(&dialog).status, "Sucessfully programmed 1 device."));
    EXPECT_EQ(Holds(remote, message), HoldingOnly(message));
    EXPECT_TRUE(elsewhere.received.empty());
}

// The third constructor argument turns the time sync on, so each pass inserts a time record taken
// from now.
TEST_F(USBProgramDialogTest, EachPassFramesOnceWithItsOwnClockReading) {
    const Bytes program{0x57, 0x04, 0x90, 0x01, 0x00, 0x01, 0x96};
    SetClockDialog dialog(nullptr, program, true, nullptr);
    dialog.now = TimeOfDay(0x04, 50709);  // Monday 14:05:09
    // No remote is plugged in, so the pass fails with Retry shown, yet the clock has already been
    // read once.
    dialog.ProgramAll();
    EXPECT_TRUE(View(&dialog).retry_shown);
    EXPECT_EQ(dialog.readings, 1);

    // Plugged in a minute later; "Retry" reads the clock again and every remote gets it.
    SimulatedRemote& first = platform.AddRemote();
    SimulatedRemote& second = platform.AddRemote();
    // Sixty seconds after the first reading: 50709 + 60.
    dialog.now = TimeOfDay(0x04, 50769);  // Monday 14:06:09
    ClickButton(FindNamed(&dialog, "retry_button"));
    EXPECT_EQ(dialog.readings, 2);
    // 50769 is 0xC651 and bit 16 is clear, so the record is 60 04 C6 51 with checksum 0x04 + 0xC6
    // + 0x51 = 0x11B, giving 1B. The second byte becomes 0x04 + 5 = 0x09. Both remotes get the
    // same bytes from a single reading.
    const Bytes sent{0x57, 0x09, 0x60, 0x04, 0xC6, 0x51, 0x1B, 0x90, 0x01, 0x00, 0x01, 0x96};
    EXPECT_EQ(Holds(first, sent), HoldingOnly(sent));
    EXPECT_EQ(Holds(second, sent), HoldingOnly(sent));
    EXPECT_TRUE(ShowsText(View(&dialog).status, "Sucessfully programmed 2 devices."));

    Bytes framed;
    dialog.now = TimeOfDay(0x80, 86399);  // Saturday 23:59:59
    dialog.GetSendMessage(framed);
    // 86399 is 0x1517F. Bit 16 joins mask 0x80 as 0x81, then 51 7F follow, and the checksum 0x81 +
    // 0x51 + 0x7F = 0x151 gives 51.
    EXPECT_EQ(Hex(framed), "57 09 60 81 51 7F 51 90 01 00 01 96");
    // Without the time sync the message goes as it is, and the clock is not read.
    SetClockDialog unsynced(nullptr, program, false, nullptr);
    // The clock is set but must stay unread when the sync is off.
    unsynced.now = TimeOfDay(0x80, 86399);
    unsynced.GetSendMessage(framed);
    EXPECT_EQ(Hex(framed), Hex(program));
    EXPECT_EQ(unsynced.readings, 0);
}

TEST_F(USBProgramDialogTest, ShownDialogRetriesAndClosesWithOk) {
    // The title, size and resizable style the road tests expect from "USB Program".
    USBProgramDialog dialog(nullptr, TwoReportMessage(), false, nullptr, wxID_ANY, "Tarnel Feeder - USB Programming",
                            wxDefaultPosition, wxSize(500, 200), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // A refused open makes the pass before the dialog shows fail with kAccessRefused.
    platform.AddRemote().open_error = EACCES;
    dialog.ProgramAll();
    auto* status = FindNamed(&dialog, "status_text");
    auto* retry = FindNamed(&dialog, "retry_button");
    auto* ok = FindNamed(&dialog, "ok_button");
    // The lambda runs while the dialog is modal; rc is the code the OK click ends it with.
    const int rc = ShowModalAndAct(dialog, [&] {
        ASSERT_TRUE(retry->IsShownOnScreen());
        // Fitted before it was shown, it opens with room for the whole text.
        EXPECT_TRUE(ShowsText(View(&dialog).status, kAccessRefused));
        EXPECT_GE(status->GetSize().x, status->GetBestSize().x);
        EXPECT_GE(status->GetSize().y, status->GetBestSize().y);
        // Status on top; "Retry" then "OK" in a row at the right below it.
        EXPECT_LT(status->GetRect().GetBottom(), retry->GetRect().GetTop());
        EXPECT_LT(retry->GetRect().GetRight(), ok->GetRect().GetLeft());
        EXPECT_EQ(retry->GetRect().GetTop(), ok->GetRect().GetTop());
        // OK sits against the right edge, at most the dialog margin plus 10 DIP from it.
        EXPECT_GE(ok->GetRect().GetRight(),
                  dialog.GetClientSize().x - dialog.FromDIP(style::kDialogMargin + 10));

        // With access allowed now, "Retry" programs it.
        platform.Remotes().front()->open_error = 0;
        // Access is now allowed, so this pass can open the remote, program it and hide Retry.
        ClickButton(retry);
        EXPECT_FALSE(retry->IsShown());
        EXPECT_TRUE(ShowsText(View(&dialog).status, "Sucessfully programmed 1 device."));
        ClickButton(ok);
    });
    EXPECT_EQ(rc, wxID_OK);
}

// ---- Programming remotes as they are plugged in ----

// Ticks or clears the repeat check box as a click does.
void ClickRepeat(USBProgramDialog& dialog, bool on) {
    ClickCheckBox(FindNamed<wxCheckBox>(&dialog, "repeat_check"), on);
}

// The rows of the repeat's list, "TIME PATH: OUTCOME" each, one a line.
std::string ListedRows(USBProgramDialog& dialog) {
    // A missing list gives a text that fails the comparison instead of a null dereference.
    auto* list = FindNamed<wxListCtrl>(&dialog, "remote_list");
    if (list == nullptr) return "(no list)";
    std::string rows;
    // Column 0 is the time, 1 the path and 2 the outcome.
    for (long row = 0; row < list->GetItemCount(); ++row) {
        rows += list->GetItemText(row, 0).utf8_string() + " " + list->GetItemText(row, 1).utf8_string() + ": " +
                list->GetItemText(row, 2).utf8_string() + "\n";
    }
    return rows;
}

TEST_F(USBProgramDialogTest, RepeatProgramsEachRemoteOncePerPlugIn) {
    // Each pass sends this one report to a remote, so received.size() counts the passes that
    // reached it.
    const Bytes message{0x57, 0x05, 0x90, 0x01, 0x02, 0x03, 0xF2};  // one data report
    PassLog log;
    SteppingClock clock;
    wxFrame frame(nullptr, wxID_ANY, "count");
    auto* count_label = new wxStaticText(&frame, wxID_ANY, wxEmptyString);
    PluggedRemotesWatch count(count_label);  // never started: only the dialog's listings show
    // The log receives one record for each pass, carrying the summary set just below.
    USBProgramDialog dialog(nullptr, message, false, &log);
    dialog.UsePassClock(clock);
    dialog.SetProgramSummary("Feeds at 07:00");
    // Each listing the dialog makes then updates count's label, as every step checks.
    dialog.FollowCount(&count);
    SimulatedRemote& first = platform.AddRemote();
    // This pass is the only one before the repeat, and it is logged.
    dialog.ProgramAll();  // as "USB Program" does before the dialog shows
    auto* list = FindNamed<wxListCtrl>(&dialog, "remote_list");
    auto* tally = FindNamed<wxStaticText>(&dialog, "tally_text");
    auto* ok = FindNamed<wxButton>(&dialog, "ok_button");
    ASSERT_TRUE(list && tally && ok);
    EXPECT_FALSE(dialog.Repeating()) << "off as the dialog opens";
    EXPECT_FALSE(list->IsShown());

    ClickRepeat(dialog, true);
    ASSERT_TRUE(dialog.Repeating());
    EXPECT_TRUE(list->IsShown());
    EXPECT_TRUE(tally->IsShown());
    EXPECT_EQ(ok->GetLabel(), "Close");
    // The row comes from the pass that ran before the repeat was ticked.
    EXPECT_EQ(ListedRows(dialog), "14:05:09 /sim/hidraw0: programmed\n") << "the first pass is the first step";

    // What each step finds plugged in after change: the rows it adds and the tally after it.
    struct Step {
        const char* name;
        std::function<void(SimulatedPlatform&)> change;
        // Whether ProgramNewRemotes should run a pass, which happens only when it finds a remote
        // not yet programmed.
        bool pass;
        // Rows appended to the list by this step, in the form ListedRows gives them.
        std::string rows_added;
        std::string tally;
        // The count label's text after the step's listing.
        std::string count;
        const char* headline = nullptr;  // when set, what the status text says after the step
    };
    // The steps share one platform in order. A remote that stays is never written again, while one
    // that is pulled out and comes back counts as new.
    const Step steps[] = {
        {"the first stays: not written again", [](SimulatedPlatform&) {}, false, "", "1 programmed",
         "1 remote plugged in"},
        {"a second one", [](SimulatedPlatform& p) { p.AddRemote(); }, true, "14:05:09 /sim/hidraw1: programmed\n",
         "2 programmed", "2 remotes plugged in"},
        {"a silent one", [](SimulatedPlatform& p) { p.AddRemote().fault = RemoteFault::kNoReply; }, true,
         "14:05:09 /sim/hidraw2: did not answer\n", "2 programmed, 1 did not answer", "3 remotes plugged in"},
        {"the silent one stays", [](SimulatedPlatform&) {}, false, "", "2 programmed, 1 did not answer",
         "3 remotes plugged in"},
        {"the first is pulled out", [](SimulatedPlatform& p) { p.RemoveRemote(*p.Remotes()[0]); }, false, "",
         "2 programmed, 1 did not answer", "2 remotes plugged in"},
        {"the listing fails", [](SimulatedPlatform& p) { p.list_error = usb_qvl::UnexplainedError(); }, false, "",
         "2 programmed, 1 did not answer", "USB remotes cannot be listed", "USB remotes cannot be listed"},
        {"the listing works again", [](SimulatedPlatform& p) { p.list_error = 0; }, false, "",
         "2 programmed, 1 did not answer", "2 remotes plugged in", "No remote was programmed."},
        {"and comes back", [](SimulatedPlatform& p) { p.Remotes()[0]->present = true; }, true,
         "14:05:09 /sim/hidraw0: programmed\n", "3 programmed, 1 did not answer", "3 remotes plugged in"},
        {"one pulled out during its transfer", [](SimulatedPlatform& p) { p.AddRemote().fault = RemoteFault::kVanish; },
         true, "14:05:09 /sim/hidraw3: unplugged during the transfer\n",
         "3 programmed, 1 did not answer, 1 unplugged during the transfer", "4 remotes plugged in"},
        {"the next look finds it gone", [](SimulatedPlatform&) {}, false, "",
         "3 programmed, 1 did not answer, 1 unplugged during the transfer", "3 remotes plugged in"},
        {"it comes back",
         [](SimulatedPlatform& p) {
             p.Remotes()[3]->fault = RemoteFault::kNone;
             p.Remotes()[3]->present = true;
         },
         true, "14:05:09 /sim/hidraw3: programmed\n",
         "4 programmed, 1 did not answer, 1 unplugged during the transfer", "4 remotes plugged in"},
    };
    // Only the opening ProgramAll has been logged so far.
    std::size_t passes = log.Passes().size();
    ASSERT_EQ(passes, 1u);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string before = ListedRows(dialog);
        step.change(platform);
        // Returns true only when a pass ran over a newly found remote.
        EXPECT_EQ(dialog.ProgramNewRemotes(), step.pass);
        if (step.pass) ++passes;
        // Steps that run no pass add no record.
        ASSERT_EQ(log.Passes().size(), passes) << "one record a pass";
        EXPECT_EQ(log.Passes().back().program_summary, "Feeds at 07:00");
        EXPECT_EQ(ListedRows(dialog), before + step.rows_added);
        EXPECT_EQ(tally->GetLabel().utf8_string(), step.tally);
        EXPECT_EQ(dialog.TallyText(), step.tally);
        // Even the listing failure reaches the label, so the count shows the dialog's own listing
        // result.
        EXPECT_EQ(count_label->GetLabel().utf8_string(), step.count) << "the count follows the dialog's listing";
        EXPECT_EQ(platform.OpenHandleCount(), 0u);
        if (step.headline != nullptr) {
            // Only the two listing steps set a headline: the failure shows it, and the recovery
            // resets the headline to "No remote was programmed.".
            EXPECT_TRUE(ShowsText(View(&dialog).status, step.headline));
        }
    }
    const std::vector<SimulatedRemote*> remotes = platform.Remotes();
    // The index 0 used in the steps is this remote, since Remotes() still holds remotes that were
    // pulled out.
    EXPECT_EQ(first.received.size(), 2u) << "once in the first pass, once again after coming back";
    EXPECT_EQ(remotes[1]->received.size(), 1u);
    // The silent remote got its report once and was never retried while it stayed plugged in.
    EXPECT_EQ(remotes[2]->received.size(), 1u) << "a silent remote that stays is not asked again";
    EXPECT_EQ(remotes[3]->received.size(), 2u) << "the report it took as it left, and the program once back";

    // Unticking ends the repeat and brings back the OK label.
    ClickRepeat(dialog, false);
    EXPECT_FALSE(dialog.Repeating());
    EXPECT_EQ(ok->GetLabel(), "OK");
    platform.AddRemote();
    EXPECT_FALSE(dialog.ProgramNewRemotes()) << "nothing is programmed once the repeat is off";
}

// Simulated remotes on a platform that announces device changes, as Windows does: the test
// calls changed where the system would.
class NoticingPlatform : public SimulatedPlatform {
public:
    // Stores the callback, counts the registrations, and returns a Notice holding a reference to
    // changed; the platform must outlive it.
    std::unique_ptr<usb_qvl::DeviceNotice> NoticeDeviceChanges(std::function<void()> i_changed) override {
        changed = std::move(i_changed);
        ++notices;
        struct Notice : usb_qvl::DeviceNotice {
            explicit Notice(std::function<void()>& i_changed) : changed(i_changed) {}
            // Clearing the stored callback lets the test see from changed alone that the notice
            // was dropped.
            ~Notice() override { changed = nullptr; }
            std::function<void()>& changed;
        };
        return std::make_unique<Notice>(changed);
    }
    std::function<void()> changed;
    int notices = 0;
};

// The test calls changed where the system would announce a change, and checks that each remote is
// written exactly once.
TEST(USBProgramDialogRepeat, ProgramsOnThePlatformsNoticeOfAChange) {
    NoticingPlatform platform;
    usb_qvl::ScopedPlatform use_platform(platform);
    USBProgramDialog dialog(nullptr, TwoReportMessage(), false, nullptr);
    dialog.ProgramAll();
    // Plugged in after the pass, before the repeat was turned on: no notice will tell of it.
    SimulatedRemote& early = platform.AddRemote();
    // Turning the repeat on registers once and looks for remotes by itself, which is how early is
    // found.
    dialog.SetRepeat(true);
    ASSERT_EQ(platform.notices, 1);
    ASSERT_TRUE(platform.changed);
    EXPECT_TRUE(PumpUntil([&] { return !early.received.empty(); })) << "a remote plugged in before the notice";
    SimulatedRemote& later = platform.AddRemote();
    platform.changed();
    // The second look finds later already programmed and writes nothing.
    platform.changed();  // one change may be announced more than once
    EXPECT_TRUE(PumpUntil([&] { return !later.received.empty(); }));
    // Any further look in two poll periods would show as extra received reports.
    PumpFor(2 * kPluggedRemotesPollMs);  // the look again after the notice finds nothing new
    EXPECT_EQ(Holds(later, TwoReportMessage()), HoldingOnly(TwoReportMessage()));
    // The message has two reports, so 2 means one pass reached this remote.
    EXPECT_EQ(later.received.size(), 2u) << "its two reports, written once";
    EXPECT_EQ(early.received.size(), 2u) << "its two reports, written once";
    dialog.SetRepeat(false);
    EXPECT_FALSE(platform.changed) << "the notice ends with the repeat";
}

TEST_F(USBProgramDialogTest, RepeatingDialogIsReachedByTabAndClosesWithEscape) {
    USBProgramDialog dialog(nullptr, TwoReportMessage(), false, nullptr, wxID_ANY, "Tarnel Feeder - USB Programming",
                            wxDefaultPosition, wxSize(500, 200), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ProgramAll();
    dialog.SetRepeat(true);
    const int rc = ShowModalAndAct(dialog, [&] {
        dialog.SetFocus();
        ASSERT_TRUE(PumpUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == &dialog;
        }));
        wxUIActionSimulator keys;
        std::set<std::string> reached;
        // A name is recorded before each Tab, so the control that has focus at the start counts
        // too.
        for (int i = 0; i < 6; ++i) {
            if (wxWindow* focus = wxWindow::FindFocus()) reached.insert(focus->GetName().utf8_string());
            keys.Char(WXK_TAB);
            PumpFor(30);
        }
        // Each of these three must take focus within the six Tabs.
        for (const char* name : {"repeat_check", "remote_list", "ok_button"}) {
            EXPECT_EQ(reached.count(name), 1u) << name << " is not reached by Tab";
        }
        EXPECT_TRUE(dialog.Repeating());
        // Escape closes the dialog with wxID_OK, as rc shows, and ends the repeat.
        keys.Char(WXK_ESCAPE);
        PumpFor(100);
    });
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_FALSE(dialog.Repeating()) << "closing the dialog ends the repeat";
}

// A window rect in screen coordinates, for messages: "(x, y) w x h".
std::string Where(const wxRect& r) {
    // Builds the text from the rectangle's position and size, such as "(0, 0) 800 x 600".
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

// The worst outcomes on an 800 x 600 screen: the program's window fills it as it opens, and
// the dialog opened over it must lie inside it, buttons included. ctest runs this once more on
// an Xvfb of exactly that size (usb.small_screen).
TEST_F(USBProgramDialogTest, EveryOutcomeFitsAnEightHundredBySixHundredScreen) {
    // Adds one remote with the fault and the index at which it strikes.
    const auto remote = [](RemoteFault fault, std::size_t at = 0) {
        return [=](SimulatedPlatform& p) {
            SimulatedRemote& r = p.AddRemote();
            r.fault = fault;
            r.fault_at = at;
        };
    };
    // Adds one remote whose open fails with the given error.
    const auto opening_with = [](std::uint32_t error) {
        return [=](SimulatedPlatform& p) { p.AddRemote().open_error = error; };
    };
    using Attach = std::function<void(SimulatedPlatform&)>;
    struct Case {
        const char* name;
        std::vector<Attach> remotes;
    };
    // The last case combines every fault and open error with one sound remote, which gives the
    // longest outcome text.
    const Case cases[] = {
        {"nothing attached", {}},
        {"one programmed", {remote(RemoteFault::kNone)}},
        {"one unplugged", {remote(RemoteFault::kVanish, 1)}},
        {"the listing fails", {[](SimulatedPlatform& p) { p.list_error = usb_qvl::UnexplainedError(); }}},
        {"every failure at once",
         {remote(RemoteFault::kNoReply), remote(RemoteFault::kRefuse), remote(RemoteFault::kVanish, 1),
          opening_with(EBUSY), opening_with(EACCES), opening_with(usb_qvl::NoDeviceError()),
          remote(RemoteFault::kShortReply), remote(RemoteFault::kShortWrite, 1), remote(RemoteFault::kNone)}},
    };
    const wxRect small_screen(0, 0, 800, 600);
    // The intersection with display 0's client area keeps the test within a smaller real screen
    // and clear of task bars; on the Xvfb it is the full 800 x 600.
    const wxRect screen = small_screen.Intersect(wxDisplay(0u).GetClientArea());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform remotes;
        usb_qvl::ScopedPlatform use_remotes(remotes);
        // Each attach adds its remote to this case's platform, in the listed order.
        for (const Attach& attach : c.remotes) attach(remotes);

        // As the program opens it: over the main window, from its panel.
        auto* window = new wxFrame(nullptr, wxID_ANY, "Tarnel Feeder Programmer", wxPoint(0, 0),
                                   screen.GetSize());
        auto* panel = new wxPanel(window);
        window->Show();
        PumpFor(20);
        {
            // The dialog's parent is the panel, and its size is scaled from DIP as on a real
            // start.
            USBProgramDialog dialog(panel, TwoReportMessage(), false, nullptr, wxID_ANY,
                                    "Tarnel Feeder - USB Programming", wxDefaultPosition,
                                    panel->FromDIP(wxSize(500, 200)), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
            dialog.ProgramAll();
            // The 100 ms pump lets the layout and the placement settle before anything is
            // measured.
            ShowModalAndAct(dialog, [&] {
                PumpFor(100);
                const wxRect at = dialog.GetScreenRect();
                EXPECT_TRUE(screen.Contains(at)) << "the dialog at " << Where(at) << " leaves the screen "
                                                 << Where(screen);
                for (const char* name : {"ok_button", "retry_button", "status_text", "detail_text"}) {
                    wxWindow* control = FindNamed(&dialog, name);
                    // Hidden controls are skipped: Retry after success, and the details after
                    // success or when no device was found.
                    if (!control->IsShown()) continue;
                    const wxRect rect = control->GetScreenRect();
                    EXPECT_TRUE(at.Contains(rect) && screen.Contains(rect))
                        << name << " at " << Where(rect) << " in the dialog at " << Where(at);
                }
                // Centred on the program panel that opened it, which fills the window.
                const wxPoint centre = at.GetPosition() + at.GetSize() / 2;
                // The centres may differ by up to 2 pixels, covering the integer halving of both
                // sizes.
                const wxPoint panel_centre = panel->GetScreenRect().GetPosition() +
                                              panel->GetScreenRect().GetSize() / 2;
                EXPECT_NEAR(centre.x, panel_centre.x, 2) << "the dialog at " << Where(at);
                EXPECT_NEAR(centre.y, panel_centre.y, 2) << "the dialog at " << Where(at);
                // The headline keeps the large font, the details take the normal one.
                EXPECT_EQ(FindNamed(&dialog, "status_text")->GetFont().GetPointSize(), 20);
                EXPECT_EQ(FindNamed(&dialog, "detail_text")->GetFont().GetPointSize(),
                          wxNORMAL_FONT->GetPointSize());
                ClickButton(FindNamed(&dialog, "ok_button"));
            });
        }
        // The frame is destroyed and events are pumped, so each case starts with no window left
        // from the one before.
        window->Destroy();
        PumpFor(20);
    }
}

// ---- The road from "USB Program" ----

class USBProgramRoadTest : public SimpleProgramTest {
protected:
    // Presses "USB Program" and answers the programming dialog; returns what it showed.
    DialogView PressUsbProgram() {
        // The click must open exactly the programming dialog; the wxExpectModal specialization
        // records it into shown and answers OK.
        DialogView shown;
        wxTEST_DIALOG(ClickButton(UsbButton()), wxExpectModal<USBProgramDialog>(&shown));
        return shown;
    }
    Bytes ProgramMessage() {
        Bytes message;
        // The program message the panel would send for its current settings.
        frame->GetProgramPanel()->ComputeMessage(message);
        return message;
    }
    // Presses "USB Program" with remote attached and checks that it took the program message
    // with a time record of the local clock.
    void ExpectSentWithTheClock(SimulatedRemote& remote) {
        // Framed needs at least two bytes; three makes sure there is program content after them.
        const Bytes program = ProgramMessage();
        ASSERT_GE(program.size(), 3u);
        // Reading the local clock before and after the press brackets the dialog's own reading.
        const TimeText before = LocalTimeOfDay();
        const DialogView shown = PressUsbProgram();
        const TimeText after = LocalTimeOfDay();
        EXPECT_EQ(shown.title, "Tarnel Feeder - USB Programming");
        EXPECT_TRUE(shown.resizable);
        EXPECT_TRUE(ShowsText(shown.status, "Sucessfully programmed 1 device."));
        EXPECT_FALSE(shown.retry_shown);
        // The record lies in memory bytes 2 to 6, just after the two leading bytes, where Framed
        // inserts it.
        const Bytes record = Bytes(remote.memory.begin() + 2, remote.memory.begin() + 7);
        EXPECT_TRUE(IsTimeRecordBetween(record, before, after));
        // The expected bytes are rebuilt from the program and the record actually stored, so only
        // the time has to fall within the bracket.
        const Bytes sent = Framed(program, record);
        EXPECT_EQ(Holds(remote, sent), HoldingOnly(sent)) << "program message " << Hex(program);
    }

    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform{platform};
};

// Acts on the programming dialog as it opens, then closes it.
class ActOnUsbDialog : public wxExpectModalBase<USBProgramDialog, ActOnUsbDialog> {
public:
    explicit ActOnUsbDialog(std::function<void(USBProgramDialog&)> act) : act_(std::move(act)) {}

protected:
    int OnInvoked(USBProgramDialog* dialog) const override {
        act_(*dialog);
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "the USB programming dialog"; }

private:
    std::function<void(USBProgramDialog&)> act_;
};

// The opening pass programs first. With the repeat ticked, the second found pass takes second, and
// the panel's count follows the dialog's listing.
TEST_F(USBProgramRoadTest, RepeatFromUsbProgramProgramsEachOnceAndKeepsTheCountCurrent) {
    SelectType(kTestRunProgram);
    SimulatedRemote& first = platform.AddRemote();
    auto* count = FindNamed<wxStaticText>(frame->GetProgramPanel(), "plugged_remotes_text");
    ASSERT_NE(count, nullptr);
    SimulatedRemote* second = nullptr;
    wxTEST_DIALOG(ClickButton(UsbButton()), ActOnUsbDialog([&](USBProgramDialog& dialog) {
                      ClickRepeat(dialog, true);
                      second = &platform.AddRemote();
                      EXPECT_TRUE(dialog.ProgramNewRemotes());
                      // Both remotes are already programmed and still plugged in, so this look
                      // runs no pass.
                      EXPECT_FALSE(dialog.ProgramNewRemotes()) << "both taken";
                      EXPECT_EQ(count->GetLabel().utf8_string(), "2 remotes plugged in");
                      EXPECT_EQ(dialog.TallyText(), "2 programmed");
                  }));
    ASSERT_NE(second, nullptr);
    const Bytes program = ProgramMessage();
    EXPECT_EQ(Holds(first, program), HoldingOnly(program));
    EXPECT_EQ(Holds(*second, program), HoldingOnly(program));
    // Both got the same message, so equal report counts mean neither was written twice.
    EXPECT_EQ(first.received.size(), second->received.size()) << "each written once";
}

TEST_F(USBProgramRoadTest, TimingProgramIsSentWithTheLocalClock) {
    SelectType(kTimingProgram);
    ExpectSentWithTheClock(platform.AddRemote());
}

TEST_F(USBProgramRoadTest, OtherSimpleProgramsAreSentByteForByteToEveryRemote) {
    const std::pair<const char*, int> types[] = {
        {"Test Run", kTestRunProgram}, {"Pause", kPauseProgram}, {"Disable", kDisableProgram}};
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        SimulatedPlatform remotes;
        usb_qvl::ScopedPlatform use_remotes(remotes);
        // Three remotes on a platform made for this program type.
        for (int i = 0; i < 3; ++i) remotes.AddRemote();
        SelectType(type);
        const Bytes program = ProgramMessage();
        const DialogView shown = PressUsbProgram();
        // These programs carry no time record, so each remote must hold the panel's message
        // exactly.
        EXPECT_TRUE(ShowsText(shown.status, "Sucessfully programmed 3 devices."));
        EXPECT_FALSE(shown.retry_shown);
        for (SimulatedRemote* remote : remotes.Remotes()) {
            EXPECT_EQ(Holds(*remote, program), HoldingOnly(program)) << remote->path;
            // One report for each remote means one write, not one for each pass or retry.
            EXPECT_EQ(remote->received.size(), 1u) << remote->path << " was not programmed once";
        }
    }
}

TEST_F(USBProgramRoadTest, NoRemoteOffersRetryWhichProgramsOnePluggedInMeanwhile) {
    SelectType(kTestRunProgram);
    const Bytes program = ProgramMessage();
    DialogView first, after_retry;
    SimulatedRemote* plugged = nullptr;
    // The pass before the dialog finds nothing. The lambda then plugs in a remote, and Retry's
    // pass programs it.
    wxTEST_DIALOG(ClickButton(UsbButton()),
                  wxExpectModal<USBProgramDialog>(
                      &first, [&] { plugged = &platform.AddRemote(); }, &after_retry));
    EXPECT_TRUE(ShowsText(first.status, kNoDevice));
    EXPECT_TRUE(first.retry_shown);
    EXPECT_TRUE(ShowsText(after_retry.status, "Sucessfully programmed 1 device."));
    EXPECT_FALSE(after_retry.retry_shown);
    ASSERT_NE(plugged, nullptr);
    EXPECT_EQ(Holds(*plugged, program), HoldingOnly(program));
}

// The silent remote sits between two sound ones, so the pass must carry on past it.
TEST_F(USBProgramRoadTest, SilentRemoteIsLeftOutAndTheOthersAreProgrammed) {
    SelectType(kTestRunProgram);
    SimulatedRemote& before_silent = platform.AddRemote();
    SimulatedRemote& silent = platform.AddRemote();
    silent.fault = RemoteFault::kNoReply;
    SimulatedRemote& after_silent = platform.AddRemote();
    const Bytes program = ProgramMessage();
    const DialogView shown = PressUsbProgram();
    EXPECT_TRUE(ShowsText(shown.status,
                          "Programmed 2 of 3 remotes.\n1 remote did not answer.\n" + kPartial));
    EXPECT_TRUE(shown.retry_shown);
    EXPECT_EQ(Holds(before_silent, program), HoldingOnly(program));
    EXPECT_EQ(Holds(after_silent, program), HoldingOnly(program));
    // A single report means the silent remote was asked once and not again.
    EXPECT_EQ(silent.received.size(), 1u) << "the silent remote was asked again";
    // The simulated platform records the wait for a reply, which must equal kReplyWaitMs.
    EXPECT_EQ(platform.last_wait_ms, usb_qvl::kReplyWaitMs) << "the wait for a reply has no bound";
    EXPECT_EQ(platform.OpenHandleCount(), 0u);
}

TEST_F(USBProgramRoadTest, RemoteRefusedByPermissionsIsNamed) {
    // No type is selected, so the panel's current program is sent.
    SimulatedRemote& refused = platform.AddRemote();
    refused.open_error = EACCES;
    const DialogView shown = PressUsbProgram();
    EXPECT_TRUE(ShowsText(shown.status, kAccessRefused));
    EXPECT_TRUE(shown.retry_shown);
    EXPECT_TRUE(refused.received.empty());
}

TEST_F(USBProgramRoadTest, InvalidSimpleProgramSendsNothing) {
    SimulatedRemote& remote = platform.AddRemote();
    // The six time texts give a test run too short, so validation stops the press before any
    // dialog opens.
    Editor()->SetTexts({"00:00:05", "00:15:00", "00:00:00", "00:00:00", "00:15:00", "00:00:30"});
    SelectType(kTestRunProgram);
    wxTEST_DIALOG(ClickButton(UsbButton()),
                  ExpectMessageBox(wxID_OK, "Invalid Program",
                                   "Test run duration must be at least 10 seconds."));
    EXPECT_TRUE(remote.received.empty()) << "a report reached the remote";
}

// Both an empty interval list and a filled one must still carry a time record taken from the local
// clock.
TEST_F(USBProgramRoadTest, AdvancedProgramIsAlwaysSentWithTheLocalClock) {
    using advanced_test::IntervalValues;
    const std::pair<const char*, std::vector<IntervalValues>> programs[] = {
        {"no interval", {}},
        {"two intervals",
         {{0x14, "06:00:00", "18:00:00", "00:00:30", "00:15:00"},
          {0x80, "20:00:00", "02:00:00", "00:01:00", "01:00:00"}}},
    };
    for (const auto& [name, intervals] : programs) {
        SCOPED_TRACE(name);
        SimulatedPlatform remotes;
        usb_qvl::ScopedPlatform use_remotes(remotes);
        frame->SetSaveStatus(false);
        // A new advanced program is built from the intervals for each case, and the size check
        // below confirms the panel holds them all.
        ProgramPanelTARNEL3A* panel = advanced_test::NewAdvancedProgram(frame, intervals);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->GetIntervalList().size(), intervals.size());
        ExpectSentWithTheClock(remotes.AddRemote());
    }
}

}  // namespace
