/*
 * Checks that saving the variables and the IO variables keeps the files, the change marks and the
 * save counters in step. The fixture builds a model with three variables and two IO variables, and
 * every file goes to a temporary folder. A successful save clears the marks and may raise the
 * counter; a failed one leaves both alone and shows a message box. The written files are read back
 * with the general record reader, so the check does not rest on the project's own loader.
 */
#include "project/files/variable_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/messages/messages.h"
#include "foundation/files/record_file.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

using testing_support::TempFolder;

class VariableSaveTest : public ::testing::Test {
  protected:
    VariableSaveTest() {
        // The two tables get different lengths, 3 and 2, so a file written from the wrong table
        // shows up in the record counts.
        m.variablen.SetCount(3);
        m.variablen[2].wert = 7.5L;
        m.iovars.SetCount(2);
        m.iovars[2].wert = -3;
        names[pfIOVars] = folder / "P.IV2";
        // The list of shown boxes is shared between tests. Without clearing it, the check for
        // exactly one box could count an older one.
        HeadlessBoxes().Clear();
    }
    ProjectModel m;
    TProjektFileNameTable names;
    TempFolder folder;
};

// The save counter counts only a save of marked variables with a count.
TEST_F(VariableSaveTest, CounterFollowsMarkAndCount) {
    struct Case {
        std::uint8_t mark;
        int count;
        int counted;
    };
    // The second row saves with a count of 5 and still expects 1: the counter goes up by one per
    // save, not by the count.
    const Case cases[] = {
        {kChangedByEditor, 1, 1}, {kChangedByLoader, 5, 1}, {kChangedByEditor, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark * 10 + c.count);
        m.versionen = {};
        m.changeFlags[cfVariablen] = c.mark;
        // The start value marks are set in every row, also in the one with mark 0. That row shows
        // that a changed start value alone is not counted, although its mark is cleared.
        m.changeFlags[cfVarStartwerte] = kChangedByEditor;
        m.changeFlags[cfIOVars] = c.mark;
        m.changeFlags[cfIOStartwerte] = kChangedByEditor;
        EXPECT_TRUE(SaveVariablesFile(m, folder / "P.RAV", c.count));
        EXPECT_TRUE(SaveIoVariablesFile(m, names, c.count));
        EXPECT_EQ(m.versionen.avardaten, c.counted);
        EXPECT_EQ(m.versionen.iovardaten, c.counted);
        for (TProjektPart part : {cfVariablen, cfVarStartwerte, cfIOVars, cfIOStartwerte})
            EXPECT_EQ(m.changeFlags[part], 0) << part;
    }
}

TEST_F(VariableSaveTest, WrittenRecordsReadBack) {
    ASSERT_TRUE(SaveVariablesFile(m, folder / "P.RAV", 1));
    ASSERT_TRUE(SaveIoVariablesFile(m, names, 1));
    ProjectModel back;
    const auto vars = ReadRecordTable(folder / "P.RAV", back.variablen.Slots());
    const auto ios = ReadRecordTable(folder / "P.IV2", back.iovars.Slots());
    EXPECT_EQ(vars.records, 3u);
    EXPECT_EQ(ios.records, 2u);
    EXPECT_EQ(back.variablen[2].wert.ToExtended(), 7.5L);
    EXPECT_EQ(back.iovars[2].wert.ToExtended(), -3);
}

TEST_F(VariableSaveTest, FailureKeepsMarksAndCounterAndSaysSo) {
    // The folder "none" does not exist, so the file cannot be created. The last check makes sure
    // that the save does not create the folder either.
    names[pfIOVars] = folder / "none/P.IV2";
    m.changeFlags[cfIOVars] = kChangedByEditor;
    m.changeFlags[cfIOStartwerte] = kChangedByEditor;
    EXPECT_FALSE(SaveIoVariablesFile(m, names, 1));
    EXPECT_EQ(m.changeFlags[cfIOVars], kChangedByEditor);
    EXPECT_EQ(m.changeFlags[cfIOStartwerte], kChangedByEditor);
    EXPECT_EQ(m.versionen.iovardaten, 0);
    ASSERT_EQ(HeadlessBoxes().shown.size(), 1u);
    EXPECT_EQ(HeadlessBoxes().shown.back().text,
              "Datei nicht schreibbar " + (folder / "none/P.IV2"));
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
}

}  // namespace
}  // namespace valdoran
