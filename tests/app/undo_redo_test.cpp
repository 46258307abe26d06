// Undo and redo in the main window: every kind of change in each mode taken back gives exactly
// the earlier program (the file it would save, the message it would send, what the panel
// shows) and made again the later one; the unsaved state follows the history; a new program
// starts a new history; typing in a field is taken back before the program's last change.

#include "advanced/advanced_test_support.h"
#include "model/program_summary.h"
#include "support/app_test_support.h"
#include "support/printers.h"
#include "xml/xml_tag.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using advanced_test::ClickAt;
using advanced_test::IntervalValues;
using advanced_test::PressAddTool;

using Dialog = TarnelFeeder3IntervalDialog;

// The three intervals differ in every value, so putting one in place of another is a real change
// that CheckHistory's "no change" check can see. Tests start from the first two and type the
// third.
const IntervalValues kWeekdays{0x14, "06:00:00", "18:00:00", "00:00:30", "00:15:00"};
const IntervalValues kSaturday{0x80, "20:00:00", "23:00:00", "00:01:00", "01:00:00"};
const IntervalValues kSunday{0x02, "08:00:00", "09:00:00", "00:00:20", "00:30:00"};

// Everything a change may alter that the user meets: the program file, the message, the gauge
// and its text, "USB Program", the red fields and the shown group (Simple), the intervals.
struct ProgramState {
    // file is the XML the panel writes, message is the hex of the bytes it would send, and panel
    // is a text of what the window shows, built by State(). Two states are equal only when all
    // three match.
    std::string file, message, panel;
    bool operator==(const ProgramState& o) const {
        return file == o.file && message == o.message && panel == o.panel;
    }
};

// googletest finds this through argument-dependent lookup, so a failed EXPECT_EQ on two states
// prints each part on its own lines.
void PrintTo(const ProgramState& state, std::ostream* os) {
    *os << "\nfile:\n" << state.file << "message: " << state.message << "\npanel: " << state.panel;
}

// Records snapshots of the program as the user meets it, and drives Edit > Undo and Redo through
// the menu, so every test can compare the state before and after each history step.
class UndoRedoTest : public SimpleProgramTest {
protected:
    // The week view inside the advanced panel, found by name; ClickInterval paints it and then
    // clicks on it.
    TarnelFeeder3APanel* WeekView() { return FindNamed<TarnelFeeder3APanel>(Advanced(), "week_view"); }

    // Builds a snapshot from the panel alone: its XML, its message and its visible controls. Each
    // call also checks that the summary text agrees with SummarizeProgram.
    ProgramState State() {
        ProgramPanel* panel = frame->GetProgramPanel();
        ProgramState state;
        // The root tag and version are fixed here, so the file part depends only on what GetXML
        // adds.
        XML_Tag root("Quorvel_9259");
        root.AddAttribute("version", "100");
        panel->GetXML(root);
        state.file = XmlText(root);
        std::vector<std::uint8_t> message;
        // The message is compared as hex, so a failed comparison shows it byte by byte.
        panel->ComputeMessage(message);
        state.message = Hex(message);
        auto* size_text = FindNamed<wxStaticText>(panel, "size_text");
        // For example "gauge 40, <size text> USB on". The size text appears only while it is
        // shown, so hiding it changes the state too.
        state.panel = wxString::Format("gauge %d, ", Gauge()->GetValue()).utf8_string() +
                      (size_text->IsShown() ? size_text->GetLabel().utf8_string() : "") +
                      (FindNamed(panel, "usb_program_button")->IsEnabled() ? " USB on" : " USB off");
        // Red fields and the shown group are added only when Panel() finds the simple editor. The
        // interval descriptions are added only when Advanced() finds the advanced panel.
        if (Panel()) {
            for (const char* name : {"test_run_text", "pause_text", "feed_from_text", "feed_until_text",
                                     "feed_every_text", "feed_for_text"})
                if (Field(name)->UseBackgroundColour()) state.panel += std::string(", red ") + name;
            // Exactly one group is expected to be shown for each program type, so a type change
            // shows up here as a different "shows" entry.
            for (const char* group : {"test_run_panel", "pause_panel", "timing_panel", "disable_panel"})
                if (FindNamed(Editor(), group)->IsShown()) state.panel += std::string(", shows ") + group;
        }
        // Each interval is described as in "0x02 06:00:00-18:00:00 every 00:15:00 for 00:00:30",
        // so a modify or a delete changes this list.
        if (Advanced()) {
            for (const std::string& interval : advanced_test::Describe(Advanced()->GetIntervalList()))
                state.panel += ", " + interval;
        }
        // The summary under the editor follows every change, undo and redo.
        const std::string summary = FindNamed<wxTextCtrl>(panel, "summary_text")->GetValue().utf8_string();
        // The summary must show the problem when SummarizeProgram reports one, else the headline.
        // Because State() runs before and after every step, undo and redo, each of them checks
        // this.
        const ProgramSummary expected = SummarizeProgram(frame->GetDocument().GetProgram());
        EXPECT_EQ(summary, expected.problem.empty() ? expected.headline : expected.problem);
        state.panel += ", summary: " + summary;
        return state;
    }

