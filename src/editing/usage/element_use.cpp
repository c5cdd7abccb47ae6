/*
 * Counts how often a project uses its conditions, statements, routines, variables and keywords;
 * figures for the model's elements are clipped into their records. A count runs in two stages: the
 * steps of the filtered processes give the conditions and statements in use, then the selected
 * code records are scanned token by token into a tally, and uses outside the code are added. In
 * location mode the same passes also collect the places that use one target element. Filter, flags
 * and counts live in st_, so a stage depends on what earlier ones left there.
 */
#include "editing/usage/element_use.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "editing/check/project_parts.h"
#include "engine/compiler/source_edit.h"
#include "engine/language/element_texts.h"
#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"
#include "foundation/text/strings.h"
#include "project/code/sys_routine_view.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// The order of the three kinds is fixed by ClassOfKind, which turns a kind into its operand class
// by adding ocSysVar.
constexpr int kVarKindSys = 0;
constexpr int kVarKindUser = 1;
constexpr int kVarKindIO = 2;
constexpr int kControlSlot = 15;

int ClassOfKind(int kind) {
    return kind + ocSysVar;  // 0, 1, 2 -> 71, 72, 73
}

// Decides whether a "(" after the token opens an argument list; after any other token it is plain
// grouping. The range tests rely on the token numbers of the calls lying next to each other.
bool IsCallToken(int t) {
    return (t >= tkAbs && t <= tkModulo) || (t >= tkWaehle && t <= tkWennSonst) ||
           t == ocSysProc || t == ocSysFunc || t == ocUserProc || t == ocUserFunc;
}

// Limits a count to the largest value of a narrower field instead of letting it wrap: 40000 uses
// become 32767 in a 16-bit signed field, 300 become 255 in a byte.
template <class T>
T Clip(std::uint32_t v) {
    return static_cast<T>(std::min<std::uint32_t>(v, std::uint32_t(std::numeric_limits<T>::max())));
}

// The tokens of a record, never beyond its capacity.
int TokenCount(const TCodeRec& c) {
    return std::min<int>(c.tokenCount, int(kMaxCodeTokens));
}

// Both sides are normalised because callers compare a stored operand class with a variable kind
// from 0 to 2.
bool SameVarClass(int a, int b) {
    return NormalizeOperandClass(a) == NormalizeOperandClass(b);
}

}  // namespace

// Packs the place into decimal digits: process 2, step 3, action 4 gives 1000 + 20 + 3 = 1023. The
// action has one digit and the step two, so DecodePlace can undo it only up to action 10 and step
// 100.
int ActionPlace(int prozess, int step, int action) {
    return (prozess - 1) * 1000 + (step - 1) * 10 + (action - 1);
}

// Logic blocks are numbered from kLogikblockPlaces upward, one number per step; DecodePlace tells
// them from actions by that bound alone, so action places must stay below it.
int LogikblockPlace(int prozess, int step) {
    return kLogikblockPlaces + (prozess - 1) * kMaxSchritte + (step - 1);
}

// Reverses both packings. 1023 gives process 1023 / 1000 + 1 = 2, step 23 / 10 + 1 = 3 and action
// 3 + 1 = 4. An action of 0 marks a logic block, since real actions start at 1.
TPlace DecodePlace(int n) {
    if (n >= kLogikblockPlaces) {
        const int k = n - kLogikblockPlaces;
        return {k / kMaxSchritte + 1, k % kMaxSchritte + 1, 0};
    }
    return {n / 1000 + 1, (n % 1000) / 10 + 1, n % 10 + 1};
}

// One state for the whole program, created at the first call; whatever a caller changes in it is
// seen by the next one.
TElementUseState& ElementUse() {
    static TElementUseState state;
    return state;
}

// The scan of one code record: every token with the write flag it has
// there (the first operand of a statement is its target, "=" and "wenn"
// turn to reads, ";", "sonst" and "dann" back to writes, arguments of
// variable parameters are written).
class ElementUseAnalysis::CodeScan {
  public:
    using Sink = std::function<void(int token, int operand, bool write)>;
    CodeScan(const ProjectModel& m, Sink sink) : m_(m), sink_(std::move(sink)) {}

    // writeFirst is true for statements and routines, whose first operand is a target, and false
    // for conditions. In "a = b; c = a" the scan reports a written, b read, c written, a read.
    void Scan(const TCodeRec& c, bool writeFirst) {
        code_ = &c;
        bool write = writeFirst;
        const int n = TokenCount(c);
        for (int i = 1; i <= n; ++i) {
            const int t = c.Token(std::size_t(i));
            if (t == tkEqual || t == tkIf) write = false;
            else if (t == tkSemicolon || t == tkElse || t == tkThen) write = true;
            // Occur may consume a whole argument list, so the loop goes on after the position it
            // returns; otherwise the arguments would be reported twice.
            i = Occur(i, write);
        }
    }

