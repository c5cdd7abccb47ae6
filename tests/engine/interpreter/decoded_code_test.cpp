// The decoded form follows its record: whatever way the stored bytes change
// (a new compile, a load or a paste over the record, an operand renumbered
// in place after a delete, a constant or a count edited), the next run runs
// the new code; a record that did not change is not decoded again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/interpreter/decoded_code.h"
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
        // The program a run takes first changes: from the line's own to the
        // run of both lines.
        ChangeCase{"RecompiledToTwoLines",
                   [](DecodedCode& t, TCodeRec& code) {
                       code.Clear();
                       CompileStatement(t.m, "r = a * 3;\r\nr = r + b;", code);
                   },
                   22},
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

// Every byte the record uses, in codes of many lengths (short ones and
// ones beyond several blocks of the comparison): a change of any one of
// them is seen, and so is its change back (runs of 32 bytes and more
// compared 32 at a time where the processor can).
TEST_F(DecodedCode, AChangeOfAnyUsedByteIsSeen) {
    std::string text = "r = a";
    for (int terms = 0; terms <= 58; ++terms) {  // up to 29 constants
        TCodeRec code;
        code.Clear();
        ASSERT_TRUE(CompileStatement(m, text + ";", code)) << text;
        text += terms % 2 ? " + b" : " * " + std::to_string(terms + 2);
        in.Decoded(code);
        std::vector<std::size_t> used = {0, 1, 2, 3};  // the counts
        for (std::size_t k = 0; k < code.tokenCount; ++k) {
            used.push_back(offsetof(TCodeRec, tokens) + k);
            used.push_back(offsetof(TCodeRec, operands) + 2 * k);
            used.push_back(offsetof(TCodeRec, operands) + 2 * k + 1);
        }
        for (std::size_t k = 0; k < 6u * code.constantCount; ++k) used.push_back(offsetof(TCodeRec, constants) + k);
        auto* const bytes = reinterpret_cast<std::uint8_t*>(&code);
        for (const std::size_t at : used) {
            const std::size_t builds = in.DecodedBuilds();
            bytes[at] ^= 0x10;
            in.Decoded(code);
            ASSERT_EQ(in.DecodedBuilds(), builds + 1) << text << ": byte " << at;
            bytes[at] ^= 0x10;
            in.Decoded(code);
            ASSERT_EQ(in.DecodedBuilds(), builds + 2) << text << ": byte " << at << " back";
        }
        // What lies beyond the counts is not the code's.
        const std::size_t builds = in.DecodedBuilds();
        bytes[offsetof(TCodeRec, tokens) + code.tokenCount] ^= 0x10;
        in.Decoded(code);
        EXPECT_EQ(in.DecodedBuilds(), builds) << text;
    }
}

// Every way of the check on records of every shape, filled with bytes of
// no code (the check reads bytes, not code): each run shorter than its
// head, exactly as long, one byte longer, and as long as the record holds,
// up to counts beyond the record's capacity, and the counts and tokens and
// the constants within half a head and just beyond it. Every used
// byte changed is seen by each way the form can take (the short and the
// small check where they apply, the long one 16 and 32 bytes at a time),
// its first and last bytes included, and so is its change back; a byte
// beyond the counts is not.
struct CheckShape {
    std::uint16_t tokens;
    std::uint16_t constants;
};

class DecodedCheck : public ::testing::TestWithParam<CheckShape> {};

