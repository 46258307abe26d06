#pragma once
// The program's texts in the user's language: its own catalog and the toolkit's, found beside
// the program (the build), in the install's locale folder, or on Windows in the program's own
// resources. The core's texts are translated through the same catalogs.

#include <wx/string.h>

// The catalogs' domain: the name of the program's .mo files.
inline constexpr char kCatalogDomain[] = "tarnel-feeder-programmer";

// The language the system gives: on Linux the locale's, on Windows the user's display language.
// English, the texts as written, when no catalog fits. Called once, before any text is shown.
void UseUserLanguage();

// Texts in language, a catalog's name such as "de"; English for "en" or an empty name. True when
// the program's catalog for it was found (always for English).
bool UseLanguage(const wxString& language);
