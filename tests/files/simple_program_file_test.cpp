// The Simple body of program files: what is written and what reading accepts.

#include "files/simple_program_file.h"

#include "support/file_test_support.h"
#include "support/program_values.h"
#include "xml/xml_tag.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Collects a tag's attributes as name and value pairs in stored order, so the comparisons below
// check the order and would show a duplicate.
Attributes AttributesOf(const XML_Tag& tag) {
    Attributes result;
    for (const XML_Attrib& a : tag.attributes) result.emplace_back(a.name, a.data);
    return result;
}

// The texts a fresh editor shows.
SimpleProgramTexts InitialTexts() {
    // Every reading test starts from these texts, so a field the reader leaves alone still holds
    // them afterwards.
    SimpleProgramTexts t;
    t.test_run = "00:00:10";
    t.pause = "00:15:00";
    t.feed_from = "00:00:00";
    t.feed_until = "00:00:00";
    t.feed_every = "00:15:00";
    t.feed_for = "00:00:30";
    return t;
}

// Every value differs from InitialTexts, so a field the reader never sets keeps its initial value
// and fails ExpectTexts.
SimpleProgramTexts DistinctTexts() {
    SimpleProgramTexts t;
    t.test_run = "00:00:20";
    t.pause = "01:00:00";
    t.feed_from = "06:00:00";
    t.feed_until = "18:00:00";
    t.feed_every = "00:30:00";
    t.feed_for = "00:00:45";
    return t;
}

TEST(SimpleProgramFile, WritesTheInitialTextsInTheFileOrder) {
    XML_Tag root("Quorvel_9259");
    root.AddAttribute("version", "100");
    // Writing appends the device attribute after the root's existing version and adds one
    // TarnelFeeder3 body; kTimingProgram is written as program_type 2.
    WriteSimpleProgramBody(root, "TN3", kTimingProgram, InitialTexts());

    EXPECT_EQ(AttributesOf(root), (Attributes{{"version", "100"}, {"device", "TN3"}}));
    ASSERT_EQ(root.children.size(), 1u);
    const XML_Tag& body = root.children[0];
    EXPECT_EQ(body.tag, "TarnelFeeder3");
    EXPECT_EQ(AttributesOf(body), (Attributes{{"program_type", "2"}}));
    ASSERT_EQ(body.children.size(), 2u);
    EXPECT_EQ(body.children[0].tag, "options");
    EXPECT_EQ(AttributesOf(body.children[0]),
              (Attributes{{"TestRunTime", "00:00:10"}, {"PauseTime", "00:15:00"}}));
    EXPECT_EQ(body.children[1].tag, "FeedInterval");
    // The feed texts map as feed_from to start_time, feed_until to end_time, feed_for to on_time
    // and feed_every to off_time, and both day attributes are written as the fixed 254.
    EXPECT_EQ(AttributesOf(body.children[1]), (Attributes{{"start_day", "254"},
                                                          {"start_time", "00:00:00"},
                                                          {"end_day", "254"},
                                                          {"end_time", "00:00:00"},
                                                          {"on_time", "00:00:30"},
                                                          {"off_time", "00:15:00"}}));
    for (const XML_Tag& child : body.children) EXPECT_TRUE(child.children.empty()) << child.tag;
}

TEST(SimpleProgramFile, WrittenTypeAndTextsReadBackIntoTheRightFields) {
    // Every field distinct, so a swapped pair (on/off, from/until) shows.
    for (int type : {kTestRunProgram, kPauseProgram, kTimingProgram, kDisableProgram}) {
        SCOPED_TRACE(type);
        XML_Tag root("Quorvel_9259");
        WriteSimpleProgramBody(root, "TN3", type, DistinctTexts());
        // The body goes through the file's text and back through CompleteXml, so the check covers
        // what a saved file holds, not only the tag tree.
        const std::string text = XmlText(root);
        // read_type starts at -1 and the texts at InitialTexts, values the writer never uses here,
        // so each one must be set by reading.
        int read_type = -1;
        SimpleProgramTexts read = InitialTexts();
        ASSERT_TRUE(ReadSimpleProgramBody(CompleteXml(text), read_type, read)) << text;
        EXPECT_EQ(read_type, type);
        ExpectTexts(read, DistinctTexts());
    }
}

