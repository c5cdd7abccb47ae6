/*
 * Reads a value by operand class and number. GetVariableValueAt handles frames, text variables and
 * storage processes itself and passes the rest to GetVariableValue, which picks the reader for the
 * class. User and IO reads change the model, because they count in the variable's record.
 */
#include "project/variable_reads.h"

#include "project/element_names.h"
#include "project/variable_access.h"

namespace valdoran {

bool GetVarValue(ProjectModel& m, int n, TReal6& value) {
    if (!IsVarNrValid(m, n)) return false;
    AVAR& var = m.variablen[n];
    // Counted only after the number check, so a failed read leaves no trace.
    ++var.runReads;
    value = var.wert;
    return true;
}

bool GetIOVarValue(ProjectModel& m, int n, TReal6& value) {
    if (!IsIOVarNrValid(m, n)) return false;
    IOVAR& var = m.iovars[n];
    ++var.runCounter616;
    value = var.wert;
    return true;
}

bool GetVariableValue(ProjectModel& m, int operandClass, int n, TReal6& value) {
    // Cleared here because GetVarValue and GetIOVarValue leave value untouched when the number is
    // invalid.
    value = TReal6{};
    if (n == 0) return false;
    switch (NormalizeOperandClass(operandClass)) {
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

bool GetVariableValueAt(ProjectModel& m, int operandClass, int n, TReal6& value) {
    if (operandClass >= kClassFirstFrame && operandClass <= kClassLastFrame) {
        value = TReal6{};
        // Frame classes start at 3, so class 3 reads frame 0 and class 32 frame 29.
        const TWertefeldRec& frame = m.wertefelder[static_cast<std::size_t>(operandClass - 3)];
        if (n < 1 || n > kWertefeldElements) return false;
        value = frame.Element(n);
        return true;
    }
    if (operandClass == kClassTextVar) {
        value = TReal6{};
        if (!IsTextVarNrValid(m, n)) return false;
        value = static_cast<Extended>(n);
        return true;
    }
    // Unlike for a text variable, the number is returned unchecked.
    if (operandClass == 68) {
        value = static_cast<Extended>(n);
        return true;
    }
    return GetVariableValue(m, operandClass, n, value);
}

}  // namespace valdoran
