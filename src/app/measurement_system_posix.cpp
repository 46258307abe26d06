#include "app/measurement_system.h"

#include <langinfo.h>
#include <locale.h>

bool SystemMeasuresInPounds() {
    // The user's LC_MEASUREMENT, read without changing the program's own locale: 1 is metric,
    // 2 the United States' system.
    const locale_t user = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return false;
    const char* measurement = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, user);
    const bool pounds = measurement != nullptr && measurement[0] == 2;
    freelocale(user);
    return pounds;
}
