// File and program routines from statement text, on real files in the
// project folder and with real programs: the bytes SchreibDatei writes and
// LiesDatei reads, the limits on positions and names, and ExecProg starting
// /bin/true, /bin/false and a script that writes the arguments it received.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/support/routine_statement_fixture.h"
#include "foundation/files/path_map.h"
#include "foundation/system/program_launch.h"

namespace valdoran {
namespace {

// Runs statements such as SchreibDatei, LiesDatei and ExecProg from source text and checks what
// they leave in files, variables and message lines. A test places its files and text variables
// first, calls Run, then reads the outcome with Var, Text, FileBytes or HasLine. ExecProgTest
// builds on the same fixture and puts a program and its parameters into the text variables.
// Started programs run on beside the test, so their output has to be waited for and the ended
// programs reaped.
class FileRoutinesTest : public testing_support::RoutineStatementFixture {
  protected:
    // Statements name text variables by number, so the order of these calls matters: 1 is the file
    // name, 2 receives text and 3 holds parameters. The start values 99 and 5 differ from what a
    // read stores, so an untouched variable shows.
    FileRoutinesTest() {
        f = AddTextVar("f", "werte.dat");
        t = AddTextVar("t");
        p = AddTextVar("p");
        w = AddVar("w", 99);
        ok = AddVar("gelesen", 5);
    }

    // The length is passed because a six-byte real may contain zero bytes, which would otherwise
    // end the string early.
    static std::string Real(Extended v) {
        const TReal6 r = TReal6::From(v);
        return std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
    }
    bool Exists(const std::string& name) { return std::ifstream(folder / name).good(); }

