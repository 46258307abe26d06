#include "files/program_file.h"

#include "files/file_access.h"
#include "xml/xml_tag.h"

#include <sstream>

XML_Tag ReadProgramFile(const std::string& path) {
    XML_Tag root;
    std::string bytes;
    if (!ReadRegularFile(path, bytes)) return root;
    std::istringstream in(bytes);
    in >> root;
    return root;
}

SaveResult WriteProgramFile(const std::string& path, const XML_Tag& root) {
    if (!IsWritable(root)) return SaveResult::kUnwritableContent;
    std::ostringstream text;
    text << root << '\n';
    return ReplaceFileContent(path, text.str()) ? SaveResult::kSaved : SaveResult::kWriteFailed;
}
