// The IO access routines from statement text, compiled and run against the
// simulated IO card (loaded from its library) and the simulated ports.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/interpreter/interpreter.h"
#include "engine/io/io_access.h"
#include "engine/io/io_card_drivers.h"
#include "engine/language/keywords.h"
#include "engine/ports/program_port.h"
#include "engine/ports/simulated_port_backend.h"
#include "engine/routines/register_routines.h"
#include "engine/support/statement_test_support.h"
#include "engine/tables/sys_routine_view_of.h"
#include "engine/tables/sys_routines.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

// Compiles IO statements and runs them in a real interpreter whose card is a driver library loaded
// from disk and whose ports are simulated. The fixture fills a model with variables a .. h and
// four IO variables, then installs the routine view and the program port, which are global and are
// taken down by the destructor. A test that needs the card calls UseCard before its first
// statement. Run sets a .. h to kUnset each time, so the values afterwards show exactly which
// variables a statement wrote.
constexpr int kUserVars = 8;  // a .. h, each -1 before a statement runs
// Ports deliver 0 to 255 and no case here expects a real result of -1, so -1 can mark a variable
// the statement left alone.
constexpr Extended kUnset = -1;

// The values are compared for failing statements too, which must leave all eight variables
// untouched.
struct IOStatementCase {
    const char* source;
    bool ok;
    std::array<Extended, kUserVars> values;  // a .. h afterwards
};

class IORoutineTest : public ::testing::Test {
  protected:
    IORoutineTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        // The global view points to a member of this fixture, so the destructor has to clear it
        // before the member goes.
        InstallSysRoutineView(&view);
        RegisterAllRoutines(routines.dispatcher, context);
        SetKeywordLanguage(klEnglish);

        m.variablen.SetCount(kUserVars);
        for (int k = 1; k <= kUserVars; ++k) {
            // Model lists count from 1: k = 1 gives the name a and k = 8 gives h.
            m.variablen[static_cast<std::size_t>(k)].name = std::string(1, char('a' + k - 1));
        }
        // IO variables 1..4 on card 1: an 8-bit input and output (channel 2),
        // a binary output and input (channel 1); outputs read back as inputs.
        struct {
            const char* name;
            int kind;
            int channel;
        } io[] = {{"ein", 2, 2}, {"aus", 3, 2}, {"binaus", 1, 1}, {"binein", 0, 1}};
        m.iovars.SetCount(4);
        for (std::size_t k = 1; k <= 4; ++k) {
            IOVAR& v = m.iovars[k];
            // The io array starts at 0 and iovars at 1, hence k - 1. The number in a statement is
            // the iovars one, so AusgebenIO(2) writes aus and HolenIO(1) reads ein.
            v.name = io[k - 1].name;
            v.karte = 1;
            v.ioType = static_cast<std::int16_t>(io[k - 1].kind);
            v.kanal = static_cast<std::int16_t>(io[k - 1].channel);
        }
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        figures.RunningProzessCount = 1;

