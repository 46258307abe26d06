/*
 * Installs one handler that only sets a flag for SIGINT, SIGTERM and SIGHUP, and the destructor
 * puts back the handlers it replaced. Requested reads that flag, and Wait sleeps in short steps
 * until its time is up or a stop is asked. Finished does nothing here.
 */
#include "app/stop_request.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <thread>

#include <signal.h>

namespace {

// Written from the signal handler, hence volatile sig_atomic_t.
volatile std::sig_atomic_t stop_requested = 0;

extern "C" void OnStopSignal(int) { stop_requested = 1; }

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(kStopSignals)];

// How often a wait looks at the request: soon enough to feel immediate after Ctrl+C.
constexpr int kWaitStepMs = 50;

}  // namespace

StopRequest::StopRequest() {
    stop_requested = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &action, &previous[i]);
}

StopRequest::~StopRequest() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
}

bool StopRequest::Requested() const { return stop_requested != 0; }

void StopRequest::Wait(int wait_ms) const {
    // For wait_ms 120 the sleeps are 50, 50, then 20; a wait_ms of zero or less sleeps not at all.
    for (int waited = 0; waited < wait_ms && !Requested(); waited += kWaitStepMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kWaitStepMs, wait_ms - waited)));
    }
}

void StopRequest::Finished() {}
