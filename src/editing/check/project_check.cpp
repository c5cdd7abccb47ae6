/*
 * Examines a project in a chain of steps that append lines to the model's result list and clear a
 * shared flag for each finding that counts as an error. One CheckRun carries the model, the flag
 * and a single compiler context through the steps. The public entry points clear the list, build a
 * CheckRun and run either the whole chain or a part of it. The check also writes to the model:
 * code records are replaced by freshly compiled ones, counts are clamped, wrong condition kinds
 * reset and, if the user agrees, broken links loosened.
 */
#include "editing/check/project_check.h"

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>

#include "editing/check/logic_block_check.h"
#include "editing/check/project_parts.h"
#include "engine/compiler/compile.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/language/keywords.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/names/identifier_lookup.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"
#include "visu/schema/visu_row_schema.h"

namespace valdoran {

namespace {

constexpr std::size_t kCodeTokenLimit = 349;
constexpr int kMaxSpeicherSpalten = 20;

std::string N(long v) {
    return std::to_string(v);
}
std::string W(long v, int width) {
    return PadLeft(N(v), width);
}

// One check run: the model, one compiler session and the result flag.
class CheckRun {
  public:
    explicit CheckRun(TCheckEnv& env)
        : m(env.model), list(env.model.checkResults), project_(env.model),
          ctx_(project_, env.tables) {}

    ProjectModel& m;
    CheckResultList& list;
    // Starts true, and the steps only ever clear it, so a single error decides the result however
    // many later steps pass. A finding put on the list without Fail or FailHeadline leaves it
    // alone unless the step clears it itself, as CheckConditions does.
    bool ok = true;

    void Fail(std::uint8_t kind, std::uint16_t number, std::string_view text, bool show = false) {
        list.AddCheckResultLine(show, kind, number, text);
        ok = false;
    }
    void FailHeadline(std::string_view text) {
        list.AddCheckHeadline(text);
        ok = false;
    }
    // The last compilation's message followed by ": ", blanks at its ends
    // and a colon of its own at its end off; empty when it left none.
    std::string CompileReason() const {
        // The text " abc : " becomes "abc" and is returned as "abc: ", ready to stand in front of
        // the source text.
        std::string reason = ctx_.ErrorText();
        // For a text of blanks alone find_first_not_of returns npos, and erase(0, npos) empties
        // the string.
        reason.erase(0, reason.find_first_not_of(' '));
        while (!reason.empty() && (reason.back() == ' ' || reason.back() == ':')) reason.pop_back();
        return reason.empty() ? reason : reason + ": ";
    }

    void CheckHardware();
    void CheckDoubleAssignment();
    void CheckSimulation();
    int CheckRoutines(bool functions);
    int CheckStatements();
    int CheckConditions();
    void CheckTextVars();
    void CheckProzesse();
    void CheckReferences();
    void CheckVisuLinks();
    void CheckProfiles();
    void CheckNames();

  private:
    void CheckProzess(int p);
    void CheckVisuGroup(int group);
    void ReduceCodeSize(TCodeRec& code);

