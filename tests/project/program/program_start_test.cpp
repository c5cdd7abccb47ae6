// The program start, the reopening of the last project and the program end
// with a temporary folder as the program folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "project/support/file_set_support.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_locale.h"
#include "foundation/text/text_hooks.h"
#include "project/program/program_start.h"
#include "project/files/project_files.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::ProjectFolderTest;
using testing_support::ReadAll;
using testing_support::Win;

// Checks the program from its start, through reopening the last project, to its end, with a
// temporary folder in the place of the program folder. A test writes the data files it needs,
// calls Start, which reads them into data and model, then LoadLast, which picks a project, and
// perhaps Exit, which writes back what has changed. Loading, choosing and creating projects and
// closing devices go through hooks, so the tests see which steps were taken and in which order.
// The base name of the current project in data ties the three phases together.
template <class Rec>
std::string RecordBytes(const Rec& rec) {
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

class ProgramStartTest : public ProjectFolderTest {
  protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        // The start writes the date and time formats of the settings into the system locale, which
        // all tests share, so the old formats are kept here and put back in TearDown.
        savedLocale_ = SystemDateTimeLocale();
        // The names of the lists, the history and the tips carry no folder, so the temporary
        // folder must be the current one for them to be found.
        cwd_ = std::make_unique<CurrentDirScope>(dir.path());
        // Loading always succeeds by default and only notes the base and the settings file it was
        // asked for. Tests that need another outcome replace the hook.
        hooks.loadProjekt = [this](const std::string& base, const std::string& prj) {
            loads.push_back(base + "|" + prj);
            return true;
        };
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the current folder is left before the base fixture
        // cleans up.
        cwd_.reset();
        SystemDateTimeLocale() = savedLocale_;
        ProjectFolderTest::TearDown();
    }

    std::string Folder() const { return Win(dir.path()) + "\\"; }
    // Built anew for each call, so a hook that a test has set in between takes effect.
    TProgramStartContext Context() { return TProgramStartContext{data, *model, fileNames, hooks}; }
    bool Start() {
        TProgramStartContext c = Context();
        // Only the folder of this path matters; no program file has to exist there.
        return StartProgram(c, dir / "Valdoran");
    }
    bool LoadLast() {
        TProgramStartContext c = Context();
        return LoadLastProjekt(c);
    }
    void Exit() {
        TProgramStartContext c = Context();
        ExitProjektProgram(c);
    }
    void WriteSettings(const TProgParamRec& rec) { dir.Write("Valdoran.PAR", RecordBytes(rec)); }
    // A project with a settings file in a folder below the program folder.
    std::string MakeProjekt(const std::string& relativeBase) {
        // The content is never parsed here, because the load hook does not open the file; it only
        // has to exist.
        dir.Write(relativeBase + ".PRJ", "x");
        return Folder() + testing_support::Win(relativeBase);
    }

    TProgramData data;
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    TProjektFileNameTable fileNames{};
    TProgramStartHooks hooks;
    std::vector<std::string> loads;

  private:
    TDateTimeLocale savedLocale_;
    std::unique_ptr<CurrentDirScope> cwd_;
};

// ---- the settings file -------------------------------------------------------------

