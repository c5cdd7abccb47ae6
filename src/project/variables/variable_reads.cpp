/*
 * Turns an operand class and number into a value, display kind, unit or limits taken from the
 * project model. Reads of values run from GetOperandValue through GetVariableValue to ReadByClass
 * and the reader of one class, while GetVariableValueAt answers frames, text variables and storage
 * processes itself and passes the other classes on. Callers may use either class numbering,
 * because the entry points normalize it first. Reads change the model: they raise counters in the
 * records and in m.readStats, and m.varAccessProzess is switched for the length of one read.
 */
#include "project/variables/variable_reads.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"
#include "project/variables/user_io_values.h"

namespace valdoran {

namespace {

constexpr int kClassStorageProcess = 68;
constexpr TValueDisplayKind kLastDisplayKind = kKindAngle;
constexpr std::size_t kUnitCap = 20;

// A stored kind above 13 is no kind: the record gets 0.
template <class Var>
TValueDisplayKind CheckedKind(Var& var) {
    // Widened to long so that one test serves the signed 16-bit field of AVAR and the unsigned
    // 8-bit fields of SYSVAR and IOVAR: a stored -1 or 14 becomes 0, while 13 stays.
    const long kind = var.displayKind;
    if (kind < 0 || kind > kLastDisplayKind) var.displayKind = 0;
    return static_cast<TValueDisplayKind>(var.displayKind);
}

template <class Var>
void LimitsOf(const Var& var, Extended& lower, Extended& upper) {
    const TWertebereich* range = nullptr;
    // The first monitored range wins, so an operating range hides a permitted one even when it is
    // wider.
    if (var.betriebsbereich.monitored)
        range = &var.betriebsbereich;
    else if (var.zulaessigerBereich.monitored)
        range = &var.zulaessigerBereich;
    // With neither range monitored, lower and upper stay untouched; the caller must have set them
    // beforehand.
    if (!range) return;
    lower = range->lower.ToExtended();
    upper = range->upper.ToExtended();
}

// Expects a normalized class. For an unknown class it leaves value alone, which is why
// GetVariableValue zeroes it first.
bool ReadByClass(ProjectModel& m, int cls, int n, TReal6& value) {
    switch (cls) {
        case kClassSysVar:
            return GetSysVarValue(m, n, value);
        case kClassVar:
            return GetVarValue(m, n, value);
        case kClassIOVar:
            return GetIOVarValue(m, n, value);
        case kClassAddinVar:
            return GetAddinVarValueCb(n, value);
        default:
            return false;
    }
}

}  // namespace

// Does not check n; GetVarValue does that before calling. The counter lives in the record, so even
// a read needs a model that can be changed.
TReal6 ReadVarValue(ProjectModel& m, int n) {
    AVAR& var = m.variablen[n];
    ++var.runReads;
    return var.wert;
}

TReal6 ReadIOVarValue(ProjectModel& m, int n) {
    IOVAR& var = m.iovars[n];
    ++var.runCounter616;
    return var.wert;
}

// For an invalid number, value keeps what the caller had in it, and nothing is counted.
bool GetVarValue(ProjectModel& m, int n, TReal6& value) {
    if (!IsVarNrValid(m, n)) return false;
    value = ReadVarValue(m, n);
    return true;
}

bool GetIOVarValue(ProjectModel& m, int n, TReal6& value) {
    if (!IsIOVarNrValid(m, n)) return false;
    value = ReadIOVarValue(m, n);
    return true;
}

bool GetVariableValue(ProjectModel& m, int operandClass, int n, TReal6& value) {
    const int cls = NormalizeOperandClass(operandClass);
    // User and IO variables leave here, before the zeroing, the test for n = 0 and the count
    // below, so none of these steps applies to them in this function.
    if (cls == kUserVarClass || cls == kIOVarClass) return GetUserOrIOVarValue(m, cls, n, value);
    value = TReal6{};
    // Number 0 returns ahead of Count and so does not show up as a failed read in the statistics.
    if (n == 0) return false;
    const bool ok = ReadByClass(m, cls, n, value);
    m.readStats.Count(cls, ok);
    return ok;
}

bool GetVariableValueAt(ProjectModel& m, int operandClass, int n, TReal6& value) {
    const int cls = NormalizeOperandClass(operandClass);
    // The message does not end the read: control still reaches GetVariableValue below, which gives
    // the result.
    if (cls == kClassSysVar && n != 0 && !IsSysVarNrValid(m, n))
        ShowMessageText("Sysvarnr falsch" + LongToStr(n));
    bool ok = false;
    if (cls >= kClassFirstFrame && cls <= kClassLastFrame) {
        value = TReal6{};
        // Frame classes start at 3, so class 3 is index 0 and class 32 is index 29.
        const TWertefeldRec& frame = m.wertefelder[static_cast<std::size_t>(cls - 3)];
        // Element subtracts 1 from its argument, so n must be within 1..8 before it is called.
        ok = n >= 1 && n <= kWertefeldElements;
        if (ok) value = frame.Element(n);
    } else if (cls == kClassTextVar) {
        value = TReal6{};
        ok = IsTextVarNrValid(m, n);
        if (ok) value = static_cast<Extended>(n);
    } else if (cls == kClassStorageProcess) {
        value = static_cast<Extended>(n);
        ok = true;
    } else {
        // Returns directly because GetVariableValue does its own counting; going on to the Count
        // below would count the read twice.
        return GetVariableValue(m, cls, n, value);
    }
    m.readStats.Count(cls, ok);
    return ok;
}

bool GetOperandValue(ProjectModel& m, const TOperandRef& ref, TReal6& value) {
    const int cls = NormalizeOperandClass(ref.operandClass);
    const int p = ref.prozess;
    // With process 1 current, a reference to system variable 43 of process 3 sets 3, reads, and
    // puts 1 back. A process outside 1..15 reads with the current one.
    if (IsPVarOperand(cls, ref.number) && p >= 1 && p <= kMaxProzesse && p != m.varAccessProzess) {
        const int previous = m.varAccessProzess;
        m.varAccessProzess = p;
        const bool ok = GetVariableValue(m, cls, ref.number, value);
        // Restored before returning, whether or not the read succeeded, since later reads depend
        // on this shared setting.
        m.varAccessProzess = previous;
        return ok;
    }
    return GetVariableValue(m, cls, ref.number, value);
}

void GetOperandValues(ProjectModel& m, std::span<const TOperandRef> refs,
                      std::span<TReal6> values) {
    // The shorter span sets the number of reads, and a failed one does not stop those after it.
    for (std::size_t k = 0; k < refs.size() && k < values.size(); ++k)
        GetOperandValue(m, refs[k], values[k]);
}

void GetGraphicVarValues(ProjectModel& m, std::span<TReal6, kMaxGrafikVars> values) {
    // The cap keeps a stored count above the array size from running past grafikVars and values;
    // entries of values beyond the count are not written.
    const std::size_t count = std::min<std::size_t>(m.param.grafikVarZahl, kMaxGrafikVars);
    for (std::size_t k = 0; k < count; ++k) {
        const TOperandRef ref = m.param.grafikVars[k];
        GetOperandValue(m, ref, values[k]);
    }
}

void SetOperandValues(ProjectModel& m, std::span<const TOperandRef> refs,
                      std::span<const TReal6> values) {
    for (std::size_t k = 0; k < refs.size() && k < values.size(); ++k)
        SetOperandValue(m, refs[k], values[k]);
}

// The model is not const because CheckedKind may correct the record. The result tells a real kind
// 0 from a failure.
bool GetVarTypeCode(ProjectModel& m, int operandClass, int n, TValueDisplayKind& code) {
    code = 0;
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
            if (!IsSysVarNrValid(m, n)) return false;
            code = CheckedKind(m.sysvars[n]);
            return true;
        case kClassVar:
            if (!IsVarNrValid(m, n)) return false;
            code = CheckedKind(m.variablen[n]);
            return true;
        case kClassIOVar:
            if (!IsIOVarNrValid(m, n)) return false;
            code = CheckedKind(m.iovars[n]);
            return true;
        default:
            return false;
    }
}

