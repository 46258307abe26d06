#pragma once
// Every text a window tree shows a user, for the tests that run the program in another language:
// whether each one came through the catalog (the test pseudo-language wraps every translated
// text in markers, "[Šåvé ~~]") and whether the control showing it is large enough to show it
// whole. A failure names the control and its text.

#include <wx/string.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class wxWindow;

// One text, and the control that shows it when its size can be checked against the text.
struct ShownText {
    std::string where;  // "status_text (static text)", "menu [&Fîlé ~~] > item"
    wxString text;
    wxWindow* control = nullptr;  // null: nothing to measure (titles, menus, tool tips, names)
    std::string window_name;      // of the window it belongs to; empty for menus
};

class ShownTexts {
public:
    ShownTexts() = default;
    // The texts of root and of every shown window in it: root's title when it is a top-level
    // window, labels of static texts, buttons, check boxes, radio buttons, static boxes and
    // links, choice and list items, list column headers and rows, read-only text fields'
    // contents and every field's hint, a frame's menus and items with their help, tool bar
    // tools' labels and help, tool tips, and accessible names and descriptions.
    explicit ShownTexts(wxWindow* root);

    // A text of a window that has no controls to read, such as a message box's message.
    void Add(std::string where, const wxString& text);
    // Data rather than words of the program (a file name, a device path): taken out of every
    // text before it is judged. Paths and file names of programs (".qvl") are data anyway.
    ShownTexts& WithData(std::initializer_list<std::string> data);
    // The windows of this name (wxWindow::SetName) are not judged for markers: a window whose
    // text mixes sentences with field names that stay as they are.
    ShownTexts& Unjudged(const std::string& window_name);

    const std::vector<ShownText>& All() const { return texts_; }
    // Whether some text is exactly text (a whole label, item or title).
    bool Has(const wxString& text) const;
    // Every text, one a line, as a failure message lists them.
    std::string Listed() const;

    // Every text is made of translated texts: what remains once the marked pieces and data
    // are taken out has no word (numbers, times and punctuation may remain). A control of the
    // toolkit with its own stock label ("OK" on the toolkit's OK button) is the toolkit's to
    // translate and is not judged.
    testing::AssertionResult AllMarked() const;
    // Every control showing a text is at least its best size, each line of a label fits its
    // width, each list column is as wide as its header, and the control and every window it
    // lies in are inside their parents (a scrolled parent: inside what it scrolls over).
    testing::AssertionResult AllWhole() const;

private:
    void Collect(wxWindow* window, bool is_root);
    void CollectMenus(wxWindow* frame);
    bool IsJudged(const ShownText& text) const;
    wxString WithoutData(const wxString& text) const;

    std::vector<ShownText> texts_;
    std::vector<wxString> data_;
    std::vector<std::string> unjudged_;
};

// Whether text is wholly made of texts translated into the pseudo-language: "[...]" pieces
// ending in " ~~]" (nested ones included), with nothing between them but numbers, times,
// punctuation and a menu item's accelerator after a tab.
bool IsMarked(const wxString& text);
