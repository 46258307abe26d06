#pragma once
// The programming pass: the program message written into every remote listed, one after the
// other, with the record of every call the pass made on the cable.

#include <cstdint>
#include <vector>

#include "usb/pass_outcome.h"
#include "usb/pass_record.h"
#include "usb/platform.h"
#include "usb/remote_protocol.h"

// Connects remote to device, writes message into it from address 0, closes it and says how
// that ended. Only kProgrammed leaves the remote holding exactly the message; after kSilent,
// kRefused, kUnplugged or kPartlyTaken it may hold the chunks written before the failure.
RemoteOutcome ProgramRemote(USBTimerDevice& remote, const usb_qvl::Device* device,
                            const std::vector<std::uint8_t>& message);

// One programming pass: lists the remotes through platform and writes message into each from
// address 0 (ProgramRemote), recording every open, report written and reply read, with the
// platform's codes, and the outcome text.
PassRecord RunProgrammingPass(usb_qvl::Platform& platform, const std::vector<std::uint8_t>& message,
                              PassClock& clock);
