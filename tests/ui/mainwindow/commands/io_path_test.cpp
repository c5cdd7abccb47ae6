// The IO path in the program as main() starts it, against the simulated
// card: a driver registered under "IO-Treiber" (a duplicate and a faulty
// library refused), a card added under "IO-Karten" that is taken only when
// its driver loads, IO variables on the card's channels, the card and
// channel tests, the channel and input views, a run that reads back on an
// input what it writes to an output, the calibration commands, the port
// test and the keys of the commands no menu carries.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/io/calibration.h"
#include "dialogs/io/io_card_dialog.h"
#include "dialogs/io/io_variable_dialog.h"
#include "engine/io/io_access.h"
#include "engine/support/counting_project.h"
#include "foundation/drawing/recording_canvas.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "lists/install_element_lists.h"
#include "lists/support/text_cells.h"
#include "project/code/routine_records.h"
#include "project/names/element_names.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/support/hand_deadlines.h"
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
    bool NewIOVariable(testing_support::TScriptedDialogs& scripted, int type, int channel,
                       const std::string& name = "") {
        TACW& w = *WindowTable[cwIOVariable];
        SetView(w, kViewIOVariablen, 130);
        const std::size_t before = core->Model().iovars.Count();
        scripted.Then([type, channel, name](TDialogDriver& d) {
            if (!name.empty()) d.SetText(ivName, name);
            d.Select(ivKarte, 0);
            d.Select(ivIOTyp, type);
            d.SetText(ivKanal, std::to_string(channel));
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        ExecChildWindowCommand(w, 111);
        return core->Model().iovars.Count() == before + 1;
    }
    // The driver registered and card 1 added on it.
    void CardOn(TAW& main, testing_support::TScriptedDialogs& scripted,
                const std::string& library = VALDORAN_SIMCARD) {
        RegisterDriver(main, library);
        AddCard(main, scripted, 0);
        ASSERT_EQ(core->Model().ioKarten.Count(), 1u);
    }
    // The window as it paints itself, row by row.
    static std::map<int, std::string> PaintedRows(TACW& window) {
        // Tall enough for every channel line of the card.
        window.SetBounds(0, 0, 1400, 4000);
        RecordingCanvas canvas(1400, 4000);
        PaintWindow(window, canvas);
        return testing_support::TextRows(canvas);
    }
    static std::string ChannelLabel(int kind, int channel) {
        return PadStrRight(10, GetIOVarTypeName(kind)) + PadStrLeft(6, std::to_string(channel));
    }
    // The painted row of the channel line of that kind and channel (0 when
    // there is none).
    static int RowOf(TACW& window, int kind, int channel) {
        const std::string label = ChannelLabel(kind, channel);
        for (const auto& [row, text] : PaintedRows(window))
            if (text.compare(0, label.size(), label) == 0) return row;
        return 0;
    }
    // The value column of the painted channel line of that kind and channel
    // (empty when there is none).
    static std::string ChannelValue(TACW& window, int kind, int channel) {
        const std::string label = ChannelLabel(kind, channel);
        for (const auto& [row, text] : PaintedRows(window))
            if (text.compare(0, label.size(), label) == 0 && text.size() >= 49) {
                std::string value = text.substr(37, 12);
                TrimLeft(value);
                TrimRight(value);
                return value;
            }
        return "";
    }
    // The channel line of the card's channel view, counted across the kinds.
    int LineOf(int kind, int channel) {
        int line = 0;
        for (int k = 0; k < kind; ++k) line += GetIOKarteWord(core->Model().IOKarteRun(1), k);
        return line + channel;
    }
    // "&Kanal testen" on that channel, with the value for an output.
    void TestChannel(TAW& main, testing_support::TScriptedDialogs& scripted, int kind, int channel,
                     const char* value = nullptr) {
        SelectedChannelLine() = LineOf(kind, channel);
        if (value)
            scripted.Then([value](TDialogDriver& d) {
                d.SetText(kInputIdBase, value);
                d.Press(kIdOk);
            });
        ExecMainWindowCommand(main, 338);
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
    EXPECT_TRUE(Shown("Der Treiber  " + std::string(VALDORAN_SIMCARD_NOIO) + "  besitzt  1  Fehler!!"))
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
    TestChannel(main, scripted, 9, 8, "4.5");
    TestChannel(main, scripted, 8, 8);
    EXPECT_EQ(IOCardTestState().testedKind, 8);
    EXPECT_EQ(double(IOCardTestState().testedValue), 4.5);
    LeaveView(main);
}

// No driver entered yet: "IO-Karten" -> "Neu" offers the simulated card's
// driver from the program's drivers folder; declined, the user is told where
// drivers are entered, and no card dialog with an empty "Typ" list comes up.
TEST_F(IOPathTest, WithoutADriverTheSimulatedCardIsOffered) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    core->Karten().hooks.driversFolder = [] {
        return std::filesystem::path(VALDORAN_SIMCARD).parent_path().string();
    };
    ASSERT_EQ(m.treiber.Count(), 0u);
    testing_support::TScriptedDialogs scripted;

    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 185);
    ExecMainWindowCommand(main, 111);
    EXPECT_EQ(m.ioKarten.Count(), 0u);
    EXPECT_EQ(m.treiber.Count(), 0u);
    EXPECT_TRUE(Shown("zuerst unter Systemdaten \x9B IO-Treiber den Treiber eintragen")) << Boxes();
    EXPECT_TRUE(scripted.shown.empty());
    for (const TShownBox& box : HeadlessBoxes().shown) EXPECT_NE(box.text, "Fehler");

    // Accepted: the card dialog shows the driver chosen; OK takes the card.
    HeadlessBoxes().answers = {true};
    ExecMainWindowCommand(main, 185);
    std::string shownType;
    scripted.Then([&shownType](TDialogDriver& d) {
        shownType = d.Text(ibTreiber);
        d.Press(kIdOk);
    });
    ExecMainWindowCommand(main, 111);
    EXPECT_EQ(shownType, "Simulationskarte (simcard.so)");
    ASSERT_EQ(m.treiber.Count(), 1u);
    EXPECT_EQ(m.treiber[1].text1.str(), "simcard.so");
    ASSERT_EQ(m.ioKarten.Count(), 1u) << Boxes();
    EXPECT_EQ(m.ioKarten[1].treiber.str(), "simcard.so");
    EXPECT_EQ(m.ioKarten[1].kartenname.str(), "Simulationskarte");
    EXPECT_EQ(m.IOKarteRun(1).anaIn, 8);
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

TEST_F(IOPathTest, TheDescriptionAndTheChannelTableComeFromTheCard) {
    TAW& main = StartProgram(true);
    testing_support::TScriptedDialogs scripted;
    CardOn(main, scripted);
    ExecMainWindowCommand(main, 185);
    main.currentLine = 1;
    ExecMainWindowCommand(main, 128);  // "&Info"
    ASSERT_EQ(main.viewType, kViewIOKarteInfo);
    std::string description;
    for (const auto& [row, text] : PaintedRows(main)) description += text + "\n";
    EXPECT_NE(description.find("Simulationskarte"), std::string::npos) << description;
    EXPECT_NE(description.find(Cp1252("analoge Eingänge:")), std::string::npos) << description;
    LeaveView(main);
    ASSERT_EQ(main.viewType, kViewIOKarten);

    // "&Daten" initialises the card and reads its channels into a cleared
    // table; the channel test writes output 9/3 and reads input 8/3.
    main.currentLine = 1;
    ExecMainWindowCommand(main, 127);
    ASSERT_EQ(main.viewType, kViewIOKarteDaten);
    // One line per channel: 16 + 16 binary, 8 of each other kind.
    EXPECT_EQ(main.verticalRange.maximum, 96);
    EXPECT_EQ(main.verticalBarShown, 1);
    EXPECT_EQ(ChannelValue(main, 9, 3), "0");
    TestChannel(main, scripted, 9, 3, "6.25");
    EXPECT_EQ(ChannelValue(main, 9, 3), "6.25");
    EXPECT_EQ(ChannelValue(main, 8, 3), "0");  // not read again yet
    TestChannel(main, scripted, 8, 3);
    EXPECT_EQ(ChannelValue(main, 8, 3), "6.25");

    // Opened again: the table is cleared and read in from the card, whose
    // input holds what was written; the output is not read.
    LeaveView(main);
    main.currentLine = 1;
    ExecMainWindowCommand(main, 127);
    ASSERT_EQ(main.viewType, kViewIOKarteDaten);
    EXPECT_EQ(ChannelValue(main, 8, 3), "6.25");
    EXPECT_EQ(ChannelValue(main, 9, 3), "0");

    // An output value beyond the input dialog's range is refused, and
    // nothing is written.
    HeadlessBoxes().Clear();
    SelectedChannelLine() = LineOf(9, 4);
    scripted.Then([](TDialogDriver& d) {
        d.SetText(kInputIdBase, "1000001");
        if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
    });
    ExecMainWindowCommand(main, 338);
    EXPECT_EQ(ChannelValue(main, 9, 4), "0");

    // A double click on a channel line tests that channel.
    TestChannel(main, scripted, 9, 5, "2");
    const int row = RowOf(main, 8, 5);
    ASSERT_GT(row, 0);
    const int y = main.paintedOriginY + (row - 1) * main.paintedLineHeight + 1;
    MainWindowHooks().doubleClick(main, 5, y, 1);
    EXPECT_EQ(IOCardTestState().testedKind, 8);
    EXPECT_EQ(IOCardTestState().testedChannel, 5);
    EXPECT_EQ(ChannelValue(main, 8, 5), "2");
    LeaveView(main);
}

TEST_F(IOPathTest, TheInputViewIsReadAgainEverySecondWhileItIsShown) {
    TAW& main = StartProgram(true);
    testing_support::TScriptedDialogs scripted;
    CardOn(main, scripted);
    ExecMainWindowCommand(main, 185);
    main.currentLine = 1;
    ExecMainWindowCommand(main, 127);
    TestChannel(main, scripted, 9, 2, "1.5");

    // "&Eingänge testen": only the analog inputs (an odd kind asked again).
    scripted.ThenPress(kIdYes);  // "Nur Eingänge einer IO-Art einlesen?"
    for (const char* kind : {"3", "8"})
        scripted.Then([kind](TDialogDriver& d) {
            d.SetText(kInputIdBase, kind);
            d.Press(kIdOk);
        });
    scripted.ThenPress(kIdNo);  // "Nur belegte Eingänge einlesen?"
    ExecMainWindowCommand(main, 187);
    ASSERT_EQ(main.viewType, kViewIOEingaenge);
    TTimer& timer = *main.timers.Find(kTimerIOTest);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(main.verticalRange.maximum, 48);  // the card's inputs
    EXPECT_EQ(ChannelValue(main, 8, 2), "1.5");
    EXPECT_EQ(ChannelValue(main, 0, 1), "");  // the binary inputs are not shown

    // The card's output changes; the next tick shows its input anew.
    bool done = false, ok = false;
    TReal6 value = TReal6::From(7.75L), raw;
    core->IO().TestIOChannel(1, 9, 2, done, ok, value, raw, 0);
    ASSERT_TRUE(done && ok);
    EXPECT_EQ(ChannelValue(main, 8, 2), "1.5");
    timer.Tick();
    EXPECT_EQ(ChannelValue(main, 8, 2), "7.75");
    value = TReal6::From(-3);
    core->IO().TestIOChannel(1, 9, 2, done, ok, value, raw, 0);
    timer.Tick();
    EXPECT_EQ(ChannelValue(main, 8, 2), "-3");

    // Leaving the view stops the timer.
    LeaveView(main);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(main.viewType, kViewIOKarteDaten);
    LeaveView(main);
}

TEST_F(IOPathTest, ARunReadsBackOnTheInputWhatItWritesToTheOutput) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    testing_support::TScriptedDialogs scripted;
    CardOn(main, scripted);
    ASSERT_TRUE(NewIOVariable(scripted, 9, 1, "anaAus"));
    ASSERT_TRUE(NewIOVariable(scripted, 8, 1, "anaEin"));
    // Back from the driver and card lists to the main menu.
    for (int k = 0; k < 4 && (main.viewType == kViewTreiber || main.viewType == kViewIOKarten); ++k)
        LeaveView(main);
    ExecChildWindowCommand(main, 61);  // "&IO-Variable": the list window
    TElementListWindow* list = ElementListWindows().ioVariables.get();
    ASSERT_NE(list, nullptr);

    auto hand = std::make_unique<testing_support::HandDeadlines>();
    testing_support::HandDeadlines* deadlines = hand.get();
    main.timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
    testing_support::MakeCountingProject(m, 10);
    // Each cycle counts, writes the count times 2.5 to the output and reads
    // the input back.
    SetRoutineText(m.anweisungen->items[1].text,
                   "zaehlstand = zaehlstand + 1; anaAus = zaehlstand * 2.5; Ausgeben(anaAus); "
                   "Holen(anaEin);");
    Choose(main, 210);  // "Ausführen"
    Choose(main, 240);  // "Starten"
    ASSERT_TRUE(core->Running()) << LastBox();
    for (int k = 0; k < 4; ++k) deadlines->Pass(1);
    EXPECT_EQ(double(m.iovars[2].wert.ToExtended()), 10.0);
    EXPECT_EQ(double(m.iovars[1].wert.ToExtended()), 10.0);

    // The IO variable window shows the value read back.
    RefreshListWindows(*core);
    const auto rowText = [&](int row) {
        std::string all;
        for (int c = 0; c < 12; ++c) all += "|" + GetListViewSubItem(list->List(), row, c);
        return all;
    };
    EXPECT_NE(rowText(1).find("   10.00"), std::string::npos) << rowText(1);
    deadlines->Pass(1);
    RefreshListWindows(*core);
    EXPECT_NE(rowText(1).find("   12.50"), std::string::npos) << rowText(1);
    Choose(main, 241);  // "Abbrechen"
    EXPECT_FALSE(core->Running());
}

