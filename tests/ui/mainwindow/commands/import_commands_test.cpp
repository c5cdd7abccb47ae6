// "Variable.." and "IO-Variable.." in the program that main() starts: the
// other project is picked in the file choice, its variables in use come
// over unless their names are taken here, in every size of project.
#include <gtest/gtest.h>

#include <memory>

#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/support/temp_folder.h"
#include "foundation/text/cp1252.h"
#include "project/files/project_files.h"
#include "project/records/record_defaults.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "editing/elements/element_commands.h"
#include "project/code/routine_records.h"
#include "project/files/process_file.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// Each case writes the tables of another project into a temporary folder, queues the answers to
// the file choice and the message boxes, runs a command of the main window by its number and
// compares the model with what should have come over. 546 imports variables, 547 IO variables and
// 545 a process with what it uses. The answers must be queued before the command runs, because the
// command asks for them while it works.
class ImportCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        InstallFileDialogs(&files);
        // The project files the user picks exist (the open dialog takes
        // no missing file); their tables are written by the cases.
        other.Write("anders.PRJ", "");
        other.Write("leer.PRJ", "");
    }
    void TearDown() override {
        // The installed pointer leads to a member of this fixture, so it is taken back before that
        // member is destroyed.
        InstallFileDialogs(nullptr);
        ConnectedProgramTest::TearDown();
    }
    // The other project's variables; used ones are read once there.
    void OtherVariables(std::initializer_list<std::pair<const char*, bool>> vars) {
        auto table = std::make_unique<FixedTable<AVAR, kMaxVariablen>>();
        for (const auto& [name, used] : vars) {
            AVAR v;
            v.name = name;
            // The read count is what marks a variable as in use; one with 0 is left out by the
            // import.
            v.readCount = used ? 1 : 0;
            table->Append(v);
        }
        ASSERT_TRUE(WriteTableFile(other.path() + "/anders.RAV", *table));
    }
    void OwnIOVariable(const char* name) {
        IOVAR io;
        InitIOVariableRec(io);
        io.name = name;
        core->Model().iovars.Append(io);
    }
    // Names stand in table order with a space after each, so expected texts end in a space and an
    // empty table gives an empty text.
    std::string Names() const {
        std::string out;
        for (const AVAR& v : core->Model().variablen.Used()) out += v.name.str() + " ";
        return out;
    }

    testing_support::TempFolder other;
    testing_support::ScriptedFileDialogs files;
};

TEST_F(ImportCommandsTest, UsedVariablesWithFreeNamesComeOverInEveryProject) {
    // Names are compared without regard to case: "KESSEL" here blocks "Kessel" there and keeps its
    // own spelling, so only "neu" is counted. With both names taken the count is 0.
    struct Case {
        std::vector<const char*> own;  // variables here before
        std::string after;
        std::string result;
    } cases[] = {
        {{}, "Kessel neu ", "2 Variable importiert"},
        {{"KESSEL"}, "KESSEL neu ", "1 Variable importiert"},
        {{"neu", "kessel"}, "neu kessel ", "0 Variable importiert"},
    };
    // Of these four at most two can come over: "frei" is not in use, and "ventil" meets the IO
    // variable of that name.
    OtherVariables({{"Kessel", true}, {"neu", true}, {"frei", false}, {"ventil", true}});
    for (const Case& c : cases) {
        // The model outlives a round, so both tables are emptied; otherwise the names imported in
        // the first round would be taken in the next.
        core->Model().variablen.SetCount(0);
        core->Model().iovars.SetCount(0);
        for (const char* name : c.own) testing_support::AddVariable(core->Model(), name);
        OwnIOVariable("ventil");
        // Old boxes are dropped so that a message from an earlier round cannot satisfy the checks
        // below.
        HeadlessBoxes().Clear();
        files.answers = {other.path() + "/anders.PRJ"};
        HeadlessBoxes().answers = {false};  // not one by one
        ExecMainWindowCommand(*MainWindow(), 546);
        EXPECT_EQ(Names(), c.after) << c.own.size();
        EXPECT_TRUE(BoxShown(c.result)) << c.own.size() << ": " << LastBox();
        EXPECT_TRUE(BoxShown("Name  ventil  bereits vorhanden. Import nicht möglich"_cp))
            << "an IO variable's name is refused with a message";
    }
    ASSERT_FALSE(files.asked.empty());
    EXPECT_EQ(files.asked[0].caption, "Variable Importieren aus");
}

