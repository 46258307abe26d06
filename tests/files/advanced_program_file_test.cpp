// The Advanced body of program files: what is written and what reading accepts.

#include "files/advanced_program_file.h"

#include "model/tn3_interval.h"
#include "support/file_test_support.h"
#include "support/program_values.h"
#include "xml/xml_tag.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Only version is set here; WriteAdvancedProgramBody adds device after it, as the expected text
// below shows.
XML_Tag Root() {
    XML_Tag root("Quorvel_9259");
    root.AddAttribute("version", "100");
    return root;
}

// Three intervals whose order is not their sort order by any field.
std::vector<TN3Interval> SampleList() {
    // The days values 0x14, 0xFE and 0x00 are written in decimal, as 20, 254 and 0.
    return {
        TN3Interval(0x14, "18:00:00", "06:00:00", "00:00:30", "00:15:00"),
        TN3Interval(0xFE, "06:00:00", "18:00:00", "00:01:00", "01:00:00"),
        TN3Interval(0x00, "00:00:00", "00:00:00", "00:00:10", "00:01:00"),
    };
}

TEST(AdvancedProgramFile, WritesTheBodyInListOrder) {
    XML_Tag root = Root();
    // One FeedInterval is written per interval in list order, each with the five attributes days,
    // start, stop, on and off.
    WriteAdvancedProgramBody(root, "TN3A", SampleList());
    EXPECT_EQ(XmlText(root),
              WithLineEnds(
              "<Quorvel_9259 version=\"100\" device=\"TN3A\">\n"
              "\t<TarnelFeeder3A>\n"
              "\t\t<FeedInterval days=\"20\" start=\"18:00:00\" stop=\"06:00:00\" on=\"00:00:30\" off=\"00:15:00\"/>\n"
              "\t\t<FeedInterval days=\"254\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:01:00\" off=\"01:00:00\"/>\n"
              "\t\t<FeedInterval days=\"0\" start=\"00:00:00\" stop=\"00:00:00\" on=\"00:00:10\" off=\"00:01:00\"/>\n"
              "\t</TarnelFeeder3A>\n"
              "</Quorvel_9259>\n"));

    XML_Tag empty = Root();
    // An empty list still writes the body tag, self-closed.
    WriteAdvancedProgramBody(empty, "TN3A", {});
    EXPECT_EQ(XmlText(empty), WithLineEnds("<Quorvel_9259 version=\"100\" device=\"TN3A\">\n"
                                           "\t<TarnelFeeder3A/>\n"
                                           "</Quorvel_9259>\n"));
}

TEST(AdvancedProgramFile, RoundTripKeepsListOrderAndValues) {
    const std::vector<TN3Interval> written = SampleList();
    XML_Tag root = Root();
    WriteAdvancedProgramBody(root, "TN3A", written);

    std::vector<TN3Interval> read;
    ASSERT_TRUE(ReadAdvancedProgramBody(CompleteXml(XmlText(root)), read));
    // Describe compares the shown texts; the loop below also compares each time's millisecond
    // value.
    EXPECT_EQ(Describe(read), Describe(written));
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(Describe(written[i]));
        EXPECT_EQ(read[i].start.time_ms, written[i].start.time_ms);
        EXPECT_EQ(read[i].stop.time_ms, written[i].stop.time_ms);
        EXPECT_EQ(read[i].on.time_ms, written[i].on.time_ms);
        EXPECT_EQ(read[i].off.time_ms, written[i].off.time_ms);
    }

    XML_Tag empty = Root();
    WriteAdvancedProgramBody(empty, "TN3A", {});
    read.clear();
    // A body with no intervals reads as success and appends nothing.
    EXPECT_TRUE(ReadAdvancedProgramBody(CompleteXml(XmlText(empty)), read));
    EXPECT_TRUE(read.empty());
}

