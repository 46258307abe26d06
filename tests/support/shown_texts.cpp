/*
 * Gathers the texts a window tree shows and judges them in two ways. The first is whether each
 * text came through the catalog, given the pseudo-language's "[... ~~]" markers. The second is
 * whether the control showing it has room for it. The constructor walks the visible windows and
 * then the frame's menus, filling texts_ in that order. WithData and Unjudged only record
 * exceptions; AllMarked and AllWhole read them afterwards. IsMarked strips marked pieces, then
 * path-like tokens, and then looks for any two letters left in a row.
 */
#include "support/shown_texts.h"

#include "resources/accessibility.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/arrstr.h>
#include <wx/utils.h>

#include <algorithm>
#include <sstream>

namespace {

// Includes U+00A0, the no-break space, so a number glued to its unit by one still splits into
// tokens.
bool IsSpace(wxUniChar c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == 0xA0; }

// Letters that make a word: ASCII letters and any other character but a few signs a number,
// a time or a list may carry.
bool IsLetter(wxUniChar c) {
    // In ASCII only letters count, so digits, colons and punctuation break a run: "12:30" has no
    // letter at all.
    if (c.IsAscii()) {
        const char a = static_cast<char>(c.GetValue());
        return (a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z');
    }
    // Non-ASCII spaces, dashes and signs listed here break a run too. Every other non-ASCII
    // character, such as the pseudo-language's accented letters, counts as a letter.
    static const wchar_t kSigns[] = L"\u00A0\u00B0\u00B7\u00D7\u2009\u2013\u2014\u2026\u202F";
    for (const wchar_t* sign = kSigns; *sign; ++sign) {
        if (c == *sign) return false;
    }
    return true;
}

// Whether text holds two letters in a row: a word, not a number, a time or a unit letter.
bool HasWord(const wxString& text) {
    // run counts consecutive letters and resets on any other character. "5 h" never gets past 1
    // and gives false; "5 min" reaches 2 at "mi" and gives true.
    int run = 0;
    for (wxUniChar c : text) {
        run = IsLetter(c) ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// text with every marked piece replaced by a space, innermost first: a translated text may
// hold another one in a placeholder.
wxString WithoutMarkedPieces(wxString text) {
    // Repeats whole scans until one removes nothing. Each scan removes at most one piece and then
    // breaks, because the replacement shifts every later index.
    for (bool found = true; found;) {
        found = false;
        for (size_t end = 1; end < text.length(); ++end) {
            if (text[end] != ']' || text[end - 1] != '~') continue;
            // end sits on the "]" of a "~]"; this walks back over all the tildes to the character
            // before them.
            size_t space = end - 1;
            while (space > 0 && text[space] == '~') --space;
            // Only " ~~]" preceded by whitespace closes a piece; a "~]" glued to a word is left
            // alone.
            if (!IsSpace(text[space])) continue;
            // The piece starts at the nearest "[" with no "]" between.
            size_t start = space;
            while (start > 0 && text[start] != '[' && text[start] != ']') --start;
            // The backward search stops at any "]". It therefore finds the innermost open piece,
            // and skips the candidate when it reaches index 0 or another "]" first.
            if (text[start] != '[') continue;
            // The whole span, brackets included, becomes one space. "[Sävé [fîlé ~~] ås ~~]"
            // becomes "[Sävé   ås ~~]" on the first scan and " " on the second.
            text.replace(start, end - start + 1, " ");
            found = true;
            break;
        }
    }
    return text;
}

// text with the tokens that are paths or program files replaced by a space.
wxString WithoutPaths(const wxString& text) {
    // Splits text at whitespace and keeps the whitespace itself. Each token holding a slash, a
    // backslash or ".qvl" in any case becomes a single space.
    wxString kept;
    wxString token;
    const auto flush = [&] {
        const wxString lower = token.Lower();
        const bool path = token.find('/') != wxString::npos || token.find('\\') != wxString::npos ||
                          lower.find(".qvl") != wxString::npos;
        kept += path ? wxString(" ") : token;
        token.clear();
    };
    for (wxUniChar c : text) {
        if (IsSpace(c)) {
            flush();
            kept += c;
        } else {
            token += c;
        }
    }
    // Flushes the last token, which no whitespace follows.
    flush();
    return kept;
}

// "\n" for a line break, so a failure shows a text on one line.
std::string OneLine(const wxString& text) {
    std::string line;
    for (char c : text.utf8_string()) {
        if (c == '\n') line += "\\n";
        else if (c == '\t') line += "\\t";
        else line += c;
    }
    return line;
}

std::string RectText(const wxRect& r) {
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return text.str();
}

// A stock button ("OK", "Cancel") labelled by the toolkit, whose own catalog translates it (GTK's
// on Linux); a stock button the program labels itself carries the markers and is judged.
bool HasStockLabel(wxWindow* window) {
    // True only for a wxButton with a stock id whose label, mnemonics stripped, does not begin
    // with "[". Such a label was filled in by the toolkit, not taken from the program's catalog.
    return dynamic_cast<wxButton*>(window) && wxIsStockID(window->GetId()) &&
           !wxStripMenuCodes(window->GetLabel()).StartsWith("[");
}

// Whether window lies inside its parent's client area; a scrolled parent's whole area counts.
bool InsideParent(wxWindow* window, std::string& why) {
    // The caller only passes windows that have a parent, so parent is never null here.
    wxWindow* parent = window->GetParent();
    wxRect rect = window->GetRect();
    wxRect area(parent->GetClientSize());
    // For a scrolled parent the child's position is mapped to unscrolled coordinates and checked
    // against the virtual size. A control scrolled out of view still counts as inside.
    if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(parent)) {
        rect.SetPosition(scrolled->CalcUnscrolledPosition(rect.GetPosition()));
        area = wxRect(parent->GetVirtualSize());
    }
    // Both rectangles are in the parent's client coordinates with the area's origin at 0, 0, so a
    // negative x or y also fails.
    if (area.Contains(rect)) return true;
    why = window->GetName().utf8_string() + " at " + RectText(rect) + " leaves its parent " +
          parent->GetName().utf8_string() + " " + RectText(area);
    return false;
}

}  // namespace

bool IsMarked(const wxString& shown) {
    wxString text = shown;
    // A menu item's accelerator stays outside the markers.
    const size_t tab = text.find_last_of('\t');
    // The tab is cut off only when no "]" follows it. "[Öpéñ ~~]\tCtrl+O" loses "\tCtrl+O", while
    // a tab inside a marked piece stays.
    if (tab != wxString::npos && text.find(']', tab) == wxString::npos) text.erase(tab);
    // Order matters: marked pieces go first, so a path is judged only where it stands outside any
    // piece.
    return !HasWord(WithoutPaths(WithoutMarkedPieces(text)));
}

ShownTexts::ShownTexts(wxWindow* root) {
    // Window texts are listed before menu texts, so Listed and failure messages show them in that
    // order.
    Collect(root, true);
    CollectMenus(root);
}

void ShownTexts::Add(std::string where, const wxString& text) {
    // Texts added this way carry no control and an empty window name, so AllWhole never measures
    // them.
    if (!text.empty()) texts_.push_back({std::move(where), text, nullptr, {}});
}

ShownTexts& ShownTexts::WithData(std::initializer_list<std::string> data) {
    for (const std::string& text : data) data_.push_back(wxString::FromUTF8(text));
    return *this;
}

ShownTexts& ShownTexts::Unjudged(const std::string& window_name) {
    unjudged_.push_back(window_name);
    return *this;
}

// first marks where this window's own texts begin. The listed check below compares only against
// those, never against an ancestor's texts.
void ShownTexts::Collect(wxWindow* window, bool is_root) {
    const std::string name = window->GetName().utf8_string();
    const size_t first = texts_.size();
    const auto add = [&](const std::string& kind, const wxString& text, wxWindow* control = nullptr) {
        if (!text.empty()) texts_.push_back({name + " (" + kind + ")", text, control, name});
    };
    // Only the root gives its title; the walk skips top-level children anyway.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && is_root) add("title", top->GetTitle());

    if (auto* label = dynamic_cast<wxStaticText*>(window)) {
        add("static text", label->GetLabel(), label);
    } else if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(window)) {
        add("link", link->GetLabel(), link);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
        add("check box", check->GetLabel(), check);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
        add("radio button", radio->GetLabel(), radio);
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(window)) {
        add("toggle button", toggle->GetLabel(), toggle);
    } else if (auto* button = dynamic_cast<wxAnyButton*>(window)) {
        add("button", button->GetLabel(), button);
    } else if (auto* box = dynamic_cast<wxStaticBox*>(window)) {
        add("static box", box->GetLabel(), box);
    } else if (auto* radio_box = dynamic_cast<wxRadioBox*>(window)) {
        add("radio box", radio_box->GetLabel(), radio_box);
    } else if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
        // Column headers are read only in report view. They carry no control and are measured
        // instead through the list's entry below.
        if (list->InReportView()) {
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                wxListItem header;
                header.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(column, header);
                add("column " + std::to_string(column) + " header", header.GetText());
            }
        }
        for (long row = 0; row < list->GetItemCount(); ++row) {
            // A list with no columns still has its column 0 read, so each row gives at least one
            // text.
            for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column) {
                add("row " + std::to_string(row) + " column " + std::to_string(column),
                    list->GetItemText(row, column));
            }
        }
        // A lone space passes AllMarked, having no word in it, and gives AllWhole a control entry
        // for checking column widths.
        add("list", wxString(" "), list);  // its columns are measured against their headers
    } else if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
        add("hint", field->GetHint());
        // An editable field holds what the user typed; a read-only one, what the program says.
        if (!field->IsEditable()) add("read-only text", field->GetValue());
    } else if (auto* tools = dynamic_cast<wxToolBar*>(window)) {
        for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
            // Missing tools, separators and control tools add nothing; the remaining tools' texts
            // carry no control.
            if (!tool || tool->IsSeparator() || tool->IsControl()) continue;
            const std::string which = "tool " + std::to_string(i);
            add(which + " label", tool->GetLabel());
            add(which + " short help", tool->GetShortHelp());
            add(which + " long help", tool->GetLongHelp());
        }
    }
    // A separate if, not part of the chain, so a radio box gets both its label and its items. Only
    // item 0 carries the window, so the items add at most one measurement.
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(window)) {
        for (unsigned i = 0; i < items->GetCount(); ++i) {
            add("item " + std::to_string(i), items->GetString(i), i == 0 ? window : nullptr);
        }
    }
    add("tool tip", window->GetToolTipText());
    // A name or description the platform gives of itself repeats a text already listed.
    const auto listed = [&](const wxString& text) {
        return std::any_of(texts_.begin() + static_cast<std::ptrdiff_t>(first), texts_.end(),
                           [&](const ShownText& t) { return wxStripMenuCodes(t.text) == wxStripMenuCodes(text); });
    };
    // Where the program gives none, Windows falls back to an internal name in lower case
    // ("panel", the window's name): not a text of the program's.
    const wxString accessible_name = GetAccessibleName(window);
    // A name made only of lowercase ASCII letters, digits and underscores, such as "panel" or
    // "button_1", is dropped. "Panel" would be kept and judged.
    const bool internal_name = !accessible_name.empty() &&
                               accessible_name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") ==
                                   wxString::npos;
    if (!listed(accessible_name) && !internal_name) add("accessible name", accessible_name);
    const wxString description = GetAccessibleDescription(window);
    // Descriptions get no lowercase filter, only the repeat check.
    if (!listed(description)) add("accessible description", description);

    for (wxWindow* child : window->GetChildren()) {
        // Hidden windows are skipped with their whole subtree, and top-level children are left to
        // their own ShownTexts.
        if (child->IsTopLevel() || !child->IsShown()) continue;
        Collect(child, false);
    }
}

