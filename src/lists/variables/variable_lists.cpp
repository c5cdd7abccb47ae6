/*
 * Builds the list rows of user, system and IO variables and paints the value, system variable and
 * calibration lists as text. Column and row functions work in pairs: a row function puts its cells
 * in the order of the captions its partner declares, so both must be changed together. The row
 * functions clear the row first, which leaves a cell empty when its condition fails. The painters
 * write their headers first, then open an ElementDataScope and write the data with the raw calls.
 * The line color is shared drawing state: they set it for each line and put it back at the end.
 */
#include "lists/variables/variable_lists.h"

#include <algorithm>

#include "foundation/drawing/drawing_primitives.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/records.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/date_text.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

std::string ValueText(const AVAR& var, Extended value) {
    return ValueToStrDefault(TValueDisplayKind(var.displayKind), value);
}

// The blank is added even when the unit is empty, so such a value ends in a blank.
std::string ValueWithUnit(const AVAR& var, Extended value) {
    return ValueText(var, value) + " " + var.einheit.str();
}

std::string ConstantCell(const AVAR& var) {
    // The constant tick, a blank, and "IAktiv " when that flag is set.
    std::string cell = CheckMarkStr(var.istKonstante != 0) + " ";
    if (var.further46[0] != 0) cell += "IAktiv ";
    return cell;
}

// The suffix marks a variable with wertZuStartwert set. UserVariableRow uses this cell, while
// UserVariableShortRow shows the bare type name.
std::string KindCell(const AVAR& var) {
    std::string cell = GetValueTypeName(var.displayKind);
    if (var.wertZuStartwert) cell += " (W->S)";
    return cell;
}

}  // namespace

void ListUserVariableValues(ProjectModel& m, int col, int row, int first,
                            std::span<const std::uint16_t> sortTable, int selected, int last) {
    WriteListTitle(col, row, "Variablenwerte");
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1,
                PadStrRight(21, "Name") + PadStrLeft(18, "Wert") + PadStrRight(10, " Einheit") +
                    " Username");
    ShadeListLines(row + 2);
    // The scope lasts until the function returns, so the header captions above are written outside
    // it and the names and values below inside it.
    const ElementDataScope data;
    // Position 0 of the sort table is never shown, and the last position is cut to the table's
    // end. With a table of 5 entries, first 0 and last 10 become 1 and 4; with an empty table last
    // becomes -1 and the loop does not run.
    first = std::max(first, 1);
    last = std::min<int>(last, int(sortTable.size()) - 1);
    int line = row + 2;
    for (int pos = first; pos <= last && line <= TextScreen.TextRowCount; ++pos) {
        const int n = sortTable[std::size_t(pos)];
        // A skipped entry does not advance the line, so the following variable moves up and no gap
        // appears.
        if (n < 1 || n > int(m.variablen.Count())) continue;
        const AVAR& var = m.variablen[std::size_t(n)];
        UseElementLineColor(n == selected);
        WriteTextAtRaw(col, line,
                       PadStrRight(21, var.name.view()) +
                           PadStrLeft(18, ValueText(var, var.anfangswert.ToExtended())) +
                           PadStrRight(10, " " + var.einheit.str()) + " " + var.anwendername.str());
        ++line;
    }
    UseElementLineColor(false);
}

void ListSystemVariables(const ProjectModel& m, int col, int row, int first,
                         std::span<const std::uint16_t> sortTable, int selected) {
    WriteListTitle(col, row, "System-Variable");
    HighlightHeaderRows(row + 1, row + 1);
    // The caption offsets are the running sums of these widths: 4, 4+21=25, 25+10=35, then 42, 47
    // and 54. A changed width therefore means changing the offsets after it and the column
    // positions of the data writes below, which stand one to the right of their caption, the
    // description two.
    static constexpr int kWidths[] = {4, 21, 10, 7, 5, 7, 60};
    static constexpr std::pair<int, const char*> kHeads[] = {
        {0, "NR"}, {4, "Name"}, {25, "Art"}, {35, "ReadOnly"},
        {42, "Anw."}, {47, "Benutzt"}, {54, "Beschreibung"}};
    for (const auto& [offset, caption] : kHeads) WriteTextAt(col + offset, row + 1, caption);
    ShadeListLines(row + 2);
    const ElementDataScope data;
    int line = row + 2;
    // There is no last position to pass here: the list ends with the sort table or at the bottom
    // row of the text screen, whichever comes first.
    for (int pos = std::max(first, 1); pos < int(sortTable.size()) &&
                                       line <= TextScreen.TextRowCount;
         ++pos) {
        const int n = sortTable[std::size_t(pos)];
        if (n < 1 || n > int(m.sysvars.Count())) continue;
        const SYSVAR& var = m.sysvars[std::size_t(n)];
        UseElementLineColor(n == selected);
        WriteTextAtRaw(col + 1, line, PadStrLeft(3, std::to_string(n)));
        WriteTextAtRaw(col + 5, line, PadStrRight(21, var.name.view()));
        WriteTextAtRaw(col + 26, line, PadStrRight(10, GetValueTypeName(var.displayKind)));
        if (var.access != 0) WriteTextAtRaw(col + 36, line, " Ja");
        if (var.anwenderzugaenglich != 0) WriteTextAtRaw(col + 43, line, " Ja");
        WriteTextAtRaw(col + 48, line, UseCellText(var.readFigure, var.writeFigure));
        WriteTextAtRaw(col + 56, line, var.beschreibung.view());
        ++line;
    }
    UseElementLineColor(false);
    // The grid is drawn last because its height depends on the lines written. After three
    // variables line is row + 5, which gives 4 rows: the header and three lines. A table holding
    // nothing but position 0 gets no grid.
    if (sortTable.size() > 1) DrawGrid(row + 1, line - row - 1, col, kWidths, 7, false, true);
}

