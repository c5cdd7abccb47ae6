// The requests of system variables 20..24 taken after a cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/run/interface_requests.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

// The hooks record their calls as text, so a test can compare which ones ran and in which order.
// The request state is a member and lives through several Apply calls of one test, which is what
// lets a later cycle be compared with an earlier one.
class InterfaceRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m = std::make_unique<ProjectModel>();
        InitSysVarTable(m->sysvars);
        hooks.selectDatensaetze = [this](std::uint16_t v, std::uint16_t b) {
            calls.push_back("select " + std::to_string(v) + "/" + std::to_string(b));
        };
        hooks.rebuildComVars = [this] { calls.push_back("comvars"); };
        hooks.setupGraph = [this] {
            calls.push_back("graph");
            // Reads the request while the set-up is still running, to show that it is cleared only
            // afterwards.
            graphSawRequest = Value(23);
        };
        hooks.initDialogElements = [this] { calls.push_back("init"); };
    }
    void Set(int n, Extended v) { m->sysvars[n].wert = TReal6::From(v); }
    Extended Value(int n) { return m->sysvars[n].wert.ToExtended(); }
    std::vector<std::string> Apply() {
        // Drops the calls of the previous cycle, so the result covers one cycle only.
        calls.clear();
        ApplyInterfaceRequests(*m, state, hooks);
        return calls;
    }

    std::unique_ptr<ProjectModel> m;
    TInterfaceRequestHooks hooks;
    TInterfaceRequestState state;
    std::vector<std::string> calls;
    Extended graphSawRequest = 0;
};

using Calls = std::vector<std::string>;

TEST_F(InterfaceRequestsTest, DataSetsAreRoundedIntoTheWordRange) {
    struct Case {
        Extended visu, bedfeld;
        const char* expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values outside 0 to 65535 are
    // held at the nearer limit, so -4 gives 0 and 70000 gives 65535.
    const Case cases[] = {
        {2, 3, "select 2/3"},         {2.5L, 3.5L, "select 2/4"},      {-4, 0, "select 0/0"},
        {70000, 1, "select 65535/1"}, {0.4L, 65535, "select 0/65535"},
    };
    for (const Case& c : cases) {
        Set(21, c.visu);
        Set(20, c.bedfeld);
        EXPECT_EQ(Apply(), Calls{c.expected});
        EXPECT_EQ(m->sysvars[21].wert, TReal6::From(c.visu)) << "the data-set requests stay";
    }
}

TEST_F(InterfaceRequestsTest, ChangeRequestsAreCarriedOutOnceAndCleared) {
    // Any value other than 0 is a request, even one beyond the word range or, as below, a negative
    // one.
    Set(22, 3021005);
    EXPECT_EQ(Apply(), (Calls{"select 0/0", "comvars"}));
    EXPECT_EQ(Value(22), 0);
    EXPECT_EQ(Apply(), Calls{"select 0/0"});

    Set(23, 1);
    Set(22, -1);
    // Variable 22 accounts for one rebuild, as above; variable 23 adds a second rebuild and the
    // graph.
    EXPECT_EQ(Apply(), (Calls{"select 0/0", "comvars", "comvars", "graph"}));
    EXPECT_EQ(Value(22), 0);
    EXPECT_EQ(Value(23), 0);
    EXPECT_EQ(graphSawRequest, 1) << "cleared after the set-up";
}

TEST_F(InterfaceRequestsTest, DialogElementsAreInitialisedWhenTheValueChanges) {
    struct Step {
        Extended value;
        bool init;
    };
    // The rounded and limited value is compared with the one seen last, which starts at 0. So 1.4
    // is still 1, 8.6 becomes 9, 99999 is limited to the 65535 already seen, and -3 becomes 0 and
    // counts as a change.
    const Step steps[] = {
        {0, false}, {1, true},     {1, false},     {1.4L, false}, {8.6L, true},
        {0, true},  {65535, true}, {99999, false}, {-3, true},
    };
    for (const Step& s : steps) {
        Set(24, s.value);
        const Calls got = Apply();
        // The data-set selection runs in each cycle and is the first entry, so an initialisation
        // can only be the second.
        EXPECT_EQ(got.size() == 2 && got[1] == "init", s.init) << s.value;
        EXPECT_EQ(m->sysvars[24].wert, TReal6::From(s.value)) << "the value is kept";
    }
}

TEST_F(InterfaceRequestsTest, WithoutHooksTheRequestsAreStillCleared) {
    Set(22, 1);
    Set(23, 1);
    Set(24, 5);
    ApplyInterfaceRequests(*m, state, TInterfaceRequestHooks{});
    EXPECT_EQ(Value(22), 0);
    EXPECT_EQ(Value(23), 0);
    // The value is noted as seen even though no hook acted on it.
    EXPECT_EQ(state.initDialogSeen, 5);
}

}  // namespace
}  // namespace valdoran
