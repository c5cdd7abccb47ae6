// The graphic, monitor and storage variable lists, and the packed values a
// slave sends: decoded within their bounds.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "editing/elements/variable_lists.h"
#include "editing/support/check_project.h"
#include "project/names/project_text_helpers.h"
#include "project/recording/storage_process_run.h"

namespace valdoran {
namespace {

// The text a slave sends for the values: their IEEE bytes, lowest first,
// each byte most significant bit first, cut into 7-bit characters.
std::string Pack(const std::vector<float>& values) {
    std::vector<int> bits;
    for (float f : values) {
        const auto word = std::bit_cast<std::uint32_t>(f);
        for (int byte = 0; byte < 4; ++byte)
            for (int b = 7; b >= 0; --b) bits.push_back((word >> (8 * byte + b)) & 1);
    }
    while (bits.size() % 7) bits.push_back(0);
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 7) {
        int v = 0;
        for (int b = 0; b < 7; ++b) v = (v << 1) | bits[i + std::size_t(b)];
        text += char(32 + v);
    }
    return text;
}

TEST(PackedValuesTest, ValuesComeBackInTheirOrderAndNoMoreThanTwenty) {
    std::vector<float> values;
    for (int k = 1; k <= 20; ++k) values.push_back(float(k) * 1.5f - 7.0f);
    const std::string text = Pack(values);
    ASSERT_EQ(text.size(), 92u);
    const TPackedValues got = DecodePackedValues(text);
    ASSERT_EQ(got.count, 20);
    for (int k = 1; k <= 20; ++k)
        EXPECT_DOUBLE_EQ(double(got.values[std::size_t(k)].ToExtended()), double(values[std::size_t(k - 1)]));

    struct Case {
        std::string text;
        int count;
    } cases[] = {
        {"abcd", 0},                       // 28 bits
        {Pack({3.0f}), 1},                 // 35 bits
        {text + text + text, 20},          // 1932 bits: only the first 1000 are read
        {std::string(5000, '\x7F'), 20},   // long input never writes past the table
    };
    for (const Case& c : cases) EXPECT_EQ(DecodePackedValues(c.text).count, c.count) << c.text.size();
}

using VariableListsTest = testing_editing::ElementEditTest;

TEST_F(VariableListsTest, GraphicVariablesStopAtNineAndMoveWhenOneGoes) {
    VariableLists lists(p.m);
    for (std::uint16_t k = 1; k <= 9; ++k) EXPECT_TRUE(lists.InsertGraphicVariable(k - 1, {1, k, 0}));
    EXPECT_FALSE(lists.InsertGraphicVariable(0, {1, 10, 0}));
    EXPECT_EQ(p.m.param.grafikVarZahl, 9);
    EXPECT_TRUE(lists.DeleteGraphicVariable(false, 0));
    EXPECT_EQ(p.m.param.grafikVarZahl, 8);
    EXPECT_EQ(p.m.param.grafikVars[0].number, 2);
    EXPECT_FALSE(lists.DeleteGraphicVariable(false, 8)) << "position beyond the list";
}

TEST_F(VariableListsTest, MonitorVariablesInsertAtTheirPosition) {
    VariableLists lists(p.m);
    EXPECT_TRUE(lists.InsertMonitorVariable(1, {1, 1, 0}));
    EXPECT_TRUE(lists.InsertMonitorVariable(1, {1, 2, 0}));
    EXPECT_FALSE(lists.InsertMonitorVariable(4, {1, 3, 0}));
    EXPECT_EQ(p.m.param.monitorVars[0].number, 2);
    EXPECT_EQ(p.m.param.monitorVars[1].number, 1);
    EXPECT_TRUE(lists.DeleteMonitorVariable(false, 1));
    EXPECT_EQ(p.m.param.monitorVarZahl, 1);
    EXPECT_EQ(p.m.param.monitorVars[0].number, 1);
}

// The format byte of column k is byte k of the formats, as the recorder
// copies them into the header of the file (byte 0 is the time's).
TEST_F(VariableListsTest, StorageVariablesKeepTheirDisplayFormats) {
    p.m.speicherprozesse.SetCount(1);
    TSpeicherprozRec& sp = p.m.speicherprozesse[1];
    sp.formate[0] = 9;  // the time column
    VariableLists lists(p.m);
    EXPECT_TRUE(lists.InsertStorageVariable(1, 1, {1, 1, 0}));
    EXPECT_TRUE(lists.menuRebuild) << "the first variable";
    sp.formate[1] = 3;
    EXPECT_TRUE(lists.InsertStorageVariable(1, 2, {1, 2, 0}));
    EXPECT_EQ(sp.formate[2], 0) << "appended: no column to take a format from";
    sp.formate[2] = 5;
    EXPECT_TRUE(lists.InsertStorageVariable(1, 1, {1, 3, 0}));
    EXPECT_EQ(sp.spaltenzahl, 3);
    EXPECT_EQ(sp.spalten[0].number, 3);
    EXPECT_EQ(sp.formate[0], 9) << "the time keeps its format";
    EXPECT_EQ(sp.formate[1], 3) << "takes the format of the column it is put before";
    EXPECT_EQ(sp.formate[2], 3);
    EXPECT_EQ(sp.formate[3], 5);
    EXPECT_TRUE(lists.DeleteStorageVariable(false, 1, 2));
    EXPECT_FALSE(lists.menuRebuild);
    EXPECT_EQ(sp.spalten[1].number, 2);
    EXPECT_EQ(sp.formate[0], 9);
    EXPECT_EQ(sp.formate[1], 3);
    EXPECT_EQ(sp.formate[2], 5) << "column 2's format went with it";
    EXPECT_EQ(sp.formate[3], 0);
    EXPECT_TRUE(lists.DeleteStorageVariable(false, 1, 1));
    EXPECT_EQ(sp.formate[0], 9);
    EXPECT_EQ(sp.formate[1], 5);
}

// The next opening of the storage process's file must start a new file
// after its value list changed, and only then.
TEST_F(VariableListsTest, AChangedStorageVariableListMarksTheDefinitionChanged) {
    p.m.speicherprozesse.SetCount(1);
    TSpeicherprozRec& sp = p.m.speicherprozesse[1];
    SpeicherprozessRun run(sp);
    VariableLists lists(p.m);
    const std::function<bool()> cases[] = {
        [&] { return lists.InsertStorageVariable(1, 1, {1, 1, 0}); },
        [&] { return lists.InsertStorageVariable(1, 2, {1, 2, 0}); },
        [&] { return lists.DeleteStorageVariable(false, 1, 1); },
    };
    for (const auto& change : cases) {
        run.SetDefinitionChanged(false);
        ASSERT_TRUE(change());
        EXPECT_TRUE(run.DefinitionChanged());
    }
    run.SetDefinitionChanged(false);
    EXPECT_FALSE(lists.DeleteStorageVariable(false, 1, 5)) << "no such entry";
    EXPECT_FALSE(lists.InsertStorageVariable(2, 1, {1, 1, 0})) << "no such storage process";
    EXPECT_FALSE(run.DefinitionChanged());
}

}  // namespace
}  // namespace valdoran
