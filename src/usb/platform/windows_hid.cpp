#include "usb/platform/windows_hid.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace usb_qvl {

namespace {

// Sizes Windows reports for a path or a hardware-ID list are trusted only up to this.
constexpr DWORD kMostPropertyBytes = 64 * 1024;

HANDLE ToWindows(Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// A write the device has not taken by then counts like a reply that did not come.
constexpr int kWriteWaitMs = kReplyWaitMs;

// The event an overlapped transfer completes (manual-reset, as GetOverlappedResult expects);
// closed when the transfer is over.
class TransferEvent {
public:
    explicit TransferEvent(const WindowsHidApi& i_api)
        : api(i_api), event(api.CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~TransferEvent() {
        if (event != nullptr) api.CloseHandle(event);
    }
    TransferEvent(const TransferEvent&) = delete;
    TransferEvent& operator=(const TransferEvent&) = delete;

    HANDLE get() const { return event; }

private:
    const WindowsHidApi& api;
    HANDLE event;
};

}  // namespace

WindowsHidPlatform::WindowsHidPlatform(const WindowsHidApi& i_api) : api(i_api) {}

std::uint32_t WindowsHidPlatform::FailureCode() const {
    const DWORD code = api.GetLastError();
    return code != 0 ? code : ERROR_GEN_FAILURE;
}

bool WindowsHidPlatform::ListInterfaces(std::vector<HidInterface>& interfaces) {
    const HDEVINFO set =
        api.SetupDiGetClassDevsA(&kHidInterfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) {
        error_code = FailureCode();
        return false;
    }
    error_code = 0;
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA interface_data{};
        interface_data.cbSize = sizeof interface_data;
        if (!api.SetupDiEnumDeviceInterfaces(set, nullptr, &kHidInterfaceClass, index, &interface_data)) {
            // The normal end of the list reads ERROR_NO_MORE_ITEMS.
            const std::uint32_t code = FailureCode();
            if (code != ERROR_NO_MORE_ITEMS) error_code = code;
            break;
        }
        AppendInterface(set, interface_data, interfaces);
    }
    api.SetupDiDestroyDeviceInfoList(set);
    return error_code == 0;
}

void WindowsHidPlatform::AppendInterface(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interface_data,
                                         std::vector<HidInterface>& interfaces) {
    // The interface's own device element (not the element of the same index, which need not
    // belong to it) carries the hardware IDs.
    DWORD detail_size = 0;
    api.SetupDiGetDeviceInterfaceDetailA(set, &interface_data, nullptr, 0, &detail_size, nullptr);
    constexpr DWORD kPathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
    if (detail_size <= kPathOffset || detail_size > kMostPropertyBytes) return;
    // Kept in DWORDs: the detail record must be aligned as a structure.
    std::vector<DWORD> detail_buffer((detail_size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<PSP_DEVICE_INTERFACE_DETAIL_DATA_A>(detail_buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    SP_DEVINFO_DATA device_info{};
    device_info.cbSize = sizeof device_info;
    if (!api.SetupDiGetDeviceInterfaceDetailA(set, &interface_data, detail, detail_size, nullptr, &device_info)) {
        return;
    }
    const char* path_text = detail->DevicePath;
    const std::string path(path_text, strnlen(path_text, detail_size - kPathOffset));

    DWORD ids_size = 0;
    api.SetupDiGetDeviceRegistryPropertyA(set, &device_info, SPDRP_HARDWAREID, nullptr, nullptr, 0, &ids_size);
    if (ids_size == 0 || ids_size > kMostPropertyBytes) return;
    std::vector<char> ids(ids_size);
    if (!api.SetupDiGetDeviceRegistryPropertyA(set, &device_info, SPDRP_HARDWAREID, nullptr,
                                               reinterpret_cast<PBYTE>(ids.data()), ids_size, nullptr)) {
        return;
    }
    // The first string of the multi-string list, never read beyond the buffer.
    const std::string hardware_id(ids.data(), strnlen(ids.data(), ids.size()));
    if (path.empty() || hardware_id.empty()) return;
    interfaces.push_back({hardware_id, path});
}

Handle WindowsHidPlatform::Open(const std::string& path, OpenMode mode) {
    DWORD access = 0;
    switch (mode) {
        case OpenMode::kWrite: access = GENERIC_WRITE; break;
        case OpenMode::kRead: access = GENERIC_READ; break;
    }
    const HANDLE handle = api.CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    // Judged by the handle: a successful call may leave an older code in place.
    if (handle == INVALID_HANDLE_VALUE) {
        error_code = FailureCode();
        return kInvalidHandle;
    }
    error_code = 0;
    return reinterpret_cast<Handle>(handle);
}

int WindowsHidPlatform::Write(Handle handle, const ReportBuffer& report) {
    // WriteFile only reads the buffer; the cast serves the one routine for both directions.
    return BoundedTransfer(ToWindows(handle), Direction::kWrite, const_cast<std::uint8_t*>(report), kWriteWaitMs);
}

int WindowsHidPlatform::Read(Handle handle, ReportBuffer& report, int wait_ms) {
    report[0] = 0;
    return BoundedTransfer(ToWindows(handle), Direction::kRead, report, wait_ms);
}

int WindowsHidPlatform::BoundedTransfer(HANDLE file, Direction direction, std::uint8_t* buffer, int wait_ms) {
    const TransferEvent event(api);
    if (event.get() == nullptr) {
        error_code = FailureCode();
        return 0;
    }
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    DWORD count = 0;
    BOOL done = FALSE;
    switch (direction) {
        case Direction::kWrite: done = api.WriteFile(file, buffer, kReportSize, &count, &overlapped); break;
        case Direction::kRead: done = api.ReadFile(file, buffer, kReportSize, &count, &overlapped); break;
    }
    if (!done) {
        const std::uint32_t code = FailureCode();
        if (code != ERROR_IO_PENDING) {
            error_code = code;
            return 0;
        }
        const DWORD waited = api.WaitForSingleObject(event.get(), static_cast<DWORD>(wait_ms < 0 ? 0 : wait_ms));
        if (waited != WAIT_OBJECT_0) {
            const std::uint32_t wait_code = waited == WAIT_TIMEOUT ? ERROR_TIMEOUT : FailureCode();
            // Windows writes into buffer and overlapped until the transfer is over, so the
            // cancelled transfer is awaited before both go out of scope. One that completed
            // just before the cancel (a reply that came late) still counts.
            api.CancelIoEx(file, &overlapped);
            if (!api.GetOverlappedResult(file, &overlapped, &count, TRUE)) {
                error_code = wait_code;
                return 0;
            }
        } else if (!api.GetOverlappedResult(file, &overlapped, &count, FALSE)) {
            error_code = FailureCode();
            return 0;
        }
    }
    error_code = 0;
    return static_cast<int>(count);
}

void WindowsHidPlatform::DiscardPending(Handle handle) {
    // Best effort, as on Linux: a queue that cannot be flushed only risks a stale reply, which
    // the protocol then reads as a refusal.
    api.HidD_FlushQueue(ToWindows(handle));
    error_code = 0;
}

void WindowsHidPlatform::Close(Handle handle) {
    if (handle == kInvalidHandle) return;
    error_code = api.CloseHandle(ToWindows(handle)) ? 0 : FailureCode();
}

}  // namespace usb_qvl
