#pragma once
// The menus' shortcuts matched by the window itself, so that a key shown in a menu runs its item
// wherever the focus is (GTK's text fields keep some Ctrl keys for themselves otherwise).

class wxKeyEvent;
class wxMenuBar;
class wxMenuItem;

// The item of menus (or of their submenus) whose shortcut, or an extra shortcut, is key: the
// same key (a letter in either case) with exactly its modifiers. Null when none is.
wxMenuItem* MenuItemOfShortcut(wxMenuBar* menus, const wxKeyEvent& key);
