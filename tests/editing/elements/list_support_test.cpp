// "ArrayNeu" of variables and IO variables, file names of text variables
// kept inside the project folder, and the driver lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editing/elements/list_support.h"
#include "engine/compiler/element_name_check.h"
#include "foundation/messages/messages.h"
#include "project/names/identifier_lookup.h"
#include "project/records/record_defaults.h"

namespace valdoran {
namespace {

// The hooks take the place of the dialogs: they ask for the count and edit the first element. The
// name check is the real one and looks into m, so names already taken are found there.
class ListSupportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        hooks.askCount = [this](int highest, int& count) {
            // Kept for the tests: it shows the limit offered, and also whether the question was
            // asked at all.
            offeredUpTo = highest;
            EXPECT_EQ(count, 2);  // the preset
            count = wanted;
            return true;
        };
        hooks.editVariable = [](int, AVAR& rec) {
            rec.name = "Temp";
            // A count that the new variables must not inherit; the test expects 0 in the first
            // one.
            rec.readCount = 3;
            return true;
        };
        hooks.editIOVariable = [](int, IOVAR& rec) {
            InitIOVariableRec(rec);
            rec.name = "Ein7";
            // Name and channel of the first element; the following ones count on from both.
            rec.kanal = 4;
            return true;
        };
        hooks.checkName = [this](bool io, int number, const std::string& name) {
            return CheckElementName(m, io ? kIdentIOVar : kIdentVar, number, name);
        };
    }
    ProjectModel m;
    TVariableArrayHooks hooks;
    int wanted = 5;
    int offeredUpTo = 0;
};

TEST_F(ListSupportTest, VariableArraySkipsANameInUse) {
    AVAR taken{};
    taken.name = "Temp3";
    m.variablen.Append(taken);
    int current = 0;
    // List 13 is the variables, 14 the IO variables. Five are wanted, Temp1 to Temp5, but Temp3
    // exists: it is left out and not replaced by a Temp6, so four are created.
    EXPECT_EQ(NewVariableArray(m, hooks, 13, current), 4);
    EXPECT_EQ(offeredUpTo, 399);
    ASSERT_EQ(m.variablen.Count(), 5u);
    const char* names[] = {"Temp3", "Temp1", "Temp2", "Temp4", "Temp5"};
    for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(m.variablen[i].name.str(), names[i - 1]);
    EXPECT_EQ(m.variablen[2].readCount, 0);
    // The selection ends on the last variable appended.
    EXPECT_EQ(current, 5);
    // 399 variables: refused without a question.
    m.variablen.SetCount(399);
    // Set back so that a 0 afterwards proves the count was not asked for.
    offeredUpTo = 0;
    EXPECT_EQ(NewVariableArray(m, hooks, 13, current), 0);
    EXPECT_EQ(offeredUpTo, 0);
}

TEST_F(ListSupportTest, IOVariableArrayContinuesNameAndChannel) {
    wanted = 3;
    int current = 0;
    EXPECT_EQ(NewVariableArray(m, hooks, 14, current), 3);
    ASSERT_EQ(m.iovars.Count(), 3u);
    // The number at the end of the entered name is continued, not followed by a second one: Ein7
    // on channel 4, Ein8 on 5, Ein9 on 6.
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(m.iovars[i].name.str(), "Ein" + std::to_string(6 + i));
        EXPECT_EQ(m.iovars[i].kanal, static_cast<std::int16_t>(3 + i));
    }
    EXPECT_EQ(offeredUpTo, 200);
    EXPECT_EQ(NewVariableArray(m, hooks, 15, current), 0);  // not a variable list
}

TEST_F(ListSupportTest, FileNamesStayInsideTheProjectFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "list_support_test";
    // Clears what an aborted run may have left, since the folder's name is fixed.
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    { std::ofstream(folder / "sub" / "a.txt") << "x"; }
    TTextVarRec t{};
    t.name = "T";
    m.textvars.Append(t);
    // The full path goes in; what is stored is relative to the project folder, with forward
    // slashes.
    ASSERT_TRUE(SetTextVarFileName(m, folder.string(), 1, (folder / "sub" / "a.txt").string()));
    EXPECT_EQ(m.textvars[1].text.str(), "sub/a.txt");
    EXPECT_EQ(TextVarProjectFile(m, folder.string(), 1), (folder / "sub/a.txt").string());
    // The path begins with the project folder but leads out of it through "..", so comparing the
    // beginnings would not be enough. The name set before stays.
    EXPECT_FALSE(SetTextVarFileName(m, folder.string(), 1, (folder / ".." / "b.txt").string()));
    EXPECT_EQ(m.textvars[1].text.str(), "sub/a.txt");
    // Written straight into the record, past the setter, as a loaded project could contain it:
    // reading has to check again. The last one goes down one folder and up two, so it ends
    // outside, and backslashes count as separators.
    for (const char* bad : {"../b.wav", "/etc/x.wav", "C:\\x.wav", "sub\\..\\..\\x.wav"}) {
        m.textvars[1].text = bad;
        HeadlessBoxes().Clear();
        EXPECT_EQ(TextVarProjectFile(m, folder.string(), 1), "") << bad;
        ASSERT_FALSE(HeadlessBoxes().shown.empty()) << bad;
        // The message quotes the name just as it is stored.
        EXPECT_EQ(HeadlessBoxes().shown.back().text, std::string("Dateiname nicht erlaubt:") + bad);
    }
    fs::remove_all(folder);
}

TEST_F(ListSupportTest, DriverLockSwitches) {
    TTreiberRec d{};
    m.treiber.Append(d);
    ASSERT_TRUE(ToggleDriverLock(m, 1));
    EXPECT_EQ(m.treiber[1].flag, 1);
    ASSERT_TRUE(ToggleDriverLock(m, 1));
    EXPECT_EQ(m.treiber[1].flag, 0);
    // Only driver 1 exists, so a number behind the table changes nothing and reports false.
    EXPECT_FALSE(ToggleDriverLock(m, 2));
}

}  // namespace
}  // namespace valdoran
