// The message of a whole program: a Simple program's command reads only its own type's
// fields, each as the milliseconds of its text.

#include "messages/program_encoder.h"

#include "model/program.h"
#include "support/hex.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodeProgram, ASimpleProgramReadsOnlyItsTypesFields) {
    SimpleProgram simple;
    simple.texts = {"20 s", "1 h", "06:00:00", "18:00:00", "00:15:00", "00:00:30"};
    for (int type : {kTestRunProgram, kPauseProgram, kTimingProgram, kDisableProgram}) {
        SCOPED_TRACE(type);
        simple.type = type;
        SimpleMessageValues values{};
        if (type == kTestRunProgram) values.test_run_ms = 20000;
        if (type == kPauseProgram) values.pause_ms = 3600000;
        if (type == kTimingProgram) values = {0, 0, 6 * 3600000u, 18 * 3600000u, 900000, 30000};
        Message expected;
        ComputeSimpleMessage(expected, type, values);
        EXPECT_EQ(Hex(EncodeProgram(Program(simple))), Hex(expected));
        // Another type's field that is no valid text changes nothing.
        SimpleProgram other = simple;
        (type == kTestRunProgram ? other.texts.pause : other.texts.test_run) = "abc";
        EXPECT_EQ(Hex(EncodeProgram(Program(other))), Hex(expected));
    }
}

}  // namespace
