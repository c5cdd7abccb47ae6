// IO variables run from statement text against the simulated IO card:
// outputs written and read back on the inputs, the checks and failures of
// the IO procedures, function-bound variables, start values, Messreihe and
// the channel tests.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/interpreter/interpreter.h"
#include "engine/io/io_access.h"
#include "engine/io/io_test_support.h"
#include "engine/language/keywords.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "engine/language/tokens.h"

namespace valdoran {
namespace {

// An input kind is twice the width index and its output is one more, so the fixture can form kinds
// as 2 * w and 2 * w + 1. Kinds 10 and 11 continue the even and odd pattern and -1 is odd, yet all
// three must be neither: the range counts as well as the parity.
TEST(IOKinds, EvenKindsUpToAnalogAreInputsOddOnesOutputs) {
    const struct {
        int kind;
        bool input, output;
    } cases[] = {
        {ioBinIn, true, false},    {ioBinOut, false, true},   {ioDig8In, true, false},
        {ioDig8Out, false, true},  {ioDig16In, true, false},  {ioDig16Out, false, true},
        {ioDig32In, true, false},  {ioDig32Out, false, true}, {ioAnaIn, true, false},
        {ioAnaOut, false, true},   {10, false, false},        {11, false, false},
        {-1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsIOInputKind(c.kind), c.input) << c.kind;
        EXPECT_EQ(IsIOOutputKind(c.kind), c.output) << c.kind;
    }
    // The statement texts below write kinds as plain digits, such as IOIN(1, 8, 3, x), so a
    // renumbered enum would silently address other channels.
    EXPECT_EQ(int(ioAnaIn), 8);
    EXPECT_EQ(int(ioAnaOut), 9);
}

// Runs a statement along the whole path: text is compiled against the model m, the interpreter
// executes it, and the IO procedures work on the IO variables of m or reach the simulated card
// through cards. The card feeds every output back to the input of the same channel, so a value
// written by one procedure can be checked by reading it with another.
class IOAccessTest : public testing_support::IOCardFixture {
  protected:
    // Names and variables have to stand in the model before Run compiles a text that mentions
    // them. The card is loaded and initialised here too, so a test body starts with a working
    // driver.
    IOAccessTest() {
        InstallSysRoutineView(&view);
        SetKeywordLanguage(klEnglish);
        m.variablen.SetCount(2);
        m.variablen[1].name = "x";
        m.variablen[2].name = "y";
        m.sysvars.SetCount(200);
        m.textvars.SetCount(1);
        m.textvars[1].name = "datei";
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
        EXPECT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
        // An output and its input for every width, on the same channel.
        const char* names[] = {"bin", "d8", "d16", "d32", "ana"};
        // The output is added before its input, which numbers the variables binAus 1, binEin 2,
        // d8Aus 3, d8Ein 4 and so on to anaEin 10. Io() computes numbers from this order, and some
        // tests write them out, such as HolenIO(3) for d8Aus.
        for (int w = 0; w < 5; ++w) {
            AddIOVar(std::string(names[w]) + "Aus", 1, 2 * w + 1, 3);
            AddIOVar(std::string(names[w]) + "Ein", 1, 2 * w, 3);
        }
        bool ok = false;
        cards.InitIOKarte(1, ok);
        EXPECT_TRUE(ok);
    }
    // The installed view is a member of this fixture. The destructor body runs before members are
    // destroyed, so the global pointer is withdrawn while the view still exists.
    ~IOAccessTest() override { InstallSysRoutineView(nullptr); }

    // IO variable of that width (0 binary .. 4 analog), output or input.
    static int Io(int width, bool output) { return 2 * width + (output ? 1 : 2); }
    Extended Value(int n) { return Var(n).wert.ToExtended(); }
    Extended X() { return m.variablen[1].wert.ToExtended(); }

    // Compiles and runs a statement; nullopt when it does not compile.
    std::optional<bool> Run(const std::string& source) {
        // A failure while running gives false and a text that does not compile gives nullopt. A
        // comparison with false therefore also proves that the statement compiled.
        return testing_support::CompileAndRun(in, m, source);
    }

