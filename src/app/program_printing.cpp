/*
 * Runs File > Print and Print Preview for one window, building a fresh printout from the caller's
 * maker each time. Print hands a copy of the session's print_data to the runner. The user's
 * choices are copied back only after a successful print. A failure shows an error box, and a
 * cancel shows nothing. Preview opens a modeless preview frame, or an error box when the preview
 * cannot be set up.
 */
#include "app/program_printing.h"

#include <wx/msgdlg.h>
#include <wx/print.h>

void ProgramPrinting::Print(wxWindow* parent, const PrintoutMaker& make_printout) {
    const std::unique_ptr<ProgramPrintout> printout = make_printout();
    // A copy, so a cancelled or failed print leaves print_data as it was.
    wxPrintDialogData data(print_data);
    switch (print_runner(parent, *printout, data)) {
        case PrintOutcome::kPrinted:
            // Only a completed print keeps the chosen printer and paper for the next Print or
            // Preview.
            print_data = data.GetPrintData();
            return;
        case PrintOutcome::kCancelled:
            return;
        // Only kFailed falls out of the switch to the error message below.
        case PrintOutcome::kFailed:
            break;
    }
    wxMessageDialog error(parent,
                          _("The program could not be printed: the printer or the print system "
                            "reported an error.\n\nCheck that the printer is switched on, connected "
                            "and set up, or choose another printer (or print to a file), and print "
                            "again."),
                          _("Quorvel - Print error"), wxOK | wxICON_ERROR | wxCENTRE);
    error.ShowModal();
}

void ProgramPrinting::Preview(wxWindow* parent, const PrintoutMaker& make_printout) {
    wxPrintDialogData data(print_data);
    // The preview owns both printouts; the second is the one its own Print button prints.
    auto* preview = new wxPrintPreview(make_printout().release(), make_printout().release(), &data);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageDialog error(parent,
                              _("The print preview could not be shown: the print system found no "
                                "printer to lay out the page for.\n\nSet up a printer, then try "
                                "again."),
                              _("Quorvel - Print Preview error"), wxOK | wxICON_ERROR | wxCENTRE);
        error.ShowModal();
        return;
    }
    auto* frame = new wxPreviewFrame(preview, parent, _("Tarnel Feeder - Print Preview"), wxDefaultPosition,
                                     parent->FromDIP(wxSize(700, 800)));
    frame->SetName("print_preview");
    // Modeless: the main window stays usable beside the preview.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->Show();
}