// Without any program_type the type becomes kTimingProgram, overwriting the kPauseProgram set
// before the call. With several bodies, the last one that carries the attribute decides, and a
// later body without it changes nothing.
TEST(SimpleProgramFile, ProgramTypeOfFilesWithoutItOrWithSeveralBodies) {
    struct Case { const char* name; const char* file; int type; };
    const Case cases[] = {
        {"no body", "<Quorvel_9259 device=\"TN3\"/>", kTimingProgram},
        {"a body without the type",
         "<Quorvel_9259><TarnelFeeder3><options TestRunTime=\"1\" PauseTime=\"2\"/>"
         "</TarnelFeeder3></Quorvel_9259>",
         kTimingProgram},
        {"the last body with a type wins",
         "<Quorvel_9259><TarnelFeeder3 program_type=\"0\"/><TarnelFeeder3 program_type=\"3\"/>"
         "<TarnelFeeder3/></Quorvel_9259>",
         kDisableProgram},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int type = kPauseProgram;
        SimpleProgramTexts read = InitialTexts();
        EXPECT_TRUE(ReadSimpleProgramBody(CompleteXml(c.file), type, read));
        EXPECT_EQ(type, c.type);
    }
}

// The texts are carried without any check: a word, an empty string and non-ASCII bytes come back
// exactly as given. The tag tree is read directly, with no text step in between.
TEST(SimpleProgramFile, TextsAreCarriedUnchecked) {
    SimpleProgramTexts odd = DistinctTexts();
    odd.test_run = "abc";
    odd.pause = "";
    odd.feed_every = "5 s \xc3\xa4";
    XML_Tag root("Quorvel_9259");
    WriteSimpleProgramBody(root, "TN3", kTimingProgram, odd);
    int type = -1;
    SimpleProgramTexts read = InitialTexts();
    ASSERT_TRUE(ReadSimpleProgramBody(root, type, read));
    ExpectTexts(read, odd);
}

TEST(SimpleProgramFile, AcceptedBodies) {
    struct Case {
        const char* name;
        const char* file;
        SimpleProgramTexts expected;
    };
    // later holds the second body's values, because with repeated bodies every field takes the
    // value from the later element.
    SimpleProgramTexts later = InitialTexts();
    later.test_run = "00:00:30";
    later.pause = "00:00:40";
    later.feed_from = "02:00:00";
    later.feed_until = "03:00:00";
    later.feed_for = "00:00:50";
    later.feed_every = "00:05:00";
    // Only the two options texts change; the feed texts stay at InitialTexts because that file has
    // no FeedInterval.
    SimpleProgramTexts options_only = InitialTexts();
    options_only.test_run = "00:00:11";
    options_only.pause = "00:00:12";
    // Only the four feed texts change; the options texts stay at their initial values.
    SimpleProgramTexts shuffled = InitialTexts();
    shuffled.feed_from = "01:00:00";
    shuffled.feed_until = "02:00:00";
    shuffled.feed_for = "00:00:40";
    shuffled.feed_every = "00:20:00";

    // In the last case start_time appears twice and the first value, 01:00:00, is the one read;
    // start_day="x" and colour are ignored.
    const Case cases[] = {
        {"no body keeps the initial texts", "<Quorvel_9259 version=\"100\" device=\"TN3\"/>",
         InitialTexts()},
        {"empty body keeps the initial texts",
         "<Quorvel_9259 device=\"TN3\"><TarnelFeeder3/></Quorvel_9259>", InitialTexts()},
        {"repeats: the later element wins",
         "<Quorvel_9259 device=\"TN3\">"
         "<TarnelFeeder3><options TestRunTime=\"00:00:20\" PauseTime=\"00:00:21\"/>"
         "<FeedInterval start_time=\"01:00:00\" end_time=\"01:30:00\" on_time=\"00:00:15\""
         " off_time=\"00:02:00\"/></TarnelFeeder3>"
         "<TarnelFeeder3><options TestRunTime=\"00:00:30\" PauseTime=\"00:00:40\"/>"
         "<FeedInterval start_time=\"02:00:00\" end_time=\"03:00:00\" on_time=\"00:00:50\""
         " off_time=\"00:05:00\"/></TarnelFeeder3></Quorvel_9259>",
         later},
        {"one element sets only its own fields",
         "<Quorvel_9259 device=\"TN3\"><TarnelFeeder3>"
         "<options PauseTime=\"00:00:12\" TestRunTime=\"00:00:11\"/></TarnelFeeder3></Quorvel_9259>",
         options_only},
        {"attribute order, day masks and extra attributes do not matter",
         "<Quorvel_9259 device=\"TN3\"><TarnelFeeder3>"
         "<FeedInterval off_time=\"00:20:00\" colour=\"red\" on_time=\"00:00:40\" start_day=\"x\""
         " end_time=\"02:00:00\" start_time=\"01:00:00\" start_time=\"09:00:00\"/>"
         "</TarnelFeeder3></Quorvel_9259>",
         shuffled},
    };
    // Only the texts are checked here; what the reader does with the type is covered by the tests
    // above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int type = -1;
        SimpleProgramTexts read = InitialTexts();
        EXPECT_TRUE(ReadSimpleProgramBody(CompleteXml(c.file), type, read));
        ExpectTexts(read, c.expected);
    }
}

