// The com-variable list and the assignment of values received for it.

#include "project/link/com_vars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "project/support/element_links_support.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_support::LinkEntry;
using testing_support::UseDataSets;

class ComVarsTest : public ::testing::Test {
  protected:
    // The message service and the list of boxes outlive a single test, so both are reset before
    // the tables get their sizes.
    ComVarsTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        m->sysvars.SetCount(200);
        m->variablen.SetCount(400);
        m->iovars.SetCount(10);
        m->textvars.SetCount(3);
    }
    ~ComVarsTest() override { HeadlessBoxes().Clear(); }

    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts.push_back(box.text);
        return texts;
    }
    // Gives class and number in list order and leaves out the value type, which the tests check
    // separately.
    std::vector<std::pair<int, int>> Entries(const TComVarList& list) const {
        std::vector<std::pair<int, int>> out;
        for (std::size_t k = 1; k <= list.count; ++k)
            out.emplace_back(list.Entry(k).operandClass, list.Entry(k).number);
        return out;
    }

    std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
};

TEST_F(ComVarsTest, ListTakesSystemVariablesMonitorGraphicAndLinkedVariablesInOrderOnce) {
    m->sysvars[3].readFigure = 1;  // used: listed
    m->sysvars[24].writeFigure = 2;
    m->sysvars[30].readFigure = 1;  // beyond 26: never
    m->sysvars[24].displayKind = 7;
    m->param.monitorVarZahl = 2;
    m->param.monitorVars[0] = {1, 5, 3};
    m->param.monitorVars[1] = {0, 11, 0};  // already in the list
    m->param.grafikVarZahl = 2;
    m->param.grafikVars[0] = {1, 5, 0};  // also a monitor variable
    m->param.grafikVars[1] = {2, 4, 0};
    m->variablen[7].displayKind = 5;
    UseDataSets(*m, 1, 2, 2, 3);  // visualisation set 2 of 2
    // The arguments after the model are group, set, record, entry, operand class and number.
    // Entries 1 to 15 of a record are links.
    LinkEntry(*m, 1, 2, 1, 7, 1, 7);
    LinkEntry(*m, 1, 2, 2, 3, 63, 1);  // text variables never
    LinkEntry(*m, 1, 2, 3, 15, 1, 7);  // linked twice: once
    LinkEntry(*m, 1, 2, 3, 16, 1, 8);  // entry 16 is no link
    UseDataSets(*m, 2, 1, 1, 1);
    LinkEntry(*m, 2, 1, 1, 1, 2, 9);

    int overflow = -1;
    // The 11 entries are the five fixed system variables with 3 and 24 sorted in, then one new
    // monitor variable, one new graphic variable and two new linked ones. overflow starts at -1 so
    // that the 0 must really have been written.
    EXPECT_EQ(BuildProjektComVars(*m, overflow), 11);
    EXPECT_EQ(overflow, 0);
    const TComVarList& list = m->comExchange.comVars;
    const std::vector<std::pair<int, int>> expected = {{0, 3},  {0, 11}, {0, 12}, {0, 19},
                                                       {0, 20}, {0, 21}, {0, 24}, {1, 5},
                                                       {2, 4},  {1, 7},  {2, 9}};
    EXPECT_EQ(Entries(list), expected);
    EXPECT_EQ(list.Entry(7).valueType, 7);   // system variable 24's kind
    EXPECT_EQ(list.Entry(8).valueType, 3);   // the monitor reference's process word
    EXPECT_EQ(list.Entry(10).valueType, 5);  // variable 7's kind
    EXPECT_EQ(m->param.comVarZahl, 11);
    EXPECT_TRUE(Shown().empty());
    // The result is the position counted from 1, so 0 is free to mean that the variable is not in
    // the list.
    EXPECT_EQ(FindComVar(list, 1, 7), 10u);
    EXPECT_EQ(FindComVar(list, 1, 8), 0u);
}