  private:
    // Token i; a call with an argument list is scanned to its end. The
    // position of the last token consumed.
    int Occur(int i, bool write) {
        const TCodeRec& c = *code_;
        const int t = c.Token(std::size_t(i));
        const int op = c.Operand(std::size_t(i));
        // The call itself is reported before its arguments, with the flag of the place where it
        // stands.
        sink_(t, op, write);
        if (IsCallToken(t) && i < TokenCount(c) && c.Token(std::size_t(i + 1)) == tkOpenParen)
            return ScanArguments(i + 1, Callee(t, op));
        return i;
    }

    // The argument list opened at position open; the position of its ")".
    int ScanArguments(int open, const TSysRoutineRec* callee) {
        const TCodeRec& c = *code_;
        const int n = TokenCount(c);
        int param = 1;
        int depth = 0;
        for (int i = open + 1; i <= n; ++i) {
            const int t = c.Token(std::size_t(i));
            if (t == tkComma && depth == 0) {
                ++param;
            } else if (t == tkOpenParen) {
                ++depth;
            } else if (t == tkCloseParen) {
                // The list's own "(" was skipped by starting at open + 1, so the first ")" without
                // a partner takes depth below 0 and ends the list.
                if (--depth < 0) return i;
            } else {
                // A nested call is a read even where a variable parameter is expected; only a
                // plain operand there can be written.
                i = Occur(i, !IsCallToken(t) && Writes(callee, param));
            }
        }
        // Without a closing ")" the record's last token ends the list, which ends the outer loops
        // too.
        return n;
    }

    // Parameters are numbered from 1, their kinds stored from 0. An unknown routine, or an
    // argument beyond the declared ones, counts as read.
    static bool Writes(const TSysRoutineRec* callee, int param) {
        return callee != nullptr && param <= callee->paramCount &&
               param <= int(kMaxRoutineParams) && callee->paramKinds[param - 1] == pkVar;
    }

    // Built-in calls such as tkAbs have no routine record and give null, as does a user routine
    // that is not found; Writes then treats their arguments as reads.
    const TSysRoutineRec* Callee(int t, int op) const {
        const procfunctyp* r = nullptr;
        switch (t) {
            case ocSysProc: return SysRoutineView().Routine(TSysRoutineTable::Procedures, op);
            case ocSysFunc: return SysRoutineView().Routine(TSysRoutineTable::Functions, op);
            case ocUserProc: r = m_.uprocs->Find(op); break;
            case ocUserFunc: r = m_.ufuncs->Find(op); break;
            default: break;
        }
        return r ? &r->head : nullptr;
    }

    const ProjectModel& m_;
    Sink sink_;
    // Points to the caller's record and is set at the start of Scan; Occur and ScanArguments
    // depend on it.
    const TCodeRec* code_ = nullptr;
};

// The exclusion wins over the inclusion, and an include value of 0 admits every other process. A
// number beyond the process count therefore admits none, which ListRoutineVariables uses.
bool ElementUseAnalysis::Passes(int p) const {
    if (p == st_.excludeProzess) return false;
    return st_.includeProzess == 0 || st_.includeProzess == p;
}

// Differs from StatementSlot15 in its last condition: here the full analysis brings in the control
// process, there an include filter of 0 does. Both need the export flag and fewer than 15
// processes.
bool ElementUseAnalysis::ConditionSlot15() const {
    return st_.exportFlag && m_.param.prozessZahl < kControlSlot &&
           (st_.includeProzess == kControlSlot || st_.fullAnalysis);
}

bool ElementUseAnalysis::StatementSlot15() const {
    return st_.exportFlag && m_.param.prozessZahl < kControlSlot &&
           (st_.includeProzess == kControlSlot || st_.includeProzess == 0);
}

// The processes of the filter: each of 1..count that passes it, and the
// control process in slot 15 beyond the count when asked for. A project of
// 15 processes has its fifteenth under the filter like every other.
template <class Pass, class Fn>
void ForFilteredProzesse(const ProjectModel& m, int count, bool slot15, Pass&& passes, Fn&& fn) {
    for (int p = 1; p <= count; ++p)
        if (passes(p)) fn(p, m.prozesse[p]);
    // The control process does not go through passes; the slot15 flag alone admits it. The test on
    // count keeps a fifteenth regular process from being visited twice.
    if (slot15 && count < kControlSlot) fn(kControlSlot, m.prozesse[kControlSlot]);
}

