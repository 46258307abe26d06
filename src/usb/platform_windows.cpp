#include "usb/platform.h"

#include <windows.h>

#include "usb/windows_hid.h"

namespace usb_qvl {

// Windows gives every user access to HID devices; a refused open is some other fault.
bool IsPermissionError(std::uint32_t) { return false; }

bool IsDeviceGoneError(std::uint32_t last_error) {
    return last_error == ERROR_FILE_NOT_FOUND || last_error == ERROR_PATH_NOT_FOUND ||
           last_error == ERROR_DEVICE_NOT_CONNECTED;
}

bool IsTimeoutError(std::uint32_t last_error) { return last_error == ERROR_TIMEOUT || last_error == WAIT_TIMEOUT; }

std::uint32_t NoDeviceError() { return ERROR_DEVICE_NOT_CONNECTED; }

std::uint32_t TimeoutError() { return ERROR_TIMEOUT; }

std::uint32_t UnexplainedError() { return ERROR_GEN_FAILURE; }

Platform& SystemPlatform() {
    static WindowsHidPlatform windows_hid(RealWindowsHidApi());
    return windows_hid;
}

}  // namespace usb_qvl
