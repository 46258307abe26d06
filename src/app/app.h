#pragma once
// App: the application object; its start-up reads the command line, shows the main window
// and opens the program file named there.

#include <wx/app.h>

class App : public wxApp {
public:
    bool OnInit() override;

protected:
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    wxString start_file;
};
