// The data-set commands and undo and redo on whole 130720-byte data sets:
// every switch, save as and delete keeps the sets byte for byte, every
// copy command is undone and redone exactly, and undo and redo walk back
// and forth over 20 changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/files/project_files.h"
#include "project/model/model.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_hooks.h"
#include "project/visu/visu_props.h"
#include "visu/editing/visu_copies.h"
#include "visu/editing/visu_dataset_commands.h"
#include "visu/editing/move_resize.h"

namespace valdoran {
namespace {

// Runs the data-set commands and the undo store on a model in memory and compares whole sets, so a
// single wrong byte fails a test. The model holds the sets and their counts, ds keeps the current
// set of a group, and undo keeps the saved states that UndoVisuState and RedoVisuState bring back.
// Operator input comes from the hooks in h, from number and from the queued message-box answers,
// which have to be in place before the command runs. Undo needs an earlier state to go back to, so
// the tests save a start state before they make changes.
static_assert(sizeof(VisuDatensatzSlot) == 130720);

// Set s has 2s + 1 elements and the seed 40s: 3, 5 and 7 elements with seeds 40, 80 and 120. No
// two sets are alike, so a mix-up cannot pass the comparisons.
class VisuDatasetCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        ResetVisuHooks();
        VisuEditGlobals() = TVisuEditGlobals{};
        m.param.visuDatensaetze = 3;
        for (int s = 1; s <= 3; ++s) Fill(s, 2 * s + 1, static_cast<std::uint8_t>(s * 40));
        // Selected only after filling, so that the head saved here is the finished one.
        ds.SelectDatensatzAndSaveHeader(1, 1);
        // Plays the number dialog: a number outside lo to hi acts like a cancelled dialog and
        // leaves value untouched.
        h.askNumber = [this](const std::string& caption, const std::string&, int lo, int hi, int& value) {
            captions.push_back(caption);
            if (number < lo || number > hi) return false;
            value = number;
            return true;
        };
        // Logs the question but leaves the answer to the real AskYesNoDestructive, so
        // ConfirmationsOn and the queued answers take effect.
        h.askDestructive = [this](const std::string& text) {
            questions.push_back(text);
            return AskYesNoDestructive(text);
        };
        // Undo and redo go through the store's own dialogs; only what lies beneath them is
        // replaced.
        h.chooseUndo = [this](int group) { return undo.ChooseUndoState(nullptr, group); };
        h.confirmRedo = [this](int group) { return undo.ConfirmRedo(group); };
        // Both hooks append to one string, so a test can check the order as well as the calls:
        // "close1 open1 ".
        h.closeDisplay = [this](int g) { display += "close" + std::to_string(g) + " "; };
        h.openDisplay = [this](int g) { display += "open" + std::to_string(g) + " "; };
        // The undo chooser takes the state before the current one.
        ChooseListEntryHook = [](TWindowRef, const std::string&, const std::string&, const std::vector<std::string>&,
                                 int preselected) { return preselected - 1; };
    }
    void TearDown() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        ResetVisuHooks();
    }
    // Set s with n rectangles whose names and positions carry the seed.
    void Fill(int s, int n, std::uint8_t seed) {
        VisuDatensatzSlot& set = (*m.visu.sets)[static_cast<std::size_t>(s - 1)];
        set.fill(0);
        for (int i = 1; i <= n; ++i) {
            auto rec = VisuRecord(set, static_cast<std::size_t>(i));
            rec[0] = 11;
            SetVisuObjectOwnName(rec, "R" + std::to_string(seed) + "_" + std::to_string(i));
            SetPropValue(rec, kPropX, seed + i);
            SetPropValue(rec, kPropY, i);
            // Gives the bytes 100 to 249 a pattern that depends on set, element and offset, so
            // shifted or swapped records show up. The cast keeps the low eight bits: 120 + 200 + 1
            // = 321 becomes 65.
            for (std::size_t b = 100; b < 250; ++b) rec[b] = static_cast<std::uint8_t>(seed + b + i);
        }
        // The count is held twice, in the head record and in the model's counts below, and the two
        // have to agree.
        SetVisuHeadCount(VisuRecord(set, 0), static_cast<std::uint16_t>(n));
        SetPropValue(VisuRecord(set, 0), 8, seed % 16);
        m.visu.counts[static_cast<std::size_t>(s - 1)] = static_cast<std::uint16_t>(n);
    }
    VisuDatensatzSlot& Slot(int s) { return (*m.visu.sets)[static_cast<std::size_t>(s - 1)]; }
    // Returns by value, a snapshot that later commands cannot alter; Slot and Current return
    // references to live data.
    VisuDatensatzSlot Copy(int s) { return Slot(s); }
    const VisuDatensatzSlot& Current() { return *ds.Current(1); }

    ProjectModel m;
    UndoStore undo;
    VisuDatasets ds{m, undo};
    TVisuDatasetHooks h;
    TVisuDatasetWindow w;
    int number = 1;
    std::vector<std::string> captions, questions;
    std::string display;
};

