// The port driver component over the simulated backend: starting the
// driver (and what each failing step leaves), the two access modes, the
// unusable component, error lines, the trace at level 3, closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ports/ioport.h"
#include "engine/ports/simulated_port_backend.h"
#include "foundation/text/captions.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/system_error.h"
#include "foundation/support/temp_folder.h"
#include "foundation/messages/trace.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::ReadAll;
using testing_support::TempFolder;

constexpr const char* kPath = "C:\\zlportio.sys";
constexpr const char* kName = "zlportio";

// The headless boxes, the trace mode and the debug switch are global, so they are reset before and
// after each test.
class IOPortTest : public ::testing::Test {
  protected:
    IOPortTest() {
        ResetMessageService();
        HeadlessBoxes().Clear();
        TraceMode = 0;
        DebugMessagesOn = 0;
    }
    // The component goes first, so whatever its destruction might still show or trace is cleared
    // by the lines after it.
    ~IOPortTest() override {
        port.reset();
        HeadlessBoxes().Clear();
        TraceMode = 0;
        DebugMessagesOn = 0;
    }

    // Creates the component over `backend` (kept as `sim`).
    bool Create(std::unique_ptr<SimulatedPortBackend> backend, std::int16_t direct = 0,
                std::int16_t level = 0) {
        // Taken before the move, because the component owns the backend afterwards. The pointer is
        // good for as long as `port` holds that component.
        sim = backend.get();
        bool ok = true;
        // The new component runs its whole start before the assignment destroys the previous one,
        // so for a test that calls Create twice both exist for a moment, each with its own
        // backend.
        port = std::make_unique<TIOPORT>(std::move(backend), kPath, kName, direct, level, ok);
        // A failed start is reported here and not thrown; `port` is set in either case and can be
        // questioned.
        return ok;
    }
    // A default backend has no service installed, so the start has to go through the installation.
    bool Create(std::int16_t direct = 0, std::int16_t level = 0) {
        return Create(std::make_unique<SimulatedPortBackend>(), direct, level);
    }

    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        return texts;
    }

    SimulatedPortBackend* sim = nullptr;
    std::unique_ptr<TIOPORT> port;
};

TEST_F(IOPortTest, AFreshStartInstallsTheServiceStartsItAndOpensTheDevice) {
    ASSERT_TRUE(Create(0));
    EXPECT_TRUE(port->Usable());
    EXPECT_TRUE(port->Opened());
    EXPECT_EQ(port->DirectMode(), 0);
    EXPECT_EQ(port->ServiceName(), "zlportio");
    using C = TPortCall;
    // Three rounds with the service manager. The first finds no service, the second creates it,
    // the third opens and starts it. Then the device is opened, and because direct mode 0 was
    // asked for, the driver is told to switch it off.
    const std::vector<C> expected = {C::OpenManager,   C::OpenService, C::OpenManager,
                                     C::CreateService, C::OpenManager, C::OpenService,
                                     C::StartService,  C::OpenDevice,  C::DirectOffRequest};
    EXPECT_EQ(sim->calls, expected);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());  // level 0 shows nothing
}

// What a failing step of the start leaves behind.
struct StartCase {
    const char* what;
    bool installed;  // the service exists before the start; with code 1056 it runs already
    TPortCall failing;
    // The error code the failing call reports. Some codes are no real failure: 1056 means that the
    // service runs already, 1073 and 183 that it exists.
    std::uint32_t code;
    // Expected alike from Create, Usable and Opened.
    bool ok;
    int creates;     // CreateService calls
    int openServes;  // OpenService calls
};

// Adds the parameter to the common fixture, so the cases can use its Create and `sim`.
class IOPortStartTest : public IOPortTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(IOPortStartTest, EachFailureLeavesTheComponentAsItShould) {
    const StartCase& c = GetParam();
    // Code 1056 makes sense just for a running service, so that row starts with one.
    auto backend = std::make_unique<SimulatedPortBackend>(c.installed, c.code == 1056);
    // Has to be set before Create, because the whole start takes place in the component's
    // constructor.
    backend->failures[c.failing] = c.code;
    EXPECT_EQ(Create(std::move(backend)), c.ok) << c.what;
    EXPECT_EQ(port->Usable(), c.ok) << c.what;
    EXPECT_EQ(port->Opened(), c.ok) << c.what;
    EXPECT_EQ(sim->CallCount(TPortCall::CreateService), c.creates) << c.what;
    EXPECT_EQ(sim->CallCount(TPortCall::OpenService), c.openServes) << c.what;
}

