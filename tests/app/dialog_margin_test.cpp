// Every dialog keeps a margin between its edges and its controls.

#include "app/dialog_factories.h"
#include "resources/style.h"
#include "support/gui_test_support.h"
#include "support/printers.h"
#include "usb/platform.h"
#include "usb/simulated_remote.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

std::string Text(const wxRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

TEST(DialogMargins, NoControlComesNearerTheEdgeThanTheMargin) {
    usb_qvl::SimulatedPlatform platform;  // no remote: "Retry" is shown too
    usb_qvl::ScopedPlatform use_platform(platform);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
    };
    using namespace dialog_factories;
    const Case cases[] = {
        {"mode dialog", ModeDialog},   {"Add dialog", AddDialog},   {"Modify dialog", ModifyDialog},
        {"USB dialog", ProgrammedUsbDialog}, {"About dialog", AboutDialog}, {"USB log", UsbLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.make();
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

}  // namespace
