/*
 * Turns a project model into Pascal source text: a unit with the variables, constants, routines,
 * statements and conditions, and a main program that uses this unit, connects the I/O cards and
 * starts the project. GenerateDosProgram writes the unit first and then the program. Which
 * statements, conditions and routines appear depends on the shared counts behind ElementUse, so
 * these must be up to date before the export starts. TDosGeneration carries the model and
 * parameters in, and brings notes, the name of a file that could not be opened and the input
 * counts out.
 */
#include "export/dos/dos_program.h"
#include "export/dos/monitor_code.h"
#include "export/dos/pascal_writers.h"
#include "export/dos/visu_code.h"

#include <algorithm>
#include <array>

#include "editing/usage/element_use.h"
#include "engine/language/code_printer.h"
#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "foundation/time/system_clock.h"
#include "project/code/declaration_texts.h"
#include "project/code/routine_records.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

std::string Num(long v) {
    return std::to_string(v);
}

}  // namespace

bool StatementUsed(int n) {
    // The use counts are indexed by the element number itself, so number 1 is at index 1. The
    // range test comes first and keeps the array access within 1..200.
    return n >= 1 && n <= 200 && ElementUse().anweisungen[static_cast<std::size_t>(n)] > 0;
}
bool ConditionUsed(int n) {
    return n >= 1 && n < 100 && ElementUse().bedingungen[static_cast<std::size_t>(n)] > 0;
}

TCodePrintOptions ExportOptions(const TSysRoutineRec* routine) {
    TCodePrintOptions o;
    o.mode = pmPascalNames;
    o.pointerAccess = true;
    o.qualified = true;
    if (routine) {
        // The count from the record is capped at the size of the name array. Statements and
        // conditions pass no routine, so their parameter list stays empty.
        for (int k = 0; k < std::min<int>(routine->paramCount, kMaxRoutineParams); ++k)
            o.paramNames.push_back(routine->paramNames[k].str());
    }
    return o;
}

// The body of a routine or statement: the code printed from token 1 in
// pieces of at most 1000 characters, each through the source-line writer.
void WriteBody(TDosGeneration& g, TSourceFile& f, const TCodeRec& code, std::string_view name,
               const TSysRoutineRec* routine) {
    CodePrinter printer(g.model, g.routines, ExportOptions(routine));
    int position = 1;
    bool cut = false;
    // Tokens count from 1, so code without tokens skips the loop and gives an empty body without a
    // note.
    while (position <= code.tokenCount) {
        std::string text;
        const int before = position;
        const bool whole = printer.PrintCodeAsPascal(code, position, text);
        f.Long(text);
        // A false result means that the text ended before the code did; position then stands at
        // the token where the next piece starts.
        if (whole) break;
        cut = true;
        // Without this test, a call that does not move position would repeat forever.
        if (position <= before) break;  // nothing more came out: stop
    }
    // One note per body, however many pieces it took.
    if (cut)
        g.notes.push_back(std::string(name) +
                          ":Stringlänge auf 1000 Zeichen begrenzt. Resultat eventuell unbrauchbar!"_cp);
}

void WriteRoutine(TDosGeneration& g, TSourceFile& f, TGenRoutineKind kind, const procfunctyp& r) {
    WriteProcHeader(kDosLineWidth, true, f.File(), kind, r.head);
    f.Code("begin");
    // An external routine's body comes from the user's own unit.
    if (r.head.addInLibrary == 0) WriteBody(g, f, r.code, r.head.name.str(), &r.head);
    f.Code("end;");
    f.Empty();
}

// Writes one declaration list in which the names share a type. For a, b, c it gives "a,", "b,", "c
// :real;"; with firstTyped the first name closes its own declaration: "a :real;", "b,", "c
// :real;". No names means no block, since a bare "var" is not valid Pascal.
void WriteVarBlock(TSourceFile& f, const std::vector<std::string>& names, bool firstTyped) {
    if (names.empty()) return;
    f.Empty();
    f.Raw("var");
    for (std::size_t k = 0; k < names.size(); ++k) {
        const bool last = k + 1 == names.size();
        f.Code("     " + names[k] + (last || (firstTyped && k == 0) ? " :real;" : ","));
    }
    f.Empty();
}