        auto backend = std::make_unique<SimulatedPortBackend>();
        // The plain pointer is taken before std::move hands the backend over, so tests can look
        // into the ports. It must not be used once a test has replaced the program port.
        ports = backend.get();
        // Gives the highest allowed port a known value, so it can be read without a write before
        // it.
        ports->ports[4095] = 90;
        bool driverOk = false;
        bool started = false;
        CreateProgramPort(0, false, driverOk, started, std::move(backend));
        // Must follow CreateProgramPort, because it takes the driver state of the port just
        // created, which InitIOKarte later relies on.
        cards.portDriver = ProgramPortDriverState(true);
    }
    ~IORoutineTest() override {
        // Cards are closed while the program port still exists, and the global pointers are
        // cleared after that.
        cards.CloseIOKarten();
        SetProgramPort(nullptr);
        InstallSysRoutineView(nullptr);
        HeadlessBoxes().Clear();
    }

    // Card 1 with a copy of the driver library in the drivers folder;
    // false when it cannot be initialised.
    bool UseCard(const std::string& library) {
        // The library is copied into the temporary folder, which the hook names as the drivers
        // folder. copy_file throws when the target already exists, so a test may call UseCard once
        // only.
        const std::string copy = folder / "simcard.so";
        std::filesystem::copy_file(library, copy);
        cards.hooks.driversFolder = [this] { return folder.path(); };
        m.ioKarten.SetCount(1);
        m.ioKarten[1].treiber = WindowsPathOf(copy);
        // Loading reports success as 0, while initialising reports through ok. A card that loads
        // but cannot be initialised stays loaded, which the direct port test makes use of.
        if (cards.LoadKarte(1) != 0) return false;
        bool ok = false;
        cards.InitIOKarte(1, ok);
        return ok;
    }

    Extended V(int n) { return m.variablen[static_cast<std::size_t>(n)].wert.ToExtended(); }

    // Compiles and runs a statement with a .. h at -1; false when the run fails.
    bool Run(const std::string& source) {
        for (int k = 1; k <= kUserVars; ++k) m.variablen[static_cast<std::size_t>(k)].wert = kUnset;
        // An empty result from CompileAndRun counts as a failed run.
        return testing_support::CompileAndRun(in, m, source).value_or(false);
    }

    // The order of these members matters: each one that takes a reference comes after the object
    // it refers to, and destruction runs the other way. The folder comes first, so it outlives the
    // cards whose driver library lies in it.
    TempFolder folder;
    ProjectModel m;
    SysRoutines routines;
    SysRoutineViewOf view{routines.tables};
    Interpreter in{m, routines};
    IOKarten cards{m};
    IOAccess io{in, cards};
    RoutineRunFigures figures;
    TProjektFileNameTable fileNames;
    RoutineContext context{
        m, in.counters.divByZeroCount, figures.startTicks, figures.RunningProzessCount, fileNames,
        {}};
    SimulatedPortBackend* ports = nullptr;
};

constexpr Extended u = kUnset;

