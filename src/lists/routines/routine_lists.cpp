/*
 * Fills list-view rows for routines and system variables: a column function sets captions and
 * widths, and a row function clears the caller's row, fills its cells by position and returns how
 * many cells the list has. System routines and system variables share one six-column layout, so
 * their cells must stay in the same order.
 */
#include "lists/routines/routine_lists.h"

#include <string>

#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"
#include "lists/routines/routine_texts.h"
#include "project/code/source_text.h"
#include "project/names/element_names.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

constexpr std::size_t kCodeStart = 80;

std::string KindText(const TSysRoutineRec& routine) {
    return routine.isFunction == 1 ? "Funktion" : "Prozedur";
}

}  // namespace

void UserRoutineColumns(TListColumnsRec& columns) {
    columns.Set({{"NR", 4},
                 {"Name", 50},
                 {" Benutzt", 8},
                 {"Ausgef\xFC" "hrt", 10},
                 {"Definition", 80}});
}

int UserRoutineRow(int n, const procfunctyp& routine, TListRowRec& row) {
    row.Clear();
    const TSysRoutineRec& head = routine.head;
    row.cells[0] = PadStrLeft(3, std::to_string(n));
    row.cells[1] = RoutineSignature(head);
    row.cells[2] = WordToStrOrBlank(head.usageCount, 5);
    row.cells[3] = LongToStrOrBlank(head.callCount, 1);
    row.cells[4] = head.helpText.empty() ? GetCodeTextStart(kCodeStart, RoutineText(routine.text))
                                         : head.helpText.str();
    return 5;
}

void SystemRoutineColumns(TListColumnsRec& columns) {
    columns.Set({{"Name", 30},
                 {"Art", 10},
                 {"Benutzt", 10},
                 {"Ausgef\xFC" "hrt", 10},
                 {"Gruppe", 10},
                 {"Beschreibung", 80}});
}

int SystemRoutineRow(int n, const TSysRoutineRec& routine, TListRowRec& row) {
    row.Clear();
    // The number n serves just the placeholder, so a slot without a name can still be told apart.
    row.cells[0] = routine.name.empty() ? "Unused " + std::to_string(n) : RoutineSignature(routine);
    row.cells[1] = KindText(routine);
    row.cells[2] = WordToStrOrBlank(routine.usageCount, 3);
    row.cells[3] = LongToStrOrBlank(routine.callCount, 1);
    row.cells[4] = GetSysProcCategoryName(routine.category);
    // Starting at 0, substr is valid for an empty text too and then gives an empty cell.
    row.cells[5] = routine.helpText.view().substr(0, 80);
    return 6;
}

int SystemVariableElementRow(int /*n*/, const SYSVAR& var, TListRowRec& row) {
    row.Clear();
    std::string name = var.name.str();
    const bool readOnly = var.access != 0;
    // Display kind 0 with access 0 shows the bare name; kind 0 with access 1 still gets the
    // braces, because the read-only mark stands inside them.
    if (var.displayKind != 0 || readOnly) {
        name += " {Typ:" + GetValueTypeName(var.displayKind);
        if (readOnly) name += " ReadOnly ";
        name += "}";
    }
    row.cells[0] = name;
    row.cells[1] = "Variable";
    row.cells[2] = UseCellText(var.readFigure, var.writeFigure);
    std::string group = GetSysProcCategoryName(var.category);
    if (var.anwenderzugaenglich != 0) group += " Anwender";
    // The index jumps from 2 to 4: cell 3 is the execution count and stays as Clear left it.
    row.cells[4] = group;
    row.cells[5] = var.beschreibung.view();
    return 6;
}

}  // namespace valdoran
