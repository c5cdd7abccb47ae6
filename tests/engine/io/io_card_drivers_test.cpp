// Driver libraries of the IO cards: loading the simulated card and its
// faulty variants, the registration rule, initialising and shutting down.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/io_card_drivers.h"
#include "engine/io/io_test_support.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/delay_loop.h"
#include "foundation/files/paths.h"
#include "project/records/io_card_driver_name.h"
#include "project/model/project_hooks.h"
#include "valdoran_driver.h"

namespace valdoran {
namespace {

using testing_support::IOCardFixture;
using testing_support::TempFolder;

// The C declaration for driver authors has the record's own layout.
static_assert(sizeof(valdoran_iokarte) == sizeof(iokarte));
static_assert(sizeof(valdoran_iokonfig) == sizeof(iokonfig));
// Equal sizes would not reveal two swapped fields of the same width, so fields spread over the
// record are compared by offset. A driver using the C declaration would otherwise read or write
// the wrong member.
static_assert(offsetof(valdoran_iokarte, address_count) == offsetof(iokarte, adressen));
static_assert(offsetof(valdoran_iokarte, analog_inputs) == offsetof(iokarte, anaIn));
static_assert(offsetof(valdoran_iokarte, port_kind) == offsetof(iokarte, ioPortArt));
static_assert(offsetof(valdoran_iokarte, dig32_inputs) == offsetof(iokarte, dig32In));
static_assert(offsetof(valdoran_iokarte, settings2) == offsetof(iokarte, einstellungen2));
static_assert(offsetof(valdoran_iokarte, port_access) == offsetof(iokarte, portZugriff));
static_assert(offsetof(valdoran_iokarte, konfig) == offsetof(iokarte, konfig));
static_assert(offsetof(valdoran_iokarte, init_entry) == offsetof(iokarte, initProc));
static_assert(offsetof(valdoran_iokarte, io_found) == offsetof(iokarte, ioFound));
// These offsets count from the start of the nested block, whose own place in the card record is
// checked above.
static_assert(offsetof(valdoran_iokonfig, error_code) == offsetof(iokonfig, fehlerCode));
static_assert(offsetof(valdoran_iokonfig, port_driver) == offsetof(iokonfig, portTreiber));
static_assert(offsetof(valdoran_iokonfig, measure_file) == offsetof(iokonfig, messdatei));
static_assert(offsetof(valdoran_iokonfig, delay_rate) == offsetof(iokonfig, delayRate));

// A card passes through three steps here: loading finds the library's entries, InitIOKarte calls
// the driver and sets initState, and ExitIOKarte returns it to isNotInitialised. The load result
// is 0 for success, a small number for that many missing entries, and 100 when no library was
// loaded. Message boxes and protocol lines show what was reported and which driver calls took
// place.
class IOKartenTest : public IOCardFixture {};

TEST_F(IOKartenTest, SimulatedCardLoadsWithEveryKind) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    const iokarte& card = m.IOKarteRun(1);
    EXPECT_EQ(card.bezeichnung.str(), "Simulationskarte");
    // Indexed by kind, so inputs and outputs alternate; the last two kinds have no channels on
    // this card.
    const int counts[kIOKinds] = {16, 16, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0};
    for (int kind = 0; kind < kIOKinds; ++kind) EXPECT_EQ(GetIOKarteWord(card, kind), counts[kind]);
    // The four flags add up to 4 when info, init, io and exit were all found.
    EXPECT_EQ(card.infoFound + card.initFound + card.ioFound + card.exitFound, 4);
    EXPECT_NE(card.ioProc, 0u);
    // Loading alone does not initialise the card.
    EXPECT_EQ(card.initState, isNotInitialised);
    EXPECT_TRUE(cards.HasIOProc(1));
    EXPECT_TRUE(BoxTexts().empty());
}

// One faulty library with the error count, boxes and designation its load must give.
struct MissingEntryCase {
    const char* library;
    bool trialLoad;  // card number 0
    std::int16_t count;
    std::vector<std::string> messages;  // "%" stands for the library's path on this machine
    bool loadedDesignation;
};

TEST_F(IOKartenTest, MissingEntriesAreReportedAndCounted) {
    // A numbered card is named in the message, while a trial load with number 0 leaves that prefix
    // out. A missing exit entry is no error: the count stays 0, no box appears and the info entry
    // still runs.
    const MissingEntryCase cases[] = {
        {VALDORAN_SIMCARD_NOIO,
         false,
         1,
         {"IO-Karte 1 IOProc nicht gefunden", "Treiber: %: Fehlerzahl=     1"},
         false},
        {VALDORAN_SIMCARD_NOINIT,
         true,
         1,
         {"InitProc nicht gefunden", "Treiber: %: Fehlerzahl=     1"},
         false},
        {VALDORAN_SIMCARD_NOEXIT, false, 0, {}, true},
    };
    for (const MissingEntryCase& c : cases) {
        HeadlessBoxes().Clear();
        const std::string path = WindowsPathOf(c.library);
        // Registering the path keeps the registration rule from refusing the library before its
        // entries are looked up.
        registered = {path};
        TIOTreiberHandle handle;
        iokarte card{};
        // The start value -1 shows that LoadTreiber sets the count even when there is nothing to
        // report.
        std::int16_t count = -1;
        cards.LoadTreiber(c.trialLoad ? 0 : 1, path, count, handle, card);
        EXPECT_EQ(count, c.count) << c.library;
        std::vector<std::string> expected;
        for (std::string text : c.messages) {
            // The box shows the path in this machine's form, although LoadTreiber was given the
            // Windows form.
            if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, c.library);
            expected.push_back(text);
        }
        EXPECT_EQ(BoxTexts(), expected) << c.library;
        // The info entry runs only after a complete load.
        EXPECT_EQ(card.bezeichnung.str(),
                  c.loadedDesignation ? "Simulationskarte" : "nicht geladen");
        // Missing entries do not unload the library; the handle stays open.
        EXPECT_TRUE(handle.Loaded());
        // Of the three libraries only the one without an exit entry has count 0, so the count can
        // stand in for it here.
        EXPECT_EQ(card.exitFound, c.count == 0 ? 0 : 1) << c.library;
    }
}