TEST_F(ProgramStartTest, MissingSettingsFileIsReportedAndTheStartGoesOnWithTheDefaults) {
    dir.Write("Valdoran.PRX", "anlage\r\n1\r\n1\r\n");  // the folder was used before
    // False reports that the settings were not read. The start still runs to its end, as the
    // checks below show.
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Shown(
        InsertTextArg("Die Datei # konnte nicht geöffnet werden!"_cp, Folder() + "Valdoran.PAR")));
    EXPECT_EQ(data.programFolder, Folder());
    EXPECT_EQ(static_cast<double>(data.param.visuGridStep.ToExtended()), 1.0);
    EXPECT_EQ(static_cast<double>(data.param.real7.ToExtended()), 0.5);
    EXPECT_EQ(data.param.byte74, 14);
    EXPECT_EQ(data.param.word1715, 100);
    EXPECT_EQ(data.param.speechServer.str(), "LGXSERV.EXE");
    EXPECT_EQ(data.param.speechLibrary.str(), "SAPI.DLL");
    // The second half ran as well.
    EXPECT_EQ(data.param.byte612, 1);
    EXPECT_EQ(data.param.version, 90);
    EXPECT_EQ(model->sysvars.Count(), 195u);
    // Until a project is loaded, this base stands in, and the file names are derived from it.
    EXPECT_EQ(data.currentBase, Folder() + "PROJEKTE\\Valdoran");
    EXPECT_EQ(fileNames.Name(pfFolder), Folder() + "PROJEKTE\\");
    EXPECT_EQ(fileNames.Name(pfName), "Valdoran");
    EXPECT_EQ(data.tips, 1);
    EXPECT_EQ(data.param.systemDateFormat.str(), SystemDateTimeLocale().shortDateFormat);
    EXPECT_EQ(data.param.ownDateFormat.str(), SystemDateTimeLocale().shortDateFormat);

    // The defaults become the settings file at the end.
    EXPECT_TRUE(data.ParamChanged());
    Exit();
    EXPECT_EQ(ReadAll(dir / "Valdoran.PAR").size(), kProgParamSize);
    EXPECT_FALSE(data.ParamChanged());
}

TEST_F(ProgramStartTest, DamagedSettingsFileIsReportedKeptAndTheStartGoesOn) {
    // A folder under the name of the settings file exists but cannot be read as a file.
    dir.MakeFolder("Valdoran.PAR");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Shown(
        InsertTextArg("Die Datei # konnte nicht gelesen werden!", Folder() + "Valdoran.PAR")));
    EXPECT_EQ(static_cast<double>(data.param.visuGridStep.ToExtended()), 1.0);
    EXPECT_EQ(model->sysvars.Count(), 195u);
    EXPECT_EQ(data.currentBase, Folder() + "PROJEKTE\\Valdoran");
    EXPECT_FALSE(data.ParamChanged()) << "a damaged file is not replaced unasked";
}

TEST_F(ProgramStartTest, ShortSettingsFileIsReadAndFixedByItsVersion) {
    // All bytes zero but two, so the version reads as 0 and lies below every limit for a fix.
    std::string bytes(50, '\0');
    bytes[16] = 1;  // user mode
    bytes[37] = 1;  // cleared when read
    dir.Write("Valdoran.PAR", bytes);
    EXPECT_TRUE(Start());
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    EXPECT_EQ(data.param.anwendermodus, 1);
    EXPECT_EQ(data.param.timerChipTiming, 0);
    EXPECT_EQ(data.param.byte74, 14);
    // Version 0: every fix.
    EXPECT_EQ(data.param.version, 90);
    EXPECT_EQ(data.param.option161, 1);
    EXPECT_EQ(data.param.openGlBits[0], 32);
    EXPECT_EQ(data.param.pascalStyleRoutineInput, 1);
    EXPECT_TRUE(data.options.pascalStyleRoutineInput);
    // The fixes change the record in memory without marking it as changed. That is why the program
    // end leaves the 50 bytes on the disk alone.
    EXPECT_FALSE(data.ParamChanged());
    Exit();
    EXPECT_EQ(ReadAll(dir / "Valdoran.PAR"), bytes) << "unchanged settings are not written";
}