TEST_F(VisuDatasetCommandsTest, SwitchSaveAsAndDeleteKeepEverySetByteForByte) {
    const auto a = Copy(1), b = Copy(2), c = Copy(3);
    // Number 0 with a step moves relative to the current set; any other number used here names the
    // set directly.
    ASSERT_TRUE(GotoVisuDatensatz(ds, h, w, 0, +1));
    EXPECT_EQ(ds.CurrentNr(1), 2);
    EXPECT_EQ(Current(), b);
    EXPECT_EQ(Slot(1), a);
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_EQ(undo.Title(1), "Start");
    ASSERT_TRUE(GotoVisuDatensatz(ds, h, w, 3));
    // From the last set a further step is refused with a message, as is a step back from the
    // first; neither wraps round.
    EXPECT_FALSE(GotoVisuDatensatz(ds, h, w, 0, +1));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "letzter Datensatz");
    ASSERT_TRUE(GotoVisuDatensatz(ds, h, w, 1));
    EXPECT_FALSE(GotoVisuDatensatz(ds, h, w, 0, -1));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Kein vorheriger Datensatz");
    EXPECT_EQ(Slot(1), a);
    EXPECT_EQ(Slot(2), b);
    EXPECT_EQ(Slot(3), c);
    EXPECT_TRUE(display.empty());  // the list window has no display

    // Save as onto the current number does nothing and marks nothing.
    m.changeFlags.flags.fill(0);
    number = 1;
    EXPECT_FALSE(SaveVisuDatensatzAs(m, ds, h, w));
    EXPECT_FALSE(ds.IsVisuGroupModified(1));
    // Onto an occupied set: asked; no keeps it.
    number = 3;
    HeadlessBoxes().answers = {false};
    EXPECT_FALSE(SaveVisuDatensatzAs(m, ds, h, w));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Datensatz 3 ist nicht leer. Überschreiben?"_cp);
    EXPECT_EQ(Slot(3), c);
    EXPECT_EQ(ds.CurrentNr(1), 1);
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(SaveVisuDatensatzAs(m, ds, h, w));
    EXPECT_EQ(ds.CurrentNr(1), 3);
    // Set 3 becomes a copy of set 1 and the current one, while set 1 keeps its content.
    EXPECT_EQ(Slot(3), a);
    EXPECT_EQ(Slot(1), a);
    EXPECT_EQ(captions.back(), "Visualisierungsdatenatz speichern als");

    // Delete asks; unattended it is answered no.
    ConfirmationsOn = 0;
    EXPECT_FALSE(DeleteVisuDatensatz(m, ds, h, w));
    EXPECT_EQ(ds.GetVisuDatensatzCount(1), 3);
    ConfirmationsOn = 1;
    // Deleting set 3 of 3 makes set 2 current.
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(DeleteVisuDatensatz(m, ds, h, w));
    EXPECT_EQ(ds.GetVisuDatensatzCount(1), 2);
    EXPECT_EQ(ds.CurrentNr(1), 2);
    EXPECT_EQ(Current(), b);
    // Deleting set 1 of 2 keeps number 1 current, now the former set 2.
    ASSERT_TRUE(GotoVisuDatensatz(ds, h, w, 1));
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(DeleteVisuDatensatz(m, ds, h, w));
    EXPECT_EQ(ds.GetVisuDatensatzCount(1), 1);
    EXPECT_EQ(ds.CurrentNr(1), 1);
    EXPECT_EQ(Current(), b);
    // The last set is never deleted.
    HeadlessBoxes().answers = {true};
    // Yes is already queued, so the refusal does not come from the question.
    EXPECT_FALSE(DeleteVisuDatensatz(m, ds, h, w));
}

