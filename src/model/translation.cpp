/*
 * Keeps one process-wide pointer to the current translation and sends Tr and TrPlural through it,
 * falling back to the English passed in. The pointer is atomic, so SetTranslation on one thread
 * and Tr on another do not race over it; it does not own the Translation. FormatText fills
 * placeholders by scanning the format one character at a time, without printf.
 */
#include "model/translation.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace {

std::atomic<const Translation*> current_translation{nullptr};

}  // namespace

void SetTranslation(const Translation* translation) { current_translation = translation; }

std::string Tr(const char* english) {
    // Read once, so the null test and the call use the same pointer even if SetTranslation runs in
    // between.
    const Translation* translation = current_translation;
    return translation ? translation->text(english) : std::string(english);
}

std::string TrPlural(const char* singular, const char* plural, unsigned long count) {
    const Translation* translation = current_translation;
    if (translation) return translation->plural(singular, plural, count);
    // English rule: count 1 takes the singular; 0, 2 and more take the plural.
    return count == 1 ? singular : plural;
}

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string text;
    // Only a capacity guess of 16 bytes per argument; longer arguments just grow the string.
    text.reserve(format.size() + 16 * values.size());
    std::size_t next = 0;  // the argument a plain "%s" takes
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A '%' that ends the format is copied as it stands.
        if (c != '%' || i + 1 == format.size()) {
            text += c;
            ++i;
            continue;
        }
        if (format[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        if (format[i + 1] == 's') {
            if (next < values.size()) {
                // Numbered placeholders do not move next: in "%2$s %s" with {"a", "b"} the plain
                // %s still takes "a", giving "b a".
                text += values[next++];
            } else {
                text += "%s";
            }
            i += 2;
            continue;
        }
        // "%N$s": the argument numbered N, counting from 1.
        std::size_t j = i + 1;
        std::size_t number = 0;
        // Stopping at 1000 keeps a long run of digits from overflowing; such a number then fails
        // the range test below.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && number < 1000) {
            number = number * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        // "%3$s" with two arguments fails here and falls through to be copied unchanged.
        if (j + 1 < format.size() && j > i + 1 && format[j] == '$' && format[j + 1] == 's' &&
            number >= 1 && number <= values.size()) {
            text += values[number - 1];
            i = j + 2;
            continue;
        }
        // Only the '%' is copied; the scan resumes at the next character, so "%d" or an unmatched
        // "%3$s" comes out as written.
        text += c;
        ++i;
    }
    return text;
}
