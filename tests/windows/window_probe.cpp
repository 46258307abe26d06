// window_probe: looks at and drives the windows of another program from the same Wine (or
// Windows) session, for the smoke test of the real executable. Plain Win32, no wxWidgets.
// Menus are left to the keyboard: Wine keeps a program's menus inside its own process.
//
// TITLE is a window's whole title, or the start of one followed by "*".
//   window_probe wait-window TITLE MS          a top-level window titled TITLE appears
//   window_probe wait-gone TITLE MS            no top-level window titled TITLE is left
//   window_probe click TITLE TEXT|#N           clicks the button with that text, or the Nth button
//   window_probe wait-text TITLE TEXT MS       a child window's text contains TEXT
//   window_probe texts TITLE                   prints the texts of the window's children
//   window_probe close TITLE                   asks the window to close
// Exit code 0 when done, 1 when the window, item or text was not found in time. Titles and
// texts are read from the command line as UTF-8, whatever the ANSI code page (a translated
// program's texts need not fit it), and printed as UTF-8.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

std::string Utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(std::strlen(narrow.c_str()));
    return narrow;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    // WM_GETTEXT reaches controls of another process, GetWindowText does not.
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

// A label without its mnemonic "&" and without a tab and accelerator.
std::wstring PlainLabel(std::wstring text) {
    const std::size_t tab = text.find(L'\t');
    if (tab != std::wstring::npos) text.resize(tab);
    std::wstring plain;
    for (const wchar_t c : text) {
        if (c != L'&') plain += c;
    }
    return plain;
}

// The visible top-level window titled title; a title that ends in "*" names every title that
// starts with what comes before it (an installer adds each page's name to its title).
HWND FindTopLevel(const std::wstring& title) {
    if (title.empty() || title.back() != L'*') return FindWindowW(nullptr, title.c_str());
    struct Search {
        std::wstring prefix;
        HWND found;
    } search{title.substr(0, title.size() - 1), nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(data);
            wchar_t text[512] = {};
            GetWindowTextW(window, text, 512);
            if (IsWindowVisible(window) && std::wstring(text).rfind(wanted->prefix, 0) == 0) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopLevel(const std::wstring& title, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        if (HWND window = FindTopLevel(title)) {
            if (IsWindowVisible(window)) return window;
        }
        if (GetTickCount64() > end) return nullptr;
        Sleep(50);
    }
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

bool IsButton(HWND window) {
    wchar_t class_name[64] = {};
    GetClassNameW(window, class_name, 64);
    return _wcsicmp(class_name, L"Button") == 0;
}

int Click(HWND window, const char* which) {
    std::vector<HWND> buttons;
    for (HWND child : Children(window)) {
        if (IsButton(child)) buttons.push_back(child);
    }
    HWND target = nullptr;
    if (which[0] == '#') {
        const std::size_t index = static_cast<std::size_t>(std::atoi(which + 1));
        if (index >= 1 && index <= buttons.size()) target = buttons[index - 1];
    } else {
        const std::wstring wanted = Wide(which);
        for (HWND button : buttons) {
            if (PlainLabel(TextOf(button)) == wanted) target = button;
        }
    }
    if (target == nullptr) {
        std::fprintf(stderr, "no button %s\n", which);
        return 1;
    }
    // Posted: the click may open a modal dialog, which would hold a sent message.
    PostMessageW(target, BM_CLICK, 0, 0);
    return 0;
}

int WaitText(HWND window, const std::wstring& wanted, DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        for (HWND child : Children(window)) {
            if (TextOf(child).find(wanted) != std::wstring::npos) return 0;
        }
        if (GetTickCount64() > end) return 1;
        Sleep(50);
    }
}

}  // namespace

int Run(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_probe COMMAND TITLE [ARGUMENTS]\n");
        return 2;
    }
    const std::string command = argv[1];
    const std::wstring title = Wide(argv[2]);
    const DWORD default_wait = 10000;

    if (command == "wait-window") {
        const DWORD ms = argc > 3 ? static_cast<DWORD>(std::atol(argv[3])) : default_wait;
        return WaitForTopLevel(title, ms) != nullptr ? 0 : 1;
    }
    if (command == "wait-gone") {
        const DWORD ms = argc > 3 ? static_cast<DWORD>(std::atol(argv[3])) : default_wait;
        const ULONGLONG end = GetTickCount64() + ms;
        while (FindTopLevel(title) != nullptr) {
            if (GetTickCount64() > end) return 1;
            Sleep(50);
        }
        return 0;
    }

    HWND window = WaitForTopLevel(title, default_wait);
    if (window == nullptr) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[2]);
        return 1;
    }
    if (command == "click" && argc > 3) return Click(window, argv[3]);
    if (command == "wait-text" && argc > 3) {
        const DWORD ms = argc > 4 ? static_cast<DWORD>(std::atol(argv[4])) : default_wait;
        return WaitText(window, Wide(argv[3]), ms);
    }
    if (command == "texts") {
        for (HWND child : Children(window)) std::printf("%s\n", Utf8(TextOf(child)).c_str());
        return 0;
    }
    if (command == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}

int main() {
    int argc = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (wide == nullptr) return 2;
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return Run(argc, argv.data());
}
