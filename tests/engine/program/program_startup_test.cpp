// The program object started without any window on a temporary program
// folder: the program data files, the last project reopened through the
// project loader, the driver table and the identifier language switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/language/keywords.h"
#include "engine/ports/program_port.h"
#include "engine/program/program_startup.h"
#include "engine/program/program_test_support.h"
#include "foundation/text/cp1252.h"
#include "foundation/drawing/fonts.h"
#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/text_hooks.h"
#include "project/model/access_hooks.h"
#include "project/program/program_param.h"
#include "project/model/project_hooks.h"
#include "project/session/project_io.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;
using testing_support::Win;

using ProgramStartupTest = testing_support::ProgramFixture;

TEST_F(ProgramStartupTest, FirstStartMakesTheSettingsAndTheNextReopensTheLastProject) {
    const std::string base = Folder() + "PROJEKTE\\anlage";
    dir.MakeFolder("PROJEKTE");
    {
        ValdoranProgram program;
        EXPECT_FALSE(program.Start(Exe()));
        EXPECT_GT(program.Routines().tables.BuiltinProcedureCount(), 0);
        EXPECT_EQ(program.Model().sysvars.Count(), 195u);
        EXPECT_EQ(KeywordLanguage(), klEnglish);
        // Nothing to reopen: the first start begins with a new project.
        EXPECT_TRUE(program.LoadLastProjekt());
        EXPECT_EQ(program.Session().base, Folder() + "PROJEKT1");

        // A new project with one statement, saved.
        ASSERT_TRUE(OpenProjekt(program.Session(), false, base));
        ASSERT_TRUE(SaveWithStatement(program, base, "begin x := 1 end"));
        program.Exit();
    }
    EXPECT_EQ(ReadAll(dir / "Valdoran.PAR").size(), kProgParamSize);
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "PROJEKTE\\anlage\r\n1\r\n1\r\n");

    TTreiberRec driver{};
    driver.text1 = Folder() + "treiber\\karte.so";
    dir.Write("Valdoran.DRV", std::string(reinterpret_cast<const char*>(&driver), sizeof driver));

    HeadlessBoxes().Clear();
    ValdoranProgram program;
    EXPECT_TRUE(program.Start(Exe()));
    EXPECT_TRUE(program.LoadLastProjekt());
    for (const TShownBox& box : HeadlessBoxes().shown)
        EXPECT_EQ(box.text.find("Valdoran.PAR"), std::string::npos) << box.text;
    EXPECT_EQ(program.Session().base, base);
    ASSERT_EQ(program.Model().anweisungen->count, 1);
    EXPECT_EQ(RoutineText(program.Model().anweisungen->items[1].text), "begin x := 1 end");

    EXPECT_TRUE(program.IsTreiberRegistered(Folder() + "TREIBER\\Karte.so"));
    EXPECT_FALSE(program.IsTreiberRegistered(Folder() + "treiber\\fremd.so"));

    bool ok = false;
    EXPECT_EQ(program.SwitchKeywords(klEnglish, klGerman, ok), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(RoutineText(program.Model().anweisungen->items[1].text), "beginne x := 1 ende");
    EXPECT_EQ(KeywordLanguage(), klGerman);

    // The program tables are written beside the program when the project is saved.
    program.Model().changeFlags[cfTreiber] = kChangedByEditor;
    ASSERT_TRUE(SaveProjektFiles(program.Session(), base));
    EXPECT_EQ(ReadAll(dir / "Valdoran.DRV").size(), sizeof(TTreiberRec));

    // The same project at the end: the last project file stays as it is.
    dir.Write("Valdoran.PRX", "PROJEKTE\\anlage\r\n1\r\n2\r\n");
    program.Exit();
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "PROJEKTE\\anlage\r\n1\r\n2\r\n");
}

// A status bar that keeps every note written into it.
class NoteKeepingStatusBar : public IStatusBar {
  public:
    std::vector<std::string> notes;
    int PanelCount() const override { return 6; }
    void SetPanelText(int, std::string_view text) override {
        if (text.find_first_not_of(' ') != std::string_view::npos) notes.emplace_back(text);
    }
    void Repaint() override {}
};

std::string BoxTexts() {
    std::string texts;
    for (const TShownBox& box : HeadlessBoxes().shown) texts += "[" + box.text + "] ";
    return texts;
}

