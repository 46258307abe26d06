// console_run: starts a window program as cmd.exe starts one, in a console that the program is
// not attached to and with no standard handles handed over, and reports what the program wrote
// into that console. With --no-console the program has no console to find (as when started
// from Explorer); then the texts of the window it shows are reported and the window is closed.
// Plain Win32, no wxWidgets.
//
//   console_run [--no-console] PROGRAM [ARGUMENTS...]
//
// Reports on its own standard output, in UTF-8, one item a line:
//   console: LINE     each non-empty line of the console after the program ended
//   window: TEXT      the title and each text of the program's first window
//   exit: CODE        the program's exit code
// Exit code 0 when the program ran, 1 when it could not be started or did not end in time.

#include <windows.h>

#include <string>
#include <vector>

namespace {

HANDLE report = INVALID_HANDLE_VALUE;

void Report(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(report, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// Every non-empty line of the console's screen buffer, trailing blanks cut.
std::vector<std::wstring> ConsoleLines() {
    std::vector<std::wstring> lines;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return lines;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(console, &info)) {
        std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
        for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
            DWORD read = 0;
            ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
            std::wstring line = row.substr(0, read);
            line.erase(line.find_last_not_of(L' ') + 1);
            if (!line.empty()) lines.push_back(line);
        }
    }
    CloseHandle(console);
    return lines;
}

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

struct WindowSearch {
    DWORD process;
    HWND found;
};

// The first visible top-level window of process, or null.
HWND WindowOf(DWORD process) {
    WindowSearch search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<WindowSearch*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != wanted->process || !IsWindowVisible(window)) return TRUE;
            wanted->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Reports the texts of the program's window once it shows, then closes the window.
void ReportWindow(const PROCESS_INFORMATION& process) {
    for (int i = 0; i < 400; ++i) {
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) return;
        HWND window = WindowOf(process.dwProcessId);
        if (window == nullptr) continue;
        Sleep(200);  // the window's controls are made right after it shows
        Report(L"window: " + TextOf(window));
        EnumChildWindows(
            window,
            [](HWND child, LPARAM) -> BOOL {
                const std::wstring text = TextOf(child);
                if (!text.empty()) Report(L"window: " + text);
                return TRUE;
            },
            0);
        PostMessageW(window, WM_CLOSE, 0, 0);
        return;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    report = GetStdHandle(STD_OUTPUT_HANDLE);
    int first = 1;
    const bool no_console = argc > 1 && std::wstring(argv[1]) == L"--no-console";
    if (no_console) ++first;
    if (argc <= first) {
        Report(L"usage: console_run [--no-console] PROGRAM [ARGUMENTS...]");
        return 1;
    }
    std::wstring command = Quoted(argv[first]);
    for (int i = first + 1; i < argc; ++i) command += L" " + Quoted(argv[i]);

    // A console of this helper's own, which the program is not attached to, or none at all.
    FreeConsole();
    if (!no_console && !AllocConsole()) {
        Report(L"no console could be made");
        return 1;
    }
    // Nothing of this helper's standard handles reaches the program.
    SetStdHandle(STD_INPUT_HANDLE, nullptr);
    SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        Report(L"cannot start: " + command);
        return 1;
    }
    if (no_console) ReportWindow(process);
    const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    if (!no_console) {
        for (const std::wstring& line : ConsoleLines()) Report(L"console: " + line);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    if (ended) Report(L"exit: " + std::to_wstring(code));
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? 0 : 1;
}