TEST_F(IOKartenTest, MissingFileLoadsNothingAndSaysNothing) {
    TempFolder folder;
    // LoadCard registers the path by default, so the 100 comes from the missing file and not from
    // the registration rule.
    EXPECT_EQ(LoadCard(folder.path() + "/nothere.so"), 100);
    EXPECT_FALSE(cards.Handle(1).Loaded());
    EXPECT_TRUE(BoxTexts().empty());
    // Starts as true so that the failure has to clear it.
    bool ok = true;
    cards.InitIOKarte(1, ok);  // fails with the driver's folder as its info text
    EXPECT_FALSE(ok);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "IO-Karte  1 : Initialisierung erfolglos " +
                                 GetFileDir(WindowsPathOf(folder.path() + "/nothere.so")));
}

// The simulated card copied to a path whose Windows form has `length`
// characters; that form.
std::string DriverAtPathOfLength(const TempFolder& folder, std::size_t length) {
    const std::string base = WindowsPathOf(folder.path()) + "\\";
    const std::string file = "\\simcard.so";
    // The folder name fills whatever length is left. With a base of 30 characters and the 11 of
    // the file part, a length of 80 needs 39 letters. The base must be short enough to leave room,
    // since the subtraction is unsigned.
    const std::size_t dirLength = length - base.size() - file.size();
    const std::string dir = folder.MakeFolder(std::string(dirLength, 'v'));
    std::filesystem::copy_file(VALDORAN_SIMCARD, dir + "/simcard.so");
    const std::string path = WindowsPathOf(dir + "/simcard.so");
    EXPECT_EQ(path.size(), length);
    return path;
}

