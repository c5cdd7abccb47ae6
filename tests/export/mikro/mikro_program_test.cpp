// The microcontroller program's text: capacities, the forms of a step by its
// actions and condition kind, edge variables, gate expressions, the one
// program and the programs per process, lines within 60 characters, and a
// gate of unknown type refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editing/usage/element_use.h"
#include "engine/language/keywords.h"
#include "engine/support/cycle_project.h"
#include "export/mikro/mikro_program.h"
#include "project/visu/visu_element.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_cycle::CycleProject;
using testing_cycle::GateIn;
using testing_cycle::Not;

using testing_support::ReadAll;

// The tests lay out steps on p, and those that generate write the Pascal text into the temporary
// folder and search it for fragments.
class MikroProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        x = p.Var("x");
        // As the first statement added it appears as Anweisung1 in the generated text; one added
        // later by a test becomes Anweisung2.
        inc = p.Statement("x = x + 1;");
        big = p.Condition("x >= 3");
        p.m.param.maxSchritte = 20;
    }
    std::string Generate(bool perProzess = false, const std::string& file = "MIKRO.pas") {
        // The use marks are brought up to date after the test has laid out its steps and before
        // the generator reads the model.
        ElementUseAnalysis(p.m).UpdateElementUse();
        TDosGeneration g{p.m, p.routines.tables, TExportParamRec{}, "C:\\P\\A.PRJ", "C:\\V\\", "", {}, {}};
        const std::string path = WindowsPathOf(dir / file);
        std::string folder;
        const bool ok = perProzess ? GenerateMikroProgramPerProzess(g, path, "Tarnexpas", {}, folder)
                                   : GenerateMikroProgram(g, path, "Tarnexpas", {});
        EXPECT_TRUE(ok) << g.failedFile;
        // The run per process spreads its output over several folders, so there is no single text
        // to return and the test reads the files itself.
        return perProzess ? std::string() : ReadAll(dir / file);
    }
    CycleProject p;
    testing_support::TempFolder dir;
    int x = 0, inc = 0, big = 0;
};

TEST_F(MikroProgramTest, StepsByTheirActionsAndConditionKinds) {
    p.Process(1, 5);
    p.Process(2, 12);
    p.Step(1, 1).Do(inc);                        // kind 3, one action
    p.Step(1, 2).Do(inc).Do(inc).Do(inc);        // a block procedure
    p.Step(1, 3).JumpUnless(big, 3);             // kind 2 without action
    p.Step(1, 4).Do(inc).JumpUnless(big, 1);     // kind 2
    p.Step(1, 5).Do(inc).WaitFor(big).Edge().WaitCycles(2);
    const std::string text = Generate();
    EXPECT_EQ(text.rfind("(*$define gprozprog*)\r\n", 0), 0u);
    EXPECT_NE(ReadAll(dir / "tarnexc.pas").find("maxblockzahl  =13;"), std::string::npos);
    EXPECT_NE(text.find("  1:\r\n   begin\r\n   wcount:=0;\r\n   Anweisung1;\r\n   incword1(snr);"),
              std::string::npos)
        << text;
    // Three actions go into a procedure named after process 1 and step 2, while the single action
    // of step 1 is called in place.
    EXPECT_NE(text.find("Procedure P1Block2;"), std::string::npos);
    EXPECT_NE(text.find("P1Block2;"), std::string::npos);
    // Step 3 has a condition but no action, so a dummy assignment stands where the actions would
    // be before the step number goes up.
    EXPECT_NE(text.find("aktiondummmy:=0;\r\n    incword1(snr);"), std::string::npos);
    // Kind 2: the actions, then the next step, as the interpreter does.
    EXPECT_NE(text.find("    Anweisung1;\r\n    incword1(snr);\r\n    end\r\n   else\r\n   snr:=1;"),
              std::string::npos)
        << text;
    // First and last position agree when the variable is declared once. They would also agree if
    // it were absent, which the next check rules out.
    EXPECT_EQ(text.find("var warwahr_1_5:boolean;"), text.rfind("var warwahr_1_5:boolean;"));
    EXPECT_NE(text.find("var warwahr_1_5:boolean;"), std::string::npos);
    EXPECT_NE(text.find("if (balt=false) and warwahr_1_5 then"), std::string::npos);
    // In the one program the step number and wait count of a process sit in arrays under its
    // number; the program for a single process passes plain variables.
    EXPECT_NE(text.find("ABLAUF2(schrittnr[2],wartecount[2]);"), std::string::npos);
    EXPECT_NE(text.find("if stepcount>20 then projekterror:=1;"), std::string::npos);
    EXPECT_EQ(text.find(" ?? "), std::string::npos);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Lines that start with a brace and those naming the project file are exempt from the
        // width. getline removes only the line feed, so the carriage return still counts as one
        // character.
        if (line.rfind("{", 0) != 0 && line.find("Projektdatei") == std::string::npos) {
            EXPECT_LE(line.size(), kMikroLineWidth + 1 + 8) << line;  // CR and the nesting
        }
    }
}