TEST_F(ProgramStartupTest, TheFirstStartOpensANewProjectWithoutABox) {
    NoteKeepingStatusBar bar;
    CurrentStatusBar = &bar;
    {
        ValdoranProgram program;
        EXPECT_FALSE(program.Start(Exe()));
        EXPECT_TRUE(program.LoadLastProjekt());
        EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts();
        EXPECT_LE(bar.notes.size(), 1u) << ::testing::PrintToString(bar.notes);

        // A new, empty project of the default name, already on disk.
        EXPECT_EQ(program.Session().base, Folder() + "PROJEKT1");
        EXPECT_EQ(program.FileNames().Name(pfName), "PROJEKT1");
        EXPECT_EQ(program.Model().param.prozessZahl, 1);
        EXPECT_EQ(program.Model().anweisungen->count, 0);
        EXPECT_EQ(program.Model().variablen.Count(), 0u);
        EXPECT_TRUE(std::filesystem::exists(dir / "PROJEKT1.PRJ"));
        program.Exit();
        EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts() << "nothing to save or ask";
    }
    EXPECT_EQ(ReadAll(dir / "Valdoran.PAR").size(), kProgParamSize);

    // The next start finds the settings and the project, and says nothing either.
    ValdoranProgram next;
    EXPECT_TRUE(next.Start(Exe()));
    EXPECT_TRUE(next.LoadLastProjekt());
    CurrentStatusBar = nullptr;
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts();
    EXPECT_EQ(next.Session().base, Folder() + "PROJEKT1");
}

// What the program writes it reads back without a word: a new project saved
// and opened again, and the cleared project that a project which is gone
// leaves, saved at the end and opened again.
TEST_F(ProgramStartupTest, AProjectSavedHereReopensWithoutABox) {
    const std::string base = Folder() + "PROJEKTE\\neu";
    dir.MakeFolder("PROJEKTE");
    ValdoranProgram program;
    program.Start(Exe());
    ASSERT_TRUE(OpenProjekt(program.Session(), false, base));
    ASSERT_TRUE(SaveProjektFiles(program.Session(), base));
    ValdoranProgram fresh;
    fresh.Start(Exe());
    HeadlessBoxes().Clear();
    ASSERT_TRUE(OpenProjekt(fresh.Session(), true, base));
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts();
    const ProjectModel& a = program.Model();
    const ProjectModel& b = fresh.Model();
    EXPECT_EQ(+b.param.prozessZahl, +a.param.prozessZahl);
    EXPECT_EQ(b.anweisungen->count, a.anweisungen->count);
    EXPECT_EQ(GetAnweisungName(*b.anweisungen, 0), GetAnweisungName(*a.anweisungen, 0));
    EXPECT_EQ(b.bedingungen->count, a.bedingungen->count);
    EXPECT_EQ(b.variablen.Count(), a.variablen.Count());
    EXPECT_EQ(b.iovars.Count(), a.iovars.Count());
    EXPECT_EQ(b.textvars.Count(), a.textvars.Count());
    EXPECT_EQ(b.sysvars.Count(), a.sysvars.Count());
    EXPECT_EQ(b.prozesse[1].name.str(), a.prozesse[1].name.str());

    // The last project is gone: said so, and the default is gone too.
    dir.Write("Valdoran.PRX", "weg\r\n1\r\n1\r\n");
    {
        ValdoranProgram left;
        left.Start(Exe());
        HeadlessBoxes().Clear();
        HeadlessBoxes().answers = {false};
        EXPECT_FALSE(left.LoadLastProjekt());
        EXPECT_EQ(HeadlessBoxes().shown.back().text,
                  InsertTextArg("Projekt # ist nicht vorhanden", Folder() + "PROJEKT1.PRJ"));
        HeadlessBoxes().answers = {true};  // "Projekt # wurde geändert ... Daten speichern?"
        left.Exit();
    }
    ValdoranProgram again;
    again.Start(Exe());
    HeadlessBoxes().Clear();
    ASSERT_TRUE(OpenProjekt(again.Session(), true, Folder() + "PROJEKT1"));
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << BoxTexts();
}

