// Opening, loading and saving whole projects in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "project/support/file_set_support.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/program_language.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/system_clock.h"
#include "foundation/messages/trace.h"
#include "project/model/change_marks.h"
#include "project/session/project_io.h"
#include "project/support/project_io_support.h"

namespace valdoran {
namespace {

using testing_support::ProgramUnderTest;
using testing_support::ProjectFolderTest;
using testing_support::Win;

// Each test gets its own folder and its own program object, but clock hook, message boxes, load
// counter and language are global. Tests therefore compare counters with a value taken beforehand
// and put back the globals they change.
class ProjektIOTest : public ProjectFolderTest {
  protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        // A fixed clock keeps times taken during a test from depending on when it runs.
        SetNowHook([] { return TDateTimeValue{2025, 3, 14, 9, 30, 0, 0}; });
    }
    void TearDown() override {
        SetNowHook({});
        ProjektLoadTrace = 0;
        ProjectFolderTest::TearDown();
    }

    // The names of the files in the project folder.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        // Subfolders are skipped, so backup folders and folders put in the way of a file do not
        // appear in the set.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        return names;
    }
    void RemoveFiles() const {
        for (const std::string& f : Files()) std::filesystem::remove(dir / f);
    }
    static std::set<std::string> Demo(std::initializer_list<const char*> suffixes) {
        std::set<std::string> names;
        for (const char* s : suffixes) names.insert(std::string("demo") + s);
        return names;
    }

    // A new project "demo", written at once.
    void NewDemo() {
        // A failed ASSERT leaves only this helper, not the calling test. In tests that loop, files
        // left from the round before are opened here instead of being created.
        ASSERT_TRUE(OpenProjektChecked(p->session, true, Base()));
        // Creating a project reports the files it did not find; without the clearing, those
        // messages would mix with the ones a test expects.
        HeadlessBoxes().Clear();
    }

    std::unique_ptr<ProgramUnderTest> p = std::make_unique<ProgramUnderTest>();
};

TEST_F(ProjektIOTest, ANewProjectHasItsDefaultsAndIsWrittenAtOnce) {
    // The folder "neu" does not exist yet, so its creation is reported before the two missing
    // settings files.
    const std::string base = Win(dir.path()) + "\\neu\\demo";
    // The counter runs on through all tests of the program, so only its growth means anything.
    const std::uint32_t loads = ProjektLoadCounter;
    ASSERT_TRUE(OpenProjektChecked(p->session, true, base));

    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Verzeichnis wurde angelegt:" + Win(dir.path()) + "\\neu",
                              "ProjektDatei nicht gefunden:" + base + ".PRJ",
                              "ProjektDatei(alte Version) nicht gefunden:" + base + ".PRO"}));
    EXPECT_EQ(ProjektLoadCounter, loads);  // nothing was loaded
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir / "neu"))
        files.insert(e.path().filename().string());
    EXPECT_EQ(files, Demo({".PRJ", ".asr", ".VER", ".PRZ", ".VSY", ".ANM", ".MCM", ".SCM",
                           ".ACM", ".IO",  ".SPR", ".FIL", ".BE2", ".AN2", ".RAV", ".IV2",
                           ".MSG", ".PR2", ".FN2", ".MHG", ".VS1", ".VS2", ".VOC", ".EXP"}));

    const ProjectModel& m = p->model;
    EXPECT_EQ(p->session.base, base);
    EXPECT_EQ(m.param.projektId, 77);
    EXPECT_EQ(m.param.prozessZahl, 1);
    EXPECT_EQ(m.param.further1978, 300);
    EXPECT_EQ(m.param.projektVersion, 2);  // 1, then the first save
    EXPECT_EQ(m.prozesse[1].name.str(), "Prozess 1");
    EXPECT_EQ(m.prozesse.CurrentNr(), 1);
    EXPECT_EQ(GetAnweisungName(*m.anweisungen, 0), "keine Anweisung");
    EXPECT_EQ(m.bedingungen->count, 1);
    EXPECT_EQ(m.variablen.Count(), 0u);
    for (std::size_t e = 0; e < kProjektChangeFlags; ++e) EXPECT_EQ(m.changeFlags[e], 0) << e;
    // The counters start at zero and the first save counts every section once.
    EXPECT_EQ(m.versionen.projekt, 1);
    EXPECT_EQ(m.versionen.bedingdaten, 1);
    EXPECT_EQ(m.versionen.anweisdaten, 1);
    for (int k = 0; k < kMaxProzesse; ++k) EXPECT_EQ(m.versionen.prozess[k], 1) << k;
    EXPECT_EQ(m.versionen.visibobj, 1);
    EXPECT_EQ(m.listChanged[lkVariablen], kListRefill);

    // What was written loads back (the settings then get what a load derives).
    ProgramUnderTest fresh;
    // A second program object shares no model with the first, so whatever it holds was read from
    // the files.
    ASSERT_TRUE(OpenProjekt(fresh.session, true, base));
    EXPECT_EQ(fresh.model.param.projektId, 77);
    EXPECT_EQ(fresh.model.param.projektVersion, 2);
    EXPECT_TRUE(testing_support::SameBytes(m.versionen, fresh.model.versionen));
    EXPECT_TRUE(testing_support::SameBytes(*m.anweisungen, *fresh.model.anweisungen));
    EXPECT_TRUE(testing_support::SameBytes(*m.bedingungen, *fresh.model.bedingungen));
    EXPECT_EQ(fresh.model.prozesse[1].name.str(), "Prozess 1");
    // Creating the project did not count as a load; opening it again did, once.
    EXPECT_EQ(ProjektLoadCounter, loads + 1);
}