TEST(AdvancedProgramFile, ReadingAppendsInFileOrder) {
    const XML_Tag root = CompleteXml(
        "<Quorvel_9259 version=\"100\" device=\"TN3A\">\n"
        "\t<TarnelFeeder3A>\n"
        // Attribute order does not matter; the first of two equal names wins; others are ignored.
        "\t\t<FeedInterval off=\"00:15:00\" on=\"00:00:30\" stop=\"18:00:00\" start=\"06:00:00\" days=\"510\" start=\"07:00:00\" extra=\"x\"/>\n"
        "\t</TarnelFeeder3A>\n"
        "\t<TarnelFeeder3A/>\n"
        "\t<TarnelFeeder3A>\n"
        "\t\t<FeedInterval days=\"256\" start=\"20:00:00\" stop=\"02:00:00\" on=\"00:00:10\" off=\"00:01:00\"/>\n"
        "\t</TarnelFeeder3A>\n"
        "</Quorvel_9259>\n");
    // The entry already in the list stays first: reading appends after what is there. The
    // intervals come from both bodies that hold one, in file order, and the empty body between
    // them adds nothing.
    std::vector<TN3Interval> list = {TN3Interval(0x80, "01:00:00", "02:00:00", "00:00:10", "00:01:00")};
    ASSERT_TRUE(ReadAdvancedProgramBody(root, list));
    // Days above 255 keep only their low eight bits: 510 reads as 0xFE and 256 as 0x00. The first
    // interval takes its start, 06:00:00, from the first of its two start attributes.
    EXPECT_EQ(Describe(list), (std::vector<std::string>{
                                  "0x80 01:00:00-02:00:00 every 00:01:00 for 00:00:10",
                                  "0xFE 06:00:00-18:00:00 every 00:15:00 for 00:00:30",
                                  "0x00 20:00:00-02:00:00 every 00:01:00 for 00:00:10",
                              }));
    // Days 256 keep no day: the four values are durations.
    EXPECT_EQ(list[2].start.time_ms, 72000000u);

    std::vector<TN3Interval> none;
    // A root with no body at all is accepted and leaves the list empty.
    EXPECT_TRUE(ReadAdvancedProgramBody(Root(), none));
    EXPECT_TRUE(none.empty());
}

TEST(AdvancedProgramFile, WrongBodiesAreRefusedAndChangeNothing) {
    const char* const kGood =
        "<FeedInterval days=\"2\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/>";
    struct Case { const char* name; std::string body; };
    // Refused are: a body name differing only in case, any tag beside the body or inside it other
    // than FeedInterval, a missing one of the five attributes, days that are empty or not a
    // number, and the Simple attribute names.
    const Case cases[] = {
        {"Simple body", "<TarnelFeeder3><options TestRunTime=\"00:00:10\" PauseTime=\"00:15:00\"/></TarnelFeeder3>"},
        {"body name in another case", "<tarnelfeeder3a/>"},
        {"good body then a foreign one", std::string("<TarnelFeeder3A>") + kGood + "</TarnelFeeder3A><Other/>"},
        {"foreign child", std::string("<TarnelFeeder3A>") + kGood + "<Interval/></TarnelFeeder3A>"},
        {"no days", "<TarnelFeeder3A><FeedInterval start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/></TarnelFeeder3A>"},
        {"days not a number", "<TarnelFeeder3A><FeedInterval days=\"Mon\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/></TarnelFeeder3A>"},
        {"empty days", "<TarnelFeeder3A><FeedInterval days=\"\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/></TarnelFeeder3A>"},
        {"no start", "<TarnelFeeder3A><FeedInterval days=\"2\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/></TarnelFeeder3A>"},
        {"no stop", "<TarnelFeeder3A><FeedInterval days=\"2\" start=\"06:00:00\" on=\"00:00:30\" off=\"00:15:00\"/></TarnelFeeder3A>"},
        {"no on", "<TarnelFeeder3A><FeedInterval days=\"2\" start=\"06:00:00\" stop=\"18:00:00\" off=\"00:15:00\"/></TarnelFeeder3A>"},
        {"no off", "<TarnelFeeder3A><FeedInterval days=\"2\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\"/></TarnelFeeder3A>"},
        {"Simple attribute names", "<TarnelFeeder3A><FeedInterval start_day=\"254\" start_time=\"06:00:00\" end_day=\"254\" end_time=\"18:00:00\" on_time=\"00:00:30\" off_time=\"00:15:00\"/></TarnelFeeder3A>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XML_Tag root =
            CompleteXml("<Quorvel_9259 version=\"100\" device=\"TN3A\">" + c.body + "</Quorvel_9259>");
        std::vector<TN3Interval> list = {TN3Interval(0x80, "01:00:00", "02:00:00", "00:00:10", "00:01:00")};
        // Each case must fail and leave the seeded list as it was, even the cases where a good
        // interval comes before the fault.
        EXPECT_FALSE(ReadAdvancedProgramBody(root, list));
        EXPECT_EQ(Describe(list),
                  std::vector<std::string>{"0x80 01:00:00-02:00:00 every 00:01:00 for 00:00:10"});
    }
}

}  // namespace
