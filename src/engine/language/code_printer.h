#pragma once
// Token code printed back as text: plain text for the trace, and Pascal for
// the code export, with the element names (mode 1) or the project's arrays
// (mode 2) for variables. The printer walks the code line by line with a
// read position and appends pieces to a text of at most 1000 characters.
//
// In every mode "pvar", "avar" and "iovar" become pointer accesses and the
// index of pvar reads [proznr,realtoword(...)]. In the Pascal modes "div_"
// and "mod_" become " div " and " mod ", the "=" of an assignment ":=",
// "Holen"/"Ausgeben" of an IO variable the driver call, and the list
// statements waehle, machbis and case a Pascal case or while block.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/sys_routine_tables.h"
#include "project/code/code_record.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr std::size_t kCodeTextMax = 1000;

enum TPrinterMode : int {
    pmPlain = 0,
    pmPascalNames = 1,
    pmPascalArrays = 2,
};

struct TCodePrintOptions {
    int mode = pmPlain;
    bool pointerAccess = false;  // process variables through "pvar^"
    bool qualified = false;      // IO drivers through their unit: "iokarteptr^[..]"
    bool fixedProcess = false;   // process variables of process 1, not proznr
    // The parameter names of the routine being printed (class 76).
    std::vector<std::string> paramNames;
};

// Stop modes of a line: the export stops after ";", else, then and begin;
// the trace after ";" and else; mode 2 after ";" only.
enum TStopMode : int {
    smExport = 0,
    smTrace = 1,
    smStatement = 2,
};

class CodePrinter {
  public:
    CodePrinter(const ProjectModel& m, const SysRoutineTables& routines,
                TCodePrintOptions options = {});

    // One code line from the position on, appended to text; false when the
    // text filled up (the piece that did not fit is left out). lastToken is
    // the line's last token before a final ";".
    bool PrintCodeLine(int stopMode, const TCodeRec& code, int& position, std::string& text,
                       int& lastToken);
    // One trace line (stop mode 1), at most 255 characters.
    std::string PrintCodeLineText(const TCodeRec& code, int position);
    // Every line from the position, each followed by a line end. A text that
    // would pass 1000 characters is cut after its last whole line, the
    // position put back there, and the message is shown; false then.
    bool PrintCodeAsPascal(const TCodeRec& code, int& position, std::string& text);
    bool PrintWholeCodeAsPascal(const TCodeRec& code, std::string& text);

    // The name of system procedure or function n (class 74 or 75); an add-in
    // routine (above the built-in count) is written as the file name of the
    // project's add-in library of its slot (no folder, no extension), a "."
    // with qualified calls, and its name.
    std::string GetRoutineDisplayName(int operandClass, int n) const;

    // The parameters of a routine call whose "(" has been read, each printed
    // on its own (kinds as in the routine records: a condition, a constant,
    // a value or a variable), without its closing "," or ")"; at most 80
    // characters each. ok false when a parameter does not read as one; the
    // texts printed so far stay.
    void SplitCallParams(int count, const std::vector<int>& kinds, const TCodeRec& code,
                         int& position, std::vector<std::string>& texts, bool& ok);

    // The text of one operand token (class t, number n) at code position k.
    std::string PrintOperand(int t, int n, const TCodeRec& code, int k);

    TCodePrintOptions& Options() { return options_; }

  private:
    struct Line;
    std::string OperandText(Line& line, int token, int n, const TCodeRec& code, int k);
    // The recursive printer: an operand or an expression from the position,
    // up to and with the end token of its kind (a "," or ")" outside
    // parentheses, or the index's "]").
    bool PrintParamOperand(const TCodeRec& code, int& position, std::string& text);
    bool PrintParamExpression(const TCodeRec& code, int& position, std::string& text);
    bool PrintParamList(const TCodeRec& code, int& position, std::string& text);
    std::string IOCallText(int n) const;
    bool Append(std::string& text, const std::string& piece);

    const ProjectModel& m_;
    const SysRoutineTables& routines_;
    TCodePrintOptions options_;
    bool full_ = false;
    int pendingIO_ = 0;  // 1 after Holen, 2 after Ausgeben
    int whileLines_ = 0, whileCount_ = 0;
    int selectLines_ = 0, selectCount_ = 0;
    bool caseOpen_ = false;  // a case statement's labels follow
    int caseDepth_ = 0;      // begin blocks open inside the case
};

// The message of a Pascal text cut at 1000 characters.
inline constexpr const char* kCodeTextFullMessage =
    "zeilenumbr0:Stringlänge auf 1000 Zeichen begrenzt. Resultat eventuell unbrauchbar!";

}  // namespace valdoran