TEST_F(ProjektIOTest, WithoutTheCheckAMissingProjectIsReportedAndTheModelStaysCleared) {
    // Three variables are put in beforehand so that the clearing of the model can be seen.
    p->model.variablen.SetCount(3);
    const std::uint32_t loads = ProjektLoadCounter;
    EXPECT_FALSE(OpenProjektChecked(p->session, false, Base()));
    EXPECT_TRUE(Shown("Projekt  " + Name(".PRJ") + "  ist nicht vorhanden"));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(p->model.variablen.Count(), 0u);
    // The attempt counts although it failed, so the counter alone does not tell that a project is
    // loaded.
    EXPECT_EQ(ProjektLoadCounter, loads + 1);
}

// A project whose settings cannot be read keeps its cleared tables; only
// those without a file are marked, so that a save makes the project whole
// and replaces no file that is there.
TEST_F(ProjektIOTest, AProjectThatCannotBeLoadedMarksTheTablesWithoutFile) {
    NewDemo();
    std::filesystem::remove(Path(".PRJ"));
    // Besides the settings, only the instructions file is missing, so theirs is the one table
    // expected to be marked; the others still have files that a save must not overwrite with
    // cleared tables.
    std::filesystem::remove(Path(".AN2"));
    ProgramUnderTest fresh;
    EXPECT_FALSE(OpenProjekt(fresh.session, true, Base()));
    const TProjektChangeFlags& f = fresh.model.changeFlags;
    EXPECT_EQ(f[cfAnweisungen], kChangedByLoader);
    for (const TProjektPart kept : {cfBedingungen, cfVariablen, cfIOVars, cfUprocs, cfUfuncs,
                                    cfTextVars, cfIOKarten, cfSysVars, cfProzess1})
        EXPECT_EQ(f[kept], 0) << kept;
}

TEST_F(ProjektIOTest, AnUnmarkedSaveWritesOnlyTheCounters) {
    NewDemo();
    RemoveFiles();
    // The marker is gone from the expected files below, which shows that a save also removes
    // "demo.ex".
    WriteFile(".ex", "marker");
    EXPECT_TRUE(SaveProjektFiles(p->session, p->session.base));
    EXPECT_EQ(Files(), Demo({".VER"}));
    // Writing the counters file does not raise the project version; it stays at the 2 of the first
    // save.
    EXPECT_EQ(p->model.param.projektVersion, 2);
}

TEST_F(ProjektIOTest, WithoutAnOpenProjectNothingIsSavedOrAsked) {
    const std::filesystem::path before = std::filesystem::current_path();
    // With an empty base, a file written by mistake would have a relative name. Working inside the
    // test folder makes Files() catch it; the old directory is put back before the checks.
    std::filesystem::current_path(dir.path());
    // Everything is marked, so only the lack of an open project can keep the save and the question
    // away.
    MarkAllPartsModified(p->model.changeFlags);
    AskSaveProjekt(p->session);
    EXPECT_FALSE(SaveProjektFiles(p->session, p->session.base));
    EXPECT_FALSE(SaveProjektAll(p->session, "", true));
    std::filesystem::current_path(before);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(HeadlessBoxes().shown.empty());
}

