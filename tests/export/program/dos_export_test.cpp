// The export end to end on the program object: a fixture project is built,
// saved and exported; the generated program is compiled with Free Pascal in
// Turbo Pascal mode (started with an argument vector) against the run-time
// kit and run for N cycles; the values it prints equal the values the
// interpreter leaves after N cycles of the same project. Then what the
// export refuses, and that a refused or failed export writes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/compiler/compile.h"
#include "engine/compiler/compiler_tables.h"
#include "engine/compiler/model_compile_project.h"
#include "engine/program/program_test_support.h"
#include "engine/support/cycle_project.h"
#include "engine/support/statement_test_support.h"
#include "export/program/export_run.h"
#include "export/settings/export_param.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/support/argv_command.h"
#include "foundation/text/cp1252.h"
#include "project/code/routine_records.h"
#include "project/model/change_flags.h"
#include "project/records/process_defaults.h"
#include "project/link/com_vars.h"
#include "project/files/file_names.h"
#include "project/recording/storage_process_run.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_file_fields.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_records.h"
#include "measure/profiles/profile_tools.h"
#include "project/session/project_io.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_record.h"
#include "comm/record/com_param_rec.h"
#include "foundation/messages/ui_hooks.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using testing_cycle::GateIn;
using testing_cycle::In;
using testing_cycle::Not;
using testing_cycle::StepBuilder;

constexpr int kBaseMs = 100;

