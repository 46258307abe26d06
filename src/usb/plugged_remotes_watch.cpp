#include "usb/plugged_remotes_watch.h"

#include "resources/accessibility.h"

#include <wx/stattext.h>

PluggedRemotesWatch::PluggedRemotesWatch(wxStaticText* i_label) : label(i_label), timer(this) {
    Bind(wxEVT_TIMER, &PluggedRemotesWatch::OnTimer, this);
}

PluggedRemotesWatch::~PluggedRemotesWatch() {
    timer.Stop();
    // The notice goes first: it must not call back into a watch on its way out.
    notice.reset();
    Unbind(wxEVT_TIMER, &PluggedRemotesWatch::OnTimer, this);
}

void PluggedRemotesWatch::Start() {
    started = true;
    Update();
}

void PluggedRemotesWatch::Pause() {
    ++pauses;
    timer.Stop();
}

void PluggedRemotesWatch::Resume() {
    if (pauses > 0) --pauses;
    if (pauses == 0) Update();
}

void PluggedRemotesWatch::OnTimer(wxTimerEvent&) { Update(); }

void PluggedRemotesWatch::NoticeChange() {
    // Windows may announce an interface a moment before it can be listed: look again shortly.
    if (pauses == 0) timer.StartOnce(kPollMs);
    if (update_queued) return;
    update_queued = true;
    CallAfter([this] {
        update_queued = false;
        Update();
    });
}

void PluggedRemotesWatch::Update() {
    if (!started || pauses > 0) return;
    usb_qvl::Platform& platform = usb_qvl::CurrentPlatform();
    if (&platform != noticed_platform) {
        timer.Stop();
        notice.reset();
        noticed_platform = &platform;
        notice = platform.NoticeDeviceChanges([this] { NoticeChange(); });
    }
    // Without a notice the listing is the only way to see a change.
    if (!notice && !timer.IsRunning()) timer.Start(kPollMs);

    Show(FindPluggedRemotes(platform));
}

void PluggedRemotesWatch::Show(const PluggedRemotes& now) {
    if (shown_once && now == shown) return;
    shown = now;
    shown_once = true;
    label->SetLabel(wxString::FromUTF8(PluggedRemotesText(now)));
    const std::string hint = PluggedRemotesHint(now);
    if (hint.empty()) {
        label->UnsetToolTip();
    } else {
        label->SetToolTip(wxString::FromUTF8(hint));
    }
    // A tooltip needs a mouse: a screen reader reads the hint after the count.
    SetAccessibleDescription(label, wxString::FromUTF8(hint));
    if (wxWindow* parent = label->GetParent()) parent->Layout();
}