TEST_F(VisuDatasetCommandsTest, NewAndLoadAndTheLimitOfTen) {
    const auto a = Copy(1);
    // With this set, a switch closes and reopens the display; without it, the switches in the test
    // above left it alone.
    w.displayView = true;
    ASSERT_TRUE(NewVisuDatensatz(ds, h, w));
    // The new set is appended as number 4 and becomes current, empty, without touching set 1.
    EXPECT_EQ(ds.GetVisuDatensatzCount(1), 4);
    EXPECT_EQ(ds.CurrentNr(1), 4);
    EXPECT_EQ(ds.ElementCount(1), 0);
    EXPECT_TRUE(IsVisuDatensatzEmpty(m, 1, 4));
    EXPECT_EQ(Slot(1), a);
    EXPECT_EQ(display, "close1 open1 ");
    // Six more sets bring the count from 4 to the limit of 10.
    for (int k = 5; k <= 10; ++k) ASSERT_TRUE(NewVisuDatensatz(ds, h, w));
    EXPECT_FALSE(NewVisuDatensatz(ds, h, w));
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Kein weiterer Datensatz möglich"_cp);
    EXPECT_EQ(ds.GetVisuDatensatzCount(1), 10);
    // Load: the display is not rebuilt.
    display.clear();
    number = 1;
    ASSERT_TRUE(LoadVisuDatensatz(ds, h, w));
    EXPECT_EQ(Current(), a);
    EXPECT_TRUE(display.empty());
    EXPECT_EQ(captions.back(), "Visualisierungsdatensatz laden");
}

TEST_F(VisuDatasetCommandsTest, EveryCopyCommandIsUndoneAndRedoneExactly) {
    // The element list of set 1: a 2D rectangle and a 3D body.
    TVisuEditState state;
    state.shown = {1, 2, 3};
    state.current = 1;
    // Makes record 2 a 3D body, so one set has a source for both the 2D and the 3D commands.
    VisuRecord(Slot(1), 2)[0] = 31;
    // Must follow the change of kind: the first undo returns to this state, and one saved earlier
    // would bring the rectangle back.
    ds.SaveVisuStartState(1);
    TVisuCopyHooks copy;
    // Only the question about the array order is answered yes; names and links are not continued.
    copy.ask = [](const std::string& text) { return text == "Zeilen zuerst?"; };
    // These hooks set only some fields; the others keep the defaults of their structures.
    copy.askCopy = [](int, int, TVisuCopyParams& p) {
        p.count = 3;
        p.dx = TReal6::From(4);
        return true;
    };
    copy.askArray = [](TVisuArrayParams& p) {
        p.rows = 2;
        p.columns = 3;
        p.dy = TReal6::From(5);
        return true;
    };
    copy.askRotated = [](TVisuRotatedParams& p) {
        p.count = 4;
        return true;
    };
    copy.ask3DArray = [](TVisu3DArrayParams& p) {
        p.nx = 2;
        p.nz = 2;
        p.dz = TReal6::From(3);
        return true;
    };
    copy.askCircle = [](TVisu3DCircleParams& p) {
        p.perCircle = 6;
        return true;
    };
    TVisuEditHooks edit;
    struct Step {
        const char* title;
        std::function<bool()> run;
    };
    // The steps build on each other, since each starts from the result the previous one left after
    // its redo. The title serves only to label failures.
    const std::vector<Step> steps = {
        {"Neukopie mehrfach", [&] { return CopyVisuElementMulti(ds, state, copy, edit, 1); }},
        {"Neukopie Array", [&] { return CopyVisuElementArray(ds, state, copy, edit, 1); }},
        {"Neukopie mehrfach Drehung",
         [&] {
             // The commands without an element number work on state.current: record 1 here, the 3D
             // body in record 2 for the grid. The circle step sets nothing and relies on the
             // current element still being a 3D one.
             state.current = 1;
             return IsVisuTurnableKind(11) ? CopyVisuObjectRotatedCmd(ds, state, copy, edit)
                                           : CopyVisuElementMulti(ds, state, copy, edit, 1);
         }},
        {"Neukopie 3D-Array",
         [&] {
             state.current = 2;
             return CopyVisuObject3DArray(ds, state, copy, edit);
         }},
        {"Neukopie 3D-Kreis", [&] { return CopyVisuObject3DCircle(ds, state, copy, edit); }},
    };
    for (const Step& step : steps) {
        const auto before = Current();
        const std::uint16_t countBefore = ds.ElementCount(1);
        ASSERT_TRUE(step.run()) << step.title;
        const auto after = Current();
        const std::uint16_t countAfter = ds.ElementCount(1);
        // Without a real change, the comparison after undo would pass without proving anything.
        ASSERT_NE(after, before) << step.title;
        ASSERT_TRUE(UndoVisuState(ds, undo, h, w)) << step.title;
        EXPECT_EQ(Current(), before) << step.title;
        EXPECT_EQ(ds.ElementCount(1), countBefore) << step.title;
        // Redo asks for confirmation, so a yes is queued each time; undo takes its choice from the
        // list hook instead.
        HeadlessBoxes().answers = {true};
        ASSERT_TRUE(RedoVisuState(ds, undo, h, w)) << step.title;
        EXPECT_EQ(Current(), after) << step.title;
        EXPECT_EQ(ds.ElementCount(1), countAfter) << step.title;
    }
    EXPECT_EQ(Slot(2), Copy(2));
}

