// The windows in another language. In the test pseudo-language, where every text from the
// catalog comes between markers and a third longer, each text a window shows must be translated
// and fit its control at the program's size; in German, a few texts as the catalog has them;
// and back in English, every text as written.

#include "advanced/advanced_test_support.h"
#include "app/dialog_factories.h"
#include "app/user_language.h"
#include "doubles/simulated_remote.h"
#include "model/translation.h"
#include "support/app_test_support.h"
#include "support/gui_test_support.h"
#include "support/shown_texts.h"
#include "support/wx_testing.h"
#include "usb/platform.h"
#include "usb/programming_dialog.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

using usb_qvl::RemoteFault;
using usb_qvl::SimulatedPlatform;

constexpr char kPseudoLanguage[] = "qps";
constexpr char kGerman[] = "de";

// The program's name, the same in every language.
const char* const kProgramName = "Tarnel Feeder Programmer";

// Base's windows in language: chosen before Base makes them, English again once it has
// closed them.
template <typename Base, const char* language>
class InLanguage : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseLanguage(language))
            << "no catalog \"" << language << "\" in the build's locale folder";
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        UseLanguage("en");
    }
};


// Every text translated and whole; at least at_least of them.
void ExpectTranslatedAndWhole(const ShownTexts& texts, std::size_t at_least) {
    EXPECT_GE(texts.All().size(), at_least) << "too few texts:\n" << texts.Listed();
    EXPECT_TRUE(texts.AllMarked());
    EXPECT_TRUE(texts.AllWhole());
}

// A dialog as the user sees it (shown, then hidden again): every text translated and whole.
// data are texts that are not the program's words (a title a test gave, a file name); the
// window named unjudged is not judged for markers.
void ExpectShownTranslatedAndWhole(wxDialog* dialog, std::initializer_list<std::string> data = {},
                                   const char* unjudged = nullptr) {
    dialog->Show();
    PumpFor(30);
    ShownTexts texts(dialog);
    texts.WithData(data);
    if (unjudged) texts.Unjudged(unjudged);
    ExpectTranslatedAndWhole(texts, 2);
    dialog->Hide();
}

// A message box's title and texts, translated.
void ExpectMessageTranslated(wxMessageDialog* box, std::initializer_list<std::string> data = {}) {
    ShownTexts texts;
    texts.Add("message box title", box->GetTitle());
    texts.Add("message", box->GetMessage());
    texts.Add("extended message", box->GetExtendedMessage());
    texts.WithData(data);
    EXPECT_GE(texts.All().size(), 2u) << texts.Listed();
    EXPECT_TRUE(texts.AllMarked());
}

// ---- The harness itself: what counts as translated ----

