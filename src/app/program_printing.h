#pragma once
// File > Print and Print Preview of one window: the printer and paper chosen last in this
// session, the way prints are run, and what the user is told when printing fails.

#include "app/program_printout.h"

#include <wx/cmndata.h>

#include <functional>
#include <memory>

class wxWindow;

class ProgramPrinting {
public:
    // Makes the page of the program as it stands at the moment of the call.
    using PrintoutMaker = std::function<std::unique_ptr<ProgramPrintout>()>;

    // The page through the print dialog over parent, which starts from this session's last
    // choice of printer and paper and keeps the new one when it prints. A print that fails says
    // so; a cancelled one says nothing.
    void Print(wxWindow* parent, const PrintoutMaker& make_printout);
    // The page in a preview window of its own beside parent, or a message when the print
    // system has no printer to lay it out for.
    void Preview(wxWindow* parent, const PrintoutMaker& make_printout);

    // The printer and paper the next print starts from.
    const wxPrintData& GetPrintData() const { return print_data; }
    // Runs prints through runner instead of the toolkit's print dialog (tests).
    void SetRunner(PrintRunner runner) { print_runner = std::move(runner); }

private:
    wxPrintData print_data;
    PrintRunner print_runner = PrintWithDialog;
};
