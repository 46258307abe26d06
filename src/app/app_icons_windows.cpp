// The program's icon on Windows: its icon resource (tarnel-feeder-programmer.rc), read in the
// two sizes a window shows (the title bar's and Alt+Tab's) rather than drawn from SVG at seven
// sizes, which took a tenth of the start-up under Wine. The resource's 256-pixel image, which
// only Explorer shows, is not read: it is a PNG, which costs as much again to unpack.
#include "app/app_icons.h"

#include <windows.h>

namespace {
const wchar_t* const kIconResource = L"AAAA_APP_ICON";
}

wxIconBundle AppIcons() {
    const HMODULE program = ::GetModuleHandleW(nullptr);
    if (::FindResourceW(program, kIconResource, RT_GROUP_ICON) == nullptr) return AppIconsFromSvg();
    wxIconBundle icons;
    for (const int metric : {SM_CXSMICON, SM_CXICON}) {
        const int size = ::GetSystemMetrics(metric);
        HANDLE image = ::LoadImageW(program, kIconResource, IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
        wxIcon icon;
        if (image && icon.CreateFromHICON(static_cast<HICON>(image))) icons.AddIcon(icon);
    }
    return icons.IsEmpty() ? AppIconsFromSvg() : icons;
}
