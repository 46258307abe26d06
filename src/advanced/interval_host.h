#pragma once
// IntervalHost: the program panel that holds the week view and the legend, as they see it.

#include "model/program_change.h"
#include "model/tn3_interval.h"

#include <vector>

class IntervalHost {
public:
    // The program's interval list, which the week view draws and the legend lists. Ask for it
    // each time: the program may have been replaced since.
    virtual const std::vector<TN3Interval>& GetIntervalList() const = 0;
    // The one way the user's changes reach the list: hands change to the program's document,
    // which makes it (a modify that changes nothing is left out), records it for undo and marks
    // the program unsaved; every view of the intervals is repainted.
    virtual void ChangeIntervals(const IntervalChange& change) = 0;
    // The intervals read from a file replace the list, with nothing to undo.
    virtual void LoadIntervals(const std::vector<TN3Interval>& intervals) = 0;
    // Marks the program unsaved (true) or saved (false) without a change.
    virtual void SetIntervalsSaveStatus(bool status) = 0;
    // Repaints every view of the intervals.
    virtual void UpdateIntervals() = 0;
    // Opens the dialog that adds an interval, as the "Add" tool does.
    virtual void AddInterval() = 0;
    // The legend's current entry changed, or there is none now.
    virtual void CurrentIntervalChanged() = 0;

protected:
    ~IntervalHost() = default;
};