TEST_F(ComVarsTest, TheFourHundredthCandidateOverflows) {
    // 5 system variables and the linked variables 1..linked; then, with
    // `again`, one more link to variable 1, which is already in the list.
    struct Case {
        // The list holds 399 entries. With 394 links it is just full (5 + 394), and even a
        // repeated link then counts as overflow. With 393 there is still room, so the repeat is
        // recognised and costs nothing. With 397 there are 402 candidates: three do not fit, and
        // the repeat makes four.
        int linked;
        bool again;
        int overflow;
    } cases[] = {{394, false, 0}, {395, false, 1}, {394, true, 1}, {393, true, 0}, {397, true, 4}};
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        auto model = std::make_unique<ProjectModel>();
        model->sysvars.SetCount(30);
        model->variablen.SetCount(400);
        UseDataSets(*model, 1, 3, 3, 171);
        // Each record takes 15 links, so variable 16 goes to record 2, entry 1. Even 397 links end
        // in record 27, which leaves record 171 free for the repeated link, so it comes last.
        for (int v = 1; v <= c.linked; ++v)
            LinkEntry(*model, 1, 3, (v - 1) / 15 + 1, (v - 1) % 15 + 1, 1, v);
        if (c.again) LinkEntry(*model, 1, 3, 171, 15, 1, 1);
        TComVarList list;
        int overflow = -1;
        const int count = std::min(5 + c.linked, 399);
        EXPECT_EQ(BuildComVarList(*model, list, overflow), count) << c.linked;
        EXPECT_EQ(overflow, c.overflow) << c.linked;
        const std::vector<std::string> expected =
            c.overflow == 0 ? std::vector<std::string>{}
                            : std::vector<std::string>{"zu viele ComVariable:" +
                                                       std::to_string(count + c.overflow)};
        EXPECT_EQ(Shown(), expected) << c.linked;
    }
}

TEST_F(ComVarsTest, ALowerLimitCutsTheListThere) {
    UseDataSets(*m, 1, 1, 1, 2);
    // The 5 system variables and 15 links make 20 candidates. With a limit of 10 the list keeps
    // the first ten, and the message gives the full 20.
    for (int i = 1; i <= 15; ++i) LinkEntry(*m, 1, 1, 1, i, 1, i);
    TComVarList list;
    int overflow = 0;
    EXPECT_EQ(BuildComVarList(*m, list, overflow, 10), 10);
    EXPECT_EQ(overflow, 10);
    EXPECT_EQ(Shown(), std::vector<std::string>{"zu viele ComVariable:20"});
}

TEST_F(ComVarsTest, StandaloneRunsListTheMonitorVariables) {
    // Here the monitor references are copied as they are: the fixed system variables are not put
    // in front, and number 44 is accepted although a built list stops at 26.
    m->param.monitorVarZahl = 2;
    m->param.monitorVars[0] = {0, 44, 2};
    m->param.monitorVars[1] = {1, 9, 0};
    CopyMonitorVarsToComVars(*m);
    EXPECT_EQ(Entries(m->comExchange.comVars), (std::vector<std::pair<int, int>>{{0, 44}, {1, 9}}));
    EXPECT_EQ(m->comExchange.comVars.Entry(1).valueType, 2);
}

TEST_F(ComVarsTest, ReceivedValuesAreAssignedAndChangesLogged) {
    m->variablen[2].name = "Druck";
    m->variablen[2].wert = TReal6::From(1.0L);
    m->variablen[3].wert = TReal6::From(4.0L);
    m->variablen[4].istKonstante = 1;  // refuses
    TComVarList list;
    list.count = 4;
    list.Entry(1) = {1, 2, 0};
    list.Entry(2) = {1, 3, 0};
    list.Entry(3) = {72, 4, 0};
    list.Entry(4) = {0, 50, 0};  // process variable 8
    m->varAccessProzess = 1;
    // The value at index k - 1 belongs to Entry(k). The second equals what variable 3 already
    // holds, so it leaves no line. That is why four values give three protocol lines: a change, an
    // error and the process variable.
    const TReal6 values[] = {TReal6::From(2.5L), TReal6::From(4.0L), TReal6::From(0.0L),
                             TReal6::From(6.0L)};
    SetComVarValues(*m, 4, list, values);

    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 2.5L);
    EXPECT_EQ(m->RunState(1).PVar(8).ToExtended(), 6.0L);
    const RunProtocol& p = m->protokoll;
    ASSERT_EQ(p.Count(), 3);
    EXPECT_NE(p.Line(1).find("Slave->Master: Druck Alt:"), std::string::npos) << p.Line(1);
    EXPECT_NE(p.Line(1).find("Neu:"), std::string::npos);
    EXPECT_EQ(p.Line(2), "PUTCOM ERR:72     4");
    EXPECT_NE(p.Line(3).find("Slave->Master: "), std::string::npos);
}

TEST(ComVarsBlock, ReceiveBlockIsCleared) {
    std::array<std::uint8_t, 400> block;
    // Filled with a value other than 0 first, so that a byte left uncleared is noticed.
    block.fill(7);
    ClearReceiveBlock(block);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), 400);
}

}  // namespace
}  // namespace valdoran
