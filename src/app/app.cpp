#include "app/app.h"

#include "app/command_line.h"
#include "app/main_frame.h"
#include "app/user_config.h"

#include <wx/cmdline.h>

bool App::OnInit() {
    if (!wxApp::OnInit()) return false;  // reads the command line
    UseUserConfig();
    auto* frame = new MainFrame();
    frame->Show();
    SetTopWindow(frame);
    if (!start_file.empty()) {
        // Once the window is up, so that a message about the file appears over it.
        frame->CallAfter([frame, path = start_file] { frame->OpenProgramFile(path); });
    }
    return true;
}

void App::OnInitCmdLine(wxCmdLineParser& parser) { DescribeCommandLine(parser); }

bool App::OnCmdLineParsed(wxCmdLineParser& parser) {
    start_file = StartFileFrom(parser);
    return true;
}