TEST_F(ProgramStartTest, SettingsTakenOverByTheProgram) {
    TProgParamRec rec{};
    InitProgParam(rec);
    // 300 is above all version limits, so no fix can change the values set below.
    rec.version = 300;
    rec.ownDateTimeFormat = 1;
    rec.customDateTimeFormat = 1;
    rec.ownDateFormat = "yyyy-mm-dd";
    rec.noTrailingZeros = 1;
    rec.tableHeadColour = 0x00FF00;
    // Differs from the default 100, so the check shows that a stored value wins over the default.
    rec.word1715 = 7;
    rec.speechServer = "C:\\LOGOX\\LgxServ.exe";
    rec.startPath = "C:\\daten";
    WriteSettings(rec);
    // Read before the start, because the start writes to the same locale.
    const std::string systemTime = SystemDateTimeLocale().longTimeFormat;
    ASSERT_TRUE(Start());
    EXPECT_EQ(SystemDateTimeLocale().shortDateFormat, "yyyy-mm-dd");
    // Only a date format of its own is set above. The time format is filled from the system, and
    // the locale keeps it.
    EXPECT_EQ(data.param.ownTimeFormat.str(), systemTime);
    EXPECT_EQ(SystemDateTimeLocale().longTimeFormat, systemTime);
    EXPECT_TRUE(data.options.noTrailingZeros);
    EXPECT_TRUE(data.options.ownDateTimeFormat);
    EXPECT_EQ(data.options.tableHeadColour, 0x00FF00);
    EXPECT_EQ(data.options.tableRowColour, 0);
    EXPECT_EQ(data.options.startPath, "C:\\daten");
    EXPECT_EQ(data.param.word1715, 7);
    EXPECT_EQ(data.param.speechServer.str(), "C:\\LOGOX\\LgxServ.exe");
    EXPECT_EQ(data.param.version, 300);
    // The program text font is Courier New, size 9.
    const std::uint8_t* font = data.param.Font(kProgramTextFontSlot);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(font + 1), font[0]), "COURIER NEW");
    EXPECT_EQ(font[41], 9);
}

TEST_F(ProgramStartTest, ProgramFontsAreBuiltForEverySlotButTheNewProjectDefault) {
    std::vector<int> built;
    hooks.applyProgramFont = [&](int slot, const std::uint8_t* desc) {
        // The hook must get the address of the slot in the settings record itself, not of a copy.
        EXPECT_EQ(desc, data.param.Font(slot));
        built.push_back(slot);
    };
    TProgParamRec rec{};
    InitProgParam(rec);
    WriteSettings(rec);
    ASSERT_TRUE(Start());
    EXPECT_EQ(built, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9}));

    // Slot 6 only describes the default font of new projects; numbers
    // outside the slots do nothing.
    built.clear();
    // Called directly with the numbers at and beyond both ends, the function must skip them
    // without calling the hook.
    TProgramStartContext c = Context();
    for (int k : {0, 6, 10, -1}) ApplyProgramFont(c, k);
    EXPECT_TRUE(built.empty());
    // A valid number still works on its own, so the silence above is not caused by a lost hook.
    ApplyProgramFont(c, 2);
    EXPECT_EQ(built, std::vector<int>{2});
}

TEST_F(ProgramStartTest, PortDriverStartsWhenTheSettingsAskAndReportsTheOutcome) {
    TProgParamRec rec{};
    InitProgParam(rec);
    rec.startPortDriver = 1;
    rec.directPortAccess = 1;
    WriteSettings(rec);
    int level = 0;
    bool direct = false;
    // The hook has two results besides its return value; all three report success here, which sets
    // PortDriverLoaded.
    hooks.startPortDriver = [&](int l, bool d, bool& driverOk, bool& started) {
        level = l;
        direct = d;
        driverOk = started = true;
        return true;
    };
    ASSERT_TRUE(Start());
    // This test sets no level; 3 is what the start passes on, while the direct flag follows
    // directPortAccess.
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(direct);
    EXPECT_TRUE(data.PortDriverLoaded);
    EXPECT_TRUE(ShownContaining("Der IO-Port-Treiber gestartet, Direkt:"));

    HeadlessBoxes().Clear();
    // Without a hook the driver cannot start. The flag was set by the first start and must go back
    // to false.
    hooks.startPortDriver = nullptr;
    TProgramStartContext c = Context();
    EXPECT_FALSE(StartPortDriver(c, 3, false));
    EXPECT_FALSE(data.PortDriverLoaded);
    EXPECT_TRUE(
        ShownContaining("Der IO-Port-Treiber konnte nicht gestartet werden:C:\\zlportio.sys"));
}