    // Edit > Undo and Edit > Redo as the menu sends them (keys sent with wxUIActionSimulator
    // do not arrive under Wine).
    wxMenuItem* EditItem(bool undo) {
        // Undo is the first item of the Edit menu and Redo the second; EditItem picks them by
        // position, not by label, because the labels change with the history.
        wxMenuBar* menus = frame->GetMenuBar();
        wxMenu* edit = menus->GetMenu(menus->FindMenu("Edit"));
        return edit->FindItemByPosition(undo ? 0 : 1);
    }
    // The test fails instead of sending when the item is disabled, so an undo with nothing to undo
    // is caught. The event then goes through the frame's own handlers, as a menu choice would.
    void Edit(bool undo) {
        wxMenuItem* item = EditItem(undo);
        ASSERT_TRUE(item->IsEnabled()) << item->GetItemLabel();
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    void Undo() { Edit(true); }
    void Redo() { Edit(false); }
    // "Undo Delete Interval", or "Undo (disabled)" when there is nothing to undo.
    std::string EditLabel(bool undo) {
        // As the menu shows it when it opens.
        frame->UpdateWindowUI();
        wxMenuItem* item = EditItem(undo);
        // For example "Undo Change Feed Every" when enabled, or "Redo (disabled)" when there is
        // nothing to redo.
        return item->GetItemLabelText().utf8_string() + (item->IsEnabled() ? "" : " (disabled)");
    }

    // Starts a fresh program, whatever the window holds.
    void NewProgram(bool advanced, const std::vector<IntervalValues>& intervals = {}) {
        // The unsaved mark is cleared first, so starting the new program raises no save question
        // that the test does not answer.
        frame->SetSaveStatus(false);
        if (advanced) {
            // NewAdvancedProgram adds the given intervals, so the history may already hold their
            // Add when the steps begin.
            ASSERT_NE(advanced_test::NewAdvancedProgram(frame, intervals), nullptr);
        } else {
            NewSimpleProgram();
        }
    }

    void AddThroughTool(const IntervalValues& typed) {
        // The dialog accepts with the typed values, so the change is labelled "Add Interval".
        wxTEST_DIALOG(PressAddTool(Advanced()), wxExpectModal<Dialog>(Dialog::kAccepted, &typed));
    }
    // The week view's click on the interval at index, answered with result.
    void ClickInterval(std::size_t index, int result, const IntervalValues* typed = nullptr) {
        // The click is tested against the rectangles of the last paint.
        advanced_test::PaintToImage(WeekView()->GetClientSize(),
                                    [&](wxDC& dc, wxSize size) { WeekView()->Draw(dc, size); });
        // The interval's first region is a rectangle from the paint above. Clicking its centre
        // hits it: a band at x 100 with width 40 is clicked at x 120.
        const TN3Region band = Advanced()->GetIntervalList().at(index).regions.at(0);
        wxTEST_DIALOG(ClickAt(WeekView(), band.x + band.width / 2, band.y + band.height / 2),
                      wxExpectModal<Dialog>(result, typed));
    }
    // Home selects the first entry and each Down moves one entry on, so index 1 means Home and
    // then one Down.
    void SelectEntry(std::size_t index) {
        PressOnLegend(WXK_HOME);
        for (std::size_t k = 0; k < index; ++k) PressOnLegend(WXK_DOWN);
    }

    // Makes each step a change; then undoes them all, each giving the state before it, and
    // redoes them all, each giving the state after it.
    void CheckHistory(const std::vector<std::pair<std::string, std::function<void()>>>& steps) {
        // What came before the first step (the intervals a test started with) stays.
        const std::string undo_at_start = EditLabel(true);
        // states[0] is the state before any step, and states[k + 1] is the state after step k.
        std::vector<ProgramState> states{State()};
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE("making " + name);
            step();
            states.push_back(State());
            // Every step must change the file, the message or the panel, or undoing it could not
            // be told from doing nothing.
            EXPECT_FALSE(states.back() == states[states.size() - 2]) << "no change";
            // A new change is the one on top of the history and leaves nothing to redo.
            EXPECT_EQ(EditLabel(true), "Undo " + name);
            EXPECT_EQ(EditLabel(false), "Redo (disabled)");
        }
        // k-- > 0 counts down from the last step to index 0: for three steps k is 2, 1, 0.
        for (std::size_t k = steps.size(); k-- > 0;) {
            SCOPED_TRACE("undoing " + steps[k].first);
            EXPECT_EQ(EditLabel(true), "Undo " + steps[k].first);
            Undo();
            // Undoing step k must give exactly the state recorded before it.
            EXPECT_EQ(State(), states[k]);
            EXPECT_EQ(EditLabel(false), "Redo " + steps[k].first);
        }
        // Once every step is undone, the label is back to what came before them, such as "Undo Add
        // Interval" for the starting intervals or "Undo (disabled)".
        EXPECT_EQ(EditLabel(true), undo_at_start);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("redoing " + steps[k].first);
            Redo();
            // Redoing step k must give exactly the state recorded after it.
            EXPECT_EQ(State(), states[k + 1]);
            EXPECT_EQ(EditLabel(true), "Undo " + steps[k].first);
        }
        EXPECT_EQ(EditLabel(false), "Redo (disabled)");
    }
};

