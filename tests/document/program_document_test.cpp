// The document the window shows: its history of changes with their names, the depth it keeps,
// the saved mark that undo can reach again or that a new change loses, and what its observers
// hear.

#include "document/program_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every test here edits the feed-every field through this helper, so the observer log names its
// changes "Change Feed Every"; before is the text the field holds and after the text it will hold.
SimpleFieldChange EveryChange(const std::string& before, const std::string& after) {
    return SimpleFieldChange{SimpleField::kFeedEvery, before, after};
}

// Records what the document tells, one word each.
class RecordingObserver : public ProgramDocumentObserver {
public:
    void ProgramChanged(const ProgramChange& change, Step step) override {
        // Any step that is neither made nor undone is logged as "redone ". The trailing space
        // joins the word and the change's name into one entry, e.g. "undone Change Feed Every".
        const char* word = step == Step::kMade ? "made " : step == Step::kUndone ? "undone " : "redone ";
        heard.push_back(word + ChangeName(change));
    }
    // Each state notice is its own "state" entry, so a test can check that one follows each step,
    // and that MarkSaved sends one alone.
    void DocumentStateChanged() override { heard.push_back("state"); }
    std::vector<std::string> heard;
};

class ProgramDocumentTest : public testing::Test {
protected:
    void SetUp() override {
        // The observer is added only after Reset, so each test's log starts with that test's own
        // steps.
        document.Reset(Program(SimpleProgram{}), "/tmp/a.qvl");
        document.AddObserver(&observer);
    }
    // The observer is declared after the document, so it is destroyed first; removing it here
    // keeps the document from holding a pointer to it.
    void TearDown() override { document.RemoveObserver(&observer); }
    const std::string& Every() const { return document.GetProgram().GetSimple().texts.feed_every; }

    ProgramDocument document;
    RecordingObserver observer;
};

TEST_F(ProgramDocumentTest, UndoAndRedoWalkTheHistoryAndTheSavedMarkFollows) {
    EXPECT_FALSE(document.IsModified());
    ASSERT_TRUE(document.Make(EveryChange("00:15:00", "00:20:00")));
    ASSERT_TRUE(document.Make(SimpleTypeChange{kTimingProgram, kPauseProgram}));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ChangeName(*document.GetHistory().NextUndo()), "Change Program Type");
    EXPECT_EQ(document.GetHistory().NextRedo(), nullptr);

    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.Undo()) << "nothing is left to undo";
    EXPECT_EQ(Every(), "00:15:00");
    // Both changes undone brings the history back to where Reset put the saved mark, so the
    // program reads as unmodified again.
    EXPECT_FALSE(document.IsModified()) << "back at the state opened";
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Every(), "00:20:00");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ChangeName(*document.GetHistory().NextRedo()), "Change Program Type");

    // The mark moves to the current place in the history (one change made), and the path changes
    // with it; the log shows a lone "state" for this.
    document.MarkSaved("/tmp/b.qvl");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetPath(), "/tmp/b.qvl");
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.IsModified()) << "the file holds the change undone";
    ASSERT_TRUE(document.Redo());
    EXPECT_FALSE(document.IsModified());

    // Every Make, Undo and Redo logs its step and then "state"; the single "state" between the
    // redo and the next undo is the one from MarkSaved.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{
                                  "made Change Feed Every", "state", "made Change Program Type", "state",
                                  "undone Change Program Type", "state", "undone Change Feed Every", "state",
                                  "redone Change Feed Every", "state", "state",
                                  "undone Change Feed Every", "state", "redone Change Feed Every", "state"}));
}

