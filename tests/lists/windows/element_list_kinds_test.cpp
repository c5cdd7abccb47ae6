// The further list windows on a real list view: statements and conditions
// with element 0 first and the others in name order, the system elements
// merged by name across procedures, functions and variables, and the
// routine lists' execution counts following the run.
#include "lists/windows/element_list_kinds.h"
#include "lists/windows/system_element_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "lists/support/list_model.h"
#include "platform/window.h"
#include "project/code/routine_records.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {
namespace {

// Two small system routine tables.
class FakeRoutines : public TSysRoutineView {
  public:
    int Count(TSysRoutineTable table) const override {
        return int(Table(table).size());
    }
    // Routine numbers count from 1, so number n sits at index n - 1. Zero, negative numbers and
    // numbers past the end give a null pointer, and the range is checked before the index is
    // formed. The pointer leads into the vector, so the tests fill the tables before they install
    // the view.
    const TSysRoutineRec* Routine(TSysRoutineTable table, int n) const override {
        const auto& t = Table(table);
        return n >= 1 && n <= int(t.size()) ? &t[std::size_t(n - 1)] : nullptr;
    }
    std::vector<TSysRoutineRec> procedures, functions;

  private:
    // Whatever is not the procedure table is answered with the functions.
    const std::vector<TSysRoutineRec>& Table(TSysRoutineTable table) const {
        return table == TSysRoutineTable::Procedures ? procedures : functions;
    }
};

// Builds a routine in group 3. A nonzero group matters, because the system variable of group 0 in
// these tests is left out of the list; a test that needs another group overwrites it.
TSysRoutineRec Routine(const char* name, bool function) {
    TSysRoutineRec r{};
    r.name = name;
    r.isFunction = function ? 1 : 0;
    r.category = 3;
    return r;
}

class ElementListKindsTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        ResetMessageService();
    }
    void TearDown() override {
        // The installed view is a local object of the test body and is already destroyed here, so
        // the pointer to it must not survive into the next test.
        InstallSysRoutineView(nullptr);
        ListModelTest::TearDown();
    }
    std::vector<std::string> Captions(TElementListWindow& w) {
        std::vector<std::string> captions;
        for (int r = 0; r < w.List()->control.RowCount(); ++r)
            captions.push_back(GetListViewCaption(w.List(), r));
        return captions;
    }
    TWindow window;
};

TEST_F(ElementListKindsTest, StatementZeroComesFirstThenTheStatementsInNameOrder) {
    TAnweisungTable& t = *model->anweisungen;
    t.count = 2;
    InitAnweisungRec(t.items[1]);
    t.items[1].name = "zeta";
    InitAnweisungRec(t.items[2]);
    t.items[2].name = "alpha";
    // The name index is filled by hand: position 1 holds statement 2 (alpha), position 2 holds
    // statement 1 (zeta). Both the creation order and the numbers run the other way, so the
    // expected order can only come from the index.
    model->nameIndexes.anweisungen.entries[1] = 2;
    model->nameIndexes.anweisungen.entries[2] = 1;
    TElementListWindow w(window, *model, StatementListKind(*model));
    int selected = -1;
    w.selected = [&](int n) { selected = n; };
    w.Fill();
    EXPECT_EQ(Captions(w), (std::vector<std::string>{"  0", "  2", "  1"}));
    EXPECT_EQ(GetListViewSubItem(w.List(), 1, 0), "alpha");
    // Statement 0 takes no action; the others do.
    SetListViewIndex(w.List(), 1);
    w.List()->control.onClick();
    EXPECT_EQ(selected, -1);
    // SetListViewIndex counts rows from 1, while the caption and sub-item calls count from 0.
    // Index 3 is therefore the last row, with the caption "  1", and selects statement 1; index 1
    // above was statement 0.
    SetListViewIndex(w.List(), 3);
    w.List()->control.onClick();
    EXPECT_EQ(selected, 1);
}

TEST_F(ElementListKindsTest, ConditionsListTheTwoPredefinedOnesFirst) {
    TBedingungTable& t = *model->bedingungen;
    // The two statements about the count agree: conditions 0 to 2 give three rows. Only condition
    // 2 gets a name here, as 0 and 1 are the predefined ones.
    t.count = 2;
    InitBedingungRec(t.items[2]);
    t.items[2].name = "voll";
    TElementListWindow w(window, *model, ConditionListKind(*model));
    w.Fill();
    ASSERT_EQ(w.List()->control.RowCount(), 3);
    EXPECT_EQ(GetListViewSubItem(w.List(), 2, 0), " voll               ");
}

