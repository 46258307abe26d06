#pragma once
// The command line's work on the remotes, --list and --program FILE [--log FILE]: what it prints
// and the exit status, through the same listing, pass and pass record as the window.

#include "app/console_text.h"
#include "model/time_text.h"

#include <wx/string.h>

class PassClock;
namespace usb_qvl {
class Platform;
}

// What an answer prints on standard output and standard error, and the process's exit status
// (a CommandLineStatus).
struct ConsoleAnswer {
    wxString output;
    wxString error;
    int status = 0;
};

// --list: one line per plugged-in remote on standard output, "PATH<tab>HARDWARE-ID<tab>may be
// opened" or "...<tab>this user may not open it", followed on standard error by what to do about
// a remote this user may not open (the udev rule). "No remote plugged in." on standard error
// when there is none (status kCommandLineDone). When the listing fails, the remotes listed
// before the failure and the reason on standard error, with kRemotesNotListed.
ConsoleAnswer ListRemotesAnswer(usb_qvl::Platform& platform);

// The clock a pass writes into the remotes (LocalTimeOfDay); read only when the program sets it.
using TimeOfDaySource = TimeText (*)();

// --program FILE: opens the program file (the window's open refusal, kCommandLineMisused), checks
// it as "USB Program" does (the "Invalid Program" text or the oversize text, kCommandLineMisused),
// runs one programming pass through platform, with the clock of time_of_day exactly when
// ProgramSetsClock says, and prints one line per remote ("PATH: outcome") and the outcome text
// the programming dialog shows. The status follows the pass's verdict: kCommandLineDone when
// every remote took the program, kNoRemoteFound, kSomeRemotesFailed or kRemotesNotListed.
// With a log_file, the pass's USB log (the text of Help > USB Log) is saved there atomically, as
// the window saves it; a failed save prints the window's save refusal on standard error and
// ends with kLogNotSaved, whatever became of the remotes (their lines are printed all the same).
ConsoleAnswer ProgramRemotesAnswer(const wxString& file, const wxString& log_file, usb_qvl::Platform& platform,
                                   PassClock& clock, TimeOfDaySource time_of_day);

// What --each runs with: where its lines go as they come, and when it stops.
class SeriesConsole {
public:
    virtual ~SeriesConsole() = default;
    virtual void Show(const wxString& text, ConsoleStream stream) = 0;
    // A stop was requested (Ctrl+C).
    virtual bool StopRequested() = 0;
    // Waits wait_ms, or less when a stop is requested meanwhile.
    virtual void Wait(int wait_ms) = 0;
};

// --program FILE --each: opens and checks the file as ProgramRemotesAnswer does (and ends the
// same way when it cannot be sent), then until a stop is requested programs each remote as it
// is plugged in (RemoteSeries: those plugged in at the start first, each once per plug-in),
// listing the remotes every kPluggedRemotesPollMs. Each pass prints one line per remote and a
// tally line ("Tally: 12 programmed, 1 did not answer"); a listing that starts failing says so
// once on standard error. When stopped it prints the tally, saves the USB log of the last
// passes to log_file when one is given, and returns the status of the worst outcome
// (RemoteSeries::Worst), or kLogNotSaved when the log could not be saved.
int ProgramEachRemote(const wxString& file, const wxString& log_file, usb_qvl::Platform& platform, PassClock& clock,
                      TimeOfDaySource time_of_day, SeriesConsole& console);
