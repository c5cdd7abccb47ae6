// The IO path in the program as main() starts it, against the simulated
// card: a driver registered under "IO-Treiber" (a duplicate and a faulty
// library refused), a card added under "IO-Karten" that is taken only when
// its driver loads, IO variables on the card's channels, the card and
// channel tests, the calibration commands and the port test.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/io/calibration.h"
#include "dialogs/io/io_card_dialog.h"
#include "dialogs/io/io_variable_dialog.h"
#include "engine/io/io_access.h"
#include "engine/ports/program_port.h"
#include "engine/ports/simulated_port_backend.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "lists/io/io_card_views.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/calibration_commands.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/commands/io_card_test_commands.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/standard_list_windows.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class IOPathTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        MessageListener = nullptr;
        CloseListWindows();
        SetProgramPort(nullptr);
        CoreWindowProgramTest::TearDown();
    }
    bool Shown(const std::string& part) const {
        for (const TShownBox& box : HeadlessBoxes().shown)
            if (box.text.find(part) != std::string::npos) return true;
        for (const std::string& text : heard)
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
    // Every message text, also of the messages the window shows itself.
    void Listen() {
        MessageListener = [this](const std::string& text) { heard.push_back(text); };
    }
    std::vector<std::string> heard;
    static std::string Boxes() {
        std::string all;
        for (const TShownBox& box : HeadlessBoxes().shown) all += "[" + box.text + "]";
        return all;
    }
    // "IO-Treiber" -> "Neu" with the library as the file chosen.
    void RegisterDriver(TAW& main, const std::string& library, int answers = 1) {
        ExecMainWindowCommand(main, 184);
        for (int k = 0; k < answers; ++k) dialogs.answers.push_back(library);
        ExecMainWindowCommand(main, 111);
    }
    // "IO-Karten" -> "Neu" with the driver entry chosen.
    void AddCard(TAW& main, testing_support::TScriptedDialogs& scripted, int driverIndex) {
        ExecMainWindowCommand(main, 185);
        scripted.Then([driverIndex](TDialogDriver& d) {
            d.Select(ibTreiber, driverIndex);
            d.SetText(ibAdresse, "0");
            d.Press(kIdOk);
        });
        ExecMainWindowCommand(main, 111);
    }
    // A new IO variable on card 1 through its dialog.
    bool NewIOVariable(testing_support::TScriptedDialogs& scripted, int type, int channel) {
        TACW& w = *WindowTable[cwIOVariable];
        SetView(w, kViewIOVariablen, 130);
        const std::size_t before = core->Model().iovars.Count();
        scripted.Then([type, channel](TDialogDriver& d) {
            d.Select(ivKarte, 0);
            d.Select(ivIOTyp, type);
            d.SetText(ivKanal, std::to_string(channel));
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        ExecChildWindowCommand(w, 111);
        return core->Model().iovars.Count() == before + 1;
    }
};

TEST_F(IOPathTest, DriversAreRegisteredOnceAndOnlyWhenTheyLoad) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    RegisterDriver(main, VALDORAN_SIMCARD);
    ASSERT_EQ(m.treiber.Count(), 1u);
    EXPECT_EQ(m.treiber[1].text2.str(), "Simulationskarte");
    EXPECT_EQ(m.treiber[1].text1.str(), WindowsPathOf(VALDORAN_SIMCARD));
    EXPECT_FALSE(Shown("noch nicht verf"_cp));

    HeadlessBoxes().Clear();
    RegisterDriver(main, VALDORAN_SIMCARD);
    EXPECT_TRUE(Shown("Treiber bereits im Programm vorhanden"));
    EXPECT_EQ(m.treiber.Count(), 1u);

    // A library without its IO entry: the error count, and the file dialog
    // again (cancelled here).
    HeadlessBoxes().Clear();
    RegisterDriver(main, VALDORAN_SIMCARD_NOIO);
    EXPECT_TRUE(Shown("Der Treiber  " + WindowsPathOf(VALDORAN_SIMCARD_NOIO) + "  besitzt  1  Fehler!!"))
        << Boxes();
    EXPECT_EQ(m.treiber.Count(), 1u);
}

TEST_F(IOPathTest, ACardIsTakenWhenItsDriverLoadsAndChannelsAreChecked) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    testing_support::TScriptedDialogs scripted;
    RegisterDriver(main, VALDORAN_SIMCARD);
    AddCard(main, scripted, 0);
    ASSERT_EQ(m.ioKarten.Count(), 1u);
    EXPECT_EQ(m.ioKarten[1].kartenname.str(), "Simulationskarte");
    EXPECT_EQ(m.IOKarteRun(1).anaIn, 8);
    EXPECT_FALSE(Shown("noch nicht verf"_cp));

    // Analog output and input channel 8 of the 8 the card has; 9 refused.
    EXPECT_TRUE(NewIOVariable(scripted, 9, 8));
    EXPECT_TRUE(NewIOVariable(scripted, 8, 8));
    HeadlessBoxes().Clear();
    EXPECT_FALSE(NewIOVariable(scripted, 8, 9));
    EXPECT_TRUE(Shown("Ungültige Kanalnr.: Bereich von  1 bis 8"_cp));
    ASSERT_EQ(m.iovars.Count(), 2u);

    // "&Testen" in the card list initialises the card on trial.
    main.currentLine = 1;
    ExecMainWindowCommand(main, 185);
    main.currentLine = 1;
    ExecMainWindowCommand(main, 711);
    EXPECT_TRUE(Shown("Initialisierung erfolgreich"));
    EXPECT_EQ(m.IOKarteRun(1).initState, isNotInitialised);

    // "&Daten", then a value written to analog output 8 is read back on
    // analog input 8.
    ExecMainWindowCommand(main, 127);
    ASSERT_EQ(main.viewType, kViewIOKarteDaten);
    const auto lineOf = [&](int kind, int channel) {
        int line = 0;
        for (int k = 0; k < kind; ++k) line += GetIOKarteWord(m.IOKarteRun(1), k);
        return line + channel;
    };
    SelectedChannelLine() = lineOf(9, 8);
    scripted.Then([](TDialogDriver& d) {
        d.SetText(kInputIdBase, "4.5");
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 338);
    SelectedChannelLine() = lineOf(8, 8);
    ExecMainWindowCommand(main, 338);
    EXPECT_EQ(IOCardTestState().testedKind, 8);
    EXPECT_EQ(double(IOCardTestState().testedValue), 4.5);
    LeaveView(main);
}

TEST_F(IOPathTest, ACardWhoseDriverFailsIsNotTakenAndTheProjectKeepsItsCards) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    testing_support::TScriptedDialogs scripted;
    RegisterDriver(main, VALDORAN_SIMCARD);
    RegisterDriver(main, VALDORAN_SIMCARD_FAILINIT);
    ASSERT_EQ(m.treiber.Count(), 2u);
    AddCard(main, scripted, 0);
    ASSERT_EQ(m.ioKarten.Count(), 1u);
    // The card whose init fails is taken (it loads) but cannot be
    // initialised for its data view; the first card stays.
    AddCard(main, scripted, 1);
    ASSERT_EQ(m.ioKarten.Count(), 2u);
    ExecMainWindowCommand(main, 185);
    main.currentLine = 2;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 127);
    EXPECT_TRUE(Shown("Die IO-Karte konnte nicht initialisiert werden"));
    EXPECT_EQ(main.viewType, kViewIOKarten);
    EXPECT_EQ(m.ioKarten[1].kartenname.str(), "Simulationskarte");
}