// Drops the success flag, so 0 can mean either kind 0 or no such variable.
TValueDisplayKind GetVariableType(ProjectModel& m, int operandClass, int n) {
    TValueDisplayKind code = 0;
    GetVarTypeCode(m, operandClass, n, code);
    return code;
}

std::string GetVarUnitByClass(const ProjectModel& m, int operandClass, int n) {
    std::string_view unit;
    switch (NormalizeOperandClass(operandClass)) {
        case kClassSysVar:
            if (IsSysVarNrValid(m, n)) unit = m.sysvars[n].einheit.view();
            break;
        case kClassVar:
            if (IsVarNrValid(m, n)) unit = m.variablen[n].einheit.view();
            break;
        case kClassIOVar:
            if (IsIOVarNrValid(m, n)) unit = m.iovars[n].einheit.view();
            break;
        default:
            break;
    }
    return ClipText(unit, kUnitCap);
}

void GetVariableLimits(const ProjectModel& m, int operandClass, int n, Extended& lower,
                       Extended& upper) {
    // Defaults go in first because LimitsOf writes only when a range is monitored; system
    // variables and invalid numbers keep them.
    lower = kDefaultLowerLimit;
    upper = kDefaultUpperLimit;
    const int cls = NormalizeOperandClass(operandClass);
    if (cls == kClassVar && IsVarNrValid(m, n)) LimitsOf(m.variablen[n], lower, upper);
    if (cls == kClassIOVar && IsIOVarNrValid(m, n)) LimitsOf(m.iovars[n], lower, upper);
}

bool CheckValueText(TValueDisplayKind kind, std::string_view text, TReal6& value) {
    bool ok = false;
    // Read into a local, so a text that is rejected leaves the caller's value as it was.
    const TReal6 read = StrToValueByKind(kind, text, ok);
    if (ok) {
        value = read;
        return true;
    }
    ShowMessageText(std::string(text) + Cp1252("  ist kein gültiger Wert vom Typ ") +
                    ValueKindName(kind));
    return false;
}

}  // namespace valdoran
