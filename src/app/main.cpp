// Process entry (Linux): answers --help, --version and a misused command line without a display,
// then hands control to wxWidgets, which creates the App.

#include "app/app.h"
#include "app/command_line.h"

wxIMPLEMENT_APP_NO_MAIN(App);

int main(int argc, char** argv) {
    const int status = AnswerCommandLine(argc, argv);
    if (status != kStartWindow) return status;
    return wxEntry(argc, argv);
}
