// The element commands on a data set: the limit of 171 elements for new,
// copied and inserted elements, cancel and failure giving the slot back,
// the moves with their renumbering, deletion of used definitions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/editing/visu_element_commands.h"

namespace valdoran {
namespace {

// Runs the element commands on data set 1 of a small model and checks the outcome in the raw
// record bytes, the element count, the undo titles and the message boxes. The hooks stand in for
// the dialogs and answer from members such as nextKind and dialogAnswer, which a test sets before
// it calls a command. Message boxes and edit globals live outside the fixture, so SetUp clears
// them before a test runs.
class VisuElementCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        m.param.visuDatensaetze = 1;
        m.visu.counts[0] = 0;
        (*m.visu.sets)[0].fill(0);
        ds.SelectDatensatz(1, 1);
        VisuEditGlobals() = TVisuEditGlobals{};
        hooks.chooseKind = [this](int& kind, int& definition) {
            kind = nextKind;
            definition = nextDefinition;
            return true;
        };
        // The kind comes in as the one on offer and goes out as the one chosen, through the same
        // reference. It has to be recorded before it is overwritten, or the test would see its own
        // answer.
        hooks.chooseDefinitionKind = [this](int& kind) {
            offeredDefinitionKind = kind;
            kind = nextKind;
            return definitionChosen;
        };
        hooks.editElement = [this](int) { return dialogAnswer; };
        hooks.confirm = [](const std::string&) { return true; };
        hooks.log = [this](const std::string& line) { logged.push_back(line); };
    }
    void TearDown() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    // n rectangles named by their number.
    void Fill(int n) {
        for (int i = 1; i <= n; ++i) {
            auto rec = VisuRecord(Set(), i);
            rec[0] = 11;
            rec[32] = 1;
            // Byte 33 travels with the record, so the move and copy tests read it to tell which
            // rectangle now sits in a slot. One byte is enough up to 255; the largest fill here is
            // 170.
            rec[33] = static_cast<std::uint8_t>(i);
            w.shown.push_back(i);
        }
        ds.SetElementCount(1, static_cast<std::uint16_t>(n));
    }
    VisuDatensatzSlot& Set() { return *ds.Current(1); }
    std::string LastBox() const {
        return HeadlessBoxes().shown.empty() ? std::string() : HeadlessBoxes().shown.back().text;
    }

    ProjectModel m;
    UndoStore undo;
    VisuDatasets ds{m, undo};
    TVisuEditState w;
    TVisuEditHooks hooks;
    int nextKind = 17;
    int nextDefinition = 0;
    bool definitionChosen = true;
    int offeredDefinitionKind = -1;
    bool dialogAnswer = true;
    std::vector<std::string> logged;
};

TEST_F(VisuElementCommandsTest, NewElementGetsDefaultsNameAndUndo) {
    ASSERT_TRUE(NewVisuObject(ds, w, hooks));
    EXPECT_EQ(ds.ElementCount(1), 1);
    EXPECT_EQ(GetVisuHeadCount(VisuRecord(Set(), 0)), 1);
    EXPECT_EQ(w.current, 1);
    auto rec = VisuRecord(Set(), 1);
    EXPECT_EQ(rec[0], 17);
    EXPECT_EQ(GetPropValue(rec, 4), 30);  // width of a horizontal bar
    EXPECT_EQ(GetVisuObjectOwnName(rec), "hor. Bargraph 1");
    EXPECT_EQ(undo.Title(undo.Count()), "Neu hor. Bargraph");
}

