#pragma once
// Makes every file write of this process fail for a while, to test how failed saves are handled.

// While one lives, every file write of this process fails, even for root (POSIX: a file size
// limit of 8 bytes). Windows has no such means: there Supported() is false and it does nothing.
class ScopedWriteFailure {
public:
    ScopedWriteFailure();
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;

    static bool Supported();

private:
    unsigned long long old_limit = 0;
};
