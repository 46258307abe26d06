/*
 * Builds fake sysfs hidraw entries for the USB tests, and turns lists of found devices into lists
 * of their paths.
 */
#include "usb/usb_test_support.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

void FakeSysfs::AddHidraw(int number, const std::string& hid_id, const std::string& bcd_device) {
    // The substrings keep the last four digits of each HID_ID field. For "0003:000004D8:0000003F",
    // offsets 0, 9 and 18 give 0003, 04D8 and 003F. Number 7 is padded to instance 0007, giving
    // the folder 0003:04D8:003F.0007.
    const std::string n = std::to_string(number);
    // HID_ID is bus:vendor:product; the HID device folder is named bus:VID:PID.instance.
    const std::string hid_name = hid_id.substr(0, 4) + ":" + hid_id.substr(9, 4) + ":" + hid_id.substr(18, 4) + "." +
                                 std::string(4 - std::min<std::size_t>(4, n.size()), '0') + n;
    const fs::path usb_device = fs::path(root) / "devices/pci0000:00/0000:00:14.0/usb1" / ("1-" + n);
    const fs::path hid_device = usb_device / ("1-" + n + ":1.0") / hid_name;
    const fs::path node = hid_device / "hidraw" / ("hidraw" + n);
    fs::create_directories(node);
    fs::create_directories(fs::path(root) / "class/hidraw");
    // bcdDevice is written only when given, so trees without it can be built too.
    if (!bcd_device.empty()) WriteWholeFile((usb_device / "bcdDevice").string(), bcd_device + "\n");
    WriteWholeFile((hid_device / "uevent").string(), "DRIVER=hid-generic\nHID_ID=" + hid_id + "\nHID_NAME=Fake HID\n");
    WriteWholeFile((node / "uevent").string(), "MAJOR=241\nMINOR=" + n + "\nDEVNAME=hidraw" + n + "\n");
    // The target is resolved from hidrawN's folder: three levels up reach the interface folder,
    // and hid_name leads back down to the HID device.
    fs::create_directory_symlink("../../../" + hid_name, node / "device");
    // A relative target keeps the class link valid wherever root lies.
    fs::create_directory_symlink(fs::relative(node, fs::path(root) / "class/hidraw"),
                                 fs::path(root) / "class/hidraw" / ("hidraw" + n));
}

std::vector<std::string> PathsOf(const std::vector<usb_qvl::Device*>& devices) {
    std::vector<std::string> paths;
    for (const usb_qvl::Device* device : devices) paths.push_back(device->path);
    return paths;
}
