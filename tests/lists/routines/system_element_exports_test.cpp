// The eight text exports of the system elements, each through its own save
// dialog: the files in their order, a cancelled dialog skipping only its
// file, and the texts written (compared with the files in golden/).
#include "lists/routines/system_element_exports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "foundation/support/temp_folder.h"
#include "lists/support/list_model.h"
#include "project/code/sys_routine_view.h"
#include "project/names/sorted_indexes.h"

namespace valdoran {
namespace {

// Runs the complete export with the save dialog and the failure report replaced by lambdas. SetUp
// fills two routine tables and three system variables, installs the view, sorts the name indexes
// and then sets up exports. chooseFile records each question and answers with the proposed path,
// or with an empty string for a dialog listed in cancelled; writeFailed collects names. A test may
// change cancelled or the folder before it calls ExportSystemElements, and afterwards looks at
// asked, failed and the files on disk.
class TwoTables : public TSysRoutineView {
  public:
    int Count(TSysRoutineTable table) const override { return int(Of(table).size()); }
    const TSysRoutineRec* Routine(TSysRoutineTable table, int n) const override {
        const auto& t = Of(table);
        // Numbers count from 1; 0 or a number above the table's size gives null.
        return n >= 1 && n <= int(t.size()) ? &t[std::size_t(n - 1)] : nullptr;
    }
    const std::vector<TSysRoutineRec>& Of(TSysRoutineTable table) const {
        return table == TSysRoutineTable::Procedures ? procedures : functions;
    }
    std::vector<TSysRoutineRec> procedures;
    std::vector<TSysRoutineRec> functions;
};

struct TAsked {
    std::string caption;
    std::string fileType;
    std::string pattern;
    std::string proposed;
};

// In the order of the dialogs: kFiles[k] belongs to dialog k + 1, the numbering that cancelled
// uses.
constexpr const char* kFiles[] = {"sysproc.txt", "sysproc2.txt", "sysfunc.txt", "sysfunc2.txt",
                                  "sysvar.txt",  "sysvar2.txt",  "syselem2.txt", "syselem3.txt"};

class SystemElementExportsTest : public testing_support::ListModelTest {
  protected:
    void SetUp() override {
        ListModelTest::SetUp();
        const auto routine = [](const char* name, bool function, int group, int params,
                                const char* help) {
            TSysRoutineRec r{};
            r.name = name;
            r.isFunction = function ? 1 : 0;
            r.category = std::uint8_t(group);
            r.paramCount = std::uint8_t(params);
            // Parameters are named p1, p2 and so on, the names the help texts refer to, as in "p1
            // mal p1" for Quadrat.
            for (int k = 0; k < params; ++k) r.paramNames[k] = "p" + std::to_string(k + 1);
            r.helpText = help;
            return r;
        };
        // Groups 1, 3 and 0 ("Sonstige"); group 2 holds nothing.
        tables.procedures = {routine("Warte", false, 3, 1, "wartet ms"),
                             routine("Alt", false, 0, 0, "ohne Gruppe"),
                             routine("Piep", false, 1, 0, "ein Ton")};
        tables.functions = {routine("Zufall", true, 1, 1, "Zahl bis p1"),
                            routine("Quadrat", true, 3, 1, "p1 mal p1")};
        // Has to come before the sorting below: those calls receive just a table id and an index
        // to fill, so they depend on the installed view for the names.
        InstallSysRoutineView(&tables);
        model->sysvars.SetCount(3);
        const struct {
            const char* name;
            int group, access;
            const char* description;
        } vars[] = {{"Takt", 3, 2, "Zyklus"}, {"Intern", 0, 0, "x"}, {"Zeit", 1, 1, "Uhr"}};
        for (int k = 0; k < 3; ++k) {
            SYSVAR& v = model->sysvars[std::size_t(k + 1)];
            v.name = vars[k].name;
            v.category = std::uint8_t(vars[k].group);
            v.access = std::uint8_t(vars[k].access);
            v.beschreibung = vars[k].description;
        }
        SortSysRoutineIndex(TSysRoutineTable::Procedures, model->nameIndexes.sysProcedures);
        SortSysRoutineIndex(TSysRoutineTable::Functions, model->nameIndexes.sysFunctions);
        SortSysVarIndex(*model);
        exports.model = model.get();
        exports.folder = dir.path() + "/";
        exports.chooseFile = [this](std::string_view caption, std::string_view type,
                                    std::string_view pattern, const std::string& proposed) {
            // Recorded before the answer is chosen, so asked.size() is already this dialog's
            // number counted from 1. With cancelled = {2}, the second call finds size 2 and
            // returns the empty string that stands for Cancel. The views are copied into strings
            // because they need not outlive the call.
            asked.push_back({std::string(caption), std::string(type), std::string(pattern), proposed});
            return cancelled.count(asked.size()) ? std::string() : proposed;
        };
        exports.writeFailed = [this](const std::string& name) { failed.push_back(name); };
    }
    void TearDown() override {
        InstallSysRoutineView(nullptr);
        ListModelTest::TearDown();
    }
    static std::string Read(const std::filesystem::path& path) {
        // Line ends are kept as they are, so the comparison with the golden files is byte for
        // byte.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path Dir() const { return dir.path(); }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(VALDORAN_LISTS_TESTS_DIR) / "routines" / "golden" / name;
    }

