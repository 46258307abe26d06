#include "files/windows_names.h"

#include <cctype>

namespace {

// The superscript digits Windows also takes after COM and LPT, in UTF-8.
const char* const kSuperscriptDigits[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsPortName(const std::string& stem) {
    if (stem.compare(0, 3, "COM") != 0 && stem.compare(0, 3, "LPT") != 0) return false;
    const std::string number = stem.substr(3);
    if (number.size() == 1) return number[0] >= '0' && number[0] <= '9';
    for (const char* digit : kSuperscriptDigits) {
        if (number == digit) return true;
    }
    return false;
}

}  // namespace

bool IsWindowsDeviceName(const std::string& name) {
    // Windows reads the device's name up to the first dot, without the spaces before it.
    std::string stem = name.substr(0, name.find('.'));
    const std::size_t last = stem.find_last_not_of(' ');
    stem = Upper(last == std::string::npos ? std::string() : stem.substr(0, last + 1));
    return stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
           stem == "CONOUT$" || IsPortName(stem);
}