TEST_F(ProgramStartTest, TheProgramDataFilesAreReadAtStart) {
    TAddInRec addin{};
    addin.pfad = "C:\\libs\\rechnen.so";
    dir.Write("Valdoran.ADI", RecordBytes(addin));
    TTreiberRec drv{};
    drv.text1 = "C:\\drv\\karte.so";
    // Stored as set, but the check below expects 0: a driver read from the file is not loaded yet.
    drv.flag = 1;
    dir.Write("Valdoran.DRV", RecordBytes(drv) + RecordBytes(drv));
    dir.Write("Valdoran.APL", std::string("\x05\x06", 2));
    dir.Write("Valdoran.tip", std::string("\x00\x00", 2));
    procfunctyp proc{};
    proc.head.name = "Hilfe";
    dir.Write("Valdoran.PR0", RecordBytes(proc) + RecordBytes(proc));
    // Three statement records give a count of 2, while two procedure records also give 2, so the
    // two lists do not count their records alike.
    anweisung st{};
    dir.Write("Valdoran.AN0", RecordBytes(st) + RecordBytes(st) + RecordBytes(st));

    // The return value is not checked: there is no settings file, so it says nothing about the
    // other files.
    Start();
    EXPECT_EQ(model->addIns.Count(), 1u);
    EXPECT_EQ(model->addIns[1].pfad.str(), "C:\\libs\\rechnen.so");
    ASSERT_EQ(model->treiber.Count(), 2u);
    EXPECT_EQ(model->treiber[2].flag, 0);
    EXPECT_EQ(data.autoplay[0], 5);
    EXPECT_EQ(data.autoplay[1], 6);
    EXPECT_EQ(data.tips, 0);
    EXPECT_EQ(data.lists.procs->count, 2);
    EXPECT_EQ(data.lists.procs->Find(2)->head.name.str(), "Hilfe");
    // No file was written for the functions, and their list stays empty.
    EXPECT_EQ(data.lists.funcs->count, 0);
    EXPECT_EQ(data.lists.anweisungen->count, 2);
}

// ---- the last project ------------------------------------------------------------------

TEST_F(ProgramStartTest, LastProjektNamedByTheLastProjectFile) {
    const std::string base = MakeProjekt("anlagen/demo");
    // The third line is the process number, which becomes the current process once the project is
    // loaded.
    dir.Write("Valdoran.PRX", base + "\r\n1\r\n3\r\n");
    Start();
    // The missing settings file was reported at the start. Clearing the boxes leaves only messages
    // from the loading.
    HeadlessBoxes().Clear();
    EXPECT_TRUE(LoadLast());
    ASSERT_EQ(loads.size(), 1u);
    // The hook gets the base without an extension and the settings file with .PRJ.
    EXPECT_EQ(loads[0], base + "|" + base + ".PRJ");
    EXPECT_EQ(model->prozesse.CurrentNr(), 3);
    EXPECT_EQ(data.currentBase, base);
    EXPECT_EQ(fileNames.Name(pfFolder), Folder() + "anlagen\\");
    EXPECT_EQ(fileNames.Name(pfProtokoll), base + ".PRT");
    EXPECT_EQ(data.startCounter, 1u);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(ProgramStartTest, ARelativeBaseLiesInTheProgramFolder) {
    const std::string base = MakeProjekt("anlagen/demo");
    // The base has no drive, so it is completed with the program folder before it is loaded.
    dir.Write("Valdoran.PRX", "anlagen\\demo\r\n1\r\n1\r\n");
    Start();
    LoadLast();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(data.currentBase, base);
}

TEST_F(ProgramStartTest, WithoutLastProjectFileTheHistoryNamesTheProject) {
    const std::string base = MakeProjekt("zwei");
    TProjektHistoryRec history{};
    // One history entry and no .PRX file: the name can only come from the history.
    history.bases[0] = base;
    history.count = 1;
    dir.Write("Valdoran.hst", RecordBytes(history));
    Start();
    LoadLast();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(data.currentBase, base);
    EXPECT_EQ(HistoryBase(data.history, 1), base);
}

TEST_F(ProgramStartTest, AProjectOnTheCommandLineComesFirst) {
    const std::string last = MakeProjekt("eins");
    const std::string named = MakeProjekt("zwei");
    dir.Write("Valdoran.PRX", last + "\r\n1\r\n1\r\n");
    // Set before the start; it wins although the .PRX file names an existing project.
    data.commandLineProjekt = named;
    Start();
    LoadLast();
    EXPECT_EQ(data.currentBase, named);
}

TEST_F(ProgramStartTest, AMissingCommandLineProjectFallsBackToTheLastProject) {
    const std::string last = MakeProjekt("eins");
    dir.Write("Valdoran.PRX", last + "\r\n1\r\n2\r\n");
    // No .PRJ file exists for this name, so the last project is taken together with its process
    // number 2.
    data.commandLineProjekt = Folder() + "fehlt";
    Start();
    LoadLast();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(data.currentBase, last);
    EXPECT_EQ(model->prozesse.CurrentNr(), 2);
}

// The first start: no settings, nothing named to reopen. Nothing is shown;
// the default project is loaded when it is there and set up when not.
TEST_F(ProgramStartTest, FirstStartShowsNothingAndBeginsWithTheDefaultProject) {
    std::vector<std::string> created;
    hooks.newProjekt = [&](const std::string& base) {
        created.push_back(base);
        return true;
    };
    // Both rounds are first starts: Exit is never called, so no settings file is written, and the
    // hook only notes the new project without creating files.
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists);
        if (exists) MakeProjekt("PROJEKT1");
        created.clear();
        loads.clear();
        HeadlessBoxes().Clear();
        EXPECT_FALSE(Start());
        EXPECT_TRUE(data.ParamChanged()) << "the settings are written at the end";
        EXPECT_TRUE(LoadLast());
        EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
        const std::string base = Folder() + "PROJEKT1";
        EXPECT_EQ(data.currentBase, base);
        // Exactly one of the two hooks is used in each round: creating when the .PRJ file is
        // absent, loading when it is there.
        EXPECT_EQ(created, exists ? std::vector<std::string>{} : std::vector<std::string>{base});
        EXPECT_EQ(loads, exists ? std::vector<std::string>{base + "|" + base + ".PRJ"}
                                : std::vector<std::string>{});
    }
}

