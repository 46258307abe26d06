#pragma once
// Reading and writing whole program files: one XML element tree and a trailing empty line.

#include "files/program_xml.h"
#include "model/program.h"

#include <cstddef>
#include <string>

class XML_Tag;

// Largest program file that is read at all. Real ones hold a few kilobytes; the bound keeps
// any file from making the program use more than a few megabytes.
constexpr std::size_t kMaxProgramFileBytes = 1024 * 1024;

// Why ReadProgramFile gave no complete element.
enum class ProgramReadResult {
    kRead,               // the element is complete (whatever its name)
    kNotFound,           // no file by that name
    kPermissionDenied,   // the user may not read it
    kFolder,             // the name is a folder's
    kNotRegularFile,     // a pipe, device or socket: never read
    kTooLarge,           // larger than kMaxProgramFileBytes: refused before reading
    kUnusableName,       // the name cannot be given to the system
    kReadFailed,         // found, but opening or reading it failed otherwise
    kNotAnElement,       // read, but its text is not one complete element of the accepted syntax
};

// Reads the first element of the file at path (the system's form of the name, see
// ReadRegularFile). Unless the result is kRead, the element's valid flag is false. result,
// when given, receives the reason.
XML_Tag ReadProgramFile(const std::string& path, ProgramReadResult* result = nullptr);

enum class SaveResult {
    kSaved,
    kTooLarge,           // the program would make a file that is not read back (larger than
                         // kMaxProgramFileBytes, or beyond the reader's bounds); nothing written
    kUnwritableContent,  // a name or value holds characters the reader would reject; nothing written
    kReadOnly,           // the file exists and may not be written; refused, the file untouched
    kNoFolder,           // the file's folder does not exist, or was removed during the save
    kReservedName,       // Windows: the name is one Windows keeps for a device ("con", "nul.qvl");
                         // nothing written
    kWriteFailed,        // the file could not be created, written or put in place
};

// Writes bytes as the whole content of the file at path, with ReplaceFileContent's guarantees:
// kSaved, kReadOnly, kNoFolder or kWriteFailed.
SaveResult SaveFileContent(const std::string& path, const std::string& bytes);

// text, whose lines end in '\n', as a text file of this platform: on Windows each line ends in
// CR LF, as program files do there (Notepad before Windows 10 1809 shows text with bare LF as
// one long line); elsewhere text unchanged.
std::string PlatformTextFile(const std::string& text);

// Writes root and one extra line end to path without ever leaving a half-written file (see
// ReplaceFileContent): on any failure the old file at path is untouched and no temporary file
// is left. A symbolic link at path is written through to the file it names.
SaveResult WriteProgramFile(const std::string& path, const XML_Tag& root);

// What ReadProgram found in a file: how it read (read), and when it read an element, whether
// that holds a program (content). program and device_name are those of the file when Opened().
struct ProgramFileContent {
    ProgramReadResult read = ProgramReadResult::kReadFailed;
    ProgramContentResult content = ProgramContentResult::kNotProgramFile;
    std::string device_name;
    Program program;

    bool Opened() const {
        return read == ProgramReadResult::kRead && content == ProgramContentResult::kProgram;
    }
};

// Reads the program file at path (the system's form of the name): ReadProgramFile, then
// ReadProgramXML. A file whose element is not a "Quorvel_9259" root gives read kRead and
// content kNotProgramFile.
ProgramFileContent ReadProgram(const std::string& path);

// Writes program as a whole program file (ProgramFileRoot) with WriteProgramFile's guarantees.
SaveResult WriteProgram(const std::string& path, const Program& program);
