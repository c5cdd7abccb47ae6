// The compiled program of an export: the compiler's process is waited for
// by the background tick, its exit status decides, and the program file
// is copied into the parent of its folder.
#include "ui/mainwindow/commands/compiled_exe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

void TickUntilDone() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (CompiledExeWait().waiting && std::chrono::steady_clock::now() < deadline) {
        WaitForCompiledExe();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool Shown(const std::string& text) {
    for (const auto& b : HeadlessBoxes().shown)
        if (b.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(CompiledExe, TheCompilersExitDecides) {
    const fs::path dir = fs::temp_directory_path() / ("compiled_" + std::to_string(getpid()));
    fs::create_directories(dir / "Ostrel");
    const fs::path source = dir / "made.bin";
    std::ofstream(source) << "MZ";
    const std::string exe = (dir / "Ostrel" / "P.EXE").string();
    HeadlessBoxes().Clear();
    HeadlessBoxes().answers = {false};  // not started
    std::string message;
    // the "compiler" makes the program file
    ASSERT_TRUE(StartCompiledExeWait("cp", source.string() + " " + exe, "", exe, message)) << message;
    EXPECT_TRUE(CompiledExeWait().waiting);
    TickUntilDone();
    EXPECT_FALSE(CompiledExeWait().waiting);
    EXPECT_TRUE(fs::exists(dir / "P.EXE"));
    EXPECT_TRUE(Shown("Exe-Datei wurde kopiert nach:"));
    EXPECT_TRUE(Shown("Exe Starten?"));

    // a compiler that fails: nothing is copied, its code is reported
    fs::remove(dir / "P.EXE");
    HeadlessBoxes().Clear();
    ASSERT_TRUE(StartCompiledExeWait("false", "", "", exe, message));
    TickUntilDone();
    EXPECT_FALSE(fs::exists(dir / "P.EXE"));
    EXPECT_TRUE(Shown("Compiler mit Fehlercode 1 beendet"));

    // it ended well but made nothing
    fs::remove(exe);
    HeadlessBoxes().Clear();
    ASSERT_TRUE(StartCompiledExeWait("true", "", "", exe, message));
    TickUntilDone();
    EXPECT_TRUE(Shown("Keine Exe-Datei gefunden"));
    EXPECT_FALSE(StartCompiledExeWait("/nonexistent/compiler", "", "", exe, message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(CompiledExeWait().waiting);
    HeadlessBoxes().Clear();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace valdoran
