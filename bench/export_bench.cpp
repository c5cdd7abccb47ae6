// The code export in figures, each against a peer of the same run:
//  - the export of a maximal project (15 processes of 100 steps, 200
//    statements, 400 variables) against saving the same project;
//  - cycles per second of the exported program, compiled with fpc -Mtp,
//    against the interpreter on the same counting project: the ratio tells
//    what the target gains.
//
//   bench_export_bench [cycles, default 200000]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "engine/support/statement_test_support.h"
#include "export/program/export_run.h"
#include "export/settings/export_param.h"
#include "comm/record/com_param_rec.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/argv_command.h"
#include "project/model/change_flags.h"
#include "project/records/process_defaults.h"
#include "project/session/project_io.h"

namespace fs = std::filesystem;
using namespace valdoran;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The session holds each parameter record as bytes, so every one is decoded, changed and encoded
// back. Without the write back the change would stay in the local copy, and the fields not named
// here keep their values.
void PrepareLink(ValdoranProgram& p, const std::string& exportPath) {
    TComParamRec slave = ComParamFromBytes(p.Session().comSlave);
    slave.Port = 1;
    ComParamToBytes(slave, p.Session().comSlave);
    TComParamRec third = ComParamFromBytes(p.Session().comThird);
    third.Port = 0;
    ComParamToBytes(third, p.Session().comThird);
    TExportParamRec e = ExportParamFromBytes(p.Session().exportParam);
    e.exportPfad = exportPath;
    ExportParamToBytes(e, p.Session().exportParam);
}

// Marks the five listed parts and processes 1 to prozessZahl, so prozessZahl has to be set before
// the call or the processes stay unmarked.
void MarkAll(ProjectModel& m) {
    for (std::size_t part : {cfProjekt, cfVariablen, cfAnweisungen, cfBedingungen, cfExport})
        m.changeFlags[part] = kChangedByEditor;
    for (int n = 1; n <= m.param.prozessZahl; ++n) m.changeFlags.Prozess(n) = kChangedByEditor;
}