TEST_F(ElementListKindsTest, SystemElementsAreMergedByNameProcedureFunctionVariable) {
    FakeRoutines routines;
    // Neither table is sorted, and the name Warte occurs in three spellings, once per sort of
    // element. The merge has to ignore case, and equal names then fall in the order procedure,
    // function, variable.
    routines.procedures = {Routine("Warte", false), Routine("Ausgabe", false)};
    routines.functions = {Routine("warte", true), Routine("Zufall", true)};
    InstallSysRoutineView(&routines);
    model->sysvars.SetCount(3);
    model->sysvars[1].name = "WARTE";
    model->sysvars[1].category = 2;
    model->sysvars[2].name = "Intern";  // group 0: never listed
    model->sysvars[3].name = "Btakt";
    model->sysvars[3].category = 2;
    TElementListWindow w(window, *model, SystemElementListKind(*model));
    std::vector<int> chosen;
    w.selected = [&](int n) { chosen.push_back(n); };
    w.Fill();
    std::vector<std::string> names;
    std::vector<std::string> kinds;
    // Two procedures, two functions and the two variables with a nonzero group make six named
    // rows. The captions are cut to five letters, which is enough to tell them apart.
    for (int r = 0; r < 6; ++r) {
        names.push_back(GetListViewCaption(w.List(), r).substr(0, 5));
        kinds.push_back(GetListViewSubItem(w.List(), r, 0));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ausga", "Btakt", "Warte", "warte", "WARTE", "Zufal"}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Prozedur", "Variable", "Prozedur", "Funktion",
                                               "Variable", "Funktion"}));
    // The language elements follow, each with its keyword.
    ASSERT_GT(w.List()->control.RowCount(), 6);
    EXPECT_EQ(GetListViewSubItem(w.List(), 6, 0), "Pascal-Element");
    // A row's element is its kind x 1000 + its number.
    for (int row : {1, 2, 4, 7}) {
        // Rows count from 1 here. Row 1 is Ausgabe, procedure 2, giving 1002; row 2 is Btakt,
        // variable 3, giving 3003; row 4 is the function warte, giving 2001. Row 7 is the first
        // language element, numbered above 9000.
        SetListViewIndex(w.List(), row);
        w.List()->control.onClick();
    }
    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_EQ(chosen[0], 1002);
    EXPECT_EQ(chosen[1], 3003);
    EXPECT_EQ(chosen[2], 2001);
    EXPECT_GT(chosen[3], 9000);
}

TEST_F(ElementListKindsTest, TheGroupFilterKeepsOneGroupAndEveryLanguageElement) {
    FakeRoutines routines;
    routines.procedures = {Routine("Warte", false), Routine("Ausgabe", false)};
    // Ausgabe moves to group 7, where Btakt joins it below, while the other three routines stay in
    // group 3. Filtering for 7 should thus leave exactly these two named elements.
    routines.procedures[1].category = 7;
    routines.functions = {Routine("Warte", true), Routine("Zufall", true)};
    InstallSysRoutineView(&routines);
    model->sysvars.SetCount(2);
    model->sysvars[1].name = "Btakt";
    model->sysvars[1].category = 7;
    model->sysvars[2].name = "Intern";  // group 0: never listed
    const std::vector<int> all = FillSystemElementList(*model, TSysGroupFilter{1});
    // A procedure and a function of the same name: the procedure first.
    ASSERT_GE(all.size(), 5u);
    // The filter value 1 lets groups 3 and 7 through alike. By name that gives Ausgabe, Btakt,
    // Warte as procedure, Warte as function and Zufall; Intern with group 0 stays out even so.
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 5),
              (std::vector<int>{1002, 3001, 1001, 2001, 2002}));
    TSysGroupFilter seven;
    seven.set(7);
    const std::vector<int> only = FillSystemElementList(*model, seven);
    ASSERT_GE(only.size(), 2u);
    EXPECT_EQ(only[0], 1002);
    EXPECT_EQ(only[1], 3001);
    // All the statement-language elements follow, whatever the filter.
    EXPECT_EQ(only.size() - 2, all.size() - 5);
    EXPECT_GT(only[2], 9000);
    // The list window takes the filter of the settings.
    SystemElementGroupFilter() = seven;
    TElementListWindow w(window, *model, SystemElementListKind(*model));
    w.Fill();
    EXPECT_EQ(w.List()->control.RowCount(), int(only.size()));
    // The filter is a setting shared beyond this test, so it is put back; otherwise lists filled
    // later would still show group 7 only.
    SystemElementGroupFilter() = TSysGroupFilter{1};
}

TEST_F(ElementListKindsTest, TheExecutionCountsOfTheRoutinesFollowTheRun) {
    TProcFuncTable& t = *model->uprocs;
    t.count = 1;
    t.Find(1)->head.name = "Pumpen";
    TElementListWindow w(window, *model, ProcedureListKind(*model));
    w.Fill();
    ASSERT_EQ(w.List()->control.RowCount(), 1);
    EXPECT_EQ(GetListViewSubItem(w.List(), 0, 0), "Pumpen");
    // A routine that has not run shows a blank instead of 0.
    EXPECT_EQ(GetListViewSubItem(w.List(), 0, 2), " ");
    t.Find(1)->head.callCount = 17;
    // Changing the record does not touch the window; the refresh carries the new count into the
    // row and reports whether a cell changed. The second call finds 17 already shown and returns
    // false.
    EXPECT_TRUE(w.RefreshValues());
    EXPECT_EQ(GetListViewSubItem(w.List(), 0, 2), "17");
    EXPECT_FALSE(w.RefreshValues());
}

}  // namespace
}  // namespace valdoran
