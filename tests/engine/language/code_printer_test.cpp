// Token code printed as Pascal: golden lines for the special forms (div,
// pvar, the IO driver call, the list statements, the trace line), the cut
// at 1000 characters, and then a real check: a corpus of statements printed
// as Pascal, compiled with Free Pascal in Turbo Pascal mode beside a small
// unit for the project's arrays, and run; the values it prints equal the
// values our interpreter leaves after the same statements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interpreter/interpreter.h"
#include "engine/language/code_printer.h"
#include "engine/language/keywords.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "foundation/messages/messages.h"
#include "foundation/support/shell_command.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "project/run/system_variables.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

// kStubUnit declares x1 to x8 by name and Corpus draws its variables from 1 to this number, so a
// larger value needs more declarations in the stub unit.
constexpr int kVariables = 8;

// Each test gets its own project with the variables x1 to x8, one IO variable and one IO card.
// Code compiles a source text against that project, and Pascal prints the compiled tokens, so what
// is tested is a print of the token code and not a rewriting of the source.
class CodePrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sources in these tests use the English words such as if, then, while and select,
        // which the German table does not know; the language therefore has to be set before Code
        // compiles anything.
        SetKeywordLanguage(klEnglish);
        // Added in this order, xk becomes user variable k. The avar line of GoldenLines and the
        // reading of m.variablen[k] after the round trip both rely on it.
        for (int k = 1; k <= kVariables; ++k)
            testing_support::AddVariable(m, "x" + std::to_string(k));
        m.sysvars.SetCount(200);
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
        m.iovars.SetCount(1);
        // Holen(Taster) draws on this entry and on the card below: the channel 5 is the 5 in
        // "D_io(BoolIn,5,Taster);", and karte 1 leads to the driver D.DLL, whose file name without
        // folder and extension gives the D in front of _io.
        m.iovars[1].name = "Taster";
        m.iovars[1].karte = 1;
        m.iovars[1].kanal = 5;
        m.iovars[1].ioType = 0;
        m.ioKarten.SetCount(1);
        m.ioKarten[1].treiber = "C:\\Treiber\\D.DLL";
        // Hands out the address of a member of this fixture, which is why TearDown installs
        // nullptr before the member is destroyed.
        InstallSysRoutineView(&view);
    }
    void TearDown() override { InstallSysRoutineView(nullptr); }
    TCodeRec Code(const std::string& source) {
        TCodeRec code;
        code.Clear();
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns one. After a failed compile the test is marked as failed and goes on with
        // whatever the code then holds.
        EXPECT_TRUE(testing_support::CompileStatement(m, source, code)) << source;
        return code;
    }
    std::string Pascal(const std::string& source, int mode = pmPascalNames) {
        TCodePrintOptions options;
        options.mode = mode;
        // A new printer for each call, so nothing from an earlier print can reach the next golden
        // line.
        CodePrinter printer(m, routines.tables, options);
        std::string text;
        EXPECT_TRUE(printer.PrintWholeCodeAsPascal(Code(source), text)) << source;
        return text;
    }

    ProjectModel m;
    SysRoutines routines;
    // Constructed from routines.tables and therefore declared after routines; members are built in
    // the order of their declaration.
    SysRoutineViewOf view{routines.tables};
};

