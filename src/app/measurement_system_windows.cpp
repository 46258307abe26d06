#include "app/measurement_system.h"

#include <windows.h>

bool SystemMeasuresInPounds() {
    // The user's "Measurement system" setting: "0" metric, "1" the United States' system.
    wchar_t measure[4] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IMEASURE, measure, 4) == 0) return false;
    return measure[0] == L'1';
}