class DosExportTest : public testing_support::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The kit lies beside the program, as the build installs it.
        const fs::path kit = fs::path(dir.path()) / "Ostrel" / "BP7PAS";
        fs::create_directories(kit);
        fs::copy(VALDORAN_KIT_SOURCE_DIR, kit, fs::copy_options::recursive);
        program = StartWithNewProjekt();
        savedConfirm_ = ConfirmationsOn;
        ConfirmationsOn = 0;  // every question answered yes
        MessageListener = [this](const std::string& text) { messages.push_back(text); };
        ProjectModel& m = Model();
        m.param.basistaktMs = kBaseMs;
        m.param.maxSchritte = 50;
        m.param.prozessZahl = 1;
        Process(1, 1);
        // The connection records stay as a new project has them.
        SetExportPath("out\\PROG.EXE");
    }
    void TearDown() override {
        MessageListener = nullptr;
        ConfirmationsOn = savedConfirm_;
        program.reset();
        ProgramFixture::TearDown();
    }

    ProjectModel& Model() { return program->Model(); }
    std::string Out() const { return dir / "out"; }

    void SetExportPath(const std::string& relative) {
        TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
        e.exportPfad = Folder() + relative;
        ExportParamToBytes(e, program->Session().exportParam);
    }

    int Var(const std::string& name, Extended start) {
        const int n = testing_support::AddVariable(Model(), name, start);
        Model().variablen[static_cast<std::size_t>(n)].anfangswert = start;
        return n;
    }
    int TextVar(const std::string& name, const std::string& text) {
        ProjectModel& m = Model();
        const std::size_t n = m.textvars.Count() + 1;
        m.textvars.SetCount(n);
        m.textvars[n].name = name;
        m.textvars[n].text = text;
        return static_cast<int>(n);
    }
    int Statement(const std::string& source) {
        return testing_support::AddStatement(Model(), source);
    }
    int Condition(std::string source) {
        if (source.back() != ';') source += ";";
        TBedingungTable& t = *Model().bedingungen;
        if (t.count < 1) t.count = 1;  // 1 is the never-true condition
        const int n = ++t.count;
        bedingung& b = t.items[static_cast<std::size_t>(n)];
        InitBedingungRec(b);
        b.name = "B" + std::to_string(n);
        b.text = source;
        const ModelCompileProject project(Model());
        TCompileContext ctx(project, CompilerTables());
        EXPECT_TRUE(CompileBedingung(ctx, source, b.code)) << source << ": " << ctx.ErrorText();
        return n;
    }
    Prozess& Process(int n, int steps, int cycleMs = kBaseMs) {
        ProjectModel& m = Model();
        Prozess& p = m.prozesse[n];
        p.nummer = static_cast<std::int16_t>(n);
        p.name = "P" + std::to_string(n);
        p.stepCount = static_cast<std::int16_t>(steps);
        p.cycleTime = cycleMs;
        p.lastBranch = 0;
        p.branches[0] = TZweigRec{};
        p.branches[0].firstStep = 1;
        p.branches[0].lastStep = static_cast<std::uint8_t>(steps);
        for (int s = 1; s <= steps; ++s) {
            NewLogikblock(p.Logikblock(s));
            p.Logikblock(s).condKind = kCondIgnored;
            p.Schritt(s).actionCount = 0;
            p.Schritt(s).stepNr = static_cast<std::uint8_t>(s);
        }
        m.param.prozessZahl = static_cast<std::uint8_t>(std::max<int>(m.param.prozessZahl, n));
        return p;
    }
    StepBuilder Step(int n, int s) { return StepBuilder(Model().prozesse[n], s); }
    void Branch(int n, int z, int first, int last, int cont) {
        Prozess& p = Model().prozesse[n];
        p.lastBranch = static_cast<std::uint8_t>(std::max<int>(p.lastBranch, z));
        TZweigRec& b = p.branches[z];
        b.firstStep = static_cast<std::uint8_t>(first);
        b.lastStep = static_cast<std::uint8_t>(last);
        b.continueStep = static_cast<std::uint8_t>(cont);
    }
    void MarkAll() {
        TProjektChangeFlags& f = Model().changeFlags;
        for (std::size_t part : {cfProjekt, cfIOKarten, cfVariablen, cfIOVars, cfUprocs, cfUfuncs,
                                 cfAnweisungen, cfBedingungen, cfTextVars, cfSpeicherproz,
                                 cfSlaveCom, cfExport, cfVisu, cfBedienfelder, cfProfilparam})
            f[part] = kChangedByEditor;
        for (int n = 1; n <= Model().param.prozessZahl; ++n) f.Prozess(n) = kChangedByEditor;
    }

    TExportResult Export() {
        MarkAll();
        TExportHooks hooks;
        // As the main window does: the start data sets become current.
        hooks.switchStartDatensaetze = [this] { program->Clock().hooks.switchStartDatensaetze(); };
        hooks.openFolder = [this](const std::string& folder) {
            opened.push_back(folder);
            return true;
        };
        return ExportProjektCommand(*program, nullptr, hooks);
    }
    // The export run alone, without the project check before it.
    TExportResult ExportRun() {
        MarkAll();
        return ExportProjekt(*program, nullptr, TExportHooks{{}, {}, {}, [](const std::string&) {
                                 return true;
                             }, {}});
    }

    // Element `index` of the current data set of a group (1 visualisation,
    // 2 control panel), made anew: visible, of the kind, with the name.
    visibobjekt& Element(int group, int index, int kind, const std::string& name) {
        VisuDatasets& sets = program->VisuSets();
        if (!sets.Current(group)) sets.SelectDatensatz(group, 1);
        VisuDatensatzSlot* set = sets.Current(group);
        EXPECT_NE(set, nullptr);
        VisuRecordSpan rec = VisuRecord(*set, static_cast<std::size_t>(index));
        InitVisuObjectRec(rec);
        auto* e = reinterpret_cast<visibobjekt*>(rec.data());
        e->kind = static_cast<std::uint8_t>(kind);
        e->name = name;
        if (sets.ElementCount(group) < index) sets.SetElementCount(group, static_cast<std::uint16_t>(index));
        return *e;
    }
    static void Link(visibobjekt& e, int prop, int operandClass, int n) {
        TVisuPropRec& p = e.props[prop - 1];
        p.linkActive = 1;
        p.linkClass = static_cast<std::int16_t>(operandClass);
        p.linkNumber = static_cast<std::uint16_t>(n);
    }
    static void Value(visibobjekt& e, int prop, double v) { e.props[prop - 1].value = TReal6::From(v); }
    void SetExportFlags(bool visu, bool bedfeld) {
        TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
        e.visuExport = visu ? 1 : 0;
        e.bedienfeldExport = bedfeld ? 1 : 0;
        ExportParamToBytes(e, program->Session().exportParam);
    }
    std::string MainProgramText() const {
        std::ifstream in(fs::path(Out()) / "PROG.pas", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The values the interpreter leaves after n cycles (or when the run ends);
    // with endAt >= 0 the end is requested after that many cycles.
    std::map<std::string, std::string> InterpreterValues(int cycles, int endAt = -1) {
        EXPECT_TRUE(program->BeginRun(true));
        for (int k = 0; k < cycles; ++k) {
            if (k == endAt && program->RequestRunEnd() != TRunOutcome::Running) break;
            if (program->RunCycle() != TRunOutcome::Running) break;
        }
        std::map<std::string, std::string> v;
        ProjectModel& m = Model();
        for (std::size_t k = 1; k <= m.variablen.Count(); ++k) {
            std::ostringstream s;
            s.precision(17);
            s << static_cast<double>(m.variablen[k].wert.ToExtended());
            v["avar" + std::to_string(k)] = s.str();
        }
        for (std::size_t k = 1; k <= m.textvars.Count(); ++k)
            v["textvar" + std::to_string(k)] = m.textvars[k].text.str();
        return v;
    }

    // Compiles the exported program once and runs it n cycles.
    std::map<std::string, std::string> TargetValues(const TExportResult& r, int cycles,
                                                    const std::vector<std::string>& extra = {}) {
        std::map<std::string, std::string> v;
        const std::string folder = MapPath(r.targetFolder);
        const std::string source = fs::path(MapPath(r.programPath)).filename();
        const testing_support::TArgvResult compiled =
            testing_support::RunArgv({"fpc", "-Mtp", "-v0", source}, folder);
        EXPECT_EQ(compiled.exitCode, 0) << compiled.out;
        if (compiled.exitCode != 0) return v;
        const std::string exe = fs::path(source).stem();
        std::vector<std::string> argv{"./" + exe, "/T:" + std::to_string(cycles)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        const testing_support::TArgvResult run = testing_support::RunArgv(argv, folder);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return v;
    }

    // Export, compile, run; the target's values equal the interpreter's.
    void ExpectSameValues(int cycles, int endAt = -1) {
        if (!fs::exists("/usr/bin/fpc")) GTEST_SKIP() << "Free Pascal (fp-compiler) is missing";
        const TExportResult r = Export();
        ASSERT_TRUE(r.written) << Messages();
        std::vector<std::string> extra;
        if (endAt >= 0) extra.push_back("/E:" + std::to_string(endAt));
        target = TargetValues(r, cycles, extra);
        const std::map<std::string, std::string> interp = InterpreterValues(cycles, endAt);
        ASSERT_FALSE(target.empty());
        bool moved = false;  // the run changed something
        for (const auto& [name, value] : interp)
            moved = moved || (name.rfind("avar", 0) == 0 && std::stod(value) != 0);
        EXPECT_TRUE(moved);
        for (const auto& [name, value] : interp) {
            ASSERT_TRUE(target.count(name)) << name;
            if (name.rfind("textvar", 0) == 0) {
                EXPECT_EQ(target.at(name), value) << name;
                continue;
            }
            const double a = std::stod(value);
            const double b = std::stod(target.at(name));
            // The 6-byte real holds 40 bits: about 12 decimal digits.
            EXPECT_NEAR(a, b, 1e-10 * (1 + std::fabs(a))) << name;
        }
    }

    // Profile 1, the start profile of memory 1: a linear curve over four
    // selectors (0, 2, 5, 9) with two functions bound to variables fa, fb.
    void DefineProfile(int fa, int fb) {
        ProjectModel& m = Model();
        m.param.profilZahl = 1;
        SetStartProfil(m.param, 1, 1);
        TProfilparamRec d;
        d.name = "Kurve";
        d.spaltenzahl = 3;
        d.interpolation = kInterpolLinear;
        d.letzterDs = 3;
        d.quellen[1] = TProfilSpaltenQuelle{1, static_cast<std::uint16_t>(fa), 0};
        d.quellen[2] = TProfilSpaltenQuelle{1, static_cast<std::uint16_t>(fb), 0};
        StoreProfilparam(m, 1, d);
        std::vector<TReal6> rows;
        for (double v : {0.0, 0.0, 1.0, 2.0, 10.0, -1.0, 5.0, 4.0, 3.5, 9.0, 20.0, 0.0})
            rows.push_back(TReal6::From(v));
        ASSERT_TRUE(WriteProfilFile(m, GetProfilFileName(program->Session().base, 1), d, rows));
    }

    std::string Messages() const {
        std::string all;
        for (const std::string& m : messages) all += m + "\n";
        const CheckResultList& list = program->Model().checkResults;
        for (std::uint16_t k = 1; k <= list.Count(); ++k) all += "| " + list.Line(k).text + "\n";
        return all;
    }

    std::unique_ptr<ValdoranProgram> program;
    std::map<std::string, std::string> target;  // the exported program's values
    std::vector<std::string> messages;
    std::vector<std::string> opened;

  private:
    std::uint8_t savedConfirm_ = 1;
};

// Counting: a loop inside a statement, a step that jumps back while the
// count is small, divisions that need the 6-byte rounding.
TEST_F(DosExportTest, ACountingLoopRunsAsInTheInterpreter) {
    Var("x", 0);
    Var("y", 1);
    Var("z", 0);
    Process(1, 3);
    Step(1, 1).Do(Statement("x = x + 1; z = 0; while (z < x) do begin z = z + 1; end;")).WaitCycles(1);
    Step(1, 2).Do(Statement("y = y / 3 + x * 0.7;"));
    Step(1, 3).JumpUnless(Condition("x >= 1000"), 1);
    ExpectSameValues(25);
}

// A branch entered while a condition is false, its end going back to the
// main branch, a jump, and the end of process 1 ending the run.
TEST_F(DosExportTest, BranchesJumpsAndTheEndOfTheRun) {
    Var("x", 0);
    Var("y", 0);
    Var("n", 0);
    Process(1, 5);
    Step(1, 1).Do(Statement("x = x + 1;")).BranchUnless(Condition("x < 4"), 1).WaitCycles(1);
    Step(1, 2).Do(Statement("y = y + x;"));
    Step(1, 3).Do(Statement("n = n + 1;")).JumpUnless(Condition("n > 6"), 1);
    Step(1, 4).Do(Statement("x = 0; y = y - 1;"));
    Step(1, 5).Do(Statement("n = n + 10;"));
    Branch(1, 1, 4, 5, 1);
    Model().prozesse[1].branches[0].lastStep = 3;
    ExpectSameValues(40);
}

// Waits before steps, a step that waits for its condition, gates over
// conditions with a negated gate input, a positive edge.
TEST_F(DosExportTest, WaitsConditionsGatesAndEdges) {
    Var("t", 0);
    Var("a", 0);
    Var("e", 0);
    Var("w", 0);
    Process(1, 5);
    Step(1, 1).Do(Statement("t = t + 1;"));
    const int odd = Condition("modulo(t, 2) = 1");
    const int big = Condition("t > 5");
    const int small = Condition("t < 30");
    Step(1, 2)
        .Do(Statement("a = a + 1;"))
        .Kind(kCondWait)
        .Gate(0, kGateUnd, {odd, Not(GateIn(1))})
        .Gate(1, kGateOder, {Not(small), Not(big)});
    Step(1, 3).Do(Statement("e = e + 1;")).WaitFor(Condition("t > 0")).Edge();
    Step(1, 4).Do(Statement("w = w + 1;")).WaitCycles(3);
    Step(1, 5).JumpUnless(testing_cycle::kNever, 1);
    ExpectSameValues(60);
}

// Text variables: their length and characters, comparing and copying.
TEST_F(DosExportTest, TextVariablesAsInTheInterpreter) {
    TextVar("gruss", "Hallo");
    TextVar("welt", "Welt!");
    Var("len", 0);
    Var("ch", 0);
    Var("g1", 0);
    Var("g2", 0);
    Process(1, 2);
    Step(1, 1).Do(Statement(
        "len = textvarlen(gruss); ch = textvarchar(gruss, 2); CompTextVar(gruss, welt, g1);"));
    Step(1, 2)
        .Do(Statement("CopyTextVar(gruss, welt); CompTextVar(gruss, welt, g2);"))
        .WaitFor(testing_cycle::kAlways);
    ExpectSameValues(3);
}

// A second process started by the first, with a divider of 2, its process
// variables read across processes, and a storage process whose files go
// along.
TEST_F(DosExportTest, ProcessesDividersProcessVariablesAndStorage) {
    Var("z", 0);
    Var("s", 0);
    Var("aktiv", 0);
    Process(1, 3);
    Process(2, 2, 2 * kBaseMs);
    Step(1, 1).Do(Statement("ProzessStart(2);"));
    Step(1, 2)
        .Do(Statement("z = GetProzVar(2, 1) + GetProzVar(1, 3); aktiv = IstAktiv(2) + Schrittnr(2); "
                      "s = s + 1;"))
        .WaitCycles(1);
    Step(1, 3).JumpUnless(testing_cycle::kNever, 2);
    Step(2, 1)
        .Do(Statement("pvar[1] = pvar[1] + 1; SetProzVar(1, 3, pvar[1] * 2);"))
        .WaitCycles(1);
    Step(2, 2).JumpUnless(testing_cycle::kNever, 1);
    ProjectModel& m = Model();
    m.param.speicherprozZahl = 1;
    m.speicherprozesse.SetCount(1);
    m.speicherprozesse[1].name = "DATEN\\MESS1";
    ExpectSameValues(21);
    EXPECT_TRUE(fs::exists(fs::path(Out()) / "PROG.FIL"));
    // The kit records storage processes: the export names no gap for them.
    EXPECT_EQ(Messages().find("Speicherprozesse"), std::string::npos) << Messages();
}

// The files of an export: the two sources, the kit as Pascal sources, the
// data files under the program's name, the connection records readable by
// their owner only, no staging folder left; the folder is shown.
TEST_F(DosExportTest, TheExportPlacesItsFilesAndShowsTheFolder) {
    Var("x", 1);
    Step(1, 1).Do(Statement("x = x + 1;"));
    const TExportResult r = Export();
    ASSERT_TRUE(r.written) << Messages();
    const fs::path out = Out();
    for (const char* f : {"PROG.pas", "anwbed.pas", "vxbasn.pas", "ostrelsys.pas", "nodsply.pas",
                          "noinput.pas", "PROG.PRE", "PROG.PRZ", "PROG.RAV", "PROG.SCM"})
        EXPECT_TRUE(fs::exists(out / f)) << f;
    EXPECT_FALSE(fs::exists(out / "vxtyp.tpu"));
    struct stat st {};
    ASSERT_EQ(::stat((out / "PROG.SCM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const fs::directory_entry& e : fs::directory_iterator(out))
        EXPECT_FALSE(e.is_directory()) << e.path();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(MapPath(opened[0]), MapPath(r.targetFolder));
    EXPECT_EQ(fs::file_size(out / "PROG.PRE"), 236u);
}

// With the monitor and the serial link on, the name, array and monitor
// procedures are written and the program still compiles and computes.
TEST_F(DosExportTest, MonitorAndLinkProceduresCompile) {
    const int x = Var("x", 2);
    Step(1, 1).Do(Statement("x = x * 2;")).WaitFor(testing_cycle::kAlways);
    ProjectModel& m = Model();
    m.param.monitorVarZahl = 1;
    m.param.monitorVars[0].operandClass = 1;
    m.param.monitorVars[0].number = static_cast<std::uint16_t>(x);
    TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
    e.monitorExport = 1;
    e.serielleKommunikation = 1;
    ExportParamToBytes(e, program->Session().exportParam);
    ExpectSameValues(1);
    const std::string main = [this] {
        std::ifstream in(fs::path(Out()) / "PROG.pas", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_NE(main.find("zeigwert('x','',0,x);"), std::string::npos) << main;
    EXPECT_NE(main.find("Procedure appmakemonarray(var anz:word;var w:comvarrealarray);far;"),
              std::string::npos);
    EXPECT_NE(main.find("makemonarrayproc :=appmakemonarray;"), std::string::npos);
}

// A project that calls a routine the kit lacks is refused with its name;
// nothing is written.
TEST_F(DosExportTest, ARoutineTheKitLacksRefusesTheExport) {
    Var("x", 0);
    Step(1, 1).Do(Statement("AddTo(x, 1);"));
    const TExportResult r = Export();
    EXPECT_FALSE(r.written);
    EXPECT_NE(Messages().find("AddTo:Systemprozedur nicht exportiert"), std::string::npos)
        << Messages();
    EXPECT_NE(Messages().find("DOS-Programm nicht erstellt"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(Out()) / "PROG.pas"));
    EXPECT_TRUE(opened.empty());
}

// The limits: 50 IO and 50 text variables pass, 51 of either is refused;
// equal ports refuse, also both 0; the project's own base is no target.
TEST_F(DosExportTest, TheLimitsAtAndBeyondTheirEdge) {
    Var("x", 0);
    Step(1, 1).Do(Statement("x = 1;"));
    struct Case {
        std::size_t ioVars, textVars;
        int slavePort, thirdPort;
        bool written;
        const char* message;
    } cases[] = {
        {50, 50, 1, 0, true, ""},
        {51, 0, 1, 0, false, " Maximal 50 IO-Variable zul"},
        {0, 51, 1, 0, false, " Maximal 50 TextVariable zul"},
        {0, 0, 2, 2, false, "Port bei ComParam1 und ComParam2 identisch! Kein Export!"},
        {0, 0, 0, 0, false, "Port bei ComParam1 und ComParam2 identisch! Kein Export!"},
    };
    for (const Case& c : cases) {
        messages.clear();
        fs::remove_all(Out());
        ProjectModel& m = Model();
        m.iovars.SetCount(c.ioVars);
        for (std::size_t k = 1; k <= c.ioVars; ++k) m.iovars[k].name = "io" + std::to_string(k);
        m.textvars.SetCount(c.textVars);
        for (std::size_t k = 1; k <= c.textVars; ++k) m.textvars[k].name = "tv" + std::to_string(k);
        TComParamRec slave = ComParamFromBytes(program->Session().comSlave);
        slave.Port = static_cast<std::uint8_t>(c.slavePort);
        ComParamToBytes(slave, program->Session().comSlave);
        TComParamRec third = ComParamFromBytes(program->Session().comThird);
        third.Port = static_cast<std::uint8_t>(c.thirdPort);
        ComParamToBytes(third, program->Session().comThird);
        const TExportResult r = ExportRun();
        EXPECT_EQ(r.written, c.written) << c.ioVars << " " << c.textVars << Messages();
        if (!c.written) {
            EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
            EXPECT_FALSE(fs::exists(fs::path(Out()) / "PROG.pas"));
        }
    }
    messages.clear();
    Model().iovars.SetCount(0);
    Model().textvars.SetCount(0);
    TComParamRec slave = ComParamFromBytes(program->Session().comSlave);
    slave.Port = 1;
    ComParamToBytes(slave, program->Session().comSlave);
    SetExportPath("anlage.EXE");
    EXPECT_FALSE(Export().written);
    EXPECT_NE(Messages().find("nicht zulässiges Verzeichnis: "_cp), std::string::npos) << Messages();
}

// A visualisation and a control panel: value and text fields, elements
// sharing a visibility condition, a hidden one, a checkbox and a button.
// The program computes what the interpreter computes, and its elements were
// drawn with the values of their variables.
TEST_F(DosExportTest, VisualisationAndControlPanelRunAsInTheInterpreter) {
    const int x = Var("x", 0);
    const int shown = Var("shown", 1);
    const int c = Var("c", 0);
    const int tv = TextVar("meldung", "Kessel voll");
    Process(1, 2);
    Step(1, 1).Do(Statement("x = x + 1.5; if (x > 10) then shown = 0;")).WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    visibobjekt& value = Element(1, 1, 8, "Wert x");
    Link(value, 8, 1, x);
    Value(value, 3, 16);
    Value(value, 4, 32);
    visibobjekt& text = Element(1, 2, 7, "Text 'a' und 'b'");
    Link(text, 8, 63, tv);
    Link(text, 1, 1, shown);
    visibobjekt& same = Element(1, 3, 8, "auch sichtbar");
    Link(same, 8, 1, x);
    Link(same, 1, 1, shown);
    visibobjekt& hidden = Element(1, 4, 8, "versteckt");
    Value(hidden, 1, 0);
    visibobjekt& box = Element(1, 5, 2, "Schalter");
    Link(box, 8, 1, c);
    visibobjekt& select = Element(1, 6, 41, "Auswahl");
    Value(select, 7, 2);
    visibobjekt& panel = Element(2, 1, 8, "Anzeige");
    Link(panel, 8, 1, x);
    visibobjekt& button = Element(2, 2, 3, "Start");
    Link(button, 8, 1, c);
    SetExportFlags(true, true);
    Model().param.visuTaktzeitMs = kBaseMs;  // drawn every cycle
    ExpectSameValues(20);
    ASSERT_FALSE(target.empty());
    // The elements show the variable's last value.
    EXPECT_EQ(std::stod(target.at("visu1_1")), std::stod(target.at("avar1")));
    EXPECT_EQ(std::stod(target.at("visu2_1")), std::stod(target.at("avar1")));
    EXPECT_FALSE(target.count("visu1_4"));  // never displayed
    const std::string main = MainProgramText();
    for (const char* line :
         {"Procedure VisuOutput(m:word);far;", "Procedure BedfeldOutput(m:word);far;",
          "Procedure AllBedfeldInput(m:word;var nr:word);far;", "Procedure ZeigBedfeld2;",
          "Procedure VisuInput5;", "Procedure BedfeldInput2;", "VisuOutputproc   :=VisuOutput;",
          "BedfeldInputproc :=AllBedfeldInput;", "visufeldzahl  :=1;", "bedfeldzahl   :=1;",
          "2:vfeldname:='Text ''a'' und ''b''';", "2:bfeldname:='Start';", "new(visuvaralt);",
          "if shown>0 then"})
        EXPECT_NE(main.find(line), std::string::npos) << line << "\n" << main;
    // The selection input with property 7 equal to 2 passes kind 70.
    EXPECT_NE(main.find(",70,"), std::string::npos);
    // Two elements with the same condition share one block.
    const std::size_t block = main.find("if shown>0 then");
    EXPECT_NE(main.find("begin", block), std::string::npos);
    EXPECT_EQ(main.find("if shown>0 then", block + 1), std::string::npos);
}

// The keys of the test form reach the input elements: the key "1" changes
// the visualisation's checkbox over.
TEST_F(DosExportTest, AKeyChangesTheCheckboxOfTheTarget) {
    if (!fs::exists("/usr/bin/fpc")) GTEST_SKIP() << "Free Pascal (fp-compiler) is missing";
    const int c = Var("c", 0);
    const int n = Var("n", 0);
    Process(1, 2);
    Step(1, 1).Do(Statement("n = n + c;")).WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    visibobjekt& box = Element(1, 1, 2, "Pumpe");
    Link(box, 8, 1, c);
    TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
    e.visuExport = 1;
    e.inputKind = 1;
    e.inputUnit = "dosinput";
    ExportParamToBytes(e, program->Session().exportParam);
    const TExportResult r = Export();
    ASSERT_TRUE(r.written) << Messages();
    const std::map<std::string, std::string> before = TargetValues(r, 6);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(std::stod(before.at("avar" + std::to_string(c))), 0);
    const std::map<std::string, std::string> after = TargetValues(r, 6, {"/K:2:1"});
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(std::stod(after.at("avar" + std::to_string(c))), 1);
    EXPECT_GT(std::stod(after.at("avar" + std::to_string(n))), 0);
}

// A wait time that follows a variable, read each time the step is reached.
TEST_F(DosExportTest, ALinkedWaitTimeAsInTheInterpreter) {
    const int w = Var("w", 100);
    Var("n", 0);
    Process(1, 2);
    Step(1, 1).Do(Statement("n = n + 1; w = w + 100;")).WaitLinked(1, w);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ExpectSameValues(40);
}

// The end request: process 1 goes to its end step and ends there.
TEST_F(DosExportTest, TheEndRequestGoesToTheEndStep) {
    Var("n", 0);
    Var("e", 0);
    Process(1, 4);
    Step(1, 1).Do(Statement("n = n + 1;")).WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    Step(1, 3).Do(Statement("e = e + 100;"));
    Step(1, 4).Do(Statement("e = e + 1;"));
    Model().prozesse[1].endStep = 3;
    Model().prozesse[1].branches[0].lastStep = 4;
    ExpectSameValues(30, 7);
    EXPECT_EQ(std::stod(target.at("avar2")), 101);
}

// A run stopped by the step limit runs the abort step's actions first.
TEST_F(DosExportTest, AbortStepsRunWhenTheStepLimitStopsTheRun) {
    Var("n", 0);
    Var("a", 0);
    Process(1, 3);
    Model().param.maxSchritte = 5;
    Step(1, 1).Do(Statement("n = n + 1;"));
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    Step(1, 3).Do(Statement("a = a + 7;"));
    Model().prozesse[1].abortStep = 3;
    ExpectSameValues(10);
    EXPECT_EQ(std::stod(target.at("avar2")), 7);
}

// The com variables the program offers the master: its data set holds
// the values the interpreter's variables have after the same cycles.
TEST_F(DosExportTest, TheComVariablesDataSetHoldsTheValues) {
    const int x = Var("x", 1);
    const int y = Var("y", 0);
    Process(1, 2);
    Step(1, 1).Do(Statement("x = x * 1.25; y = y + x;")).WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ProjectModel& m = Model();
    m.param.monitorVarZahl = 2;
    m.param.monitorVars[0].operandClass = 1;
    m.param.monitorVars[0].number = static_cast<std::uint16_t>(x);
    m.param.monitorVars[1].operandClass = 1;
    m.param.monitorVars[1].number = static_cast<std::uint16_t>(y);
    TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
    e.serielleKommunikation = 1;
    ExportParamToBytes(e, program->Session().exportParam);
    // The list as the export builds it (a run replaces it by its own).
    auto list = std::make_unique<TComVarList>();
    int overflow = 0;
    BuildComVarList(Model(), *list, overflow);
    ExpectSameValues(12);
    ASSERT_GT(list->count, 0);
    int found = 0;
    for (std::size_t k = 1; k <= list->count; ++k) {
        const TComVarEntry& c = list->Entry(k);
        ASSERT_TRUE(target.count("comvar" + std::to_string(k))) << k;
        if (c.operandClass != 1) continue;
        ++found;
        EXPECT_EQ(target.at("comvar" + std::to_string(k)), target.at("avar" + std::to_string(c.number))) << k;
    }
    EXPECT_EQ(found, 2);
}

// Storage processes: the measurement files the exported program writes
// equal the interpreter's. Process 1 records by cycles with the times
// taken from the interval (so the time column agrees too), drops the older
// half beyond its maximum rows and writes its buffer every three rows;
// process 2 fills its history and stores it with the current row when a
// statement asks. The headers agree but for the creation time (the moment
// each program ran); the rows of process 2 agree but for the time column,
// which is the milliseconds since the file was created on each program's
// own clock.
TEST_F(DosExportTest, StorageProcessesWriteTheInterpretersMeasurementFiles) {
    // The measurement files as the window program installs them.
    InstallMeasurementFiles(*program);
    const int x = Var("x", 0);
    const int y = Var("y", 1);
    const int z = Var("z", 0);
    Process(1, 3);
    Step(1, 1).Do(Statement("SpeichStart(1, 1); SpeichHistOn(2);"));
    Step(1, 2)
        .Do(Statement("x = x + 1; y = y * 1.5 + 0.1; z = z + 0.3; "
                      "if (modulo(x, 7) = 0) then begin Speichern(2, 3); end;"))
        .WaitCycles(1);
    Step(1, 3).JumpUnless(testing_cycle::kNever, 2);
    ProjectModel& m = Model();
    m.param.projektname = program->FileNames().Name(pfName);
    m.param.speicherprozZahl = 2;
    m.speicherprozesse.SetCount(2);
    const auto define = [&](int n, const std::string& name, std::vector<int> vars, double ms,
                            bool useInterval) {
        TSpeicherprozRec& rec = m.speicherprozesse[static_cast<std::size_t>(n)];
        rec.name = name;
        rec.spaltenzahl = static_cast<std::int16_t>(vars.size());
        for (std::size_t k = 0; k < vars.size(); ++k)
            rec.spalten[k] = TOperandRef{1, static_cast<std::uint16_t>(vars[k]), 0};
        rec.intervall = TReal6::From(ms);
        rec.formate[1] = 0x13;
        SpeicherprozessRun(rec).SetTimeKind(1);
        SpeicherprozessFileFields(rec).SetUseInterval(useInterval);
    };
    define(1, "MESS1", {x, y}, 2 * kBaseMs, true);
    define(2, "MESS2", {z, x}, kBaseMs, false);
    m.speicherprozesse[1].maxDatensaetze = 6;
    m.speicherprozesse[1].flushZahl = 3;
    ExpectSameValues(40);
    if (program->hooks.closeSpeicherDateien) program->hooks.closeSpeicherDateien();
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* name : {"MESS1.SDT", "MESS2.SDT"}) {
        SCOPED_TRACE(name);
        const std::string mine = bytes(fs::path(Out()) / name);
        const std::string theirs = bytes(fs::path(dir.path()) / name);
        constexpr int columns = 2;
        ASSERT_GE(theirs.size(), 1134u + 6u * 3 * (columns + 1));
        ASSERT_EQ(mine.size(), theirs.size());
        for (std::size_t k = 0; k < 1134; ++k) {
            if (k >= 1081 && k < 1085) continue;  // the creation time
            ASSERT_EQ(mine[k], theirs[k]) << "header byte " << k;
        }
        // The cells: times byte for byte (but those of process 2), values
        // within the 6-byte real's last bit.
        for (std::size_t k = 1134; k + 6 <= theirs.size(); k += 6) {
            const std::size_t column = ((k - 1134) / 6) % (columns + 1);
            if (column == 0) {
                if (name[4] == '1') EXPECT_EQ(mine.substr(k, 6), theirs.substr(k, 6)) << "time at " << k;
                continue;
            }
            TReal6 a, b;
            std::memcpy(&a, theirs.data() + k, 6);
            std::memcpy(&b, mine.data() + k, 6);
            const double va = static_cast<double>(a.ToExtended());
            EXPECT_NEAR(va, static_cast<double>(b.ToExtended()), 1e-11 * (1 + std::fabs(va)))
                << "cell at " << k;
        }
    }
    // Process 1 kept its newer half below 6 rows, the times whole intervals.
    const std::string one = bytes(fs::path(Out()) / "MESS1.SDT");
    EXPECT_LE((one.size() - 1134) / 18, 6u);
    EXPECT_EQ(one[1080], 1);
}

// Profiles: memory 1 holds its start profile when the run starts, memory 2
// loads the same profile by statement; a linear lookup, the row at or
// below the selector, the row count, the smallest and largest selector, a
// stepped selector, the row of a selector and the stepping through the rows
// give the variables what the interpreter gives them.
TEST_F(DosExportTest, ProfileMemoriesAsInTheInterpreter) {
    InstallMeasurementFiles(*program);
    Var("s", -1.5);
    const int a = Var("a", 0);
    const int b = Var("b", 0);
    Var("la", 0);
    Var("lb", 0);
    Var("w", 0);
    Var("mn", 0);
    Var("mx", 0);
    Var("sel", 0);
    Var("t", 0);
    Var("dn", 0);
    Var("ex", 0);
    Var("np", 1);
    Var("ns", 0);
    TextVar("pname", "");
    Process(1, 3);
    Step(1, 1).Do(Statement("ProfilLaden(1, 2); ProfilName(2, pname);"));
    Step(1, 2)
        .Do(Statement("s = s + 0.7; Profilwert(1, s); la = a; lb = b; Profilwertkl(2, s + 0.1); "
                      "w = ProfWertzahl(1); mn = MinProfilSelekt(1); "
                      "mx = MaxProfilSelekt(2); sel = ProfilSelektor(1, 2); "
                      "IncProfilSelect(1, t, 0.9); ProfSel2DsNr(1, s, dn, ex); "
                      "if (np < 4) then begin ProfNextPos(2, np, ns); end;"))
        .WaitCycles(1);
    Step(1, 3).JumpUnless(testing_cycle::kNever, 2);
    DefineProfile(a, b);
    ExpectSameValues(30);
    EXPECT_TRUE(fs::exists(fs::path(Out()) / "PROG.P1"));
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar6")), 4);  // four rows in memory 1
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar13")), 4);  // stepped to the last row
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar14")), 9);  // its selector
    EXPECT_EQ(target.at("textvar1"), "Kurve");
    EXPECT_EQ(Messages().find("Profile: im Zielprogramm"), std::string::npos) << Messages();
}

// A storage or profile routine that fails (a storage process or memory that
// does not exist) stops the run as the interpreter's does, unless the
// project ignores such errors.
TEST_F(DosExportTest, AFailedRoutineStopsTheRunAsInTheInterpreter) {
    InstallMeasurementFiles(*program);
    Var("x", 0);
    Var("y", 0);
    Process(1, 2);
    Step(1, 1)
        .Do(Statement("x = x + 1; y = y + 2; if (x > 3) then begin SpeichStart(7, 1); end;"))
        .WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ExpectSameValues(20);
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar1")), 4);
    Model().param.sysProcFehlerIgnorieren = 1;
    ExpectSameValues(20);
    EXPECT_GT(std::stod(target.at("avar1")), 4);
}

// Profile rows edited by statements: stored at their selector, changed from
// the variables, inserted after a row and deleted, looked up again and the
// profile file written anew.
TEST_F(DosExportTest, ProfileRowsEditedAsInTheInterpreter) {
    InstallMeasurementFiles(*program);
    Var("s", 0.25);
    const int a = Var("a", 0);
    const int b = Var("b", 0);
    Var("x", 0);
    Var("dn", 0);
    Var("p", 0);
    Var("q", 0);
    Var("w", 0);
    Var("ra", 0);
    Var("rb", 0);
    Process(1, 2);
    Step(1, 1)
        .Do(Statement("x = x + 1; s = s + 0.6; a = s * 2; b = s - 1; ProfDsNeu(1, s, dn); "
                      "if (modulo(x, 3) = 0) then begin a = 100 + x; ProfDsAendern(1, 2); end; "
                      "if (modulo(x, 4) = 0) then begin p = 3; ProfDsLoeschen(1, p); end; "
                      "if (modulo(x, 5) = 0) then begin q = 2; ProfDsEinfuegen(1, q); end; "
                      "w = ProfWertzahl(1); Profilwert(1, s - 0.35); ra = a; rb = b; "
                      "ProfilSpeichern(1);"))
        .WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    DefineProfile(a, b);
    ExpectSameValues(30);
    EXPECT_GT(std::stod(target.at("avar8")), 4);  // rows were added
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar4")), 29);  // the run went on to the end
    // The profile file both wrote at the end: the header byte for byte, the
    // values within the 6-byte real's last bit.
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string mine = bytes(fs::path(Out()) / "PROG.P1");
    const std::string theirs = bytes(MapPath(GetProfilFileName(program->Session().base, 1)));
    ASSERT_GT(theirs.size(), 1134u + 6u * 3 * 4);
    ASSERT_EQ(mine.size(), theirs.size());
    EXPECT_EQ(mine.substr(0, 1134), theirs.substr(0, 1134));
    for (std::size_t k = 1134; k + 6 <= theirs.size(); k += 6) {
        TReal6 x, y;
        std::memcpy(&x, theirs.data() + k, 6);
        std::memcpy(&y, mine.data() + k, 6);
        const double vx = static_cast<double>(x.ToExtended());
        EXPECT_NEAR(vx, static_cast<double>(y.ToExtended()), 1e-11 * (1 + std::fabs(vx))) << k;
    }
}

// A storage process's interval, time kind, column count and file name
// changed by statements, its kind and name read back and a row of its file
// loaded into the column variables.
TEST_F(DosExportTest, StorageSettingsChangedByStatementsAsInTheInterpreter) {
    InstallMeasurementFiles(*program);
    Var("x", 0);
    const int y = Var("y", 0);
    Var("k1", 0);
    Var("k2", 0);
    Var("n", 0);
    TextVar("neu", "MESS4");
    TextVar("jetzt", "");
    Process(1, 2);
    Step(1, 1)
        .Do(Statement("x = x + 1; y = y + 0.5; k1 = Speicherart(1); "
                      "if (x = 5) then begin SpeichDateiname(1, neu, 0); end; "
                      "if (x = 6) then begin GetSpeichDateiname(1, jetzt); end; "
                      "if (x = 1) then begin SetSpeichArt(1, 1, 200, 1, 0); SetSpeichVarZahl(1, 1, 0); "
                      "SpeichStart(1, 1); end; "
                      "if (x = 12) then begin SpeichAbstand(1, 300, 0); end; "
                      "if (x = 20) then begin SpDatenLaden(1, 2); end; "
                      "k2 = Speicherart(1) + k1; n = SpDatDsZahl(1);"))
        .WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ProjectModel& m = Model();
    m.param.projektname = program->FileNames().Name(pfName);
    m.param.speicherprozZahl = 1;
    m.speicherprozesse.SetCount(1);
    TSpeicherprozRec& rec = m.speicherprozesse[1];
    rec.name = "MESS3";
    rec.spaltenzahl = 2;
    rec.spalten[0] = TOperandRef{1, static_cast<std::uint16_t>(y), 0};
    rec.spalten[1] = TOperandRef{1, 1, 0};
    rec.intervall = TReal6::From(100.0);
    ExpectSameValues(30);
    if (program->hooks.closeSpeicherDateien) program->hooks.closeSpeicherDateien();
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar3")), 1);  // relative time by then
    EXPECT_GT(std::stod(target.at("avar5")), 5);
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(target.at("textvar2"), "MESS4");
    for (const char* name : {"MESS3.SDT", "MESS4.SDT"}) {
        SCOPED_TRACE(name);
        const std::string mine = bytes(fs::path(Out()) / name);
        const std::string theirs = bytes(fs::path(dir.path()) / name);
        ASSERT_GT(theirs.size(), 1134u);
        EXPECT_EQ(mine.size(), theirs.size());
        EXPECT_EQ(mine.substr(0, 1081), theirs.substr(0, 1081));
        EXPECT_EQ(mine.substr(1085), theirs.substr(1085));
    }
}

// A storage file name that leaves the folder is refused: the run stops
// there, and nothing is written outside.
TEST_F(DosExportTest, AStorageNameThatLeavesTheFolderStopsTheRun) {
    InstallMeasurementFiles(*program);
    Var("x", 0);
    TextVar("fremd", "..\\MESS5");
    Process(1, 2);
    Step(1, 1)
        .Do(Statement("x = x + 1; if (x = 3) then begin SpeichDateiname(1, fremd, 0); SpeichStart(1, 1); end;"))
        .WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ProjectModel& m = Model();
    m.param.speicherprozZahl = 1;
    m.speicherprozesse.SetCount(1);
    m.speicherprozesse[1].name = "MESS6";
    m.speicherprozesse[1].spaltenzahl = 1;
    m.speicherprozesse[1].spalten[0] = TOperandRef{1, 1, 0};
    ExpectSameValues(30);
    EXPECT_DOUBLE_EQ(std::stod(target.at("avar1")), 3);
    EXPECT_FALSE(fs::exists(fs::path(Out()).parent_path() / "MESS5.SDT"));
    EXPECT_FALSE(fs::exists(fs::path(Out()) / "MESS6.SDT"));
}

// A new project as it comes: its alternative connection is switched off,
// so the export is not refused for equal ports; the program compiles and
// computes as the interpreter does.
TEST_F(DosExportTest, ANewProjectExportsAsItComes) {
    EXPECT_NE(ComParamFromBytes(program->Session().comSlave).Port, 0);
    EXPECT_EQ(ComParamFromBytes(program->Session().comThird).Port, 0);
    Var("x", 0);
    Process(1, 2);
    Step(1, 1).Do(Statement("x = x + 1;")).WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ExpectSameValues(6);
    EXPECT_EQ(Messages().find("identisch"), std::string::npos) << Messages();
}

// A project with the simulated IO card: the kit's driver unit goes along,
// the program compiles, and what it writes to the card's outputs it reads
// back on the inputs, as the interpreter does with the driver library.
TEST_F(DosExportTest, AProjectWithTheSimulatedCardRunsAsInTheInterpreter) {
    const fs::path drivers = fs::path(dir.path()) / "drivers";
    fs::create_directories(drivers);
    fs::copy_file(VALDORAN_SIMCARD, drivers / "simcard.so");
    program->Karten().hooks.driversFolder = [drivers] { return drivers.string(); };
    ProjectModel& m = Model();
    m.ioKarten.SetCount(1);
    m.ioKarten[1].treiber = "drivers\\simcard.so";
    ASSERT_EQ(program->Karten().LoadKarte(1), 0);
    struct {
        const char* name;
        int kind;
        int channel;
    } io[] = {{"aus", 9, 1}, {"ein", 8, 1}, {"baus", 1, 2}, {"bein", 0, 2}, {"waus", 5, 3}, {"wein", 4, 3}};
    m.iovars.SetCount(std::size(io));
    for (std::size_t k = 1; k <= std::size(io); ++k) {
        IOVAR& v = m.iovars[k];
        v.name = io[k - 1].name;
        v.karte = 1;
        v.ioType = static_cast<std::int16_t>(io[k - 1].kind);
        v.kanal = static_cast<std::int16_t>(io[k - 1].channel);
    }
    Var("x", 0);
    Var("y", 0);
    Var("b", 0);
    Var("w", 0);
    Process(1, 2);
    Step(1, 1)
        .Do(Statement("x = x + 1.25; aus = x * 2; Ausgeben(aus); Holen(ein); y = ein + 1; "
                      "baus = x - 2.5; Ausgeben(baus); Holen(bein); b = b + bein; "
                      "waus = x * 20000; Ausgeben(waus); Holen(wein); w = wein;"))
        .WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ExpectSameValues(12);
    EXPECT_TRUE(fs::exists(fs::path(Out()) / "simcard.pas"));
    EXPECT_EQ(Messages().find("Nicht vorhanden"), std::string::npos) << Messages();
    EXPECT_NE(MainProgramText().find("simcard.ioproc("), std::string::npos);
}

// A card whose driver unit is missing: named with the path it was looked
// for under, and the message says how such a unit is written.
TEST_F(DosExportTest, AMissingDriverUnitIsNamedWithHowToWriteOne) {
    ProjectModel& m = Model();
    m.ioKarten.SetCount(1);
    m.ioKarten[1].treiber = "drivers\\relais8.so";
    Var("x", 0);
    Step(1, 1).Do(Statement("x = 1;"));
    Export();
    EXPECT_NE(Messages().find("Nicht vorhanden:"), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("iodriver\\relais8.pas"), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("karteinit, karteexit und ioproc"), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("iodriver\\simcard.pas"), std::string::npos) << Messages();
}

// Routines the routine table exports: Melden runs on the target (its text
// is the program's last message); SendStatusMail and SetGrafVar are
// exported as dummies, listed and not refused; the program compiles and
// computes as the interpreter does.
TEST_F(DosExportTest, ExportedAndDummyRoutinesAsTheTableMarksThem) {
    TextVar("gruss", "Kessel voll");
    TextVar("adresse", "");
    Var("x", 0);
    Process(1, 2);
    Step(1, 1)
        .Do(Statement("x = x + 1; Melden(0, gruss); SendStatusMail(adresse, 0); SetGrafVar(1, x, 0);"))
        .WaitCycles(1);
    Step(1, 2).JumpUnless(testing_cycle::kNever, 1);
    ExpectSameValues(4);
    EXPECT_EQ(target["meldung"], "Kessel voll");
    EXPECT_DOUBLE_EQ(std::stod(target.at("meldungen")), std::stod(target.at("avar1")));  // one a step
    const std::string all = Messages();
    EXPECT_NE(all.find("SendStatusMail:Systemprozedur nur als Dummy exportiert"), std::string::npos) << all;
    EXPECT_NE(all.find("SetGrafVar:Systemprozedur nur als Dummy exportiert"), std::string::npos) << all;
    EXPECT_EQ(all.find("Melden:"), std::string::npos) << all;
    EXPECT_NE(all.find("Das Zielprogramm führt nicht alles aus:"_cp), std::string::npos) << all;
}

// The status texts (where questions go while they are answered yes).
class StatusTexts : public IStatusBar {
  public:
    int PanelCount() const override { return 4; }
    void SetPanelText(int, std::string_view text) override { texts.emplace_back(text); }
    void Repaint() override {}
    std::vector<std::string> texts;
};

// The microcontroller export, a program per process, twice into the same
// folder: the first makes the folder with every level above it that is
// missing, the second replaces the first (its process folders included);
// the units the kit lacks are named once in one summary, not in a box
// each.
TEST_F(DosExportTest, TheMicrocontrollerExportSumsUpAndReplacesAnOldExport) {
    Var("x", 0);
    Process(1, 1);
    Process(2, 1);
    Step(1, 1).Do(Statement("x = x + 1;"));
    Step(2, 1).Do(Statement("x = x + 2;"));
    TExportParamRec e = ExportParamFromBytes(program->Session().exportParam);
    e.compilerKind = ckMikro;
    ExportParamToBytes(e, program->Session().exportParam);
    StatusTexts status;
    IStatusBar* const savedBar = CurrentStatusBar;
    CurrentStatusBar = &status;
    SetExportPath("out\\neu\\PROG.EXE");
    const fs::path out = fs::path(Out()) / "neu" / "Tarnexpas";
    ASSERT_FALSE(fs::exists(Out()));
    for (int round = 1; round <= 2; ++round) {
        messages.clear();
        status.texts.clear();
        const TExportResult r = Export();
        EXPECT_TRUE(r.written) << round << Messages();
        EXPECT_TRUE(fs::exists(out / "PROG" / "prozess1" / "prozess1.pas")) << round;
        EXPECT_TRUE(fs::exists(out / "PROG" / "prozess2" / "prozess2.pas")) << round;
        for (const std::string& m : messages) {
            EXPECT_EQ(m.find("Nicht kopierbar"), std::string::npos) << m;
            EXPECT_EQ(m.find("DOS-Programm nicht erstellt"), std::string::npos) << m;
        }
        int summaries = 0;
        for (const std::string& t : status.texts) {
            if (t.find("Dateien zeigen?") == std::string::npos) continue;
            ++summaries;
            EXPECT_NE(t.find("4 Datei(en) fehlen: tarnext.pas, tarnexv.pas, tarnex1.pas, mikrprof.pas"),
                      std::string::npos)
                << t;
        }
        EXPECT_EQ(summaries, 1) << round;
        EXPECT_EQ(opened.size(), static_cast<std::size_t>(round));
        for (const fs::directory_entry& entry : fs::directory_iterator(out))
            EXPECT_EQ(entry.path().filename().string().rfind('~', 0), std::string::npos) << entry.path();
    }
    CurrentStatusBar = savedBar;
}

}  // namespace
}  // namespace valdoran