TEST_F(CodePrinterTest, GoldenLines) {
    // The expected texts have CR LF between statements and none after the last one. In the list
    // statements the last number is the count of statements that belong to them: select(x1, 2)
    // labels the next two with 1: and 2:, and whiledo(..., 1) takes one statement between its
    // begin and end.
    struct Case {
        const char* source;
        const char* pascal;
    } cases[] = {
        {"x1 = 7 div_ 2;", "x1:=7 div 2;"},
        {"x2 = 17 mod_ 5;", "x2:=17 mod 5;"},
        {"pvar[3] = 1;", "pvar^[proznr,realtoword(3)]:=1;"},
        {"x1 = pvar[3] + 1;", "x1:=pvar^[proznr,realtoword(3)]+1;"},
        {"Holen(Taster);", "D_io(BoolIn,5,Taster);"},
        {"select(x1, 2); x2 = 1; x2 = 2;",
         "case realtoword(x1) of\r\n\r\n1:x2:=1;\r\n2:x2:=2;\r\nend;"},
        {"whiledo((x1 < 3), 1); x1 = x1 + 1;",
         "while ((x1<3) ) do begin  \r\nx1:=x1+1;\r\nend;"},
        {"if (x1 <> 2) then x2 = 1 else x2 = 2;", "if (x1<>2) then \r\nx2:=1 else\r\nx2:=2;"},
        // No blank beside a delimiter: ")and(".
        {"if (x1 ! 2) and (x2 >= 1) then begin x3 = 1; end;",
         "if (x1<>2)and(x2>=1) then \r\nbegin\r\nx3:=1;\r\nend;"},
        // case: the selector through realtoword, each label with its ":".
        {"case x1 1 x2 = 10; 2 begin x2 = 20; x3 = 1; end; end; x4 = 1;",
         "case realtoword(x1) of\r\n\r\n1:x2:=10;\r\n2:begin\r\nx2:=20;\r\nx3:=1;\r\nend;\r\nend;"
         "\r\nx4:=1;"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pascal(c.source), c.pascal) << c.source;
    // The same kind of assignment in the other mode: the variables appear by number, x1 as avar[1]
    // and x2 as avar[2], and no name is printed.
    EXPECT_EQ(Pascal("x1 = x2;", pmPascalArrays), "avar[1]:=avar[2];");

    // The trace prints plain text: the names and the words of the table.
    CodePrinter plain(m, routines.tables);
    // Two statements go in and only the first comes back. The assignment keeps its "=" and the
    // operator its table word div_, where the Pascal modes write := and div.
    EXPECT_EQ(plain.PrintCodeLineText(Code("x1 = 7 div_ 2; x2 = 1;"), 1), "x1=7 div_ 2;");
}

// The parameters of a call, each on its own, through the recursive printer.
TEST_F(CodePrinterTest, SplitCallParamsPrintsEachParameterOnItsOwn) {
    // The second parameter has a call and brackets of its own, so its end is not simply the first
    // ")" that follows; the third one ends with an index bracket.
    const TCodeRec code = Code("SetProzVar(1, x1 + abs(-x2) * (x3 - 1), pvar[2]);");
    const int procedure = routines.tables.FindProcedure("SetProzVar");
    // Stops the test before a number that stands for no routine is used to fetch and dereference a
    // record.
    ASSERT_GT(procedure, 0);
    const TSysRoutineRec& rec = *routines.tables.Procedure(procedure);
    ASSERT_EQ(rec.paramCount, 3);
    std::vector<int> kinds;
    for (int k = 0; k < rec.paramCount; ++k) kinds.push_back(rec.paramKinds[k]);
    CodePrinter printer(m, routines.tables);
    int position = 3;  // after the routine and its "("
    std::vector<std::string> texts;
    bool ok = false;
    printer.SplitCallParams(rec.paramCount, kinds, code, position, texts, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "x1+abs(-x2)*(x3-1)", "pvar[2]"}));
    // The call moves position forward from 3 past the last parameter and the closing ")" as well,
    // so the caller goes on at the ";" of the statement.
    EXPECT_EQ(code.Token(static_cast<std::size_t>(position)), tkSemicolon);

    // A parameter that is no expression stops the printer.
    position = 1;
    // Position 1 is the token of SetProzVar itself. ok still holds true from the first call, so
    // the false below shows that the printer sets it on failure.
    printer.SplitCallParams(1, kinds, code, position, texts, ok);
    EXPECT_FALSE(ok);
}

// An add-in routine is named with its library's file name, qualified with
// a ".".
TEST_F(CodePrinterTest, AnAddInRoutineIsNamedWithItsLibrary) {
    // A copy of a built-in record supplies a complete descriptor, of which only the name is
    // replaced.
    TSysRoutineRec descriptor = *routines.tables.Procedure(1);
    descriptor.name = "Zaehle";
    m.param.addInZahl = 2;
    // Index 1 is the second entry, and the routine is appended below with add-in number 2: the
    // numbers count from 1 and the array from 0. "Zusatz" in the expected names comes from this
    // path, without folder and extension.
    m.param.addIns[1] = "C:\\Addins\\Zusatz.DLL";
    const int n = routines.tables.AppendAddinRoutine(descriptor, 2, 7);
    ASSERT_GT(n, routines.tables.BuiltinProcedureCount());
    TCodePrintOptions options;
    EXPECT_EQ(CodePrinter(m, routines.tables, options).GetRoutineDisplayName(ocSysProc, n), "ZusatzZaehle");
    options.qualified = true;
    EXPECT_EQ(CodePrinter(m, routines.tables, options).GetRoutineDisplayName(ocSysProc, n), "Zusatz.Zaehle");
    // With qualified still set, a built-in routine keeps its plain table name, without a library
    // or a "." in front.
    EXPECT_EQ(CodePrinter(m, routines.tables, options).GetRoutineDisplayName(ocSysProc, 1),
              routines.tables.ProcedureName(1));
}