TEST_F(IOPathTest, TheCardViewsRefuseWithTheirMessages) {
    TAW& main = StartProgram(true);
    ProjectModel& m = core->Model();
    testing_support::TScriptedDialogs scripted;
    CardOn(main, scripted);
    ExecMainWindowCommand(main, 185);

    // A locked card shows no channels.
    m.ioKarten[1].gesperrt = 1;
    main.currentLine = 1;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 127);
    EXPECT_TRUE(Shown("Die IO-Karte gesperrt"));
    EXPECT_EQ(main.viewType, kViewIOKarten);
    m.ioKarten[1].gesperrt = 0;

    // The channel test in the card list on a card that is not there.
    IOCardTestState().currentCard = 5;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 338);
    EXPECT_TRUE(Shown("Karte nicht vorhanden "));

    // In the channel view: no channel chosen, then a card shut down under
    // the view, whose driver refuses the access.
    main.currentLine = 1;
    ExecMainWindowCommand(main, 127);
    ASSERT_EQ(main.viewType, kViewIOKarteDaten);
    SelectedChannelLine() = 0;
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(main, 338);
    EXPECT_TRUE(Shown("Kanalnr. falsch:0"));
    core->Karten().ExitIOKarte(1);
    HeadlessBoxes().Clear();
    TestChannel(main, scripted, 8, 1);
    EXPECT_TRUE(Shown("Fehler bei der Ausführung"_cp)) << Boxes();
    LeaveView(main);
}

