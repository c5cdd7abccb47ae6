// The undo store of the visualisation editor: the ten kept states, the
// choice of a state with its redo entry, and the redo question.

#include "project/visu/undo_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "project/visu/visu_hooks.h"
#include "project/visu/visu_set_support.h"

namespace valdoran {
namespace {

using namespace testing_support;

class UndoStoreTest : public ::testing::Test {
  protected:
    // The message service and the recorded boxes are shared by the whole process, so both are
    // cleaned before and after each test; otherwise a box from one test would be counted in the
    // next.
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        // The hook set by ScriptDialog holds a pointer to this fixture, so it has to go before the
        // fixture is destroyed.
        ResetVisuHooks();
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    // States "S1".."Sn" of group 1, state k marked k.
    void StoreStates(int n, int group = 1) {
        // The -1 leaves the element count in the head of the copy as it was. The mark k and the
        // title "Sk" belong together, which lets a test tell whether title and contents moved as a
        // pair.
        for (int k = 1; k <= n; ++k)
            store.StoreUndoState(group, -1, *MarkedSet(static_cast<std::uint8_t>(k)),
                                 "S" + std::to_string(k));
    }
    // The dialog answers `answer` and remembers what it was shown.
    void ScriptDialog(int answer) {
        // A later call replaces the earlier answer, while the dialog counter keeps adding up
        // within a test. The answer is a position counted from 1, and 0 means cancelled.
        ChooseListEntryHook = [this, answer](TWindowRef, const std::string& caption,
                                             const std::string& prompt,
                                             const std::vector<std::string>& entries, int pre) {
            ++dialogs;
            shownCaption = caption + "|" + prompt;
            shownEntries = entries;
            preselected = pre;
            return answer;
        };
    }
    // Lists the texts in the order the boxes appeared since the last Clear, so a comparison also
    // catches a box too many.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : HeadlessBoxes().shown) t.push_back(b.text);
        return t;
    }

    UndoStore store;
    int dialogs = 0;
    std::string shownCaption;
    std::vector<std::string> shownEntries;
    int preselected = 0;
};

// After eleven stores S1 is gone and the rest have moved down by one: position 1 holds S2 and
// position 10 holds S11. Title and contents are checked separately because both have to shift
// together.
TEST_F(UndoStoreTest, TheEleventhStateDropsTheOldest) {
    StoreStates(11);
    EXPECT_EQ(store.Count(), 10);
    EXPECT_EQ(store.Position(), 10);
    for (int p = 1; p <= 10; ++p) {
        EXPECT_EQ(store.Title(p), "S" + std::to_string(p + 1));
        EXPECT_EQ(MarkOf(store.State(p)), p + 1);
    }
}

// The store serves one group at a time. Storing for group 2 throws away the three states of group
// 1, so the count restarts at 1.
TEST_F(UndoStoreTest, AnotherGroupStartsAfreshAndNamesAnUntitledFirstState) {
    StoreStates(3, 1);
    store.StoreUndoState(2, -1, *MarkedSet(9), "");
    EXPECT_EQ(store.OwnerGroup(), 2);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Title(1), "Anfangszustand");
    EXPECT_EQ(MarkOf(store.State(1)), 9);
    store.StoreUndoState(2, -1, *MarkedSet(10), "");
    EXPECT_EQ(store.Title(2), "");  // only a first state is named
    // After Forget the next state is a first one again although the group is the same, hence a
    // count of 1 and not 3.
    store.Forget();
    store.StoreUndoState(2, -1, *MarkedSet(11), "Start");
    EXPECT_EQ(store.Count(), 1);
}

TEST_F(UndoStoreTest, TitlesAreCutTo80Characters) {
    store.StoreUndoState(1, -1, *MarkedSet(1), std::string(100, 'x'));
    EXPECT_EQ(store.Title(1), std::string(80, 'x'));
}