// Each simple change, made on a fresh program, is one history entry whose undo and redo give the
// exact states.
TEST_F(UndoRedoTest, EachSimpleChangeIsUndoneAndRedoneExactly) {
    struct Case {
        const char* name;
        int type;  // shown before the change
        std::function<void()> change;
        const char* label;
    };
    const Case cases[] = {
        {"a field normalised", kTimingProgram, [&] { Commit("feed_every_text", "20 m"); }, "Change Feed Every"},
        {"a field from", kTimingProgram, [&] { Commit("feed_from_text", "6:30"); }, "Change Feed From"},
        {"a field until", kTimingProgram, [&] { Commit("feed_until_text", "18:00:00"); }, "Change Feed Until"},
        {"a field made invalid turns red", kTimingProgram, [&] { Commit("feed_for_text", "abc"); },
         "Change Feed For"},
        {"test run below its minimum", kTestRunProgram, [&] { Commit("test_run_text", "5 s"); },
         "Change Test Run Duration"},
        {"pause", kPauseProgram, [&] { Commit("pause_text", "1 h"); }, "Change Pause Duration"},
        {"program type", kTimingProgram, [&] { SelectType(kDisableProgram); }, "Change Program Type"},
        {"program type back", kTestRunProgram, [&] { SelectType(kTimingProgram); }, "Change Program Type"},
    };
    // A new simple program shows the timing type, so only the other types are selected first. That
    // selection is part of the start, not a step, because CheckHistory reads its undo label before
    // the steps.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProgram(false);
        if (c.type != kTimingProgram) SelectType(c.type);
        CheckHistory({{c.label, c.change}});
    }
}

