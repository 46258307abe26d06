#include "app/console_text.h"

#include <windows.h>

#include <string>

namespace {

const wchar_t kProgramTitle[] = L"Tarnel Feeder Programmer";

// A handle the program may write to: a redirected file or pipe, or a console it is attached to.
bool IsUsable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Writes text to handle: a console takes it as UTF-16; a file or pipe gets UTF-8 with the
// platform's CR LF line ends.
bool WriteText(HANDLE handle, const std::wstring& text) {
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    }
    std::wstring lines;
    for (const wchar_t c : text) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), bytes.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
           written == bytes.size();
}

// Prints text into the console of the program that started this one, if it has one. A window
// program has no console of its own; one that has one already (Wine attaches window programs
// to their parent's console) prints there.
bool PrintInParentConsole(const std::wstring& text) {
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached && GetLastError() != ERROR_ACCESS_DENIED) return false;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    bool printed = false;
    if (console != INVALID_HANDLE_VALUE) {
        // cmd.exe does not wait for a window program: its prompt may already stand on the
        // cursor's line, so the text starts on a line of its own.
        CONSOLE_SCREEN_BUFFER_INFO info;
        const bool after_prompt = GetConsoleScreenBufferInfo(console, &info) && info.dwCursorPosition.X != 0;
        printed = WriteText(console, after_prompt ? L"\n" + text : text);
        CloseHandle(console);
    }
    if (attached) FreeConsole();
    return printed;
}

}  // namespace

void ShowConsoleText(const wxString& text, ConsoleStream stream) {
    DWORD which = STD_OUTPUT_HANDLE;
    UINT icon = MB_ICONINFORMATION;
    switch (stream) {
        case ConsoleStream::kOutput: break;
        case ConsoleStream::kError:
            which = STD_ERROR_HANDLE;
            icon = MB_ICONERROR;
            break;
    }
    const std::wstring wide = text.ToStdWstring();
    const HANDLE handle = GetStdHandle(which);
    if (IsUsable(handle) && WriteText(handle, wide)) return;
    if (PrintInParentConsole(wide)) return;
    // Started from Explorer or a shortcut: there is no console to print in.
    const std::wstring shown = wide.substr(0, wide.find_last_not_of(L'\n') + 1);
    MessageBoxW(nullptr, shown.c_str(), kProgramTitle, MB_OK | icon);
}

bool HasConsoleForLines() {
    if (IsUsable(GetStdHandle(STD_OUTPUT_HANDLE)) || IsUsable(GetStdHandle(STD_ERROR_HANDLE))) return true;
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    const bool has_console = attached || GetLastError() == ERROR_ACCESS_DENIED;
    if (attached) FreeConsole();
    return has_console;
}