    // Must stay declared above ctx_: members are initialised in the order of their declaration,
    // and ctx_ is constructed from project_.
    ModelCompileProject project_;
    TCompileContext ctx_;
};

void CheckRun::ReduceCodeSize(TCodeRec& code) {
    // Exactly 349 tokens still pass. For a longer record only the count is lowered; the tokens
    // behind it are not touched.
    if (code.tokenCount <= kCodeTokenLimit) return;
    code.tokenCount = kCodeTokenLimit;
    ShowMeldung("codegröße reduziert!!"_cp);
}

// Step 1: every IO variable that is not simulated needs its card, the
// channel of its IO kind and the driver's IO entry.
void CheckRun::CheckHardware() {
    const int cards = static_cast<int>(m.ioKarten.Count());
    for (std::size_t i = 1; i <= m.iovars.Count(); ++i) {
        const IOVAR& v = m.iovars[i];
        if (v.simulieren != 0) continue;
        const int card = v.karte;
        std::string finding;
        // The range test has to come first, because the next branches use the number to index
        // ioKarten and to fetch the run record. A card whose gesperrt is not 0 gives no finding,
        // so neither channel nor driver entry is checked for it.
        if (card < 1 || card > cards) {
            finding = "Die Karte mit der angebenen Nummer existiert nicht!";
        } else if (m.ioKarten[static_cast<std::size_t>(card)].gesperrt == 0) {
            const iokarte& run = m.IOKarteRun(card);
            // Channels count from 1 up to the number the card's run record gives for this IO kind.
            // The driver entry is looked at only when the channel fits, so a variable gets at most
            // one line.
            if (v.kanal < 1 || v.kanal > GetIOKarteWord(run, v.ioType))
                finding = "Der angegebene Kanal ist nicht verfügbar!"_cp;
            else if (run.ioFound == 0)
                finding = "IO-Prozedur ist im Treiber nicht vorhanden!";
        }
        if (!finding.empty())
            Fail(kCheckIOVar, static_cast<std::uint16_t>(i),
                 "IO-Variable " + ClipText(v.name.view(), 32) + " " + finding);
    }
}

// Step 2: two IO variables on one channel of one card, simulated ones and
// ones not yet given a card (card 0, channel 0) included.
void CheckRun::CheckDoubleAssignment() {
    const std::size_t count = m.iovars.Count();
    for (std::size_t i = 1; i <= count; ++i) {
        const IOVAR& a = m.iovars[i];
        // Starting behind i reports each pair once, under the lower number. Three variables on one
        // channel give three lines: 1 with 2, 1 with 3 and 2 with 3.
        for (std::size_t j = i + 1; j <= count; ++j) {
            const IOVAR& b = m.iovars[j];
            if (a.karte != b.karte || a.kanal != b.kanal || a.ioType != b.ioType) continue;
            Fail(kCheckIOVar, static_cast<std::uint16_t>(i),
                 "Karte:" + N(a.karte) + " IO-Art:" + GetIOVarTypeName(a.ioType) +
                     " Kanal:" + N(a.kanal) + " mehrfach belegt:" + a.name.str() + " " +
                     b.name.str());
        }
    }
}

// Step 3: an output's simulation routine is a procedure of one parameter,
// an input's a function without parameters.
void CheckRun::CheckSimulation() {
    for (std::size_t i = 1; i <= m.iovars.Count(); ++i) {
        const IOVAR& v = m.iovars[i];
        // 0 means that no simulation routine is assigned. The same number names a procedure for an
        // output and a function for an input, since the table is chosen by the IO kind.
        const int n = v.simFunktion;
        if (n == 0) continue;
        const bool output = IsOutputIOType(v.ioType);
        const TProcFuncTable& table = output ? *m.uprocs : *m.ufuncs;
        // A number outside the table and a failed Find both end as nullptr, so the parameter count
        // is read only from a routine that exists.
        const procfunctyp* r = n >= 1 && n <= table.count ? table.Find(n) : nullptr;
        const bool fits = r != nullptr && r->head.paramCount == (output ? 1 : 0);
        if (fits) continue;
        Fail(kCheckIOVar, static_cast<std::uint16_t>(i),
             (output ? "Simulproc falsch, IO-Variable: " : "Simulfunc falsch, IO-Variable: ") +
                 v.name.str());
    }
}

// Steps 4 and 5: every routine with code is compiled again; a routine that
// has never been compiled (no tokens) or does not compile is faulty. The
// number of faulty routines.
int CheckRun::CheckRoutines(bool functions) {
    TProcFuncTable& table = functions ? *m.ufuncs : *m.uprocs;
    const int count = std::min<int>(table.count, kProcFuncCapacity);
    int faulty = 0;
    bool changed = false;
    for (int n = 1; n <= count; ++n) {
        procfunctyp& r = *table.Find(n);
        // Routines with addInLibrary set are neither compiled nor counted as faulty.
        if (r.head.addInLibrary != 0) continue;
        // The cut code stays in the record, also when it does not compile.
        if (r.code.tokenCount > kCodeTokenLimit) changed = true;
        // Has to follow the test above: it lowers the count, after which the cut could no longer
        // be noticed and the table would not be marked changed for it.
        ReduceCodeSize(r.code);
        if (r.code.tokenCount != 0) {
            // Compiling into a local record lets a failed compilation leave the stored code in
            // place.
            TCodeRec fresh{};
            const TCompileResult result =
                CompileProcFuncBody(ctx_, functions, n, RoutineText(r.text), fresh);
            if (result.ok) {
                // Compares the records byte by byte over their full size, so a difference behind
                // the used tokens also counts as a change.
                if (std::memcmp(&fresh, &r.code, sizeof fresh) != 0) changed = true;
                r.code = fresh;
                continue;
            }
        }
        // Reached in two ways: the routine has no tokens, or its compilation failed. The
        // successful case has left through continue.
        ++faulty;
        std::string line = (functions ? "Funktion" : "Prozedur");
        line += " " + N(n) + ":" + r.head.name.str() + " ist fehlerhaft";
        Fail(functions ? kCheckUfunc : kCheckUproc, static_cast<std::uint16_t>(n), line);
    }
    // One flag covers the whole table, so it is set once after the loop; recompiling to identical
    // code leaves it alone.
    if (changed) m.changeFlags[functions ? cfUfuncs : cfUprocs] = kChangedByEditor;
    // The context outlives this step: in the full check it goes on to the functions and then to
    // the statements, so the routine body is cleared once the loop is done.
    ctx_.ClearRoutineBody();
    return faulty;
}

// Step 6: every code statement is compiled into its own record.
int CheckRun::CheckStatements() {
    TAnweisungTable& t = *m.anweisungen;
    const int count = std::min<int>(t.count, kMaxAnweisungIndex);
    int faulty = 0;
    for (int n = 1; n <= count; ++n) {
        anweisung& a = t.items[n];
        // An empty slot is skipped without a line and does not count as faulty.
        if (a.kind == kAnweisungEmpty) continue;
        if (a.kind != kAnweisungCode) {
            ++faulty;
            Fail(kCheckAnweisung, static_cast<std::uint16_t>(n),
                 "Anweisung " + N(n) + " Anweisungsart falsch!", true);
            continue;
        }
        const std::string source = RoutineText(a.text);
        TCodeRec fresh{};
        // The fresh code replaces the stored one only on success; a statement that fails keeps the
        // code it had.
        if (CompileAnweisung(ctx_, source, fresh).ok) {
            a.code = fresh;
            continue;
        }
        ++faulty;
        std::string shown;
        // Takes at most the first 200 characters and drops the line breaks, so that the source
        // fits into one result line. A shorter text is taken whole.
        for (char c : source.substr(0, 200))
            if (c != '\r' && c != '\n') shown += c;
        // What the compiler found wrong first, then as much of the text as
        // the line holds.
        Fail(kCheckAnweisung, static_cast<std::uint16_t>(n),
             InsertTextArg("Anweisung # falsch: ", N(n)) + CompileReason() + shown);
    }
    return faulty;
}

// Step 7: conditions from 2 on; a wrong kind is set to a code condition.
int CheckRun::CheckConditions() {
    TBedingungTable& t = *m.bedingungen;
    const int count = std::min<int>(t.count, kBedingungSlots - 1);
    int faulty = 0;
    for (int n = 2; n <= count; ++n) {
        bedingung& b = t.items[n];
        const std::string source = b.text.str();
        // Collects the faults of one condition: a wrong kind and a failed compilation give two
        // lines but raise the count by one.
        bool bad = false;
        if (b.kind != kBedingungCode) {
            list.AddCheckResult(kCheckBedingung, static_cast<std::uint16_t>(n),
                                "Bedingungsart " + N(b.kind) + ":" + N(n) + " " + source +
                                    " korrigiert ");
            // The repair still counts as a fault in this run. If the source compiles, the next run
            // finds the kind in order and passes the condition.
            b.kind = kBedingungCode;
            m.changeFlags[cfBedingungen] = kChangedByEditor;
            bad = true;
        }
        // Sources of up to two characters, the empty one included, are treated as missing and
        // never reach the compiler. This also guarantees that back() below has a character to
        // read.
        if (source.size() < 3) {
            list.AddCheckResult(kCheckBedingung, static_cast<std::uint16_t>(n),
                                InsertTextArg("Bedingung # hat keinen Quellcode", N(n)));
            bad = true;
        } else {
            std::string text = source;
            // The semicolon is added to a local copy only: "a>b" is compiled as "a>b;" while the
            // stored text stays as the user wrote it.
            if (text.back() != ';') text += ';';
            TCodeRec fresh{};
            if (CompileBedingung(ctx_, text, fresh)) {
                b.code = fresh;
            } else {
                list.AddCheckResult(kCheckBedingung, static_cast<std::uint16_t>(n),
                                    InsertTextArg("Bedingung # falsch: ", N(n)) +
                                        CompileReason() + source);
                bad = true;
            }
        }
        if (bad) {
            ++faulty;
            ok = false;
        }
    }
    return faulty;
}

// Step 8: a listed finding that does not fail the check.
void CheckRun::CheckTextVars() {
    for (std::size_t n = 1; n <= m.textvars.Count(); ++n) {
        const TTextVarRec& t = m.textvars[n];
        const int refs = std::min<int>(t.refCount, kTextVarMaxRefs);
        for (int k = 0; k < refs; ++k) {
            const TOperandRef ref = t.refs[k];
            if (IsOperandNrValid(m, ref.operandClass, ref.number)) continue;
            list.AddCheckResult(kCheckTextVar, static_cast<std::uint16_t>(n),
                                InsertTextArg("Textvar # ist falsch!", N(long(n))));
            // One line per text variable is enough, so the search ends at its first invalid
            // reference.
            break;
        }
    }
}

// Works in a fixed order: abort and end step, gate structure of every used step, branch and jump
// targets, cycle time. Wrong targets are repaired by changing the block's condition kind, yet each
// such repair goes through FailHeadline and so fails the run.
void CheckRun::CheckProzess(int p) {
    Prozess& pr = m.prozesse[p];
    const int steps = pr.UsedSteps();
    const std::string prefix = "Prozess " + N(p) + ": ";
    // Only the upper bound is tested: with 8 used steps, 8 passes, 9 is an error, and 0 passes as
    // well.
    if (pr.abortStep > steps) {
        ShowFehlerMeldung("Abbbruchschritt ungültig"_cp);
        FailHeadline(prefix + "Abbbruchschritt ungültig"_cp);
    }
    if (pr.endStep > steps) {
        ShowFehlerMeldung("Endeschritt ungültig"_cp);
        FailHeadline(prefix + "Endeschritt ungültig"_cp);
    }
    for (int s = 1; s <= steps; ++s) {
        // The counts serve as yes or no here, so a step gives at most three lines however many of
        // its references are at fault.
        const TLogikblockFaults f = AnalyseLogikblock(pr.Logikblock(s));
        if (f.faultyGates) FailHeadline(InsertTextArg("Logikglied # ist falsch ", N(s)));
        if (f.doubled)
            FailHeadline(InsertTextArg("Die Struktur des Logikblocks # ist fehlerhaft", N(s)));
        if (f.unconnected)
            FailHeadline(InsertTextArg("Logikblock # enthält Glieder ohne Anschluss"_cp, N(s)));
    }
    const int branches = pr.UsedLastBranch();
    bool changed = false;
    for (int s = 1; s <= steps; ++s) {
        TLogikblockRec& b = pr.Logikblock(s);
        // Valid targets run from 1 to the number in use. With 3 branches, a block that names
        // branch 4 is set to kCondIgnored; its branch number is not altered at this point, so the
        // line can still show the 4.
        if (b.condKind == kCondParallelBranch &&
            (b.parallelBranch < 1 || b.parallelBranch > branches)) {
            b.condKind = kCondIgnored;
            changed = true;
            FailHeadline("Block " + N(s) + " P-Zweig falsch: " + N(b.parallelBranch));
        } else if (b.condKind == kCondJumpToStep && (b.jumpStep < 1 || b.jumpStep > steps)) {
            b.condKind = kCondIgnored;
            changed = true;
            FailHeadline("Block " + W(s, 2) + " Sprungziel falsch:" + W(b.jumpStep, 2));
        }
        // The branch table decides over the block: a step that a branch starts from gets that
        // branch's number and the parallel kind, even if the test above has just set it to
        // ignored. When branches 2 and 4 both start here, the block ends up with 4 and forks is 2,
        // which is reported below.
        int forks = 0;
        for (int z = 1; z <= branches; ++z) {
            if (pr.branches[z].branchStep != s) continue;
            ++forks;
            b.parallelBranch = static_cast<std::uint8_t>(z);
            if (b.condKind != kCondParallelBranch) {
                b.condKind = kCondParallelBranch;
                changed = true;
                FailHeadline("Block " + W(s, 2) + " Bedingungsart geändert"_cp);
            }
        }
        if (forks > 1)
            FailHeadline(prefix + "Block " + N(s) + " verzweigt in mehrere P-Zweige");
    }
    // Each process has its own change flag, so a repair marks this process alone.
    if (changed) m.changeFlags.Prozess(p) = kChangedByEditor;
    if (pr.cycleTime.ToExtended() == 0) FailHeadline("Prozess " + N(p) + ": Taktzeit=0!");
}

// Step 9.
void CheckRun::CheckProzesse() {
    const int count = std::min<int>(m.param.prozessZahl, kMaxProzesse);
    for (int p = 1; p <= count; ++p) CheckProzess(p);
}

// Step 10: monitor and graphic variables, storage processes, profiles.
void CheckRun::CheckReferences() {
    // The clamp handles a negative count as well as one beyond the array. Slots count from 0 but
    // are reported from 1, so slot 0 appears as variable 1.
    const int monitors = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int i = 0; i < monitors; ++i) {
        const TOperandRef r = m.param.monitorVars[i];
        if (!IsOperandNrValid(m, r.operandClass, r.number))
            Fail(kCheckMonitorVar, static_cast<std::uint16_t>(i + 1),
                 InsertTextArg("Monitorvariable # ist fehlerhaft", N(i + 1)));
    }
    const int graphs = std::clamp<int>(m.param.grafikVarZahl, 0, kMaxGrafikVars);
    for (int i = 0; i < graphs; ++i) {
        const TOperandRef r = m.param.grafikVars[i];
        if (!IsOperandNrValid(m, r.operandClass, r.number))
            Fail(kCheckGrafikVar, static_cast<std::uint16_t>(i),
                 InsertTextArg("Grafikvariable # ist fehlerhaft ", N(i)) +
                     W(r.operandClass, 3) + W(r.number, 4));
    }
    // The limit is written back into the parameters, not just used for the loop. The second
    // minimum below then keeps the loop to records that are really there.
    m.param.speicherprozZahl = std::min<std::uint8_t>(m.param.speicherprozZahl,
                                                      std::uint8_t(kMaxSpeicherprozesse));
    const int storages =
        std::min<int>(m.param.speicherprozZahl, static_cast<int>(m.speicherprozesse.Count()));
    for (int sp = 1; sp <= storages; ++sp) {
        TSpeicherprozRec& rec = m.speicherprozesse[static_cast<std::size_t>(sp)];
        // A count of 23 is cut to 20 in the record itself, which also keeps the column loop below
        // within that limit. The correction is listed and marks the part changed, but does not
        // fail the run.
        if (rec.spaltenzahl > kMaxSpeicherSpalten) {
            rec.spaltenzahl = kMaxSpeicherSpalten;
            m.changeFlags[cfSpeicherproz] = kChangedByEditor;
            list.AddCheckHeadline("Speicherprozess " + N(sp) + " Spfktzahl korrigiert");
        }
        const int columns = std::max<int>(rec.spaltenzahl, 0);
        for (int k = 1; k <= columns; ++k) {
            const TOperandRef r = rec.spalten[k - 1];
            if (!IsOperandNrValid(m, r.operandClass, r.number))
                FailHeadline("Speicherprozess " + N(sp) + ":" +
                             InsertTextArg("Variable # ist fehlerhaft", N(k)));
        }
    }
    const int profiles = std::min<int>(m.param.profilZahl, kMaxProfile);
    for (int p = 1; p <= profiles; ++p) {
        const TProfilView prof = ProfilOf(m, p);
        // Column 1 is the selector and is not looked up as a variable, so the sources start at
        // column 2.
        for (int k = 2; k <= prof.columns; ++k) {
            const TOperandRef r = prof.Source(k);
            if (!IsOperandNrValid(m, r.operandClass, r.number))
                Fail(kCheckProfil, static_cast<std::uint16_t>(p),
                     "Profil " + N(p) + " " + prof.name + " " +
                         InsertTextArg("Variable # ist fehlerhaft", N(k)));
        }
        // A lastRow of 1 is the least that passes; the column test above does not influence this
        // one, so a profile can get lines from both.
        if (prof.lastRow < 1)
            Fail(kCheckProfil, static_cast<std::uint16_t>(p),
                 InsertTextArg("Profil # enthält weniger als zwei Werte"_cp,
                               N(p) + " " + prof.name));
    }
}

// One body serves both groups: 1 takes the visualisation, any other value the operating panel.
// They differ in the data, the number of sets, the wording and the base of the result class.
void CheckRun::CheckVisuGroup(int group) {
    VisuGroup& g = group == 1 ? m.visu : m.bedfeld;
    const int sets = std::min<int>(group == 1 ? m.param.visuDatensaetze
                                              : m.param.bedienfeldDatensaetze,
                                   int(kVisuDatensaetze));
    const std::string where = group == 1 ? "Visualisierung " : "Bedienfeld ";
    const std::string readonly = group == 1 ? "Readonly: Visu DS " : "Readonly: Bedien DS ";
    const std::uint8_t kind = group == 1 ? kCheckVisuSet : kCheckBedienfeldSet;
    for (int s = 1; s <= sets; ++s) {
        const auto slot = static_cast<std::size_t>(s - 1);
        const std::size_t elements = std::min<std::size_t>(g.counts[slot], kMaxVisuElemente);
        for (std::size_t e = 1; e <= elements; ++e) {
            // Sets are stored from slot 0, elements from record 1, so record 0 of a set is passed
            // over. The pointer leads into the model itself, which is why SetVisuProp below
            // changes the project directly.
            std::uint8_t* rec = (*g.sets)[slot].data() + e * kVisibobjektSize;
            const std::string title = VisuElementTitle(rec, e);
            // The data set is coded into the class: set 3 gives 90 + 3 = 93 in the visualisation
            // and 100 + 3 = 103 in the operating panel.
            const auto cls = static_cast<std::uint8_t>(kind + s);
            const auto nr = static_cast<std::uint16_t>(e);
            for (int k = 1; k <= kVisuLinkedProps; ++k) {
                // Entries the kind never links hold values or drawing data.
                if (!IsVisuEntryLinkable(rec[kVisuKindAt], k)) continue;
                // This is a copy; loosening the link takes effect only through the SetVisuProp
                // call that writes it back.
                TVisuPropRec prop = VisuProp(rec, k);
                if (prop.linkActive <= 0 || IsOperandNrValid(m, prop.linkClass, prop.linkNumber))
                    continue;
                const std::string text = where + "DS " + N(s) + title + " " +
                                         VisuPropName(rec[kVisuKindAt], k) + ": Verbindung ist fehlerhaft";
                // A link the user loosens is listed but no longer in the way.
                if (AskFrage(text + ":fehlerhafte Verbindung lösen?"_cp)) {
                    prop.linkActive = 0;
                    SetVisuProp(rec, k, prop);
                    m.changeFlags[VisuGroupPart(group)] = kChangedByEditor;
                    list.AddCheckResult(cls, nr, text);
                } else {
                    Fail(cls, nr, text);
                }
            }
            // Read after the loop, so that a value link the user has just loosened is seen as
            // inactive and not reported a second time as read-only.
            const TVisuPropRec value = VisuProp(rec, kVisuValueProp);
            if (IsVisuInputKind(rec[kVisuKindAt]) && value.linkActive > 0 &&
                IsVariableReadOnly(m, value.linkClass, value.linkNumber))
                Fail(cls, nr,
                     readonly + N(s) + title + " " +
                         GetOperandText(m, value.linkClass, value.linkNumber));
        }
    }
}

// Step 11.
void CheckRun::CheckVisuLinks() {
    CheckVisuGroup(1);
    CheckVisuGroup(2);
}

// Step 12: a profile needs columns that name existing variables.
void CheckRun::CheckProfiles() {
    // This local flag, which hides the member, merely fills the parameter. The run's own flag is
    // cleared by Fail in the callback, which CheckProfile calls for every faulty profile.
    bool ok = true;
    CheckProfile(m, ok, [this](int p, const std::string& text) {
        Fail(kCheckProfil, static_cast<std::uint16_t>(p), text);
    });
}

// Step 13: names against the keywords and every other element's name.
void CheckRun::CheckNames() {
    struct TKindOf {
        int kind;
        std::size_t count;
        const char* label;
        std::uint8_t resultClass;
    };
    // The routine counts are capped at the table capacity, so the loop below asks Find only for
    // numbers within it.
    const TKindOf kinds[] = {
        {kIdentVar, m.variablen.Count(), "Variable ", kCheckVariable},
        {kIdentIOVar, m.iovars.Count(), "IO-Variable ", kCheckIOVar},
        {kIdentUproc, std::size_t(std::min<int>(m.uprocs->count, kProcFuncCapacity)), "Prozedur ",
         kCheckUproc},
        {kIdentUfunc, std::size_t(std::min<int>(m.ufuncs->count, kProcFuncCapacity)), "Funktion ",
         kCheckUfunc},
    };
    for (const TKindOf& k : kinds) {
        for (std::size_t n = 1; n <= k.count; ++n) {
            std::string name;
            if (k.kind == kIdentVar) name = m.variablen[n].name.str();
            if (k.kind == kIdentIOVar) name = m.iovars[n].name.str();
            if (k.kind == kIdentUproc) name = m.uprocs->Find(int(n))->head.name.str();
            if (k.kind == kIdentUfunc) name = m.ufuncs->Find(int(n))->head.name.str();
            // Keywords are looked up in upper case, so the spelling of the name does not matter
            // here. A hit skips the identifier search, and a name at fault on both grounds still
            // gets a single line.
            const bool keyword = LookupKeyword(UpperCaseStr(name)) != 0;
            if (!keyword && !FindIdentifier(m, k.kind, int(n), name).found) continue;
            const std::string sep = k.kind == kIdentVar ? ": " : " ";
            FailHeadline(k.label + N(long(n)) + ": " + name + sep + "Name existiert doppelt");
        }
    }
}

void ClearAddinVarRefs(TCheckEnv& env) {
    env.tables.ClearAddInVars();
}

}  // namespace

