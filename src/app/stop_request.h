#pragma once
// A request to stop a command that runs until it is told to: Ctrl+C (or SIGTERM, or the
// terminal hanging up) on Linux; Ctrl+C, Ctrl+Break or the console window closing on Windows.
// One implementation per platform, chosen by the build.

// While it lives, the process's stop requests are taken here instead of ending the process.
// One at a time.
class StopRequest {
public:
    StopRequest();
    ~StopRequest();
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    // A stop was requested.
    bool Requested() const;
    // Waits until wait_ms have passed or a stop is requested, whichever comes first.
    void Wait(int wait_ms) const;
    // The command has said its last word: on Windows, a console that is closing may now end the
    // process (it waits for this, a few seconds at most).
    void Finished();
};
