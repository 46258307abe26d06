#include "app/user_language.h"

#include "model/translation.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>
#include <memory>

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

// Where catalogs are looked for, as <folder>/<language>/LC_MESSAGES/<domain>.mo: beside the
// program (a portable copy), the build's locale folder (for the program and the test suites,
// each one folder down), the install's locale folder relative to the program and as
// configured. The toolkit adds the system's own folder itself.
void AddCatalogFolders() {
    static bool added = false;
    if (added) return;
    added = true;
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(program.GetPath() + "/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(program.GetPath() + "/../locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(program.GetPath() + "/../share/locale");
#ifdef TARNEL_LOCALE_DIR
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(TARNEL_LOCALE_DIR));
#endif
}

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
    wxFileTranslationsLoader files_;
};
#endif

// Installs a translations object for language (empty: the system's) with the toolkit's catalog
// and ours. True when ours was loaded or is not needed (English).
bool InstallTranslations(const wxString& language) {
    AddCatalogFolders();
    auto translations = std::make_unique<wxTranslations>();
#ifdef __WINDOWS__
    translations->SetLoader(new CatalogLoader);
#endif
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

}  // namespace

void UseUserLanguage() {
    // The locale gives the system's language to the toolkit's own texts and dialogs. Numbers the
    // program writes into files and messages keep the C locale's decimal point.
    wxUILocale::UseDefault();
    std::setlocale(LC_NUMERIC, "C");
    InstallTranslations(wxString());
}

bool UseLanguage(const wxString& language) {
    if (language.empty() || language == "en") {
        wxTranslations::Set(nullptr);
        SetTranslation(nullptr);
        return true;
    }
    return InstallTranslations(language);
}