TEST_F(ProjektIOTest, OneChangedConditionWritesItsFileTheSettingsAndTheCounters) {
    NewDemo();
    // Emptying the folder first makes the later listing show exactly what this save wrote.
    RemoveFiles();
    ProjectModel& m = p->model;
    const TProjektVersionRec before = m.versionen;
    const std::int16_t version = m.param.projektVersion;
    m.bedingungen->count = 2;
    m.bedingungen->items[2].name = "Taster";
    // The save goes by the marks and does not compare data, so every direct change of the model
    // needs its mark set by hand.
    m.changeFlags[cfBedingungen] = kChangedByEditor;

    EXPECT_TRUE(SaveProjektFiles(p->session, p->session.base));

    // A single changed part draws the settings along: they are written and counted too, although
    // their own flag was never set, while untouched sections keep their counters.
    EXPECT_EQ(Files(), Demo({".BE2", ".PRJ", ".asr", ".VER"}));
    EXPECT_EQ(m.versionen.bedingdaten, before.bedingdaten + 1);
    EXPECT_EQ(m.versionen.projekt, before.projekt + 1);
    EXPECT_EQ(m.versionen.anweisdaten, before.anweisdaten);
    EXPECT_EQ(m.param.projektVersion, version + 1);
    EXPECT_EQ(m.changeFlags[cfBedingungen], 0);
    EXPECT_EQ(m.changeFlags[cfProjekt], 0);
}

TEST_F(ProjektIOTest, ChangedStartValuesAloneAreSavedWithoutAQuestion) {
    NewDemo();
    RemoveFiles();
    WriteFile(".ex", "marker");
    p->model.variablen.SetCount(1);
    p->model.variablen[1].name = "Zaehler";
    p->model.changeFlags[cfVarStartwerte] = kChangedByEditor;

    AskSaveProjekt(p->session);

    EXPECT_TRUE(Messages().empty());
    // Start values go by a shorter way than a full save: the counters file is not written either,
    // and the marker file disappears here as well.
    EXPECT_EQ(Files(), Demo({".RAV"}));
    EXPECT_EQ(p->model.changeFlags[cfVarStartwerte], 0);
}

TEST_F(ProjektIOTest, AModifiedProjectIsSavedWhenTheUserSaysSo) {
    struct Case {
        bool answer;
        std::set<std::string> files;
    };
    // Saying no comes first. Nothing is written in that round and the folder is empty, so the
    // second round creates its project anew.
    for (const Case& c : {Case{false, {}}, Case{true, Demo({".BE2", ".PRJ", ".asr", ".VER"})}}) {
        SCOPED_TRACE(c.answer);
        NewDemo();
        RemoveFiles();
        p->model.changeFlags[cfBedingungen] = kChangedByEditor;
        // The question takes its answer from this queue, so it has to be filled before the call.
        HeadlessBoxes().answers = {c.answer};

        AskSaveProjekt(p->session);

        EXPECT_EQ(
            Messages(),
            (std::vector<std::string>{"Projekt  demo  wurde ge\xE4ndert. Ge\xE4nderte Teile: "
                                      "Bedingungen\r"
                                      "Daten speichern?"}));
        EXPECT_EQ(Files(), c.files);
        // Declining keeps the mark, so the change is still known as unsaved.
        EXPECT_EQ(p->model.changeFlags[cfBedingungen], c.answer ? 0 : kChangedByEditor);
    }
}

TEST_F(ProjektIOTest, AFilledProjectLoadsBackByteForByte) {
    NewDemo();
    testing_support::FillProject(p->session);
    // Filling the model sets no reliable marks for every part, so all are set here; parts without
    // one would keep their old files.
    MarkAllPartsModified(p->model.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));
    EXPECT_TRUE(Messages().empty());

    ProgramUnderTest fresh;
    ASSERT_TRUE(OpenProjekt(fresh.session, true, Base()));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_TRUE(testing_support::SameProject(p->session, fresh.session));
    EXPECT_EQ(fresh.model.prozesse.CurrentNr(), 1);
    // Loading an intact project of the current data version must mark nothing, or the user would
    // be asked to save right after opening.
    for (std::size_t e = 0; e < kProjektChangeFlags; ++e)
        EXPECT_EQ(fresh.model.changeFlags[e], 0) << e;
    EXPECT_EQ(fresh.session.folder, Win(dir.path()));
    std::string list;
    EXPECT_FALSE(IsProjektModified(fresh.model, list)) << list;  // the 3D records too
}

