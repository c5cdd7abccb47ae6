/*
 * Turns the project's processes into Pascal source: three units first, then the program that uses
 * them. WriteMikroProgramSet sets the order and stops at the first unit that fails, so the program
 * file is not opened after such a failure. In the program the edge variables come first, then the
 * sequencers, whose conditions GateExpression supplies, then the main block that calls them. The
 * writers share the global CodeIndentDepth, and the statements declared in "anwbed.pas" depend on
 * the element use counted beforehand. The per-process export renews that count before each program
 * and restores it at the end.
 */
#include "export/mikro/mikro_program.h"

#include <algorithm>

#include "editing/usage/element_use.h"
#include "engine/language/model_element_directory.h"
#include "export/dos/monitor_code.h"
#include "export/dos/pascal_writers.h"
#include "export/dos/visu_code.h"
#include "foundation/files/files.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/paths.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "project/records/process.h"

namespace valdoran {

namespace {

std::string Num(long v) {
    return std::to_string(v);
}

constexpr const char* kMikroUnits[] = {"mikrosys", "lcdunit4", "tarnexc", "tarnext", "tarnexv",
                                       "tarnexu",  "tarnex1",  "mikrprof", "anwbed"};

// Needs at least one unit, because the semicolon that closes the clause is written with the last
// name: two units "a" and "b" give the lines "uses", "a," and "b;".
void WriteUnitList(TSourceFile& f, const std::vector<std::string>& units) {
    f.Raw("uses");
    for (std::size_t k = 0; k < units.size(); ++k)
        f.Raw("     " + units[k] + (k + 1 == units.size() ? ";" : ","));
}

// Several IO cards can share a driver, but a uses clause may name a unit once only. Pascal ignores
// case, so names are compared in upper case, while the result keeps the first spelling and the
// order of the cards. Cards without a driver unit are passed over.
std::vector<std::string> DriverUnits(const ProjectModel& m) {
    std::vector<std::string> units, seen;
    for (std::size_t n = 1; n <= m.ioKarten.Count(); ++n) {
        const std::string unit = DriverUnit(m, n);
        if (unit.empty() || std::find(seen.begin(), seen.end(), UpperCaseStr(unit)) != seen.end())
            continue;
        seen.push_back(UpperCaseStr(unit));
        units.push_back(unit);
    }
    return units;
}

// Process 0 stands for the whole project and so matches any p.
bool InProgram(int prozess, int p) {
    return prozess == 0 || prozess == p;
}

// A run variable: indexed by the process in a whole-project program.
std::string RunVar(const char* name, int prozess, int p) {
    // For process 3, "reltakt" becomes "reltakt[3]" if prozess is 0 and stays "reltakt" if prozess
    // is 3. This has to agree with the declaration in WriteMikroProgramSet, which takes an array
    // type for 0 and word otherwise.
    return prozess == 0 ? std::string(name) + "[" + Num(p) + "]" : std::string(name);
}

// The variable that keeps a step's last condition value. Step 5 of process 2 gives "warwahr_2_5",
// unique within the program. Declaration and sequencer both take the name from here, so they
// cannot differ.
std::string Edge(int p, int s) {
    return "warwahr_" + Num(p) + "_" + Num(s);
}

// The capacities are taken from the whole model, so they cover all processes even in a program
// written for a single one.
bool WriteTarnexc(TDosGeneration& g, const std::string& folder) {
    const ProjectModel& m = g.model;
    TSourceFile f(folder + "tarnexc.pas", kMikroLineWidth);
    if (!f.Open()) return g.failedFile = folder + "tarnexc.pas", false;
    int maxSteps = 0;
    for (int p = 1; p <= m.param.prozessZahl; ++p)
        maxSteps = std::max(maxSteps, m.prozesse[static_cast<std::size_t>(p)].UsedSteps());
    f.Code("unit tarnexc;");
    f.Empty();
    f.Code(" interface");
    f.Empty();
    f.Code("const");
    f.Code("     maxprozesszahl=" + Num(m.param.prozessZahl) + ";");
    // One more than the longest process has steps: with processes of 12 and 7 used steps the
    // constant is 13.
    f.Code("     maxblockzahl  =" + Num(maxSteps + 1) + ";");
    f.Code("     xmaxpvarzahl  =150;");
    f.Code("     maxvarzahl=" + Num(long(std::max(m.iovars.Count(), m.variablen.Count()))) + ";");
    f.Empty();
    f.Code(" implementation");
    f.Code("end.");
    return f.Close();
}

// The declarations stand in the interface part, because the program and anwbed reach them through
// their uses clauses.
bool WriteTarnexu(TDosGeneration& g, const std::string& folder) {
    const ProjectModel& m = g.model;
    TSourceFile f(folder + "tarnexu.pas", kMikroLineWidth);
    if (!f.Open()) return g.failedFile = folder + "tarnexu.pas", false;
    f.Code("unit tarnexu;");
    f.Empty();
    f.Code(" interface");
    f.Empty();
    WriteUnitList(f, {"mikrosys", "lcdunit4", "tarnexc", "tarnext", "tarnexv"});
    WriteVarBlock(f, UserVarNames(m), true);
    WriteVarBlock(f, IOVarNames(m), true);
    WriteConstBlocks(m, f, false);
    f.Empty();
    f.Code(" implementation");
    f.Code("end.");
    return f.Close();
}

bool WriteMikroAnwbed(TDosGeneration& g, const std::string& folder) {
    const ProjectModel& m = g.model;
    TSourceFile f(folder + "anwbed.pas", kMikroLineWidth);
    if (!f.Open()) return g.failedFile = folder + "anwbed.pas", false;
    f.Code("unit anwbed;");
    f.Empty();
    f.Code(" interface");
    f.Empty();
    // The drivers come before the fixed units. The unit's own name is left out, since a Pascal
    // unit cannot use itself.
    std::vector<std::string> units = DriverUnits(m);
    for (const char* u : kMikroUnits)
        if (std::string(u) != "anwbed") units.push_back(u);
    WriteUnitList(f, units);
    f.Empty();
    // A heading is written just for statements marked as used. StatementUsed goes by the current
    // element use, so that must match the process being exported.
    const int statements = std::min<int>(m.anweisungen->count, 200);
    for (int n = 1; n <= statements; ++n)
        if (StatementUsed(n)) f.Code("Procedure Anweisung" + Num(n) + ";");
    f.Empty();
    f.Code(" implementation");
    f.Empty();
    WriteRoutinesAndStatements(g, f);
    f.Code("end.");
    return f.Close();
}

// Chooses the call by the number of actions: none gives a dummy assignment, one calls its
// statement directly, more call the step's block procedure. Step 5 of process 2 with three actions
// gives "P2Block5". WriteBlockProcedures must use the same limits, or the program would call a
// procedure that is not declared.
std::string ActionText(const TSchrittRec& step, int p, int s) {
    const int count = std::clamp<int>(step.actionCount, 0, kMaxAktionen);
    if (count == 0) return "aktiondummmy:=0";
    if (count == 1) return "Anweisung" + Num(step.actions[0].statementNr);
    return "P" + Num(p) + "Block" + Num(s);
}

void WriteBlockProcedures(TSourceFile& f, const Prozess& pr, int p) {
    for (int s = 1; s <= pr.UsedSteps(); ++s) {
        const TSchrittRec& step = pr.Schritt(s);
        const int count = std::clamp<int>(step.actionCount, 0, kMaxAktionen);
        // Matches ActionText, which needs a block procedure from two actions on.
        if (count < 2) continue;
        CodeIndentDepth = 0;
        f.Code("Procedure P" + Num(p) + "Block" + Num(s) + ";");
        f.Begin();
        for (int a = 0; a < count; ++a)
            f.Code("Anweisung" + Num(step.actions[a].statementNr) + ";");
        f.End();
        f.Empty();
    }
}

// Writes one case branch per step. The generated procedure changes the step number and wait
// counter of its caller through var parameters, so one call handles one step and the main block
// decides from wcount whether to call again at once. The Begin and End calls must pair up on each
// path, because the indent depth is shared with the other writers.
void WriteSequencer(TDosGeneration& g, TSourceFile& f, const Prozess& pr, int p) {
    const ProjectModel& m = g.model;
    CodeIndentDepth = 0;
    f.Code("Procedure ABLAUF" + Num(p) + "(var snr,wcount:word);");
    f.Begin();
    f.Code("case snr of");
    ++CodeIndentDepth;
    for (int s = 1; s <= pr.UsedSteps(); ++s) {
        const TLogikblockRec& block = pr.Logikblock(s);
        const TSchrittRec& step = pr.Schritt(s);
        f.Code(Num(s) + ":");
        f.Begin();
        const bool waits = block.waitBeforeStep != 0;
        // With waitCycles 3 the counter goes to 1, 2 and 3, and the condition is skipped while it
        // is above zero. The next call brings it to 4, which resets it to 0 and opens the block. A
        // stored 0 is raised to 1, so a waiting step pauses at least once.
        if (waits) {
            f.Code("incword1(wcount);");
            f.Code("if wcount>" + Num(std::max<int>(block.waitCycles, 1)) + " then wcount:=0;");
            f.Code("if wcount=0 then");
            f.Begin();
        } else {
            // Zero tells the main loop that this step does not wait, so the next step can follow
            // in the same turn.
            f.Code("wcount:=0;");
        }
        const int kind = block.condKind;
        if (kind != kCondIgnored) {
            const std::string e = GateExpression(m, g.routines, block, 0);
            if (block.evaluation == kEvalPositiveEdge) {
                // The old value must be saved in balt before the variable takes the new one. In
                // the other order the new value would be compared with itself and the edge would
                // never be seen.
                f.Code("balt:=" + Edge(p, s) + ";");
                f.Long(Edge(p, s) + ":=" + e + ";");
                f.Code("if (balt=false) and " + Edge(p, s) + " then");
            } else {
                f.Long("if " + e + " then");
            }
        }
        const bool hasActions = step.actionCount > 0;
        const std::string action = ActionText(step, p, s);
        if (kind == kCondParallelBranch || kind == kCondJumpToStep) {
            // As the interpreter: the actions, then the next step.
            f.Begin();
            f.Code(action + ";");
            f.Code("incword1(snr);");
            // Written by hand without a semicolon, because Pascal allows none before "else"; the
            // indent that Begin added is taken back here as well.
            f.Code("end");
            if (CodeIndentDepth > 0) --CodeIndentDepth;
            f.Code("else");
            // Taken when the condition is false. A parallel branch goes to the first step of its
            // branch, with the index held inside the table; a jump goes to the step stored in the
            // block.
            const int target = kind == kCondParallelBranch
                                   ? pr.branches[std::clamp<int>(block.parallelBranch, 0, kMaxZweigIndex)].firstStep
                                   : block.jumpStep;
            f.Code("snr:=" + Num(target) + ";");
        } else {
            // In a wait step the block puts both the actions and the step advance under the
            // condition, so the step stays current until it holds.
            if (kind == kCondWait) f.Begin();
            if (hasActions) f.Code(action + ";");
            f.Code("incword1(snr);");
            if (kind == kCondWait) f.End();
        }
        // Closes the wait block first and then the branch of the step, the reverse of their
        // opening.
        if (waits) f.End();
        f.End();
    }
    if (CodeIndentDepth > 0) --CodeIndentDepth;
    f.Code("end;");
    f.End();
    f.Empty();
}

}  // namespace

// Searches in the order process, step, gate and returns at the first find. It belongs before the
// writing, since GateExpression turns any kind other than kGateUnd into "or". Steps whose
// condition is ignored are passed over, as no expression is written for them.
std::string UnknownGateText(const ProjectModel& m) {
    for (int p = 1; p <= m.param.prozessZahl; ++p) {
        const Prozess& pr = m.prozesse[static_cast<std::size_t>(p)];
        for (int s = 1; s <= pr.UsedSteps(); ++s) {
            const TLogikblockRec& b = pr.Logikblock(s);
            if (b.condKind == kCondIgnored) continue;
            // lastGate is an index and not a count, so the loop includes it.
            for (int g = 0; g <= std::min<int>(b.lastGate, kLogikbausteine - 1); ++g) {
                const TLogikbausteinRec& gate = b.gates[g];
                // With fewer than two inputs no operator is written, so the kind of such a gate
                // does not matter.
                if (gate.inputCount > 1 && gate.kind != kGateOder && gate.kind != kGateUnd)
                    return "Prozess " + Num(p) + " Schritt " + Num(s) + " Baustein " + Num(g) +
                           ": unbekannter Typ " + Num(gate.kind);
            }
        }
    }
    return {};
}

// Builds the text recursively, each input that refers to another gate being replaced by that
// gate's expression in parentheses. An AND gate with source 0 and an inverted source 1 gives "true
// and not false", apart from extra blanks. Inputs beyond kMaxLBEingaenge are dropped.
std::string GateExpression(const ProjectModel& m, const SysRoutineTables& routines,
                           const TLogikblockRec& block, int g, int depth) {
    // Gates that refer to each other in a circle would recurse without end. A chain without
    // repeats has at most kLogikbausteine gates and stays below this depth, so the limit cuts off
    // circles alone.
    if (g < 0 || g >= kLogikbausteine || depth >= kLogikbausteine) return " false ";
    const TLogikbausteinRec& gate = block.gates[g];
    const int count = std::min<int>(gate.inputCount, kMaxLBEingaenge);
    const std::string op = gate.kind == kGateUnd ? " and " : " or ";
    std::string e;
    for (int i = 0; i < count; ++i) {
        const TLBEingangRec& in = gate.inputs[i];
        std::string term;
        // Sources from kGateInputBase on mean another gate, 0 and 1 are the constants true and
        // false, and the rest are condition numbers. The parentheses are needed because "and",
        // "or" and "not" bind tighter than comparisons in Pascal.
        if (in.source >= kGateInputBase)
            term = "(" + GateExpression(m, routines, block, in.source - kGateInputBase, depth + 1) + ")";
        else if (in.source == 1)
            term = " false ";
        else if (in.source == 0)
            term = " true ";
        else
            term = "(" + ConditionExpression(m, routines, in.source) + ")";
        if (in.invert != 0) term = " not" + term;
        if (i > 0) e += op;
        e += term;
    }
    // A gate without inputs counts as fulfilled, so it does not hold up the step.
    return e.empty() ? " true " : e;
}

bool WriteMikroProgramSet(TDosGeneration& g, std::string_view programPath,
                          std::string_view compilerCaption, const TMikroFlags& flags, int prozess) {
    const ProjectModel& m = g.model;
    const std::string folder = GetFileDir(programPath);
    if (!WriteTarnexc(g, folder) || !WriteTarnexu(g, folder) || !WriteMikroAnwbed(g, folder))
        return false;
    TSourceFile f(programPath, kMikroLineWidth);
    if (!f.Open()) return g.failedFile = std::string(programPath), false;
    if (prozess == 0) f.Raw("(*$define gprozprog*)");
    f.Raw("program " + GetFileNameBare(programPath) + ";");
    f.Empty();
    f.Raw("{ ");
    f.Raw("Projekt: " + m.param.projektname.str());
    f.Raw("Projektdatei: " + g.projektFile);
    f.Raw("für Compiler: "_cp + std::string(compilerCaption));
    f.Raw("erstellt: " + GetTodayStr() + "  " + GetTimeNowStr());
    f.Raw("}");
    f.Empty();
    WriteUnitList(f, std::vector<std::string>(std::begin(kMikroUnits), std::end(kMikroUnits)));
    f.Empty();
    // The edge variables are declared at program level and ahead of the sequencers: they must be
    // known there and keep their value from one call to the next, which local variables would not.
    for (int p = 1; p <= m.param.prozessZahl; ++p) {
        if (!InProgram(prozess, p)) continue;
        const Prozess& pr = m.prozesse[static_cast<std::size_t>(p)];
        for (int s = 1; s <= pr.UsedSteps(); ++s)
            if (pr.Logikblock(s).evaluation == kEvalPositiveEdge) f.Code("var " + Edge(p, s) + ":boolean;");
    }
    for (int p = 1; p <= m.param.prozessZahl; ++p) {
        const Prozess& pr = m.prozesse[static_cast<std::size_t>(p)];
        // Processes without steps get no sequencer. The main loop below uses the same test, so it
        // calls no ABLAUF that was not written.
        if (!InProgram(prozess, p) || pr.UsedSteps() == 0) continue;
        WriteBlockProcedures(f, pr, p);
        WriteSequencer(g, f, pr, p);
    }
    CodeIndentDepth = 0;
    if (flags.monitor) WriteZeigwerte(m, f, false);
    // The input procedures the dispatcher calls are written with it.
    const int inputs = flags.keyboard ? WriteVisuInputCode(false, g, f) : 0;
    f.Empty();
    // Declared after the procedures, so the sequencers cannot see these names and receive them as
    // parameters. The type on the wartecount line applies to reltakt and schrittnr too.
    f.Code("var");
    f.Code("     reltakt,");
    f.Code("     schrittnr,");
    f.Code(prozess == 0 ? "     wartecount: prozesswordarray;" : "     wartecount: word;");
    f.Code("     freiheap,");
    f.Code("     stepcount:word;");
    f.Code("     projektende,");
    f.Code("     projekterror:byte;");
    f.Empty();
    f.Code("begin");
    f.Code("sysvaradr     := addr(datum);");
    // Takes the address of projekterror and moves it on by one, past that one-byte variable. This
    // relies on projekterror staying the last variable declared.
    f.Code("freiheap   := addr(projekterror);");
    f.Code("incword1(freiheap);");
    const ModelElementDirectory dir(m);
    // Without variables there is no name whose address could be taken, so freiheap stands in; it
    // must have been set before these lines.
    f.Code("avaradr       := " +
           (m.variablen.Count() > 0 ? "addr(" + dir.UserVarName(1) + ")" : std::string("freiheap")) + ";");
    f.Code("iovaradr      := " +
           (m.iovars.Count() > 0 ? "addr(" + dir.IOVarName(1) + ")" : std::string("freiheap")) + ";");
    f.Code("bedfeldzahl   :=0;");
    f.Code("visufeldzahl  :=" + std::to_string(inputs) + ";");
    f.Code("initsystem;");
    f.Code("projekterror:=0;");
    f.Code("projektende:=0;");
    f.Code("repeat");
    for (int p = 1; p <= m.param.prozessZahl; ++p) {
        const Prozess& pr = m.prozesse[static_cast<std::size_t>(p)];
        if (!InProgram(prozess, p) || pr.UsedSteps() == 0) continue;
        const std::string reltakt = RunVar("reltakt", prozess, p);
        f.Code("incword1(" + reltakt + ");");
        // The counter has to exceed the divider: with a divider of 3 a value of 3 does not start
        // the process yet, but 4 does. A divider below 1 is raised to 1.
        f.Code("if " + reltakt + ">" + Num(std::max<int>(pr.cycleDivider, 1)) + " then");
        f.Begin();
        f.Code("proznr:=" + Num(p) + ";");
        f.Code(reltakt + ":=0;");
        f.Code("stepcount:=0;");
        // The process runs step after step in one turn until a step waits or an error is set. With
        // maxSchritte 100 the check follows the call, so the 101st step of a turn sets the error,
        // which also ends the outer loop.
        f.Code("repeat");
        f.Code("incword1(stepcount);");
        f.Code("ABLAUF" + Num(p) + "(" + RunVar("schrittnr", prozess, p) + "," +
               RunVar("wartecount", prozess, p) + ");");
        // No limit (0) as in the interpreter: no step check.
        if (m.param.maxSchritte > 0)
            f.Code("if stepcount>" + Num(m.param.maxSchritte) + " then projekterror:=1;");
        f.Code("until (" + RunVar("wartecount", prozess, p) + ">0) or (projekterror>0);");
        f.End();
    }
    if (flags.monitor) f.Code("Zeigwerte;");
    if (flags.keyboard) f.Code("AllVisuInput(1);");
    f.Code("projekttimer(" + Num(static_cast<long>(m.param.basistaktMs.ToExtended())) + ");");
    f.Code("until (projekterror>0) or (projektende>0);");
    f.Code("stophier;");
    f.Code("iniintvecs;");
    f.Code("Displayportset4C;");
    f.Code("Displaycontbytedef01");
    f.Empty();
    f.Code("end.");
    return f.Close();
}

bool GenerateMikroProgram(TDosGeneration& g, std::string_view programPath,
                          std::string_view compilerCaption, const TMikroFlags& flags) {
    return WriteMikroProgramSet(g, programPath, compilerCaption, flags, 0);
}

bool GenerateMikroProgramPerProzess(TDosGeneration& g, std::string_view programPath,
                                    std::string_view compilerCaption, const TMikroFlags& flags,
                                    std::string& programFolder) {
    // The element use analysis needs a model it may modify, while g holds a const one; the model
    // object itself must therefore not be const.
    ProjectModel& m = const_cast<ProjectModel&>(g.model);
    programFolder = GetFileDir(programPath) + GetFileNameBare(programPath) + "\\";
    ForceDirectory(programFolder);
    bool ok = true;
    for (int p = 1; p <= m.param.prozessZahl && ok; ++p) {
        const std::string folder = programFolder + "prozess" + Num(p) + "\\";
        ForceDirectory(folder);
        // Has to come before the program is written, because the choice of statements in anwbed
        // depends on this count.
        ElementUseAnalysis(m).CountElementUse(p, 0, true);
        ok = WriteMikroProgramSet(g, folder + "prozess" + Num(p) + ".pas", compilerCaption, flags, p);
    }
    // Brings back the count for the whole project. A failed program ends the loop through ok
    // instead of returning, so this line is reached then too.
    ElementUseAnalysis(m).UpdateElementUse();
    return ok;
}

}  // namespace valdoran