void ElementUseAnalysis::CountConditions() {
    TBedingungTable& t = *m_.bedingungen;
    const int count = std::min<int>(t.count, kBedingungSlots - 1);
    // The counts start from zero on each run, since the loops below only add.
    st_.bedingungen.fill(0);
    const int processes = std::min<int>(m_.param.prozessZahl, kMaxProzesse);
    auto visit = [&](int p, const Prozess& pr) {
        for (int s = 1; s <= pr.UsedSteps(); ++s) {
            const TLogikblockRec& b = pr.Logikblock(s);
            // lastGate is an index and included in the loop, while inputCount is a number of
            // entries; both are capped by the array sizes so a damaged record cannot lead beyond
            // them.
            for (int g = 0; g <= std::min<int>(b.lastGate, kLogikbausteine - 1); ++g) {
                const TLogikbausteinRec& gate = b.gates[g];
                for (int i = 0; i < std::min<int>(gate.inputCount, kMaxLBEingaenge); ++i) {
                    const int v = gate.inputs[i].source;
                    if (v < 0 || v > count) continue;  // gate references and invalid numbers
                    ++st_.bedingungen[std::size_t(v)];
                    if (Targeted(ekCondition, v))
                        Record(ekProcess, LogikblockPlace(p, s), false,
                               "Prozess " + std::to_string(p) + " Schritt " + std::to_string(s) +
                                   " Bedingung");
                }
            }
        }
    };
    ForFilteredProzesse(m_, processes, ConditionSlot15(), [this](int p) { return Passes(p); }, visit);
    // Writes all slots, also those above count, so a condition that has dropped out of the table's
    // range gets 0 instead of keeping an old figure.
    for (int n = 0; n < kBedingungSlots; ++n)
        t.items[n].usageCount = Clip<std::int16_t>(st_.bedingungen[std::size_t(n)]);
}

void ElementUseAnalysis::CountStatements() {
    TAnweisungTable& t = *m_.anweisungen;
    const int count = std::min<int>(t.count, kMaxAnweisungIndex);
    st_.anweisungen.fill(0);
    const int processes = std::min<int>(m_.param.prozessZahl, kMaxProzesse);
    auto visit = [&](int p, const Prozess& pr) {
        for (int s = 1; s <= pr.UsedSteps(); ++s) {
            const TSchrittRec& step = pr.Schritt(s);
            // The action count is clamped to 0 at the bottom as well, and actions are numbered
            // from 1 but stored from 0.
            for (int a = 1; a <= std::clamp<int>(step.actionCount, 0, kMaxAktionen); ++a) {
                const int n = step.actions[a - 1].statementNr;
                // Negative numbers and numbers beyond the table are skipped; they would index
                // outside st_.anweisungen.
                if (n < 0 || n > count) continue;
                ++st_.anweisungen[std::size_t(n)];
                if (Targeted(ekStatement, n))
                    Record(ekProcess, ActionPlace(p, s, a), false,
                           "Prozess " + std::to_string(p) + " Schritt " + std::to_string(s) +
                               " Aktion " + std::to_string(a));
            }
        }
    };
    ForFilteredProzesse(m_, processes, StatementSlot15(), [this](int p) { return Passes(p); }, visit);
    for (int n = 0; n <= kMaxAnweisungIndex; ++n)
        t.items[n].usageCount = Clip<std::int16_t>(st_.anweisungen[std::size_t(n)]);
}

void ElementUseAnalysis::CountFlowUse() {
    CountConditions();
    CountStatements();
}

// fullAnalysis stays set after the call, so later counts also take in unused code and the uses
// outside the code until something clears it.
void ElementUseAnalysis::CountElementUseAll(bool refresh) {
    st_.fullAnalysis = true;
    CountElementUse(0, 0, refresh);
}

void ElementUseAnalysis::CountElementUse(int include, int exclude, bool refresh) {
    st_.includeProzess = include;
    st_.excludeProzess = exclude;
    // Has to come before the code pass: without the full analysis ForEachCodeRecord scans only the
    // conditions and statements found in use here.
    CountFlowUse();
    CountCodeAndVariableUse(refresh);
    if (refresh) MarkAllListsChanged(m_.listChanged);
}

// Passes each selected record to fn with its start flag, owner class and owner number. The full
// analysis takes all records in range; otherwise the count tables in st_ act as the selection, and
// ListRoutineVariables fills them by hand to have a single routine scanned.
template <class Fn>
void ElementUseAnalysis::ForEachCodeRecord(Fn&& fn) {
    TBedingungTable& conds = *m_.bedingungen;
    for (int n = 2; n <= std::min<int>(conds.count, kBedingungSlots - 1); ++n)
        if (st_.fullAnalysis || st_.bedingungen[std::size_t(n)] != 0)
            fn(conds.items[n].code, false, std::uint8_t(ekCondition), n);
    TAnweisungTable& stmts = *m_.anweisungen;
    for (int n = 1; n <= std::min<int>(stmts.count, kMaxAnweisungIndex); ++n) {
        const anweisung& a = stmts.items[n];
        // Statements of another kind are left out before their use count is looked at, even in the
        // full analysis.
        if (a.kind != kAnweisungCode) continue;
        if (st_.fullAnalysis || st_.anweisungen[std::size_t(n)] != 0)
            fn(a.code, true, std::uint8_t(ekStatement), n);
    }
    for (bool functions : {false, true}) {
        TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
        const auto& used = functions ? st_.ufuncs : st_.uprocs;
        for (int n = 1; n <= std::min<int>(t.count, kProcFuncCapacity); ++n) {
            const procfunctyp& r = *t.Find(n);
            if (r.head.addInLibrary != 0) continue;
            if (st_.fullAnalysis || used[std::size_t(n)] != 0)
                fn(r.code, true, std::uint8_t(functions ? ekFunction : ekProcedure), n);
        }
    }
}

