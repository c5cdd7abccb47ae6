#pragma once
// A private X display with a window manager for the tests whose behaviour
// only shows where a window manager places, maps and stacks windows: an
// Xvfb server on the first free display number from :40 on and openbox on
// it, both started here and stopped by their process ids. The tests run in
// a second run of this test program on that display (QT_QPA_PLATFORM=xcb);
// there, InWindowManagerRun() is true.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "foundation/support/argv_command.h"

namespace valdoran::testing_support {

// True in the run on the window manager's display.
inline bool InWindowManagerRun() {
    const char* flag = std::getenv("VALDORAN_WM_TEST_RUN");
    return flag && std::string(flag) == "1" && QGuiApplication::platformName() == "xcb";
}

class TWindowManagerSession {
  public:
    TWindowManagerSession() = default;
    TWindowManagerSession(const TWindowManagerSession&) = delete;
    TWindowManagerSession& operator=(const TWindowManagerSession&) = delete;
    ~TWindowManagerSession() {
        Stop(wmPid_);
        Stop(serverPid_);
    }

    // Starts the server and the window manager; false (with the reason in
    // Problem()) when a tool is missing or does not come up.
    bool Start() {
        const std::string xvfb = Tool("Xvfb"), wm = Tool("openbox");
        if (xvfb.empty() || wm.empty()) return Fail("Xvfb or openbox not installed");
        for (int n = 40; n < 100 && display_.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            serverPid_ = Spawn({xvfb, ":" + std::to_string(n), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp"});
            if (serverPid_ <= 0) return Fail("Xvfb does not start");
            if (WaitFor([&] { return std::filesystem::exists(socket); })) {
                display_ = ":" + std::to_string(n);
            } else {
                Stop(serverPid_);
            }
        }
        if (display_.empty()) return Fail("no display came up");
        wmPid_ = Spawn({"/usr/bin/env", "DISPLAY=" + display_, wm, "--sm-disable"});
        if (wmPid_ <= 0) return Fail("openbox does not start");
        // The window manager owns the screen once it has set its check window.
        const bool up = WaitFor([&] {
            const TArgvResult r = RunArgv({"/usr/bin/env", "DISPLAY=" + display_, "xprop", "-root",
                                           "_NET_SUPPORTING_WM_CHECK"},
                                          "/");
            return r.exitCode == 0 && r.out.find("window id") != std::string::npos;
        });
        if (!up) {
            // Without xprop the window manager gets a moment to come up.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        return true;
    }

    // Runs the tests of the filter in a second run of this program on the
    // display; the output of that run, its exit code 0 when they passed.
    TArgvResult RunTests(const std::string& filter) const {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        return RunArgv({"/usr/bin/env", "DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb",
                        "VALDORAN_WM_TEST_RUN=1", self, "--gtest_filter=" + filter},
                       std::filesystem::current_path().string());
    }

    const std::string& Problem() const { return problem_; }

  private:
    static std::string Tool(const std::string& name) {
        for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
            const std::string path = std::string(dir) + name;
            if (::access(path.c_str(), X_OK) == 0) return path;
        }
        return {};
    }
    static pid_t Spawn(const std::vector<std::string>& argv) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }
    static void Stop(pid_t& pid) {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    template <class Check>
    static bool WaitFor(Check check) {
        for (int i = 0; i < 100; ++i) {
            if (check()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool Fail(std::string why) {
        problem_ = std::move(why);
        return false;
    }

    pid_t serverPid_ = -1;
    pid_t wmPid_ = -1;
    std::string display_;
    std::string problem_;
};

// Runs the tests of the filter on a display with a window manager and
// expects them to pass; skipped where the tools are missing.
inline void ExpectPassUnderWindowManager(const std::string& filter) {
    TWindowManagerSession session;
    if (!session.Start()) GTEST_SKIP() << session.Problem();
    const TArgvResult r = session.RunTests(filter);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("[  SKIPPED ]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[  PASSED  ]"), std::string::npos) << r.out;
}

}  // namespace valdoran::testing_support
