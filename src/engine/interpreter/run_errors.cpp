// The run-time error record, error lines, trace entries and protocol lines.

#include "engine/interpreter/run_errors.h"

#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/tables/sys_routines.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "project/names/element_names.h"
#include "project/run/process_run.h"
#include "project/model/model.h"
#include "project/names/operand_texts.h"

namespace valdoran {

namespace {

std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}

std::uint8_t Byte(int v) {
    // Keeps the low 8 bits of v, so 255 stays 255 and 256 becomes 0.
    return static_cast<std::uint8_t>(v);
}

}  // namespace

// A failed entry widens the filter: for the operand, statement, step and waiting kinds it passes
// at any debug mode, 0 included. For jumps, process ends, step limits and errors ok decides
// nothing. Kinds without a case, such as trCodeLine, give false, so TraceEntry has to let that one
// through itself.
bool TracePasses(int kind, bool ok, int debugMode) {
    switch (kind) {
        case trConstArg:
        case trValueArg:
        case trVarArg:
        case trSetPar:
        case trBuiltin:
        case trCompare:
        case trArith:
        case trGate:
        case trSysProc:
        case trSysFunc:
        case trAddin:
            // At mode 3 a successful comparison is dropped and a failed one is kept; from mode 4
            // on both pass.
            return !ok || debugMode >= 4;
        case trStatement:
            return !ok || debugMode >= 2;
        case trStepPassed:
            // An exact match, not a threshold: a passed step shows at mode 1 and is dropped at
            // mode 2, where the statements start to show.
            return !ok || debugMode == 1;
        case trWaiting:
            return !ok || debugMode >= 1;
        case trBranchJump:
        case trStepJump:
        case trProcessEnded:
        case trStepLimit:
        case trError:
            return debugMode >= 1;
        default:
            return false;
    }
}

// These numbers are the value of a trError trace entry and form a series of their own, apart from
// the kErr constants given to SetRunError: 11 is a system procedure error here but a structure
// error there. v1 appears in the text for 9 and 10 alone, as the wrong branch or step number.
std::string RunErrorNumberText(int number, Extended v1, Extended /*v2*/) {
    std::string text;
    switch (number) {
        case 1:
            text = "Unbekannter ProcFunc-Parametertyp";
            break;
        case 2:
            text = "Überspringen endet hinter Codeende"_cp;
            break;
        case 3:
            text = "IfElse,WhileDo: Anzahl zu groß"_cp;
            break;
        case 4:
            text = "Ifelse IfBefehlszahl falsch";
            break;
        case 5:
            text = "Ifelse ElseBefehlszahl falsch";
            break;
        case 6:
            text = "PasProc Paramzahl=0";
            break;
        case 7:
            text = "PasProc Paramliste fehlerhaft";
            break;
        case 8:
            text = "PasProc Semikolon fehlt";
            break;
        case 9:
            text = "P-Zweig-Sprung: falsche Zweignr " + RealToStrDefault(v1);
            break;
        case 10:
            text = "Sprung: Falsche Schrittnr " + RealToStrDefault(v1);
            break;
        case 11:
            text = "Sysprocfehler";
            break;
        case 12:
            text = "Zeile nicht ausführbar"_cp;
            break;
        default:
            text = "Fehler  " + Num(number);
            break;
    }
    return ClipText(text, 80);
}

// --- the error record

void Interpreter::SetRunError(int number, std::string_view text, int w1, int w2, int w3, bool& ok) {
    // Cleared before the test below, so the caller stops even when its own error is not recorded.
    ok = false;
    TRunErrorFields& e = model.runError;
    // The first error wins. Callers that report again on the way out, such as the counting loop
    // after a failed body, do not overwrite the cause. Number 0 marks an empty record, so
    // recording an error 0 leaves it open for the next one.
    if (e.errorNr != 0) return;
    e.errorNr = static_cast<std::uint16_t>(number);
    e.text = text;
    e.prozess = static_cast<std::uint16_t>(model.prozesse.CurrentNr());
    // w1 = 0 selects the current place. With any other w1 all three numbers are taken as given,
    // even if w2 or w3 is 0.
    if (w1 == 0) {
        e.schritt = place.step;
        e.aktion = place.action;
        e.bedingung = place.gate;
    } else {
        e.schritt = static_cast<std::uint16_t>(w1);
        e.aktion = static_cast<std::uint16_t>(w2);
        e.bedingung = static_cast<std::uint16_t>(w3);
    }
    // Comes after the fields are filled, because the location text is built from the model that
    // holds them. Later errors return above and add no line.
    WriteRunTraceLine(GetRunErrorLocationText(model));
}

