#pragma once
// The exported slave for the link's tests and benchmark: a small project
// (a counter x that rises every cycle, y, both as monitor and com
// variables, one storage process "MESS1") exported with the serial link on
// and compiled with Free Pascal in Turbo Pascal mode, together with the
// kit's control program. The build is made once per build tree and kept in
// a folder of the build (a lock keeps parallel test processes from
// building it twice; a key of the kit's and the export's sources tells
// when it is stale).
//
// TSlaveRun copies the build into a folder of its own, starts a paced wire
// between two terminals, opens the master's port (COM 7) on the first end
// and starts the slave program (or the control program) on the second, in
// that folder; it stops them by their pids.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/support/line_peer.h"
#include "comm/support/peer_process.h"
#include "engine/program/program_test_support.h"
#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "export/program/export_run.h"
#include "export/settings/export_param.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/argv_command.h"
#include "project/link/com_vars.h"
#include "project/model/change_flags.h"
#include "project/records/process_defaults.h"

#ifndef VALDORAN_SLAVE_FIXTURE_DIR
#define VALDORAN_SLAVE_FIXTURE_DIR "slave_fixture"
#endif
#ifndef VALDORAN_PACED_WIRE
#define VALDORAN_PACED_WIRE "comm_paced_wire"
#endif
#ifndef VALDORAN_SOURCE_DIR
#define VALDORAN_SOURCE_DIR "."
#endif

namespace valdoran::slave_test {

namespace fs = std::filesystem;

// The line speed of the tests against the exported slave.
inline constexpr long kBaud = 115200;

inline constexpr int kMasterPort = 7;
inline constexpr int kTimeoutHs = 100;
inline constexpr const char* kProgram = "PROG";
inline constexpr const char* kStorageName = "MESS1";

// The project number the tests compare with the status reply (the version
// is the one the export wrote into the program's ".PRE").
inline constexpr int kProjektId = 77;
inline constexpr int kProjektVersion = 0x0103;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the build depends on: the kit's units and the export's sources.
inline std::string FixtureKey() {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    };
    const fs::path src = VALDORAN_SOURCE_DIR;
    mix(ReadAll(src / "tests/export/slave/slave_fixture.h"));
    for (const char* folder : {"src/export/kit/dos", "src/export/dos", "src/export/program",
                               "src/export/settings"}) {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(src / folder))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            mix(fs::relative(f, src).string());
            mix(ReadAll(f));
        }
    }
    return std::to_string(h);
}

// The com variables the exported program offers: the list a run with the
// slave link builds, the system variables 11, 12, 19, 20 and 21 first
// (which the target holds at 0), then the monitor variables x and y.
inline constexpr int kExportedComVars = 7;
inline constexpr int kComVarX = 6;  // 1-based positions
inline constexpr int kComVarY = 7;

