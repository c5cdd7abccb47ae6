// The engine's routine tables seen by the project's name services.

#include <gtest/gtest.h>

#include <memory>

#include "engine/tables/sys_routine_view_of.h"
#include "project/names/element_names.h"
#include "project/names/identifier_lookup.h"
#include "project/model/model.h"

namespace valdoran {
namespace {

class SysRoutineViewOfTest : public ::testing::Test {
  protected:
    void SetUp() override { InstallSysRoutineView(&view); }
    void TearDown() override { InstallSysRoutineView(nullptr); }

    SysRoutineTables tables;
    SysRoutineViewOf view{tables};
};

TEST_F(SysRoutineViewOfTest, BuiltInRoutinesAreKnownByName) {
    ASSERT_GT(tables.FunctionCount(), 0);
    ASSERT_GT(tables.ProcedureCount(), 0);
    const int f = tables.FunctionCount();
    const int p = 1;
    EXPECT_EQ(GetSysFunctionName(f), tables.FunctionName(f));
    EXPECT_EQ(GetSysProcedureName(p), tables.ProcedureName(p));
    EXPECT_EQ(GetSysFunctionName(f + 1), "?");

    auto model = std::make_unique<ProjectModel>();
    const TIdentifierHit hit = FindIdentifierText(*model, tables.ProcedureName(p));
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.kind, kIdentSysProcedure);
    EXPECT_FALSE(FindIdentifierText(*model, "").found) << "gaps of the tables have no name";
    // Names are unique across the tables: a user variable of the same name is
    // found first and so counts as the clash.
    AVAR v{};
    v.name = tables.ProcedureName(p);
    model->variablen.Append(v);
    EXPECT_EQ(FindIdentifierText(*model, v.name.view()).kind, kIdentVar);
}

TEST_F(SysRoutineViewOfTest, CallCountsAreReset) {
    tables.Function(1)->callCount = 5;
    tables.Procedure(tables.ProcedureCount())->callCount = 6;
    view.ResetCallCounts();
    EXPECT_EQ(tables.Function(1)->callCount, 0);
    EXPECT_EQ(tables.Procedure(tables.ProcedureCount())->callCount, 0);
}

}  // namespace
}  // namespace valdoran
