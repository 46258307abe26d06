// GTK: a file whose name is not UTF-8, chosen in File > Open, opens by its bytes (wxFileDialog's
// own GetPath gives no name for it).

#include "app/file_names.h"

#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"

#include <wx/filedlg.h>

#include <gtk/gtk.h>

#include <string>

namespace {

// Chooses the file named by bytes in the file dialog, as a person clicking it would.
class ExpectFileDialogBytes : public wxExpectModalBase<wxFileDialog, ExpectFileDialogBytes> {
public:
    explicit ExpectFileDialogBytes(std::string bytes) : bytes_(std::move(bytes)) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override {
        gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(dlg->GetHandle()), bytes_.c_str());
        const wxString path(bytes_.c_str(), *wxConvFileName);
        EXPECT_TRUE(PumpUntil([&] { return ChosenPath(*dlg) == path; }))
            << "the file dialog did not take the file " << bytes_;
        EXPECT_TRUE(dlg->GetPath().empty()) << "wxFileDialog now gives such names itself";
        return wxID_OK;
    }

private:
    std::string bytes_;
};

TEST_F(MainWindowTest, AFileChosenByANameThatIsNotUtf8Opens) {
    const std::string bytes = dir.File("caf\xE9.qvl");
    WriteWholeFile(bytes, "<Quorvel_9259 version=\"100\" device=\"TN3A\"/>\n");
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialogBytes(bytes));
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Tarnel Feeder Programmer - caf\uFFFD.qvl");
    std::string system_path;
    EXPECT_TRUE(SystemPath(frame->GetFilePath(), system_path));
    EXPECT_EQ(system_path, bytes);
}

}  // namespace
