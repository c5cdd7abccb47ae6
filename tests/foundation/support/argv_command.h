#pragma once
// Runs a program with an argument vector (posix_spawn, no shell) in a folder
// and gathers its standard output and error: the tests' way to start real
// tools whose arguments are file names (fpc, a compiled program).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace valdoran::testing_support {

struct TArgvResult {
    std::string out;
    int exitCode = -1;  // -1 when the program could not start or did not exit
};

inline TArgvResult RunArgv(const std::vector<std::string>& argv, const std::string& folder) {
    TArgvResult r;
    int pipeFds[2];
    if (argv.empty() || ::pipe(pipeFds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The folder: the child changes into it before it runs the program.
    std::vector<std::string> shellFree = {"/usr/bin/env", "-C", folder};
    std::vector<char*> full;
    for (std::string& s : shellFree) full.push_back(s.data());
    for (char* a : args) full.push_back(a);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, "/usr/bin/env", &actions, nullptr, full.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return r;
    }
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        r.out.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

}  // namespace valdoran::testing_support
