#pragma once
// Helpers of the USB tests: a fake sysfs tree of hidraw devices (and hex texts of bytes,
// temporary folders).

#include "support/file_test_support.h"
#include "support/hex.h"
#include "usb/usb_qvl.h"

#include <cstdint>
#include <string>
#include <vector>

// A sysfs tree under root with the kernel's layout: class/hidraw/hidrawN links into
// devices/.../<USB device>/<interface>/<HID device>/hidraw/hidrawN, whose `device` link
// leads back to the HID device (uevent with HID_ID) two levels below the USB device (bcdDevice).
class FakeSysfs {
public:
    explicit FakeSysfs(std::string root) : root(std::move(root)) {}
    // hid_id as in the HID device's uevent, e.g. "0003:000004D8:0000003F"; bcd_device may be empty.
    void AddHidraw(int number, const std::string& hid_id, const std::string& bcd_device);

    std::string root;
};

// The paths of found devices, in order.
std::vector<std::string> PathsOf(const std::vector<usb_qvl::Device*>& devices);