TEST_F(IOPathTest, DriversThatFailOrHangTheirInitAreRefusedAndTheProjectKeepsItsCards) {
    for (const char* library : {VALDORAN_SIMCARD_FAILINIT, VALDORAN_SIMCARD_HANGINIT}) {
        TAW& main = StartProgram(true);
        ProjectModel& m = core->Model();
        core->Karten().initTimeoutMs = 200;
        testing_support::TScriptedDialogs scripted;
        RegisterDriver(main, VALDORAN_SIMCARD);
        RegisterDriver(main, library);
        ASSERT_EQ(m.treiber.Count(), 2u);
        AddCard(main, scripted, 0);
        AddCard(main, scripted, 1);  // it loads, so the card is taken
        ASSERT_EQ(m.ioKarten.Count(), 2u);

        // Its init fails (or is given up after the time limit) with a
        // message, on trial and for the channel view.
        ExecMainWindowCommand(main, 185);
        main.currentLine = 2;
        HeadlessBoxes().Clear();
        ExecMainWindowCommand(main, 711);
        EXPECT_TRUE(Shown("Initialisierung nicht erfolgreich")) << library << Boxes();
        main.currentLine = 2;
        HeadlessBoxes().Clear();
        ExecMainWindowCommand(main, 127);
        EXPECT_TRUE(Shown("Die IO-Karte konnte nicht initialisiert werden")) << library;
        EXPECT_EQ(main.viewType, kViewIOKarten);

        // Both cards stay, and the sound one still serves its channels.
        ASSERT_EQ(m.ioKarten.Count(), 2u);
        EXPECT_EQ(m.ioKarten[1].kartenname.str(), "Simulationskarte");
        main.currentLine = 1;
        ExecMainWindowCommand(main, 127);
        EXPECT_EQ(main.viewType, kViewIOKarteDaten);
        LeaveView(main);
        TearDown();
        SetUp();
    }
}

