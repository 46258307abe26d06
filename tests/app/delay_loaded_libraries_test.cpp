// Windows: the libraries of the common dialogs, printing and screen readers are loaded when first
// called (cmake/WxMsw.cmake), so no program of ours imports them as it starts, and a call into
// each still reaches it. Checked in this suite's own program, linked as the application is.
#include "resources/accessibility.h"

#include <wx/button.h>
#include <wx/dialog.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>
#include <oleacc.h>
#include <winspool.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::Not;

const char* const kDelayLoaded[] = {"comdlg32.dll", "winspool.drv", "oleacc.dll"};

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The DLLs named in this program's import table, which Windows loads before the program runs.
std::vector<std::string> ImportedLibraries() {
    const auto* base = reinterpret_cast<const BYTE*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry)
        names.push_back(Lowercase(reinterpret_cast<const char*>(base + entry->Name)));
    return names;
}

}  // namespace

TEST(DelayLoadedLibraries, AreNotInTheImportTable) {
    const std::vector<std::string> imported = ImportedLibraries();
    ASSERT_THAT(imported, Contains("user32.dll")) << "the table was read";
    for (const char* dll : kDelayLoaded) EXPECT_THAT(imported, Not(Contains(dll)));
}

TEST(DelayLoadedLibraries, AreLoadedByTheFirstCallIntoThem) {
    (void)::CommDlgExtendedError();
    DWORD needed = 0;
    (void)::GetDefaultPrinterW(nullptr, &needed);  // with or without a printer, it answers
    wchar_t role[64] = L"";
    EXPECT_GT(::GetRoleTextW(ROLE_SYSTEM_PUSHBUTTON, role, 64), 0u) << "oleacc.dll answered";
    for (const char* dll : kDelayLoaded)
        EXPECT_NE(::GetModuleHandleA(dll), nullptr) << dll << " is loaded once called";
}

// What a screen reader does: ask the window for its accessible object (the toolkit answers with
// oleacc.dll's LresultFromObject) and read the name the program gave it.
TEST(DelayLoadedLibraries, AScreenReaderReadsAControlsNameThroughThem) {
    wxDialog dialog(nullptr, wxID_ANY, "Screen reader");
    auto* button = new wxButton(&dialog, wxID_ANY, "New");
    SetAccessibleName(button, "New Program");
    IAccessible* accessible = nullptr;
    ASSERT_EQ(::AccessibleObjectFromWindow(static_cast<HWND>(button->GetHWND()), static_cast<DWORD>(OBJID_CLIENT),
                                           IID_IAccessible, reinterpret_cast<void**>(&accessible)),
              S_OK);
    ASSERT_NE(accessible, nullptr);
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name ? name : L""), L"New Program");
    ::SysFreeString(name);
    accessible->Release();
}