TEST_F(ProjektIOTest, TheLoadRunsItsStagesInTheirFixedOrder) {
    NewDemo();
    testing_support::FillProject(p->session);
    // The card gets a driver name so that the load has a driver to ask the hook for.
    p->model.ioKarten[1].treiber = "karte.dll";
    MarkAllPartsModified(p->model.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));
    // Without this file the load has to fetch the slave defaults itself, which adds the second
    // "slave defaults" after "names". The files of the other records are there, so "other
    // defaults" comes from the clearing alone.
    std::filesystem::remove(Path(".SCM"));

    std::vector<std::string> order;
    // The returned function outlives this call, so it holds its own copy of the text, while the
    // list is shared by reference.
    auto note = [&order](const std::string& what) {
        return [&order, what] { order.push_back(what); };
    };
    LoadTreiberHook = [&](int, std::string_view) {
        order.push_back("IO cards");
        return false;
    };
    // Returning false stands for a cancelled question: it is noted, and the stored number stays.
    AskByteValueHook = [&](std::string_view, std::string_view prompt, std::uint8_t&, std::uint8_t,
                           std::uint8_t) {
        order.push_back("ask " + std::string(prompt));
        return false;
    };
    ProgramUnderTest fresh;
    TProjektServices& sv = fresh.session.services;
    // The questions for the number of data sets and processes come only in rescue mode, so it is
    // switched on to get their places in the order too.
    sv.rescueMode = [] { return true; };
    sv.countSpeicherDatensaetze = [&](TSpeicherprozRec&) { order.push_back("storage"); };
    sv.rebuildRoutineTexts = note("routine texts");
    sv.exportParamDefaults = [&](TExportParamBytes&) { order.push_back("export"); };
    sv.setKeywordLanguage = [&](int) { order.push_back("keywords"); };
    sv.applyLanguageNames = [&](int) { order.push_back("names"); };
    sv.comParamDefaults = [&](TComRecord which, TComParamBytes&) {
        order.push_back(which == TComRecord::Slave ? "slave defaults" : "other defaults");
    };
    sv.prepareComRuntime = [&](TComParamBytes&, TComParamBytes&) { order.push_back("com"); };
    sv.buildZustandsListe = note("state list");
    sv.loadProjektAddins = [&](const TProjektParamRec&, std::string_view) {
        order.push_back("add-ins");
    };
    sv.updateElementUse = note("usage");
    sv.unpackProjektResources = [&](std::string_view) { order.push_back("resources"); };
    sv.permitRun = note("run permitted");
    sv.refreshAllViews = note("views");
    // The clearing done here calls some of the same services; the list is emptied afterwards so
    // that it holds only what the open itself causes.
    ClearProjektData(fresh.session);
    order.clear();
    // The flag is global and may still be 1 from an earlier load. The service above only takes a
    // note, so the 1 found afterwards was set by the load.
    RunPermitted = 0;
    const std::uint32_t loads = ProjektLoadCounter;

    ASSERT_TRUE(OpenProjekt(fresh.session, true, Base()));
    EXPECT_EQ(RunPermitted, 1);
    EXPECT_EQ(ProjektLoadCounter, loads + 1);

    // The clear before the load gives the defaults of the records beside the tables.
    const std::vector<std::string> expected = {"export",
                                               "other defaults",
                                               "slave defaults",
                                               "other defaults",  // cleared
                                               "IO cards",
                                               "storage",
                                               "storage",
                                               "ask Datensatzzahl",
                                               "ask Datensatzzahl",
                                               "routine texts",
                                               "export",
                                               "ask Prozesszahl",
                                               "keywords",
                                               "names",
                                               "slave defaults",
                                               "com",
                                               "state list",
                                               "add-ins",
                                               "usage",
                                               "resources",
                                               "run permitted",
                                               "views"};
    // The whole list is compared, so a stage added, dropped or moved shows up here. "export"
    // stands in it twice on purpose, once for the clearing and once after the routine texts.
    EXPECT_EQ(order, expected);
}