TEST_F(ProgramStartTest, AMissingLastProjectAsksAndNoLoadsProjekt1) {
    hooks.loadProjekt = nullptr;  // the default: the project is not there
    // A protocol left over from earlier, to see whether the fallback deletes it.
    dir.Write("PROJEKT1.PRT", "alt");
    dir.Write("Valdoran.PRX", "weg\r\n1\r\n1\r\n");
    Start();
    // No to the question leads to PROJEKT1. Its .PRJ file does not exist either, so the whole call
    // returns false.
    HeadlessBoxes().answers.push_back(false);
    EXPECT_FALSE(LoadLast());
    EXPECT_TRUE(Shown(Folder() +
                      "weg:Die Daten des zuletzt bearbeiteten Projekts konnten nicht geladen "
                      "werden. Projekt laden?"));
    EXPECT_EQ(data.currentBase, Folder() + "PROJEKT1");
    EXPECT_TRUE(Shown(InsertTextArg("Projekt # ist nicht vorhanden", Folder() + "PROJEKT1.PRJ")));
    EXPECT_FALSE(std::filesystem::exists(dir / "PROJEKT1.PRT")) << "the old protocol is deleted";
}

TEST_F(ProgramStartTest, AMissingLastProjectAsksAndYesChoosesAProject) {
    const std::string chosen = MakeProjekt("gewaehlt");
    std::string offered;
    hooks.chooseProjektFile = [&](std::string& base) {
        // The dialog hook gets the folder to begin in through the same argument that returns the
        // choice.
        offered = base;
        base = chosen;
        return true;
    };
    TProjektHistoryRec history{};
    // Here the missing project is named by the history, so the question is asked for this source
    // too.
    history.bases[0] = Folder() + "weg";
    history.count = 1;
    dir.Write("Valdoran.hst", RecordBytes(history));
    Start();
    HeadlessBoxes().answers.push_back(true);
    LoadLast();
    EXPECT_EQ(offered, Folder());
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], chosen + "|" + chosen + ".PRJ");
    // The chosen project is the one the next start reopens, at once.
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "gewaehlt\r\n1\r\n1\r\n");
    // The file is removed so that a second write would show. The program end finds the current
    // project already remembered and leaves it out.
    std::filesystem::remove(dir / "Valdoran.PRX");
    Exit();
    EXPECT_FALSE(std::filesystem::exists(dir / "Valdoran.PRX")) << "not written twice";
}

