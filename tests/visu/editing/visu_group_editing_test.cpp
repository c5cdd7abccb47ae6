// Groups in the editor: copies of a copied group, a property set or
// scaled for the whole group, changed properties taken over, the row and
// grid alignments, the group move's jitter limit and the selection
// polygon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"
#include "project/program/program_param.h"
#include "project/visu/undo_store.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_props.h"
#include "visu/camera/kamera_access.h"
#include "visu/editing/visu_group_editing.h"
#include "visu/selection/visu_hit_test.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Drives the group commands on data set 1 with elements that Add appends and marks as selected,
// since a group is simply the elements so marked. The hooks replay scripted answers: a choice
// takes the next number from choices and counts as cancelled when none is left, while questions,
// messages and offered lists are kept for the checks. Editor state, edit globals and the parameter
// pointer are global, so SetUp resets them and TearDown clears the pointer, whose target dies with
// the fixture.
class VisuGroupEditingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPainting();
        ResetMessageService();
        m.param.visuDatensaetze = 1;
        m.visu.counts[0] = 0;
        (*m.visu.sets)[0].fill(0);
        ds.SelectDatensatz(1, 1);
        VisuEditorState() = TVisuEditorState{};
        VisuEditGlobals() = TVisuEditGlobals{};
        // With a step of 1 the grid holds the whole numbers, so 10.3 and 10.4 both snap to 10.
        settings.visuGridStep = TReal6::From(1);
        VisuProgramParam = &settings;
        hooks.askYesNo = [this](const std::string& q) {
            questions.push_back(q);
            return answer;
        };
        hooks.message = [this](const std::string& t) { messages.push_back(t); };
        hooks.choose = [this](const std::string&, const std::string&, const std::vector<std::string>& entries, int) {
            offers.push_back(entries);
            if (choices.empty()) return -1;
            const int c = choices.front();
            choices.erase(choices.begin());
            return c;
        };
        hooks.askReal = [this](const std::string&, const std::string&, Extended& v, Extended, Extended) {
            v = realAnswer;
            return true;
        };
    }
    void TearDown() override {
        VisuProgramParam = nullptr;
        ResetMessageService();
    }
    // Appends one element at count + 1 and returns a view of its slot, through which a test can
    // still change it. Kind and box are built in a TestElement and copied in as bytes.
    VisuRecordSpan Add(int kind, Extended x, Extended y, Extended w, Extended h, bool selected = true) {
        const int n = ds.ElementCount(1) + 1;
        VisuRecordSpan e = VisuRecord(*ds.Current(1), static_cast<std::size_t>(n));
        TestElement t(kind);
        t.Box(x, y, w, h);
        std::copy(t.bytes.begin(), t.bytes.end(), e.begin());
        SetVisuSelection(e, selected ? kVisuSelected : 0);
        ds.SetElementCount(1, static_cast<std::uint16_t>(n));
        return e;
    }
    VisuRecordSpan At(int n) { return VisuRecord(*ds.Current(1), static_cast<std::size_t>(n)); }
    int Selected() {
        int first = 0, n = 0;
        CountSelectedVisuObjects(ds.ElementCount(1), *ds.Current(1), first, n);
        return n;
    }
    ProjectModel m;
    UndoStore undo;
    VisuDatasets ds{m, undo};
    TProgParamRec settings{};
    TVisuGroupHooks hooks;
    std::vector<std::string> questions, messages;
    std::vector<std::vector<std::string>> offers;
    std::vector<int> choices;
    bool answer = true;
    Extended realAnswer = 0;
};

TEST_F(VisuGroupEditingTest, AnEmptyGroupIsRefusedByEveryGroupCommand) {
    Add(11, 10, 10, 5, 5, false);
    EXPECT_FALSE(DeleteVisuGroup(ds, 1, hooks));
    EXPECT_FALSE(CopyVisuGroup(ds, 1, hooks));
    EXPECT_FALSE(StartGroupMove(ds, 1, hooks));
    EXPECT_FALSE(ChangeVisuGroupProperty(ds, 1, hooks));
    EXPECT_FALSE(TakeOverChangedProperties(ds, 1, 1, hooks));
    EXPECT_EQ(messages, std::vector<std::string>(5, "Keine Gruppe gewählt"_cp));
}

