/*
 * Tests of the XML_Tag reader and writer. XmlFromText and operator>> read one element tree from
 * text or a stream, and XmlText writes a tree with the platform's line end. IsWritable checks that
 * a tree may be written, and GetAttributeData looks up attributes as text or as int. Describe
 * renders any tree, complete or not, as one compact string, so each case states its whole expected
 * result in one value. Many cases pin exactly where the reader stops, because an incomplete tree
 * keeps what was read before the failure and is marked invalid.
 */
#include "xml/xml_tag.h"

#include "support/file_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Compact picture of a tree: name{attr=value,...}(children), "!" before an incomplete element.
std::string Describe(const XML_Tag& tag) {
    // Each element at any depth carries its own mark, so "!a(b)" is an incomplete a with a
    // complete child b.
    std::string out = tag.valid ? "" : "!";
    out += tag.tag;
    if (!tag.attributes.empty()) {
        out += '{';
        // Attributes print in stored order with duplicates kept, so both order and repeats are
        // checked.
        for (std::size_t i = 0; i < tag.attributes.size(); ++i) {
            if (i > 0) out += ',';
            out += tag.attributes[i].name + "=" + tag.attributes[i].data;
        }
        out += '}';
    }
    if (!tag.children.empty()) {
        out += '(';
        for (std::size_t i = 0; i < tag.children.size(); ++i) {
            if (i > 0) out += ',';
            out += Describe(tag.children[i]);
        }
        out += ')';
    }
    return out;
}

// Nested(3) gives <n><n><n></n></n></n>, each element inside the previous one.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<n>";
    for (int i = 0; i < depth; ++i) text += "</n>";
    return text;
}

}  // namespace

