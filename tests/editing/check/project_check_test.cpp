// The project check, one small project per step: the line it lists, the
// element it names, whether the check fails, and that a repaired project
// passes the next check.
#include <gtest/gtest.h>

#include "editing/check/project_parts.h"

#include <cstring>

#include "editing/check/project_check.h"
#include "editing/check/project_parts.h"
#include "editing/support/check_project.h"
#include "foundation/text/cp1252.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_props.h"
#include "project/visu/visu_record.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {
namespace {

using testing_editing::CheckProjectTest;

// The fixture's model raises no finding of its own, so the lines the other tests expect come from
// the elements they add.
TEST_F(CheckProjectTest, AnEmptyProjectPassesWithoutALine) {
    EXPECT_TRUE(Check());
    EXPECT_EQ(p.m.checkResults.Count(), 0);
}

// The four arguments are name, card, channel and IO kind. The project has no cards, so card 0
// cannot be found. The result line also carries the kind and number of the element it is about.
TEST_F(CheckProjectTest, AnIOVariableWithoutItsCardFailsOnlyWhileIOActionsRun) {
    const int v = IOVar("Motor", 0, 0, 1);
    EXPECT_FALSE(Check());
    const TCheckResultLine line = Only();
    EXPECT_EQ(line.text, "IO-Variable Motor Die Karte mit der angebenen Nummer existiert nicht!");
    EXPECT_EQ(line.elementKind, kCheckIOVar);
    EXPECT_EQ(line.elementNumber, v);

    // With IO actions switched off a missing card does no harm, so the same variable passes. The
    // count of 0 also shows that a new check drops the lines of the previous one.
    p.m.param.ioAktionenAus = 1;
    EXPECT_TRUE(Check());
    EXPECT_EQ(p.m.checkResults.Count(), 0);
}

// One variable goes through the card tests in their order: channel range, then the driver's IO
// entry. Each run lists one line, so a variable that fails one test is not put through the next.
// The lock comes before both.
TEST_F(CheckProjectTest, ChannelsAndTheDriversIOEntryAreCheckedOnUnlockedCards) {
    p.m.ioKarten.SetCount(1);
    iokarte& card = p.m.IOKarteRun(1);
    // Four binary inputs make the channels 1 to 4 valid: 5 is refused below, while 4 gets past the
    // range test and fails on the IO entry instead.
    card.binIn = 4;
    IOVar("Taster", 1, 5, 0);
    EXPECT_FALSE(Check());
    EXPECT_EQ(Only().text, "IO-Variable Taster Der angegebene Kanal ist nicht verfügbar!"_cp);

    p.m.iovars[1].kanal = 4;
    EXPECT_FALSE(Check());
    EXPECT_EQ(Only().text, "IO-Variable Taster IO-Prozedur ist im Treiber nicht vorhanden!");

    card.ioFound = 1;
    EXPECT_TRUE(Check());
    p.m.iovars[1].kanal = 9;
    // The lock sits in the project's card record, whereas the channel count and ioFound are set in
    // the run record. Channel 9 would be out of range, so passing proves that the lock ends the
    // examination first.
    p.m.ioKarten[1].gesperrt = 1;
    EXPECT_TRUE(Check()) << "a locked card is not examined further";
}

// Findings are listed per pair and not per channel: A, B and F share card 2, channel 3 and kind 4,
// which gives the three lines A B, A F and B F. Card 0 is compared like a real card, hence D E.
TEST_F(CheckProjectTest, TwoVariablesOnOneChannelAreDoublyAssignedSimulatedOrWithoutCardAlike) {
    // Switching IO actions off silences the missing card lines, but not the search for double
    // assignments.
    p.m.param.ioAktionenAus = 1;
    IOVar("A", 2, 3, 4);
    IOVar("B", 2, 3, 4);
    IOVar("C", 2, 3, 5);  // another IO kind
    IOVar("D", 0, 0, 4);  // not yet given a card
    IOVar("E", 0, 0, 4);
    IOVar("F", 2, 3, 4, true);
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Karte:2 IO-Art:WordIn Kanal:3 mehrfach belegt:A B",
                           "Karte:2 IO-Art:WordIn Kanal:3 mehrfach belegt:A F",
                           "Karte:2 IO-Art:WordIn Kanal:3 mehrfach belegt:B F",
                           "Karte:0 IO-Art:WordIn Kanal:0 mehrfach belegt:D E",
                       }));
    // A pair's line belongs to its first variable: A is number 1, and D, the fourth one added,
    // stands for the pair D E.
    EXPECT_EQ(p.m.checkResults.Line(1).elementNumber, 1);
    EXPECT_EQ(p.m.checkResults.Line(4).elementNumber, 4);
}

