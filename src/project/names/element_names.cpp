/*
 * Builds the display texts of a project's variables, routines and processes from their numbers.
 * The getters that read the model check the number first and answer an invalid one with "?", a
 * "Fehler" text holding the number or an empty string, so they can be called with unchecked
 * references. Longer texts are built in layers: GetVariableLongInfo extends GetVariableInfo, which
 * extends GetVariableKindText, and the clipping is applied again at each layer. GetOperandName
 * selects the getter by operand class. Names of PVar system variables also depend on the state
 * held by CodeExportNaming, so the same number can give different texts.
 */
#include "project/names/element_names.h"

#include <array>
#include <string_view>

#include "foundation/text/cp1252.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/model/access_hooks.h"
#include "project/code/declaration_texts.h"

namespace valdoran {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kInvalid = "?";

std::string Num(int n) {
    return LongToStr(n);
}

// The cut is made at the end, so whatever a caller appends last is lost first.
std::string Short(std::string s) {
    return ClipText(s, kMaxShortStr);
}

// The comma is part of the result, which lets callers append it without testing for a unit: "kg"
// gives ",kg", an empty unit gives nothing.
std::string WithUnit(std::string_view unit) {
    return unit.empty() ? std::string() : "," + std::string(unit);
}

const TSysRoutineRec* SysRoutine(TSysRoutineTable table, int n) {
    return SysRoutineView().Routine(table, n);
}

// An unknown routine gives a bare "?", without the prefix even when one is asked for.
std::string RoutineHeader(TSysRoutineTable table, int n, bool withPrefix) {
    const TSysRoutineRec* r = SysRoutine(table, n);
    if (!r) return std::string(kInvalid);
    std::string out;
    if (withPrefix) out = r->isFunction ? "Function " : "Procedure ";
    out += std::string(r->name.view());
    AppendRoutineCallParams(*r, true, out);
    return Short(out);
}

std::string RoutineHelp(TSysRoutineTable table, int n) {
    const TSysRoutineRec* r = SysRoutine(table, n);
    if (!r) return std::string(kInvalid);
    const std::string header = RoutineHeader(table, n, true);
    const std::string_view help = r->helpText.view();
    // The line end adds two characters, so 253 is the most that header and help may have together
    // for a text of 255. A header of 100 and a help text of 153 are still joined; with one
    // character more the header is dropped so that the help is not cut.
    if (header.size() + help.size() > 253) return std::string(help);
    return Short(header + std::string(kLineEnd) + std::string(help));
}

std::string SysVarInvalid(int n) {
    return "Fehler: sysvar" + Num(n);
}

std::string VarInvalid(int n) {
    return "Fehler:avar" + Num(n);
}

std::string IOVarInvalid(int n) {
    return "Fehler: iovar" + Num(n);
}

std::string TextVarInvalid(int n) {
    return "Fehler: TextVar" + Num(n);
}

std::string ProcFuncName(const TProcFuncTable& table, int n) {
    // Both limits are needed: count tells which entries are in use, and the capacity holds even if
    // count is larger. The result of Find is dereferenced directly, so the check has to come
    // first.
    if (n < 1 || n > table.count || n > kProcFuncCapacity) return std::string(kInvalid);
    return std::string(table.Find(n)->head.name.view());
}

}  // namespace

// Only operand class 0, the system variables, can be a PVar. The getters below derive the PVar
// number as n - 42, so that offset and the two range constants have to be changed together.
bool IsPVarOperand(int operandClass, int n) {
    return operandClass == 0 && n >= kFirstPVarSysVar && n <= kLastPVarSysVar;
}

// Like the three tests after it, accepts 1..Count(), so an empty table has no valid number. The
// getters rely on these tests before they index a table.
bool IsSysVarNrValid(const ProjectModel& m, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= m.sysvars.Count();
}

bool IsVarNrValid(const ProjectModel& m, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= m.variablen.Count();
}

bool IsIOVarNrValid(const ProjectModel& m, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= m.iovars.Count();
}

bool IsTextVarNrValid(const ProjectModel& m, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= m.textvars.Count();
}

bool CheckTextVarNr(const ProjectModel& m, int n) {
    return IsTextVarNrValid(m, n);
}

// --- system variables

std::string GetSysVarPascalName(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return SysVarInvalid(n);
    if (!IsPVarOperand(0, n)) return std::string(m.sysvars[n].name.view());
    // The caret follows pointerAccess. If 45 lies in the PVar range, it gives "PVar[proznr,3]" or
    // "PVar^[proznr,3]"; proznr stays in the text as an identifier and is not replaced by a
    // process number.
    const std::string pointer = CodeExportNaming().pointerAccess ? "^" : "";
    return ClipText("PVar" + pointer + "[proznr," + Num(n - 42) + "]", 20);
}

