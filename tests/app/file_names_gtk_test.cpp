// GTK: a file whose name is not UTF-8 is listed in File > Open under its filter and, chosen,
// opens by its bytes (wxFileDialog's own GetPath gives no name for it); Open Recent shows it as
// the title does. Linux only: only there a file name is bytes that need not be text (Windows
// names are UTF-16, which the dialog matches and shows as it stands).

#include "app/file_names.h"

#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/wx_testing.h"

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <set>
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

// The names of the files (not folders) the file dialog's list shows, as their bytes.
void CollectListedNames(GtkWidget* widget, std::set<std::string>& names) {
    if (GTK_IS_TREE_VIEW(widget)) {
        // The chooser's file list holds each row's GFile in a column of its own.
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
        int file_column = -1;
        for (int k = 0; model && k < gtk_tree_model_get_n_columns(model) && file_column < 0; ++k)
            if (gtk_tree_model_get_column_type(model, k) == G_TYPE_FILE) file_column = k;
        GtkTreeIter row;
        if (file_column >= 0 && gtk_tree_model_get_iter_first(model, &row)) {
            do {
                GFile* file = nullptr;
                gtk_tree_model_get(model, &row, file_column, &file, -1);
                if (!file) continue;
                if (char* name = g_file_get_basename(file)) {
                    names.insert(name);
                    g_free(name);
                }
                g_object_unref(file);
            } while (gtk_tree_model_iter_next(model, &row));
        }
    }
    if (GTK_IS_CONTAINER(widget)) {
        // Every child, the ones the chooser builds for itself included.
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) { CollectListedNames(child, *static_cast<std::set<std::string>*>(data)); },
            &names);
    }
}

// Keeps the modal dialog that is up while it lives (a GTK file dialog is no wx top-level
// window to look up), letting it show.
class ShownDialog : public wxModalDialogHook {
public:
    ShownDialog() { Register(); }
    ~ShownDialog() override { Unregister(); }
    wxFileDialog* FileDialog() const { return dynamic_cast<wxFileDialog*>(dialog_); }

protected:
    int Enter(wxDialog* dialog) override {
        dialog_ = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { dialog_ = nullptr; }

private:
    wxDialog* dialog_ = nullptr;
};

// The name as GIO shows a file whose name is not UTF-8, which the pattern "*.qvl" misses.
std::string InvalidEncodingDisplayName(const std::string& bytes) {
    gchar* shown = g_filename_display_name(bytes.c_str());
    std::string name = std::string(shown) + " (invalid encoding)";
    g_free(shown);
    return name;
}

TEST_F(MainWindowTest, TheOpenDialogListsAProgramFileWhoseNameIsNotUtf8) {
    const std::string program = "<Quorvel_9259 version=\"100\" device=\"TN3A\"/>\n";
    for (const char* name : {"caf\xE9.qvl", "plain.qvl", "CAPS\xFF.QVL", "notes\xE9.txt", "x.txt"})
        WriteWholeFile(dir.File(name), program);
    // The dialog starts in the open program's folder.
    frame->OpenProgramFile(wxString::FromUTF8(dir.File("plain.qvl")));
    const std::set<std::string> expected{"caf\xE9.qvl", "plain.qvl", "CAPS\xFF.QVL"};

    // Shown for real: GTK reads the dialog's folder only once it is on screen. A watchdog ends
    // a dialog that the check below did not end.
    ScopedRealModalDialogs real_dialogs;
    ShownDialog shown;
    bool checked = false, timed_out = false;
    std::set<std::string> listed;
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        timed_out = true;
        if (wxFileDialog* dialog = shown.FileDialog()) dialog->EndModal(wxID_CANCEL);
    });
    watchdog.StartOnce(10000);
    frame->CallAfter([&] {
        wxFileDialog* dialog = shown.FileDialog();
        if (!dialog) return;
        checked = true;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog->GetHandle());

        // The filter's own decision, name by name, as the dialog asks it.
        GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
        EXPECT_NE(filter, nullptr);
        const struct {
            std::string name;
            bool utf8;
            bool listed;
        } cases[] = {
            {"caf\xE9.qvl", false, true}, {"CAPS\xFF.QVL", false, true}, {"plain.qvl", true, true},
            {"Plain.QVL", true, true},     {"x.txt", true, false},         {"notes\xE9.txt", false, false},
            {"qvl", true, false},          {"caf\xE9.qvl.bak", false, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string path = dir.File(c.name);
            const std::string display_name = c.utf8 ? c.name : InvalidEncodingDisplayName(c.name);
            GtkFileFilterInfo info{};
            info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
            info.filename = path.c_str();
            info.display_name = display_name.c_str();
            if (filter) {
                EXPECT_EQ(gtk_file_filter_filter(filter, &info) != FALSE, c.listed);
            }
        }

        // What the dialog lists once it has read the folder.
        PumpUntil(
            [&] {
                listed.clear();
                CollectListedNames(GTK_WIDGET(chooser), listed);
                return listed == expected;
            },
            5000);
        dialog->EndModal(wxID_CANCEL);
    });
    Menu("File", "Open...");
    watchdog.Stop();
    EXPECT_TRUE(checked) << "no file dialog came up";
    EXPECT_FALSE(timed_out) << "the file dialog did not close";
    EXPECT_EQ(listed, expected) << "the \".qvl\" filter lists the program files, and only those";
    EXPECT_EQ(frame->GetFilePath(), wxString::FromUTF8(dir.File("plain.qvl"))) << "cancelled, nothing opens";
}

TEST_F(MainWindowTest, AFileChosenByANameThatIsNotUtf8Opens) {
    const std::string bytes = dir.File("caf\xE9.qvl");
    WriteWholeFile(bytes, "<Quorvel_9259 version=\"100\" device=\"TN3A\"/>\n");
    wxTEST_DIALOG(Menu("File", "Open..."), ExpectFileDialogBytes(bytes));
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Tarnel Feeder Programmer - caf\uFFFD.qvl");
    std::string system_path;
    EXPECT_TRUE(SystemPath(frame->GetFilePath(), system_path));
    EXPECT_EQ(system_path, bytes);
    // Open Recent shows the name as the title does.
    const int recent = frame->GetMenuBar()->FindMenuItem("File", "Open Recent");
    wxMenu* recent_menu = frame->GetMenuBar()->FindItem(recent)->GetSubMenu();
    ASSERT_FALSE(recent_menu->GetMenuItems().empty());
    EXPECT_EQ(recent_menu->GetMenuItems().front()->GetItemLabelText().utf8_string(),
              "1 " + ReadablePath(wxString(bytes.c_str(), *wxConvFileName)).utf8_string());
}

}  // namespace
