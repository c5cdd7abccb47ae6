// Element names: the texts that lists, messages and code generators show
// for variables, routines and processes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/support/names_fixture.h"
#include "project/names/element_names.h"

namespace valdoran {
namespace {

using testing_fixture::NamesTest;

// Fills a project with elements whose fields hold different values, so that a wrong field shows in
// the expected text. Numbers follow the order of adding: variable 1 is the constant Grenze, IO
// variable 2 is the Taster with its unknown type, text variable 2 is Lang.
class ElementNamesTest : public NamesTest {
  protected:
    void SetUp() override {
        // The override replaces the base version, so that one is called explicitly, and before the
        // model is filled.
        NamesTest::SetUp();
        // Numbers 1 to 42 are ordinary system variables and 43 to 192 are the 150 process
        // variables. That is why entry 44 below is process variable 2.
        FillSysVars(192);
        SYSVAR& datum = m->sysvars[1];
        datum.name = "Datum";
        datum.einheit = "d";
        datum.displayKind = 1;
        datum.readFigure = 3;
        datum.writeFigure = 4;
        datum.beschreibung = "Das Datum";
        m->sysvars[2].access = 1;
        m->sysvars[44].name = "Drehzahl";  // process variable 2 with its own name

        AVAR& k = AddVar("Grenze");
        k.istKonstante = 1;
        k.anfangswert = TReal6::From(5);
        k.displayKind = 7;
        k.einheit = "mm";
        k.readCount = 2;
        k.writeCount = 1;
        k.beschreibung = "Obere Grenze";
        AVAR& v = AddVar("Zähler"_cp);
        v.anwendername = "Stückzahl"_cp;

        IOVAR& io = AddIOVar("Ventil");
        io.ioType = 3;
        io.karte = 2;
        io.kanal = 7;
        io.einheit = "bar";
        io.readCount = 5;
        io.writeCount = 6;
        io.anwendername = "Hauptventil";
        io.beschreibung = "Zulauf";
        AddIOVar("Taster").ioType = 12;  // no such type

        AddTextVar("Meldung").text = "kurz";
        // One character more than the 30 that the preview keeps.
        AddTextVar("Lang").text = std::string(31, 'x');
    }
};

// An invalid number yields an error text that carries the number, such as "Fehler: sysvar193" for
// the first number past the 192 entries, so a list or message still has something to show.
TEST_F(ElementNamesTest, VariableTexts) {
    struct Case {
        const char* what;
        std::function<std::string()> text;
        std::string expected;
    };
    const std::string zaehler = "Zähler"_cp;
    // Parts without content are left out: Grenze shows its unit, Zähler has none and ends after
    // the kind. The long texts add the read and write counts, and a line break follows only when
    // there is a description.
    const Case cases[] = {
        {"sysvar name", [&] { return GetSysVarName(*m, 1); }, "Datum"},
        {"sysvar invalid", [&] { return GetSysVarName(*m, 193); }, "Fehler: sysvar193"},
        {"sysvar title", [&] { return GetSysVarTitle(*m, 1); }, "Datum (Sys-Var, Datum,d)"},
        {"pvar title, own name", [&] { return GetSysVarTitle(*m, 44); }, "Drehzahl (PVar2)"},
        {"pvar title, standard name", [&] { return GetSysVarTitle(*m, 43); }, "PVar1"},
        {"sysvar info", [&] { return GetSysVarInfo(*m, 1); },
         "Datum {Typ:Datum, Einheit:d} Read:3 Write:4"},
        {"read-only info", [&] { return GetSysVarInfo(*m, 2); },
         "S2 {Typ:Wert, ReadOnly} Read:0 Write:0"},
        {"pvar info", [&] { return GetSysVarInfo(*m, 44); },
         "Drehzahl {PVAR2 Typ:Wert} Read:0 Write:0"},
        {"mode text", [&] { return GetSysVarModeText(*m, 3); },
         "Variable S3 {Typ:Wert} Read:0 Write:0"},
        {"long info", [&] { return GetSysVarLongInfo(*m, 1); },
         "Datum (Sys-Var, Datum,d) Read:3 Write:4\r\nDas Datum"},
        {"var name", [&] { return GetVariableName(*m, 2); }, zaehler},
        {"var display name", [&] { return GetVariableDisplayName(*m, 2); }, "Stückzahl"_cp},
        {"var without user name", [&] { return GetVariableDisplayName(*m, 1); }, "Grenze"},
        {"var invalid", [&] { return GetVariableName(*m, 3); }, "Fehler:avar3"},
        {"constant kind text", [&] { return GetVariableKindText(*m, 1); },
         "Grenze (Konst 5,Ganzzahl,mm)"},
        {"variable kind text", [&] { return GetVariableKindText(*m, 2); }, zaehler + " (Var,Wert)"},
        {"var long info", [&] { return GetVariableLongInfo(*m, 1); },
         "Grenze (Konst 5,Ganzzahl,mm) Read:2 Write:1\r\nObere Grenze"},
        {"var without description", [&] { return GetVariableLongInfo(*m, 2); },
         zaehler + " (Var,Wert) Read:0 Write:0"},
        {"io name", [&] { return GetIOVariableName(*m, 1); }, "Ventil"},
        {"io display name", [&] { return GetIOVariableDisplayName(*m, 1); }, "Hauptventil"},
        {"io invalid", [&] { return GetIOVariableName(*m, 0); }, "Fehler: iovar0"},
        {"io title", [&] { return GetIOVariableTitle(*m, 1); }, "Ventil (IO-Var,ByteOut,bar)"},
        {"io title, unknown type", [&] { return GetIOVariableTitle(*m, 2); }, "Taster (IO-Var,?)"},
        {"io title invalid", [&] { return GetIOVariableTitle(*m, 3); }, "Fehler: iovar3"},
        {"io info", [&] { return GetIOVariableInfo(*m, 1); },
         "Ventil (IO-Var,ByteOut, Karte:2, Kanal:7,bar)"},
        {"io long info", [&] { return GetIOVariableLongInfo(*m, 1); },
         "Ventil (IO-Var,ByteOut, Karte:2, Kanal:7,bar) Read:5 Write:6\r\nZulauf"},
        {"text var name", [&] { return GetTextVarName(*m, 1); }, "Meldung"},
        {"text var invalid", [&] { return GetTextVarName(*m, 3); }, "Fehler: TextVar3"},
        {"text var title", [&] { return GetTextVarTitle(*m, 2); }, "Lang (TextVar2)"},
        {"short preview", [&] { return GetTextVarPreview(*m, 1); }, "Meldung (kurz)"},
        {"long preview", [&] { return GetTextVarPreview(*m, 2); },
         "Lang (" + std::string(30, 'x') + " ..)"},
        {"operand name, umlauts written out", [&] { return GetOperandName(*m, 1, 2); }, "Zaehler"},
        {"operand name of a text variable", [&] { return GetOperandName(*m, 63, 1); }, "Meldung"},
        {"operand name of another class", [&] { return GetOperandName(*m, 64, 1); }, ""},
    };
    // The texts are built here rather than while the list is set up, so a failure is reported
    // together with its label.
    for (const Case& c : cases) EXPECT_EQ(c.text(), c.expected) << c.what;
}

// The array index is the system variable number minus 42: 43 gives 1, 150 gives 108 and 192 gives
// 150. Number 42 lies just below the process variables and keeps its plain name during an export.
// The Pascal name uses the array form even when no export runs.
TEST_F(ElementNamesTest, ProcessVariablesAreArrayElementsWhileTheExportRuns) {
    EXPECT_EQ(GetSysVarName(*m, 43), "PVar1");
    EXPECT_EQ(GetSysVarPascalName(*m, 43), "PVar[proznr,1]");
    EXPECT_EQ(GetSysVarPascalName(*m, 1), "Datum");
    TCodeExportNaming naming;
    // The hook captures naming by reference, so setting running and pointerAccess afterwards
    // changes its answers without installing it again.
    CodeExportNamingHook = [&] { return naming; };
    naming.running = true;
    EXPECT_EQ(GetSysVarName(*m, 43), "PVar[proznr,1]");
    EXPECT_EQ(GetSysVarName(*m, 192), "PVar[proznr,150]");
    EXPECT_EQ(GetSysVarName(*m, 42), "S42");
    naming.pointerAccess = true;
    EXPECT_EQ(GetSysVarName(*m, 150), "PVar^[proznr,108]");
    EXPECT_EQ(GetSysVarName(*m, 192), "PVar^[proznr,150]");
}

// The first argument is the operand class, and only class 0 can name a process variable; 50 is
// refused in class 1 although the number itself would fit. An alias exists only where the variable
// has its own name: 44 is called Drehzahl and yields PVar2, while 43 still bears the standard name
// and yields nothing.
TEST_F(ElementNamesTest, ProcessVariableAliases) {
    EXPECT_TRUE(IsPVarOperand(0, 43));
    EXPECT_TRUE(IsPVarOperand(0, 192));
    EXPECT_FALSE(IsPVarOperand(0, 42));
    EXPECT_FALSE(IsPVarOperand(0, 193));
    EXPECT_FALSE(IsPVarOperand(1, 50));
    EXPECT_EQ(GetPVarAlias(*m, 44), "PVar2");
    EXPECT_EQ(GetPVarAlias(*m, 43), "");
    EXPECT_EQ(GetPVarAlias(*m, 1), "");
    EXPECT_EQ(MakePVarName(150), "PVar150");
}

TEST_F(ElementNamesTest, NamesAreTranslatedValueKinds) {
    TranslateHook = [](std::string_view s) { return "<" + std::string(s) + ">"; };
    EXPECT_EQ(GetValueTypeName(7), "<Ganzzahl>");
    // Datum occurs twice in this title. The variable's name stays as it is, and only the value
    // kind goes through the hook.
    EXPECT_EQ(GetSysVarTitle(*m, 1), "Datum (Sys-Var, <Datum>,d)");
    ResetTextHooks();
}

// Valid numbers run from 1 up to the count of the table concerned, here 192 system variables and
// two entries in each of the others.
TEST_F(ElementNamesTest, NumberChecks) {
    EXPECT_TRUE(IsSysVarNrValid(*m, 192));
    EXPECT_FALSE(IsSysVarNrValid(*m, 193));
    EXPECT_FALSE(IsVarNrValid(*m, 0));
    EXPECT_TRUE(IsVarNrValid(*m, 2));
    EXPECT_TRUE(IsIOVarNrValid(*m, 2));
    EXPECT_FALSE(IsIOVarNrValid(*m, -1));
    EXPECT_TRUE(CheckTextVarNr(*m, 2));
    EXPECT_FALSE(CheckTextVarNr(*m, 3));
}

TEST_F(ElementNamesTest, UserRoutines) {
    AddRoutine(*m->uprocs, "Starten").head.paramCount = 2;
    AddRoutine(*m->ufuncs, "Mittel").head.usageCount = 9;
    EXPECT_EQ(GetUprocName(*m, 1), "Starten");
    EXPECT_EQ(GetUprocName(*m, 2), "?");
    EXPECT_EQ(GetUfuncName(*m, 1), "Mittel");
    EXPECT_EQ(GetUfuncName(*m, 0), "?");
    EXPECT_EQ(GetRoutineParamCount(1, 1, *m->uprocs), 2);
    EXPECT_EQ(GetRoutineParamCount(2, 1, *m->uprocs), 0);
    // This reads the usage count from the routine's head. An unknown number gives 0, where the
    // name functions give a question mark.
    EXPECT_EQ(GetProcTypWord25(1, *m->ufuncs), 9);
    EXPECT_EQ(GetProcTypWord25(2, *m->ufuncs), 0);

    TProcFuncTable pool{};
    pool.count = 1;
    pool.blocks[0][0].head.name = "Kopie";
    EXPECT_EQ(GetPoolProcName(pool, 1), "Kopie");
    EXPECT_EQ(GetPoolFuncName(pool, 2), "?");
    // A damaged count never reaches beyond the table.
    pool.count = 500;
    // Five blocks of 24 make 120 places, so 121 would pass the damaged count of 500 but lies one
    // beyond the table.
    EXPECT_EQ(GetPoolProcName(pool, 121), "?");
}

// Number n is found in block (n - 1) / 24 at place (n - 1) % 24: 25 gives block 1, place 0, and
// 120 gives block 4, place 23. Numbers outside 1 to 120 yield the first record, so a caller has to
// check the number itself to notice them. Comparing addresses makes the contents irrelevant.
TEST_F(ElementNamesTest, RoutineRecordsByBlock) {
    auto table = std::make_unique<TProcFuncTable>();
    struct Case {
        int n;
        int block, place;  // 0-based
    };
    const Case cases[] = {{1, 0, 0}, {24, 0, 23}, {25, 1, 0},  {120, 4, 23},
                          {0, 0, 0}, {-3, 0, 0},  {121, 0, 0}, {145, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(&GetProcTypRecord(c.n, *table), &table->blocks[c.block][c.place]) << c.n;
}

TEST_F(ElementNamesTest, SystemRoutineHeadersAndHelp) {
    TSysRoutineRec& f = routines.Add(TSysRoutineTable::Functions, "Mittelwert");
    f.paramCount = 2;
    // Kind 0 prints the parameter as it is and kind 2 puts VAR in front; display 0 reads as Wert
    // and 7 as Ganzzahl.
    f.paramKinds[0] = 0;
    f.paramNames[0] = "a";
    f.paramDisplay[0] = 0;
    f.paramKinds[1] = 2;
    f.paramNames[1] = "b";
    f.paramDisplay[1] = 7;
    f.resultDisplay = 0;
    f.helpText = "Mittel zweier Werte";
    TSysRoutineRec& p = routines.Add(TSysRoutineTable::Procedures, "Piep");
    // The header has 14 characters and the line break 2, so with these 240 the help would reach
    // 256.
    p.helpText = std::string(240, 'h');

    EXPECT_EQ(GetSysFunctionName(1), "Mittelwert");
    EXPECT_EQ(GetSysFunctionName(2), "?");
    EXPECT_EQ(GetSysProcedureName(1), "Piep");
    EXPECT_EQ(GetSysRoutineParamCount(TSysRoutineTable::Functions, 1), 2);
    EXPECT_EQ(MakeSysFunctionHeader(1, true), "Function Mittelwert(a:Wert;VAR b:Ganzzahl):Wert");
    EXPECT_EQ(MakeSysFunctionHeader(1, false), "Mittelwert(a:Wert;VAR b:Ganzzahl):Wert");
    EXPECT_EQ(MakeSysProcedureHeader(1, true), "Procedure Piep");
    EXPECT_EQ(MakeSysProcedureHeader(2, true), "?");
    EXPECT_EQ(GetSysFunctionHelp(1),
              "Function Mittelwert(a:Wert;VAR b:Ganzzahl):Wert\r\nMittel zweier Werte");
    // "Procedure Piep" and 240 characters exceed 253: the help text alone.
    EXPECT_EQ(GetSysProcedureHelp(1), std::string(240, 'h'));
}

TEST_F(ElementNamesTest, AddinVariablesThroughTheirHook) {
    EXPECT_EQ(GetAddinVarName(1), "");
    AddinVarHooks().name = [](int n) {
        return "Lib.Wert" + std::to_string(n) + "_mit_langem_Namen";
    };
    // The hook delivers 26 characters, of which the first 20 are kept.
    EXPECT_EQ(GetAddinVarName(3), "Lib.Wert3_mit_langem");
}

TEST_F(ElementNamesTest, ProcessNames) {
    m->param.prozessZahl = 2;
    m->prozesse[1].name = "Hauptablauf";
    // This slot has a name but lies beyond the project's two processes; the count decides, not
    // what the slot contains.
    m->prozesse[3].name = "Unbenutzt";
    EXPECT_EQ(GetProzessName(*m, 1), "Hauptablauf");
    EXPECT_EQ(GetProzessName(*m, 3), "?");
    EXPECT_EQ(GetProzessName(*m, 0), "?");
}

}  // namespace
}  // namespace valdoran
