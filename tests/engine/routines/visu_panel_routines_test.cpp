// Statements that call the visualisation, mouse, picture, control panel,
// menu, monitor and graph routines, with recording fakes of the
// visualisation display.

#include <gtest/gtest.h>

#include <string>

#include "engine/routines/kamera_ramps.h"
#include "engine/routines/target_routine_support.h"
#include "engine/support/target_routine_fixture.h"
#include "project/run/system_variables.h"
#include "project/visu/visu_props.h"

namespace valdoran {
namespace {

using testing_support::AddVariable;
using testing_support::TargetRoutineFixture;

class VisuRoutineTest : public TargetRoutineFixture {};

TEST_F(VisuRoutineTest, MouseclickReportsOneClickOnce) {
    visu.mouse.clicked = true;
    // x, y and z are read back as V(1), V(2) and V(3). The first Mouseclick uses the click up, so
    // the second one finds none.
    ASSERT_TRUE(Run("x = Mouseclick(); y = Mouseclick();"));
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(V(2), 0);
    visu.mouse.released = true;
    visu.mouse.leftClickX = 12;
    visu.mouse.leftClickY = 34;
    // Mouseup clears the release in the same way, but the click position is kept and can be read
    // at any later time.
    ASSERT_TRUE(Run("z = Mouseup(); AMouseLclickPos(x, y);"));
    EXPECT_EQ(V(3), 1);
    EXPECT_FALSE(visu.mouse.released);
    EXPECT_EQ(V(1), 12);
    EXPECT_EQ(V(2), 34);
}

// The windows' pointer state, when the program has it, is what the mouse
// routines read; the visualisation display is not needed for it.
TEST_F(VisuRoutineTest, TheMouseRoutinesReadTheWindowsPointerState) {
    TVisuMouseState pointer;
    pointer.released = true;
    pointer.releaseX = 5;
    pointer.releaseY = 6;
    pointer.rightClickX = 70;
    pointer.rightClickY = 80;
    context.targets.mouse = &pointer;
    // With no display at all, a routine that still went through it could not deliver these values.
    context.targets.visu = nullptr;
    ASSERT_TRUE(Run("z = Mouseup(); AMouseupPos(x, y);"));
    EXPECT_EQ(V(3), 1);
    EXPECT_FALSE(pointer.released);
    EXPECT_EQ(V(1), 5);
    EXPECT_EQ(V(2), 6);
    // The release was used up by the run before, so Mouseup now returns 0.
    ASSERT_TRUE(Run("AMouseRclickPos(x, y); z = Mouseup();"));
    EXPECT_EQ(V(1), 70);
    EXPECT_EQ(V(2), 80);
    EXPECT_EQ(V(3), 0);
    pointer.x = 9;
    pointer.y = 11;
    pointer.rightDown = true;
    // z stands for both of the last two arguments and keeps what is written last; the 1 shows that
    // this is the state of the right button.
    ASSERT_TRUE(Run("MousePos(x, y, z, z);"));
    EXPECT_EQ(V(1), 9);
    EXPECT_EQ(V(2), 11);
    EXPECT_EQ(V(3), 1);
}

TEST_F(VisuRoutineTest, VEConnectFindsALineInBothDirectionsWithinTheTolerance) {
    // A line inside a group first, then the top-level line from (100,100)
    // to (300,200) pixels, that is (10 %, 10 %) to (30 %, 20 %).
    for (int n : {1, 2}) {
        // Both elements get the same end points, so only their place in a group can decide between
        // them.
        VisuRecordSpan line = AddElement(1, 1, n, 13);
        SetPropValue(line, 2, 100);
        SetPropValue(line, 3, 100);
        SetPropValue(line, 4, 300);
        SetPropValue(line, 5, 200);
    }
    // Gives element 1 a parent. VEConnect must pass over it and answer 2, although it comes first
    // and fits equally well.
    StoreAt(VisuRecord((*m.visu.sets)[0], 1).data(), kVisuParentAt, std::int16_t{1});
    // 30.05 is 0.05 off and lies within the tolerance of 1, and the second call names the ends in
    // reverse order. With a tolerance of 0 even the exact end points find nothing.
    ASSERT_TRUE(Run("x = VEConnect(10, 10, 30, 20, 1); y = VEConnect(30.05, 20, 10, 10, 1); "
                    "z = VEConnect(10, 10, 30, 20, 0);"));
    EXPECT_EQ(V(1), 2);
    EXPECT_EQ(V(2), 2);
    EXPECT_EQ(V(3), 0);
    // The end is 1 percent away from the line's 30, more than the 0.5 allowed.
    ASSERT_TRUE(Run("x = VEConnect(10, 10, 31, 20, 0.5);"));
    EXPECT_EQ(V(1), 0);
}

TEST_F(VisuRoutineTest, ElementsMoveOnlyWhereTheyDifferAndAreMarkedForRedrawing) {
    VisuRecordSpan e = AddElement(1, 1, 1, 8);
    // x already has its target value 5, so the move to (5, 7) may mark y alone as changed.
    SetPropValue(e, kPropX, 5);
    ASSERT_TRUE(Run("VElementMove(1, 5, 7); VElementProps(1, x, y, z);"));
    EXPECT_EQ(GetPropChanged(e, kPropX), 0);
    EXPECT_EQ(GetPropChanged(e, kPropY), 2);
    EXPECT_EQ(GetVisuChangeWord(e), 1);
    EXPECT_EQ(e[kVisuRedrawAt1], 1);
    // The first output is the element's kind, the 8 passed to AddElement.
    EXPECT_EQ(V(1), 8);
    EXPECT_EQ(V(2), 5);
    EXPECT_EQ(V(3), 7);
    // Entry 8 is the colour: record offset 598, the element dialog's slot 9.
    ASSERT_TRUE(Run("VElementCol(1, 12); x = 99; VElementProps(0, x, y, z);"));
    EXPECT_EQ(LoadAt<TReal6>(e.data(), 598).ToExtended(), 12);
    EXPECT_EQ(V(1), 99);
}

TEST_F(VisuRoutineTest, SetVisuAsksForADataSetOfTheProject) {
    EXPECT_FALSE(Run("SetVisu(0);"));
    EXPECT_FALSE(Run("SetVisu(3);"));
    ASSERT_TRUE(Run("SetVisu(2);"));
    // The routine leaves its request in a system variable, where the number of the wanted data set
    // can be picked up.
    EXPECT_EQ(SysVar(kSysVarVisuChange), 2);
}

TEST_F(VisuRoutineTest, StorePictsCountsEveryDistanceThFrameUpToItsCount) {
    // Asks for three pictures, one every second frame.
    ASSERT_TRUE(Run("StorePicts(1, 2, 3, 1, 0, 0); GetStorePictParam(x, y);"));
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(V(2), 1);
    TPictureStore& p = context.targets.pictures;
    EXPECT_EQ(p.baseName.str(), "Hallo");
    std::vector<int> due;
    // Frames 2, 4 and 6 are due. The third picture uses up the count and clears active, which ends
    // the loop before frame 7.
    for (int frame = 1; frame <= 7 && p.active != 0; ++frame) {
        const int before = p.duePictures;
        CountStoredPicture(p);
        if (p.duePictures != before) due.push_back(frame);
    }
    EXPECT_EQ(due, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(p.active, 0);
    // Switching off ignores the other arguments: number and distance keep 7 and 5 from the first
    // call and do not become 1.
    ASSERT_TRUE(Run("StorePicts(1, 5, 0, 2, 7, 0); StorePicts(0, 1, 1, 1, 1, 1);"));
    EXPECT_EQ(p.number, 7);
    EXPECT_EQ(p.distance, 5);
    EXPECT_EQ(p.active, 0);
}

class PanelRoutineTest : public TargetRoutineFixture {};

TEST_F(PanelRoutineTest, ListFeldAddKeepsOneEntryPerVariableAndHoldsTwenty) {
    VisuRecordSpan list = AddElement(1, 2, 3, 43);
    AddElement(1, 2, 4, 41);
    ASSERT_TRUE(Run("ListFeldAdd(1, 2, 3, x); ListFeldAdd(1, 2, 3, x);"));
    // The second call for x succeeds but adds no second entry, so the count stays at 1.
    EXPECT_EQ(LoadAt<std::uint16_t>(list.data(), 75), 1);
    EXPECT_EQ(GetPropChanged(list, kPropListState), 1);
    EXPECT_EQ(LoadAt<std::int16_t>(list.data(), 694), 1);
    // The two kinds of field are kept apart: AwFeldAdd refuses the list of kind 43, and
    // ListFeldAdd refuses the element of kind 41.
    EXPECT_FALSE(Run("AwFeldAdd(1, 2, 3, x);"));
    EXPECT_FALSE(Run("ListFeldAdd(1, 2, 4, x);"));
    // Together with x these 19 names fill the list to 20 entries, so v21 must be refused.
    for (int k = 2; k <= 20; ++k) {
        const std::string name = "v" + std::to_string(k);
        AddVariable(m, name);
        ASSERT_TRUE(Run("ListFeldAdd(1, 2, 3, " + name + ");")) << k;
    }
    AddVariable(m, "v21");
    EXPECT_FALSE(Run("ListFeldAdd(1, 2, 3, v21);"));
    EXPECT_EQ(LoadAt<std::uint16_t>(list.data(), 75), 20);
    ASSERT_TRUE(Run("ListFeldSub(1, 2, 3, x);"));
    EXPECT_EQ(LoadAt<std::uint16_t>(list.data(), 75), 19);
    // The variables x, y and z have the numbers 1 to 3, so v2 is number 4. Removing x closes the
    // gap, and v2 becomes the first entry.
    EXPECT_EQ(LoadAt<std::uint16_t>(list.data(), 77 + 2), 4);  // v2 moved up
}

TEST_F(PanelRoutineTest, SelectionFieldEntriesAreReadBackByTheirNumber) {
    AddElement(2, 1, 1, 41);
    ASSERT_TRUE(Run("AwFeldAdd(2, 1, 1, z); AwFeldGet(2, 1, 1, 1, x, y);"));
    EXPECT_EQ(V(2), 3);
    const Extended cls = V(1);
    // Overwrites the outputs so that the refused reads of entries 2 and 0 can be seen to leave
    // them alone. The class read before is kept in cls to show that the good read did set x.
    ASSERT_TRUE(Run("x = -1; y = -1;"));
    EXPECT_FALSE(Run("AwFeldGet(2, 1, 1, 2, x, y);"));
    EXPECT_FALSE(Run("AwFeldGet(2, 1, 1, 0, x, y);"));
    EXPECT_EQ(V(1), -1);
    EXPECT_NE(cls, -1);
    EXPECT_FALSE(Run("AwFeldClear(3, 1, 1);"));
    EXPECT_FALSE(Run("AwFeldClear(2, 2, 1);"));
}

TEST_F(PanelRoutineTest, FieldVisibilityChangesOnlyForANewNonNegativeValue) {
    VisuRecordSpan e = AddElement(1, 1, 1, 1);
    // A negative value means no change: the call succeeds, and nothing is marked.
    ASSERT_TRUE(Run("FeldSichtbar(1, 1, 1, -1);"));
    EXPECT_EQ(GetVisuChangeWord(e), 0);
    ASSERT_TRUE(Run("FeldAktiv(1, 1, 1, 1);"));
    EXPECT_EQ(GetPropValue(e, kPropActive), 1);
    EXPECT_EQ(GetPropChanged(e, kPropActive), 1);
    EXPECT_EQ(GetVisuChangeWord(e), 2);
}

TEST_F(PanelRoutineTest, MenusNestEightDeepAndUnwindToAnError) {
    for (int k = 1; k <= 8; ++k)
        ASSERT_TRUE(Run("MenuSub(" + std::to_string(k) + ", 1, 1, 2, 1, x, y);")) << k;
    EXPECT_EQ(context.targets.menu.titel.str(), "Hallo");
    EXPECT_EQ(context.targets.menu.help.str(), "Szene");
    // Fails because eight menus are already open; the next call fails because menu 8 is the
    // current one.
    EXPECT_FALSE(Run("MenuSub(9, 1, 1, 2, 1, x, y);"));
    EXPECT_FALSE(Run("MenuSub(8, 1, 1, 2, 1, x, y);"));  // already in menu 8
    // Each MenuEnd reports the menu it returns to, from 7 down to 0 for none, with the error
    // output z at 0.
    for (int k = 7; k >= 0; --k) {
        ASSERT_TRUE(Run("MenuEnd(x, y, z);"));
        EXPECT_EQ(V(1), k);
        EXPECT_EQ(V(3), 0);
    }
    EXPECT_TRUE(context.targets.menu.titel.empty());
    // With no menu left the statement still runs, and the error is reported only through z.
    ASSERT_TRUE(Run("MenuEnd(x, y, z);"));
    EXPECT_EQ(V(3), 1);
}

TEST_F(PanelRoutineTest, SetMonVarWritesTheChangeIntoSystemVariable22) {
    EXPECT_FALSE(Run("SetMonVar(21, y, 0);"));
    ASSERT_TRUE(Run("SetMonVar(3, y, 0);"));
    // The change is packed into one number: entry 3 times 256 plus 1, times 1000, plus variable
    // number 2, which makes 769002.
    EXPECT_EQ(SysVar(kSysVarMonVarChange), (3 * 256 + 1) * 1000 + 2);
    EXPECT_EQ(m.param.monitorVars[2].number, 2);
    EXPECT_EQ(m.changeFlags[0], 0);
    // Cleared by hand, so that the 0 below proves the repeated assignment of y reported nothing.
    m.sysvars[kSysVarMonVarChange].wert = TReal6::From(0);
    ASSERT_TRUE(Run("SetMonVar(3, y, 1);"));  // unchanged entry
    EXPECT_EQ(SysVar(kSysVarMonVarChange), 0);
    ASSERT_TRUE(Run("SetMonVar(3, z, 1); SetMonVarZahl(4, 0);"));
    EXPECT_EQ(m.changeFlags[0], 2);
    EXPECT_EQ(m.param.monitorVarZahl, 4);
    // SetMonVarZahl runs last, and its 1 replaces the packed number that SetMonVar had left.
    EXPECT_EQ(SysVar(kSysVarMonVarChange), 1);
}

TEST_F(PanelRoutineTest, GraphVariablesCountFromZeroAndTheirVisibilityFromOne) {
    EXPECT_FALSE(Run("SetGrafVar(8, x, 0);"));
    // Entry numbers start at 0 and stop before 8, so 0 addresses grafikVars[0] directly, without
    // the shift by one used for the monitor entries.
    ASSERT_TRUE(Run("SetGrafVar(0, z, 0); SetGrafVarZahl(4, 0); GetGrafVarZahl(x);"));
    EXPECT_EQ(m.param.grafikVars[0].number, 3);
    EXPECT_EQ(SysVar(kSysVarGrafVarChange), 1);
    EXPECT_EQ(V(1), 4);
    TGraphState& g = context.targets.graph;
    // Here 3 addresses visible[2]. The call with 4 leaves visible[3] at 1, and the value 2 leaves
    // visible[0] at 1.
    ASSERT_TRUE(Run("SetGrafVarVisib(3, 0); SetGrafVarVisib(4, 0); SetGrafVarVisib(1, 2);"));
    EXPECT_EQ(g.visible[2], 0);
    EXPECT_EQ(g.visible[3], 1);
    EXPECT_EQ(g.visible[0], 1);
    EXPECT_EQ(g.settingsChanged, 2);
}

TEST_F(PanelRoutineTest, ChangeLanguageSelectsAnAvailableDictionary) {
    AddElement(1, 1, 1, 41);
    EXPECT_TRUE(Run("ChangeLanguage(2);"));
    EXPECT_EQ(dictionaries.open, 2);
    EXPECT_TRUE(context.targets.menuRebuildRequest);
    EXPECT_FALSE(Run("ChangeLanguage(3);"));
    EXPECT_FALSE(Run("ChangeLanguage(6);"));
    EXPECT_TRUE(Run("ChangeLanguage(0);"));
    // Four calls, four times off: the refused languages 3 and 6 switch the dictionary off too.
    EXPECT_EQ(dictionaries.offCalls, 4);
    EXPECT_EQ(GetPropChanged(*CurrentVisuElement(context, 1), kPropListState), 2);
}

}  // namespace
}  // namespace valdoran