std::string GetSysVarName(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return SysVarInvalid(n);
    // During a code export a PVar appears as an array element, at other times under its name in
    // the project. A name fetched before the export starts must therefore not be reused in it.
    if (IsPVarOperand(0, n) && CodeExportNaming().running) return GetSysVarPascalName(m, n);
    return std::string(m.sysvars[n].name.view());
}

std::string MakePVarName(int p) {
    return "PVar" + Num(p);
}

// An empty result means there is nothing to add: the number is invalid, is no PVar, or the
// variable still carries its standard name. A PVar numbered 45 and renamed gives "PVar3".
std::string GetPVarAlias(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n) || !IsPVarOperand(0, n)) return {};
    const std::string standard = MakePVarName(n - 42);
    return m.sysvars[n].name.view() == standard ? std::string() : standard;
}

std::string GetSysVarTitle(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return std::string(kInvalid);
    const SYSVAR& v = m.sysvars[n];
    // The whole sum belongs to the second branch: a PVar shows only its standard name in the
    // brackets, other variables their type and unit. An unrenamed PVar leaves extra empty and gets
    // no brackets at all.
    const std::string extra = IsPVarOperand(0, n) ? GetPVarAlias(m, n)
                                                  : "Sys-Var, " + GetValueTypeName(v.displayKind) +
                                                        WithUnit(v.einheit.view());
    const std::string name(v.name.view());
    return extra.empty() ? name : Short(name + " (" + extra + ")");
}

std::string GetSysVarUnit(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return std::string(kInvalid);
    return std::string(m.sysvars[n].einheit.view());
}

std::string GetSysVarInfo(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return std::string(kInvalid);
    const SYSVAR& v = m.sysvars[n];
    std::string out = std::string(v.name.view()) + " {";
    if (IsPVarOperand(0, n)) out += "PVAR" + Num(n - 42) + " ";
    out += "Typ:" + GetValueTypeName(v.displayKind);
    if (!v.einheit.empty()) out += ", Einheit:" + std::string(v.einheit.view());
    // Only access 1 is marked here. The value 2 is shown by GetSysVarModeText, which puts
    // "Konstante" in front of this text.
    if (v.access == 1) out += ", ReadOnly";
    out += "}" + GetAccessText(v.readFigure, v.writeFigure);
    return Short(out);
}

std::string GetSysVarModeText(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return std::string(kInvalid);
    const std::string mode = m.sysvars[n].access == 2 ? "Konstante" : "Variable";
    return Short(mode + " " + GetSysVarInfo(m, n));
}

std::string GetSysVarLongInfo(const ProjectModel& m, int n) {
    if (!IsSysVarNrValid(m, n)) return std::string(kInvalid);
    const SYSVAR& v = m.sysvars[n];
    // Builds on the title rather than on GetSysVarInfo, so ReadOnly does not appear. The
    // description goes last, where clipping costs least.
    std::string out = GetSysVarTitle(m, n) + GetAccessText(v.readFigure, v.writeFigure);
    if (!v.beschreibung.empty()) out += std::string(kLineEnd) + std::string(v.beschreibung.view());
    return Short(out);
}

// --- user variables

std::string GetVariableName(const ProjectModel& m, int n) {
    if (!IsVarNrValid(m, n)) return VarInvalid(n);
    return std::string(m.variablen[n].name.view());
}

std::string GetVariableDisplayName(const ProjectModel& m, int n) {
    if (!IsVarNrValid(m, n)) return VarInvalid(n);
    const AVAR& v = m.variablen[n];
    // The user's name takes precedence, and the plain name stands in while none is entered.
    return std::string(v.anwendername.empty() ? v.name.view() : v.anwendername.view());
}

std::string GetVariableKindText(const ProjectModel& m, int n) {
    if (!IsVarNrValid(m, n)) return VarInvalid(n);
    const AVAR& v = m.variablen[n];
    const auto kind = static_cast<TValueDisplayKind>(v.displayKind);
    // A constant shows its initial value, formatted by its own display kind; a variable shows just
    // "Var".
    const std::string value =
        v.istKonstante ? "Konst " + ValueToStrTrim(kind, v.anfangswert.ToExtended()) : "Var";
    return Short(std::string(v.name.view()) + " (" + value + "," + GetValueTypeName(kind) +
                 WithUnit(v.einheit.view()) + ")");
}

std::string GetVariableInfo(const ProjectModel& m, int n) {
    if (!IsVarNrValid(m, n)) return VarInvalid(n);
    const AVAR& v = m.variablen[n];
    return Short(GetVariableKindText(m, n) + GetAccessText(v.readCount, v.writeCount));
}

