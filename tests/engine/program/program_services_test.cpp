// The services the program object gives the project session and the run,
// each seen through the program as main() starts it: the IO cards when
// another project opens, the connection records of a new project, what a
// load rebuilds, what a run's start resets, and the project layer's
// program-wide hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/program/program_startup.h"
#include "engine/program/program_test_support.h"
#include "foundation/files/path_map.h"
#include "foundation/text/strings.h"
#include "project/model/access_hooks.h"
#include "project/link/com_vars.h"
#include "project/program/program_clock.h"
#include "project/names/project_text_helpers.h"
#include "project/session/project_io.h"
#include "project/code/sys_routine_view.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;

class ProgramServicesTest : public testing_support::ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        program.Start(Exe());
    }

    bool NewProjekt(const std::string& name) {
        return OpenProjekt(program.Session(), false, Folder() + name);
    }
    bool Reopen(const std::string& name) {
        return OpenProjekt(program.Session(), true, Folder() + name);
    }
    bool Save() { return SaveProjektFiles(program.Session(), program.Session().base); }

    int ProtocolLinesWith(const std::string& part) {
        const RunProtocol& protocol = program.Model().protokoll;
        int count = 0;
        for (std::uint16_t n = 1; n <= protocol.Count(); ++n)
            count += protocol.Line(n).find(part) != std::string::npos;
        return count;
    }

    ValdoranProgram program;
};

// --- the IO cards of the project that is left

// One card on the simulated card with an input, its driver registered as
// driver 1 of the program's table.
void AddSimulatedCard(ProjectModel& m) {
    TTreiberRec driver{};
    driver.text1 = WindowsPathOf(VALDORAN_SIMCARD);
    m.treiber.Append(driver);
    TIOKarteRec card;
    card.treiber = driver.text1;
    card.treiberNummer = 1;
    m.ioKarten.Append(card);
    IOVAR input{};
    input.name = "Taster";
    input.karte = 1;
    input.kanal = 1;
    m.iovars.Append(input);
    for (const int part : {cfTreiber, cfIOKarten, cfIOVars}) m.changeFlags[part] = kChangedByEditor;
}

