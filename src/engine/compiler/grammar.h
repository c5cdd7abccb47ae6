#pragma once
// The grammar of statements, expressions and conditions: a recursive descent
// over the token reader that appends every token it reads, so the code is
// the source's own token sequence. It builds no tree; the interpreter parses
// the code again with the same grammar.
//
// Exceptions to "every token read is appended": a comment is dropped whole;
// an else that ends a statement is appended by the if statement owning it;
// a routine without parameters loses the token read after its name when
// that is not "("; an assignment to the function being compiled is recoded
// as class 88; the German "bis" that bounds a counting loop is stored as
// the to keyword (52), so that the code reads alike in every language.

#include <string_view>

#include "engine/compiler/compile_context.h"

namespace valdoran {

// Which token ends an expression.
enum TExprEnd : int {
    eeParen = 1,       // ")"
    eeComma = 2,       // ","
    eeSemicolon = 3,   // ";"
    eeComparison = 4,  // "=" or 34..39
    eeParenOrComparison = 5,
    eeCommaOrComparison = 6,
    eeSemicolonOrComparison = 7,
    eeThen = 32,
    eeDo = 33,
    eeIndexClose = 64,  // "]"
    eeTo = 128,
};

class TParser {
  public:
    explicit TParser(TCompileContext& context) : c_(context) {}

    bool Statement();
    // Operands joined by + - * / (and the integer operators), ended by the
    // token of the end kind or an else, which is put back.
    bool Expression(int endKind);
    // Relations in parentheses joined by or and and, ended by the end token.
    bool Condition(int endKind);
    // expression, comparison, expression ended by the end kind (condition
    // texts and condition arguments).
    bool Relation(int endKind);

  private:
    TCompileContext& c_;

    bool Read(TResolved& t) { return c_.ReadTokenChecked(false, t); }
    // Reads the next token; false with the error text when it is not the
    // wanted one.
    bool Expect(int wanted, std::string_view error);
    // "(" must follow: else " ( erwartet: " + why + ", gefunden: " + the
    // text read in its place.
    bool ExpectOpenParen(std::string_view why);
    bool Assignment();
    bool Operand();
    bool Index();
    bool IfStatement();
    bool CaseStatement();
    bool RepeatStatement();
    bool ForStatement();
    bool Comment();
    bool Block();
    bool ProcedureCall(const TResolved& s);
    bool RoutineCall(int kind, int number);
    bool ListStatementCall(int token);
    bool ParamList(TRoutineCall call, int count, const int* kinds);
    bool VariableParam();
    bool SeparatorCheck(bool last, int count);
    bool ParenRelation();
    bool CountCheck(const TResolved& t);
};

}  // namespace valdoran
