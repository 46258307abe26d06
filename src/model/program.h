#pragma once
// Program: one feeding program as a value. A Simple program (its type and six texts, as typed),
// an Advanced program (its interval list), or no program at all (the empty window). The
// changes a user makes (model/program_change.h) are made to it and taken back from it here.

#include "model/program_change.h"
#include "model/simple_program.h"
#include "model/tn3_interval.h"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The catalog's devices of the two modes: the "device" of a program file.
constexpr const char* kSimpleDeviceName = "TN3";
constexpr const char* kAdvancedDeviceName = "TN3A";

// A Simple program: the type chosen and the six fields as typed. A new one is a Timing
// program with the texts a new editor shows.
struct SimpleProgram {
    int type = kTimingProgram;
    SimpleProgramTexts texts{"00:00:10", "00:15:00", "00:00:00", "00:00:00", "00:15:00", "00:00:30"};
};

// An Advanced program: its intervals in list order, which fixes their colours, which one a
// click finds first and the order of their records in the message.
struct AdvancedProgram {
    std::vector<TN3Interval> intervals;
};

// Any one change a user can make to a program.
using ProgramChange = std::variant<SimpleFieldChange, SimpleTypeChange, IntervalChange>;

// "Change Feed Every", "Add Interval"...: the change's name for the Edit menu.
std::string ChangeName(const ProgramChange& change);

class Program {
public:
    enum class Mode { kNone, kSimple, kAdvanced };

    // No program: what the window holds before New or Open.
    Program() = default;
    explicit Program(SimpleProgram simple) : value(std::move(simple)) {}
    explicit Program(AdvancedProgram advanced) : value(std::move(advanced)) {}

    Mode GetMode() const;
    bool IsSimple() const { return GetMode() == Mode::kSimple; }
    bool IsAdvanced() const { return GetMode() == Mode::kAdvanced; }

    // The parts of each mode; asking a program for the part of another mode is a fault of the
    // caller and gets an empty part of that mode.
    const SimpleProgram& GetSimple() const;
    const std::vector<TN3Interval>& GetIntervals() const;
    // The parts to set up outside the history (a program being built or loaded); a program of
    // another mode becomes a new one of the part's mode first.
    SimpleProgram& EditSimple();
    std::vector<TN3Interval>& EditIntervals();

    // The catalog's device of the program's mode: "TN3" (Simple), "TN3A" (Advanced), or empty
    // for no program.
    std::string GetDeviceName() const;

    // Whether "USB Program" may send the program: false with the first failing check's
    // message in *error (when not null). A Simple program's six texts are checked, whatever
    // its type. An Advanced program is sent as it stands, so it always passes; no program
    // never does (with no message).
    bool Validate(std::string* error) const;

    // Makes change in the program, or takes it back. The program must be as the change found
    // it (Apply) or left it (Revert); a change of the other mode's part changes nothing.
    // Returns the list position an interval change concerns now (kept within the list, 0 when
    // it is empty), 0 for Simple changes.
    std::size_t Apply(const ProgramChange& change);
    std::size_t Revert(const ProgramChange& change);

private:
    std::size_t Step(const ProgramChange& change, bool made);

    std::variant<std::monostate, SimpleProgram, AdvancedProgram> value;
};

// Whether a pass writing program sets the remote's clock: always for an Advanced program, whose
// intervals fall on days and times of the week; for a Simple program only of the Timing type,
// the one type whose feeding follows the time of day. No program sets nothing.
bool ProgramSetsClock(const Program& program);

// Whether a and b are the same program: the same mode, type and texts, or the same intervals
// (SameInterval, in order).
bool SameProgram(const Program& a, const Program& b);
