// A running project allocates nothing once its first cycle has run: the
// statements, the conditions (long names and conditions whose closing ";"
// is implied included) and the process steps run on what is already there.

#include <gtest/gtest.h>

#include "engine/support/counting_allocator.h"
#include "engine/support/cycle_project.h"
#include "engine/language/tokens.h"

namespace valdoran {
namespace {

using testing_cycle::CycleProject;
using testing_support::AllocationCount;

TEST(CycleAllocation, ThousandCyclesAllocateNothingAfterTheFirst) {
    CycleProject p;
    const int x = p.Var("x");
    const int y = p.Var("y", 0.5);
    p.Var("z");
    const int count = p.Statement("x = modulo ( x + 7 , 1000 ) ;");
    const int mix = p.Statement(
        "if ( x > 500 ) then y = y * 0.5 - x / 3 else y = y + 0.25 ; "
        "while ( z < 3 ) do z = z + 1 ; "
        "for z = 1 to 4 do y = y - z div_ 2 + x mod_ 7 ;");
    const int reset = p.Statement("z = 0 ;");
    const int big = p.Condition("x > 500");
    const int odd = p.Condition("modulo ( x , 2 ) = 1");
    // A name longer than fits a short string in place, and a code that ends
    // without its ";".
    bedingung& named = (*p.m.bedingungen).items[odd];
    named.name = "Ungerade oder negativ";
    TCodeRec& code = named.code;
    ASSERT_EQ(code.Token(code.tokenCount), tkSemicolon);
    --code.tokenCount;

    p.Process(1, 4);
    p.Step(1, 1).Do(count).Do(mix).WaitCycles(1);
    p.Step(1, 2).Do(reset).JumpUnless(big, 1);
    p.Step(1, 3).Do(count).JumpUnless(odd, 1);
    p.Step(1, 4).JumpUnless(testing_cycle::kNever, 1);
    p.Process(2, 2);
    p.Step(2, 1).Do(count).WaitCycles(2);
    p.Step(2, 2).Do(mix).JumpUnless(testing_cycle::kNever, 1);
    p.Start();

    ASSERT_TRUE(p.Pass()) << p.stopError.text.str();
    const std::size_t before = AllocationCount();
    for (int c = 2; c <= 1000; ++c) ASSERT_TRUE(p.Pass()) << "cycle " << c << p.stopError.text.str();
    EXPECT_EQ(AllocationCount() - before, 0U);
    EXPECT_NE(p.Value(x), 0);
    EXPECT_NE(p.Value(y), 0.5);
    EXPECT_EQ(p.m.runError.errorNr, 0);
}

}  // namespace
}  // namespace valdoran