void SystemVariableColumns(TListColumnsRec& columns) {
    columns.Set({{"PVar", 10},
                 {"Name", 20},
                 {"Read/Write", 10},
                 {"Anwend.", 10},
                 {"(Startwert)", 10},
                 {"Einheit", 10},
                 {"Wert", 10},
                 {"Read", 10},
                 {"Write", 10},
                 {"Beschreibung", 80}});
}

int SystemVariableRow(const ProjectModel& m, int prozess, int p, TListRowRec& row) {
    row.Clear();
    // Process variable 1 is system variable 43 and 150 is 192. The sum is converted to unsigned
    // before p is checked, but a p below 1 is rejected by the first test below, so a wrapped index
    // is never used.
    const std::size_t n = std::size_t(p + kFirstProzessVariable);
    // A number out of range still returns 10, with all cells empty; the caller cannot tell it from
    // a valid row by the result.
    if (p < 1 || p > kProzessVariablen || n > m.sysvars.Count()) return 10;
    const SYSVAR& var = m.sysvars[n];
    const std::string standard = "Pvar" + std::to_string(p);
    row.cells[0] = standard;
    // The name cell is filled just for a variable that was renamed. The comparison ignores case,
    // so for p = 7 a name "PVAR7" counts as the standard name and leaves the cell empty.
    if (UpperCaseStr(var.name.view()) != UpperCaseStr(standard)) row.cells[1] = var.name.view();
    row.cells[2] = UseCellText(var.readFigure, var.writeFigure);
    row.cells[3] = CheckMarkStr(var.anwenderzugaenglich != 0);
    const TValueDisplayKind kind = TValueDisplayKind(var.displayKind);
    row.cells[4] = "(" + ValueToStrDefault(kind, var.further343.ToExtended()) + ")";
    row.cells[5] = var.einheit.view();
    // Run states are stored from index 0, so process 1 reads entry 0. The read and write counters
    // are indexed from 0 as well, while PVar takes p itself. Without run states, or with a process
    // outside the range, cells 6 to 8 stay empty.
    if (m.runStates && prozess >= 1 && prozess <= int(kMaxProzessRunStates)) {
        const TProzessRunRec& run = (*m.runStates)[std::size_t(prozess - 1)];
        row.cells[6] = RealToStrDefault(run.PVar(p).ToExtended());
        row.cells[7] = CounterCellText(run.pvarReads[p - 1]);
        row.cells[8] = CounterCellText(run.pvarWrites[p - 1]);
    }
    row.cells[9] = var.beschreibung.view();
    return 10;
}

void UserVariableColumns(TListColumnsRec& columns) {
    columns.Set({{"Name", 21},
                 {"Art", 10},
                 {"Kon.", 6},
                 {"Ini.", 6},
                 {"Anw.", 6},
                 {"Betr", 6},
                 {"Zulb", 6},
                 {"R/W", 6},
                 {"Startwert", 10},
                 {"Wert", 10},
                 {"Read", 8},
                 {"Write", 8},
                 {"Benutzername", 20}});
}

