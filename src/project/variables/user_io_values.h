#pragma once
// Reads and writes of user and IO variables, inline: the path every
// statement of a run takes. The rules are those of variable_reads.h and
// variable_access.h, which call these for the two classes.

#include <cstddef>

#include "foundation/numbers/real6.h"
#include "foundation/numbers/real6_double.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr int kUserVarClass = 1;
inline constexpr int kIOVarClass = 2;

// Declared in variable_access.h; the rare ends of a monitored write.
void ReportRangeViolation(ProjectModel& m, int operandClass, int n);
void CountOperatingRangeError(ProjectModel& m);

// Every comparison on doubles, exact for 6-byte values (real6_double.h).
inline bool OutsideRange(const TWertebereich& range, double v) {
    return v < real6_double::ToDouble(range.lower) || v > real6_double::ToDouble(range.upper);
}

// The write of a user or IO variable: counted, stored with the run's
// minimum and maximum, then the two monitored ranges. A write outside a
// range is stored all the same.
template <class Var>
inline void WriteWithRanges(ProjectModel& m, Var& var, int operandClass, int n, TReal6 value) {
    ++var.runWrites;
    const double v = real6_double::ToDouble(value);
    if (!(value == var.wert)) {
        var.wert = value;
        if (v < real6_double::ToDouble(var.runMinimum)) var.runMinimum = value;
        if (v > real6_double::ToDouble(var.runMaximum)) var.runMaximum = value;
        var.changed = 1;
    }
    if (var.betriebsbereich.monitored && OutsideRange(var.betriebsbereich, v)) {
        var.betriebsbereich.violated = 1;
        CountOperatingRangeError(m);
    }
    if (var.zulaessigerBereich.monitored && OutsideRange(var.zulaessigerBereich, v)) {
        var.zulaessigerBereich.violated = 1;
        ReportRangeViolation(m, operandClass, n);
    }
}

// Class 1 or 2 (operandClass), number n: the value to read, the read
// counted in the variable and in m.readStats; nullptr, the failure counted,
// for a number that is no variable (n = 0 counts nothing).
inline const TReal6* ReadUserOrIOVar(ProjectModel& m, int operandClass, int n) {
    if (n == 0) return nullptr;
    if (operandClass == kUserVarClass) {
        if (n >= 1 && static_cast<std::size_t>(n) <= m.variablen.Count()) {
            AVAR& var = m.variablen[static_cast<std::size_t>(n)];
            ++var.runReads;
            m.readStats.Count(kUserVarClass, true);
            return &var.wert;
        }
    } else if (n >= 1 && static_cast<std::size_t>(n) <= m.iovars.Count()) {
        IOVAR& var = m.iovars[static_cast<std::size_t>(n)];
        ++var.runCounter616;
        m.readStats.Count(kIOVarClass, true);
        return &var.wert;
    }
    m.readStats.Count(operandClass, false);
    return nullptr;
}

// The same as a copy: value 0 on failure.
inline bool GetUserOrIOVarValue(ProjectModel& m, int operandClass, int n, TReal6& value) {
    const TReal6* read = ReadUserOrIOVar(m, operandClass, n);
    value = read ? *read : TReal6{};
    return read != nullptr;
}

// Class 1 or 2, number n: a user constant refuses; counted in
// m.writeStats; n = 0 writes and counts nothing.
inline bool SetUserOrIOVarValue(ProjectModel& m, int operandClass, int n, TReal6 value) {
    if (n == 0) return false;
    if (operandClass == kUserVarClass) {
        if (n >= 1 && static_cast<std::size_t>(n) <= m.variablen.Count()) {
            AVAR& var = m.variablen[static_cast<std::size_t>(n)];
            if (!var.istKonstante) {
                WriteWithRanges(m, var, kUserVarClass, n, value);
                m.writeStats.Count(kUserVarClass, true);
                return true;
            }
        }
    } else if (n >= 1 && static_cast<std::size_t>(n) <= m.iovars.Count()) {
        WriteWithRanges(m, m.iovars[static_cast<std::size_t>(n)], kIOVarClass, n, value);
        m.writeStats.Count(kIOVarClass, true);
        return true;
    }
    m.writeStats.Count(operandClass, false);
    return false;
}

}  // namespace valdoran