// Every way of adding, modifying or deleting an interval leaves one entry with the same label,
// whether it came from the tool, the menu, the legend or the week view.
TEST_F(UndoRedoTest, EachAdvancedChangeIsUndoneAndRedoneExactlyWhateverStartedIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* label;
    };
    const Case cases[] = {
        {"Add tool", [&] { AddThroughTool(kSunday); }, "Add Interval"},
        {"Program menu Add",
         [&] { wxTEST_DIALOG(Menu("Program", "Add Interval..."), wxExpectModal<Dialog>(Dialog::kAccepted, &kSunday)); },
         "Add Interval"},
        {"Insert on the legend",
         [&] { wxTEST_DIALOG(PressOnLegend(WXK_INSERT), wxExpectModal<Dialog>(Dialog::kAccepted, &kSunday)); },
         "Add Interval"},
        {"week view click, Modify", [&] { ClickInterval(0, Dialog::kAccepted, &kSunday); }, "Modify Interval"},
        {"week view click, Delete", [&] { ClickInterval(1, Dialog::kDeleted); }, "Delete Interval"},
        {"Enter on the legend, Modify",
         [&] {
             // Enter on the legend opens the Modify dialog for the current entry, here the second
             // interval.
             SelectEntry(1);
             wxTEST_DIALOG(PressOnLegend(WXK_RETURN), wxExpectModal<Dialog>(Dialog::kAccepted, &kSunday));
         },
         "Modify Interval"},
        {"legend's Modify dialog, Delete",
         [&] {
             SelectEntry(0);
             // The Modify dialog answers kDeleted, so a dialog opened to modify records a Delete.
             wxTEST_DIALOG(Legend()->ModifyCurrentEntry(), wxExpectModal<Dialog>(Dialog::kDeleted));
         },
         "Delete Interval"},
        {"Delete on the legend",
         [&] {
             SelectEntry(0);
             // The Delete key asks for confirmation first; only Yes deletes.
             wxTEST_DIALOG(PressOnLegend(WXK_DELETE), ExpectMessageBox(wxID_YES, "Tarnel Feeder - Delete"));
         },
         "Delete Interval"},
        {"Program menu Modify",
         [&] {
             SelectEntry(1);
             wxTEST_DIALOG(Menu("Program", "Modify Interval..."), wxExpectModal<Dialog>(Dialog::kAccepted, &kSunday));
         },
         "Modify Interval"},
        {"Program menu Delete",
         [&] {
             SelectEntry(0);
             // The menu's Delete asks as well; the test answers Yes without checking the title.
             wxTEST_DIALOG(Menu("Program", "Delete Interval"), ExpectMessageBox(wxID_YES));
         },
         "Delete Interval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same two intervals, so indices 0 and 1 always exist.
        NewProgram(true, {kWeekdays, kSaturday});
        CheckHistory({{c.label, c.change}});
    }
}

// A change that leaves the program as it was adds no entry and no unsaved mark.
TEST_F(UndoRedoTest, AModifyThatChangesNothingMakesNoHistory) {
    NewProgram(true, {kWeekdays});
    // The unsaved mark left by building the start is cleared, so the check below sees only what
    // the click did.
    frame->SetSaveStatus(false);
    ClickInterval(0, Dialog::kAccepted, &kWeekdays);
    // The Add of the starting interval is the only entry.
    EXPECT_EQ(frame->GetHistory().Size(), 1u) << "only the Add of the start";
    EXPECT_FALSE(frame->GetSaveStatus());
    // Nor does leaving a field with the text it had, or choosing the type it had.
    NewProgram(false);
    // "15 m" is normalised to 00:15:00, which the field already holds, so leaving it changes
    // nothing.
    Commit("feed_every_text", "15 m");
    SelectType(kTimingProgram);
    // The timing type is already selected, so choosing it records nothing either.
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
    EXPECT_FALSE(frame->GetSaveStatus());
}

// A run of mixed changes in each mode is undone back to its start and redone to its end. Two pause
// changes in a row stay two entries.
TEST_F(UndoRedoTest, MixedChangesAreUndoneToTheStartAndRedoneToTheEnd) {
    CheckHistory({
        {"Change Feed Every", [&] { Commit("feed_every_text", "30 m"); }},
        {"Change Program Type", [&] { SelectType(kTestRunProgram); }},
        {"Change Test Run Duration", [&] { Commit("test_run_text", "1 m"); }},
        {"Change Program Type", [&] { SelectType(kPauseProgram); }},
        {"Change Pause Duration", [&] { Commit("pause_text", "x"); }},
        {"Change Pause Duration", [&] { Commit("pause_text", "2 h"); }},
    });
    // The new advanced program replaces the simple history, so the second run starts from its own
    // Add of the weekdays interval.
    NewProgram(true, {kWeekdays});
    CheckHistory({
        {"Add Interval", [&] { AddThroughTool(kSaturday); }},
        {"Modify Interval", [&] { ClickInterval(0, Dialog::kAccepted, &kSunday); }},
        {"Add Interval", [&] { AddThroughTool(kWeekdays); }},
        {"Delete Interval", [&] { ClickInterval(1, Dialog::kDeleted); }},
        {"Delete Interval", [&] { ClickInterval(0, Dialog::kDeleted); }},
    });
}