TEST_F(ImportCommandsTest, OneByOneCancelledOrMissing) {
    OtherVariables({{"a", true}, {"b", true}});
    files.answers = {other.path() + "/anders.PRJ"};
    HeadlessBoxes().answers = {true, false, true};  // one by one: not a, b
    ExecMainWindowCommand(*MainWindow(), 546);
    EXPECT_EQ(Names(), "b ");
    EXPECT_TRUE(BoxShown("Variable  a  importieren?")) << LastBox();

    // The first import used up the only file answer, so this choice ends without a file. The boxes
    // are cleared first, so an empty list shows that cancelling brings no message.
    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*MainWindow(), 546);  // the file choice cancelled
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << LastBox();

    // The project file exists since SetUp, but no IO variable table lies beside it, so the choice
    // succeeds and the reading fails.
    files.answers = {other.path() + "/leer.PRJ"};
    ExecMainWindowCommand(*MainWindow(), 547);
    // Searching backwards from position 0 can match only at the start, which leaves the rest of
    // the message open.
    EXPECT_EQ(LastBox().rfind("Datei nicht gefunden ", 0), 0u) << LastBox();
    EXPECT_EQ(core->Model().iovars.Count(), 0u);
}

TEST_F(ImportCommandsTest, IOVariablesComeOverFromTheirOwnFile) {
    auto table = std::make_unique<FixedTable<IOVAR, kMaxIOVars>>();
    for (const char* name : {"pumpe", "PUMPE2"}) {
        IOVAR io;
        InitIOVariableRec(io);
        io.name = name;
        io.writeCount = 1;
        table->Append(io);
    }
    ASSERT_TRUE(WriteTableFile(other.path() + "/anders.IV2", *table));
    // This differs from "PUMPE2" only in case, so one of the two offered variables is refused.
    OwnIOVariable("Pumpe2");
    files.answers = {other.path() + "/anders.PRJ"};
    HeadlessBoxes().answers = {false};
    ExecMainWindowCommand(*MainWindow(), 547);
    // One own and one imported variable make 2. The table counts from 1, so the imported one is at
    // 2.
    ASSERT_EQ(core->Model().iovars.Count(), 2u);
    EXPECT_EQ(core->Model().iovars[2].name.str(), "pumpe");
    EXPECT_EQ(core->Model().iovars[2].writeCount, 0) << "its use is counted here";
    EXPECT_TRUE(BoxShown("1 IO-Variable importiert")) << LastBox();
    EXPECT_EQ(files.asked.back().caption, "IO-Variable Importieren aus");
}

// The other project: statements "Start" and "Stop", condition 2, and
// process 1 "Pumpen" whose step runs both and waits for the condition.
void WriteOtherProjekt(const std::string& base) {
    auto other = std::make_unique<ProjectModel>();
    TAnweisungTable& st = *other->anweisungen;
    // Statements are numbered from 1, and the process below refers to them by these numbers.
    st.count = 2;
    for (int n : {1, 2}) {
        InitAnweisungRec(st.items[n]);
        st.items[n].name = n == 1 ? "Start" : "Stop";
        SetRoutineText(st.items[n].text, n == 1 ? "x = 1;" : "x = 0;");
    }
    TBedingungTable& bt = *other->bedingungen;
    // Only condition 2 is filled in; the first stays as the new model has it.
    bt.count = 2;
    InitBedingungRec(bt.items[2]);
    bt.items[2].name = "Voll";
    bt.items[2].text = "x > 1;";
    Prozess& p = other->prozesse[1];
    p.name = "Pumpen";
    p.nummer = 1;
    p.stepCount = 1;
    p.cycleTime = TReal6::From(100);
    p.Schritt(1).actionCount = 2;
    // Actions count from 0, while steps and statement numbers count from 1.
    p.Schritt(1).actions[0].statementNr = 1;
    p.Schritt(1).actions[1].statementNr = 2;
    p.Logikblock(1).gates[0].inputCount = 1;
    p.Logikblock(1).gates[0].inputs[0].source = 2;
    // The process holds only numbers, so the statement and condition files must lie under the same
    // base name for the import to find what they mean.
    ASSERT_TRUE(WriteAnweisungFile(base + ".AN2", st));
    ASSERT_TRUE(WriteBedingungFile(base + ".BE2", bt));
    ASSERT_TRUE(WriteProzesse(base + ".PRZ", 1, other->prozesse));
}

