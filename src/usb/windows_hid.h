#pragma once
// usb_qvl::WindowsHidPlatform: the Windows platform layer, HID interfaces from the device set-up
// functions and reports through device files, reached through a WindowsHidApi table.

#include "usb/platform.h"
#include "usb/windows_hid_api.h"

namespace usb_qvl {

class WindowsHidPlatform : public Platform {
public:
    // api is normally RealWindowsHidApi(); tests pass a scripted fake. It is copied.
    explicit WindowsHidPlatform(const WindowsHidApi& api);

    bool ListInterfaces(std::vector<HidInterface>& interfaces) override;
    // The write handle blocks; the read handle is overlapped, so Read can bound its wait.
    Handle Open(const std::string& path, OpenMode mode) override;
    int Write(Handle handle, const ReportBuffer& report) override;
    // A read that has not completed within wait_ms is cancelled, and awaited until the cancel
    // has landed, before Read returns (ERROR_TIMEOUT).
    int Read(Handle handle, ReportBuffer& report, int wait_ms) override;
    void DiscardPending(Handle handle) override;
    void Close(Handle handle) override;
    std::uint32_t LastError() const override { return error_code; }

private:
    // Appends the device path and first hardware ID of one interface; an interface that
    // vanished since the listing, or has no hardware ID, is left out.
    void AppendInterface(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interface_data,
                         std::vector<HidInterface>& interfaces);
    // The thread's last-error code, never 0: a failure always carries a code.
    std::uint32_t FailureCode() const;

    WindowsHidApi api;
    std::uint32_t error_code = 0;
};

}  // namespace usb_qvl