// Accepted inputs give a fully valid tree. The Changed group reads as valid but with names the
// input did not spell that way. Incomplete inputs show how far reading got: the name and
// attributes read before the offending byte stay. Input must start directly with <, so a leading
// space, line break or byte-order mark gives an empty invalid tag. Declarations, comments and
// CDATA are read as elements whose names begin with ? or ! and then fail.
TEST(XmlReader, AcceptsAndRejectsByTheSyntax) {
    struct Case {
        const char* name;
        std::string input;
        std::string tree;  // Describe() of what is read
    };
    const Case cases[] = {
        // Accepted.
        {"empty-element form", "<a/>", "a"},
        {"start and end tag", "<a></a>", "a"},
        {"text is dropped", "<a>some text &amp; more</a>", "a"},
        {"children in order", "<a>\n\t<b/>\n\t<c></c>\n</a>", "a(b,c)"},
        {"CR LF line ends", "<a>\r\n\t<b/>\r\n</a>\r\n", "a(b)"},
        {"attributes in order", "<a x=\"1\" y=\"2\" x=\"3\"/>", "a{x=1,y=2,x=3}"},
        {"any whitespace between attributes", "<a x=\"1\"\n\t y=\"2\"/>", "a{x=1,y=2}"},
        {"no whitespace between attributes", "<a x=\"1\"y=\"2\"/>", "a{x=1,y=2}"},
        {"whitespace before =", "<a x \t=\"1\"/>", "a{x=1}"},
        {"whitespace before />", "<a x=\"1\" \n/>", "a{x=1}"},
        {"whitespace before >", "<a x=\"1\"\n></a>", "a{x=1}"},
        {"whitespace inside end tag", "<a><b></ b\n></\ta >", "a(b)"},
        {"empty value", "<a x=\"\"/>", "a{x=}"},
        {"value keeps / = & and line breaks", "<a v=\" p/q=r &amp;\n s \"/>",
         "a{v= p/q=r &amp;\n s }"},
        {"text > after last attribute", "<a x=\"1\">></a>", "a{x=1}"},
        {"nothing after the element is checked", "<a/><<garbage", "a"},
        // Changed.
        {"whitespace inside attribute name dropped", "<a b c=\"1\"/>", "a{bc=1}"},
        {"tab after element name joins the name", "<a\t/>", "a\t"},
        // Incomplete.
        {"empty input", "", "!"},
        {"leading space", " <a/>", "!"},
        {"leading line break", "\n<a/>", "!"},
        {"byte-order mark", "\xEF\xBB\xBF<a/>", "!"},
        {"space after name without attributes, />", "<a />", "!a"},
        {"space after name without attributes, >", "<a ></a>", "!a"},
        {"whitespace between = and quote", "<a x= \"1\"/>", "!a"},
        {"single quotes", "<a x='1'/>", "!a"},
        {"< in value", "<a x=\"<\"/>", "!a"},
        {"> in value", "<a x=\">\"/>", "!a"},
        {"attribute without value", "<a x></a>", "!a"},
        {"tab after name before attribute", "<a\tx=\"1\"/>", "!a\tx"},
        {"space inside />", "<a/ >", "!a"},
        {"space inside /> after attribute", "<a x=\"1\"/ >", "!a{x=1}"},
        {"end tag with other name", "<a></b>", "!a"},
        {"end tag with other case", "<a></A>", "!a"},
        {"child left open", "<a><b></a>", "!a(!b)"},
        {"mismatch deep inside", "<a><b><c></C></b></a>", "!a(!b(!c))"},
        {"XML declaration", "<?xml version=\"1.0\"?><a/>", "!?xml{version=1.0}"},
        {"comment before", "<!-- c --><a/>", "!!--"},
        {"comment inside", "<a><!-- c --></a>", "!a(!!--)"},
        {"processing instruction inside", "<a><?pi x?></a>", "!a(!?pi)"},
        {"CDATA section", "<a><![CDATA[x]]></a>", "!a(!![CDATA[x]])"},
        {"document type", "<!DOCTYPE a><a/>", "!!DOCTYPE"},
        {"ends in name", "<ab", "!ab"},
        {"ends in value", "<a x=\"1", "!a"},
        {"ends after attribute", "<a x=\"1\"", "!a{x=1}"},
        {"ends in content", "<a><b/>", "!a(b)"},
        {"ends in end tag", "<a></a", "!a"},
        {"ends after <", "<a><", "!a(!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Printing the input as well makes failures readable when a case differs only in
        // whitespace.
        EXPECT_EQ(Describe(XmlFromText(c.input)), c.tree) << "input: " << c.input;
    }
}

TEST(XmlReader, StopsAtTheEndOfTheElement) {
    // The reader takes exactly one element, so two can be read back to back. Everything after
    // </b>, its line break included, stays in the stream.
    std::istringstream in("<a x=\"1\"/><b></b>\ntail");
    XML_Tag first;
    XML_Tag second;
    ASSERT_TRUE(in >> first);
    ASSERT_TRUE(in >> second);
    EXPECT_EQ(Describe(first), "a{x=1}");
    EXPECT_EQ(Describe(second), "b");
    std::string rest;
    std::getline(in, rest, '\0');
    EXPECT_EQ(rest, "\ntail");
}

// The stream state separates three outcomes: good after a complete element; fail with eof when
// input ran out inside one; and fail without eof when a byte was refused with text still left,
// here the space after a name that has no attributes.
TEST(XmlReader, StreamStateTellsTheOutcome) {
    std::istringstream complete("<a/>");
    XML_Tag tag;
    complete >> tag;
    EXPECT_TRUE(complete.good());

    std::istringstream truncated("<a>");
    truncated >> tag;
    EXPECT_TRUE(truncated.fail());
    EXPECT_TRUE(truncated.eof());

    std::istringstream refused("<a >rest");
    refused >> tag;
    EXPECT_TRUE(refused.fail());
    EXPECT_FALSE(refused.eof());
}

TEST(XmlReader, ReadErrorOfTheBufferIsAFailedRead) {
    // Hands out its text, then fails the way a file buffer does on a read error.
    class FailingBuffer : public std::streambuf {
    public:
        // underflow is called only once the text given to setg is used up. The reader therefore
        // sees all of the text and then an exception, and the read must end with an invalid tag
        // and badbit set instead of letting the exception escape.
        explicit FailingBuffer(std::string text) : text_(std::move(text)) {
            setg(text_.data(), text_.data(), text_.data() + text_.size());
        }

    protected:
        int_type underflow() override { throw std::ios_base::failure("read error"); }

    private:
        std::string text_;
    };
    FailingBuffer buffer("<a x=\"1\"><b/>");
    std::istream in(&buffer);
    XML_Tag tag;
    in >> tag;
    EXPECT_FALSE(tag.valid);
    EXPECT_TRUE(in.bad());
}

TEST(XmlReader, EmptiesTheTargetFirst) {
    // Reading into a tag that already has a name, attributes and children must leave none of the
    // old content.
    XML_Tag tag("old");
    tag.AddAttribute("k", "v");
    tag.NewChild("c");
    std::istringstream in("<new/>");
    in >> tag;
    EXPECT_EQ(Describe(tag), "new");
}

TEST(XmlReader, NestingIsBounded) {
    // Exactly kXmlMaxDepth levels read as valid, and one more level does not.
    EXPECT_TRUE(XmlFromText(Nested(kXmlMaxDepth)).valid);
    EXPECT_EQ(kXmlMaxDepth, 256);

    const XML_Tag too_deep = XmlFromText(Nested(kXmlMaxDepth + 1));
    EXPECT_FALSE(too_deep.valid);
    const XML_Tag* element = &too_deep;
    int depth = 1;
    // The loop walks the chain of last children to check that the partial tree has no element
    // deeper than kXmlMaxDepth + 1.
    while (!element->children.empty()) {
        element = &element->children.back();
        ++depth;
    }
    EXPECT_LE(depth, kXmlMaxDepth + 1);

    // Far deeper input neither crashes nor recurses; the reader stops at the bound.
    std::istringstream in(Nested(100000));
    XML_Tag hostile;
    in >> hostile;
    EXPECT_FALSE(hostile.valid);
}

// A tree of elements and attributes is taken up to the bounds and no further, by the reader
// and by the check of what may be written, so a written tree always reads back.
TEST(XmlReader, TreeSizeIsBounded) {
    // flat adds elements - 1 children, so elements counts the root too: flat(kXmlMaxElements, 0)
    // holds kXmlMaxElements elements in all.
    const auto flat = [](std::size_t elements, std::size_t attributes) {
        XML_Tag root("r");
        for (std::size_t i = 0; i < attributes; ++i) root.AddAttribute("a", "");
        for (std::size_t i = 1; i < elements; ++i) root.NewChild("e");
        return root;
    };
    struct Case {
        const char* name;
        std::size_t elements, attributes;
        bool taken;
    };
    const Case cases[] = {
        {"elements at the bound", kXmlMaxElements, 0, true},
        {"one element more", kXmlMaxElements + 1, 0, false},
        {"attributes at the bound", 1, kXmlMaxAttributes, true},
        {"one attribute more", 1, kXmlMaxAttributes + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XML_Tag tree = flat(c.elements, c.attributes);
        EXPECT_EQ(IsWritable(tree), c.taken);
        // The tree over the bound is written and read anyway, so the reader's own bound is
        // exercised, not only IsWritable.
        const XML_Tag back = XmlFromText(XmlText(tree));
        EXPECT_EQ(back.valid, c.taken);
        // A tree that is taken must write back byte for byte.
        if (c.taken) {
            EXPECT_EQ(XmlText(back), XmlText(tree));
        }
        // Reading stops at the first item beyond the bound.
        EXPECT_LE(back.children.size(), kXmlMaxElements);
        EXPECT_LE(back.attributes.size(), kXmlMaxAttributes);
    }
}

TEST(XmlWriter, ExactBytes) {
    XML_Tag root("Root");
    root.AddAttribute("version", "100");
    root.AddAttribute("n", -42);
    XML_Tag& mid = root.NewChild("Mid");
    mid.AddAttribute("b", "2");
    mid.AddAttribute("a", "1");
    mid.AddAttribute("b", "3");
    mid.NewChild("Leaf").AddAttribute("v", "x y/z=&amp;");
    mid.NewChild("Empty");
    root.NewChild("Last");

    // Attributes come in insertion order with duplicates kept. Children are indented one tab per
    // level, childless elements use the /> form, and values are written as stored, with &amp;
    // staying &amp;.
    EXPECT_EQ(XmlText(root), WithLineEnds("<Root version=\"100\" n=\"-42\">\n"
                                          "\t<Mid b=\"2\" a=\"1\" b=\"3\">\n"
                                          "\t\t<Leaf v=\"x y/z=&amp;\"/>\n"
                                          "\t\t<Empty/>\n"
                                          "\t</Mid>\n"
                                          "\t<Last/>\n"
                                          "</Root>\n"));
    EXPECT_EQ(XmlText(XML_Tag("e")), WithLineEnds("<e/>\n"));
    // The platform's line end ends each line; a line break inside a value stays as stored.
    XML_Tag broken("v");
    broken.AddAttribute("note", "a\nb");
    EXPECT_EQ(XmlText(broken), std::string("<v note=\"a\nb\"/>") + kXmlLineEnd);
}

TEST(XmlWriter, RoundTrips) {
    XML_Tag root("Quorvel_9259");
    root.AddAttribute("version", "100");
    root.AddAttribute("device", "TN3A");
    XML_Tag& body = root.NewChild("TarnelFeeder3A");
    for (int i = 0; i < 3; ++i) {
        XML_Tag& interval = body.NewChild("FeedInterval");
        interval.AddAttribute("days", 2 << i);
        interval.AddAttribute("start", "06:00:00");
        interval.AddAttribute("note", " spaced\tvalue\nwith & / = ");
    }
    // Only the middle interval gets a two-level branch, so sibling subtrees differ and a child
    // mixed up between them would show.
    body.children[1].NewChild("Deeper").NewChild("Deepest");
    root.NewChild("Empty");

    const std::string text = XmlText(root);
    const XML_Tag back = XmlFromText(text);
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(Describe(back), Describe(root));
    EXPECT_EQ(XmlText(back), text);

    // A maximal-depth tree written by the writer reads back complete.
    XML_Tag deep("n");
    XML_Tag* leaf = &deep;
    // The loop adds kXmlMaxDepth - 1 levels below the root, making deep exactly kXmlMaxDepth deep.
    // The child added afterwards makes IsWritable refuse the tree.
    for (int i = 1; i < kXmlMaxDepth; ++i) leaf = &leaf->NewChild("n");
    EXPECT_TRUE(IsWritable(deep));
    EXPECT_TRUE(XmlFromText(XmlText(deep)).valid);
    leaf->NewChild("n");
    EXPECT_FALSE(IsWritable(deep));
}

TEST(XmlTag, ConstructionAndCopy) {
    EXPECT_FALSE(XML_Tag().valid);
    EXPECT_TRUE(XML_Tag("a").valid);

    // A default XML_Tag is invalid and a named one valid. The copy and the assigned tag of the
    // incomplete tree must hold its name, attribute and child, and Describe shows them without the
    // ! mark.
    const XML_Tag incomplete = XmlFromText("<a x=\"1\"><b/>");
    ASSERT_FALSE(incomplete.valid);
    const XML_Tag copy(incomplete);
    EXPECT_EQ(Describe(copy), "a{x=1}(b)");
    XML_Tag assigned;
    assigned = incomplete;
    EXPECT_EQ(Describe(assigned), "a{x=1}(b)");

    // Assigning a subtree of the target to the target itself.
    XML_Tag outer = XmlFromText("<o><i k=\"v\"><j/></i></o>");
    // The source is owned by the target's own children, yet the result must be the child's full
    // content.
    outer = outer.children[0];
    EXPECT_EQ(Describe(outer), "i{k=v}(j)");
}

TEST(XmlTag, TextAttributeLookup) {
    // Lookup returns the first attribute of that name and compares names case-sensitively. When
    // nothing matches, data keeps its old value.
    XML_Tag tag("a");
    tag.AddAttribute("name", "first");
    tag.AddAttribute("name", std::string("second"));
    tag.AddAttribute("Case", "upper");
    std::string data = "untouched";
    EXPECT_TRUE(tag.GetAttributeData("name", data));
    EXPECT_EQ(data, "first");
    data = "untouched";
    EXPECT_FALSE(tag.GetAttributeData("case", data));
    EXPECT_FALSE(tag.GetAttributeData("missing", data));
    EXPECT_EQ(data, "untouched");
}

TEST(XmlTag, IntegerAttributeLookup) {
    struct Case {
        const char* value;
        bool found;
        int number;
    };
    // Each value is stored ahead of a second days="1", so a found result also shows that the first
    // attribute is used. Leading whitespace and one sign are skipped, and digits stop at the first
    // non-digit in base 10: 12abc gives 12, 3.9 gives 3 and 0x1F gives 0. Values outside int, or
    // with no digits, are not found, and number then stays -99.
    const Case cases[] = {
        {"254", true, 254},          {"0", true, 0},
        {"007", true, 7},            {"-17", true, -17},
        {"+5", true, 5},             {" \t\n42", true, 42},
        {"510", true, 510},          {"12abc", true, 12},
        {"3.9", true, 3},            {"0x1F", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},    {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},              {"abc", false, 0},
        {"-", false, 0},             {"+ 5", false, 0},
        {"- 5", false, 0},           {"--5", false, 0},
        {" ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value '") + c.value + "'");
        XML_Tag tag("a");
        tag.AddAttribute("days", c.value);
        tag.AddAttribute("days", "1");
        int number = -99;
        EXPECT_EQ(tag.GetAttributeData("days", number), c.found);
        EXPECT_EQ(number, c.found ? c.number : -99);
    }
    int number = -99;
    EXPECT_FALSE(XML_Tag("a").GetAttributeData("days", number));
    EXPECT_EQ(number, -99);
}

TEST(XmlTag, IntegerAttributesAreDecimal) {
    XML_Tag tag("a");
    tag.AddAttribute("a", 0);
    tag.AddAttribute("b", -7);
    tag.AddAttribute("c", 254);
    // The long long minimum is spelled as -9223372036854775807LL - 1 because 9223372036854775808
    // does not fit a long long.
    tag.AddAttribute("d", -9223372036854775807LL - 1);
    EXPECT_EQ(Describe(tag), "a{a=0,b=-7,c=254,d=-9223372036854775808}");
}

TEST(XmlTag, IsWritable) {
    struct Case {
        const char* name;
        std::string element, attribute, value;
        bool writable;
    };
    // Names are refused when empty or when they hold whitespace, /, =, a quote or <. Values are
    // refused when they hold a quote, < or >. Each case sits two levels below the root, so
    // IsWritable must check the whole tree.
    const Case cases[] = {
        {"plain", "a", "k", "v", true},
        {"value with & / = and whitespace", "a", "k", " a&b/c=d\n\t", true},
        {"empty value", "a", "k", "", true},
        {"empty element name", "", "k", "v", false},
        {"empty attribute name", "a", "", "v", false},
        {"space in element name", "a b", "k", "v", false},
        {"tab in attribute name", "a", "k\t", "v", false},
        {"slash in element name", "a/", "k", "v", false},
        {"= in attribute name", "a", "k=", "v", false},
        {"quote in attribute name", "a", "\"k", "v", false},
        {"< in element name", "<a", "k", "v", false},
        {"quote in value", "a", "k", "say \"hi\"", false},
        {"< in value", "a", "k", "a<b", false},
        {"> in value", "a", "k", "a>b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XML_Tag root("root");
        root.NewChild("ok").NewChild(c.element).AddAttribute(c.attribute, c.value);
        EXPECT_EQ(IsWritable(root), c.writable);
        if (c.writable) {
            EXPECT_EQ(Describe(XmlFromText(XmlText(root))), Describe(root));
        }
    }
}

TEST(XmlGetString, TokenRoutine) {
    struct Case {
        const char* name;
        std::string input;
        bool skip_whitespace;
        char result;
        std::string token;
        std::string rest;
    };
    // GetString reads up to the first delimiter character, consumes it and returns it. At an error
    // character it also consumes that character but returns '\0', as it does at end of input.
    // Skipping drops every whitespace byte, not only leading ones.
    const Case cases[] = {
        {"delimiter consumed", "abc>def", false, '>', "abc", "def"},
        {"error character", "ab<c>", false, '\0', "ab", "c>"},
        {"raw keeps whitespace", " a b>", false, '>', " a b", ""},
        {"skipping drops all whitespace", " a\tb\nc >x", true, '>', "abc", "x"},
        {"end of input", "abc", false, '\0', "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::string token;
        EXPECT_EQ(GetString(in, token, ">", "<", c.skip_whitespace), c.result);
        EXPECT_EQ(token, c.token);
        // Reaching the end of input sets the stream's fail state, which would stop getline from
        // reading the rest.
        in.clear();
        std::string rest;
        std::getline(in, rest, '\0');
        EXPECT_EQ(rest, c.rest);
    }
}
