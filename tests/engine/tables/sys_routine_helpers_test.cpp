/*
 * Checks small helpers around the system routines: the test for active speech output, the lookup
 * of the profile held in a memory, and the file listing the animation routines. The first two are
 * plain value tables. The file tests work in a temporary folder made the current directory,
 * because the writer is given relative names, and they count the folder's entries afterwards to
 * catch leftovers.
 */
#include "engine/tables/sys_routine_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"
#include "project/code/routine_codes.h"

namespace valdoran {
namespace {

using testing_support::CurrentDirScope;
using testing_support::TempFolder;

TEST(SysRoutineHelpers, SpeechOutputNeedsBothSwitches) {
    struct Case {
        std::uint8_t program;
        std::uint8_t project;
        bool active;
    };
    // Any non-zero value counts as on, as the pair 255 and 2 shows.
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, true},
                          Case{255, 2, true}}) {
        TProjektParamRec settings{};
        settings.verbaleSteuerung = c.project;
        EXPECT_EQ(IsSpeechOutputActive(c.program, settings), c.active)
            << int(c.program) << "/" << int(c.project);
    }
}

TEST(SysRoutineHelpers, ProfileOfMemory) {
    ProfileMemories memories;
    // Memories are numbered from 1 to 15 and stored from 0, so memory 15 lies in slot 14.
    memories.profileOf[0] = 4;   // memory 1
    memories.profileOf[14] = 8;  // memory 15
    struct Case {
        int memory;
        bool holds;
        int profile;
    };
    const Case cases[] = {{1, true, 4},  {15, true, 8},  {2, false, 0},
                          {0, false, 1}, {16, false, 1}, {-3, false, 1}};
    for (const Case& c : cases) {
        // -7 is no expected result, so it shows that the profile is written even when the answer
        // is false: 0 for an empty memory, 1 for a number out of range.
        int profile = -7;
        EXPECT_EQ(memories.GetProfileOfMemory(c.memory, profile), c.holds) << c.memory;
        EXPECT_EQ(profile, c.profile) << c.memory;
    }
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the \r\n line ends, which are part of what is compared.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A marker instead of an empty string, so a missing file cannot pass for an empty one.
    if (f == nullptr) return "<missing>";
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

TEST(SysNameFile, ListsTheAnimationRoutinesProceduresFirst) {
    TempFolder dir;
    CurrentDirScope cd(dir.path());
    SysRoutineTables tables;
    tables.Function(5)->category = rcKinetra;  // to show where function lines go
    // A procedure from library 1 gets category 30 + 1 when it is appended, whatever the record
    // says.
    TSysRoutineRec addin{};
    addin.name = "Fremd";
    addin.isFunction = 0;
    tables.AppendAddinRoutine(addin, 1, 0);  // category 31: not listed

    // The old file is there under an upper-case name. Writing to the lower-case name must replace
    // it and not add a second file.
    dir.Write("NAMES.TXT", "old contents");
    ASSERT_TRUE(WriteSysNameFile(tables, "names.txt"));
    const std::string text = ReadFile(dir / "NAMES.TXT");
    // Each line holds index, name, 0 for a procedure or 1 for a function, category and parameter
    // count. KameraPos is procedure 164 with five parameters. Bit comes last despite its low
    // index, because functions follow all procedures.
    const std::string expected =
        "128 speaktext 0 26 4\r\n"
        "129 StartSpeakText 0 26 3\r\n"
        "134 HideAllPersons 0 26 0\r\n"
        "135 setstagelimits 0 26 4\r\n"
        "136 EnabSpeakText 0 26 1\r\n"
        "137 SetPlaySpeed 0 26 1\r\n"
        "151 SetLicht 0 26 1\r\n"
        "153 stage2physkoord 0 26 4\r\n"
        "160 EndSpeakText 0 26 0\r\n"
        "161 Kamerazoom 0 26 2\r\n"
        "162 KameraMove 0 26 4\r\n"
        "163 KameraLookat 0 26 2\r\n"
        "164 KameraPos 0 26 5\r\n"
        "168 KameraDreh 0 26 4\r\n"
        " 5 Bit 1 26 2\r\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);  // no partial file left behind
}

TEST(SysNameFile, UnwritableTargetLeavesNothing) {
    TempFolder dir;
    CurrentDirScope cd(dir.path());
    const SysRoutineTables tables;
    // The folder "missing" does not exist, and the writer must not create it.
    EXPECT_FALSE(WriteSysNameFile(tables, "missing\\names.txt"));
    dir.MakeFolder("ORDNER");
    EXPECT_FALSE(WriteSysNameFile(tables, "ordner"));  // a folder is no file
    // The one entry is ORDNER itself, so neither failed attempt left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ORDNER"));
}

}  // namespace
}  // namespace valdoran