std::string GetVariableLongInfo(const ProjectModel& m, int n) {
    if (!IsVarNrValid(m, n)) return VarInvalid(n);
    const AVAR& v = m.variablen[n];
    std::string out = GetVariableInfo(m, n);
    // GetVariableInfo is already clipped, so a text that has reached the limit leaves no room for
    // any of the description.
    if (!v.beschreibung.empty()) out += std::string(kLineEnd) + std::string(v.beschreibung.view());
    return Short(out);
}

std::string GetVariableUnit(const ProjectModel& m, int n) {
    // The unit getters answer an invalid number with "?", not with the "Fehler" text the name
    // getters use.
    if (!IsVarNrValid(m, n)) return std::string(kInvalid);
    return std::string(m.variablen[n].einheit.view());
}

// --- IO variables

std::string GetIOVarTypeName(int t) {
    // The position is the ioType code, so the order must agree with the type tests in
    // element_kinds.cpp: up to 9, even codes are inputs and odd ones outputs.
    static constexpr std::array<std::string_view, 12> kNames = {
        "BoolIn", "BoolOut", "ByteIn",   "ByteOut",   "WordIn", "WordOut",
        "LongIn", "LongOut", "AnalogIn", "AnalogOut", "Param1", "Param2"};
    if (t < 0 || t >= static_cast<int>(kNames.size())) return "?";
    return std::string(kNames[static_cast<std::size_t>(t)]);
}

std::string GetIOVariableName(const ProjectModel& m, int n) {
    if (!IsIOVarNrValid(m, n)) return IOVarInvalid(n);
    return std::string(m.iovars[n].name.view());
}

std::string GetIOVariableDisplayName(const ProjectModel& m, int n) {
    if (!IsIOVarNrValid(m, n)) return IOVarInvalid(n);
    const IOVAR& v = m.iovars[n];
    return std::string(v.anwendername.empty() ? v.name.view() : v.anwendername.view());
}

std::string GetIOVariableTitle(const ProjectModel& m, int n) {
    if (!IsIOVarNrValid(m, n)) return IOVarInvalid(n);
    const IOVAR& v = m.iovars[n];
    return Short(std::string(v.name.view()) + " (IO-Var," + GetIOVarTypeName(v.ioType) +
                 WithUnit(v.einheit.view()) + ")");
}

std::string GetIOVariableInfo(const ProjectModel& m, int n) {
    if (!IsIOVarNrValid(m, n)) return IOVarInvalid(n);
    const IOVAR& v = m.iovars[n];
    return Short(std::string(v.name.view()) + " (IO-Var," + GetIOVarTypeName(v.ioType) +
                 ", Karte:" + Num(v.karte) + ", Kanal:" + Num(v.kanal) +
                 WithUnit(v.einheit.view()) + ")");
}

std::string GetIOVariableLongInfo(const ProjectModel& m, int n) {
    if (!IsIOVarNrValid(m, n)) return IOVarInvalid(n);
    const IOVAR& v = m.iovars[n];
    // The access counts follow the closing bracket of the info text, and the description comes
    // after them on its own line.
    std::string out = GetIOVariableInfo(m, n) + GetAccessText(v.readCount, v.writeCount);
    if (!v.beschreibung.empty()) out += std::string(kLineEnd) + std::string(v.beschreibung.view());
    return Short(out);
}

std::string GetIOVariableUnit(const ProjectModel& m, int n) {
    if (!IsIOVarNrValid(m, n)) return std::string(kInvalid);
    return std::string(m.iovars[n].einheit.view());
}

// --- text variables

std::string GetTextVarName(const ProjectModel& m, int n) {
    if (!IsTextVarNrValid(m, n)) return TextVarInvalid(n);
    return std::string(m.textvars[n].name.view());
}

std::string GetTextVarTitle(const ProjectModel& m, int n) {
    if (!IsTextVarNrValid(m, n)) return TextVarInvalid(n);
    return std::string(m.textvars[n].name.view()) + " (TextVar" + Num(n) + ")";
}

std::string GetTextVarPreview(const ProjectModel& m, int n) {
    if (!IsTextVarNrValid(m, n)) return TextVarInvalid(n);
    const TTextVarRec& v = m.textvars[n];
    std::string text(v.text.view());
    // A text of exactly 30 characters stays whole; one of 31 is cut to 30 and gets " ..", which
    // makes 33.
    if (text.size() > 30) text = text.substr(0, 30) + " ..";
    return std::string(v.name.view()) + " (" + text + ")";
}

std::string GetAddinVarName(int n) {
    const auto& hook = AddinVarHooks().name;
    // The number goes to the hook unchecked; IsAddinVarNrValid can test it beforehand. Without a
    // hook the name is empty.
    return hook ? ClipText(hook(n), 20) : std::string();
}