TEST_F(VisuGroupEditingTest, CopyingTwiceCopiesOnlyTheFirstCopies) {
    Add(11, 10, 10, 5, 5);
    Add(11, 30, 10, 5, 5, false);
    ASSERT_TRUE(CopyVisuGroup(ds, 1, hooks));
    EXPECT_EQ(ds.ElementCount(1), 3);
    // Without this the second copy would take two elements and end at 5. As it is, the count goes
    // 2, 3, 4.
    EXPECT_EQ(VisuSelection(At(1)), 0) << "the original is deselected";
    EXPECT_EQ(VisuSelection(At(3)), kVisuSelected) << "the copy forms the new group";
    EXPECT_EQ(VisuEditorState().groupMove, 1) << "the copies are moved next";
    ASSERT_TRUE(CopyVisuGroup(ds, 1, hooks));
    EXPECT_EQ(ds.ElementCount(1), 4);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(undo.Title(undo.Count()), "Gruppekopie");
}

TEST_F(VisuGroupEditingTest, DeletingAGroupKeepsTheOthers) {
    Add(11, 10, 10, 5, 5);
    Add(11, 30, 10, 5, 5, false);
    Add(7, 50, 10, 5, 5);
    ASSERT_TRUE(DeleteVisuGroup(ds, 1, hooks));
    EXPECT_EQ(At(1)[0], kVisuKindDeleted);
    EXPECT_EQ(At(2)[0], 11);
    EXPECT_EQ(At(3)[0], kVisuKindDeleted);
    EXPECT_EQ(undo.Title(undo.Count()), "Löschen"_cp);
    EXPECT_TRUE(questions.empty()) << "no confirmation";
}

TEST_F(VisuGroupEditingTest, APropertyIsSetOrScaledForTheGroup) {
    Add(11, 10, 10, 5, 5);
    Add(11, 30, 20, 5, 5);
    Add(11, 50, 30, 5, 5, false);
    // The command asks twice, and the answers count from 0: first the property row, where row 0 is
    // Typ, then set or scale. Both are used up by the call, so the next round needs a new pair.
    choices = {2, 1};  // row 2 (Y), scale
    realAnswer = 0;
    ASSERT_TRUE(ChangeVisuGroupProperty(ds, 1, hooks));
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].size(), 16u);
    EXPECT_EQ(offers[0][0], "Typ");
    EXPECT_EQ(offers[1], (std::vector<std::string>{"Wert ändern"_cp, "Wert skalieren"}));
    EXPECT_EQ(GetPropValue(At(1), kPropY), 0) << "factor 0";
    EXPECT_EQ(GetPropValue(At(2), kPropY), 0);
    EXPECT_EQ(GetPropValue(At(3), kPropY), 30) << "not in the group";
    choices = {1, 0};  // row 1 (X), set
    realAnswer = 42;
    ASSERT_TRUE(ChangeVisuGroupProperty(ds, 1, hooks));
    EXPECT_EQ(GetPropValue(At(2), kPropX), 42);
    EXPECT_EQ(undo.Title(undo.Count()), "Gruppe Eigenschaft ändern"_cp);
}

TEST_F(VisuGroupEditingTest, AChangedLinkAloneIsTakenOver) {
    Add(7, 10, 10, 5, 5);
    Add(7, 30, 10, 5, 5);
    Add(11, 50, 10, 5, 5);
    // Plays the user's edit of element 1: the bytes go through a TestElement, which can set a
    // link, and back into the slot. The command compares the element before and after, and a
    // changed link has to count even with an equal value.
    hooks.editElement = [this](int n) {
        TestElement t;
        std::copy(At(n).begin(), At(n).end(), t.bytes.begin());
        t.Link(7, 1, 4);  // the value linked, the value itself unchanged
        std::copy(t.bytes.begin(), t.bytes.end(), At(n).begin());
        return true;
    };
    ASSERT_TRUE(TakeOverChangedProperties(ds, 1, 1, hooks));
    EXPECT_EQ(GetPropLink(At(2), 7), 1);
    EXPECT_EQ(GetPropLink(At(3), 7), 0) << "another kind";
    EXPECT_EQ(messages.back(), "Bei 1 Elementen Eigenschaften geändert."_cp);
    EXPECT_NE(questions.back().find("1 geänderte Eigenschaften gefunden:"_cp), std::string::npos);
}

TEST_F(VisuGroupEditingTest, RowAlignmentTakesTheLeftmostCandidateNext) {
    // Leader at left 40; one left of it, one right of it, both in its band.
    Add(7, 40, 10, 10, 8);
    Add(7, 10.3L, 11, 10, 6);
    Add(7, 60, 9.6L, 10, 7);
    Add(9, 60, 10, 10, 8);  // circles are never aligned
    realAnswer = 0;
    // Element 1 leads. Element 2 goes from Y 11 and height 6 to the leader's 10 and 8, and its X
    // from 10.3 to 10; element 3 goes from Y 9.6 to 10.
    ASSERT_TRUE(AlignVisuRow(ds, 1, 1, hooks));
    EXPECT_EQ(GetPropValue(At(2), kPropY), 10);
    EXPECT_EQ(GetPropValue(At(2), 5), 8) << "the leader's height";
    EXPECT_EQ(GetPropValue(At(3), kPropY), 10);
    EXPECT_EQ(GetPropValue(At(2), kPropX), 10) << "snapped to the grid";
    EXPECT_EQ(VisuSelection(At(2)), kVisuSelected) << "marks back to 2";
    EXPECT_EQ(undo.Title(undo.Count()), "Zeile ausrichten");
}

