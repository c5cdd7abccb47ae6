// The run timer against a plain Qt timer, in the same run: a project whose
// process counts a variable once a cycle runs in the window program
// (offscreen) through "Ausführen" / "Starten" at cycle times of 1 ms and
// 10 ms; beside it a plain 1 ms (and 10 ms) QTimer counts its ticks for as
// long. Prints cycles per second of both and their ratio, the start latency
// of the run's cycles (how long after its deadline a tick was delivered;
// p50, p99, max) and the overruns (ticks made up as catch-up cycles).
//
// With the path of the paced wire program a third phase runs the 10 ms
// cycle while a modem dial (896) waits on a dead line beside it for the
// whole phase, and a fourth while the project's own step asks a phone on a
// dead line (InitHandy, started in the first cycle: its replies wait
// about half the phase each while the run goes on).
//
//   bench_run_timer_bench [seconds per phase, default 30] [paced wire program]
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "comm/port/com_device.h"
#include "comm/port/com_worker.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/peer_process.h"
#include "engine/program/program_startup.h"
#include "engine/support/counting_project.h"
#include "foundation/messages/messages.h"
#include "platform/application.h"
#include "platform/monotonic_deadlines.h"
#include "ui/mainwindow/program/instance_check.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_start.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/windows/main_window.h"

using namespace valdoran;

namespace {

class NoOtherInstance : public ISingleInstanceGuard {
  public:
    bool OtherInstanceMarked() override { return false; }
    void MarkActive() override {}
    void ClearMark() override {}
};

void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ticks of a plain QTimer of that interval over the time.
double PlainTimerTicksPerSecond(int intervalMs, int milliseconds) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    const std::int64_t start = MonotonicNanos();
    timer.start(intervalMs);
    RunEventLoopFor(milliseconds);
    timer.stop();
    return double(ticks) * 1e9 / double(MonotonicNanos() - start);
}

struct TRunFigures {
    double cyclesPerSecond = 0;
    std::int64_t p50 = 0, p99 = 0, max = 0;
    std::uint32_t overruns = 0;
    bool counted = false;  // the variable counted every cycle once
};

