#include "app/user_language.h"

#include "model/translation.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

#ifdef __WINDOWS__
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string TextOf(const char* english) {
    return wxGetTranslation(wxString::FromUTF8(english)).utf8_string();
}

std::string PluralOf(const char* singular, const char* plural, unsigned long count) {
    return wxGetTranslation(wxString::FromUTF8(singular), wxString::FromUTF8(plural),
                            static_cast<unsigned>(count))
        .utf8_string();
}

const Translation kCatalogTranslation{TextOf, PluralOf};

// The folder of the running program. The language is set up before the toolkit's application
// exists (the command line's answers are translated too), so this asks the system directly
// rather than through wxStandardPaths, which needs the application.
wxString ProgramFolder() {
#ifdef __WINDOWS__
    wchar_t path[MAX_PATH * 4];
    const DWORD size = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    if (size == 0 || size >= std::size(path)) return wxString();
    return wxFileName(wxString(path, size)).GetPath();
#else
    char path[4096];
    const ssize_t size = readlink("/proc/self/exe", path, sizeof path);
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof path) return wxString();
    return wxFileName(wxString::FromUTF8(path, static_cast<std::size_t>(size))).GetPath();
#endif
}

// Where catalogs are looked for, as <folder>/<language>/LC_MESSAGES/<domain>.mo: beside the
// program (a portable copy), the build's locale folder (for the program and the test suites,
// each one folder down), the install's locale folder relative to the program and as
// configured, and on Linux the system's, which holds the toolkit's own catalogs.
std::vector<wxString> CatalogFolders() {
    std::vector<wxString> folders;
    const wxString folder = ProgramFolder();
    if (!folder.empty()) {
        folders.push_back(folder + "/locale");
        folders.push_back(folder + "/../locale");
        folders.push_back(folder + "/../share/locale");
    }
#ifdef TARNEL_LOCALE_DIR
    folders.push_back(wxString::FromUTF8(TARNEL_LOCALE_DIR));
#endif
#ifndef __WINDOWS__
    folders.push_back("/usr/share/locale");
#endif
    return folders;
}

// The names a catalog of language may be filed under, the most precise first:
// "de_DE.UTF-8@euro", "de_DE@euro", "de_DE", "de".
std::vector<wxString> LanguageNames(const wxString& language) {
    std::vector<wxString> names;
    auto add = [&names](const wxString& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    add(language);
    const wxString modifier = language.Find('@') == wxNOT_FOUND ? wxString() : "@" + language.AfterFirst('@');
    const wxString plain = language.BeforeFirst('@').BeforeFirst('.');
    add(plain + modifier);
    add(plain);
    add(plain.BeforeFirst('_'));
    return names;
}

// Catalogs as files in the folders above. The toolkit's own file loader asks wxStandardPaths,
// which needs the application; the language is set up before it exists.
class CatalogFileLoader : public wxTranslationsLoader {
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override {
        for (const wxString& name : LanguageNames(language)) {
            for (const wxString& folder : folders_) {
                const wxString path = folder + "/" + name + "/LC_MESSAGES/" + domain + ".mo";
                if (!wxFileName::FileExists(path)) continue;
                if (wxMsgCatalog* catalog = wxMsgCatalog::CreateFromFile(path, domain)) return catalog;
            }
        }
        return nullptr;
    }
    wxArrayString GetAvailableTranslations(const wxString& domain) const override {
        wxArrayString languages;
        for (const wxString& folder : folders_) {
            if (!wxDir::Exists(folder)) continue;
            wxDir dir(folder);
            wxString name;
            for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name)) {
                if (languages.Index(name) == wxNOT_FOUND &&
                    wxFileName::FileExists(folder + "/" + name + "/LC_MESSAGES/" + domain + ".mo"))
                    languages.push_back(name);
            }
        }
        return languages;
    }

private:
    const std::vector<wxString> folders_ = CatalogFolders();
};

