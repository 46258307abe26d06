// The command line's --list and --program FILE [--log FILE] over simulated remotes: the lines
// printed, the exit status, what each remote holds afterwards and the log file written.

#include "app/remote_commands.h"

#include "app/command_line.h"
#include "doubles/simulated_remote.h"
#include "files/program_file.h"
#include "messages/program_encoder.h"
#include "model/program.h"
#include "support/file_test_support.h"
#include "support/hex.h"
#include "usb/remote_protocol.h"
#include "usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using usb_qvl::RemoteFault;
using usb_qvl::SimulatedPlatform;
using usb_qvl::SimulatedRemote;

// The hardware id the simulated platform reports for each remote it adds; every expected listing
// line and log line repeats it verbatim.
const char* const kRemoteId = "HID\\VID_04D8&PID_003F&REV_0002";
// True where the usb layer counts EACCES as a permission error, and only then do the list
// expectations show a refused remote and the udev hint; elsewhere the same open error leaves the
// remote listed as one that may be opened.
const bool kAccessRules = usb_qvl::IsPermissionError(EACCES);  // Linux: the udev rule
const char* const kUdevHint =
    "This user may not open a remote. Install the udev rule 70-tarnel-feeder.rules (see README, "
    "\"Connecting remotes\"), then unplug the remote and plug it in again.\n";
// Kept as a const char*, so tests wrap it in a std::string before joining it to literals with +.
const char* const kPartial =
    "Such a remote may hold a partial program until it is programmed again.\n"
    "Check the connection and press Retry.\n";

// Wednesday (day mask 0x10) 10:00:00: the clock a pass writes when it sets the remote's clock.
TimeText FixedTimeOfDay() { return TimeOfDay(0x10, 36000); }
// A pass must not read the clock when it does not set it.
TimeText UnreadTimeOfDay() {
    // ADD_FAILURE marks the test failed but lets the pass go on, and the same time is returned so
    // the rest of the run still behaves as with FixedTimeOfDay.
    ADD_FAILURE() << "the clock was read for a program that does not set it";
    return TimeOfDay(0x10, 36000);
}

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// Builds a default SimpleProgram with only its type changed; the type alone decides whether the
// program sets the remote's clock in the cases below.
Program SimpleOfType(int type) {
    SimpleProgram simple;
    simple.type = type;
    return Program(simple);
}

// Each test gets its own SteppingClock and TempDir, so program files, logs and the clock's times
// never carry over between tests.
class RemoteCommandsTest : public testing::Test {
protected:
    // Saves program as a program file in the test's folder and returns its path.
    std::string Saved(const Program& program, const std::string& name = "feed.qvl") {
        const std::string path = dir.File(name);
        EXPECT_EQ(WriteProgram(path, program), SaveResult::kSaved);
        return path;
    }

    // Wraps ProgramRemotesAnswer with the fixture's clock; the default time source is the fixed
    // Wednesday 10:00:00, and tests whose program must not set the clock pass UnreadTimeOfDay
    // instead.
    ConsoleAnswer RunProgram(SimulatedPlatform& remotes, const std::string& file,
                             const std::string& log_file = std::string(),
                             TimeOfDaySource time_of_day = FixedTimeOfDay) {
        return ProgramRemotesAnswer(wxString::FromUTF8(file), wxString::FromUTF8(log_file), remotes, clock,
                                    time_of_day);
    }

    // The first size bytes of a remote's memory, in hex.
    static std::string Held(const SimulatedRemote& remote, std::size_t size) {
        // size must not exceed the remote's memory length, since the iterator range is built
        // without a check.
        return Hex(Bytes(remote.memory.begin(), remote.memory.begin() + static_cast<std::ptrdiff_t>(size)));
    }

    SteppingClock clock;
    TempDir dir;
};

