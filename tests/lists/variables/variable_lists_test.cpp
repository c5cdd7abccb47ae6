// The user variable lists and the calibration data: the text drawn for a
// small project, compared line by line, and the cells of the list view.
#include "lists/variables/variable_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "foundation/files/records.h"
#include "foundation/text/strings.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"
#include "project/names/element_names.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Three variables fill records 1 to 3 of the model: Menge, Druck and Pi, in that order of
// creation. Menge starts at 1 but currently holds 17.5, and Druck starts at 0 but holds 3, so a
// test can tell whether a list took the start value or the current one.
class VariableListsTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        AVAR& menge = Variable("Menge", 1, 17.5, "l");
        menge.readCount = 2;
        menge.anwendername = "Füllmenge";
        Variable("Druck", 0, 3, "bar");
        AVAR& pi = Variable("Pi", 3.25, 3.25);
        // Being a constant puts an x in the row of Pi and suppresses its current value in the list
        // view.
        pi.istKonstante = 1;
        // Name order: Druck, Menge, Pi.
        order = {0, 2, 1, 3};
    }
    // Record number by list position. Positions count from 1, so entry 0 is only a placeholder;
    // position 1 holds 2, the record of Druck.
    std::array<std::uint16_t, 4> order{};
};

TEST_F(VariableListsTest, TheValueListShowsNamesCurrentValuesAndUnitsInNameOrder) {
    ListUserVariableValues(*model, 1, 1, 1, order, 1, 3);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(1), std::string(29, ' ') + "Variablenwerte");
    EXPECT_EQ(rows.at(2), PadStrRight(21, "Name") + PadStrLeft(18, "Wert") +
                              PadStrRight(10, " Einheit") + " Username");
    // Druck has no user name, so the line ends with the single blank that separates the unit from
    // that column. The 0 is its start value; its current value is 3.
    EXPECT_EQ(rows.at(3),
              PadStrRight(21, "Druck") + PadStrLeft(18, "0") + PadStrRight(10, " bar") + " ");
    // The start value, not the current one.
    EXPECT_EQ(rows.at(4), PadStrRight(21, "Menge") + PadStrLeft(18, "1") +
                              PadStrRight(10, " l") + " Füllmenge");
    EXPECT_EQ(rows.at(5).substr(0, 21), PadStrRight(21, "Pi"));
    // The title, the header and three variables fill rows 1 to 5, so nothing may follow.
    EXPECT_EQ(rows.count(6), 0u);
}

TEST_F(VariableListsTest, TheValueListStartsAtTheFirstPositionAndSkipsBadEntries) {
    // Position 2 now points past the three records. Listing from position 2 drops that entry
    // without leaving a blank line, so Pi moves up to row 3, the first row under the header.
    order[2] = 99;
    ListUserVariableValues(*model, 1, 1, 2, order, 0, 3);
    const auto rows = TextRows(canvas);
    EXPECT_EQ(rows.at(3).substr(0, 2), "Pi");
    EXPECT_EQ(rows.count(4), 0u);
}

TEST_F(VariableListsTest, TheSelectedVariableIsWrittenInTheHighlightColour) {
    ListDisplay().highlightIndex = 12;
    ListUserVariableValues(*model, 1, 1, 1, order, 1, 3);
    // The calls before the line of Menge (position 2) set the highlight font colour.
    const auto& calls = canvas.calls;
    std::size_t menge = 0;
    // The loop keeps the last match. Index 0 doubles as "not found", which is why the search below
    // is guarded by the assertion.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].find(" Menge") != std::string::npos) menge = i;
    ASSERT_GT(menge, 0u);
    bool coloured = false;
    // Walks back only as far as the previous TextOut, so a font set for an earlier piece of text
    // does not count. The test i-- > 0 compares before it decrements, which keeps the unsigned
    // index from wrapping inside the body.
    for (std::size_t i = menge; i-- > 0 && calls[i].rfind("TextOut", 0) != 0;)
        coloured = coloured || calls[i].rfind("SetFont", 0) == 0;
    EXPECT_TRUE(coloured);
}