    // The file a started program writes, once the program has ended.
    // The file a started program renames into place when it is done (any
    // program reaped meanwhile may be another test's).
    std::string AwaitFile(const std::string& name) {
        // Gives up after 5000 rounds of 2 ms, about ten seconds or more, so a program that never
        // writes its file fails the comparison in the caller instead of hanging the test.
        for (int k = 0; k < 5000 && !Exists(name); ++k) {
            ReapStartedPrograms();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return FileBytes(name);
    }

    int f = 0, t = 0, p = 0, w = 0, ok = 0;
};

TEST_F(FileRoutinesTest, SchreibDateiPadsWithZerosAndWritesAtMostFourValues) {
    // The arguments are text variable, position, kind, count and four values. Kind 0 writes bytes
    // and kind 1 six-byte reals, and the position counts in that unit: position 1 of kind 1 starts
    // at byte 6. A byte value of 300 is held at 255, and a count of 7 still writes just the four
    // values.
    const struct {
        const char* source;
        std::string bytes;
    } cases[] = {
        {"SchreibDatei(1, 10, 0, 2, 7, 300, 0, 0);", std::string(10, '\0') + "\x07\xFF"},
        {"SchreibDatei(1, 0, 1, 2, 1.5, -2, 0, 0);", Real(1.5L) + Real(-2)},
        {"SchreibDatei(1, 1, 1, 1, 4, 0, 0, 0);", std::string(6, '\0') + Real(4)},
        {"SchreibDatei(1, 0, 0, 7, 1, 2, 3, 4);", "\x01\x02\x03\x04"},
        {"SchreibDatei(1, 2, 0, 0, 1, 2, 3, 4);", ""},
    };
    for (const auto& c : cases) {
        // Writing keeps the bytes around the values, so a file left by the previous case would
        // spoil the expected padding. On the first pass there is no file and the call merely
        // reports an error.
        std::remove((folder / "werte.dat").c_str());
        ASSERT_TRUE(Run(c.source)) << c.source;
        EXPECT_EQ(FileBytes("werte.dat"), c.bytes) << c.source;
    }
    // Writing into an existing file keeps what lies around the values.
    ASSERT_TRUE(Run("SchreibDatei(1, 1, 0, 1, 9, 0, 0, 0);"));
    // The explicit length 2 keeps the leading zero byte, which would otherwise be taken as the end
    // of the string.
    EXPECT_EQ(FileBytes("werte.dat"), std::string("\0\x09", 2));
}

TEST_F(FileRoutinesTest, SchreibDateiRefusesPositionsBeyondTheCap) {
    EXPECT_FALSE(Run("SchreibDatei(1, 20000000, 0, 1, 1, 0, 0, 0);"));
    // The limit applies to the byte offset: 3000000 reals of six bytes begin at byte 18000000.
    EXPECT_FALSE(Run("SchreibDatei(1, 3000000, 1, 1, 1, 0, 0, 0);"));
    EXPECT_FALSE(Run("SchreibDatei(1, -1, 0, 1, 1, 0, 0, 0);"));
    // The position is checked before the file is opened for writing, so a refused call creates
    // nothing.
    EXPECT_FALSE(Exists("werte.dat"));
    EXPECT_TRUE(HasLine("Position ausserhalb der Datei:20000000"));
    EXPECT_FALSE(Run("SchreibDatei(7, 0, 0, 1, 1, 0, 0, 0);"));
}

TEST_F(FileRoutinesTest, LiesDateiReadsTheBytesAtThePosition) {
    // The three reals fill bytes 0 to 17, byte 18 holds the text length 5 and the text fills bytes
    // 19 to 28, 29 bytes in all. The letter after \x05 must not be a hex digit, or it would become
    // part of the escape.
    folder.Write("werte.dat", Real(1) + Real(2) + Real(-3.25L) + "\x05Hallo Welt");
    ASSERT_TRUE(Run("LiesDatei(1, 2, w, 1, gelesen);"));  // bytes 12..17
    EXPECT_EQ(Var(w), -3.25L);
    EXPECT_EQ(Var(ok), 1);
    ASSERT_TRUE(Run("LiesDatei(1, 19, w, 0, gelesen);"));
    EXPECT_EQ(Var(w), 'H');
    // For kind 2, w goes in as the number of the receiving text variable and comes back as the
    // length byte. Here 2 selects t, and 5 of the 10 characters are taken.
    ASSERT_TRUE(Run("w = 2; LiesDatei(1, 18, w, 2, gelesen);"));
    EXPECT_EQ(Var(w), 5);
    EXPECT_EQ(Text(t), "Hallo");

    // At the file's size nothing is read.
    ASSERT_TRUE(Run("w = 7; LiesDatei(1, 29, w, 0, gelesen);"));
    EXPECT_EQ(Var(w), 7);
    EXPECT_EQ(Var(ok), 0);
    // A missing file is no error of the statement: it succeeds and reports 0 in gelesen. Setting
    // gelesen to 1 first proves that the routine wrote the 0.
    m.textvars[static_cast<std::size_t>(f)].text = "fehlt.dat";
    ASSERT_TRUE(Run("gelesen = 1; LiesDatei(1, 0, w, 0, gelesen);"));
    EXPECT_EQ(Var(ok), 0);

    // Without a valid text variable there is no file name, so the error line shows a question mark
    // in its place.
    EXPECT_FALSE(Run("LiesDatei(9, 3, w, 0, gelesen);"));
    EXPECT_TRUE(HasLine("PFehler:LiesDatei(Filename:?,Datensatz:3)"));
}

TEST_F(FileRoutinesTest, DeleteAndByteSums) {
    const int size = AddVar("fs"), even = AddVar("cs1"), odd = AddVar("cs2");
    folder.Write("werte.dat", std::string("\x01\x02\x03\x04\x05", 5));
    ASSERT_TRUE(Run("DateiPruefSum(1, fs, cs1, cs2);"));
    EXPECT_EQ(Var(size), 5);
    // The expected sums are 1 + 3 = 4 and 2 + 4 = 6. The fifth byte has no partner and is in
    // neither, though the size counts it.
    EXPECT_EQ(Var(even), 4);
    EXPECT_EQ(Var(odd), 6);
    // The second deletion finds no file and still succeeds.
    ASSERT_TRUE(Run("LoeschDatei(1); LoeschDatei(1);"));
    EXPECT_FALSE(Exists("werte.dat"));
    // A name that leads out of the project folder makes both routines fail.
    m.textvars[static_cast<std::size_t>(f)].text = "..\\werte.dat";
    EXPECT_FALSE(Run("LoeschDatei(1);"));
    EXPECT_FALSE(Run("DateiPruefSum(1, fs, cs1, cs2);"));
}

TEST_F(FileRoutinesTest, ReadbmbildnrOfAMissingContainer) {
    // Both start at 4, so the zeros checked below must come from the routine. The fourth argument,
    // 2, is the text variable that receives the menu line, and 9 further down names none.
    const int bild = AddVar("bild", 4), menu = AddVar("menu", 4);
    m.textvars[static_cast<std::size_t>(f)].text = "fehlt.bmc";
    ASSERT_TRUE(Run("readbmbildnr(1, bild, menu, 2, gelesen);"));
    EXPECT_EQ(Var(bild), 0);
    EXPECT_EQ(Var(menu), 0);
    EXPECT_EQ(Var(ok), 0);
    EXPECT_EQ(Text(t), "MENU 0 \"\":");
    EXPECT_EQ(context.lastMenuLine, "MENU 0 \"\":");
    EXPECT_FALSE(Run("readbmbildnr(1, bild, menu, 9, gelesen);"));
}

TEST_F(FileRoutinesTest, GetDiskFreeKnowsDrivesAToD) {
    const int free = AddVar("frei", -1);
    // 0 and 5 lie just outside the accepted drive numbers 1 to 4.
    EXPECT_FALSE(Run("frei = GetDiskFree(0);"));
    EXPECT_FALSE(Run("frei = GetDiskFree(5);"));
    ASSERT_TRUE(Run("frei = GetDiskFree(3);"));
    EXPECT_GT(Var(free), 0);
}

class ExecProgTest : public FileRoutinesTest {
  protected:
    // Fills text variables 1 and 3, the ones ExecProg(1, 3, ...) reads. Leaving out params empties
    // the old ones, so no arguments carry over from an earlier call.
    void SetProgram(const std::string& program, const std::string& params = {}) {
        m.textvars[static_cast<std::size_t>(f)].text = program;
        m.textvars[static_cast<std::size_t>(p)].text = params;
    }
    // The #! line lets the system start the file as a program of its own, which also needs the
    // execute permission set by chmod.
    std::string Script(const std::string& relative, const std::string& body) {
        const std::string path = folder.Write(relative, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(ExecProgTest, StartsRealProgramsAndReportsTheStart) {
    for (const char* program : {"/bin/true", "/bin/false", "true"}) {
        SetProgram(program);
        ASSERT_TRUE(Run("gelesen = 5; ExecProg(1, 3, 0, gelesen);")) << program;
        // The 1 reports that the program started, not how it ended: /bin/false exits with an error
        // and still gives 1. The bare name true is found through the search path.
        EXPECT_EQ(Var(ok), 1) << program;
    }
    SetProgram("/bin/valdoran-missing", "a b");
    EXPECT_FALSE(Run("ExecProg(1, 3, 0, gelesen);"));
    EXPECT_TRUE(HasLine("Nicht ausf\xFChrbar:/bin/valdoran-missing Parameter:a b"));
    EXPECT_FALSE(Run("ExecProg(9, 3, 0, gelesen);"));
}

TEST_F(ExecProgTest, TheArgumentsArriveAsWrittenWithoutAShell) {
    // Each argument goes on a line of its own into a .part file, which is then renamed. AwaitFile
    // therefore never sees a half-written result.
    const std::string script = Script(
        "tools/args.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\" && "
        "mv \"$0.part\" \"$0.out\"");
    // The quotes join two words into one argument. The semicolon, $(id) and the star arrive as
    // plain text, which a shell would have acted on, so five lines are expected.
    SetProgram("tools\\args.sh", "eins \"zwei drei\" ; $(id) *");
    ASSERT_TRUE(Run("ExecProg(1, 3, 0, gelesen);"));
    EXPECT_EQ(Var(ok), 1);
    EXPECT_EQ(AwaitFile("tools/args.sh.out"), "eins\nzwei drei\n;\n$(id)\n*\n");
}

TEST_F(ExecProgTest, RelativeNamesComeFromTheSearchPathOrTheProjectFolder) {
    Script("vdtool", "exit 0");
    // Even with the project folder as current directory, the bare name is looked up in the search
    // path alone and fails. A name with a folder part such as .\vdtool is taken from the project
    // folder, and one that climbs out with .. is refused.
    const testing_support::CurrentDirScope here(folder.path());
    SetProgram("vdtool");
    EXPECT_FALSE(Run("ExecProg(1, 3, 0, gelesen);"));
    SetProgram("..\\vdtool");
    EXPECT_FALSE(Run("ExecProg(1, 3, 0, gelesen);"));
    SetProgram(".\\vdtool");
    ASSERT_TRUE(Run("ExecProg(1, 3, 0, gelesen);"));
    // It ends before its folder goes.
    for (int k = 0; k < 2000 && ReapStartedPrograms() == 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace
}  // namespace valdoran
