// The interface lists of a routine's definition view.

#include <gtest/gtest.h>

#include "ui/mainwindow/painter/definition_interface.h"

namespace valdoran {
namespace {

TEST(DefinitionInterfaceTest, ListsByUseWrappedAtTheWindowWidth) {
    const std::vector<TRoutineVariableUse> list = {
        {"a", false, true}, {"bb", true, false}, {"c", true, true},
        {"dddd", false, true}, {"e", false, true}, {"f", false, true},
    };
    // 28 columns: a row ends once its names reach 8 characters.
    const auto rows = DefinitionInterfaceRows(5, 28, list);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].row, 5);
    EXPECT_EQ(rows[0].title, "IN:");
    EXPECT_EQ(rows[0].names, "a;dddd;e;");
    EXPECT_EQ(rows[1].row, 6);
    EXPECT_EQ(rows[1].title, "");
    EXPECT_EQ(rows[1].names, "f");
    EXPECT_EQ(rows[2].row, 7);
    EXPECT_EQ(rows[2].title, "OUT:");
    EXPECT_EQ(rows[2].names, "bb");
    EXPECT_EQ(rows[3].title, "IN-OUT:");
    EXPECT_EQ(rows[3].names, "c");
}

TEST(DefinitionInterfaceTest, NothingForANarrowWindowOrAnEmptyList) {
    EXPECT_TRUE(DefinitionInterfaceRows(1, 20, {{"a", true, false}}).empty());
    EXPECT_TRUE(DefinitionInterfaceRows(1, 80, {}).empty());
    // A list without only-read variables has no "IN:" row.
    const auto rows = DefinitionInterfaceRows(1, 80, {{"x", true, false}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, "OUT:");
}

}  // namespace
}  // namespace valdoran
