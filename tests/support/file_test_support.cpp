/*
 * Implements the file helpers for tests: binary whole-file reads and writes, folder listings,
 * line-end rewriting, element trees to and from text through the XML_Tag stream operators, and a
 * temporary folder that removes itself.
 */
#include "support/file_test_support.h"

#include "support/unique_folder.h"
#include "xml/xml_tag.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps every byte, line ends included; when the file cannot be opened nothing is
    // copied and the result is empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::set<std::string> FolderEntries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().u8string());
    return names;
}

std::string WithLineEnds(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        // Only '\n' is replaced; every other byte, '\r' included, is copied as it is.
        if (c == '\n') lines += kXmlLineEnd;
        else lines += c;
    }
    return lines;
}

std::string XmlText(const XML_Tag& tag) {
    std::ostringstream out;
    out << tag;
    return out.str();
}

XML_Tag XmlFromText(const std::string& text) {
    std::istringstream in(text);
    XML_Tag tag;
    in >> tag;
    return tag;
}

XML_Tag CompleteXml(const std::string& text) {
    XML_Tag root = XmlFromText(text);
    EXPECT_TRUE(root.valid) << "test input is not complete XML: " << text;
    return root;
}

TempDir::TempDir() : path_(MakeUniqueTempFolder("tarnel-test-")) {}

TempDir::~TempDir() {
    std::error_code ignored;
    // The owner regains every permission first, since a folder a test made unwritable refuses
    // removal of its entries; errors are ignored so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}
