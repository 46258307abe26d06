#include "usb/platform/windows_hid_api.h"

#include <string>

namespace usb_qvl {

namespace {

// setupapi.dll and hid.dll are loaded when the layer is first used rather than with the program:
// the window shows before anything looks for a remote, and loading the two (and what they load)
// took about 3 ms of a start-up under Wine. They are loaded from the system folder by full path,
// so that no copy beside the program or in the current folder stands in for them.
HMODULE SystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return ::LoadLibraryW(path.c_str());
}

// A function of module, or fallback when the library or the function cannot be found.
template <typename Function>
Function Find(HMODULE module, const char* name, Function fallback) {
    const FARPROC found = module ? ::GetProcAddress(module, name) : nullptr;
    return found ? reinterpret_cast<Function>(reinterpret_cast<void*>(found)) : fallback;
}

// The fallbacks fail as a missing function would, so the layer reports the error as any other.
HDEVINFO WINAPI MissingSetupDiGetClassDevsA(const GUID*, PCSTR, HWND, DWORD) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}
BOOL WINAPI MissingSetupDiEnumDeviceInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD,
                                               PSP_DEVICE_INTERFACE_DATA) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}
BOOL WINAPI MissingSetupDiGetDeviceInterfaceDetailA(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                                    PSP_DEVICE_INTERFACE_DETAIL_DATA_A, DWORD, PDWORD,
                                                    PSP_DEVINFO_DATA) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}
BOOL WINAPI MissingSetupDiGetDeviceRegistryPropertyA(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD,
                                                     PDWORD) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}
BOOL WINAPI MissingSetupDiDestroyDeviceInfoList(HDEVINFO) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}
BOOLEAN WINAPI MissingHidD_FlushQueue(HANDLE) {
    ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
}

WindowsHidApi LoadRealWindowsHidApi() {
    const HMODULE setupapi = SystemLibrary(L"setupapi.dll");
    const HMODULE hid = SystemLibrary(L"hid.dll");
    return WindowsHidApi{
        Find(setupapi, "SetupDiGetClassDevsA", &MissingSetupDiGetClassDevsA),
        Find(setupapi, "SetupDiEnumDeviceInterfaces", &MissingSetupDiEnumDeviceInterfaces),
        Find(setupapi, "SetupDiGetDeviceInterfaceDetailA", &MissingSetupDiGetDeviceInterfaceDetailA),
        Find(setupapi, "SetupDiGetDeviceRegistryPropertyA", &MissingSetupDiGetDeviceRegistryPropertyA),
        Find(setupapi, "SetupDiDestroyDeviceInfoList", &MissingSetupDiDestroyDeviceInfoList),
        ::CreateFileA,
        ::WriteFile,
        ::ReadFile,
        ::GetOverlappedResult,
        ::CreateEventW,
        ::WaitForSingleObject,
        ::CancelIoEx,
        Find(hid, "HidD_FlushQueue", &MissingHidD_FlushQueue),
        ::CloseHandle,
        ::GetLastError,
        ::RegisterDeviceNotificationW,
        ::UnregisterDeviceNotification,
    };
}

}  // namespace

const WindowsHidApi& RealWindowsHidApi() {
    // Loaded once, on first use; the libraries stay loaded for the program's life.
    static const WindowsHidApi api = LoadRealWindowsHidApi();
    return api;
}

}  // namespace usb_qvl