TEST_F(IOKartenTest, ADriverPathLongerThanTheCardsFieldIsRefusedAndACutOneIsReported) {
    TempFolder folder;
    // Both files really exist, so only the length of the path can decide between them.
    const std::string fits = DriverAtPathOfLength(folder, 80);
    const std::string tooLong = DriverAtPathOfLength(folder, 81);

    const std::vector<std::string> refused = {
        "Treiberpfad länger als 80 Zeichen, nicht übernommen: "_cp + tooLong};
    TIOKarteRec card;
    EXPECT_FALSE(SetIOKarteTreiber(card, tooLong));
    // A refused path leaves the field empty instead of storing its first 80 characters.
    EXPECT_EQ(card.treiber.view(), "");
    EXPECT_EQ(BoxTexts(), refused);
    // A trial load of the path, registered in full, is refused the same way.
    HeadlessBoxes().Clear();
    registered = {tooLong};
    TIOTreiberHandle handle;
    iokarte run{};
    std::int16_t count = 0;
    cards.LoadTreiber(0, tooLong, count, handle, run);
    EXPECT_EQ(count, 100);
    EXPECT_FALSE(handle.Loaded());
    EXPECT_EQ(BoxTexts(), refused);

    // A path of exactly 80 characters is taken and loads without a word.
    HeadlessBoxes().Clear();
    ASSERT_TRUE(SetIOKarteTreiber(card, fits));
    registered = {fits};
    m.ioKarten.Append(card);
    EXPECT_EQ(cards.LoadKarte(1), 0);
    EXPECT_TRUE(BoxTexts().empty());

    // A card stored before the refusal, its path cut in the field.
    card.treiber = tooLong;
    // Direct assignment cuts without a message: the 81 characters lose their last one, and the
    // name ends in ".s".
    ASSERT_EQ(card.treiber.view(), tooLong.substr(0, 80));
    // The cut path is registered so that the load gets past the registration rule to the missing
    // file. A path filling all 80 places and leading to no file is then reported as probably cut.
    registered = {tooLong.substr(0, 80)};
    m.ioKarten.Append(card);
    // Number 2, as the card with the fitting path was appended first.
    EXPECT_EQ(cards.LoadKarte(2), 100);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "IO-Karte 2 Treiber " + ShownPath(tooLong.substr(0, 80)) +
                              ": nicht gefunden, Pfad vermutlich auf 80 Zeichen gekürzt"_cp});
}

TEST_F(IOKartenTest, UnregisteredLibraryIsNeverLoaded) {
    // The second argument leaves the path unregistered. The file is present and loads in other
    // tests, so registration alone makes the difference.
    EXPECT_EQ(LoadCard(VALDORAN_SIMCARD, false), 100);
    EXPECT_FALSE(cards.Handle(1).Loaded());
    EXPECT_EQ(m.IOKarteRun(1).bezeichnung.str(), "nicht geladen");
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("nicht registriert"), std::string::npos);
}

TEST_F(IOKartenTest, LibraryInTheDriversFolderNeedsNoRegistration) {
    std::filesystem::copy_file(VALDORAN_SIMCARD, driversFolder.path() + "/SimCard.so");
    // Added without registration; the library's place in the drivers folder is enough.
    const int n = AddCard(driversFolder.path() + "/SimCard.so", false);
    EXPECT_EQ(cards.LoadKarte(n), 0);
    // A bare name is looked up in the drivers folder without regard to case: simcard.so finds
    // SimCard.so. The second load replaces the first on the same card.
    m.ioKarten[static_cast<std::size_t>(n)].treiber = "simcard.so";  // bare name, other case
    EXPECT_EQ(cards.LoadKarte(n), 0);
    EXPECT_EQ(m.IOKarteRun(n).bezeichnung.str(), "Simulationskarte");
}

TEST_F(IOKartenTest, ARegistryHookDecidesAlone) {
    std::filesystem::copy_file(VALDORAN_SIMCARD, driversFolder.path() + "/simcard.so");
    TempFolder other;
    cards.hooks.registry = [&] {
        TAddinRegistry r;
        // The hook's folder takes the place of the fixture's drivers folder, so a library lying in
        // the latter loses its exemption.
        r.addinsFolder = other.path();
        r.registeredPaths = {WindowsPathOf(VALDORAN_SIMCARD_NOEXIT)};
        return r;
    };
    EXPECT_EQ(LoadCard(driversFolder.path() + "/simcard.so"), 100);  // registered elsewhere only
    // Accepted through the hook's path list alone, as the fixture did not register it.
    EXPECT_EQ(LoadCard(VALDORAN_SIMCARD_NOEXIT, false), 0);
}

TEST_F(IOKartenTest, DriverTableRegistersALibrary) {
    // Without this hook the paths in the model's driver table are consulted instead.
    cards.hooks.isRegistered = nullptr;  // the model's driver table decides
    TTreiberRec rec;
    rec.text1 = WindowsPathOf(VALDORAN_SIMCARD);
    // The refusal before the table entry exists proves that the entry is what lets the same card
    // load afterwards.
    EXPECT_EQ(LoadCard(VALDORAN_SIMCARD, false), 100);
    m.treiber.Append(rec);
    EXPECT_EQ(cards.LoadKarte(1), 0);
}

