// The program as a value: its modes, validation, and every kind of change made and taken back.

#include "model/program.h"

#include "support/program_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two fixed intervals that the change cases add, modify and delete.
const TN3Interval kMorning(0x14, "06:00:00", "09:00:00", "00:00:30", "00:15:00");
const TN3Interval kEvening(0x80, "18:00:00", "21:00:00", "00:01:00", "01:00:00");

TEST(Program, ModesDeviceNamesAndValidation) {
    struct Case {
        const char* name;
        Program program;
        Program::Mode mode;
        const char* device;
        bool valid;
        const char* error;
    };
    // Only feed_every is unreadable here, so the expected message is that field's own refusal,
    // even though the program built from it is a Pause.
    SimpleProgram refused;
    refused.texts.feed_every = "abc";
    // With no program, GetMode is kNone, the device name is empty and Validate fails without
    // writing an error. A Simple program reports TN3 and an Advanced one reports TN3A.
    const Case cases[] = {
        {"no program", Program(), Program::Mode::kNone, "", false, ""},
        {"a new Simple program", Program(SimpleProgram{}), Program::Mode::kSimple, "TN3", true, ""},
        // Every field is checked, whatever the type: the first refusal is the message.
        {"a refused field of another type", Program(SimpleProgram{kPauseProgram, refused.texts}),
         Program::Mode::kSimple, "TN3", false, "Invalid feed every interval."},
        {"an Advanced program", Program(AdvancedProgram{{kMorning}}), Program::Mode::kAdvanced, "TN3A", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.program.GetMode(), c.mode);
        EXPECT_EQ(c.program.GetDeviceName(), c.device);
        std::string error;
        EXPECT_EQ(c.program.Validate(&error), c.valid);
        EXPECT_EQ(error, c.error);
    }
    // Default texts in field order: test run 10 s, pause 15 minutes, from and until midnight,
    // every 15 minutes, for 30 seconds; the default type is Timing.
    ExpectTexts(SimpleProgram{}.texts, {"00:00:10", "00:15:00", "00:00:00", "00:00:00", "00:15:00", "00:00:30"});
    EXPECT_EQ(SimpleProgram{}.type, kTimingProgram);
}

TEST(Program, EveryChangeMadeAndTakenBackRestoresTheProgram) {
    struct Case {
        const char* name;
        Program start;
        ProgramChange change;
        const char* menu_name;
    };
    const SimpleProgram simple;
    const Case cases[] = {
        {"a field", Program(simple), SimpleFieldChange{SimpleField::kFeedEvery, "00:15:00", "00:33:00"},
         "Change Feed Every"},
        {"the type", Program(simple), SimpleTypeChange{kTimingProgram, kDisableProgram}, "Change Program Type"},
        {"an interval added", Program(AdvancedProgram{{kMorning}}),
         IntervalChange{IntervalEdit::kAdd, 1, kEvening, kEvening}, "Add Interval"},
        {"an interval modified", Program(AdvancedProgram{{kMorning, kEvening}}),
         IntervalChange{IntervalEdit::kModify, 1, kEvening, kMorning}, "Modify Interval"},
        {"an interval deleted", Program(AdvancedProgram{{kMorning, kEvening}}),
         IntervalChange{IntervalEdit::kDelete, 0, kMorning, kMorning}, "Delete Interval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeName(c.change), c.menu_name);
        // Apply must alter the program and Revert must give back the start. Applying again must
        // then reproduce the first result, so that a change can be undone and redone.
        Program program = c.start;
        program.Apply(c.change);
        EXPECT_FALSE(SameProgram(program, c.start)) << "the change changed nothing";
        // Keeps the once-changed program for the redo comparison.
        Program again = program;
        program.Revert(c.change);
        EXPECT_TRUE(SameProgram(program, c.start));
        program.Apply(c.change);
        EXPECT_TRUE(SameProgram(program, again));
    }
}

// A change meant for the other mode is ignored. Adding an interval leaves a Simple program as new,
// and a type change or a reverted field change leaves an Advanced program's intervals as they
// were. A Program with no mode has no intervals.
TEST(Program, AChangeOfTheOtherModeChangesNothing) {
    Program simple{SimpleProgram{}};
    simple.Apply(IntervalChange{IntervalEdit::kAdd, 0, kMorning, kMorning});
    EXPECT_TRUE(SameProgram(simple, Program(SimpleProgram{})));
    Program advanced{AdvancedProgram{{kMorning}}};
    advanced.Apply(SimpleTypeChange{kTimingProgram, kPauseProgram});
    advanced.Revert(SimpleFieldChange{SimpleField::kPause, "1", "2"});
    EXPECT_EQ(Describe(advanced.GetIntervals()), std::vector<std::string>{Describe(kMorning)});
    EXPECT_TRUE(Program().GetIntervals().empty());
}

}  // namespace
