/*
 * Checks the German texts for the elements of a project, the display names of operands, the
 * refusal of assignments to constants, two checks that put a message, and the predicates over
 * token numbers. The names come through a directory object that is passed into each call, so the
 * tests run without a project and share no state. FakeDirectory answers with names built from kind
 * and number, which lets an expected text show which lookup was used and with which number. Many
 * cases write the numbers out instead of using the constants, so a changed number makes them fail.
 */
#include "engine/language/element_texts.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/language/tokens.h"

namespace valdoran {
namespace {

// A small project: every name tells its kind and number.
class FakeDirectory : public TElementDirectory {
  public:
    std::string SysVarName(int n) const override { return "Sys" + std::to_string(n); }
    std::string UserVarName(int n) const override { return "Var" + std::to_string(n); }
    std::string IOVarName(int n) const override { return "IO" + std::to_string(n); }
    std::string TextVarName(int n) const override { return "Text" + std::to_string(n); }
    std::string AddInVarName(int n) const override { return "AddIn" + std::to_string(n); }
    std::string StorageProcessName(int n) const override { return "Sp" + std::to_string(n); }
    std::string ProcedureName(int n) const override { return "Proc" + std::to_string(n); }
    std::string FunctionName(int n) const override { return "Func" + std::to_string(n); }
    std::string StatementName(int n) const override { return "Anw" + std::to_string(n); }
    std::string ConditionName(int n) const override { return "Bed" + std::to_string(n); }
    std::string ControlPanelElementName(int panel, int n) const override {
        return "Knopf" + std::to_string(panel) + "." + std::to_string(n);
    }
    std::string VisuElementName(int visu, int n) const override {
        // Visualisation 9 has a name of 90 letters to pass the limit of 80 characters.
        // "Visualisierung 9 " takes 17 of them, 63 letters of the name follow, and the "(E 1)"
        // that would close the text is lost.
        return visu == 9 ? std::string(90, 'v')
                         : "Bild" + std::to_string(visu) + "." + std::to_string(n);
    }
    int SysVarAccess(int n) const override { return n; }  // system variable n has access n
    // Number 5 is the one constant; the assignment cases use it with several operand classes.
    bool UserVarIsConstant(int n) const override { return n == 5; }
};

TEST(ElementTexts, KindTexts) {
    const FakeDirectory dir;
    struct Case {
        int kind;
        int n;
        const char* text;
    };
    const Case cases[] = {
        {ekIOVar, 3, "IO-Variable IO3"},
        {ekTextVar, 4, "Textvariable 4"},
        {ekProcedure, 5, "Prozedur Proc5"},
        {ekFunction, 6, "Funktion Func6"},
        {ekStatement, 7, "Anweisung 7:Anw7"},
        {ekCondition, 8, "Bedingung 8:Bed8"},
        {ekProfile, 9, "Profil 9"},
        {ekMonitorVar, 10, "Monitorvariable 10"},
        {ekGraphicVar, 11, "Grafikvariable 11"},
        {ekStorageProcess, 12, "Speicherprozess 12"},
        {ekWaitCondition, 13, "Wartebed. Prozess 13"},
        {ekProcess, 14, "Prozess 14"},
        {91, 2, "Bedienfeld 1 Knopf1.2(E 2)"},
        {100, 3, "Bedienfeld 10 Knopf10.3(E 3)"},
        {101, 4, "Visualisierung 1 Bild1.4(E 4)"},
        {125, 6, "Visualisierung 25 Bild25.6(E 6)"},
        {0, 1, "??"},
        {1, 1, "??"},
        {64, 1, "??"},
        {86, 1, "??"},
        {88, 1, "??"},
        {90, 1, "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetElementKindText(dir, c.kind, c.n), c.text) << c.kind;
    // At most 80 characters.
    EXPECT_EQ(GetElementKindText(dir, 109, 1), "Visualisierung 9 " + std::string(63, 'v'));
}

TEST(ElementTexts, WithoutAProjectNamesAreEmpty) {
    // The base class can be used as it is: its names are empty and nothing counts as constant. The
    // fixed part of a text is still printed, as in "Anweisung 7:".
    const TElementDirectory none;
    EXPECT_EQ(GetElementKindText(none, ekStatement, 7), "Anweisung 7:");
    EXPECT_EQ(GetOperandDisplayName(none, ocUserVar, 1), "");
    EXPECT_FALSE(IsAssignmentRefused(none, ocSysVar, 1));
}

TEST(ElementTexts, OperandNamesInBothNumberings) {
    const FakeDirectory dir;
    struct Case {
        int operandClass;
        int n;
        const char* text;
    };
    // System, user and IO variables have two class numbers each: 0 and 71, 1 and 72, 2 and 73.
    // Classes 3 to 13 are printed as PS with class - 2 as the first index, so 3 gives PS[1,7] and
    // 13 gives PS[11,8]. Class 14 is already outside, and a class without a name shows its two
    // numbers between asterisks.
    const Case cases[] = {
        {0, 1, "Sys1"},    {71, 2, "Sys2"},   {1, 3, "Var3"},       {72, 4, "Var4"},
        {2, 5, "IO5"},     {73, 6, "IO6"},    {3, 7, "PS[1,7]"},    {13, 8, "PS[11,8]"},
        {14, 9, "*14 9*"}, {32, 1, "*32 1*"}, {63, 2, "Text2"},     {64, 3, "AddIn3"},
        {68, 4, "Sp4"},    {69, 5, "*69 5*"}, {70, 6, "Konstante"}, {76, 7, "Param7"},
        {74, 8, "*74 8*"}, {79, 9, "*79 9*"}, {88, 10, "*88 10*"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOperandDisplayName(dir, c.operandClass, c.n), c.text) << c.operandClass;
    }
}

TEST(ElementTexts, OperandNamesAreCutTo20) {
    // Only one name is replaced; the others keep the empty answer of the base class. The override
    // may be private because it is called through the base class.
    class LongNames : public TElementDirectory {
        std::string UserVarName(int) const override { return std::string(30, 'x'); }
    };
    EXPECT_EQ(GetOperandDisplayName(LongNames{}, ocUserVar, 1), std::string(20, 'x'));
}

TEST(ElementTexts, AssignmentIsRefusedForConstants) {
    const FakeDirectory dir;
    struct Case {
        int operandClass;
        int n;
        bool refused;
    };
    // For system variables the access number decides, and FakeDirectory returns n for it: 1 may be
    // assigned, 2 and 3 may not. For user variables the constant flag decides, in both numberings.
    // Number 5 in the classes 73, 63 and 76 is not refused, so the flag is not applied to them.
    const Case cases[] = {
        {0, 1, false}, {71, 1, false}, {0, 2, true},   {71, 2, true},
        {71, 3, true}, {1, 5, true},   {72, 5, true},  {72, 4, false},
        {1, 4, false}, {73, 5, false}, {63, 5, false}, {76, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAssignmentRefused(dir, c.operandClass, c.n), c.refused)
            << c.operandClass << " " << c.n;
    }
}

TEST(ElementTexts, ChecksPutTheirMessage) {
    // A text set beforehand shows that a check that succeeds leaves the message alone and only a
    // failing one replaces it.
    std::string message = "alt";
    EXPECT_TRUE(CheckVariableClass(ocUserVar, message));
    EXPECT_TRUE(CheckConstantToken(ocNumConst, message));
    EXPECT_EQ(message, "alt");
    EXPECT_FALSE(CheckVariableClass(ocNumConst, message));
    EXPECT_EQ(message, "Variable erwartet");
    EXPECT_FALSE(CheckConstantToken(ocUserVar, message));
    EXPECT_EQ(message, "Konstante erwartet");
}

// Every predicate over every byte value against the numbers it holds for.
TEST(TokenPredicates, HoldExactlyForTheirNumbers) {
    // Both ends belong to the range: range(18, 33) holds 16 numbers.
    auto range = [](int from, int to) {
        std::set<int> s;
        for (int i = from; i <= to; ++i) s.insert(i);
        return s;
    };
    auto join = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        bool (*predicate)(int);
        std::set<int> trueFor;
    };
    // The numbers are written out, not taken from the tk constants, so a renumbering is noticed
    // here. IsCallableToken holds for what IsFunctionToken holds for and in addition for 40 to 42,
    // 74 and 78.
    const Case cases[] = {
        {"IsKeywordToken", IsKeywordToken, range(1, 62)},
        {"IsVariableClass", IsVariableClass, {63, 64, 68, 71, 72, 73, 76}},
        {"IsConstantToken", IsConstantToken, {70}},
        {"IsBoolConnective", IsBoolConnective, {8, 9}},
        {"IsComparisonToken", IsComparisonToken, join({13}, range(34, 39))},
        {"IsArithOperator", IsArithOperator, range(1, 4)},
        {"IsMulDivToken", IsMulDivToken, {3, 4}},
        {"IsSignToken", IsSignToken, {1, 2}},
        {"IsBuiltinFunctionToken", IsBuiltinFunctionToken, range(18, 33)},
        {"IsExpressionToken", IsExpressionToken, range(0, 39)},
        {"IsListStatementToken", IsListStatementToken, range(40, 42)},
        {"IsCallableToken", IsCallableToken,
         join(join(range(18, 33), range(40, 42)), {74, 75, 78, 79})},
        {"IsFunctionToken", IsFunctionToken, join(range(18, 33), {75, 79})},
        {"IsStatementEndToken", IsStatementEndToken, {17, 44}},
        {"IsLineEndToken", IsLineEndToken, {17, 57}},
        {"IsCodeLineEnd", IsCodeLineEnd, {17, 55, 56, 57}},
    };
    for (const Case& c : cases) {
        // One number beyond each end of the byte range is included, so -1 and 256 must be refused
        // by every predicate too.
        for (int t = -1; t <= 256; ++t) {
            EXPECT_EQ(c.predicate(t), c.trueFor.count(t) == 1) << c.name << " " << t;
        }
    }
}

}  // namespace
}  // namespace valdoran
