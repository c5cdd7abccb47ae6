// The routine code writer with its line filter, the printed routine lists,
// the language element rows and the system element exports, written to
// real files and read back.
#include "lists/routines/routine_print_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/routines/routine_texts.h"
#include "lists/support/text_cells.h"
#include "project/names/element_names.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Drives the list and export code with hand-made records and compares the resulting text. Drawing
// functions leave their calls in the fixture's canvas, which TextRows turns back into rows; the
// exports write into a temporary folder and the test reads the file back. System routines reach
// the exports through a globally installed view, here a vector that answers for the procedure
// table and reports other tables as empty. It has to be filled and installed before an export
// runs.
class OneTable : public TSysRoutineView {
  public:
    int Count(TSysRoutineTable table) const override {
        return table == TSysRoutineTable::Procedures ? int(procedures.size()) : 0;
    }
    const TSysRoutineRec* Routine(TSysRoutineTable table, int n) const override {
        // Routine numbers run from 1 to the count: with three entries, 3 gives procedures[2],
        // while 0 and 4 give null.
        if (table != TSysRoutineTable::Procedures || n < 1 || n > int(procedures.size()))
            return nullptr;
        return &procedures[std::size_t(n - 1)];
    }
    std::vector<TSysRoutineRec> procedures;
};

class RoutinePrintListsTest : public testing_support::ListModelTest {
  protected:
    void TearDown() override {
        // The view a test installs is a local of its body and already destroyed here, so the
        // global pointer is dropped before the base class cleans up.
        InstallSysRoutineView(nullptr);
        ListModelTest::TearDown();
    }
    static procfunctyp Routine(int kind, const char* name, const std::string& code) {
        procfunctyp r{};
        r.head.name = name;
        r.head.isFunction = std::uint8_t(kind);
        // Copies at most one byte less than the buffer holds and relies on the value-initialised r
        // for the closing zero when the code is longer.
        std::strncpy(r.text, code.c_str(), sizeof r.text - 1);
        return r;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        std::erase(text, '\r');
        return text;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& [row, text] : TextRows(canvas)) lines.push_back(text);
        return lines;
    }
};

// Every line counts; only the lines first..last are written, one per row;
// empty code lines are skipped and a function's head ends in ":WERT;".
TEST_F(RoutinePrintListsTest, TheCodeWriterPagesThroughTheLinesOfARoutine) {
    const procfunctyp f = Routine(1, "Doppel", "Doppel := x * 2;\r\n\r\nx := 0;");
    int counter = 0, row = 1;
    WriteRoutineCode(1, 100, 1, f, counter, row);
    // Head, "begin", two code lines and "end;" make five; the blank line between the assignments
    // is not counted.
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{RoutineHeadText(f) + ":WERT;", "begin",
                                                 "Doppel := x * 2;", "x := 0;", "end;"}));
    canvas.calls.clear();
    // The writer advances both through references, so a fresh page needs them reset and the canvas
    // emptied of the first run's calls.
    counter = 0;
    row = 1;
    WriteRoutineCode(2, 3, 1, f, counter, row);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"begin", "Doppel := x * 2;"}));

    procfunctyp external = Routine(0, "Fremd", "x := 1;");
    // With this value the writer treats the routine as external, and its stored code "x := 1;" is
    // missing from the expected lines.
    external.head.addInLibrary = 2;
    external.head.helpText = "aus einer Bibliothek";
    canvas.calls.clear();
    counter = 0;
    row = 1;
    WriteRoutineCodeBlockDescribed("Titel", 1, 100, 1, external, counter, row);
    // No title, no "begin", no "Beschreibung:" for external code.
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(37, '*'), "Procedure Fremd;",
                                                 "aus einer Bibliothek", ""}));
    EXPECT_EQ(counter, 4);  // the empty closing line counts too
}

TEST_F(RoutinePrintListsTest, ThePrintedUserRoutineListShowsSignatureAndCounts) {
    TProcFuncTable& table = *model->uprocs;
    table.count = 1;
    procfunctyp& p = *table.Find(1);
    p.head.name = "Starten";
    p.head.usageCount = 4;
    p.head.callCount = 12;
    const std::array<std::uint16_t, 2> order{0, 1};
    PrintUserRoutineList(1, 1, 1, order, table, false, 0, 1);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1).substr(29), "Benutzerdefinierte Prozeduren");
    EXPECT_EQ(rows.at(2), " NR  " + PadStrRight(35, "Name") + "Benutzt" + "Beschreibung");
    EXPECT_EQ(rows.at(3), "  1  " + PadStrRight(33, "Starten") + " " + "    4   12");
}

TEST_F(RoutinePrintListsTest, LanguageElementRowsNeedATitle) {
    TListRowRec row;
    int rows = 0;
    for (int t = 1; t <= 62; ++t) {
        // A result of 0 means the token has no row, so the cells must not be looked at.
        if (PascalElementRow(t, 3, row) == 0) continue;
        ++rows;
        EXPECT_EQ(row.cells[1].str(), "Pascal-Element");
        EXPECT_EQ(row.cells[2].str(), "    3");
        EXPECT_EQ(row.cells[4].str(), GetSysProcCategoryName(25));
    }
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 62);  // operators carry no title
}