TEST_F(VisuDatasetCommandsTest, UndoAndRedoWalkOverTwentyChanges) {
    ds.SaveVisuStartState(1);
    std::vector<VisuDatensatzSlot> after;
    // after[0] is the start state, so after[c] is the set as it stood after change c.
    after.push_back(Current());
    for (int change = 1; change <= 20; ++change) {
        // Goes round the three elements: change 1 alters record 2, change 2 record 3, change 3
        // record 1. A property and a raw byte are both changed, so each state is unique.
        auto rec = VisuRecord(*ds.Current(1), 1 + change % 3);
        SetPropValue(rec, kPropX, 100 + change);
        rec[200] = static_cast<std::uint8_t>(change);
        ds.SaveUndoState(1, true, "Ändern "_cp + std::to_string(change));
        after.push_back(Current());
    }
    // The store keeps the newest ten: the states after changes 11..20.
    ASSERT_EQ(undo.Count(), UndoStore::kMaxStates);
    ASSERT_EQ(undo.Position(), 10);
    EXPECT_EQ(undo.Title(1), "Ändern 11"_cp);
    // The second round shows that walking neither drops nor reorders states.
    for (int back = 0; back < 2; ++back) {
        // Position p holds the state after change 10 + p, so p = 9 is compared with after[19] and
        // p = 1 with after[11].
        for (int p = 9; p >= 1; --p) {
            ASSERT_TRUE(UndoVisuState(ds, undo, h, w)) << p;
            EXPECT_EQ(undo.Position(), p);
            EXPECT_EQ(Current(), after[static_cast<std::size_t>(10 + p)]) << p;
        }
        HeadlessBoxes().Clear();
        EXPECT_FALSE(UndoVisuState(ds, undo, h, w));  // nothing before the first
        for (int p = 2; p <= 10; ++p) {
            HeadlessBoxes().answers = {true};
            ASSERT_TRUE(RedoVisuState(ds, undo, h, w)) << p;
            EXPECT_EQ(undo.Position(), p);
            EXPECT_EQ(Current(), after[static_cast<std::size_t>(10 + p)]) << p;
        }
        EXPECT_FALSE(RedoVisuState(ds, undo, h, w));
        EXPECT_EQ(HeadlessBoxes().shown.back().text, "Redo nicht möglich"_cp);
        // A refused redo leaves the number of states as it was.
        EXPECT_EQ(undo.Count(), UndoStore::kMaxStates);
    }
    // The head of a restored state goes back with the set when it is left.
    ASSERT_TRUE(UndoVisuState(ds, undo, h, w));
    const auto restored = Current();
    ASSERT_TRUE(GotoVisuDatensatz(ds, h, w, 2));
    EXPECT_EQ(Slot(1), restored);
}

