#pragma once
// usb_qvl::WindowsHidPlatform: the Windows platform layer, HID interfaces from the device set-up
// functions and reports through device files, reached through a WindowsHidApi table.

#include "usb/platform.h"
#include "usb/platform/windows_hid_api.h"

namespace usb_qvl {

class WindowsHidPlatform : public Platform {
public:
    // api is normally RealWindowsHidApi(); tests pass a scripted fake. It is copied.
    explicit WindowsHidPlatform(const WindowsHidApi& api);

    bool ListInterfaces(std::vector<HidInterface>& interfaces) override;
    // Both handles are overlapped, so that Write and Read can bound their waits.
    Handle Open(const std::string& path, OpenMode mode) override;
    // A write the device has not taken within kReplyWaitMs is cancelled, and awaited until the
    // cancel has landed, before Write returns 0 (ERROR_TIMEOUT, as for a remote that does not
    // answer).
    int Write(Handle handle, const ReportBuffer& report) override;
    // A read that has not completed within wait_ms is cancelled the same way (ERROR_TIMEOUT).
    int Read(Handle handle, ReportBuffer& report, int wait_ms) override;
    void DiscardPending(Handle handle) override;
    void Close(Handle handle) override;
    std::uint32_t LastError() const override { return error_code; }
    // Device-interface notices for the HID class, delivered to a message-only window of this
    // thread (windows_device_notice.cpp); null when Windows refuses to register them.
    std::unique_ptr<DeviceNotice> NoticeDeviceChanges(std::function<void()> changed) override;

private:
    // Appends the device path and first hardware ID of one interface; an interface that
    // vanished since the listing, or has no hardware ID, is left out.
    void AppendInterface(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interface_data,
                         std::vector<HidInterface>& interfaces);
    // The thread's last-error code, never 0: a failure always carries a code.
    std::uint32_t FailureCode() const;
    enum class Direction { kWrite, kRead };
    // One overlapped transfer of the whole report buffer, awaited at most wait_ms; returns the
    // count transferred, 0 on failure with error_code set.
    int BoundedTransfer(HANDLE file, Direction direction, std::uint8_t* buffer, int wait_ms);

    WindowsHidApi api;
    std::uint32_t error_code = 0;
};

}  // namespace usb_qvl
