#pragma once
// Token numbers and operand classes of the token code (project/code/code_record.h).
//
// A token byte is either a token number 1..62 (TTokenKind: operators,
// punctuation, keywords, built-in functions) or an operand class 63 and up
// (TOperandClass). Compiled code is stored in project files: every number
// here is a file format and never changes.

#include <cstdint>

namespace valdoran {

// Token numbers. The written form of each comes from the keyword table of
// the current keyword language (engine/language/keywords.h).
enum TTokenKind : std::uint8_t {
    tkPlus = 1,
    tkMinus = 2,
    tkTimes = 3,
    tkDivide = 4,
    tkMod = 5,  // recognised, not accepted in expressions
    tkDiv = 6,  // recognised, not accepted in expressions
    tkNot = 7,  // recognised, not accepted by the parser
    tkOr = 8,
    tkAnd = 9,
    tkXor = 10,    // recognised, not accepted as a connective
    tkShl = 11,    // recognised only
    tkShr = 12,    // recognised only
    tkEqual = 13,  // assignment and equality
    tkComma = 14,
    tkOpenParen = 15,
    tkCloseParen = 16,
    tkSemicolon = 17,
    tkAbs = 18,  // built-in functions 18..33
    tkArcSin = 19,
    tkCos = 20,
    tkExp = 21,
    tkFrac = 22,
    tkInt = 23,
    tkLn = 24,
    tkTan = 25,
    tkRound = 26,
    tkSin = 27,
    tkZufall = 28,
    tkArcusTan = 29,
    tkSqr = 30,
    tkSqrt = 31,
    tkGDiv = 32,
    tkModulo = 33,
    tkLess = 34,
    tkGreater = 35,
    tkNotEqualBang = 36,  // "!", printed as "<>"
    tkLessEqual = 37,
    tkGreaterEqual = 38,
    tkNotEqual = 39,
    tkWaehle = 40,  // list statements 40..42
    tkMachBis = 41,
    tkWennSonst = 42,
    tkIf = 43,
    tkElse = 44,
    tkThen = 45,
    tkCase = 46,
    tkWhile = 47,
    tkDo = 48,
    tkRepeat = 49,
    tkUntil = 50,
    tkFor = 51,
    tkTo = 52,
    tkCommentOpen = 53,
    tkCommentClose = 54,
    tkBegin = 55,
    tkEnd = 56,
    tkLineEnd = 57,  // carriage return: ends an empty statement like ";"
    tkIndexOpen = 58,
    tkIndexClose = 59,
    tkPVar = 60,   // pvar[n]
    tkAVar = 61,   // avar[n]
    tkIOVar = 62,  // iovar[n]
};

inline constexpr int kFirstToken = 1;
inline constexpr int kLastToken = 62;

// Operand classes of compiled code (the token byte of an operand).
enum TOperandClass : std::uint8_t {
    ocTextVar = 63,         // text variable number
    ocAddInVar = 64,        // index in the add-in variable table
    ocStorageProcess = 68,  // storage process number
    ocTextConst = 69,       // index in the text constant table
    ocNumConst = 70,        // constant index in the code record
    ocSysVar = 71,          // system variable number
    ocUserVar = 72,         // variable number
    ocIOVar = 73,           // IO variable number
    ocSysProc = 74,         // routine number (built-in or add-in)
    ocSysFunc = 75,         // routine number (built-in or add-in)
    ocParam = 76,           // parameter 1..8 of the routine being compiled
    ocUserProc = 78,        // procedure number
    ocUserFunc = 79,        // function number
    ocFuncResult = 88,      // result of the function being compiled
};

// The older class numbers of operand references outside token code; the
// services that say so accept both numberings.
inline constexpr int kRefSysVar = 0;
inline constexpr int kRefUserVar = 1;
inline constexpr int kRefIOVar = 2;
inline constexpr int kRefFirstParamFrame = 3;  // 3..32: parameter frames of calls
inline constexpr int kRefLastParamFrame = 32;

// Element kinds of the checker, the lists and the usage analysis.
enum TElementKindName : int {
    ekIOVar = 2,
    ekTextVar = 63,
    ekProcedure = 78,
    ekFunction = 79,
    ekStatement = 80,
    ekCondition = 81,
    ekProfile = 82,
    ekMonitorVar = 83,
    ekGraphicVar = 84,
    ekStorageProcess = 85,
    ekWaitCondition = 87,
    ekProcess = 89,
    ekFirstControlPanel = 91,  // 91..100: control panel 1..10
    ekLastControlPanel = 100,
    ekFirstVisu = 101,  // 101 and above: visualisation n - 100
};

// Predicates on token and class numbers.
constexpr bool IsKeywordToken(int t) {
    return t >= kFirstToken && t <= kLastToken;
}
constexpr bool IsVariableClass(int c) {
    return c == ocTextVar || c == ocAddInVar || c == ocStorageProcess || c == ocSysVar ||
           c == ocUserVar || c == ocIOVar || c == ocParam;
}
constexpr bool IsConstantToken(int t) {
    return t == ocNumConst;
}
constexpr bool IsBoolConnective(int t) {
    return t == tkOr || t == tkAnd;
}
constexpr bool IsComparisonToken(int t) {
    return t == tkEqual || (t >= tkLess && t <= tkNotEqual);
}
constexpr bool IsArithOperator(int t) {
    return t >= tkPlus && t <= tkDivide;
}
constexpr bool IsMulDivToken(int t) {
    return t == tkTimes || t == tkDivide;
}
constexpr bool IsSignToken(int t) {
    return t == tkPlus || t == tkMinus;
}
constexpr bool IsBuiltinFunctionToken(int t) {
    return t >= tkAbs && t <= tkModulo;
}
constexpr bool IsExpressionToken(int t) {
    return t >= 0 && t <= tkNotEqual;
}
constexpr bool IsListStatementToken(int t) {
    return t >= tkWaehle && t <= tkWennSonst;
}
constexpr bool IsCallableToken(int t) {
    return IsBuiltinFunctionToken(t) || IsListStatementToken(t) || t == ocSysProc ||
           t == ocSysFunc || t == ocUserProc || t == ocUserFunc;
}
constexpr bool IsFunctionToken(int t) {
    return IsBuiltinFunctionToken(t) || t == ocSysFunc || t == ocUserFunc;
}
constexpr bool IsStatementEndToken(int t) {
    return t == tkSemicolon || t == tkElse;
}
constexpr bool IsLineEndToken(int t) {
    return t == tkSemicolon || t == tkLineEnd;
}
constexpr bool IsCodeLineEnd(int t) {
    return t == tkSemicolon || t == tkBegin || t == tkEnd || t == tkLineEnd;
}

}  // namespace valdoran