TEST(SimpleProgramFile, RejectedBodiesLeaveTheTextsAlone) {
    struct Case {
        const char* name;
        const char* file;
    };
    // Names of elements and attributes must match in case. Any child of the body other than
    // options or FeedInterval refuses the file, as do a foreign element before the body, a missing
    // required attribute, and a program_type other than the plain number the writer uses (leading
    // zero, padding, a word, 4 or -1).
    const Case cases[] = {
        {"advanced body",
         "<Quorvel_9259 device=\"TN3\"><TarnelFeeder3A><FeedInterval days=\"254\" start=\"00:00:00\""
         " stop=\"01:00:00\" on=\"00:00:10\" off=\"00:01:00\"/></TarnelFeeder3A></Quorvel_9259>"},
        {"empty advanced body", "<Quorvel_9259 device=\"TN3\"><TarnelFeeder3A/></Quorvel_9259>"},
        {"body name in another case", "<Quorvel_9259><tarnelfeeder3/></Quorvel_9259>"},
        {"unknown child of the body",
         "<Quorvel_9259><TarnelFeeder3><options TestRunTime=\"00:00:20\" PauseTime=\"00:00:20\"/>"
         "<extra/></TarnelFeeder3></Quorvel_9259>"},
        {"a good body after a foreign one",
         "<Quorvel_9259><Other/><TarnelFeeder3><options TestRunTime=\"00:00:20\""
         " PauseTime=\"00:00:20\"/></TarnelFeeder3></Quorvel_9259>"},
        {"options without PauseTime",
         "<Quorvel_9259><TarnelFeeder3><options TestRunTime=\"00:00:20\"/></TarnelFeeder3>"
         "</Quorvel_9259>"},
        {"options without TestRunTime",
         "<Quorvel_9259><TarnelFeeder3><options PauseTime=\"00:00:20\"/></TarnelFeeder3>"
         "</Quorvel_9259>"},
        {"FeedInterval without off_time",
         "<Quorvel_9259><TarnelFeeder3><FeedInterval start_time=\"01:00:00\" end_time=\"02:00:00\""
         " on_time=\"00:00:20\"/></TarnelFeeder3></Quorvel_9259>"},
        {"FeedInterval without start_time, after a good options",
         "<Quorvel_9259><TarnelFeeder3><options TestRunTime=\"00:00:20\" PauseTime=\"00:00:20\"/>"
         "<FeedInterval end_time=\"02:00:00\" on_time=\"00:00:20\" off_time=\"00:01:00\"/>"
         "</TarnelFeeder3></Quorvel_9259>"},
        {"attribute name in another case",
         "<Quorvel_9259><TarnelFeeder3><options testruntime=\"00:00:20\" PauseTime=\"00:00:20\"/>"
         "</TarnelFeeder3></Quorvel_9259>"},
        {"program type 4", "<Quorvel_9259><TarnelFeeder3 program_type=\"4\"/></Quorvel_9259>"},
        {"program type -1", "<Quorvel_9259><TarnelFeeder3 program_type=\"-1\"/></Quorvel_9259>"},
        {"program type empty", "<Quorvel_9259><TarnelFeeder3 program_type=\"\"/></Quorvel_9259>"},
        {"program type with padding",
         "<Quorvel_9259><TarnelFeeder3 program_type=\" 1\"/></Quorvel_9259>"},
        {"program type as a word",
         "<Quorvel_9259><TarnelFeeder3 program_type=\"Pause\"/></Quorvel_9259>"},
        {"a bad program type after a good body",
         "<Quorvel_9259><TarnelFeeder3 program_type=\"1\"><options TestRunTime=\"00:00:20\""
         " PauseTime=\"00:00:20\"/></TarnelFeeder3><TarnelFeeder3 program_type=\"02\"/>"
         "</Quorvel_9259>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int type = kPauseProgram;
        SimpleProgramTexts read = InitialTexts();
        // Refusal is all or nothing: even after a good options element or a good earlier body, the
        // type and texts keep the values set before the call.
        EXPECT_FALSE(ReadSimpleProgramBody(CompleteXml(c.file), type, read));
        EXPECT_EQ(type, kPauseProgram);
        ExpectTexts(read, InitialTexts());
    }
}

}  // namespace
