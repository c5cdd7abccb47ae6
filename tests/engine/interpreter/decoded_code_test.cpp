// The decoded form follows its record: whatever way the stored bytes change
// (a new compile, a load or a paste over the record, an operand renumbered
// in place after a delete, a constant or a count edited), the next run runs
// the new code; a record that did not change is not decoded again.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/language/tokens.h"
#include "engine/tables/sys_routines.h"
#include "engine/support/statement_test_support.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

using testing_support::AddVariable;
using testing_support::CompileStatement;

class DecodedCode : public ::testing::Test {
  public:
    DecodedCode() {
        a = AddVariable(m, "a", 5);
        b = AddVariable(m, "b", 7);
        r = AddVariable(m, "r");
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
    }

    Extended RunAndRead(const TCodeRec& code) {
        EXPECT_TRUE(in.RunCode(code).ok);
        return m.variablen[static_cast<std::size_t>(r)].wert.ToExtended();
    }

    // The position of the first token of the class with that operand.
    static std::size_t FindToken(const TCodeRec& code, int token, int operand) {
        for (std::size_t k = 0; k < code.tokenCount; ++k)
            if (code.tokens[k] == token && code.operands[k] == operand) return k;
        ADD_FAILURE() << "no token " << token << " " << operand;
        return 0;
    }

    ProjectModel m;
    SysRoutines routines;
    Interpreter in{m, routines};
    int a = 0, b = 0, r = 0;
};

struct ChangeCase {
    const char* name;
    std::function<void(DecodedCode&, TCodeRec&)> change;
    Extended after;
};

class DecodedCodeChanges : public DecodedCode,
                           public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DecodedCodeChanges, TheNextRunRunsTheNewCode) {
    TCodeRec code;
    code.Clear();
    ASSERT_TRUE(CompileStatement(m, "r = a * 10 + b;", code));
    EXPECT_EQ(RunAndRead(code), 57);
    const std::size_t builds = in.DecodedBuilds();
    EXPECT_EQ(RunAndRead(code), 57);
    EXPECT_EQ(in.DecodedBuilds(), builds) << "an unchanged record is decoded once";

    GetParam().change(*this, code);
    EXPECT_EQ(RunAndRead(code), GetParam().after);
    EXPECT_EQ(in.DecodedBuilds(), builds + 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DecodedCodeChanges,
    ::testing::Values(
        ChangeCase{"Recompiled",
                   [](DecodedCode& t, TCodeRec& code) {
                       code.Clear();
                       CompileStatement(t.m, "r = 1;", code);
                   },
                   1},
        ChangeCase{"LoadedOver",
                   [](DecodedCode& t, TCodeRec& code) {
                       TCodeRec other;
                       other.Clear();
                       CompileStatement(t.m, "r = b - a;", other);
                       std::memcpy(static_cast<void*>(&code), &other, sizeof code);
                   },
                   2},
        ChangeCase{"OperandRenumbered",
                   [](DecodedCode& t, TCodeRec& code) {
                       // a delete shifts the numbers above the deleted one
                       --code.operands[DecodedCode::FindToken(code, ocUserVar, t.b)];
                   },
                   55},
        ChangeCase{"ConstantEdited",
                   [](DecodedCode&, TCodeRec& code) { code.constants[0] = TReal6::From(100); },
                   507},
        ChangeCase{"TokenReplaced",
                   [](DecodedCode&, TCodeRec& code) {
                       code.tokens[DecodedCode::FindToken(code, tkPlus, tkPlus)] = tkMinus;
                       code.operands[DecodedCode::FindToken(code, tkMinus, tkPlus)] = tkMinus;
                   },
                   43}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(DecodedCode, ACountCutShortRunsTheShorterCode) {
    TCodeRec code;
    code.Clear();
    ASSERT_TRUE(CompileStatement(m, "r = a + b;", code));
    EXPECT_EQ(RunAndRead(code), 12);
    code.tokenCount = 3;  // "r = a", its ";" gone
    EXPECT_EQ(RunAndRead(code), 5);
}

}  // namespace
}  // namespace valdoran
