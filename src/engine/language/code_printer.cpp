/*
 * Turns tokenised model code into readable text, with plain names or as Pascal. PrintCodeLine
 * walks the tokens from the caller's position to a stop token, takes operand texts from
 * OperandText and joins the pieces through Append, which refuses text that would reach the size
 * limit. PrintCodeAsPascal repeats this to the end of the code. The loop and case counters are
 * members and carry open blocks from line to line, so lines must be printed in order with the same
 * object. Separately, SplitCallParams and the recursive PrintParam methods cut a call's parameters
 * into single texts.
 */
#include "engine/language/code_printer.h"

#include <algorithm>

#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/scanner.h"
#include "engine/language/keywords.h"
#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// Numbers of the two system procedures that OperandText turns into a direct IO call in Pascal
// modes instead of printing their names.
constexpr int kHolen = 1;
constexpr int kAusgeben = 2;
constexpr int kFirstPvarSysVar = kLastColourSysVar + 1;  // pvar 1 is system variable 43
// With pvar 1 at system variable 43 the range is 43 to 192, so system variable 45 prints with
// index 45 - 42 = 3.
constexpr int kLastPvarSysVar = kLastColourSysVar + 150;

bool IsPvarSysVar(int n) {
    return n >= kFirstPvarSysVar && n <= kLastPvarSysVar;
}

// An export also breaks after "then", "else" and "begin", so one statement may take several
// PrintCodeLine calls; a trace keeps "then" and "begin" inside the line.
bool StopsLine(int stopMode, int t) {
    switch (stopMode) {
        case smExport: return t == tkSemicolon || t == tkElse || t == tkThen || t == tkBegin;
        case smTrace: return t == tkSemicolon || t == tkElse;
        default: return t == tkSemicolon;
    }
}

// First tokens of a line after which an early "=" means assignment and has to read ":=" in Pascal.
bool AssignmentStart(int t) {
    return t == ocTextVar || t == ocAddInVar || t == ocStorageProcess || t == ocSysVar ||
           t == ocUserVar || t == ocIOVar || t == ocParam || t == ocFuncResult ||
           t == ocUserFunc;
}

std::string Num(long long v) {
    return std::to_string(v);
}

}  // namespace

// The state of one printed line.
struct CodePrinter::Line {
    int index = 0;               // tokens printed so far
    int first = 0;               // the line's first token
    bool pvarIndex = false;      // the index of pvar is open
    bool arrayIndex = false;     // avar or iovar printed: "[" reads "("
    bool arrayOpen = false;      // an array index opened with "("
    bool dropParen = false;      // the "(" after Holen or Ausgeben
    int whileState = 0;          // machbis: 1 in the call, 2 after its ","
    int depth = 0;               // parentheses inside the machbis call
};

CodePrinter::CodePrinter(const ProjectModel& m, const SysRoutineTables& routines,
                         TCodePrintOptions options)
    : m_(m), routines_(routines), options_(std::move(options)) {}

// Adds a piece, with a blank where two words would otherwise run together. A piece that would
// bring the text to kCodeTextMax is refused whole and sets full_, which ends the loop in
// PrintCodeLine, so callers there may ignore the result.
bool CodePrinter::Append(std::string& text, const std::string& piece) {
    if (piece.empty()) return true;
    const bool blank = !text.empty() && !IsWholeWordDelimiter(text.back()) &&
                       !IsWholeWordDelimiter(piece.front());
    const std::size_t size = text.size() + (blank ? 1 : 0) + piece.size();
    if (size >= kCodeTextMax) {
        full_ = true;
        return false;
    }
    if (blank) text += ' ';
    text += piece;
    return true;
}