void MakeMaximalProjekt(ProjectModel& m) {
    // The variables come first because the statements name them. Statement 1 reads "v1 = v201 * 2
    // + v2 / 3;" and statement 200 reads "v200 = v400 * 2 + v5 / 3;", so v400 is the highest name
    // used.
    for (int k = 1; k <= 400; ++k) testing_support::AddVariable(m, "v" + std::to_string(k));
    for (int k = 1; k <= 200; ++k)
        testing_support::AddStatement(m, "v" + std::to_string(k) + " = v" + std::to_string(k + 200) +
                                             " * 2 + v" + std::to_string(k % 7 + 1) + " / 3;");
    m.param.prozessZahl = 15;
    for (int n = 1; n <= 15; ++n) {
        Prozess& p = m.prozesse[n];
        p.nummer = static_cast<std::int16_t>(n);
        p.name = "P" + std::to_string(n);
        p.cycleTime = m.param.basistaktMs;
        p.stepCount = 100;
        p.branches[0].firstStep = 1;
        p.branches[0].lastStep = 100;
        for (int s = 1; s <= 100; ++s) {
            NewLogikblock(p.Logikblock(s));
            p.Logikblock(s).condKind = kCondIgnored;
            p.Schritt(s).actionCount = 1;
            // The remainder plus 1 stays within the statement numbers 1 to 200. Process 1 takes
            // 102 to 200 and then 1, process 2 takes 2 to 101, so two neighbouring processes
            // together use every statement once.
            p.Schritt(s).actions[0].statementNr = static_cast<std::int16_t>((n * 100 + s) % 200 + 1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long cycles = argc > 1 ? std::atol(argv[1]) : 200000;
    // The process id in the name keeps two benchmarks running at once out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("export-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Ostrel" / "BP7PAS");
    // copy_file without an error code throws when the target exists or the entry is not a regular
    // file, so the kit folder has to be flat.
    for (const fs::directory_entry& e : fs::directory_iterator(VALDORAN_KIT_SOURCE_DIR))
        fs::copy_file(e.path(), dir / "Ostrel" / "BP7PAS" / e.path().filename());
    fs::current_path(dir);
    ConfirmationsOn = 0;
    MessagesOn = 0;
    // Project and export paths are appended to this Windows form with its closing backslash, while
    // the native path in dir serves the file system calls and the compiler.
    const std::string folder = WindowsPathOf(dir.string()) + "\\";
    TExportHooks hooks;
    // Answers true without opening anything, so no folder window enters the export's time.
    hooks.openFolder = [](const std::string&) { return true; };

    // The maximal project: export against save.
    {
        // This program lives only in this block, so it is gone before the counting project gets a
        // program of its own.
        auto program = std::make_unique<ValdoranProgram>();
        program->Start((dir / "Valdoran").string());
        OpenProjekt(program->Session(), false, folder + "gross");
        MakeMaximalProjekt(program->Model());
        PrepareLink(*program, folder + "gross\\GROSS.EXE");
        MarkAll(program->Model());
        auto t = Clock::now();
        SaveProjektFiles(program->Session(), program->Session().base);
        const double save = Seconds(t);
        // Marked again between the two timed spans, so the export starts from the same marks as
        // the save, whatever the save did to them.
        MarkAll(program->Model());
        t = Clock::now();
        const TExportResult r = ExportProjekt(*program, nullptr, hooks);
        const double exported = Seconds(t);
        // The ratio is export time over save time: 30 ms against 20 ms prints 1.50. With written=0
        // the line still appears, so read that flag before the times.
        std::printf("maximal project: export=%.1fms save=%.1fms ratio=%.2f written=%d\n",
                    exported * 1000, save * 1000, exported / save, r.written ? 1 : 0);
    }

    // The counting project: compiled program against the interpreter.
    auto program = std::make_unique<ValdoranProgram>();
    program->Start((dir / "Valdoran").string());
    OpenProjekt(program->Session(), false, folder + "zaehlen");
    testing_support::MakeCountingProject(program->Model(), 1);
    PrepareLink(*program, folder + "ziel\\ZAEHLEN.EXE");
    MarkAll(program->Model());
    const TExportResult r = ExportProjekt(*program, nullptr, hooks);
    if (!r.written) {
        std::printf("export failed\n");
        return 1;
    }
    // The native path of the folder named "ziel\\" in the export path above. Both commands below
    // name their file without a folder and depend on it.
    const std::string target = (dir / "ziel").string();
    const auto compiled = testing_support::RunArgv({"fpc", "-Mtp", "-O2", "-v0", "ZAEHLEN.pas"}, target);
    if (compiled.exitCode != 0) {
        std::printf("fpc failed:\n%s\n", compiled.out.c_str());
        return 1;
    }
    // The span covers the whole child process, its start included, so a small cycle count lowers
    // the target's figure more than a large one. Compiling is already done.
    auto t = Clock::now();
    const auto run = testing_support::RunArgv({"./ZAEHLEN", "/T:" + std::to_string(cycles)}, target);
    const double kit = Seconds(t);
    // The run is begun before the clock starts, so only the cycles count for the interpreter.
    program->BeginRun(true);
    t = Clock::now();
    for (long k = 0; k < cycles; ++k) program->RunCycle();
    const double interp = Seconds(t);
    // Both sides are credited with the same number of cycles, so the speed ratio reduces to interp
    // / kit. With 200000 cycles, 0.5 s against 2 s gives 400000/s, 100000/s and 4.00.
    std::printf("counting project, %ld cycles: target=%.0f/s interpreter=%.0f/s ratio=%.2f (%s)\n",
                cycles, cycles / kit, cycles / interp, interp / kit,
                run.exitCode == 0 ? "target ran" : "target failed");
    program.reset();
    std::error_code ec;
    // The working directory moves out of the folder before it is deleted, and the error code keeps
    // a failed removal from throwing.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir, ec);
    return 0;
}
