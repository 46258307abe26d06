#pragma once
// Helpers of the USB tests: a fake sysfs tree of hidraw devices, a steady clock for pass records,
// moments of the week and message bytes (and hex texts of bytes, temporary folders).

#include "model/time_text.h"
#include "support/file_test_support.h"
#include "support/hex.h"
#include "usb/pass_record.h"
#include "usb/usb_qvl.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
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

// A pass record's clocks: every tick 250 us after the previous one, on Monday 2025-01-06 14:05:09.
class SteppingClock : public PassClock {
public:
    bool LocalNow(std::tm& now) override {
        now = {};
        now.tm_year = 125;
        now.tm_mon = 0;
        now.tm_mday = 6;
        now.tm_hour = 14;
        now.tm_min = 5;
        now.tm_sec = 9;
        now.tm_wday = 1;
        return true;
    }
    std::chrono::steady_clock::time_point Tick() override { return now += std::chrono::microseconds(250); }

private:
    std::chrono::steady_clock::time_point now;
};

// A valid moment of the week: the days of day_mask (day_bits), seconds after their midnight.
inline TimeText TimeOfDay(std::uint8_t day_mask, std::uint32_t seconds) {
    TimeText time;
    time.valid = true;
    time.day_mask = day_mask;
    time.time_ms = seconds * 1000u;
    return time;
}

// size message bytes, each differing from its neighbours, so that a byte moved, lost or
// repeated shows.
inline std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}