TEST_F(VariableListsTest, ListViewRowsOfTheFullAndTheShortForm) {
    TListColumnsRec columns;
    UserVariableColumns(columns);
    ASSERT_EQ(columns.count, 13);
    // Captions and widths count from 1, cells from 0: caption 10, "Wert", heads cell 9, the
    // current value.
    EXPECT_EQ(columns.captions[10].str(), "Wert");
    EXPECT_EQ(columns.widths[13], 20);

    TListRowRec row;
    EXPECT_EQ(UserVariableRow(*model, true, model->variablen[1], row), 13);
    EXPECT_EQ(row.cells[0].str(), "Menge");
    // The read count of 2 is right-aligned to four places, followed by a slash and the second
    // count, still 0.
    EXPECT_EQ(row.cells[7].str(), "   2/0");
    EXPECT_EQ(row.cells[8].str(), "1 l");
    EXPECT_EQ(row.cells[9].str(), "17.5 l");
    EXPECT_EQ(row.cells[12].str(), " Füllmenge");
    // Without the flag, and for a constant, no current value.
    UserVariableRow(*model, false, model->variablen[1], row);
    // The same row record held "17.5 l" after the call before, so the empty cell also shows that
    // old contents are cleared.
    EXPECT_EQ(row.cells[9].str(), "");
    UserVariableRow(*model, true, model->variablen[3], row);
    EXPECT_EQ(row.cells[9].str(), "");
    EXPECT_EQ(row.cells[2].str(), " x ");
    EXPECT_EQ(row.cells[7].str(), "");  // no uses

    UserVariableShortColumns(columns);
    EXPECT_EQ(columns.count, 6);
    model->variablen[2].beschreibung = "Kesseldruck";
    EXPECT_EQ(UserVariableShortRow(*model, model->variablen[2], row), 6);
    EXPECT_EQ(row.cells[5].str(), "Kesseldruck");
}

