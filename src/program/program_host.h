#pragma once
// ProgramHost: the window that hosts a program panel, as the panel sees it. The panel tells it
// about changes of its unsaved state and of the commands it offers, and asks it for the
// document commands of its tool bar.

#include <memory>

class PassLog;
class ProgramPanel;
class wxCommand;

class ProgramHost {
public:
    // The panel shown now, or null. A panel that is not (or no longer) the hosted one is being
    // built, loaded or destroyed, and must not change the host's state.
    virtual const ProgramPanel* HostedProgram() const = 0;
    // The hosted program became unsaved (true) or saved (false).
    virtual void ProgramSaveStatusChanged(bool status) = 0;
    // New and Open replace the panel that asks for them, so the host runs them after the
    // event that asked has been handled.
    virtual void RequestNewProgram() = 0;
    virtual void RequestOpenProgram() = 0;
    // Saves the hosted program to its file (asking for one when it has none); true when the
    // file was written.
    virtual bool SaveHostedProgram() = 0;
    // The user changed the hosted program; change takes it back (Undo) and makes it again (Do)
    // through the panel, which it must not outlive: the host forgets it with the panel.
    virtual void ProgramChangeMade(std::unique_ptr<wxCommand> change) = 0;
    // Which of the hosted panel's commands are enabled (ProgramPanel::IsCommandEnabled) may
    // have changed.
    virtual void ProgramCommandsChanged() = 0;
    // Where the panel's programming passes are recorded for the USB log of this session; it
    // outlives the panel. Null: not recorded.
    virtual PassLog* UsbPassLog() = 0;

protected:
    ~ProgramHost() = default;
};