TEST_F(RemoteCommandsTest, ListTellsEachRemoteItsHardwareIdAndWhetherItMayBeOpened) {
    struct Case {
        const char* name;
        int remotes;
        std::function<void(SimulatedPlatform&)> setup;
        std::string output;
        std::string error;
        int status;
    };
    // Every remote the simulated platform adds gets the next /sim/hidrawN path, starting at 0.
    const std::string line0 = std::string("/sim/hidraw0\t") + kRemoteId + "\tmay be opened\n";
    // Only the second remote is given EACCES, so its line is the only one that changes with
    // kAccessRules.
    const std::string refused_line1 =
        std::string("/sim/hidraw1\t") + kRemoteId + (kAccessRules ? "\tthis user may not open it\n" : "\tmay be opened\n");
    const Case cases[] = {
        {"no remote", 0, nullptr, "", "No remote plugged in.\n", kCommandLineDone},
        {"one remote", 1, nullptr, line0, "", kCommandLineDone},
        {"three remotes and another HID device",
         3,
         [](SimulatedPlatform& p) { p.AddOtherDevice("HID\\VID_046D&PID_C52B&REV_1201"); },
         line0 + "/sim/hidraw1\t" + kRemoteId + "\tmay be opened\n/sim/hidraw2\t" + kRemoteId + "\tmay be opened\n",
         "", kCommandLineDone},
        {"one of two without permission",
         2,
         [](SimulatedPlatform& p) { p.Remotes()[1]->open_error = EACCES; },
         line0 + refused_line1, kAccessRules ? kUdevHint : "", kCommandLineDone},
        {"one unplugged since it was added",
         2,
         [](SimulatedPlatform& p) { p.RemoveRemote(*p.Remotes()[0]); },
         std::string("/sim/hidraw1\t") + kRemoteId + "\tmay be opened\n", "", kCommandLineDone},
        {"the listing fails",
         1,
         [](SimulatedPlatform& p) { p.list_error = EIO; },
         "", "The USB remotes could not be listed: " + usb_qvl::ErrorText(EIO) + ".\n", kRemotesNotListed},
    };
    // A fresh SimulatedPlatform per case keeps one case's faults, errors and open counts out of
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform simulated;
        for (int i = 0; i < c.remotes; ++i) simulated.AddRemote();
        if (c.setup) c.setup(simulated);
        const ConsoleAnswer answer = ListRemotesAnswer(simulated);
        EXPECT_EQ(Utf8(answer.output), c.output);
        EXPECT_EQ(Utf8(answer.error), c.error);
        EXPECT_EQ(answer.status, c.status);
        // opens counts every open attempt, so zero proves the listing asked about access without
        // opening any remote, even the one refused with EACCES.
        EXPECT_EQ(simulated.opens, 0u) << "listing opens no remote";
    }
}