TEST_F(VariableListsTest, PaintingTheCalibrationDataChangesNoData) {
    IOVAR var;
    var.name = "Temp";
    // Entry 1 as stored: date, time, two values, factor 2.5, offset 1.
    std::uint8_t* head = var.skalierung[0].further0;
    // The stored head is packed without gaps: four-byte integers at 0 and 4, six-byte reals at 8
    // and 14. Shifting one offset would make the neighbouring fields overlap.
    StoreAt<std::int32_t>(head, 0, 0);
    StoreAt<std::int32_t>(head, 4, 3600);
    StoreAt<TReal6>(head, 8, TReal6::From(10));
    StoreAt<TReal6>(head, 14, TReal6::From(20));
    var.skalierung[0].faktor = TReal6::From(2.5);
    var.skalierung[0].offset = TReal6::From(1);
    IOVAR before = var;
    const auto flags = model->changeFlags;

    ListCalibrationData(2, 1, 0, var, 1);
    // Painting has to leave both the variable and the change flags of the model byte for byte as
    // they were; merely looking at a list must not alter the project's state.
    EXPECT_EQ(std::memcmp(&before, &var, sizeof var), 0);
    EXPECT_EQ(std::memcmp(&model->changeFlags, &flags, sizeof flags), 0);
    const auto rows = TextRows(canvas);
    EXPECT_NE(rows.at(1).find("Kalibrierdaten der IO-Variablen \"Temp\""), std::string::npos);
    EXPECT_NE(rows.at(3).find("2.5"), std::string::npos);
    EXPECT_EQ(CalibrationText(KalibEntryOf(var, 1)), "Fakt=2.5 Offs=1");
    // KalibEntryOf counts from 1, so entry 1 is skalierung[0]. Entry 6 was not filled here and
    // still reports factor 1, which leaves a multiplied value unchanged.
    EXPECT_EQ(KalibEntryOf(var, 6).factor, 1);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

class IOVariableSheetTest : public testing_support::ListModelTest {};

TEST_F(IOVariableSheetTest, TheSheetRowsOfAnIOVariable) {
    model->ioKarten.SetCount(1);
    model->ioKarten[1].kartenname = "Relais";
    IOVAR var;
    var.name = "Pumpe";
    var.karte = 1;
    var.kanal = 3;
    var.ioType = 8;  // analog input: scaled
    var.wert = TReal6::From(2.5);
    var.skalierung[0].faktor = TReal6::From(2);
    var.readCount = 1;

    TListColumnsRec columns;
    IOVariableSheetColumns(false, columns);
    EXPECT_EQ(columns.count, 17);
    IOVariableSheetColumns(true, columns);
    EXPECT_EQ(columns.count, 11);
    EXPECT_EQ(columns.captions[11].str(), " Beschreibung");

    TListRowRec row;
    EXPECT_EQ(IOVariableSheetRow(*model, 4, false, var, row), 17);
    // In this sheet cell 0 stays empty and the cells count from 1 like the captions, so a row of
    // 17 ends at cells[17]. The user variable rows above start at cell 0 instead.
    EXPECT_EQ(row.cells[0].str(), "");
    EXPECT_EQ(row.cells[1].str(), "  4");
    EXPECT_EQ(row.cells[2].str(), " Pumpe");
    EXPECT_EQ(row.cells[5].str(), "   1/0");
    EXPECT_EQ(row.cells[6].str(), "1 Relais");
    // The stored value with two decimals, right-aligned to eight places. The factor of 2 is not
    // applied to it, otherwise 5.00 would stand here.
    EXPECT_EQ(row.cells[9].str(), "    2.50");
    EXPECT_EQ(row.cells[12].str(), " Keine");
    EXPECT_EQ(row.cells[17].str(), "Fakt=2 Offs=0");
    var.beschreibung = "Zulauf";
    EXPECT_EQ(IOVariableSheetRow(*model, 4, true, var, row), 11);
    EXPECT_EQ(row.cells[11].str(), " Zulauf");
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

class SystemVariableListTest : public testing_support::ListModelTest {
  protected:
    // Appends a record at the next number, counting from 1, and hands back a reference for further
    // fields. The test finishes with one reference before it adds the next record.
    SYSVAR& SysVar(const std::string& name, int kind, const std::string& text) {
        const std::size_t n = model->sysvars.Count() + 1;
        model->sysvars.SetCount(n);
        SYSVAR& v = model->sysvars[n];
        v.name = name;
        v.displayKind = std::uint8_t(kind);
        v.beschreibung = text;
        return v;
    }
};

TEST_F(SystemVariableListTest, TheListShowsNumberNameKindFlagsUsesAndDescription) {
    SYSVAR& zeit = SysVar("Zeit", 0, "Sekunden seit dem Start");
    zeit.access = 1;
    zeit.readFigure = 2;
    SYSVAR& zaehler = SysVar("Zaehler", 0, "frei");
    zaehler.anwenderzugaenglich = 1;
    // Zaehler (2) is listed before Zeit (1) because the list follows this order and not the record
    // numbers. The entry 77 is dropped without a gap.
    const std::array<std::uint16_t, 4> order{0, 2, 77, 1};  // 77 is no system variable
    ListSystemVariables(*model, 1, 1, 1, order, 0);
    const auto rows = testing_support::TextRows(canvas);
    // A line of pieces, each at its offset from the start column.
    const auto line = [](std::initializer_list<std::pair<std::size_t, std::string>> pieces) {
        std::string text;
        for (const auto& [offset, piece] : pieces) {
            // Only lengthens the text, so that the offset lies inside it; std::string::replace
            // throws for a position past the end.
            if (text.size() < offset) text.resize(offset, ' ');
            // A later piece overwrites an earlier one where they overlap. In the header "ReadOnly"
            // covers offsets 35 to 42 and "Anw." starts at 42, so the expected text reads
            // "ReadOnlAnw.".
            text.replace(offset, piece.size(), piece);
        }
        return text;
    };
    EXPECT_EQ(rows.at(1), std::string(29, ' ') + "System-Variable");
    EXPECT_EQ(rows.at(2), line({{0, "NR"}, {4, "Name"}, {25, "Art"}, {35, "ReadOnly"},
                                {42, "Anw."}, {47, "Benutzt"}, {54, "Beschreibung"}}));
    const std::string kind = PadStrRight(10, GetValueTypeName(0));
    // Zaehler is open to the user but has access 0 and no uses, so the cells at 36 and 48 stay
    // blank. Zeit below is the reverse case.
    EXPECT_EQ(rows.at(3), line({{1, "  2"}, {5, PadStrRight(21, "Zaehler")}, {26, kind},
                                {43, " Ja"}, {56, "frei"}}));
    EXPECT_EQ(rows.at(4), line({{1, "  1"}, {5, PadStrRight(21, "Zeit")}, {26, kind},
                                {36, " Ja"}, {48, "   2/0"}, {56, "Sekunden seit dem Start"}}));
    EXPECT_EQ(rows.count(5), 0u);
}

TEST_F(SystemVariableListTest, AnEmptyTableShowsTitleAndHeaderWithoutGrid) {
    // Just the placeholder for position 0, so there is no entry to list.
    const std::array<std::uint16_t, 1> order{0};
    ListSystemVariables(*model, 1, 1, 1, order, 0);
    const auto rows = testing_support::TextRows(canvas);
    EXPECT_EQ(rows.count(3), 0u);
    for (const auto& call : canvas.calls) EXPECT_NE(call.rfind("LineTo", 0), 0u) << call;
}

}  // namespace
}  // namespace valdoran