// Only a positive element count clears control links, and only in elements up to that count: with
// 2, element 2 is cleared and element 3 keeps its 0xAA. A count of 0 still goes into the head,
// whereas -1 leaves the head at 7.
TEST_F(UndoStoreTest, TheCopyLosesItsControlLinksAndTakesTheElementCount) {
    struct Case {
        int count;
        std::uint16_t head;               // head count of the copy
        std::uint8_t element2, element3;  // a control-link byte of elements 2 and 3
    };
    const Case cases[] = {{-1, 7, 0xAA, 0xAA}, {0, 0, 0xAA, 0xAA}, {2, 2, 0, 0xAA}};
    for (const Case& c : cases) {
        auto set = MarkedSet(1, 7);
        for (std::size_t r = 1; r <= 3; ++r) {
            FillRecordBytes(*set, r, 14, 20, 0xAA);    // control index and window control
            FillRecordBytes(*set, r, 282, 294, 0xAA);  // bitmap and font objects
            // These two bytes directly follow the cleared range 14 to 19, so a range one byte too
            // long would destroy the 0x55.
            FillRecordBytes(*set, r, 20, 22, 0x55);    // a stored value beside them
        }
        UndoStore s;
        s.StoreUndoState(1, c.count, *set, "t");
        const VisuDatensatzSlot& copy = s.State(1);
        EXPECT_EQ(HeadCountOf(copy), c.head) << c.count;
        // The first and last byte of each cleared range, which catches a range that starts late or
        // ends early.
        for (std::size_t at : {14, 19, 282, 293}) {
            EXPECT_EQ(copy[2 * kRecordSize + at], c.element2) << c.count << " " << at;
            EXPECT_EQ(copy[3 * kRecordSize + at], c.element3) << c.count << " " << at;
        }
        EXPECT_EQ(copy[2 * kRecordSize + 20], 0x55);
        EXPECT_EQ(HeadCountOf(*set), 7);  // the original is untouched
    }
}

// The first refusal comes from having a single state, the second from asking for a group that does
// not own the store. Both show the message box and neither opens the dialog.
TEST_F(UndoStoreTest, UndoNeedsTwoStatesOfTheGroup) {
    ScriptDialog(1);
    StoreStates(1);
    EXPECT_FALSE(store.ChooseUndoState(nullptr, 1));
    // Same group as before, so these are added to the first state and the store now holds four;
    // the refusal that follows is due to the group alone.
    StoreStates(3);
    EXPECT_FALSE(store.ChooseUndoState(nullptr, 2));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Rückgängig nicht möglich"_cp,
                                                 "Rückgängig nicht möglich"_cp}));
}

// The redo question comes up only when the choice lies after the current position and before the
// last state. Saying yes appends a copy of the chosen state and moves there: from 2 to 3 of 4, the
// copy of S3 becomes state 5. Saying no still moves to the chosen state and still returns true.
TEST_F(UndoStoreTest, ChoosingAStateAndTheRedoEntry) {
    struct Case {
        int position;  // before the dialog
        int chosen;    // 0: cancelled
        bool yes;      // the answer to the redo question, when asked
        bool result;
        bool asked;
        int count, newPosition;
    };
    // Choosing the current state and cancelling both return false and leave position and count
    // alone.
    const Case cases[] = {
        {4, 2, true, true, false, 4, 2},   // back: no question
        {2, 3, true, true, true, 5, 5},    // forward, not the last: redo entry
        {2, 3, false, true, true, 4, 3},   // declined
        {2, 4, true, true, false, 4, 4},   // forward to the last: no question
        {3, 3, true, false, false, 4, 3},  // the same state
        {3, 0, true, false, false, 4, 3},  // cancelled
    };
    for (const Case& c : cases) {
        // A new store for each case, since an accepted redo entry would leave five states for the
        // next one.
        UndoStore s;
        for (int k = 1; k <= 4; ++k)
            s.StoreUndoState(1, -1, *MarkedSet(static_cast<std::uint8_t>(k)),
                             "S" + std::to_string(k));
        s.SetPosition(c.position);
        ScriptDialog(c.chosen);
        HeadlessBoxes().Clear();
        // Set after Clear and queued even for cases without a question; the number of boxes shown
        // then tells whether it was asked.
        HeadlessBoxes().answers = {c.yes};
        EXPECT_EQ(s.ChooseUndoState(nullptr, 1), c.result) << c.position << "->" << c.chosen;
        EXPECT_EQ(HeadlessBoxes().shown.size(), c.asked ? 1u : 0u)
            << c.position << "->" << c.chosen;
        EXPECT_EQ(s.Count(), c.count);
        EXPECT_EQ(s.Position(), c.newPosition);
        if (c.count == 5) {
            EXPECT_EQ(s.Title(5), "Redo S3");
            EXPECT_EQ(MarkOf(s.State(5)), 3);
            EXPECT_EQ(Texts(), std::vector<std::string>{"Redo-Eintrag erzeugen?"});
        }
    }
}

