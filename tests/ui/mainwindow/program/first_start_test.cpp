// The whole start as main() runs it, offscreen, on an empty program folder:
// the program object behind the main window's hooks, the window program,
// the main window up to the message loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>

#include "engine/language/keywords.h"
#include "engine/program/program_startup.h"
#include "engine/routines/question_dialogs.h"
#include "engine/tables/sys_routine_dispatch.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "foundation/time/delay_loop.h"
#include "engine/support/statement_test_support.h"
#include "measure/install_measurement_files.h"
#include "services/speech/speech_output.h"
#include "platform/application.h"
#include "platform/status_bar.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/program/program_start.h"
#include "visu/camera/kamera_access.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

class FirstStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        ResetMainWindowHooks();
        MainWindowHooks().calibrateDelayLoop = [] { return 7; };
    }
    void TearDown() override {
        window.reset();
        std::filesystem::current_path(savedFolder);
        app.reset();
        program.reset();
        ResetMainWindowHooks();
        ResetMessageService();
        InstallMessageBoxes(nullptr);
        HeadlessBoxes().Clear();
        SetKeywordLanguage(klEnglish);
    }

    // main()'s steps up to the message loop; the boxes go to the headless
    // sink, which records them.
    TAW& Start() {
        app = std::make_unique<TApplication>();
        InstallMessageBoxes(nullptr);
        const std::string exe = dir / "Valdoran";
        program = std::make_unique<ValdoranProgram>();
        ConnectProgramObject(*program, exe, "");
        window = std::make_unique<TProgram>(*app);
        window->PrepareGlobals(exe);
        TAW& main = window->CreateMainWindow();
        window->InstallApplicationHandlers();
        QCoreApplication::processEvents();
        return main;
    }

    static std::string BoxTexts() {
        std::string texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts += "[" + box.text + "] ";
        return texts;
    }

    const std::filesystem::path savedFolder = std::filesystem::current_path();
    TempFolder dir;
    std::unique_ptr<ValdoranProgram> program;
    std::unique_ptr<TApplication> app;
    std::unique_ptr<TProgram> window;
};

TEST_F(FirstStartTest, WindowOpensOnANewProjectWithoutABoxAndFitsTheScreen) {
    TAW& main = Start();
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts();
    EXPECT_EQ(program->Session().base, program->Data().programFolder + "PROJEKT1");
    EXPECT_TRUE(std::filesystem::exists(dir / "PROJEKT1.PRJ"));
    EXPECT_EQ(main.Caption(), "Valdoran [PROJEKT1] Hauptmenue");

    const TPoint screen = app->ScreenSize();
    EXPECT_EQ(main.Width(), screen.x);
    EXPECT_EQ(main.Height(), screen.y);
    ASSERT_NE(main.StatusBar(), nullptr);
    EXPECT_TRUE(QRect(0, 0, screen.x, screen.y).contains(main.StatusBar()->Widget()->geometry()));
    int notes = 0;
    for (int panel = 0; panel < main.StatusBar()->PanelCount(); ++panel)
        notes += main.StatusBar()->PanelText(panel).find_first_not_of(' ') != std::string::npos;
    EXPECT_LE(notes, 1);

    // The close asks only whether to end, and writes the settings.
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(main.canclose());
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u) << BoxTexts();
    EXPECT_EQ(HeadlessBoxes().shown[0].text, "Programm beenden?");
    EXPECT_TRUE(std::filesystem::exists(dir / "Valdoran.PAR"));

    // The next start finds both and says nothing either.
    HeadlessBoxes().Clear();
    const auto next = StartValdoran(dir / "Valdoran");
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts();
    EXPECT_EQ(next->Session().base, program->Session().base);
}

// The program that main() starts records its storage processes' measurement
// files: every hook of the core that measurement files serve is filled.
// The delay loop is measured beside the start: the window comes up, with
// its project loaded, while the measurement is still under way, and the
// first user of the rate gets the measured one.
TEST_F(FirstStartTest, TheWindowComesUpWhileTheDelayLoopIsMeasured) {
    DelayLoopRate = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    MainWindowHooks().calibrateDelayLoop = [released] {
        released.wait_for(std::chrono::seconds(20));  // a start that waits for it fails below
        return 4711;
    };
    TAW& main = Start();
    EXPECT_EQ(main.Caption(), "Valdoran [PROJEKT1] Hauptmenue");
    EXPECT_EQ(DelayLoopRate, 0);  // still being measured
    release.set_value();
    EXPECT_EQ(CalibratedDelayLoopRate(), 4711);
    DelayLoopRate = 0;
}

