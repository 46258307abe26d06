// The program's icon where it carries no icon resource: drawn from its SVG image.
#include "app/app_icons.h"

wxIconBundle AppIcons() { return AppIconsFromSvg(); }
