/*
 * Merges statements or user routines with equal compiled code, and switches the simulation flag of
 * the IO variables. A merge walks the pairs i < j, asks for each, moves the uses of j over to i,
 * and only then has j deleted, because a deletion is refused while j is still used. A process-wide
 * depth counter, held by TElementToolScope, marks the time in which the tables are changing.
 * Between two merges the pending window messages are handled, so the loops read the table's count
 * anew for each search.
 */
#include "lists/tools/element_tools.h"

#include <algorithm>
#include <string>

#include "editing/check/project_parts.h"
#include "editing/elements/element_delete.h"
#include "engine/compiler/code_buffer.h"
#include "engine/language/name_replace.h"
#include "engine/language/tokens.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/sorted_indexes.h"
#include "project/variables/variables.h"

namespace valdoran {

namespace {

// A counter rather than a flag, so that scopes can nest: with two scopes open the depth is 2, and
// ElementToolRunning stays true until the outer one ends as well.
int& ToolDepth() {
    static int depth = 0;
    return depth;
}

std::string Num(long n) { return std::to_string(n); }

void Mark(ProjectModel& m, TProjektPart part) { m.changeFlags[part] = kChangedByEditor; }

// Every compiled call of routine `from` of the class names `to`.
void RetargetCodeOperands(ProjectModel& m, int operandClass, int from, int to) {
    // Operands are plain numbers that mean something only together with their token. Testing the
    // token first keeps, say, function 4 untouched while procedure 4 is retargeted. The count is
    // capped because it comes from the record and must not lead past the token array.
    auto retarget = [&](TCodeRec& code) {
        const int tokens = std::min<int>(code.tokenCount, int(kMaxCodeTokens));
        for (int i = 0; i < tokens; ++i)
            if (code.tokens[i] == operandClass && code.operands[i] == from)
                code.operands[i] = static_cast<std::uint16_t>(to);
    };
    TBedingungTable& conds = *m.bedingungen;
    for (int k = 2; k <= std::min<int>(conds.count, kBedingungSlots - 1); ++k)
        retarget(conds.items[k].code);
    // Only statements of the code kind are scanned. kMaxAnweisungIndex is itself the last index,
    // whereas kBedingungSlots above is a number of slots and needs the - 1.
    TAnweisungTable& stmts = *m.anweisungen;
    for (int k = 1; k <= std::min<int>(stmts.count, kMaxAnweisungIndex); ++k)
        if (stmts.items[k].kind == kAnweisungCode) retarget(stmts.items[k].code);
    // Both tables are scanned whichever kind is merged, since a call can stand in the code of
    // procedures and functions alike. Library routines keep their code.
    for (TProcFuncTable* t : {m.uprocs.get(), m.ufuncs.get()})
        for (int k = 1; k <= std::min<int>(t->count, kProcFuncCapacity); ++k) {
            procfunctyp& r = *t->Find(k);
            if (r.head.addInLibrary == 0) retarget(r.code);
        }
}

// IO variables simulated by routine `from` (procedures simulate outputs,
// functions inputs) are simulated by `to`.
void RetargetSimulationRoutines(ProjectModel& m, bool functions, int from, int to) {
    for (IOVAR& v : m.iovars.Used()) {
        // simFunktion holds a bare number whose table follows from the IO type. When procedure 4
        // is merged into 2, an output with 4 gets 2, but an input with 4 means function 4 and
        // stays.
        if (v.simFunktion != from || IsOutputIOType(v.ioType) == functions) continue;
        v.simFunktion = static_cast<std::int16_t>(to);
        Mark(m, cfIOVars);
    }
}

// The pair search of both merges: from (i, j) on, the next pair i < j
// whose elements are mergeable and identical; false when none is left.
template <typename Same>
bool NextIdenticalPair(int count, int& i, int& j, Same same) {
    // The first row goes on at the caller's j; later rows start at i + 1. With count 4 and (1,4)
    // declined, the caller passes j = 5, the inner loop ends at once and the search goes on with
    // (2,3). i and j are left at the pair found.
    for (; i < count; ++i, j = i + 1)
        for (; j <= count; ++j)
            if (same(i, j)) return true;
    return false;
}

}  // namespace

bool ElementToolRunning() { return ToolDepth() > 0; }

TElementToolScope::TElementToolScope() { ++ToolDepth(); }
TElementToolScope::~TElementToolScope() { --ToolDepth(); }

void PumpMessages() { ProcessPendingMessages(); }

void PumpMessagesAndWait() {
    // Commands that arrive now are refused by the dispatchers; only the
    // messages already pending run (paints, timers that do nothing while
    // busy), and the loop goes on without waiting for another one.
    const BusyScope busy;
    ProcessPendingMessages();
}

// The test for > 0 comes first, so a negative count never reaches the unsigned cast, where it
// would turn into a huge number.
bool MergeableCode(const TCodeRec& code) {
    return code.tokenCount > 0 && std::size_t(code.tokenCount) <= kMaxCodeTokens;
}

// Walks the pairs with i and j kept across the rounds, so a declined pair is not offered again.
// The result counts completed deletions, not questions answered with yes.
int MergeIdenticalStatements(ProjectModel& m, VisuDatasets& sets) {
    const TElementToolScope tool;
    TAnweisungTable& t = *m.anweisungen;
    const auto same = [&t](int a, int b) {
        const anweisung& x = t.items[a];
        const anweisung& y = t.items[b];
        return x.kind == kAnweisungCode && y.kind == kAnweisungCode && MergeableCode(x.code) &&
               CodeRecEqual(x.code, y.code);
    };
    int merged = 0;
    int i = 1;
    int j = 2;
    // The limit is computed in each round because a deletion can change t.count.
    while (NextIdenticalPair(std::min<int>(t.count, kMaxAnweisungIndex), i, j, same)) {
        if (!AskFrage(InsertTextArgs("Identische Anweisungen # und # zusammenlegen?", Num(i), Num(j)))) {
            ++j;
            continue;
        }
        // The callers must name i before the deletion is tried; otherwise j would still count as
        // used and stay.
        ReplaceActionStatement(m, j, i);
        if (!ElementDeletion(m, sets).DeleteMergedAnweisung(j)) {
            ++j;  // still used elsewhere: its box said by whom
            continue;
        }
        // j is not advanced after a merge, so whatever stands at j after the deletion is compared
        // with i as well.
        PumpMessagesAndWait();
        ++merged;
    }
    if (merged > 0) {
        SortAnweisungIndex(m);
        MarkAllListsChanged(m.listChanged);
    } else {
        ShowMeldung(kNoIdenticalElements);
    }
    return merged;
}

// Works like MergeIdenticalStatements, but a routine is referred to in three ways, and all three
// are moved to i before j is deleted: by name in the source text, by number in compiled code and
// by number in the IO variables.
int MergeIdenticalRoutines(ProjectModel& m, VisuDatasets& sets, bool functions) {
    const TElementToolScope tool;
    TProcFuncTable& t = functions ? *m.ufuncs : *m.uprocs;
    const int operandClass = functions ? ocUserFunc : ocUserProc;
    const auto same = [&t](int a, int b) {
        const procfunctyp& x = *t.Find(a);
        const procfunctyp& y = *t.Find(b);
        return x.head.addInLibrary == 0 && y.head.addInLibrary == 0 && MergeableCode(x.code) &&
               CodeRecEqual(x.code, y.code);
    };
    int merged = 0;
    int i = 1;
    int j = 2;
    while (NextIdenticalPair(std::min<int>(t.count, kProcFuncCapacity), i, j, same)) {
        // The names are copied as strings here, before the replacement and the deletion work on
        // the table they come from.
        const std::string nameI = t.Find(i)->head.name.str();
        const std::string nameJ = t.Find(j)->head.name.str();
        if (!AskFrage("Identisch " + Num(i) + " " + nameI + " " + Num(j) + ":" + nameJ +
                      " :Zusammenlegen?")) {
            ++j;
            continue;
        }
        const int replaced = ReplaceNameInCode(m, nameJ, nameI);
        ShowMeldung(Num(replaced) + " Ersetzungen durchgeführt"_cp);
        // Changing the source text does not reach the compiled operands, which hold the number j.
        // They are moved while j still denotes the merged routine.
        RetargetCodeOperands(m, operandClass, j, i);
        RetargetSimulationRoutines(m, functions, j, i);
        if (!ElementDeletion(m, sets).DeleteMergedRoutine(functions, j)) {
            ++j;
            continue;
        }
        Mark(m, functions ? cfUfuncs : cfUprocs);
        PumpMessagesAndWait();
        ++merged;
    }
    if (merged > 0)
        MarkAllListsChanged(m.listChanged);
    else
        ShowMeldung(kNoIdenticalElements);
    return merged;
}

int MergeIdenticalElements(ProjectModel& m, VisuDatasets& sets, int viewType) {
    switch (viewType) {
        case 5: return MergeIdenticalStatements(m, sets);
        case 16: return MergeIdenticalRoutines(m, sets, false);
        case 17: return MergeIdenticalRoutines(m, sets, true);
        default: return 0;
    }
}

void SetIOSimulation(ProjectModel& m, bool on) {
    for (IOVAR& v : m.iovars.Used()) v.simulieren = on ? 1 : 0;
    if (m.iovars.Count() > 0) Mark(m, cfIOVars);
    // Only an unset entry is written, so a change mark already waiting for this list is not
    // overwritten.
    if (m.listChanged[lkIOVariablen] == 0) m.listChanged[lkIOVariablen] = kListRefill;
}

bool CheckDictionaryEdit(const ProjectModel& m, int viewType) {
    constexpr int kViewUebersetzung = 92;
    constexpr int kDictionaryLanguage = 3;
    // One of the two languages being the dictionary is enough to refuse. Other views pass without
    // a message.
    if (viewType == kViewUebersetzung && (m.param.projektSprache == kDictionaryLanguage ||
                                          m.param.pascalBezeichnerSprache == kDictionaryLanguage)) {
        ShowMeldung("Projekt- oder Pascalsprache benutzt Wörterbuch. Ändern nicht möglich"_cp);
        return false;
    }
    return true;
}

}  // namespace valdoran