int UserVariableRow(ProjectModel& /*m*/, bool showCurrent, const AVAR& var, TListRowRec& row) {
    row.Clear();
    row.cells[0] = var.name.view();
    row.cells[1] = KindCell(var);
    row.cells[2] = ConstantCell(var);
    row.cells[3] = CheckMarkStr(var.anwenderinitialisierbar != 0);
    row.cells[4] = CheckMarkStr(var.anwenderzugaenglich != 0);
    row.cells[5] = CheckMarkStr(var.betriebsbereich.monitored != 0);
    row.cells[6] = CheckMarkStr(var.zulaessigerBereich.monitored != 0);
    // This cell comes from readCount and writeCount, while cells 10 and 11 show the separate
    // counters runReads and runWrites.
    row.cells[7] = UseCellText(var.readCount, var.writeCount);
    row.cells[8] = ValueWithUnit(var, var.anfangswert.ToExtended());
    // For a constant, or without the flag, the cell keeps the empty text from Clear, so the
    // columns after it do not shift.
    if (showCurrent && !var.istKonstante) row.cells[9] = ValueWithUnit(var, var.wert.ToExtended());
    row.cells[10] = CounterCellText(var.runReads);
    row.cells[11] = CounterCellText(var.runWrites);
    row.cells[12] = " " + var.anwendername.str();
    return kListRowCells;
}

void UserVariableShortColumns(TListColumnsRec& columns) {
    columns.Set({{"Name", 21},
                 {"Art", 10},
                 {"Kon.", 6},
                 {"R/W", 6},
                 {"Startwert", 10},
                 {"Beschreibung", 60}});
}

int UserVariableShortRow(ProjectModel& /*m*/, const AVAR& var, TListRowRec& row) {
    row.Clear();
    row.cells[0] = var.name.view();
    row.cells[1] = GetValueTypeName(var.displayKind);
    row.cells[2] = ConstantCell(var);
    row.cells[3] = UseCellText(var.readCount, var.writeCount);
    row.cells[4] = ValueWithUnit(var, var.anfangswert.ToExtended());
    row.cells[5] = var.beschreibung.view();
    return 6;
}

void IOVariableSheetColumns(bool description, TListColumnsRec& columns) {
    columns.Set({{" NR", 4},
                 {" Name", 18},
                 {" Art", 10},
                 {" Anw.", 6},
                 {" Benutzt", 8},
                 {" Karte", 6},
                 {" Kanal", 6},
                 {" StartW", 8},
                 {" Wert", 8},
                 {" Einheit", 8}});
    // The first ten columns are common to both forms. Column 11 then differs: the description ends
    // the sheet there, or the simulation mark opens the seven further columns up to 17.
    if (description) {
        columns.Add(" Beschreibung", 40);
        return;
    }
    columns.Add(" Simu", 6);
    columns.Add(" Simul-Proc", 10);
    columns.Add(" Read", 8);
    columns.Add(" Write", 8);
    columns.Add(" IO-Zahl", 8);
    columns.Add(" Username", 20);
    columns.Add(" Kalibr.", 20);
}

namespace {

std::string SimulationRoutineText(const ProjectModel& m, const IOVAR& var) {
    // Zero and negative numbers mean that no routine is set. Otherwise the IO type decides which
    // table the number refers to: procedures for an output, functions for the rest. The same
    // number can thus name two different routines, and one that is not found shows as "P ?" or "F
    // ?".
    if (var.simFunktion <= 0) return " Keine";
    const bool output = IsIOOutputType(var.ioType);
    const TProcFuncTable& table = output ? *m.uprocs : *m.ufuncs;
    const procfunctyp* routine = table.Find(var.simFunktion);
    return std::string(output ? "P " : "F ") + (routine ? routine->head.name.str() : "?");
}

}  // namespace

int IOVariableSheetRow(const ProjectModel& m, int n, bool description, const IOVAR& var,
                       TListRowRec& row) {
    row.Clear();
    // Cells count from 1 here, so cell k belongs to the k-th column of IOVariableSheetColumns.
    // ListIOVariables and IOChannelRow pick cells by these numbers and must follow any change of
    // the order.
    row.cells[1] = PadStrLeft(3, std::to_string(n));
    row.cells[2] = " " + var.name.str();
    row.cells[3] = GetIOVarTypeName(var.ioType);
    row.cells[4] = CheckMarkStr(var.anwenderzugaenglich != 0);
    row.cells[5] = UseCellText(var.readCount, var.writeCount);
    // The card number is checked before it is used as an index. An invalid one is still shown,
    // followed by a blank and no name: card 0 gives "0 ".
    const bool validCard = var.karte >= 1 && var.karte <= int(m.ioKarten.Count());
    row.cells[6] = std::to_string(var.karte) + " " +
                   (validCard ? m.ioKarten[std::size_t(var.karte)].kartenname.str() : "");
    row.cells[7] = std::to_string(var.kanal);
    row.cells[8] = RealToStrFmt(var.anfangswert.ToExtended(), 8, 2);
    row.cells[9] = RealToStrFmt(var.wert.ToExtended(), 8, 2);
    row.cells[10] = " " + PadStrRight(8, var.einheit.view());
    if (description) {
        row.cells[11] = " " + var.beschreibung.str();
        return 11;
    }
    row.cells[11] = var.simulieren ? " " + CheckMarkStr(true) : "";
    row.cells[12] = SimulationRoutineText(m, var);
    row.cells[13] = CounterCellText(var.runCounter1);
    row.cells[14] = CounterCellText(var.runWrites);
    row.cells[15] = CounterCellText(var.runCounter2);
    row.cells[16] = " " + var.anwendername.str();
    // An unscaled variable leaves cell 17 empty, yet 17 is returned all the same. A scaled one
    // shows entry 1, the newest calibration.
    if (IsIOVarScaled(var)) row.cells[17] = CalibrationText(KalibEntryOf(var, 1));
    return 17;
}