TEST_F(IOKartenTest, InitCallsTheDriverOnceAndRefreshesTheArea) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    // A recognisable value, to be found again in the configuration block handed to the driver.
    cards.portDriver.component = 5;
    bool ok = false;
    cards.InitIOKarte(1, ok);
    EXPECT_TRUE(ok);
    // A reference, so the checks after the second call see the refreshed record.
    iokarte& card = m.IOKarteRun(1);
    EXPECT_EQ(card.initState, isInitialised);
    EXPECT_EQ(card.konfig.application, 1u);
    EXPECT_EQ(card.konfig.portTreiber, 5u);
    EXPECT_EQ(LinesContaining("Initproc Karte 1"), 1);

    DelayLoopRate = 4242;
    cards.portDriver.component = 0;
    // The card is already initialised: this call leaves the driver alone but copies the current
    // delay rate and port driver into its record, 5 giving way to 0.
    cards.InitIOKarte(1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(LinesContaining("Initproc Karte 1"), 1);  // not called again
    EXPECT_EQ(card.konfig.delayRate, 4242u);
    EXPECT_EQ(card.delayRate, 4242u);  // the rate measured since the load
    EXPECT_EQ(card.konfig.portTreiber, 0u);
    // The rate is a global, so it is put back for the tests that follow.
    DelayLoopRate = 0;
}

TEST_F(IOKartenTest, FailedInitShowsThePaddedCardNumber) {
    // Ten cards are needed to reach a number with two digits; only cards 3 and 10 are loaded.
    for (int k = 1; k <= 10; ++k) AddCard(VALDORAN_SIMCARD_FAILINIT);
    for (int n : {3, 10}) {
        HeadlessBoxes().Clear();
        ASSERT_EQ(cards.LoadKarte(n), 0);
        bool ok = true;
        cards.InitIOKarte(n, ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(m.IOKarteRun(n).initState, isInitFailed);
        // The number is set right in two places, which gives two spaces before 3 and one before
        // 10.
        const std::string number = n < 10 ? " " + std::to_string(n) : std::to_string(n);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], "IO-Karte " + number +
                                     " Simulationskarte: Initialisierung erfolglos "
                                     "Simulation abgelehnt Fehlercode 7");
    }
    // A failed card is shut down all the same.
    cards.ExitIOKarte(3);
    EXPECT_EQ(m.IOKarteRun(3).initState, isNotInitialised);
    EXPECT_EQ(LinesContaining("Exitproc Karte 3"), 1);
}

TEST_F(IOKartenTest, PortAccessIsCheckedAgainstThePortDriver) {
    struct Case {
        const char* library;
        std::uint8_t loaded, direct;
        const char* message;  // empty: passes
    } cases[] = {
        {VALDORAN_SIMCARD_PORTDRIVER, 0, 0, ":IO-Port-Treiber nicht geladen"},
        {VALDORAN_SIMCARD_PORTDIRECT, 0, 1, ":IO-Port-Treiber nicht geladen"},
        {VALDORAN_SIMCARD_PORTDIRECT, 1, 0, ":Karten-Treiber benutzt direkten Portzugriff"},
        {VALDORAN_SIMCARD_PORTDIRECT, 1, 1, ""},
        {VALDORAN_SIMCARD_PORTDRIVER, 1, 0, ""},
    };
    for (const Case& c : cases) {
        HeadlessBoxes().Clear();
        TIOTreiberHandle handle;
        iokarte card{};
        std::int16_t count = 0;
        registered = {WindowsPathOf(c.library)};
        // The load comes first because the check reads the port access from the card record, and
        // its message begins with the designation.
        cards.LoadTreiber(0, registered[0], count, handle, card);
        cards.portDriver.loaded = c.loaded;
        cards.portDriver.directMode = c.direct;
        bool ok = false;
        cards.CheckKartePortAccess(card, ok);
        EXPECT_EQ(ok, *c.message == 0) << c.library;
        if (*c.message != 0) {
            ASSERT_EQ(BoxTexts().size(), 1u);
            // rfind with position 0 tests for a prefix, as the message may go on after the
            // expected part.
            EXPECT_EQ(BoxTexts()[0].rfind("Simulationskarte" + std::string(c.message), 0), 0u)
                << BoxTexts()[0];
        }
    }
}

