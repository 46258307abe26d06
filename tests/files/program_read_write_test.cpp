// A program through its file: ReadProgram gives the program and the file's device or why it
// holds none; WriteProgram writes the whole file from the value, read back the same.

#include "files/program_file.h"

#include "messages/program_encoder.h"
#include "support/file_test_support.h"
#include "support/hex.h"
#include "support/program_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An interval for the Advanced round trip below, used twice so that the written file holds two
// intervals.
const TN3Interval kMorning(0x14, "06:00:00", "09:00:00", "00:00:30", "00:15:00");

TEST(ProgramReadWrite, WhatAFileHoldsOrWhyItHoldsNoProgram) {
    struct Case {
        const char* name;
        const char* text;
        ProgramReadResult read;
        ProgramContentResult content;
        const char* device;
    };
    const Case cases[] = {
        {"Simple with defaults", "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n", ProgramReadResult::kRead,
         ProgramContentResult::kProgram, "TN3"},
        {"Advanced, empty", "<Quorvel_9259 version=\"100\" device=\"TN3A\"/>\n", ProgramReadResult::kRead,
         ProgramContentResult::kProgram, "TN3A"},
        {"another root", "<Other device=\"TN3\"/>\n", ProgramReadResult::kRead,
         ProgramContentResult::kNotProgramFile, ""},
        {"not XML", "hello", ProgramReadResult::kNotAnElement, ProgramContentResult::kNotProgramFile, ""},
        {"no device", "<Quorvel_9259 version=\"100\"/>\n", ProgramReadResult::kRead,
         ProgramContentResult::kNoDevice, ""},
        {"unknown device", "<Quorvel_9259 device=\"TN9\"/>\n", ProgramReadResult::kRead,
         ProgramContentResult::kUnknownDevice, "TN9"},
        {"Simple device, Advanced body",
         "<Quorvel_9259 device=\"TN3\"><TarnelFeeder3A/></Quorvel_9259>\n", ProgramReadResult::kRead,
         ProgramContentResult::kInvalidSimpleBody, "TN3"},
        {"Advanced device, Simple body",
         "<Quorvel_9259 device=\"TN3A\"><TarnelFeeder3/></Quorvel_9259>\n", ProgramReadResult::kRead,
         ProgramContentResult::kInvalidAdvancedBody, "TN3A"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("p.qvl");
        WriteWholeFile(path, c.text);
        const ProgramFileContent found = ReadProgram(path);
        EXPECT_EQ(found.read, c.read);
        EXPECT_EQ(found.content, c.content);
        // device_name comes from the root even when the program is refused. TN9 is unknown, and
        // TN3 with an Advanced body is refused, yet both report their name; it is empty for a
        // foreign root or a missing attribute.
        EXPECT_EQ(found.device_name, c.device);
        // Opened is true exactly when content is kProgram, so a file that was read but whose body
        // was refused still counts as not opened.
        EXPECT_EQ(found.Opened(), c.content == ProgramContentResult::kProgram);
        if (found.Opened()) {
            EXPECT_EQ(found.program.GetDeviceName(), c.device);
        }
    }
    // A path with no file gives kNotFound, a read result that none of the cases above produce.
    const ProgramFileContent missing = ReadProgram(dir.File("missing.qvl"));
    EXPECT_EQ(missing.read, ProgramReadResult::kNotFound);
    EXPECT_FALSE(missing.Opened());
}

TEST(ProgramReadWrite, WrittenProgramsReadBackTheSameAndEncodeTheSame) {
    SimpleProgram simple;
    simple.type = kPauseProgram;
    simple.texts.pause = "20 min";  // kept as typed
    // The three programs are a Simple pause program, an Advanced one with two intervals and an
    // empty Advanced one, so both bodies and an empty interval list pass through the file.
    const Program programs[] = {Program(simple), Program(AdvancedProgram{{kMorning, kMorning}}),
                                Program(AdvancedProgram{})};
    TempDir dir;
    for (const Program& program : programs) {
        SCOPED_TRACE(program.GetDeviceName() + " " + std::to_string(program.GetIntervals().size()));
        const std::string path = dir.File("round.qvl");
        // ASSERT ends the test on a failed write, since reading would otherwise find the previous
        // program's file at the same path.
        ASSERT_EQ(WriteProgram(path, program), SaveResult::kSaved);
        const ProgramFileContent read = ReadProgram(path);
        ASSERT_TRUE(read.Opened());
        EXPECT_TRUE(SameProgram(read.program, program));
        // Besides SameProgram, the device bytes must match; comparing them as hex text prints both
        // readably when they differ.
        EXPECT_EQ(Hex(EncodeProgram(read.program)), Hex(EncodeProgram(program)));
    }
    // An empty Advanced program still encodes to a fixed message, unlike the empty Program below,
    // which encodes to nothing.
    EXPECT_EQ(Hex(EncodeProgram(Program(AdvancedProgram{}))), "57 04 90 01 00 01 96");
}

TEST(ProgramReadWrite, NoProgramWritesTheRootAlone) {
    TempDir dir;
    const std::string path = dir.File("empty.qvl");
    ASSERT_EQ(WriteProgram(path, Program()), SaveResult::kSaved);
    // A default Program writes only the root with its version: no device attribute and no body.
    EXPECT_EQ(ReadWholeFile(path), WithLineEnds("<Quorvel_9259 version=\"100\"/>\n\n"));
    EXPECT_TRUE(EncodeProgram(Program()).empty());
}

}  // namespace