// The number of OpenService calls tells how far the start came: 0 without a service manager, 1 for
// a single attempt, 2 when a create that found the service led to another attempt. That second
// attempt does not make the component usable here: both rows still expect false.
INSTANTIATE_TEST_SUITE_P(
    Steps, IOPortStartTest,
    ::testing::Values(
        // an existing service that cannot be started: no install; the
        // device then does not open
        StartCase{"start fails", true, TPortCall::StartService, 1058, false, 0, 1},
        // a service that runs already refuses the start: the device opens
        StartCase{"start refused, running", true, TPortCall::StartService, 1056, true, 0, 1},
        // the service exists when it is created: counts as installed, the
        // start is tried again
        StartCase{"create finds it (1073)", false, TPortCall::CreateService, 1073, false, 1, 2},
        StartCase{"create finds it (183)", false, TPortCall::CreateService, 183, false, 1, 2},
        StartCase{"create refused", false, TPortCall::CreateService, 5, false, 1, 1},
        StartCase{"no service manager", false, TPortCall::OpenManager, 5, false, 0, 0},
        StartCase{"device cannot be opened", true, TPortCall::OpenDevice, 2, false, 0, 1}));

TEST_F(IOPortTest, AnUnusableComponentReads254AndWritesNothing) {
    // The service is there already, so opening the device is the step that fails.
    auto backend = std::make_unique<SimulatedPortBackend>(true);
    backend->failures[TPortCall::OpenDevice] = 2;
    ASSERT_FALSE(Create(std::move(backend)));
    for (std::uint32_t width : {kPortWidthByte, kPortWidthWord, kPortWidthLong}) {
        bool ok = true;
        // The same 254 comes back for every width, and since it may also be a real port value,
        // callers have to look at ok.
        EXPECT_EQ(port->ReadPort(0x300, width, ok), 254u);
        EXPECT_FALSE(ok);
        ok = true;
        port->WritePort(0x300, width, 0x1234, ok);
        EXPECT_FALSE(ok);
    }
    bool ok = true;
    EXPECT_EQ(port->ReadPortByte(0x300, ok), 254);
    EXPECT_FALSE(ok);
    EXPECT_EQ(sim->ports[0x300], 0);
    // The component refuses the access by itself; no request reaches the backend.
    EXPECT_EQ(sim->CallCount(TPortCall::ReadRequest) + sim->CallCount(TPortCall::WriteRequest), 0);
}

