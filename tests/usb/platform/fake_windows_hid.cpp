/*
 * Answers the Windows SetupDi, file, event, wait and device-notice calls of a WindowsHidApi table
 * from one scripted FakeWindowsHid, which the table's free functions reach through a file-scope
 * pointer set by its constructor. Enumeration hands out a device-set handle, marks each interface
 * record with its index plus one and maps device elements to 1000 plus that index, so detail and
 * property calls can find the interface again. Reads and writes each go through one Pending
 * record. A transfer starts in Read or Write, completes at once or later in Wait or Cancel, and is
 * collected by OverlappedResult. Every handle is a counter value kept with its kind in a map.
 * Calls Windows would refuse are appended to misuse, and last_error changes only when a call
 * fails.
 */
#include "usb/platform/fake_windows_hid.h"

#include <dbt.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The fake now answering the table. The forwarding functions use it directly, so the table may
// only be called while a FakeWindowsHid lives.
FakeWindowsHid* current = nullptr;

constexpr GUID kHidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
// The byte offset of DevicePath in the detail record. A detail buffer needs this many bytes, plus
// the path, plus its terminator.
constexpr DWORD kPathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);

// The table's entries: plain functions that forward to the living fake.
HDEVINFO WINAPI FakeGetClassDevs(const GUID* guid, PCSTR enumerator, HWND parent, DWORD flags) {
    return current->GetClassDevs(guid, enumerator, parent, flags);
}
BOOL WINAPI FakeEnumInterfaces(HDEVINFO set, PSP_DEVINFO_DATA info, const GUID* guid, DWORD index,
                               PSP_DEVICE_INTERFACE_DATA data) {
    return current->EnumDeviceInterfaces(set, info, guid, index, data);
}
BOOL WINAPI FakeInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail,
                                DWORD size, PDWORD required, PSP_DEVINFO_DATA info) {
    return current->GetInterfaceDetail(set, data, detail, size, required, info);
}
BOOL WINAPI FakeRegistryProperty(HDEVINFO set, PSP_DEVINFO_DATA info, DWORD property, PDWORD type, PBYTE buffer,
                                 DWORD size, PDWORD required) {
    return current->GetRegistryProperty(set, info, property, type, buffer, size, required);
}
BOOL WINAPI FakeDestroyList(HDEVINFO set) { return current->DestroyList(set); }
HANDLE WINAPI FakeCreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE template_file) {
    return current->CreateDeviceFile(path, access, share, security, disposition, flags, template_file);
}
BOOL WINAPI FakeWriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD count, LPOVERLAPPED overlapped) {
    return current->Write(file, buffer, size, count, overlapped);
}
BOOL WINAPI FakeReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD count, LPOVERLAPPED overlapped) {
    return current->Read(file, buffer, size, count, overlapped);
}
BOOL WINAPI FakeOverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD count, BOOL wait) {
    return current->OverlappedResult(file, overlapped, count, wait);
}
// The security attributes and the name are dropped; only the reset mode and the initial state
// reach NewEvent.
HANDLE WINAPI FakeCreateEvent(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCWSTR) {
    return current->NewEvent(manual_reset, initial_state);
}
DWORD WINAPI FakeWait(HANDLE object, DWORD ms) { return current->Wait(object, ms); }
BOOL WINAPI FakeCancelIoEx(HANDLE file, LPOVERLAPPED overlapped) { return current->Cancel(file, overlapped); }
BOOLEAN WINAPI FakeFlushQueue(HANDLE file) { return current->FlushQueue(file); }
BOOL WINAPI FakeCloseHandle(HANDLE object) { return current->Close(object); }
// Returns the fake's own last_error, which only the fake's failures set, not the thread's code.
DWORD WINAPI FakeGetLastError() { return current->LastError(); }
HDEVNOTIFY WINAPI FakeRegisterNotification(HANDLE recipient, LPVOID filter, DWORD flags) {
    return current->RegisterNotification(recipient, filter, flags);
}
BOOL WINAPI FakeUnregisterNotification(HDEVNOTIFY registration) {
    return current->UnregisterNotification(registration);
}

}  // namespace

FakeWindowsHid::FakeWindowsHid() {
    // A second fake is noted as misuse, and the newer one takes over the pointer.
    if (current != nullptr) misuse.push_back("two fakes at once");
    current = this;
}

// Clears the pointer, so after this the table has no fake to reach.
FakeWindowsHid::~FakeWindowsHid() { current = nullptr; }

