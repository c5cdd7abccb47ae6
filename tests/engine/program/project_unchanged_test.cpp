// A project opened in the program and saved without an edit: every file of
// the project stays byte for byte as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/program/program_test_support.h"
#include "project/model/change_marks.h"
#include "project/support/project_io_support.h"
#include "project/variables/variable_access.h"

namespace valdoran {
namespace {

using ProjectUnchangedTest = testing_support::ProgramFixture;

// The bytes of every file below the folder, by relative name.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    // Keyed by the path relative to the folder, so two snapshots can be compared name by name.
    // Folders themselves are skipped; an empty one leaves no trace in the map.
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // Binary mode keeps line ends and control bytes as they are on disk.
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(e.path(), folder).string()] = bytes.str();
    }
    return files;
}

TEST_F(ProjectUnchangedTest, OpeningAndSavingWithoutAnEditChangesNoFile) {
    // The projects get a folder of their own, so the settings files in the program folder and the
    // project that StartWithNewProjekt opens there stay out of the snapshots.
    const std::filesystem::path projects = dir / "projekte";
    std::filesystem::create_directories(projects);
    const std::string base = testing_support::Win(projects.string()) + "\\anlage";
    const std::string empty = testing_support::Win(projects.string()) + "\\leer";
    {
        auto program = StartWithNewProjekt();
        ASSERT_TRUE(OpenProjekt(program->Session(), false, base));
        testing_support::FillProject(program->Session());
        TProjektParamRec& param = program->Model().param;
        param.monitorVarZahl = 1;
        param.monitorVars[0] = TOperandRef{kClassVar, 1, 0};
        // With all parts marked, the save writes the filled project completely and gives the later
        // steps a full set of files to compare.
        MarkAllPartsModified(program->Model().changeFlags);
        ASSERT_TRUE(SaveProjektFiles(program->Session(), base));
        ASSERT_TRUE(OpenProjekt(program->Session(), false, empty));
        MarkAllPartsModified(program->Model().changeFlags);
        ASSERT_TRUE(SaveProjektFiles(program->Session(), empty));
    }
    // Taken after the block has ended, when the program that wrote the files is gone.
    const auto before = FolderBytes(projects);
    ASSERT_FALSE(before.empty());
    // Equal counts together with each old name being found mean that the set of files is the same.
    // The loop then finds the first differing byte: "abc" against "abd" stops at 2, short of the
    // size 3, and fails. A file that only grew passes that check and is caught by its size.
    const auto expectSame = [&before](const std::map<std::string, std::string>& after,
                                      const std::string& step) {
        ASSERT_EQ(after.size(), before.size()) << step;
        for (const auto& [name, bytes] : before) {
            ASSERT_TRUE(after.count(name)) << step << ": " << name;
            const std::string& now = after.at(name);
            std::size_t at = 0;
            while (at < bytes.size() && at < now.size() && bytes[at] == now[at]) ++at;
            EXPECT_EQ(now.size(), bytes.size()) << step << ": " << name;
            EXPECT_EQ(at, bytes.size()) << step << ": " << name << " differs first at byte " << at;
        }
    };
    for (const std::string& project : {base, empty}) {
        // A new program for each project, so that nothing left in the model by the first can reach
        // the files of the second.
        auto program = std::make_unique<ValdoranProgram>();
        program->Start(Exe());
        ASSERT_TRUE(OpenProjekt(program->Session(), true, project)) << project;
        ASSERT_TRUE(SaveProjektFiles(program->Session(), project)) << project;
    }
    expectSame(FolderBytes(projects), "open and save");

    // The settings written again after an open hold what the file held,
    // apart from the save's own date and counter (the filled project has
    // the fields a load derives already).
    for (const std::string& project : {base}) {
        auto program = std::make_unique<ValdoranProgram>();
        program->Start(Exe());
        ASSERT_TRUE(OpenProjekt(program->Session(), true, project)) << project;
        // Only the settings part is marked, which forces that file to be written although no value
        // was edited.
        program->Model().changeFlags[cfProjekt] = kChangedByEditor;
        ASSERT_TRUE(SaveProjektFiles(program->Session(), project)) << project;
    }
    auto after = FolderBytes(projects);
    for (const char* settings : {"anlage.PRJ"}) {
        ASSERT_TRUE(after.count(settings)) << settings;
        std::string& now = after[settings];
        // The sizes must agree before bytes are exchanged by position, or the same offset could
        // mean different fields.
        ASSERT_EQ(now.size(), before.at(settings).size()) << settings;
        // 301 the date of the last save, 309 the save counter.
        now.replace(301, 4, before.at(settings), 301, 4);
        now.replace(309, 2, before.at(settings), 309, 2);
    }
    // The .VER files may change with a save, so their old bytes are put in before the comparison;
    // only their names and number are still checked. A .VER file that was not there before makes
    // at() throw.
    for (auto& [name, bytes] : after)
        if (name.ends_with(".VER")) bytes = before.at(name);
    expectSame(after, "settings saved again");
}

}  // namespace
}  // namespace valdoran