// The grouped export leaves out a routine of group 0; the plain one has it.
TEST_F(RoutinePrintListsTest, TheRoutineExportsPlainAndByGroup) {
    OneTable routines;
    const struct {
        const char* name;
        int group;
    } entries[] = {{"Warte", 3}, {"Alt", 0}, {"Piep", 1}};
    for (const auto& e : entries) {
        TSysRoutineRec r{};
        r.name = e.name;
        r.category = std::uint8_t(e.group);
        r.helpText = "h";
        routines.procedures.push_back(r);
    }
    InstallSysRoutineView(&routines);
    // Slot 0 is a filler and the routine numbers start at slot 1, which is why the exports below
    // are given a count of 3 for an array of four.
    const std::array<std::uint16_t, 4> order{0, 2, 3, 1};  // Alt, Piep, Warte
    testing_support::TempFolder dir;
    ASSERT_TRUE(ExportSystemRoutines(dir / "p.txt", "prozeduren", TSysRoutineTable::Procedures,
                                     order, 3));
    EXPECT_EQ(Read(dir / "p.txt"), "Systemprozeduren\n\nAlt\n   h\n\nPiep\n   h\n\nWarte\n   h\n");
    // Group 1 puts Piep ahead of Warte in group 3. Unlike in the grouped variable export, no group
    // name stands above the entries.
    ASSERT_TRUE(ExportSystemRoutinesByGroup(dir / "g.txt", "prozeduren",
                                            TSysRoutineTable::Procedures, order, 3));
    EXPECT_EQ(Read(dir / "g.txt"),
              "Systemprozeduren geordnet nach Gruppen\n\nPiep\n   h\n\nWarte\n   h\n");
    // The folder "none" was never created, so the file cannot be opened.
    EXPECT_FALSE(ExportSystemRoutines((dir / "none") + "/p.txt", "x", TSysRoutineTable::Procedures,
                                      order, 3));
}

TEST_F(RoutinePrintListsTest, TheVariableExportsAndTheFiveEntryForms) {
    model->sysvars.SetCount(3);
    const struct {
        const char* name;
        int group, access;
        const char* description;
    } vars[] = {{"Takt", 2, 2, "Zyklus"}, {"Intern", 0, 0, "x"}, {"Zeit", 2, 1, "Uhr"}};
    for (int k = 0; k < 3; ++k) {
        SYSVAR& v = model->sysvars[std::size_t(k + 1)];
        v.name = vars[k].name;
        v.category = std::uint8_t(vars[k].group);
        v.access = std::uint8_t(vars[k].access);
        v.beschreibung = vars[k].description;
    }
    // The variables are given no value type, so the expected texts use the name of type 0, fetched
    // instead of spelled out.
    const std::string type = GetValueTypeName(0);
    testing_support::TempFolder dir;
    {
        TTextFile file;
        ASSERT_TRUE(file.OpenWrite(dir / "forms.txt"));
        // Forms 0 to 4 have their own layouts and 5 falls through to a bare line end. Form 4
        // writes the fixed word "Variable" even though Takt, with access 2, is called "Konstante"
        // in the same entry.
        for (int form = 0; form <= 5; ++form) WriteSystemVariableEntry(file, form, *model, 1);
        WriteSystemVariableEntry(file, 0, *model, 2);  // group 0: nothing
        file.Close();
    }
    EXPECT_EQ(Read(dir / "forms.txt"), "\nTakt: " + type + " Konstante\n  Zyklus\n" + "Takt\n" +
                                           type + "\n" + "Zyklus(Konstante)\n" +
                                           "Takt\tVariable\t\n" + type + " Konstante Zyklus\n\n");
    // By name the variables run Intern (2), Takt (1), Zeit (3). Intern has group 0 and is missing
    // even from this ungrouped export, whereas the plain routine export keeps its group 0 entry.
    const std::array<std::uint16_t, 4> order{0, 2, 1, 3};
    ASSERT_TRUE(ExportSystemVariables(dir / "v.txt", *model, order));
    EXPECT_EQ(Read(dir / "v.txt"), "Systemvariable\n\nTakt: " + type + " Konstante\n  Zyklus\n" +
                                       "\nZeit: " + type + " nur lesen\n  Uhr\n");
    // Takt and Zeit share group 2, so its name is written once above both, and within the group
    // they keep the sorted order.
    ASSERT_TRUE(ExportSystemVariablesByGroup(dir / "vg.txt", *model, order));
    EXPECT_EQ(Read(dir / "vg.txt"), "Systemvariable geordnet nach Gruppen\n\n" +
                                        GetSysProcCategoryName(2) + ":\n\nTakt: " + type +
                                        " Konstante\n  Zyklus\n\nZeit: " + type +
                                        " nur lesen\n  Uhr\n");
}

}  // namespace
}  // namespace valdoran