TEST_P(DecodedCheck, EveryWaySeesEveryUsedByte) {
    const CheckShape shape = GetParam();
    TCodeRec code;
    auto* const bytes = reinterpret_cast<std::uint8_t*>(&code);
    for (std::size_t k = 0; k < sizeof code; ++k) bytes[k] = static_cast<std::uint8_t>(k * 131 + 7);
    code.tokenCount = shape.tokens;
    code.constantCount = shape.constants;
    const auto form = std::make_unique<TDecodedCode>();
    form->Build(code);
    const auto ways = [&](bool same, const std::string& what) {
        if (form->shortCheck) EXPECT_EQ(form->MatchesShort(code), same) << what << " (short)";
        if (form->smallCheck) EXPECT_EQ(form->MatchesSmall(code), same) << what << " (small)";
        EXPECT_EQ(form->MatchesLong(code, false), same) << what << " (16 bytes)";
        if (TDecodedCode::WideChecks()) EXPECT_EQ(form->MatchesLong(code, true), same) << what << " (32 bytes)";
        EXPECT_EQ(form->Matches(code), same) << what;
        EXPECT_EQ(form->MatchesInLine(code), same) << what << " (in line)";
    };
    ways(true, "as built");
    const std::size_t n = std::min<std::size_t>(shape.tokens, kMaxCodeTokens),
                      c = std::min<std::size_t>(shape.constants, kMaxCodeConstants);
    const std::pair<std::size_t, std::size_t> runs[] = {{0, offsetof(TCodeRec, tokens) + n},
                                                        {offsetof(TCodeRec, operands), 2 * n},
                                                        {offsetof(TCodeRec, constants), 6 * c}};
    std::vector<bool> used(sizeof code, false);
    for (const auto& [at, length] : runs)
        for (std::size_t k = at; k < at + length; ++k) used[k] = true;
    for (std::size_t k = 0; k < sizeof code; ++k) {
        bytes[k] ^= 0x01;
        ways(!used[k], "byte " + std::to_string(k) + " changed");
        bytes[k] ^= 0x01;
        if (used[k]) ways(true, "byte " + std::to_string(k) + " back");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DecodedCheck,
    ::testing::Values(CheckShape{0, 0}, CheckShape{1, 1}, CheckShape{12, 2}, CheckShape{13, 2}, CheckShape{12, 3},
                      CheckShape{16, 5},
                      CheckShape{17, 5}, CheckShape{16, 6}, CheckShape{28, 0}, CheckShape{29, 2},
                      CheckShape{60, 11}, CheckShape{61, 21}, CheckShape{150, 10}, CheckShape{333, 29},
                      CheckShape{350, 30}, CheckShape{351, 31}, CheckShape{0xFFFF, 0xFFFF}),
    [](const ::testing::TestParamInfo<CheckShape>& info) {
        return std::to_string(info.param.tokens) + "Tokens" + std::to_string(info.param.constants) + "Constants";
    });

// Records that take turns, a few (each among the ones asked for last) and
// more than those: each is found again without being decoded again, and a
// change of one while others were asked for after it is seen.
TEST_F(DecodedCode, RecordsTakingTurnsFollowTheirChanges) {
    constexpr int kRecords = 7;
    TCodeRec codes[kRecords];
    for (int k = 0; k < kRecords; ++k) {
        codes[k].Clear();
        ASSERT_TRUE(CompileStatement(m, "r = a * " + std::to_string(k + 2) + " + b;", codes[k]));
    }
    const auto value = [](int factor) { return static_cast<Extended>(5 * factor + 7); };
    for (const int turns : {2, 3, kRecords}) {
        for (int round = 0; round < 3; ++round)
            for (int k = 0; k < turns; ++k) ASSERT_EQ(RunAndRead(codes[k]), value(k + 2));
        const std::size_t builds = in.DecodedBuilds();
        for (int k = 0; k < turns; ++k) ASSERT_EQ(RunAndRead(codes[k]), value(k + 2));
        EXPECT_EQ(in.DecodedBuilds(), builds) << turns;
        // The first changed after all the others ran, the last right after
        // its own run.
        codes[0].constants[0] = TReal6::From(20);
        EXPECT_EQ(RunAndRead(codes[0]), value(20)) << turns;
        for (int k = 1; k < turns; ++k) ASSERT_EQ(RunAndRead(codes[k]), value(k + 2));
        codes[turns - 1].constants[0] = TReal6::From(30);
        EXPECT_EQ(RunAndRead(codes[turns - 1]), value(30)) << turns;
        EXPECT_EQ(in.DecodedBuilds(), builds + 2) << turns;
        for (int k = 0; k < turns; ++k) codes[k].constants[0] = TReal6::From(k + 2);
    }
}

}  // namespace
}  // namespace valdoran
