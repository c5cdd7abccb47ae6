/*
 * Removes numbered elements from the project model and closes the gap each one leaves. The typical
 * path checks the number, brings the use counts in ElementUse() up to date, refuses a used
 * element, asks through Confirm, moves the later records down, lowers references to them and then
 * re-sorts the name index and sets the change flags. DeleteRoutine reads counts its callers must
 * have refreshed, while most other deletions count for themselves. The bulk deletion runs the
 * single deletions in a loop and recounts after each success, because both numbers and counts are
 * stale by then.
 */
#include "editing/elements/element_delete.h"

#include <algorithm>

#include "editing/check/project_parts.h"
#include "editing/usage/element_use.h"
#include "engine/language/tokens.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/model/project_hooks.h"
#include "project/names/element_names.h"
#include "project/names/project_text_helpers.h"
#include "project/names/sorted_indexes.h"
#include "project/records/record_defaults.h"
#include "project/variables/reference_renumbering.h"

namespace valdoran {

namespace {

// UsersOf names at most this many places of use; a longer list ends in dots, which keeps the
// refusal message short.
constexpr std::size_t kUsersShown = 5;

void Mark(ProjectModel& m, TProjektPart part) {
    m.changeFlags[part] = kChangedByEditor;
}

std::string Num(long n) {
    return std::to_string(n);
}

}  // namespace

// The static lives in the function, so all ElementDeletion objects share one mode, and callers set
// it through the returned reference. It starts as false.
bool& ElementDeletion::CurrentConfirmMode() {
    static bool mode = false;
    return mode;
}

// unconfirmed_ outranks both ways of asking. The merge deletions set it, so they get true here
// without any question being shown.
bool ElementDeletion::Confirm(bool confirm, const char* kindWord) {
    if (unconfirmed_) return true;
    const std::string question = Cp1252(kindWord) + ":Gewähltes Element wirklich löschen?"_cp;
    return confirm ? AskFrage(question) : AskIfConfirmOn(question);
}

// Without selective the condition short-circuits to true and no question appears. With it, a No
// makes the bulk walk step over the element.
bool ElementDeletion::Offer(bool selective, const std::string& name) {
    return !selective || AskFrage(name + " löschen?"_cp);
}

// " Benutzt von: " and the first users, from the places of use.
std::string ElementDeletion::UsersOf(int operandClass, int n) {
    // The analysis writes the places into st, and they are read back from there. With six places
    // the result is " Benutzt von: a, b, c, d, e, ..."; with exactly five there are no dots, and
    // with none the string is empty, so it can be appended to a message unconditionally.
    TElementUseState& st = ElementUse();
    ElementUseAnalysis(m_, st).ListOperandUses(operandClass, n);
    if (st.locations.empty()) return {};
    std::string text = " Benutzt von:";
    for (std::size_t i = 0; i < st.locations.size() && i < kUsersShown; ++i)
        text += (i ? ", " : " ") + st.locations[i].text;
    if (st.locations.size() > kUsersShown) text += ", ...";
    return text;
}

// tokens and operands are parallel arrays: an operand is a number of this kind only where the
// token beside it equals operandClass, so both are tested. With from 4 and amount -1, operand 4
// becomes 3 and 3 stays. The token count is capped at the array size before the loop. No change
// flag is set here; that is left to the caller.
void ShiftCodeOperands(ProjectModel& m, int operandClass, int from, int amount) {
    auto shift = [&](TCodeRec& code) {
        const int tokens = std::min<int>(code.tokenCount, int(kMaxCodeTokens));
        for (int i = 0; i < tokens; ++i)
            if (code.tokens[i] == operandClass && code.operands[i] >= from)
                code.operands[i] = static_cast<std::uint16_t>(code.operands[i] + amount);
    };
    // Conditions are walked from 2, since 0 and 1 are fixed entries that DeleteBedingung also
    // refuses to remove.
    TBedingungTable& conds = *m.bedingungen;
    for (int k = 2; k <= std::min<int>(conds.count, kBedingungSlots - 1); ++k)
        shift(conds.items[k].code);
    // Only statements of the code kind have their tokens shifted; for the other kinds the code
    // record is left alone.
    TAnweisungTable& stmts = *m.anweisungen;
    for (int k = 1; k <= std::min<int>(stmts.count, kMaxAnweisungIndex); ++k)
        if (stmts.items[k].kind == kAnweisungCode) shift(stmts.items[k].code);
    for (TProcFuncTable* t : {m.uprocs.get(), m.ufuncs.get()})
        for (int k = 1; k <= std::min<int>(t->count, kProcFuncCapacity); ++k) {
            // Routines that come from an add-in library keep their operands unchanged.
            procfunctyp& r = *t->Find(k);
            if (r.head.addInLibrary == 0) shift(r.code);
        }
}

// Starts at n + 1 because n itself has gone: after deleting 3, operand 4 becomes 3 and 5 becomes
// 4.
void ElementDeletion::ShiftOperandNumbers(int operandClass, int n) {
    ShiftCodeOperands(m_, operandClass, n + 1, -1);
}

// Outputs are simulated by procedures and inputs by functions, and the two are numbered
// separately. The direction of the variable therefore decides whether simFunktion refers to the
// table that shrank. Numbers up to n, including 0, stay as they are.
void ElementDeletion::ShiftSimulationRoutines(int n, bool outputs) {
    for (IOVAR& v : m_.iovars.Used()) {
        if (v.simFunktion <= n || IsOutputIOType(v.ioType) != outputs) continue;
        v.simFunktion = static_cast<std::int16_t>(v.simFunktion - 1);
        Mark(m_, cfIOVars);
    }
}

// Must run once per deleted statement, after the table has closed up; a second run would lower the
// numbers again. With n = 3, an action calling 5 then calls 4, while one calling 2 is untouched.
void ShiftActionStatementsDown(ProjectModel& m, int n) {
    for (int p = 1; p <= kMaxProzesse; ++p) {
        Prozess& pr = m.prozesse[p];
        for (int s = 1; s <= pr.UsedSteps(); ++s)
            for (TAktionRec& a : pr.Schritt(s).actions)
                if (a.statementNr > n) {
                    a.statementNr = static_cast<std::int16_t>(a.statementNr - 1);
                    m.changeFlags.Prozess(p) = kChangedByEditor;
                }
    }
}

// Redirects the calls only; the statement table and its use counts are not touched, so a later
// deletion of from needs a fresh count.
void ReplaceActionStatement(ProjectModel& m, int from, int to) {
    for (int p = 1; p <= kMaxProzesse; ++p) {
        Prozess& pr = m.prozesse[p];
        for (int s = 1; s <= pr.UsedSteps(); ++s)
            for (TAktionRec& a : pr.Schritt(s).actions)
                if (a.statementNr == from) {
                    a.statementNr = static_cast<std::int16_t>(to);
                    m.changeFlags.Prozess(p) = kChangedByEditor;
                }
    }
}

// A gate input holds either a condition number or, from kGateInputBase upwards, a reference to
// another gate. The upper bound keeps gate references from being lowered as if they were
// conditions. With n = 4, source 5 becomes 4 and kGateInputBase + 2 stays.
void ShiftInputConditionsDown(ProjectModel& m, int n) {
    for (int p = 1; p <= kMaxProzesse; ++p) {
        Prozess& pr = m.prozesse[p];
        for (int s = 1; s <= pr.UsedSteps(); ++s)
            for (TLogikbausteinRec& g : pr.Logikblock(s).gates)
                for (TLBEingangRec& in : g.inputs)
                    if (in.source > n && in.source < kGateInputBase) {
                        in.source = static_cast<std::int16_t>(in.source - 1);
                        m.changeFlags.Prozess(p) = kChangedByEditor;
                    }
    }
}

// Statement 0 is a fixed entry and is refused before anything is counted.
bool ElementDeletion::DeleteAnweisung(bool confirm, int n) {
    TAnweisungTable& t = *m_.anweisungen;
    if (n == 0) {
        ShowFehlerMeldung("Anweisung kann nicht gelöscht weren!!"_cp);
        return false;
    }
    // usageCount in the records is only as fresh as the last count, so it is renewed right before
    // it is tested.
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    // The range is tested before items[n] is read. A number outside the table gets the same
    // refusal as a used statement, but without a list of users, since there is no record to look
    // up.
    if (n < 0 || n > t.count || t.items[n].usageCount != 0) {
        ShowFehlerMeldung("Anweisung wird benutzt!!" +
                          (n > 0 && n <= t.count ? UsersOf(ekStatement, n) : std::string()));
        return false;
    }
    if (!Confirm(confirm, "Anweisung")) return false;
    // Closes the gap. With count 5 and n = 2, records 3 to 5 move to 2 to 4, slot 5 is reset and
    // count becomes 4. Copying forwards is correct for this overlap because the target lies below
    // the source.
    std::copy(t.items + n + 1, t.items + t.count + 1, t.items + n);
    InitAnweisungRec(t.items[t.count]);
    --t.count;
    Mark(m_, cfAnweisungen);
    // Actions refer to statements by number, so they have to follow the move; the sorted index is
    // rebuilt afterwards from the new positions.
    ShiftActionStatementsDown(m_, n);
    SortAnweisungIndex(m_);
    return true;
}

// Conditions 0 and 1 are fixed, so the smallest number that can be deleted is 2. Otherwise the
// steps mirror DeleteAnweisung, with gate inputs in place of actions as the references to lower.
bool ElementDeletion::DeleteBedingung(bool confirm, int n) {
    TBedingungTable& t = *m_.bedingungen;
    if (n <= 1) {
        ShowFehlerMeldung("Bedingung kann nicht gelöscht werden!!"_cp);
        return false;
    }
    if (n > t.count) {
        ShowFehlerMeldung("keine Bedingung gewählt!!"_cp);
        return false;
    }
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    if (t.items[n].usageCount != 0) {
        ShowFehlerMeldung("Bedingung wird benutzt!!" + UsersOf(ekCondition, n));
        return false;
    }
    if (!Confirm(confirm, "Bedingung")) return false;
    std::copy(t.items + n + 1, t.items + t.count + 1, t.items + n);
    InitBedingungRec(t.items[t.count]);
    --t.count;
    Mark(m_, cfBedingungen);
    ShiftInputConditionsDown(m_, n);
    SortBedingungIndex(m_);
    return true;
}

bool ElementDeletion::DeleteVariable(bool confirm, int n) {
    if (n < 1 || n > int(m_.variablen.Count())) {
        ShowFehlerMeldung("Keine Variable");
        return false;
    }
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    // Variables keep their counts in the shared use state rather than in the record. Total() has
    // to be zero, so any counted use blocks the deletion.
    if (ElementUse().variablen[std::size_t(n)].Total() != 0) {
        ShowFehlerMeldung(
            InsertTextArg("Die Variable # wird benutzt!!", m_.variablen[std::size_t(n)].name.view()) +
            UsersOf(ocUserVar, n));
        return false;
    }
    if (!Confirm(confirm, "Variable")) return false;
    m_.variablen.Remove(std::size_t(n));
    // Two steps renumber the references: this call is given the model and the visualisation data
    // sets, while ShiftOperandNumbers handles the operands in the code records. Leaving out either
    // would let some references slide on to the next variable.
    RenumberReferences(m_, sets_, ocUserVar, n);
    ShiftOperandNumbers(ocUserVar, n);
    SortVariableIndex(m_);
    Mark(m_, cfVariablen);
    return true;
}

bool ElementDeletion::DeleteIOVariable(bool confirm, int n) {
    if (n < 1 || n > int(m_.iovars.Count())) {
        ShowFehlerMeldung("Keine IO-Variable");
        return false;
    }
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    if (ElementUse().iovars[std::size_t(n)].Total() != 0) {
        ShowFehlerMeldung(
            InsertTextArg("Die IO-Variable # wird benutzt!!", m_.iovars[std::size_t(n)].name.view()) +
            UsersOf(ocIOVar, n));
        return false;
    }
    if (!Confirm(confirm, "IO-Variable")) return false;
    // The count is read before Remove lowers it, so last still names the final slot, which is then
    // reset to defaults. With 8 variables and n = 3, slot 8 is cleared.
    const std::size_t last = m_.iovars.Count();
    m_.iovars.Remove(std::size_t(n));
    InitIOVariableRec(m_.iovars[last]);
    RenumberReferences(m_, sets_, ocIOVar, n);
    ShiftOperandNumbers(ocIOVar, n);
    SortIOVariableIndex(m_);
    Mark(m_, cfIOVars);
    return true;
}

bool ElementDeletion::DeleteTextVariable(bool confirm, int n) {
    if (n < 1 || n > int(m_.textvars.Count())) {
        ShowFehlerMeldung("keine Textvariable gewählt!!"_cp);
        return false;
    }
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    if (ElementUse().textvars[std::size_t(n)] != 0) {
        ShowFehlerMeldung("Textvariable  wird benutzt!!" + UsersOf(ocTextVar, n));
        return false;
    }
    if (!Confirm(confirm, "Textvariable")) return false;
    Mark(m_, cfTextVars);
    RenumberReferences(m_, sets_, ocTextVar, n);
    m_.textvars.Remove(std::size_t(n));
    ShiftOperandNumbers(ocTextVar, n);
    // Refreshes the variable counts after the shift, since the ones taken above still belong to
    // the old numbers.
    ElementUseAnalysis(m_).CountVariableUse(true);
    return true;
}

// Shared by procedures and functions, which live in separate tables of the same type. It does not
// count uses itself: the public entries do so first, and the bulk walk relies on its own recounts.
bool ElementDeletion::DeleteRoutine(bool functions, bool confirm, int n) {
    TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
    if (n < 1 || n > std::min<int>(t.count, kProcFuncCapacity)) return false;
    const std::uint32_t uses = (functions ? ElementUse().ufuncs : ElementUse().uprocs)[std::size_t(n)];
    if (uses != 0) {
        ShowFehlerMeldung((functions ? "Die Funktion wird benutzt!!" : "Die Prozedur wird benutzt!!") +
                          UsersOf(functions ? ocUserFunc : ocUserProc, n));
        return false;
    }
    if (!Confirm(confirm, functions ? "Funktion" : "Prozedur")) return false;
    // With count 4 and n = 2, routine 3 moves to 2 and 4 to 3; the old slot 4 is cleared while
    // count still names it, and only then is the count lowered.
    for (int k = n; k < t.count; ++k) *t.Find(k) = *t.Find(k + 1);
    ClearProcFuncRec(*t.Find(t.count));
    --t.count;
    // Deleting a procedure concerns the outputs and deleting a function the inputs, hence the
    // negated flag.
    ShiftSimulationRoutines(n, !functions);
    ShiftOperandNumbers(functions ? ocUserFunc : ocUserProc, n);
    Mark(m_, functions ? cfUfuncs : cfUprocs);
    if (functions) SortUfuncIndex(m_);
    else SortUprocIndex(m_);
    MarkVarListsChanged(m_.listChanged);
    return true;
}

// DeleteAnweisung still counts uses and refuses a used statement; only the question is skipped.
// The flag is reset afterwards so that later deletions with the same object ask again.
bool ElementDeletion::DeleteMergedAnweisung(int n) {
    unconfirmed_ = true;
    const bool deleted = DeleteAnweisung(false, n);
    unconfirmed_ = false;
    return deleted;
}

bool ElementDeletion::DeleteMergedRoutine(bool functions, int n) {
    // DeleteRoutine only reads the counts, and the merge has just changed who calls what, so they
    // must be renewed here.
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    unconfirmed_ = true;
    const bool deleted = DeleteRoutine(functions, false, n);
    unconfirmed_ = false;
    return deleted;
}

bool ElementDeletion::DeleteUproc(bool confirm, int n) {
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    return DeleteRoutine(false, confirm, n);
}

bool ElementDeletion::DeleteUfunc(bool confirm, int n) {
    ElementUseAnalysis(m_).CountElementUse(0, 0, false);
    return DeleteRoutine(true, confirm, n);
}

bool ElementDeletion::DeleteSpeicherprozess(bool confirm, int n) {
    if (n < 1 || n > int(m_.speicherprozesse.Count())) return false;
    if (!Confirm(confirm, "Speicherprozess")) return false;
    m_.speicherprozesse.Remove(std::size_t(n));
    // The project parameters hold a copy of the number of storage processes. It has to follow the
    // list, which is why the project part is marked as changed too.
    m_.param.speicherprozZahl = static_cast<std::uint8_t>(m_.speicherprozesse.Count());
    Mark(m_, cfSpeicherproz);
    Mark(m_, cfProjekt);
    return true;
}

bool ElementDeletion::DeleteTreiber(bool confirm, int n) {
    if (n < 1 || n > int(m_.treiber.Count())) return false;
    // Stops at the first card that uses the driver and names it in the message; nothing has been
    // changed at that point.
    for (std::size_t c = 1; c <= m_.ioKarten.Count(); ++c)
        if (m_.ioKarten[c].treiberNummer == n) {
            ShowMeldung(InsertTextArg("Treiber wird von IO-Karte # benutzt", Num(long(c))));
            return false;
        }
    if (!Confirm(confirm, "Treiber")) {
        BeepOrInfo(0, "kein Treiber");
        return false;
    }
    Mark(m_, cfTreiber);
    m_.treiber.Remove(std::size_t(n));
    // No card can hold n itself after the check above, so only higher driver numbers move: with n
    // = 2, driver 3 becomes 2. The card part is marked only if a card really changed.
    for (TIOKarteRec& card : m_.ioKarten.Used())
        if (card.treiberNummer > n) {
            card.treiberNummer = static_cast<std::int16_t>(card.treiberNummer - 1);
            Mark(m_, cfIOKarten);
        }
    return true;
}

bool ElementDeletion::DeleteIOKarte(bool confirm, int n) {
    if (n < 1 || n > int(m_.ioKarten.Count())) return false;
    if (!Confirm(confirm, "IO-Karte")) return false;
    for (const IOVAR& v : m_.iovars.Used())
        if (v.karte == n) {
            ShowMeldung("Karte wird benutzt");
            return false;
        }
    Mark(m_, cfIOKarten);
    Mark(m_, cfIOVars);
    // The loaded libraries move with the records they serve.
    if (IOKarteRemovedHook) IOKarteRemovedHook(n);
    m_.ioKarten.Remove(std::size_t(n));
    // The runtime data is indexed from 0, so card n sits at n - 1. For n = 2 the entries from
    // index 2 on move down by one, and the last entry is cleared so that it does not remain as a
    // duplicate.
    auto& run = *m_.ioKartenRun;
    std::copy(run.begin() + n, run.end(), run.begin() + (n - 1));
    ClearIOKarte(run.back());
    for (IOVAR& v : m_.iovars.Used())
        if (v.karte > n) v.karte = static_cast<std::int16_t>(v.karte - 1);
    return true;
}

int ElementDeletion::DeleteUnusedOfKind(int viewType, bool selective) {
    ElementUseAnalysis use(m_);
    TElementUseState& st = ElementUse();
    int deleted = 0;
    // After a deletion n stays put, because the next element has moved into that number: if 3 and
    // 4 are unused, deleting 3 brings the old 4 to 3, where it is tested next. The number advances
    // when the element is used, declined or not deleted. count is a callable because the upper end
    // shrinks along the way.
    auto walk = [&](auto count, auto unused, auto name, auto remove, int first = 1) {
        for (int n = first; n <= count();) {
            if (unused(n) && Offer(selective, name(n)) && remove(n)) {
                ++deleted;
                use.CountElementUse(0, 0, false);  // the numbers behind moved down
            } else {
                ++n;
            }
        }
    };
    switch (viewType) {
        case 5:
            // Statements and conditions are tested by the usageCount in their records, so it is
            // renewed before the walk. The views from 13 on start from the counts
            // DeleteUnreferencedElements has just taken.
            use.CountElementUse(0, 0, false);
            walk([&] { return int(m_.anweisungen->count); },
                 [&](int n) { return m_.anweisungen->items[n].usageCount == 0; },
                 [&](int n) { return GetAnweisungName(*m_.anweisungen, n); },
                 [&](int n) { return DeleteAnweisung(false, n); });
            break;
        case 6:
            use.CountElementUse(0, 0, false);
            // The walk starts at 2 because DeleteBedingung refuses the lower numbers with an error
            // message.
            walk([&] { return int(m_.bedingungen->count); },
                 [&](int n) { return m_.bedingungen->items[n].usageCount == 0; },
                 [&](int n) { return GetBedingungName(*m_.bedingungen, n); },
                 [&](int n) { return DeleteBedingung(false, n); }, 2);
            break;
        case 13:
            walk([&] { return int(m_.variablen.Count()); },
                 [&](int n) { return st.variablen[std::size_t(n)].Total() == 0; },
                 [&](int n) { return GetVariableName(m_, n); },
                 [&](int n) { return DeleteVariable(false, n); });
            break;
        case 14:
            walk([&] { return int(m_.iovars.Count()); },
                 [&](int n) { return st.iovars[std::size_t(n)].Total() == 0; },
                 [&](int n) { return GetIOVariableName(m_, n); },
                 [&](int n) { return DeleteIOVariable(false, n); });
            break;
        case 15:
            // Text variables pass the shared confirmation mode instead of false, so each of them
            // may be asked about even when the deletion is not selective.
            walk([&] { return int(m_.textvars.Count()); },
                 [&](int n) { return st.textvars[std::size_t(n)] == 0; },
                 [&](int n) { return GetTextVarName(m_, n); },
                 [&](int n) { return DeleteTextVariable(CurrentConfirmMode(), n); });
            break;
        case 16:
        case 17: {
            // In passes: a routine used only by deleted routines goes too.
            for (bool again = true; again;) {
                again = false;
                // Procedures come up twice in a pass so that those freed by a deleted function go
                // at once. If procedure A is called only by unused function B, the first walk
                // keeps A, the second deletes B and the third deletes A. The passes end once one
                // of them deletes nothing.
                for (bool functions : {false, true, false}) {
                    const int before = deleted;
                    TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
                    const auto& uses = functions ? st.ufuncs : st.uprocs;
                    walk([&] { return int(t.count); },
                         [&](int n) { return uses[std::size_t(n)] == 0; },
                         [&](int n) { return GetProcFuncName(t, n); },
                         [&](int n) { return DeleteRoutine(functions, false, n); });
                    if (deleted > before) {
                        // Code of the deleted routines no longer counts as a user, so the next
                        // walk has to see new numbers.
                        use.CountCodeAndVariableUse(false);
                        again = true;
                    }
                }
            }
            break;
        }
        default: break;
    }
    return deleted;
}

int ElementDeletion::DeleteUnreferencedElements(int viewType, bool selective) {
    ElementUseAnalysis use(m_);
    use.CountElementUseAll(false);
    struct TKindText {
        int view;
        const char* text;
    };
    static constexpr TKindText kTexts[] = {
        {5, " Anweisungen gelöscht"},         {6, " Bedingungen gelöscht"},
        {13, " Variable gelöscht"},           {14, " IO-Variable gelöscht"},
        {15, " Textvariable gelöscht"},       {16, " Prozeduren und Funktionen gelöscht"},
        {17, " Prozeduren und Funktionen gelöscht"},
    };
    int total = 0;
    // View 1 goes from users to used: statements, conditions and routines first, then IO variables
    // and variables, so that variables used only by deleted code are found unused. Text variables,
    // view 15, are not in this list.
    const std::vector<int> views = viewType == 1 ? std::vector<int>{5, 6, 16, 14, 13}
                                                 : std::vector<int>{viewType};
    for (int view : views) {
        const int deleted = DeleteUnusedOfKind(view, selective);
        total += deleted;
        // Each kind deleted may have freed elements of the next one, so everything is counted
        // again between views.
        if (viewType == 1) use.CountElementUseAll(false);
        for (const TKindText& k : kTexts)
            if (k.view == view && deleted > 0) ShowMeldung(Num(deleted) + Cp1252(k.text));
    }
    if (viewType == 1) MarkAllListsChanged(m_.listChanged);
    use.UpdateElementUse();
    return total;
}

int ElementDeletion::DeleteUnreferencedCommand(int viewType) {
    // For text variables the question warns that uses by number are not recognised, so a count of
    // zero is weaker evidence there than for the other kinds.
    const std::string question =
        viewType == 15 ? "Benutzungen von Textvariablen, die über die Nummer erfolgt, werden vom "
                         "Programm nicht erkannt! Dennoch Textvaribale löschen?"_cp
                       : "Nicht benutzte Elemente löschen?"_cp;
    if (!AskFrage(question)) return 0;
    // A No here does not cancel: it means that all unused elements are deleted without being
    // offered one by one.
    const bool selective = AskFrage("Nur ausgewählte Elemente löschen?"_cp);
    return DeleteUnreferencedElements(viewType, selective);
}

std::string ElementDeletion::ListUnreferencedElements() {
    // Works from one fresh count and changes no element. An element used only by another unused
    // one is not listed, since it still has a user.
    ElementUseAnalysis(m_).CountElementUseAll(false);
    const TElementUseState& st = ElementUse();
    std::string text;
    auto line = [&](const std::string& l) { text += l + "\r\n"; };
    for (std::size_t n = 1; n <= m_.variablen.Count(); ++n)
        if (st.variablen[n].Total() == 0) line("Variable " + GetVariableName(m_, int(n)));
    for (std::size_t n = 1; n <= m_.iovars.Count(); ++n)
        if (st.iovars[n].Total() == 0) line("IO-Variable " + GetIOVariableName(m_, int(n)));
    for (int n = 1; n <= std::min<int>(m_.ufuncs->count, kProcFuncCapacity); ++n)
        if (st.ufuncs[std::size_t(n)] == 0) line("Funktion " + GetUfuncName(m_, n));
    for (int n = 1; n <= std::min<int>(m_.uprocs->count, kProcFuncCapacity); ++n)
        if (st.uprocs[std::size_t(n)] == 0) line("Prozedur " + GetUprocName(m_, n));
    // The fixed conditions 0 and 1 are left out, as is statement 0 below, because they cannot be
    // deleted.
    for (int n = 2; n <= std::min<int>(m_.bedingungen->count, kBedingungSlots - 1); ++n)
        if (st.bedingungen[std::size_t(n)] == 0)
            line("Bedingung " + GetBedingungName(*m_.bedingungen, n));
    for (int n = 1; n <= std::min<int>(m_.anweisungen->count, kMaxAnweisungIndex); ++n)
        if (st.anweisungen[std::size_t(n)] == 0)
            line("Anweisung " + GetAnweisungName(*m_.anweisungen, n));
    return text;
}

}  // namespace valdoran
