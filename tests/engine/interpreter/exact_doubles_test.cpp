// A comparison by its relations holds exactly where the comparison of the
// token-by-token run holds, for every token.

#include <gtest/gtest.h>

#include "engine/interpreter/exact_doubles.h"
#include "engine/interpreter/expression.h"

namespace valdoran {
namespace {

TEST(ExactDoubles, ComparisonsByTheirRelationsHoldAsByTheirTokens) {
    const double values[] = {-2.5, -1, 0, 1, 2.5, 1e30};
    int comparisons = 0;
    for (int token = 0; token < 256; ++token) {
        for (const double a : values) {
            for (const double b : values) {
                bool expected = false;
                const bool isComparison = CompareValues(token, a, b, expected);
                EXPECT_EQ(HoldsRelation(RelationsOf(token), a, b), isComparison && expected)
                    << "token " << token << ": " << a << ", " << b;
            }
        }
        comparisons += RelationsOf(token) != 0;
    }
    EXPECT_EQ(comparisons, 7);  // =, <, >, <> and !, <=, >=
}

}  // namespace
}  // namespace valdoran