// Routines numbered up to the built-in count print their bare name. Those above it belong to
// add-ins and get the library's file name in front: library "calc" and routine "Sum" give
// "calc.Sum" when qualified, otherwise "calcSum".
std::string CodePrinter::GetRoutineDisplayName(int operandClass, int n) const {
    const bool function = operandClass == ocSysFunc;
    const std::string name = function ? routines_.FunctionName(n) : routines_.ProcedureName(n);
    const int builtin = function ? routines_.BuiltinFunctionCount() : routines_.BuiltinProcedureCount();
    if (n <= builtin) return name;
    const TSysRoutineRec* rec = function ? routines_.Function(n) : routines_.Procedure(n);
    const int slot = rec ? rec->addInLibrary : 0;
    std::string library;
    // Slots count from 1 while the addIns array counts from 0.
    if (slot >= 1 && slot <= static_cast<int>(kMaxProjektAddIns))
        library = GetFileNameBare(m_.param.addIns[static_cast<std::size_t>(slot - 1)].str());
    return library + (options_.qualified ? "." : "") + name;
}

// Flags that OperandText sets in this temporary Line are lost with it, whereas a pending IO call
// is kept in a member and does carry over.
std::string CodePrinter::PrintOperand(int t, int n, const TCodeRec& code, int k) {
    Line inner;
    inner.index = 2;  // inside a line: a text variable by its name
    return OperandText(inner, t, n, code, k);
}

namespace {

// Joins a piece to a parameter text as the line printer joins its pieces.
void JoinPiece(std::string& text, const std::string& piece) {
    if (piece.empty()) return;
    // Unlike Append there is no length limit here; SplitCallParams clips the finished parameter
    // instead.
    if (!text.empty() && !IsWholeWordDelimiter(text.back()) && !IsWholeWordDelimiter(piece.front()))
        text += ' ';
    text += piece;
}

bool EndsParam(int t) {
    return t == tkComma || t == tkCloseParen || t == tkIndexClose;
}

}  // namespace

// Reads one operand with its signs, brackets and arguments, and leaves position on the token after
// it. On false, position and text may already have moved on, so the caller has to give up the
// whole parameter.
bool CodePrinter::PrintParamOperand(const TCodeRec& code, int& position, std::string& text) {
    const int count = std::min<int>(code.tokenCount, kMaxCodeTokens);
    if (position > count) return false;
    const int k = position++;
    const int t = code.Token(static_cast<std::size_t>(k));
    const int n = code.Operand(static_cast<std::size_t>(k));
    // Peeks without consuming, and gives 0 once the code has run out, so that nothing beyond the
    // token count is read.
    const auto next = [&] {
        return position <= count ? code.Token(static_cast<std::size_t>(position)) : 0;
    };
    if (t == tkOpenParen) {
        JoinPiece(text, "(");
        // The inner expression consumes its own end token. It must have been ")", since a "," or
        // "]" here means the brackets do not match.
        return PrintParamExpression(code, position, text) && text.back() == ')';
    }
    if (t == tkMinus) {
        JoinPiece(text, "-");
        return PrintParamOperand(code, position, text);
    }
    // A leading plus is dropped, so "+3" becomes "3", while a minus is kept.
    if (t == tkPlus) return PrintParamOperand(code, position, text);
    if (IsBuiltinFunctionToken(t)) {
        JoinPiece(text, GetTokenDisplayText(t));
        if (next() != tkOpenParen) return false;
        ++position;
        JoinPiece(text, "(");
        return PrintParamList(code, position, text);
    }
    // The index is a full expression of its own, so nested indexes and calls work by recursion,
    // and its closing token is consumed there.
    if (t == tkPVar || t == tkAVar || t == tkIOVar) {
        JoinPiece(text, GetTokenDisplayText(t));
        if (next() != tkIndexOpen) return false;
        ++position;
        JoinPiece(text, GetTokenDisplayText(tkIndexOpen));
        return PrintParamExpression(code, position, text);
    }
    if (t == ocSysFunc || t == ocUserFunc) {
        JoinPiece(text, PrintOperand(t, n, code, k));
        // Stays 0 when the function cannot be found, which is then handled like a function without
        // parameters.
        int params = 0;
        if (t == ocSysFunc) {
            if (const TSysRoutineRec* rec = routines_.Function(n)) params = rec->paramCount;
        } else if (const procfunctyp* f = m_.ufuncs->Find(n)) {
            params = f->head.paramCount;
        }
        // Both tokens are tested before either is skipped, so an opening bracket that is not
        // followed directly by a closing one stays unread.
        if (params == 0) {
            // The optional "()" of a function without parameters.
            if (next() == tkOpenParen && position + 1 <= count &&
                code.Token(static_cast<std::size_t>(position + 1)) == tkCloseParen)
                position += 2;
            return true;
        }
        if (next() != tkOpenParen) return false;
        ++position;
        JoinPiece(text, "(");
        return PrintParamList(code, position, text);
    }
    if (IsVariableClass(t) || t == ocNumConst || t == ocTextConst || t == ocFuncResult) {
        JoinPiece(text, PrintOperand(t, n, code, k));
        return true;
    }
    // Any other token cannot start an operand, and the failure passes up through all the callers.
    return false;
}