const usb_qvl::WindowsHidApi& FakeWindowsHid::Api() {
    // Built once, on first use. The initializer is positional, so the entries must follow the
    // member order of WindowsHidApi.
    static const usb_qvl::WindowsHidApi api{
        FakeGetClassDevs, FakeEnumInterfaces, FakeInterfaceDetail, FakeRegistryProperty, FakeDestroyList,
        FakeCreateFile,   FakeWriteFile,      FakeReadFile,        FakeOverlappedResult, FakeCreateEvent,
        FakeWait,         FakeCancelIoEx,     FakeFlushQueue,      FakeCloseHandle,      FakeGetLastError,
        FakeRegisterNotification, FakeUnregisterNotification,
    };
    return api;
}

FakeHidInterface& FakeWindowsHid::AddInterface(const std::string& path, const std::vector<std::string>& hardware_ids) {
    // The returned reference lets a test set open errors. A later AddInterface that grows the
    // vector, or a Leave, can invalidate it.
    interfaces.push_back({path, hardware_ids});
    return interfaces.back();
}

void FakeWindowsHid::Arrive(const std::string& path, const std::vector<std::string>& hardware_ids) {
    AddInterface(path, hardware_ids);
    Announce(DBT_DEVICEARRIVAL, path);
}

void FakeWindowsHid::Leave(const std::string& path) {
    // Removes every interface with that path, duplicates included, and announces the removal even
    // when none matched. Indices handed out before the removal now point at shifted entries.
    interfaces.erase(std::remove_if(interfaces.begin(), interfaces.end(),
                                    [&](const FakeHidInterface& hid) { return hid.path == path; }),
                     interfaces.end());
    Announce(DBT_DEVICEREMOVECOMPLETE, path);
}

void FakeWindowsHid::Announce(WPARAM event, const std::string& path) {
    // With no window registered, Arrive and Leave only change the list.
    if (notice_window == nullptr) return;
    // The record ends in the device path, as Windows sends it (the ANSI form: one byte a letter).
    std::vector<std::uint8_t> record(offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_name) + path.size() + 1, 0);
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(record.data());
    // The record is zero-filled and sized to the name's offset plus the path plus its terminator:
    // a 10-letter path gives offset + 11 bytes.
    broadcast->dbcc_size = static_cast<DWORD>(record.size());
    broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    broadcast->dbcc_classguid = kHidInterfaceClass;
    std::memcpy(broadcast->dbcc_name, path.c_str(), path.size() + 1);
    // Windows sends the notice: it is handled before this call returns.
    SendMessageA(notice_window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(broadcast));
}

HDEVNOTIFY FakeWindowsHid::RegisterNotification(HANDLE recipient, LPVOID filter, DWORD flags) {
    // The filter is read as the wide form of the record; only its size, type and class GUID are
    // checked.
    const auto* header = static_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(filter);
    // A wrong recipient or wrong flags is only noted; registration goes on.
    if (flags != DEVICE_NOTIFY_WINDOW_HANDLE || !IsWindow(static_cast<HWND>(recipient))) {
        misuse.push_back("notices registered for something other than a window");
    }
    if (header == nullptr || header->dbcc_size < sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) ||
        header->dbcc_devicetype != DBT_DEVTYP_DEVICEINTERFACE ||
        std::memcmp(&header->dbcc_classguid, &kHidInterfaceClass, sizeof(GUID)) != 0) {
        misuse.push_back("notices registered for something other than HID device interfaces");
        last_error = ERROR_INVALID_DATA;
        return nullptr;
    }
    // A second registration replaces the window, so notices go only to the latest one.
    if (notice_window != nullptr) misuse.push_back("two notice registrations at once");
    notice_window = static_cast<HWND>(recipient);
    // Close refuses this kind, so only UnregisterNotification removes it.
    return NewHandle(Kind::kNotification);
}

BOOL FakeWindowsHid::UnregisterNotification(HDEVNOTIFY registration) {
    if (!IsOpen(registration, Kind::kNotification)) {
        misuse.push_back("unregistering a notice that is not registered");
        return Fail(ERROR_INVALID_HANDLE);
    }
    handles.erase(registration);
    notice_window = nullptr;
    return TRUE;
}