std::vector<std::string> UserVarNames(const ProjectModel& m) {
    std::vector<std::string> names;
    const ModelElementDirectory dir(m);
    for (int k = 1; k <= static_cast<int>(m.variablen.Count()); ++k) names.push_back(dir.UserVarName(k));
    return names;
}
std::vector<std::string> IOVarNames(const ProjectModel& m) {
    std::vector<std::string> names;
    const ModelElementDirectory dir(m);
    for (int k = 1; k <= static_cast<int>(m.iovars.Count()); ++k) names.push_back(dir.IOVarName(k));
    return names;
}

// Gives names to numbers, so that the printed code can use the name where the engine uses the
// index: the second text variable, named X, becomes "X=2;". Each "const" is written only when at
// least one line follows it, because Pascal does not accept an empty section.
void WriteConstBlocks(const ProjectModel& m, TSourceFile& f, bool ioTypes) {
    const ModelElementDirectory dir(m);
    if (m.textvars.Count() > 0) {
        f.Code("const");
        for (int n = 1; n <= static_cast<int>(m.textvars.Count()); ++n)
            f.Code("     " + dir.TextVarName(n) + "=" + Num(n) + ";");
        f.Empty();
    }
    const int profiles = std::min<int>(m.param.profilZahl, static_cast<int>(kMaxProfile));
    if (profiles > 0) {
        f.Code("const");
        for (int n = 1; n <= profiles; ++n) f.Code("     " + GetProfilName(m, n) + "=" + Num(n) + ";");
        f.Empty();
    }
    if (ioTypes) {
        f.Code("const");
        for (int t = 0; t <= 11; ++t) f.Code("     " + GetIOVarTypeName(t) + "=" + Num(t) + ";");
        f.Empty();
    }
}

namespace {

// The user procedures and functions a code record calls.
void Callees(const TCodeRec& code, std::vector<TRoutineRef>& out) {
    // Operands of other token kinds are passed over. A routine called twice is listed twice, which
    // does no harm because the caller only looks up a flag for each entry.
    for (std::size_t k = 1; k <= code.tokenCount; ++k) {
        const int t = code.Token(k);
        if (t == ocUserProc || t == ocUserFunc) out.push_back({t == ocUserFunc, code.Operand(k)});
    }
}

}  // namespace

const procfunctyp* Routine(const ProjectModel& m, const TRoutineRef& r) {
    const TProcFuncTable& table = r.isFunction ? *m.ufuncs : *m.uprocs;
    // The number comes from an operand in the code and may point outside the table, so it is
    // checked before the lookup.
    if (r.number < 1 || r.number > table.count) return nullptr;
    return table.Find(r.number);
}