// Builds the fixture project in the program object, exports it into
// <folder>/out and compiles the program and the control program there.
// Returns an empty text on success, else what failed.
// `monitorCount` monitor variables (2: x and y; up to 20: v3 ... follow).
inline std::string ExportAndCompile(const std::string& folder, int monitorCount) {
    using testing_cycle::StepBuilder;
    const fs::path kit = fs::path(folder) / "Ostrel" / "BP7PAS";
    fs::create_directories(kit);
    fs::copy(fs::path(VALDORAN_SOURCE_DIR) / "src/export/kit/dos", kit,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    testing_support::CurrentDirScope cwd(folder);
    const std::string win = testing_support::Win(folder) + "\\";
    auto program = std::make_unique<ValdoranProgram>();
    program->Start(folder + "/Valdoran");
    if (!OpenProjekt(program->Session(), false, win + "anlage")) return "project not opened";
    const std::uint8_t savedConfirm = ConfirmationsOn;
    ConfirmationsOn = 0;
    std::string messages;
    MessageListener = [&messages](const std::string& text) { messages += text + "\n"; };
    ProjectModel& m = program->Model();
    m.param.basistaktMs = 20;
    m.param.maxSchritte = 50;
    m.param.prozessZahl = 1;
    m.param.projektId = kProjektId;
    m.param.projektVersion = kProjektVersion;
    const int x = testing_support::AddVariable(m, "x", 0);
    const int y = testing_support::AddVariable(m, "y", 5);
    m.variablen[static_cast<std::size_t>(y)].anfangswert = 5;
    Prozess& p = m.prozesse[1];
    p.nummer = 1;
    p.name = "P1";
    p.stepCount = 2;
    p.cycleTime = 20;
    p.lastBranch = 0;
    p.branches[0] = TZweigRec{};
    p.branches[0].firstStep = 1;
    p.branches[0].lastStep = 2;
    for (int s = 1; s <= 2; ++s) {
        NewLogikblock(p.Logikblock(s));
        p.Logikblock(s).condKind = kCondIgnored;
        p.Schritt(s).actionCount = 0;
        p.Schritt(s).stepNr = static_cast<std::uint8_t>(s);
    }
    // y tells whether the slave sees its master (1), a modem on a modem link
    // (2) and that it runs as a slave (20); at x = 3 an SMS goes to the
    // master's phone (on a phone link; f: its error).
    for (const char* name : {"f", "r", "q", "e"}) testing_support::AddVariable(m, name, 0);
    m.textvars.SetCount(2);
    m.textvars[1].name = "telnr";
    m.textvars[1].text = "+49301234";
    m.textvars[2].name = "meldung";
    m.textvars[2].text = "Alarm x=3";
    StepBuilder(p, 1)
        .Do(testing_support::AddStatement(
            m, "x = x + 1; y = Masteraktiv + 2 * Modemok + 10 * MasterSlave; "
               "if (x = 3) then begin HandySendMess(telnr, meldung, f); HandyRegstat(r, f); "
               "HandySigQual(q, e, f); end;"))
        .WaitCycles(1);
    StepBuilder(p, 2).JumpUnless(testing_cycle::kNever, 1);
    m.param.monitorVarZahl = static_cast<std::int16_t>(monitorCount);
    m.param.monitorVars[0].operandClass = 1;
    m.param.monitorVars[0].number = static_cast<std::uint16_t>(x);
    m.param.monitorVars[1].operandClass = 1;
    m.param.monitorVars[1].number = static_cast<std::uint16_t>(y);
    for (int k = 2; k < monitorCount && k < kMaxMonitorVars; ++k) {
        m.param.monitorVars[k].operandClass = 1;
        m.param.monitorVars[k].number =
            static_cast<std::uint16_t>(testing_support::AddVariable(m, "v" + std::to_string(k + 1), k));
    }
    CopyMonitorVarsToComVars(m);
    m.speicherprozesse.SetCount(1);
    m.speicherprozesse[1].name = kStorageName;
    m.speicherprozesse[1].spaltenzahl = 2;
    m.speicherprozesse[1].spalten[0] = m.param.monitorVars[0];
    m.speicherprozesse[1].spalten[1] = m.param.monitorVars[1];
    m.speicherprozesse[1].intervall = 100.0L;
    m.param.speicherprozZahl = 1;
    TComParamRec slave = ComParamFromBytes(program->Session().comSlave);
    slave.Port = 1;
    slave.BaudRate = 115200;
    slave.timeoutHs = kTimeoutHs;
    ComParamToBytes(slave, program->Session().comSlave);
    TComParamRec third = ComParamFromBytes(program->Session().comThird);
    third.Port = 0;
    ComParamToBytes(third, program->Session().comThird);
    TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
    e.exportPfad = win + "out\\" + kProgram + ".EXE";
    e.monitorExport = 1;
    e.serielleKommunikation = 1;
    ExportParamToBytes(e, program->Session().exportParam);
    TProjektChangeFlags& f = m.changeFlags;
    for (std::size_t part : {cfProjekt, cfIOKarten, cfVariablen, cfIOVars, cfUprocs, cfUfuncs,
                             cfAnweisungen, cfBedingungen, cfTextVars, cfSpeicherproz, cfSlaveCom,
                             cfExport})
        f[part] = kChangedByEditor;
    f.Prozess(1) = kChangedByEditor;
    TExportHooks hooks;
    hooks.openFolder = [](const std::string&) { return true; };
    const TExportResult r = ExportProjektCommand(*program, nullptr, hooks);
    MessageListener = nullptr;
    ConfirmationsOn = savedConfirm;
    const CheckResultList& list = program->Model().checkResults;
    for (std::uint16_t k = 1; k <= list.Count(); ++k) messages += "| " + list.Line(k).text + "\n";
    program.reset();
    if (!r.written) return "export refused: " + messages;
    const std::string out = folder + "/out";
    for (const std::string source : {std::string(kProgram) + ".pas", std::string("ostrelctl.pas")}) {
        const testing_support::TArgvResult c =
            testing_support::RunArgv({"fpc", "-Mtp", "-v0", source}, out);
        if (c.exitCode != 0) return "fpc " + source + ": " + c.out;
    }
    return {};
}

// The folder of the compiled fixture: built when missing or stale.
inline std::string FixtureFolder(std::string& failure, int monitorCount = 2) {
    const fs::path cache = VALDORAN_SLAVE_FIXTURE_DIR;
    fs::create_directories(cache);
    const int lock = ::open((cache / ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        failure = "no lock on the fixture folder";
        return {};
    }
    const std::string key = FixtureKey();
    const std::string variant = monitorCount == 2 ? "" : std::to_string(monitorCount);
    const fs::path ready = cache / ("ready" + variant);
    const fs::path bin = cache / ("bin" + variant);
    if (!(fs::exists(ready) && ReadAll(ready) == key && fs::exists(bin / kProgram))) {
        fs::remove_all(bin);
        fs::remove(ready);
        const fs::path work = cache / ("work" + variant);
        fs::remove_all(work);
        fs::create_directories(work);
        failure = ExportAndCompile(work.string(), monitorCount);
        if (failure.empty()) {
            fs::create_directories(bin);
            for (const auto& entry : fs::directory_iterator(work / "out")) {
                const std::string ext = entry.path().extension().string();
                if (ext == ".o" || ext == ".ppu" || ext == ".pas" || !entry.is_regular_file()) continue;
                fs::copy_file(entry.path(), bin / entry.path().filename());
            }
            std::ofstream(ready) << key;
        }
        fs::remove_all(work);
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return failure.empty() ? bin.string() : std::string();
}

// A program of the slave, started in its folder with its output in a log.
class SlaveProcess {
  public:
    SlaveProcess() = default;
    SlaveProcess(const std::string& folder, const std::string& program,
                 const std::vector<std::string>& args) {
        Start(folder, program, args);
    }
    ~SlaveProcess() { Stop(); }
    SlaveProcess(const SlaveProcess&) = delete;
    SlaveProcess& operator=(const SlaveProcess&) = delete;
    void Start(const std::string& folder, const std::string& program,
               const std::vector<std::string>& args) {
        Stop();
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with a test that crashes (which stops nothing by its pid).
            if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) _exit(126);
            if (::chdir(folder.c_str()) != 0) _exit(126);
            const int log = ::open("slave.log", O_WRONLY | O_CREAT | O_APPEND, 0600);
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, 0);
            ::dup2(log, 1);
            ::dup2(log, 2);
            std::vector<char*> argv;
            const std::string path = "./" + program;
            argv.push_back(const_cast<char*>(path.c_str()));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
            _exit(127);
        }
    }
    // Terminated with SIGTERM, reaped.
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    // Whether it ended by itself within ms; its exit code then.
    bool Ended(int ms, int& code) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
};

