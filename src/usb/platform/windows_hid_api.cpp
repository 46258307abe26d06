#include "usb/platform/windows_hid_api.h"

// hidsdi.h has no C++ linkage block of its own.
extern "C" {
#include <hidsdi.h>
}

namespace usb_qvl {

const WindowsHidApi& RealWindowsHidApi() {
    static const WindowsHidApi api{
        ::SetupDiGetClassDevsA,
        ::SetupDiEnumDeviceInterfaces,
        ::SetupDiGetDeviceInterfaceDetailA,
        ::SetupDiGetDeviceRegistryPropertyA,
        ::SetupDiDestroyDeviceInfoList,
        ::CreateFileA,
        ::WriteFile,
        ::ReadFile,
        ::GetOverlappedResult,
        ::CreateEventW,
        ::WaitForSingleObject,
        ::CancelIoEx,
        ::HidD_FlushQueue,
        ::CloseHandle,
        ::GetLastError,
        ::RegisterDeviceNotificationW,
        ::UnregisterDeviceNotification,
    };
    return api;
}

}  // namespace usb_qvl
