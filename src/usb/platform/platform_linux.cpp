/*
 * Maps the errno values the hidraw layer records onto the platform's error questions and texts,
 * and supplies one process-wide HidrawPlatform rooted at /sys and /dev.
 */
#include "usb/platform.h"

#include <cerrno>
#include <cstring>

#include "usb/platform/hidraw.h"

namespace usb_qvl {

bool IsPermissionError(std::uint32_t last_error) {
    return last_error == EACCES || last_error == EPERM;
}

bool IsDeviceGoneError(std::uint32_t last_error) { return last_error == ENOENT || last_error == ENODEV; }

bool IsTimeoutError(std::uint32_t last_error) { return last_error == ETIMEDOUT; }

std::uint32_t NoDeviceError() { return ENODEV; }

std::uint32_t TimeoutError() { return ETIMEDOUT; }

std::uint32_t UnexplainedError() { return EIO; }

std::string ErrorText(std::uint32_t last_error) {
    const char* text = std::strerror(static_cast<int>(last_error));
    // A null or empty text falls back to the code's number.
    return text != nullptr && *text != '\0' ? text : "error " + std::to_string(last_error);
}

Platform& SystemPlatform() {
    // Built on the first call and shared by every later caller.
    static HidrawPlatform hidraw("/sys", "/dev");
    return hidraw;
}

}  // namespace usb_qvl