// The master's end: a paced wire with the port on its first end.
class MasterLine {
  public:
    explicit MasterLine(long baud, const std::string& script = "")
        : wire_(test::PeerProgram(VALDORAN_PACED_WIRE), {std::to_string(baud), script}) {
        SetComDevicePath(kMasterPort, wire_.Word(0));
        TComParamRec& rec = CurrentComParam();
        CloseComPort(rec);
        DefaultComParam(std::uint8_t(kMasterPort), std::uint32_t(baud), 8, 0, 0, 1000, 1000,
                        kTimeoutHs, rec);
        TComDcb dcb;
        opened_ = OpenComPort(rec, dcb);
    }
    ~MasterLine() { CloseComPort(CurrentComParam()); }
    MasterLine(const MasterLine&) = delete;
    MasterLine& operator=(const MasterLine&) = delete;
    bool Ok() const { return opened_ && !wire_.Word(1).empty(); }
    // The terminal the slave opens.
    std::string SlaveEnd() const { return wire_.Word(1); }

  private:
    test::PeerProcess wire_;
    bool opened_ = false;
};

// The exported program (or the control program) in a folder of its own
// behind a paced wire.
class SlaveRun {
  public:
    explicit SlaveRun(long baud, const std::string& script = "", int monitorCount = 2)
        : line_(baud, script), monitorCount_(monitorCount) {}
    // Copies the fixture; `prepare` may change the copy before the start.
    bool Start(const std::string& program = kProgram,
               const std::function<void(const std::string&)>& prepare = {},
               const std::vector<std::string>& extra = {}) {
        std::string failure;
        const std::string bin = FixtureFolder(failure, monitorCount_);
        failure_ = failure;
        if (bin.empty() || !line_.Ok()) return false;
        for (const auto& entry : fs::directory_iterator(bin))
            fs::copy_file(entry.path(), fs::path(folder_.path()) / entry.path().filename(),
                          fs::copy_options::overwrite_existing);  // this build's variant
        if (prepare) prepare(folder_.path());
        std::vector<std::string> args = {"/D:" + line_.SlaveEnd()};
        args.insert(args.end(), extra.begin(), extra.end());
        process_.Start(folder_.path(), program, args);
        return true;
    }
    const std::string& Failure() const { return failure_; }
    std::string Folder() const { return folder_.path(); }
    std::string File(const std::string& name) const { return folder_ / name; }
    std::string SlaveEnd() const { return line_.SlaveEnd(); }
    SlaveProcess& Process() { return process_; }
    std::string Log() const { return ReadAll(folder_ / "slave.log"); }

