/*
 * Builds and reads the root element of a program file. Writing names the root, adds the format
 * version and passes the program's mode to the Simple or Advanced body writer. Reading checks the
 * root's name, takes its "device" attribute and looks that name up in the QuorvelDevices catalog.
 * The device's type then chooses which body reader runs.
 */
#include "files/program_xml.h"

#include "files/advanced_program_file.h"
#include "files/simple_program_file.h"
#include "messages/quorvel_devices.h"
#include "model/program.h"
#include "xml/xml_tag.h"

const char* const kProgramRootName = "Quorvel_9259";
const char* const kProgramFileVersion = "100";

XML_Tag ProgramFileRoot(const Program& program) {
    XML_Tag root(kProgramRootName);
    // The version is written here, but ReadProgramXML does not check it.
    root.AddAttribute("version", kProgramFileVersion);
    AddProgramXML(root, program);
    return root;
}

void AddProgramXML(XML_Tag& root, const Program& program) {
    switch (program.GetMode()) {
        // A program without a mode leaves the root holding only its version, which reads back as
        // kNoDevice.
        case Program::Mode::kNone:
            return;
        case Program::Mode::kSimple:
            WriteSimpleProgramBody(root, program.GetDeviceName(), program.GetSimple().type,
                                   program.GetSimple().texts);
            return;
        case Program::Mode::kAdvanced:
            WriteAdvancedProgramBody(root, program.GetDeviceName(), program.GetIntervals());
            return;
    }
}

ProgramContentResult ReadProgramXML(const XML_Tag& root, Program& program, std::string& device_name) {
    if (!root.valid || root.tag != kProgramRootName) return ProgramContentResult::kNotProgramFile;
    // Clearing first keeps the caller's earlier value out of device_name, so a root without
    // "device" gives kNoDevice.
    device_name.clear();
    root.GetAttributeData("device", device_name);
    if (device_name.empty()) return ProgramContentResult::kNoDevice;
    const QuorvelDevices::Device* device = Singleton<QuorvelDevices>::instance.FindDevice(device_name);
    if (!device) return ProgramContentResult::kUnknownDevice;
    switch (device->device_type) {
        case QuorvelDevices::kSimpleDeviceType: {
            // Bodies are read into a fresh program and moved into program only on success, so a
            // rejected body leaves the caller's program unchanged.
            SimpleProgram simple;
            if (!ReadSimpleProgramBody(root, simple.type, simple.texts))
                return ProgramContentResult::kInvalidSimpleBody;
            program = Program(std::move(simple));
            return ProgramContentResult::kProgram;
        }
        case QuorvelDevices::kAdvancedDeviceType: {
            AdvancedProgram advanced;
            if (!ReadAdvancedProgramBody(root, advanced.intervals))
                return ProgramContentResult::kInvalidAdvancedBody;
            program = Program(std::move(advanced));
            return ProgramContentResult::kProgram;
        }
        // Devices of any other type are in the catalog but have no editor here.
        default:
            return ProgramContentResult::kNoEditor;
    }
}
