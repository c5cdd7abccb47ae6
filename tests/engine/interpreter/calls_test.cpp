/*
 * Runs short statement texts that call user routines (P, F) and built-in ones (J, K), and checks
 * how arguments travel, what comes back and what a failure leaves. A user routine is defined from
 * its body text and parameter kinds; a built-in one gets its kinds from the routine tables and its
 * work from a lambda, registered with the dispatcher or set as a hook. These must be in place
 * before the run. The model's variables carry values in and out, and the stack level has to end at
 * 0.
 */
#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "engine/interpreter/interp_fixture.h"

namespace valdoran::testing_interp {
namespace {

constexpr int kProc = 10;  // a built-in procedure index given a test descriptor
constexpr int kFunc = 5;   // a built-in function index given a test descriptor

class CallTest : public InterpreterTest {
  protected:
    void DescribeProc(int n, std::vector<TSysParamKind> kinds) {
        TSysRoutineRec& rec = *routines.tables.Procedure(n);
        rec.paramCount = static_cast<std::uint8_t>(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k) rec.paramKinds[k] = kinds[k];
    }
    void DescribeFunc(int n, std::vector<TSysParamKind> kinds) {
        TSysRoutineRec& rec = *routines.tables.Function(n);
        rec.paramCount = static_cast<std::uint8_t>(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k) rec.paramKinds[k] = kinds[k];
    }
    std::string ProcName() const { return routines.tables.ProcedureName(kProc); }
};

TEST_F(CallTest, UserProcedurePassesValuesAsCopiesAndVariablesInPlace) {
    DefineRoutine(false, 1, "p1 = p1 + 1 ; p2 = p2 + 10 ; p3 = p3 + 100 ;",
                  {pkValue, pkVar, pkRef});
    SetV(1, 1);
    SetV(2, 2);
    SetV(3, 3);
    // First call: v1 gives a copy of 1, v2 becomes 12 and v3 103. The second passes the copy 2,
    // then v2 again by its index as avar [ 2 ], giving 22, and v3 ends at 203.
    ASSERT_TRUE(Run("P1 ( v1 , v2 , v3 ) ; P1 ( v1 * 2 , avar [ 2 ] , v3 ) ;").ok);
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(V(2), 22);
    EXPECT_EQ(V(3), 203);
    EXPECT_EQ(m.uprocs->Find(1)->head.callCount, 2);
    EXPECT_EQ(in.StackLevel(), 0);
}

TEST_F(CallTest, VarParameterOfACallerIsPassedOn) {
    DefineRoutine(false, 1, "p1 = p1 * 3 ;", {pkVar});
    DefineRoutine(false, 2, "P1 ( p1 ) ;", {pkVar});
    DefineRoutine(false, 3, "P1 ( p1 ) ; v2 = p1 ;", {pkValue});
    SetV(1, 2);
    // P2 hands its p1 on to P1, so v1 goes from 2 to 6. P3 starts from a copy of that 6, and P1
    // triples the copy while v1 stays.
    ASSERT_TRUE(Run("P2 ( v1 ) ; P3 ( v1 ) ;").ok);
    EXPECT_EQ(V(1), 6);   // through two levels to the caller's variable
    EXPECT_EQ(V(2), 18);  // the value copy of P3 changed by P1
}

TEST_F(CallTest, UserFunctionGivesItsResult) {
    DefineRoutine(true, 1, "R = p1 * 2 ;", {pkValue});
    DefineRoutine(true, 2, "R = F1 ( p1 + 1 ) + F1 ( 1 ) ;", {pkValue});
    // F2 ( 3 ) adds F1 ( 4 ) = 8 and F1 ( 1 ) = 2, so the first result has to survive the second
    // call.
    ASSERT_TRUE(Run("v1 = F1 ( 4 ) + 1 ; v2 = F2 ( 3 ) ;").ok);
    EXPECT_EQ(V(1), 9);
    EXPECT_EQ(V(2), 10);
    TSysParamBlock block;
    InitParamBlock(1, block);
    block.count = 1;
    block.values[0] = 21;
    TReal6 result;
    ASSERT_TRUE(in.CallUserFunctionPrepared(1, block, result));
    EXPECT_EQ(result.ToExtended(), 42);
    EXPECT_EQ(in.StackLevel(), 0);
}

TEST_F(CallTest, ThirtyLevelsWorkAndTheThirtyFirstOverflows) {
    // Each call adds 1 to v1 and calls itself with p1 - 1 until p1 is 1, so P1 ( n ) nests n
    // levels deep.
    DefineRoutine(false, 1, "v1 = v1 + 1 ; if ( p1 > 1 ) then P1 ( p1 - 1 ) ;", {pkValue});
    ASSERT_TRUE(Run("P1 ( 30 ) ;").ok);
    EXPECT_EQ(V(1), 30);
    EXPECT_EQ(in.counters.maxStackpointer, 30);
    EXPECT_EQ(m.runError.errorNr, 0);
    EXPECT_FALSE(Run("P1 ( 31 ) ;").ok);
    EXPECT_EQ(m.runError.errorNr, kErrStack);
    EXPECT_EQ(m.runError.text.str(), "Stacküberlauf"_cp);
    EXPECT_TRUE(HasLine("Exec Proc"));
}

TEST_F(CallTest, ProcedureWithoutParametersWithOrWithoutBrackets) {
    DefineRoutine(false, 2, "v3 = v3 + 1 ;");
    // Three calls: the first P2 has neither brackets nor a semicolon before the next one.
    ASSERT_TRUE(Run("P2 P2 ( ) ; P2 ;").ok);
    EXPECT_EQ(V(3), 3);
    EXPECT_FALSE(Run("P2 ( 5 ) ;").ok);
    EXPECT_FALSE(Run("P9 ;").ok);  // beyond the procedures
}

TEST_F(CallTest, SystemProcedureWritesVarArgumentsBackAfterItReturns) {
    DescribeProc(kProc, {pkValue, pkVar, pkRef});
    SetV(2, 5);
    SetV(3, 7);
    routines.dispatcher.RegisterProcedure(kProc, [this](TSysParamBlock& b, bool&) {
        EXPECT_EQ(in.StackLevel(), 1);
        EXPECT_EQ(b.values[0].ToExtended(), 3);
        EXPECT_EQ(b.classes[1], 1);  // the caller's user variable 2, older numbering
        EXPECT_EQ(b.numbers[1], 2);
        EXPECT_EQ(V(2), 5);  // not yet written
        b.values[1] = 99;
        b.values[2] = 98;  // a ref is not written back
    });
    ASSERT_TRUE(Run("J10 ( 1 + 2 , v2 , v3 ) ; v1 = 1 ;").ok);
    EXPECT_EQ(V(2), 99);
    EXPECT_EQ(V(3), 7);
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(routines.tables.Procedure(kProc)->callCount, 1);
    EXPECT_EQ(in.StackLevel(), 0);
}

TEST_F(CallTest, SystemProcedureWithoutParametersTakesNoLevel) {
    DescribeProc(kProc, {});
    // Starts at -1, which no level has, so the 0 below proves that the procedure ran.
    int level = -1;
    routines.dispatcher.RegisterProcedure(kProc,
                                          [&](TSysParamBlock&, bool&) { level = in.StackLevel(); });
    ASSERT_TRUE(Run("J10 ; J10 ( ) ;").ok);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(in.counters.maxStackpointer, 0);
}

TEST_F(CallTest, FailingSystemProcedureStopsOrGoesOnWhenIgnored) {
    DescribeProc(kProc, {pkValue});
    routines.dispatcher.RegisterProcedure(kProc, [](TSysParamBlock&, bool& ok) { ok = false; });
    // The failure ends the run before v1 = 1, so v1 keeps its 0, and the level taken for the
    // argument is still given back.
    EXPECT_FALSE(Run("J10 ( 4 ) ; v1 = 1 ;").ok);
    EXPECT_EQ(V(1), 0);
    EXPECT_TRUE(HasLine("Parameterfehler: " + ProcName() + "(4)"));
    EXPECT_TRUE(HasLine("Abbruch bei " + ProcName() + ":Parameterfehler"));
    EXPECT_TRUE(HasLine("Exec SysProc"));
    EXPECT_EQ(in.StackLevel(), 0);
    m.param.sysProcFehlerIgnorieren = 1;
    ASSERT_TRUE(Run("J10 ( 4 ) ; v1 = 1 ;").ok);
    EXPECT_EQ(V(1), 1);
}

TEST_F(CallTest, RoutineThatReportedItsOwnErrorGetsNoParameterLine) {
    DescribeProc(kProc, {pkValue});
    routines.dispatcher.RegisterProcedure(kProc, [this](TSysParamBlock&, bool& ok) {
        // Reporting here marks the error as already told, which keeps the general line out of the
        // protocol. The mark has to be gone after the run, or it would still stand at a later
        // failure.
        routines.dispatcher.ProtocolParamError(false, kProc, "eigen");
        ok = false;
    });
    EXPECT_FALSE(Run("J10 ( 4 ) ;").ok);
    EXPECT_TRUE(HasLine("PFehler:"));
    EXPECT_FALSE(HasLine("Parameterfehler: "));
    EXPECT_FALSE(routines.dispatcher.RoutineErrorReported());
}

TEST_F(CallTest, SystemFunctionValueAndWriteBack) {
    DescribeFunc(kFunc, {pkValue, pkVar});
    // The return value enters the expression, 3 * 2 + 1 = 7, while the changed block entry goes
    // back to v2 as 3 + 1 = 4.
    routines.dispatcher.RegisterFunction(kFunc, [](TSysParamBlock& b, bool&) -> Extended {
        b.values[1] = b.values[0].ToExtended() + 1;
        return b.values[0].ToExtended() * 2;
    });
    ASSERT_TRUE(Run("v1 = K5 ( 3 , v2 ) + 1 ;").ok);
    EXPECT_EQ(V(1), 7);
    EXPECT_EQ(V(2), 4);
    EXPECT_EQ(routines.tables.Function(kFunc)->callCount, 1);
    // Registering again replaces the function above. Its result does not fit, so the assignment is
    // not carried out and v1 keeps 7.
    routines.dispatcher.RegisterFunction(kFunc,
                                         [](TSysParamBlock&, bool&) -> Extended { return 1e300L; });
    EXPECT_FALSE(Run("v1 = K5 ( 3 , v2 ) ;").ok);  // beyond the 6-byte range
    EXPECT_EQ(V(1), 7);
}

TEST_F(CallTest, InterpreterProceduresGoThroughTheirHook) {
    DescribeProc(38, {pkValue});
    EXPECT_FALSE(Run("J38 ( 2 ) ;").ok);  // nobody carries it out
    int seen = 0;
    in.hooks.interpreterProc = [&](int n, TSysParamBlock& b, bool&) {
        seen = n * 100 + static_cast<int>(b.values[0].ToExtended());
    };
    ASSERT_TRUE(Run("J38 ( 2 ) ;").ok);
    EXPECT_EQ(seen, 3802);
}

TEST_F(CallTest, AddinRoutineWithoutEntryIsError100) {
    procfunctyp& rec = DefineRoutine(false, 1, "", {pkValue});
    // Set through the reference, this makes the call go to entryAddress instead of the empty body,
    // and it fails as long as no entry is there.
    rec.head.addInLibrary = 1;
    EXPECT_FALSE(Run("P1 ( 1 ) ;").ok);
    EXPECT_EQ(m.runError.errorNr, kErrAddinEntry);
    EXPECT_EQ(m.runError.text.str(), "procadresse=0");
    TReal6 seen;
    rec.head.entryAddress =
        routines.tables.AddinEntries().AddProcedure([&](int count, TReal6* const* args) {
            EXPECT_EQ(count, 1);
            seen = *args[0];
        });
    m.runError = {};
    ASSERT_TRUE(Run("P1 ( 6 ) ;").ok);
    EXPECT_EQ(seen.ToExtended(), 6);
}

TEST_F(CallTest, ArgumentsOfTheWrongShapeFail) {
    DescribeProc(kProc, {pkConstant, pkVar});
    // Leaves ok untouched, which counts as success, so the failures below come from the arguments
    // alone.
    routines.dispatcher.RegisterProcedure(kProc, [](TSysParamBlock&, bool&) {});
    EXPECT_TRUE(Run("J10 ( 1 , v1 ) ;").ok);
    EXPECT_FALSE(Run("J10 ( v1 , v1 ) ;").ok);  // no constant
    EXPECT_FALSE(Run("J10 ( 1 , 2 ) ;").ok);    // no variable
    EXPECT_FALSE(Run("J10 ( 1 ; ").ok);
    EXPECT_FALSE(Run("J10 1 , v1 ) ;").ok);
    EXPECT_TRUE(HasLine("( erwartet"));
    // Holds although the calls broke off at different points: at either argument, before the
    // closing bracket and at the opening one.
    EXPECT_EQ(in.StackLevel(), 0);
}

TEST_F(CallTest, PopAtLevelZeroIsStackUnderflow) {
    EXPECT_FALSE(in.PopParamLevel());
    EXPECT_EQ(m.runError.errorNr, kErrStack);
    EXPECT_EQ(m.runError.text.str(), "Stackunterlauf");
}

}  // namespace
}  // namespace valdoran::testing_interp

namespace valdoran::testing_interp {
namespace {

// A process cycle run by a system procedure runs statements while the
// procedure's level is on the stack.
TEST_F(CallTest, NestedStatementRunKeepsTheCallersLevel) {
    DescribeProc(38, {pkVar});
    DefineRoutine(false, 1, "v3 = p1 ;", {pkValue});
    const TCodeRec inner = Code("P1 ( 7 ) ;");
    in.hooks.interpreterProc = [&](int, TSysParamBlock& b, bool& ok) {
        ok = in.RunCode(inner).ok;
        // The inner P1 took a level above this one and gave it back. The outer call still needs
        // its own level to write 5 to v1.
        EXPECT_EQ(in.StackLevel(), 1);
        b.values[0] = 5;
    };
    ASSERT_TRUE(Run("J38 ( v1 ) ; v2 = 1 ;").ok);
    EXPECT_EQ(V(3), 7);
    EXPECT_EQ(V(1), 5);  // written back through the outer level
    EXPECT_EQ(in.StackLevel(), 0);
}

}  // namespace
}  // namespace valdoran::testing_interp
