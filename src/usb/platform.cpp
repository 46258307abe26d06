/*
 * Holds the process-wide installed platform and the default answers of Platform's optional calls;
 * ScopedPlatform swaps a platform in and restores the previous one, so nested installs unwind in
 * reverse order.
 */
#include "usb/platform.h"

namespace usb_qvl {

namespace {

Platform* installed_platform = nullptr;

}  // namespace

std::uint32_t Platform::AccessError(const std::string&) { return 0; }

std::unique_ptr<DeviceNotice> Platform::NoticeDeviceChanges(std::function<void()>) { return nullptr; }

Platform& CurrentPlatform() {
    // Null means none is installed.
    return installed_platform != nullptr ? *installed_platform : SystemPlatform();
}

ScopedPlatform::ScopedPlatform(Platform& platform) : previous(installed_platform) {
    installed_platform = &platform;
}

ScopedPlatform::~ScopedPlatform() { installed_platform = previous; }

}  // namespace usb_qvl