TEST_F(MikroProgramTest, GateExpressionsAndTheLimitOfNone) {
    p.Process(1, 1);
    // Gate 0 joins big with the negated output of gate 1, and gate 1 joins conditions 0 and 1,
    // which are written as true and false. Read from gate 0, the expression therefore holds gate 1
    // in brackets after "not".
    p.Step(1, 1).Do(inc).Kind(kCondWait).Gate(0, kGateUnd, {big, Not(GateIn(1))}).Gate(1, kGateOder, {0, 1});
    const TLogikblockRec& b = p.m.prozesse[1].Logikblock(1);
    EXPECT_EQ(GateExpression(p.m, p.routines.tables, b, 0), "(x>=3) and  not( true  or  false )");
    // A limit of 0 means no limit: the check is left out of the text, not written as a comparison
    // with 0.
    p.m.param.maxSchritte = 0;
    const std::string text = Generate();
    EXPECT_EQ(text.find("if stepcount>"), std::string::npos);
}

TEST_F(MikroProgramTest, OneProgramPerProcess) {
    p.Process(1, 2);
    p.Process(2, 1);
    p.Step(1, 1).Do(inc);
    p.Step(2, 1).Do(p.Statement("x = 0;"));
    Generate(true);
    const std::string second = ReadAll(fs::path(dir.path()) / "MIKRO" / "prozess2" / "prozess2.pas");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.find("gprozprog"), std::string::npos);
    EXPECT_EQ(second.find("ABLAUF1"), std::string::npos);
    EXPECT_NE(second.find("ABLAUF2(schrittnr,wartecount);"), std::string::npos);
    EXPECT_NE(second.find("     wartecount: word;"), std::string::npos);
    // Each program holds only the statements of its process.
    const std::string unit2 = ReadAll(fs::path(dir.path()) / "MIKRO" / "prozess2" / "anwbed.pas");
    EXPECT_EQ(unit2.find("Procedure Anweisung1;"), std::string::npos);
    // Statements keep their number from the project: the only one process 2 runs is still
    // Anweisung2 in its own unit.
    EXPECT_NE(unit2.find("Procedure Anweisung2;"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "MIKRO" / "prozess1" / "tarnexu.pas"));
}

TEST_F(MikroProgramTest, AGateOfUnknownTypeIsNamed) {
    p.Process(1, 1);
    // Type 7 is not a known gate type, and the message has to lead the user to the step that holds
    // it.
    p.Step(1, 1).Do(inc).Kind(kCondWait).Gate(0, 7, {big, big});
    EXPECT_NE(UnknownGateText(p.m).find("Schritt 1"), std::string::npos);
    p.Step(1, 1).Gate(0, kGateOder, {big, big});
    EXPECT_EQ(UnknownGateText(p.m), "");
}

// With monitor output and keyboard input the program holds the monitor
// procedure and the visualisation's input dispatcher together with the
// input procedures it calls, none of them "far".
TEST_F(MikroProgramTest, MonitorAndKeyboardInputOfTheVisualisation) {
    p.Process(1, 1);
    p.Step(1, 1).Do(inc);
    p.m.param.monitorVarZahl = 1;
    p.m.param.monitorVars[0].operandClass = 1;
    p.m.param.monitorVars[0].number = static_cast<std::uint16_t>(x);
    ElementUseAnalysis(p.m).UpdateElementUse();
    // Generate() does not serve here, because the visualisation elements have to be put into g
    // before the program is written.
    TDosGeneration g{p.m, p.routines.tables, TExportParamRec{}, "C:\\P\\A.PRJ", "C:\\V\\", "", {}, {}};
    visibobjekt box;
    box.kind = 2;
    box.name = "Pumpe";
    // The index is one below the property number: props[0] is property 1, the visibility, and
    // props[7] is property 8, the link to the variable.
    box.props[0].value = TReal6::From(1);
    box.props[7].linkActive = 1;
    box.props[7].linkClass = 1;
    box.props[7].linkNumber = static_cast<std::uint16_t>(x);
    g.visuElements = {box};
    const std::string path = WindowsPathOf(dir / "MIKRO.pas");
    ASSERT_TRUE(GenerateMikroProgram(g, path, "Tarnexpas", {true, true}));
    const std::string text = ReadAll(dir / "MIKRO.pas");
    // The 1 in VisuInput1 and vfeldname(1) is the element's place in visuElements, counted from 1.
    for (const char* line : {"Procedure Zeigwerte;\r\n", "zeigwert('x','',0,x);", "Function vfeldname(nr:word):string;",
                             "Procedure VisuInput1;", "InputVOFeld(true,0,1,2,vfeldname(1),x);",
                             "Procedure AllVisuInput(m:word;var nr:word);\r\n", "visufeldzahl  :=1;",
                             "Zeigwerte;", "AllVisuInput(1);"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("far;"), std::string::npos);
}

}  // namespace
}  // namespace valdoran