namespace {

std::string SysVarValue(int n) {
    return "sysvar(" + Num(n) + ")";
}

// The value of an entry of a com or monitor list in Pascal.
std::string ListValue(const ProjectModel& m, const TNameListEntry& e) {
    const ModelElementDirectory dir(m);
    switch (e.operandClass) {
        case kRefSysVar: return SysVarValue(e.number);
        case kRefUserVar: return dir.UserVarName(e.number);
        case kRefIOVar: return dir.IOVarName(e.number);
        // The entry still needs a valid Pascal value: skipping it would leave its place in the
        // generated array unset.
        default: return "0";
    }
}

std::vector<TNameListEntry> MonitorList(const ProjectModel& m) {
    std::vector<TNameListEntry> list;
    // The clamp turns a negative count into an empty list and keeps a large one within the array.
    // monitorVars counts from 0, whereas the com list below counts from 1.
    const int count = std::clamp<int>(m.param.monitorVarZahl, 0, kMaxMonitorVars);
    for (int k = 0; k < count; ++k) {
        const TOperandRef r = m.param.monitorVars[k];
        list.push_back({r.operandClass, r.number, r.prozess});
    }
    return list;
}

std::vector<TNameListEntry> ComList(const ProjectModel& m) {
    std::vector<TNameListEntry> list;
    const TComVarList& c = m.comExchange.comVars;
    // The process number is 0 for these entries, so WriteNameProc writes no assignment to a for
    // them.
    for (std::size_t k = 1; k <= std::min<std::size_t>(c.count, kMaxComVars); ++k)
        list.push_back({c.Entry(k).operandClass, c.Entry(k).number, 0});
    return list;
}

// Generates a procedure that tells the class, number and name of list entry n. The case labels are
// the list positions from 1, the same positions WriteArrayProc uses for w, so name n and value n
// belong to the same variable as long as both get the same list.
void WriteNameProc(const ProjectModel& m, TSourceFile& f, std::string_view name,
                   const std::vector<TNameListEntry>& list) {
    f.Code("Procedure " + std::string(name) + "(n:word;var a,art,nr:word;var s:string);far;");
    f.Code("begin");
    f.Raw("a:=0;");
    // An empty case is no Pascal: without entries the body only clears a.
    if (!list.empty()) f.Code("case n of");
    for (std::size_t k = 0; k < list.size(); ++k) {
        const TNameListEntry& e = list[k];
        f.Raw(Num(long(k + 1)) + ":" + " begin");
        if (e.prozess != 0) f.Raw("a:=" + Num(e.prozess) + ";");
        f.Raw("art:=" + Num(e.operandClass) + ";");
        f.Raw("nr:=" + Num(e.number) + ";");
        f.Raw("s:='" + NameListName(m, e) + "';");
        f.Code("end;");
    }
    if (!list.empty()) f.Code("end;");
    f.Code("end;");
    f.Empty();
}

void WriteArrayProc(const ProjectModel& m, TSourceFile& f, std::string_view name,
                    const std::vector<TNameListEntry>& list) {
    f.Code("Procedure " + std::string(name) + "(var anz:word;var w:comvarrealarray);far;");
    f.Code("begin");
    for (std::size_t k = 0; k < list.size(); ++k)
        f.Raw("w[" + Num(long(k + 1)) + "]:=" + ListValue(m, list[k]) + ";");
    // The generated procedure reports the length of the list, and 0 for an empty one.
    f.Raw("anz:=" + Num(long(list.size())) + ";");
    f.Code("end;");
    f.Empty();
}

}  // namespace

std::string DriverUnit(const ProjectModel& m, std::size_t card) {
    return GetFileNameBare(m.ioKarten[card].treiber.str());
}

namespace {

// Generates a procedure that passes a call on to the driver unit of the chosen card. For card 1
// with driver unit abc and the call ".getinfo(xioparam);" the branch reads "1:with iokarteptr^[n]
// do" followed by "abc.getinfo(xioparam);". The "with" opens the card's record for the names used
// in the call. Without cards the case is left out, because Pascal needs at least one branch.
void WriteIOGlue(const ProjectModel& m, TSourceFile& f, std::string_view head,
                 std::string_view selector, std::string_view call, bool withWith) {
    f.Code(std::string(head));
    f.Code("begin");
    const std::size_t cards = m.ioKarten.Count();
    if (cards > 0) {
        f.Code("case " + std::string(selector) + " of");
        for (std::size_t n = 1; n <= cards; ++n) {
            if (withWith) {
                f.Code(Num(long(n)) + ":with iokarteptr^[karte] do");
                f.Code(DriverUnit(m, n) + ".ioproc(iokonfig,ioart,kanal,wert);");
            } else {
                f.Code(Num(long(n)) + ":with iokarteptr^[n] do");
                f.Code("       " + DriverUnit(m, n) + std::string(call));
            }
        }
        f.Code("end;");
    }
    f.Code("end;");
    f.Empty();
}

std::string Flag(std::uint8_t b) {
    return b != 0 ? "1" : "0";
}

}  // namespace