// An unlisted class gives an empty string, but an invalid number in a listed class does not: the
// getter's "Fehler" text comes back as if it were a name. Callers who need to tell them apart must
// test the number first.
std::string GetOperandName(const ProjectModel& m, int operandClass, int n) {
    std::string name;
    switch (operandClass) {
        case 0:
            name = GetSysVarName(m, n);
            break;
        case 1:
            name = GetVariableName(m, n);
            break;
        case 2:
            name = GetIOVariableName(m, n);
            break;
        case 63:
            name = GetTextVarName(m, n);
            break;
        default:
            return {};
    }
    // Clipping follows the replacement of umlauts, so the limit of 40 applies to the text as
    // finally returned.
    return ClipText(ReplaceUmlauts(name), 40);
}

std::string GetAccessText(std::int32_t reads, std::int32_t writes) {
    return " Read:" + LongToStr(reads) + " Write:" + LongToStr(writes);
}

std::string GetValueTypeName(int kind) {
    return ApplyTranslateHook(ValueKindName(static_cast<TValueDisplayKind>(kind)));
}

// --- user routines

std::string GetProcFuncName(const TProcFuncTable& table, int n) {
    return ProcFuncName(table, n);
}

std::string GetUprocName(const ProjectModel& m, int n) {
    return ProcFuncName(*m.uprocs, n);
}

std::string GetUfuncName(const ProjectModel& m, int n) {
    return ProcFuncName(*m.ufuncs, n);
}

std::string GetPoolProcName(const TProcFuncTable& pool, int n) {
    return ProcFuncName(pool, n);
}

std::string GetPoolFuncName(const TProcFuncTable& pool, int n) {
    return ProcFuncName(pool, n);
}

// Returns a record for every n and does not look at table.count, so callers must check n
// themselves if only used entries will do. Numbers below 1 become 1. The rest split into a block
// and a place in it: with a block size of 50, n = 51 would be the first entry of the second block.
// Beyond the last block the place is kept but the first block is used.
procfunctyp& GetProcTypRecord(int n, TProcFuncTable& table) {
    if (n < 1) n = 1;
    int block = (n - 1) / kProcFuncBlockSize + 1;
    if (block > kProcFuncBlockCount) block = 1;
    return table.blocks[block - 1][(n - 1) % kProcFuncBlockSize];
}

const procfunctyp& GetProcTypRecord(int n, const TProcFuncTable& table) {
    // The cast selects the overload above, which only reads the table; without it this function
    // would call itself.
    return GetProcTypRecord(n, const_cast<TProcFuncTable&>(table));
}

// The limit is the count passed by the caller, not table.count as in GetProcTypWord25.
int GetRoutineParamCount(int n, int count, const TProcFuncTable& table) {
    if (n < 1 || n > count || n > kProcFuncCapacity) return 0;
    return table.Find(n)->head.paramCount;
}

// A result of 0 does not tell an invalid number from a routine whose usageCount is 0.
int GetProcTypWord25(int n, const TProcFuncTable& table) {
    if (n < 1 || n > table.count || n > kProcFuncCapacity) return 0;
    return table.Find(n)->head.usageCount;
}

// --- system routines

std::string GetSysProcedureName(int n) {
    const TSysRoutineRec* r = SysRoutine(TSysRoutineTable::Procedures, n);
    return r ? std::string(r->name.view()) : std::string(kInvalid);
}

std::string GetSysFunctionName(int n) {
    const TSysRoutineRec* r = SysRoutine(TSysRoutineTable::Functions, n);
    return r ? std::string(r->name.view()) : std::string(kInvalid);
}

// An unknown routine gives 0, the same as one without parameters; the name getters tell the two
// apart by returning "?".
int GetSysRoutineParamCount(TSysRoutineTable table, int n) {
    const TSysRoutineRec* r = SysRoutine(table, n);
    return r ? r->paramCount : 0;
}

std::string MakeSysProcedureHeader(int n, bool withPrefix) {
    return RoutineHeader(TSysRoutineTable::Procedures, n, withPrefix);
}

std::string MakeSysFunctionHeader(int n, bool withPrefix) {
    return RoutineHeader(TSysRoutineTable::Functions, n, withPrefix);
}

std::string GetSysProcedureHelp(int n) {
    return RoutineHelp(TSysRoutineTable::Procedures, n);
}

std::string GetSysFunctionHelp(int n) {
    return RoutineHelp(TSysRoutineTable::Functions, n);
}

// --- processes

std::string GetProzessName(const ProjectModel& m, int n) {
    // The project's count decides, not the slots that exist: with 3 processes, n = 15 gives "?"
    // although slot 15 holds the control process. The test against kMaxProzesse keeps the index
    // within the slots if prozessZahl is larger.
    if (n < 1 || n > m.param.prozessZahl || n > kMaxProzesse) return std::string(kInvalid);
    return std::string(m.prozesse[n].name.view());
}

}  // namespace valdoran
