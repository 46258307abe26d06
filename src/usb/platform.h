#pragma once
// usb_qvl::Platform: the one seam through which the USB layer reaches the operating system.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace usb_qvl {

// An open device: a file descriptor on Linux, a HANDLE on Windows; kInvalidHandle when none
// (-1 is also the value of Windows' INVALID_HANDLE_VALUE).
using Handle = std::intptr_t;
constexpr Handle kInvalidHandle = -1;

// A report on the wire: byte 0 is the report ID (always 0), bytes 1 to 64 the report.
constexpr int kReportSize = 65;
using ReportBuffer = std::uint8_t[kReportSize];

// How long a read waits for the device's reply before it counts as failed.
constexpr int kReplyWaitMs = 2000;

// One HID device interface that is present.
struct HidInterface {
    std::string hardware_id;  // the first hardware-ID string, e.g. "HID\VID_04D8&PID_003F&REV_0002"
    std::string path;         // the file to open, e.g. "/dev/hidraw3"
};

enum class OpenMode { kWrite, kRead };

// While it lives, a platform's notice of HID devices arriving and leaving calls its callback on
// the thread that asked for it, from that thread's message loop.
class DeviceNotice {
public:
    virtual ~DeviceNotice() = default;
};

// Every operation sets the code that LastError() returns: 0 on success, the system's code on
// failure (an errno value such as EACCES or ETIMEDOUT on Linux, a Windows error code such as
// ERROR_DEVICE_NOT_CONNECTED on Windows). One caller thread at a time.
class Platform {
public:
    virtual ~Platform() = default;

    // Appends the interfaces present, in a stable order; false when they cannot be listed
    // (an absent HID class is an empty list, not a failure).
    virtual bool ListInterfaces(std::vector<HidInterface>& interfaces) = 0;
    // kInvalidHandle on failure.
    virtual Handle Open(const std::string& path, OpenMode mode) = 0;
    // Writes the whole buffer, waiting at most kReplyWaitMs for the device to take it; returns
    // the count transferred, 0 on failure (with the time-out code when the device took nothing).
    virtual int Write(Handle handle, const ReportBuffer& report) = 0;
    // Reads one report into bytes 1 to 64 (byte 0 set to 0) within wait_ms; returns the count
    // with the report ID byte included (65 for a full report), 0 on time-out or when the
    // device is gone.
    virtual int Read(Handle handle, ReportBuffer& report, int wait_ms) = 0;
    // Throws away reports already queued on a read handle, so a reply that came after a
    // time-out cannot answer the next request.
    virtual void DiscardPending(Handle handle) = 0;
    virtual void Close(Handle handle) = 0;
    virtual std::uint32_t LastError() const = 0;

    // 0 when this user may open path for writing and for reading, as far as the system tells
    // without opening it; else the code an open would fail with (EACCES without the udev rule,
    // ENOENT when the node is gone). Opens nothing. Platforms without access rules return 0.
    virtual std::uint32_t AccessError(const std::string& path);
    // A notice that calls changed whenever a HID device arrives or leaves, or null when this
    // platform gives none (callers then list again from time to time).
    virtual std::unique_ptr<DeviceNotice> NoticeDeviceChanges(std::function<void()> changed);
};

// The functions below are implemented once per platform (platform/platform_linux.cpp,
// platform/platform_windows.cpp), chosen by the build.

// True for the codes of a device the user may not open because an access rule is missing
// (EACCES, EPERM on Linux without the udev rule; never on Windows, which needs no rule for HID).
bool IsPermissionError(std::uint32_t last_error);
// True for the codes of a device that is gone: unplugged, or its path no longer there.
bool IsDeviceGoneError(std::uint32_t last_error);
// True for the code of a read that saw no reply, or a write not taken, within its bound.
bool IsTimeoutError(std::uint32_t last_error);
// This platform's code for "there is no such device".
std::uint32_t NoDeviceError();
// This platform's code for a read that saw no reply within its bound.
std::uint32_t TimeoutError();
// This platform's code for a failure the system reported without a code of its own.
std::uint32_t UnexplainedError();
// The system's own description of a code of this platform, in UTF-8, without a final period
// ("Input/output error"); "error N" when the system has none.
std::string ErrorText(std::uint32_t last_error);
// The process-wide platform of the real devices: hidraw on /sys and /dev on Linux, the
// Windows device functions on Windows.
Platform& SystemPlatform();

// The platform that new System and Transfer objects use: the one a ScopedPlatform installed,
// else SystemPlatform().
Platform& CurrentPlatform();

// Installs a platform (a simulated one, in tests) for the lifetime of this object, then restores
// the previous one; the caller keeps platform alive meanwhile.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform& platform);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Platform* previous;
};

}  // namespace usb_qvl
