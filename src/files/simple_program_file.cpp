/*
 * Writes and reads the body of a Simple program. The body is a "TarnelFeeder3" element with a
 * program type, an "options" child holding the test-run and pause texts, and a "FeedInterval"
 * child holding the feeding window. Reading works on copies and commits type and texts only when
 * every child of root and of each body is accepted, so a rejected body changes neither.
 */
#include "files/simple_program_file.h"

#include "model/time_text.h"
#include "xml/xml_tag.h"

namespace {
const char* const kBodyName = "TarnelFeeder3";
const char* const kOptionsName = "options";
const char* const kIntervalName = "FeedInterval";
const char* const kTypeAttribute = "program_type";

// The day masks of the feeding window are written for completeness; the Simple program
// always feeds on every day, so reading ignores them.
const int kEveryDay = day_bits::kEveryDay;

// Both attributes must be present before either text is stored.
bool ReadOptions(const XML_Tag& options, SimpleProgramTexts& texts) {
    std::string test_run, pause;
    if (!options.GetAttributeData("TestRunTime", test_run) ||
        !options.GetAttributeData("PauseTime", pause))
        return false;
    texts.test_run = test_run;
    texts.pause = pause;
    return true;
}

// A body without the attribute leaves type alone; a value other than the single digits the
// writer produces is refused.
bool ReadProgramType(const XML_Tag& body, int& type) {
    std::string text;
    if (!body.GetAttributeData(kTypeAttribute, text)) return true;
    // Only one character from '0' + kTestRunProgram to '0' + kDisableProgram is accepted; "10" or
    // an empty value fails on its length alone.
    if (text.size() != 1 || text[0] < '0' + kTestRunProgram || text[0] > '0' + kDisableProgram)
        return false;
    // The digit's offset from '0' is the type, so "3" gives 3.
    type = text[0] - '0';
    return true;
}

bool ReadFeedInterval(const XML_Tag& interval, SimpleProgramTexts& texts) {
    std::string start, end, on, off;
    if (!interval.GetAttributeData("start_time", start) ||
        !interval.GetAttributeData("end_time", end) ||
        !interval.GetAttributeData("on_time", on) || !interval.GetAttributeData("off_time", off))
        return false;
    // Only the four times are copied, each as text with no check of its form; start_day and
    // end_day are not read.
    texts.feed_from = start;
    texts.feed_until = end;
    texts.feed_for = on;
    texts.feed_every = off;
    return true;
}
}  // namespace

void WriteSimpleProgramBody(XML_Tag& root, const std::string& device_name, int program_type,
                            const SimpleProgramTexts& texts) {
    root.AddAttribute("device", device_name);
    XML_Tag& body = root.NewChild(kBodyName);
    // The type is written as a number, and ReadProgramType reads it back only as a single digit
    // within the accepted range.
    body.AddAttribute(kTypeAttribute, program_type);
    XML_Tag& options = body.NewChild(kOptionsName);
    options.AddAttribute("TestRunTime", texts.test_run);
    options.AddAttribute("PauseTime", texts.pause);
    XML_Tag& interval = body.NewChild(kIntervalName);
    // start_day and end_day always get day_bits::kEveryDay, whatever the program holds.
    interval.AddAttribute("start_day", kEveryDay);
    interval.AddAttribute("start_time", texts.feed_from);
    interval.AddAttribute("end_day", kEveryDay);
    interval.AddAttribute("end_time", texts.feed_until);
    interval.AddAttribute("on_time", texts.feed_for);
    interval.AddAttribute("off_time", texts.feed_every);
}

bool ReadSimpleProgramBody(const XML_Tag& root, int& program_type, SimpleProgramTexts& texts) {
    // Starting from the caller's texts means fields that no child sets keep their incoming values.
    SimpleProgramTexts read = texts;
    // A body without program_type, or a root with no body at all, yields kTimingProgram.
    int read_type = kTimingProgram;
    // Every child of root must be a body; several bodies are read in order, so a later body's
    // values overwrite an earlier one's.
    for (const XML_Tag& body : root.children) {
        if (body.tag != kBodyName) return false;
        if (!ReadProgramType(body, read_type)) return false;
        // A body may hold options and intervals in any order and number; the last one of each kind
        // wins.
        for (const XML_Tag& element : body.children) {
            if (element.tag == kOptionsName) {
                if (!ReadOptions(element, read)) return false;
            } else if (element.tag == kIntervalName) {
                if (!ReadFeedInterval(element, read)) return false;
            } else {
                return false;
            }
        }
    }
    program_type = read_type;
    texts = read;
    return true;
}