TEST_F(CodePrinterTest, ATextBeyond1000CharactersIsCutAfterItsLastWholeLine) {
    testing_support::AddVariable(m, "EinSehrLangerName1xx");
    std::string source;
    // 21 statements are two more than the text can take, so the limit is met between two lines
    // well before the end of the code.
    for (int k = 1; k <= 21; ++k) source += "pvar[" + std::to_string(k) + "] = EinSehrLangerName1xx; ";
    std::vector<std::string> shown;
    // The listener is program-wide and holds a reference to the local vector, so it must be taken
    // out before this test ends. The checks up to that point are EXPECTs for that reason: an
    // ASSERT would return early and leave the reference behind.
    MessageListener = [&shown](const std::string& text) { shown.push_back(text); };
    TCodePrintOptions options;
    options.mode = pmPascalNames;
    CodePrinter printer(m, routines.tables, options);
    std::string text;
    // The result is false although text holds usable lines, so a caller has to look at both.
    EXPECT_FALSE(printer.PrintWholeCodeAsPascal(Code(source), text));
    MessageListener = nullptr;
    // 50 or 51 characters and CR LF a line: the first 19 fit.
    const std::string line = "pvar^[proznr,realtoword(19)]:=EinSehrLangerName1xx;";
    ASSERT_LT(text.size(), kCodeTextMax);
    ASSERT_GT(text.size(), kCodeTextMax - line.size() - 4);
    EXPECT_EQ(text.substr(text.size() - line.size() - 2), line + "\r\n");
    // Two messages are expected and only the wording of the first is fixed here.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], Cp1252(kCodeTextFullMessage));
}

// --- the Free Pascal round trip