TKalibEntry KalibEntryOf(const IOVAR& var, int e) {
    TKalibEntry entry;
    // The entry returned here has factor 1, offset 0 and date 0, a scaling that changes nothing
    // and for which CalibrationText adds no date.
    if (e < 1 || e > kIOSkalierungen) return entry;
    // Entries count from 1 and the array from 0. The pointer taken next refers to this local copy,
    // so it must not be kept beyond the function.
    const TIOSkalierung s = var.skalierung[e - 1];
    const std::uint8_t* head = s.further0;
    // The first part of the record is read by byte offset: date at 0, seconds at 4, then two
    // 6-byte reals at 8 and 14, ending at byte 20. Factor and offset have fields of their own. The
    // offsets must match the stored layout exactly.
    entry.date = LoadAt<std::int32_t>(head, 0);
    entry.seconds = LoadAt<std::int32_t>(head, 4);
    entry.value1 = LoadAt<TReal6>(head, 8).ToExtended();
    entry.value2 = LoadAt<TReal6>(head, 14).ToExtended();
    entry.factor = s.faktor.ToExtended();
    entry.offset = s.offset.ToExtended();
    return entry;
}

std::string CalibrationText(const TKalibEntry& entry) {
    std::string text =
        "Fakt=" + RealToStrDefault(entry.factor) + " Offs=" + RealToStrDefault(entry.offset);
    if (entry.date > 0) text += " " + DateToStr(entry.date);
    return text;
}

void ListCalibrationData(int col, int row, int selected, const IOVAR& var, int entryCount) {
    // The name follows the translated caption.
    const std::string caption = ListCaption("Kalibrierdaten der IO-Variablen");
    HighlightTitleRows(row, row);
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1, PadStrRight(9, "Datum"));
    WriteTextAt(col + 11, row + 1, PadStrRight(9, "Uhrzeit"));
    WriteTextAt(col + 22, row + 1, PadStrLeft(11, "Wert1"));
    WriteTextAt(col + 33, row + 1, PadStrLeft(11, "Wert2"));
    WriteTextAt(col + 44, row + 1, PadStrLeft(11, "Offset"));
    WriteTextAt(col + 55, row + 1, PadStrLeft(11, "Faktor"));
    // The caption was fetched before this scope opens; the title itself is written inside it
    // because it contains the variable's name.
    const ElementDataScope data;
    // The title starts at the fixed column 30, whatever col is; the table below it does follow
    // col.
    WriteTextAtRaw(30, row, caption + " " + DoubleQuoteStr(var.name.view()));
    // A count of 0 still shows entry 1, and one above kIOSkalierungen is cut to it, so
    // KalibEntryOf gets valid numbers throughout the loop.
    const int count = std::clamp(entryCount, 1, kIOSkalierungen);
    for (int e = 1; e <= count; ++e) {
        const TKalibEntry entry = KalibEntryOf(var, e);
        // Entry 1 lands on row + 2, directly below the header line.
        const int line = row + 1 + e;
        UseElementLineColor(e == selected);
        WriteTextAtRaw(col, line, DateToStr(entry.date));
        WriteTextAtRaw(col + 11, line, TimeSpanToStr(entry.seconds));
        WriteTextAtRaw(col + 22, line, PadStrLeft(11, RealToStrDefault(entry.value1)));
        WriteTextAtRaw(col + 33, line, PadStrLeft(11, RealToStrDefault(entry.value2)));
        WriteTextAtRaw(col + 44, line, PadStrLeft(11, RealToStrDefault(entry.offset)));
        WriteTextAtRaw(col + 55, line, PadStrLeft(11, RealToStrDefault(entry.factor)));
    }
    UseElementLineColor(false);
}

}  // namespace valdoran