// simFunktion is a number into a different table for each direction: an output (kind 1) names a
// procedure with one parameter, an input (kind 0) names a function. The value 1 therefore means
// SimOut for one and SimIn for the other.
TEST_F(CheckProjectTest, SimulationRoutinesMustFitTheIOKind) {
    p.m.param.ioAktionenAus = 1;
    p.Var("x");
    Routine(false, "SimOut", "x = p1;", 1);
    Routine(false, "NoParam", "x = 1;", 0);
    Routine(true, "SimIn", "SimIn = 1;", 0);
    const int out = IOVar("Out", 1, 1, 1);
    const int in = IOVar("In", 1, 1, 0);
    p.m.iovars[std::size_t(out)].simFunktion = 1;
    p.m.iovars[std::size_t(in)].simFunktion = 1;
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());

    // Procedure 2 exists but takes no parameter, so it could not be handed the output's value.
    // Function 3 lies beyond the single function. Both end in the same sort of finding.
    p.m.iovars[std::size_t(out)].simFunktion = 2;  // no parameter
    p.m.iovars[std::size_t(in)].simFunktion = 3;   // no such function
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Simulproc falsch, IO-Variable: Out",
                                                 "Simulfunc falsch, IO-Variable: In"}));
}

// A token count of 0 marks a routine as never compiled. The check reports such a routine and
// leaves its record alone, unlike statements, which it compiles itself.
TEST_F(CheckProjectTest, ARoutineNeverCompiledIsFaultyEvenWithACorrectSource) {
    p.Var("x");
    const int r = Routine(false, "Setze", "x = 5;");
    p.m.uprocs->Find(r)->code.Clear();
    EXPECT_FALSE(Check());
    EXPECT_EQ(Only().text, "Prozedur 1:Setze ist fehlerhaft");
    EXPECT_EQ(Only().elementKind, kCheckUproc);
    EXPECT_EQ(p.m.uprocs->Find(r)->code.tokenCount, 0) << "not compiled by the check";
}

// The stored code is compared with a fresh compilation of the source. A difference is repaired in
// the record and does not fail the check, but the routines are marked as changed.
TEST_F(CheckProjectTest, ACompiledRoutineIsCompiledAgainAndMarkedChangedWhenItsCodeDiffers) {
    p.Var("x");
    const int r = Routine(false, "Setze", "x = 5;");
    TCodeRec& code = p.m.uprocs->Find(r)->code;
    ASSERT_GT(code.tokenCount, 0);
    const TCodeRec fresh = code;
    // Flipping one bit leaves the token count above 0, so the routine still counts as compiled and
    // is compiled again.
    code.operands[0] ^= 1;  // stale code
    EXPECT_TRUE(Check()) << ::testing::PrintToString(Lines());
    // The comparison covers the whole record, including entries behind the last token, so
    // compiling has to leave the same bytes there each time.
    EXPECT_EQ(std::memcmp(&code, &fresh, sizeof code), 0);
    EXPECT_EQ(p.m.changeFlags[cfUprocs], kChangedByEditor);

    // The flag is cleared by hand because the check sets it but does not take it back. A second
    // run on repaired code must leave it at 0.
    p.m.changeFlags[cfUprocs] = 0;
    EXPECT_TRUE(Check());
    EXPECT_EQ(p.m.changeFlags[cfUprocs], 0) << "the same code again changes nothing";
}