TEST_F(ProgramServicesTest, OpeningAnotherProjectShutsTheCardsDownAndFreesTheirDrivers) {
    ProjectModel& m = program.Model();
    ASSERT_TRUE(NewProjekt("anlage"));
    AddSimulatedCard(m);
    ASSERT_TRUE(Save());

    // Each opening releases what the one before loaded.
    for (int opened = 1; opened <= 3; ++opened) {
        ASSERT_TRUE(Reopen("anlage"));
        ASSERT_EQ(m.ioKarten.Count(), 1u);
        EXPECT_TRUE(program.Karten().Handle(1).Loaded());
        EXPECT_EQ(+m.treiber[1].useCount, 1) << "opened " << opened << " times";
    }
    bool ok = false;
    program.Karten().InitIOKarten(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(m.IOKarteRun(1).initState, isInitialised);
    m.protokoll.ClearProtokoll();

    ASSERT_TRUE(NewProjekt("ohne_karten"));
    EXPECT_EQ(ProtocolLinesWith("Exitproc Karte 1"), 1);
    EXPECT_FALSE(program.Karten().Handle(1).Loaded());
    EXPECT_EQ(+m.treiber[1].useCount, 0);
}

// --- the connection records

// A field of a stored connection record: offset, width in bytes (negative:
// signed) and the value expected.
struct ComField {
    const char* name;
    std::size_t at;
    int width;
    std::int64_t value;
};

std::int64_t FieldValue(const std::string& rec, const ComField& f) {
    const int bytes = f.width < 0 ? -f.width : f.width;
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(rec.at(f.at + i));
    if (f.width < 0 && (v >> (8 * bytes - 1)) != 0)
        return static_cast<std::int64_t>(v) - (1LL << (8 * bytes));
    return static_cast<std::int64_t>(v);
}

// What every connection record starts with: the line, the port closed, the
// modem part and the command switches.
constexpr ComField kLineAndModemDefaults[] = {
    {"baud rate", 0, 4, 9600},
    {"input queue (master)", 8, 2, 1000},
    {"output queue", 10, 2, 1000},
    {"time-out", 12, 2, 50},
    {"time-out in ms", 14, 2, 500},
    {"port handle", 28, -2, -1},
    {"port", 34, 1, 2},
    {"data bits", 35, 1, 8},
    {"stop bits", 36, 1, 0},
    {"send-delay switch", 37, 1, 1},
    {"parity", 38, 1, 0},
    {"notifications", 41, 1, 1},
    {"event character", 42, 1, 255},
    {"DTR control", 50, 1, 1},
    {"RTS control", 51, 1, 1},
    {"DOS DTR on", 55, 1, 1},
    {"DOS RTS on", 56, 1, 1},
    {"event mask fetch", 57, 1, 1},
    {"layout mark", 64, 1, 1},
    {"handshake", 69, 1, 0},
    {"speaker mode", 75, 1, 1},
    {"dial out", 77, 1, 1},
    {"answer calls", 78, 1, 1},
    {"rings", 79, 1, 3},
    {"report parameters", 81, 1, 1},
    {"auto mode", 82, 1, 1},
    {"modem switch time", 83, 1, 40},
    {"volume", 86, 1, 1},
    {"hang up on failure", 88, 1, 1},
    {"wait for dial tone", 90, 1, 1},
    {"set-up time", 92, 2, 60},
    {"attempts", 94, 2, 5},
    {"pause", 96, 2, 300},
    {"reply wait", 98, 2, 5},
    {"command 1 used", 1058, 1, 0},
    {"command 2 used", 1059, 1, 1},
    {"command 13 used", 1070, 1, 1},
    {"command 14 used", 1071, 1, 0},
    {"result 1 ignored", 1078, 1, 1},
    {"result 2 ignored", 1079, 1, 0},
    {"result 6 ignored", 1083, 1, 1},
    {"result 12 ignored", 1089, 1, 1},
    {"result 14 ignored", 1091, 1, 0},
    {"connection state", 1108, 1, 0},
};

struct ComRole {
    const char* suffix;
    std::int64_t recNotify, transNotify, inputQueue, sendOneByte, port;
};

TEST_F(ProgramServicesTest, ANewProjectsConnectionRecordsCarryTheirDefaults) {
    ASSERT_TRUE(NewProjekt("anlage"));
    const ComRole roles[] = {
        {".MCM", 16, -1, 1000, 1, 2},  // the master
        {".SCM", 1, 1, 30000, 0, 2},   // the slave
        // the third connection, on the slave's side, switched off: a new
        // project never has two connections on one port
        {".ACM", 1, 1, 30000, 0, 0},
    };
    for (const ComRole& role : roles) {
        const std::string rec = ReadAll(dir / (std::string("anlage") + role.suffix));
        ASSERT_EQ(rec.size(), kComParamRecSize) << role.suffix;
        for (const ComField& f : kLineAndModemDefaults) {
            if (f.at == 8 || f.at == 34) continue;  // the input queue and the port follow the role
            EXPECT_EQ(FieldValue(rec, f), f.value) << role.suffix << " " << f.name;
        }
        const ComField byRole[] = {{"receive notification", 30, -2, role.recNotify},
                                   {"send notification", 32, -2, role.transNotify},
                                   {"input queue", 8, 2, role.inputQueue},
                                   {"port", 34, 1, role.port},
                                   {"byte by byte", 40, 1, role.sendOneByte}};
        for (const ComField& f : byRole)
            EXPECT_EQ(FieldValue(rec, f), f.value) << role.suffix << " " << f.name;
    }
}

TEST_F(ProgramServicesTest, ALoadGivesAConnectionRecordThatCannotBeReadItsDefaults) {
    ASSERT_TRUE(NewProjekt("anlage"));
    const std::string slaveDefaults = ReadAll(dir / "anlage.SCM");
    std::string master = ReadAll(dir / "anlage.MCM");
    master[0] = static_cast<char>(0x00);  // 19200 baud
    master[1] = static_cast<char>(0x4B);
    dir.Write("anlage.MCM", master);
    dir.Write("anlage.SCM", std::string(100, '\x07'));  // too short to be a record
    ASSERT_TRUE(Reopen("anlage"));

    const TProjektSession& s = program.Session();
    EXPECT_EQ(std::string(s.comMaster.begin(), s.comMaster.end()), master);
    EXPECT_EQ(std::string(s.comSlave.begin(), s.comSlave.end()), slaveDefaults);
}

// --- what a load rebuilds

TEST_F(ProgramServicesTest, ALoadBuildsTheStateListAndTheRoutineTexts) {
    ProjectModel& m = program.Model();
    ASSERT_TRUE(NewProjekt("anlage"));
    AVAR level{};
    level.name = "Fuellstand";
    m.variablen.Append(level);
    m.param.monitorVarZahl = 1;
    m.param.monitorVars[0] = TOperandRef{kClassVar, 1, 0};
    m.param.systemBezeichnerSprache = 1;  // the system names in English
    m.changeFlags[cfProjekt] = m.changeFlags[cfVariablen] = kChangedByEditor;
    ASSERT_TRUE(Save());
    ASSERT_TRUE(NewProjekt("andere"));  // back to the German names

    SysRoutineTables& tables = program.Routines().tables;
    const std::string paramName = tables.Procedure(1)->paramNames[0].str();
    tables.Procedure(1)->paramNames[0] = "kaputt";
    ASSERT_TRUE(Reopen("anlage"));

    EXPECT_EQ(tables.Procedure(1)->paramNames[0].str(), paramName);
    EXPECT_EQ(tables.ProcedureName(1), "Get");
    // The name index of the system procedures was sorted by the English
    // names the routines carry in this project.
    const TNameIndex& index = m.nameIndexes.sysProcedures;
    const int count = tables.ProcedureCount();
    ASSERT_GT(count, 100);
    for (int k = 1; k < count; ++k) {
        const std::string a = UpperCaseStr(tables.ProcedureName(index.entries[k]));
        const std::string b = UpperCaseStr(tables.ProcedureName(index.entries[k + 1]));
        ASSERT_LE(a, b) << "index entries " << k << ", " << k + 1;
    }

    const ZustandsDaten& states = program.Clock().zustand;
    EXPECT_NE(FindComVar(states.List(), kClassVar, 1), 0u) << "the monitored variable";
    EXPECT_EQ(states.fileName, Folder() + "anlage.ZST");
}

// --- the start of a run

TEST_F(ProgramServicesTest, ARunStartsAtTheStartDataSetsWithTheCastAtRest) {
    ProjectModel& m = program.Model();
    ASSERT_TRUE(NewProjekt("anlage"));
    VisuDatasets& sets = program.VisuSets();
    for (const int group : {1, 2}) {
        bool ok = false;
        sets.AddDatensatz(group, ok);
        ASSERT_TRUE(ok);
        sets.SelectDatensatz(group, 1);
    }
    m.param.startVisuDatensatz = 2;
    m.param.startBedienfeldDatensatz = 9;  // beyond the count: the last set
    TPersonRec& person = *program.Session().cast->Person(1);
    person.name = "Anna";
    person.jointAngles[3] = TReal6::From(45);
    person.jointTargets[0] = TReal6::From(90);

    ASSERT_TRUE(program.BeginRun());
    EXPECT_EQ(sets.CurrentNr(1), 2);
    EXPECT_EQ(sets.CurrentNr(2), 2);
    EXPECT_EQ(+m.param.startBedienfeldDatensatz, 2);
    const TReal6 angle = person.jointAngles[3];
    const TReal6 target = person.jointTargets[0];
    EXPECT_EQ(angle.ToExtended(), 0);
    EXPECT_EQ(target.ToExtended(), 0);
    EXPECT_EQ(person.name.str(), "Anna");
}

// --- program-wide hooks of the project layer

TEST_F(ProgramServicesTest, TheProjectLayerReachesTheProgramsTablesRunAndSettings) {
    ProjectModel& m = program.Model();
    ASSERT_TRUE(NewProjekt("anlage"));

    EXPECT_EQ(SysRoutineView().Count(TSysRoutineTable::Procedures),
              program.Routines().tables.ProcedureCount());
    EXPECT_EQ(SysRoutineView().Count(TSysRoutineTable::Functions),
              program.Routines().tables.FunctionCount());

    // A range violation is reported in the run protocol.
    m.protokoll.ClearProtokoll();
    AddProtokollLineTime("Bereich verlassen");
    EXPECT_EQ(ProtocolLinesWith("Bereich verlassen"), 1);

    // Assigning the maximum calculation duration sets the run clock's.
    ASSERT_TRUE(SetSysVarValue(m, kSysVarMaxCalc, TReal6::From(12.5L)));
    EXPECT_EQ(program.Clock().stat.maxRechendauer.ToExtended(), 12.5L);

    // The date and time variable reads the program clock, not the system's.
    const TProgramClock saved = ProgramClock;
    ProgramClock.valid = true;
    ProgramClock.linZeit = 4711;
    TReal6 now;
    ASSERT_TRUE(GetSysVarValue(m, kSysVarDateTime, now));
    ProgramClock = saved;
    EXPECT_EQ(now.ToExtended(), 4711);

    // The confirmations follow the program settings.
    struct Case {
        std::uint8_t changes, moves;
        bool askedChanges, askedMoves;
    } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}};
    for (const Case& c : cases) {
        program.Data().param.confirmChanges = c.changes;
        program.Data().param.confirmMoves = c.moves;
        HeadlessBoxes().Clear();  // every question answered No
        EXPECT_EQ(AskIfConfirmOn("Element entfernen?"), !c.askedChanges);
        EXPECT_EQ(AskIfConfirmOn2("Element verschieben?"), !c.askedMoves);
        EXPECT_EQ(HeadlessBoxes().shown.size(), std::size_t{c.askedChanges} + c.askedMoves);
    }
}

}  // namespace
}  // namespace valdoran