TEST_F(VisuGroupEditingTest, GroupsWithoutAlignableKindsAndGroupsOnTheGrid) {
    Add(9, 10, 10, 5, 5);
    Add(9, 20, 10, 5, 5);
    EXPECT_FALSE(AlignVisuRow(ds, 1, 1, hooks));
    EXPECT_EQ(messages.back(), "Keine von 2 Elementen der Gruppe sind ausrichtbar");
    Add(7, 10, 20, 5, 5);
    const auto before = undo.Count();
    // The added element of kind 7 already lies on whole numbers. Finding nothing to do returns
    // false and stores no undo state.
    EXPECT_FALSE(AlignVisuToGrid(ds, 1, hooks));
    EXPECT_EQ(messages.back(), "Alle Elemente sind im Raster!");
    EXPECT_EQ(undo.Count(), before);
    SetPropValue(At(3), kPropX, 10.4L);
    ASSERT_TRUE(AlignVisuToGrid(ds, 1, hooks));
    EXPECT_EQ(GetPropValue(At(3), kPropX), 10);
    // The second number counts alignable elements: the two circles are in the group but left out.
    EXPECT_EQ(questions.back(), "1 Elemente von 1 Elementen neu ausrichten?");
}

TEST_F(VisuGroupEditingTest, AJitterOfTwoPixelsNeverMoves) {
    Add(11, 10, 10, 5, 5);
    // The refused calls carry 1/1 and 2/0 pixels, the last one 3/0. It shifts X by the offset 5,
    // from 10 to 15, and also differs in passing true as the flag.
    EXPECT_FALSE(MoveVisuObjectBy(ds, false, 1, 1, 1, 1, 1, 1, 0, hooks));
    EXPECT_FALSE(MoveVisuObjectBy(ds, false, 1, 1, 1, 1, 2, 0, 0, hooks));
    EXPECT_EQ(GetPropValue(At(1), kPropX), 10);
    EXPECT_TRUE(MoveVisuObjectBy(ds, true, 1, 1, 5, 0, 3, 0, 0, hooks));
    EXPECT_EQ(GetPropValue(At(1), kPropX), 15);
}

TEST_F(VisuGroupEditingTest, APolygonClosesAtItsHundredthCornerOrNearItsFirst) {
    StartPolygonSelection(ds, 1, hooks);
    // The corners lie 30 apart and run away from the first, so none of them closes the polygon
    // early; that is left to the number of corners.
    for (int k = 0; k < 99; ++k) AddPolygonPoint(1000 + 30 * k, 500);
    EXPECT_EQ(VisuEditorState().polygonState, 1);
    AddPolygonPoint(9000, 9000);
    EXPECT_EQ(VisuEditorState().polygonState, 2);
    EXPECT_EQ(VisuEditorState().corners[100].x, 1000) << "closed on the first corner";

    StartPolygonSelection(ds, 1, hooks);
    // Four corners of a square from 0 to 100; the fifth point, 5/5, is close enough to 0/0 to
    // close it.
    for (TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{100, 100}, TPoint{0, 100}, TPoint{5, 5}}) AddPolygonPoint(p.x, p.y);
    ASSERT_EQ(VisuEditorState().polygonState, 2);
    VisuRecordSpan in = Add(11, 0, 0, 5, 5, false);
    // The polygon is matched with the drawn box, not with the element's own position: both
    // elements are added at the same place and differ just in this box, 50 to 60 inside the square
    // and 150 to 160 outside.
    SetVisuDrawnBox(in, 50, 50, 60, 60);
    VisuRecordSpan out = Add(11, 0, 0, 5, 5, false);
    SetVisuDrawnBox(out, 150, 50, 160, 60);
    choices = {0};  // inside: select
    ASSERT_TRUE(SelectByPolygon(ds, 1, 0, false, 0, hooks));
    EXPECT_EQ(VisuSelection(At(1)), kVisuSelected);
    EXPECT_EQ(VisuSelection(At(2)), 0);
    // A finished selection sets the state back to 0, from 2 for closed and 1 for open.
    EXPECT_EQ(VisuEditorState().polygonState, 0);
}

}  // namespace
}  // namespace valdoran