TEST(ShownTexts, TellsTranslatedTextsFromPlainOnes) {
    struct Case {
        const char* text;
        bool marked;
    };
    const Case cases[] = {
        {"[Šåvé ~~]", true},
        {"[&Šåvé ~~]\tCtrl+S", true},
        {"[Prögråmméd 1 öf 2 rémötéš. ~~~~~~~]\n[1 rémöté dîd ñöt åñšwér. ~~~~~~~~]", true},
        {"[Šéårçhîñg föŕ ÜŠB\nrémötéš... ~~~~~~~~~]", true},  // wrapped, even before the tildes
        {"[Šéårçhîñg föŕ ÜŠB rémötéš...\n~~~~~~~~~]", true},
        {"[Éåçh %s: [Möñdåý ~~~] ~~~~]", true},  // a translated text in another's placeholder
        {"06:00:00", true},
        {"1.5 g", true},
        {"/sim/hidraw0", true},
        {"[Tårñél ~~] - program.qvl*", true},
        {"", true},
        {"Save", false},
        {"&Save\tCtrl+S", false},
        {"[Prögråmméd 1 öf 2 rémötéš. ~~~~~~~]\n1 remote did not answer.", false},
        {"[Šåvé]", false},       // no end marker: a piece cut off
        {"[Šåvé ~~", false},     // the end cut off
        {"Šåvé ~~]", false},     // the start cut off
        {"Every day from [06:00 ~~]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsMarked(wxString::FromUTF8(c.text)), c.marked);
    }
}

TEST(ShownTexts, NamesEveryUntranslatedAndCutControl) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("[Fråmé ~~]"), wxDefaultPosition, wxSize(400, 300));
    auto* menus = new wxMenuBar();
    auto* file = new wxMenu();
    file->Append(wxID_ANY, wxString::FromUTF8("[&Öpéñ ~~]\tCtrl+O"));
    file->Append(wxID_ANY, "&Save\tCtrl+S", "Saves the program");
    menus->Append(file, wxString::FromUTF8("[&Fîlé ~~]"));
    frame->SetMenuBar(menus);
    auto* panel = new wxPanel(frame);
    auto* marked = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("[Tîmé ~~]"), wxPoint(5, 5));
    marked->SetName("marked_text");
    auto* plain = new wxStaticText(panel, wxID_ANY, "Feed for", wxPoint(5, 40));
    plain->SetName("plain_text");
    plain->SetToolTip("Feeding time");
    auto* cut = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("[Å véŕý lôñg låbél ~~~~~~~]"),
                                 wxPoint(5, 80), wxSize(20, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    cut->SetName("cut_text");
    auto* outside = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("[Öüt ~~]"), wxPoint(1000, 5));
    outside->SetName("outside_text");
    frame->Show();
    PumpFor(30);

    ShownTexts texts(frame);
    const testing::AssertionResult marked_result = texts.AllMarked();
    EXPECT_FALSE(marked_result);
    const std::string untranslated = marked_result.message();
    for (const char* named : {"plain_text (static text): \"Feed for\"", "plain_text (tool tip): \"Feeding time\"",
                              "\"&Save\\tCtrl+S\"", "\"Saves the program\""}) {
        EXPECT_NE(untranslated.find(named), std::string::npos) << named << " not in:\n" << untranslated;
    }
    for (const char* translated : {"marked_text", "[&Öpéñ ~~]", "cut_text"}) {
        EXPECT_EQ(untranslated.find(translated), std::string::npos) << translated << " in:\n" << untranslated;
    }
    const testing::AssertionResult whole_result = texts.AllWhole();
    EXPECT_FALSE(whole_result);
    const std::string cut_off = whole_result.message();
    for (const char* named : {"cut_text", "outside_text"}) {
        EXPECT_NE(cut_off.find(named), std::string::npos) << named << " not in:\n" << cut_off;
    }
    for (const char* shown_whole : {"marked_text", "plain_text"}) {
        EXPECT_EQ(cut_off.find(shown_whole), std::string::npos) << shown_whole << " in:\n" << cut_off;
    }
    frame->Destroy();
    PumpFor(10);
}

// ---- Every window in the pseudo-language ----

using PseudoLanguageDialogs = InLanguage<testing::Test, kPseudoLanguage>;

// The mode dialog on its own; its title is the caller's (the main window's test checks it).
TEST_F(PseudoLanguageDialogs, ModeDialog) {
    std::unique_ptr<wxDialog> dialog = dialog_factories::ModeDialog(nullptr);
    ExpectShownTranslatedAndWhole(dialog.get(), {dialog->GetTitle().utf8_string()});
}

// The Modify dialog as the factory makes it (its title is the factory's); the Add dialog is
// checked as the Advanced program opens it.
TEST_F(PseudoLanguageDialogs, ModifyIntervalDialog) {
    std::unique_ptr<wxDialog> dialog = dialog_factories::ModifyDialog(nullptr);
    ExpectShownTranslatedAndWhole(dialog.get(), {dialog->GetTitle().utf8_string()});
}

using PseudoLanguageMainWindow = InLanguage<MainWindowTest, kPseudoLanguage>;