// Alternates operand and operator until an end token, which is consumed and printed too. "a+b,"
// leaves the text "a+b," and position behind the comma, so callers learn from the last character
// how the expression ended.
bool CodePrinter::PrintParamExpression(const TCodeRec& code, int& position, std::string& text) {
    const int count = std::min<int>(code.tokenCount, kMaxCodeTokens);
    for (;;) {
        if (!PrintParamOperand(code, position, text)) return false;
        if (position > count) return false;
        const int t = code.Token(static_cast<std::size_t>(position));
        if (!IsArithOperator(t) && !IsBoolConnective(t) && !IsComparisonToken(t) && !EndsParam(t))
            return false;
        ++position;
        JoinPiece(text, GetTokenDisplayText(t));
        if (EndsParam(t)) return true;
    }
}

// Prints the arguments of a nested call up to its ")". For "a,b)" the first pass ends on "," and
// goes on, the second ends on ")" and returns; any other ending is an error.
bool CodePrinter::PrintParamList(const TCodeRec& code, int& position, std::string& text) {
    for (;;) {
        if (!PrintParamExpression(code, position, text)) return false;
        if (text.back() == ')') return true;
        if (text.back() != ',') return false;
    }
}

// Position must stand on the first token of the first parameter, past the call's "(". Each round
// consumes one parameter and its end token. At the first failure ok turns false and the loop
// stops, with the partial text of that parameter as the last entry.
void CodePrinter::SplitCallParams(int count, const std::vector<int>& kinds, const TCodeRec& code,
                                  int& position, std::vector<std::string>& texts, bool& ok) {
    texts.clear();
    ok = true;
    for (int k = 0; k < count && ok; ++k) {
        std::string text;
        const int start = position;
        ok = PrintParamExpression(code, position, text);
        // A constant parameter is one number, with its sign.
        if (ok && static_cast<std::size_t>(k) < kinds.size() && kinds[static_cast<std::size_t>(k)] == pkConstant) {
            int t = code.Token(static_cast<std::size_t>(start));
            const int at = IsSignToken(t) ? start + 1 : start;
            t = code.Token(static_cast<std::size_t>(at));
            // The expression has also consumed its end token. For "-5," starting at token 7 the
            // number is at 8 and the comma at 9, so position must be 10, which is 8 + 2; a longer
            // expression such as "5+1" fails.
            ok = t == ocNumConst && position == at + 2;
        }
        // Without the "," or ")" that ended it.
        if (!text.empty() && (text.back() == ',' || text.back() == ')') &&
            code.Token(static_cast<std::size_t>(position - 1)) != tkIndexClose)
            text.pop_back();
        // Clipping comes after the checks, so a long parameter is shortened but does not fail.
        texts.push_back(ClipText(text, 80));
    }
}

