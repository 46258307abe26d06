#pragma once
// The record of a programming pass: what it did over the cable, report by report; the clocks
// it is stamped with; and the last passes of a session (PassLog).

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "usb/pass_outcome.h"

// One call a pass made on a remote's device.
struct CableEvent {
    enum class Kind { kOpenForWriting, kOpenForReading, kWrite, kRead };

    Kind kind = Kind::kWrite;
    std::chrono::microseconds at{0};  // since the pass began, when the call returned
    bool succeeded = false;           // opened, or the whole report moved
    std::uint32_t error = 0;          // the platform's code after the call; 0 when it gave none
    // kWrite, kRead: the count the platform returned, the report ID byte included (65 for a
    // whole report, 0 for a failed call).
    int count = 0;
    // kWrite: the report sent. kRead: the report read, its first count - 1 bytes.
    std::array<std::uint8_t, 64> report{};
};

// One remote of a pass.
struct RemoteRecord {
    // Bounds the memory of a remote that takes a long message: a program fits in 3 reports.
    static constexpr std::size_t kMostEvents = 16;

    std::string path;
    std::string hardware_id;
    std::vector<CableEvent> events;  // in order, at most kMostEvents
    std::size_t events_left_out = 0;
    RemoteOutcome outcome = RemoteOutcome::kGone;
};

// One programming pass.
struct PassRecord {
    // Remotes beyond this many are programmed and counted but not recorded call by call.
    static constexpr std::size_t kMostRemotes = 16;

    int number = 0;  // the pass's place in the session, from 1; set by PassLog::Add
    std::tm started{};
    bool started_known = false;
    std::size_t message_size = 0;  // bytes sent to each remote, the clock record included
    // What the program sent makes the feeder do, in plain words (lines separated by '\n');
    // empty when the sender did not say.
    std::string program_summary;
    bool listed = true;            // false: the listing failed with list_error
    std::uint32_t list_error = 0;
    std::size_t interfaces = 0;     // HID devices listed, remotes and others
    std::size_t remotes_found = 0;  // the remotes among them
    std::vector<RemoteRecord> remotes;  // in the order programmed, at most kMostRemotes
    PassOutcome outcome;
    std::string shown;  // the outcome text the dialog shows for this pass
};

// The clocks of a pass record; tests replace them with fixed readings.
class PassClock {
public:
    virtual ~PassClock() = default;
    // The local time now; false when the clock cannot be read.
    virtual bool LocalNow(std::tm& now);
    virtual std::chrono::steady_clock::time_point Tick();
};

// The last passes of a session, oldest first. Memory is bounded: at most kMostPasses records,
// each bounded by PassRecord::kMostRemotes and RemoteRecord::kMostEvents.
class PassLog {
public:
    static constexpr std::size_t kMostPasses = 20;

    // Keeps record as the newest pass, numbered after the previous one; the oldest drops out
    // beyond kMostPasses.
    void Add(PassRecord record);
    const std::deque<PassRecord>& Passes() const { return passes; }

private:
    std::deque<PassRecord> passes;
    int passes_run = 0;
};
