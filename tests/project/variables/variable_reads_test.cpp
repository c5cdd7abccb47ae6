/*
 * Checks that values, units, display kinds and limits are read from the right variable when it is
 * given by class and number or by a reference. Both numberings of a class lead to the same
 * variable, and successful reads raise that variable's read counter. A reference may also name a
 * process, which applies to that one read and leaves the selected process alone. The fixture
 * clears the global message boxes before and after each test, so the expected messages come from
 * that test only.
 */
#include "project/variables/variable_reads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

TEST(VariableReads, ReadsByClassInBothNumberingsAndCountsReads) {
    ProjectModel m;
    m.variablen.SetCount(2);
    m.iovars.SetCount(1);
    m.sysvars.SetCount(200);
    m.textvars.SetCount(3);
    m.variablen[2].wert = 4;
    m.iovars[1].wert = 5;
    m.sysvars[7].wert = 6;
    m.RunState(1).PVar(2) = 7;
    // The array starts at 0, so index 7 is element 8, the last one that can be read; number 9
    // fails.
    m.wertefelder[4].elements[7] = 8;  // frame class 7 (level 5), element 8
    struct Case {
        int operandClass;
        int n;
        bool ok;
        Extended value;
    } cases[] = {{1, 2, true, 4},    {72, 2, true, 4},  {1, 3, false, 0}, {2, 1, true, 5},
                 {73, 1, true, 5},   {2, 2, false, 0},  {0, 7, true, 6},  {71, 44, true, 7},
                 {0, 201, false, 0}, {1, 0, false, 0},  {7, 8, true, 8},  {7, 9, false, 0},
                 {63, 3, true, 3},   {63, 4, false, 0}, {68, 2, true, 2}, {64, 1, false, 0},
                 {99, 1, false, 0}};
    for (const Case& c : cases) {
        // The 99 shows that a failed read sets the value to 0 rather than leaving it as it was.
        TReal6 v = TReal6::From(99);
        EXPECT_EQ(GetVariableValueAt(m, c.operandClass, c.n, v), c.ok)
            << c.operandClass << " " << c.n;
        EXPECT_EQ(v.ToExtended(), c.value) << c.operandClass << " " << c.n;
    }
    // One read as class 1 and one as class 72 make two; the failed reads of other numbers add
    // nothing here.
    EXPECT_EQ(m.variablen[2].runReads, 2);
    EXPECT_EQ(m.iovars[1].runCounter616, 2);
    EXPECT_EQ(m.RunState(1).PVarReads(2), 1);
}

class OperandReadsTest : public ::testing::Test {
  protected:
    OperandReadsTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        m->sysvars.SetCount(200);
        m->variablen.SetCount(3);
        m->iovars.SetCount(2);
    }
    ~OperandReadsTest() override { HeadlessBoxes().Clear(); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts.push_back(box.text);
        return texts;
    }
    std::unique_ptr<ProjectModel> m = std::make_unique<ProjectModel>();
};

TEST_F(OperandReadsTest, ReferencesReadTheirProcessAndLeaveThePvarProcess) {
    // Each process gets its own value, p * 10, so the result tells which process was read. System
    // variable 45 is process variable 3.
    for (int p = 1; p <= 15; ++p) m->RunState(p).PVar(3) = TReal6::From(p * 10.0L);
    m->variablen[2].wert = TReal6::From(-1.0L);
    m->varAccessProzess = 1;
    struct Case {
        TOperandRef ref;
        bool ok;
        Extended value;
    } cases[] = {{{0, 45, 3}, true, 30}, {{71, 45, 15}, true, 150}, {{0, 45, 1}, true, 10},
                 {{0, 45, 0}, true, 10}, {{0, 45, 16}, true, 10},   {{1, 2, 3}, true, -1},
                 {{72, 2, 0}, true, -1}, {{0, 0, 3}, false, 0},     {{63, 1, 0}, false, 0}};
    for (const Case& c : cases) {
        TReal6 v = TReal6::From(99.0L);
        EXPECT_EQ(GetOperandValue(*m, c.ref, v), c.ok) << c.ref.operandClass << " " << c.ref.number;
        EXPECT_EQ(v.ToExtended(), c.value) << c.ref.operandClass << " " << c.ref.prozess;
        // The process of the reference must not remain selected, or later accesses would go to the
        // wrong process.
        EXPECT_EQ(m->varAccessProzess, 1);
    }
    EXPECT_EQ(m->RunState(3).PVarReads(3), 1);

    const TOperandRef refs[] = {{1, 2, 0}, {0, 45, 2}};
    TReal6 values[2];
    GetOperandValues(*m, refs, values);
    EXPECT_EQ(values[1].ToExtended(), 20.0L);
    const TReal6 written[] = {TReal6::From(4.0L), TReal6::From(5.0L)};
    SetOperandValues(*m, refs, written);
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 4.0L);
    // Writing does not follow the process in the reference: the 5 goes to process 1, the selected
    // one, although the reference names process 2.
    EXPECT_EQ(m->RunState(1).PVar(3).ToExtended(), 5.0L);

    m->param.grafikVarZahl = 2;
    m->param.grafikVars[0] = {1, 2, 0};
    m->param.grafikVars[1] = {0, 45, 4};
    std::array<TReal6, kMaxGrafikVars> graphics{};
    GetGraphicVarValues(*m, graphics);
    EXPECT_EQ(graphics[0].ToExtended(), 4.0L);
    // Graphic variables are read through their references, so process 4 delivers 4 * 10 = 40.
    EXPECT_EQ(graphics[1].ToExtended(), 40.0L);
}