// --- error lines

std::string Interpreter::RoutineText() const {
    // Class and number are whatever the innermost RoutineScope has set; a plain statement ignores
    // the number and shows statementNumber.
    const int n = routineNumber_;
    switch (routineClass_) {
        case rcStatement:
            return "Anweisung " + Num(statementNumber) + " ";
        case rcSysProcedure:
            return " SysProc " + routines.tables.ProcedureName(n) + " ";
        case rcSysFunction:
            return " SysFunc " + routines.tables.FunctionName(n) + " ";
        case rcUserProcedure:
            return " Proc " + GetUprocName(model, n) + " ";
        case rcUserFunction:
            return " Func " + GetUfuncName(model, n) + " ";
        case rcBuiltinFunction:
            return " PasFunc " + GetRoutineTokenName(n) + " ";
        case rcListStatement:
            return " PasProc " + GetTokenMessageName(n) + " ";
        default:
            return " P/F " + Num(routineClass_) + " " + LongToStrWidth(n, 3) + " ";
    }
}

std::string Interpreter::LocationText() const {
    // A hook that is set replaces the whole text, not just a part of it.
    if (hooks.locationText) return hooks.locationText();
    // Action 0 means that a condition is being evaluated: step 3 with action 2 ends in "Schritt 3
    // Aktion 2", step 3 with action 0 and gate 4 in "Schritt 3 Bedingung 4".
    return "Prozess " + Num(model.prozesse.CurrentNr()) + " Schritt " + Num(place.step) +
           (place.action ? " Aktion " + Num(place.action) : " Bedingung " + Num(place.gate));
}

void Interpreter::WriteErrorLine(int line, int /*position*/, std::string_view text) {
    // The location heads just the first error line; the lines after it carry only routine and line
    // number until firstErrorLine is set again.
    if (firstErrorLine) {
        firstErrorLine = false;
        WriteRunTraceLine("Fehler in " + LocationText());
    }
    WriteRunTraceLine(RoutineText() + ":Zeile " + Num(line) + " " + "Fehler:" + std::string(text));
}

// --- trace entries and protocol lines

void Interpreter::TraceEntry(bool ok, int kind, int value, Extended v1, Extended v2,
                             std::string_view text) {
    // The code-line trace passes no filter: its writer asks for it.
    if (kind != trError && kind != trCodeLine && !TracePasses(kind, ok, debugMode)) return;
    std::string entryText(text);
    if (kind == trError) {
        // For errors the text passed in is replaced by one built from the number and the current
        // line and position.
        entryText = RunErrorNumberText(value, v1, v2) + " Zeile  " + Num(currentLine_) +
                    " Codepos  " + Num(currentPosition_);
        // In mode 0 the error becomes a plain line and no entry record is added.
        if (debugMode == 0) {
            WriteRunTraceLine(entryText);
            return;
        }
    }
    // The record is added in either case; this decides only whether its text goes with it. An
    // error outside a continuous run therefore keeps its number and values but not the text built
    // above.
    const bool keepText = ContinuousRun() || kind == trText || kind == trCodeLine;
    const protorec e = model.protokoll.FillProtokollEntry(Byte(kind), Byte(ok),
                                                          static_cast<std::int16_t>(value), v1, v2);
    model.protokoll.AddProtokollEntry(e,
                                      keepText ? std::string_view(entryText) : std::string_view());
}

TProtokollLocation Interpreter::ProtocolLocation() const {
    // A snapshot of where the interpreter stands at the moment of the call; the fields set through
    // Byte hold 8 bits each.
    TProtokollLocation at;
    at.cycle = static_cast<std::uint32_t>(ProjectCycleCounter());
    at.stackLevel = Byte(stackLevel_);
    at.prozess = Byte(model.prozesse.CurrentNr());
    at.varAccessProzess = Byte(model.varAccessProzess);
    at.step = Byte(place.step);
    at.action = Byte(place.action);
    at.gate = Byte(place.gate);
    at.gateInput = Byte(place.gateInput);
    return at;
}

// Passes no debug mode filter, which is why error lines reach the protocol in mode 0 as well.
void Interpreter::WriteRunTraceLine(std::string_view text) {
    model.protokoll.AddProtokollText(text);
}

void Interpreter::WriteProtokoll(std::string_view text) {
    model.protokoll.AddProtokollLine(text);
}

void Interpreter::WriteProtokollTime(std::string_view text) {
    model.protokoll.AddProtokollLineTime(text);
}

}  // namespace valdoran