TEST_F(VisuElementCommandsTest, NewElementKindFollowsTheListMode) {
    // A definition list offers the definition kinds only and makes a
    // top-level definition; the other lists make what the kind choice says,
    // a reference with the definition it shows.
    struct Case {
        int listMode, edited, kind, definition;
        bool chosen;
        int wantKind, wantDefinition, wantParent, wantOffered;
    };
    // In list mode 2 the edited element decides what is offered: with none it is 0, with element
    // 2, of kind 39, it is 39 and the new element gets parent 2. Kind 11 is refused there. In mode
    // 0, kind 24 keeps definition 1 in byte 1, while kind 11 drops it to 0. In mode 1 the edited
    // definition 1 becomes the parent.
    for (const Case c : {Case{2, 0, 0, 0, true, 0, 0, 0, 0}, Case{2, 0, 39, 0, true, 39, 0, 0, 0},
                         Case{2, 2, 39, 0, true, 39, 0, 2, 39}, Case{2, 0, 11, 0, true, -1, 0, 0, 0},
                         Case{2, 0, 0, 0, false, -1, 0, 0, 0}, Case{0, 0, 24, 1, true, 24, 1, 0, -1},
                         Case{0, 0, 11, 1, true, 11, 0, 0, -1}, Case{1, 1, 9, 0, true, 9, 0, 1, -1}}) {
        // Each case must start from two elements, so that the new one lands in slot 3. SetUp
        // empties the data set but leaves w alone, hence the separate reset below.
        SetUp();
        auto def = VisuRecord(Set(), 1);
        def[0] = 0;
        VisuRecord(Set(), 2)[0] = 39;
        ds.SetElementCount(1, 2);
        w = TVisuEditState{};
        w.listMode = c.listMode;
        VisuEditGlobals().editedDefinition = c.edited;
        nextKind = c.kind;
        nextDefinition = c.definition;
        definitionChosen = c.chosen;
        offeredDefinitionKind = -1;
        const bool made = NewVisuObject(ds, w, hooks);
        const std::string label = std::to_string(c.listMode) + "/" + std::to_string(c.kind);
        EXPECT_EQ(offeredDefinitionKind, c.wantOffered) << label;
        if (c.wantKind < 0) {
            EXPECT_FALSE(made) << label;
            EXPECT_EQ(ds.ElementCount(1), 2) << label;
            continue;
        }
        ASSERT_TRUE(made) << label;
        auto rec = VisuRecord(Set(), 3);
        EXPECT_EQ(rec[0], c.wantKind) << label;
        EXPECT_EQ(rec[1], c.wantDefinition) << label;
        EXPECT_EQ(GetVisuParent(rec), c.wantParent) << label;
    }
}

TEST_F(VisuElementCommandsTest, PastedElementBelongsToTheListedLevel) {
    Fill(3);
    VisuRecord(Set(), 1)[0] = 0;
    ASSERT_TRUE(CopyVisuObjectToBuffer(ds, w, 2));
    // The element the definition list was entered from is no owner.
    VisuEditGlobals().entryElement = 3;
    struct Case {
        int listMode, edited, wantParent;
    };
    // The buffer is filled once and pasted three times, so a paste does not empty it. The parent
    // follows editedDefinition: 0 at the top level, 1 inside definition 1, and not 3 from
    // entryElement.
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{1, 1, 1}}) {
        w.listMode = c.listMode;
        VisuEditGlobals().editedDefinition = c.edited;
        ASSERT_TRUE(InsertVisuObjectFromBuffer(ds, w, hooks));
        const int n = ds.ElementCount(1);
        EXPECT_EQ(VisuRecord(Set(), static_cast<std::size_t>(n))[0], 11);
        EXPECT_EQ(GetVisuParent(VisuRecord(Set(), static_cast<std::size_t>(n))), c.wantParent) << c.listMode;
        EXPECT_EQ(w.current, n);
    }
    EXPECT_EQ(LastBox(), "Element eingefügt"_cp);
}

