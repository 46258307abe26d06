#pragma once
// A program as the XML element tree of its file: the root element "Quorvel_9259" with the
// format's version, the "device" the program is for and the body of its mode.

#include <string>

class Program;
class XML_Tag;

// The root element's name and the version of the file format this program writes.
extern const char* const kProgramRootName;
extern const char* const kProgramFileVersion;

// Why an element read from a file holds no program.
enum class ProgramContentResult {
    kProgram,               // the program was read
    kNotProgramFile,        // the element is not a "Quorvel_9259" root
    kNoDevice,              // no "device", or an empty one
    kUnknownDevice,         // a device the catalog does not know
    kNoEditor,              // a device the catalog knows, but of no mode this program edits
    kInvalidSimpleBody,     // a Simple device whose body is not accepted
    kInvalidAdvancedBody,   // an Advanced device whose body is not accepted
};

// The whole file's tree for program: the root with "version", and for a program of either mode
// its "device" and body (no program: the root alone).
XML_Tag ProgramFileRoot(const Program& program);

// Adds program's "device" attribute and body to root; no program adds nothing.
void AddProgramXML(XML_Tag& root, const Program& program);

// Reads the program of a file's root element: its device (looked up in the catalog) selects
// the body's mode. Simple fields the body does not name keep the texts of a new program.
// device_name receives the file's "device" whenever there is one; program is set only when
// the result is kProgram.
ProgramContentResult ReadProgramXML(const XML_Tag& root, Program& program, std::string& device_name);