TEST_F(IORoutineTest, StatementsReachTheCardAndThePorts) {
    ASSERT_TRUE(UseCard(VALDORAN_SIMCARD));
    // IOOUT and IOIN take card, kind, channel and value. Kinds 0 and 1 are binary input and
    // output, 2 and 3 the 8-bit ones. The card feeds outputs back to inputs, so 12 written to kind
    // 3, channel 3 is read from kind 2, channel 3. Port values are rounded before the range check:
    // 255.4 goes out as 255, while 256 is refused.
    const IOStatementCase cases[] = {
        // the IO variable itself, by number, and card, kind and channel
        {"aus = 77; Ausgeben(aus); Holen(ein); a = ein;", true, {77, u, u, u, u, u, u, u}},
        {"aus = 5; AusgebenIO(2); HolenIO(1); a = ein;", true, {5, u, u, u, u, u, u, u}},
        {"binaus = 1; Ausgeben(binaus); Holen(binein); a = binein;",
         true,
         {1, u, u, u, u, u, u, u}},
        {"IOOUT(1, 3, 3, 12); IOIN(1, 2, 3, a); IOOUT(1, 1, 2, 1); IOIN(1, 0, 2, b);",
         true,
         {12, 1, u, u, u, u, u, u}},
        {"IOIN(1, 2, 99, a);", false, {u, u, u, u, u, u, u, u}},  // beyond the card's channels
        {"IOIN(2, 2, 1, a);", false, {u, u, u, u, u, u, u, u}},   // no card 2
        // ports 0x100..0xFFF, bytes 0..255
        {"IoportOut(888, 255.4); IoportIn(888, a);", true, {255, u, u, u, u, u, u, u}},
        {"IoportOut(256, 7); IoportIn(256, a); IoportIn(4095, b);",
         true,
         {7, 90, u, u, u, u, u, u}},
        {"IoportIn(255, a);", false, {u, u, u, u, u, u, u, u}},
        {"IoportIn(4096, a);", false, {u, u, u, u, u, u, u, u}},
        {"IoportIn(-3, a);", false, {u, u, u, u, u, u, u, u}},
        {"IoportOut(888, 256);", false, {u, u, u, u, u, u, u, u}},
        {"IoportOut(888, -1);", false, {u, u, u, u, u, u, u, u}},
        {"IoportOut(888, 40000);", false, {u, u, u, u, u, u, u, u}},
        // channel counts: binary out, in, 8-bit out, in, analog out, in, 16-bit out
        {"GetIoParam(1, a, b, c, d, e, f, g);", true, {16, 16, 8, 8, 8, 8, 8, u}},
        {"GetIoParam(0, a, b, c, d, e, f, g);", false, {u, u, u, u, u, u, u, u}},
        {"GetIoParam(2, a, b, c, d, e, f, g);", false, {u, u, u, u, u, u, u, u}},
    };
    for (const IOStatementCase& c : cases) {
        // Clears what an earlier row wrote, so a refused write must leave 0 here.
        ports->ports[888] = 0;
        EXPECT_EQ(Run(c.source), c.ok) << c.source;
        for (int k = 1; k <= kUserVars; ++k) {
            EXPECT_EQ(V(k), c.values[static_cast<std::size_t>(k - 1)]) << c.source << " var " << k;
        }
        // The one row that writes 888 with success sends 255. The refused values 256, -1 and 40000
        // must not reach the port, not even cut down to a byte.
        const bool wrote888 = std::string(c.source).find("IoportOut(888") != std::string::npos;
        EXPECT_EQ(ports->ports[888], wrote888 && c.ok ? 255 : 0) << c.source;
    }
    // Port 256 is not reset between rows, so it still holds the 7 from its own row.
    EXPECT_EQ(ports->ports[256], 7);
    // the port routines fail without a message
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(IORoutineTest, PortsFailWithoutAUsableDriver) {
    SetProgramPort(nullptr);
    EXPECT_FALSE(Run("IoportIn(888, a);"));
    EXPECT_FALSE(Run("IoportOut(888, 1);"));

    auto backend = std::make_unique<SimulatedPortBackend>(true);
    // Makes opening the device fail, so a program port exists but its driver is not usable. Both
    // routines must notice this themselves, and a must keep its start value.
    backend->failures[TPortCall::OpenDevice] = 2;
    bool driverOk = true;
    bool started = true;
    CreateProgramPort(0, false, driverOk, started, std::move(backend));
    EXPECT_FALSE(Run("IoportIn(888, a);"));  // no 254 taken for a value
    EXPECT_EQ(V(1), kUnset);
    EXPECT_FALSE(Run("IoportOut(888, 1);"));
}

TEST_F(IORoutineTest, ACardForDirectPortAccessNeedsTheDriversDirectMode) {
    EXPECT_FALSE(UseCard(VALDORAN_SIMCARD_PORTDIRECT));  // direct mode is 0
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_NE(HeadlessBoxes().shown.back().text.find("direkten Portzugriff"), std::string::npos);

    ProgramPort()->SetDirectMode(1);
    // The state taken in the constructor dates from direct mode 0, so it has to be fetched again
    // after the mode changes.
    cards.portDriver = ProgramPortDriverState(true);
    EXPECT_EQ(cards.portDriver.component, kProgramPortId);
    EXPECT_EQ(PortComponentOf(cards.portDriver.component), ProgramPort());
    bool ok = false;
    // UseCard had already loaded the library and only the initialisation was refused, so repeating
    // that step is enough.
    cards.InitIOKarte(1, ok);
    EXPECT_TRUE(ok);
    // Initialising passes the id of the port driver on to the configuration of the card.
    EXPECT_EQ(m.IOKarteRun(1).konfig.portTreiber, kProgramPortId);
}

}  // namespace
}  // namespace valdoran