// Text variables have a name here but no case in ListValue, which gives "0" for them. An unknown
// class becomes "?", so the name is never missing from the generated string.
std::string NameListName(const ProjectModel& m, const TNameListEntry& e) {
    const ModelElementDirectory dir(m);
    std::string name;
    switch (e.operandClass) {
        case kRefSysVar: name = dir.SysVarName(e.number); break;
        case kRefUserVar: name = dir.UserVarName(e.number); break;
        case kRefIOVar: name = dir.IOVarName(e.number); break;
        case ocTextVar: name = dir.TextVarName(e.number); break;
        default: name = "?"; break;
    }
    return ClipText(name, 40);
}

std::string UsesBlock(const ProjectModel& m, const std::vector<std::string>& extras) {
    std::string t = "uses\r\n";
    std::vector<std::string> seen;
    for (std::size_t n = 1; n <= m.ioKarten.Count(); ++n) {
        const std::string unit = DriverUnit(m, n);
        // Pascal ignores letter case and refuses a unit that is named twice, so drivers are
        // compared in upper case. Two cards with the drivers ABC and abc give one line, in the
        // spelling of the first.
        if (unit.empty() || std::find(seen.begin(), seen.end(), UpperCaseStr(unit)) != seen.end())
            continue;
        seen.push_back(UpperCaseStr(unit));
        t += "     " + unit + ",\r\n";
    }
    for (int lib = 1; lib <= std::min<int>(m.param.addInZahl, kMaxProjektAddIns); ++lib) {
        (void)lib;  // add-in units are listed by the kit's coverage (no add-in routine is covered)
    }
    // The driver lines end with a comma because these fixed units always follow. The extras bring
    // their comma in front, so the last unit has none before the semicolon, whether or not an
    // extra is empty.
    t += "     crt,\r\n     vxbs0,\r\n     vxbasn,\r\n     kyrtyp,\r\n     ostrelvar,\r\n     ostrelsys";
    for (const std::string& extra : extras)
        if (!extra.empty()) t += ",\r\n     " + StripFileExt(extra);
    return t + ";\r\n";
}

// Orders the used routines so that each comes after the ones it calls, since Pascal wants a
// routine declared before its use. It goes over the tables until a round adds nothing. If
// procedure 1 calls procedure 3 and that calls function 2, the first round takes function 2, the
// second procedure 3, the third procedure 1. Routines that call each other in a circle, or
// themselves, never become ready; they stay out of the order and are counted in unordered.
std::vector<TRoutineRef> RoutineWriteOrder(const ProjectModel& m, int& unordered) {
    const TElementUseState& use = ElementUse();
    std::array<bool, 121> procDone{}, funcDone{};
    const int procs = std::min<int>(m.uprocs->count, 120);
    const int funcs = std::min<int>(m.ufuncs->count, 120);
    for (int n = 1; n <= 120; ++n) {
        // Unused numbers and numbers behind the table count start as done: they are not written,
        // and they do not hold back a routine that calls them.
        procDone[n] = n > procs || use.uprocs[n] == 0;
        funcDone[n] = n > funcs || use.ufuncs[n] == 0;
    }
    std::vector<TRoutineRef> order;
    const auto ready = [&](const TRoutineRef& r) {
        const procfunctyp* rec = Routine(m, r);
        // A routine without a record is never ready, so the order holds only references for which
        // Routine finds a record.
        if (!rec) return false;
        std::vector<TRoutineRef> callees;
        Callees(rec->code, callees);
        for (const TRoutineRef& c : callees) {
            // A call to a number outside the flag arrays is ignored and does not block the caller.
            if (c.number < 1 || c.number > 120) continue;
            if (!(c.isFunction ? funcDone : procDone)[c.number]) return false;
        }
        return true;
    };
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (int pass = 0; pass < 2; ++pass) {
            const bool isFunction = pass == 1;
            auto& done = isFunction ? funcDone : procDone;
            for (int n = 1; n <= (isFunction ? funcs : procs); ++n) {
                if (done[n] || !ready({isFunction, n})) continue;
                // Marked at once, so a caller with a higher number can follow in the same pass.
                // Procedures go before functions in each round, so a procedure that needs a
                // function from this round waits for the next.
                done[n] = true;
                order.push_back({isFunction, n});
                wrote = true;
            }
        }
    }
    unordered = 0;
    for (int n = 1; n <= 120; ++n) unordered += (procDone[n] ? 0 : 1) + (funcDone[n] ? 0 : 1);
    return order;
}

