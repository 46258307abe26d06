#pragma once
// Texts for people, in the user's language. The core keeps its texts in English and asks the
// translation the program has set for each one as it is shown; with none set (the core's tests,
// a build without catalogs) every text is its English self.
//
// The catalog's extractor knows Tr, TrPlural and TR_NOOP as markers (scripts/update-pot.sh).

#include <initializer_list>
#include <string>
#include <string_view>

struct Translation {
    // The translation of english, or english itself.
    std::string (*text)(const char* english);
    // The form of the text for count things; singular and plural are the English forms.
    std::string (*plural)(const char* singular, const char* plural, unsigned long count);
};

// The translation every later Tr and TrPlural asks; nullptr returns to English. translation
// must outlive its use.
void SetTranslation(const Translation* translation);

std::string Tr(const char* english);
std::string TrPlural(const char* singular, const char* plural, unsigned long count);

// Marks a text for the catalog where it stands (a table's entry) without translating it; Tr
// translates it where it is shown.
#define TR_NOOP(text) text

// format with its placeholders filled: "%s" takes the next argument, "%2$s" the second, so that
// a translation can put them in another order; "%%" is a percent sign. A placeholder without an
// argument, or of another kind, is kept as it stands, so a faulty catalog cannot break the text.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
