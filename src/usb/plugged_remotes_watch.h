#pragma once
// PluggedRemotesWatch: keeps a static text saying how many remotes are plugged in, current
// within a second: it lists again on the platform's notice of device changes, or every half
// second on a platform without one.

#include "usb/plugged_remotes.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <memory>

class wxStaticText;

class PluggedRemotesWatch : public wxEvtHandler {
public:
    // The period of the listing where the platform gives no notice; also how long after a
    // notice the listing is repeated, for a device that settles late.
    static constexpr int kPollMs = kPluggedRemotesPollMs;

    // label shows the count and its hint as tooltip; it must outlive the watch.
    explicit PluggedRemotesWatch(wxStaticText* label);
    ~PluggedRemotesWatch() override;
    PluggedRemotesWatch(const PluggedRemotesWatch&) = delete;
    PluggedRemotesWatch& operator=(const PluggedRemotesWatch&) = delete;

    // Shows the count now and keeps it current. The platform is the current one
    // (usb_qvl::CurrentPlatform) at every listing.
    void Start();
    // No listing from Pause until the matching Resume, which lists at once: a programming pass
    // owns the devices meanwhile. Pauses nest.
    void Pause();
    void Resume();
    // Shows remotes as the count, from a listing made elsewhere (the programming dialog's
    // while it programs remotes as they are plugged in), paused or not.
    void Show(const PluggedRemotes& remotes);
    // What the label shows now.
    const PluggedRemotes& Shown() const { return shown; }

private:
    void Update();
    void OnTimer(wxTimerEvent& event);
    // Called by the platform's notice: lists after the notice has been handled.
    void NoticeChange();

    wxStaticText* const label;
    wxTimer timer;
    usb_qvl::Platform* noticed_platform = nullptr;
    std::unique_ptr<usb_qvl::DeviceNotice> notice;
    PluggedRemotes shown;
    bool started = false;
    bool shown_once = false;
    bool update_queued = false;
    int pauses = 0;
};