// Builds the text that replaces a Holen or Ausgeben call. Each form is left open on purpose,
// because the ")" of the original call is still printed after it and closes the driver call or the
// "(*sim*" comment.
std::string CodePrinter::IOCallText(int n) const {
    const IOVAR& v = m_.iovars[static_cast<std::size_t>(n)];
    const ModelElementDirectory dir(m_);
    const std::string name = dir.IOVarName(n);
    // Even IO types are inputs, odd ones outputs. A simulated input is assigned from its function,
    // while a simulated output is passed to its procedure.
    const bool input = v.ioType % 2 == 0;
    if (v.simulieren != 0 && v.simFunktion > 0) {
        return input ? name + ":=" + dir.FunctionName(v.simFunktion) + " (*sim*"
                     : dir.ProcedureName(v.simFunktion) + "(" + name + ")" + " (*sim*";
    }
    // Remains empty when the variable's card number is not among the stored cards.
    std::string driver;
    if (v.karte >= 1 && static_cast<std::size_t>(v.karte) <= m_.ioKarten.Count())
        driver = GetFileNameBare(m_.ioKarten[static_cast<std::size_t>(v.karte)].treiber.str());
    std::string text =
        options_.qualified
            ? driver + ".ioproc(iokarteptr^[" + Num(v.karte) + "].iokonfig," +
                  GetIOVarTypeName(v.ioType) + "," + Num(v.kanal) + ","
            : driver + "_io(" + GetIOVarTypeName(v.ioType) + "," + Num(v.kanal) + ",";
    return text + (options_.mode == pmPascalArrays ? "iovar[" + Num(n) + "]" : name);
}

// Gives the text of one operand by its class. It is not free of side effects: Holen and Ausgeben
// set pendingIO_, and the next IO variable or parameter uses it up, so operands must be asked for
// in token order.
std::string CodePrinter::OperandText(Line& line, int t, int n, const TCodeRec& code, int k) {
    const bool pascal = options_.mode != pmPlain;
    const ModelElementDirectory dir(m_);
    switch (t) {
        case ocSysVar:
            if (pascal && IsPvarSysVar(n))
                return std::string("pvar") + (options_.pointerAccess ? "^" : "") +
                       (options_.fixedProcess ? "[1," : "[proznr,") + Num(n - kLastColourSysVar) +
                       "]";
            return dir.SysVarName(n);
        case ocIOVar:
            if (pascal && pendingIO_ != 0) {
                pendingIO_ = 0;
                return IOCallText(n);
            }
            return pascal && options_.mode == pmPascalArrays ? "iovar[" + Num(n) + "]"
                                                             : dir.IOVarName(n);
        case ocTextVar:
            // As the first token of a line the text variable is the target of the statement and
            // needs its array element; further on its name is enough.
            if (pascal && line.index == 1) return "textvararr[" + dir.TextVarName(n) + "].tvvartext";
            return dir.TextVarName(n);
        case ocAddInVar: return "[" + Num(t) + " " + Num(n) + "]";
        case ocStorageProcess: return dir.StorageProcessName(n);
        case ocTextConst: return "'" + CompilerTables().TextConstant(static_cast<std::size_t>(n)) + "'";
        case ocNumConst: return ClipText(RealToStrDefault(code.Constant(n).ToExtended()), 20);
        case ocUserVar:
            return options_.mode == pmPascalArrays ? "avar[" + Num(n) + "]" : dir.UserVarName(n);
        case ocSysProc:
            // Nothing is printed yet, because the call text depends on the operand that follows.
            // The "(" in between is dropped, since the call text brings its own.
            if (pascal && (n == kHolen || n == kAusgeben)) {
                pendingIO_ = n;
                line.dropParen = true;
                return {};
            }
            return GetRoutineDisplayName(t, n);
        case ocSysFunc: return GetRoutineDisplayName(t, n);
        case ocParam: {
            // Only the first eight parameters can have names. With two names given, parameter 2
            // prints its name and parameter 3 prints "par[3]".
            std::string name = n >= 1 && static_cast<std::size_t>(n) <= options_.paramNames.size() &&
                                       n <= 8
                                   ? options_.paramNames[static_cast<std::size_t>(n - 1)]
                                   : "par[" + Num(n) + "]";
            // A parameter does not tell its card or channel here, so the call is written without a
            // driver name, with IO type 1 and channel 0.
            if (pascal && pendingIO_ != 0) {
                pendingIO_ = 0;
                return "_io(" + GetIOVarTypeName(1) + ",0," + name;
            }
            return name;
        }
        case ocUserProc: return dir.ProcedureName(n);
        case ocUserFunc:
        case ocFuncResult: return dir.FunctionName(n);
        default: (void)k; return "[" + Num(t) + " " + Num(n) + "]";
    }
}

