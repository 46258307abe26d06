#pragma once
// ProgramHost: the window that hosts a program panel, as the panel sees it. It holds the
// document the panel shows, hears of changes of the commands the panel offers, and runs the
// document commands of the panel's tool bar.

#include "model/feed_estimate.h"

#include <string>
#include <vector>

class PassLog;
class ProgramDocument;
class ProgramPanel;

class ProgramHost {
public:
    // The panel shown now, or null. A panel that is not (or no longer) the hosted one is being
    // built or destroyed, and must change neither the host's state nor its document.
    virtual const ProgramPanel* HostedProgram() const = 0;
    // The document the host's panels show and hand their changes to; it outlives them.
    virtual ProgramDocument& HostedDocument() = 0;
    // New and Open replace the panel that asks for them, so the host runs them after the
    // event that asked has been handled.
    virtual void RequestNewProgram() = 0;
    virtual void RequestOpenProgram() = 0;
    // The program files last opened or saved, most recent first, as File > Open Recent lists
    // them (UTF-8 paths).
    virtual std::vector<std::string> RecentProgramFiles() const = 0;
    // Opens the program file at path (UTF-8) as File > Open Recent does, after the event that
    // asked has been handled.
    virtual void RequestOpenProgramFile(const std::string& path) = 0;
    // Saves the hosted program to its file (asking for one when it has none); true when the
    // file was written.
    virtual bool SaveHostedProgram() = 0;
    // Which of the hosted panel's commands are enabled (ProgramPanel::IsCommandEnabled, and
    // Save with ProgramPanel::IsUnsaved) may have changed.
    virtual void ProgramCommandsChanged() = 0;
    // Where the panel's programming passes are recorded for the USB log of this session; it
    // outlives the panel. Null: not recorded.
    virtual PassLog* UsbPassLog() = 0;
    // The owner's measure of the feeder that the summary estimates the feed from (Program >
    // Feeder...); not set when the owner gave none.
    virtual FeedEstimate FeederEstimate() const = 0;

protected:
    ~ProgramHost() = default;
};
