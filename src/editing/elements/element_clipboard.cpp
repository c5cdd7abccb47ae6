/*
 * Copies statements, routines and text variables between a project and a clipboard object, and
 * converts between statements and parameterless procedures. Copying fills one field per kind;
 * pasting appends a statement or routine to the end of its table and returns the new number, with
 * 0 for failure. A separate pool holds a list of statements that can be added, taken over into a
 * project or deleted. New elements start without users, and routines pass through FreeRoutineName
 * before they are appended.
 */
#include "editing/elements/element_clipboard.h"

#include "editing/code/code_text_file.h"
#include "editing/elements/element_commands.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/identifier_lookup.h"
#include "project/names/project_text_helpers.h"
#include "project/names/sorted_indexes.h"

namespace valdoran {

namespace {

void Mark(ProjectModel& m, TProjektPart part) {
    m.changeFlags[part] = kChangedByEditor;
}

void NichtMoeglich() {
    ShowFehlerMeldung("Nicht möglich"_cp);
}

// Appends a statement; its number, 0 when the table is full.
int AppendAnweisung(ProjectModel& m, const anweisung& rec) {
    TAnweisungTable& t = *m.anweisungen;
    if (t.count >= kMaxAnweisungIndex) return 0;
    const int n = ++t.count;
    t.items[n] = rec;
    // The users counted in the source belong to the original; nothing refers to the new statement
    // yet.
    t.items[n].usageCount = 0;
    // Sorted after the record and the count are in place, so that the index can take in the new
    // entry.
    SortAnweisungIndex(m);
    Mark(m, cfAnweisungen);
    return n;
}

// Appends a routine; its number.
int AppendRoutine(ProjectModel& m, bool function, const procfunctyp& rec) {
    TProcFuncTable& t = function ? *m.ufuncs : *m.uprocs;
    // The capacity is not checked here; both callers make sure that the count is below
    // kProcFuncCapacity first.
    const int n = ++t.count;
    *t.Find(n) = rec;
    t.Find(n)->head.usageCount = 0;
    if (function) SortUfuncIndex(m);
    else SortUprocIndex(m);
    Mark(m, function ? cfUfuncs : cfUprocs);
    return n;
}

}  // namespace

TElementClipboard::TElementClipboard() : pool(std::make_unique<TAnweisungTable>()) {
    InitAnweisungTable(*pool);
}

TElementClipboard& ElementClipboard() {
    // Created at the first call and shared by all callers from then on, so its content does not
    // depend on a particular ProjectModel.
    static TElementClipboard clipboard;
    return clipboard;
}

void ConvertAnweisungToProcfunctyp(const ProjectModel& m, int n, procfunctyp& rec) {
    const anweisung& a = m.anweisungen->items[n];
    ClearProcFuncRec(rec);
    // An unnamed statement 7 becomes "Anweisung7", so the routine gets a name in this case too.
    rec.head.name = CodeFileAnweisungName(m, n);
    rec.head.isFunction = 0;
    SetRoutineText(rec.text, RoutineText(a.text));
    rec.code = a.code;
}

void ConvertProcfunctypToAnweisung(const procfunctyp& rec, anweisung& a) {
    InitAnweisungRec(a);
    a.name = rec.head.name.str();
    SetRoutineText(a.text, RoutineText(rec.text));
    a.code = rec.code;
    a.nameFollowsText = 0;
    // AppendAnweisung sets the usage count to 0. Without this mark the new statement would count
    // as a free slot for statements edited from the flow chart and could be overwritten.
    a.edited = 1;
}

// The routine keeps its name when no element carries it; else the user
// chooses another, or it gets a free one.
bool ElementClipboardCommands::FreeRoutineName(procfunctyp& rec) {
    std::string name = rec.head.name.str();
    // With askName set, the question is repeated until the name is free or the user gives up,
    // which returns false and leaves rec unchanged. Without it a free name is made from the old
    // one plus "_" and announced.
    while (FindIdentifierText(m_, name).found) {
        if (!askName) {
            name = ElementCommands::FreeNameIn(m_, name + "_");
            ShowMeldung(InsertTextArg("Der Name existiert bereits: neuer Name #", name));
            break;
        }
        if (!askName(name)) return false;
    }
    rec.head.name = ClipText(name, 20);
    return true;
}

bool ElementClipboardCommands::CopyToClipboard(int view, int n) {
    switch (view) {
        case evAnweisungen:
            if (n < 1 || n > m_.anweisungen->count) return false;
            za_.statement = m_.anweisungen->items[n];
            za_.statement.usageCount = 0;
            // PasteFromClipboard takes an empty name as an empty clipboard, so an unnamed
            // statement gets its name from the code file here.
            if (za_.statement.name.size() == 0) za_.statement.name = CodeFileAnweisungName(m_, n);
            return true;
        case evProzeduren:
        case evFunktionen: {
            const bool function = view == evFunktionen;
            const TProcFuncTable& t = function ? *m_.ufuncs : *m_.uprocs;
            if (n < 1 || n > std::min<int>(t.count, kProcFuncCapacity)) return false;
            (function ? za_.function : za_.procedure) = *t.Find(n);
            return true;
        }
        case evTextVariablen:
            if (n < 1 || n > int(m_.textvars.Count())) return false;
            za_.textVariable = m_.textvars[std::size_t(n)];
            za_.textVariableFilled = true;
            return true;
        default: return false;
    }
}

int ElementClipboardCommands::PasteFromClipboard(int view) {
    // A full table fails this test as well and ends at the same message as an empty clipboard.
    if (view == evAnweisungen && za_.statement.name.size() > 0 &&
        m_.anweisungen->count < kMaxAnweisungIndex)
        return AppendAnweisung(m_, za_.statement);
    if (view == evProzeduren || view == evFunktionen) {
        const bool function = view == evFunktionen;
        // Works on a copy, so a new name given below does not reach the clipboard; the next paste
        // starts from the original name again.
        procfunctyp rec = function ? za_.function : za_.procedure;
        const TProcFuncTable& t = function ? *m_.ufuncs : *m_.uprocs;
        if (rec.head.name.size() > 0 && t.count < kProcFuncCapacity) {
            // Giving up on the name returns 0 without a message, since that was the user's choice.
            if (!FreeRoutineName(rec)) return 0;
            return AppendRoutine(m_, function, rec);
        }
    }
    ShowFehlerMeldung("Kein Objekt in ZA!");
    return 0;
}

bool ElementClipboardCommands::AddToStatementPool(int n) {
    TAnweisungTable& pool = *za_.pool;
    if (n < 1 || n > m_.anweisungen->count || pool.count >= kMaxAnweisungIndex) {
        NichtMoeglich();
        return false;
    }
    // The count is raised first because entries start at 1: the first statement goes into
    // items[1].
    anweisung& entry = pool.items[++pool.count];
    entry = m_.anweisungen->items[n];
    entry.usageCount = 0;
    za_.poolChanged = true;
    return true;
}

int ElementClipboardCommands::TakeFromStatementPool(int n) {
    const TAnweisungTable& pool = *za_.pool;
    if (n < 1 || n > pool.count || m_.anweisungen->count >= kMaxAnweisungIndex) {
        NichtMoeglich();
        return 0;
    }
    // The pool keeps its entry, so the same statement can be taken more than once.
    return AppendAnweisung(m_, pool.items[n]);
}

bool ElementClipboardCommands::DeletePoolEntry(bool confirm, int n) {
    TAnweisungTable& pool = *za_.pool;
    if (n < 1 || n > pool.count) return false;
    const std::string question = "Anweisung:Gewähltes Element wirklich löschen?"_cp;
    if (!(confirm ? AskFrage(question) : AskIfConfirmOn(question))) return false;
    // Moves the entries behind n down by one: with 5 entries and n = 2, entries 3, 4 and 5 go to
    // 2, 3 and 4. For the last entry the range is empty and nothing moves.
    std::copy(pool.items + n + 1, pool.items + pool.count + 1, pool.items + n);
    // Clears the slot that became free; this has to come before the count goes down, while count
    // still names that slot.
    InitAnweisungRec(pool.items[pool.count]);
    --pool.count;
    za_.poolChanged = true;
    return true;
}

int ElementClipboardCommands::StatementToProcedure(int n) {
    // The limits are checked before the conversion, since AppendRoutine relies on room in the
    // table.
    if (n < 1 || n > m_.anweisungen->count || m_.uprocs->count >= kProcFuncCapacity) {
        NichtMoeglich();
        return 0;
    }
    procfunctyp rec;
    ConvertAnweisungToProcfunctyp(m_, n, rec);
    if (!FreeRoutineName(rec)) return 0;
    const int k = AppendRoutine(m_, false, rec);
    ShowMeldung(InsertTextArg("Anweisung wurde als Prozedur # gespeichert", std::to_string(k)));
    return k;
}

int ElementClipboardCommands::ProcedureToStatement(int n) {
    if (n < 1 || n > std::min<int>(m_.uprocs->count, kProcFuncCapacity) ||
        m_.anweisungen->count >= kMaxAnweisungIndex) {
        NichtMoeglich();
        return 0;
    }
    const procfunctyp& rec = *m_.uprocs->Find(n);
    // A statement record has no place for parameters, so a procedure that has any is turned down
    // before the conversion.
    if (rec.head.paramCount != 0) {
        ShowMeldung("Ist keine parameterlose Prozedur!");
        return 0;
    }
    anweisung a;
    ConvertProcfunctypToAnweisung(rec, a);
    const int k = AppendAnweisung(m_, a);
    ShowMeldung(InsertTextArg("Prozedur wurde als Anweisung # gespeichert", std::to_string(k)));
    return k;
}

}  // namespace valdoran
