/*
 * Turns an element kind or operand class, each paired with a number, into the German wording used
 * in messages, and answers whether an operand may be assigned to or is of the expected class. Two
 * internal functions choose the wording and ask the given directory for names; the exported
 * functions around them cut the result to a fixed length. Nothing is kept between calls, so a text
 * shows what the directory answers at that moment.
 */
#include "engine/language/element_texts.h"

#include "engine/language/tokens.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {

std::string N(int n) {
    return std::to_string(n);
}

std::string KindText(const TElementDirectory& dir, int kind, int n) {
    switch (kind) {
        case ekIOVar:
            return "IO-Variable " + dir.IOVarName(n);
        case ekTextVar:
            return "Textvariable " + N(n);
        case ekProcedure:
            return "Prozedur " + dir.ProcedureName(n);
        case ekFunction:
            return "Funktion " + dir.FunctionName(n);
        case ekStatement:
            return "Anweisung " + N(n) + ":" + dir.StatementName(n);
        case ekCondition:
            return "Bedingung " + N(n) + ":" + dir.ConditionName(n);
        case ekProfile:
            return "Profil " + N(n);
        case ekMonitorVar:
            return "Monitorvariable " + N(n);
        case ekGraphicVar:
            return "Grafikvariable " + N(n);
        case ekStorageProcess:
            return "Speicherprozess " + N(n);
        case ekWaitCondition:
            return "Wartebed. Prozess " + N(n);
        case ekProcess:
            return "Prozess " + N(n);
        default:
            break;
    }
    if (kind >= ekFirstControlPanel && kind <= ekLastControlPanel) {
        // Subtracting one less than the first kind makes panels count from 1: ekFirstControlPanel
        // itself gives panel 1, the next kind panel 2.
        const int panel = kind - (ekFirstControlPanel - 1);
        return "Bedienfeld " + N(panel) + " " + dir.ControlPanelElementName(panel, n) + "(E " +
               N(n) + ")";
    }
    if (kind >= ekFirstVisu) {
        const int visu = kind - (ekFirstVisu - 1);
        return "Visualisierung " + N(visu) + " " + dir.VisuElementName(visu, n) + "(E " + N(n) +
               ")";
    }
    return "??";
}

// A variable class arrives in either of two numberings, hence the paired labels. A parameter frame
// is shown with its class less 2: class 5, number 4 gives "PS[3,4]".
std::string OperandName(const TElementDirectory& dir, int c, int n) {
    switch (c) {
        case kRefSysVar:
        case ocSysVar:
            return dir.SysVarName(n);
        case kRefUserVar:
        case ocUserVar:
            return dir.UserVarName(n);
        case kRefIOVar:
        case ocIOVar:
            return dir.IOVarName(n);
        case ocTextVar:
            return dir.TextVarName(n);
        case ocAddInVar:
            return dir.AddInVarName(n);
        case ocStorageProcess:
            return dir.StorageProcessName(n);
        case ocNumConst:
            return "Konstante";
        case ocParam:
            return "Param" + N(n);
        default:
            break;
    }
    // The parameter frames 1..11 of procedure calls.
    if (c >= kRefFirstParamFrame && c <= 13) return "PS[" + N(c - 2) + "," + N(n) + "]";
    // An unknown class still yields a text, the raw class and number between asterisks, so a
    // message can show what was met.
    return "*" + N(c) + " " + N(n) + "*";
}

}  // namespace

std::string GetElementKindText(const TElementDirectory& dir, int kind, int n) {
    return ClipText(KindText(dir, kind, n), 80);
}

std::string GetOperandDisplayName(const TElementDirectory& dir, int operandClass, int n) {
    return ClipText(OperandName(dir, operandClass, n), 20);
}

// Only an access above 1 refuses a system variable; access 1, set by the system, gives false here.
// Classes other than system and user variables are never refused.
bool IsAssignmentRefused(const TElementDirectory& dir, int operandClass, int n) {
    if (operandClass == kRefSysVar || operandClass == ocSysVar) return dir.SysVarAccess(n) > 1;
    if (operandClass == kRefUserVar || operandClass == ocUserVar) return dir.UserVarIsConstant(n);
    return false;
}

// The message is written only on failure, so a text already in it survives a successful check.
bool CheckVariableClass(int operandClass, std::string& message) {
    if (IsVariableClass(operandClass)) return true;
    message = "Variable erwartet";
    return false;
}

bool CheckConstantToken(int t, std::string& message) {
    if (IsConstantToken(t)) return true;
    message = "Konstante erwartet";
    return false;
}

}  // namespace valdoran
