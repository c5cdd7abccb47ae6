// The hierarchy of a data set: the four repairs, moves with renumbering,
// deletion on its own mark set, copies inside and between data sets, and
// the link helpers.
#include <gtest/gtest.h>

#include "project/model/model.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_props.h"
#include "visu/hierarchy/visu_hierarchy.h"
#include "visu/support/visu_set_fixture.h"

namespace valdoran {
namespace {

using HierarchyTest = VisuSetTest;

TEST_F(HierarchyTest, CheckRepairsEachDamageWithItsMessage) {
    const int def = Add(0);          // 1
    const int owned = Add(0, def);   // 2: a definition with a parent
    SetPropValue(R(owned), 6, 45);
    SetPropValue(R(owned), 9, 3);
    SetPropValue(R(owned), 10, 4);
    const int far = Add(11, 40);     // 3: parent above count
    const int comp = Add(11, def);   // 4
    const int deep = Add(11, comp);  // 5: parent is a component
    const int ref = Add(24, 0, 99);  // 6: definition number above count
    const int good = Add(24, 0, def);
    ASSERT_EQ(CheckVisuHierarchy(set, count), 4);
    EXPECT_EQ(Parent(owned), 0);
    EXPECT_EQ(GetPropValue(R(owned), 6), 0);
    EXPECT_EQ(GetPropValue(R(owned), 9), 0);
    EXPECT_EQ(GetPropValue(R(owned), 10), 0);
    EXPECT_EQ(Parent(far), 0);
    EXPECT_EQ(Parent(comp), def);
    EXPECT_EQ(Parent(deep), 0);
    EXPECT_EQ(Def(ref), 0);
    EXPECT_EQ(Def(good), def);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "Objektdef hat parent Vobjekt:2 wurde korrigiert");
    EXPECT_EQ(boxes[1], "Parent>anzahl Vobjekt:3 wurde korrigiert");
    EXPECT_EQ(boxes[2], "Parent keine Objektdef:5 wurde korrigiert");
    EXPECT_EQ(boxes[3].rfind("Fehler: Objektdefnr >anz  bei ", 0), 0u);
    EXPECT_NE(boxes[3].find("Element 6"), std::string::npos);
    HeadlessBoxes().Clear();
    EXPECT_EQ(CheckVisuHierarchy(set, count), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(HierarchyTest, MoveTwoToFiveOfSixRenumbers) {
    for (int i = 1; i <= 6; ++i) Add(i == 2 ? 0 : 11);
    SetVisuParent(R(3), 2);       // old 3 is a component of old 2
    R(6)[0] = 24;
    SetVisuDefNr(R(6), 2);        // old 6 shows old 2
    MoveVisuElement(set, count, 2, 5);
    // Old 3, 4, 5 are now 2, 3, 4; old 2 is 5.
    EXPECT_EQ(R(5)[34], '2');
    EXPECT_EQ(R(2)[34], '3');
    EXPECT_EQ(R(3)[34], '4');
    EXPECT_EQ(R(4)[34], '5');
    EXPECT_EQ(R(1)[34], '1');
    EXPECT_EQ(R(6)[34], '6');
    EXPECT_EQ(Parent(2), 5);
    EXPECT_EQ(Def(6), 5);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(HierarchyTest, DeletingADefinitionTakesItsComponentsAndClearsItsReferences) {
    const int a = Add(11);       // 1
    const int def = Add(0);      // 2
    Add(11, def);                // 3
    Add(9, def);                 // 4
    const int ref = Add(24, 0, def);  // 5
    const int other = Add(0);    // 6
    const int otherRef = Add(24, 0, other);  // 7
    EXPECT_EQ(CountVisuReferences(set, count, def), 1);
    DeleteVisuElement({}, count, def, set);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(R(1)[34], '1');
    EXPECT_EQ(R(2)[34], '5');
    EXPECT_EQ(Def(2), 0);
    EXPECT_EQ(R(3)[34], '6');
    EXPECT_EQ(R(4)[34], '7');
    EXPECT_EQ(Def(4), 3);  // the other reference follows its definition
    EXPECT_TRUE(BoxSaid("voloeschen2 voobjdefnr=0"));
    EXPECT_EQ(R(5)[0], 0);  // behind the count nothing is left
    (void)a, (void)ref, (void)otherRef;
}

TEST_F(HierarchyTest, DeleteMarksAreKeptApartFromTheChangedWord) {
    // Elements whose changed word (offset 2) holds values after input or a
    // refill are not deleted by it.
    for (int i = 1; i <= 4; ++i) Add(11);
    SetVisuChangeWord(R(2), 1);
    SetVisuChangeWord(R(4), 2);
    TVisuDeleteMarks marks;
    marks.set(3);
    std::vector<std::size_t> freed;
    DeleteMarkedVisuElements([&](VisuRecordSpan) { freed.push_back(1); }, count, 0, set, marks);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(R(1)[34], '1');
    EXPECT_EQ(R(2)[34], '2');
    EXPECT_EQ(R(3)[34], '4');
    EXPECT_TRUE(freed.empty());  // no input element among them
}

TEST_F(HierarchyTest, DeletedKindsGoAndInputControlsAreFreed) {
    Add(1);    // value input field
    Add(255);
    Add(11);
    int freed = 0;
    DeleteMarkedVisuElements([&](VisuRecordSpan) { ++freed; }, count, 1, set, {});
    EXPECT_EQ(count, 1);
    EXPECT_EQ(R(1)[0], 11);
    EXPECT_EQ(freed, 1);
}

TEST_F(HierarchyTest, InVisuObjektDefFollowsAtMostTenParents) {
    const int def = Add(0);
    const int comp = Add(11, def);
    const int top = Add(11);
    EXPECT_TRUE(IsInVisuObjektDef(set, count, comp));
    EXPECT_TRUE(IsInVisuObjektDef(set, count, def));
    EXPECT_FALSE(IsInVisuObjektDef(set, count, top));
    // A parent cycle ends after ten steps.
    const int x = Add(11), y = Add(11);
    SetVisuParent(R(x), y);
    SetVisuParent(R(y), x);
    EXPECT_FALSE(IsInVisuObjektDef(set, count, x));
}

TEST_F(HierarchyTest, CopyComponentsGivesTheNewParentAndClearsRunParts) {
    const int def = Add(0);
    const int c = Add(11, def);
    R(c)[16] = 7;   // a window control
    R(c)[290] = 9;  // a font object
    const int copy = Add(0);
    std::vector<int> controls;
    EXPECT_EQ(CopyVisuComponents(set, count, copy, def, [&](int n) { controls.push_back(n); }), 1);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Parent(4), copy);
    EXPECT_EQ(R(4)[16], 0);
    EXPECT_EQ(R(4)[290], 0);
    EXPECT_TRUE(controls.empty());
}

TEST_F(HierarchyTest, TreeBetweenSetsTakesTheDefinitionsItShows) {
    const int inner = Add(0);                  // 1
    Add(9, inner);                             // 2
    const int outer = Add(0);                  // 3
    Add(11, outer);                            // 4
    const int r = Add(24, outer, inner);       // 5: outer shows inner
    Link(r, 3, 72, 5);
    Add(24, outer, outer);                     // 6: outer shows itself
    auto targetOwned = std::make_unique<VisuDatensatzSlot>();
    VisuDatensatzSlot& target = *targetOwned;
    target.fill(0);
    int targetCount = 0;
    const int made = CopyVisuTreeBetweenSets(true, outer, 0, target, targetCount, set, count);
    ASSERT_EQ(made, 1);
    ASSERT_EQ(targetCount, 6);  // outer, 3 components, inner and its component
    auto T = [&](int n) { return VisuRecord(target, static_cast<std::size_t>(n)); };
    EXPECT_EQ(T(1)[0], 0);
    EXPECT_EQ(GetVisuParent(T(2)), 1);
    EXPECT_EQ(T(3)[0], 24);
    EXPECT_EQ(T(3)[1], 5);  // the copy of inner
    EXPECT_EQ(GetPropLink(T(3), 3), 0);  // unlinked
    EXPECT_EQ(T(4)[1], 1);  // outer's self reference names outer's copy
    EXPECT_EQ(T(5)[0], 0);
    EXPECT_EQ(GetVisuParent(T(6)), 5);
}

TEST_F(HierarchyTest, LinksAreCountedReplacedAndRemoved) {
    const int def = Add(0);
    const int c = Add(11, def);
    Link(def, 2, 72, 4);
    Link(c, 7, 72, 4);
    Link(c, 8, 63, 4);
    EXPECT_EQ(CountVisuTreeLinks(set, count, def), 3);
    EXPECT_EQ(VisuTreeLinksQuestion(3), "Objekt enth\xe4lt 3 Verkn\xfcpfungen. Verkn\xfcpfungen l\xf6schen?");
    EXPECT_EQ(ReplaceVisuLinks(set, count, 72, 4, true, 72, 9), 2);
    EXPECT_EQ(ReplaceVisuLinks(set, count, 72, 9, false, 0, 0), 2);
    EXPECT_EQ(ReplaceVisuLinks(set, count, 72, 4, false, 0, 0), 0);
    UnlinkVisuElement(R(c));
    EXPECT_EQ(CountVisuTreeLinks(set, count, def), 1);
}

TEST_F(HierarchyTest, FreeSlotsCountDeletedRecordsAndTheRoomBehind) {
    for (int i = 0; i < 170; ++i) Add(11);
    R(5)[0] = 255;
    EXPECT_EQ(CountFreeVisuSlots(set, count), 2);
    int n = 0;
    ASSERT_TRUE(AllocVisuSlot(set, count, n));
    EXPECT_EQ(n, 5);
    R(n)[0] = 11;  // the caller fills the slot
    ASSERT_TRUE(AllocVisuSlot(set, count, n));
    EXPECT_EQ(n, 171);
    EXPECT_EQ(count, 171);
    R(n)[0] = 11;
    EXPECT_FALSE(AllocVisuSlot(set, count, n));
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A copy made in the editor completed: placed into the chosen definition,
// a copied definition with copies of the source's components, the group
// marked changed, a control for an input element in the display view.
TEST(FinishVisuCopyTest, PlacesTheCopyAndCopiesADefinitionsComponents) {
    ResetMessageService();
    ProjectModel m;
    m.param.visuDatensaetze = 1;
    m.visu.counts[0] = 0;
    (*m.visu.sets)[0].fill(0);
    UndoStore undo;
    VisuDatasets sets(m, undo);
    sets.SelectDatensatz(1, 1);
    VisuDatensatzSlot& set = *sets.Current(1);
    auto R = [&](int n) { return VisuRecord(set, static_cast<std::size_t>(n)); };
    R(1)[0] = 0;            // a definition
    R(2)[0] = 9;            // its component
    SetVisuParent(R(2), 1);
    R(3)[0] = 0;            // the copy of the definition
    R(4)[0] = 1;            // a copied input element
    sets.SetElementCount(1, 4);
    FinishVisuCopy(sets, 1, 3, 1, {});
    ASSERT_EQ(sets.ElementCount(1), 5);
    EXPECT_EQ(R(5)[0], 9);
    EXPECT_EQ(GetVisuParent(R(5)), 3);
    EXPECT_TRUE(sets.IsVisuGroupModified(1));
    std::vector<int> controls;
    TVisuCopyFinish how;
    how.viewType = 32;
    how.placement = 1;
    how.chosenParent = 1;
    how.createControl = [&](int, int n) { controls.push_back(n); };
    FinishVisuCopy(sets, 1, 4, 0, how);
    EXPECT_EQ(GetVisuParent(R(4)), 1);
    EXPECT_EQ(controls, (std::vector<int>{4}));
    ResetMessageService();
}

}  // namespace
}  // namespace valdoran
