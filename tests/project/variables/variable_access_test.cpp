// Reading and writing variables by operand class: checks, ranges, process
// variables, statistics and the stop code of a permitted-range violation.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/support/names_fixture.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Checks that reads and writes given as operand class and number reach the right variable and
// leave the right traces: value, changed flag, counters, range flags, stop code and messages.
// Writes pass through checks for number, constant and user release before they reach the user, IO,
// system, process or add-in variables, and the model counts them in its write statistics. The
// fixture builds one model with 192 system variables, two user variables and one IO variable, so
// the numbers in the cases refer to these.
TReal6 R(Extended v) {
    return TReal6::From(v);
}

class VariableAccessTest : public NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        FillSysVars(192);
        // The range test expects this variable to go up by one for each write that leaves the
        // operating range.
        m->sysvars[13].name = "BetrBerFehler";
        // Number 1 is a constant and refuses writes, so tests that need a successful write use
        // number 2.
        AddVar("Grenze").istKonstante = 1;  // 1
        AddVar("Fuell");                    // 2
        AddIOVar("Ventil");                 // 1
        ProtokollLineTimeHook = [this](std::string_view t) { protocol.emplace_back(t); };
    }

    // The fields the range algorithm touches, for user (1) and IO (2)
    // variable n.
    template <class F>
    void WithVar(int cls, int n, F f) {
        // The two tables hold different record types and both branches are compiled, so f has to
        // accept either one, as a lambda with an auto& parameter does.
        if (cls == 1)
            f(m->variablen[n]);
        else
            f(m->iovars[n]);
    }

    std::vector<std::string> protocol;
};

TEST_F(VariableAccessTest, RangeAlgorithmOfUserAndIOVariables) {
    struct Case {
        const char* what;
        Extended value;
        bool operatingViolated;
        bool permittedViolated;
    };
    // Operating range 1..4, permitted range 0..5; limits lie inside.
    const Case cases[] = {
        {"inside both", 3, false, false},
        {"on the operating limit", 4, false, false},
        {"on the permitted limit", 5, true, false},
        {"above the permitted range", 5.0001L, true, true},
        {"below both", -1, true, true},
        {"on the lower limits", 1, false, false},
    };
    for (int cls : {1, 2}) {
        for (const Case& c : cases) {
            // User variable 1 is the constant, and there is only one IO variable.
            const int n = cls == 1 ? 2 : 1;
            WithVar(cls, n, [&](auto& v) {
                // A fresh record per case sets the write count, changed flag and violation flags
                // back to zero. The reference has to be stripped because decltype(v) names a
                // reference type, which cannot be created this way.
                v = std::remove_reference_t<decltype(v)>{};
                v.name = "V";
                // The first field switches the monitoring on, the last two are the lower and upper
                // limit.
                v.betriebsbereich = {1, 0, R(1), R(4)};
                v.zulaessigerBereich = {1, 0, R(0), R(5)};
            });
            m->sysvars[13].wert = R(7);
            m->RunState(1).stopCode = 0;
            protocol.clear();

            // A range violation does not refuse the write: the call succeeds even for 5.0001.
            EXPECT_TRUE(SetVariableValue(*m, cls, n, R(c.value))) << c.what;
            WithVar(cls, n, [&](auto& v) {
                EXPECT_EQ(v.wert, R(c.value)) << c.what << ": stored in any case";
                EXPECT_EQ(v.runWrites, 1) << c.what;
                EXPECT_EQ(v.changed, 1) << c.what;
                EXPECT_EQ(v.betriebsbereich.violated, c.operatingViolated) << c.what;
                EXPECT_EQ(v.zulaessigerBereich.violated, c.permittedViolated) << c.what;
            });
            // Starting from 7 shows an increase by exactly one. The value 5 leaves 1..4 but not
            // 0..5, so the variable goes to 8 while the stop code stays 0 and nothing is logged.
            EXPECT_EQ(m->sysvars[13].wert.ToExtended(), c.operatingViolated ? 8 : 7) << c.what;
            EXPECT_EQ(m->RunState(1).stopCode, c.permittedViolated ? 4 : 0) << c.what;
            EXPECT_EQ(protocol.size(), c.permittedViolated ? 1u : 0u) << c.what;
            if (c.permittedViolated) {
                // The violation is also recorded with the class and number written, so the run
                // error can name the variable.
                EXPECT_EQ(m->runError.rangeClass, cls);
                EXPECT_EQ(m->runError.rangeNumber, n);
            }
        }
    }
}

