// The information views of a small project painted through the program
// object: each view shows its captions and the project's values, and the
// wait of a logic block is computed again when the flow chart is painted
// after an edit.
#include <gtest/gtest.h>

#include <string>

#include "foundation/drawing/recording_canvas.h"
#include "project/run/process_run.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class InfoViewsTest : public testing_support::CoreWindowProgramTest {
  protected:
    // A project of two processes, two variables, an IO variable and a
    // storage process sampling both variables; the first variable is also a
    // graph monitor variable.
    void MakeProject() {
        ProjectModel& m = core->Model();
        m.param.projektname = "Klaeranlage";
        m.param.beschreibung = "Becken 1 und 2";
        m.param.prozessZahl = 2;
        m.param.basistaktUs = 10000;
        m.param.grafikIntervallMs = 250.0L;
        m.param.grafikVarZahl = 1;
        m.param.grafikVars[0] = TOperandRef{1, 1, 0};
        m.prozesse[1].name = "Zulauf";
        m.prozesse[1].cycleTime = 20.0L;
        m.prozesse[1].cycleDivider = 2;
        m.prozesse[2].name = "Belueftung";
        m.prozesse[2].cycleTime = 50.0L;
        m.prozesse[2].cycleDivider = 5;
        AVAR pegel{};
        pegel.name = "Pegel";
        m.variablen.Append(pegel);
        AVAR druck{};
        druck.name = "Druck";
        m.variablen.Append(druck);
        IOVAR pumpe{};
        pumpe.name = "Pumpe";
        pumpe.einheit = "kW";
        pumpe.wert = 7.5L;
        m.iovars.Append(pumpe);
        m.speicherprozesse.SetCount(1);
        TSpeicherprozRec& sp = m.speicherprozesse[1];
        sp.name = "MESSUNG";
        sp.intervall = 100.0L;
        sp.spaltenzahl = 2;
        sp.spalten[0] = TOperandRef{1, 1, 0};
        sp.spalten[1] = TOperandRef{1, 2, 0};
        sp.datensatzZaehler = 42;
        sp.intervallTakte = 10;
        m.RunState(1).active = 1;
        m.RunState(1).schritt = 3;
        m.protokoll.AddProtokollText("Pumpe eingeschaltet");
    }
    std::string Painted(TACW& window) {
        RecordingCanvas canvas(1400, 800);
        PaintWindow(window, canvas);
        std::string all;
        for (const std::string& call : canvas.CallsOf("TextOut")) all += call + "\n";
        return all;
    }
};

TEST_F(InfoViewsTest, EachInfoViewShowsItsCaptionsAndTheProjectsValues) {
    TAW& main = StartProgram();
    MakeProject();
    ChosenSpeicherprozess() = 1;
    struct Case {
        TViewKind view;
        int currentLine;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {8, 0, {"Zeiten:", "Abtastzeit:     250 ms", "Messzeitraum:", "Grafik-Monitorvariable:",
                "Name", "Typ", "Pegel"}},
        {18, 1, {"Speicherprozess 1", "Name:", "MESSUNG", "Intervall (ms):", "100", "42", "Spalten:"}},
        {19, 0, {"Projektinformationen", "Projektverzeichnis", "Projektname", "Klaeranlage",
                 "Projekt-Beschreibung", "Becken 1 und 2", "Version"}},
        {34, 1, {"Variable des Speicherprozesses 1", "MESSUNG", "42", "Pegel", "Druck"}},
        {52, 0, {"effektive Taktzeiten:", "Faktor", "Verwendet", "Eingegeben", "Basistaktzeit:",
                 "Zulauf", "Belueftung", "Speicherprozess 1", "Monitortaktzeit", "Visu-Taktzeit:",
                 "Grafikmonitor-Messabstand:"}},
        {53, 0, {"Prozessablauf-Info:", "Takt", "Aktion", "Zulauf", "Belueftung", "Speicherprozess 1"}},
        {54, 0, {"Prozessablaufprotokoll:", "Pumpe eingeschaltet"}},
        {72, 0, {"Systeminformationen", "Betriebssystem", "Linux ", "Distribution", "Qt-Version",
                 std::string(qVersion()) + " (erstellt mit " + QT_VERSION_STR + ")", "Anzeige",
                 "offscreen", "X-Pixel:", "XPixel/mm: "}},
    };
    for (const Case& c : cases) {
        main.viewType = c.view;
        main.currentLine = c.currentLine;
        const std::string drawn = Painted(main);
        for (const std::string& text : c.texts)
            EXPECT_NE(drawn.find(text), std::string::npos) << c.view << ": " << text << "\n" << drawn;
        EXPECT_EQ(drawn.find("wird noch nicht dargestellt"), std::string::npos) << c.view;
    }
    main.viewType = 72;
    const std::string system = Painted(main);
    for (const char* windows : {"Windows", "Internet Explorer", "ControlVersion"})
        EXPECT_EQ(system.find(windows), std::string::npos) << windows << "\n" << system;
}