// A routine's call of itself is no use of it.
static bool IsRecursion(int t, int op, std::uint8_t ownerClass, int owner) {
    return op == owner && ((t == ocUserProc && ownerClass == ekProcedure) ||
                           (t == ocUserFunc && ownerClass == ekFunction));
}

// Finds the counter for a token, or null when its operand lies outside the table. Keywords have no
// operand number of their own and are accepted only when token and operand are the same value.
TUseCount* TCodeTally::Slot(int t, int op) {
    auto at = [op](auto& v) -> TUseCount* {
        return op >= 0 && std::size_t(op) < v.size() ? &v[std::size_t(op)] : nullptr;
    };
    switch (t) {
        case ocTextVar: return at(textvars);
        case ocSysVar: return at(sysvars);
        case ocUserVar: return at(variablen);
        case ocIOVar: return at(iovars);
        case ocSysProc: return at(sysProcs);
        case ocSysFunc: return at(sysFuncs);
        case ocUserProc: return at(uprocs);
        case ocUserFunc: return at(ufuncs);
        default: return t >= 1 && t <= kLastToken && t == op ? &keywords[std::size_t(t)] : nullptr;
    }
}

// Scans the selected code once and counts every operand in one go, so the passes for routines and
// variables can share the result. In location mode it also records the owner of each hit.
TCodeTally ElementUseAnalysis::TallyCode() {
    TCodeTally tally;
    ForEachCodeRecord([&](const TCodeRec& code, bool writeFirst, std::uint8_t ownerClass,
                          int owner) {
        CodeScan scan(m_, [&](int t, int op, bool write) {
            if (IsRecursion(t, op, ownerClass, owner)) return;
            TUseCount* slot = tally.Slot(t, op);
            if (slot == nullptr) return;
            (write ? slot->writes : slot->reads) += 1;
            // The token is compared directly and not through Targeted, which takes 0 to 2 as
            // variable kinds: a token 1 would pass there for a user variable, class 72.
            if (st_.locationMode && t == st_.targetClass && op == st_.targetNumber)
                Record(ownerClass, owner, write, Title(ownerClass, owner));
        });
        scan.Scan(code, writeFirst);
    });
    return tally;
}

// Counts a single operand by a scan of its own and leaves the tables in st_ untouched. Which
// records are scanned still depends on the current selection in st_.
TUseCount ElementUseAnalysis::CountOperandUse(int cls, int number) {
    TUseCount use;
    ForEachCodeRecord([&](const TCodeRec& code, bool writeFirst, std::uint8_t ownerClass,
                          int owner) {
        // Target and owner are fixed for the whole record, so a routine's own code can be skipped
        // before the scan.
        if (IsRecursion(cls, number, ownerClass, owner)) return;
        CodeScan scan(m_, [&](int t, int op, bool write) {
            if (t == cls && op == number) (write ? use.writes : use.reads) += 1;
        });
        scan.Scan(code, writeFirst);
    });
    return use;
}

void ElementUseAnalysis::CountCodeAndVariableUse(bool refresh) {
    // The tally must be complete before the routine tables are refilled below, because
    // ForEachCodeRecord reads those tables to choose the routines.
    TCodeTally tally = TallyCode();
    for (bool functions : {false, true}) {
        TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
        auto& use = functions ? st_.ufuncs : st_.uprocs;
        const auto& counted = functions ? tally.ufuncs : tally.uprocs;
        const int count = std::min<int>(t.count, kProcFuncCapacity);
        use.fill(0);
        for (int n = 1; n <= count; ++n) use[std::size_t(n)] = std::uint32_t(counted[std::size_t(n)].Total());
        // An IO variable's simulation routine counts as a use.
        for (std::size_t i = 1; i <= m_.iovars.Count(); ++i) {
            const IOVAR& v = m_.iovars[i];
            const int sim = v.simFunktion;
            // Variables of an output type count for procedures, all others for functions, so each
            // passes in just one of the two rounds. Numbers below 1 or above the routine count are
            // ignored.
            if (sim < 1 || sim > count || IsOutputIOType(v.ioType) == functions) continue;
            ++use[std::size_t(sim)];
            if (Targeted(functions ? ocUserFunc : ocUserProc, sim))
                Record(kVarKindIO, int(i), false, Title(ocIOVar, int(i)));
        }
        // Written only now, so that the figure in the model includes the simulation uses added
        // above.
        for (int n = 1; n <= count; ++n)
            t.Find(n)->head.usageCount = Clip<std::uint16_t>(use[std::size_t(n)]);
    }
    // One loop fills both tables, so sysFuncs and the two tally tables must be at least as long as
    // sysProcs.
    for (std::size_t n = 0; n < st_.sysProcs.size(); ++n) {
        st_.sysProcs[n] = std::uint32_t(tally.sysProcs[n].Total());
        st_.sysFuncs[n] = std::uint32_t(tally.sysFuncs[n].Total());
    }
    if (refresh) MarkProcListsChanged(m_.listChanged);
    CountVariableUseWith(tally, refresh);
}

