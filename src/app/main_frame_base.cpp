#include "app/main_frame.h"

#include "app/recent_files.h"

#include <wx/menu.h>
#include <wx/sizer.h>

MainFrameBase::MainFrameBase(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style) {
    SetSize(FromDIP(size));
    SetMinSize(FromDIP(wxSize(300, 300)));

    frame_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(frame_sizer);

    menu_bar = new wxMenuBar();
    file_menu = new wxMenu();
    // TRANSLATORS: The menus' labels: "&" marks the letter that chooses the item from the
    // keyboard; the shortcut after "\t" (Ctrl+N, F1...) must stay as it is.
    new_id = file_menu->Append(wxID_ANY, _("&New...\tCtrl+N"))->GetId();
    file_menu->AppendSeparator();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    open_id = file_menu->Append(wxID_ANY, _("&Open...\tCtrl+O"))->GetId();
    recent_item = file_menu->AppendSubMenu(new wxMenu(), _("Open &Recent"));
    file_menu->AppendSeparator();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    save_id = file_menu->Append(wxID_ANY, _("&Save...\tCtrl+S"))->GetId();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    save_as_id = file_menu->Append(wxID_ANY, _("Save &As...\tCtrl+Shift+S"))->GetId();
    file_menu->AppendSeparator();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    print_id = file_menu->Append(wxID_ANY, _("&Print...\tCtrl+P"))->GetId();
    print_preview_id = file_menu->Append(wxID_ANY, _("Print Pre&view"))->GetId();
    file_menu->AppendSeparator();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    exit_id = file_menu->Append(wxID_ANY, _("E&xit\tCtrl+Q"))->GetId();
    menu_bar->Append(file_menu, _("&File"));
    edit_menu = new wxMenu();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    undo_id = edit_menu->Append(wxID_ANY, _("&Undo\tCtrl+Z"))->GetId();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    wxMenuItem* redo_item = edit_menu->Append(wxID_ANY, _("&Redo\tCtrl+Y"));
    redo_item->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'Z'));
    redo_id = redo_item->GetId();
    edit_menu->Enable(undo_id, false);
    edit_menu->Enable(redo_id, false);
    menu_bar->Append(edit_menu, _("&Edit"));
    // The tools' commands from the keyboard: the tool bar is not in the Tab order.
    program_menu = new wxMenu();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    add_interval_id = program_menu->Append(wxID_ANY, _("&Add Interval...\tCtrl+I"))->GetId();
    modify_interval_id = program_menu->Append(wxID_ANY, _("&Modify Interval..."))->GetId();
    delete_interval_id = program_menu->Append(wxID_ANY, _("&Delete Interval"))->GetId();
    program_menu->AppendSeparator();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    usb_program_id = program_menu->Append(wxID_ANY, _("&USB Program\tCtrl+U"))->GetId();
    program_menu->AppendSeparator();
    feeder_id = program_menu->Append(wxID_ANY, _("&Feeder..."),
                                     _("How much feed the feeder throws, for the summary's estimate"))->GetId();
    menu_bar->Append(program_menu, _("&Program"));
    help_menu = new wxMenu();
    usb_log_id = help_menu->Append(wxID_ANY, _("USB &Log..."), _("What the programming passes of this session sent and received"))->GetId();
    // TRANSLATORS: A menu item; the shortcut after \t stays as it is.
    about_id = help_menu->Append(wxID_ANY, _("&About\tF1"))->GetId();
    menu_bar->Append(help_menu, _("&Help"));
    SetMenuBar(menu_bar);

    Bind(wxEVT_CLOSE_WINDOW, &MainFrameBase::OnClose, this);
    for (const auto& [id, handler] : MenuHandlers()) Bind(wxEVT_MENU, handler, this, id);
    Bind(wxEVT_MENU, &MainFrameBase::OnOpenRecent, this, RecentFiles::kFirstId,
         RecentFiles::kLastId);
    Bind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, undo_id);
    Bind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, redo_id);
    Bind(wxEVT_TEXT, &MainFrameBase::OnProgramText, this);
    Bind(wxEVT_CHAR_HOOK, &MainFrameBase::OnCharHook, this);
}

std::vector<std::pair<int, MainFrameBase::MenuHandler>> MainFrameBase::MenuHandlers() const {
    return {{new_id, &MainFrameBase::OnNew},
            {open_id, &MainFrameBase::OnOpen},
            {save_id, &MainFrameBase::OnSave},
            {save_as_id, &MainFrameBase::OnSaveAs},
            {print_id, &MainFrameBase::OnPrint},
            {print_preview_id, &MainFrameBase::OnPrintPreview},
            {exit_id, &MainFrameBase::OnExit},
            {about_id, &MainFrameBase::OnAbout},
            {usb_log_id, &MainFrameBase::OnUsbLog},
            {undo_id, &MainFrameBase::OnUndo},
            {redo_id, &MainFrameBase::OnRedo},
            {add_interval_id, &MainFrameBase::OnProgramCommand},
            {modify_interval_id, &MainFrameBase::OnProgramCommand},
            {delete_interval_id, &MainFrameBase::OnProgramCommand},
            {usb_program_id, &MainFrameBase::OnProgramCommand},
            {feeder_id, &MainFrameBase::OnFeeder}};
}

MainFrameBase::~MainFrameBase() {
    Unbind(wxEVT_CLOSE_WINDOW, &MainFrameBase::OnClose, this);
    for (const auto& [id, handler] : MenuHandlers()) Unbind(wxEVT_MENU, handler, this, id);
    Unbind(wxEVT_MENU, &MainFrameBase::OnOpenRecent, this, RecentFiles::kFirstId,
           RecentFiles::kLastId);
    Unbind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, undo_id);
    Unbind(wxEVT_UPDATE_UI, &MainFrameBase::OnUpdateEditMenu, this, redo_id);
    Unbind(wxEVT_TEXT, &MainFrameBase::OnProgramText, this);
    Unbind(wxEVT_CHAR_HOOK, &MainFrameBase::OnCharHook, this);
}
