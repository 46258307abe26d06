/*
 * Holds a fixed list of two device entries, built by the constructor, and an index into that list.
 * SetDeviceTo moves the index, the getters read through it, and -1 means no device is selected.
 */
#include "messages/quorvel_devices.h"

namespace {
const char* const kDescription =
    "TarnelFeeder 3 Timer Controller\nRF Programmable\nNiMH Solar Charger Regulator";
}

QuorvelDevices::QuorvelDevices()
    : devices{{"TN3", "Tarnel Feeder", kSimpleDeviceType, kDescription},
              {"TN3A", "Tarnel Feeder", kAdvancedDeviceType, kDescription}} {}

bool QuorvelDevices::SetDeviceTo(const std::string& device_name) {
    // The selection is cleared first, so a failed lookup leaves nothing selected instead of the
    // earlier device.
    current_device = -1;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].name == device_name) {
            current_device = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

std::string QuorvelDevices::GetDeviceName() const {
    const Device* device = GetCurrentDevice();
    return device ? device->name : "NONE";
}

const QuorvelDevices::Device* QuorvelDevices::GetCurrentDevice() const {
    // Both bounds are checked because the public field can hold any value.
    if (current_device < 0 || current_device >= static_cast<int>(devices.size())) return nullptr;
    return &devices[static_cast<std::size_t>(current_device)];
}

const QuorvelDevices::Device* QuorvelDevices::FindDevice(const std::string& device_name) const {
    for (const Device& device : devices)
        if (device.name == device_name) return &device;
    return nullptr;
}