// Every token kind the Pascal printer writes: assignments, the arithmetic
// operators, div and mod, the built-in functions, comparisons with and, or
// and "!", if with and without else, nested ifs, begin-end blocks, while
// and repeat loops nested in each other, select and whiledo lists and the
// process variables; then generated arithmetic over the variables.
std::vector<std::string> Corpus() {
    // The order matters, since the statements run one after the other on the same variables: after
    // x1 = 3, x2 = 4.5 and x3 = -2 the next lines give x4 = 7.5, x5 = 12 and x6 = 1.875. A
    // statement put in or taken out changes the values, and perhaps the branches taken, in those
    // after it.
    std::vector<std::string> c = {
        "x1 = 3;",
        "x2 = 4.5;",
        "x3 = -2;",
        "x4 = x1 + x2;",
        "x5 = x1 - x2 * x3;",
        "x6 = (x1 + x2) / 4;",
        "x7 = 7 div_ 2;",
        "x8 = 17 mod_ 5;",
        "x1 = x1 * 2 - x3 / 4;",
        "x2 = -x2 + 1;",
        "x4 = abs(x3) + abs(-1.5);",
        "x5 = sqr(x2) + sqrt(16);",
        "x6 = sin(0.5) + cos(0.25);",
        "x7 = exp(1) + ln(10);",
        "x8 = frac(x2) + trunc(x2);",
        "x1 = round(2.5) + round(3.5) + round(-2.5);",
        "x2 = tan(0.3) + arcsin(0.5);",
        "x3 = gdiv(17, 5) + modulo(17, 5);",
        "if (x1 > 3) then x4 = 1 else x4 = 2;",
        "if (x1 < 3) then x5 = 1 else x5 = 2;",
        "if (x1 = x1) then x6 = 10;",
        "if (x2 <> x3) then x7 = x7 + 1;",
        "if (x2 ! x3) then x7 = x7 + 1;",
        "if (x1 <= 4) and (x2 >= 1) then x8 = 3;",
        "if (x1 > 100) or (x2 < 100) then x8 = x8 + 1;",
        "if (x1 > 0) then begin x1 = x1 + 1; x2 = x2 * 2; end else x3 = 0;",
        "if (x1 > 0) then if (x2 > 0) then x3 = 5 else x3 = 6 else x3 = 7;",
        "if (x1 < 0) then if (x2 > 0) then x3 = 5 else x3 = 6 else x3 = 7;",
        "x4 = 0; while (x4 < 10) do begin x4 = x4 + 1; end;",
        "while (x4 < 20) do begin x4 = x4 + 2; if (x4 > 15) then x5 = x5 + 1; end;",
        "x6 = 9; repeat begin x6 = x6 - 1; end; until (x6 < 3);",
        "x7 = 0; x8 = 0; while (x7 < 3) do begin x7 = x7 + 1; repeat begin x8 = x8 + x7; end; "
        "until (x8 > x7 * 2); end;",
        "x7 = 2; select(x7, 3); x8 = 1; x8 = 2; x8 = 3;",
        "x1 = 0; whiledo((x1 < 12), 2); x1 = x1 + 1; x2 = x2 + 0.5;",
        "pvar[3] = 7;",
        "x1 = pvar[3] + 1;",
        "pvar[4] = pvar[3] * 2 + x1;",
        "x5 = pvar[4] / 4;",
        "x6 = ((x1 - x2) * (x3 + x4)) / (x5 + 100);",
        "if ((x1 > 1) and (x2 > 1)) or (x3 = 0) then begin x7 = -x7; end else begin x7 = x7 * "
        "3; end;",
    };
    // The fixed seed gives the same statements in every run with one standard library. Another
    // library may generate different ones, because the standard leaves open how a distribution
    // turns the generator's numbers into its range.
    std::mt19937 random(1217);
    std::uniform_int_distribution<int> var(1, kVariables), num(1, 9), op(0, 3);
    const char* ops[] = {" + ", " - ", " * ", " / "};
    // The 40 statements written out above are filled up to 110, so adding one by hand leaves one
    // generated statement fewer.
    while (c.size() < 110) {
        const int target = var(random);
        std::string rhs = "x" + std::to_string(var(random));
        for (int k = 0; k < 3; ++k) {
            // Each round puts brackets around the text so far, as in (((x3 + x5) / 4) * 2), so the
            // generated terms do not depend on the precedence of the operators. The operand of the
            // third round is a constant whatever the operator is, which leaves at most three
            // variables multiplied together.
            const int o = op(random);
            // Divisions by constants only, never by a value that may be 0.
            const std::string operand = o == 3 || k == 2 ? std::to_string(num(random))
                                                         : "x" + std::to_string(var(random));
            rhs = "(" + rhs + ops[o] + operand + ")";
        }
        // Kept small: every value is brought back below 1000.
        c.push_back("x" + std::to_string(target) + " = " + rhs + " / 7 + frac(x" +
                    std::to_string(target) + " / 1000);");
    }
    return c;
}

// Supplies what the printed text names and Pascal's system unit does not have; a corpus statement
// with a further routine needs its body here. gdiv and modulo round their operands first, so
// gdiv(17, 5) + modulo(17, 5) is 3 + 2 = 5. The closing block clears pvar and sets proznr to 1,
// the process the fixture selects.
const char* kStubUnit = R"(unit stub;
interface
type
  TPvarArray = array[1..15, 1..150] of real;
var
  x1, x2, x3, x4, x5, x6, x7, x8: real;
  proznr: integer;
  pvar: ^TPvarArray;
function realtoword(x: real): word;
function tan(x: real): real;
function arcsin(x: real): real;
function gdiv(a, b: real): real;
function modulo(a, b: real): real;
implementation
function realtoword(x: real): word;
begin
  realtoword := round(x);
end;
function tan(x: real): real;
begin
  tan := sin(x) / cos(x);
end;
function arcsin(x: real): real;
begin
  arcsin := arctan(x / sqrt(1 - x * x));
end;
function gdiv(a, b: real): real;
begin
  gdiv := round(a) div round(b);