// The unsaved mark follows the position in the history, not the count of changes since the save.
TEST_F(UndoRedoTest, UndoingBackToTheSavedStateClearsTheUnsavedMark) {
    Commit("feed_every_text", "20 m");
    const std::string path = dir.File("saved.qvl");
    // Saving at this point makes the state after "20 m" the saved one.
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
    Commit("feed_for_text", "1 m");
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - saved.qvl*");
    EXPECT_TRUE(SaveToolEnabled());

    // One undo returns to the saved state, so the title loses its asterisk and the Save tool is
    // disabled.
    Undo();
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - saved.qvl");
    EXPECT_FALSE(SaveToolEnabled());
    EXPECT_FALSE(frame->GetSaveStatus());
    // One more undo goes below the save, so the window is unsaved again.
    Undo();  // before the save: unsaved again
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - saved.qvl*");
    Redo();
    EXPECT_EQ(frame->GetTitle(), "Tarnel Feeder Programmer - saved.qvl");
    // Redoing past the saved state is unsaved again.
    Redo();
    EXPECT_TRUE(frame->GetSaveStatus());
    // Back at the saved state.
    Undo();
    // At the saved state New asks nothing: an unexpected save prompt would fail here.
    wxTEST_DIALOG(Menu("File", "New..."),
                  wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kSimpleResult));
    // The new program starts with nothing to undo.
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
}

// Once a new change has discarded the saved state's redo, no position in the history matches the
// file again.
TEST_F(UndoRedoTest, TheSavedStateCannotBeReachedOnceANewChangeReplacedIt) {
    Commit("feed_every_text", "20 m");
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(dir.File("saved.qvl")));
    // The undo goes below the saved state, and the commit then replaces the redo that led back to
    // it.
    Undo();  // below the saved state
    Commit("feed_for_text", "1 m");  // the saved state's change is gone for good
    EXPECT_EQ(EditLabel(false), "Redo (disabled)");
    // Back at the start, which differs from the file holding 20 m.
    Undo();
    EXPECT_TRUE(frame->GetSaveStatus()) << "the program differs from the file";
    // So Exit asks.
    bool closed = true;
    // Close returns false when the user cancels the save question.
    wxTEST_DIALOG(closed = frame->Close(), ExpectMessageBox(wxID_CANCEL, "", "Save before exiting?"));
    EXPECT_FALSE(closed);
}

// The undo returns to the start, which GetSaveStatus reports as saved, so Close neither asks nor
// is refused.
TEST_F(UndoRedoTest, ExitAtTheSavedStateAsksNothing) {
    Commit("feed_every_text", "20 m");
    Undo();
    EXPECT_FALSE(frame->GetSaveStatus());
    EXPECT_TRUE(frame->Close());
    // The frame is destroyed after Close returns, so events are pumped until it is gone.
    EXPECT_TRUE(PumpUntil([&] { return !frame; }));
}

TEST_F(UndoRedoTest, NewOpenAndTheStartUpProgramStartWithNoHistory) {
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
    Commit("feed_every_text", "20 m");
    const std::string path = dir.File("program.qvl");
    wxTEST_DIALOG(Menu("File", "Save As..."), ExpectFileDialog(path));
    Commit("feed_for_text", "1 m");
    Undo();
    // A redo is available here; opening a file must clear it.
    EXPECT_EQ(EditLabel(false), "Redo Change Feed For");

    // Opening a file starts an empty history, with nothing to undo or redo.
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialog(path));
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
    EXPECT_EQ(EditLabel(false), "Redo (disabled)");

    // The change makes New ask; No discards it, and the advanced choice then starts a program with
    // an empty history.
    Commit("feed_for_text", "2 m");
    wxTEST_DIALOG(Menu("File", "New..."), ExpectMessageBox(wxID_NO, "", "Save before closing?"),
                  wxExpectModal<AdvanceSelectDialog>(AdvanceSelectDialog::kAdvancedResult));
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
    EXPECT_EQ(EditLabel(false), "Redo (disabled)");
    EXPECT_EQ(frame->GetHistory().Size(), 0u);
}

// 101 changes are recorded, and undoing all of them still returns to the start.
TEST_F(UndoRedoTest, TheHistoryHoldsAtLeastAHundredChanges) {
    std::vector<ProgramState> states{State()};
    for (int k = 1; k <= 101; ++k) {
        // k + 1 gives "2 m" through "102 m", so no commit repeats the starting 00:15:00 and each
        // one is a change.
        Commit("feed_every_text", std::to_string(k + 1) + " m");
        states.push_back(State());
    }
    // The loop runs 101 times, once for each commit.
    for (int k = 101; k-- > 0;) Undo();
    EXPECT_EQ(State(), states[0]);
    EXPECT_FALSE(frame->GetSaveStatus());
}