TRunFigures RunProject(TAW& main, ValdoranProgram& core, int cycleMs, int milliseconds,
                       const std::string& alsoInStep = {}) {
    TRunFigures f;
    core.Model().variablen.SetCount(0);
    core.Model().anweisungen->count = 0;
    const auto vars = testing_support::MakeCountingProject(core.Model(), cycleMs);
    if (!alsoInStep.empty()) {
        testing_support::AddVariable(core.Model(), "fehler");
        testing_cycle::StepBuilder(core.Model().prozesse[1], 1)
            .Do(testing_support::AddStatement(core.Model(), alsoInStep));
    }
    auto* source = dynamic_cast<TMonotonicDeadlines*>(main.timers.Find(kTimerRunCycle)->Source());
    std::vector<std::int64_t> lateness;
    lateness.reserve(std::size_t(milliseconds) + 16);
    const auto dispatch = MainWindowHooks().dispatchTimerTick;
    MainWindowHooks().dispatchTimerTick = [&](int tag) {
        if (tag == kTimerRunCycle && source) lateness.push_back(source->LastLatenessMicros());
        dispatch(tag);
    };
    main.ExecMenuCommand(210);
    main.ExecMenuCommand(240);
    const std::int64_t start = MonotonicNanos();
    RunEventLoopFor(milliseconds);
    const double seconds = double(MonotonicNanos() - start) / 1e9;
    TProjectRun& run = *ProjectRun();
    const std::uint32_t cycles = run.cyclesRun;
    main.ExecMenuCommand(241);
    MainWindowHooks().dispatchTimerTick = dispatch;

    f.cyclesPerSecond = double(cycles) / seconds;
    f.overruns = run.missedTicks;
    f.counted = core.Model().variablen[std::size_t(vars.counter)].wert.ToExtended() == cycles;
    std::sort(lateness.begin(), lateness.end());
    if (!lateness.empty()) {
        f.p50 = lateness[lateness.size() / 2];
        f.p99 = lateness[std::size_t(0.99 * double(lateness.size() - 1))];
        f.max = lateness.back();
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::string wireArg = argc > 2 ? std::filesystem::absolute(argv[2]).string() : std::string();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("valdoran-run-timer-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "valdoran").put('\n');
    std::filesystem::current_path(dir);

    TApplication app(argc, argv);
    NoOtherInstance guard;
    MainWindowHooks().calibrateDelayLoop = [] { return 7; };
    MainWindowHooks().instanceGuard = &guard;
    auto core = std::make_unique<ValdoranProgram>();
    {
        TProgram program(app);
        const std::string exe = (dir / "bin" / "valdoran").string();
        program.ConnectProgramObject(*core, exe, "");
        program.PrepareGlobals(exe);
        TAW& main = program.CreateMainWindow();
        program.InstallApplicationHandlers();
        main.timers.Find(kTimerBackground)->Tick();

        const char* wireProgram = wireArg.empty() ? nullptr : wireArg.c_str();
        for (const int phase : {1, 10, 11, 12}) {
            const int cycleMs = phase >= 11 ? 10 : phase;
            if (phase >= 11 && !wireProgram) break;
            std::unique_ptr<test::PeerProcess> wire;
            if (phase == 11) {
                // a dial on a dead line waits beside the run for the whole phase
                wire = std::make_unique<test::PeerProcess>(wireProgram, std::vector<std::string>{"9600", "dead ab 1"});
                SetComDevicePath(13, wire->Word(0));
                TComParamRec master = ComParamFromBytes(core->Session().comMaster);
                master.Port = 13;
                master.modem.verbindaufbauzeitsec = std::uint16_t(2 * seconds + 2);  // both halves of the phase
                SetComText(master.modem.dialNumber, "0301234");
                ComParamToBytes(master, core->Session().comMaster);
                main.ExecMenuCommand(896);
            }
            std::string routine;
            if (phase == 12) {
                // the phone's two replies wait about half the phase each
                wire = std::make_unique<test::PeerProcess>(wireProgram, std::vector<std::string>{"9600", "dead ab 1"});
                SetComDevicePath(1, wire->Word(0));
                TComParamRec master = ComParamFromBytes(core->Session().comMaster);
                master.Port = 1;
                master.timeoutHs = std::uint16_t(std::min(60000, 100 * (seconds / 2 + 1)));
                ComParamToBytes(master, core->Session().comMaster);
                routine = "if (fehler = 0) then InitHandy(1234, 1, 0, fehler);";
            }
            const double plain = PlainTimerTicksPerSecond(cycleMs, seconds * 1000);
            const TRunFigures run = RunProject(main, *core, cycleMs, seconds * 1000, routine);
            std::printf(
                "run_timer_bench cycle_ms=%d dial_beside=%s routine_waiting=%s seconds=%d run_cycles_per_s=%.1f "
                "plain_qtimer_ticks_per_s=%.1f ratio=%.3f start_latency_us p50=%lld p99=%lld max=%lld overruns=%u "
                "counted=%s\n",
                cycleMs, phase == 11 ? (ComWorker().Busy() ? "yes" : "ended") : "no",
                phase == 12 ? (ComWorker().Busy() ? "yes" : "ended") : "no", seconds, run.cyclesPerSecond,
                plain, run.cyclesPerSecond / plain, static_cast<long long>(run.p50),
                static_cast<long long>(run.p99), static_cast<long long>(run.max), run.overruns,
                run.counted ? "yes" : "NO");
            std::fflush(stdout);
            if (phase >= 11) {
                ComWorker().Join();
                RunEventLoopFor(100);
            }
        }
        core->Exit();
    }
    core.reset();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
    return 0;
}