// Two ways to be faulty: a source that does not parse, and a function that never assigns its own
// name and so has no result. Procedures are listed before functions, and each table has its own
// numbering, so Kaputt is procedure 2 and OhneWert function 1.
TEST_F(CheckProjectTest, RoutinesThatDoNotCompileAreFaulty) {
    p.Var("x");
    Routine(false, "Gut", "x = 1;");
    Routine(false, "Kaputt", "x = ;");
    Routine(true, "OhneWert", "x = 2;");
    EXPECT_FALSE(Check());
    ASSERT_EQ(p.m.checkResults.Count(), 2) << ::testing::PrintToString(Lines());
    EXPECT_EQ(p.m.checkResults.Line(1).text, "Prozedur 2:Kaputt ist fehlerhaft");
    EXPECT_EQ(p.m.checkResults.Line(1).elementKind, kCheckUproc);
    EXPECT_EQ(p.m.checkResults.Line(2).text, "Funktion 1:OhneWert ist fehlerhaft");
    EXPECT_EQ(p.m.checkResults.Line(2).elementKind, kCheckUfunc);

    // The parts can be called without the whole check. They return how many elements are faulty,
    // here one in each table, and the sound procedure Gut is not counted.
    TCheckEnv env{p.m, CompilerTables(), {}};
    EXPECT_EQ(CheckUprocs(env), 1);
    EXPECT_EQ(CheckUfuncs(env), 1);
}

// Statement 1 is sound and gets its code, 2 does not parse, and 3 has a kind the check does not
// accept. The line break inside text 2 is missing from its listed line, which keeps a finding on
// one line.
TEST_F(CheckProjectTest, StatementsAreCompiledIntoTheirRecordAndWrongOnesListed) {
    p.Var("x");
    TAnweisungTable& t = *p.m.anweisungen;
    t.count = 3;
    InitAnweisungRec(t.items[1]);
    SetRoutineText(t.items[1].text, "x = x + 1;");
    InitAnweisungRec(t.items[2]);
    SetRoutineText(t.items[2].text, "x = \r\n(;");
    InitAnweisungRec(t.items[3]);
    t.items[3].kind = 3;
    EXPECT_FALSE(Check());
    EXPECT_GT(t.items[1].code.tokenCount, 0);
    ASSERT_EQ(p.m.checkResults.Count(), 2);
    // The compiler's reason first, then the text.
    EXPECT_EQ(p.m.checkResults.Line(1).text,
              "Anweisung  2  falsch: ; Bezeichner nicht klassifizierbar: x = (;");
    EXPECT_EQ(p.m.checkResults.Line(1).elementKind, kCheckAnweisung);
    EXPECT_EQ(p.m.checkResults.Line(2).text, "Anweisung 3 Anweisungsart falsch!");
    // A wrong kind is also shown in a box, with the same text as in the list.
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text, "Anweisung 3 Anweisungsart falsch!");
    // The new code can be made again from the text at the next check, so compiling statements does
    // not count as a change of the project. Routines differ here: new code in them sets their
    // flag.
    EXPECT_EQ(p.m.changeFlags[cfAnweisungen], 0) << "recompiled statements are not marked";
}

// The run that corrects the kind still fails, so the user sees what was altered. The corrected
// record then passes the following run.
TEST_F(CheckProjectTest, AConditionOfAnotherKindIsCorrectedAndPassesTheNextCheck) {
    p.Var("x");
    const int c = p.Condition("x > 1");
    bedingung& b = p.m.bedingungen->items[c];
    b.kind = 2;
    b.text = "x > 1";  // without ";": the check adds it to a copy
    EXPECT_FALSE(Check());
    EXPECT_EQ(Only().text, "Bedingungsart 2:2 x > 1 korrigiert ");
    EXPECT_EQ(Only().elementKind, kCheckBedingung);
    EXPECT_EQ(b.kind, kBedingungCode);
    // The missing semicolon is added for compiling alone; the text the user typed stays as it was.
    EXPECT_EQ(b.text.str(), "x > 1");
    // The corrected kind is part of the project's data, so the conditions are marked as changed.
    EXPECT_EQ(p.m.changeFlags[cfBedingungen], kChangedByEditor);
    EXPECT_TRUE(Check());
}

