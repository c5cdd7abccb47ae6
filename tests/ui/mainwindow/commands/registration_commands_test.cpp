// Registering COM servers in the program that main() starts: the command
// reaches the main window's dispatcher, the program or library is picked in
// the file choice (answered by script) and the result comes up in a box.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/support/scripted_file_dialogs.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

// A file that cannot be opened yields an empty string: inserting its buffer adds nothing to the
// stream. The tests rely on this for a log that no entry has written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RegistrationCommandsTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        // The installed pointer refers to a member of this fixture, so TearDown withdraws it
        // before the fixture is destroyed.
        InstallFileDialogs(&files);
    }
    void TearDown() override {
        InstallFileDialogs(nullptr);
        // The environment belongs to the whole process, so the variable would otherwise carry over
        // into later tests.
        unsetenv("COM_SERVER_LOG");
        ConnectedProgramTest::TearDown();
    }
    // Calling back() needs at least one box; the tests assert a count of 1 before they come here.
    const TShownBox& Box() const { return HeadlessBoxes().shown.back(); }
    // The caption of a note, or of an error.
    static std::string CaptionOf(bool error) {
        return error ? StandardCaptions.CaptionErrorUpper.str() : std::string("Hinweis");
    }

    testing_support::ScriptedFileDialogs files;
};

TEST_F(RegistrationCommandsTest, APickedLibraryRunsItsRegistrationEntry) {
    const std::string log = dir / "entries.txt";
    setenv("COM_SERVER_LOG", log.c_str(), 1);
    // The # in a message stands for the Windows path of the picked file, known only at run time.
    // Each row needs one, since replace() throws when find() returns npos.
    const struct {
        const char* library;
        const char* name;
        bool error;
        const char* message;
        const char* ran;
    } cases[] = {
        {VALDORAN_COM_SERVER_OK, "Server.DLL", false,
         "Success # DllRegisterServer", "DllRegisterServer\n"},
        {VALDORAN_COM_SERVER_NOENTRIES, "Leer.DLL", true,
         "#:CantFindProc DllRegisterServer", ""},
    };
    for (const auto& c : cases) {
        const std::string file = dir / c.name;
        // copy_file fails on an existing target, so each row needs its own file name.
        std::filesystem::copy_file(c.library, file);
        // Without this the second row, which expects an empty log, would read the
        // DllRegisterServer line left by the first.
        std::remove(log.c_str());
        HeadlessBoxes().Clear();
        files.asked.clear();
        files.answers = {file};
        ExecMainWindowCommand(*MainWindow(), 850);

        ASSERT_EQ(files.asked.size(), 1u);
        EXPECT_TRUE(files.asked[0].open);
        EXPECT_EQ(files.asked[0].caption, "Pfad wählen");
        EXPECT_NE(files.asked[0].filter.find("DLL-Datei"), std::string::npos);
        EXPECT_EQ(files.asked[0].defaultExt, "DLL");
        ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
        std::string expected = c.message;
        expected.replace(expected.find('#'), 1, WindowsPathOf(file));
        EXPECT_EQ(Box().text, expected);
        EXPECT_EQ(Box().caption, CaptionOf(c.error)) << expected;
        EXPECT_EQ(ReadAll(log), c.ran);
    }
}

TEST_F(RegistrationCommandsTest, APickedProgramIsStartedWithRegserver) {
    // The script writes its arguments one per line to a .tmp file and then renames it, so the wait
    // below cannot see a half-written .args file. The expected text also proves that /regserver
    // was the only argument.
    const std::string program = dir.Write("RegTool.EXE", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.args\"\n");
    chmod(program.c_str(), 0755);
    files.answers = {program};
    ExecMainWindowCommand(*MainWindow(), 849);

    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].caption, "Pfad wählen");
    EXPECT_NE(files.asked[0].filter.find("EXE-Datei"), std::string::npos);
    EXPECT_EQ(files.asked[0].defaultExt, "EXE");
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(Box().text, "Registrierung gestartet: " + WindowsPathOf(program) + " /regserver");
    EXPECT_EQ(Box().caption, CaptionOf(false));
    // The box reports only the start, so the script may still be running. The wait ends after 5000
    // pauses of 2 ms, about 10 s; after that ReadAll returns an empty string and the check fails
    // instead of hanging.
    for (int k = 0; k < 5000 && !std::ifstream(program + ".args").good(); ++k) usleep(2000);
    EXPECT_EQ(ReadAll(program + ".args"), "/regserver\n");

    // A file that is no program: it is not started, and the box says so.
    const std::string text = dir.Write("Text.EXE", "nur Text");
    // Drops the box of the first program, so that the count of 1 covers this choice alone.
    HeadlessBoxes().Clear();
    files.answers = {text};
    ExecMainWindowCommand(*MainWindow(), 849);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(Box().text, "Programm nicht gestartet: " + WindowsPathOf(text));
    EXPECT_EQ(Box().caption, CaptionOf(true));
}

TEST_F(RegistrationCommandsTest, ACancelledChoiceRegistersNothingAndShowsNothing) {
    for (const TCommandCode code : {TCommandCode(849), TCommandCode(850)}) {
        files.answers.clear();
        ExecMainWindowCommand(*MainWindow(), code);
        EXPECT_TRUE(HeadlessBoxes().shown.empty()) << code << ": " << LastBox();
    }
    // One request per command, 849 and 850, shows that both choices were opened, so the missing
    // boxes come from the cancelling and not from commands that went nowhere.
    EXPECT_EQ(files.asked.size(), 2u);
}

}  // namespace
}  // namespace valdoran