bool CheckProjektdaten(TCheckEnv& env) {
    // Must precede the compiling steps: checkAddinVars at the end looks up the variables the
    // recompiled code refers to, and entries of an earlier run would be mixed in with them.
    ClearAddinVarRefs(env);
    env.model.checkResults.Clear();
    CheckRun run(env);
    // A value other than 0 leaves out the card and channel test only; double assignment and
    // simulation routines are checked regardless.
    if (env.model.param.ioAktionenAus == 0) run.CheckHardware();
    run.CheckDoubleAssignment();
    run.CheckSimulation();
    run.CheckRoutines(false);
    run.CheckRoutines(true);
    run.CheckStatements();
    run.CheckConditions();
    run.CheckTextVars();
    run.CheckProzesse();
    run.CheckReferences();
    run.CheckVisuLinks();
    run.CheckProfiles();
    run.CheckNames();
    // Comes last because it relies on the compiling steps being done. It receives the run's flag
    // by reference and can therefore still turn the result to false.
    if (env.checkAddinVars) env.checkAddinVars(run.ok);
    return run.ok;
}

bool CheckIOVariablen(TCheckEnv& env) {
    env.model.checkResults.Clear();
    // A new CheckRun per call starts with the flag true and a compiler context of its own; nothing
    // carries over from an earlier check except what was written to the model.
    CheckRun run(env);
    run.CheckHardware();
    run.CheckDoubleAssignment();
    run.CheckSimulation();
    return run.ok;
}

