// Process control routines called through the routine tables.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/routines/routine_test_support.h"
#include "project/model/message_shortcuts.h"
#include "project/run/process_run.h"

namespace valdoran {
namespace {

using testing_support::RoutineTest;

// Three processes of 5 steps each, all active at step 2; the caller is
// `caller`. Afterwards the run state of process 2 and the caller's exit
// request are compared.
struct ProzessCall {
    const char* call;  // the routine's name
    int caller;
    std::vector<Extended> args;
    bool ok;
    // From here on the defaults describe a call that changes nothing: process 2 active at step 2
    // with no request pending. A row that stops after ok, such as ProzessStart with 4, therefore
    // claims that the call had no effect.
    Extended result = 0;
    int active = 1;   // process 2
    int restart = 0;  // process 2
    int step = 2;     // process 2
    int exitRequest = 0;
    const char* statusLine = "";
};

// GoogleTest finds this through the namespace of the type and prints it for a failing row instead
// of the raw bytes.
void PrintTo(const ProzessCall& c, std::ostream* os) {
    *os << c.call << " from " << c.caller;
}

class ProzessRoutineTest : public RoutineTest, public ::testing::WithParamInterface<ProzessCall> {
  protected:
    ProzessRoutineTest() {
        figures.RunningProzessCount = 3;
        model.param.prozessZahl = 3;
        for (int p = 1; p <= 3; ++p) {
            model.prozesse[p].stepCount = 5;
            model.RunState(p).active = 1;
            model.RunState(p).schritt = 2;
        }
        // The status line is global, so a message left by an earlier row would otherwise be
        // compared again.
        StatusLine = TStatusLine{};
    }
};

// A routine that returns a value must be listed here, or its row is called as a procedure.
bool IsFunctionName(const std::string& name) {
    return name == "IstAktiv" || name == "Schrittnr" || name == "GetSysParam" ||
           name == "Ueberwachaktiv";
}

TEST_P(ProzessRoutineTest, ChangesTheProcessOrFails) {
    const ProzessCall& c = GetParam();
    model.prozesse.SelectCurrent(c.caller);
    std::vector<testing_support::Arg> args(c.args.begin(), c.args.end());
    testing_support::CallResult r;
    // An initializer list cannot be built from a vector at run time, so each argument count has
    // its own branch. Everything above one argument is passed as two, so a row with three needs a
    // new case.
    const auto call = [&](auto&& f) {
        switch (args.size()) {
            case 0:
                return f({});
            case 1:
                return f({args[0]});
            default:
                return f({args[0], args[1]});
        }
    };
    if (IsFunctionName(c.call))
        r = call(
            [&](std::initializer_list<testing_support::Arg> a) { return CallFunction(c.call, a); });
    else
        r = call([&](std::initializer_list<testing_support::Arg> a) {
            return CallProcedure(c.call, a);
        });
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.result, c.result);
    const TProzessRunRec& two = model.RunState(2);
    EXPECT_EQ(two.active, c.active);
    EXPECT_EQ(two.restartRequest, c.restart);
    EXPECT_EQ(two.schritt, c.step);
    // Exit acts on the process that calls it, so this is read from the caller, while the lines
    // above look at process 2.
    EXPECT_EQ(model.RunState(c.caller).exitRequest, c.exitRequest);
    EXPECT_EQ(StatusLine.line, Cp1252(c.statusLine));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ProzessRoutineTest,
    ::testing::Values(
        ProzessCall{"ProzessStart", 1, {2}, true, 0, 1, 1},
        ProzessCall{"ProzessStart",
                    1,
                    {1},
                    false,
                    0,
                    1,
                    0,
                    2,
                    0,
                    "Prozess 1 kann sich nicht selbst starten"},
        ProzessCall{"ProzessStart",
                    3,
                    {2},
                    false,
                    0,
                    1,
                    0,
                    2,
                    0,
                    "Start eines Prozesses nur in Prozess 1 aber nicht in 3 nicht zulässig"},
        ProzessCall{"ProzessStart", 1, {0}, true}, ProzessCall{"ProzessStart", 1, {4}, true},
        ProzessCall{"ProzessEnde", 3, {2}, true, 0, 1, 0, 5},
        ProzessCall{"ProzessEnde", 3, {9}, true},
        ProzessCall{"DeAktivieren", 3, {2.4L}, true, 0, 0}, ProzessCall{"Aktivieren", 1, {2}, true},
        ProzessCall{"IstAktiv", 1, {2}, true, 1}, ProzessCall{"IstAktiv", 1, {0}, false},
        ProzessCall{"Schrittnr", 1, {2}, true, 2}, ProzessCall{"Schrittnr", 1, {16}, false},
        ProzessCall{"SetProzesschritt", 1, {2, 4}, true, 0, 1, 0, 4},
        ProzessCall{"SetProzesschritt", 2, {2, 4}, false},
        ProzessCall{"SetProzesschritt", 1, {2, 6}, false},
        ProzessCall{"SetProzesschritt", 1, {2, 0}, false},
        ProzessCall{"Exit", 2, {1.4L}, true, 0, 1, 0, 2, 1}, ProzessCall{"Exit", 2, {256}, true},
        ProzessCall{"Exit", 2, {-3}, true}, ProzessCall{"GetSysParam", 1, {0}, true},
        ProzessCall{"GetSysParam", 1, {5}, true}, ProzessCall{"Ueberwachaktiv", 1, {}, true},
        ProzessCall{"Warten", 1, {-5}, true}, ProzessCall{"SpeiZustDat", 1, {}, true}));

TEST_F(RoutineTest, ProzessStartGivesAFreshRunStateAtTheNextStep) {
    figures.RunningProzessCount = 2;
    model.prozesse[2].stepCount = 3;
    TProzessRunRec& run = model.RunState(2);
    run.ended = 1;
    run.schritt = 3;
    run.PVar(1) = 4;
    model.prozesse.SelectCurrent(1);
    ASSERT_TRUE(CallProcedure("ProzessStart", {2}).ok);
    ASSERT_TRUE(run.restartRequest);
    // ProzessStart only sets the request, so the test carries out the restart by hand. Step and
    // end mark start afresh, while the process variable keeps its 4.
    InitProzessRunState(1, model.prozesse[2], run);  // what the next step does first
    EXPECT_EQ(run.schritt, 1);
    EXPECT_EQ(run.ended, 0);
    EXPECT_EQ(run.PVar(1).ToExtended(), 4);
}

TEST_F(RoutineTest, SetDebugModeSetsModesZeroToThreeOnly) {
    int mode = -1;
    context.setDebugMode = [&mode](std::uint8_t m) { mode = m; };
    // The rows build on each other: 4 is refused, so the mode is still the 2 of the row before.
    // 0.4 rounds to 0, and -1 is accepted as 0.
    const struct {
        Extended arg;
        bool ok;
        int mode;
    } cases[] = {{2, true, 2}, {4, false, 2}, {0.4L, true, 0},
                 {3, true, 3}, {-1, true, 0}, {65536, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CallProcedure("SetDebugMode", {c.arg}).ok, c.ok) << c.arg;
        EXPECT_EQ(mode, c.mode) << c.arg;
    }
}

TEST_F(RoutineTest, GetSysParamAsksTheServicesForKindsOneToFour) {
    // 260 would become 4 if cut down to a byte and would then return 1. The expected 0 shows that
    // the range is checked first. 0.6 rounds to kind 1 and returns 2.
    context.sysParam = [](int art) { return art == 1 ? 2 : art == 4 ? 1 : 0; };
    const struct {
        Extended art;
        Extended result;
    } cases[] = {{1, 2}, {2, 0}, {3, 0}, {4, 1}, {0, 0}, {5, 0}, {260, 0}, {0.6L, 2}};
    for (const auto& c : cases) {
        const auto r = CallFunction("GetSysParam", {c.art});
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.result, c.result) << c.art;
    }
}

TEST_F(RoutineTest, SpeiZustDatRecordsOneStateSet) {
    int records = 0;
    // Counts the calls of the hook, so a second recording by the same statement would show.
    context.recordState = [&records] { ++records; };
    EXPECT_TRUE(CallProcedure("SpeiZustDat", {}).ok);
    EXPECT_EQ(records, 1);
}

}  // namespace
}  // namespace valdoran
