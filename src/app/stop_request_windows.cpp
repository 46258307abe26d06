#include "app/stop_request.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> stop_requested{false};
std::atomic<bool> finished{false};

// How often a wait looks at the request, and how long a closing console waits for the last
// word: Windows ends the process about 5 seconds after the close in any case.
constexpr DWORD kWaitStepMs = 50;
constexpr DWORD kCloseWaitMs = 4000;

BOOL WINAPI OnConsoleControl(DWORD type) {
    stop_requested = true;
    switch (type) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // The process ends when this returns: give the command its last word first.
            for (DWORD waited = 0; waited < kCloseWaitMs && !finished; waited += kWaitStepMs) Sleep(kWaitStepMs);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

StopRequest::StopRequest() {
    stop_requested = false;
    finished = false;
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

StopRequest::~StopRequest() { SetConsoleCtrlHandler(OnConsoleControl, FALSE); }

bool StopRequest::Requested() const { return stop_requested; }

void StopRequest::Wait(int wait_ms) const {
    for (int waited = 0; waited < wait_ms && !Requested(); waited += static_cast<int>(kWaitStepMs)) {
        Sleep(std::min<DWORD>(kWaitStepMs, static_cast<DWORD>(wait_ms - waited)));
    }
}

void StopRequest::Finished() { finished = true; }
