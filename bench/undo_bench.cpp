// Undo and redo in the main window: 100 changes of a program undone one by one and redone one
// by one, each step repainted, as Ctrl+Z and Ctrl+Y held down would. Each step must stay
// within one frame at 60 Hz (16.7 ms) for the window to stay responsive; the counters give the
// mean and the longest step. Needs a display (xvfb-run).

#include "app/main_frame.h"
#include "app/mode_dialog.h"
#include "program/advanced_program_panel.h"
#include "program/simple_program_panel.h"
#include "simple/timing_editor.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int kChanges = 100;

// Answers the mode dialog of New with a fixed mode instead of showing it.
class ModeAnswer : public wxModalDialogHook {
public:
    explicit ModeAnswer(int result) : result(result) { Register(); }
    ~ModeAnswer() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return result; }
    void Exit(wxDialog*) override {}

private:
    int result;
};

MainFrame* NewFrame(int mode) {
    auto* frame = new MainFrame();
    frame->Show();
    ModeAnswer answer(mode);
    frame->NewProgram();
    return frame;
}

// A field committed as the user commits it: focus in, text, focus out.
void CommitField(wxTextCtrl* field, const wxString& text) {
    wxFocusEvent enter(wxEVT_SET_FOCUS, field->GetId());
    enter.SetEventObject(field);
    field->ProcessWindowEvent(enter);
    field->ChangeValue(text);
    wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetId());
    leave.SetEventObject(field);
    field->ProcessWindowEvent(leave);
}

// Undoes every change and redoes it again, repainting after each step; reports the mean and
// the longest step in milliseconds.
void UndoAndRedoAll(benchmark::State& state, MainFrame* frame) {
    using Clock = std::chrono::steady_clock;
    double longest_ms = 0, total_ms = 0;
    long steps = 0;
    for (auto _ : state) {
        for (bool undo : {true, false}) {
            for (int k = 0; k < kChanges; ++k) {
                const Clock::time_point start = Clock::now();
                undo ? frame->Undo() : frame->Redo();
                frame->Update();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                longest_ms = std::max(longest_ms, ms);
                total_ms += ms;
                ++steps;
            }
        }
    }
    if (frame->GetHistory().Size() != kChanges)
        state.SkipWithError("the history does not hold every change");
    state.counters["mean_step_ms"] = total_ms / static_cast<double>(steps);
    state.counters["longest_step_ms"] = longest_ms;
    frame->SetSaveStatus(false);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

void BM_UndoRedoAdvanced(benchmark::State& state) {
    MainFrame* frame = NewFrame(AdvanceSelectDialog::kAdvancedResult);
    auto* panel = dynamic_cast<ProgramPanelTARNEL3A*>(frame->GetProgramPanel());
    if (!panel) {
        state.SkipWithError("no Advanced program");
        return;
    }
    // Adds, modifies and deletes of a program that stays within a remote's size.
    for (int k = 0; k < kChanges; ++k) {
        char start[16];
        std::snprintf(start, sizeof start, "%02d:00:00", k % 24);
        const TN3Interval interval(static_cast<std::uint8_t>(0x02u << (k % 7)), start, "23:30:00",
                                   "00:00:30", "00:15:00");
        const std::vector<TN3Interval>& list = panel->GetIntervalList();
        if (list.size() < 6 || k % 3 == 0) {
            panel->ChangeIntervals(IntervalChange{IntervalEdit::kAdd, list.size(), interval, interval});
        } else if (k % 3 == 1) {
            panel->ChangeIntervals(IntervalChange{IntervalEdit::kModify, 2, list[2], interval});
        } else {
            panel->ChangeIntervals(IntervalChange{IntervalEdit::kDelete, 1, list[1], list[1]});
        }
    }
    UndoAndRedoAll(state, frame);
}
BENCHMARK(BM_UndoRedoAdvanced)->Unit(benchmark::kMillisecond);

void BM_UndoRedoSimple(benchmark::State& state) {
    MainFrame* frame = NewFrame(AdvanceSelectDialog::kSimpleResult);
    auto* panel = dynamic_cast<ProgramPanelTARNEL3*>(frame->GetProgramPanel());
    if (!panel) {
        state.SkipWithError("no Simple program");
        return;
    }
    const char* names[] = {"feed_from_text", "feed_until_text", "feed_every_text", "feed_for_text"};
    for (int k = 0; k < kChanges; ++k) {
        auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(names[k % 4], panel));
        CommitField(field, wxString::Format("%d m", k + 1));
    }
    UndoAndRedoAll(state, frame);
}
BENCHMARK(BM_UndoRedoSimple)->Unit(benchmark::kMillisecond);

}  // namespace