TEST_F(VisuElementCommandsTest, AutomaticNamesOfNowAndOfEarlierFiles) {
    struct Case {
        const char* name;
        bool automatic;
    };
    // The kind's text must stand at the very start, in its exact case, with something behind it.
    // That need not be a number: Ring x passes. A blank, an underscore or a digit may follow
    // directly, a hyphen may not.
    for (const Case c : {Case{"Rechteck 3", true}, Case{"Kreis 12", true}, Case{"Ring x", true},
                         Case{"Rechteck_3", true}, Case{"Rechteck3", true}, Case{"hor.Bargraph_1", true},
                         Case{"rechteck 3", false}, Case{"Rechteck", false}, Case{"Re chteck 3", false},
                         Case{"A Rechteck", false}, Case{" Rechteck 1", false}, Case{"Mein Rechteck 1", false},
                         Case{"hor. Bargraph 1", false}, Case{"Rechteck-3", false}})
        EXPECT_EQ(HasVisuKindPrefix(c.name), c.automatic) << c.name;

    // A copy of an automatically named element is named anew, in either
    // form; a name of the user's own stays.
    Fill(3);
    nextKind = 11;
    for (const Case c : {Case{"Rechteck 1", true}, Case{"Rechteck_1", true}, Case{"Zulauf Nord", false}}) {
        SetVisuObjectOwnName(VisuRecord(Set(), 1), c.name);
        // Copies go behind the last element, so the two automatic names become Rechteck 4 and
        // Rechteck 5, while the third copy, element 6, keeps Zulauf Nord.
        const int before = ds.ElementCount(1);
        ASSERT_TRUE(CopyVisuObject(ds, w, hooks, false, 1)) << c.name;
        ASSERT_EQ(ds.ElementCount(1), before + 1);
        EXPECT_EQ(GetVisuObjectOwnName(VisuRecord(Set(), static_cast<std::size_t>(before + 1))),
                  c.automatic ? "Rechteck " + std::to_string(before + 1) : std::string(c.name))
            << c.name;
    }
}

TEST_F(VisuElementCommandsTest, OneLimitOf171ForNewCopyAndInsert) {
    Fill(170);
    ASSERT_TRUE(NewVisuObject(ds, w, hooks));
    EXPECT_EQ(ds.ElementCount(1), 171);
    const auto before = Set();
    EXPECT_FALSE(NewVisuObject(ds, w, hooks));
    EXPECT_EQ(LastBox(), "Kein weiteres VObjekt möglich"_cp);
    // The three commands show the same text, so the boxes are cleared in between; otherwise an old
    // box could satisfy the next check.
    HeadlessBoxes().Clear();
    EXPECT_FALSE(CopyVisuObject(ds, w, hooks, false, 5));
    EXPECT_EQ(LastBox(), "Kein weiteres VObjekt möglich"_cp);
    ASSERT_TRUE(CopyVisuObjectToBuffer(ds, w, 5));
    HeadlessBoxes().Clear();
    EXPECT_FALSE(InsertVisuObjectFromBuffer(ds, w, hooks));
    EXPECT_EQ(LastBox(), "Kein weiteres VObjekt möglich"_cp);
    EXPECT_EQ(Set(), before);
    EXPECT_EQ(ds.ElementCount(1), 171);
    // A deleted record is taken again, so the 171st copy fits.
    VisuRecord(Set(), 9)[0] = 255;
    EXPECT_TRUE(CopyVisuObject(ds, w, hooks, false, 5));
    EXPECT_EQ(VisuRecord(Set(), 9)[0], 11);
    // The value 5 shows that slot 9 now holds the copy of element 5. Its one-byte name does not
    // count as automatic and is carried over unchanged.
    EXPECT_EQ(VisuRecord(Set(), 9)[33], 5);
}

TEST_F(VisuElementCommandsTest, CancelAndFailureGiveTheSlotBack) {
    Fill(3);
    VisuRecord(Set(), 2)[0] = 255;  // the free slot, with old bytes
    // This byte catches a command that merely marks the slot deleted again: the old contents have
    // to come back too.
    VisuRecord(Set(), 2)[300] = 0x5A;
    const auto before = Set();
    const auto undoCount = undo.Count();
    dialogAnswer = false;
    EXPECT_FALSE(NewVisuObject(ds, w, hooks));
    EXPECT_EQ(Set(), before);
    EXPECT_FALSE(CopyVisuObject(ds, w, hooks, true, 1));
    EXPECT_EQ(Set(), before);
    // An exception from the dialog must not leave the command. It is caught, logged with the
    // command's own prefix and answered with false, and the slot is restored as after a cancel.
    hooks.editElement = [](int) -> bool { throw std::runtime_error("kaputt"); };
    EXPECT_FALSE(NewVisuObject(ds, w, hooks));
    EXPECT_FALSE(CopyVisuObject(ds, w, hooks, true, 1));
    EXPECT_EQ(Set(), before);
    EXPECT_EQ(ds.ElementCount(1), 3);
    EXPECT_EQ(undo.Count(), undoCount);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "VONeu: kaputt");
    EXPECT_EQ(logged[1], "Neukopie: kaputt");
    // Behind the last element the count stays as well.
    VisuRecord(Set(), 2)[0] = 11;
    const auto full = Set();
    // With slot 2 in use again there is no deleted record to take, and the hook still throws. The
    // attempt at number 4 has to be undone completely, count included.
    EXPECT_FALSE(NewVisuObject(ds, w, hooks));
    EXPECT_EQ(Set(), full);
    EXPECT_EQ(ds.ElementCount(1), 3);
}

