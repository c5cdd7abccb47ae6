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
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class ImportCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        InstallFileDialogs(&files);
    }
    void TearDown() override {
        InstallFileDialogs(nullptr);
        ConnectedProgramTest::TearDown();
    }
    // The other project's variables; used ones are read once there.
    void OtherVariables(std::initializer_list<std::pair<const char*, bool>> vars) {
        auto table = std::make_unique<FixedTable<AVAR, kMaxVariablen>>();
        for (const auto& [name, used] : vars) {
            AVAR v;
            v.name = name;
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
    std::string Names() const {
        std::string out;
        for (const AVAR& v : core->Model().variablen.Used()) out += v.name.str() + " ";
        return out;
    }

    testing_support::TempFolder other;
    testing_support::ScriptedFileDialogs files;
};

TEST_F(ImportCommandsTest, UsedVariablesWithFreeNamesComeOverInEveryProject) {
    struct Case {
        std::vector<const char*> own;  // variables here before
        std::string after;
        std::string result;
    } cases[] = {
        {{}, "Kessel neu ", "2 Variable importiert"},
        {{"KESSEL"}, "KESSEL neu ", "1 Variable importiert"},
        {{"neu", "kessel"}, "neu kessel ", "0 Variable importiert"},
    };
    OtherVariables({{"Kessel", true}, {"neu", true}, {"frei", false}, {"ventil", true}});
    for (const Case& c : cases) {
        core->Model().variablen.SetCount(0);
        core->Model().iovars.SetCount(0);
        for (const char* name : c.own) testing_support::AddVariable(core->Model(), name);
        OwnIOVariable("ventil");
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

    HeadlessBoxes().Clear();
    ExecMainWindowCommand(*MainWindow(), 546);  // the file choice cancelled
    EXPECT_TRUE(HeadlessBoxes().shown.empty()) << LastBox();

    files.answers = {other.path() + "/leer.PRJ"};
    ExecMainWindowCommand(*MainWindow(), 547);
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
    OwnIOVariable("Pumpe2");
    files.answers = {other.path() + "/anders.PRJ"};
    HeadlessBoxes().answers = {false};
    ExecMainWindowCommand(*MainWindow(), 547);
    ASSERT_EQ(core->Model().iovars.Count(), 2u);
    EXPECT_EQ(core->Model().iovars[2].name.str(), "pumpe");
    EXPECT_EQ(core->Model().iovars[2].writeCount, 0) << "its use is counted here";
    EXPECT_TRUE(BoxShown("1 IO-Variable importiert")) << LastBox();
    EXPECT_EQ(files.asked.back().caption, "IO-Variable Importieren aus");
}

}  // namespace
}  // namespace valdoran
