#pragma once
// A peer program of the tests: started with its arguments, its first
// output line read (the paths it offers), stopped by its pid.
#include <fcntl.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace valdoran::test {

class PeerProcess {
  public:
    PeerProcess(const std::string& program, const std::vector<std::string>& args, bool readLine = true) {
        int out[2];
        if (pipe(out) != 0) return;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // A test that crashes runs no destructor: the peer then ends with
            // it instead of holding the test run's output open.
            if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(126);
            dup2(out[1], 1);
            if (!readLine) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
            }
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        if (!readLine) {
            close(out[0]);
            return;
        }
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        std::istringstream in(line);
        std::string word;
        while (in >> word) words_.push_back(word);
    }
    ~PeerProcess() { Stop(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t Pid() const { return pid_; }
    const std::vector<std::string>& Words() const { return words_; }
    std::string Word(std::size_t i) const { return i < words_.size() ? words_[i] : std::string(); }

  private:
    pid_t pid_ = -1;
    std::vector<std::string> words_;
};

}  // namespace valdoran::test
