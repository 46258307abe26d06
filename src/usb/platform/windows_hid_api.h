#pragma once
// WindowsHidApi: the Windows functions the HID layer calls, gathered in one table so that tests
// can put a scripted fake of Windows under the layer.

#include <windows.h>

#include <setupapi.h>

namespace usb_qvl {

// Each entry has the signature of the Windows function of the same name. The layer calls
// nothing of Windows that is not in this table.
struct WindowsHidApi {
    HDEVINFO(WINAPI* SetupDiGetClassDevsA)(const GUID*, PCSTR, HWND, DWORD);
    BOOL(WINAPI* SetupDiEnumDeviceInterfaces)(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD,
                                              PSP_DEVICE_INTERFACE_DATA);
    BOOL(WINAPI* SetupDiGetDeviceInterfaceDetailA)(HDEVINFO, PSP_DEVICE_INTERFACE_DATA,
                                                   PSP_DEVICE_INTERFACE_DETAIL_DATA_A, DWORD, PDWORD,
                                                   PSP_DEVINFO_DATA);
    BOOL(WINAPI* SetupDiGetDeviceRegistryPropertyA)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE,
                                                    DWORD, PDWORD);
    BOOL(WINAPI* SetupDiDestroyDeviceInfoList)(HDEVINFO);
    HANDLE(WINAPI* CreateFileA)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
    BOOL(WINAPI* WriteFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI* ReadFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI* GetOverlappedResult)(HANDLE, LPOVERLAPPED, LPDWORD, BOOL);
    HANDLE(WINAPI* CreateEventW)(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCWSTR);
    DWORD(WINAPI* WaitForSingleObject)(HANDLE, DWORD);
    BOOL(WINAPI* CancelIoEx)(HANDLE, LPOVERLAPPED);
    BOOLEAN(WINAPI* HidD_FlushQueue)(HANDLE);
    BOOL(WINAPI* CloseHandle)(HANDLE);
    DWORD(WINAPI* GetLastError)();
    HDEVNOTIFY(WINAPI* RegisterDeviceNotificationW)(HANDLE, LPVOID, DWORD);
    BOOL(WINAPI* UnregisterDeviceNotification)(HDEVNOTIFY);
};

// The HID device interface class.
constexpr GUID kHidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The table of the real functions of setupapi.dll, hid.dll, kernel32.dll and user32.dll; the
// first two are loaded on the first call. A function that cannot be found fails with
// ERROR_PROC_NOT_FOUND.
const WindowsHidApi& RealWindowsHidApi();

}  // namespace usb_qvl