void ShownTexts::CollectMenus(wxWindow* window) {
    auto* frame = dynamic_cast<wxFrame*>(window);
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    // Only a wxFrame with a menu bar has menus read; any other root adds nothing here.
    if (!bar) return;
    struct Walk {
        ShownTexts& texts;
        void Menu(wxMenu* menu, const std::string& path) {
            for (wxMenuItem* item : menu->GetMenuItems()) {
                if (item->IsSeparator()) continue;
                // where is built from the labels of every enclosing menu, each made one-line, as
                // "[&Fîlé ~~] > [&Öpéñ ~~]\tCtrl+O".
                const std::string where = path + " > " + OneLine(item->GetItemLabel());
                texts.Add("menu " + where, item->GetItemLabel());
                texts.Add("help of menu " + where, item->GetHelp());
                // Submenus recurse with the longer path, so every depth is listed.
                if (wxMenu* sub = item->GetSubMenu()) Menu(sub, where);
            }
        }
    } walk{*this};
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const std::string label = OneLine(bar->GetMenuLabel(i));
        Add("menu " + label, bar->GetMenuLabel(i));
        walk.Menu(bar->GetMenu(i), label);
    }
}

bool ShownTexts::Has(const wxString& text) const {
    // Exact comparison: mnemonics and any accelerator must match as shown.
    return std::any_of(texts_.begin(), texts_.end(), [&](const ShownText& t) { return t.text == text; });
}

