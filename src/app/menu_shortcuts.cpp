#include "app/menu_shortcuts.h"

#include <wx/accel.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <memory>

namespace {

// Whether key is the shortcut: the same key (a letter in either case) with exactly its
// modifiers.
bool IsShortcut(const wxAcceleratorEntry& shortcut, const wxKeyEvent& key) {
    const int flags = shortcut.GetFlags();
    const int modifiers = ((flags & wxACCEL_CTRL) ? wxMOD_CONTROL : 0) | ((flags & wxACCEL_SHIFT) ? wxMOD_SHIFT : 0) |
                          ((flags & wxACCEL_ALT) ? wxMOD_ALT : 0);
    auto upper = [](int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; };
    return key.GetModifiers() == modifiers && upper(key.GetKeyCode()) == upper(shortcut.GetKeyCode());
}

// The item of menu or of its submenus whose shortcut (or extra shortcut) key is, or null.
wxMenuItem* ItemOfShortcut(wxMenu* menu, const wxKeyEvent& key) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (wxMenu* submenu = item->GetSubMenu()) {
            if (wxMenuItem* found = ItemOfShortcut(submenu, key)) return found;
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> shortcut(item->GetAccel());
        if (shortcut && IsShortcut(*shortcut, key)) return item;
        for (const wxAcceleratorEntry& extra : item->GetExtraAccels())
            if (IsShortcut(extra, key)) return item;
    }
    return nullptr;
}
}  // namespace

wxMenuItem* MenuItemOfShortcut(wxMenuBar* menus, const wxKeyEvent& key) {
    wxMenuItem* item = nullptr;
    for (size_t k = 0; !item && k < menus->GetMenuCount(); ++k) item = ItemOfShortcut(menus->GetMenu(k), key);
    return item;
}
