// The project file list, its states and texts, the estimate, the copy of
// the project files, and the upload in each kind and the verify against a
// scripted slave on the paced wire, with faults on the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "comm/port/serial_port.h"
#include "comm/support/line_peer.h"
#include "comm/support/scripted_slave.h"
#include "comm/transfer/project_files.h"
#include "comm/slave/slave_control.h"
#include "comm/transfer/project_upload.h"
#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "comm/support/test_bytes.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class TempDir {
  public:
    TempDir() : path_(fs::temp_directory_path() / ("xfer_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }
    std::string Base(const std::string& name) const { return (path_ / name).string(); }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

TEST(ProjectFileList, NamesStatesAndTexts) {
    EXPECT_EQ(GetProjectFileName(1, "C:\\P\\demo"), "C:\\P\\demo.EXE");
    EXPECT_EQ(GetProjectFileName(11, "C:\\P\\demo"), "C:\\P\\demo.ACM");
    EXPECT_EQ(GetProjectFileName(13, "C:\\P\\demo"), "C:\\P\\demo.P2");
    TProjectTransfer t;
    EXPECT_EQ(t.Positions(), 11);  // a project without profiles
    t.profiles = 3;
    EXPECT_EQ(t.Positions(), 14);
    EXPECT_EQ(GetCompareResultText(4), Cp1252("Datei auf Master nicht vorhanden"));
    EXPECT_EQ(FileStateText(4), Cp1252(" Datei auf Master nicht vorhanden"));
    EXPECT_EQ(GetCompareResultText(3), Cp1252("Prüfsumme unterschiedlich"));
    EXPECT_EQ(GetCompareResultText(6).rfind("Komm-Fehler", 0), 0u);
    EXPECT_LE(GetCompareResultText(50).size(), 51u);
    EXPECT_EQ(GetSendStateText(1), Cp1252("Übertragen"));
    EXPECT_EQ(GetSendStateText(2), "Fehler");
    // the argument goes in with blanks around it
    EXPECT_EQ(VerifySummaryText(2, 1), "Com-Fehler bei  1  Dateien.  2 Dateien unterschiedlich");
    EXPECT_EQ(VerifySummaryText(0, 0), "keine Fehler");
}

// The program goes up as an ".EXE" or as the Linux build without extension,
// under the name it has.
TEST(ProjectFileList, TheProgramFileAsItIsNamed) {
    const struct {
        const char* path;
        bool program;
        const char* ext;
    } cases[] = {
        {"C:\\P\\demo.EXE", true, ".EXE"}, {"C:\\P\\demo.exe", true, ".EXE"}, {"C:\\P\\demo", true, ""},
        {"C:\\P\\demo.PRZ", false, ".PRZ"}, {"C:\\P.X\\demo", true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUploadProgramFile(c.path), c.program) << c.path;
        EXPECT_EQ(ProgramFileExtension(c.path), c.ext) << c.path;
    }
    TProjectTransfer t;
    t.sourceBase = "C:\\P\\demo";
    t.targetBase = "C:\\S\\demo";
    t.programExt = "";
    EXPECT_EQ(t.SourceFile(1), "C:\\P\\demo");
    EXPECT_EQ(t.TargetFile(1), "C:\\S\\demo");
    EXPECT_EQ(t.TargetFile(3), "C:\\S\\demo.PRZ");
    EXPECT_EQ(GetProjectFileName(1, "C:\\P\\demo"), "C:\\P\\demo.EXE");
}

TEST(ProjectFileList, EstimateAndCount) {
    EXPECT_EQ(UploadEstimateText(120000, 3, 9600), Cp1252("120 kB in  3  Dateien sind zu übertragen. Dauer ca.  42  Minuten."));
    // the line's own time is far below the nominal figure
    const double seconds = EstimatedUploadSeconds(120000, 3, 9600, ukFast);
    EXPECT_LT(seconds * 10, 42 * 60);
    EXPECT_GT(seconds, 120000 * 10.0 / 9600);
    TempDir dir;
    TProjectTransfer t;
    t.sourceBase = dir.Base("demo");
    t.ResetForUpload();
    WriteAll(dir.Path() / "demo.EXE", std::vector<std::uint8_t>(3000, 1));
    WriteAll(dir.Path() / "demo.PRE", std::vector<std::uint8_t>(500, 2));
    WriteAll(dir.Path() / "demo.IO", {});  // empty: skipped
    int files = 0;
    std::int64_t bytes = 0;
    CountUploadFiles(t, files, bytes);
    EXPECT_EQ(files, 2);
    EXPECT_EQ(bytes, 3500);
    t.states[2] = fsEqual;
    CountUploadFiles(t, files, bytes);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(bytes, 3000);
}

TEST(ProjectFileList, CopyReplacesWholeFilesAndCountsFailures) {
    TempDir dir;
    WriteAll(dir.Path() / "a.PRE", {1, 2, 3});
    WriteAll(dir.Path() / "a.SCM", {9, 9});
    fs::permissions(dir.Path() / "a.SCM", fs::perms::owner_read | fs::perms::owner_write);
    WriteAll(dir.Path() / "b.PRE", {7});
    int failures = 0;
    CopyProjektFiles(false, 2, dir.Base("a"), failures, dir.Base("b"));
    EXPECT_EQ(failures, 8);  // ten data files, two of them present
    EXPECT_EQ(ReadAll(dir.Path() / "b.PRE"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(fs::status(dir.Path() / "b.SCM").permissions() & fs::perms::others_read, fs::perms::none);
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.PRE", "a.SCM", "b.PRE", "b.SCM"}));
}

TEST(ProjectFileList, SlavePathChecks) {
    EXPECT_TRUE(CheckSlavePathText("C:\\OSTREL").empty());
    EXPECT_FALSE(CheckSlavePathText("C:\\OS?TREL").empty());
    EXPECT_EQ(CheckSlaveFilePathText("C:\\DIR\\"), "Dateiname kann nicht leer sein!");
    EXPECT_EQ(CheckSlavePathMaskText("DIR\\*.*"), "Kein absoluter Pfad:DIR\\*.*");
    EXPECT_TRUE(CheckSlavePathMaskText("C:\\DIR\\*.SDT").empty());
}

// A 200 kB program and two data files on a fast paced wire.
class UploadOnWire : public ::testing::TestWithParam<int> {};

using test::Pattern;

TEST_P(UploadOnWire, EveryKindArrivesWholeAndVerifies) {
    const int kind = GetParam();
    test::PacedLine line(2000000, "", 7, 200);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    TempDir dir;
    TProjectTransfer t;
    t.sourceBase = dir.Base("demo");
    t.targetBase = "C:\\OSTREL\\demo";
    t.ResetForUpload();
    // the echo handshake waits for every byte's echo: its 200 kB figure is
    // the benchmark's, the test sends 8 kB
    const std::size_t size = kind == ukHandshake ? 8000 : 200000;
    WriteAll(dir.Path() / "demo.EXE", Pattern(size, 1));
    WriteAll(dir.Path() / "demo.PRZ", Pattern(1234, 2));
    for (int p : {1, 3}) {
        TUploadResult r;
        std::string message;
        UploadFileOnLine(kind, GetProjectFileName(p, t.targetBase), GetProjectFileName(p, t.sourceBase), r, message);
        ASSERT_EQ(r.code, ceOk) << message;
    }
    EXPECT_EQ(slave.files["C:\\OSTREL\\demo.EXE"], Pattern(size, 1));
    int differences = -1, errors = -1;
    CompareProjektFiles(t, differences, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(t.states[1], fsEqual);
    EXPECT_EQ(t.marks[1], umNotToSend);
    EXPECT_EQ(t.states[2], fsUnchecked);  // missing on the master
    // one changed byte is found
    auto changed = Pattern(size, 1);
    changed[size / 2 + 17] ^= 0x01;
    WriteAll(dir.Path() / "demo.EXE", changed);
    t.ResetStates();
    CompareProjektFiles(t, differences, errors);
    EXPECT_EQ(differences, 1);
    EXPECT_EQ(t.states[1], fsChecksumDiffers);
    slave.Stop();
}

INSTANTIATE_TEST_SUITE_P(Kinds, UploadOnWire, ::testing::Values(0, 1, 2));

// Faults on the wire end the transfer with its error (or, for the safe
// kind, a repeated block); the master's files stay as they were.
struct TFault {
    const char* script;
    int kind;
};
// Stable test names: the script's words and the upload kind.
std::string FaultName(const ::testing::TestParamInfo<TFault>& info) {
    std::string name;
    for (const char* c = info.param.script; *c != 0; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_kind" + std::to_string(info.param.kind);
}
class UploadFaults : public ::testing::TestWithParam<TFault> {};

TEST_P(UploadFaults, EndWithTheErrorAndLeaveTheMasterAlone) {
    const TFault f = GetParam();
    test::PacedLine line(2000000, f.script, 7, 50);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    TempDir dir;
    const auto original = Pattern(20000, 5);
    WriteAll(dir.Path() / "demo.EXE", original);
    TUploadResult r;
    std::string message;
    UploadFileOnLine(f.kind, "C:\\OSTREL\\demo.EXE", dir.Base("demo.EXE"), r, message);
    if (r.code == ceOk)
        EXPECT_EQ(slave.files["C:\\OSTREL\\demo.EXE"], original) << f.script;  // repaired on the way
    else if (f.kind != ukHandshake)
        EXPECT_FALSE(UploadContinueQuestion(r).empty()) << f.script;
    EXPECT_EQ(ReadAll(dir.Path() / "demo.EXE"), original);
    slave.Stop();
}

INSTANTIATE_TEST_SUITE_P(Wire, UploadFaults,
                         ::testing::Values(TFault{"flip ab 5000 4", 1}, TFault{"flip ab 5000 4", 2},
                                           TFault{"drop ab 3000", 0}, TFault{"drop ab 3000", 1},
                                           TFault{"delay ba 40 1500", 1}, TFault{"dead ba 50", 2},
                                           TFault{"dead ab 3000", 0}),
                         FaultName);

// Bit 0 of byte 256 of the second block flipped on the wire: the block's
// checksum weighs that byte with 0 and misses it, CRC-32 does not. With a
// slave that knows CRC-32 the block is refused (fast) or sent again (safe);
// an older slave stores the damaged block, and the check of its copy after
// the upload reports the upload as failed.
TEST(UploadCheck, ADamagedCopyIsNeverASuccess) {
    const auto original = Pattern(20000, 5);
    {
        std::vector<std::uint8_t> block(original.begin() + 1000, original.begin() + 2000);
        const std::int32_t sum = BlockChecksum(block.data(), block.size());
        const std::int32_t crc = BlockCrc32(block.data(), block.size());
        block[255] ^= 0x01;
        ASSERT_EQ(BlockChecksum(block.data(), block.size()), sum);  // the checksum's blind spot
        ASSERT_NE(BlockCrc32(block.data(), block.size()), crc);
    }
    // after the target name: the block's length (fast), or length, number
    // and check (safe), before each block's data
    struct Case {
        const char* name;
        bool knowsCrc;
        int kind;
        const char* script;
        TComError code;
        TUploadPhase phase;
        TBlockCheck check;
    };
    const Case cases[] = {
        {"older slave, fast", false, ukFast, "after ab .EXE 1260 01", ceVerifyError, TUploadPhase::Check,
         TBlockCheck::Checksum},
        {"older slave, safe", false, ukSafe, "after ab .EXE 1272 01", ceVerifyError, TUploadPhase::Check,
         TBlockCheck::Checksum},
        {"CRC-32, fast", true, ukFast, "after ab .EXE 1260 01", ceChecksum, TUploadPhase::File, TBlockCheck::Crc32},
        {"CRC-32, safe", true, ukSafe, "after ab .EXE 1272 01", ceOk, TUploadPhase::None, TBlockCheck::Crc32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PacedLine line(2000000, c.script, 7, 50);
        ASSERT_TRUE(line.Ok());
        test::ScriptedSlave slave(line.Peer());
        slave.knowsBlockCheck = c.knowsCrc;
        slave.Start();
        TempDir dir;
        WriteAll(dir.Path() / "demo.EXE", original);
        TUploadResult r;
        std::string message;
        UploadFileOnLine(c.kind, "C:\\OSTREL\\demo.EXE", dir.Base("demo.EXE"), r, message);
        EXPECT_EQ(r.code, c.code) << message;
        EXPECT_EQ(r.phase, c.phase);
        EXPECT_EQ(LineBlockCheck(), c.check);
        if (c.code == ceVerifyError) {
            EXPECT_NE(slave.files["C:\\OSTREL\\demo.EXE"], original);  // the damage is there
            EXPECT_EQ(message, Cp1252("Die Datei auf dem Slave stimmt nicht mit der gesendeten überein: "
                                      "Prüfsumme unterschiedlich"));
            EXPECT_EQ(UploadErrorText("Z", "Q", r.code), "Ziel:Z\nQuelle:Q\nFehler: Verify-Error");
        }
        if (c.code == ceOk) {
            EXPECT_EQ(slave.files["C:\\OSTREL\\demo.EXE"], original);
            EXPECT_GE(TransferProgress().repeats, 1);
            EXPECT_TRUE(message.empty());
        }
        EXPECT_EQ(ReadAll(dir.Path() / "demo.EXE"), original);
        slave.Stop();
    }
}

TEST(UploadFaults, DeadPeerEndsWithTimeout) {
    test::PacedLine line(2000000, "", 7, 20);
    ASSERT_TRUE(line.Ok());
    TempDir dir;
    WriteAll(dir.Path() / "demo.EXE", Pattern(1000, 1));
    TUploadResult r;
    std::string message;
    UploadFileOnLine(ukFast, "C:\\X\\demo.EXE", dir.Base("demo.EXE"), r, message);
    EXPECT_NE(r.code, ceOk);
    EXPECT_EQ(UploadContinueQuestion(r), "Fehler bei Uploadstart. Upload fortsetzen?");
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

TEST(ScriptedSlaveStatus, AnswersTheStatusAsTheControlProgram) {
    test::PacedLine line(2000000, "", 7, 200);
    ASSERT_TRUE(line.Ok());
    test::ScriptedSlave slave(line.Peer());
    slave.Start();
    TSlaveStatusReply reply;
    TComError code = ceOk;
    ReadSlaveStatusOnLine(reply, code);
    EXPECT_EQ(code, ceOk);
    EXPECT_EQ(reply.bytes[4], 5);
    EXPECT_EQ(reply.programName, "C:\\OSTREL\\OSTRELCTL.EXE");
    slave.Stop();
}

}  // namespace
}  // namespace valdoran
