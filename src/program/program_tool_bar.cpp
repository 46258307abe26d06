#include "program/program_tool_bar.h"

#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>
#include <wx/toplevel.h>
#endif

namespace {

constexpr long kStyle = wxTB_HORIZONTAL | wxTB_FLAT;

// The style the tool bar is made with: on Windows without tool tips while the window that will
// hold it is not shown yet (see ProgramToolBar).
long InitialStyle(wxWindow* parent) {
#ifdef __WXMSW__
    const wxWindow* window = wxGetTopLevelParent(parent);
    if (window && !window->IsShown()) return kStyle | wxTB_NO_TOOLTIPS;
#else
    (void)parent;
#endif
    return kStyle;
}

}  // namespace

ProgramToolBar::ProgramToolBar(wxWindow* parent)
    : wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, InitialStyle(parent)) {
#ifdef __WXMSW__
    if (HasFlag(wxTB_NO_TOOLTIPS)) CallAfter(&ProgramToolBar::AddToolTips);
#endif
}

bool ProgramToolBar::ShowsToolTips() const {
#ifdef __WXMSW__
    return ::SendMessage(static_cast<HWND>(GetHWND()), TB_GETTOOLTIPS, 0, 0) != 0;
#else
    return !HasFlag(wxTB_NO_TOOLTIPS);
#endif
}

#ifdef __WXMSW__
void ProgramToolBar::AddToolTips() {
    // A window closed before the event loop ran is on its way out: nothing to make.
    if (!HasFlag(wxTB_NO_TOOLTIPS) || IsBeingDeleted()) return;
    // Windows makes a tool bar's tool tips only with the tool bar itself, so the native tool bar
    // is made again with the style that asks for them. The tools, their images and states, and
    // the place in the panel's sizer belong to this window, which stays.
    m_windowStyle &= ~wxTB_NO_TOOLTIPS;
    Recreate();
}
#endif
