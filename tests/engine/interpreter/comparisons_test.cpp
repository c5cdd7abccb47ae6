// A comparison by the comparison its token names and by the relations
// that make it hold gives what the token-by-token run's comparison gives,
// for every token.

#include <gtest/gtest.h>

#include "engine/interpreter/comparisons.h"
#include "engine/interpreter/expression.h"

namespace valdoran {
namespace {

// Holds takes its comparison as a template argument, so a value known only at run time needs one
// case for each; cmpNever and values not listed go to the default.
bool HoldsBy(TComparison c, double a, double b) {
    switch (c) {
        case cmpEqual:
            return Holds<cmpEqual>(a, b);
        case cmpLess:
            return Holds<cmpLess>(a, b);
        case cmpGreater:
            return Holds<cmpGreater>(a, b);
        case cmpNotEqual:
            return Holds<cmpNotEqual>(a, b);
        case cmpLessEqual:
            return Holds<cmpLessEqual>(a, b);
        case cmpGreaterEqual:
            return Holds<cmpGreaterEqual>(a, b);
        default:
            return Holds<cmpNever>(a, b);
    }
}

TEST(Comparisons, HoldAsTheComparisonOfTheirTokenEveryWay) {
    const double values[] = {-2.5, -1, 0, 1, 2.5, 1e30};
    int comparisons = 0;
    for (int token = 0; token < 256; ++token) {
        for (const double a : values) {
            for (const double b : values) {
                bool expected = false;
                // A token that is no comparison makes CompareValues return false, and the && then
                // gives false whatever was left in expected. The call comes first, so the right
                // side reads the value it has just set.
                expected = CompareValues(token, a, b, expected) && expected;
                EXPECT_EQ(HoldsBy(ComparisonOf(token), a, b), expected) << "token " << token << ": " << a << ", " << b;
                EXPECT_EQ(HoldsRelation(RelationsOf(token), a, b), expected)
                    << "token " << token << ": " << a << ", " << b;
            }
        }
        comparisons += ComparisonOf(token) != cmpNever;
    }
    // Seven tokens for six comparisons, since both <> and ! mean not equal.
    EXPECT_EQ(comparisons, 7);  // =, <, >, <> and !, <=, >=
}

}  // namespace
}  // namespace valdoran
