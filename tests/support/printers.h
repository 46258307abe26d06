/*
 * Gives GoogleTest readable forms for the program's result enums and, in the window suites, for
 * wxColour and wxRect. GoogleTest calls the PrintTo overload matching a value's type whenever an
 * assertion prints that value. Each enum printer writes the type and the enumerator, as
 * "ReadResult::kNotFound". A value that matches no case falls out of the switch and prints as the
 * type with its number. The toolkit printers are compiled only when TARNEL_TESTS_SEE_WX is
 * defined, so the core suites build without wxWidgets headers.
 */
#pragma once
// How GoogleTest prints this program's result enums and the toolkit's colours and rectangles,
// so a failing expectation reads as names and values instead of bytes.

#include "files/file_access.h"
#include "files/program_file.h"
#include "usb/pass_outcome.h"

#include <ostream>

// Every case returns, so the line after the switch runs only for a number outside the listed
// enumerators: a value cast from 9 prints "ReadResult(9)" instead of nothing.
inline void PrintTo(ReadResult result, std::ostream* os) {
    switch (result) {
        case ReadResult::kRead: *os << "ReadResult::kRead"; return;
        case ReadResult::kNotFound: *os << "ReadResult::kNotFound"; return;
        case ReadResult::kPermissionDenied: *os << "ReadResult::kPermissionDenied"; return;
        case ReadResult::kFolder: *os << "ReadResult::kFolder"; return;
        case ReadResult::kNotRegularFile: *os << "ReadResult::kNotRegularFile"; return;
        case ReadResult::kTooLarge: *os << "ReadResult::kTooLarge"; return;
        case ReadResult::kUnusableName: *os << "ReadResult::kUnusableName"; return;
        case ReadResult::kFailed: *os << "ReadResult::kFailed"; return;
    }
    *os << "ReadResult(" << static_cast<int>(result) << ")";
}

// Same pattern as ReadResult, with kReadFailed in place of kFailed and the extra kNotAnElement. An
// enumerator added later needs its own case here, or failures show it only as a number.
inline void PrintTo(ProgramReadResult result, std::ostream* os) {
    switch (result) {
        case ProgramReadResult::kRead: *os << "ProgramReadResult::kRead"; return;
        case ProgramReadResult::kNotFound: *os << "ProgramReadResult::kNotFound"; return;
        case ProgramReadResult::kPermissionDenied: *os << "ProgramReadResult::kPermissionDenied"; return;
        case ProgramReadResult::kFolder: *os << "ProgramReadResult::kFolder"; return;
        case ProgramReadResult::kNotRegularFile: *os << "ProgramReadResult::kNotRegularFile"; return;
        case ProgramReadResult::kTooLarge: *os << "ProgramReadResult::kTooLarge"; return;
        case ProgramReadResult::kUnusableName: *os << "ProgramReadResult::kUnusableName"; return;
        case ProgramReadResult::kReadFailed: *os << "ProgramReadResult::kReadFailed"; return;
        case ProgramReadResult::kNotAnElement: *os << "ProgramReadResult::kNotAnElement"; return;
    }
    *os << "ProgramReadResult(" << static_cast<int>(result) << ")";
}

inline void PrintTo(ReplaceResult result, std::ostream* os) {
    switch (result) {
        case ReplaceResult::kReplaced: *os << "ReplaceResult::kReplaced"; return;
        case ReplaceResult::kReadOnly: *os << "ReplaceResult::kReadOnly"; return;
        case ReplaceResult::kNoFolder: *os << "ReplaceResult::kNoFolder"; return;
        case ReplaceResult::kReservedName: *os << "ReplaceResult::kReservedName"; return;
        case ReplaceResult::kFailed: *os << "ReplaceResult::kFailed"; return;
    }
    *os << "ReplaceResult(" << static_cast<int>(result) << ")";
}

inline void PrintTo(SaveResult result, std::ostream* os) {
    switch (result) {
        case SaveResult::kSaved: *os << "SaveResult::kSaved"; return;
        case SaveResult::kTooLarge: *os << "SaveResult::kTooLarge"; return;
        case SaveResult::kUnwritableContent: *os << "SaveResult::kUnwritableContent"; return;
        case SaveResult::kReadOnly: *os << "SaveResult::kReadOnly"; return;
        case SaveResult::kNoFolder: *os << "SaveResult::kNoFolder"; return;
        case SaveResult::kReservedName: *os << "SaveResult::kReservedName"; return;
        case SaveResult::kWriteFailed: *os << "SaveResult::kWriteFailed"; return;
    }
    *os << "SaveResult(" << static_cast<int>(result) << ")";
}

// Each outcome of a remote pass prints by name; any other number prints as "RemoteOutcome(n)".
inline void PrintTo(RemoteOutcome outcome, std::ostream* os) {
    switch (outcome) {
        case RemoteOutcome::kProgrammed: *os << "RemoteOutcome::kProgrammed"; return;
        case RemoteOutcome::kGone: *os << "RemoteOutcome::kGone"; return;
        case RemoteOutcome::kAccessRefused: *os << "RemoteOutcome::kAccessRefused"; return;
        case RemoteOutcome::kNotOpened: *os << "RemoteOutcome::kNotOpened"; return;
        case RemoteOutcome::kSilent: *os << "RemoteOutcome::kSilent"; return;
        case RemoteOutcome::kRefused: *os << "RemoteOutcome::kRefused"; return;
        case RemoteOutcome::kUnplugged: *os << "RemoteOutcome::kUnplugged"; return;
        case RemoteOutcome::kPartlyTaken: *os << "RemoteOutcome::kPartlyTaken"; return;
    }
    *os << "RemoteOutcome(" << static_cast<int>(outcome) << ")";
}

// The window suites see the toolkit; the core suites, which must not, get the enums alone.
#ifdef TARNEL_TESTS_SEE_WX
#include <wx/colour.h>
#include <wx/gdicmn.h>

// CSS syntax gives "rgb(r, g, b)" for an opaque colour and an rgba form when it has alpha. It is
// converted to UTF-8 for the narrow stream.
inline void PrintTo(const wxColour& colour, std::ostream* os) {
    *os << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

// Position first, then size: a rect at 10, 20 that is 30 wide and 40 high prints "(10, 20) 30 x
// 40".
inline void PrintTo(const wxRect& rect, std::ostream* os) {
    *os << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}
#endif