end;
function modulo(a, b: real): real;
begin
  modulo := round(a) mod round(b);
end;
begin
  new(pvar);
  fillchar(pvar^, sizeof(TPvarArray), 0);
  proznr := 1;
end.
)";

// Standard output and errors of the command; status from pclose.
std::string Shell(const std::string& command, int& status) {
    // In a command joined with && the redirection belongs to the last part, which is the compiler
    // in the call below.
    const testing_support::TShellResult r = testing_support::RunShell(command + " 2>&1");
    status = r.status;
    return r.out;
}

// The interpreter and the Pascal program carry out the same statements in the same order, and only
// the final values are compared: x1 to x8 and the process variables 3 and 4, ten numbers in all.
TEST_F(CodePrinterTest, TheCorpusPrintedAsPascalRunsUnderFreePascalToTheInterpretersValues) {
    // The test counts as skipped, not failed, when the compiler is not at this path.
    if (!std::filesystem::exists("/usr/bin/fpc"))
        GTEST_SKIP() << "Free Pascal (fpc, Debian package fp-compiler) is missing; scripts/setup "
                        "installs it";
    Interpreter interpreter(m, routines);
    TCodePrintOptions options;
    options.mode = pmPascalNames;
    std::string program = "program roundtrip;\r\nuses stub;\r\nbegin\r\n";
    const std::vector<std::string> corpus = Corpus();
    ASSERT_GE(corpus.size(), 100u);
    for (const std::string& source : corpus) {
        const TCodeRec code = Code(source);
        // ASSERT, because after a statement that did not run the interpreter's variables would no
        // longer match the Pascal program, and every later difference would mislead.
        ASSERT_TRUE(interpreter.RunCode(code).ok) << source;
        CodePrinter printer(m, routines.tables, options);
        std::string text;
        ASSERT_TRUE(printer.PrintWholeCodeAsPascal(code, text)) << source;
        program += text + "\r\n";
    }
    // One number to a line with nine decimals, in the order in which expected is filled further
    // down; the two lists are compared by position.
    for (int k = 1; k <= kVariables; ++k)
        program += "writeln(x" + std::to_string(k) + ":0:9);\r\n";
    program += "writeln(pvar^[1,3]:0:9);\r\nwriteln(pvar^[1,4]:0:9);\r\nend.\r\n";

    testing_support::TempFolder dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the compiler reads it.
    std::ofstream(dir / "stub.pas") << kStubUnit;
    std::ofstream(dir / "roundtrip.pas") << program;
    int status = 0;
    // The cd lets the compiler find stub.pas for the uses clause and leaves the finished program
    // in the temporary folder, where the next command starts it. -Mtp selects the Turbo Pascal
    // mode.
    const std::string compiled = Shell("cd '" + dir.path() + "' && fpc -Mtp -v0 roundtrip.pas", status);
    ASSERT_EQ(status, 0) << compiled << "\n" << program;
    const std::string out = Shell("'" + (dir / "roundtrip") + "'", status);
    ASSERT_EQ(status, 0) << out;

    std::vector<Extended> expected;
    for (int k = 1; k <= kVariables; ++k) expected.push_back(m.variablen[k].wert.ToExtended());
    // pvar[3] and pvar[4] are read as system variables numbered on from kLastColourSysVar, here
    // for process 1.
    for (int p : {3, 4}) {
        TReal6 v;
        ASSERT_TRUE(GetSysVarValue(m, kLastColourSysVar + p, v));
        expected.push_back(v.ToExtended());
    }
    // Reading stops at the first text that is no number, so a stray message in the output shortens
    // the list and shows up in the count below.
    std::istringstream lines(out);
    std::vector<Extended> printed;
    for (double v; lines >> v;) printed.push_back(v);
    ASSERT_EQ(printed.size(), expected.size()) << out;
    // The tolerance grows with the value: 1e-6 around 0 and about 0.001 around 1000. The nine
    // printed decimals are far finer than that.
    for (std::size_t k = 0; k < printed.size(); ++k)
        EXPECT_NEAR(static_cast<double>(printed[k]), static_cast<double>(expected[k]),
                    1e-6 * (1 + std::fabs(static_cast<double>(expected[k]))))
            << "value " << k + 1 << "\n" << program;
}

}  // namespace
}  // namespace valdoran