std::string ShownTexts::Listed() const {
    std::string listed;
    for (const ShownText& t : texts_) listed += "  " + t.where + ": \"" + OneLine(t.text) + "\"\n";
    return listed;
}

wxString ShownTexts::WithoutData(const wxString& text) const {
    wxString kept = text;
    // Every occurrence of each data string becomes one space, in the order they were given.
    for (const wxString& data : data_) kept.Replace(data, " ");
    return kept;
}

bool ShownTexts::IsJudged(const ShownText& text) const {
    // The stock-label check comes before the name check and needs a control, so titles, menus and
    // tool tips are judged by name alone.
    if (text.control && HasStockLabel(text.control)) return false;
    return std::find(unjudged_.begin(), unjudged_.end(), text.window_name) == unjudged_.end();
}

testing::AssertionResult ShownTexts::AllMarked() const {
    std::string plain;
    int count = 0;
    for (const ShownText& t : texts_) {
        // Data is removed before the markers are checked, but a failure prints the text as shown.
        if (!IsJudged(t) || IsMarked(WithoutData(t.text))) continue;
        ++count;
        plain += "  " + t.where + ": \"" + OneLine(t.text) + "\"\n";
    }
    if (count == 0) return testing::AssertionSuccess();
    // count covers only failing texts, while the total includes unjudged ones, so "3 of 40" counts
    // every text collected.
    return testing::AssertionFailure() << count << " of " << texts_.size()
                                       << " texts are not translated (not marked for the catalog, "
                                          "or the catalog is old):\n"
                                       << plain;
}