    TwoTables tables;
    testing_support::TempFolder dir;
    TSystemElementExport exports;
    std::vector<TAsked> asked;
    std::set<std::size_t> cancelled;  // dialogs (counted from 1) answered Cancel
    std::vector<std::string> failed;
};

TEST_F(SystemElementExportsTest, TheEightFilesInTheirOrderMatchTheirTexts) {
    ExportSystemElements(exports);
    // Stops the test here if a dialog is missing, since the loop reads asked[0] to asked[7].
    ASSERT_EQ(asked.size(), 8u);
    const char* captions[] = {"Sysprocs Exportieren in", "Sysprocs Exportieren in",
                              "Sysfuncs Exportieren in", "Sysfuncs Exportieren in",
                              "Sysvars Exportieren in",  "Sysvars Exportieren in",
                              "SysElemente Exportieren in", "SysElemente Exportieren in"};
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(kFiles[k]);
        EXPECT_EQ(asked[k].caption, captions[k]);
        EXPECT_EQ(asked[k].fileType, "TextDatei");
        EXPECT_EQ(asked[k].pattern, k < 6 ? ".*" : ".TXT");
        EXPECT_EQ(asked[k].proposed, exports.folder + kFiles[k]);
        const std::string written = Read(Dir() / kFiles[k]);
        // With this variable set, the golden file is overwritten by what was just exported, so the
        // comparison below matches by construction; a real check needs it unset. The temporary
        // stream closes at the end of the statement, before the file is read again.
        if (std::getenv("VALDORAN_WRITE_GOLDEN")) std::ofstream(Golden(kFiles[k]), std::ios::binary) << written;
        EXPECT_EQ(written, Read(Golden(kFiles[k])));
    }
    EXPECT_TRUE(failed.empty());
}

TEST_F(SystemElementExportsTest, ACancelledDialogSkipsOnlyItsFile) {
    // Hits kFiles[1], kFiles[4] and kFiles[7]; the other five files must still appear.
    cancelled = {2, 5, 8};
    ExportSystemElements(exports);
    ASSERT_EQ(asked.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(std::filesystem::exists(Dir() / kFiles[k]), !cancelled.count(k + 1))
            << kFiles[k];

    // All eight cancelled: nothing written, nothing reported.
    std::filesystem::remove_all(Dir());
    // The folder must exist again, because is_empty throws for a missing path.
    std::filesystem::create_directories(Dir());
    // Also restarts the dialog numbers. With the eight old entries left in, the next dialog would
    // be number 9, which is not in cancelled, and its file would be written.
    asked.clear();
    cancelled = {1, 2, 3, 4, 5, 6, 7, 8};
    ExportSystemElements(exports);
    EXPECT_EQ(asked.size(), 8u);
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));
    EXPECT_TRUE(failed.empty());
}

TEST_F(SystemElementExportsTest, AFileThatCannotBeWrittenIsReportedAndTheOthersFollow) {
    // This subfolder is never created, so opening fails for each proposed path. The slash at the
    // end is needed because file names are appended directly to folder.
    exports.folder = dir / "fehlt/";
    ExportSystemElements(exports);
    EXPECT_EQ(asked.size(), 8u);
    EXPECT_EQ(failed.size(), 8u);
}

}  // namespace
}  // namespace valdoran
