/*
 * Follows a compiler run from its start to the finished program without blocking. The start
 * records the process and the expected file in one shared state, and repeated calls of the look
 * act on that state until the process has ended. Only one run is remembered at a time.
 */
#include "ui/mainwindow/commands/compiled_exe.h"

#include <signal.h>

#include <filesystem>
#include <system_error>

#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/system/program_launch.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

TCompiledExeWait& CompiledExeWait() {
    static TCompiledExeWait wait;
    return wait;
}

bool StartCompiledExeWait(std::string_view compiler, std::string_view params, std::string_view folder,
                          std::string_view exeFile, std::string& message) {
    TCompiledExeWait& w = CompiledExeWait();
    message.clear();
    // The compiler stays ours (not handed to the reaper of the other
    // starts) so that its exit status is there when the tick asks.
    TStartupInfo info;
    InitStartupInfo(kOutputNone, false, info);
    TProcessInformation process;
    std::string errorText;
    bool ok = false;
    CreateProcessCore(compiler, params, folder, false, info, process, errorText, ok);
    if (!ok) {
        message = "Compiler nicht gestartet: " + std::string(compiler) + " " + errorText;
        w = TCompiledExeWait{};
        return false;
    }
    w.waiting = true;
    w.pid = process.pid;
    w.exeFile = std::string(exeFile);
    return true;
}

void WaitForCompiledExe() {
    TCompiledExeWait& w = CompiledExeWait();
    if (!w.waiting) return;
    int exitCode = 0;
    if (!WaitStartedProgram(w.pid, 0, exitCode)) {
        // Signal 0 sends nothing and only tests whether the process exists.
        if (::kill(w.pid, 0) == 0) return;  // still compiling
        exitCode = -1;                      // gone without a status
    }
    // Cleared before any message, so that a further call finds nothing waiting and one run is
    // reported only once.
    w.waiting = false;
    if (exitCode != 0) {
        ShowMeldung("Compiler mit Fehlercode " + std::to_string(exitCode) + " beendet");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path exe = MapPath(w.exeFile);
    std::error_code ec;
    if (!fs::is_regular_file(exe, ec)) {
        ShowMeldung("Keine Exe-Datei gefunden");
        return;
    }
    // The target lies one folder higher: a file out/bin/prog is copied to out/prog.
    const fs::path target = exe.parent_path().parent_path() / exe.filename();
    // The copy grows under a temporary name beside the target. The rename then stays within one
    // folder and puts the complete file in place in one step, so a copy that breaks off leaves an
    // earlier target as it was.
    const fs::path part = target.string() + ".part~";
    fs::copy_file(exe, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (ec) {
        fs::remove(part, ec);
        ShowMeldung("Exe-Datei nicht kopiert:" + target.string());
        return;
    }
    InfoMessageBox("Exe-Datei wurde kopiert nach:" + target.string());
    if (!AskYesNo("Exe Starten?")) return;
    bool ok = false;
    int code = 0;
    ExecProgramShown(target.string(), "", ok, code);
    if (!ok) ShowMeldung("Exe-Datei nicht gestartet:" + target.string());
}

}  // namespace valdoran