// When the history is full, room is made by dropping its oldest entry, never the one it currently
// stands at.
TEST_F(UndoRedoTest, AFullHistoryDropsItsOldestChangeAndNeverTheCurrentOne) {
    NewProgram(true, {});
    ProgramPanelTARNEL3A* panel = Advanced();
    const TN3Interval interval(0xFE, "06:00:00", "18:00:00", "00:00:30", "00:15:00");
    // Adds and deletes, one more than the history holds.
    const std::size_t size = frame->GetHistory().Depth();
    // Adds at even k and deletes at odd k, all at index 0, alternately add one interval and take
    // it away.
    for (std::size_t k = 0; k < size; ++k) {
        const IntervalEdit edit = k % 2 == 0 ? IntervalEdit::kAdd : IntervalEdit::kDelete;
        panel->ChangeIntervals(IntervalChange{edit, 0, interval, interval});
    }
    // The history is now full.
    EXPECT_EQ(frame->GetHistory().Size(), size);
    // Back to the change after the oldest, then a new change: the history stands at that
    // change, which the full history must keep while it makes room.
    for (std::size_t k = 1; k < size; ++k) frame->Undo();
    // One interval is left at this position.
    EXPECT_EQ(panel->GetIntervalList().size(), 1u);
    // The new Modify discards the Depth - 1 redo entries, so the history keeps the oldest entry
    // and the Modify: 2 entries.
    panel->ChangeIntervals(IntervalChange{IntervalEdit::kModify, 0, interval,
                                          TN3Interval(0x02, "06:00:00", "18:00:00", "00:00:30", "00:15:00")});
    EXPECT_EQ(frame->GetHistory().Size(), 2u);
    // Two undos take back the Modify and the oldest Add, which empties the list and leaves nothing
    // to undo.
    Undo();
    Undo();
    EXPECT_TRUE(panel->GetIntervalList().empty());
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
    // Two redos make the Add and then the Modify again, so only the modified interval remains.
    Redo();
    Redo();
    EXPECT_EQ(advanced_test::Describe(panel->GetIntervalList()),
              std::vector<std::string>{"0x02 06:00:00-18:00:00 every 00:15:00 for 00:00:30"});
}

// Typing in the focused field is its own step, taken back before the program's last change and
// never entered in the history.
TEST_F(UndoRedoTest, UndoTakesBackTheFieldsOwnTypingFirst) {
    Commit("feed_from_text", "6:00:00");
    wxTextCtrl* every = Field("feed_every_text");
    ASSERT_TRUE(FocusOn(every));
    EXPECT_EQ(EditLabel(true), "Undo Change Feed From");
    // SetValue is typing that has not been committed, and the Edit menu offers it as "Undo
    // Typing".
    every->SetValue("00:4");  // typing, not yet committed
    EXPECT_EQ(EditLabel(true), "Undo Typing");

    // The first undo restores the field's committed text and leaves feed from as it is.
    Undo();
    EXPECT_EQ(every->GetValue(), "00:15:00");
    EXPECT_EQ(Field("feed_from_text")->GetValue(), "06:00:00") << "the program's change stays";
    EXPECT_EQ(EditLabel(true), "Undo Change Feed From");
    // The second undo takes back the program's change, so feed from returns to its starting
    // 00:00:00.
    Undo();
    EXPECT_EQ(Field("feed_from_text")->GetValue(), "00:00:00");
    EXPECT_EQ(wxWindow::FindFocus(), every) << "the focus stays where it was";
    // Leaving the field now is no change.
    ASSERT_TRUE(FocusOn(UsbButton()));
    EXPECT_EQ(EditLabel(true), "Undo (disabled)");
    EXPECT_EQ(EditLabel(false), "Redo Change Feed From");
}

// After an undo, the focused field shows the program's value, not typing.
TEST_F(UndoRedoTest, UndoOfTheFocusedFieldsOwnChangeLeavesItCommitted) {
    Commit("feed_every_text", "20 m");
    wxTextCtrl* every = Field("feed_every_text");
    ASSERT_TRUE(FocusOn(every));
    // The undo rewrites the focused field itself.
    Undo();
    EXPECT_EQ(every->GetValue(), "00:15:00");
    EXPECT_EQ(EditLabel(true), "Undo (disabled)") << "the restored text is no typing";
    ASSERT_TRUE(FocusOn(UsbButton()));
    EXPECT_EQ(EditLabel(false), "Redo Change Feed Every") << "leaving made no new change";
}