TEST_F(VariableAccessTest, UnmonitoredRangesAndTheRunStatistics) {
    AVAR& v = m->variablen[2];
    v.zulaessigerBereich = {0, 0, R(0), R(1)};  // not monitored
    // Most of these values lie outside 0..1, yet no violation may follow because the range is not
    // monitored. The repeated 9 still counts as a write, which makes five.
    for (Extended x : {3.0L, -2.0L, 3.0L, 9.0L, 9.0L}) ASSERT_TRUE(SetVarValue(*m, 2, R(x)));
    EXPECT_EQ(v.wert.ToExtended(), 9);
    EXPECT_EQ(v.runMinimum.ToExtended(), -2);
    EXPECT_EQ(v.runMaximum.ToExtended(), 9);
    EXPECT_EQ(v.runWrites, 5);
    EXPECT_EQ(v.zulaessigerBereich.violated, 0);
    EXPECT_EQ(m->RunState(1).stopCode, 0);

    // The same value again counts the write but changes nothing.
    v.changed = 0;
    EXPECT_TRUE(SetVarValue(*m, 2, R(9)));
    EXPECT_EQ(v.changed, 0);
    EXPECT_EQ(v.runWrites, 6);
}

TEST_F(VariableAccessTest, RefusedWritesChangeNothingAndAreCounted) {
    m->variablen[1].wert = R(2);
    struct Case {
        const char* what;
        int cls, n;
    };
    const Case cases[] = {
        {"constant", 1, 1},
        {"user variable beyond the count", 1, 3},
        {"IO variable 0", 73, 2},
        {"system variable beyond the count", 0, 193},
        {"add-in variable without a hook", 64, 1},
        {"class without variables", 68, 1},
    };
    for (const Case& c : cases) EXPECT_FALSE(SetVariableValue(*m, c.cls, c.n, R(1))) << c.what;
    EXPECT_EQ(m->variablen[1].wert.ToExtended(), 2);
    EXPECT_EQ(m->variablen[1].runWrites, 0);
    // Refused writes count in the total as well as among the failed ones.
    EXPECT_EQ(m->writeStats.writes, 6u);
    EXPECT_EQ(m->writeStats.failed, 6u);
    // The constant and number 3 are the two failures of class 1. Number 2 in class 73 is past the
    // single IO variable and is booked under class 2.
    EXPECT_EQ(m->writeStats.classFailed[1], 2u);
    EXPECT_EQ(m->writeStats.classFailed[2], 1u) << "73 counts as an IO variable";

    // n = 0 is no write at all.
    EXPECT_FALSE(SetVariableValue(*m, 1, 0, R(1)));
    EXPECT_EQ(m->writeStats.writes, 6u);

    EXPECT_TRUE(SetVariableValue(*m, 72, 2, R(1)));
    EXPECT_EQ(m->writeStats.writes, 7u);
    // The two refused writes to class 1 plus this successful one, given as class 72 but booked
    // under 1.
    EXPECT_EQ(m->writeStats.classWrites[1], 3u);
    EXPECT_EQ(m->writeStats.failed, 6u);
}