TEST_F(RemoteCommandsTest, ProgramPrintsALinePerRemoteAndTheDialogsOutcomeWithItsStatus) {
    struct Case {
        const char* name;
        int remotes;
        std::function<void(SimulatedPlatform&)> setup;
        std::string output;
        int status;
    };
    // Turned into a std::string so that a string literal + timeout_partial compiles; adding two
    // const char* would not.
    const std::string timeout_partial = kPartial;
    const Case cases[] = {
        {"every remote takes it", 2, nullptr,
         "/sim/hidraw0: programmed\n/sim/hidraw1: programmed\nSucessfully programmed 2 devices.\n",
         kCommandLineDone},
        {"no remote", 0, nullptr, "No USB device found.\nPlease connect a USB remote.\n", kNoRemoteFound},
        {"the listing fails", 1, [](SimulatedPlatform& p) { p.list_error = EIO; },
         "The USB remotes could not be listed: " + usb_qvl::ErrorText(EIO) + ".\nPress Retry to list them again.\n",
         kRemotesNotListed},
        {"silent", 1,
         [](SimulatedPlatform& p) { p.Remotes()[0]->fault = RemoteFault::kNoReply; },
         "/sim/hidraw0: did not answer\nNo remote was programmed.\n1 remote did not answer.\n" + timeout_partial,
         kSomeRemotesFailed},
        {"refusing", 1,
         [](SimulatedPlatform& p) { p.Remotes()[0]->fault = RemoteFault::kRefuse; },
         "/sim/hidraw0: refused the program\nNo remote was programmed.\n1 remote refused the program.\n" +
             timeout_partial,
         kSomeRemotesFailed},
        {"short reply", 1,
         [](SimulatedPlatform& p) { p.Remotes()[0]->fault = RemoteFault::kShortReply; },
         "/sim/hidraw0: refused the program\nNo remote was programmed.\n1 remote refused the program.\n" +
             timeout_partial,
         kSomeRemotesFailed},
        {"unplugged during the transfer", 1,
         [](SimulatedPlatform& p) { p.Remotes()[0]->fault = RemoteFault::kVanish; },
         "/sim/hidraw0: unplugged during the transfer\nNo remote was programmed.\n"
         "1 remote was unplugged during the transfer.\n" +
             timeout_partial,
         kSomeRemotesFailed},
        {"busy", 1,
         [](SimulatedPlatform& p) { p.Remotes()[0]->open_error = EBUSY; },
         "/sim/hidraw0: could not be opened\nNo remote was programmed.\n1 remote could not be opened.\n"
         "Check the connection and press Retry.\n",
         kSomeRemotesFailed},
        {"the middle one of three silent", 3,
         [](SimulatedPlatform& p) { p.Remotes()[1]->fault = RemoteFault::kNoReply; },
         "/sim/hidraw0: programmed\n/sim/hidraw1: did not answer\n/sim/hidraw2: programmed\n"
         "Programmed 2 of 3 remotes.\n1 remote did not answer.\n" +
             timeout_partial,
         kSomeRemotesFailed},
    };
    const Program program = SimpleOfType(kTimingProgram);
    const std::string file = Saved(program);
    Bytes expected;
    // The expected frame is built once with the clock set, because a Timing program sets it, and
    // with the fixed time RunProgram passes by default.
    FrameProgramMessage(EncodeProgram(program), true, FixedTimeOfDay(), expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform platform;
        for (int i = 0; i < c.remotes; ++i) platform.AddRemote();
        if (c.setup) c.setup(platform);
        const ConsoleAnswer answer = RunProgram(platform, file);
        EXPECT_EQ(Utf8(answer.output), c.output);
        EXPECT_EQ(Utf8(answer.error), "");
        EXPECT_EQ(answer.status, c.status);
        // Every handle must be closed after the pass, including those of remotes that went silent,
        // refused or vanished mid-transfer.
        EXPECT_EQ(platform.OpenHandleCount(), 0u);
        for (SimulatedRemote* remote : platform.Remotes()) {
            // Only remotes that had no fault, opened and were listed must hold the frame; in the
            // three-remote case hidraw0 and hidraw2 are checked and the silent hidraw1 is skipped.
            if (remote->fault == RemoteFault::kNone && remote->open_error == 0 && platform.list_error == 0) {
                EXPECT_EQ(Held(*remote, expected.size()), Hex(expected)) << remote->path;
            }
        }
    }
}