// The text "x" is reported as having no source at all, while "x >> 1;" reaches the compiler and
// fails at the second ">". The first condition the fixture adds has number 2, hence 2 and 3 in the
// lines.
TEST_F(CheckProjectTest, ConditionsWithoutOrWithWrongSource) {
    p.Var("x");
    const int empty = p.Condition("x > 1");
    p.m.bedingungen->items[empty].text = "x";
    const int wrong = p.Condition("x > 1");
    p.m.bedingungen->items[wrong].text = "x >> 1;";
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Bedingung  2  hat keinen Quellcode",
                                                 "Bedingung  3  falsch: > Bezeichner nicht "
                                                 "klassifizierbar: x >> 1;"}));
    // Called alone, the part returns 2: the condition without source counts as faulty just like
    // the one that does not compile.
    TCheckEnv env{p.m, CompilerTables(), {}};
    EXPECT_EQ(CheckBedingungen(env), 2);
}

// The reference asks for number 7 in operand class 1, the variables, and the project has none.
// This finding is a warning: the line appears, yet the check returns true.
TEST_F(CheckProjectTest, ATextVariableWithABrokenReferenceIsListedButPasses) {
    p.m.textvars.SetCount(1);
    TTextVarRec& t = p.m.textvars[1];
    t.refCount = 1;
    t.refs[0] = TOperandRef{1, 7, 0};
    EXPECT_TRUE(Check());
    EXPECT_EQ(Only().text, "Textvar  1  ist falsch!");
    EXPECT_EQ(Only().elementKind, kCheckTextVar);
}

// The process has three steps and no parallel branch, so jump target 9 and branch 4 both point to
// nothing. The check sets both conditions to kCondIgnored, which is why the second run passes, and
// marks process 1 as changed.
TEST_F(CheckProjectTest, WrongJumpsAndBranchesAreResetAndListed) {
    Prozess& pr = p.Process(1, 3);
    p.Step(1, 1).JumpUnless(testing_cycle::kNever, 9);
    p.Step(1, 2).Kind(kCondParallelBranch).Block().parallelBranch = 4;
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Block  1 Sprungziel falsch: 9",
                                                 "Block 2 P-Zweig falsch: 4"}));
    EXPECT_EQ(pr.Logikblock(1).condKind, kCondIgnored);
    EXPECT_EQ(pr.Logikblock(2).condKind, kCondIgnored);
    EXPECT_EQ(p.m.changeFlags.Prozess(1), kChangedByEditor);
    EXPECT_TRUE(Check());
}

// Branch 1 covers the steps 3 to 4 and names step 1 as its fork, but step 1 has no branch
// condition yet. The check derives it from the branch record, fails once to show the change, and
// passes afterwards.
TEST_F(CheckProjectTest, AForkStepGetsItsBranch) {
    Prozess& pr = p.Process(1, 4);
    pr.lastBranch = 1;
    pr.branches[1] = TZweigRec{3, 4, 1, 2, 0, 0};
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Block  1 Bedingungsart geändert"_cp}));
    EXPECT_EQ(pr.Logikblock(1).condKind, kCondParallelBranch);
    EXPECT_EQ(pr.Logikblock(1).parallelBranch, 1);
    EXPECT_TRUE(Check());

    // A step holds a single branch number, so when branch 2 names step 1 as well there is nothing
    // the check could set by itself. It lists the conflict instead.
    pr.lastBranch = 2;
    pr.branches[2] = TZweigRec{4, 4, 1, 2, 0, 0};
    EXPECT_FALSE(Check()) << "two branches forking at one step";
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Prozess 1: Block 1 verzweigt in mehrere P-Zweige"}));
}

// All faults sit in one process, which fixes the order of the lines: abort and end step first,
// then the logic block, then the cycle time. With two steps, 3 and 5 are both out of range.
TEST_F(CheckProjectTest, AbortAndEndStepsCycleTimeAndLogicBlocks) {
    Prozess& pr = p.Process(1, 2);
    pr.abortStep = 3;
    pr.endStep = 5;
    pr.cycleTime = 0;
    TLogikblockRec& b = pr.Logikblock(2);
    b.lastGate = 1;
    b.gates[0].inputCount = 3;
    b.gates[0].inputs[0].source = 101;
    b.gates[0].inputs[1].source = 101;  // the same gate twice
    b.gates[0].inputs[2].source = 103;  // beyond the last gate
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Prozess 1: Abbbruchschritt ungültig"_cp,
                           "Prozess 1: Endeschritt ungültig"_cp,
                           "Logikglied  2  ist falsch ",
                           "Die Struktur des Logikblocks  2  ist fehlerhaft",
                           "Logikblock  2  enthält Glieder ohne Anschluss"_cp,
                           "Prozess 1: Taktzeit=0!",
                       }));
    // The size is asserted first because the next line reads element 0. The box shows the text
    // without the process prefix that the list adds.
    ASSERT_GE(HeadlessBoxes().shown.size(), 2u);
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Abbbruchschritt ungültig"_cp);
}

