/*
 * Implements device discovery and report exchange over an abstract Platform. System lists HID
 * interfaces and keeps those whose hardware ID contains the vendor and product fragment. It hands
 * them out either as raw Device pointers, freed by DeleteList, or as unique_ptrs. Transfer opens a
 * device twice, one handle per direction, and moves reports through a single buffer whose first
 * byte is always zeroed, so callers see the bytes after it. Send64 and Recv64 do nothing until
 * Connect has succeeded.
 */
#include "usb/usb_qvl.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace usb_qvl {

namespace {

std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

System::System() : platform(&CurrentPlatform()) {}

System::System(Platform& i_platform) : platform(&i_platform) {}

std::string System::GetDeviceIDStr(const std::uint16_t& vendor_id, const std::uint16_t& product_id) {
    char text[32];
    std::snprintf(text, sizeof text, "vid_%04x&pid_%04x", static_cast<unsigned>(vendor_id),
                  static_cast<unsigned>(product_id));
    return text;
}

bool System::GetDeviceList(const std::uint16_t& vendor_id, const std::uint16_t& product_id,
                           std::vector<Device*>& device_list) {
    last_error = 0;
    const std::string fragment = ToLower(GetDeviceIDStr(vendor_id, product_id));
    std::vector<HidInterface> interfaces;
    const bool listed = platform->ListInterfaces(interfaces);
    // last_error is left at 0 unless the listing itself failed.
    last_error = listed ? 0 : platform->LastError();
    for (const HidInterface& hid : interfaces) {
        // The fragment may appear anywhere in the ID, in any case.
        if (ToLower(hid.hardware_id).find(fragment) != std::string::npos) {
            auto* device = new Device(hid.path);
            device->hardware_id = hid.hardware_id;
            device_list.push_back(device);
        }
    }
    return listed;
}

bool System::GetDevices(const std::uint16_t& vendor_id, const std::uint16_t& product_id,
                        std::vector<std::unique_ptr<Device>>& devices) {
    std::vector<Device*> found;
    const bool result = GetDeviceList(vendor_id, product_id, found);
    // Ownership passes to the unique_ptrs; entries already in devices are kept.
    for (Device* device : found) devices.emplace_back(device);
    return result;
}

void System::DeleteList(std::vector<Device*>& device_list) {
    for (Device* device : device_list) delete device;
    device_list.clear();
}

Transfer::Transfer() : platform(&CurrentPlatform()) {}

Transfer::Transfer(Platform& i_platform) : platform(&i_platform) {}

Transfer::~Transfer() { Close(); }

bool Transfer::Connect(const Device* device) {
    // Closing first keeps a repeated Connect from leaving the earlier handles open.
    Close();
    connected = false;
    if (device == nullptr) {
        last_error = NoDeviceError();
        return false;
    }
    write_handle = platform->Open(device->path, OpenMode::kWrite);
    last_error = platform->LastError();
    if (write_handle == kInvalidHandle) {
        // A failure with no platform code still gets a nonzero last_error, so callers can rely on
        // it being set.
        if (last_error == 0) last_error = UnexplainedError();
        return false;
    }
    read_handle = platform->Open(device->path, OpenMode::kRead);
    last_error = platform->LastError();
    if (read_handle == kInvalidHandle) {
        if (last_error == 0) last_error = UnexplainedError();
        // The write handle is closed when the read open fails, so a failed Connect leaves no
        // handle open.
        platform->Close(write_handle);
        write_handle = kInvalidHandle;
        return false;
    }
    connected = true;
    return true;
}

void Transfer::Close() {
    if (!connected) return;
    platform->Close(write_handle);
    platform->Close(read_handle);
    write_handle = kInvalidHandle;
    read_handle = kInvalidHandle;
    connected = false;
}

int Transfer::Send64(const std::uint8_t* data) {
    if (!connected) return 0;
    // Pending input is discarded first, so the next Recv64 reads the reply to this report rather
    // than an older one.
    platform->DiscardPending(read_handle);
    report[0] = 0;
    std::memcpy(report + 1, data, kReportSize - 1);
    const int count = platform->Write(write_handle, report);
    last_error = platform->LastError();
    // The count is reduced by one for the zeroed first byte.
    return count - 1;
}

int Transfer::Recv64(std::uint8_t* data) {
    if (!connected) return 0;
    report[0] = 0;
    const int count = platform->Read(read_handle, report, kReplyWaitMs);
    last_error = platform->LastError();
    // data is filled even after a failed read, so callers must check the count before using it.
    std::memcpy(data, report + 1, kReportSize - 1);
    return count - 1;
}

}  // namespace usb_qvl
