// Statements, conditions and variables of another project: matched or
// appended in every case, also into a project that has none of them yet.
#include <gtest/gtest.h>

#include <memory>

#include "editing/elements/element_import.h"
#include "editing/support/check_project.h"

namespace valdoran {
namespace {

// The project other is the source of each import and p the target. Both are built in memory, so a
// test can read the numbers on either side.
class ElementImportTest : public testing_editing::CheckProjectTest {
  protected:
    testing_cycle::CycleProject other;
    UndoStore undo;
    // Has to stay behind undo: members are constructed in the order of declaration, and sets takes
    // a reference to it.
    VisuDatasets sets{p.m, undo};
};

TEST_F(ElementImportTest, StatementsAndConditionsMapIntoAProjectWithoutAny) {
    other.Var("x");
    const int a = other.Statement("x = 1;");
    const int b = other.Statement("x = 2;");
    const int c = other.Condition("x > 1");
    other.Process(1, 1);
    other.Step(1, 1).Do(b).WaitFor(c);
    p.Var("x");
    ASSERT_EQ(p.m.anweisungen->count, 0);
    // A project without conditions of its own still counts one, so imported conditions start at 2
    // while statements start at 1.
    ASSERT_EQ(p.m.bedingungen->count, 1);

    // The maps are indexed by the number in the other project and hold the number in this one.
    TAnweisungMap statements;
    TBedingungMap conditions;
    EXPECT_EQ(ImportAnweisungen(p.m, *other.m.anweisungen, statements), 2);
    EXPECT_EQ(ImportBedingungen(p.m, *other.m.bedingungen, conditions), 1);
    EXPECT_EQ(statements[std::size_t(a)], 1);
    EXPECT_EQ(statements[std::size_t(b)], 2);
    EXPECT_EQ(conditions[std::size_t(c)], 2);
    // A copy, so that the other project keeps its own numbers. Its step runs b and waits for c;
    // both become 2 by way of the maps.
    Prozess imported = other.m.prozesse[1];
    MapActionStatements(imported, statements);
    MapInputConditions(imported, conditions);
    EXPECT_EQ(imported.Schritt(1).actions[0].statementNr, 2);
    EXPECT_EQ(imported.Logikblock(1).gates[0].inputs[0].source, 2);

    // Again: everything is there already, nothing is appended.
    EXPECT_EQ(ImportAnweisungen(p.m, *other.m.anweisungen, statements), 0);
    // The map is filled for matched entries too, not just for appended ones; otherwise a process
    // imported later would lose its statements.
    EXPECT_EQ(statements[std::size_t(b)], 2);
    EXPECT_EQ(p.m.anweisungen->count, 2);
}

TEST_F(ElementImportTest, AVariableNameIsNotTakenTwiceEvenWithOneVariable) {
    for (const char* name : {"Zaehler", "neu", "Pumpe"}) {
        const int n = other.Var(name);
        other.m.variablen[std::size_t(n)].readCount = 1;
    }
    // Differs from "Zaehler" in case only and still counts as the same name. Of the three
    // candidates this one is matched, "Pumpe" is refused and just "neu" is appended.
    p.Var("ZAEHLER");
    IOVar("Pumpe", 1, 1, 0);
    EXPECT_EQ(ImportVariablen(p.m, other.m.variablen, false), 1);
    ASSERT_EQ(p.m.variablen.Count(), 2u);
    EXPECT_EQ(p.m.variablen[2].name.str(), "neu");
    bool refused = false;
    for (const TShownBox& box : HeadlessBoxes().shown)
        refused |= box.text.find("Pumpe") != std::string::npos;
    EXPECT_TRUE(refused) << "the name of an IO variable is refused with a message";
}

TEST_F(ElementImportTest, AnInsertedProcessMovesTheLaterOnesUpWithTheirMarks) {
    p.m.param.prozessZahl = 2;
    p.m.prozesse[1].name = "eins";
    p.m.prozesse[2].name = "zwei";
    // A value other than the editor's mark, so that it can be recognised when process 2 has become
    // 3.
    p.m.changeFlags.Prozess(2) = 1;
    Prozess rec;
    rec.name = "neu";
    ASSERT_TRUE(InsertProzessAt(p.m, sets, 1, rec));
    EXPECT_EQ(p.m.param.prozessZahl, 3);
    // The number inside each record has to follow its new place; moving the records alone would
    // leave the old ones.
    for (int n : {1, 2, 3}) EXPECT_EQ(p.m.prozesse[n].nummer, n);
    EXPECT_EQ(p.m.prozesse[1].name.str(), "neu");
    EXPECT_EQ(p.m.prozesse[2].name.str(), "eins");
    EXPECT_EQ(p.m.prozesse[3].name.str(), "zwei");
    EXPECT_EQ(p.m.changeFlags.Prozess(3), 1) << "the mark moves with its process";
    EXPECT_EQ(p.m.changeFlags.Prozess(1), kChangedByEditor);
    EXPECT_EQ(p.m.prozesse.CurrentNr(), 1);
    // With three processes, 4 would be the last position allowed.
    EXPECT_FALSE(InsertProzessAt(p.m, sets, 5, rec)) << "beyond count + 1";
    // Position 15 lies within the count, so only the full table can be the reason for the refusal.
    p.m.param.prozessZahl = 15;
    EXPECT_FALSE(InsertProzessAt(p.m, sets, 15, rec)) << "a full table";
}

}  // namespace
}  // namespace valdoran
