// A project with compiled statements, conditions and routines, saved and
// loaded into a fresh program: every table comes back byte for byte.

#include <gtest/gtest.h>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/language/keywords.h"
#include "engine/program/project_engine_services.h"
#include "engine/tables/sys_routines.h"
#include "foundation/messages/messages.h"
#include "foundation/time/system_clock.h"
#include "foundation/support/temp_folder.h"
#include "project/session/project_io.h"
#include "project/support/project_io_support.h"

namespace valdoran {
namespace {

using testing_support::ProgramUnderTest;

// Fixture for the round trips: p is the program whose project is built and saved, and each test
// loads the result into a second ProgramUnderTest, so nothing can be carried over in memory.
class ProjektRoundTripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessBoxes().Clear();
        // The clock stands still at 8:00 on 1 June 2025, so whatever reads it during save and load
        // gets the same time on each run.
        SetNowHook([] { return TDateTimeValue{2025, 6, 1, 8, 0, 0, 0}; });
        // The keyword language belongs to the whole process, not to a program object, so it is
        // kept here and put back in TearDown for the tests that follow.
        keywordLanguage = KeywordLanguage();
    }
    void TearDown() override {
        SetKeywordLanguage(keywordLanguage);  // a loaded project sets its own
        SetNowHook({});
        HeadlessBoxes().Clear();
    }

    // Compiles into the given code record. Routine 0 means a plain statement; another number
    // compiles the text as the body of that procedure or function. The compile project is built
    // from the model on each call, so variables must be named before the call.
    void Compile(const std::string& source, TCodeRec& code, int routine = 0,
                 bool isFunction = false) {
        const ModelCompileProject project(p.model);
        TCompileContext ctx(project, CompilerTables());
        const bool ok = routine ? CompileProcFuncBody(ctx, isFunction, routine, source, code).ok
                                : CompileAnweisung(ctx, source, code).ok;
        EXPECT_TRUE(ok) << source << ": " << ctx.ErrorText();
    }
    void CompileCondition(const std::string& source, TCodeRec& code) {
        const ModelCompileProject project(p.model);
        TCompileContext ctx(project, CompilerTables());
        EXPECT_TRUE(CompileBedingung(ctx, source, code)) << source << ": " << ctx.ErrorText();
    }

    testing_support::TempFolder dir;
    ProgramUnderTest p;
    int keywordLanguage = 0;
};

TEST_F(ProjektRoundTripTest, CompiledCodeAndEveryTableSurviveSaveAndLoad) {
    const std::string base = testing_support::Win(dir.path()) + "\\anlage";
    ASSERT_TRUE(OpenProjektChecked(p.session, true, base));
    testing_support::FillProject(p.session);
    ProjectModel& m = p.model;
    // The sources below assign to Summe, so variable 2 needs this name before the first of them is
    // compiled.
    m.variablen[2].name = "Summe";

    anweisung& start = m.anweisungen->items[1];
    SetRoutineText(start.text, "Zaehler = 2 + 3 * 4; Summe = Zaehler;");
    Compile(RoutineText(start.text), start.code);
    bedingung& taster = m.bedingungen->items[2];
    taster.text = "Zaehler > 3;";
    CompileCondition(taster.text.str(), taster.code);
    // Routine 1 is looked up here and compiled as number 1 below; the two numbers have to agree.
    procfunctyp& fuellen = *m.uprocs->Find(1);
    SetRoutineText(fuellen.text, "Summe = Summe + 1;");
    Compile(RoutineText(fuellen.text), fuellen.code, 1);
    // Empty code would also compare equal after the load and prove nothing, so it is ruled out
    // first.
    ASSERT_FALSE(start.code.Empty());
    ASSERT_FALSE(taster.code.Empty());

    // The model was changed directly, without an editor that marks its changes, so each part is
    // marked here before the save.
    MarkAllPartsModified(m.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p.session, p.session.base));

    ProgramUnderTest fresh;
    ASSERT_TRUE(OpenProjekt(fresh.session, true, base));
    EXPECT_TRUE(testing_support::SameProject(p.session, fresh.session));
    // Fixed values besides the comparison: two projects that were wrong in the same way would
    // still pass SameProject.
    EXPECT_EQ(fresh.model.param.prozessZahl, 3);
    EXPECT_EQ(RoutineText(fresh.model.anweisungen->items[1].text),
              "Zaehler = 2 + 3 * 4; Summe = Zaehler;");
}

// What a new project compiles in the keywords the program started with
// still compiles once the project is saved and opened again, also in a
// program that has been working in other keywords.
TEST_F(ProjektRoundTripTest, ANewProjectsStatementsCompileAgainWhenItIsReopened) {
    const std::string base = testing_support::Win(dir.path()) + "\\neu";
    const std::string source = "for Schleife = 1 to 3 do Summe = Summe + 1;";
    // Gives "ok" or the compiler's error text, so a failed comparison shows the reason at once.
    const auto compiles = [&source](const ProjectModel& m) {
        const ModelCompileProject project(m);
        TCompileContext ctx(project, CompilerTables());
        TCodeRec code{};
        const bool ok = CompileAnweisung(ctx, source, code).ok;
        return ok ? std::string("ok") : ctx.ErrorText();
    };
    SysRoutines routines;
    InstallEngineProjektServices(p.session, routines);
    SetKeywordLanguage(klGerman);  // the project worked on before
    ASSERT_TRUE(OpenProjekt(p.session, false, base));
    ProjectModel& m = p.model;
    m.variablen.SetCount(2);
    m.variablen[1].name = "Schleife";
    m.variablen[2].name = "Summe";
    ASSERT_EQ(compiles(m), "ok");
    MarkAllPartsModified(m.changeFlags);
    ASSERT_TRUE(SaveProjektFiles(p.session, p.session.base));

    ProgramUnderTest fresh;
    InstallEngineProjektServices(fresh.session, routines);
    // Set to German again because the first open changed the language for the whole process; the
    // source with its for, to and do must compile from this start too.
    SetKeywordLanguage(klGerman);
    ASSERT_TRUE(OpenProjekt(fresh.session, true, base));
    EXPECT_EQ(compiles(fresh.model), "ok");
}

TEST_F(ProjektRoundTripTest, LoadingAProjectLoadsItsAddInList) {
    const std::string base = testing_support::Win(dir.path()) + "\\anlage";
    ASSERT_TRUE(OpenProjektChecked(p.session, true, base));
    p.model.param.addInZahl = 1;
    // The add-in list counts from 0, unlike the variable and statement tables, whose first entry
    // is 1.
    p.model.param.addIns[0] = "fehlt.so";
    p.model.changeFlags[cfProjekt] = kChangedByEditor;
    ASSERT_TRUE(SaveProjektFiles(p.session, p.session.base));
    // Cleared after the save, so the message looked for below can only come from the second
    // program.
    HeadlessBoxes().Clear();

    SysRoutines routines;
    ProgramUnderTest fresh;
    // The services must be installed before the open, since the add-in list is worked through
    // while the project loads.
    InstallEngineProjektServices(fresh.session, routines);
    ASSERT_TRUE(OpenProjekt(fresh.session, true, base));
    bool reported = false;
    // A library that cannot be loaded is reported in a box, yet the open above still succeeds. The
    // whole list is searched because other boxes may be shown as well.
    for (const TShownBox& box : HeadlessBoxes().shown)
        reported = reported || box.text == "fehlerhafte DDL: fehlt.so";
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace valdoran
