/*
 * Maps Windows error codes onto the platform's error questions, turns a code into UTF-8 text from
 * the system message table, and supplies one process-wide WindowsHidPlatform over the loaded API
 * table.
 */
#include "usb/platform.h"

#include <windows.h>

#include <string>

#include "usb/platform/windows_hid.h"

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

std::string ErrorText(std::uint32_t last_error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER Windows allocates the text and stores its pointer through the cast
    // argument; length counts wide characters.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        last_error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
    // Freed whether or not the length was usable.
    if (text != nullptr) LocalFree(text);
    // Windows ends its texts with a period and a line end.
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                             wide.back() == L'.')) {
        wide.pop_back();
    }
    // This call only measures the UTF-8 size; the next one fills a buffer of that size.
    const int bytes = wide.empty() ? 0
                                   : WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                         nullptr, 0, nullptr, nullptr);
    // An unknown code, or a text that was only punctuation, becomes "error 1234" for code 1234.
    if (bytes <= 0) return "error " + std::to_string(last_error);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

Platform& SystemPlatform() {
    // Built on the first call, which also loads the API table.
    static WindowsHidPlatform windows_hid(RealWindowsHidApi());
    return windows_hid;
}

}  // namespace usb_qvl
