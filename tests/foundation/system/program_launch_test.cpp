// Starting real programs: /bin/true, /bin/false and small scripts that
// write what they received, so that the arguments, the folder and the
// standard output are seen as the started program sees them.

#include "foundation/system/program_launch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::TempFolder;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets PATH for the life of the object.
class PathScope {
  public:
    explicit PathScope(const std::string& path) : saved_(std::getenv("PATH")) {
        setenv("PATH", path.c_str(), 1);
    }
    ~PathScope() { setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

class ProgramLaunchTest : public ::testing::Test {
  protected:
    // An executable shell script in the folder; its Linux path.
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = folder.Write(name, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
        return path;
    }

    // Starts and waits; the exit code, -1 when it did not start or end.
    int Run(const std::string& program, const std::string& params, const std::string& dir = {},
            int output = kOutputInherited) {
        const TProgramStart r = StartProgram(program, params, dir, output);
        int code = -1;
        if (!r.ok || !WaitStartedProgram(r.pid, 10000, code)) return -1;
        return code;
    }

    TempFolder folder;
};

TEST(ParameterWords, BlanksSeparateAndQuotesGroup) {
    const struct {
        const char* params;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"c d\" e", {"c d", "e"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" a", {"", "a"}},
        {"$(rm -rf x) ; * | `id`", {"$(rm", "-rf", "x)", ";", "*", "|", "`id`"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitParameterWords(c.params), c.words) << c.params;
}

TEST_F(ProgramLaunchTest, TrueAndFalseStartAndEndWithTheirExitCodes) {
    EXPECT_EQ(Run("/bin/true", ""), 0);
    EXPECT_EQ(Run("/bin/false", ""), 1);
    // A bare name comes from the search path.
    EXPECT_EQ(Run("true", ""), 0);
}

TEST_F(ProgramLaunchTest, AMissingProgramIsNotStartedAndSaysWhy) {
    const TProgramStart r = StartProgram(folder / "missing", "", {}, kOutputInherited);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pid, -1);
    EXPECT_FALSE(r.errorText.empty());

    bool ok = true;
    int code = -1;
    ExecProgram("", "x", true, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 0);
    ExecProgram(WindowsPathOf(folder / "missing"), "", true, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 32);
    ExecProgramShown("/bin/true", "", ok, code);
    EXPECT_TRUE(ok);
    EXPECT_GT(code, 32);
}

TEST_F(ProgramLaunchTest, EveryWordArrivesAsOneArgumentWithoutAShell) {
    const std::string out = folder / "args.txt";
    const std::string script =
        Script("args.sh", "out=\"$1\"; shift; for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out\"");
    const std::string marker = folder / "touched";
    ASSERT_EQ(Run(script, out + " a \"b c\" ; $(touch " + marker + ") * `id` \xFC"), 0);
    EXPECT_EQ(ReadAll(out), "a\nb c\n;\n$(touch\n" + marker + ")\n*\n`id`\n\xC3\xBC\n");
    EXPECT_FALSE(std::ifstream(marker).good());
}

TEST_F(ProgramLaunchTest, ABareNameIsNeverTakenFromTheCurrentFolder) {
    const std::string tool = Script("vdtool", "exit 7");
    const CurrentDirScope here(folder.path());
    {
        const PathScope path(".:relative/bin::/usr/bin");
        EXPECT_EQ(FindProgramFile("vdtool"), "");
        EXPECT_FALSE(StartProgram("vdtool", "", {}, kOutputInherited).ok);
    }
    const PathScope path("/usr/bin:" + folder.path());
    EXPECT_EQ(FindProgramFile("vdtool"), tool);
    EXPECT_EQ(Run("vdtool", ""), 7);
}

TEST_F(ProgramLaunchTest, TheFolderAndTheOutputHandleReachTheProgram) {
    const std::string script = Script("where.sh", "pwd > \"$1\"; echo out");
    const std::string sub = folder.MakeFolder("sub");
    ASSERT_EQ(Run(script, folder / "pwd.txt", WindowsPathOf(sub)), 0);
    EXPECT_EQ(ReadAll(folder / "pwd.txt"), sub + "\n");

    const std::string captured = folder / "stdout.txt";
    const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(Run(script, folder / "pwd2.txt", {}, fd), 0);
    close(fd);
    EXPECT_EQ(ReadAll(captured), "out\n");
    // Connected to nothing, the output goes nowhere and the program still runs.
    EXPECT_EQ(Run(script, folder / "pwd3.txt", {}, kOutputNone), 0);
}

TEST_F(ProgramLaunchTest, EndedProgramsAreReaped) {
    bool ok = false;
    std::string error;
    StartProcessRedirected("/bin/true", "", {}, kOutputNone, error, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(error.empty());
    int reaped = 0;
    for (int k = 0; k < 2000 && reaped == 0; ++k) {
        reaped = ReapStartedPrograms();
        if (reaped == 0) usleep(1000);
    }
    EXPECT_EQ(reaped, 1);
}

TEST(ComRegistration, IsNotAvailableAndStartsNothing) {
    bool ok = true;
    Registerexe("/bin/true", true, ok);
    EXPECT_FALSE(ok);
    std::string message;
    ok = true;
    RegisterDll("libc.so.6", false, message, ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(message.find("nicht verf"), std::string::npos);
    EXPECT_EQ(ReapStartedPrograms(), 0);
}

}  // namespace
}  // namespace valdoran
