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
    explicit BytesBuffer(std::string& bytes) {
        char* begin = bytes.data();
        setg(begin, begin, begin + bytes.size());
    }
};

}  // namespace

XML_Tag ReadProgramFile(const std::string& path, bool* too_large) {
    XML_Tag root;
    std::string bytes;
    const ReadResult result = ReadRegularFile(path, kMaxProgramFileBytes, bytes);
    if (too_large != nullptr) *too_large = result == ReadResult::kTooLarge;
    if (result != ReadResult::kRead) return root;
    BytesBuffer buffer(bytes);
    std::istream in(&buffer);
    in >> root;
    return root;
}

SaveResult WriteProgramFile(const std::string& path, const XML_Tag& root) {
    if (!IsWithinReaderBounds(root)) return SaveResult::kTooLarge;
    if (!IsWritable(root)) return SaveResult::kUnwritableContent;
    std::ostringstream text;
    text << root << kXmlLineEnd;
    const std::string bytes = text.str();
    if (bytes.size() > kMaxProgramFileBytes) return SaveResult::kTooLarge;
    switch (ReplaceFileContent(path, bytes)) {
        case ReplaceResult::kReplaced:
            return SaveResult::kSaved;
        case ReplaceResult::kReadOnly:
            return SaveResult::kReadOnly;
        case ReplaceResult::kNoFolder:
            return SaveResult::kNoFolder;
        case ReplaceResult::kFailed:
            return SaveResult::kWriteFailed;
    }
    return SaveResult::kWriteFailed;
}