// The window as it opens at 800 x 600: menus, the empty state's sentence, New and Open; then
// File > New's mode dialog with the title the window gives it, cancelled.
TEST_F(PseudoLanguageMainWindow, EmptyStateAndNew) {
    ASSERT_EQ(frame->GetSize(), frame->FromDIP(wxSize(800, 600)));
    ShownTexts texts(frame);
    texts.WithData({kProgramName});
    ExpectTranslatedAndWhole(texts, 10);

    wxTEST_DIALOG(frame->NewProgram(),
                  ExpectDialogSeen<AdvanceSelectDialog>(AdvanceSelectDialog::kCancelResult,
                                                        [](AdvanceSelectDialog* dialog) {
                                                            ExpectShownTranslatedAndWhole(dialog);
                                                        }));
}

// The About box and the feeder's measure, as their menu items open them.
TEST_F(PseudoLanguageMainWindow, AboutAndFeederDialogs) {
    wxTEST_DIALOG(SendMenu(frame, MenuText("&Help"), MenuText("&About\tF1")),
                  ExpectDialogSeen<AboutDlg>(wxID_OK, [](AboutDlg* dialog) {
                      ExpectShownTranslatedAndWhole(dialog, {kProgramName});
                  }));
    wxTEST_DIALOG(SendMenu(frame, MenuText("&Program"), MenuText("&Feeder...")),
                  ExpectDialogSeen<FeederDialog>(wxID_CANCEL, [](FeederDialog* dialog) {
                      // The units' symbols are the same in every language.
                      ExpectShownTranslatedAndWhole(dialog, {"kg", "lb", "g"});
                  }));
}

// An Advanced program of three intervals opened from its file: the week view's and the
// legend's names (their texts are painted), the tool bar, the lines under the program; the
// legend once an interval is chosen; and the Add dialog.
TEST_F(PseudoLanguageMainWindow, AdvancedProgramAndItsAddDialog) {
    const std::string path = dir.File("three.qvl");
    WriteWholeFile(path,
                   "<Quorvel_9259 version=\"100\" device=\"TN3A\"><TarnelFeeder3A>"
                   "<FeedInterval days=\"124\" start=\"06:00:00\" stop=\"18:00:00\" on=\"00:00:30\" off=\"00:15:00\"/>"
                   "<FeedInterval days=\"130\" start=\"08:00:00\" stop=\"10:00:00\" on=\"00:01:00\" off=\"00:30:00\"/>"
                   "<FeedInterval days=\"4\" start=\"20:00:00\" stop=\"21:00:00\" on=\"00:00:10\" off=\"00:05:00\"/>"
                   "</TarnelFeeder3A></Quorvel_9259>\n");
    ASSERT_TRUE(frame->LoadProgramFile(wxString::FromUTF8(path)));
    ASSERT_NE(Advanced(), nullptr);
    PumpFor(30);
    {
        SCOPED_TRACE("as opened");
        ShownTexts texts(frame);
        texts.WithData({kProgramName});
        ExpectTranslatedAndWhole(texts, 15);
    }
    {
        SCOPED_TRACE("an interval chosen in the legend");
        PressOnLegend(WXK_DOWN);
        PumpFor(20);
        ShownTexts texts(frame);
        texts.WithData({kProgramName});
        ExpectTranslatedAndWhole(texts, 15);
    }
    wxTEST_DIALOG(advanced_test::PressAddTool(Advanced()),
                  ExpectDialogSeen<TarnelFeeder3IntervalDialog>(
                      TarnelFeeder3IntervalDialog::kCancelled,
                      [](TarnelFeeder3IntervalDialog* dialog) { ExpectShownTranslatedAndWhole(dialog); }));
}

using PseudoLanguageSimple = InLanguage<SimpleProgramTest, kPseudoLanguage>;

// Each program type's fields, and a field's refusal in its tool tip.
TEST_F(PseudoLanguageSimple, EachProgramType) {
    ASSERT_EQ(frame->GetSize(), frame->FromDIP(wxSize(800, 600)));
    Commit("feed_every_text", "soon");
    for (int type : {kTestRunProgram, kPauseProgram, kTimingProgram, kDisableProgram}) {
        SCOPED_TRACE("program type " + std::to_string(type));
        SelectType(type);
        PumpFor(20);
        ShownTexts texts(frame);
        // The refused text is the user's.
        texts.WithData({kProgramName, "soon"});
        ExpectTranslatedAndWhole(texts, 15);
    }
}