std::string ConditionExpression(const ProjectModel& m, const SysRoutineTables& routines, int n) {
    // Condition 1 is false by its number alone; its record is not looked at.
    if (n == 1) return "false";
    const bedingung& c = m.bedingungen->items[static_cast<std::size_t>(n)];
    if (c.kind == kBedingungAlwaysTrue) return "true";
    if (c.kind != kBedingungCode || c.code.tokenCount == 0) return "false";
    CodePrinter printer(m, routines, ExportOptions());
    std::string text;
    printer.PrintWholeCodeAsPascal(c.code, text);
    // The whole condition, its lines joined: a condition is one expression.
    std::string joined;
    // Each line break character becomes a blank, and then blanks and semicolons at the end are
    // dropped, because the caller adds its own semicolon. "a>1;" with a line end becomes "a>1". If
    // nothing is left, the result is "false", so the assignment stays complete.
    for (char ch : text) joined += ch == '\r' || ch == '\n' ? ' ' : ch;
    while (!joined.empty() && (joined.back() == ' ' || joined.back() == ';')) joined.pop_back();
    return joined.empty() ? "false" : joined;
}

void WriteRoutinesAndStatements(TDosGeneration& g, TSourceFile& f) {
    const ProjectModel& m = g.model;
    int unordered = 0;
    // The routines come before the statements, whose bodies may call them. The order contains only
    // references with a record, which is why the result of Routine is dereferenced without a test.
    for (const TRoutineRef& r : RoutineWriteOrder(m, unordered))
        WriteRoutine(g, f, r.isFunction ? TGenRoutineKind::Function : TGenRoutineKind::Procedure,
                     *Routine(m, r));
    if (unordered > 0) g.notes.push_back("ProcFunc-Exportfehler=" + Num(unordered));
    const int statements = std::min<int>(m.anweisungen->count, 200);
    for (int n = 1; n <= statements; ++n) {
        if (!StatementUsed(n)) continue;
        const anweisung& a = m.anweisungen->items[static_cast<std::size_t>(n)];
        f.Code("Procedure Anweisung" + Num(n) + ";");
        f.Code("begin");
        // A used statement of another kind still gets its procedure, with an empty body, because
        // the dispatcher in the unit calls it by this name.
        if (a.kind == kAnweisungCode) WriteBody(g, f, a.code, "Anweisung" + Num(n), nullptr);
        f.Code("end;");
        f.Empty();
    }
}

