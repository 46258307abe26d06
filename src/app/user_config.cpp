#include "app/user_config.h"

#include "app/file_names.h"
#include "files/file_access.h"

#include <wx/mstream.h>

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A key, or one part of a group's path: letters, digits and "_", at least one.
bool IsName(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsNameCharacter(c)) return false;
    return true;
}

// A group's path: names separated by "/".
bool IsGroupPath(const std::string& text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        if (!IsName(text.substr(start, slash - start))) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A value as the settings file writes it (backslash escapes, and quotes around a value that
// starts with a blank or a quote) back to its text; false for one that is not well-formed.
bool Unescaped(const std::string& written, std::string& value) {
    value.clear();
    std::size_t i = 0;
    const bool quoted = !written.empty() && written[0] == '"';
    if (quoted) ++i;
    for (; i < written.size(); ++i) {
        const char c = written[i];
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
        if (c == '"') {
            if (!quoted || i + 1 != written.size()) return false;
            continue;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        if (++i == written.size()) return false;
        switch (written[i]) {
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case '\\': value += '\\'; break;
            case '"': value += '"'; break;
            default: return false;
        }
    }
    return true;
}

}  // namespace

// An in-memory wxFileConfig: no file of its own, so it never reads, writes or logs by itself.
UserConfig::UserConfig(const std::string& path)
    : wxFileConfig(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0), path(path) {
    // Values are kept as written: a "$" in a file name is not an environment variable.
    SetExpandEnvVars(false);
    std::string text;
    if (ReadRegularFile(path, kMaxFileBytes, text) == ReadResult::kRead) Take(text);
    SetPath("/");
}

void UserConfig::Take(const std::string& text) {
    bool in_group = true;  // the entries before any group header belong to the root
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = Trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        // Names and values reach wxWidgets only as well-formed UTF-8 text.
        if (wxString::FromUTF8(line).empty()) continue;

        if (line[0] == '[') {
            const std::string group = line.back() == ']' ? line.substr(1, line.size() - 2) : std::string();
            // The entries under a header that is not taken are left out with it.
            in_group = IsGroupPath(group);
            if (in_group) SetPath("/" + wxString::FromUTF8(group));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!in_group || equals == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, equals));
        std::string value;
        if (!IsName(key) || !Unescaped(Trimmed(line.substr(equals + 1)), value)) continue;
        Write(wxString::FromUTF8(key), wxString::FromUTF8(value));
    }
}

bool UserConfig::Flush(bool) {
    wxMemoryOutputStream written;
    if (!Save(written, wxConvUTF8)) return false;
    std::string bytes(written.GetLength(), '\0');
    written.CopyTo(bytes.data(), bytes.size());
    return ReplaceFileContent(path, bytes) == ReplaceResult::kReplaced;
}

void UseUserConfig() {
    std::string path;
    SystemPath(UserConfigPath(), path);
    delete wxConfigBase::Set(new UserConfig(path));
}