int CheckAnweisungen(TCheckEnv& env) {
    env.model.checkResults.Clear();
    // The temporary lives until the count has been returned. Its flag is dropped with it, while
    // the findings remain in the model's list.
    return CheckRun(env).CheckStatements();
}

int CheckBedingungen(TCheckEnv& env) {
    env.model.checkResults.Clear();
    return CheckRun(env).CheckConditions();
}

int CheckUprocs(TCheckEnv& env) {
    env.model.checkResults.Clear();
    return CheckRun(env).CheckRoutines(false);
}

int CheckUfuncs(TCheckEnv& env) {
    env.model.checkResults.Clear();
    return CheckRun(env).CheckRoutines(true);
}

// Clears ok but never sets it, so the caller has to pass it in as true. The model is const here:
// faults are shown and reported, not repaired.
void CheckProfile(const ProjectModel& m, bool& ok,
                  const std::function<void(int, const std::string&)>& report) {
    const int profiles = std::min<int>(m.param.profilZahl, kMaxProfile);
    for (int p = 1; p <= profiles; ++p) {
        const TProfilView prof = ProfilOf(m, p);
        // The selector alone is a profile too.
        bool bad = prof.columns < 1;
        // With 3 columns this tests columns 2 and 3; with one column it does not run at all. The
        // results are gathered in bad, so several invalid columns still lead to one message per
        // profile.
        for (int k = 2; k <= prof.columns; ++k) {
            const TOperandRef r = prof.Source(k);
            bad |= !IsOperandNrValid(m, r.operandClass, r.number);
        }
        if (!bad) continue;
        const std::string text = InsertTextArg("Profil # ist fehlerhaft!", std::to_string(p));
        ShowMeldung(text);
        // The header's default for report is an empty function, which must not be called.
        if (report) report(p, text);
        ok = false;
    }
}

}  // namespace valdoran