// Prints from position through the next stop token and leaves position behind it. lastToken stays
// 0 when only line ends were left. False means the text is full and the line may be incomplete.
bool CodePrinter::PrintCodeLine(int stopMode, const TCodeRec& code, int& position,
                                std::string& text, int& lastToken) {
    const bool pascal = options_.mode != pmPlain;
    // Tokens count from 1, and the limit keeps a token count that is too large from reading past
    // the array.
    const int count = std::min<int>(code.tokenCount, kMaxCodeTokens);
    full_ = false;
    lastToken = 0;
    while (position <= count && code.Token(static_cast<std::size_t>(position)) == tkLineEnd)
        ++position;
    if (position > count) return true;
    // The block is closed before the first line that no longer belongs to it. With 2 lines, the
    // next two calls raise the count to 1 and 2, and the third reaches 3 > 2 and writes "end;"
    // first.
    if (pascal && whileLines_ > 0 && ++whileCount_ > whileLines_) {
        Append(text, "\r\nend; (*whileschleife pruefen!!*)\r\n");
        whileLines_ = whileCount_ = 0;
    }
    if (pascal && selectLines_ > 0) {
        // Each counted line becomes one branch of the case, labelled 1, 2, 3 and so on; the line
        // after the last branch closes it.
        if (++selectCount_ > selectLines_) {
            Append(text, "\r\nend;\r\n");
            selectLines_ = selectCount_ = 0;
        } else {
            Append(text, Num(selectCount_) + ":");
        }
    }

    Line line;
    int previous = 0;
    while (position <= count && !full_) {
        const int k = position;
        const int t = code.Token(static_cast<std::size_t>(k));
        const int n = code.Operand(static_cast<std::size_t>(k));
        ++position;
        if (t == tkLineEnd) continue;
        // Line ends are not counted, so the index tells the real place of a token in its
        // statement.
        ++line.index;
        if (line.index == 1) line.first = t;
        const int next = position <= count ? code.Token(static_cast<std::size_t>(position)) : 0;

        // waehle (selector, lines): a Pascal case over the following lines.
        if (pascal && line.index == 1 && t == tkWaehle) {
            std::string selector;
            int depth = 0;
            ++position;  // "("
            while (position <= count) {
                const int s = code.Token(static_cast<std::size_t>(position));
                // Only a comma outside inner brackets ends the selector. In "waehle(f(a,b),3)" the
                // first comma lies at depth 1 and stays part of it.
                if (s == tkComma && depth == 0) break;
                if (s == tkOpenParen) ++depth;
                if (s == tkCloseParen) --depth;
                Line inner;
                inner.index = 2;
                std::string piece =
                    IsKeywordToken(s) ? GetTokenDisplayText(s)
                                      : OperandText(inner, s, code.Operand(static_cast<std::size_t>(position)),
                                                    code, position);
                if (!selector.empty() && !IsScannerDelimiter(selector.back()) &&
                    !piece.empty() && !IsScannerDelimiter(piece.front()))
                    selector += ' ';
                selector += piece;
                ++position;
            }
            ++position;  // ","
            if (position <= count && code.Token(static_cast<std::size_t>(position)) == ocNumConst)
                selectLines_ = static_cast<int>(
                    code.Constant(code.Operand(static_cast<std::size_t>(position))).ToExtended());
            // The count restarts with the new block. The rest of the call is skipped up to its
            // semicolon, as the case header has already taken all it needs.
            selectCount_ = 0;
            while (position <= count && code.Token(static_cast<std::size_t>(position)) != tkSemicolon)
                ++position;
            ++position;
            Append(text, "case realtoword(" + selector + ") of\r\n");
            lastToken = t;
            return !full_;
        }
        // case selector: a Pascal case whose labels start the following lines.
        if (pascal && line.index == 1 && t == tkCase && position <= count) {
            // Exactly one token is taken as the selector. What follows is left for the next call,
            // where a number in first place counts as a label.
            const int sk = position++;
            const std::string selector = PrintOperand(code.Token(static_cast<std::size_t>(sk)),
                                                      code.Operand(static_cast<std::size_t>(sk)), code, sk);
            Append(text, "case realtoword(" + selector + ") of\r\n");
            caseOpen_ = true;
            caseDepth_ = 0;
            lastToken = t;
            return !full_;
        }
        if (pascal && caseOpen_ && line.index == 1 && t == ocNumConst) {
            Append(text, PrintOperand(t, n, code, k) + ":");
            --line.index;  // the statement after the label starts the line
            previous = t;
            continue;
        }
        // Counts the blocks opened inside the case, so that their "end" is not taken for the end
        // of the case itself. Only an "end" at depth 0 closes it.
        if (pascal && caseOpen_ && t == tkBegin) ++caseDepth_;
        if (pascal && caseOpen_ && t == tkEnd) {
            if (caseDepth_ > 0)
                --caseDepth_;
            else
                caseOpen_ = false;
        }
        // machbis ((condition), lines): a while block over the following lines.
        if (pascal && line.index == 1 && t == tkMachBis) {
            // "machbis((a<b),2);" becomes "while ((a<b) ) do begin ": the first "(" brings depth
            // to 1, the comma at depth 1 separates the line count, and the ")" back at depth 0
            // opens the block.
            line.whileState = 1;
            Append(text, "while ");
            previous = t;
            continue;
        }
        if (line.whileState > 0) {
            if (t == tkOpenParen) ++line.depth;
            if (t == tkCloseParen) --line.depth;
            if (t == tkComma && line.depth == 1) {
                Append(text, " ");
                line.whileState = 2;
                continue;
            }
            // The line count goes into whileLines_ and is not printed. Numbers in the condition
            // come before the comma, in state 1, and print normally.
            if (line.whileState == 2 && t == ocNumConst) {
                whileLines_ = static_cast<int>(code.Constant(n).ToExtended());
                whileCount_ = 0;
                continue;
            }
            if (t == tkCloseParen && line.depth == 0) {
                Append(text, ") do begin ");
                continue;
            }
            if (t == tkSemicolon && line.depth == 0) {
                Append(text, " ");
                // The skipped tokens never became previous, so this is the last token printed from
                // the condition.
                lastToken = previous;
                return !full_;
            }
        }

        std::string piece;
        if (IsKeywordToken(t)) {
            switch (t) {
                case tkPVar:
                    piece = "pvar^";
                    line.pvarIndex = true;
                    break;
                case tkAVar:
                case tkIOVar:
                    piece = GetTokenName(t) + "^";
                    line.arrayIndex = true;
                    break;
                case tkIndexOpen:
                    // The array flag is tested first, so an avar index inside a pvar index opens
                    // and closes on its own: "pvar[avar[2]]" gives
                    // "pvar^[proznr,realtoword(avar^(2)^)]".
                    if (line.arrayIndex) {
                        piece = "(";
                        line.arrayOpen = true;
                    } else if (line.pvarIndex) {
                        // The process number goes in as first index and the second is converted to
                        // a word, so "pvar[3]" reads "pvar^[proznr,realtoword(3)]".
                        piece = "[proznr,realtoword(";
                    } else {
                        piece = "[";
                    }
                    break;
                case tkIndexClose:
                    if (line.arrayOpen) {
                        piece = ")^";
                        line.arrayOpen = line.arrayIndex = false;
                    } else if (line.pvarIndex) {
                        // The ":" of ":=" only where the index is assigned.
                        const bool assigned = line.first == tkPVar && next == tkEqual;
                        piece = assigned ? ")]:" : ")]";
                        line.pvarIndex = false;
                    } else {
                        piece = "]";
                    }
                    break;
                case tkDiv: piece = pascal ? " div " : GetTokenDisplayText(t); break;
                case tkMod: piece = pascal ? " mod " : GetTokenDisplayText(t); break;
                case tkEqual:
                    // In "a = b = c" the first "=" is token 2 and becomes ":=", the second is
                    // token 4 and stays a comparison. An assigned pvar gets its colon from the
                    // closing index instead.
                    piece = pascal && line.index <= 3 && AssignmentStart(line.first) ? ":=" : "=";
                    break;
                case tkOpenParen:
                    // The piece stays empty and Append adds nothing. The flag is cleared at once,
                    // so later brackets in the line print as usual.
                    if (line.dropParen) {
                        line.dropParen = false;
                        break;
                    }
                    piece = "(";
                    break;
                case tkBegin:
                    piece = GetTokenDisplayText(t) + (stopMode == smTrace ? " " : "");
                    break;
                default: piece = GetTokenDisplayText(t); break;
            }
        } else {
            piece = OperandText(line, t, n, code, k);
        }
        Append(text, piece);
        if (StopsLine(stopMode, t)) {
            // For a semicolon the caller gets the token before it, as the semicolon itself says
            // nothing about the statement; other stop tokens are reported themselves.
            lastToken = t == tkSemicolon ? previous : t;
            // The part after "then" comes with another call and would count as a second line of
            // the while block, so this one is taken back.
            if (pascal && t == tkThen && whileLines_ > 0) --whileCount_;
            return !full_;
        }
        previous = t;
    }
    // The code ended without a stop token, so the last printed token is reported.
    lastToken = previous;
    return !full_;
}

