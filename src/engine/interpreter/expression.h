#pragma once
// End kinds of expressions and the comparison of values.
//
// An expression ends at the token its end kind names, and always at ";" and
// at the end of the code. Whatever the end kind, a term also stops at a sign,
// "oder", "und", a comparison and a line end, and in front of "sonst".

#include "engine/language/tokens.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

enum TEndKind : int {
    ekStatementEnd = 1,  // ";" only
    ekParen = 2,         // ")"
    ekComma = 3,         // ","
    ekComparison = 4,    // "=" and 34..39
    ekConnective = 5,    // "oder", "und"
    ekParenOrConnective = 7,
    ekCommaOrConnective = 8,
    ekThen = 32,
    ekDo = 33,
    ekIndexClose = 64,  // "]"
    ekTo = 128,         // the upper bound of a counting loop
};

// Whether token t ends an expression of the end kind.
bool EndsByKind(int t, int endKind);

// Comparison token op (13, 34..39) on a and b, exact; false for another
// token. Values are Extended or, in the programs, doubles.
template <class Value>
bool CompareValues(int op, Value a, Value b, bool& result) {
    switch (op) {
        case tkEqual:
            result = a == b;
            return true;
        case tkLess:
            result = a < b;
            return true;
        case tkGreater:
            result = a > b;
            return true;
        case tkNotEqualBang:
        case tkNotEqual:
            result = a != b;
            return true;
        case tkLessEqual:
            result = a <= b;
            return true;
        case tkGreaterEqual:
            result = a >= b;
            return true;
        default:
            result = false;
            return false;
    }
}

}  // namespace valdoran