TEST_F(ImportCommandsTest, AProcessComesOverWithTheStatementsAndConditionsItUses) {
    WriteOtherProjekt(other.path() + "/anders");
    ProjectModel& m = core->Model();
    // These starting counts make the expected numbers below come out: the statements take the free
    // places 1 and 2, and the condition takes place 2 behind the one already here.
    ASSERT_EQ(m.anweisungen->count, 0);
    ASSERT_EQ(m.bedingungen->count, 1);
    const int before = m.param.prozessZahl;
    // The second round imports the same process again: the process is added once more, but its
    // statements and condition are found here and reused.
    for (int round = 1; round <= 2; ++round) {
        // A new script in each round keeps the count of shown dialogs at three.
        testing_support::TScriptedDialogs dialogs;
        dialogs.ThenPress(kIdOk);  // process 1 "Pumpen"
        dialogs.ThenPress(kIdOk);  // behind the last process
        dialogs.ThenPress(kIdOk);  // its settings
        files.answers = {other.path() + "/anders.PRJ"};
        HeadlessBoxes().Clear();
        ExecMainWindowCommand(*MainWindow(), 545);
        ASSERT_EQ(m.param.prozessZahl, before + round) << round;
        const Prozess& p = m.prozesse[before + round];
        EXPECT_EQ(p.name.str(), "Pumpen");
        // The process was number 1 in its own project and takes the number of its new place.
        EXPECT_EQ(p.nummer, before + round);
        EXPECT_EQ(p.Schritt(1).actions[0].statementNr, 1) << round;
        EXPECT_EQ(p.Schritt(1).actions[1].statementNr, 2) << round;
        EXPECT_EQ(p.Logikblock(1).gates[0].inputs[0].source, 2) << round;
        EXPECT_EQ(m.prozesse.CurrentNr(), before + round);
        EXPECT_EQ(m.changeFlags.Prozess(before + round), kChangedByEditor);
        // The upper limit in the second caption is the last process before this import: starting
        // with 1 process, the rounds show 1 and then 2.
        ASSERT_EQ(dialogs.shown.size(), 3u);
        EXPECT_EQ(dialogs.shown[0].caption, "Prozess einfügen"_cp);
        // The program shows input ranges: the place runs from 0 to the last process.
        EXPECT_EQ(dialogs.shown[1].caption, "Prozess einfügen hinter Prozess (0 - "_cp +
                                                 std::to_string(before + round - 1) + ")");
        EXPECT_EQ(dialogs.shown[2].caption, "Prozessdaten");
    }
    EXPECT_EQ(m.anweisungen->count, 2) << "the second time both are there already";
    EXPECT_EQ(m.bedingungen->count, 2);
    EXPECT_EQ(m.anweisungen->items[1].name.str(), "Start");
}

TEST_F(ImportCommandsTest, ACancelledProcessImportTakesNothing) {
    WriteOtherProjekt(other.path() + "/anders");
    ProjectModel& m = core->Model();
    const int before = m.param.prozessZahl;
    testing_support::TScriptedDialogs dialogs;
    dialogs.ThenPress(kIdOk);
    dialogs.ThenPress(kIdOk);
    // The cancel comes after process and place are already chosen, so the unchanged counts show
    // that statements and conditions are not taken before the settings are confirmed.
    dialogs.ThenPress(kIdCancel);  // the settings cancelled
    files.answers = {other.path() + "/anders.PRJ"};
    ExecMainWindowCommand(*MainWindow(), 545);
    EXPECT_EQ(m.param.prozessZahl, before);
    EXPECT_EQ(m.anweisungen->count, 0);
    EXPECT_EQ(m.bedingungen->count, 1);

    // Setting the count alone is enough here, as the command stops before it asks for a file.
    m.param.prozessZahl = 15;
    const std::size_t asked = files.asked.size();
    ExecMainWindowCommand(*MainWindow(), 545);
    EXPECT_EQ(files.asked.size(), asked) << "with 15 processes no file is asked for";
    // The three dialogs are those of the cancelled import; the refused one adds none.
    EXPECT_EQ(dialogs.shown.size(), 3u);
}

}  // namespace
}  // namespace valdoran
