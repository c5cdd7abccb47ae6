#pragma once
// Texts that name elements and operands in checks, lists and run-time
// messages, and the checks on operand classes that the compiler shares.
//
// The names themselves come from the project (and, for visualisation and
// control-panel elements, from the visualisation subsystem) through
// TElementDirectory; the base class answers as an empty project would.

#include <string>

namespace valdoran {

class TElementDirectory {
  public:
    virtual ~TElementDirectory() = default;

    virtual std::string SysVarName(int /*n*/) const { return {}; }
    virtual std::string UserVarName(int /*n*/) const { return {}; }
    virtual std::string IOVarName(int /*n*/) const { return {}; }
    virtual std::string TextVarName(int /*n*/) const { return {}; }
    virtual std::string AddInVarName(int /*n*/) const { return {}; }
    virtual std::string StorageProcessName(int /*n*/) const { return {}; }
    virtual std::string ProcedureName(int /*n*/) const { return {}; }
    virtual std::string FunctionName(int /*n*/) const { return {}; }
    virtual std::string StatementName(int /*n*/) const { return {}; }
    virtual std::string ConditionName(int /*n*/) const { return {}; }
    // Element n of control panel (1..10) or visualisation (1 and up).
    virtual std::string ControlPanelElementName(int /*panel*/, int /*n*/) const { return {}; }
    virtual std::string VisuElementName(int /*visu*/, int /*n*/) const { return {}; }

    // The access byte of a system variable: 0 the user may write it, 1 set by
    // the system only, 2 constant.
    virtual int SysVarAccess(int /*n*/) const { return 0; }
    // The constant flag of a user variable ("ist Konstante").
    virtual bool UserVarIsConstant(int /*n*/) const { return false; }
};

// The text of element n of an element kind (TElementKindName), at most 80
// characters, "??" for an unknown kind.
std::string GetElementKindText(const TElementDirectory& dir, int kind, int n);

// A short name (at most 20 characters) of an operand of a class, in either
// numbering (0/71, 1/72, 2/73), for messages.
std::string GetOperandDisplayName(const TElementDirectory& dir, int operandClass, int n);

// True for a system variable that is a constant (access above 1) and for a
// user variable whose constant flag is set; either numbering.
bool IsAssignmentRefused(const TElementDirectory& dir, int operandClass, int n);

// IsVariableClass / IsConstantToken that, when false, put "Variable
// erwartet" / "Konstante erwartet" into the message.
bool CheckVariableClass(int operandClass, std::string& message);
bool CheckConstantToken(int t, std::string& message);

}  // namespace valdoran