TEST_F(VariableAccessTest, ProcessVariablesOfTheCurrentProcess) {
    // System variables 43 to 192 stand for the process variables 1 to 150 of the process selected
    // here, so 43 is number 1 and 192 is number 150.
    m->varAccessProzess = 3;
    EXPECT_TRUE(SetSysVarValue(*m, 43, R(12)));
    EXPECT_TRUE(SetSysVarValue(*m, 192, R(5)));
    for (int p = 1; p <= 15; ++p) {
        // Only process 3 may have received the value and the write count; the other fourteen stay
        // untouched.
        EXPECT_EQ(m->RunState(p).PVar(1).ToExtended(), p == 3 ? 12 : 0) << p;
        EXPECT_EQ(m->RunState(p).PVarWrites(1), p == 3 ? 1 : 0) << p;
    }
    EXPECT_EQ(m->RunState(3).PVar(150).ToExtended(), 5);
    EXPECT_EQ(m->sysvars[43].wert.ToExtended(), 0) << "the table entry holds no value";

    // Writing the same value again counts but leaves the changed flag alone.
    m->RunState(3).PVarChanged(1) = 0;
    EXPECT_TRUE(SetSysVarValue(*m, 43, R(12)));
    EXPECT_EQ(m->RunState(3).PVarChanged(1), 0);
    EXPECT_EQ(m->RunState(3).PVarWrites(1), 2);

    TReal6 value;
    ASSERT_TRUE(GetSysVarValue(*m, 43, value));
    EXPECT_EQ(value.ToExtended(), 12);
    // The successful read is counted at the process variable too.
    EXPECT_EQ(m->RunState(3).PVarReads(1), 1);
    EXPECT_TRUE(Shown().empty());

    // No process selected: a message, and process 1 is used.
    m->varAccessProzess = 0;
    EXPECT_TRUE(SetSysVarValue(*m, 44, R(4)));
    EXPECT_EQ(m->RunState(1).PVar(2).ToExtended(), 4);
    // The missing selection is reported, but the write still succeeds: system variable 44 becomes
    // process variable 44 - 42 = 2 of process 1.
    EXPECT_EQ(Shown(), std::vector<std::string>{"aktprozdatnr=0"});
}

TEST_F(VariableAccessTest, SystemVariablesWithAMeaningOfTheirOwn) {
    ProgramLinZeitHook = [] { return TLinZeit{86400}; };
    m->RunState(2).ownCycleDistance = 25;
    // System variable 10 is answered from the current process, so process 2 has to be selected for
    // its 25 to be read.
    m->prozesse.SelectCurrent(2);
    std::vector<Extended> maxCalc;
    MaxRechendauerHook = [&](TReal6 v) { maxCalc.push_back(v.ToExtended()); };

    TReal6 value;
    ASSERT_TRUE(GetSysVarValue(*m, 3, value));
    EXPECT_EQ(value.ToExtended(), 86400);
    // Reading number 3 takes the time from the hook and also stores it in the table entry.
    EXPECT_EQ(m->sysvars[3].wert.ToExtended(), 86400);
    ASSERT_TRUE(GetSysVarValue(*m, 10, value));
    EXPECT_EQ(value.ToExtended(), 25);
    EXPECT_FALSE(GetSysVarValue(*m, 0, value));
    EXPECT_FALSE(GetSysVarValue(*m, 193, value));

    ASSERT_TRUE(SetSysVarValue(*m, 8, R(40)));
    ASSERT_TRUE(SetSysVarValue(*m, 8, R(40)));
    // The hook is called for each write of system variable 8, even when the value has not changed.
    EXPECT_EQ(maxCalc, (std::vector<Extended>{40, 40}));
    ASSERT_TRUE(SetSysVarValue(*m, 5, R(-3)));
    ASSERT_TRUE(SetSysVarValue(*m, 5, R(6)));
    // System variables keep a minimum and maximum of the written values as well.
    EXPECT_EQ(m->sysvars[5].runMinimum.ToExtended(), -3);
    EXPECT_EQ(m->sysvars[5].runMaximum.ToExtended(), 6);
}