TEST_F(ProjektIOTest, ALoadedProjectsSettingsGetWhatTheLoadDerives) {
    struct Case {
        std::uint8_t online, projektSprache, programLanguage, direction;
    };
    const std::uint8_t language = ProgramLanguage;
    // The direction depends on both languages: project 1 with program 0 gives 2, project 0 with
    // program 1 gives 1. It is 0 for project language 2, for equal languages and when online
    // translation is off.
    for (const Case& c : {Case{1, 1, 0, 2}, Case{1, 0, 1, 1}, Case{1, 2, 1, 0}, Case{0, 1, 0, 0},
                          Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.projektSprache) << "/" << int(c.programLanguage));
        NewDemo();
        TProjektParamRec& param = p->model.param;
        param.onlineUebersetzung = c.online;
        param.projektSprache = c.projektSprache;
        // The stored 2 differs from most expected results, so a load that merely kept the value
        // would fail.
        param.uebersetzungsRichtung = 2;
        param.menueVisualisierung = 1;
        param.basistaktMs = TReal6::From(20.5L);
        // Version 9 is one behind the current 10, which sets off the conversion checked at the end
        // of the round.
        param.datenVersion = 9;
        param.realFestkomma = 1;
        param.gueltigeStellen = 12;
        param.festNachkommastellen = 4;
        p->model.changeFlags[cfProjekt] = kChangedByEditor;
        ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));
        // The help file is written after the save and under its plain name, which is found only
        // with program language 0.
        WriteFile(".HLP", "help");
        HeadlessBoxes().Clear();

        // The language is changed just for the load and put back at once, so the saving in the
        // next round runs under the original one.
        ProgramLanguage = c.programLanguage;
        ProgramUnderTest fresh;
        ASSERT_TRUE(OpenProjekt(fresh.session, true, Base()));
        ProgramLanguage = language;

        const TProjektParamRec& loaded = fresh.model.param;
        EXPECT_EQ(loaded.uebersetzungsRichtung, c.direction);
        EXPECT_EQ(loaded.menueVisualisierung, 0);
        // 20.5 milliseconds become 20500 microseconds; the half shows that the fraction is not cut
        // off before the conversion.
        EXPECT_EQ(loaded.basistaktUs, 20500);
        EXPECT_EQ(loaded.geladen, 1);
        EXPECT_EQ(loaded.hilfedateiVorhanden, c.programLanguage == 0 ? 1 : 0);  // "-eng" else
        EXPECT_TRUE(DefaultNumberFormat.fixedPoint);
        EXPECT_EQ(DefaultNumberFormat.width, 12);
        EXPECT_EQ(DefaultNumberFormat.decimals, 4);
        // A project without 3D view settings gets their defaults.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&loaded);
        // The number is put together from two bytes, low byte first: 30 is stored as 30 and 0.
        EXPECT_EQ(bytes[2281] | bytes[2282] << 8, 30);
        EXPECT_EQ(bytes[2283], 10);
        TReal6 r;
        // The real number lies at an odd offset inside the record, so it is copied out rather than
        // read through a cast pointer.
        std::memcpy(&r, bytes + 2285, sizeof r);
        EXPECT_EQ(r.ToExtended(), 1.0L);
        std::memcpy(&r, bytes + 2309, sizeof r);
        EXPECT_EQ(r.ToExtended(), 5.0L);
        // The older data version is converted and the conversion marked.
        EXPECT_EQ(loaded.datenVersion, 10);
        EXPECT_TRUE(Shown("Die Visialisierung wird konvertiert"));
        // The conversion leaves different marks: the settings count as changed by the user, the
        // visualisation as changed by the loader.
        EXPECT_EQ(fresh.model.changeFlags[cfProjekt], kChangedByEditor);
        EXPECT_EQ(fresh.model.changeFlags[cfVisu], kChangedByLoader);
    }
    // The load set the global number format to fixed point with 12 places; later tests need the
    // default back.
    DefaultNumberFormat = TNumberFormat{};
}

