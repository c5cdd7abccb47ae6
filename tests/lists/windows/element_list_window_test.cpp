// The element list windows on a real list view: the variables in name
// order, the actions of their rows, the value cells following a run that
// the run clock drives cycle by cycle on an injected tick source, and the
// IO variables as their sheet.
#include "lists/windows/element_list_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/messages/messages.h"
#include "foundation/time/ticks.h"
#include "lists/support/list_model.h"
#include "platform/window.h"
#include "project/run/run_clock.h"

namespace valdoran {
namespace {

class VariableWindowTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        ResetMessageService();
        HeadlessBoxes().Clear();
        Variable("Zaehler", 0, 0);
        Variable("Alpha", 1, 1, "m");
        model->nameIndexes.variablen.entries[1] = 2;
        model->nameIndexes.variablen.entries[2] = 1;
        lists =
            std::make_unique<TElementListWindow>(window, *model, VariableListKind(*model, false));
    }
    void TearDown() override {
        HeadlessBoxes().Clear();
        ListModelTest::TearDown();
    }
    std::string ValueCell(int row) {
        return GetListViewSubItem(lists->List(), row, kVariableValueCell - 1);
    }

    TWindow window;
    std::unique_ptr<TElementListWindow> lists;
};

TEST_F(VariableWindowTest, RowsInNameOrderWithTheirValues) {
    lists->Fill();
    tvxlistview* list = lists->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->control.RowCount(), 2);
    EXPECT_EQ(GetListViewCaption(list, 0), "Alpha");
    EXPECT_EQ(GetListViewCaption(list, 1), "Zaehler");
    EXPECT_EQ(ValueCell(0), "1 m");
    EXPECT_EQ(list->control.ColumnCaption(10), "Wert");
    // Row data: the variable number low, the row number high.
    EXPECT_EQ(list->control.Data(1), 1u + 65536u);
}

TEST_F(VariableWindowTest, ClickSelectsAndTheSelectionSurvivesARefill) {
    lists->Fill();
    SetListViewIndex(lists->List(), 2);
    lists->List()->control.onClick();
    EXPECT_EQ(lists->Selected(), 1);
    lists->Fill();
    EXPECT_EQ(lists->List()->control.Selected(), 1);
}

TEST_F(VariableWindowTest, UsesAndEditGoThroughTheirHooksOrSayNotPossible) {
    lists->Fill();
    SetListViewIndex(lists->List(), 1);
    lists->List()->control.onPopup();
    EXPECT_EQ(HeadlessBoxes().shown.size(), 1u);
    int used = 0, edited = 0;
    lists->showUses = [&](int n) { used = n; };
    lists->editElement = [&](int n) { edited = n; };
    lists->List()->control.onPopup();
    lists->List()->control.onDoubleClick();
    EXPECT_EQ(used, 2);
    EXPECT_EQ(edited, 2);
}

TEST_F(VariableWindowTest, DuringARunTheValuesFollowEachCycle) {
    std::uint64_t ticks = 1000;
    SetTickSource([&] { return ticks; });
    RunClock clock(*model);
    model->param.prozessZahl = 1;
    model->prozesse[1].stepCount = 1;
    model->prozesse[1].cycleDivider = 1;
    model->RunState(1).active = 1;
    model->RunState(1).schritt = 1;
    clock.RunningProzessCount = 1;
    // The process counts the variable up once per cycle, as its statement would.
    clock.hooks.runProzessCycle = [&](const TProzessCycleOptions&, Prozess&, TProzessRunRec&) {
        AVAR& v = model->variablen[1];
        v.wert = TReal6::From(v.wert.ToExtended() + 1);
    };
    lists->Fill();
    EXPECT_EQ(ValueCell(1), "0 ");
    for (int cycle = 1; cycle <= 3; ++cycle) {
        TTaktResult result;
        ticks += 100;
        clock.ProjektTakt(0, result);
        EXPECT_TRUE(lists->RefreshValues()) << cycle;
        EXPECT_EQ(ValueCell(1), std::to_string(cycle) + " ") << cycle;
    }
    EXPECT_FALSE(lists->RefreshValues());  // nothing moved
    EXPECT_EQ(GetListViewCaption(lists->List(), 1), "Zaehler");
    SetTickSource({});
}

TEST_F(VariableWindowTest, TheShortColumnSetAndTheIOVariableSheet) {
    lists->SetKind(VariableListKind(*model, true));
    EXPECT_EQ(lists->List()->control.ColumnCount(), 6);
    EXPECT_FALSE(lists->RefreshValues());  // the short set has no live cells

    model->iovars.SetCount(1);
    model->iovars[1].name = "Ventil";
    model->iovars[1].wert = TReal6::From(1);
    TElementListWindow io(window, *model, IOVariableListKind(*model));
    io.Fill();
    ASSERT_EQ(io.List()->control.RowCount(), 1);
    EXPECT_EQ(GetListViewCaption(io.List(), 0), "  1");  // the sheet starts at cell 1
    EXPECT_EQ(GetListViewSubItem(io.List(), 0, 0), " Ventil");
    model->iovars[1].wert = TReal6::From(4);
    EXPECT_TRUE(io.RefreshValues());
    EXPECT_EQ(GetListViewSubItem(io.List(), 0, 7), "    4.00");
}

}  // namespace
}  // namespace valdoran