TEST_F(ProgramDocumentTest, ANewChangeAfterUndoingPastTheSavedStateLosesIt) {
    document.Make(EveryChange("00:15:00", "00:20:00"));
    document.MarkSaved("/tmp/a.qvl");
    document.Undo();
    // The saved mark sits on the change undone above; this new change drops that change from the
    // redo side, and the mark goes with it.
    document.Make(EveryChange("00:15:00", "00:30:00"));
    EXPECT_FALSE(document.GetHistory().CanRedo()) << "the change undone is dropped";
    document.Undo();
    // The program text equals the state that was saved, but that state's place in the history no
    // longer exists, so the document stays modified.
    EXPECT_TRUE(document.IsModified()) << "the saved state cannot be reached any more";
    EXPECT_EQ(Every(), "00:15:00");
}

TEST_F(ProgramDocumentTest, AModifyToTheSameValuesIsNoChange) {
    const TN3Interval interval(0x02, "06:00:00", "07:00:00", "00:00:30", "00:15:00");
    document.Reset(Program(AdvancedProgram{{interval}}), "");
    // Identical before and after values make Make return false and record nothing in the history.
    EXPECT_FALSE(document.Make(IntervalChange{IntervalEdit::kModify, 0, interval, interval}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.GetHistory().CanUndo());
}

TEST(ProgramHistory, AFullHistoryDropsItsOldestChangeButNeverTheOneItStandsAt) {
    // With a depth of 3, four changes (15 to 16, 16 to 17, 17 to 18, 18 to 19) keep only the last
    // three, so undoing everything stops at 00:16:00.
    ProgramDocument document(3);
    document.Reset(Program(SimpleProgram{}), "");
    const char* texts[] = {"00:15:00", "00:16:00", "00:17:00", "00:18:00", "00:19:00"};
    for (int k = 0; k < 4; ++k) document.Make(EveryChange(texts[k], texts[k + 1]));
    EXPECT_EQ(document.GetHistory().Size(), 3u);
    while (document.Undo()) {}
    EXPECT_EQ(document.GetProgram().GetSimple().texts.feed_every, "00:16:00") << "the oldest change is gone";
    EXPECT_TRUE(document.IsModified()) << "the state opened was dropped with it";

    // Undone down to one change made, a new one drops those undone first: nothing made is lost.
    document.Redo();
    // One change is made and two are undone; the new change drops the two undone ones before it is
    // added, so the size is 2 and nothing needs to be cut for depth. Two undos then go 40 to 17
    // and 17 to 16.
    document.Make(EveryChange("00:17:00", "00:40:00"));
    EXPECT_EQ(document.GetHistory().Size(), 2u);
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.GetProgram().GetSimple().texts.feed_every, "00:16:00");
}

// A change the views make while an undo is being shown (a field committed as the focus moves)
// is made after it, and is itself in the history.
TEST_F(ProgramDocumentTest, AChangeMadeWhileAnUndoIsShownIsMadeAfterIt) {
    class CommittingObserver : public ProgramDocumentObserver {
    public:
        explicit CommittingObserver(ProgramDocument& document) : document(document) {}
        void ProgramChanged(const ProgramChange&, Step step) override {
            // This calls Make from inside the undo's own notice, the way a view commits a field
            // while an undo is being shown.
            if (step == Step::kUndone) document.Make(SimpleFieldChange{SimpleField::kPause, "00:15:00", "00:05:00"});
        }
        void DocumentStateChanged() override {}
        ProgramDocument& document;
    } committing(document);
    document.Make(EveryChange("00:15:00", "00:20:00"));
    document.AddObserver(&committing);
    document.Undo();
    document.RemoveObserver(&committing);
    EXPECT_EQ(Every(), "00:15:00");
    EXPECT_EQ(document.GetProgram().GetSimple().texts.pause, "00:05:00");
    ASSERT_NE(document.GetHistory().NextUndo(), nullptr);
    EXPECT_EQ(ChangeName(*document.GetHistory().NextUndo()), "Change Pause Duration");
    // The change made during the undo dropped the undone feed-every change from the redo side, so
    // nothing is left to redo.
    EXPECT_FALSE(document.GetHistory().CanRedo());
}

}  // namespace
