/*
 * Turns program names and parameter texts into child processes through posix_spawn and keeps track
 * of them until they are reaped. The public starters fill a start-up record and meet in Spawn,
 * which finds the file, builds the argument vector, sets up the standard handles and reports a
 * TProgramStart; document opening passes through Launch first. The pid then goes to the shared
 * list behind StartedPrograms, which later starts poll, or to the caller, who must wait for it or
 * hand it to CloseProcessHandle. Library registration is apart: it calls into a loaded library
 * within this process.
 */
#include "foundation/system/program_launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "foundation/files/path_map.h"
#include "foundation/messages/system_error.h"
#include "foundation/system/dynamic_library.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"

extern char** environ;

namespace valdoran {

namespace {

constexpr int kStartedCode = 33;

// The programs started and not yet reaped.
std::vector<pid_t>& StartedPrograms() {
    static std::vector<pid_t> pids;
    return pids;
}

bool HasFolderPart(std::string_view program) {
    return program.find_first_of("\\/") != std::string_view::npos ||
           (program.size() >= 2 && program[1] == ':');
}

// stat follows links, so a link to a program counts; the regular-file test keeps out folders,
// whose execute bit only means they can be entered.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Frees the file actions of a spawn on every way out.
class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

TProgramStart Failed(int error) {
    TProgramStart r;
    r.error = error;
    r.errorText = SystemErrorText(error);
    return r;
}

}  // namespace

// Each outer pass takes one word, and the inner loop stops on the blank that ends it, which the
// next pass skips. A quote toggles the state without ending the word, so -o "my file".txt gives -o
// and my file.txt; an unclosed quote runs to the end.
std::vector<std::string> SplitParameterWords(std::string_view params) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < params.size()) {
        while (i < params.size() && (params[i] == ' ' || params[i] == '\t')) ++i;
        if (i >= params.size()) break;
        std::string word;
        bool quoted = false;
        for (; i < params.size(); ++i) {
            const char c = params[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == ' ' || c == '\t')) {
                break;
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// A name with a folder is only mapped, not tested; posix_spawn finds out whether it runs. With
// PATH /opt/a:bin:/usr/bin a bare x is tried as /opt/a/x, bin is skipped, then /usr/bin/x is
// tried. The built-in folders serve only when PATH is unset; a PATH set but empty finds nothing.
std::string FindProgramFile(std::string_view program) {
    if (program.empty()) return {};
    if (HasFolderPart(program)) return MapPath(program);
    const char* path = std::getenv("PATH");
    const std::string name = Utf8(program);
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        // An empty or relative entry would mean the current folder.
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate(folder);
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

namespace {

constexpr int kNoAssociation = 31;

std::string& Launcher() {
    static std::string launcher = "xdg-open";
    return launcher;
}

// Where one standard handle of the new program comes from.
void SetStandardHandle(SpawnActions& actions, int target, int handle, bool inherit) {
    if (handle == kOutputInherited || handle == target) return;
    if (handle == kOutputNone || !inherit) {
        posix_spawn_file_actions_addopen(actions.get(), target, "/dev/null",
                                         target == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(actions.get(), handle, target);
    }
}

// Starts program with the arguments (Windows-1252) after its name.
TProgramStart Spawn(std::string_view program, const std::vector<std::string>& words,
                    std::string_view folder, bool inherit, const TStartupInfo& info) {
    ReapStartedPrograms();
    if (program.empty()) return Failed(ENOENT);
    const std::string file = FindProgramFile(program);
    if (file.empty()) return Failed(ENOENT);

    std::vector<std::string> args{Utf8(program)};
    for (const std::string& word : words) args.push_back(Utf8(word));
    // Pointers are taken only once args is complete: a push_back that moved the strings would
    // leave them dangling. The null pointer ends the list, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnActions actions;
    // Named handles win over the show state: StartProcessRedirected can record SW_HIDE with a
    // handle, and the error output still stays the caller's.
    if ((info.flags & STARTF_USESTDHANDLES) != 0) {
        SetStandardHandle(actions, STDIN_FILENO, info.stdInput, inherit);
        SetStandardHandle(actions, STDOUT_FILENO, info.stdOutput, inherit);
        SetStandardHandle(actions, STDERR_FILENO, info.stdError, inherit);
    } else if ((info.flags & STARTF_USESHOWWINDOW) != 0 && info.showWindow == SW_HIDE) {
        // Hidden: nothing of the program shows where the caller's output goes.
        SetStandardHandle(actions, STDOUT_FILENO, kOutputNone, inherit);
        SetStandardHandle(actions, STDERR_FILENO, kOutputNone, inherit);
    }
    // File actions run in the order they were added, so this must follow the duplications: closing
    // first would take away the descriptors they copy from.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    const std::string dir = folder.empty() ? std::string{} : MapPath(folder);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), dir.c_str());

    pid_t pid = -1;
    const int error = posix_spawn(&pid, file.c_str(), actions.get(), nullptr, argv.data(), environ);
    if (error != 0) return Failed(error);
    TProgramStart r;
    r.ok = true;
    r.pid = pid;
    return r;
}

// The record of a start in a window state only.
TStartupInfo ShowOnly(std::uint16_t showState) {
    TStartupInfo info;
    // STARTF_USESTDHANDLES stays off, so in Spawn the show state alone decides: SW_HIDE sends
    // output and error to /dev/null, other states leave them the caller's.
    info.flags = STARTF_USESHOWWINDOW;
    info.showWindow = showState;
    return info;
}

// Keeps failures within 1..32 so that callers can test code > 32: ENOENT (2) stays 2, an error of
// 40 becomes 32, and a start gives 33.
int ResultCode(const TProgramStart& r) {
    return r.ok ? kStartedCode : std::clamp(r.error, 1, kStartedCode - 1);
}

// What the launcher gets for a file: an address (a scheme before "://",
// or "mailto:") as it is, a file name in the Windows form as its Linux path.
std::string LauncherArgument(std::string_view file) {
    // The result is in Windows-1252 because Spawn converts its words to UTF-8; a mapped path is
    // therefore turned back first. The mailto: test ignores case, and substr simply yields less
    // for a shorter name.
    if (file.find("://") != std::string_view::npos || UpperCaseStr(file.substr(0, 7)) == "MAILTO:")
        return std::string(file);
    return Cp1252(MapPath(file));
}

// The launcher with the file as one argument, whatever it holds, and the
// parameters after it; ok false and code 31 for a verb it does not carry.
TProgramStart Launch(std::string_view verb, std::string_view file, std::string_view params,
                     std::uint16_t show, int& code) {
    code = 0;
    if (file.empty()) return {};
    if (!verb.empty() && UpperCaseStr(verb) != "OPEN") {
        code = kNoAssociation;
        return {};
    }
    std::vector<std::string> words{LauncherArgument(file)};
    for (std::string& w : SplitParameterWords(params)) words.push_back(std::move(w));
    const TProgramStart r = Spawn(Launcher(), words, {}, false, ShowOnly(show));
    code = ResultCode(r);
    return r;
}

// A start whose program nobody waits for.
void Release(const TProgramStart& r) {
    if (r.ok) CloseProcessHandle(r.pid);
}

}  // namespace

void InitStartupInfo(int outputHandle, bool shown, TStartupInfo& info) {
    info = TStartupInfo{};
    info.flags = STARTF_USESHOWWINDOW;
    // Both tests stand before the ?, so a start without redirection is recorded as shown even when
    // shown is false.
    info.showWindow = shown || outputHandle == kOutputInherited ? SW_SHOWNORMAL : SW_HIDE;
    if (outputHandle != kOutputInherited) {
        info.flags |= STARTF_USESTDHANDLES;
        info.stdInput = kOutputInherited;
        info.stdOutput = outputHandle;
        info.stdError = kOutputInherited;
    }
}

void CreateProcessCore(std::string_view program, std::string_view params, std::string_view folder,
                       bool inherit, const TStartupInfo& startupInfo,
                       TProcessInformation& processInfo, std::string& errorText, bool& ok) {
    processInfo = TProcessInformation{};
    const TProgramStart r = Spawn(program, SplitParameterWords(params), folder, inherit, startupInfo);
    processInfo.pid = r.pid;
    errorText = r.errorText;
    ok = r.ok;
}

void CloseProcessHandle(pid_t pid) {
    // The test lets callers pass the -1 of a failed start unchecked. On the list it would do harm:
    // waitpid(-1) takes any child, including one somebody still waits for.
    if (pid > 0) StartedPrograms().push_back(pid);
}

TProgramStart StartProgram(std::string_view program, std::string_view params,
                           std::string_view folder, int outputHandle) {
    TStartupInfo info;
    InitStartupInfo(outputHandle, true, info);
    const TProgramStart r = Spawn(program, SplitParameterWords(params), folder, true, info);
    // The pid is listed for reaping and also returned. A caller who wants the exit code has to
    // wait before the next start or ReapStartedPrograms, which would discard the status of an
    // ended child.
    Release(r);
    return r;
}

int WinExec(std::string_view program, std::string_view params, std::uint16_t showState) {
    const TProgramStart r = Spawn(program, SplitParameterWords(params), {}, false, ShowOnly(showState));
    Release(r);
    return ResultCode(r);
}

void ExecProgram(std::string_view program, std::string_view params, bool shown, bool& ok,
                 int& code) {
    ok = false;
    code = 0;
    if (program.empty()) return;
    code = WinExec(program, params, shown ? SW_SHOW : SW_HIDE);
    ok = code > 32;
}

void ExecProgramShown(std::string_view program, std::string_view params, bool& ok, int& code) {
    ExecProgram(program, params, true, ok, code);
}

void StartProcess(std::string_view program, std::string_view params, std::string_view folder,
                  std::string& errorText, bool& ok) {
    TStartupInfo info;
    InitStartupInfo(kOutputNone, true, info);
    TProcessInformation started;
    CreateProcessCore(program, params, folder, false, info, started, errorText, ok);
    CloseProcessHandle(started.pid);
}

void StartProcessRedirected(std::string_view program, std::string_view params,
                            std::string_view folder, int outputHandle, std::string& errorText,
                            bool& ok) {
    TStartupInfo info;
    InitStartupInfo(outputHandle, false, info);
    TProcessInformation started;
    CreateProcessCore(program, params, folder, true, info, started, errorText, ok);
    CloseProcessHandle(started.pid);
}

const std::string& DocumentLauncher() {
    return Launcher();
}

void SetDocumentLauncher(std::string_view program) {
    Launcher() = program.empty() ? std::string("xdg-open") : std::string(program);
}

TProgramStart OpenFileWith(std::string_view program, std::string_view file) {
    if (program.empty() || file.empty()) return {};
    // The braces make the file a single word that bypasses SplitParameterWords, so blanks and
    // quotes in its name survive.
    const TProgramStart r = Spawn(program, {LauncherArgument(file)}, {}, false, ShowOnly(SW_SHOWNORMAL));
    Release(r);
    return r;
}

void ShellOpen(std::string_view verb, std::string_view file, std::string_view params, bool& ok,
               int& code) {
    Release(Launch(verb, file, params, SW_SHOWNORMAL, code));
    ok = code > 32;
}

void OpenDocument(std::string_view file, bool& ok, int& code) {
    ShellOpen("open", file, {}, ok, code);
}

void ShellOpenEx(std::string_view verb, std::string_view file, std::string_view params,
                 std::uint16_t show, bool& ok, pid_t& processHandle) {
    int code = 0;
    // The code is dropped, so a refused verb and a failed start look alike: ok false, pid -1. A
    // started launcher is not released, since a later start could then reap it before the caller's
    // wait.
    const TProgramStart r = Launch(verb, file, params, show, code);
    ok = r.ok;
    processHandle = r.pid;
}

void Registerexe(std::string_view program, bool doRegister, bool& ok) {
    // The default record has no flags set, so Spawn leaves the three standard handles as the
    // caller's; its SW_HIDE and the inherit argument have no effect.
    const TStartupInfo defaults;
    TProcessInformation started;
    std::string errorText;
    CreateProcessCore(program, doRegister ? "/regserver" : "/unregserver", {}, true, defaults,
                      started, errorText, ok);
    CloseProcessHandle(started.pid);
}

void RegisterDll(std::string_view library, bool doRegister, std::string& message, bool& ok) {
    ok = false;
    const std::string name(library);
    // A relative name is the file in the current folder, never one the
    // loader would search for.
    std::string path = MapPath(library);
    // DynLib::Open takes only absolute paths. An empty path, also the result when absolute fails,
    // is refused there.
    if (!path.empty() && path.front() != '/') {
        std::error_code error;
        path = std::filesystem::absolute(path, error).string();
    }
    DynLib lib;
    if (!lib.Open(path)) {
        message = "Not loaded " + name;
        return;
    }
    const char* routine = doRegister ? "DllRegisterServer" : "DllUnregisterServer";
    using TRegisterRoutine = std::int32_t (*)();
    const auto entry = reinterpret_cast<TRegisterRoutine>(lib.Symbol(routine));
    if (entry == nullptr) {
        message = name + ":CantFindProc " + routine;
    } else if (entry() != 0) {
        message = "Failed " + name + " " + routine;
    } else {
        ok = true;
        message = "Success " + name + " " + routine;
    }
    // Must come after the call, as entry points into the loaded library. The destructor may close
    // again because Close clears the handle.
    lib.Close();
}

int ReapStartedPrograms() {
    std::vector<pid_t>& pids = StartedPrograms();
    int reaped = 0;
    // waitpid with WNOHANG gives 0 for a child still running, which stays listed. An ended one
    // must leave the list, because the system may give its number to a later process.
    std::erase_if(pids, [&reaped](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD: reaped elsewhere; it is gone either way.
        const bool gone = r == pid || (r < 0 && errno == ECHILD);
        reaped += gone ? 1 : 0;
        return gone;
    });
    return reaped;
}

// Polls, since waitpid has no timeout of its own. The child is checked before the clock, so a
// timeout of 0 still gives one look.
bool WaitStartedProgram(pid_t pid, int timeoutMs, int& exitCode) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            std::erase(StartedPrograms(), pid);
            // An exit with 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        // A negative result means there is no such child to wait for, for instance because
        // ReapStartedPrograms took it first, so waiting on would not help.
        if (r < 0 || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace valdoran
