#pragma once
// FakeWindowsHid: a scripted stand-in for the Windows functions of WindowsHidApi, with HID
// interfaces, open failures, short, failed and stuck writes, silent reads, late replies, failed
// waits and events, and unplugging on demand. It checks the calls as Windows would (record
// sizes, flags, handles, overlapped transfers) and notes every misuse, leak and unbounded wait.

#include "usb/platform/windows_hid_api.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct FakeHidInterface {
    std::string path;
    std::vector<std::string> hardware_ids;  // the multi-string list, first string first
    DWORD write_open_error = 0;             // opening for writing fails with it
    DWORD read_open_error = 0;              // opening for reading fails with it
};

// What one read delivers: bytes (their count is the transferred count), or a failure.
struct FakeReadResult {
    std::vector<std::uint8_t> bytes;
    DWORD error = 0;          // the read completes with this failure
    bool at_once = false;     // completes inside ReadFile instead of after a wait
    bool on_cancel = false;   // arrives only as the waiting read is cancelled, too late for the
                              // wait but before the cancel lands
};

// What one write does: transfers count bytes, or fails with error.
struct FakeWriteResult {
    DWORD count = 65;
    DWORD error = 0;
    bool at_once = false;         // completes inside WriteFile instead of after a wait
    bool never_taken = false;     // the remote never takes the report: only a cancel ends it
};

class FakeWindowsHid {
public:
    // The fake answers the table's calls while it lives; one at a time.
    FakeWindowsHid();
    ~FakeWindowsHid();
    FakeWindowsHid(const FakeWindowsHid&) = delete;
    FakeWindowsHid& operator=(const FakeWindowsHid&) = delete;

    static const usb_qvl::WindowsHidApi& Api();

    FakeHidInterface& AddInterface(const std::string& path, const std::vector<std::string>& hardware_ids);
    // Plugs an interface in, or pulls it out, and announces it as Windows does: WM_DEVICECHANGE
    // with DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE for a HID device interface, sent to the
    // window registered for such notices (if any).
    void Arrive(const std::string& path, const std::vector<std::string>& hardware_ids);
    void Leave(const std::string& path);
    // A full 65-byte input report: report ID 0, then text, then zeros.
    static FakeReadResult Reply(const std::string& text);

    // --- script ---
    DWORD class_devs_error = 0;         // SetupDiGetClassDevs fails with it
    std::size_t enum_fails_at = ~std::size_t{0};
    DWORD enum_error = 0;               // SetupDiEnumDeviceInterfaces fails with it at enum_fails_at
    std::deque<FakeReadResult> reads;   // what the next reads deliver; none: the device is silent
    std::deque<FakeWriteResult> writes; // what the next writes do; none: full writes
    bool answer_ok = false;             // every full write queues a reply of answer_text
    std::string answer_text = "OK";
    std::size_t unplug_after_writes = ~std::size_t{0};  // unplugged while the reply to this write is awaited
    bool unplugged = false;             // ERROR_DEVICE_NOT_CONNECTED from then on
    DWORD event_error = 0;              // CreateEventW fails with it
    DWORD wait_error = 0;               // WaitForSingleObject fails (WAIT_FAILED) with it

    // --- what was seen ---
    struct OpenCall {
        std::string path;
        DWORD access, share, disposition, flags;
    };
    std::vector<OpenCall> opens;
    std::vector<std::array<std::uint8_t, 65>> written;
    std::vector<DWORD> waits;           // the time-outs of WaitForSingleObject, in ms
    int cancels = 0;                    // transfers CancelIoEx was asked to cancel
    int flushes = 0;
    int destroyed_lists = 0;
    std::vector<std::string> misuse;    // every call Windows would have refused or that leaks
    HWND notice_window = nullptr;       // registered for HID interface notices, while it is
    std::size_t OpenHandleCount() const { return handles.size(); }

    // --- the Windows functions ---
    HDEVINFO GetClassDevs(const GUID* guid, PCSTR enumerator, HWND parent, DWORD flags);
    BOOL EnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA info, const GUID* guid, DWORD index,
                              PSP_DEVICE_INTERFACE_DATA data);
    BOOL GetInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                            DWORD size, PDWORD required, PSP_DEVINFO_DATA info);
    BOOL GetRegistryProperty(HDEVINFO set, PSP_DEVINFO_DATA info, DWORD property, PDWORD type, PBYTE buffer,
                             DWORD size, PDWORD required);
    BOOL DestroyList(HDEVINFO set);
    HANDLE CreateDeviceFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                      DWORD flags, HANDLE template_file);
    BOOL Write(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written_count, LPOVERLAPPED overlapped);
    BOOL Read(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read_count, LPOVERLAPPED overlapped);
    BOOL OverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD count, BOOL wait);
    DWORD Wait(HANDLE object, DWORD ms);
    HANDLE NewEvent(BOOL manual_reset, BOOL initial_state);
    BOOL Cancel(HANDLE file, LPOVERLAPPED overlapped);
    BOOLEAN FlushQueue(HANDLE file);
    BOOL Close(HANDLE object);
    DWORD LastError() const { return last_error; }
    HDEVNOTIFY RegisterNotification(HANDLE recipient, LPVOID filter, DWORD flags);
    BOOL UnregisterNotification(HDEVNOTIFY registration);

private:
    enum class Kind { kDeviceSet, kWriteFile, kReadFile, kEvent, kNotification };
    // One overlapped transfer that Windows has started and the caller has not yet collected.
    struct Pending {
        bool active = false;  // started; its result not yet taken with GetOverlappedResult
        HANDLE file = nullptr;
        LPOVERLAPPED overlapped = nullptr;
        std::uint8_t* buffer = nullptr;  // where a read's bytes land
        bool done = false;
        DWORD count = 0;
        DWORD error = 0;
    };

    BOOL Fail(DWORD error);
    bool IsOpen(HANDLE handle, Kind kind) const;
    HANDLE NewHandle(Kind kind);
    // The transfer whose event is object, or null.
    Pending* WaitedFor(HANDLE object);
    // True when overlapped is a record Windows could run a transfer with: one with its event.
    bool CheckOverlapped(LPOVERLAPPED overlapped, const char* what);
    // Starts a transfer; false (misuse noted) when one is in flight on the same handle already.
    bool Start(Pending& pending, HANDLE file, LPOVERLAPPED overlapped, std::uint8_t* buffer);
    void CompleteRead(const FakeReadResult& result);
    void CompleteWrite(const FakeWriteResult& result);
    // Hands over the result of a completed transfer, which ends it.
    BOOL Collect(Pending& pending, LPDWORD count);
    // Sends the notice of an arrival or removal of the interface at path.
    void Announce(WPARAM event, const std::string& path);

    std::vector<FakeHidInterface> interfaces;
    std::map<HANDLE, Kind> handles;
    std::uintptr_t next_handle = 0x100;
    Pending read;
    Pending write;
    FakeWriteResult write_script;  // what the write in flight does
    bool unplugging = false;  // the remote goes while the next read waits
    // Windows keeps the code of an earlier failure until a call sets a new one; start with one.
    DWORD last_error = ERROR_ALREADY_EXISTS;
};
