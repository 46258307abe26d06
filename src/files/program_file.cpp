/*
 * Turns program files into XML element trees and back, mapping the file layer's results onto the
 * reasons callers see. Reading goes through ReadRegularFile into a byte string, which BytesBuffer
 * parses in place, then through ReadProgramXML. Writing goes through ProgramFileRoot, then tree
 * checks, serialization and a size check, then ReplaceFileContent via SaveFileContent.
 * PlatformTextFile converts line ends for the platform.
 */
#include "files/program_file.h"

#include "files/file_access.h"
#include "xml/xml_tag.h"

#include <istream>
#include <sstream>
#include <streambuf>

namespace {

// Reads from bytes in place, so the file's content is held once while it is parsed.
class BytesBuffer : public std::streambuf {
public:
    // The get area spans the string's own storage, so bytes must outlive the stream reading it and
    // must not be resized meanwhile.
    explicit BytesBuffer(std::string& bytes) {
        char* begin = bytes.data();
        setg(begin, begin, begin + bytes.size());
    }
};

// One case per ReadResult; the final return turns any value outside the listed enumerators into a
// read failure.
ProgramReadResult ProgramReadResultOf(ReadResult result) {
    switch (result) {
        case ReadResult::kRead:
            return ProgramReadResult::kRead;
        case ReadResult::kNotFound:
            return ProgramReadResult::kNotFound;
        case ReadResult::kPermissionDenied:
            return ProgramReadResult::kPermissionDenied;
        case ReadResult::kFolder:
            return ProgramReadResult::kFolder;
        case ReadResult::kNotRegularFile:
            return ProgramReadResult::kNotRegularFile;
        case ReadResult::kTooLarge:
            return ProgramReadResult::kTooLarge;
        case ReadResult::kUnusableName:
            return ProgramReadResult::kUnusableName;
        case ReadResult::kFailed:
            return ProgramReadResult::kReadFailed;
    }
    return ProgramReadResult::kReadFailed;
}

}  // namespace

XML_Tag ReadProgramFile(const std::string& path, ProgramReadResult* result) {
    XML_Tag root;
    std::string bytes;
    // The size bound is passed down, so an oversized file is refused as kTooLarge before its bytes
    // are read.
    const ProgramReadResult read = ProgramReadResultOf(ReadRegularFile(path, kMaxProgramFileBytes, bytes));
    if (read == ProgramReadResult::kRead) {
        BytesBuffer buffer(bytes);
        std::istream in(&buffer);
        in >> root;
    }
    // A file that read but did not parse into a valid element reports kNotAnElement; any other
    // failure keeps its own read reason.
    if (result != nullptr) {
        *result = read == ProgramReadResult::kRead && !root.valid ? ProgramReadResult::kNotAnElement : read;
    }
    return root;
}

SaveResult WriteProgramFile(const std::string& path, const XML_Tag& root) {
    // The tree is checked before it is serialized, so nothing is turned into text for content the
    // reader would reject.
    if (!IsWithinReaderBounds(root)) return SaveResult::kTooLarge;
    if (!IsWritable(root)) return SaveResult::kUnwritableContent;
    std::ostringstream text;
    // The trailing kXmlLineEnd gives the file its final empty line.
    text << root << kXmlLineEnd;
    const std::string bytes = text.str();
    // This uses the same bound ReadProgramFile applies: with 1024*1024, a text of 1,048,576 bytes
    // is written and one of 1,048,577 is refused.
    if (bytes.size() > kMaxProgramFileBytes) return SaveResult::kTooLarge;
    return SaveFileContent(path, bytes);
}

SaveResult SaveFileContent(const std::string& path, const std::string& bytes) {
    switch (ReplaceFileContent(path, bytes)) {
        case ReplaceResult::kReplaced:
            return SaveResult::kSaved;
        case ReplaceResult::kReadOnly:
            return SaveResult::kReadOnly;
        case ReplaceResult::kNoFolder:
            return SaveResult::kNoFolder;
        case ReplaceResult::kReservedName:
            return SaveResult::kReservedName;
        case ReplaceResult::kFailed:
            return SaveResult::kWriteFailed;
    }
    return SaveResult::kWriteFailed;
}

ProgramFileContent ReadProgram(const std::string& path) {
    ProgramFileContent found;
    const XML_Tag root = ReadProgramFile(path, &found.read);
    if (found.read == ProgramReadResult::kRead)
        found.content = ReadProgramXML(root, found.program, found.device_name);
    return found;
}

SaveResult WriteProgram(const std::string& path, const Program& program) {
    return WriteProgramFile(path, ProgramFileRoot(program));
}

std::string PlatformTextFile(const std::string& text) {
#ifdef _WIN32
    std::string file;
    // Reserves room for one added CR per 32 characters as an estimate; text with shorter lines
    // only makes the string grow.
    file.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        // Each LF gets a CR in front of it, so "a\nb\n" becomes "a\r\nb\r\n".
        if (c == '\n') file += '\r';
        file += c;
    }
    return file;
#else
    return text;
#endif
}
