#pragma once
// Helpers for tests that drive the whole main window: answering the mode dialog, sending menu
// commands, a fixture with a shown main window and one that holds a fresh Simple program.

#include "advanced/legend.h"
#include "app/main_frame.h"
#include "app/mode_dialog.h"
#include "program/advanced_program_panel.h"
#include "program/simple_program_panel.h"
#include "simple/timing_editor.h"
#include "support/gui_test_support.h"
#include "support/hex.h"
#include "support/wx_testing.h"

#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

// Answers the mode selection dialog with a result.
template <>
class wxExpectModal<AdvanceSelectDialog>
    : public wxExpectModalBase<AdvanceSelectDialog, wxExpectModal<AdvanceSelectDialog>> {
public:
    explicit wxExpectModal(int result) : result_(result) {}

protected:
    int OnInvoked(AdvanceSelectDialog* dlg) const override {
        // The title in the language the program shows (English when it has no catalog).
        EXPECT_EQ(dlg->GetTitle(), wxGetTranslation("Create New - Select Mode"));
        return result_;
    }

private:
    int result_;
};

// Whether panel is the empty plain panel rather than a Simple or Advanced one.
inline bool IsPlainPanel(const ProgramPanel* panel) {
    if (!panel) return false;
    const ProgramPanel& hosted = *panel;
    return typeid(hosted) == typeid(ProgramPanel);
}

// A menu's or item's text as the menus show it in the language in use, without mnemonic and
// accelerator, from the English the program marks ("&New...\tCtrl+N").
inline wxString MenuText(const char* english) { return wxStripMenuCodes(wxGetTranslation(english)); }

// Sends a menu command of the main window as choosing it would; menu and item as the menus
// show them, without mnemonics and accelerators.
inline void SendMenu(MainFrame* frame, const wxString& menu, const wxString& item) {
    const int id = frame->GetMenuBar()->FindMenuItem(menu, item);
    ASSERT_NE(id, wxNOT_FOUND) << menu.utf8_string() << " > " << item.utf8_string();
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

// Gives the keyboard focus to window and waits for its focus event; false when it did not
// arrive (FindFocus alone can report a focus that GTK has not delivered).
inline bool FocusOn(wxWindow* window) {
    if (wxWindow::FindFocus() == window) return true;
    bool arrived = false;
    // Bound last, so it sees the event before the window's own handlers.
    auto note_arrival = [&arrived](wxFocusEvent& event) {
        arrived = true;
        event.Skip();
    };
    window->Bind(wxEVT_SET_FOCUS, note_arrival);
    window->SetFocus();
    const bool ok = PumpUntil([&arrived] { return arrived; });
    window->Unbind(wxEVT_SET_FOCUS, note_arrival);
    return ok;
}

// A shown main window, destroyed after the test unless the test closed it.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new MainFrame();
        frame->Show();
        PumpFor(10);
    }
    void TearDown() override {
        if (frame && !frame->IsBeingDeleted()) {
            frame->SetSaveStatus(false);
            frame->Destroy();
        }
        PumpUntil([&] { return !frame; });
    }

    void Menu(const char* menu, const char* item) { SendMenu(frame, menu, item); }
    wxToolBar* ToolBar() { return FindNamed<wxToolBar>(frame->GetProgramPanel(), "tool_bar"); }
    bool SaveToolEnabled() {
        wxToolBar* tools = ToolBar();
        return tools && tools->GetToolEnabled(ProgramPanel::kSaveTool);
    }
    wxGauge* Gauge() { return FindNamed<wxGauge>(frame->GetProgramPanel(), "size_gauge"); }
    // The window as it starts: the plain panel, no file, nothing unsaved, the program's title.
    bool IsEmptyState() {
        ProgramPanel* panel = frame->GetProgramPanel();
        return IsPlainPanel(panel) && frame->GetFilePath().empty() && !frame->GetSaveStatus() &&
               frame->GetTitle() == "Tarnel Feeder Programmer";
    }
    // File > New, answered "Simple".
    void NewSimpleProgram() {
        wxTEST_DIALOG(SendMenu(frame, MenuText("&File"), MenuText("&New...\tCtrl+N")),
                      wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult));
        ASSERT_NE(dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel()), nullptr)
            << "New did not create a Simple program";
    }
    // The hosted program's message in hexadecimal; the bytes already there are replaced, not
    // appended to.
    std::string Message() {
        std::vector<std::uint8_t> message{0xAA};
        frame->GetProgramPanel()->ComputeMessage(message);
        return Hex(message);
    }
    // The hosted Advanced program and its legend; null when the window holds none.
    ProgramPanelTARNEL3A* Advanced() {
        return frame ? dynamic_cast<ProgramPanelTARNEL3A*>(frame->GetProgramPanel()) : nullptr;
    }
    TarnelFeeder3LegendPanel* Legend() { return FindNamed<TarnelFeeder3LegendPanel>(Advanced(), "legend"); }
    // A key pressed on the legend as the keyboard sends it.
    void PressOnLegend(int key) {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(Legend());
        Legend()->ProcessWindowEvent(press);
    }

    wxWeakRef<MainFrame> frame;
    TempDir dir;
};

// A shown main window holding a Simple program made with New.
class SimpleProgramTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        NewSimpleProgram();
    }

    ProgramPanelTARNEL3* Panel() {
        return dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel());
    }
    TarnelFeeder3Panel* Editor() { return Panel() ? Panel()->GetEditor() : nullptr; }
    wxTextCtrl* Field(const char* name) { return FindNamed<wxTextCtrl>(Editor(), name); }
    wxWindow* UsbButton() { return FindNamed(frame->GetProgramPanel(), "usb_program_button"); }
    // Chooses a program type as the user would.
    void SelectType(int type) {
        auto* choice = FindNamed<wxChoice>(Editor(), "program_type_choice");
        ASSERT_NE(choice, nullptr);
        choice->SetSelection(type);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(type);
        choice->ProcessWindowEvent(event);
    }

    // Types text into the named field as the user would (focus, text, leave for the button).
    // The field's group must be shown.
    void Commit(const char* name, const std::string& text) {
        wxTextCtrl* field = Field(name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(field->IsShownOnScreen()) << name << " is in a hidden group";
        ASSERT_TRUE(FocusOn(field)) << name << " did not take the focus";
        field->SetValue(wxString::FromUTF8(text));
        ASSERT_TRUE(FocusOn(UsbButton())) << name << " did not give up the focus";
    }
};