// An undo that hides the group holding the focus moves the focus to the type choice.
TEST_F(UndoRedoTest, FocusInAGroupThatUndoHidesMovesToTheTypeChoice) {
    SelectType(kPauseProgram);
    wxTextCtrl* pause = Field("pause_text");
    ASSERT_TRUE(FocusOn(pause));
    // Undoing the type change returns to timing, which hides the pause group.
    Undo();
    EXPECT_FALSE(pause->IsShownOnScreen());
    // The focus moves once pending events have run, so the test pumps until it arrives.
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == FindNamed(Editor(), "program_type_choice"); }));
}

// Undoing a delete puts the interval back at index 1 and makes it the legend's current entry.
TEST_F(UndoRedoTest, AdvancedUndoMakesTheChangedIntervalTheLegendsEntry) {
    NewProgram(true, {kWeekdays, kSaturday, kSunday});
    ClickInterval(1, Dialog::kDeleted);
    Undo();
    // The legend's current entry is the restored interval, at index 1.
    EXPECT_EQ(Legend()->GetCurrentEntry(), std::optional<std::size_t>(1));
}

// Changing the labels keeps the shortcuts. Redo has Ctrl+Y and, as an extra accelerator,
// Ctrl+Shift+Z.
TEST_F(UndoRedoTest, MenuItemsCarryTheirShortcuts) {
    struct Case {
        bool undo;
        const char* shortcut;
        std::vector<std::string> extra;
    };
    Commit("feed_every_text", "20 m");  // the labels are set anew: the shortcuts stay
    Undo();
    for (const Case& c : {Case{true, "Ctrl+Z", {}}, Case{false, "Ctrl+Y", {"Ctrl+Shift+Z"}}}) {
        wxMenuItem* item = EditItem(c.undo);
        // GetAccel returns a new entry that the caller owns, so it is deleted below.
        wxAcceleratorEntry* accel = item->GetAccel();
        ASSERT_NE(accel, nullptr);
        EXPECT_EQ(accel->ToString(), c.shortcut);
        delete accel;
        std::vector<std::string> extra;
        // Extra accelerators are compared as text, so their order matters.
        for (const wxAcceleratorEntry& entry : item->GetExtraAccels()) extra.push_back(entry.ToString().utf8_string());
        EXPECT_EQ(extra, c.extra);
    }
    wxMenuBar* menus = frame->GetMenuBar();
    std::vector<std::string> titles;
    // The Edit menu must stay second, between File and Program.
    for (size_t k = 0; k < menus->GetMenuCount(); ++k) titles.push_back(menus->GetMenuLabelText(k).utf8_string());
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Program", "Help"}));
}

// Real keys: Ctrl+Z takes back the typing in the field, then the program's change; Ctrl+Y and
// Ctrl+Shift+Z make it again.
TEST_F(UndoRedoTest, ShortcutKeysUndoTypingThenChangesAndRedo) {
    // The real keys go through the menu accelerators, so the same typing-first order holds for the
    // keyboard.
    Commit("feed_from_text", "6:00:00");
    wxTextCtrl* every = Field("feed_every_text");
    ASSERT_TRUE(FocusOn(every));
    wxUIActionSimulator keys;
    // The simulated "1" is typing in the focused field and is not committed.
    keys.Text("1");
    ASSERT_TRUE(PumpUntil([&] { return every->GetValue() != "00:15:00"; })) << "the typing did not arrive";
    PumpFor(50);  // the idle update of the Edit menu
    // The first Ctrl+Z takes back the typed "1", and the field shows 00:15:00 again.
    keys.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return every->GetValue() == "00:15:00"; })) << every->GetValue();
    // The second Ctrl+Z takes back the program's change to feed from.
    keys.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return Field("feed_from_text")->GetValue() == "00:00:00"; }));
    // Ctrl+Y makes the feed from change again.
    keys.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return Field("feed_from_text")->GetValue() == "06:00:00"; }));
    keys.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Field("feed_from_text")->GetValue() == "00:00:00"; }));
    // Ctrl+Shift+Z redoes the same change, after a Ctrl+Z has taken it back again.
    keys.Char('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return Field("feed_from_text")->GetValue() == "06:00:00"; }));
}

}  // namespace