// Times in milliseconds show without decimals where they are whole: a
// German reader takes "100.000" for a hundred thousand.
TEST_F(InfoViewsTest, WholeMillisecondsShowWithoutDecimals) {
    TAW& main = StartProgram();
    MakeProject();
    core->Model().prozesse[1].cycleDivider = 3;
    core->Model().param.basistaktUs = 12500;  // 12.5 ms
    const struct {
        TViewKind view;
        const char* shown;  // a time in the view
    } cases[] = {{52, "  37.5"}, {53, "  25 "}, {18, "100"}};
    for (const auto& c : cases) {
        main.viewType = c.view;
        main.currentLine = 1;
        const std::string drawn = Painted(main);
        EXPECT_EQ(drawn.find(".000"), std::string::npos) << c.view << "\n" << drawn;
        EXPECT_EQ(drawn.find(".500"), std::string::npos) << c.view << "\n" << drawn;
        EXPECT_NE(drawn.find(c.shown), std::string::npos) << c.view << "\n" << drawn;
    }
}

// "Projekt geändert" answers as the quit question does: any part marked to
// be saved (an imported process, a new one) or a pending change of the
// current process is a change.
TEST_F(InfoViewsTest, TheProjectInformationSaysChangedForEveryPartTheSaveWouldWrite) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    struct Case {
        const char* what;
        std::size_t part;  // 0 none
        bool pending;
        const char* shown;
    };
    const Case cases[] = {
        {"nothing changed", 0, false, "Nein"},
        {"a process imported", cfProzess1 + 1, false, "Ja"},
        {"variables edited", cfVariablen, false, "Ja"},
        {"the current process edited", 0, true, "Ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.changeFlags = {};
        m.projektParamChanged = false;
        if (c.part != 0) m.changeFlags[c.part] = kChangedByEditor;
        m.currentProzessChangePending = c.pending;
        main.viewType = 19;
        main.currentLine = 0;
        const std::string drawn = Painted(main);
        const std::size_t row = drawn.find("Projekt ge\xE4ndert");
        ASSERT_NE(row, std::string::npos) << drawn;
        const std::size_t next = drawn.find('\n', row);
        const std::string value = drawn.substr(next + 1, drawn.find('\n', next + 1) - next - 1);
        EXPECT_NE(value.find(c.shown), std::string::npos) << value;
    }
    m.currentProzessChangePending = false;
}

// The run view draws its messages and its protocol with the run view
// lists: "Meldungen:" over the latest texts, "Prozessablaufprotokoll:" over
// the protocol's entries.
TEST_F(InfoViewsTest, TheRunViewShowsItsMessagesAndItsProtocol) {
    TAW& main = StartProgram();
    MakeProject();
    core->Model().protokoll.AddProtokollText("Ventil offen");
    main.viewType = kViewRun;
    struct Case {
        std::uint8_t mode;
        std::vector<std::string> texts;
        const char* absent;
    } cases[] = {
        {kRunDisplayMessages, {"Meldungen:", "Pumpe eingeschaltet", "Ventil offen"}, "Prozessablaufprotokoll:"},
        {kRunDisplayTextOutput, {"Prozessablaufprotokoll:", "Pumpe eingeschaltet", "Ventil offen"}, "Meldungen:"},
    };
    for (const Case& c : cases) {
        main.runDisplayMode = c.mode;
        const std::string drawn = Painted(main);
        for (const std::string& text : c.texts)
            EXPECT_NE(drawn.find(text), std::string::npos) << int(c.mode) << ": " << text << "\n" << drawn;
        EXPECT_EQ(drawn.find(c.absent), std::string::npos) << int(c.mode) << "\n" << drawn;
    }
}

TEST_F(InfoViewsTest, IOVariableValuesAreDrawnOnlyInUserMode) {
    TAW& main = StartProgram();
    MakeProject();
    main.viewType = kViewIOVariablen;
    main.currentLine = 1;
    EXPECT_EQ(Painted(main).find("Pumpe"), std::string::npos);  // its list control shows them

    core->Data().param.anwendermodus = 1;
    const std::string drawn = Painted(main);
    for (const char* text : {"IO-Variablenwerte", "Pumpe", "7.5", "kW"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text << "\n" << drawn;
}

TEST_F(InfoViewsTest, TheTitleScreenShowsItsBox) {
    TAW& main = StartProgram();
    main.viewType = kViewTitle;
    const std::string drawn = Painted(main);
    for (const char* text : {"Kinetra-Generator", "Version 0.90"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text << "\n" << drawn;
}

// A step that waits 100 ms in a process of 20 ms cycles waits 5 cycles, and
// its running wait starts over when the flow chart is painted after an edit.
TEST_F(InfoViewsTest, PaintingTheFlowChartAfterAnEditRecomputesTheWaits) {
    TAW& main = StartProgram();
    ProjectModel& m = core->Model();
    Prozess& p = m.prozesse.Current();
    p.stepCount = 2;
    // The effective cycle comes from the base and the process's own cycle.
    m.param.basistaktMs = 20.0L;
    p.cycleTime = 20.0L;
    p.Logikblock(1).waitBeforeStep = 1;
    p.Logikblock(1).waitTime = 100;
    TProzessRunRec& run = m.RunState(m.prozesse.CurrentNr());
    run.dwellCounts[1] = 3;
    main.flowLayoutRequested = true;
    main.viewType = kViewAblaufplan;
    Painted(main);
    EXPECT_EQ(p.Logikblock(1).waitCycles, 5);
    EXPECT_EQ(p.Logikblock(1).effWaitTime, 100);
    EXPECT_EQ(run.dwellCounts[1], 0);
}

}  // namespace
}  // namespace valdoran
