/*
 * Checks, reads and writes variables addressed by operand class and number. A write by reference
 * passes the user-mode check in SetOperandValue and goes on to SetVariableValue, which hands user
 * and IO variables to the inline code of user_io_values.h and the other classes to SetByClass; the
 * outcome is counted in m.writeStats on the way. The setters for a single class do not count there
 * themselves. WriteWithRanges calls back into CountOperatingRangeError and ReportRangeViolation
 * when a value leaves a monitored range.
 */
#include "project/variables/variable_access.h"

#include <cstring>
#include <string>

#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/record_text.h"
#include "foundation/text/short_string.h"
#include "project/model/access_hooks.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/run/process_run.h"
#include "project/variables/user_io_values.h"

namespace valdoran {

namespace {

// With no hook installed the count is 0, which makes IsOperandNrValid refuse every add-in number.
int AddinVarCount() {
    const auto& hook = AddinVarHooks().count;
    return hook ? hook() : 0;
}

// The run state whose process variables an unqualified access uses.
TProzessRunRec& PVarRunState(ProjectModel& m) {
    // The range test keeps RunState from being asked for a process outside 1..kMaxProzesse. The
    // fallback does not change m.varAccessProzess, so the message comes again at the next such
    // access.
    int p = m.varAccessProzess;
    if (p < 1 || p > kMaxProzesse) {
        ShowMessageText("aktprozdatnr=" + LongToStr(p));
        p = 1;
    }
    return m.RunState(p);
}

// Expects a class that is already normalised: 71 would end in the default branch and fail. Text
// variables have no numeric value to set and fail there too.
bool SetByClass(ProjectModel& m, int operandClass, int n, TReal6 value) {
    switch (operandClass) {
        case kClassSysVar:
            return SetSysVarValue(m, n, value);
        case kClassVar:
            return SetVarValue(m, n, value);
        case kClassIOVar:
            return SetIOVarValue(m, n, value);
        case kClassAddinVar:
            return SetAddinVarValueCb(n, value);
        default:
            return false;
    }
}

}  // namespace

// --- checks

int GetOperandCount(const ProjectModel& m, int operandClass) {
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
            return static_cast<int>(m.sysvars.Count());
        case kClassVar:
            return static_cast<int>(m.variablen.Count());
        case kClassIOVar:
            return static_cast<int>(m.iovars.Count());
        case kClassTextVar:
            return static_cast<int>(m.textvars.Count());
        case kClassAddinVar:
            return AddinVarCount();
        default:
            return 0;
    }
}

bool IsOperandNrValid(const ProjectModel& m, int operandClass, int n) {
    if (n == 0) return false;
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
        case kClassVar:
        case kClassIOVar:
        case kClassTextVar:
        case kClassAddinVar:
            return n >= 1 && n <= GetOperandCount(m, operandClass);
        case 5:
            return n >= 1 && n <= m.param.prozessZahl;
        case 33:
            return n >= 1 && n < 4;
        default:
            return false;
    }
}

bool IsVariableReadOnly(const ProjectModel& m, int operandClass, int n) {
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
            // The number is checked first because it is then used as an index; an invalid number
            // therefore counts as not read-only.
            return IsSysVarNrValid(m, n) && m.sysvars[n].access != 0;
        case kClassVar:
            return IsVarNrValid(m, n) && m.variablen[n].istKonstante != 0;
        default:
            return false;
    }
}

bool IsAssignmentRefusedOld(const ProjectModel& m, int operandClass, int n) {
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
            // A mode byte of 1 passes here although IsVariableReadOnly reports such a variable as
            // read-only; the two answers differ only for that value.
            return IsSysVarNrValid(m, n) && m.sysvars[n].access > 1;
        case kClassVar:
            return IsVarNrValid(m, n) && m.variablen[n].istKonstante != 0;
        default:
            return false;
    }
}

bool IsUserAccessible(const ProjectModel& m, int operandClass, int n) {
    // Outside user mode even an invalid number gets true, so this result does not replace a check
    // of the number. In user mode text and add-in variables are refused by the default branch.
    if (!UserMode()) return true;
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
            return IsSysVarNrValid(m, n) && m.sysvars[n].anwenderzugaenglich;
        case kClassVar:
            return IsVarNrValid(m, n) && m.variablen[n].anwenderzugaenglich;
        case kClassIOVar:
            return IsIOVarNrValid(m, n) && m.iovars[n].anwenderzugaenglich;
        default:
            return false;
    }
}

bool CheckOperandReleased(const ProjectModel& m, const TOperandRef& ref) {
    if (IsUserAccessible(m, ref.operandClass, ref.number)) return true;
    ShowMessageText("nicht freigegeben");
    return false;
}

// Replaces class and number in place. On failure both keep their values, class 76 included, so a
// caller must look at the result before using them. Only one step is resolved: a parameter that
// was itself passed as class 76 stays 76.
bool ResolveParamOperand(const TWertefeldRec& frame, int& operandClass, int& number) {
    bool ok = true;
    if (operandClass == kClassParam) {
        // The second limit protects the element array when the frame's count is larger than the
        // array.
        ok = number >= 1 && number <= frame.count && number <= kWertefeldElements;
        if (ok) {
            // The class must be fetched first, because both lookups use the parameter index and
            // the next line overwrites it.
            operandClass = frame.ParamClass(number);
            number = frame.ParamNumber(number);
        }
    }
    operandClass = NormalizeOperandClass(operandClass);
    return ok;
}

