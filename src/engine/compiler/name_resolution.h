#pragma once
// Name resolution: a lexeme becomes a keyword token, an element reference
// or a constant. The order, the first kind that matches winning, letter case
// ignored:
//
//   1 keywords of the current keyword table (first equal entry)
//   2 parameters of the procedure or function being compiled (class 76)
//   3 system variables (71)   4 user variables (72)    5 IO variables (73)
//   6 system procedures (74)  7 system functions (75)  8 user procedures (78)
//   9 user functions (79)     10 text variables (63)   11 storage processes (68)
//   12 'text': a text constant (69), an entry of the program's table
//   13 "lib.var": an add-in variable (64), an entry of the program's table
//   14 a number (70): decimal with exponent, or "$" and hexadecimal digits
//
// Within a kind the first element of the name wins. Anything else is an
// unknown identifier. TCompileContext::ResolveLexeme is the resolver; the
// index below makes it one hash lookup per lexeme.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/compiler/compile_context.h"
#include "engine/compiler/compile_project.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/language/keywords.h"

namespace valdoran {

// The operand class of the elements of a name kind.
int OperandClassOfKind(TNameKind kind);

class TResolveIndex {
  public:
    // The element names of a project, each upper-cased.
    void BuildElements(const TCompileProject& project);
    // The keywords of a table; KeywordsMatch tells whether the index holds
    // exactly that table.
    void BuildKeywords(const TKeywordTable& table);
    bool KeywordsMatch(const TKeywordTable& table) const;

    // 0 when the upper-case word is no keyword.
    int Keyword(const std::string& upper) const;
    // The element of an upper-case name; nullptr when none has it.
    const TResolved* Element(const std::string& upper) const;

  private:
    std::unordered_map<std::string, int> keywords_;
    std::unordered_map<std::string, TResolved> elements_;
    TKeywordTable table_{};
    bool haveKeywords_ = false;
};

struct TVariableHit {
    bool found = false;
    int operandClass = 0;
    int number = 0;
};

// A variable named in an outside text (an SMS command): the system, user, IO
// and text variables and the existing add-in variable entries, in this
// order, letter case ignored.
TVariableHit FindVariableByName(const TCompileProject& project, const TCompilerTables& tables,
                                std::string_view name);

}  // namespace valdoran
