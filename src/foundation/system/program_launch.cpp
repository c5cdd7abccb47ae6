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
#include <thread>

#include "foundation/files/path_map.h"
#include "foundation/messages/system_error.h"
#include "foundation/text/cp1252.h"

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

// Starts program with the arguments (Windows-1252) after its name.
TProgramStart Spawn(std::string_view program, const std::vector<std::string>& words,
                    std::string_view folder, int outputHandle) {
    ReapStartedPrograms();
    if (program.empty()) return Failed(ENOENT);
    const std::string file = FindProgramFile(program);
    if (file.empty()) return Failed(ENOENT);

    std::vector<std::string> args{Utf8(program)};
    for (const std::string& word : words) args.push_back(Utf8(word));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnActions actions;
    if (outputHandle == kOutputNone) {
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    } else if (outputHandle > 0 && outputHandle != STDOUT_FILENO) {
        posix_spawn_file_actions_adddup2(actions.get(), outputHandle, STDOUT_FILENO);
    }
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    const std::string dir = folder.empty() ? std::string{} : MapPath(folder);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(actions.get(), dir.c_str());

    pid_t pid = -1;
    const int error = posix_spawn(&pid, file.c_str(), actions.get(), nullptr, argv.data(), environ);
    if (error != 0) return Failed(error);
    StartedPrograms().push_back(pid);
    TProgramStart r;
    r.ok = true;
    r.pid = pid;
    return r;
}

void Report(const TProgramStart& r, bool& ok, int& code) {
    code = r.ok ? kStartedCode : std::clamp(r.error, 1, kStartedCode - 1);
    ok = code > 32;
}

}  // namespace

TProgramStart StartProgram(std::string_view program, std::string_view params,
                           std::string_view folder, int outputHandle) {
    return Spawn(program, SplitParameterWords(params), folder, outputHandle);
}

void ExecProgram(std::string_view program, std::string_view params, bool /*shown*/, bool& ok,
                 int& code) {
    ok = false;
    code = 0;
    if (program.empty()) return;
    Report(StartProgram(program, params, {}, kOutputInherited), ok, code);
}

void ExecProgramShown(std::string_view program, std::string_view params, bool& ok, int& code) {
    ExecProgram(program, params, true, ok, code);
}

void StartProcess(std::string_view program, std::string_view params, std::string_view folder,
                  std::string& errorText, bool& ok) {
    StartProcessRedirected(program, params, folder, kOutputInherited, errorText, ok);
}

void StartProcessRedirected(std::string_view program, std::string_view params,
                            std::string_view folder, int outputHandle, std::string& errorText,
                            bool& ok) {
    const TProgramStart r = StartProgram(program, params, folder, outputHandle);
    ok = r.ok;
    errorText = r.errorText;
}

void ShellOpen(std::string_view /*verb*/, std::string_view file, std::string_view params,
               bool& ok, int& code) {
    ok = false;
    code = 0;
    if (file.empty()) return;
    // The file is one argument whatever it holds; its parameters follow.
    std::vector<std::string> words{std::string(file)};
    for (std::string& w : SplitParameterWords(params)) words.push_back(std::move(w));
    Report(Spawn("xdg-open", words, {}, kOutputInherited), ok, code);
}

void OpenDocument(std::string_view file, bool& ok, int& code) {
    ShellOpen("open", file, {}, ok, code);
}

void Registerexe(std::string_view /*program*/, bool /*doRegister*/, bool& ok) {
    ok = false;
}

void RegisterDll(std::string_view /*library*/, bool /*doRegister*/, std::string& message,
                 bool& ok) {
    ok = false;
    message = Cp1252("COM-Registrierung ist auf diesem System nicht verfügbar");
}

int ReapStartedPrograms() {
    std::vector<pid_t>& pids = StartedPrograms();
    int reaped = 0;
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

bool WaitStartedProgram(pid_t pid, int timeoutMs, int& exitCode) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            std::erase(StartedPrograms(), pid);
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        if (r < 0 || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace valdoran
