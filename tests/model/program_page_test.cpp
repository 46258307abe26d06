// The printed page's text: the program's name, date and type above every line of its summary.

#include "model/program_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a Simple program of the given type with a 06:00 to 18:00 window; its other texts keep
// SimpleProgram's defaults, which feed for 30 seconds every 15 minutes.
Program SimpleOfType(int type) {
    SimpleProgram simple;
    simple.type = type;
    simple.texts.feed_from = "06:00:00";
    simple.texts.feed_until = "18:00:00";
    return Program(simple);
}

TEST(ProgramPage, NamesTheProgramAndSaysEveryLineOfItsSummary) {
    struct Case {
        const char* name;
        std::string file_name;
        Program program;
        std::vector<std::string> lines;
    };
    // Each expected list is the whole page: the file name, or "Untitled program" when it is empty,
    // then the print line, the type and the summary lines. Twelve hours of feeds every 15 minutes
    // make 48 feeds of 30 seconds, which is 24 minutes; the total is said with "About" because a
    // 49th feed would start exactly at 18:00.
    const Case cases[] = {
        {"simple timing", "feeder.qvl", SimpleOfType(kTimingProgram),
         {"feeder.qvl", "Printed 2026-12-13 15:04", "Simple: Timing",
          "Every day from 06:00 until 18:00: feeds for 30 seconds every 15 minutes. "
          "About 48 feeds and 24 minutes of feeding a day."}},
        {"no file name", "", SimpleOfType(kTestRunProgram),
         {"Untitled program", "Printed 2026-12-13 15:04", "Simple: Test Run", "A test run of 10 seconds."}},
        {"simple pause", "p.qvl", SimpleOfType(kPauseProgram),
         {"p.qvl", "Printed 2026-12-13 15:04", "Simple: Pause", "Pauses feeding for 15 minutes."}},
        {"simple disable", "d.qvl", SimpleOfType(kDisableProgram),
         {"d.qvl", "Printed 2026-12-13 15:04", "Simple: Disable", "Never feeds."}},
        {"advanced: the headline with the week's total, then every day line", "week.qvl",
         Program(AdvancedProgram{{TN3Interval(0x7C, "06:00:00", "09:00:00", "00:00:30", "00:15:00"),
                                  TN3Interval(0x7C, "17:00:00", "19:00:00", "00:00:30", "00:15:00")}}),
         {"week.qvl", "Printed 2026-12-13 15:04", "Advanced",
          "Each week: about 100 feeds, 50 minutes of feeding.",
          "Monday to Friday: 06:00-09:00 and 17:00-19:00, about 20 feeds, 10 minutes each day.",
          "Saturday and Sunday: no feeding."}},
        {"a program that cannot be sent says why", "bad.qvl",
         [] {
             // Feeding for 2 minutes every minute is refused, so the page prints the refusal where
             // the summary would be, while the head lines stay.
             Program p = SimpleOfType(kTimingProgram);
             p.EditSimple().texts.feed_every = "00:01:00";
             p.EditSimple().texts.feed_for = "00:02:00";
             return p;
         }(),
         {"bad.qvl", "Printed 2026-12-13 15:04", "Simple: Timing",
          "This program cannot be sent: Feed for interval must not be longer than feed every interval."}},
        {"no program has no summary lines", "", Program(), {"Untitled program", "Printed 2026-12-13 15:04", "No program"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The print time is passed in as text, so the expected lines do not depend on the clock.
        EXPECT_EQ(ProgramPageLines(c.file_name, "2026-12-13 15:04", c.program), c.lines);
    }
    // The owner's feed estimate joins the summary's first line, as in the window.
    FeedEstimate estimate;
    estimate.rate = 1;
    // cases[4] is the Advanced week: its 50 minutes of feeding are 3000 seconds, or 428.6 a day
    // over seven days, which with a rate of 1 gives the 429 g.
    const std::vector<std::string> lines = ProgramPageLines("week.qvl", "2026-12-13 15:04", cases[4].program, estimate);
    // Stops the test before indexing past a page that has only its head lines.
    ASSERT_GT(lines.size(), kPageHeadLines);
    EXPECT_EQ(lines[kPageHeadLines], "Each week: about 100 feeds, 50 minutes of feeding. About 429 g of feed a day on average.");
}

}  // namespace