TEST_F(FirstStartTest, TheProgramObjectGetsItsMeasurementFiles) {
    Start();
    ASSERT_NE(InstalledMeasurementFiles(), nullptr);
    const TStorageSamplingHooks& sampling = program->Clock().hooks.sampling;
    EXPECT_TRUE(sampling.fillRow);
    EXPECT_TRUE(sampling.storeRecord);
    EXPECT_TRUE(sampling.closeFiles);
    EXPECT_TRUE(program->IO().hooks.writeMessreihe);
    EXPECT_TRUE(program->hooks.closeSpeicherDateien);
    EXPECT_TRUE(program->Session().services.countSpeicherDatensaetze);
}

// The painters of visualisations read the open project and hand texts to
// its run protocol.
TEST_F(FirstStartTest, ThePaintersReadTheProgramsProject) {
    Start();
    EXPECT_EQ(VisuProjekt, &program->Model());
    EXPECT_EQ(VisuProgramParam, &program->Data().param);
    const std::uint16_t before = program->Model().protokoll.Count();
    PassProtokollText("Kamera gesetzt");
    EXPECT_EQ(program->Model().protokoll.Count(), before + 1);
    ResetMainWindowHooks();
    EXPECT_EQ(VisuProjekt, nullptr);
}

// The program that main() starts speaks: a Speak statement run by the
// program object's interpreter reaches the espeak-ng speech output.
TEST_F(FirstStartTest, TheProgramObjectSpeaksThroughItsSpeechOutput) {
    Start();
    auto* speech = dynamic_cast<EspeakSpeechOutput*>(program->Context().targets.speech);
    ASSERT_NE(speech, nullptr);
    std::size_t samples = 0;
    speech->sink = [&samples](const TSpeechSamples& s) { samples += s.samples.size(); };
    ProjectModel& m = program->Model();
    m.textvars.SetCount(1);
    m.textvars[1].text = "Projekt gestartet";
    m.param.verbaleSteuerung = 1;
    program->Data().param.speechOutputOn = 1;
    TCodeRec code;
    ASSERT_TRUE(testing_support::CompileStatement(m, "Speak(1, 1);", code));
    EXPECT_TRUE(program->Interp().RunCode(code).ok);
    EXPECT_GT(samples, 10000u);
    EXPECT_EQ(program->Context().targets.cast->Person(1)->speechText.str(), "Projekt gestartet");
}


bool DispatcherAnswersItself(int procedure) {
    return SysRoutineDispatcher::IsNoActionProcedure(procedure) ||
           (procedure >= kFirstMasterSlaveProc && procedure <= kLastMasterSlaveProc);
}

// No built-in routine index of the program that main() starts falls through
// to "noch nicht verfügbar": each works, or fails with its own result when
// its service is not present.
TEST_F(FirstStartTest, EveryRoutineIndexOfTheProgramHasItsImplementation) {
    Start();
    const SysRoutines& r = program->Routines();
    for (int i = 1; i <= r.tables.BuiltinFunctionCount(); ++i) {
        const std::string name = r.tables.FunctionName(i);
        EXPECT_TRUE(r.dispatcher.HasFunction(i))
            << "function " << i << " " << name;
    }
    for (int i = 1; i <= r.tables.BuiltinProcedureCount(); ++i) {
        if (DispatcherAnswersItself(i)) continue;
        const std::string name = r.tables.ProcedureName(i);
        EXPECT_TRUE(r.dispatcher.HasProcedure(i))
            << "procedure " << i << " " << name;
    }
}

TEST_F(FirstStartTest, TheProgramObjectGetsItsProjectCheck) {
    Start();
    EXPECT_TRUE(program->Clock().hooks.runProjektCheck);
    EXPECT_TRUE(program->Routines().addins.hooks.checkResult);
    EXPECT_TRUE(program->Session().services.updateElementUse);
    EXPECT_TRUE(MainWindowHooks().updateElementUse);
}

// Frage asks the operator through the window framework's input dialogs.
TEST_F(FirstStartTest, FrageGetsTheProgramsInputDialogs) {
    Start();
    EXPECT_NE(QuestionDialogs(), nullptr);
}

}  // namespace
}  // namespace valdoran