TEST_F(VariableAccessTest, WritesThroughReferences) {
    m->sysvars[14].wert = R(1);
    // System variable 14 is never written through a reference.
    EXPECT_TRUE(SetOperandValue(*m, TOperandRef{0, 14, 0}, R(9)));
    EXPECT_TRUE(SetOperandValue(*m, TOperandRef{71, 14, 0}, R(9)));
    EXPECT_EQ(m->sysvars[14].wert.ToExtended(), 1);
    EXPECT_EQ(m->writeStats.writes, 0u);

    EXPECT_TRUE(SetOperandValue(*m, TOperandRef{1, 2, 0}, R(9)));
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 9);

    // User mode: only what is released for the user.
    UserModeHook = [] { return true; };
    EXPECT_FALSE(SetOperandValue(*m, TOperandRef{1, 2, 0}, R(4)));
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 9);
    EXPECT_EQ(Shown(), std::vector<std::string>{"nicht freigegeben"});
    // The refusal in user mode comes with a message and is counted as a failed write.
    EXPECT_EQ(m->writeStats.failed, 1u);
    m->variablen[2].anwenderzugaenglich = 1;
    // Class 72 reaches the same user variable as class 1, and the release set above applies to it.
    EXPECT_TRUE(SetOperandValue(*m, TOperandRef{72, 2, 0}, R(4)));
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 4);
}

TEST_F(VariableAccessTest, ParameterFrames) {
    TWertefeldRec& frame = m->wertefelder[4];  // class 7
    frame.count = 2;
    EXPECT_TRUE(SetOperandValueAt(*m, 7, 2, R(6)));
    EXPECT_EQ(frame.Element(2).ToExtended(), 6);
    EXPECT_FALSE(SetOperandValueAt(*m, 7, 3, R(6)));
    // Parameters are counted from 1, so 0 is refused like a number beyond the count.
    EXPECT_FALSE(SetOperandValueAt(*m, 7, 0, R(6)));
    // A damaged count never reaches beyond the 8 elements.
    frame.count = 300;
    // Number 9 is below the damaged count of 300, so only the limit of 8 elements can stop it.
    EXPECT_FALSE(SetOperandValueAt(*m, 7, 9, R(6)));
    EXPECT_FALSE(SetOperandValueAt(*m, 32, 0, R(6)));
    // Four writes went to class 7, but number 0 is not counted. That leaves 2, 3 and 9 as writes,
    // with 3 and 9 as the failed ones.
    EXPECT_EQ(m->writeStats.classWrites[7], 3u);
    EXPECT_EQ(m->writeStats.classFailed[7], 2u);
    // Other classes go to the variables.
    EXPECT_TRUE(SetOperandValueAt(*m, 2, 1, R(6)));
    EXPECT_EQ(m->iovars[1].wert.ToExtended(), 6);
}

TEST_F(VariableAccessTest, ProcedureParametersResolveThroughTheFrame) {
    TWertefeldRec frame{};
    frame.count = 2;
    // Index 1 describes parameter 2, because the arrays start at 0 while the parameters start at
    // 1.
    frame.paramClasses[1] = 72;
    frame.paramNumbers[1] = 9;
    int cls = 76, n = 2;
    // Class 76 means a parameter of the frame: its number is replaced by the stored operand, 72
    // with 9, and the class is normalized from 72 to 1.
    EXPECT_TRUE(ResolveParamOperand(frame, cls, n));
    EXPECT_EQ(cls, 1);
    EXPECT_EQ(n, 9);
    cls = 76;
    n = 3;
    EXPECT_FALSE(ResolveParamOperand(frame, cls, n));
    cls = 73;
    n = 3;
    // An operand that is not a parameter keeps its number, even though 3 exceeds the frame's count
    // of 2; only its class is normalized.
    EXPECT_TRUE(ResolveParamOperand(frame, cls, n));
    EXPECT_EQ(cls, 2);
    frame.count = 20;  // damaged
    cls = 76;
    n = 9;
    // Number 9 is within the damaged count of 20 and must still be refused.
    EXPECT_FALSE(ResolveParamOperand(frame, cls, n));
}

