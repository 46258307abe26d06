/*
 * Builds the program panel that matches a catalog device's type, or returns null when the name or
 * the type has no panel here.
 */
#include "program/program_panel_factory.h"

#include "messages/quorvel_devices.h"
#include "program/advanced_program_panel.h"
#include "program/simple_program_panel.h"

ProgramPanel* NewProgramPanel(wxWindow* parent, ProgramHost* host, const std::string& device_name) {
    QuorvelDevices& catalog = Singleton<QuorvelDevices>::instance;
    // Selecting the device by name comes first; an unknown name stops here, before any panel is
    // made.
    if (!catalog.SetDeviceTo(device_name)) return nullptr;
    const QuorvelDevices::Device* device = catalog.GetCurrentDevice();
    if (!device) return nullptr;
    switch (device->device_type) {
        case QuorvelDevices::kSimpleDeviceType:
            return new ProgramPanelTARNEL3(parent, host);
        case QuorvelDevices::kAdvancedDeviceType:
            return new ProgramPanelTARNEL3A(parent, host);
        default:
            return nullptr;
    }
}