TEST_F(ProjektIOTest, TheRescueModeAsksHowManyProcessesAndDataSetsToLoad) {
    NewDemo();
    testing_support::FillProject(p->session);  // 3 processes, 2 data sets per group
    MarkAllPartsModified(p->model.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));

    struct Asked {
        std::string caption, prompt;
        int value, lowest, highest;
    };
    std::vector<Asked> asked;
    // The answers go to the visualisation, the operating panels and the processes, in this order.
    // There are just three, so a fourth question would find the queue empty.
    std::deque<int> answers = {1, -1, 2};  // -1: cancelled
    AskByteValueHook = [&](std::string_view caption, std::string_view prompt, std::uint8_t& value,
                           std::uint8_t lowest, std::uint8_t highest) {
        // The value is noted before it is overwritten, so the record shows what the load
        // suggested.
        asked.push_back({std::string(caption), std::string(prompt), value, lowest, highest});
        const int a = answers.front();
        answers.pop_front();
        if (a < 0) return false;
        value = static_cast<std::uint8_t>(a);
        return true;
    };
    ProgramUnderTest fresh;
    fresh.session.services.rescueMode = [] { return true; };
    ASSERT_TRUE(OpenProjekt(fresh.session, true, Base()));

    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].caption, "Projekt retten:Visualisierungen laden,Datensatzzahl w\xE4hlen");
    EXPECT_EQ(asked[0].prompt, "Datensatzzahl");
    EXPECT_EQ(asked[1].caption, "Projekt retten:Bedienfelder laden,Datensatzzahl w\xE4hlen");
    EXPECT_EQ(asked[2].caption, "Projekt retten:Prozesse laden,Prozesszahl w\xE4hlen");
    EXPECT_EQ(asked[2].prompt, "Prozesszahl");
    // The stored number is both the suggestion and the upper limit: with 3 processes in the file,
    // 1 to 3 can be chosen.
    EXPECT_EQ(asked[2].value, 3);
    EXPECT_EQ(asked[2].lowest, 1);
    EXPECT_EQ(asked[2].highest, 3);

    const ProjectModel& m = fresh.model;
    EXPECT_EQ(m.param.visuDatensaetze, 1);
    // This question was cancelled, so all 2 stored data sets are loaded, whereas the answers 1 and
    // 2 cut the other two counts.
    EXPECT_EQ(m.param.bedienfeldDatensaetze, 2);
    EXPECT_EQ(m.param.prozessZahl, 2);
    EXPECT_EQ(m.prozesse[2].name.str(), "Mischer");
    // The model now holds less than the files, so the settings and the processes must count as
    // changed.
    EXPECT_NE(m.changeFlags[cfProjekt], 0);
    EXPECT_NE(m.changeFlags[cfProzess1], 0);
}

TEST_F(ProjektIOTest, AProjectIdentifierOutOfRangeIsRenewedWhenLoaded) {
    struct Case {
        std::int32_t stored, loaded;
    };
    // Valid identifiers run from 1 to 255: both limits are kept, while 0 and 300 lie outside and
    // are replaced.
    for (const Case& c : {Case{0, 77}, Case{300, 77}, Case{255, 255}, Case{1, 1}}) {
        SCOPED_TRACE(c.stored);
        NewDemo();
        p->model.param.projektId = c.stored;
        p->model.changeFlags[cfProjekt] = kChangedByEditor;
        ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));
        ProgramUnderTest fresh;
        // The service is set on the loading program, so the 77 is drawn during the load; the save
        // before wrote the odd value as it was.
        fresh.session.services.randomProjektId = [] { return 77; };
        ASSERT_TRUE(OpenProjekt(fresh.session, true, Base()));
        EXPECT_EQ(fresh.model.param.projektId, c.loaded);
    }
}

TEST_F(ProjektIOTest, AProjectIsReloadedFromItsBackupFolder) {
    NewDemo();
    testing_support::FillProject(p->session);
    MarkAllPartsModified(p->model.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));
    // The backup: the same project with another condition name.
    dir.MakeFolder("bak2");
    // The copies keep the name "demo", since a backup holds the project under the same base name
    // in a folder of its own.
    for (const std::string& f : Files()) std::filesystem::copy_file(dir / f, dir / ("bak2/" + f));
    {
        ProgramUnderTest other;
        ASSERT_TRUE(OpenProjekt(other.session, true, Win(dir.path()) + "\\bak2\\demo"));
        other.model.bedingungen->items[2].name = "Sicherung";
        other.model.changeFlags[cfBedingungen] = kChangedByEditor;
        ASSERT_TRUE(SaveProjektFiles(other.session, other.session.base));
    }
    // This mark must survive the restoring: the project's own files still differ from what is now
    // in memory.
    p->model.changeFlags[cfAnweisungen] = kChangedByEditor;
    // The list flags are reset so that the refill found later can only come from the restoring.
    p->model.listChanged = TListChangedFlags{};

    // There is no folder "bak5"; the failed attempt must leave the model untouched, as the old
    // condition name shows.
    EXPECT_FALSE(RestoreProjektBackup(p->session, 5));
    EXPECT_EQ(p->model.bedingungen->items[2].name.str(), "Taster");

    EXPECT_TRUE(RestoreProjektBackup(p->session, 2));
    EXPECT_EQ(p->model.bedingungen->items[2].name.str(), "Sicherung");
    // The data come from the backup folder, but base and file names must point to the project
    // again, or the next save would write into the backup.
    EXPECT_EQ(p->session.base, Base());
    EXPECT_EQ(p->session.FileName(pfProjekt), Name(".PRJ"));
    EXPECT_EQ(p->model.changeFlags[cfAnweisungen], kChangedByEditor);
    EXPECT_EQ(p->model.listChanged[lkBedingungen], kListRefill);
}

