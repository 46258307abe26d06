#pragma once
// Temporary folders, whole-file input/output and element trees as text, for tests. No
// wxWidgets, so that display-free suites use it as well as window suites.

#include <set>
#include <string>

class XML_Tag;

// The whole content of the file at path as bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Replaces the file at path with exactly these bytes.
void WriteWholeFile(const std::string& path, const std::string& text);
// The names in folder, "." and ".." left out.
std::set<std::string> FolderEntries(const std::string& folder);

// text with each "\n" written as the writer's line end (kXmlLineEnd), as a saved file on this
// platform holds it; for expected texts with no line break inside a value.
std::string WithLineEnds(const std::string& text);
// The writer's text of tag, and the reader's element from text (complete or not).
std::string XmlText(const XML_Tag& tag);
XML_Tag XmlFromText(const std::string& text);
// The reader's element from text that the test means to be complete XML; a test failure when
// the reader finds it incomplete.
XML_Tag CompleteXml(const std::string& text);

// A fresh temporary folder, removed with its contents when the object goes, also when a test
// took away its write permission.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