// Works on its own copy of position, so the caller's place in the code does not move. Text that is
// too long is cut, not reported.
std::string CodePrinter::PrintCodeLineText(const TCodeRec& code, int position) {
    std::string text;
    int last = 0;
    PrintCodeLine(smTrace, code, position, text, last);
    return ClipText(text, 255);
}

// Prints line by line until the tokens run out, with a line break between lines but none after the
// last.
bool CodePrinter::PrintCodeAsPascal(const TCodeRec& code, int& position, std::string& text) {
    const int count = std::min<int>(code.tokenCount, kMaxCodeTokens);
    while (position <= count) {
        const std::size_t lineStart = text.size();
        const int positionBefore = position;
        int last = 0;
        if (!PrintCodeLine(smExport, code, position, text, last) ||
            (position <= count && !Append(text, "\r\n"))) {
            // Takes back the partial line, so the text ends with a whole line and position stands
            // on the first line that did not fit.
            text.resize(lineStart);
            position = positionBefore;
            ShowMeldung(Cp1252(kCodeTextFullMessage));
            return false;
        }
    }
    // Lists still open at the end of the code are closed there.
    if (whileLines_ > 0) Append(text, "\r\nend;");
    // The while block is closed before the case, each with its own "end;".
    if (selectLines_ > 0) Append(text, "\r\nend;");
    // Without this reset, counters left from this code would put labels or an "end;" into the next
    // one printed with the same object.
    whileLines_ = whileCount_ = selectLines_ = selectCount_ = 0;
    caseOpen_ = false;
    caseDepth_ = 0;
    // Also reports a closing "end;" that no longer fitted.
    return !full_;
}

bool CodePrinter::PrintWholeCodeAsPascal(const TCodeRec& code, std::string& text) {
    // Tokens count from 1, so this is the start of the code.
    int position = 1;
    const bool ok = PrintCodeAsPascal(code, position, text);
    if (!ok) ShowMeldung(Cp1252(kCodeTextFullMessage));
    return ok;
}

}  // namespace valdoran