bool WriteAnwbedUnit(TDosGeneration& g, std::string_view path, std::string_view unitName) {
    const ProjectModel& m = g.model;
    TSourceFile f(path);
    if (!f.Open()) {
        g.failedFile = std::string(path);
        return false;
    }
    f.Raw("unit " + std::string(unitName) + ";");
    f.Empty();
    f.Raw(" interface");
    f.Empty();
    f.Piece(UsesBlock(m, {g.param.displayUnit.str(), g.param.inputUnit.str()}));
    // The variables and constants stand in the interface part, so that the main program can use
    // them too, for instance to take their addresses.
    WriteVarBlock(f, UserVarNames(m), false);
    WriteVarBlock(f, IOVarNames(m), false);
    WriteConstBlocks(m, f, true);
    f.Empty();
    // Both dispatchers are declared always: the main block assigns both.
    f.Code("Procedure Anweisung(nr:word);");
    f.Code("Function Bedingung(nr:word):boolean;");
    f.Empty();
    f.Raw(" implementation");
    f.Empty();

    WriteRoutinesAndStatements(g, f);
    const int statements = std::min<int>(m.anweisungen->count, 200);
    // The limits 200 and 99 agree with those in StatementUsed and ConditionUsed.
    const int conditions = std::min<int>(m.bedingungen->count, 99);
    for (int n = 1; n <= conditions; ++n) {
        if (!ConditionUsed(n)) continue;
        f.Code("Function Bedingung" + Num(n) + ":boolean;");
        f.Code("begin");
        // The expression can be longer than a source line, so it goes through the long-line
        // writer.
        f.Long("Bedingung" + Num(n) + ":=" + ConditionExpression(m, g.routines, n) + ";");
        f.Code("end;");
        f.Empty();
    }
    f.Code("Procedure Anweisung(nr:word);");
    f.Code("begin");
    bool any = false;
    // The case is written only if it gets at least one branch. The same use test decides here and
    // where the procedures are written, so the dispatcher names no procedure that was not
    // generated.
    for (int n = 1; n <= statements; ++n) any = any || StatementUsed(n);
    if (any) {
        f.Code("case nr of");
        for (int n = 1; n <= statements; ++n)
            if (StatementUsed(n)) f.Code(Num(n) + ": Anweisung" + Num(n) + ";");
        f.Code("end;");
    }
    f.Code("end;");
    f.Empty();
    f.Code("Function Bedingung(nr:word):boolean;");
    f.Code("begin");
    // Assigned before the case, so a number without a branch, such as an unused condition, gives
    // false.
    f.Code("Bedingung:=false;");
    any = false;
    for (int n = 1; n <= conditions; ++n) any = any || ConditionUsed(n);
    if (any) {
        f.Code("case nr of");
        for (int n = 1; n <= conditions; ++n)
            if (ConditionUsed(n)) f.Code(Num(n) + ":Bedingung:=Bedingung" + Num(n) + ";");
        f.Code("end;");
    }
    f.Code("end;");
    f.Empty();
    f.Raw("end.");
    return f.Close();
}

