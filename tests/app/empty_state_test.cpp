// The empty window a newcomer first sees: a sentence that says what to do, New and Open, and the
// recent files as links; reached by Tab, named for screen readers, and each one doing what its
// tool or File > Open Recent does.

#include "app/main_frame.h"
#include "resources/accessibility.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kSimpleProgram = "<Quorvel_9259 version=\"100\" device=\"TN3\"/>\n\n";

class EmptyStateTest : public MainWindowTest {
protected:
    wxWindow* Named(const std::string& name) { return FindNamed(frame->GetProgramPanel(), name); }
    // A Simple program file in the test folder, by its path as the platform writes it.
    std::string ProgramFile(const std::string& name) {
        const std::string path = wxFileName(wxString::FromUTF8(dir.File(name))).GetFullPath().utf8_string();
        WriteWholeFile(path, kSimpleProgram);
        return path;
    }
    // Opens each file (the last one ends up first in the recent list) and goes back to the
    // empty state.
    void MakeRecent(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) ASSERT_TRUE(frame->LoadProgramFile(wxString::FromUTF8(path))) << path;
        frame->Clear();
        PumpFor(20);
        ASSERT_TRUE(IsEmptyState());
    }
    // The links of the empty state, in order, as their texts.
    std::vector<std::string> Links() {
        std::vector<std::string> links;
        for (int number = 1;; ++number) {
            auto* link = FindNamed<wxHyperlinkCtrl>(frame->GetProgramPanel(),
                                                    "recent_file_link_" + std::to_string(number));
            if (!link) return links;
            links.push_back(link->GetLabel().utf8_string());
        }
    }
    int RecentMenuEntries() {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(frame->GetMenuBar()->FindMenuItem("File", "Open Recent"));
        return static_cast<int>(item->GetSubMenu()->GetMenuItemCount());
    }
    void FollowLink(int number) {
        auto* link = FindNamed<wxHyperlinkCtrl>(frame->GetProgramPanel(), "recent_file_link_" + std::to_string(number));
        ASSERT_NE(link, nullptr) << number;
        wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
        link->ProcessWindowEvent(event);
        PumpFor(30);
    }
};

TEST_F(EmptyStateTest, SaysWhatToDoWithNewOpenAndTheRecentFilesInTabOrder) {
    const std::string older = ProgramFile("older.qvl");
    const std::string newer = ProgramFile("a & b.qvl");
    MakeRecent({older, newer});

    auto* text = dynamic_cast<wxStaticText*>(Named("empty_state_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), "Press New to compose a feeding program, or Open to open a program file");
    EXPECT_TRUE(text->IsShownOnScreen());
    const std::vector<std::string> links = Links();
    ASSERT_GE(links.size(), 2u);
    EXPECT_EQ(links[0], newer) << "most recent first, its \"&\" kept";
    EXPECT_EQ(links[1], older);
    EXPECT_EQ(static_cast<int>(links.size()), RecentMenuEntries()) << "one link per Open Recent entry";

    // Each control shown, named for a screen reader, and reached by Tab in reading order from
    // New, which has the keyboard as the window starts.
    struct Stop {
        std::string name;
        std::string label;
        std::string accessible;
    };
    std::vector<Stop> stops = {{"empty_new_button", "New", "New Program"},
                               {"empty_open_button", "Open", "Open Program"}};
    for (std::size_t i = 0; i < links.size(); ++i)
        stops.push_back({"recent_file_link_" + std::to_string(i + 1), links[i], "Open " + links[i]});
    ASSERT_TRUE(FocusOn(Named(stops.front().name)));
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const Stop& stop = stops[i];
        SCOPED_TRACE(stop.name);
        wxWindow* control = Named(stop.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->IsShownOnScreen());
        EXPECT_EQ(control->GetLabel().utf8_string(), stop.label);
        EXPECT_EQ(GetAccessibleName(control).utf8_string(), stop.accessible);
        EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == control; }))
            << "Tab reached " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : "nothing");
        if (i + 1 < stops.size()) control->Navigate(wxNavigationKeyEvent::IsForward);
    }
}

// As the window is first shown (the focus is placed once it shows), and again once a program
// has gone.
TEST_F(EmptyStateTest, TheWindowStartsWithNewUnderTheKeyboard) {
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == Named("empty_new_button"); })) << "first shown";
    NewSimpleProgram();
    frame->Clear();
    PumpFor(20);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == Named("empty_new_button"); })) << "cleared";
}

TEST_F(EmptyStateTest, NewAndOpenDoWhatTheirToolsDo) {
    ClickButton(Named("empty_new_button"));
    wxTEST_DIALOG(PumpFor(30), wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult));
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel()), nullptr);
    EXPECT_EQ(Named("empty_state"), nullptr) << "the editor takes the empty state's place";

    frame->Clear();
    PumpFor(20);
    const std::string path = ProgramFile("opened.qvl");
    ClickButton(Named("empty_open_button"));
    // Run outside a pump: the file dialog's answer pumps events itself, which a pump around it
    // would refuse.
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), ExpectFileDialog(path));
    EXPECT_EQ(frame->GetFilePath().utf8_string(), path);
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel()), nullptr);
}

TEST_F(EmptyStateTest, ALinkOpensItsFileAndAVanishedOneIsDroppedAsOpenRecentDoes) {
    const std::string kept = ProgramFile("kept.qvl");
    const std::string gone = ProgramFile("gone.qvl");
    MakeRecent({kept, gone});
    ASSERT_GE(Links().size(), 2u);

    ASSERT_EQ(Links()[0], gone);
    ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(gone)));
    wxTEST_DIALOG(FollowLink(1), ExpectMessageBox(wxID_OK, "Quorvel - Open Recent"));
    EXPECT_TRUE(IsEmptyState());
    ASSERT_FALSE(Links().empty());
    EXPECT_EQ(Links()[0], kept) << "the vanished file's link is gone with its entry";

    FollowLink(1);
    EXPECT_EQ(frame->GetFilePath().utf8_string(), kept);
    EXPECT_NE(dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel()), nullptr);
}

}  // namespace