// Message boxes: the question before Open discards a change (then the file dialog's
// message), the refusal of "USB Program"
// with a field that holds no time, and a file that holds no program.
TEST_F(PseudoLanguageSimple, MessageBoxes) {
    Commit("feed_from_text", "06:00:00");
    wxTEST_DIALOG(frame->OpenProgram(),
                  ExpectDialogSeen<wxMessageDialog>(wxID_NO, [](wxMessageDialog* box) { ExpectMessageTranslated(box); }),
                  ExpectDialogSeen<wxFileDialog>(wxID_CANCEL, [](wxFileDialog* dialog) {
                      ShownTexts texts;
                      texts.Add("file dialog message", dialog->GetMessage());
                      EXPECT_TRUE(texts.AllMarked());
                  }));
    Commit("feed_every_text", "soon");
    wxTEST_DIALOG(ClickButton(UsbButton()), ExpectDialogSeen<wxMessageDialog>(wxID_OK, [](wxMessageDialog* box) {
                      ExpectMessageTranslated(box);
                  }));
    const std::string broken = dir.File("broken.qvl");
    WriteWholeFile(broken, "no program");
    wxTEST_DIALOG(frame->LoadProgramFile(wxString::FromUTF8(broken)),
                  ExpectDialogSeen<wxMessageDialog>(wxID_OK, [&](wxMessageDialog* box) {
                      ExpectMessageTranslated(box, {broken});
                  }));
}

// The window's count of plugged-in remotes watches a simulated platform, with none plugged in.
class PseudoLanguageUsb : public InLanguage<SimpleProgramTest, kPseudoLanguage> {
protected:
    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform{platform};
};