// The editor drags a grip on the work copy of the element in record 0; the
// undo states keep the set's head there, so undo, redo and the written
// file keep name, kind, background, colours, grid and panel window.
TEST_F(VisuDatasetCommandsTest, AGripDragUndoneAndRedoneKeepsTheHead) {
    namespace fs = std::filesystem;
    // SetUp gives only group 1 its number of data sets; group 2 is used here as well.
    m.param.bedienfeldDatensaetze = 1;
    for (const int group : {1, 2}) {
        SCOPED_TRACE(group);
        VisuGroup& g = group == 1 ? m.visu : m.bedfeld;
        VisuDatensatzSlot& set = (*g.sets)[0];
        set.fill(0);
        for (std::size_t e = 1; e <= 3; ++e) {
            auto rec = VisuRecord(set, e);
            rec[0] = 11;
            SetVisuObjectOwnName(rec, "E" + std::to_string(e));
            SetPropValue(rec, kPropX, 10 * e);
            SetPropValue(rec, kPropY, 5 * e);
            SetPropValue(rec, 6, 8);
            SetPropValue(rec, 7, 4);
        }
        g.counts[0] = 3;
        // A head whose every byte differs from the elements'.
        auto head = VisuRecord(set, 0);
        for (std::size_t b = 0; b < head.size(); ++b) head[b] = static_cast<std::uint8_t>(b * 7 + group);
        // The byte pattern has also filled the link and count fields, so links are cleared and the
        // true count is written after it. The copy in original is taken last and includes both.
        ClearVisuPropLinks(head);
        SetVisuHeadCount(head, 3);
        if (group == 2) SetVisuHeadRect(head, {10, 20, 60, 90});
        VisibobjektBytes original{};
        std::copy(head.begin(), head.end(), original.begin());

        w.group = group;
        // Saves the head while record 0 still holds it; the drag below puts an element there.
        ds.SelectDatensatzAndSaveHeader(group, 1);
        ds.SaveVisuStartState(group);
        // The drag of element 2 by its middle: 5 right, 3 down.
        auto element = VisuRecord(*ds.Current(group), 2);
        // From here on record 0 is the work copy of element 2 and no longer the head, just as
        // during a drag in the editor.
        std::copy(element.begin(), element.end(), VisuRecord(*ds.Current(group), 0).begin());
        bool changed = false;
        // Moves element 2 from 20, 10 to 25, 13.
        MoveVisuObjectByPercent(ds, group, 0, 2, 5, 3, 0, kHandleMove, changed);
        ASSERT_TRUE(changed);
        ds.SaveUndoState(group, true, "E2 bewegt");
        // Looks the record up anew on each call, so it always reads the current set, also after
        // undo and redo.
        const auto position = [&] {
            auto e = VisuRecord(*ds.Current(group), 2);
            return std::pair{GetPropValue(e, kPropX), GetPropValue(e, kPropY)};
        };
        const auto headNow = [&] {
            auto r = VisuRecord(*ds.Current(group), 0);
            VisibobjektBytes bytes{};
            std::copy(r.begin(), r.end(), bytes.begin());
            return bytes;
        };
        EXPECT_EQ(position(), (std::pair<Extended, Extended>{25, 13}));

        ASSERT_TRUE(UndoVisuState(ds, undo, h, w));
        EXPECT_EQ(position(), (std::pair<Extended, Extended>{20, 10}));
        // The undo has to replace the work copy in record 0 with the head, and the separately
        // saved head must agree with it.
        EXPECT_EQ(headNow(), original);
        EXPECT_EQ(ds.SavedHead(group), original);
        // Only group 2 was given a rectangle in its head, and ds.panelRect has to correspond to it
        // after the undo.
        if (group == 2) EXPECT_EQ(ds.panelRect, (TPanelRect{102, 154, 614, 691}));
        HeadlessBoxes().answers = {true};
        ASSERT_TRUE(RedoVisuState(ds, undo, h, w));
        EXPECT_EQ(position(), (std::pair<Extended, Extended>{25, 13}));
        EXPECT_EQ(headNow(), original);
        EXPECT_EQ(ds.SavedHead(group), original);

        // Written as the project writes it, and read back.
        const fs::path file = fs::temp_directory_path() / ("grip_undo_head.VS" + std::to_string(group));
        // Record 0 is written to the file as the head, so the head is put in place before writing.
        ds.ReloadVisuHeader(group);
        ASSERT_TRUE(WriteVisuGroupFile(file.string(), g, 1));
        VisuGroup read;
        // The sets are allocated here, before the reader fills them.
        read.sets = std::make_unique<std::array<VisuDatensatzSlot, kVisuDatensaetze>>();
        std::size_t sets = 0;
        ASSERT_TRUE(ReadVisuGroupFile(file.string(), read, sets));
        // Removed before the content is checked, so a failed check below leaves no file behind.
        fs::remove(file);
        ASSERT_EQ(sets, 1u);
        ASSERT_EQ(read.counts[0], 3);
        auto readHead = VisuRecord((*read.sets)[0], 0);
        EXPECT_TRUE(std::equal(readHead.begin(), readHead.end(), original.begin()));
        auto readElement = VisuRecord((*read.sets)[0], 2);
        EXPECT_EQ(GetPropValue(readElement, kPropX), 25);
        EXPECT_EQ(GetPropValue(readElement, kPropY), 13);
    }
}

TEST_F(VisuDatasetCommandsTest, DataSetCodesAndMenus) {
    EXPECT_EQ(VisuDatasetGroupOfMenu(134), 2);
    EXPECT_EQ(VisuDatasetGroupOfMenu(135), 2);
    EXPECT_EQ(VisuDatasetGroupOfMenu(124), 1);
    // A window whose menu shows the display is rebuilt around the switch.
    w.menuNumber = 124;
    ASSERT_TRUE(GotoVisuDatensatz(ds, h, w, 3));
    EXPECT_EQ(display, "close1 open1 ");
}

}  // namespace
}  // namespace valdoran
