#pragma once
// ProgramToolBar: the tool bar above a program's editor (New, Open, Save and the editor's own).

#include <wx/toolbar.h>

// A horizontal, flat tool bar whose tools show their short help as tool tips.
//
// On Windows a tool bar with tool tips makes its tool-tip window as it is made itself, about
// 5 ms of the main window's start-up under Wine. A tool bar made while its window is not shown
// yet therefore starts without tool tips and gains them as soon as the event loop runs, once
// the window is on the screen: nobody can hover a tool before then. One made in a shown window
// has them at once.
class ProgramToolBar : public wxToolBar {
public:
    explicit ProgramToolBar(wxWindow* parent);

    // Whether hovering a tool shows its short help.
    bool ShowsToolTips() const;

private:
#ifdef __WXMSW__
    // Makes the native tool bar anew with tool tips, keeping its tools and their states.
    void AddToolTips();
#endif
};