// "USB Program" with each kind of outcome; after one, programming remotes as they are plugged
// in (the list, the tally, "Close"); then the USB log of those passes.
TEST_F(PseudoLanguageUsb, ProgrammingDialogOutcomesAndTheLog) {
    struct Case {
        const char* name;
        std::function<void(SimulatedPlatform&)> attach;
        bool repeat;
    };
    const Case cases[] = {
        {"no remote", [](SimulatedPlatform&) {}, false},
        {"one remote, then repeating", [](SimulatedPlatform& p) { p.AddRemote(); }, true},
        {"a silent remote", [](SimulatedPlatform& p) { p.AddRemote().fault = RemoteFault::kNoReply; }, false},
        {"a remote beside one that refuses",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             p.AddRemote().fault = RemoteFault::kRefuse;
         },
         false},
        {"a busy remote", [](SimulatedPlatform& p) { p.AddRemote().open_error = EBUSY; }, false},
        {"a remote refused access", [](SimulatedPlatform& p) { p.AddRemote().open_error = EACCES; }, false},
        {"listing fails",
         [](SimulatedPlatform& p) {
             p.AddRemote();
             p.list_error = usb_qvl::UnexplainedError();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedPlatform remotes;
        usb_qvl::ScopedPlatform use_remotes(remotes);
        c.attach(remotes);
        wxTEST_DIALOG(ClickButton(UsbButton()),
                      ExpectDialogSeen<USBProgramDialog>(wxID_OK, [&](USBProgramDialog* dialog) {
                          ExpectShownTranslatedAndWhole(dialog);
                          if (!c.repeat) return;
                          SCOPED_TRACE("repeating");
                          ClickCheckBox(FindNamed(dialog, "repeat_check"), true);
                          ExpectShownTranslatedAndWhole(dialog);
                          ClickCheckBox(FindNamed(dialog, "repeat_check"), false);
                      }));
    }
    // The log's lines mix sentences with field names and bytes that stay as they are: its
    // text is not judged, the window around it is.
    wxTEST_DIALOG(SendMenu(frame, MenuText("&Help"), MenuText("USB &Log...")),
                  ExpectDialogSeen<UsbLogDialog>(wxID_CLOSE, [](UsbLogDialog* dialog) {
                      ExpectShownTranslatedAndWhole(dialog, {}, "log_text");
                  }));
}

// ---- A few windows in German, as its catalog has them ----

using GermanMainWindow = InLanguage<MainWindowTest, kGerman>;

TEST_F(GermanMainWindow, MenusAndModeDialog) {
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_EQ(menus->GetMenuCount(), 4u);
    const char* const titles[] = {"&Datei", "&Bearbeiten", "&Programm", "&Hilfe"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(menus->GetMenuLabel(i).utf8_string(), titles[i]);

    wxTEST_DIALOG(frame->NewProgram(),
                  ExpectDialogSeen<AdvanceSelectDialog>(AdvanceSelectDialog::kCancelResult,
                                                        [](AdvanceSelectDialog* dialog) {
                                                            const ShownTexts texts(dialog);
                                                            for (const char* german : {"Bitte Modus wählen", "Einfach",
                                                                                       "Erweitert", "Abbrechen"}) {
                                                                EXPECT_TRUE(texts.Has(wxString::FromUTF8(german)))
                                                                    << german << " not among:\n"
                                                                    << texts.Listed();
                                                            }
                                                        }));
}

class GermanSimple : public InLanguage<SimpleProgramTest, kGerman> {
protected:
    SimulatedPlatform platform;
    usb_qvl::ScopedPlatform use_platform{platform};
};

TEST_F(GermanSimple, NoDeviceOutcomeAndSummary) {
    wxTEST_DIALOG(ClickButton(UsbButton()), ExpectDialogSeen<USBProgramDialog>(wxID_OK, [](USBProgramDialog* dialog) {
                      auto* status = FindNamed<wxStaticText>(dialog, "status_text");
                      ASSERT_NE(status, nullptr);
                      wxString shown = status->GetLabel();
                      shown.Replace("\n", " ");  // as wrapped
                      EXPECT_TRUE(shown.StartsWith(wxString::FromUTF8("Kein USB-Gerät gefunden.")))
                          << shown.utf8_string();
                  }));

    auto* summary = FindNamed<wxTextCtrl>(frame->GetProgramPanel(), "summary_text");
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(Editor()->GetProgramType(), kTimingProgram);
    const std::string shown = summary->GetValue().utf8_string();
    EXPECT_NE(shown,
              "Every day around the clock from 00:00: feeds for 30 seconds every 15 minutes. "
              "About 96 feeds and 48 minutes of feeding a day.");
    EXPECT_NE(shown.find("Fütterung"), std::string::npos) << shown;
}

// ---- English again ----

// After another language, the program's and the core's texts are English as written.
TEST(EnglishAgain, TextsAreEnglishAfterAnotherLanguage) {
    ASSERT_TRUE(UseLanguage(kPseudoLanguage));
    ASSERT_TRUE(UseLanguage("en"));
    EXPECT_EQ(Tr("Invalid feed every interval."), "Invalid feed every interval.");
    EXPECT_EQ(wxGetTranslation("Cancel"), "Cancel");

    std::unique_ptr<wxDialog> dialog = dialog_factories::ModeDialog(nullptr);
    const ShownTexts dialog_texts(dialog.get());
    for (const char* english : {"Please Select Mode", "Simple", "Advanced", "Cancel"})
        EXPECT_TRUE(dialog_texts.Has(english)) << english << " not among:\n" << dialog_texts.Listed();

    auto* frame = new MainFrame();
    wxMenuBar* menus = frame->GetMenuBar();
    const char* const titles[] = {"&File", "&Edit", "&Program", "&Help"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(menus->GetMenuLabel(i).utf8_string(), titles[i]);
    EXPECT_EQ(frame->GetTitle(), kProgramName);
    frame->Destroy();
    PumpFor(10);
}

}  // namespace