TEST_F(IOKartenTest, InitIOKartenSkipsUnusedAndLockedCards) {
    // All three cards load properly, so the differences below come from their variables and the
    // lock.
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    AddIOVar("a", 1, 0, 1);
    AddIOVar("b", 2, 0, 1);
    AddIOVar("c", 3, 0, 1);
    // Variable c is the only one on card 3, so the card counts as unused.
    Var(3).simulieren = 1;  // a simulated variable does not count
    m.ioKarten[2].gesperrt = 1;
    bool ok = false;
    cards.InitIOKarten(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.IOKarteRun(1).initState, isInitialised);
    EXPECT_EQ(m.IOKarteRun(2).initState, isNotInitialised);
    EXPECT_EQ(m.IOKarteRun(3).initState, isNotInitialised);

    // Shutting down passes over cards that were never initialised: card 2 gets no exit call.
    cards.ExitIOKarten(cards.Count());
    EXPECT_EQ(m.IOKarteRun(1).initState, isNotInitialised);
    EXPECT_EQ(LinesContaining("Exitproc Karte 1"), 1);
    EXPECT_EQ(LinesContaining("Exitproc Karte 2"), 0);
}

TEST_F(IOKartenTest, OneFailingCardShutsAllDown) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD_FAILINIT), 0);
    // Both cards need a variable, or InitIOKarten would skip them as unused.
    AddIOVar("a", 1, 0, 1);
    AddIOVar("b", 2, 0, 1);
    bool ok = true;
    // Card 1 is initialised before card 2 fails, so it has to be shut down again: one init and one
    // exit line, and no card left half running.
    cards.InitIOKarten(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LinesContaining("Initproc Karte 1"), 1);
    EXPECT_EQ(LinesContaining("Exitproc Karte 1"), 1);
    EXPECT_EQ(m.IOKarteRun(1).initState, isNotInitialised);
}

TEST_F(IOKartenTest, IOActionsOffTouchNoDriver) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD), 0);
    AddIOVar("a", 1, 0, 1);
    m.param.ioAktionenAus = 1;
    bool ok = false;
    cards.InitIOKarten(ok);
    // Switched-off actions count as success, although no card was initialised.
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.IOKarteRun(1).initState, isNotInitialised);
    EXPECT_EQ(LinesContaining("Initproc"), 0);
    // Closing unloads the library without an exit call, because the card was never initialised.
    cards.CloseIOKarten();
    EXPECT_FALSE(cards.Handle(1).Loaded());
    EXPECT_EQ(LinesContaining("Exitproc"), 0);
}

TEST_F(IOKartenTest, WithoutExitEntryNoExitCall) {
    ASSERT_EQ(LoadCard(VALDORAN_SIMCARD_NOEXIT), 0);
    bool ok = false;
    cards.InitIOKarte(1, ok);
    ASSERT_TRUE(ok);
    cards.ExitIOKarte(1);
    // The state is reset even though there was no driver entry to call.
    EXPECT_EQ(m.IOKarteRun(1).initState, isNotInitialised);
    EXPECT_EQ(LinesContaining("Exitproc"), 0);
}

TEST_F(IOKartenTest, ReleaseLowersTheDriversUseCounts) {
    m.treiber.SetCount(2);
    // Lets the model load drivers through cards without knowing the class.
    InstallLoadTreiberHook(&cards);
    AddCard(VALDORAN_SIMCARD);
    AddCard(VALDORAN_SIMCARD);
    // Both cards refer to driver 2, so its use count has to reach 2 and not just be set.
    m.ioKarten[1].treiberNummer = 2;
    m.ioKarten[2].treiberNummer = 2;
    m.PrepareIOKarten();  // loads every card through the hook
    // The hook is withdrawn as soon as the load is done, so that no global pointer to cards
    // outlives this test.
    InstallLoadTreiberHook(nullptr);
    EXPECT_EQ(m.treiber[2].useCount, 2);
    EXPECT_TRUE(cards.Handle(1).Loaded());
    EXPECT_TRUE(cards.Handle(2).Loaded());
    EXPECT_EQ(m.IOKarteRun(2).bezeichnung.str(), "Simulationskarte");
    bool ok = false;
    // Only card 2 is initialised, so releasing covers both paths: exit call and unload for card 2,
    // unload alone for card 1.
    cards.InitIOKarte(2, ok);
    cards.ReleaseIOKarten();
    EXPECT_EQ(LinesContaining("Exitproc Karte 2"), 1);
    EXPECT_FALSE(cards.Handle(1).Loaded());
    EXPECT_FALSE(cards.Handle(2).Loaded());
    // One count is given back per card, 2 - 1 - 1 = 0.
    EXPECT_EQ(m.treiber[2].useCount, 0);
}

}  // namespace
}  // namespace valdoran
