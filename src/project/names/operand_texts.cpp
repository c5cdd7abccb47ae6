/*
 * Turns an operand, given as a class and a number, into a short readable text, and builds the
 * run-time error messages that use such texts. The class picks the naming routine; classes without
 * one fall back to the bare numbers in brackets. Error messages are put together from the error
 * fields of the project model, so those must be filled in before the call. Results are clipped to
 * a fixed length as the last step.
 */
#include "project/names/operand_texts.h"

#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "project/names/element_names.h"
#include "project/run/process_run.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

constexpr std::size_t kOperandTextCap = 40;

std::string Num(int n) {
    return LongToStr(n);
}

std::string Bracketed(int operandClass, int n) {
    return "[" + Num(operandClass) + " " + Num(n) + "]";
}

}  // namespace

std::string GetOperandText(const ProjectModel& m, int operandClass, int n) {
    std::string text;
    // Frame classes are shown less 2, so class 5 with number 7 reads "[Stack:3 7]".
    if (operandClass == kClassSysVar)
        text = GetSysVarName(m, n);
    else if (operandClass == kClassVar)
        text = GetVariableDisplayName(m, n);
    else if (operandClass == kClassIOVar)
        text = GetIOVariableDisplayName(m, n);
    else if (operandClass == kClassTextVar)
        text = GetTextVarName(m, n);
    else if (operandClass == kClassParam)
        text = "ProcPar " + Num(n);
    else if (operandClass == 33)
        text = "E" + Num(n);
    else if (operandClass >= kClassFirstFrame && operandClass <= kClassLastFrame)
        text = "[Stack:" + Num(operandClass - 2) + " " + Num(n) + "]";
    else
        text = Bracketed(operandClass, n);
    return ClipText(text, kOperandTextCap);
}

std::string GetOperandLongText(const ProjectModel& m, int operandClass, int n) {
    std::string text;
    // Parameters, class 33 and stack frames have no case here and take the bracket form: class 33
    // with number 4 gives "[33 4]", where GetOperandText gives "E4".
    switch (operandClass) {
        case kClassSysVar:
            text = GetSysVarName(m, n);
            break;
        case kClassVar:
            text = GetVariableDisplayName(m, n);
            break;
        case kClassIOVar:
            text = GetIOVariableDisplayName(m, n);
            break;
        case kClassTextVar:
            text = GetTextVarTitle(m, n);
            break;
        case kClassAddinVar:
            text = GetAddinVarName(n);
            break;
        default:
            text = Bracketed(operandClass, n);
    }
    return ClipText(text, kOperandTextCap);
}

std::string GetOperandRefLongText(const ProjectModel& m, const TOperandRef& ref) {
    return GetOperandLongText(m, ref.operandClass, ref.number);
}

std::string GetVariableDescription(const ProjectModel& m, int kind, int n) {
    // The view stays empty for an invalid number or another kind, which gives an empty result. The
    // number is checked before the list is indexed.
    std::string_view text;
    if (kind == kClassSysVar && IsSysVarNrValid(m, n))
        text = m.sysvars[n].beschreibung.view();
    else if (kind == kClassVar && IsVarNrValid(m, n))
        text = m.variablen[n].beschreibung.view();
    else if (kind == kClassIOVar && IsIOVarNrValid(m, n))
        text = m.iovars[n].beschreibung.view();
    return ClipText(text, 80);
}

std::string GetRunErrorLocationText(const ProjectModel& m) {
    const TRunErrorFields& e = m.runError;
    std::string text =
        "Fehler " + Num(e.errorNr) + " Prozess " + Num(e.prozess) + " Schritt " + Num(e.schritt);
    // An action number of 0 means the error arose in a condition, so the condition number is shown
    // instead.
    text += e.aktion != 0 ? " Aktion " + Num(e.aktion) : " Bedingung " + Num(e.bedingung);
    return ClipText(text + " :" + std::string(e.text.view()), kMaxShortStr);
}

std::string GetRunErrorText(const ProjectModel& m, int stopCode) {
    if (stopCode != kStopRangeLeft) return GetRunErrorLocationText(m);
    // The variable part comes first, so when the whole is too long the cut falls on the end of the
    // location text. The literal holds an umlaut and is converted to match the Windows-1252 texts
    // around it.
    return ClipText(GetOperandLongText(m, m.runError.rangeClass, m.runError.rangeNumber) +
                        Cp1252(" :Zulässiger Bereich verlassen") + GetRunErrorLocationText(m),
                    kMaxShortStr);
}

}  // namespace valdoran