FakeReadResult FakeWindowsHid::Reply(const std::string& text) {
    FakeReadResult result;
    // 65 bytes: byte 0 is report ID 0 and the text starts at byte 1. "OK" gives bytes[1]='O',
    // bytes[2]='K' and zeros after. The flags keep their defaults, so the read completes after a
    // wait.
    result.bytes.assign(65, 0);
    std::copy(text.begin(), text.end(), result.bytes.begin() + 1);
    return result;
}

BOOL FakeWindowsHid::Fail(DWORD error) {
    // Lets a failing path end with a single return Fail(...).
    last_error = error;
    return FALSE;
}

bool FakeWindowsHid::IsOpen(HANDLE handle, Kind kind) const {
    const auto found = handles.find(handle);
    // The kind must match as well, so a read handle is not accepted where a write handle is due.
    return found != handles.end() && found->second == kind;
}

HANDLE FakeWindowsHid::NewHandle(Kind kind) {
    // Handles run 0x100, 0x104, 0x108 and so on. They are never null and never reused, so a closed
    // handle stays unknown.
    const HANDLE handle = reinterpret_cast<HANDLE>(next_handle);
    next_handle += 4;
    handles[handle] = kind;
    return handle;
}

HDEVINFO FakeWindowsHid::GetClassDevs(const GUID* guid, PCSTR enumerator, HWND parent, DWORD flags) {
    if (guid == nullptr || std::memcmp(guid, &kHidInterfaceClass, sizeof(GUID)) != 0) misuse.push_back("not the HID class");
    if (enumerator != nullptr || parent != nullptr) misuse.push_back("an enumerator or window given");
    if (flags != (DIGCF_PRESENT | DIGCF_DEVICEINTERFACE)) misuse.push_back("not present device interfaces");
    // The argument checks above only note misuse. The scripted error fails the call with
    // INVALID_HANDLE_VALUE, not null.
    if (class_devs_error != 0) {
        last_error = class_devs_error;
        return INVALID_HANDLE_VALUE;
    }
    return NewHandle(Kind::kDeviceSet);
}

BOOL FakeWindowsHid::EnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA info, const GUID* guid, DWORD index,
                                          PSP_DEVICE_INTERFACE_DATA data) {
    if (!IsOpen(set, Kind::kDeviceSet)) misuse.push_back("enumerating a set that is not open");
    if (info != nullptr || guid == nullptr || std::memcmp(guid, &kHidInterfaceClass, sizeof(GUID)) != 0) {
        misuse.push_back("interfaces of another class or device");
    }
    // A wrong record size fails without being noted as misuse.
    if (data == nullptr || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) return Fail(ERROR_INVALID_USER_BUFFER);
    // This is checked before the end of the list, so a failure can be scripted at the index just
    // past the last interface.
    if (index == enum_fails_at) return Fail(enum_error);
    if (index >= interfaces.size()) return Fail(ERROR_NO_MORE_ITEMS);
    // Success leaves the thread's last-error code as it was, as Windows may.
    data->Reserved = index + 1;
    return TRUE;
}