TEST_F(ProjektIOTest, SavingUnderANewNameCopiesTheProjectWithFreshVersions) {
    NewDemo();
    testing_support::FillProject(p->session);
    MarkAllPartsModified(p->model.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p->session, p->session.base));
    // The bytes are kept to show that saving under the new name does not touch the original
    // settings file.
    const std::string original = FileBytes(".PRJ");
    p->session.services.randomProjektId = [] { return 12; };

    const std::string copy = Win(dir.path()) + "\\kopie";
    ASSERT_TRUE(SaveProjektAs(p->session, copy));

    EXPECT_EQ(FileBytes(".PRJ"), original);
    EXPECT_EQ(p->session.base, copy);
    EXPECT_EQ(p->model.param.projektId, 12);
    // The copy starts over like a new project: version 2 after its first save, and 1 in the
    // counters.
    EXPECT_EQ(p->model.param.projektVersion, 2);
    EXPECT_EQ(p->model.versionen.projekt, 1);
    // These two files are not among those of an empty new project, so their presence shows that
    // the copy covers the filled parts as well.
    EXPECT_TRUE(std::filesystem::exists(dir / "kopie.OGL"));
    EXPECT_TRUE(std::filesystem::exists(dir / "kopie.OGT"));
    ProgramUnderTest fresh;
    ASSERT_TRUE(OpenProjekt(fresh.session, true, copy));
    EXPECT_TRUE(testing_support::SameProject(p->session, fresh.session));
}

// Names longer than their 120 characters would all be cut to one file:
// such a base is refused wherever it would become the project's, and
// nothing is written or changed.
TEST_F(ProjektIOTest, ABaseTooLongForTheFileNamesIsRefusedAndChangesNothing) {
    NewDemo();
    const std::string before = p->session.base;
    const std::string prefix = Win(dir.path()) + "\\";
    // The limit of 120 includes the suffix: 116 characters and ".PRJ" make exactly 120, and one
    // more letter makes 121. The folder's own path must be shorter than 116, or the subtraction
    // would wrap around.
    const std::string fits = prefix + std::string(116 - prefix.size(), 'a');
    const std::string tooLong = fits + "b";
    EXPECT_TRUE(ProjektBaseFits(fits));
    EXPECT_FALSE(ProjektBaseFits(tooLong));
    const std::set<std::string> files = Files();

    EXPECT_FALSE(SaveProjektAs(p->session, tooLong));
    EXPECT_TRUE(Shown(ProjektBaseTooLongText(tooLong)));
    EXPECT_EQ(p->session.base, before);
    // Opening is refused before the session takes over the name, so the project already open stays
    // the current one.
    EXPECT_FALSE(OpenProjekt(p->session, false, tooLong));
    EXPECT_EQ(p->session.base, before);
    EXPECT_FALSE(SaveProjektFiles(p->session, tooLong));
    EXPECT_EQ(Files(), files);

    ASSERT_TRUE(SaveProjektAs(p->session, fits));  // the longest that fits is whole
    // The name is looked up on disk in full, because a cut name would also have given a successful
    // save.
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(116 - prefix.size(), 'a') + ".PRJ")));
}

