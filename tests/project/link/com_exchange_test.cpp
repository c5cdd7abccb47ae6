// The exchange of values between master and slave through the exchange
// files during a run, and the reporting of exchange files that fail.

#include "project/link/com_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/paths.h"

#include "foundation/messages/messages.h"
#include "project/link/com_vars.h"
#include "project/support/file_set_support.h"
#include "project/link/slave_link.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using testing_support::ProjectFolderTest;
using testing_support::Win;

// Keeps the last text of panel 3, the one the exchange writes its status to, and drops the texts
// of the other panels.
class RecordingStatusBar : public IStatusBar {
  public:
    int PanelCount() const override { return 5; }
    void SetPanelText(int panel, std::string_view text) override {
        if (panel == 3) panel3 = text;
    }
    void Repaint() override {}
    std::string panel3;
};

// Variables 2 and 3 are marked for the exchange, 1 and 4 are not. Master and slave are both built
// here, so they agree on the marks.
std::unique_ptr<ProjectModel> ExchangeModel() {
    auto m = std::make_unique<ProjectModel>();
    m->sysvars.SetCount(200);
    m->variablen.SetCount(4);
    for (int v = 2; v <= 3; ++v) m->variablen[v].comVar = 1;
    return m;
}

// The protocol lines that report a failing exchange file.
std::vector<std::string> Reports(const ProjectModel& m) {
    std::vector<std::string> lines;
    // Protocol lines are numbered from 1, so the loop runs up to and including Count().
    for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n)
        if (m.protokoll.Line(n).find("Austauschdatei") != std::string::npos)
            lines.push_back(m.protokoll.Line(n));
    return lines;
}

class ComExchangeTest : public ProjectFolderTest {
  protected:
    // The file names are derived from Base(), so the base fixture has to be set up first.
    void SetUp() override {
        ProjectFolderTest::SetUp();
        SetProjektFileNames(names, Base());
        CurrentStatusBar = &bar;
    }
    // The global pointer refers to a member of this fixture and must be cleared before that member
    // is destroyed.
    void TearDown() override {
        CurrentStatusBar = nullptr;
        ProjectFolderTest::TearDown();
    }
    TExchangeFiles Files() const { return ExchangeFilesOf(names); }

    TProjektFileNameTable names;
    RecordingStatusBar bar;
};

TEST_F(ComExchangeTest, ChangedValuesTravelFromMasterToSlaveAndBack) {
    auto master = ExchangeModel();
    auto slave = ExchangeModel();
    ASSERT_TRUE(SetVarValue(*master, 2, TReal6::From(7.5L)));
    ASSERT_TRUE(SetVarValue(*master, 4, TReal6::From(1.0L)));  // not exchanged
    // The list holds only variable 2. Its entries count from 1 while the buffer counts from 0, so
    // Entry(1) lands in buffer[0].
    master->comExchange.comVars.count = 1;
    master->comExchange.comVars.Entry(1) = {1, 2, 0};

    int passes = 0;
    // A cycle whose exchange counter is not 0 runs the pass and fills the
    // buffer, but leaves the files alone.
    ExchangeComVarsMaster(*master, Files(), 3, [&] { ++passes; });
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(master->comExchange.buffer[0].ToExtended(), 7.5L);
    EXPECT_FALSE(std::filesystem::exists(Path(".W1")));

    // The value was set before the previous cycle, which wrote no file. It still goes out now,
    // because the change mark of variable 2 stays until a cycle writes it.
    ExchangeComVarsMaster(*master, Files(), 0, [&] { ++passes; });
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(FileBytes(".W1").size(), 10u);
    EXPECT_EQ(master->comExchange.statusText, "W:1  R:0 ");
    // The panel text has a leading blank that statusText lacks.
    EXPECT_EQ(bar.panel3, " W:1  R:0 ");
    EXPECT_EQ(master->variablen[2].changed, 0);
    ASSERT_EQ(master->protokoll.Count(), 1);
    EXPECT_NE(master->protokoll.Line(1).find(" W:1  R:0 "), std::string::npos);

    // The slave reads the master's file and then empties it, so the same value is not taken twice.
    ExchangeComVarsSlave(*slave, Files());
    EXPECT_EQ(slave->variablen[2].wert.ToExtended(), 7.5L);
    EXPECT_EQ(slave->comExchange.statusText, "W:0  R:1 ");
    EXPECT_EQ(FileBytes(".W1"), "");  // emptied after reading

    // Variable 3 is in no list that this test fills. It travels all the same, because it carries
    // the comVar mark from ExchangeModel().
    ASSERT_TRUE(SetVarValue(*slave, 3, TReal6::From(-2.0L)));
    ExchangeComVarsSlave(*slave, Files());
    // The pass may be an empty function; the exchange of the files takes place all the same.
    ExchangeComVarsMaster(*master, Files(), 0, {});
    EXPECT_EQ(master->variablen[3].wert.ToExtended(), -2.0L);
    EXPECT_EQ(master->comExchange.statusText, "W:0  R:1 ");
    EXPECT_EQ(master->comExchange.errorCount, 0);
    EXPECT_EQ(slave->comExchange.errorCount, 0);
}