TEST_F(VisuElementCommandsTest, MovesRenumberParentsAndReferences) {
    Fill(5);
    // def and ref are views of slots, not of elements. After a move they show whatever has moved
    // in, which is why the checks below fetch records anew.
    auto def = VisuRecord(Set(), 2);
    def[0] = 0;  // a definition with component 3
    VisuRecord(Set(), 3)[4] = 2;
    auto ref = VisuRecord(Set(), 5);
    ref[0] = 24;
    ref[1] = 2;
    // Element 4 goes to the back: past the component and the definition.
    ASSERT_TRUE(MoveVisuObjectBack(ds, w, 4));
    // The order 1, 2, 3, 4, 5 becomes 4, 1, 2, 3, 5. Definition 2 and its component are skipped as
    // targets, so the moved element lands before the previous top-level one, number 1.
    EXPECT_EQ(w.current, 1);
    EXPECT_EQ(VisuRecord(Set(), 1)[33], 4);
    EXPECT_EQ(VisuRecord(Set(), 3)[0], 0);    // the definition, now 3
    EXPECT_EQ(VisuRecord(Set(), 4)[4], 3);    // its component follows it
    EXPECT_EQ(VisuRecord(Set(), 5)[1], 3);    // the reference as well
    EXPECT_EQ(undo.Title(undo.Count()), "nach hinten");
    HeadlessBoxes().Clear();
    EXPECT_FALSE(MoveVisuObjectBack(ds, w, 1));
    EXPECT_EQ(LastBox(), "kein Eintrag");
    ASSERT_TRUE(MoveVisuObjectForward(ds, w, 1));
    EXPECT_EQ(VisuRecord(Set(), 2)[33], 4);  // behind the next top-level one
}

TEST_F(VisuElementCommandsTest, RangeMoveCountsFromOneToTheCount) {
    Fill(150);
    auto names = [this](std::initializer_list<int> at) {
        std::vector<int> v;
        for (int i : at) v.push_back(VisuRecord(Set(), i)[33]);
        return v;
    };
    int from = 120, to = 122, target = 140;
    hooks.askRange = [&](int& f, int& t, int& n) { f = from; t = to; n = target; return true; };
    ASSERT_TRUE(MoveVisuObjectRange(ds, w, hooks));
    // Moving towards the end, the target is where the last element of the range arrives: 120 to
    // 122 take slots 138 to 140, and 123 to 140 slide three slots towards the front.
    EXPECT_EQ(names({120, 137, 138, 139, 140}), (std::vector<int>{123, 140, 120, 121, 122}));
    from = 138, to = 140, target = 2;
    ASSERT_TRUE(MoveVisuObjectRange(ds, w, hooks));
    // Towards the front, the target is where the first element arrives: the three take slots 2 to
    // 4 and the old 2 slides to 5.
    EXPECT_EQ(names({1, 2, 3, 4, 5}), (std::vector<int>{1, 120, 121, 122, 2}));
    // Inside the range nothing moves, the undo state is stored.
    const auto before = Set();
    from = 10, to = 20, target = 15;
    // A target inside the range counts as success, unlike one outside 1 to 150, which returns
    // false.
    ASSERT_TRUE(MoveVisuObjectRange(ds, w, hooks));
    EXPECT_EQ(Set(), before);
    EXPECT_EQ(undo.Title(undo.Count()), "Position");
    for (int bad : {0, 151}) {
        from = 1, to = 1, target = bad;
        EXPECT_FALSE(MoveVisuObjectRange(ds, w, hooks));
        EXPECT_EQ(Set(), before);
    }
}