// Reading the flag also clears it, so a second call returns false until another write leaves the
// operating range. The flag of the permitted range is not touched.
bool TakeRangeViolation(ProjectModel& m, int operandClass, int n) {
    std::uint8_t* flag = nullptr;
    switch (NormalizeOperandClass(operandClass)) {
        case kClassVar:
            if (IsVarNrValid(m, n)) flag = &m.variablen[n].betriebsbereich.violated;
            break;
        case kClassIOVar:
            if (IsIOVarNrValid(m, n)) flag = &m.iovars[n].betriebsbereich.violated;
            break;
        default:
            break;
    }
    if (!flag) return false;
    const bool violated = *flag != 0;
    *flag = 0;
    return violated;
}

// --- reading

bool GetSysVarValue(ProjectModel& m, int n, TReal6& value) {
    // On this exit the caller's value is left as it was, not set to 0.
    if (!IsSysVarNrValid(m, n)) return false;
    if (IsPVarOperand(kClassSysVar, n)) {
        TProzessRunRec& run = PVarRunState(m);
        // Maps the system variable number to a process variable index from 1: number 43 becomes 1
        // and 192 becomes 150.
        const int p = n - (kFirstPVarSysVar - 1);
        run.CountPVarRead(p);
        value = run.PVar(p);
        return true;
    }
    SYSVAR& var = m.sysvars[n];
    // The clock value is stored in the record and then returned from there, while the cycle
    // distance below comes from the run state and leaves the record's own value alone.
    if (n == kSysVarDateTime) var.wert = static_cast<Extended>(ProgramLinZeit());
    if (n == kSysVarCycleDist)
        value = static_cast<Extended>(CurrentRunState(m).ownCycleDistance);
    else
        value = var.wert;
    return true;
}

bool GetAddinVarValueCb(int n, TReal6& value) {
    const auto& hook = AddinVarHooks().get;
    if (!hook) return false;
    // Starts as true, so a hook that does not touch it reports success.
    bool ok = true;
    hook(n, value, ok);
    return ok;
}

// --- writing

bool SetSysVarValue(ProjectModel& m, int n, TReal6 value) {
    if (!IsSysVarNrValid(m, n)) return false;
    if (IsPVarOperand(kClassSysVar, n)) {
        TProzessRunRec& run = PVarRunState(m);
        const int p = n - (kFirstPVarSysVar - 1);
        run.CountPVarWrite(p);
        // The write is counted in any case, but the changed flag is set only when the value really
        // differs.
        if (!(run.PVar(p) == value)) {
            run.PVar(p) = value;
            run.PVarChanged(p) = 1;
        }
        return true;
    }
    SYSVAR& var = m.sysvars[n];
    // An equal value skips the minimum and maximum. The calculation limit further down is outside
    // this test and is passed on at every write, even when the value is the same.
    if (!(var.wert == value)) {
        var.wert = value;
        const Extended v = value.ToExtended();
        if (v < var.runMinimum.ToExtended()) var.runMinimum = value;
        if (v > var.runMaximum.ToExtended()) var.runMaximum = value;
    }
    if (n == kSysVarMaxCalc) SetMaxRechendauer(value);
    return true;
}

// Adds directly to the stored value instead of using SetSysVarValue, so the run minimum and
// maximum of the error counter do not follow it. If the project has too few system variables,
// nothing is counted.
void CountOperatingRangeError(ProjectModel& m) {
    if (!IsSysVarNrValid(m, kSysVarRangeErrors)) return;
    TReal6& errors = m.sysvars[kSysVarRangeErrors].wert;
    errors = errors.ToExtended() + 1;
}

bool SetVarValue(ProjectModel& m, int n, TReal6 value) {
    if (!IsVarNrValid(m, n)) return false;
    AVAR& var = m.variablen[n];
    if (var.istKonstante) return false;
    // A value outside a monitored range still returns true, because WriteWithRanges stores it and
    // only records the violation.
    WriteWithRanges(m, var, kClassVar, n, value);
    return true;
}

bool SetIOVarValue(ProjectModel& m, int n, TReal6 value) {
    if (!IsIOVarNrValid(m, n)) return false;
    WriteWithRanges(m, m.iovars[n], kClassIOVar, n, value);
    return true;
}

bool SetAddinVarValueCb(int n, TReal6 value) {
    const auto& hook = AddinVarHooks().set;
    if (!hook) return false;
    bool ok = true;
    hook(n, value, ok);
    return ok;
}

