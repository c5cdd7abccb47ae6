// Starting real programs: /bin/true, /bin/false and small scripts that
// write what they received, so that the arguments, the folder and the
// standard output are seen as the started program sees them.

#include "foundation/system/program_launch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/path_map.h"
#include "foundation/messages/system_error.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::TempFolder;

// A file that is missing or can't be opened gives an empty string, not an error. The polling loops
// and the expectation that nothing was written below count on this.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets PATH for the life of the object.
class PathScope {
  public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // need not stay valid once the variable changes.
    explicit PathScope(const std::string& path) : saved_(std::getenv("PATH")) {
        setenv("PATH", path.c_str(), 1);
    }
    ~PathScope() { setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

// Each test gets its own fixture and so its own folder, which is removed with its scripts and
// output files when the fixture goes.
class ProgramLaunchTest : public ::testing::Test {
  protected:
    // An executable shell script in the folder; its Linux path.
    std::string Script(const std::string& name, const std::string& body) {
        // The file is written without the execute bit, so chmod has to follow before the script
        // can be started by its path.
        const std::string path = folder.Write(name, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), 0755);
        return path;
    }

    // Starts and waits; the exit code, -1 when it did not start or end.
    int Run(const std::string& program, const std::string& params, const std::string& dir = {},
            int output = kOutputInherited) {
        // A failed start and a wait that ends without an exit code both give -1, which can't be
        // mistaken for the 0, 1 or 7 the tests expect of a program that ended.
        const TProgramStart r = StartProgram(program, params, dir, output);
        int code = -1;
        if (!r.ok || !WaitStartedProgram(r.pid, 10000, code)) return -1;
        return code;
    }

    TempFolder folder;
};

TEST(ParameterWords, BlanksSeparateAndQuotesGroup) {
    // Quotes group without ending a word, so x"y z"w is the one word "xy zw", and an empty pair of
    // quotes still makes an empty word. Shell signs such as ; * | and $( have no meaning here:
    // they are plain characters, split at blanks alone.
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
    // The 1 shows that the code really comes from the program, since a result fixed at 0 would
    // pass the line before.
    EXPECT_EQ(Run("/bin/false", ""), 1);
    // A bare name comes from the search path.
    EXPECT_EQ(Run("true", ""), 0);
}

TEST_F(ProgramLaunchTest, AMissingProgramIsNotStartedAndSaysWhy) {
    const TProgramStart r = StartProgram(folder / "missing", "", {}, kOutputInherited);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.pid, -1);
    EXPECT_FALSE(r.errorText.empty());