TEST_F(VisuElementCommandsTest, UsedDefinitionStaysAndBufferRefusesReferences) {
    Fill(3);
    VisuRecord(Set(), 1)[0] = 0;
    VisuRecord(Set(), 2)[4] = 1;
    VisuRecord(Set(), 3)[0] = 24;
    VisuRecord(Set(), 3)[1] = 1;
    const auto before = Set();
    EXPECT_FALSE(DeleteVisuElement(ds, w, hooks, 1));
    EXPECT_EQ(Set(), before);
    EXPECT_NE(LastBox().find(" wird benutzt"), std::string::npos);
    EXPECT_FALSE(CopyVisuObjectToBuffer(ds, w, 3));
    EXPECT_EQ(LastBox(), "Objektreferenzen und Definitionen können nicht kopiert werden!"_cp);
    // Without the reference the definition goes with its component.
    ASSERT_TRUE(DeleteVisuElement(ds, w, hooks, 3));
    // The reference has to go first. Deleting the definition then marks its component as well;
    // records stay in their slots with kind 255.
    ASSERT_TRUE(DeleteVisuElement(ds, w, hooks, 1));
    EXPECT_EQ(VisuRecord(Set(), 1)[0], 255);
    EXPECT_EQ(VisuRecord(Set(), 2)[0], 255);
    EXPECT_EQ(undo.Title(undo.Count()), "Löschen"_cp);
}

TEST_F(VisuElementCommandsTest, ControlsAndChangesPassedToTheSameKind) {
    Fill(3);
    VisuRecord(Set(), 2)[0] = 1;  // an input field
    SetPropChanged(VisuRecord(Set(), 2), 3, 1);
    EXPECT_EQ(CreateVisuControlFor(ds, 1, 1), 0);  // a rectangle has none
    const int id = CreateVisuControlFor(ds, 1, 2);
    EXPECT_GT(id, 0);
    EXPECT_EQ(VisuRecord(Set(), 2)[14] | (VisuRecord(Set(), 2)[15] << 8), id);
    EXPECT_EQ(GetPropChanged(VisuRecord(Set(), 2), 3), 0);
    EXPECT_EQ(CreateVisuControlFor(ds, 1, 2), id + 1);
    // Rectangle 1 changed its width: rectangle 3 takes it, the field not.
    VisibobjektBytes before{};
    std::copy(VisuRecord(Set(), 1).begin(), VisuRecord(Set(), 1).end(), before.begin());
    SetPropValue(VisuRecord(Set(), 1), 4, 42);
    // A change is found by comparing with the state before the edit. With false the call counts
    // the elements that would change and writes nothing; with true it writes. Both return 1, for
    // rectangle 3, the one other element of the same kind.
    EXPECT_EQ(CopyChangedEntriesToKind(Set(), 3, 1, ConstVisuRecordSpan(before), false), 1);
    EXPECT_NE(GetPropValue(VisuRecord(Set(), 3), 4), 42);
    EXPECT_EQ(CopyChangedEntriesToKind(Set(), 3, 1, ConstVisuRecordSpan(before), true), 1);
    EXPECT_EQ(GetPropValue(VisuRecord(Set(), 3), 4), 42);
    EXPECT_NE(GetPropValue(VisuRecord(Set(), 2), 4), 42);
    // An element that stops being an input element loses its control.
    VisuRecord(Set(), 2)[0] = 11;
    RefreshVisuObjectAfterEdit(ds, 1, 2, 1);
    EXPECT_EQ(VisuRecord(Set(), 2)[14] | VisuRecord(Set(), 2)[15], 0);
}

}  // namespace
}  // namespace valdoran