// With one variable in the project, number 1 is valid and the numbers 2 and 5 are not. The storage
// process is reached because speicherprozZahl is set beside the table's own count.
TEST_F(CheckProjectTest, ReferencesOfMonitorGraphStorageAndProfiles) {
    p.Var("x");
    p.m.param.monitorVarZahl = 2;
    p.m.param.monitorVars[0] = TOperandRef{1, 1, 0};
    p.m.param.monitorVars[1] = TOperandRef{1, 2, 0};
    p.m.param.grafikVarZahl = 1;
    // Graph references are listed with their index from 0, followed by class and number (2 and 3),
    // while monitor variables and storage columns are listed from 1.
    p.m.param.grafikVars[0] = TOperandRef{2, 3, 0};
    p.m.speicherprozesse.SetCount(1);
    p.m.param.speicherprozZahl = 1;
    TSpeicherprozRec& sp = p.m.speicherprozesse[1];
    sp.spaltenzahl = 2;
    sp.spalten[0] = TOperandRef{1, 1, 0};
    sp.spalten[1] = TOperandRef{1, 5, 0};
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Monitorvariable  2  ist fehlerhaft",
                           "Grafikvariable  0  ist fehlerhaft   2   3",
                           "Speicherprozess 1:Variable  2  ist fehlerhaft",
                       }));
    EXPECT_EQ(p.m.checkResults.Line(1).elementKind, kCheckMonitorVar);
    EXPECT_EQ(p.m.checkResults.Line(1).elementNumber, 2);
    EXPECT_EQ(p.m.checkResults.Line(2).elementKind, kCheckGrafikVar);
}

// The count of 25 is cut to 20 and listed, but the check passes. The columns all refer to the
// valid variable x, so that no broken reference adds a line.
TEST_F(CheckProjectTest, AStorageProcessWithTooManyColumnsIsClampedWithoutFailing) {
    p.Var("x");
    p.m.speicherprozesse.SetCount(1);
    p.m.param.speicherprozZahl = 1;
    TSpeicherprozRec& sp = p.m.speicherprozesse[1];
    sp.spaltenzahl = 25;
    for (TOperandRef& r : sp.spalten) r = TOperandRef{1, 1, 0};
    EXPECT_TRUE(Check());
    EXPECT_EQ(Only().text, "Speicherprozess 1 Spfktzahl korrigiert");
    EXPECT_EQ(sp.spaltenzahl, 20);
}

// The profile is a packed byte record: length and characters of the name from byte 0, the column
// count at 81, the last row at 83 and the column references from 88. The fields are copied with
// memcpy because offset 83 is not aligned for a 32-bit value.
TEST_F(CheckProjectTest, ProfilesNeedValidColumnsAndTwoRows) {
    p.Var("x");
    p.m.param.profilZahl = 1;
    std::uint8_t* rec = (*p.m.profilparam)[0].data();
    rec[0] = 3;
    std::memcpy(rec + 1, "Kur", 3);
    rec[81] = 2;                                   // selector and one value column
    const TOperandRef bad{1, 9, 0};
    std::memcpy(rec + 88 + 6, &bad, sizeof bad);  // column 2
    // The field holds the index of the last row, counted from 0, so 0 means one row and 1 means
    // the two rows a profile needs.
    const std::int32_t lastRow = 0;
    std::memcpy(rec + 83, &lastRow, sizeof lastRow);
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Profil 1 Kur Variable  2  ist fehlerhaft",
                                                 "Profil  1 Kur  enthält weniger als zwei Werte"_cp,
                                                 "Profil  1  ist fehlerhaft!"}));
    EXPECT_EQ(p.m.checkResults.Line(1).elementKind, kCheckProfil);

    // The selector alone with two rows passes.
    rec[81] = 1;
    const std::int32_t twoRows = 1;
    std::memcpy(rec + 83, &twoRows, sizeof twoRows);
    bool ok = true;
    CheckProfile(p.m, ok);
    EXPECT_TRUE(ok);
    rec[81] = 0;
    // ok is still true from the call before, so the false comes from this call: a profile without
    // a single column is faulty.
    CheckProfile(p.m, ok);
    EXPECT_FALSE(ok);
}

