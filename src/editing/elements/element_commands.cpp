/*
 * Runs the list commands of the element views: each command picks the table by view type and lets
 * a dialog hook edit a local record. Only on OK does a record reach the model; a cancelled or
 * missing dialog leaves the tables as they were. After storing, the commands re-sort the name
 * index where the kind has one and flag the project part as changed. Creating commands also hand
 * the new number back through current. Deletion is passed on to ElementDeletion or VariableLists
 * and always ends with a new usage analysis. The dialog set is held by reference, so hooks
 * installed later are seen by existing command objects.
 */
#include "editing/elements/element_commands.h"

#include <algorithm>

#include "editing/elements/element_delete.h"
#include "editing/elements/variable_lists.h"
#include "project/variables/reference_renumbering.h"
#include "editing/usage/element_use.h"
#include "engine/language/name_replace.h"
#include "engine/language/tokens.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/names/identifier_lookup.h"
#include "project/names/sorted_indexes.h"
#include "project/records/record_defaults.h"
#include "project/records/storage_process.h"

namespace valdoran {

namespace {

// Entries count from 1 and a new one goes to count + 1, so this is both the largest count and the
// highest index.
constexpr int kMaxStatements = kMaxAnweisungIndex;  // 200
// One less than the number of slots, because slot 0 takes up a place in the array.
constexpr int kMaxConditionNr = kBedingungSlots - 1;  // 99

// Sets only the flag; storing and sorting are up to the caller. In the commands with a dialog it
// is reached after OK, so cancelling leaves the part unmarked.
void Mark(ProjectModel& m, TProjektPart part) {
    m.changeFlags[part] = kChangedByEditor;
}

}  // namespace

// Built on the first call and kept for the program's run. It is the default dialog set of every
// ElementCommands, so a hook installed here reaches all objects made without a set of their own.
TElementDialogs& ElementDialogs() {
    static TElementDialogs dialogs;
    return dialogs;
}

// Assigns empty hooks into the existing object instead of replacing it, so references to it held
// by ElementCommands objects stay valid.
void ResetElementDialogs() {
    ElementDialogs() = TElementDialogs{};
}

// The dialog on a new record; without the dialog no element is made and
// the user is told which dialog is missing.
template <class Rec>
bool ElementCommands::Edit(const std::function<bool(Rec&)>& dialog, Rec& rec,
                           const char* dialogName) {
    // The dialog works directly on rec, and its answer is passed on unchanged: false means
    // cancelled, and the caller must then drop rec.
    if (dialog) return dialog(rec);
    // The # stands for the dialog name, so a missing statement dialog is reported as "Der
    // Anweisungsdialog ist noch nicht verfügbar".
    ShowMeldung(InsertTextArg("Der # ist noch nicht verfügbar"_cp, Cp1252(dialogName)));
    return false;
}

// The dialog on a copy of the record; without the dialog nothing changes
// and the user is told which dialog is missing.
template <class Rec>
static bool Change(const std::function<bool(Rec&)>& dialog, Rec& rec, const char* dialogName) {
    // Callers pass a copy and write it back only on true; handing in the table entry itself would
    // keep half-made edits after a cancel.
    if (dialog) return dialog(rec);
    ShowMeldung(InsertTextArg("Der # ist noch nicht verfügbar"_cp, Cp1252(dialogName)));
    return false;
}

// Tries prefix plus 1, 2, 3 and so on until the lookup finds no identifier of that name. With
// "Variable1" taken, the prefix "Variable" gives "Variable2".
std::string ElementCommands::FreeNameIn(const ProjectModel& m, const std::string& prefix) {
    for (int k = 1;; ++k) {
        // The prefix is shortened, not the number, so the name stays within 20 characters and
        // still differs for each k: a 20-character prefix keeps 19 characters for k = 9 and 18 for
        // k = 10.
        const std::string name = ClipText(prefix, 20 - std::to_string(k).size()) + std::to_string(k);
        if (!FindIdentifierText(m, name).found) return name;
    }
}

// Returns 0 both when the user declines and when nothing was replaced. The names are cut to 20
// characters for the question only; the replacement works with the full names.
int ElementCommands::AskReplaceName(const std::string& oldName, const std::string& newName) {
    const std::string question =
        "Quellcode aktualisieren? " +
        InsertTextArgs("# im Quellcode durch # ersetzen?", ClipText(oldName, 20), ClipText(newName, 20));
    if (!AskFrage(question)) return 0;
    const int count = ReplaceNameInCode(m_, oldName, newName);
    ShowMeldung(std::to_string(count) + " Ersetzungen durchgeführt"_cp);
    return count;
}

// Shared by "new" and "copy": from is null for a statement with defaults, or points to the entry
// to copy. The source may lie in the same table, as it is copied before anything is written.
bool ElementCommands::NewAnweisung(const anweisung* from, int& current) {
    TAnweisungTable& t = *m_.anweisungen;
    // Checked before the dialog opens, so the user does not fill in a statement that cannot be
    // stored.
    if (t.count >= kMaxStatements) {
        ShowFehlerMeldung("Keine weitere Anweisung möglich"_cp);
        return false;
    }
    const int n = t.count + 1;
    anweisung rec;
    if (from) rec = *from;
    else InitAnweisungRec(rec);
    // Nothing refers to the new statement yet, so the count of the copied one must not be carried
    // over.
    rec.usageCount = 0;
    rec.edited = 1;
    if (!Edit(dialogs_.anweisung, rec, "Anweisungsdialog")) return false;
    // Set again because the dialog had the whole record in its hands and may have changed the
    // mark.
    rec.edited = 1;
    t.items[n] = rec;
    t.count = static_cast<std::uint16_t>(n);
    // The sort gets only the model, so the entry and the raised count have to be in place before
    // it.
    SortAnweisungIndex(m_);
    Mark(m_, cfAnweisungen);
    current = n;
    return true;
}

bool ElementCommands::NewBedingung(const bedingung* from, int& current) {
    TBedingungTable& t = *m_.bedingungen;
    if (t.count >= kMaxConditionNr) {
        ShowFehlerMeldung("Keine weitere Bedingung möglich"_cp);
        return false;
    }
    // Conditions 0 and 1 are fixed and cannot be changed or copied, so new ones start at 2. A
    // count of 0 or 1 gives number 2, a count of 5 gives 6; the count is then set to that number,
    // which may raise it by two.
    const int n = std::max<int>(t.count + 1, 2);
    bedingung rec;
    if (from) rec = *from;
    else InitBedingungRec(rec);
    rec.usageCount = 0;
    if (!Edit(dialogs_.bedingung, rec, "Bedingungsdialog")) return false;
    rec.edited = 1;
    t.items[n] = rec;
    t.count = static_cast<std::uint16_t>(n);
    SortBedingungIndex(m_);
    Mark(m_, cfBedingungen);
    current = n;
    return true;
}

// A full table ends the command without a message, unlike statements and conditions.
bool ElementCommands::NewVariable(const AVAR* from, int& current) {
    if (m_.variablen.Full()) return false;
    AVAR rec = from ? *from : AVAR{};
    // The free name is set before the dialog, so the user starts from a usable proposal. A new
    // variable gets "Variable1" or the next free number; a copy of "Pumpe" gets "Pumpe_1".
    rec.name = FreeName(from ? from->name.str() + "_" : "Variable");
    // The use counts belong to the source variable; no code reads or writes the new one yet.
    rec.readCount = rec.writeCount = 0;
    if (!Edit(dialogs_.variable, rec, "Variablendialog")) return false;
    current = int(m_.variablen.Append(rec));
    SortVariableIndex(m_);
    Mark(m_, cfVariablen);
    return true;
}

bool ElementCommands::NewIOVariable(const IOVAR* from, int& current) {
    if (m_.iovars.Full()) return false;
    IOVAR rec;
    if (from) rec = *from;
    else InitIOVariableRec(rec);
    rec.name = FreeName(from ? from->name.str() + "_" : "IOVar");
    rec.readCount = rec.writeCount = 0;
    // Only a fresh variable is put on channel 1; a copy keeps the channel of its source until the
    // dialog changes it.
    if (!from) rec.kanal = 1;
    if (!Edit(dialogs_.ioVariable, rec, "IO-Variablendialog")) return false;
    current = int(m_.iovars.Append(rec));
    SortIOVariableIndex(m_);
    Mark(m_, cfIOVars);
    return true;
}

bool ElementCommands::NewIOVariableAt(int card, int channel, int ioType, int& current) {
    if (m_.iovars.Full()) return false;
    IOVAR rec;
    // The defaults come first, because card, channel and IO type are then written over them.
    InitIOVariableRec(rec);
    rec.name = FreeName("IOVar");
    rec.karte = static_cast<std::int16_t>(card);
    rec.kanal = static_cast<std::int16_t>(channel);
    rec.ioType = static_cast<std::int16_t>(ioType);
    if (!Edit(dialogs_.ioVariable, rec, "IO-Variablendialog")) return false;
    current = int(m_.iovars.Append(rec));
    SortIOVariableIndex(m_);
    Mark(m_, cfIOVars);
    return true;
}

// Does not store rec: the caller writes it back and sorts, as ChangeElement does. A number outside
// the table counts as a new record, for which no rename is offered.
bool ElementCommands::EditVariable(int n, AVAR& rec) {
    const bool existing = n >= 1 && n <= int(m_.variablen.Count());
    // The old name is taken from the table, not from rec, and before the dialog runs, so there is
    // something to compare the edited name with.
    const std::string old = existing ? m_.variablen[std::size_t(n)].name.str() : std::string();
    if (!Change(dialogs_.variable, rec, "Variablendialog")) return false;
    Mark(m_, cfVariablen);
    if (!userMode && existing && rec.name.str() != old) AskReplaceName(old, rec.name.str());
    return true;
}

bool ElementCommands::EditIOVariable(int n, IOVAR& rec) {
    const bool existing = n >= 1 && n <= int(m_.iovars.Count());
    const std::string old = existing ? m_.iovars[std::size_t(n)].name.str() : std::string();
    if (!Change(dialogs_.ioVariable, rec, "IO-Variablendialog")) return false;
    Mark(m_, cfIOVars);
    if (!userMode && existing && rec.name.str() != old) AskReplaceName(old, rec.name.str());
    return true;
}

// The rename question depends on the rename argument alone; userMode is not looked at here.
// Counting the use again is left to the caller, since rec is not in the table yet.
bool ElementCommands::EditTextVariable(bool rename, int n, TTextVarRec& rec) {
    const bool existing = n >= 1 && n <= int(m_.textvars.Count());
    const std::string old = existing ? m_.textvars[std::size_t(n)].name.str() : std::string();
    if (!Change(dialogs_.textVariable, rec, "Textvariablendialog")) return false;
    Mark(m_, cfTextVars);
    if (rename && existing && rec.name.str() != old) AskReplaceName(old, rec.name.str());
    return true;
}

bool ElementCommands::EditProzessVariable(int n) {
    // Process variables are a block within the system variables: n = 1 is system variable 43 and n
    // = 150 is 192. The result is checked against the end of the block and the actual table size
    // before the entry is read.
    const int index = n + kFirstPVarSysVar - 1;
    if (n < 1 || index > kLastPVarSysVar || index > int(m_.sysvars.Count())) return false;
    SYSVAR rec = m_.sysvars[std::size_t(index)];
    const std::string old = rec.name.str();
    std::function<bool(SYSVAR&)> dialog;
    // The hook also wants the number, so it is wrapped to fit Change. It is wrapped only when set:
    // a lambda around an empty hook would look present, and the message about the missing dialog
    // would not appear.
    if (dialogs_.prozessVariable) dialog = [&](SYSVAR& r) { return dialogs_.prozessVariable(n, r); };
    if (!Change(dialog, rec, "Prozessvariablendialog")) return false;
    // Unlike EditVariable, this method stores the record itself, and does so before the rename
    // question.
    m_.sysvars[std::size_t(index)] = rec;
    Mark(m_, cfSysVars);
    // Without any counted read or write there should be nothing to replace in the sources, so the
    // question is skipped.
    const bool used = int(rec.readFigure) + int(rec.writeFigure) > 0;
    if (used && rec.name.str() != old) AskReplaceName(old, rec.name.str());
    return true;
}

bool ElementCommands::EditRoutineCode(bool functions, int number) {
    TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
    // The count is limited to the capacity, so a count beyond it cannot lead to a slot outside the
    // table.
    if (number < 1 || number > std::min<int>(t.count, kProcFuncCapacity)) return false;
    procfunctyp rec = *t.Find(number);
    std::function<bool(procfunctyp&)> dialog;
    if (dialogs_.routineCode)
        dialog = [&](procfunctyp& r) { return dialogs_.routineCode(r, functions, number); };
    if (!Change(dialog, rec, "Codedialog")) return false;
    *t.Find(number) = rec;
    Mark(m_, functions ? cfUfuncs : cfUprocs);
    // Edited code may use other variables and routines than before, so the counts are taken again
    // once the routine is stored.
    ElementUseAnalysis(m_).CountCodeAndVariableUse(true);
    return true;
}

bool ElementCommands::NewTextVariable(const TTextVarRec* from, int mode, int& current) {
    if (m_.textvars.Full()) return false;
    TTextVarRec rec = from ? *from : TTextVarRec{};
    rec.name = FreeName(from ? from->name.str() + "_" : "Text");
    if (!Edit(dialogs_.textVariable, rec, "Textvariablendialog")) return false;
    const int count = int(m_.textvars.Count());
    // Inserting is needed only when something follows current. With five variables and current = 2
    // the new one becomes 3, and the old 3 to 5 become 4 to 6. With current = 5, or in any other
    // mode, it is appended and no reference has to move.
    if (mode == nmBehind && current >= 1 && current < count) {
        // Moved on first, because current is both the insert position and the number returned to
        // the caller.
        current = current + 1;
        InsertTextVariableAt(current, rec);
    } else {
        current = int(m_.textvars.Append(rec));
        Mark(m_, cfTextVars);
    }
    return true;
}

// Returns without doing anything when the table is full or the number lies outside 1..count + 1;
// callers that need to know must check beforehand.
void ElementCommands::InsertTextVariableAt(int number, const TTextVarRec& rec) {
    const int count = int(m_.textvars.Count());
    if (m_.textvars.Full() || number < 1 || number > count + 1) return;
    // Every reference to the text variables from number on names the same
    // variable afterwards: the stored links and the compiled code.
    InsertReferences(m_, sets_, ocTextVar, number);
    // Stored links and code operands are both moved while the table still has its old numbering.
    // For number 3, an operand naming text variable 3 names 4 afterwards, where InsertAt then puts
    // that variable.
    ShiftCodeOperands(m_, ocTextVar, number, +1);
    m_.textvars.InsertAt(std::size_t(number), rec);
    Mark(m_, cfTextVars);
    ElementUseAnalysis(m_).CountVariableUse(true);
}

// Procedures and functions are kept in two tables of the same type; functions selects the table,
// the default name, the sorted index and the changed part together, and these must stay in step.
bool ElementCommands::NewRoutine(bool functions, const procfunctyp* from, int& current) {
    TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
    if (t.count >= kProcFuncCapacity) return false;
    procfunctyp rec;
    if (from) {
        rec = *from;
    } else {
        ClearProcFuncRec(rec);
        // Set after the clearing, which would otherwise wipe it. A copy keeps the mark of its
        // source.
        rec.head.isFunction = functions ? 1 : 0;
    }
    rec.head.name = FreeName(from ? from->head.name.str() + "_"
                                  : (functions ? "Funktion" : "Prozedur"));
    rec.head.usageCount = 0;
    // The routine hook takes a second argument and does not fit Edit, so Edit is called with an
    // empty function just for its message and the result false.
    if (!dialogs_.routine) {
        return Edit(std::function<bool(procfunctyp&)>{}, rec,
                    functions ? "Funktionsdialog" : "Prozedurdialog");
    }
    if (!dialogs_.routine(rec, functions)) return false;
    const int n = t.count + 1;
    *t.Find(n) = rec;
    t.count = static_cast<std::uint16_t>(n);
    // Each table has its own name index; only the one that gained an entry needs sorting.
    if (functions) SortUfuncIndex(m_);
    else SortUprocIndex(m_);
    Mark(m_, functions ? cfUfuncs : cfUprocs);
    current = n;
    return true;
}

bool ElementCommands::NewSpeicherprozess(const TSpeicherprozRec* from, int& current) {
    if (m_.speicherprozesse.Full()) {
        BeepOrInfo(0, "kein weiterer Speicherprozess möglich"_cp);
        return false;
    }
    const int n = int(m_.speicherprozesse.Count()) + 1;
    TSpeicherprozRec rec;
    if (from) {
        rec = *from;
        // A copy takes over the settings but not the state of the source's run. Its name is not
        // set here, unlike that of a new process.
        ResetSpeicherprozessForRun(rec);
    } else {
        InitSpeicherprozessRec(rec);
        // With two processes in the project "Anlagenbau", the third is called "Anlagen3".
        rec.name = ClipText(projektName, 7) + std::to_string(n);
    }
    // The hook for new processes is preferred; when it is not set, the general one is used, and if
    // that is empty too, Edit reports the missing dialog.
    const auto& dialog =
        dialogs_.neuerSpeicherprozess ? dialogs_.neuerSpeicherprozess : dialogs_.speicherprozess;
    if (!Edit(dialog, rec, "Speicherprozessdialog")) return false;
    current = int(m_.speicherprozesse.Append(rec));
    // The project settings keep their own copy of the number of processes, so it has to follow the
    // table, and the project part is marked as well.
    m_.param.speicherprozZahl = static_cast<std::uint8_t>(m_.speicherprozesse.Count());
    Mark(m_, cfSpeicherproz);
    Mark(m_, cfProjekt);
    return true;
}

// A new storage process from a copy of storage process current, its run
// fields reset.
bool ElementCommands::CopySpeicherprozess(int& current) {
    if (current < 1 || std::size_t(current) > m_.speicherprozesse.Count()) return false;
    // current is passed as source number and as result. That works because the entry is looked up
    // before the call and current is overwritten only after the new record is appended.
    return NewSpeicherprozess(&m_.speicherprozesse[std::size_t(current)], current);
}

// mode matters only for text variables and the three short lists; the other kinds append. Process
// variables have no case here, as they are existing system variables that can be edited but not
// added.
bool ElementCommands::NewElement(int view, int mode, int& current) {
    switch (view) {
        case evAnweisungen: return NewAnweisung(nullptr, current);
        case evBedingungen: return NewBedingung(nullptr, current);
        case evVariablen: return NewVariable(nullptr, current);
        case evIOVariablen: return NewIOVariable(nullptr, current);
        case evTextVariablen: return NewTextVariable(nullptr, mode, current);
        case evProzeduren: return NewRoutine(false, nullptr, current);
        case evFunktionen: return NewRoutine(true, nullptr, current);
        case evSpeicherprozesse: return NewSpeicherprozess(nullptr, current);
        case evGrafikVariablen:
        case evMonitorVariablen:
        case evSpeicherVariablen: return NewListVariable(view, mode, current);
        case evTreiber:
        case evIOKarten: return NewTreiberOrKarte(view, current);
        default: return false;
    }
}

// Drivers and IO cards are only taken through their dialogs: a driver that
// was never loaded or a card without an address is no element.
namespace {

// Binds the entry number to the numbered hook, or falls back to the plain one. An empty plain hook
// is returned empty, so Change can still report it. The lambda refers to d, which must outlive the
// returned function.
std::function<bool(TTreiberRec&)> TreiberDialogAt(const TElementDialogs& d, int number) {
    if (!d.treiberAt) return d.treiber;
    return [&d, number](TTreiberRec& rec) { return d.treiberAt(number, rec); };
}

// Works like TreiberDialogAt, but also tells the dialog whether the card is being created or
// changed.
std::function<bool(TIOKarteRec&)> KarteDialogAt(const TElementDialogs& d, int number, bool isNew) {
    if (!d.ioKarteAt) return d.ioKarte;
    return [&d, number, isNew](TIOKarteRec& rec) { return d.ioKarteAt(number, isNew, rec); };
}

}  // namespace

// Any view other than evTreiber is treated as IO cards, so the caller has to filter the view
// types.
bool ElementCommands::NewTreiberOrKarte(int view, int& current) {
    if (view == evTreiber) {
        if (m_.treiber.Full()) return false;
        TTreiberRec rec{};
        // The number the entry will get when appended; the dialog is told it before the entry
        // exists.
        const int number = int(m_.treiber.Count()) + 1;
        if (!Change(TreiberDialogAt(dialogs_, number), rec, "Treiberdialog")) return false;
        current = int(m_.treiber.Append(rec));
        Mark(m_, cfTreiber);
        return true;
    }
    if (m_.ioKarten.Full()) return false;
    TIOKarteRec rec{};
    const int number = int(m_.ioKarten.Count()) + 1;
    if (!Change(KarteDialogAt(dialogs_, number, true), rec, "IO-Kartendialog")) return false;
    current = int(m_.ioKarten.Append(rec));
    Mark(m_, cfIOKarten);
    return true;
}

// The dialog gets a copy, which is written back to the same number on OK, so entry numbers do not
// change.
bool ElementCommands::ChangeTreiberOrKarte(int view, int n) {
    if (view == evTreiber) {
        if (n < 1 || n > int(m_.treiber.Count())) return false;
        TTreiberRec rec = m_.treiber[std::size_t(n)];
        if (!Change(TreiberDialogAt(dialogs_, n), rec, "Treiberdialog")) return false;
        m_.treiber[std::size_t(n)] = rec;
        Mark(m_, cfTreiber);
        return true;
    }
    if (n < 1 || n > int(m_.ioKarten.Count())) return false;
    TIOKarteRec rec = m_.ioKarten[std::size_t(n)];
    if (!Change(KarteDialogAt(dialogs_, n, false), rec, "IO-Kartendialog")) return false;
    m_.ioKarten[std::size_t(n)] = rec;
    Mark(m_, cfIOKarten);
    return true;
}

bool ElementCommands::NewElementCopy(int view, int& current) {
    // Keeps the source number apart from current, which the creating methods overwrite on success.
    const int n = current;
    auto valid = [&](std::size_t count) { return n >= 1 && std::size_t(n) <= count; };
    switch (view) {
        case evAnweisungen:
            // Tested before the selection, so a full table is reported even when no valid
            // statement is chosen.
            if (m_.anweisungen->count >= kMaxStatements) {
                ShowFehlerMeldung("Keine weitere Anweisung möglich"_cp);
                return false;
            }
            return valid(m_.anweisungen->count) && NewAnweisung(&m_.anweisungen->items[n], current);
        case evBedingungen:
            // Conditions 0 and 1 are fixed entries and are not copied.
            return n >= 2 && valid(m_.bedingungen->count) &&
                   NewBedingung(&m_.bedingungen->items[n], current);
        case evVariablen:
            return valid(m_.variablen.Count()) && NewVariable(&m_.variablen[std::size_t(n)], current);
        case evIOVariablen:
            return valid(m_.iovars.Count()) && NewIOVariable(&m_.iovars[std::size_t(n)], current);
        case evTextVariablen:
            return valid(m_.textvars.Count()) &&
                   NewTextVariable(&m_.textvars[std::size_t(n)], nmAppend, current);
        case evProzeduren:
            return valid(m_.uprocs->count) && NewRoutine(false, m_.uprocs->Find(n), current);
        case evFunktionen:
            return valid(m_.ufuncs->count) && NewRoutine(true, m_.ufuncs->Find(n), current);
        case evSpeicherprozesse:
            if (m_.speicherprozesse.Full()) {
                BeepOrInfo(0, "kein weiterer Speicherprozess möglich"_cp);
                return false;
            }
            return CopySpeicherprozess(current);
        default: return false;
    }
}

// A break in a case means the dialog was cancelled or is missing and leads to the false at the
// end; nothing has been written back by then.
bool ElementCommands::ChangeElement(int view, int n) {
    switch (view) {
        case evAnweisungen: {
            if (n == 0) {
                ShowMeldung("Diese Anweisung kann nicht geändert werden"_cp);
                return false;
            }
            if (n < 0 || n > m_.anweisungen->count) {
                ShowFehlerMeldung("Keine Anweisung gewählt!!"_cp);
                return false;
            }
            anweisung rec = m_.anweisungen->items[n];
            if (!Change(dialogs_.anweisung, rec, "Anweisungsdialog")) break;
            rec.edited = 1;
            m_.anweisungen->items[n] = rec;
            // The name may have changed in the dialog, which would leave the index out of order.
            SortAnweisungIndex(m_);
            Mark(m_, cfAnweisungen);
            return true;
        }
        case evBedingungen: {
            if (n <= 1) {
                ShowFehlerMeldung("Diese Bedingung kann nicht geändert werden"_cp);
                return false;
            }
            if (n > m_.bedingungen->count) {
                BeepOrInfo(0, "keine Bedingung");
                return false;
            }
            bedingung rec = m_.bedingungen->items[n];
            if (!Change(dialogs_.bedingung, rec, "Bedingungsdialog")) break;
            rec.edited = 1;
            m_.bedingungen->items[n] = rec;
            SortBedingungIndex(m_);
            Mark(m_, cfBedingungen);
            return true;
        }
        case evVariablen: {
            const int count = int(m_.variablen.Count());
            if (n < 1 || n > count) {
                ShowFehlerMeldung("Falsche Variablennr " + PadLeft(std::to_string(n), 6) + "/" +
                                  PadLeft(std::to_string(count), 6));
                return false;
            }
            AVAR rec = m_.variablen[std::size_t(n)];
            if (!EditVariable(n, rec)) break;
            // EditVariable has marked the part and dealt with the rename; storing and sorting are
            // done here.
            m_.variablen[std::size_t(n)] = rec;
            SortVariableIndex(m_);
            return true;
        }
        case evIOVariablen: {
            // A pending channel choice takes precedence, and the given number n is then ignored.
            if (ioChannelCode != 0) {
                // A channel chosen in the card's channel view: a new IO
                // variable on it.
                const int type = ioChannelCode / 1000 - 1;
                // The code 3012 means IO type 2 and channel 12. The added one in the thousands
                // keeps type 0, channel 0 (1000) apart from 0, which means no choice.
                const int channel = ioChannelCode % 1000;
                // Cleared before the dialog opens, so the choice is used up even if the user
                // cancels and the next change command edits a variable again.
                ioChannelCode = 0;
                int current = 0;
                return NewIOVariableAt(ioChannelCard, channel, type, current);
            }
            if (n < 1 || n > int(m_.iovars.Count())) return false;
            IOVAR rec = m_.iovars[std::size_t(n)];
            if (!EditIOVariable(n, rec)) break;
            m_.iovars[std::size_t(n)] = rec;
            SortIOVariableIndex(m_);
            return true;
        }
        case evTextVariablen: {
            if (n < 1 || n > int(m_.textvars.Count())) return false;
            TTextVarRec rec = m_.textvars[std::size_t(n)];
            if (!EditTextVariable(true, n, rec)) break;
            m_.textvars[std::size_t(n)] = rec;
            // Runs after the record is stored, so the count sees the changed text variable.
            ElementUseAnalysis(m_).CountVariableUse(true);
            return true;
        }
        case evProzeduren:
        case evFunktionen: {
            const bool functions = view == evFunktionen;
            TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
            if (n < 1 || n > std::min<int>(t.count, kProcFuncCapacity)) return false;
            procfunctyp rec = *t.Find(n);
            const std::string old = rec.head.name.str();
            std::function<bool(procfunctyp&)> dialog;
            if (dialogs_.routine)
                dialog = [&](procfunctyp& r) { return dialogs_.routine(r, functions); };
            if (!Change(dialog, rec, functions ? "Funktionsdialog" : "Prozedurdialog")) break;
            *t.Find(n) = rec;
            Mark(m_, functions ? cfUfuncs : cfUprocs);
            // Asked after the routine is stored, so the replacement works on sources that already
            // include the edited one.
            if (rec.head.name.str() != old) AskReplaceName(old, rec.head.name.str());
            if (functions) SortUfuncIndex(m_);
            else SortUprocIndex(m_);
            return true;
        }
        case evProzessVariablen: return EditProzessVariable(n);
        case evSpeicherprozesse: {
            if (n < 1 || n > int(m_.speicherprozesse.Count())) return false;
            TSpeicherprozRec rec = m_.speicherprozesse[std::size_t(n)];
            if (!Change(dialogs_.speicherprozess, rec, "Speicherprozessdialog")) break;
            m_.speicherprozesse[std::size_t(n)] = rec;
            Mark(m_, cfSpeicherproz);
            return true;
        }
        case evGrafikVariablen:
        case evMonitorVariablen:
        case evSpeicherVariablen: return ChangeListVariable(view, n);
        case evTreiber:
        case evIOKarten: return ChangeTreiberOrKarte(view, n);
        default: return false;
    }
    return false;
}

bool ElementCommands::DeleteElement(bool confirm, int view, int n) {
    // The confirm mode is also kept in a place shared through ElementDeletion, so it is set before
    // any deletion starts.
    ElementDeletion::CurrentConfirmMode() = confirm;
    ElementDeletion del(m_, sets_);
    bool deleted = false;
    switch (view) {
        case evAnweisungen: deleted = del.DeleteAnweisung(confirm, n); break;
        case evBedingungen: deleted = del.DeleteBedingung(confirm, n); break;
        case evVariablen: deleted = del.DeleteVariable(confirm, n); break;
        case evIOVariablen: deleted = del.DeleteIOVariable(confirm, n); break;
        case evTextVariablen: deleted = del.DeleteTextVariable(confirm, n); break;
        case evProzeduren: deleted = del.DeleteUproc(confirm, n); break;
        case evFunktionen: deleted = del.DeleteUfunc(confirm, n); break;
        case evSpeicherprozesse: deleted = del.DeleteSpeicherprozess(confirm, n); break;
        case evTreiber: deleted = del.DeleteTreiber(confirm, n); break;
        case evIOKarten: deleted = del.DeleteIOKarte(confirm, n); break;
        case evGrafikVariablen: deleted = VariableLists(m_).DeleteGraphicVariable(confirm, n); break;
        case evMonitorVariablen: deleted = VariableLists(m_).DeleteMonitorVariable(confirm, n); break;
        // Here n counts within the variables of one storage process, so the process shown in view
        // 34 is needed too.
        case evSpeicherVariablen:
            deleted = VariableLists(m_).DeleteStorageVariable(confirm, speicherprozess, n);
            break;
        default: break;
    }
    // Runs even when nothing was deleted or the view is unknown; the result still tells only
    // whether an element was removed.
    ElementUseAnalysis(m_).UpdateElementUse();
    return deleted;
}

}  // namespace valdoran
