/*
 * Calls the routines that access process, user and IO variables by number, and checks both what a
 * call returns and what it leaves in the model. VariableRoutineTest fills the model with values
 * that can be told apart, and the table tests and VarSichernTest build on it. Effects show in the
 * stored value, in the counters beside it and in the change flags that go with the saved files.
 * The calls share varAccessProzess: SetPVarDS moves it, and later accesses that name no process
 * follow it. VarSichern takes the current values over as start values and writes the files that
 * are due.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/routines/routine_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_support::Arg;
using testing_support::CallResult;
using testing_support::RoutineTest;

class VariableRoutineTest : public RoutineTest {
  protected:
    VariableRoutineTest() {
        // The value spells out its own place: variable 5 of process 2 holds 2005. As the index
        // stays below 1000, no two variables start out equal, so a read from the wrong place or a
        // missed copy shows.
        for (int p = 1; p <= 15; ++p)
            for (int n = 1; n <= 150; ++n) model.RunState(p).PVar(n) = p * 1000 + n;
        // The current process is 3 and the display process 1, so a routine that takes the wrong
        // one returns a different number. Four processes run, though all 15 have run records; a
        // selection of process 5 must therefore be refused by the count and not for want of a
        // record.
        model.varAccessProzess = 3;
        figures.RunningProzessCount = 4;
        model.param.prozessZahl = 4;
        model.param.pvarProzess = 1;

        model.variablen.SetCount(2);
        model.variablen[1].wert = 11;
        model.variablen[2].wert = 22;
        model.variablen[2].istKonstante = 1;
        model.iovars.SetCount(1);
        model.iovars[1].wert = 33;
        // Reaches past 193, the highest number the unit tests pass, so that number is refused for
        // its range and not because the record is absent.
        model.sysvars.SetCount(200);
        model.textvars.SetCount(1);
        model.textvars[1].text = "Grad Celsius";  // 12 characters
    }
    TProzessRunRec& run(int p) { return model.RunState(p); }
};

// --- process variables by number

struct ReadCase {
    const char* label;
    const char* routine;
    std::vector<Extended> args;
    Extended result;
    int readProzess;  // whose read count of variable readNr goes up; 0 none
    int readNr;
};

class PVarReadTest : public VariableRoutineTest, public ::testing::WithParamInterface<ReadCase> {};

// A number out of range is not an error for these functions: the call succeeds, returns 0 and
// counts no read.
TEST_P(PVarReadTest, ReadsAndCountsWithoutFailing) {
    const ReadCase& c = GetParam();
    // A row needs one or two arguments. One selects the form for the current process; with any
    // other count the second branch reads the first two.
    const CallResult r = c.args.size() == 1 ? CallFunction(c.routine, {c.args[0]})
                                            : CallFunction(c.routine, {c.args[0], c.args[1]});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, c.result);
    // Adds up all 15 * 150 counters. A total of 1 together with a 1 at the expected place proves
    // that no other variable was charged with the read.
    int reads = 0;
    for (int p = 1; p <= 15; ++p)
        for (int n = 1; n <= 150; ++n) reads += run(p).PVarReads(n);
    EXPECT_EQ(reads, c.readProzess ? 1 : 0);
    if (c.readProzess) {
        EXPECT_EQ(run(c.readProzess).PVarReads(c.readNr), 1);
    }
}

// Arguments are rounded before the range check: 1.6 and 0.6 become process 2 and variable 1, hence
// 2001. The other rows sit on the last valid numbers or outside them. The GetProzVar0 row expects
// 3007 because process 3 is the current one.
INSTANTIATE_TEST_SUITE_P(
    Table, PVarReadTest,
    ::testing::Values(ReadCase{"OtherProcess", "GetProzVar", {2, 5}, 2005, 2, 5},
                      ReadCase{"LastOfLast", "GetProzVar", {15, 150}, 15150, 15, 150},
                      ReadCase{"NumbersRound", "GetProzVar", {1.6L, 0.6L}, 2001, 2, 1},
                      ReadCase{"ProcessSixteen", "GetProzVar", {16, 1}, 0, 0, 0},
                      ReadCase{"Variable151", "GetProzVar", {1, 151}, 0, 0, 0},
                      ReadCase{"ProcessZero", "GetProzVar", {0, 1}, 0, 0, 0},
                      ReadCase{"NegativeIsZero", "GetProzVar", {-2, 1}, 0, 0, 0},
                      ReadCase{"CurrentProcess", "GetProzVar0", {7}, 3007, 3, 7},
                      ReadCase{"CurrentVariableZero", "GetProzVar0", {0}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.label); });

TEST_F(VariableRoutineTest, WritingCountsAndMarksOnlyAChange) {
    // 1001 is what variable 1 of process 1 already holds, so the write is counted but no change is
    // marked.
    EXPECT_TRUE(CallProcedure("SetProzVar", {1, 1, 1001}).ok);
    EXPECT_EQ(run(1).PVarWrites(1), 1);
    EXPECT_EQ(run(1).PVarChanged(1), 0);

    // 24.5 is exact in binary, so it can be compared without a tolerance after passing through the
    // stored type.
    EXPECT_TRUE(CallProcedure("SetProzVar", {2, 150, 24.5L}).ok);
    EXPECT_EQ(run(2).PVar(150).ToExtended(), 24.5L);
    EXPECT_EQ(run(2).PVarChanged(150), 1);

    // No process is named here; the value lands in process 3, taken from varAccessProzess.
    EXPECT_TRUE(CallProcedure("SetProzVar0", {4, -1}).ok);
    EXPECT_EQ(run(3).PVar(4).ToExtended(), -1);
    EXPECT_EQ(run(3).PVarWrites(4), 1);
}

TEST_F(VariableRoutineTest, WritingOutOfRangeDoesNothing) {
    // One step outside each limit: process 0 and 16, variable 0 and 151. The calls still succeed,
    // as with reading.
    const std::vector<std::vector<Extended>> args = {{0, 1}, {16, 1}, {1, 0}, {1, 151}};
    for (const auto& a : args) {
        EXPECT_TRUE(CallProcedure("SetProzVar", {a[0], a[1], 5}).ok);
    }
    EXPECT_TRUE(CallProcedure("SetProzVar0", {151, 5}).ok);
    // Goes through the whole table, because a number that slipped past the check could have hit a
    // neighbouring variable. ASSERT stops at the first deviation instead of reporting up to 2250.
    for (int p = 1; p <= 15; ++p)
        for (int n = 1; n <= 150; ++n) {
            ASSERT_EQ(run(p).PVarWrites(n), 0);
            ASSERT_EQ(run(p).PVar(n).ToExtended(), p * 1000 + n);
        }
}

struct RangeCase {
    const char* label;
    std::vector<Extended> args;  // vonnr, bisnr, vonproz, zuproz
    bool ok;
    int differing;  // PvarComp's Abweich
};

class PVarRangeTest : public VariableRoutineTest,
                      public ::testing::WithParamInterface<RangeCase> {};

// The order matters: the first comparison needs the untouched start values, and the copy then
// removes the differences the last comparison looks for.
TEST_P(PVarRangeTest, CompareCountsAndCopyFollows) {
    const RangeCase& c = GetParam();
    const auto& a = c.args;
    // 99 is preset so that a PvarComp which never sets its fifth argument is noticed. A refused
    // call must bring it to 0 as well.
    const CallResult cmp = CallProcedure("PvarComp", {a[0], a[1], a[2], a[3], 99});
    EXPECT_EQ(cmp.ok, c.ok);
    EXPECT_EQ(cmp.Slot(5), c.differing);
    // Must be checked before PvarCopy, which does count reads at the source and writes at the
    // target.
    EXPECT_TRUE(run(1).PVarReads(1) == 0 && run(2).PVarWrites(1) == 0);  // counters untouched

    EXPECT_EQ(CallProcedure("PvarCopy", {a[0], a[1], a[2], a[3]}).ok, c.ok);
    // Expects 0 in every row, for two reasons: after an accepted copy the ranges are equal, and
    // for a refused range the comparison itself reports 0.
    EXPECT_EQ(CallProcedure("PvarComp", {a[0], a[1], a[2], a[3], 99}).Slot(5), 0);
}

// Since the process number is part of each value, every variable in a range differs between two
// processes: 1 to 10 gives 10 and 1 to 150 gives 150. Only a process compared with itself gives 0.
// Unlike single accesses, a bad range fails the call.
INSTANTIATE_TEST_SUITE_P(Table, PVarRangeTest,
                         ::testing::Values(RangeCase{"Range", {1, 10, 1, 2}, true, 10},
                                           RangeCase{"WholeRange", {1, 150, 4, 5}, true, 150},
                                           RangeCase{"OneVariable", {7, 7, 1, 15}, true, 1},
                                           RangeCase{"SameProcess", {1, 10, 2, 2}, true, 0},
                                           RangeCase{"FirstAboveLast", {5, 3, 1, 2}, false, 0},
                                           RangeCase{"FirstZero", {0, 3, 1, 2}, false, 0},
                                           RangeCase{"Beyond150", {1, 151, 1, 2}, false, 0},
                                           RangeCase{"FromProcessZero", {1, 10, 0, 2}, false, 0},
                                           RangeCase{"ToProcessZero", {1, 10, 1, 0}, false, 0},
                                           RangeCase{"ToProcessSixteen", {1, 10, 1, 16}, false, 0}),
                         [](const ::testing::TestParamInfo<RangeCase>& i) {
                             return std::string(i.param.label);
                         });

TEST_F(VariableRoutineTest, CopyCountsEveryVariableAndMarksOnlyChanges) {
    // Makes variable 2 equal beforehand, at 1002 in both processes. The direct assignment bypasses
    // the write counter, so the single write expected below comes from the copy alone.
    run(2).PVar(2) = run(1).PVar(2);
    EXPECT_TRUE(CallProcedure("PvarCopy", {1, 3, 1, 2}).ok);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(run(2).PVar(n), run(1).PVar(n));
        EXPECT_EQ(run(1).PVarReads(n), 1);
        EXPECT_EQ(run(2).PVarWrites(n), 1);
    }
    EXPECT_EQ(run(2).PVarChanged(1), 1);
    EXPECT_EQ(run(2).PVarChanged(2), 0);
    // Variable 4 lies just past the copied range and must keep its start value 2 * 1000 + 4.
    EXPECT_EQ(run(2).PVar(4).ToExtended(), 2004);
    EXPECT_EQ(run(2).PVarWrites(4), 0);
}

TEST_F(VariableRoutineTest, CompareOfEqualProcessesAfterOneChange) {
    EXPECT_TRUE(CallProcedure("PvarCopy", {1, 150, 1, 2}).ok);
    EXPECT_EQ(CallProcedure("PvarComp", {1, 150, 1, 2, 5}).Slot(5), 0);
    // Process 1 still holds 1077 here, so exactly one variable differs. The range that ends at 76
    // must not see it, which shows that the last number given is the last one compared.
    run(2).PVar(77) = 0.5L;
    EXPECT_EQ(CallProcedure("PvarComp", {1, 150, 1, 2, 5}).Slot(5), 1);
    EXPECT_EQ(CallProcedure("PvarComp", {1, 76, 1, 2, 5}).Slot(5), 0);
}

TEST_F(VariableRoutineTest, DataSetSelectsTheProcessOfUnqualifiedAccesses) {
    // Moves the current process from 3 to 2, so the following read returns 2001 and not 3001.
    EXPECT_TRUE(CallProcedure("SetPVarDS", {2}).ok);
    EXPECT_EQ(CallFunction("GetProzVar0", {1}).result, 2001);
    CallProcedure("SetProzVar0", {1, 8});
    EXPECT_EQ(run(2).PVar(1).ToExtended(), 8);
    // only processes that take part in the run
    for (Extended p : {0.0L, 5.0L, -1.0L}) {
        EXPECT_TRUE(CallProcedure("SetPVarDS", {p}).ok);
        EXPECT_EQ(model.varAccessProzess, 2);
    }
    // The last running process is still accepted, while 5 was refused above and left the selection
    // at 2 without failing the call.
    EXPECT_TRUE(CallProcedure("SetPVarDS", {4}).ok);
    EXPECT_EQ(model.varAccessProzess, 4);
}

TEST_F(VariableRoutineTest, DisplayProcessOfTheSettings) {
    EXPECT_TRUE(CallProcedure("SetPvarProz", {3}).ok);
    EXPECT_EQ(model.param.pvarProzess, 3);
    EXPECT_EQ(CallFunction("GetPvarProz", {}).result, 3);
    EXPECT_EQ(model.varAccessProzess, 3);  // the running process keeps its own
    // Numbers outside the running processes are ignored without an error, and the earlier choice
    // of 3 stays.
    for (Extended p : {0.0L, 5.0L}) {
        EXPECT_TRUE(CallProcedure("SetPvarProz", {p}).ok);
        EXPECT_EQ(CallFunction("GetPvarProz", {}).result, 3);
    }
}

// --- user and IO variables by number

TEST_F(VariableRoutineTest, ReadingByNumberCountsTheRead) {
    EXPECT_EQ(CallFunction("GetAVarWert", {1}).result, 11);
    EXPECT_EQ(model.variablen[1].runReads, 1);
    EXPECT_EQ(CallFunction("GetIOVarWert", {1}).result, 33);
    EXPECT_EQ(model.iovars[1].runCounter616, 1);
    for (const char* f : {"GetAVarWert", "GetIOVarWert"}) {
        // 0 and -1 lie below the first number, and 3 lies above the counts of both lists, two user
        // variables and one IO variable.
        for (Extended n : {0.0L, 3.0L, -1.0L}) {
            const CallResult r = CallFunction(f, {n});
            EXPECT_TRUE(r.ok) << f << n;
            EXPECT_EQ(r.result, 0) << f << n;
        }
    }
    // Still 1 after three reads with unknown numbers: those do not charge the first variable.
    EXPECT_EQ(model.variablen[1].runReads, 1);
}

TEST_F(VariableRoutineTest, WritingByNumberGoesThroughTheVariableWrite) {
    // An upper limit of 100 does not stop the write of 150: the value is stored, and the violation
    // is marked beside it.
    model.variablen[1].betriebsbereich.monitored = 1;
    model.variablen[1].betriebsbereich.upper = 100;
    EXPECT_TRUE(CallProcedure("SetAVarWert", {1, 150}).ok);
    EXPECT_EQ(model.variablen[1].wert.ToExtended(), 150);
    EXPECT_EQ(model.variablen[1].changed, 1);
    EXPECT_EQ(model.variablen[1].betriebsbereich.violated, 1);
    EXPECT_EQ(model.variablen[1].runMaximum.ToExtended(), 150);

    EXPECT_TRUE(CallProcedure("SetIOVarWert", {1, 44}).ok);
    EXPECT_EQ(model.iovars[1].wert.ToExtended(), 44);

    // a constant refuses and fails the call; unknown numbers do nothing
    EXPECT_FALSE(CallProcedure("SetAVarWert", {2, 5}).ok);
    EXPECT_EQ(model.variablen[2].wert.ToExtended(), 22);
    EXPECT_TRUE(CallProcedure("SetAVarWert", {3, 5}).ok);
    EXPECT_TRUE(CallProcedure("SetIOVarWert", {0, 5}).ok);
    // Three of the five calls count: the two that stored a value and, as unknown numbers do
    // nothing, the one that the constant refused.
    EXPECT_EQ(model.writeStats.writes, 3u);
}

// --- units and IO error rates

struct UnitCase {
    const char* label;
    int operandClass;
    int number;
    Extended textVar;
    bool ok;
};

class PVarUnitTest : public VariableRoutineTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(PVarUnitTest, SetsTheUnitOfProcessVariablesOnly) {
    const UnitCase& c = GetParam();
    // 43 is the first process variable among the system variables and 42 its neighbour below. The
    // old text in both shows whether a refused call or one aimed at 43 touched the wrong record.
    model.sysvars[43].einheit = "alt";
    model.sysvars[42].einheit = "alt";
    const CallResult r =
        CallProcedure("SetPVarUnit", {Arg::Var(c.operandClass, c.number), c.textVar});
    EXPECT_EQ(r.ok, c.ok);
    if (c.number == 43 || c.number == 192) {
        // The unit keeps ten characters, so the text of twelve loses its last two.
        EXPECT_EQ(model.sysvars[static_cast<std::size_t>(c.number)].einheit.str(),
                  c.ok ? "Grad Celsi" : "alt");
    }
    EXPECT_EQ(model.sysvars[42].einheit.str(), "alt");
}

// Process variables take the system variable numbers 43 to 192, which is 192 - 43 + 1 = 150. Class
// 71 is accepted like kClassSysVar, and text variable 1.2 rounds to 1. Only one text variable
// exists, so 0 and 2 fail.
INSTANTIATE_TEST_SUITE_P(
    Table, PVarUnitTest,
    ::testing::Values(UnitCase{"FirstProcessVariable", kClassSysVar, 43, 1, true},
                      UnitCase{"LastProcessVariable", kClassSysVar, 192, 1, true},
                      UnitCase{"CompiledNumbering", 71, 43, 1.2L, true},
                      UnitCase{"OtherSystemVariable", kClassSysVar, 42, 1, false},
                      UnitCase{"BeyondProcessVariables", kClassSysVar, 193, 1, false},
                      UnitCase{"UserVariable", kClassVar, 1, 1, false},
                      UnitCase{"TextVariableZero", kClassSysVar, 43, 0, false},
                      UnitCase{"UnknownTextVariable", kClassSysVar, 43, 2, false}),
    [](const ::testing::TestParamInfo<UnitCase>& i) { return std::string(i.param.label); });

TEST_F(VariableRoutineTest, UnitComesFromTheDisplayText) {
    // With this callback set, the unit comes from its result and not from the stored "Grad
    // Celsius". "Wert 1 m/s" has exactly ten characters and is stored uncut.
    context.textVarText = [](int n) { return "Wert " + std::to_string(n) + " m/s"; };
    EXPECT_TRUE(CallProcedure("SetPVarUnit", {Arg::Var(kClassSysVar, 50), 1}).ok);
    EXPECT_EQ(model.sysvars[50].einheit.str(), "Wert 1 m/s");
}

TEST_F(VariableRoutineTest, IOErrorRate) {
    model.iovars.SetCount(2);
    model.iovars[1].runCounter1 = 8;  // accesses
    model.iovars[1].runCounter2 = 2;  // failed accesses
    model.iovars[2].runCounter2 = 5;  // never accessed
    model.iovars[2].runCounter1 = 0;
    struct Case {
        Arg arg;
        Extended result;
        bool ok;
    };
    // Two failures in eight accesses give 100 * 2 / 8 = 25. Without any access the rate is 0 and
    // the call succeeds, so nothing is divided by zero. A number past the list or an operand of
    // another class returns 0 as well but fails the call.
    const Case cases[] = {
        {Arg::Var(kClassIOVar, 1), 25, true}, {Arg::Var(73, 1), 25, true},
        {Arg::Var(kClassIOVar, 2), 0, true},  {Arg::Var(kClassIOVar, 3), 0, false},
        {Arg::Var(kClassVar, 1), 0, false},   {Arg::Var(kClassSysVar, 1), 0, false}};
    for (const Case& c : cases) {
        const CallResult r = CallFunction("IOErrProzent", {c.arg});
        EXPECT_EQ(r.result, c.result) << c.arg.operandClass << "/" << c.arg.number;
        EXPECT_EQ(r.ok, c.ok) << c.arg.operandClass << "/" << c.arg.number;
    }
    model.iovars[1].runCounter1 = 3;
    model.iovars[1].runCounter2 = 1;
    // A third has no exact binary form, so this result needs a tolerance.
    EXPECT_NEAR(static_cast<double>(CallFunction("IOErrProzent", {Arg::Var(2, 1)}).result),
                100.0 / 3, 1e-12);
}

// --- saving the start values

class VarSichernTest : public VariableRoutineTest {
  protected:
    VarSichernTest() {
        // Variable 1 holds 11, so its start value is out of date and the file of the user
        // variables is due. The IO start value agrees, so the IO file is not.
        model.variablen[1].anfangswert = 1;
        model.iovars[1].anfangswert = 33;  // already its value
        fileNames[pfVariablen] = folder / "P.RAV";
        fileNames[pfIOVars] = folder / "P.IV2";
        // The tests below count the boxes shown, so none may be left over from before.
        HeadlessBoxes().Clear();
    }
    bool Exists(const char* name) { return std::filesystem::exists(folder / name); }
    testing_support::TempFolder folder;
};

TEST_F(VarSichernTest, TakesStartValuesAndWritesTheChangedFiles) {
    // The mark for an edit is what makes this a counted save: avardaten rises to 1. Both marks are
    // cleared once the file is written.
    model.changeFlags[cfVariablen] = kChangedByEditor;
    EXPECT_TRUE(CallProcedure("VarSichern", {}).ok);
    EXPECT_EQ(model.variablen[1].anfangswert.ToExtended(), 11);
    EXPECT_EQ(model.variablen[2].anfangswert.ToExtended(), 22);
    EXPECT_EQ(std::filesystem::file_size(folder / "P.RAV"), 2 * sizeof(AVAR));
    EXPECT_EQ(model.versionen.avardaten, 1);
    EXPECT_EQ(model.changeFlags[cfVariablen], 0);
    EXPECT_EQ(model.changeFlags[cfVarStartwerte], 0);
    // no IO start value changed and nothing marked: no IO file
    EXPECT_FALSE(Exists("P.IV2"));
    EXPECT_EQ(model.changeFlags[cfIOStartwerte], 0);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(VarSichernTest, ChangedStartValuesAloneDoNotCountASave) {
    // Now the IO value differs from its start value 33, so both files are written. No edit is
    // marked, so neither version number rises.
    model.iovars[1].wert = 34;
    EXPECT_TRUE(CallProcedure("VarSichern", {}).ok);
    EXPECT_TRUE(Exists("P.RAV"));
    EXPECT_EQ(std::filesystem::file_size(folder / "P.IV2"), sizeof(IOVAR));
    EXPECT_EQ(model.iovars[1].anfangswert.ToExtended(), 34);
    EXPECT_EQ(model.versionen.avardaten, 0);
    EXPECT_EQ(model.versionen.iovardaten, 0);
    EXPECT_EQ(model.changeFlags[cfIOStartwerte], 0);
}

TEST_F(VarSichernTest, NothingChangedWritesNothing) {
    // Brings the start values level with the values 11 and 22, which leaves nothing to take over.
    model.variablen[1].anfangswert = 11;
    model.variablen[2].anfangswert = 22;
    EXPECT_TRUE(CallProcedure("VarSichern", {}).ok);
    EXPECT_FALSE(Exists("P.RAV"));
    EXPECT_FALSE(Exists("P.IV2"));
}

TEST_F(VarSichernTest, AnUnwritableFileIsReportedAndKeepsItsMarks) {
    // The subfolder is never created, so the file cannot be opened for writing.
    const std::string name = folder / "missing/P.RAV";
    fileNames[pfVariablen] = name;
    model.changeFlags[cfVariablen] = kChangedByEditor;
    // The failure reaches the operator as a box; the statement itself still succeeds.
    EXPECT_TRUE(CallProcedure("VarSichern", {}).ok);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Datei nicht schreibbar " + name);
    EXPECT_EQ(model.changeFlags[cfVariablen], kChangedByEditor);
    // The test set only cfVariablen, so this mark comes from the call itself. Both stay set
    // because the file on disk does not yet have the new values.
    EXPECT_NE(model.changeFlags[cfVarStartwerte], 0);
    EXPECT_EQ(model.versionen.avardaten, 0);
}

}  // namespace
}  // namespace valdoran
