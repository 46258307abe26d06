#pragma once
// IntervalHost: the program panel that holds the week view and the legend, as they see it.

#include "model/program_change.h"
#include "model/tn3_interval.h"

#include <vector>

class IntervalHost {
public:
    // The program's interval list (the week view's own), which the legend lists.
    virtual std::vector<TN3Interval>& GetIntervalList() = 0;
    // The one way the user's changes reach the list: makes change in it (a modify that changes
    // nothing is left out), marks the program unsaved, repaints every view of the intervals and
    // puts the change into the undo history.
    virtual void ChangeIntervals(const IntervalChange& change) = 0;
    // The intervals were changed (true) or the program saved (false).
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