// A visualisation data set with one element whose value (entry 8) links
// to `ref`.
void OneVisuElement(ProjectModel& m, std::uint8_t kind, const TOperandRef& ref) {
    // Slot 0 of a data set is skipped, so element 1 starts one record size in. Properties are
    // addressed from 0, which makes index 7 the eighth entry. linkActive has to be set for the
    // entry to count as a link.
    m.param.visuDatensaetze = 1;
    m.visu.counts[0] = 1;
    std::uint8_t* e = (*m.visu.sets)[0].data() + kVisibobjektSize;
    e[0] = kind;
    TVisuPropRec prop;
    prop.linkActive = 1;
    prop.linkClass = static_cast<std::int16_t>(ref.operandClass);
    prop.linkNumber = ref.number;
    std::memcpy(e + PropEntryAt(7), &prop, sizeof prop);
}

// A broken link is not removed silently: the check asks, and the answer decides both the result
// and whether the visualisation is marked as changed.
TEST_F(CheckProjectTest, ABrokenVisuLinkIsListedAndLoosenedOnYesWhichLetsTheCheckPass) {
    // The full sentence has 85 characters and the list keeps 80 here, so the expected line ends in
    // "fehle".
    const std::string text =
        "Visualisierung DS 1 Element 1:Textausgabefeld \"\" TextvarNr: Verbindung ist fehlerhaft";
    struct Case {
        bool loosen;
        bool passes;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loosen);
        p.m.changeFlags[cfVisu] = 0;
        // The link is written anew in each round, since loosening removes it. Number 4 does not
        // exist in a project without variables.
        OneVisuElement(p.m, 7, TOperandRef{1, 4, 0});
        HeadlessBoxes().answers = {c.loosen};
        EXPECT_EQ(Check(), c.passes);
        // The element's title and the label its dialog gives the property.
        EXPECT_EQ(Only().text, text.substr(0, 80));
        // The data set number is coded into the element kind, added to kCheckVisuSet, which leaves
        // elementNumber free for the element within the set.
        EXPECT_EQ(Only().elementKind, kCheckVisuSet + 1);
        EXPECT_EQ(Only().elementNumber, 1);
        EXPECT_EQ(p.m.changeFlags[cfVisu], c.loosen ? kChangedByEditor : 0);
        EXPECT_EQ(Check(), c.passes) << "the link is gone when loosened, else still there";
    }
}

// A line and a slider after they were drawn: the drawing keeps their
// outline in entries that the kinds never link.
TEST_F(CheckProjectTest, DrawingDataOfLinesAndSlidersIsNoLink) {
    // Drawing stores its box in property entries. If the check read these as links, it would
    // report them and offer to loosen them, so the kind has to decide which entries are examined.
    p.m.param.visuDatensaetze = 1;
    p.m.visu.counts[0] = 2;
    const std::uint8_t kinds[] = {13, 4};  // line, horizontal slider
    for (std::size_t e = 1; e <= 2; ++e) {
        std::uint8_t* rec = (*p.m.visu.sets)[0].data() + e * kVisibobjektSize;
        rec[0] = kinds[e - 1];
        VisuRecordSpan span(rec, kVisibobjektSize);
        SetVisuDrawnBox(span, 10, 20, 300, 40, 2);
        SetVisuDrawnBox2(span, 12, 22, 280, 38, 2);
    }
    // The second run makes sure that the first left nothing behind in the records that would be
    // reported later.
    for (int run = 1; run <= 2; ++run) {
        EXPECT_TRUE(Check()) << run << ::testing::PrintToString(Lines());
        EXPECT_EQ(p.m.checkResults.Count(), 0);
        EXPECT_TRUE(HeadlessBoxes().shown.empty());
    }
}