// Counts the variables alone and leaves the routine counts in st_ as they are;
// ListRoutineVariables needs this for its prepared selection.
void ElementUseAnalysis::CountVariableUse(bool refresh) {
    CountVariableUseWith(TallyCode(), refresh);
}

// Uses outside the code: wait times, then (full analysis) monitor and
// graphic variables, visualisation links, text variables, profiles and
// storage processes.
void ElementUseAnalysis::CountNonCodeUses(int kind, int number, TUseCount& use) {
    const int cls = ClassOfKind(kind);
    const int processes = std::min<int>(m_.param.prozessZahl, kMaxProzesse);
    for (int p = 1; p <= processes; ++p) {
        if (!Passes(p)) continue;
        const Prozess& pr = m_.prozesse[p];
        for (int s = 1; s <= pr.UsedSteps(); ++s) {
            const TLogikblockRec& b = pr.Logikblock(s);
            if (!SameVarClass(b.waitLinkClass, kind) || b.waitLinkNr != number) continue;
            ++use.reads;
            if (Targeted(cls, number))
                Record(ekWaitCondition, s, false, "Wartebed. Prozess " + std::to_string(p));
        }
    }
    if (!st_.fullAnalysis) return;
    // A reference matches only by class and number together, since system, user and IO variables
    // are each numbered from 1.
    auto matches = [&](const TOperandRef& r) {
        return SameVarClass(r.operandClass, kind) && r.number == number;
    };
    const bool target = Targeted(cls, number);
    const int monitors = std::clamp<int>(m_.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int i = 0; i < monitors; ++i)
        if (matches(m_.param.monitorVars[i])) {
            ++use.reads;
            if (target) Record(ekMonitorVar, i + 1, false, "Monitorvariable " + std::to_string(i + 1));
        }
    const int graphs = std::clamp<int>(m_.param.grafikVarZahl, 0, kMaxGrafikVars);
    for (int i = 0; i < graphs; ++i)
        if (matches(m_.param.grafikVars[i])) {
            ++use.reads;
            // Graphic variables are listed from 0, monitor variables above from 1.
            if (target) Record(ekGraphicVar, i, false, "Grafikvariable " + std::to_string(i));
        }
    for (int group : {1, 2}) {
        const VisuGroup& g = group == 1 ? m_.visu : m_.bedfeld;
        const int sets = std::min<int>(
            group == 1 ? m_.param.visuDatensaetze : m_.param.bedienfeldDatensaetze,
            int(kVisuDatensaetze));
        for (int s = 1; s <= sets; ++s) {
            const auto slot = std::size_t(s - 1);
            const std::uint8_t* set = (*g.sets)[slot].data();
            // Element records start at index 1, so the bytes of record 0 in the set are never
            // looked at.
            for (std::size_t e = 1; e <= std::min<std::size_t>(g.counts[slot], kMaxVisuElemente);
                 ++e) {
                const std::uint8_t* rec = set + e * kVisibobjektSize;
                if (rec[0] >= 250) continue;  // deleted
                for (int k = 1; k <= kVisuLinkedProps; ++k) {
                    const TVisuPropRec prop = VisuProp(rec, k);
                    if (prop.linkActive <= 0 || !SameVarClass(prop.linkClass, kind) ||
                        prop.linkNumber != number)
                        continue;
                    // Only the value property of an input element writes the variable; its other
                    // linked properties, and all links of other elements, read it.
                    const bool write = IsVisuInputKind(rec[0]) && k == kVisuValueProp;
                    (write ? use.writes : use.reads) += 1;
                    if (target)
                        Record(std::uint8_t((group == 1 ? 90 : 100) + s), int(e), write,
                               (group == 1 ? "Visualisierung " : "Bedienfeld ") +
                                   std::to_string(s) + VisuElementTitle(rec, e));
                }
            }
        }
    }
    for (std::size_t t = 1; t <= m_.textvars.Count(); ++t) {
        const TTextVarRec& tv = m_.textvars[t];
        for (int k = 0; k < std::min<int>(tv.refCount, kTextVarMaxRefs); ++k)
            if (matches(tv.refs[k])) {
                ++use.reads;
                if (target) Record(ekTextVar, int(t), false, GetTextVarTitle(m_, int(t)));
            }
    }
    for (int p = 1; p <= std::min<int>(m_.param.profilZahl, kMaxProfile); ++p) {
        const TProfilView prof = ProfilOf(m_, p);
        // Sources are checked from column 2 on, and each match is a write: the profile is counted
        // as setting the variable.
        for (int k = 2; k <= prof.columns; ++k)
            if (matches(prof.Source(k))) {
                ++use.writes;
                if (target) Record(ekProfile, p, true, "Profil " + std::to_string(p) + " " + prof.name);
            }
    }
    const int storages = std::min<int>(m_.param.speicherprozZahl, int(m_.speicherprozesse.Count()));
    for (int sp = 1; sp <= storages; ++sp) {
        const TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(sp)];
        for (int k = 1; k <= std::clamp<int>(rec.spaltenzahl, 0, 20); ++k)
            if (matches(rec.spalten[k - 1])) {
                ++use.reads;
                if (target)
                    Record(ekStorageProcess, sp, false, "Speicherprozess " + std::to_string(sp));
            }
    }
}