TEST_F(IOPathTest, TheCardChoiceAndThePortTestAreReachedByTheirKeys) {
    TAW& main = StartProgram(true);
    testing_support::TScriptedDialogs scripted;
    RegisterDriver(main, VALDORAN_SIMCARD);
    AddCard(main, scripted, 0);
    AddCard(main, scripted, 0);
    ASSERT_EQ(core->Model().ioKarten.Count(), 2u);
    ExecMainWindowCommand(main, 185);
    main.Show();
    main.Activate();
    const auto& key = MainWindowHooks().shortCut;
    ASSERT_TRUE(key);

    // Ctrl+K: the card choice, card 2 chosen.
    IOCardTestState().currentCard = 1;
    IOCardTestState().cardChanged = false;
    std::string caption;
    scripted.Then([&caption](TDialogDriver& d) {
        caption = d.Caption();
        d.Select(kInputIdBase, 1);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(key(TKeyEvent{'K', kCtrl}));
    EXPECT_EQ(caption.rfind("IO-Karte w", 0), 0u) << caption;
    EXPECT_EQ(IOCardTestState().currentCard, 2);
    EXPECT_TRUE(IOCardTestState().cardChanged);

    // Ctrl+Shift+P: the range, then "von Port" and "bis Port".
    for (const char* text : {"", "$300", "$310"})
        scripted.Then([text](TDialogDriver& d) {
            if (*text) d.SetText(kInputIdBase, text);
            d.Press(kIdOk);
        });
    ASSERT_TRUE(key(TKeyEvent{'P', TShiftState(kCtrl | kShift)}));
    EXPECT_EQ(IOCardTestState().firstPort, 0x300);
    EXPECT_EQ(IOCardTestState().lastPort, 0x310);

    // Ctrl+P: the port test, here without the port driver.
    SetProgramPort(nullptr);
    Listen();
    scripted.ThenPress(kIdOk);
    ASSERT_TRUE(key(TKeyEvent{'P', kCtrl}));
    EXPECT_TRUE(Shown(" Der Treiber  zlportio.sys  ist nicht geladen."));
}

}  // namespace
}  // namespace valdoran