TEST_F(IOPathTest, CalibrationCommandsChooseTheProcedureByIOType) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    testing_support::TScriptedDialogs scripted;
    RegisterDriver(main, VALDORAN_SIMCARD);
    AddCard(main, scripted, 0);
    ASSERT_TRUE(NewIOVariable(scripted, 9, 1));  // an analog output
    ASSERT_TRUE(NewIOVariable(scripted, 0, 1));  // a binary input
    TACW& w = *WindowTable[cwIOVariable];
    SetView(w, kViewIOVariablen, 130);

    w.currentLine = 2;
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(w, 234);
    EXPECT_TRUE(Shown("Diese Variable ist nicht kalibrierbar"));
    EXPECT_EQ(w.viewType, kViewIOVariablen);

    w.currentLine = 1;
    ExecChildWindowCommand(w, 234);
    ASSERT_EQ(w.viewType, kViewKalibrieren);
    // By output: 0 and 10 written, 0 and 100 measured; yes to the result.
    for (const char* t : {"0", "0", "10", "100"})
        scripted.Then([t](TDialogDriver& d) {
            d.SetText(kInputIdBase, t);
            d.Press(kIdOk);
        });
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(w, 235);
    const IOVAR& v = m.iovars[1];
    EXPECT_EQ(KalibCount(v), 1);
    EXPECT_NEAR(double(v.skalierung[0].faktor.ToExtended()), 10, 1e-9);
    EXPECT_EQ(m.IOKarteRun(1).initState, isNotInitialised);  // shut down again

    // Two pairs, then factor and offset, then the newest deleted.
    scripted.Then([](TDialogDriver& d) {
        d.SetText(kd2System1, "2");
        d.SetText(kd2System2, "4");
        d.SetText(kd2Phys1, "0");
        d.SetText(kd2Phys2, "10");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(w, 339);
    EXPECT_EQ(KalibCount(m.iovars[1]), 2);
    EXPECT_NEAR(double(m.iovars[1].skalierung[0].faktor.ToExtended()), 5, 1e-9);
    HeadlessBoxes().answers = {true};
    ExecChildWindowCommand(w, 113);
    EXPECT_EQ(KalibCount(m.iovars[1]), 1);
    EXPECT_NEAR(double(m.iovars[1].skalierung[0].faktor.ToExtended()), 10, 1e-9);
    EXPECT_EQ(m.iovars.Count(), 2u);  // "Löschen" here deletes no variable
}

TEST_F(IOPathTest, ThePortTestRunsOnTheSimulatedBackendAndRestoresThePorts) {
    TAW& main = StartProgram(true);
    testing_support::TScriptedDialogs scripted;
    // Without the port driver.
    SetProgramPort(nullptr);
    Listen();
    scripted.ThenPress(kIdOk);
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(main, 550);
    EXPECT_TRUE(Shown(" Der Treiber  zlportio.sys  ist nicht geladen.")) << Boxes();

    auto backend = std::make_unique<SimulatedPortBackend>();
    SimulatedPortBackend* ports = backend.get();
    bool driverOk = false, started = false;
    ASSERT_TRUE(CreateProgramPort(0, false, driverOk, started, std::move(backend)));
    ports->ports[0x300] = 0xCD;  // already the pattern's low byte
    ports->ports[0x301] = 0xAB;
    ports->ports[0x302] = 0x11;
    scripted.Then([](TDialogDriver& d) {
        d.SetText(prVon, "$300");
        d.SetText(prBis, "$302");
        d.Press(kIdOk);
    });
    HeadlessBoxes().answers = {true};  // "Wordzugriff?"
    const auto before = ports->ports;
    ExecChildWindowCommand(main, 550);
    bool shown = false;
    std::string captions;
    for (const std::string& t : heard) captions += "{" + t + "}";
    for (const auto& box : scripted.shown) {
        captions += "[" + box.caption + "]";
        if (box.caption == "IO-Portinfo") shown = true;
    }
    EXPECT_TRUE(shown) << captions << Boxes();
    EXPECT_EQ(ports->ports, before);  // every port holds its old value again
}

TEST_F(IOPathTest, AnAddinIsRegisteredOnceWithTheNameFromItsInformation) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    ExecMainWindowCommand(main, 396);  // "Addins"
    ASSERT_EQ(main.viewType, 59);
    dialogs.answers.push_back(std::string(VALDORAN_TEST_ADDIN));
    ExecMainWindowCommand(main, 111);
    ASSERT_EQ(m.addIns.Count(), 1u);
    EXPECT_EQ(m.addIns[1].beschreibung.str(), "Testaddin f\xfcr die Tests");
    EXPECT_EQ(m.addIns[1].pfad.str(), WindowsPathOf(VALDORAN_TEST_ADDIN));

    // The same library again: refused, and the file dialog asked again
    // (cancelled here).
    HeadlessBoxes().Clear();
    dialogs.answers.push_back(std::string(VALDORAN_TEST_ADDIN));
    ExecMainWindowCommand(main, 111);
    EXPECT_TRUE(Shown("Addin bereits im Programm vorhanden"));
    EXPECT_EQ(m.addIns.Count(), 1u);
}

}  // namespace
}  // namespace valdoran