bool SetVariableValue(ProjectModel& m, int operandClass, int n, TReal6 value) {
    if (n == 0) return false;
    const int cls = NormalizeOperandClass(operandClass);
    // The inline function counts its own result, so these two classes must return here; going on
    // to the count below would count them twice.
    if (cls == kUserVarClass || cls == kIOVarClass) return SetUserOrIOVarValue(m, cls, n, value);
    const bool ok = SetByClass(m, cls, n, value);
    m.writeStats.Count(cls, ok);
    return ok;
}

bool SetOperandValue(ProjectModel& m, const TOperandRef& ref, TReal6 value) {
    const int cls = NormalizeOperandClass(ref.operandClass);
    // This test comes before the release check, so in user mode the ignored variable gives neither
    // a message nor a counted failure.
    if (cls == kClassSysVar && ref.number == kSysVarNotByRef) return true;
    if (!CheckOperandReleased(m, ref)) {
        // The refused write never reaches SetVariableValue, so its failure has to be counted here.
        m.writeStats.Count(cls, false);
        return false;
    }
    return SetVariableValue(m, cls, ref.number, value);
}

bool SetOperandValueAt(ProjectModel& m, int operandClass, int n, TReal6 value) {
    // Classes 71 to 73 lie outside the frame range and are normalised in SetVariableValue.
    if (operandClass < kClassFirstFrame || operandClass > kClassLastFrame)
        return SetVariableValue(m, operandClass, n, value);
    if (n == 0) return false;
    // The frames are indexed from 0: class 3 is the first one and class 32 has index 29.
    TWertefeldRec& frame = m.wertefelder[static_cast<std::size_t>(operandClass - 3)];
    // The frame holds 8 elements whatever its count says.
    const bool ok = n >= 1 && n <= frame.count && n <= kWertefeldElements;
    // Only the frame's element changes; no range is checked and no violation is reported on this
    // path.
    if (ok) frame.Element(n) = value;
    m.writeStats.Count(operandClass, ok);
    return ok;
}

void AddinCallback(ProjectModel& m, int kind, int number, const std::uint8_t* value) {
    if (number == 0 || !value) return;
    TReal6 real;
    // The bytes are copied because the library's pointer need not be aligned for a real. Kind 3 is
    // left out, since a short text may have fewer bytes than a real.
    if (kind >= 0 && kind <= 2) std::memcpy(real.bytes, value, sizeof real.bytes);
    switch (kind) {
        case 0:
            SetSysVarValue(m, number, real);
            break;
        case 1:
            SetVarValue(m, number, real);
            break;
        case 2:
            SetIOVarValue(m, number, real);
            break;
        case 3:
            if (!IsTextVarNrValid(m, number)) {
                ShowMessageText(GetTextVarName(m, number));
                break;
            }
            m.textvars[number].text =
                ShortStrAt(std::span<const std::uint8_t>(value, kMaxShortStr + 1), 0, kMaxShortStr);
            // The old references and piece ends belong to the replaced text; with the count left
            // standing, their values would be inserted into the new text.
            m.textvars[number].refCount = 0;
            break;
        default:
            break;
    }
}

// Called after WriteWithRanges has stored the value and set the violated flag, so the variable
// keeps the value that caused the stop.
void ReportRangeViolation(ProjectModel& m, int operandClass, int n) {
    CurrentRunState(m).stopCode = kStopRangeLeft;
    // The error record is filled before the text is made, because GetRunErrorText receives only
    // the model and the stop code and can learn the variable from nowhere else.
    m.runError.rangeClass = static_cast<std::uint16_t>(operandClass);
    m.runError.rangeNumber = static_cast<std::uint16_t>(n);
    AddProtokollLineTime(GetRunErrorText(m, kStopRangeLeft));
}

// --- run statistics

int CountChangedComVars(const ProjectModel& m) {
    int count = 0;
    // Each product of the two flags adds 0 or 1. WriteWithRanges sets changed only for a differing
    // value, so a variable rewritten with the same value is not counted.
    for (const AVAR& v : m.variablen.Used()) count += v.comVar && v.changed;
    for (const IOVAR& v : m.iovars.Used()) count += v.comVar && v.changed;
    return count;
}

// Values, run minimum and maximum and the violation flags stay as they are; only the changed flags
// and counters go back to 0.
void ResetVarRunStatistics(ProjectModel& m) {
    for (AVAR& v : m.variablen.Used()) {
        v.changed = 0;
        v.runWrites = 0;
        v.runReads = 0;
    }
    for (IOVAR& v : m.iovars.Used()) {
        v.changed = 0;
        v.runWrites = 0;
        // This is the counter that ReadUserOrIOVar raises at each read of an IO variable.
        v.runCounter616 = 0;
        v.runCounter620 = 0;
    }
    // The capacity limit in the loop keeps Find within the table if its count is too large.
    for (TProcFuncTable* table : {m.uprocs.get(), m.ufuncs.get()})
        for (int n = 1; n <= table->count && n <= kProcFuncCapacity; ++n)
            table->Find(n)->head.callCount = 0;
    SysRoutineView().ResetCallCounts();
}

void ClearVariableRecord(AVAR& rec) {
    // The run minimum and maximum become 0 too, so a first write of 5 raises the maximum to 5 and
    // leaves the minimum at 0.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

}  // namespace valdoran