BOOL FakeWindowsHid::GetInterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                        PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size, PDWORD required,
                                        PSP_DEVINFO_DATA info) {
    // Reserved must lie in 1..size. After a Leave shrinks the list, a stale record fails here.
    if (!IsOpen(set, Kind::kDeviceSet) || data == nullptr || data->Reserved == 0 ||
        data->Reserved > interfaces.size()) {
        misuse.push_back("detail of an unknown interface");
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const std::size_t index = data->Reserved - 1;
    const std::string& path = interfaces[index].path;
    // A 20-letter path needs kPathOffset + 21 bytes.
    const DWORD needed = static_cast<DWORD>(kPathOffset + path.size() + 1);
    // Required is set before any size failure, so a first call with no buffer learns the size and
    // fails with ERROR_INSUFFICIENT_BUFFER.
    if (required != nullptr) *required = needed;
    if (detail == nullptr) return Fail(ERROR_INSUFFICIENT_BUFFER);
    // The size field holds the fixed part of the record, whatever the buffer's size.
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return Fail(ERROR_INVALID_USER_BUFFER);
    if (size < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(detail->DevicePath, path.c_str(), path.size() + 1);
    if (info != nullptr) {
        if (info->cbSize != sizeof(SP_DEVINFO_DATA)) return Fail(ERROR_INVALID_USER_BUFFER);
        // The device element of this interface, told apart from the interface's index.
        info->DevInst = static_cast<DWORD>(1000 + index);
    }
    return TRUE;
}

BOOL FakeWindowsHid::GetRegistryProperty(HDEVINFO set, PSP_DEVINFO_DATA info, DWORD property, PDWORD type,
                                         PBYTE buffer, DWORD size, PDWORD required) {
    // Accepts only DevInst in [1000, 1000 + size), the values GetInterfaceDetail hands out.
    if (!IsOpen(set, Kind::kDeviceSet) || info == nullptr || info->cbSize != sizeof(SP_DEVINFO_DATA) ||
        info->DevInst < 1000 || info->DevInst >= 1000 + interfaces.size()) {
        misuse.push_back("property of a device element the set did not hand out");
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (property != SPDRP_HARDWAREID) misuse.push_back("not the hardware IDs");
    std::string ids;
    // Builds a REG_MULTI_SZ: each ID and its NUL, then a final NUL. {"A","BC"} gives "A\0BC\0\0",
    // 6 bytes; an empty list gives one NUL.
    for (const std::string& id : interfaces[info->DevInst - 1000].hardware_ids) ids += id + '\0';
    ids += '\0';
    if (type != nullptr) *type = REG_MULTI_SZ;
    if (required != nullptr) *required = static_cast<DWORD>(ids.size());
    // Required is already set, so the caller can retry with that size.
    if (buffer == nullptr || size < ids.size()) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, ids.data(), ids.size());
    return TRUE;
}

BOOL FakeWindowsHid::DestroyList(HDEVINFO set) {
    if (!IsOpen(set, Kind::kDeviceSet)) {
        misuse.push_back("destroying a set that is not open");
        return Fail(ERROR_INVALID_HANDLE);
    }
    handles.erase(set);
    // Counts only successful destroys, so a test can tell each set was released.
    ++destroyed_lists;
    return TRUE;
}

HANDLE FakeWindowsHid::CreateDeviceFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD disposition, DWORD flags, HANDLE template_file) {
    // Every open is recorded before any check, failed opens included.
    opens.push_back({path, access, share, disposition, flags});
    if (security != nullptr || template_file != nullptr) misuse.push_back("security or template given");
    const auto found = std::find_if(interfaces.begin(), interfaces.end(),
                                    [&](const FakeHidInterface& hid) { return hid.path == path; });
    // Once unplugged, every open fails as if the path were gone.
    if (found == interfaces.end() || unplugged) {
        last_error = ERROR_FILE_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    // Only exactly GENERIC_WRITE or GENERIC_READ can open; a read-write request is denied.
    const DWORD error = access == GENERIC_WRITE ? found->write_open_error
                        : access == GENERIC_READ ? found->read_open_error
                                                 : ERROR_ACCESS_DENIED;
    if (error != 0) {
        last_error = error;
        return INVALID_HANDLE_VALUE;
    }
    // Only an overlapped handle lets the caller bound a transfer's wait.
    if ((flags & FILE_FLAG_OVERLAPPED) == 0) misuse.push_back("device handle without overlapped I/O");
    // A handle without overlapped I/O is only noted and still handed out.
    return NewHandle(access == GENERIC_READ ? Kind::kReadFile : Kind::kWriteFile);
}

bool FakeWindowsHid::CheckOverlapped(LPOVERLAPPED overlapped, const char* what) {
    // The event must be an open handle from NewEvent.
    if (overlapped != nullptr && IsOpen(overlapped->hEvent, Kind::kEvent)) return true;
    misuse.push_back(std::string(what) + " without an OVERLAPPED and its event");
    return false;
}

// One Pending serves all reads and one all writes, so a second read on any handle is refused while
// a read is active.
bool FakeWindowsHid::Start(Pending& pending, HANDLE file, LPOVERLAPPED overlapped, std::uint8_t* buffer) {
    if (pending.active) {
        misuse.push_back("a second transfer on a handle while one is in flight");
        return false;
    }
    // Reassigning resets done, count and error, so the previous transfer's result is gone.
    pending = Pending{true, file, overlapped, buffer};
    return true;
}

BOOL FakeWindowsHid::Collect(Pending& pending, LPDWORD count) {
    // Clears active even when the transfer failed, so a failed result also ends it.
    pending.active = false;
    if (pending.error != 0) return Fail(pending.error);
    if (count != nullptr) *count = pending.count;
    return TRUE;
}

BOOL FakeWindowsHid::Write(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written_count, LPOVERLAPPED overlapped) {
    // Zeroed first, so every failure reports a count of 0.
    if (written_count != nullptr) *written_count = 0;
    if (!IsOpen(file, Kind::kWriteFile)) {
        misuse.push_back("writing a handle that is not an open write handle");
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (!CheckOverlapped(overlapped, "overlapped write")) return Fail(ERROR_INVALID_PARAMETER);
    if (size != 65) misuse.push_back("a write of " + std::to_string(size) + " bytes, not 65");
    if (unplugged) return Fail(ERROR_DEVICE_NOT_CONNECTED);
    if (!Start(write, file, overlapped, nullptr)) return Fail(ERROR_INVALID_PARAMETER);
    // With no script left, the write is a full 65-byte one that completes after a wait.
    write_script = FakeWriteResult{};
    if (!writes.empty()) {
        write_script = writes.front();
        writes.pop_front();
    }
    std::array<std::uint8_t, 65> bytes{};
    // At most 65 bytes are kept; a shorter write is zero-padded in written.
    std::memcpy(bytes.data(), buffer, std::min<DWORD>(size, 65));
    written.push_back(bytes);
    // Compares the number of writes so far: a value of 2 marks the second write, and the read
    // waiting for its reply fails in Wait.
    if (written.size() >= unplug_after_writes) unplugging = true;  // while the reply to this report is awaited
    // An at-once write completes and is collected inside the call and returns TRUE with its count.
    if (write_script.at_once) {
        CompleteWrite(write_script);
        return Collect(write, written_count);
    }
    // Otherwise the result arrives in Wait or Cancel, and OverlappedResult collects it.
    return Fail(ERROR_IO_PENDING);
}

void FakeWindowsHid::CompleteWrite(const FakeWriteResult& result) {
    write.done = true;
    write.error = result.error;
    // A failed write transfers 0 bytes; a scripted count above 65 is cut to 65.
    write.count = result.error != 0 ? 0 : std::min<DWORD>(result.count, 65);
    // A reply is queued only after a successful full write, with answer_ok set and no unplug under
    // way.
    if (result.error == 0 && result.count == 65 && answer_ok && !unplugging) reads.push_back(Reply(answer_text));
}

void FakeWindowsHid::CompleteRead(const FakeReadResult& result) {
    read.done = true;
    read.error = result.error;
    // A failed read copies nothing. Otherwise the count is the bytes' length cut to 65, copied
    // into the buffer given to Read.
    read.count = result.error != 0 ? 0 : static_cast<DWORD>(std::min<std::size_t>(result.bytes.size(), 65));
    std::memcpy(read.buffer, result.bytes.data(), read.count);
}

BOOL FakeWindowsHid::Read(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read_count, LPOVERLAPPED overlapped) {
    if (read_count != nullptr) *read_count = 0;
    if (!IsOpen(file, Kind::kReadFile)) {
        misuse.push_back("reading a handle that is not an open read handle");
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (!CheckOverlapped(overlapped, "overlapped read")) return Fail(ERROR_INVALID_PARAMETER);
    if (size != 65) misuse.push_back("a read of " + std::to_string(size) + " bytes, not 65");
    if (unplugged) return Fail(ERROR_DEVICE_NOT_CONNECTED);
    if (!Start(read, file, overlapped, static_cast<std::uint8_t*>(buffer))) return Fail(ERROR_INVALID_PARAMETER);
    // Only an at-once result at the front completes inside the call; anything else leaves the read
    // pending.
    if (!reads.empty() && reads.front().at_once) {
        CompleteRead(reads.front());
        reads.pop_front();
        return Collect(read, read_count);
    }
    return Fail(ERROR_IO_PENDING);
}

HANDLE FakeWindowsHid::NewEvent(BOOL manual_reset, BOOL initial_state) {
    // GetOverlappedResult relies on an event that stays set once the transfer is over.
    if (!manual_reset || initial_state) misuse.push_back("a transfer event that is not manual-reset and clear");
    if (event_error != 0) {
        last_error = event_error;
        // Fails with null, not INVALID_HANDLE_VALUE.
        return nullptr;
    }
    return NewHandle(Kind::kEvent);
}

FakeWindowsHid::Pending* FakeWindowsHid::WaitedFor(HANDLE object) {
    // Reads are checked before writes.
    for (Pending* pending : {&read, &write}) {
        if (pending->active && pending->overlapped->hEvent == object) return pending;
    }
    return nullptr;
}

DWORD FakeWindowsHid::Wait(HANDLE object, DWORD ms) {
    // Every wait is recorded, including ones that then fail.
    waits.push_back(ms);
    if (ms == INFINITE) misuse.push_back("an unbounded wait");
    Pending* pending = WaitedFor(object);
    if (pending == nullptr) {
        misuse.push_back("waiting for an event no transfer signals");
        last_error = ERROR_INVALID_HANDLE;
        return WAIT_FAILED;
    }
    if (wait_error != 0) {
        last_error = wait_error;
        return WAIT_FAILED;
    }
    // A completed transfer's event stays set, so later waits return at once.
    if (pending->done) return WAIT_OBJECT_0;
    if (pending == &write) {
        if (write_script.never_taken) return WAIT_TIMEOUT;  // the full time-out passes
        CompleteWrite(write_script);
        return WAIT_OBJECT_0;
    }
    // The unplug takes effect on the read's wait: the read fails with ERROR_DEVICE_NOT_CONNECTED,
    // and every later open, read and write fails.
    if (unplugging) {
        unplugged = true;
        unplugging = false;
        CompleteRead({{}, ERROR_DEVICE_NOT_CONNECTED});
        return WAIT_OBJECT_0;
    }
    // A silent device, or a reply that comes only with the cancel: the full time-out passes.
    if (reads.empty() || reads.front().on_cancel) return WAIT_TIMEOUT;
    CompleteRead(reads.front());
    reads.pop_front();
    return WAIT_OBJECT_0;
}

BOOL FakeWindowsHid::Cancel(HANDLE file, LPOVERLAPPED overlapped) {
    // When a read and a write are both active on the file, the read is picked.
    Pending* pending = read.active && read.file == file ? &read : write.active && write.file == file ? &write : nullptr;
    if (pending == nullptr || (overlapped != nullptr && overlapped != pending->overlapped)) {
        // Windows' answer when there is nothing of that kind to cancel.
        return Fail(ERROR_NOT_FOUND);
    }
    // A cancel is counted even when the transfer has already completed.
    ++cancels;
    if (pending->done) return Fail(ERROR_NOT_FOUND);
    if (pending == &read && !reads.empty() && reads.front().on_cancel) {
        // The reply lands before the cancel does: the read completes with it.
        CompleteRead(reads.front());
        reads.pop_front();
    } else if (pending == &read) {
        CompleteRead({{}, ERROR_OPERATION_ABORTED});
    } else {
        // An aborted write has an error, so CompleteWrite queues no reply.
        CompleteWrite({0, ERROR_OPERATION_ABORTED});
    }
    return TRUE;
}

BOOL FakeWindowsHid::OverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD count, BOOL wait) {
    if (count != nullptr) *count = 0;
    Pending* pending = read.active && read.file == file ? &read : write.active && write.file == file ? &write : nullptr;
    // The OVERLAPPED must be the same pointer the transfer started with.
    if (pending == nullptr || overlapped != pending->overlapped) {
        misuse.push_back("result of a transfer that is not in flight");
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!pending->done) {
        // Wait=TRUE is only noted. The call returns ERROR_IO_INCOMPLETE instead of blocking.
        if (wait) misuse.push_back("waiting without end for a transfer nothing completes");
        return Fail(ERROR_IO_INCOMPLETE);
    }
    return Collect(*pending, count);
}

BOOLEAN FakeWindowsHid::FlushQueue(HANDLE file) {
    // Drops every queued read, including at-once, on-cancel and answer_ok replies, and counts the
    // flush even on a wrong handle.
    if (!IsOpen(file, Kind::kReadFile)) misuse.push_back("flushing a handle that is not an open read handle");
    ++flushes;
    reads.clear();
    return TRUE;
}

BOOL FakeWindowsHid::Close(HANDLE object) {
    const auto found = handles.find(object);
    // Device sets and notice registrations have their own release calls, so Close refuses them.
    if (found == handles.end() || found->second == Kind::kDeviceSet || found->second == Kind::kNotification) {
        misuse.push_back("closing a handle that is not open");
        return Fail(ERROR_INVALID_HANDLE);
    }
    // Closing during a transfer is only noted; the handle is still removed.
    for (const Pending* pending : {&read, &write}) {
        if (pending->active && (object == pending->file || object == pending->overlapped->hEvent)) {
            misuse.push_back("closing a handle while its transfer is in flight");
        }
    }
    handles.erase(found);
    return TRUE;
}