// The link itself is valid, but variable 1 is a constant and an input element would write to it.
// Only the start of the line is compared: rfind with position 0 matches at the beginning or not at
// all.
TEST_F(CheckProjectTest, AnInputElementOnAReadOnlyVariable) {
    const int k = p.Var("K");
    p.m.variablen[std::size_t(k)].istKonstante = 1;
    OneVisuElement(p.m, 1, TOperandRef{1, 1, 0});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Only().text.rfind("Readonly: Visu DS 1 Element 1:", 0), 0u) << Only().text;
}

// Names are compared without regard to case and across tables, so zahl, ZAHL and the procedure
// Zahl clash and each gets its own line. A keyword such as IF is reported with the same words as a
// duplicate.
TEST_F(CheckProjectTest, NamesUsedTwiceOrAsKeywords) {
    p.Var("IF");
    p.Var("zahl");
    p.Var("ZAHL");
    Routine(false, "Zahl", "zahl = 1;");
    EXPECT_FALSE(Check());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Variable 1: IF: Name existiert doppelt",
                           "Variable 2: zahl: Name existiert doppelt",
                           "Variable 3: ZAHL: Name existiert doppelt",
                           "Prozedur 1: Zahl Name existiert doppelt",
                       }));
}

// The third member of the environment is a callback that can clear the result. The project is
// otherwise empty, so the failure can come from the callback alone.
TEST_F(CheckProjectTest, AddinVariablesAreLookedUpLast) {
    TCheckEnv env{p.m, CompilerTables(), [](bool& ok) { ok = false; }};
    EXPECT_FALSE(CheckProjektdaten(env));
}

// The list is full at 400 lines, all of them warnings that would pass. The cycle time of 0 is
// found after that and gets no line, so the result must be kept apart from the list.
TEST_F(CheckProjectTest, BeyondFourHundredLinesFindingsStillFailTheCheck) {
    p.m.textvars.SetCount(kMaxTextVars);
    for (TTextVarRec& t : p.m.textvars.Used()) {
        t.refCount = 1;
        t.refs[0] = TOperandRef{1, 1, 0};  // no variable: listed, passes
    }
    p.Process(1, 1).cycleTime = 0;  // fails, behind the full list
    EXPECT_FALSE(Check());
    EXPECT_EQ(p.m.checkResults.Count(), CheckResultList::kCapacity);
    EXPECT_EQ(p.m.checkResults.Line(CheckResultList::kCapacity).text, "Textvar  400  ist falsch!");
}

// A count of 360 is cut to 349. The source must not compile here, otherwise fresh code would
// replace the record and hide the cut.
TEST_F(CheckProjectTest, AnOversizedRoutineCodeIsCutInTheRecord) {
    const int r = Routine(false, "R", "y = ;");  // does not compile: the cut code stays
    p.m.uprocs->Find(r)->code.tokenCount = 360;
    EXPECT_FALSE(Check());
    EXPECT_EQ(p.m.uprocs->Find(r)->code.tokenCount, 349);
    // The box is searched for among all that were shown, since its position does not matter.
    bool shown = false;
    for (const TShownBox& b : HeadlessBoxes().shown) shown |= b.text == "codegröße reduziert!!"_cp;
    EXPECT_TRUE(shown);
    EXPECT_EQ(p.m.changeFlags[cfUprocs], kChangedByEditor);
}

TEST(VisuPropNameTest, TheKindsLabelElseTheDialogsDefaultElseTheEntryNumber) {
    struct Case {
        int kind, entry;
        std::string label;
    } cases[] = {
        {60, 3, "X-Pos"},           {3, 7, "Zu setzender Wert"}, {1, 1, "Sichtbar"},
        {1, 6, "H\xF6"},            {1, 8, "Wert"},              {1, 13, "Rfarbe"},
        {1, 12, "Eigenschaft 12"},  {1, 15, "Eigenschaft 15"},
    };
    // The label depends on the kind and the entry together: entry 8 of kind 1 has a name, while
    // its entry 12 has none and falls back to the number.
    for (const Case& c : cases) EXPECT_EQ(VisuPropName(c.kind, c.entry), c.label) << c.kind << "/" << c.entry;
}

}  // namespace
}  // namespace valdoran