void ElementUseAnalysis::CountVariableKind(int kind, const TCodeTally& tally) {
    const std::size_t count = kind == kVarKindSys    ? m_.sysvars.Count()
                              : kind == kVarKindUser ? m_.variablen.Count()
                                                     : m_.iovars.Count();
    auto& table = kind == kVarKindSys ? st_.sysvars : kind == kVarKindUser ? st_.variablen : st_.iovars;
    // Clears the whole table, so entries above the current variable count do not keep old figures.
    for (auto& u : table) u = TUseCount{};
    for (std::size_t n = 1; n <= std::min(count, table.size() - 1); ++n) {
        const auto& code = kind == kVarKindSys    ? tally.sysvars
                           : kind == kVarKindUser ? tally.variablen
                                                  : tally.iovars;
        // Starts from a copy of the code's count, to which the uses outside the code are added;
        // the tally itself stays unchanged for the other kinds.
        TUseCount use = code[n];
        CountNonCodeUses(kind, int(n), use);
        // The table in st_ keeps the full figures; only the copies in the model's records below
        // are clipped.
        table[n] = use;
        const auto r = std::uint32_t(use.reads), w = std::uint32_t(use.writes);
        if (kind == kVarKindUser) {
            m_.variablen[n].readCount = Clip<std::int16_t>(r);
            m_.variablen[n].writeCount = Clip<std::int16_t>(w);
        } else if (kind == kVarKindIO) {
            m_.iovars[n].readCount = Clip<std::int16_t>(r);
            m_.iovars[n].writeCount = Clip<std::int16_t>(w);
        } else {
            m_.sysvars[n].readFigure = Clip<std::int16_t>(r);
            // The write figure of a system variable is clipped to a byte, unlike the 16-bit fields
            // of the other kinds.
            m_.sysvars[n].writeFigure = Clip<std::uint8_t>(w);
        }
    }
}

// Text variables are handled apart from the three kinds: they get one total without a split into
// reads and writes, and it is kept in st_ only.
void ElementUseAnalysis::CountVariableUseWith(const TCodeTally& tally, bool refresh) {
    CountVariableKind(kVarKindSys, tally);
    CountVariableKind(kVarKindUser, tally);
    CountVariableKind(kVarKindIO, tally);
    st_.textvars.fill(0);
    for (std::size_t n = 1; n <= std::min<std::size_t>(m_.textvars.Count(), kMaxTextVars); ++n) {
        // Code and the visualisation links, which name text variables by their class.
        const int before = tally.textvars[n].Total();
        TUseCount visu;
        const bool full = st_.fullAnalysis;
        for (int group : {1, 2}) {
            const VisuGroup& g = group == 1 ? m_.visu : m_.bedfeld;
            const int sets = std::min<int>(
                group == 1 ? m_.param.visuDatensaetze : m_.param.bedienfeldDatensaetze,
                int(kVisuDatensaetze));
            // Links are searched only in the full analysis; without it the loop ends at once and
            // the code's count stands alone.
            for (int s = 1; full && s <= sets; ++s) {
                const auto slot = std::size_t(s - 1);
                for (std::size_t e = 1;
                     e <= std::min<std::size_t>(g.counts[slot], kMaxVisuElemente); ++e) {
                    const std::uint8_t* rec = (*g.sets)[slot].data() + e * kVisibobjektSize;
                    if (rec[0] >= 250) continue;
                    for (int k = 1; k <= kVisuLinkedProps; ++k) {
                        const TVisuPropRec prop = VisuProp(rec, k);
                        if (prop.linkActive > 0 && prop.linkClass == ocTextVar &&
                            prop.linkNumber == n)
                            ++visu.reads;
                    }
                }
            }
        }
        st_.textvars[n] = std::uint32_t(before + visu.Total());
    }
    if (refresh) MarkVarListsChanged(m_.listChanged);
}

// Accepts the class itself or a variable kind from 0 to 2: kind 1 with number 5 matches a target
// of class 72, number 5. Outside location mode nothing matches, so callers build no titles for
// Record.
bool ElementUseAnalysis::Targeted(int cls, int number) const {
    if (!st_.locationMode) return false;
    const bool sameClass = cls == st_.targetClass ||
                           (cls >= 0 && cls <= 2 && ClassOfKind(cls) == st_.targetClass);
    return sameClass && number == st_.targetNumber;
}

// Uses that follow each other in the same place share one entry: a statement that writes the
// target once and reads it twice gives one line with 1 write and 2 reads. Only the last entry is
// compared, so this relies on the passes reporting a place in one go.
void ElementUseAnalysis::Record(std::uint8_t cls, int number, bool write,
                                const std::string& title) {
    if (!st_.locationMode) return;
    auto& l = st_.locations;
    if (!l.empty() && l.back().elementClass == cls && l.back().number == number) {
        (write ? l.back().writes : l.back().reads) += 1;
        return;
    }
    // When the list is full, new places are dropped, while further uses in the last place are
    // still added above.
    if (l.size() >= kMaxUseLocations) return;
    l.push_back({ClipText(title, 80), cls, std::uint16_t(number), write ? 0u : 1u, write ? 1u : 0u});
}

