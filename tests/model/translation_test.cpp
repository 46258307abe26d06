// Texts for people: FormatText's placeholders, and the core's sentences and refusals coming out
// through the translation the program sets.

#include "model/translation.h"

#include "model/interval_input.h"
#include "model/program_summary.h"

#include <gtest/gtest.h>

#include <string>

// FormatText fills %s in order and %n$s with the n-th argument, counting from 1, and turns %% into
// %. A placeholder it cannot fill stays as written: an argument past the end, number 0, or a
// conversion other than s.
TEST(FormatText, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    struct Case {
        const char* name;
        const char* format;
        std::initializer_list<std::string_view> args;
        const char* text;
    };
    const Case cases[] = {
        {"in order", "%s of %s", {"3", "5"}, "3 of 5"},
        {"numbered, reordered", "%2$s %1$s", {"a", "b"}, "b a"},
        {"numbered twice", "%1$s-%1$s", {"x"}, "x-x"},
        {"percent sign", "100%% of %s", {"it"}, "100% of it"},
        {"percent at the end", "50%", {}, "50%"},
        {"missing argument", "%s and %s", {"a"}, "a and %s"},
        {"number beyond the arguments", "%3$s %1$s", {"a", "b"}, "%3$s a"},
        {"number 0", "%0$s", {"a"}, "%0$s"},
        {"unknown conversion", "%d items, %s", {"a"}, "%d items, a"},
        {"numbered of another kind", "%1$d", {"a"}, "%1$d"},
        {"no placeholders", "Never feeds.", {"a"}, "Never feeds."},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.text) << c.name;
}

namespace {

// A language that shows where its texts came from: each text in brackets, a counted text with
// the count it was asked for.
std::string Bracketed(const char* english) { return std::string("[") + english + "]"; }
// The count goes into the result, so an expected text shows which count each TrPlural call passed.
// Singular is chosen only at 1.
std::string Counted(const char* singular, const char* plural, unsigned long count) {
    return "{" + std::to_string(count) + ":" + (count == 1 ? singular : plural) + "}";
}
const Translation kBracketed{Bracketed, Counted};

class InstalledTranslation : public ::testing::Test {
protected:
    // The bracketed language is installed before each test and removed afterwards, so other suites
    // see plain English.
    void SetUp() override { SetTranslation(&kBracketed); }
    void TearDown() override { SetTranslation(nullptr); }
};

// Only the type and the pause text are set; the summary and its refusal come from that text alone.
Program Pause(const std::string& duration) {
    SimpleProgram pause;
    pause.type = kPauseProgram;
    pause.texts.pause = duration;
    return Program(pause);
}

}  // namespace

TEST_F(InstalledTranslation, CoreTextsComeOutThroughIt) {
    // Both duration texts are under a minute, below the frequency floor named in the refusal.
    IntervalTexts short_frequency{"06:00:00", "18:00:00", "00:00:59", "00:00:30"};
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // "{2:2 hours}" inside the brackets shows that the summary asked for a counted text with count
    // 2 and then put it into the translated sentence. Refusals nest the translated reason inside
    // the translated outer sentence.
    const Case cases[] = {
        {"plural, one", TrPlural("%s feed", "%s feeds", 1), "{1:%s feed}"},
        {"plural, many", TrPlural("%s feed", "%s feeds", 48), "{48:%s feeds}"},
        {"summary sentence", SummaryText(SummarizeProgram(Pause("02:00:30"))),
         "[Pauses feeding for {2:2 hours} {30:30 seconds}.]"},
        {"refusal in a summary", SummaryText(SummarizeProgram(Pause("x"))),
         "[This program cannot be sent: [Invalid pause duration.]]"},
        {"refusal of a field", ReadIntervalField(short_frequency, IntervalField::kFrequency).refusal,
         "[Invalid frequency time: [the frequency must be at least 00:01:00.]]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(Translation, EnglishWithoutOne) {
    // The translation is cleared first, so this test holds whatever ran before it.
    SetTranslation(nullptr);
    EXPECT_EQ(Tr("Never feeds."), "Never feeds.");
    EXPECT_EQ(TrPlural("%s feed", "%s feeds", 1), "%s feed");
    EXPECT_EQ(TrPlural("%s feed", "%s feeds", 0), "%s feeds");
}