TEST_F(VariableAccessTest, AddinVariablesThroughTheirHooks) {
    TReal6 value = R(3);
    // Without hooks both directions fail instead of calling an empty function.
    EXPECT_FALSE(GetAddinVarValueCb(1, value));
    EXPECT_FALSE(SetAddinVarValueCb(1, value));
    std::vector<int> set;
    AddinVarHooks().get = [](int n, TReal6& v, bool& ok) {
        v = TReal6::From(n * 10);
        // The hook decides on success by itself: for number 2 it fills in a value but the read
        // still counts as failed.
        ok = n != 2;
    };
    AddinVarHooks().set = [&](int n, TReal6, bool& ok) {
        set.push_back(n);
        ok = true;
    };
    EXPECT_TRUE(GetAddinVarValueCb(1, value));
    EXPECT_EQ(value.ToExtended(), 10);
    EXPECT_FALSE(GetAddinVarValueCb(2, value));
    // Class 64 leads to the set hook. The list holds only 4, as the earlier write to number 1 came
    // before a hook was set.
    EXPECT_TRUE(SetVariableValue(*m, 64, 4, value));
    EXPECT_EQ(set, std::vector<int>{4});
}

TEST_F(VariableAccessTest, WhatAddinLibrariesWrite) {
    const TReal6 five = R(5);
    // The arguments after the model are class, number and raw bytes; classes 0 to 2 take a value,
    // class 3 a text.
    AddinCallback(*m, 1, 2, five.bytes);
    AddinCallback(*m, 2, 1, five.bytes);
    AddinCallback(*m, 0, 20, five.bytes);
    AddinCallback(*m, 1, 0, five.bytes);  // number 0: nothing
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 5);
    EXPECT_EQ(m->iovars[1].wert.ToExtended(), 5);
    EXPECT_EQ(m->sysvars[20].wert.ToExtended(), 5);

    TTextVarRec& t = AddTextVar("Meldung");
    t.refCount = 2;
    std::uint8_t text[256] = {};
    // The first byte gives the length and the characters follow, so the buffer needs 256 bytes.
    // Only 249 of the 255 characters are kept.
    text[0] = 255;  // longer than a text variable holds
    std::memset(text + 1, 'a', 255);
    AddinCallback(*m, 3, 1, text);
    EXPECT_EQ(t.text.view(), std::string(249, 'a'));
    // A new text drops the old references, whose positions belonged to the text that was replaced.
    EXPECT_EQ(t.refCount, 0);
    AddinCallback(*m, 3, 2, text);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Fehler: TextVar2"});
}