// A missing partner file is the normal state before the other side has written, so it must neither
// count as an error nor leave a protocol line.
TEST_F(ComExchangeTest, NothingChangedAndNothingArrivedIsNoError) {
    auto master = ExchangeModel();
    ExchangeComVarsMaster(*master, Files(), 0, {});
    EXPECT_FALSE(std::filesystem::exists(Path(".W1")));
    EXPECT_EQ(master->comExchange.statusText, "W:0  R:0 ");
    EXPECT_EQ(master->comExchange.errorCount, 0);
    EXPECT_EQ(master->protokoll.Count(), 0);
}

TEST_F(ComExchangeTest, FailingExchangeFilesAreCountedAndReportedOncePerRun) {
    const std::string w2 = dir / "demo.W2";
    // The first kind fails when the master writes its own file, the other two when it reads the
    // slave's. w2Left is what a damaged file must still contain afterwards.
    struct Case {
        const char* what;
        enum { kUnwritableFolder, kDamagedFile, kFolderInPlace } kind;
        std::string line;  // the protocol line's text after date and time
        std::string w2Left;
    } cases[] = {
        {"folder not writable", Case::kUnwritableFolder, "Austauschdatei nicht schreibbar: ", ""},
        {"damaged file", Case::kDamagedFile,
         "Austauschdatei fehlerhaft: ", std::string(15, '\x01')},
        {"file cannot be opened", Case::kFolderInPlace, "Austauschdatei nicht lesbar: ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder. remove_all is needed because demo.W2 may be a folder in one
        // case and a file in another.
        std::filesystem::remove_all(dir / "demo.W1");
        std::filesystem::remove_all(w2);
        std::filesystem::remove_all(dir / "plain");
        // The damaged file has 15 bytes, while a single exchanged value makes a file of 10.
        if (c.kind == Case::kDamagedFile) WriteFile(".W2", c.w2Left);
        if (c.kind == Case::kFolderInPlace) dir.MakeFolder("demo.W2");
        const bool folderIsAFile = c.kind == Case::kUnwritableFolder;
        TProjektFileNameTable table = names;
        // The path leads through "plain", which is an ordinary file. Nothing can be created below
        // it, whatever rights the user running the test has.
        if (folderIsAFile) {
            dir.Write("plain", "not a folder");
            SetProjektFileNames(table, Win(dir / "plain") + "\\demo");
        }
        const TExchangeFiles files = ExchangeFilesOf(table);
        const std::string failing = folderIsAFile ? files.masterFile : files.slaveFile;

        auto master = ExchangeModel();
        // Written directly to the variable, as a marker: if anything from a bad file were applied
        // to variable 3, the 5.0 would be gone.
        master->variablen[3].wert = TReal6::From(5.0L);
        for (int cycle = 0; cycle < 3; ++cycle) {
            // The values 1, 2 and 3 differ from cycle to cycle, so there is something to write
            // each time. Three cycles give three errors but only one report.
            ASSERT_TRUE(SetVarValue(*master, 2, TReal6::From(cycle + 1.0L)));
            ExchangeComVarsMaster(*master, files, 0, {});
        }
        EXPECT_EQ(master->comExchange.errorCount, 3);
        const std::vector<std::string> reports = Reports(*master);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.line + GetFileName(failing)), std::string::npos) << reports[0];
        EXPECT_EQ(master->variablen[3].wert.ToExtended(), 5.0L);  // nothing applied
        if (!c.w2Left.empty()) {
            EXPECT_EQ(FileBytes(".W2"), c.w2Left);
        }

        // The next run reports again.
        ResetComExchangeForRun(*master);
        EXPECT_EQ(master->comExchange.errorCount, 0);
        ASSERT_TRUE(SetVarValue(*master, 2, TReal6::From(9.0L)));
        ExchangeComVarsMaster(*master, files, 0, {});
        EXPECT_EQ(master->comExchange.errorCount, 1);
        EXPECT_EQ(Reports(*master).size(), 2u);
    }
}