std::string ElementUseAnalysis::Title(int cls, int number) const {
    const ModelElementDirectory dir(m_);
    return GetElementKindText(dir, cls, number);
}

// Collects the places by running a complete count with location mode on, so the usage figures are
// renewed as well. The process filter and fullAnalysis keep their values and decide what is
// searched; the lists are not marked as changed.
void ElementUseAnalysis::ListOperandUses(int cls, int number) {
    st_.locations.clear();
    st_.locationMode = true;
    st_.targetClass = cls;
    st_.targetNumber = number;
    CountElementUse(st_.includeProzess, st_.excludeProzess, false);
    st_.locationMode = false;
}

// The places come from CountStatements, which records process, step and action of each call;
// CountConditions does the same for the conditions of the next method.
void ElementUseAnalysis::ListAnweisungCalls(int statement) {
    ListOperandUses(ekStatement, statement);
}

void ElementUseAnalysis::ListBedingungUses(int condition) {
    ListOperandUses(ekCondition, condition);
}

// Lists the variables one routine uses, by making it the only code selected. For this it
// overwrites the counts in st_, then rebuilds them with a full count at the end.
std::vector<std::pair<std::string, std::uint32_t>> ElementUseAnalysis::ListRoutineVariables(
    bool isFunction, int number) {
    st_.uprocs.fill(0);
    st_.ufuncs.fill(0);
    st_.anweisungen.fill(0);
    st_.bedingungen.fill(0);
    const int exclude = st_.excludeProzess;
    // No process has this number, so Passes rejects them all and their wait times stay out of the
    // routine's list.
    st_.includeProzess = m_.param.prozessZahl + 1;
    (isFunction ? st_.ufuncs : st_.uprocs)[std::size_t(std::clamp(number, 0, 120))] = 1;
    // With the full analysis on, all code would be scanned and the single mark above would have no
    // effect.
    st_.fullAnalysis = false;
    CountVariableUse(false);
    st_.fullAnalysis = true;
    st_.includeProzess = 0;
    std::vector<std::pair<std::string, std::uint32_t>> list;
    auto add = [&](const std::string& name, const TUseCount& u) {
        if (u.Total() == 0) return;
        // Packs reads into the lower and writes into the upper 16 bits: 3 reads and 2 writes give
        // 2 * 65536 + 3 = 131075. The mask keeps a large read count from spilling into the writes.
        list.emplace_back(name, (std::uint32_t(u.reads) & 0xFFFF) |
                                    (std::uint32_t(u.writes) << 16));
    };
    for (std::size_t n = 1; n <= std::min<std::size_t>(m_.sysvars.Count(), 400); ++n)
        add(GetSysVarName(m_, int(n)) + "(SYSVAR)", st_.sysvars[n]);
    for (std::size_t n = 1; n <= std::min<std::size_t>(m_.variablen.Count(), 400); ++n)
        add(GetVariableName(m_, int(n)), st_.variablen[n]);
    for (std::size_t n = 1; n <= std::min<std::size_t>(m_.iovars.Count(), 200); ++n)
        add(GetIOVariableName(m_, int(n)) + "IO-VAR", st_.iovars[n]);
    // Restores the figures of the whole project in st_ and in the model with the earlier
    // exclusion; the list was copied out before, so it keeps the routine's own figures.
    CountElementUse(0, exclude, false);
    return list;
}

// An entry of 0 in procs or funcs means the routine is still pending; routine n is at n - 1. Calls
// are counted, not routines: two calls of a pending procedure 5 give 2.
int ElementUseAnalysis::CountPendingCalls(const TCodeRec& code,
                                          const std::array<std::uint8_t, 120>& procs,
                                          const std::array<std::uint8_t, 120>& funcs) {
    int pending = 0;
    for (int i = 1; i <= TokenCount(code); ++i) {
        const int t = code.Token(std::size_t(i));
        const int op = code.Operand(std::size_t(i));
        if (op < 1 || op > 120) continue;
        if ((t == ocUserProc && procs[std::size_t(op - 1)] == 0) ||
            (t == ocUserFunc && funcs[std::size_t(op - 1)] == 0))
            ++pending;
    }
    return pending;
}

// Keyword k goes to entry k - 1, with reads and writes added up. The counts cover the code
// currently selected in st_, not necessarily the whole project.
std::array<std::uint16_t, 80> ElementUseAnalysis::CountKeywordUse() {
    std::array<std::uint16_t, 80> counts{};
    const TCodeTally tally = TallyCode();
    for (int k = 1; k <= kLastToken; ++k)
        counts[std::size_t(k - 1)] = Clip<std::uint16_t>(std::uint32_t(tally.keywords[std::size_t(k)].Total()));
    return counts;
}