TEST_F(VariableAccessTest, OperandChecks) {
    AddTextVar("T");
    m->param.prozessZahl = 3;
    AddinVarHooks().count = [] { return 2; };
    struct Case {
        int cls, n;
        bool valid;
    };
    // Classes 5 and 33 are limited by the process count of 3, class 64 by the count hook and class
    // 63 by the number of text variables.
    const Case cases[] = {{0, 192, true}, {71, 193, false}, {1, 2, true},   {72, 3, false},
                          {2, 1, true},   {73, 0, false},   {63, 1, true},  {63, 2, false},
                          {64, 2, true},  {64, 3, false},   {5, 3, true},   {5, 4, false},
                          {33, 3, true},  {33, 4, false},   {68, 1, false}, {1, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsOperandNrValid(*m, c.cls, c.n), c.valid) << c.cls << " " << c.n;
    EXPECT_EQ(GetOperandCount(*m, 71), 192);
    EXPECT_EQ(GetOperandCount(*m, 64), 2);
    // A count of 0 does not mean that no number is valid: class 5 accepts 1 to 3 above.
    EXPECT_EQ(GetOperandCount(*m, 5), 0);

    m->sysvars[1].access = 1;
    m->sysvars[2].access = 2;
    EXPECT_TRUE(IsVariableReadOnly(*m, 0, 1));
    // The two checks differ for system variables: access 1 makes one read-only without refusing
    // the assignment here, while access 2 is refused. For the constant user variable both say yes.
    EXPECT_FALSE(IsAssignmentRefusedOld(*m, 0, 1));
    EXPECT_TRUE(IsAssignmentRefusedOld(*m, 71, 2));
    EXPECT_FALSE(IsVariableReadOnly(*m, 0, 3));
    EXPECT_TRUE(IsVariableReadOnly(*m, 1, 1));
    EXPECT_TRUE(IsAssignmentRefusedOld(*m, 72, 1));
    EXPECT_FALSE(IsVariableReadOnly(*m, 1, 2));
    EXPECT_FALSE(IsVariableReadOnly(*m, 2, 1));

    EXPECT_EQ(NormalizeOperandClass(71), 0);
    EXPECT_EQ(NormalizeOperandClass(73), 2);
    EXPECT_EQ(NormalizeOperandClass(74), 74);
}

TEST_F(VariableAccessTest, UserAccess) {
    AddTextVar("T");
    m->sysvars[4].anwenderzugaenglich = 1;
    m->iovars[1].anwenderzugaenglich = 1;
    EXPECT_TRUE(IsUserAccessible(*m, 63, 1)) << "outside user mode everything passes";
    UserModeHook = [] { return true; };
    struct Case {
        int cls, n;
        bool released;
    };
    // In user mode only the released entries pass. Number 400 lies beyond the table and has to be
    // refused without looking it up.
    const Case cases[] = {{0, 4, true},  {71, 5, false}, {2, 1, true},
                          {1, 2, false}, {63, 1, false}, {0, 400, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsUserAccessible(*m, c.cls, c.n), c.released) << c.cls << " " << c.n;
    EXPECT_TRUE(Shown().empty());
    // This check reports the refusal in a message, which IsUserAccessible does not do.
    EXPECT_FALSE(CheckOperandReleased(*m, TOperandRef{63, 1, 0}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"nicht freigegeben"});
}

TEST_F(VariableAccessTest, OperatingRangeViolationsAreTakenOnce) {
    m->variablen[2].betriebsbereich = {1, 0, R(0), R(1)};
    ASSERT_TRUE(SetVarValue(*m, 2, R(2)));
    // Taking the violation clears it. Classes 72 and 1 name the same variable, so the second call
    // finds nothing.
    EXPECT_TRUE(TakeRangeViolation(*m, 72, 2));
    EXPECT_FALSE(TakeRangeViolation(*m, 1, 2));
    // A number past the count and a system variable simply report no violation.
    EXPECT_FALSE(TakeRangeViolation(*m, 1, 3));
    EXPECT_FALSE(TakeRangeViolation(*m, 0, 1));
}

TEST_F(VariableAccessTest, ComVariablesAndRunStatisticsReset) {
    AVAR& a = m->variablen[2];
    IOVAR& io = m->iovars[1];
    a.comVar = io.comVar = 1;
    ASSERT_TRUE(SetVarValue(*m, 2, R(1)));
    EXPECT_EQ(CountChangedComVars(*m), 1);
    ASSERT_TRUE(SetIOVarValue(*m, 1, R(1)));
    EXPECT_FALSE(SetVarValue(*m, 1, R(1)));  // a constant
    // The refused write to the constant adds nothing, so the count is 2 from the user and the IO
    // variable.
    EXPECT_EQ(CountChangedComVars(*m), 2);
    io.runCounter620 = 5;
    a.runReads = 3;
    AddRoutine(*m->uprocs, "P").head.callCount = 4;
    AddRoutine(*m->ufuncs, "F").head.callCount = 4;
    routines.Add(TSysRoutineTable::Functions, "SysF");

    ResetVarRunStatistics(*m);
    // The reset clears the changed flags as well as the counters, so no COM variable counts as
    // changed afterwards.
    EXPECT_EQ(CountChangedComVars(*m), 0);
    EXPECT_EQ(a.runWrites + a.runReads + io.runWrites + io.runCounter620, 0);
    EXPECT_EQ(a.wert.ToExtended(), 1) << "values stay";
    EXPECT_EQ(m->uprocs->Find(1)->head.callCount, 0);
    EXPECT_EQ(m->ufuncs->Find(1)->head.callCount, 0);
    EXPECT_EQ(routines.functions[0].callCount, 0);

    ClearVariableRecord(a);
    const AVAR zero{};
    // Comparing the raw bytes also covers fields that are not named in this test.
    EXPECT_EQ(std::memcmp(&a, &zero, sizeof a), 0);
}

}  // namespace
}  // namespace valdoran
