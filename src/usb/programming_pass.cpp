#include "usb/programming_pass.h"

namespace {

// "1 remote did not answer." or "2 remotes did not answer."
std::string CountLine(int count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

}  // namespace

RemoteOutcome ProgramRemote(USBTimerDevice& remote, const usb_qvl::Device* device,
                            const std::vector<std::uint8_t>& message) {
    if (!remote.Connect(device)) {
        if (usb_qvl::IsPermissionError(remote.last_error)) return RemoteOutcome::kAccessRefused;
        if (usb_qvl::IsDeviceGoneError(remote.last_error)) return RemoteOutcome::kGone;
        return RemoteOutcome::kNotOpened;
    }
    const bool programmed = remote.SetData(message, 0);
    const std::uint32_t error = remote.last_error;
    remote.Close();
    if (programmed) return RemoteOutcome::kProgrammed;
    if (usb_qvl::IsTimeoutError(error)) return RemoteOutcome::kSilent;
    // A reply came (no error), but it was short or not "OK".
    if (error == 0) return RemoteOutcome::kRefused;
    // A write or read that failed otherwise: the device stopped taking reports.
    return RemoteOutcome::kUnplugged;
}

void PassOutcome::Add(RemoteOutcome outcome) { ++counts[static_cast<std::size_t>(outcome)]; }

int PassOutcome::Count(RemoteOutcome outcome) const {
    return counts[static_cast<std::size_t>(outcome)];
}

int PassOutcome::Present() const {
    int present = 0;
    for (int count : counts) present += count;
    return present - Count(RemoteOutcome::kGone);
}

bool PassOutcome::Succeeded() const {
    const int programmed = Count(RemoteOutcome::kProgrammed);
    return programmed > 0 && programmed == Present();
}

std::string PassOutcome::Text() const {
    const int programmed = Count(RemoteOutcome::kProgrammed);
    if (Present() == 0) return "No USB device found.\nPlease connect a USB remote.";
    if (Succeeded()) {
        return "Sucessfully programmed " + std::to_string(programmed) +
               (programmed == 1 ? " device." : " devices.");
    }
    std::string text = programmed == 0 ? "No remote was programmed."
                                       : "Programmed " + std::to_string(programmed) + " of " +
                                             std::to_string(Present()) + " remotes.";
    const int silent = Count(RemoteOutcome::kSilent);
    const int refused = Count(RemoteOutcome::kRefused);
    const int unplugged = Count(RemoteOutcome::kUnplugged);
    const int not_opened = Count(RemoteOutcome::kNotOpened);
    if (silent > 0) text += "\n" + CountLine(silent, " remote did not answer.", " remotes did not answer.");
    if (refused > 0) {
        text += "\n" + CountLine(refused, " remote refused the program.", " remotes refused the program.");
    }
    if (unplugged > 0) {
        text += "\n" + CountLine(unplugged, " remote was unplugged during the transfer.",
                                 " remotes were unplugged during the transfer.");
    }
    if (not_opened > 0) {
        text += "\n" + CountLine(not_opened, " remote could not be opened.",
                                 " remotes could not be opened.");
    }
    if (silent + refused + unplugged > 0) {
        text += "\nSuch a remote may hold a partial program until it is programmed again.";
    }
    if (silent + refused + unplugged + not_opened > 0) {
        text += "\nCheck the connection and press Retry.";
    }
    // Without the udev rule a plugged-in remote cannot be opened: say what is missing.
    if (Count(RemoteOutcome::kAccessRefused) > 0) {
        text += "\nA remote was found but could not be opened: install the udev rule (see README) "
                "to allow access.";
    }
    return text;
}