TEST_F(ProgramStartupTest, PortDriverAndIOCardsFollowTheProgramSettings) {
    TProgParamRec param{};
    InitProgParam(param);
    param.startPortDriver = 1;
    ASSERT_TRUE(WriteProgramParam(Folder() + "Valdoran.PAR", param));
    {
        ValdoranProgram program;
        EXPECT_TRUE(program.Start(Exe()));
        // The simulated port space: nothing else is ever chosen by default.
        ASSERT_NE(ProgramPort(), nullptr);
        EXPECT_EQ(program.Karten().portDriver.loaded, 1);
        EXPECT_EQ(program.Karten().portDriver.component, kProgramPortId);
        // A project's card naming a library outside the drivers folder and
        // the driver table is never loaded.
        EXPECT_FALSE(LoadTreiberHook(1, "/tmp/fremd.so"));
    }
    EXPECT_EQ(ProgramPort(), nullptr);
}

TEST_F(ProgramStartupTest, OnlyTheProgramsPortSettingsFileChoosesTheRealPorts) {
    struct Case {
        const char* content;
        TPortBackendKind kind;
        bool reported;
    } cases[] = {
        {nullptr, TPortBackendKind::Simulated, false},
        {"# ports\n\nbackend=devport\r\n", TPortBackendKind::DevPort, false},
        {"backend=simulated\n", TPortBackendKind::Simulated, false},
        {"backend=devport\nbackend=/dev/mem\n", TPortBackendKind::Simulated, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / kPortSettingsFile);
        if (c.content != nullptr) dir.Write(kPortSettingsFile, c.content);
        HeadlessBoxes().Clear();
        EXPECT_EQ(ReadPortBackendSetting(Folder() + kPortSettingsFile), c.kind) << c.content;
        EXPECT_EQ(HeadlessBoxes().shown.size(), c.reported ? 1u : 0u);
    }
}

// A new project run headless through the program object: it starts, runs
// cycle by cycle and ends through system variable 12; a card whose driver
// fails its initialisation refuses the run.
TEST_F(ProgramStartupTest, AProjectRunsHeadlessAndACardThatFailsRefusesTheRun) {
    ValdoranProgram program;
    program.Start(Exe());
    ASSERT_TRUE(OpenProjekt(program.Session(), false, Folder() + "anlage"));
    HeadlessBoxes().Clear();

    ASSERT_TRUE(program.BeginRun());
    EXPECT_EQ(program.RunCycle(), TRunOutcome::Running);
    EXPECT_EQ(program.RunCycle(), TRunOutcome::Running);
    EXPECT_EQ(program.Clock().Taktzaehler, 2);
    program.Model().sysvars[12].wert = TReal6::From(1);
    EXPECT_EQ(program.RunCycle(), TRunOutcome::Aborted);
    // The protocol lines went to the project's protocol file, and no box.
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
    ASSERT_EQ(program.Model().param.protokolldatei, 1);  // a new project's default
    EXPECT_NE(ReadAll(dir / "anlage.PRT").find("Projektausf"), std::string::npos);

    TTreiberRec driver{};
    driver.text1 = WindowsPathOf(VALDORAN_SIMCARD_FAILINIT);
    program.Model().treiber.Append(driver);
    TIOKarteRec card;
    card.treiber = driver.text1;
    program.Model().ioKarten.Append(card);
    IOVAR input{};
    input.name = "Taster";
    input.karte = 1;
    input.kanal = 1;
    program.Model().iovars.Append(input);
    ASSERT_EQ(program.Karten().LoadKarte(1), 0);
    HeadlessBoxes().Clear();
    EXPECT_FALSE(program.BeginRun());
    ASSERT_FALSE(HeadlessBoxes().shown.empty());
    EXPECT_EQ(HeadlessBoxes().shown.back().text,
              "IO-Karten konnten nicht initialisiert werden, Ausführung nicht möglich.!"_cp);
}

TEST_F(ProgramStartupTest, SystemNamesSwitchFollowsInTheTables) {
    ValdoranProgram program;
    program.Start(Exe());
    TAnweisungTable& statements = *program.Model().anweisungen;
    statements.count = 1;
    SetRoutineText(statements.items[1].text, "Holen(x)");
    EXPECT_EQ(program.SwitchSystemNames(0, 1), 1);
    EXPECT_EQ(RoutineText(statements.items[1].text), "Get(x)");
    EXPECT_EQ(program.Routines().tables.ProcedureName(1), "Get");
    EXPECT_EQ(program.Model().param.systemBezeichnerSprache, 1);
}