  private:
    MasterLine line_;
    testing_support::TempFolder folder_;
    SlaveProcess process_;
    std::string failure_;
    int monitorCount_ = 2;
};

// --- files of the tests ---------------------------------------------------

inline std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(i * 7 + seed + i / 251);
    return v;
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline double Value(const TReal6& r) { return static_cast<double>(r.ToExtended()); }

// A measurement file of `rows` rows of three cells: time 1000 + 10 k,
// values k and 2 k.
inline void WriteMessdatei(const std::string& path, int rows) {
    std::vector<std::uint8_t> bytes(1134, 0);
    bytes[5] = 2;
    for (int k = 0; k < rows; ++k)
        for (double v : {1000.0 + 10 * k, double(k), 2.0 * k}) {
            const TReal6 r = TReal6::From(v);
            const auto* b = reinterpret_cast<const std::uint8_t*>(&r);
            bytes.insert(bytes.end(), b, b + 6);
        }
    WriteBytes(path, bytes);
}

// The connection record beside the program changed: the link kind (0
// cable, 1 modem, 2 phone), the password and the SIM PIN when given.
inline void PatchComRecord(const std::string& folder, int linkKind, const std::string& password = {},
                           const std::string& pin = {}) {
    const fs::path scm = fs::path(folder) / (std::string(kProgram) + ".SCM");
    std::string rec = ReadAll(scm);
    if (rec.size() < 1130) return;
    rec[72] = char(linkKind);
    if (!password.empty()) {
        rec[176] = char(password.size());
        std::memcpy(&rec[177], password.data(), password.size());
    }
    if (!pin.empty()) {
        rec[1112] = char(pin.size());
        std::memcpy(&rec[1113], pin.data(), pin.size());
    }
    fs::permissions(scm, fs::perms::owner_all);
    std::ofstream(scm, std::ios::binary) << rec;
}

// The fixture copied into a folder (false when it cannot be built).
inline bool CopyFixture(const std::string& folder, std::string& failure) {
    const std::string bin = FixtureFolder(failure);
    if (bin.empty()) return false;
    for (const auto& entry : fs::directory_iterator(bin))
        fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    return true;
}

// --- the master's raw frames over the line protocol ----------------------

// One frame: 245 (answered with 245), the code twice, two words and a
// byte, each echo-checked.
inline TComError Frame(std::uint8_t code, std::uint16_t p1 = 0, std::uint16_t p2 = 0,
                       std::uint8_t p3 = 1) {
    ClearComInput();
    TComError e = 0;
    SendByteRaw(245, e);
    if (e != 0) return e;
    std::uint8_t answer = 0;
    ReceiveByte(answer, e);
    if (e != 0) return e;
    if (answer != 245) return 9;
    LineModes().sendEcho = true;
    SendByte(code, e);
    if (e == 0) SendByte(code, e);
    if (e == 0) SendWord(p1, e);
    if (e == 0) SendWord(p2, e);
    if (e == 0) SendByte(p3, e);
    LineModes().sendEcho = false;
    return e;
}

// The reply byte (sent twice); 255 when it did not come.
inline int Reply() {
    TComError e = 0;
    std::uint8_t r = 0;
    ReceiveByteTwice(r, e);
    return e == 0 ? r : 255;
}

// The frame and its reply.
inline int Command(std::uint8_t code, std::uint16_t p1 = 0, std::uint16_t p2 = 0, std::uint8_t p3 = 1) {
    const TComError e = Frame(code, p1, p2, p3);
    return e == 0 ? Reply() : 255;
}

// The five status bytes; empty when the status could not be read.
inline std::vector<std::uint8_t> Status() {
    if (Command(22, 0, 0, 0) != 0) return {};
    std::vector<std::uint8_t> bytes(5);
    TComError e = 0;
    for (auto& b : bytes) ReceiveByte(b, e);
    return e == 0 ? bytes : std::vector<std::uint8_t>{};
}

// Status reads until one succeeds (the slave starting up) within ms.
inline std::vector<std::uint8_t> StatusWithin(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        std::vector<std::uint8_t> s = Status();
        if (!s.empty() || std::chrono::steady_clock::now() > end) return s;
    }
}

}  // namespace valdoran::slave_test
