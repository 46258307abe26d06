// Windows' notice of HID devices arriving and leaving: a message-only window registered for
// device-interface notices of the HID class.
#include "usb/platform/windows_hid.h"

#include <dbt.h>

#include <utility>

namespace usb_qvl {

namespace {

const wchar_t kWindowClass[] = L"TarnelFeederHidNotice";

class WindowsDeviceNotice : public DeviceNotice {
public:
    WindowsDeviceNotice(const WindowsHidApi& i_api, std::function<void()> i_changed)
        : api(i_api), changed(std::move(i_changed)) {}

    ~WindowsDeviceNotice() override {
        if (registration != nullptr) api.UnregisterDeviceNotification(registration);
        if (window != nullptr) DestroyWindow(window);
    }
    WindowsDeviceNotice(const WindowsDeviceNotice&) = delete;
    WindowsDeviceNotice& operator=(const WindowsDeviceNotice&) = delete;

    // False when the window cannot be made or Windows refuses the registration.
    bool Register() {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        // The class stays registered for the process: every notice of this thread shares it.
        static const bool class_registered = [instance] {
            WNDCLASSEXW window_class{};
            window_class.cbSize = sizeof window_class;
            window_class.lpfnWndProc = &WindowsDeviceNotice::WindowProc;
            window_class.hInstance = instance;
            window_class.lpszClassName = kWindowClass;
            return RegisterClassExW(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        }();
        if (!class_registered) return false;
        // A message-only window: never shown, and it receives the notices it registers for.
        window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
        if (window == nullptr) return false;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = kHidInterfaceClass;
        registration = api.RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
        return registration != nullptr;
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_DEVICECHANGE && (wparam == DBT_DEVICEARRIVAL || wparam == DBT_DEVICEREMOVECOMPLETE)) {
            const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lparam);
            auto* notice = reinterpret_cast<WindowsDeviceNotice*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (header != nullptr && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE && notice != nullptr &&
                notice->changed) {
                notice->changed();
            }
            return TRUE;
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

    const WindowsHidApi api;
    const std::function<void()> changed;
    HWND window = nullptr;
    HDEVNOTIFY registration = nullptr;
};

}  // namespace

std::unique_ptr<DeviceNotice> WindowsHidPlatform::NoticeDeviceChanges(std::function<void()> changed) {
    auto notice = std::make_unique<WindowsDeviceNotice>(api, std::move(changed));
    if (!notice->Register()) return nullptr;
    return notice;
}

}  // namespace usb_qvl