    // Both variables start with values the call must change, so a routine that leaves its results
    // untouched fails the test.
    bool ok = true;
    int code = -1;
    ExecProgram("", "x", true, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 0);
    // The codes follow the convention of the Windows call WinExec: a value above 32 means started,
    // 1 to 32 an error. An empty program name gives 0 instead, as checked just before.
    ExecProgram(WindowsPathOf(folder / "missing"), "", true, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_GE(code, 1);
    EXPECT_LE(code, 32);
    ExecProgramShown("/bin/true", "", ok, code);
    EXPECT_TRUE(ok);
    EXPECT_GT(code, 32);
}

TEST_F(ProgramLaunchTest, EveryWordArrivesAsOneArgumentWithoutAShell) {
    // The script takes its first argument as the file to write and shifts it away, so the file
    // lists the remaining arguments, one a line.
    const std::string out = folder / "args.txt";
    const std::string script =
        Script("args.sh", "out=\"$1\"; shift; for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out\"");
    const std::string marker = folder / "touched";
    // The blank inside $(touch ...) splits it into two words, and both arrive literally. Had a
    // shell read the line, the marker file would exist. The last word is the Windows-1252 byte FC,
    // which reaches the program as the UTF-8 pair C3 BC.
    ASSERT_EQ(Run(script, out + " a \"b c\" ; $(touch " + marker + ") * `id` \xFC"), 0);
    EXPECT_EQ(ReadAll(out), "a\nb c\n;\n$(touch\n" + marker + ")\n*\n`id`\n\xC3\xBC\n");
    EXPECT_FALSE(std::ifstream(marker).good());
}

TEST_F(ProgramLaunchTest, ABareNameIsNeverTakenFromTheCurrentFolder) {
    // The script lies in the folder that becomes the current one, so any search of the current
    // folder would find it.
    const std::string tool = Script("vdtool", "exit 7");
    const CurrentDirScope here(folder.path());
    {
        // Three entries could lead to the current folder or below it: ".", the relative path, and
        // the empty entry between the two colons, which by Unix custom also means the current
        // folder. The block ends before the next PathScope begins, so that one saves the real
        // PATH.
        const PathScope path(".:relative/bin::/usr/bin");
        EXPECT_EQ(FindProgramFile("vdtool"), "");
        EXPECT_FALSE(StartProgram("vdtool", "", {}, kOutputInherited).ok);
    }
    // The same folder is now named by its absolute path and the tool is found: the form of the
    // entry decides, not the place.
    const PathScope path("/usr/bin:" + folder.path());
    EXPECT_EQ(FindProgramFile("vdtool"), tool);
    EXPECT_EQ(Run("vdtool", ""), 7);
}

TEST_F(ProgramLaunchTest, TheFolderAndTheOutputHandleReachTheProgram) {
    const std::string script = Script("where.sh", "pwd > \"$1\"; echo out");
    const std::string sub = folder.MakeFolder("sub");
    // The folder is passed in the Windows form, yet pwd must report the Linux path, so the start
    // has to convert it before changing to it.
    ASSERT_EQ(Run(script, folder / "pwd.txt", WindowsPathOf(sub)), 0);
    EXPECT_EQ(ReadAll(folder / "pwd.txt"), sub + "\n");

    const std::string captured = folder / "stdout.txt";
    // O_CLOEXEC closes this descriptor in the started program, so the text can reach the file just
    // by way of the standard output the start sets up from it.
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
    // This call hands back no process id, so the test can't wait for the program itself and leaves
    // it to ReapStartedPrograms.
    StartProcessRedirected("/bin/true", "", {}, kOutputNone, error, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(error.empty());
    int reaped = 0;
    // The program may still be running at the first call, which then gives 0. The loop asks about
    // every millisecond and stops at the first count that isn't 0; one program was started, so
    // that count must be 1.
    for (int k = 0; k < 2000 && reaped == 0; ++k) {
        reaped = ReapStartedPrograms();
        if (reaped == 0) usleep(1000);
    }
    EXPECT_EQ(reaped, 1);
}

TEST(StartupInfo, ShowStateAndStandardHandlesFollowTheOutputHandle) {
    // With shown false the window state is SW_HIDE for the output 7 but SW_SHOWNORMAL for the
    // inherited output. STARTF_USESTDHANDLES is set as soon as the output is not the inherited
    // one, kOutputNone included. The 7 is just a number that must come back unchanged.
    const struct {
        int output;
        bool shown;
        std::uint32_t flags;
        std::uint16_t show;
        int stdOutput;
    } cases[] = {
        {kOutputInherited, false, STARTF_USESHOWWINDOW, SW_SHOWNORMAL, kOutputInherited},
        {kOutputInherited, true, STARTF_USESHOWWINDOW, SW_SHOWNORMAL, kOutputInherited},
        {kOutputNone, true, STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES, SW_SHOWNORMAL, kOutputNone},
        {7, false, STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES, SW_HIDE, 7},
    };
    for (const auto& c : cases) {
        TStartupInfo info;
        info.stdInput = info.stdError = 9;  // cleared first
        InitStartupInfo(c.output, c.shown, info);
        EXPECT_EQ(info.size, sizeof(TStartupInfo));
        EXPECT_EQ(info.flags, c.flags) << c.output;
        EXPECT_EQ(info.showWindow, c.show) << c.output << c.shown;
        EXPECT_EQ(info.stdOutput, c.stdOutput);
        EXPECT_EQ(info.stdInput, kOutputInherited);
        EXPECT_EQ(info.stdError, kOutputInherited);
    }
    // These two constants must keep the values of the Windows API.
    EXPECT_EQ(STARTF_USESTDHANDLES, 0x100u);
    EXPECT_EQ(SEE_MASK_NOCLOSEPROCESS, 0x40u);
}

// The test program's own standard output and error written to a file for
// the life of the object, so that what a started program writes there can
// be read.
class OutputCapture {
  public:
    // The old descriptors are duplicated first, so that the destructor can bring them back. The
    // flush comes before dup2, or text still buffered from earlier would land in the captured
    // file. O_TRUNC empties the file for each new capture.
    explicit OutputCapture(const std::string& path)
        : savedOut_(dup(STDOUT_FILENO)), savedErr_(dup(STDERR_FILENO)) {
        std::fflush(stdout);
        std::fflush(stderr);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    // Flushing before the descriptors are switched back sends text buffered during the capture to
    // the file and not to the restored output.
    ~OutputCapture() {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut_, STDOUT_FILENO);
        dup2(savedErr_, STDERR_FILENO);
        close(savedOut_);
        close(savedErr_);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

  private:
    int savedOut_;
    int savedErr_;
};

// Waits up to 10 s for a file a started program writes last.
bool AppearsSoon(const std::string& path) {
    // 5000 rounds of 2 ms make the 10 s. A file counts as soon as it can be opened, even while
    // still empty, so callers that need its content must wait for that separately.
    for (int k = 0; k < 5000; ++k) {
        if (std::ifstream(path).good()) return true;
        usleep(2000);
    }
    return false;
}

TEST_F(ProgramLaunchTest, AHiddenStartShowsNothingWhereTheCallersOutputGoes) {
    // The script touches its second argument after both echoes, so once that file exists the
    // output has been written.
    const std::string script = Script("say.sh", "echo \"out $1\"; echo \"err $1\" >&2; touch \"$2\"");
    const std::string seen = folder / "seen.txt";
    const struct {
        bool shown;
        const char* word;
        const char* expected;
    } cases[] = {{true, "shown", "out shown\nerr shown\n"}, {false, "hidden", ""}};
    for (const auto& c : cases) {
        // Each round has its own end file; with a shared one the second round would find the file
        // of the first and not wait at all.
        const std::string done = folder / (std::string(c.word) + ".done");
        bool ok = false;
        int code = 0;
        {
            // The capture ends with this block, so messages of the checks below go to the real
            // output again and not into the file they examine.
            const OutputCapture capture(seen);
            ExecProgram(WindowsPathOf(script), std::string(c.word) + " " + done, c.shown, ok, code);
            ASSERT_TRUE(AppearsSoon(done)) << c.word;
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(code, 33);
        EXPECT_EQ(ReadAll(seen), c.expected);
    }
    // A failed start returns the system's error number, which for a missing file is 2 and so lies
    // in the range of 1 to 32.
    EXPECT_EQ(WinExec(folder / "missing", "", SW_SHOW), ENOENT);
}

TEST_F(ProgramLaunchTest, InheritanceDecidesWhetherTheNamedOutputReachesTheProgram) {
    const std::string script = Script("out.sh", "echo out; touch \"$1\"");
    for (const bool inherit : {true, false}) {
        const std::string captured = folder / "captured.txt";
        // O_TRUNC empties the file again for the second round, so the text of the inheriting start
        // can't be taken for output of the other one.
        const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        TStartupInfo info;
        InitStartupInfo(fd, false, info);
        TProcessInformation started;
        // The process id and the error text start with false values: the wait below works just
        // with the real id, and a successful start must clear the text.
        started.pid = 12345;
        std::string error = "x";
        bool ok = false;
        CreateProcessCore(script, folder / "ended", {}, inherit, info, started, error, ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(error.empty());
        int exitCode = -1;
        ASSERT_TRUE(WaitStartedProgram(started.pid, 10000, exitCode));
        close(fd);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(ReadAll(captured), inherit ? "out\n" : "") << inherit;
    }
    TProcessInformation none;
    std::string error;
    bool ok = true;
    CreateProcessCore(folder / "missing", "", {}, false, TStartupInfo{}, none, error, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(none.pid, -1);
    EXPECT_EQ(error, SystemErrorText(ENOENT));
}

// The launcher that opens documents replaced by a script that writes its
// arguments, one a line, to a file.
class LauncherTest : public ProgramLaunchTest {
  protected:
    // The script has the path of the record built in, because its arguments are what it records.
    // The member record is ready by now, as SetUp runs after construction.
    void SetUp() override {
        SetDocumentLauncher(Script("launcher.sh", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                      record + "\""));
    }
    // The launcher is set through a free function and not held by the fixture, so it is put back
    // here, before the folder with the script is removed.
    void TearDown() override { SetDocumentLauncher({}); }

    const std::string record = folder / "opened.txt";
};

TEST_F(LauncherTest, ShellOpenExHandsTheLauncherToTheCaller) {
    // The blank in the file name tests that the document stays one argument, while the parameters
    // "--zoom 2" are split into two.
    const std::string document = folder.Write("Bericht 1.txt", "x");
    bool ok = false;
    pid_t pid = -1;
    ShellOpenEx("open", document, "--zoom 2", SW_SHOWNORMAL, ok, pid);
    ASSERT_TRUE(ok);
    ASSERT_GT(pid, 0);
    int exitCode = -1;
    // The caller owns the program: no reaping takes it away before the wait.
    for (int k = 0; k < 100; ++k) {
        EXPECT_EQ(ReapStartedPrograms(), 0);
        usleep(1000);
    }
    ASSERT_TRUE(WaitStartedProgram(pid, 10000, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadAll(record), document + "\n--zoom\n2\n");

    // An empty verb opens the document too. CloseProcessHandle gives up the caller's claim, and
    // from then on ReapStartedPrograms collects the program, as the count of 1 shows.
    ShellOpenEx("", document, "", SW_HIDE, ok, pid);
    ASSERT_TRUE(ok);
    CloseProcessHandle(pid);
    int reaped = 0;
    for (int k = 0; k < 5000 && reaped == 0; ++k) {
        reaped = ReapStartedPrograms();
        if (reaped == 0) usleep(1000);
    }
    EXPECT_EQ(reaped, 1);
}

// A folder in the Windows form reaches the launcher as its Linux path; an
// address goes as it is.
TEST_F(LauncherTest, AWindowsPathReachesTheLauncherAsItsLinuxPath) {
    const std::string sub = folder.MakeFolder("Export");
    for (const auto& [given, expected] :
         {std::pair{WindowsPathOf(sub), sub}, std::pair{std::string("https://example.org/a?b"),
                                                        std::string("https://example.org/a?b")}}) {
        bool ok = false;
        pid_t pid = -1;
        ShellOpenEx("open", given, "", SW_SHOWNORMAL, ok, pid);
        ASSERT_TRUE(ok);
        int exitCode = -1;
        // Waiting for the launcher's end makes sure the record is complete. The script's
        // redirection replaces the file, so each round reads its own text.
        ASSERT_TRUE(WaitStartedProgram(pid, 10000, exitCode));
        EXPECT_EQ(ReadAll(record), expected + "\n");
    }
}

TEST_F(LauncherTest, AVerbTheDesktopDoesNotKnowStartsNothing) {
    bool ok = true;
    pid_t pid = 1;
    ShellOpenEx("print", folder / "a.txt", "", SW_SHOWNORMAL, ok, pid);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pid, -1);
    int code = 0;
    ShellOpen("Print", folder / "a.txt", "", ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 31);
    ShellOpen("open", "", "", ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 0);
    // A launcher started by mistake would need a moment to write its record, so the test pauses 20
    // ms before it checks that there is none.
    usleep(20000);
    EXPECT_FALSE(std::ifstream(record).good());

    OpenDocument("$(id) ; x", ok, code);
    EXPECT_TRUE(ok);
    EXPECT_EQ(code, 33);
    ASSERT_TRUE(AppearsSoon(record));
    // The shell creates the record before printf fills it, so the file may exist and still be
    // empty; the loop waits for the text.
    for (int k = 0; k < 5000 && ReadAll(record).empty(); ++k) usleep(1000);
    EXPECT_EQ(ReadAll(record), "$(id) ; x\n");
}

TEST_F(ProgramLaunchTest, RegisterexeStartsTheProgramAndDoesNotWaitForIt) {
    // The program records its arguments and finishes only when told to.
    const std::string program =
        Script("regtool.EXE", "printf '%s\\n' \"$@\" > \"$0.args\"; while [ ! -e \"$0.go\" ]; do "
                              "sleep 0.01; done; touch \"$0.done\"");
    for (const bool doRegister : {true, false}) {
        // Files left by the first round would spoil the second: an old .args would be read as the
        // new arguments, and an old .go would let the program finish at once.
        std::remove((program + ".args").c_str());
        std::remove((program + ".go").c_str());
        std::remove((program + ".done").c_str());
        bool ok = false;
        Registerexe(WindowsPathOf(program), doRegister, ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(AppearsSoon(program + ".args"));
        for (int k = 0; k < 5000 && ReadAll(program + ".args").empty(); ++k) usleep(1000);
        EXPECT_EQ(ReadAll(program + ".args"), doRegister ? "/regserver\n" : "/unregserver\n");
        // The program is still waiting for its .go file here, so a missing .done shows that
        // Registerexe returned without waiting. The next line lets the program finish.
        EXPECT_FALSE(std::ifstream(program + ".done").good());
        folder.Write("regtool.EXE.go", "");
        EXPECT_TRUE(AppearsSoon(program + ".done"));
    }
    bool ok = true;
    Registerexe(WindowsPathOf(folder / "missing.EXE"), true, ok);
    EXPECT_FALSE(ok);
}

TEST_F(ProgramLaunchTest, RegisterDllRunsTheEntryAndReleasesTheLibrary) {
    const std::string log = folder / "entries.txt";
    // The test libraries append the name of the entry that was called to this file, which proves
    // that the entry ran and not merely that the message says so.
    setenv("COM_SERVER_LOG", log.c_str(), 1);
    const std::string missing = folder / "missing.DLL";
    // A failing entry still appears in the log, because it ran and returned an error. Without the
    // entry, or without the library, the log stays empty and the message names the cause.
    const struct {
        const char* library;
        bool doRegister;
        bool ok;
        std::string message;
        const char* ran;
    } cases[] = {
        {VALDORAN_COM_SERVER_OK, true, true,
         "Success " VALDORAN_COM_SERVER_OK " DllRegisterServer", "DllRegisterServer\n"},
        {VALDORAN_COM_SERVER_OK, false, true,
         "Success " VALDORAN_COM_SERVER_OK " DllUnregisterServer", "DllUnregisterServer\n"},
        {VALDORAN_COM_SERVER_FAILING, true, false,
         "Failed " VALDORAN_COM_SERVER_FAILING " DllRegisterServer", "DllRegisterServer\n"},
        {VALDORAN_COM_SERVER_NOENTRIES, true, false,
         VALDORAN_COM_SERVER_NOENTRIES ":CantFindProc DllRegisterServer", ""},
        {VALDORAN_COM_SERVER_NOENTRIES, false, false,
         VALDORAN_COM_SERVER_NOENTRIES ":CantFindProc DllUnregisterServer", ""},
        {missing.c_str(), true, false, "Not loaded " + missing, ""},
    };
    for (const auto& c : cases) {
        std::remove(log.c_str());
        std::string message;
        bool ok = !c.ok;
        RegisterDll(c.library, c.doRegister, message, ok);
        EXPECT_EQ(ok, c.ok) << c.message;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(ReadAll(log), c.ran) << c.message;
        // Released: the loader no longer holds it.
        void* held = dlopen(c.library, RTLD_NOW | RTLD_NOLOAD);
        // RTLD_NOLOAD gives a handle just for a library that is already loaded, so null means
        // released. A handle obtained this way counts as one more reference, which the next line
        // gives back.
        EXPECT_EQ(held, nullptr) << c.message;
        if (held != nullptr) dlclose(held);
    }
    unsetenv("COM_SERVER_LOG");

    // A name without a folder is the file in the current folder, never one
    // the loader searches for.
    const CurrentDirScope here(folder.path());
    std::string message;
    bool ok = true;
    // The loader would find this name on its own search path, so the failure shows that
    // RegisterDll looked in the current folder, which is empty of it.
    RegisterDll("libc.so.6", true, message, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Not loaded libc.so.6");
    // The copy differs from the requested name in case, and is still found. The message repeats
    // the name as the caller wrote it.
    std::filesystem::copy_file(VALDORAN_COM_SERVER_OK, folder / "Local.DLL");
    RegisterDll("local.dll", true, message, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(message, "Success local.dll DllRegisterServer");
}

}  // namespace
}  // namespace valdoran
