/*
 * Checks how a Simple program's texts are read and judged. DurationMs turns a duration text into
 * milliseconds and returns 0 for refused text. ValidateSimpleProgram returns the first refusal in
 * field order and writes it through an optional error pointer. SimpleFieldError judges one field
 * at a time. The validation test walks kSimpleFields in order and requires the first non-empty
 * SimpleFieldError to equal the whole-program message, so the two paths cannot disagree about
 * which refusal comes first.
 */
#include "model/simple_program.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The editor's texts at start: a valid Timing program.
SimpleProgramTexts Initial() {
    // Fields in order: test run, pause, feed from, feed until, feed every, feed for. The
    // positional case texts rely on this order.
    return {"00:00:10", "00:15:00", "00:00:00", "00:00:00", "00:15:00", "00:00:30"};
}

std::string Describe(const SimpleProgramTexts& t) {
    return "test run '" + t.test_run + "', pause '" + t.pause + "', from '" + t.feed_from +
           "' until '" + t.feed_until + "', every '" + t.feed_every + "' for '" + t.feed_for + "'";
}

}  // namespace

// Refused text gives 0, the same as a real zero. 1.5 h is 5400000 ms. 71583:0 is 71583 minutes, or
// 4294980000 ms, which is past the 32-bit range. 4294967.295 s is the exact top of that range.
TEST(SimpleProgram, DurationMs) {
    const struct {
        const char* text;
        std::uint32_t ms;
    } cases[] = {{"00:00:10", 10000}, {"10 s", 10000},   {"1.5 h", 5400000},
                 {"abc", 0},          {"", 0},           {"-5 s", 0},
                 {"08:00:00 PM", 0},  {"71583:0", 0},    {"4294967.295 s", 4294967295u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(DurationMs(c.text), c.ms);
    }
}

TEST(SimpleProgram, ValidationReportsTheFirstFailingCheck) {
    struct Case {
        const char* name;
        SimpleProgramTexts texts;
        const char* message;  // null when valid
    };
    // Starts from the valid Initial texts and replaces one field through a member pointer, so each
    // case tests a single refusal.
    auto with = [](std::string SimpleProgramTexts::*field, const char* text) {
        SimpleProgramTexts t = Initial();
        t.*field = text;
        return t;
    };
    using T = SimpleProgramTexts;
    // Limits shown by the cases: a test run or a pause may reach 16777215 ms, which is
    // 04:39:37.215. 24:00:00 or 1 d is the latest from or until. Feed for may equal feed every but
    // may not exceed it by even a millisecond.
    const Case cases[] = {
        {"initial texts", Initial(), nullptr},
        {"test run invalid", with(&T::test_run, "abc"), "Invalid test run duration."},
        {"test run 9.999 s", with(&T::test_run, "9.999 s"),
         "Test run duration must be at least 10 seconds."},
        {"test run 5 s", with(&T::test_run, "5 s"),
         "Test run duration must be at least 10 seconds."},
        {"test run 10 s", with(&T::test_run, "10 s"), nullptr},
        {"test run 16777215 ms", with(&T::test_run, "16777.215 s"), nullptr},
        {"test run 16777216 ms", with(&T::test_run, "16777.216 s"),
         "Test run duration is too long."},
        {"pause invalid", with(&T::pause, "abc"), "Invalid pause duration."},
        {"pause 0", with(&T::pause, "0 s"), nullptr},
        {"pause 16777215 ms", with(&T::pause, "04:39:37.215"), nullptr},
        {"pause 16777216 ms", with(&T::pause, "04:39:37.216"), "Pause duration is too long."},
        {"feed from invalid", with(&T::feed_from, "8 o'clock"), "Invalid feed from time."},
        {"feed from 24:00:00", with(&T::feed_from, "24:00:00"), nullptr},
        {"feed from 24:00:00.001", with(&T::feed_from, "24:00:00.001"), "Invalid feed from time."},
        {"feed from 24:00:01", with(&T::feed_from, "24:00:01"), "Invalid feed from time."},
        {"feed from 1 day", with(&T::feed_from, "1 d"), nullptr},
        {"feed from 2 days", with(&T::feed_from, "2 days"), "Invalid feed from time."},
        {"feed until invalid", with(&T::feed_until, "18:00:00 PM"), "Invalid feed until time."},
        {"feed until 24:00:00", with(&T::feed_until, "24:00:00"), nullptr},
        {"feed until 24:00:01", with(&T::feed_until, "24:00:01"), "Invalid feed until time."},
        {"feed every invalid", with(&T::feed_every, "often"), "Invalid feed every interval."},
        {"feed every 59 s", with(&T::feed_every, "59 s"),
         "Feed every interval must be at least 1 minute."},
        {"feed every 1 m", with(&T::feed_every, "1 m"), nullptr},
        {"feed for invalid", with(&T::feed_for, "1:2:3:4"), "Invalid feed for interval."},
        {"feed for 9 s", with(&T::feed_for, "9 s"),
         "Feed for interval must be at least 10 seconds."},
        {"feed for 10 s", with(&T::feed_for, "10 s"), nullptr},
        {"feed for equal to every", with(&T::feed_for, "15 min"), nullptr},
        {"feed for longer than every", with(&T::feed_for, "00:15:00.001"),
         "Feed for interval must not be longer than feed every interval."},
        {"every 1 m, for 2 m",
         {"00:00:10", "00:15:00", "00:00:00", "00:00:00", "1 m", "2 m"},
         "Feed for interval must not be longer than feed every interval."},
        // Order: each field's checks come before the next field's.
        {"all invalid", {"x", "x", "x", "x", "x", "x"}, "Invalid test run duration."},
        {"short test run before invalid pause", {"5 s", "x", "x", "x", "x", "x"},
         "Test run duration must be at least 10 seconds."},
        {"long test run before invalid pause", {"5 h", "x", "x", "x", "x", "x"},
         "Test run duration is too long."},
        {"long pause before invalid feed from", {"10 s", "5 h", "x", "x", "x", "x"},
         "Pause duration is too long."},
        {"late feed from before invalid until", {"10 s", "0 s", "25:00:00", "x", "x", "x"},
         "Invalid feed from time."},
        {"late until before invalid every", {"10 s", "0 s", "0 s", "25:00:00", "x", "x"},
         "Invalid feed until time."},
        {"short every before invalid for", {"10 s", "0 s", "0 s", "0 s", "59 s", "x"},
         "Feed every interval must be at least 1 minute."},
        {"short for before longer than every", {"10 s", "0 s", "0 s", "0 s", "1 m", "9 s"},
         "Feed for interval must be at least 10 seconds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + Describe(c.texts));
        // Seeded with a marker so that a valid program can be seen to leave the error string
        // unwritten.
        std::string error = "untouched";
        const bool valid = ValidateSimpleProgram(c.texts, &error);
        EXPECT_EQ(valid, c.message == nullptr);
        EXPECT_EQ(error, c.message == nullptr ? "untouched" : c.message);
        // A null error pointer must give the same verdict, with no message.
        EXPECT_EQ(ValidateSimpleProgram(c.texts, nullptr), valid);
        // The refusal is the first refused field's own.
        std::string first_field_error;
        // Keeps the first non-empty SimpleFieldError in field order. It must equal
        // ValidateSimpleProgram's message, so both paths agree on which refusal comes first.
        for (SimpleField field : kSimpleFields) {
            first_field_error = SimpleFieldError(c.texts, field);
            if (!first_field_error.empty()) break;
        }
        EXPECT_EQ(first_field_error, c.message == nullptr ? "" : c.message);
    }
}

// SimpleFieldError judges one field at a time. Feed for is still compared with a readable but too
// short feed every of 59 s. It is not refused when feed every cannot be read at all.
TEST(SimpleProgram, EachFieldIsRefusedOnlyForItsOwnText) {
    struct Case {
        const char* name;
        SimpleProgramTexts texts;
        std::array<const char*, 6> errors;  // per field, in validation order; "" when taken
    };
    const Case cases[] = {
        {"all unreadable",
         {"x", "x", "x", "x", "x", "x"},
         {"Invalid test run duration.", "Invalid pause duration.", "Invalid feed from time.",
          "Invalid feed until time.", "Invalid feed every interval.", "Invalid feed for interval."}},
        {"all out of range",
         {"5 h", "5 h", "25 h", "24:00:01", "59 s", "9 s"},
         {"Test run duration is too long.", "Pause duration is too long.",
          "Invalid feed from time.", "Invalid feed until time.",
          "Feed every interval must be at least 1 minute.",
          "Feed for interval must be at least 10 seconds."}},
        {"for longer than a short every",
         {"10 s", "0 s", "0 s", "0 s", "59 s", "2 m"},
         {"", "", "", "", "Feed every interval must be at least 1 minute.",
          "Feed for interval must not be longer than feed every interval."}},
        {"for measured against an unreadable every", {"10 s", "0 s", "0 s", "0 s", "x", "2 m"},
         {"", "", "", "", "Invalid feed every interval.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + Describe(c.texts));
        // Checks each of the six fields, in kSimpleFields order, against its expected message.
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(SimpleFieldError(c.texts, kSimpleFields[i]), c.errors[i]);
        }
    }
}