TEST_F(OperandReadsTest, InvalidSystemVariableNumbersAndTheReadStatistics) {
    TReal6 v;
    EXPECT_FALSE(GetVariableValueAt(*m, 0, 0, v));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(GetVariableValue(*m, 0, 201, v));
    // Numbers 0 and 201 fail silently in these two calls, while the next one reports the number in
    // a message.
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(GetVariableValueAt(*m, 71, 201, v));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Sysvarnr falsch201"});

    // Clearing here limits the counts below to the four reads that follow.
    m->readStats.Clear();
    EXPECT_TRUE(GetVariableValue(*m, 72, 1, v));
    EXPECT_FALSE(GetVariableValue(*m, 1, 4, v));
    EXPECT_TRUE(GetVariableValueAt(*m, 7, 1, v));
    EXPECT_FALSE(GetVariableValueAt(*m, 120, 1, v));
    const TReadStatistics& s = m->readStats;
    EXPECT_EQ(s.reads, 4);
    // The failures are user variable 4, beyond the count of 3, and the unknown class 120. Class 72
    // is booked under class 1.
    EXPECT_EQ(s.failed, 2);
    EXPECT_EQ(s.classReads[1], 2);
    EXPECT_EQ(s.classFailed[1], 1);
    EXPECT_EQ(s.classReads[7], 1);
    EXPECT_EQ(s.classFailed[7], 0);
}

TEST_F(OperandReadsTest, TypeCodesUnitsAndLimits) {
    m->sysvars[4].displayKind = 4;
    m->variablen[1].displayKind = 20;  // no kind: corrected
    m->variablen[2].displayKind = 12;
    m->iovars[2].displayKind = 5;
    m->variablen[2].einheit = "bar";
    m->iovars[2].einheit = "V";
    struct Case {
        int cls;
        int n;
        bool ok;
        TValueDisplayKind code;
        std::string unit;
    } cases[] = {{0, 4, true, 4, ""},  {1, 1, true, 0, ""},  {72, 2, true, 12, "bar"},
                 {2, 2, true, 5, "V"}, {1, 4, false, 0, ""}, {63, 1, false, 0, ""},
                 {0, 0, false, 0, ""}};
    for (const Case& c : cases) {
        // A failed call must replace the 99 with 0.
        TValueDisplayKind code = 99;
        EXPECT_EQ(GetVarTypeCode(*m, c.cls, c.n, code), c.ok) << c.cls << " " << c.n;
        EXPECT_EQ(code, c.code) << c.cls << " " << c.n;
        EXPECT_EQ(GetVariableType(*m, c.cls, c.n), c.code);
        EXPECT_EQ(GetVarUnitByClass(*m, c.cls, c.n), c.unit);
    }
    // The invalid kind 20 is not only reported as 0 but also corrected in the record itself.
    EXPECT_EQ(m->variablen[1].displayKind, 0);

    AVAR& a = m->variablen[1];
    a.zulaessigerBereich = {1, 0, TReal6::From(-5.0L), TReal6::From(5.0L)};
    IOVAR& io = m->iovars[1];
    io.zulaessigerBereich = {1, 0, TReal6::From(-5.0L), TReal6::From(5.0L)};
    io.betriebsbereich = {1, 0, TReal6::From(0.0L), TReal6::From(2.0L)};
    struct Limits {
        int cls;
        int n;
        Extended lower;
        Extended upper;
    } limits[] = {{1, 1, -5, 5},
                  {2, 1, 0, 2},  // the operating range first
                  {1, 2, -100000000, 100000000},
                  {0, 1, -100000000, 100000000},
                  {1, 9, -100000000, 100000000}};
    for (const Limits& l : limits) {
        Extended lower = 0;
        Extended upper = 0;
        GetVariableLimits(*m, l.cls, l.n, lower, upper);
        EXPECT_EQ(lower, l.lower) << l.cls << " " << l.n;
        EXPECT_EQ(upper, l.upper) << l.cls << " " << l.n;
    }
}

TEST_F(OperandReadsTest, ValueTextsAreCheckedByKind) {
    TReal6 v = TReal6::From(3.0L);
    // The comma is accepted as the decimal separator.
    EXPECT_TRUE(CheckValueText(kKindValue, "12,5", v));
    EXPECT_EQ(v.ToExtended(), 12.5L);
    EXPECT_FALSE(CheckValueText(kKindValue, "zwölf"_cp, v));
    // A text that is refused leaves the previous value in place.
    EXPECT_EQ(v.ToExtended(), 12.5L);
    EXPECT_EQ(Shown(), std::vector<std::string>{"zwölf  ist kein gültiger Wert vom Typ "_cp +
                                                ValueKindName(kKindValue)});
}

}  // namespace
}  // namespace valdoran
