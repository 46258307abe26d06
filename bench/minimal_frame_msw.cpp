// The yardstick of bench/windows_startup_bench.sh: the least a wxMSW program shows, a frame with
// a menu bar and an empty panel, built from the same static wxWidgets build as the program.

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal wxMSW frame", wxPoint(0, 0), wxSize(800, 600));
        auto* menus = new wxMenuBar();
        auto* file = new wxMenu();
        file->Append(wxID_EXIT, "E&xit\tCtrl+Q");
        menus->Append(file, "&File");
        frame->SetMenuBar(menus);
        new wxPanel(frame);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
