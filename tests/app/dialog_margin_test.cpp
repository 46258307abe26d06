// Every dialog keeps a margin between its edges and its controls, and opens centred on the
// window it belongs to.

#include "app/dialog_factories.h"
#include "doubles/simulated_remote.h"
#include "resources/style.h"
#include "support/gui_test_support.h"
#include "support/printers.h"
#include "usb/platform.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<wxDialog>(wxWindow*)> make;
};

// Every dialog of the program.
std::vector<DialogCase> EveryDialog() {
    using namespace dialog_factories;
    return {
        {"mode dialog", ModeDialog},   {"Add dialog", AddDialog},   {"Modify dialog", ModifyDialog},
        {"USB dialog", ProgrammedUsbDialog}, {"USB dialog, repeating", RepeatingUsbDialog},
        {"About dialog", AboutDialog},       {"USB log", UsbLog},
        {"Feeder dialog", FeederMeasureDialog},
    };
}

std::string Text(const wxRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

TEST(DialogMargins, NoControlComesNearerTheEdgeThanTheMargin) {
    usb_qvl::SimulatedPlatform platform;  // no remote: "Retry" is shown too
    usb_qvl::ScopedPlatform use_platform(platform);
    for (const DialogCase& c : EveryDialog()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.make(nullptr);
        dialog->Show();  // sizes are the theme's only once shown
        PumpFor(30);
        const int margin = dialog->FromDIP(style::kDialogMargin);
        const wxRect inside = wxRect(dialog->GetClientSize()).Deflate(margin);
        int shown = 0;
        for (wxWindow* child : dialog->GetChildren()) {
            if (!child->IsShown()) continue;
            ++shown;
            EXPECT_TRUE(inside.Contains(child->GetRect()))
                << child->GetName().utf8_string() << " at " << Text(child->GetRect())
                << " reaches into the margin outside " << Text(inside);
        }
        EXPECT_GT(shown, 1);
        dialog->Hide();
    }
}

// Windows puts a dialog without a place of its own near the screen's corner; each of the
// program's dialogs opens centred on the program's window instead, wherever that is.
TEST(DialogPlacement, EachOpensCentredOnItsWindow) {
    usb_qvl::SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform(platform);
    wxFrame* window = new wxFrame(nullptr, wxID_ANY, "the program's window", wxPoint(60, 40), wxSize(900, 700));
    window->Show();
    PumpFor(30);
    const wxRect outer = window->GetRect();
    const wxPoint centre(outer.x + outer.width / 2, outer.y + outer.height / 2);
    for (const DialogCase& c : EveryDialog()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.make(window);
        dialog->Show();
        PumpFor(30);
        const wxRect r = dialog->GetRect();
        EXPECT_NEAR(r.x + r.width / 2, centre.x, 2) << "at " << Text(r) << ", the window at " << Text(outer);
        EXPECT_NEAR(r.y + r.height / 2, centre.y, 2) << "at " << Text(r) << ", the window at " << Text(outer);
        dialog->Hide();
    }
    window->Destroy();
    PumpFor(10);
}

}  // namespace