// Each case pairs its program with the time source it may use: UnreadTimeOfDay fails the test if
// the pass reads the clock for a program that should not set it.
TEST_F(RemoteCommandsTest, ProgramSetsTheClockExactlyWhenTheWindowWould) {
    TN3Interval weekdays(0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00");
    struct Case {
        const char* name;
        Program program;
        bool sets_clock;
    };
    const Case cases[] = {
        {"Simple, Timing", SimpleOfType(kTimingProgram), true},
        {"Simple, Test run", SimpleOfType(kTestRunProgram), false},
        {"Simple, Pause", SimpleOfType(kPauseProgram), false},
        {"Simple, Disable", SimpleOfType(kDisableProgram), false},
        {"Advanced", Program(AdvancedProgram{{weekdays}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform platform;
        SimulatedRemote& remote = platform.AddRemote();
        const ConsoleAnswer answer =
            RunProgram(platform, Saved(c.program), "", c.sets_clock ? FixedTimeOfDay : UnreadTimeOfDay);
        EXPECT_EQ(answer.status, kCommandLineDone) << Utf8(answer.output + answer.error);
        Bytes expected;
        // The expected frame is framed with the case's flag, so comparing the remote's memory
        // shows whether the pass set the clock exactly as the window would.
        FrameProgramMessage(EncodeProgram(c.program), c.sets_clock, FixedTimeOfDay(), expected);
        EXPECT_EQ(Held(remote, expected.size()), Hex(expected));
        // Checks the shared decision function as well, so the window and the command line agree
        // case by case.
        EXPECT_EQ(ProgramSetsClock(c.program), c.sets_clock);
    }
}

TEST_F(RemoteCommandsTest, ProgramRefusesAFileItCannotSendAndTouchesNoRemote) {
    SimpleProgram invalid;
    // A test-run text of "abc" is what yields the "Invalid test run duration" error expected
    // below.
    invalid.texts.test_run = "abc";
    // Twelve copies of one weekday interval give an advanced program that the expected error calls
    // too large for a remote.
    std::vector<TN3Interval> many(12, TN3Interval(0x7C, "06:00:00", "18:00:00", "00:00:30", "00:15:00"));
    WriteWholeFile(dir.File("not-a-program.qvl"), "just some text\n");
    struct Case {
        const char* name;
        std::string file;
        std::string error_starts;
    };
    const Case cases[] = {
        {"missing file", dir.File("missing.qvl"), "Unable to open \""},
        {"not a program file", dir.File("not-a-program.qvl"), "Unable to load file."},
        {"invalid program", Saved(Program(invalid), "invalid.qvl"), "Invalid Program: Invalid test run duration.\n"},
        {"too large for a remote", Saved(Program(AdvancedProgram{many}), "large.qvl"),
         "The program is too large for a remote: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform platform;
        platform.AddRemote();
        // A log path and UnreadTimeOfDay are given on purpose: a refused file must neither read
        // the clock nor write a log.
        const ConsoleAnswer answer = RunProgram(platform, c.file, dir.File("log.txt"), UnreadTimeOfDay);
        EXPECT_EQ(Utf8(answer.output), "");
        // Only the start is compared, since the rest of each message carries the file's path or
        // size details.
        EXPECT_EQ(Utf8(answer.error).substr(0, c.error_starts.size()), c.error_starts) << Utf8(answer.error);
        EXPECT_EQ(answer.status, kCommandLineMisused);
        EXPECT_EQ(platform.opens, 0u);
        EXPECT_EQ(FolderEntries(dir.path()).count("log.txt"), 0u) << "no pass, no log";
    }
}

TEST_F(RemoteCommandsTest, LogSavesThePassAsHelpUsbLogShowsIt) {
    SimulatedPlatform platform;
    platform.AddRemote();
    // One remote programmed and one silent gives the mixed outcome "Programmed 1 of 2 remotes."
    // and kSomeRemotesFailed; a Pause program does not set the clock.
    platform.AddRemote().fault = RemoteFault::kNoReply;
    const std::string log_file = dir.File("pass.txt");
    const ConsoleAnswer answer = RunProgram(platform, Saved(SimpleOfType(kPauseProgram)), log_file, UnreadTimeOfDay);
    EXPECT_EQ(answer.status, kSomeRemotesFailed);
    EXPECT_EQ(Utf8(answer.error), "");
    const std::string log = ReadWholeFile(log_file);
#ifdef _WIN32
    const std::string line_end = "\r\n";  // as Windows programs read text files
#else
    const std::string line_end = "\n";
#endif
    // Each expected piece is searched for on its own, so their order in the log is not checked;
    // the "started" line is matched only up to its comma.
    for (const std::string& line : std::vector<std::string>{
             std::string("USB log of this session: pass 1 (up to the last 20 are kept).") + line_end,
             std::string("Pass 1, started 2025-01-06 14:05:09, "),
             "Found 2 remotes among 2 HID devices" + line_end,
             std::string("Remote 1: /sim/hidraw0  ") + kRemoteId + line_end,
             "  Outcome: programmed" + line_end,
             "  Outcome: did not answer" + line_end,
             "The dialog showed:" + line_end + "  Programmed 1 of 2 remotes." + line_end,
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << log;
    }
    EXPECT_NE(log.find("The program:" + line_end), std::string::npos) << "the program's summary is in the log";
    // The folder must hold just the program file and the log, so whatever the log was written
    // through is gone afterwards.
    EXPECT_EQ(FolderEntries(dir.path()), (std::set<std::string>{"feed.qvl", "pass.txt"})) << "no temporary file left";
}

TEST_F(RemoteCommandsTest, ALogThatCannotBeSavedEndsWithItsOwnStatusAfterThePass) {
    SimulatedPlatform platform;
    SimulatedRemote& remote = platform.AddRemote();
    const std::string file = Saved(SimpleOfType(kTimingProgram));
    // The log's folder does not exist, yet the remote is still programmed; only the exit status
    // reports the lost log, as kLogNotSaved instead of kCommandLineDone.
    const ConsoleAnswer answer = RunProgram(platform, file, dir.File("no-such-folder/pass.txt"));
    EXPECT_EQ(Utf8(answer.output), "/sim/hidraw0: programmed\nSucessfully programmed 1 device.\n");
    EXPECT_NE(Utf8(answer.error).find("no-such-folder"), std::string::npos) << Utf8(answer.error);
    EXPECT_EQ(answer.status, kLogNotSaved);
    EXPECT_EQ(remote.received.size(), 1u) << "the remote was programmed all the same";
}

}  // namespace

namespace {

// --each's console in a test: each wait makes the next change of the script on the remotes;
// a stop is requested once the script has run out.
class ScriptedConsole : public SeriesConsole {
public:
    // Takes the script steps in order; step k runs during the (k+1)th Wait.
    ScriptedConsole(SimulatedPlatform& i_platform, std::vector<std::function<void(SimulatedPlatform&)>> i_script)
        : platform(i_platform), script(std::move(i_script)) {}

    // Output and error are gathered apart so tests can check each stream exactly.
    void Show(const wxString& text, ConsoleStream stream) override {
        (stream == ConsoleStream::kOutput ? output : error) += text.utf8_string();
    }
    // Stops only after one Wait past the script: with one step, the first Wait runs it, the second
    // runs nothing and makes next 2, and only then is a stop requested, so the loop sees the last
    // change once.
    bool StopRequested() override { return next > script.size(); }
    void Wait(int wait_ms) override {
        EXPECT_GT(wait_ms, 0) << "listing again at once would spin";
        // Waits beyond the script change nothing but still advance next, which ends the run.
        if (next < script.size()) script[next](platform);
        ++next;
    }

    std::string output;
    std::string error;

private:
    SimulatedPlatform& platform;
    std::vector<std::function<void(SimulatedPlatform&)>> script;
    std::size_t next = 0;
};

// Trace: hidraw0 is programmed before any wait; the second wait adds a silent hidraw1; the fourth
// unplugs hidraw0; the fifth makes listing fail, printing "Trying again"; the sixth clears that;
// the seventh brings hidraw0 back, which is programmed again; the final tally is printed once more
// at the stop.
TEST_F(RemoteCommandsTest, EachProgramsRemotesAsTheyComeOncePerPlugInWithARunningTally) {
    SimulatedPlatform platform;
    platform.AddRemote();  // plugged in before the start: programmed first
    const auto nothing = [](SimulatedPlatform&) {};
    ScriptedConsole console(
        platform, {
                      nothing,
                      [](SimulatedPlatform& p) { p.AddRemote().fault = RemoteFault::kNoReply; },
                      nothing,
                      [](SimulatedPlatform& p) { p.RemoveRemote(*p.Remotes()[0]); },
                      [](SimulatedPlatform& p) { p.list_error = EIO; },
                      [](SimulatedPlatform& p) { p.list_error = 0; },
                      [](SimulatedPlatform& p) { p.Remotes()[0]->present = true; },
                      nothing,
                  });
    const std::string log_file = dir.File("each.txt");
    const int status = ProgramEachRemote(wxString::FromUTF8(Saved(SimpleOfType(kTimingProgram))),
                                         wxString::FromUTF8(log_file), platform, clock, FixedTimeOfDay, console);
    EXPECT_EQ(console.output,
              "/sim/hidraw0: programmed\nTally: 1 programmed\n"
              "/sim/hidraw1: did not answer\nTally: 1 programmed, 1 did not answer\n"
              "/sim/hidraw0: programmed\nTally: 2 programmed, 1 did not answer\n"
              "Tally: 2 programmed, 1 did not answer\n");
    EXPECT_EQ(console.error, "Programming each remote as it is plugged in; press Ctrl+C to stop.\n"
                             "The USB remotes could not be listed: " +
                                 usb_qvl::ErrorText(EIO) + ". Trying again.\n");
    EXPECT_EQ(status, kSomeRemotesFailed);
    const std::vector<SimulatedRemote*> remotes = platform.Remotes();
    // A remote that leaves and returns counts as a new plug-in and is written again.
    EXPECT_EQ(remotes[0]->received.size(), 2u) << "once, and once again after it came back";
    EXPECT_EQ(remotes[1]->received.size(), 1u) << "a silent remote that stays is not written again";
    const std::string log = ReadWholeFile(log_file);
    // The log's header shows that passes 1 to 3 are all kept, oldest first.
    EXPECT_NE(log.find("passes 1 to 3, oldest first"), std::string::npos) << log;
}

TEST_F(RemoteCommandsTest, EachEndsWithTheWorstOutcomesStatus) {
    struct Case {
        const char* name;
        std::function<void(SimulatedPlatform&)> change;
        int status;
    };
    // Each case is a single script step, so the console stops after two waits; the status is the
    // worst outcome seen, and with no remote ever it is kNoRemoteFound.
    const Case cases[] = {
        {"no remote ever", [](SimulatedPlatform&) {}, kNoRemoteFound},
        {"every remote programmed", [](SimulatedPlatform& p) { p.AddRemote(); }, kCommandLineDone},
        {"a listing failed", [](SimulatedPlatform& p) { p.list_error = EIO; }, kRemotesNotListed},
        {"a remote unplugged during the transfer",
         [](SimulatedPlatform& p) { p.AddRemote().fault = RemoteFault::kVanish; }, kSomeRemotesFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform platform;
        ScriptedConsole console(platform, {c.change});
        EXPECT_EQ(ProgramEachRemote(wxString::FromUTF8(Saved(SimpleOfType(kPauseProgram))), wxString(), platform,
                                    clock, UnreadTimeOfDay, console),
                  c.status)
            << console.output << console.error;
    }
}

TEST_F(RemoteCommandsTest, EachRefusesAFileItCannotSendBeforeWaitingForRemotes) {
    SimulatedPlatform platform;
    platform.AddRemote();
    // With an empty script a stop is requested after the first Wait; a missing file must end the
    // run before that, with nothing printed to the output stream.
    ScriptedConsole console(platform, {});
    EXPECT_EQ(ProgramEachRemote(wxString::FromUTF8(dir.File("missing.qvl")), wxString(), platform, clock,
                                UnreadTimeOfDay, console),
              kCommandLineMisused);
    EXPECT_EQ(console.output, "");
    // rfind from position 0 is a starts-with test: the error must begin with the open failure.
    EXPECT_EQ(console.error.rfind("Unable to open \"", 0), 0u) << console.error;
    EXPECT_EQ(platform.opens, 0u);
}

}  // namespace