// The mark is added to the title only in the list shown. The preselected entry is the position
// itself, counted from 1 like the answer.
TEST_F(UndoStoreTest, TheDialogListsTheTitlesWithTheCurrentOneMarked) {
    StoreStates(3);
    store.SetPosition(2);
    ScriptDialog(0);
    store.ChooseUndoState(nullptr, 1);
    EXPECT_EQ(shownCaption, "Zustand wählen|Zustand nach"_cp);
    EXPECT_EQ(shownEntries, (std::vector<std::string>{"S1", "S2(Aktuell)", "S3"}));
    EXPECT_EQ(preselected, 2);
}

// Adding to a full store drops S1 and moves S5 from position 5 to 4, so position 5 would then hold
// S6. The mark 5 in the last state proves that the chosen state was copied before the shift.
TEST_F(UndoStoreTest, ARedoEntryInAFullStoreCopiesTheChosenStateBeforeTheOldestGoes) {
    StoreStates(10);
    store.SetPosition(3);
    ScriptDialog(5);
    HeadlessBoxes().answers = {true};
    EXPECT_TRUE(store.ChooseUndoState(nullptr, 1));
    EXPECT_EQ(store.Count(), 10);
    EXPECT_EQ(store.Position(), 10);
    EXPECT_EQ(store.Title(10), "Redo S5");
    EXPECT_EQ(MarkOf(store.State(10)), 5);
    EXPECT_EQ(MarkOf(store.State(1)), 2);
}

// The text gives the states left after the target, the total and the target's title: from position
// 2 of 4 the target is 3, which leaves 4 - 3 = 1, hence "Redo 1/4:S3". At the last position, or
// for a group that does not own the store, there is nothing to offer.
TEST_F(UndoStoreTest, RedoIsOfferedForTheStateAfterTheCurrentOne) {
    struct Case {
        int group, position;
        bool possible;
        std::string text;
    };
    const Case cases[] = {
        {1, 2, true, "Redo 1/4:S3"},
        {1, 3, true, "Redo 0/4:S4"},
        {1, 4, false, "Redo nicht möglich"_cp},
        {2, 2, false, "Redo nicht möglich"_cp},
    };
    for (const Case& c : cases) {
        UndoStore s;
        for (int k = 1; k <= 4; ++k)
            s.StoreUndoState(1, -1, *MarkedSet(static_cast<std::uint8_t>(k)),
                             "S" + std::to_string(k));
        s.SetPosition(c.position);
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {true};
        EXPECT_EQ(s.ConfirmRedo(c.group), c.possible) << c.text;
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
        if (c.possible) {
            // ConfirmRedo only names the target; bringing the state back is a separate step that
            // reads RedoTarget.
            EXPECT_EQ(s.RedoTarget(), c.position + 1);
        }
    }
    EXPECT_FALSE(UndoStore().ConfirmRedo(0));  // an empty store
}

}  // namespace
}  // namespace valdoran