#ifdef __WINDOWS__
// The program's resources first (the portable program is one file), then the folders.
class CatalogLoader : public wxTranslationsLoader {
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override {
        if (wxMsgCatalog* catalog = resources_.LoadCatalog(domain, language)) return catalog;
        return files_.LoadCatalog(domain, language);
    }
    wxArrayString GetAvailableTranslations(const wxString& domain) const override {
        wxArrayString languages = resources_.GetAvailableTranslations(domain);
        for (const wxString& language : files_.GetAvailableTranslations(domain)) {
            if (languages.Index(language) == wxNOT_FOUND) languages.push_back(language);
        }
        return languages;
    }

private:
    wxResourceTranslationsLoader resources_;
    CatalogFileLoader files_;
};
#else
using CatalogLoader = CatalogFileLoader;
#endif

// Installs a translations object for language (empty: the system's) with the toolkit's catalog
// and ours. True when ours was loaded or is not needed (English).
bool InstallTranslations(const wxString& language) {
    auto translations = std::make_unique<wxTranslations>();
    translations->SetLoader(new CatalogLoader);
    if (language.empty()) {
        translations->SetLanguage(wxLANGUAGE_DEFAULT);
    } else {
        translations->SetLanguage(language);
    }
    translations->AddStdCatalog();
    const bool found = translations->AddCatalog(kCatalogDomain, wxLANGUAGE_ENGLISH_US);
    wxTranslations::Set(translations.release());
    SetTranslation(&kCatalogTranslation);
    return found;
}

#ifdef __WINDOWS__
// The user's first language as Windows names it ("en-US"), the one the toolkit would choose: on
// Windows 10 and later the first of the preferred display languages, before (and under Wine) the
// user's locale. Asked of Windows directly: through the toolkit it took 4 ms under Wine.
std::wstring FirstLanguage() {
    std::wstring name;
    ULONG count = 0;
    ULONG size = 0;
    if (wxCheckOsVersion(10, 0)) {
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
            name.resize(size);
            if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, name.data(), &size) || count == 0)
                name.clear();
        }
    }
    if (name.empty() || name.front() == L'\0') {
        wchar_t locale[LOCALE_NAME_MAX_LENGTH];
        name = GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH) > 0 ? locale : L"";
    }
    return name.c_str();  // without the list's terminating nulls
}

// True when the user's first language is the one the program's and the toolkit's texts are
// written in (US English, or English of no region), for which there is no catalog to find:
// looking for one in every folder and among the program's resources takes 5 ms of a start-up
// under Wine. Any other English, such as en-GB, is looked for as any language is. The name is
// compared as Windows gives it: reading it with wxLocaleIdent loads the toolkit's table of every
// language, another 4 ms.
bool PrefersTextsAsWritten() {
    const std::wstring language = FirstLanguage();
    return _wcsicmp(language.c_str(), L"en") == 0 || _wcsicmp(language.c_str(), L"en-US") == 0;
}
#else
// True when the user's first language (the first the locale's settings prefer, else the
// locale's own) is the one the program's and the toolkit's texts are written in: US English, or
// English of no region, for which there is no catalog to find. Any other English, such as en_GB,
// is looked for as any language is.
bool PrefersTextsAsWritten() {
    const wxVector<wxString> preferred = wxUILocale::GetPreferredUILanguages();
    const wxString language =
        (preferred.empty() ? wxUILocale::GetSystemLocaleId() : wxLocaleIdent::FromTag(preferred.front()))
            .GetTag(wxLOCALE_TAGTYPE_POSIX);
    return language == "en" || language == "en_US";
}
#endif

}  // namespace

void UseUserLanguage() {
    // The locale gives the system's language to the toolkit's own texts and dialogs. Numbers the
    // program writes into files and messages keep the C locale's decimal point.
    wxUILocale::UseDefault();
    std::setlocale(LC_NUMERIC, "C");
    if (PrefersTextsAsWritten()) {
        UseLanguage("en");
    } else {
        InstallTranslations(wxString());
    }
}

bool UseLanguage(const wxString& language) {
    if (language.empty() || language == "en") {
        wxTranslations::Set(nullptr);
        SetTranslation(nullptr);
        return true;
    }
    return InstallTranslations(language);
}