    // The order of these members matters: view refers to routines, in to routines, and io to in.
    // C++ builds them in this order and destroys them in reverse.
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{m, routines};
    IOAccess io{in, cards};
};

// The width is the index Io() takes; readBack is what remains of the written value after the
// channel has cut it to its width.
struct LoopBackCase {
    int width;
    Extended written;
    Extended readBack;
};

TEST_F(IOAccessTest, OutputsAreReadBackOnTheInputs) {
    // Binary channels turn any nonzero value into 1. The digital ones keep the low bits: 300 - 256
    // = 44, 70000 - 65536 = 4464, and -1 becomes 255 on 8 bits or 4294967295 on 32. Analog values
    // pass unchanged, sign and fraction included.
    const LoopBackCase cases[] = {
        {0, 5, 1},       {0, 0, 0},           {1, 300, 44},
        {1, -1, 255},    {2, 70000, 4464},    {3, -1, 4294967295.0L},
        {4, 2.5L, 2.5L}, {4, -7.25L, -7.25L},
    };
    for (const LoopBackCase& c : cases) {
        const int out = Io(c.width, true), inp = Io(c.width, false);
        Var(out).wert = TReal6::From(c.written);
        const std::string source =
            "Ausgeben(" + Var(out).name.str() + "); Holen(" + Var(inp).name.str() + ");";
        ASSERT_EQ(Run(source), true) << source;
        EXPECT_EQ(Value(inp), c.readBack) << source;
        EXPECT_EQ(Var(inp).runCounter1, 1);  // access counted
        // Two cases can share an input, as both binary ones do, so the counter has to start from
        // zero again.
        Var(inp).runCounter1 = 0;
    }
    // Eight cases with one output and one input call each.
    EXPECT_EQ(DriverCalls(1), 16u);
}

TEST_F(IOAccessTest, ScaledAnalogValuesAreConvertedBothWays) {
    for (int n : {Io(4, true), Io(4, false)}) {
        Var(n).skalierung[0].faktor = TReal6::From(2);
        Var(n).skalierung[0].offset = TReal6::From(1);
    }
    // IOIN reads the channel past the variable's scaling and so shows the raw 3.5. Holen undoes
    // the scaling: (3.5 - 1) * 2 = 5.
    ASSERT_EQ(Run("anaAus = 5; Ausgeben(anaAus); IOIN(1, 8, 3, x); Holen(anaEin);"), true);
    EXPECT_EQ(X(), 3.5L);  // the card holds 5 / 2 + 1
    EXPECT_EQ(Value(Io(4, false)), 5);
}

TEST_F(IOAccessTest, CardChannelsDirectly) {
    // The arguments are card, kind, channel and then the value or the target variable. No IO
    // variable lies on channel 2, so the call needs none.
    ASSERT_EQ(Run("IOOUT(1, 5, 2, 1234); IOIN(1, 4, 2, x);"), true);
    EXPECT_EQ(X(), 1234);
}

TEST_F(IOAccessTest, HolenIOTakesTheVariableNumberFromItsArgument) {
    Var(Io(1, true)).wert = TReal6::From(77);
    const int out = Io(1, true), inp = Io(1, false);
    ASSERT_EQ(Run("AusgebenIO(" + std::to_string(out) + "); HolenIO(" + std::to_string(inp) + ");"),
              true);
    EXPECT_EQ(Value(inp), 77);
}

// The compiler refuses Holen of an output by name; by number it is found
// at run time.
TEST_F(IOAccessTest, HolenOnAnOutputFails) {
    // Variable 3 is d8Aus. The failure ends the run before x = 1, and the type check comes before
    // any driver call.
    EXPECT_EQ(Run("HolenIO(3); x = 1;"), false);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(m.runError.errorNr, 111);
    EXPECT_EQ(m.runError.text.str(), "IO-Prozedur falscher Variablentyp!!");
    EXPECT_EQ(DriverCalls(1), 0u);
}

TEST_F(IOAccessTest, IgnoredIOErrorsOnlyWriteTheProtocolLine) {
    m.param.ioProcFehlerIgnorieren = 1;
    // Both calls name an output where an input is needed. With errors ignored the run goes on to x
    // = 1 and leaves no run error behind.
    EXPECT_EQ(Run("HolenIO(3); IOIN(1, 3, 1, y); x = 1;"), true);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(m.runError.errorNr, 0);
    EXPECT_EQ(LinesContaining(" Holen-Proc-Fehler:d8Aus       0       0"), 1);
    EXPECT_EQ(LinesContaining(" IOIN-Fehler:1  3  1"), 1);
}

TEST_F(IOAccessTest, ChannelsOutsideTheCardNeverReachTheDriver) {
    const int zero = AddIOVar("null", 1, 2, 0);
    const int beyond = AddIOVar("weit", 1, 2, 9);  // the card has 8
    const int noCard = AddIOVar("ohne", 2, 2, 1);
    for (int n : {zero, beyond, noCard}) {
        // Without this reset the text left by the previous variable would satisfy the check.
        m.runError = TRunErrorFields{};
        EXPECT_EQ(Run("Holen(" + Var(n).name.str() + ");"), false) << n;
        EXPECT_EQ(m.runError.text.str(), "Get-IO-Prozedur-Fehler!!");
    }
    EXPECT_EQ(Run("IOIN(1, 2, 0, x);"), false);
    EXPECT_EQ(Run("IOOUT(1, 3, 9, 1);"), false);
    EXPECT_EQ(LinesContaining(" IOOUT-Proc:1  3  9"), 1);
    EXPECT_EQ(DriverCalls(1), 0u);
}

TEST_F(IOAccessTest, IOActionsOffKeepValuesButRefuseCardChannels) {
    m.param.ioAktionenAus = 1;
    Var(Io(1, false)).wert = TReal6::From(12);
    // Holen succeeds and leaves the stored 12 in place; IOIN and IOOUT, which name a channel
    // themselves, fail under the same setting.
    EXPECT_EQ(Run("Holen(d8Ein); Ausgeben(d8Aus);"), true);
    EXPECT_EQ(Value(Io(1, false)), 12);
    EXPECT_EQ(Run("IOIN(1, 2, 1, x);"), false);
    // Actions are switched on again so that the lock alone decides the second half.
    m.param.ioAktionenAus = 0;
    m.ioKarten[1].gesperrt = 1;  // a locked card behaves alike
    EXPECT_EQ(Run("Holen(d8Ein);"), true);
    EXPECT_EQ(Run("IOOUT(1, 3, 1, 5);"), false);
    EXPECT_EQ(DriverCalls(1), 0u);
}

TEST_F(IOAccessTest, FunctionBoundVariablesCallTheirFunctionInsteadOfTheCard) {
    // Function 1 takes the written value (into y), function 2 gives 42.
    m.ufuncs->count = 2;
    // The body is y = parameter 1, written as parallel token and operand arrays: operand 2 picks
    // user variable y, operand 1 the first parameter.
    procfunctyp& take = *m.ufuncs->Find(1);
    take.head.isFunction = 1;
    take.head.paramCount = 1;
    take.head.paramKinds[0] = pkValue;
    take.code.Clear();
    const std::uint8_t takeTokens[] = {ocUserVar, tkEqual, ocParam, tkSemicolon};
    const std::uint16_t takeOperands[] = {2, tkEqual, 1, tkSemicolon};
    for (int k = 0; k < 4; ++k) {
        take.code.tokens[k] = takeTokens[k];
        take.code.operands[k] = takeOperands[k];
    }
    take.code.tokenCount = 4;
    procfunctyp& give = *m.ufuncs->Find(2);
    give.head.isFunction = 1;
    give.code.Clear();
    // The constant sits at index 0 but its token's operand is 1: operands count from one, the
    // array from zero.
    give.code.constants[0] = TReal6::From(42);
    give.code.constantCount = 1;
    const std::uint8_t giveTokens[] = {ocFuncResult, tkEqual, ocNumConst, tkSemicolon};
    const std::uint16_t giveOperands[] = {1, tkEqual, 1, tkSemicolon};
    for (int k = 0; k < 4; ++k) {
        give.code.tokens[k] = giveTokens[k];
        give.code.operands[k] = giveOperands[k];
    }
    give.code.tokenCount = 4;

    // The flag switches the binding on and simFunktion holds the function's number.
    Var(Io(4, true)).simulieren = 1;
    Var(Io(4, true)).simFunktion = 1;
    Var(Io(4, false)).simulieren = 1;
    Var(Io(4, false)).simFunktion = 2;
    ASSERT_EQ(Run("anaAus = 6.5; Ausgeben(anaAus); Holen(anaEin);"), true);
    EXPECT_EQ(m.variablen[2].wert.ToExtended(), 6.5L);
    EXPECT_EQ(Value(Io(4, false)), 42);
    EXPECT_EQ(DriverCalls(1), 0u);

    Var(Io(4, false)).simFunktion = 1;  // a function with a parameter cannot serve an input
    EXPECT_EQ(Run("Holen(anaEin);"), false);
}

TEST_F(IOAccessTest, StartValuesGoOutToTheCard) {
    // The outputs get 1 to 5 by width, so a mixed-up channel shows. Reading d8Ein must give the 2
    // sent by d8Aus, not its own start value 99.
    for (int w = 0; w < 5; ++w) Var(Io(w, true)).anfangswert = TReal6::From(w + 1);
    Var(Io(1, false)).anfangswert = TReal6::From(99);  // inputs are left alone
    io.OutputIOStartValues();
    EXPECT_EQ(LinesContaining("IO-Startwerte wurden ausgegeben"), 1);
    ASSERT_EQ(Run("Holen(binEin); Holen(d8Ein); Holen(anaEin);"), true);
    EXPECT_EQ(Value(Io(0, false)), 1);
    EXPECT_EQ(Value(Io(1, false)), 2);
    EXPECT_EQ(Value(Io(4, false)), 5);
}

TEST_F(IOAccessTest, MessreiheSamplesTheInputsIntoOneSeries) {
    std::vector<TMessreihe> written;
    // The hook receives the finished series; the copy keeps it for the checks after the run.
    io.hooks.writeMessreihe = [&](const TMessreihe& s) {
        written.push_back(s);
        return true;
    };
    m.textvars[1].text = "REIHE";
    struct Case {
        const char* args;
        bool ok;
    } cases[] = {
        {"2, 0, 5, datei, d8Ein, anaEin, x, x", false},
        {"2, 0, 10001, datei, d8Ein, anaEin, x, x", false},
        {"5, 0, 6, datei, d8Ein, anaEin, d8Ein, d8Ein", false},
        {"2, 0, 6, x, d8Ein, anaEin, x, x", false},
        {"2, 0, 6, datei, d8Ein, anaAus, x, x", false},
        {"2, 0, 6, datei, d8Ein, anaEin, x, x", true},
    };
    ASSERT_EQ(Run("IOOUT(1, 3, 3, 17); IOOUT(1, 9, 3, 1.5);"), true);
    for (const Case& c : cases) {
        written.clear();
        m.runError = TRunErrorFields{};
        EXPECT_EQ(Run(std::string("Messreihe(") + c.args + ");"), c.ok) << c.args;
        ASSERT_EQ(written.size(), c.ok ? 1u : 0u) << c.args;
    }
    // Valid because the accepted case stands last; the loop clears the list at the start of each
    // pass.
    const TMessreihe& s = written.front();
    EXPECT_EQ(s.rec.name.str(), "REIHE");
    EXPECT_EQ(s.rec.spaltenzahl, 2);
    EXPECT_EQ(s.rec.maxDatensaetze, 6);
    EXPECT_EQ(s.rec.spalten[1].operandClass, 2);
    EXPECT_EQ(s.rec.spalten[1].number, Io(4, false));
    ASSERT_EQ(s.values.size(), 2u);
    ASSERT_EQ(s.times.size(), 6u);
    // Values are indexed by column, then record. The outputs do not change during the series, so
    // every record repeats them.
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(s.values[0][static_cast<std::size_t>(r)].ToExtended(), 17);
        EXPECT_EQ(s.values[1][static_cast<std::size_t>(r)].ToExtended(), 1.5L);
    }
}

TEST_F(IOAccessTest, MessreiheWithoutMeasurementFilesFails) {
    // The arguments resemble the accepted ones above, but no writeMessreihe hook is set.
    EXPECT_EQ(Run("Messreihe(1, 0, 6, datei, d8Ein, x, x, x);"), false);
}

TEST_F(IOAccessTest, ChannelTestAndCardReadOut) {
    const int scaled = AddIOVar("skal", 1, 8, 2);
    Var(scaled).skalierung[0].faktor = TReal6::From(10);
    bool done = false, ok = false;
    TReal6 value = TReal6::From(3), raw;
    // The output divides by the factor, 3 / 10 = 0.3, and the read below multiplies it back to 3.
    // The 6-byte form cannot hold 0.3 exactly, hence the tolerance.
    io.TestIOChannel(1, 9, 2, done, ok, value, raw, scaled);  // unscaled: 0.3
    EXPECT_TRUE(done && ok);
    io.TestIOChannel(1, 8, 2, done, ok, value, raw, scaled);
    EXPECT_TRUE(done && ok);
    EXPECT_NEAR(static_cast<double>(raw.ToExtended()), 0.3, 1e-9);
    EXPECT_NEAR(static_cast<double>(value.ToExtended()), 3, 1e-9);
    // Both flags are still true from the call before, so this also proves that a refused channel
    // clears them.
    io.TestIOChannel(1, 8, 9, done, ok, value, raw, 0);
    EXPECT_FALSE(done || ok);

    TCardInputs inputs;
    TAnalogVarList analog{};
    ASSERT_EQ(Run("IOOUT(1, 1, 16, 1);"), true);
    // This relies on the 0.3 still standing on analog channel 2. Channels count from one but the
    // arrays from zero: channel 2 is index 1, binary channel 16 is index 15.
    io.ReadCardInputs(1, inputs, analog);
    EXPECT_EQ(analog[1], scaled);
    EXPECT_EQ(analog[2], Io(4, false));
    EXPECT_NEAR(static_cast<double>(inputs.values[4][1].ToExtended()), 3, 1e-9);
    EXPECT_EQ(inputs.values[0][15].ToExtended(), 1);
    for (const auto& kind : inputs.failed)
        for (bool failed : kind) EXPECT_FALSE(failed);
}

TEST_F(IOAccessTest, ManyAnalogInputsAreCutTo150) {
    // Raises the channel count of the loaded card only in the model. The excess is reported in one
    // box, and the lower channels are still matched to their variables.
    m.IOKarteRun(1).anaIn = 200;
    TAnalogVarList list{};
    io.ListAnalogInputVars(1, list);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Nur die ersten 150 von 200 Kanälen werden verwendet"_cp);
    EXPECT_EQ(list[2], Io(4, false));
}

}  // namespace
}  // namespace valdoran
