// Operand texts of messages and traces, and the texts of run-time errors.

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/cp1252.h"
#include "project/support/names_fixture.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Checks how an operand, given as a class and a number, becomes a short text, a long text or a
// description, and how a run error is put into words. The fixture puts one named entry in each of
// several tables, so number 1 finds a name and a higher number shows the fallback. The first tests
// only read texts from the model; the last one writes variable values and follows a range
// violation through the stop code and the protocol line to the same error text.
class OperandTextsTest : public NamesTest {
  protected:
    void SetUp() override {
        NamesTest::SetUp();
        // Ninety characters are more than a description may return; Descriptions expects the first
        // 80.
        AddSysVar("Datum").beschreibung = std::string(90, 'd');
        AVAR& v = AddVar("Fuell");
        v.anwendername = "Füllstand"_cp;
        v.beschreibung = "Behälter"_cp;
        AddIOVar("Ventil").beschreibung = "Zulauf";
        AddTextVar("Meldung");
        // Only the long text of class 64 takes its name from this hook; the short text stays "[64
        // 3]".
        AddinVarHooks().name = [](int n) { return "Lib.V" + std::to_string(n); };
    }
};

TEST_F(OperandTextsTest, ShortAndLongTexts) {
    struct Case {
        int cls, n;
        std::string text, longText;
    };
    const std::string fuell = "Füllstand"_cp;
    // Class 0 has one entry, so number 2 gives an error text instead of an empty one. Class 63
    // differs only in its long text, which adds the number, and class 71 has no name and falls
    // back to the bare pair in both.
    const Case cases[] = {
        {0, 1, "Datum", "Datum"},
        {0, 2, "Fehler: sysvar2", "Fehler: sysvar2"},
        {1, 1, fuell, fuell},
        {2, 1, "Ventil", "Ventil"},
        {63, 1, "Meldung", "Meldung (TextVar1)"},
        {64, 3, "[64 3]", "Lib.V3"},
        {76, 2, "ProcPar 2", "[76 2]"},
        {33, 1, "E1", "[33 1]"},
        {3, 4, "[Stack:1 4]", "[3 4]"},
        {32, 8, "[Stack:30 8]", "[32 8]"},
        {71, 1, "[71 1]", "[71 1]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOperandText(*m, c.cls, c.n), c.text) << c.cls;
        EXPECT_EQ(GetOperandLongText(*m, c.cls, c.n), c.longText) << c.cls;
    }
    EXPECT_EQ(GetOperandRefLongText(*m, TOperandRef{63, 1, 2}), "Meldung (TextVar1)");
    // A name of 40 characters must come back uncut.
    m->variablen[1].anwendername = std::string(40, 'n');
    EXPECT_EQ(GetOperandText(*m, 1, 1), std::string(40, 'n'));
}

TEST_F(OperandTextsTest, Descriptions) {
    EXPECT_EQ(GetVariableDescription(*m, 0, 1), std::string(80, 'd'));
    EXPECT_EQ(GetVariableDescription(*m, 1, 1), "Behälter"_cp);
    EXPECT_EQ(GetVariableDescription(*m, 2, 1), "Zulauf");
    // Just one IO variable exists, so number 2 yields an empty description, not an error text.
    EXPECT_EQ(GetVariableDescription(*m, 2, 2), "");
    EXPECT_EQ(GetVariableDescription(*m, 63, 1), "");
}

TEST_F(OperandTextsTest, RunErrorTexts) {
    TRunErrorFields& e = m->runError;
    e.errorNr = 108;
    e.prozess = 2;
    e.schritt = 7;
    e.aktion = 3;
    e.bedingung = 5;
    e.text = "Schrittgrenze";
    EXPECT_EQ(GetRunErrorLocationText(*m),
              "Fehler 108 Prozess 2 Schritt 7 Aktion 3 :Schrittgrenze");
    // The action goes first: with action 3 the condition 5 was left out, and only action 0 brings
    // it in.
    e.aktion = 0;
    EXPECT_EQ(GetRunErrorLocationText(*m),
              "Fehler 108 Prozess 2 Schritt 7 Bedingung 5 :Schrittgrenze");
    // Code 2 gives the location alone, while code 4 puts the operand named by rangeClass and
    // rangeNumber in front.
    EXPECT_EQ(GetRunErrorText(*m, 2), GetRunErrorLocationText(*m));
    e.rangeClass = 1;
    e.rangeNumber = 1;
    EXPECT_EQ(GetRunErrorText(*m, 4),
              "Füllstand :Zulässiger Bereich verlassen"_cp + GetRunErrorLocationText(*m));
}

TEST_F(OperandTextsTest, APermittedRangeViolationStopsTheCurrentProcess) {
    std::vector<std::string> protocol;
    ProtokollLineTimeHook = [&](std::string_view t) { protocol.emplace_back(t); };
    m->prozesse.SelectCurrent(3);
    AVAR& v = m->variablen[1];
    v.zulaessigerBereich = {1, 0, TReal6::From(0), TReal6::From(5)};
    // The upper limit belongs to the range: 5 leaves the stop code at 0, and 5.0001 sets it to 4.
    ASSERT_TRUE(SetVarValue(*m, 1, TReal6::From(5)));
    EXPECT_EQ(m->RunState(3).stopCode, 0);
    ASSERT_TRUE(SetVarValue(*m, 1, TReal6::From(5.0001L)));
    // The value is stored although it leaves the range; only the current process 3 is stopped, and
    // process 1 runs on.
    EXPECT_EQ(v.wert, TReal6::From(5.0001L));
    EXPECT_EQ(m->RunState(3).stopCode, 4);
    EXPECT_EQ(m->RunState(1).stopCode, 0);
    ASSERT_EQ(protocol.size(), 1u);
    EXPECT_EQ(protocol[0], GetRunErrorText(*m, 4));
    EXPECT_EQ(protocol[0].rfind("Füllstand :Zulässiger Bereich verlassen"_cp, 0), 0u);
}

}  // namespace
}  // namespace valdoran