TEST_F(ComExchangeTest, TransferErrorsAreOnlyCounted) {
    auto m = ExchangeModel();
    // These two codes raise the error count but write no protocol line, unlike the file errors in
    // the test above.
    LogExchangeFileError(*m, kExchangeReadFailed);
    LogExchangeFileError(*m, kExchangeWriteFailed);
    EXPECT_EQ(m->comExchange.errorCount, 2);
    EXPECT_EQ(m->protokoll.Count(), 0);
}

TEST_F(ComExchangeTest, StatusTextIsCutTo80Characters) {
    auto m = ExchangeModel();
    // Of the 100 characters 80 remain. The panel shows 81, because its leading blank comes on top
    // of the cut text.
    SetStatusAndLog(*m, std::string(100, 'x'));
    EXPECT_EQ(m->comExchange.statusText, std::string(80, 'x'));
    EXPECT_EQ(bar.panel3, " " + std::string(80, 'x'));
}

TEST_F(ComExchangeTest, TheRunsListDependsOnTheRole) {
    struct Case {
        TRunMode mode;
        bool slaveLink;
        bool remote;
        bool built;
    } cases[] = {{kRunStandalone, false, false, false},
                 {kRunMaster, false, false, true},
                 {kRunSlave, false, false, true},
                 {kRunStandalone, true, false, true},
                 {kRunStandalone, false, true, true}};
    for (const Case& c : cases) {
        // The headless link is shared state, so each case starts from its defaults and sets only
        // what it needs.
        ResetSlaveLink();
        HeadlessLink().runMode = c.mode;
        HeadlessLink().slaveLinkActive = c.slaveLink;
        HeadlessLink().remoteTargetActive = c.remote;
        auto m = ExchangeModel();
        m->param.monitorVarZahl = 1;
        // One monitor variable, class 1 number 3, tells the two ways apart. A plain standalone run
        // lists just this one, so the count is 1 and the first number 3. A built list has the five
        // fixed system variables in front, which makes 6 entries starting with 11.
        m->param.monitorVars[0] = {1, 3, 0};
        // A count left from an earlier run; preparing the run has to clear it in every role.
        m->comExchange.errorCount = 4;
        PrepareComVarsForRun(*m);
        const TComVarList& list = m->comExchange.comVars;
        // A built list starts with the system variables 11, 12, 19, 20, 21.
        EXPECT_EQ(list.count, c.built ? 6 : 1) << int(c.mode);
        EXPECT_EQ(list.Entry(1).number, c.built ? 11 : 3) << int(c.mode);
        EXPECT_EQ(m->comExchange.errorCount, 0);
    }
    // Leaves no role behind for later tests and shows that the default is standalone.
    ResetSlaveLink();
    EXPECT_EQ(SlaveLink().RunMode(), kRunStandalone);
}

}  // namespace
}  // namespace valdoran