TEST_F(ProjektIOTest, AFileThatCannotBeWrittenKeepsItsMarkAndIsReported) {
    NewDemo();
    ProjectModel& m = p->model;
    const std::string good = FileBytes(".BE2");
    std::filesystem::remove(Path(".BE2"));
    // A folder with the file's name makes opening the file for writing fail, whatever rights the
    // test runs with.
    dir.MakeFolder("demo.BE2");  // in the way of the condition file
    const TProjektVersionRec before = m.versionen;
    m.changeFlags[cfBedingungen] = kChangedByEditor;
    // A second marked part shows that one failure does not stop the rest: the instructions are
    // written, counted and unmarked, although the save as a whole returns false.
    m.changeFlags[cfAnweisungen] = kChangedByEditor;

    EXPECT_FALSE(SaveProjektFiles(p->session, p->session.base));

    EXPECT_TRUE(Shown("Datei nicht schreibbar " + Name(".BE2")));
    EXPECT_EQ(m.changeFlags[cfBedingungen], kChangedByEditor);
    EXPECT_EQ(m.changeFlags[cfAnweisungen], 0);
    // The counter goes up only with a written file, so it never announces a state that is not on
    // disk.
    EXPECT_EQ(m.versionen.bedingdaten, before.bedingdaten);
    EXPECT_EQ(m.versionen.anweisdaten, before.anweisdaten + 1);

    // Once the way is free, the next save writes it.
    std::filesystem::remove(Path(".BE2"));
    EXPECT_TRUE(SaveProjektFiles(p->session, p->session.base));
    // Only the mark was set and no condition changed, so the new file must equal the one saved at
    // the start.
    EXPECT_EQ(FileBytes(".BE2"), good);
    EXPECT_EQ(m.changeFlags[cfBedingungen], 0);
}

TEST_F(ProjektIOTest, AProcessFileThatCannotBeWrittenKeepsTheProcessMarksAndVersions) {
    NewDemo();
    ProjectModel& m = p->model;
    std::filesystem::remove(Path(".PRZ"));
    dir.MakeFolder("demo.PRZ");
    const std::int16_t version = m.prozesse[1].version;
    // The counters are indexed from 0 and the processes from 1, so prozess[0] belongs to process
    // 1.
    const std::int32_t counter = m.versionen.prozess[0];
    m.changeFlags.Prozess(1) = kChangedByEditor;

    EXPECT_FALSE(SaveProjektFiles(p->session, p->session.base));

    EXPECT_TRUE(Shown("Datei nicht schreibbar " + Name(".PRZ")));
    EXPECT_EQ(m.changeFlags.Prozess(1), kChangedByEditor);
    // The process carries its own version besides the counter; both must stay, since the file with
    // the new state was not written.
    EXPECT_EQ(m.prozesse[1].version, version);
    EXPECT_EQ(m.versionen.prozess[0], counter);
}

TEST_F(ProjektIOTest, AnOlderSettingsFileIsReadAndGoesAfterTheNextSave) {
    NewDemo();
    // Under the old suffix the settings are found only on the second try, after the missing .PRJ
    // file has been reported.
    std::filesystem::rename(Path(".PRJ"), Path(".PRO"));
    ProgramUnderTest fresh;
    ASSERT_TRUE(OpenProjektChecked(fresh.session, true, Base()));
    // The missing settings file is reported; the empty variables file of a
    // project without variables is not.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"ProjektDatei nicht gefunden:" + Name(".PRJ")}));
    EXPECT_EQ(fresh.model.param.projektId, 77);

    fresh.model.changeFlags[cfProjekt] = kChangedByEditor;
    // The save writes the settings under the new suffix and removes the old file, so that two
    // differing settings files cannot stay side by side.
    ASSERT_TRUE(SaveProjektFiles(fresh.session, fresh.session.base));
    EXPECT_TRUE(Files().count("demo.PRJ"));
    EXPECT_FALSE(Files().count("demo.PRO"));
}

TEST_F(ProjektIOTest, TheLoadTraceMarksTheStagesOfTheLoad) {
    NewDemo();
    ProjektLoadTrace = 1;
    // With this mode the trace texts arrive among the shown messages, where the test can read
    // them.
    TraceMode = 0;
    ProgramUnderTest fresh;
    ASSERT_TRUE(OpenProjekt(fresh.session, true, Base()));
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    // Only the first and the last stage are checked, so the load must have run through to its end,
    // while stages between them may change.
    EXPECT_EQ(shown.front(), "projektdaten 1");
    EXPECT_EQ(shown.back(), "projektdaten 15");
}

}  // namespace
}  // namespace valdoran
