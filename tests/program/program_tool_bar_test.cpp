// The tool bar over a program: one built before its window shows gains its tool tips once the
// window is up (on Windows it is made again for them), with its tools as they were; one built in
// a shown window has them at once.

#include "program/program_tool_bar.h"

#include "support/gui_test_support.h"

#include <wx/artprov.h>
#include <wx/frame.h>

#ifdef __WXMSW__
#include <wx/msw/wrapcctl.h>
#endif

#include <gtest/gtest.h>

namespace {

enum { kFirst = 100, kSecond, kThird };

ProgramToolBar* AddToolBar(wxFrame* frame) {
    auto* tools = new ProgramToolBar(frame);
    const wxBitmapBundle image = wxArtProvider::GetBitmapBundle(wxART_NEW, wxART_TOOLBAR);
    tools->AddTool(kFirst, "First", image, wxNullBitmap, wxITEM_NORMAL, "The first tool's tip");
    tools->AddTool(kSecond, "Second", image, wxNullBitmap, wxITEM_NORMAL, "The second tool's tip");
    tools->AddTool(kThird, "Third", image, wxNullBitmap, wxITEM_NORMAL, "The third tool's tip");
    tools->AddSeparator();
    tools->Realize();
    tools->EnableTool(kSecond, false);
    return tools;
}

#ifdef __WXMSW__
// The tips Windows itself holds for the tool bar's buttons: how many, and the text it shows for
// the tool id (asked of the tool bar, as a hover would).
int NativeTipCount(ProgramToolBar* tools) {
    const auto tips = reinterpret_cast<HWND>(::SendMessage(tools->GetHWND(), TB_GETTOOLTIPS, 0, 0));
    return tips ? static_cast<int>(::SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}
wxString NativeTipText(ProgramToolBar* tools, int id) {
    const auto tips = reinterpret_cast<HWND>(::SendMessage(tools->GetHWND(), TB_GETTOOLTIPS, 0, 0));
    if (!tips) return wxString();
    wchar_t text[256] = L"";
    TTTOOLINFOW info = {};
    info.cbSize = sizeof info;
    info.hwnd = static_cast<HWND>(tools->GetHWND());
    info.uId = static_cast<UINT_PTR>(id);
    info.lpszText = text;
    ::SendMessageW(tips, TTM_GETTEXTW, WXSIZEOF(text), reinterpret_cast<LPARAM>(&info));
    return wxString(text);
}
#endif

class ProgramToolBarTest : public testing::Test {
protected:
    void TearDown() override {
        if (frame) frame->Destroy();
        PumpFor(10);
    }
    wxFrame* frame = nullptr;
};

TEST_F(ProgramToolBarTest, BuiltBeforeTheWindowShowsItHasItsTipsOnceShownWithItsToolsAsTheyWere) {
    frame = new wxFrame(nullptr, wxID_ANY, "tools", wxDefaultPosition, wxSize(400, 300));
    ProgramToolBar* tools = AddToolBar(frame);
    frame->Show();
    [[maybe_unused]] const wxRect place = tools->GetRect();
    ASSERT_TRUE(PumpUntil([tools] { return tools->ShowsToolTips(); }));
    PumpFor(10);

    EXPECT_TRUE(tools->IsShown());
    EXPECT_EQ(tools->GetToolsCount(), 4u);
    EXPECT_TRUE(tools->GetToolEnabled(kFirst));
    EXPECT_FALSE(tools->GetToolEnabled(kSecond));
    EXPECT_EQ(tools->GetToolShortHelp(kThird), "The third tool's tip");
    // The remade tool bar still takes changes of state.
    tools->EnableTool(kSecond, true);
    EXPECT_TRUE(tools->GetToolEnabled(kSecond));
#ifdef __WXMSW__
    // Made again where it was (GTK places it only once the window shows).
    EXPECT_EQ(tools->GetRect(), place);
    EXPECT_EQ(::SendMessage(tools->GetHWND(), TB_BUTTONCOUNT, 0, 0), 4);
    EXPECT_EQ(NativeTipCount(tools), 3);
    EXPECT_EQ(NativeTipText(tools, kFirst), "The first tool's tip");
    EXPECT_EQ(NativeTipText(tools, kThird), "The third tool's tip");
#endif
}

TEST_F(ProgramToolBarTest, BuiltInAShownWindowItHasItsTipsAtOnce) {
    frame = new wxFrame(nullptr, wxID_ANY, "tools", wxDefaultPosition, wxSize(400, 300));
    frame->Show();
    PumpFor(10);
    ProgramToolBar* tools = AddToolBar(frame);
    EXPECT_TRUE(tools->ShowsToolTips());
#ifdef __WXMSW__
    EXPECT_EQ(NativeTipText(tools, kFirst), "The first tool's tip");
#endif
}

TEST_F(ProgramToolBarTest, AWindowClosedBeforeItShowedTakesItsToolBarWithIt) {
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "tools", wxDefaultPosition, wxSize(400, 300));
    AddToolBar(hidden);
    hidden->Destroy();
    PumpFor(50);
}

}  // namespace