// Reads and writes of every width, by driver request and by direct mode.
TEST_F(IOPortTest, AccessesOfEveryWidthInBothModes) {
    for (std::int16_t direct : {0, 1}) {
        // Each pass gets a new component and a new backend, so ports and call counts start from
        // zero.
        ASSERT_TRUE(Create(direct));
        ASSERT_EQ(port->DirectMode(), direct);
        bool ok = false;
        port->WritePortByte(0x378, 0xA5, ok);
        EXPECT_TRUE(ok);
        port->WritePortWord(0x300, 0xBEEF, ok);  // low byte at the port, high at the port + 1
        EXPECT_TRUE(ok);
        port->WritePort(0x310, kPortWidthLong, 0x11223344, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(sim->ports[0x378], 0xA5);
        EXPECT_EQ(sim->ports[0x300], 0xEF);
        EXPECT_EQ(sim->ports[0x301], 0xBE);
        // A long is spread like a word, lowest byte first: 0x44 at 0x310 up to 0x11 at 0x313.
        EXPECT_EQ(sim->ports[0x310], 0x44);
        EXPECT_EQ(sim->ports[0x313], 0x11);

        // Put into the simulated ports directly, so the reads are checked without relying on the
        // writes. Port 0x200 gives the low byte and 0x201 the high one, hence the word 0x3412.
        sim->ports[0x200] = 0x12;
        sim->ports[0x201] = 0x34;
        EXPECT_EQ(port->ReadPortByte(0x200, ok), 0x12);
        EXPECT_TRUE(ok);
        EXPECT_EQ(port->ReadPortWord(0x200, ok), 0x3412);
        EXPECT_TRUE(ok);
        EXPECT_EQ(port->ReadPort(0x310, kPortWidthLong, ok), 0x11223344u);
        EXPECT_TRUE(ok);

        // direct mode asks the driver nothing
        const int requests =
            sim->CallCount(TPortCall::ReadRequest) + sim->CallCount(TPortCall::WriteRequest);
        // Three writes and three reads make 6: an access is one driver request whatever its width.
        EXPECT_EQ(requests, direct ? 0 : 6) << direct;
        EXPECT_EQ(sim->DirectGranted(), direct == 1);
    }
}

TEST_F(IOPortTest, AFailedRequestClearsOkAndKeepsTheCode) {
    ASSERT_TRUE(Create(0));
    // Set after Create, so the start succeeds and the later accesses fail. The two different codes
    // show that LastErrorCode follows the most recent failure.
    sim->failures[TPortCall::ReadRequest] = 31;
    sim->failures[TPortCall::WriteRequest] = 32;
    bool ok = true;
    port->ReadPortByte(0x300, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(port->LastErrorCode(), 31u);
    ok = true;
    port->WritePortByte(0x300, 1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(port->LastErrorCode(), 32u);
    // The refused write has left the port as it was.
    EXPECT_EQ(sim->ports[0x300], 0);
    EXPECT_TRUE(HeadlessBoxes().shown.empty());  // nothing shown without debug messages
}

TEST_F(IOPortTest, TheDirectModeIsTakenEvenWhenTheDriverRefusesIt) {
    auto backend = std::make_unique<SimulatedPortBackend>();
    // The refusal does not fail the start either: Create still reports success, and the mode asked
    // for is the one reported.
    backend->failures[TPortCall::DirectOnRequest] = 5;
    ASSERT_TRUE(Create(std::move(backend), 1));
    EXPECT_EQ(port->DirectMode(), 1);
    port->SetDirectMode(0);
    EXPECT_EQ(port->DirectMode(), 0);
}

// Error lines: none at level 0, an information box below trace mode 2 at
// level 1, never for code 997.
TEST_F(IOPortTest, ErrorLinesFollowTheLevelAndSkipPendingRequests) {
    struct Case {
        std::int16_t level;
        std::uint32_t code;
        bool line;
    } cases[] = {{0, 5, false}, {1, 5, true}, {1, kErrorIoPending, false}};
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        // The service is installed and running, so no earlier step can add an error line of its
        // own.
        auto backend = std::make_unique<SimulatedPortBackend>(true, true);
        backend->failures[TPortCall::StartService] = c.code;
        // The result is not looked at, since the cases are about the line shown and not about the
        // outcome of the start.
        Create(std::move(backend), 0, c.level);
        // The system's own text for the code is fetched at run time, so the expectation does not
        // depend on its wording.
        const std::string expected =
            "* Start Service 2 zlportio:" + SystemErrorMessage(static_cast<int>(c.code)) + " " +
            std::to_string(c.code);
        // Compares the complete list, so an additional box would fail the test as well as a
        // missing one.
        EXPECT_EQ(BoxTexts(),
                  c.line ? std::vector<std::string>{expected} : std::vector<std::string>{})
            << c.level << " " << c.code;
    }
}

TEST_F(IOPortTest, LevelTwoShowsTheDeviceOutcome) {
    ASSERT_TRUE(Create(0, 2));
    EXPECT_EQ(DebugMessagesOn, 0);  // as it was before
    const std::vector<std::string> texts = BoxTexts();
    ASSERT_FALSE(texts.empty());
    // Searched for rather than compared as a whole, because level 2 may show other boxes besides
    // this one.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Iotreiber gestartet:zlportio"), texts.end());

    HeadlessBoxes().Clear();
    auto backend = std::make_unique<SimulatedPortBackend>(true);
    backend->failures[TPortCall::OpenDevice] = 2;
    ASSERT_FALSE(Create(std::move(backend), 0, 2));
    const std::vector<std::string> failed = BoxTexts();
    EXPECT_NE(std::find(failed.begin(), failed.end(),
                        "IO-Treiber konnte nicht gestartet werden:zlportio"),
              failed.end());
}

TEST_F(IOPortTest, LevelThreeWritesTheWholeStartIntoAFreshTraceFile) {
    TempFolder folder;
    // An older trace must be gone afterwards; the comparison with the complete file at the end
    // would show it.
    folder.Write("TRACE.TXT", "old contents\r\n");
    // The trace goes to TRACE.TXT in the current directory. Declared after the folder, the scope
    // is destroyed before it, so the directory is left before the folder goes.
    CurrentDirScope scope(folder.path());
    // Differs from the fixture's 0, so the check below can tell a restored value from one that was
    // simply cleared.
    DebugMessagesOn = 1;
    ASSERT_TRUE(Create(0, 3));
    EXPECT_EQ(TraceMode, 0);
    EXPECT_EQ(DebugMessagesOn, 1);
    // The trace covers the start alone: once Create returns, the file is closed and the mode is
    // back at 0.
    EXPECT_FALSE(TraceFileOpen());
    const std::string y = " " + YesNoStr(1);
    const std::string n = " " + YesNoStr(0);
    // The same three rounds as in a fresh start, now with their trace lines. The numbers run from
    // 1 to 5 over the successful manager and service calls, while the failed open shows 0, so one
    // more successful call early on would shift all numbers after it. Error 1060 is the system's
    // code for a service that does not exist.
    const std::vector<std::string> lines = {
        "tioport.create atalk>1",
        "Start driverstart",
        "OpenSCManager 1" + y,
        "start OpenService",
        "* Openservice  zlportio:" + SystemErrorMessage(1060) + " 1060",
        "Openservice 0" + n,
        "ende OpenService",
        "Ende driverstart",
        "start driverinstall:C:\\zlportio.sys",
        "start OpenSCManager",
        "OpenSCManager 2" + y,
        "start  CreateService",
        "CreateService  3" + y,
        "ende  CreateService",
        "ende OpenSCManager",
        "driverinstall" + y,
        "Start driverstart",
        "OpenSCManager 4" + y,
        "start OpenService",
        "Openservice 5" + y,
        "start  StartService",
        "StartService" + y,
        "ende StartService",
        "ende OpenService",
        "Ende driverstart",
        "Start ioportopenfile zlportio",
        "ioportopenfile" + y,
        "Ende ioportopenfile",
    };
    std::string expected;
    // Each line ends with CR LF, the last one included.
    for (const std::string& l : lines) expected += l + "\r\n";
    EXPECT_EQ(ReadAll(folder / "TRACE.TXT"), expected);
}

TEST_F(IOPortTest, ATraceFileThatCannotBeWrittenDoesNotStopTheStart) {
    TempFolder folder;
    // A folder of that name keeps the file from being created. The trace is an aid, so its failure
    // must not cost the driver start.
    folder.MakeFolder("TRACE.TXT");  // a folder where the file would go
    CurrentDirScope scope(folder.path());
    EXPECT_TRUE(Create(0, 3));
    EXPECT_TRUE(port->Usable());
    EXPECT_EQ(TraceMode, 0);
}

TEST_F(IOPortTest, ClosingClosesTheDeviceAndRemovesTheService) {
    ASSERT_TRUE(Create(0));
    port->CloseDriver();
    EXPECT_FALSE(port->Opened());
    EXPECT_FALSE(sim->DeviceOpen());
    EXPECT_FALSE(sim->ServiceRunning());
    EXPECT_FALSE(sim->ServiceInstalled());
    // Remembers how many calls the backend has seen; an unchanged number proves that the second
    // close asks nothing of it.
    const std::size_t calls = sim->calls.size();
    port->CloseDriver();  // a second close does nothing
    EXPECT_EQ(sim->calls.size(), calls);
}

TEST_F(IOPortTest, AFailedCloseWritesItsErrorLineAndStillRemovesTheService) {
    // Level 1 is needed for the error line to appear as a box.
    ASSERT_TRUE(Create(0, 1));
    // The start may have shown lines of its own at this level; they would spoil the exact
    // comparison below.
    HeadlessBoxes().Clear();
    sim->failures[TPortCall::CloseDevice] = 6;
    port->CloseDriver();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"* closeioporthandle :" + SystemErrorMessage(6) + " 6"});
    // The device counts as closed although the backend reported an error, and removing the service
    // is not skipped because of it.
    EXPECT_FALSE(port->Opened());
    EXPECT_FALSE(sim->ServiceInstalled());
}

}  // namespace
}  // namespace valdoran