TEST_F(ProgramStartTest, AnOpenedProjectIsRememberedForTheNextStart) {
    const std::string drei = MakeProjekt("anlagen/drei");
    Start();
    // Writes the file at once, with the path shortened to the program folder, and also sets
    // startBase, which LoadLast then opens in full.
    RememberLastProjekt(data, drei);
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "anlagen\\drei\r\n1\r\n1\r\n");
    EXPECT_EQ(data.startBase, drei);
    LoadLast();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], drei + "|" + drei + ".PRJ");
    RememberLastProjekt(data, "D:\\woanders\\vier");  // outside the program folder: whole
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "D:\\woanders\\vier\r\n1\r\n1\r\n");
}

// ---- the program end -----------------------------------------------------------------------

TEST_F(ProgramStartTest, ExitClosesInOrderAndRemembersAnotherProject) {
    const std::string first = MakeProjekt("eins");
    // The base is written in full although the program itself would store it as "eins". A rewrite
    // of the same project would therefore change the file and be noticed.
    const std::string prx = first + "\r\n1\r\n1\r\n";
    dir.Write("Valdoran.PRX", prx);
    std::vector<std::string> steps;
    hooks.unloadAddins = [&] { steps.push_back("addins"); };
    hooks.closeIOKarten = [&] { steps.push_back("io"); };
    hooks.closeSlaveComPort = [&] { steps.push_back("slave"); };
    hooks.closeSpeicherDateien = [&] { steps.push_back("files"); };
    hooks.askSaveProjekt = [&] { steps.push_back("save"); };
    Start();
    LoadLast();

    Exit();
    // The project is offered for saving last, after everything else has been closed.
    EXPECT_EQ(steps, (std::vector<std::string>{"addins", "io", "slave", "files", "save"}));
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), prx) << "the same project: not rewritten";
    // The history was not marked as changed, so no file appears.
    EXPECT_FALSE(std::filesystem::exists(dir / "Valdoran.hst"));

    // The second end differs from the first in two ways: another project is current, and the
    // history carries a change mark. Each of them leads to one written file.
    data.currentBase = Folder() + "anlagen\\zwei";
    data.history.count = 1;
    data.history.bases[0] = data.currentBase;
    data.files.MarkChanged(pdHistory);
    Exit();
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "anlagen\\zwei\r\n1\r\n1\r\n");
    EXPECT_EQ(ReadAll(dir / "Valdoran.hst").size(), sizeof(TProjektHistoryRec));
    // Writing clears the mark, so a further end would not write the history again.
    EXPECT_FALSE(data.files.Changed(pdHistory));
    EXPECT_FALSE(std::filesystem::exists(dir / "Valdoran.APL"));
    for (const std::string& entry : testing_support::FolderEntries(dir.path()))
        EXPECT_EQ(entry.find(".~"), std::string::npos) << entry;
}

TEST_F(ProgramStartTest, RunTimeErrorAtTheEndIsShownAfterClosing) {
    std::vector<std::string> steps;
    hooks.unloadAddins = [&] { steps.push_back("addins"); };
    hooks.closeIOKarten = [&] { steps.push_back("io"); };
    hooks.closeSlaveComPort = [&] { steps.push_back("slave"); };
    TProgramStartContext c = Context();
    // The slave port is closed first here, unlike at the normal end. The value 3 gets its own box
    // before the error line, where the numbers 217 and 5 are set right in six places and the
    // address is hexadecimal.
    ProgramExitHandler(c, TRunTimeErrorExit{217, 0x1A2B, 5, 3});
    EXPECT_EQ(steps, (std::vector<std::string>{"slave", "addins", "io"}));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Fehlerwert3", "Laufzeitfehler   217 Adresse:1A2B     5"}));
    HeadlessBoxes().Clear();
    // A record with nothing but zeros means no error, and no box appears.
    ProgramExitHandler(c, TRunTimeErrorExit{});
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace valdoran
