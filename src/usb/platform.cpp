#include "usb/platform.h"

namespace usb_qvl {

namespace {

Platform* installed_platform = nullptr;

}  // namespace

Platform& CurrentPlatform() {
    return installed_platform != nullptr ? *installed_platform : SystemPlatform();
}

ScopedPlatform::ScopedPlatform(Platform& platform) : previous(installed_platform) {
    installed_platform = &platform;
}

ScopedPlatform::~ScopedPlatform() { installed_platform = previous; }

}  // namespace usb_qvl