std::vector<std::string> ElementUseAnalysis::ListSysVarsOutOfContext() {
    std::vector<std::string> lines;
    const int last = std::min<int>(192, int(m_.sysvars.Count()));
    for (int n = 43; n <= last; ++n) {
        auto names = [&](const TOperandRef& r) {
            return SameVarClass(r.operandClass, kVarKindSys) && r.number == n;
        };
        // The comparison result is added as 0 or 1, so a variable named twice in the same list
        // counts 2 there.
        int monitor = 0, graph = 0, storage = 0;
        for (int i = 0; i < std::clamp<int>(m_.param.monitorVarZahl, 0, kMaxMonitorVars); ++i)
            monitor += names(m_.param.monitorVars[i]);
        for (int i = 0; i < std::clamp<int>(m_.param.grafikVarZahl, 0, kMaxGrafikVars); ++i)
            graph += names(m_.param.grafikVars[i]);
        const int storages =
            std::min<int>(m_.param.speicherprozZahl, int(m_.speicherprozesse.Count()));
        for (int sp = 1; sp <= storages; ++sp) {
            const TSpeicherprozRec& rec = m_.speicherprozesse[std::size_t(sp)];
            for (int k = 1; k <= std::clamp<int>(rec.spaltenzahl, 0, 20); ++k)
                storage += names(rec.spalten[k - 1]);
        }
        // Variables without a hit give no line, and a line names only the places with a count
        // above 0.
        if (monitor + graph + storage == 0) continue;
        // The literal is split after \xDF because a hex escape takes in all hex digits that
        // follow, and the "e" of the next part is one.
        std::string line = GetSysVarTitle(m_, n) + " Used au\xDF" "erhalb Kontext :";
        if (monitor) line += " Monitor " + std::to_string(monitor);
        if (graph) line += " Grafik " + std::to_string(graph);
        if (storage) line += " Speicherprozesse " + std::to_string(storage);
        lines.push_back(line);
    }
    return lines;
}

// The hits go into the check-result list, which is cleared first, so the findings of an earlier
// project check are lost. The pattern is cut to 80 characters and put in upper case.
void ElementUseAnalysis::FindNameInProject(std::string_view text) {
    const std::string pattern = UpperCaseStr(ClipText(text, 80));
    CheckResultList& list = m_.checkResults;
    list.Clear();
    auto hit = [&](std::string_view source) {
        return FindTextInSource(pattern, source).found;
    };
    TBedingungTable& conds = *m_.bedingungen;
    for (int n = 2; n <= std::min<int>(conds.count, kBedingungSlots - 1); ++n)
        if (hit(conds.items[n].text.view()))
            list.AddCheckResult(ekCondition, std::uint16_t(n),
                                "Bedingung" + std::to_string(n) + ": " + conds.items[n].text.str());
    TAnweisungTable& stmts = *m_.anweisungen;
    for (int n = 1; n <= std::min<int>(stmts.count, kMaxAnweisungIndex); ++n)
        if (hit(RoutineText(stmts.items[n].text)))
            list.AddCheckResult(ekStatement, std::uint16_t(n), "Anweisung " + std::to_string(n));
    for (bool functions : {false, true}) {
        TProcFuncTable& t = functions ? *m_.ufuncs : *m_.uprocs;
        const std::uint8_t cls = functions ? ekFunction : ekProcedure;
        // Add-in routines are left out entirely, their names included. For the others code and
        // name are searched separately, so one routine can appear twice, the code hit marked by "
        // CODE".
        for (int n = 1; n <= std::min<int>(t.count, kProcFuncCapacity); ++n) {
            const procfunctyp& r = *t.Find(n);
            if (r.head.addInLibrary != 0) continue;
            const std::string entry = std::string(functions ? " Funktion " : " Prozedur ") +
                                      std::to_string(n) + ":" + r.head.name.str();
            if (hit(RoutineText(r.text))) list.AddCheckResult(cls, std::uint16_t(n), entry + " CODE");
            if (hit(r.head.name.view())) list.AddCheckResult(cls, std::uint16_t(n), entry);
        }
    }
    for (std::size_t n = 1; n <= m_.variablen.Count(); ++n)
        if (hit(m_.variablen[n].name.view()))
            list.AddCheckResult(ocUserVar, std::uint16_t(n),
                                "Variable " + std::to_string(n) + ": " + m_.variablen[n].name.str());
    for (std::size_t n = 1; n <= m_.iovars.Count(); ++n)
        if (hit(m_.iovars[n].name.view()))
            list.AddCheckResult(ocIOVar, std::uint16_t(n),
                                "IO-Variable " + std::to_string(n) + ": " + m_.iovars[n].name.str());
    for (int p = 1; p <= std::min<int>(m_.param.profilZahl, kMaxProfile); ++p) {
        const TProfilView prof = ProfilOf(m_, p);
        if (hit(prof.name))
            list.AddCheckResult(0, std::uint16_t(p), "Profil " + std::to_string(p) + ": " + prof.name);
    }
}

}  // namespace valdoran