TEST_F(ProgramStartupTest, UserModeAndRunTimeErrorsFollowTheProgram) {
    {
        ValdoranProgram program;
        program.Start(Exe());
        EXPECT_FALSE(UserModeHook());
        program.Data().param.anwendermodus = 1;
        EXPECT_TRUE(UserModeHook());

        int closed = 0;
        program.hooks.closeIOKarten = [&] { ++closed; };
        HeadlessBoxes().Clear();
        ProgramActivity = 12;
        program.ReportRunTimeError(1, 4);
        ProgramActivity = 0;
        EXPECT_EQ(closed, 1);
        ASSERT_EQ(HeadlessBoxes().shown.size(), 2u);
        EXPECT_EQ(HeadlessBoxes().shown[0].text, "Fehlerwert4");
        EXPECT_EQ(HeadlessBoxes().shown[1].text, "Laufzeitfehler     1 Adresse:0    12");
    }
    EXPECT_FALSE(UserModeHook) << "the program's hook goes with it";
}

TEST(ProgramStartupPaths, CommandLineProjectAndProgramFile) {
    EXPECT_FALSE(ProgramFileLinuxPath("x").empty());
    EXPECT_EQ(CommandLineProjektBase("/data/anlage.PRJ"), "C:\\data\\anlage");
    EXPECT_EQ(CommandLineProjektBase("/data/a.b/anlage"), "C:\\data\\a.b\\anlage");
    EXPECT_EQ(CommandLineProjektBase(""), "");
}

TEST_F(ProgramStartupTest, ACommandLineProjectInAFolderWithADotIsLoaded) {
    dir.MakeFolder("a.b");
    const std::string base = Folder() + "a.b\\proj";
    {
        ValdoranProgram program;
        program.Start(Exe());
        ASSERT_TRUE(OpenProjekt(program.Session(), false, base));
        ASSERT_TRUE(SaveWithStatement(program, base, "x = 1;"));
        program.Exit();
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "a.b/proj.PRJ"));
    // As a shell gives it: relative to the current folder, with or without
    // the extension.
    for (const char* argument : {"a.b/proj.PRJ", "a.b/proj"}) {
        SCOPED_TRACE(argument);
        // No last project to fall back on.
        std::filesystem::remove(dir / "Valdoran.PRX");
        std::filesystem::remove(dir / "Valdoran.hst");
        HeadlessBoxes().Clear();
        ValdoranProgram program;
        program.Start(Exe(), CommandLineProjektBase(argument));
        EXPECT_TRUE(program.LoadLastProjekt());
        EXPECT_EQ(program.Session().base, base);
        EXPECT_EQ(program.Model().anweisungen->count, 1);
        for (const TShownBox& box : HeadlessBoxes().shown) {
            EXPECT_EQ(box.text.find("nicht vorhanden"), std::string::npos) << box.text;
            EXPECT_EQ(box.text.find("nicht geladen"), std::string::npos) << box.text;
        }
        program.Exit();
    }
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

using ProgramFontsTest = testing_support::ProgramFixture;

TEST_F(ProgramFontsTest, TheStartRebuildsTheProgramFontsAndTheProjectFontFollowsItsSettings) {
    ProgramFontObject(kProgramTextFontSlot).reset();
    ProjektFontObject().reset();
    ValdoranProgram program;
    program.Start(Exe());
    // The program text font the start describes, as a font object.
    const TFontObject& text = ProgramFontObject(kProgramTextFontSlot);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name, "COURIER NEW");
    EXPECT_EQ(FontSizeForHeight(text->height), 9);
    // A project's settings font, as a load applies it.
    TFontDesc desc;
    MakeFontDesc("Verdana", 14, true, 12, desc);
    TFontDescBytes bytes{};
    StoreFontDesc(desc, bytes.data());
    ASSERT_TRUE(program.Session().services.applyProjektFont);
    program.Session().services.applyProjektFont(bytes);
    ASSERT_TRUE(ProjektFontObject());
    EXPECT_EQ(ProjektFontObject()->name, "Verdana");
    EXPECT_TRUE(ProjektFontObject()->style & kFontItalic);
    program.Exit();
}

}  // namespace
}  // namespace valdoran