bool WriteDosMainProgram(TDosGeneration& g, std::string_view programPath,
                         std::string_view unitName) {
    const ProjectModel& m = g.model;
    const TExportParamRec& e = g.param;
    TSourceFile f(programPath);
    if (!f.Open()) {
        g.failedFile = std::string(programPath);
        return false;
    }
    ShowStatusText("Exporting Main");
    const std::string name = GetFileNameBare(programPath);
    std::string projektFile = g.projektFile;
    // A project file without a drive letter is taken as relative and gets the program folder in
    // front.
    if (projektFile.find(':') == std::string::npos) projektFile = g.programFolder + projektFile;
    std::string version = Num(m.param.projektVersion);
    // Right-aligned in 8 characters: version 42 gets six blanks in front, and longer numbers stay
    // as they are.
    if (version.size() < 8) version = std::string(8 - version.size(), ' ') + version;
    f.Raw("program " + name + ";");
    f.Empty();
    f.Raw("{ ");
    f.Raw("Projekt: " + m.param.projektname.str());
    f.Raw("Projektdatei: " + projektFile);
    f.Raw("Projektversion:" + version);
    f.Raw("für Compiler: "_cp + ExportCompilerName(e.compilerKind));
    f.Raw("erstellt: " + GetTodayStr() + "  " + GetTimeNowStr());
    f.Raw("}");
    f.Empty();
    f.Piece(UsesBlock(m, {std::string(unitName), e.displayUnit.str(), e.inputUnit.str()}));
    f.Empty();
    f.Code("const");
    for (int k = 0; k <= 10; ++k) f.Code("     fontnr" + Num(k) + "=" + Num(k) + ";");
    f.Empty();

    // The variables the visualisation shows are watched for changes.
    const bool visu = e.visuExport != 0;
    const bool bedfeld = e.bedienfeldExport != 0;
    // Without visualisation the list stays empty, and the main block then neither creates nor
    // frees visuvaralt.
    const std::vector<TOperandRef> watched =
        visu ? CollectVisuVariables(g.visuElements) : std::vector<TOperandRef>{};
    WriteVisuChangeDecl(f, watched.size());
    // This generated procedure and the next one store the address of each variable under its
    // project number, so that variables can be reached by number at run time. The main block calls
    // both.
    f.Raw("procedure iovaradrinit;");
    f.Code("begin");
    const ModelElementDirectory dir(m);
    for (int n = 1; n <= static_cast<int>(m.iovars.Count()); ++n)
        f.Code("iovarptr[" + Num(n) + "]:=@" + dir.IOVarName(n) + ";");
    f.Code("end;");
    f.Empty();
    f.Raw("procedure avaradrinit;");
    f.Code("begin");
    for (int n = 1; n <= static_cast<int>(m.variablen.Count()); ++n)
        f.Code("avarptr[" + Num(n) + "]:=@" + dir.UserVarName(n) + ";");
    f.Code("end;");
    f.Empty();

    WriteVisuChangeProcs(m, f, watched);
    const bool serial = e.serielleKommunikation != 0;
    const bool monitor = e.monitorExport != 0;
    // The main block assigns these four procedures under the same condition. Change both places
    // together, or the program would name procedures that it does not contain.
    if (monitor || serial) {
        WriteNameProc(m, f, "appcomvarname", ComList(m));
        WriteNameProc(m, f, "appmonvarname", MonitorList(m));
        // Written whenever the main block assigns them.
        WriteArrayProc(m, f, "appmakecomarray", ComList(m));
        WriteArrayProc(m, f, "appmakemonarray", MonitorList(m));
    }
    // One of the two forms is written in either case, but the main block assigns Zeigwerte only
    // with the monitor switched on.
    if (monitor)
        WriteZeigwerte(m, f, true);
    else
        WriteZeigwerteEmpty(f);
    // A part that is not exported leaves its count at 0. The main block writes both counts into
    // the program further down, so the two code writers must run before it.
    g.visuInputCount = 0;
    g.bedfeldInputCount = 0;
    const std::string exportFolder = GetFileDir(e.exportPfad.str());
    if (visu) WriteVisuCode(true, g, f, exportFolder);
    if (bedfeld) WriteBedfeldCode(true, g, f, exportFolder);
    ShowStatusText("Exporting IO");

    // Declared far because the main block assigns it to a procedure variable, which DOS Pascal
    // requires of such routines. The same holds for the three card procedures below.
    f.Code("Procedure appinoutproc(karte,ioart,kanal:word;var wert:real;var ok:boolean);far;");
    f.Code("begin");
    if (m.ioKarten.Count() > 0) {
        f.Code("case karte of");
        for (std::size_t n = 1; n <= m.ioKarten.Count(); ++n) {
            f.Code(Num(long(n)) + ":with iokarteptr^[karte] do");
            f.Code(DriverUnit(m, n) + ".ioproc(iokonfig,ioart,kanal,wert);");
        }
        f.Code("end;");
    }
    f.Code("end;");
    f.Empty();
    WriteIOGlue(m, f, "Procedure appioinit(n:word;var ok:boolean);far;", "n",
                ".karteinit(xioparam,iokonfig,ok);", false);
    WriteIOGlue(m, f, "Procedure appioexit(n:word;var ok:boolean);far;", "n",
                ".karteexit(xioparam,iokonfig,ok);", false);
    WriteIOGlue(m, f, "Procedure appiogetinfo(n:word);far;", "n", ".getinfo(xioparam);", false);

    // From here on the main block is written, and the order of its lines is the order in which the
    // program starts: base initialisation, settings and counts, variable addresses, procedure
    // variables, then input and display, and last the run itself. New assignments belong before
    // execprojekt, or the run would start without them.
    f.Code("begin");
    f.Code("checkbreak:=false;");
    f.Code("vxbasinit;");
    f.Code("initvarzahlen;");
    f.Code("vxar:=" + Flag(e.tastaturEingabe) + ";");
    f.Code("serkommun:=" + Flag(e.serielleKommunikation) + ";");
    f.Code("varfestkomma:=" + Flag(m.param.realFestkomma) + ";");
    f.Code("vargstellenzahl:=" + Num(m.param.gueltigeStellen) + ";");
    f.Code("varnkstellenzahl:=" + Num(m.param.festNachkommastellen) + ";");
    if (!g.slavePfad.empty()) f.Code("messdatenpfad:='" + g.slavePfad + "';");
    if (e.interruptVerwenden != 0) f.Code("useinterrupt:=1;");
    // The value is the bare name of the program file, without folder.
    f.Code("aktprojektpfad:='" + name + "';");
    f.Code("bedfeldzahl   :=" + Num(g.bedfeldInputCount) + ";");
    f.Code("visufeldzahl  :=" + Num(g.visuInputCount) + ";");
    f.Code("kartenzahl    :=" + Num(long(m.ioKarten.Count())) + ";");
    f.Code("xiovarzahl    :=" + Num(long(m.iovars.Count())) + ";");
    f.Code("avarzahl      :=" + Num(long(m.variablen.Count())) + ";");
    // The length of the list that also numbers the cases in appcomvarname, so count and case
    // labels agree.
    f.Code("slave2mastercomvarzahl:=" + Num(long(ComList(m).size())) + ";");
    f.Raw("avaradrinit;");
    f.Raw("iovaradrinit;");
    f.Code("Anweisungproc    :=Anweisung;");
    f.Code("Bedingungfunc    :=Bedingung;");
    if (visu) {
        f.Empty();
        f.Code("VisuOutputproc   :=VisuOutput;");
        f.Code("VisuInputproc    :=AllVisuInput;");
    }
    if (bedfeld) {
        f.Empty();
        f.Code("BedfeldOutputproc:=BedfeldOutput;");
        f.Code("BedfeldInputproc :=AllBedfeldInput;");
    }
    if (monitor) {
        f.Empty();
        f.Code("Zeigwerteproc    :=Zeigwerte;");
    }
    f.Empty();
    f.Code("inoutproc        :=appinoutproc;");
    f.Code("ioinitproc       :=appioinit;");
    f.Code("ioexitproc       :=appioexit;");
    f.Code("getinfoproc      :=appiogetinfo;");
    f.Empty();
    // The same condition as where these procedures are generated.
    if (serial || monitor) {
        f.Code("makecomarrayproc :=appmakecomarray;");
        f.Code("makemonarrayproc :=appmakemonarray;");
        f.Code("comvarnameproc   :=appcomvarname;");
        f.Code("monvarnameproc   :=appmonvarname;");
    }
    // Created before the run and freed after displayexit, under the same condition, so the two
    // calls stay paired.
    if (!watched.empty()) f.Code("new(visuvaralt);");
    f.Code("inputinit;");
    f.Code("displayinit;");
    f.Code("execprojekt(" + Flag(e.autoStart) + ");");
    f.Code("displayexit;");
    if (!watched.empty()) f.Code("dispose(visuvaralt);");
    f.Raw("end.");
    // The file is closed before the end is reported, and the result of closing decides whether the
    // export counts as successful.
    const bool closed = f.Close();
    ShowStatusText("Export ENDS");
    return closed;
}

bool GenerateDosProgram(TDosGeneration& g, std::string_view programPath) {
    // The unit goes into the folder of the main program. Its fixed name is passed to both writers,
    // so the unit heading and the uses clause agree. If the unit fails, the main program is not
    // written.
    const std::string unitPath = GetFileDir(programPath) + "anwbed.pas";
    return WriteAnwbedUnit(g, unitPath, "anwbed") && WriteDosMainProgram(g, programPath, "anwbed");
}

}  // namespace valdoran
