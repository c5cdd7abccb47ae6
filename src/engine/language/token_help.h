#pragma once
// What the language help list, the compiler and the interpreter learn about
// a token beyond its written form: help texts, signatures, argument counts of
// the built-in functions and the parameters of the list statements. Texts
// use the current keyword table (engine/language/keywords.h).

#include <string>

#include "project/code/routine_descriptor.h"

namespace valdoran {

// The help text of a token, passed through the translation hook; empty for
// tokens without help.
std::string GetTokenHelpText(int t);

struct TTokenSignature {
    std::string title;   // "Prozedur waehle", "Funktion sin", "Syntaxelement wenn"
    std::string params;  // "(a,b)", "(x)", " "
};

// Title and parameter text for the language help list; both empty for tokens
// that have none.
TTokenSignature GetTokenSignature(int t);
// The signature of built-in function t (18..33): "Funktion " + name and
// "(x)" or "(x,y)".
TTokenSignature GetFunctionSignature(int t);

// 2 for arcustan, gdiv and modulo, else 1.
int GetFunctionArgCount(int t);

// Count and kinds of the parameters of list statement t (40..42); count 0
// for any other token.
struct TListStatementParams {
    int count = 0;
    TSysParamKind kinds[3] = {};
};
TListStatementParams GetListStatementParams(int t);

}  // namespace valdoran