testing::AssertionResult ShownTexts::AllWhole() const {
    std::vector<std::string> faults;
    std::vector<wxWindow*> placed;  // each window's place is judged once
    for (const ShownText& t : texts_) {
        wxWindow* control = t.control;
        // Entries without a control (titles, menus, tool tips, accessible texts, headers) have
        // nothing to measure.
        if (!control) continue;
        const std::string what = t.where + " \"" + OneLine(t.text) + "\"";
        const wxSize size = control->GetSize();
        if (auto* list = dynamic_cast<wxListCtrl*>(control)) {
            if (list->InReportView()) {
                for (int column = 0; column < list->GetColumnCount(); ++column) {
                    wxListItem header;
                    header.SetMask(wxLIST_MASK_TEXT);
                    list->GetColumn(column, header);
                    // Each header is measured in the list's own font and compared with the
                    // column's current width.
                    const int need = list->GetTextExtent(header.GetText()).x;
                    if (list->GetColumnWidth(column) < need) {
                        faults.push_back(t.where + ": column " + std::to_string(column) + " \"" +
                                         OneLine(header.GetText()) + "\" is " +
                                         std::to_string(list->GetColumnWidth(column)) + " wide for a header of " +
                                         std::to_string(need));
                    }
                }
            }
        } else if (auto* box = dynamic_cast<wxStaticBox*>(control)) {
            // A static box is judged only on whether its label, mnemonics stripped, fits its outer
            // width; its best size is not used.
            const int need = box->GetTextExtent(box->GetLabelText()).x;
            if (size.x < need) {
                faults.push_back(what + " is " + std::to_string(size.x) + " wide for a label of " +
                                 std::to_string(need));
            }
        } else if (auto* toggle = dynamic_cast<wxToggleButton*>(control)) {
            // Narrow toggles (the day toggles) are sized to their label, below the theme's
            // roomy best size: the label must fit inside.
            const int need = toggle->GetTextExtent(toggle->GetLabelText()).x;
            if (toggle->GetClientSize().x < need) {
                faults.push_back(what + " is " + std::to_string(toggle->GetClientSize().x) +
                                 " wide for a label of " + std::to_string(need));
            }
        } else {
            // Other controls must reach their best size in both directions; 80 x 20 against a best
            // of 90 x 20 is a fault.
            const wxSize best = control->GetBestSize();
            if (size.x < best.x || size.y < best.y) {
                faults.push_back(what + " is cut: " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                 " for " + std::to_string(best.x) + " x " + std::to_string(best.y));
            }
            if (auto* label = dynamic_cast<wxStaticText*>(control)) {
                // An ellipsized or unwrapped label can be narrower than a line of its text.
                for (const wxString& line : wxSplit(label->GetLabelText(), '\n', '\0')) {
                    // Each line is measured alone against the client width, which catches a label
                    // shrunk below its text despite a best-size pass.
                    const int need = label->GetTextExtent(line).x;
                    if (need > label->GetClientSize().x) {
                        faults.push_back(what + ": the line \"" + OneLine(line) + "\" needs " +
                                         std::to_string(need) + " and has " +
                                         std::to_string(label->GetClientSize().x));
                    }
                }
            }
        }
        // Walks from the control up to, but not including, the top-level window.
        for (wxWindow* w = control; w->GetParent() && !w->IsTopLevel(); w = w->GetParent()) {
            // Reaching a window already judged ends the walk, since its ancestors were judged on
            // the same earlier walk. Two buttons in one panel judge that panel only once.
            if (std::find(placed.begin(), placed.end(), w) != placed.end()) break;
            placed.push_back(w);
            std::string why;
            if (!InsideParent(w, why)) faults.push_back(what + ": " + why);
        }
    }
    if (faults.empty()) return testing::AssertionSuccess();
    testing::AssertionResult result = testing::AssertionFailure();
    result << faults.size() << " texts do not show whole:\n";
    for (const std::string& fault : faults) result << "  " << fault << "\n";
    return result;
}
