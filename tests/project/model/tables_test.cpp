// Fixed-capacity tables: insertion, refusal when full, loading from file bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/model/model.h"
#include "foundation/messages/messages.h"
#include "project/model/project_hooks.h"
#include "project/model/tables.h"

namespace valdoran {
namespace {

class TablesTest : public ::testing::Test {
  protected:
    // The recorded boxes are kept outside the fixture. Clearing them before and after a test keeps
    // a box shown by one test from being counted in the next.
    void SetUp() override {
        ResetProjectHooks();
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override { HeadlessBoxes().Clear(); }
    // The texts of the error boxes shown so far.
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const TShownBox& box : HeadlessBoxes().shown) texts.push_back(box.text);
        return texts;
    }
};

// Builds a record with default values apart from its name, so the tests can tell entries apart by
// name alone.
AVAR Named(const char* name) {
    AVAR v;
    v.name = name;
    return v;
}

TEST_F(TablesTest, CapacitiesOfTheModel) {
    ProjectModel m;
    EXPECT_EQ(m.variablen.capacity, 400u);
    EXPECT_EQ(m.sysvars.capacity, 400u);
    EXPECT_EQ(m.iovars.capacity, 200u);
    EXPECT_EQ(m.textvars.capacity, 400u);
    EXPECT_EQ(m.ioKarten.capacity, 10u);
    EXPECT_EQ(m.treiber.capacity, 50u);
    EXPECT_EQ(m.speicherprozesse.capacity, 20u);
    EXPECT_EQ(m.addIns.capacity, 20u);
    EXPECT_EQ(m.wertefelder.size(), 30u);
    // The sizes the reset routines clear.
    EXPECT_EQ(m.variablen.kSizeInBytes, 118000u);
    EXPECT_EQ(m.ioKarten.kSizeInBytes, 1680u);
    EXPECT_EQ(m.treiber.kSizeInBytes, 8200u);
    EXPECT_EQ(sizeof *m.runStates, 38940u);
    EXPECT_EQ(sizeof *m.ioKartenRun, 4540u);
    EXPECT_EQ(sizeof(TProcFuncBlock), 63408u);
    EXPECT_EQ(sizeof *m.profilparam, 7440u);
    EXPECT_EQ(sizeof m.wertefelder, 3000u);
}

TEST_F(TablesTest, FullTableRefusesWithItsMessage) {
    ProjectModel m;
    // Append returns the 1-based number of the new entry, and 0 when it refuses. ASSERT stops at
    // the first mismatch because the checks below need a full table.
    for (int i = 1; i <= 400; ++i) ASSERT_EQ(m.variablen.Append(Named("V")), std::size_t(i));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m.variablen.Append(Named("Zuviel")), 0u);
    EXPECT_EQ(m.variablen.InsertAt(1, Named("Zuviel")), 0u);
    EXPECT_EQ(m.variablen.Count(), 400u);
    EXPECT_EQ(m.variablen[1].name.view(), "V");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Maximalzahl erreicht");

    HeadlessBoxes().Clear();
    // Raising the count directly fills the table without 20 appends. This table refuses with a
    // text of its own.
    m.speicherprozesse.SetCount(20);
    EXPECT_EQ(m.speicherprozesse.Append(TSpeicherprozRec{}), 0u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "kein weiterer Speicherprozess möglich"_cp);
}

TEST_F(TablesTest, InsertAndRemoveKeepTheOrder) {
    FixedTable<AVAR, 4> t;
    t.Append(Named("A"));
    t.Append(Named("C"));
    EXPECT_EQ(t.InsertAt(2, Named("B")), 2u);
    EXPECT_EQ(t.InsertAt(5, Named("X")), 0u);  // beyond count + 1
    EXPECT_EQ(t.InsertAt(0, Named("X")), 0u);
    ASSERT_EQ(t.Count(), 3u);
    EXPECT_EQ(t[1].name.view(), "A");
    EXPECT_EQ(t[2].name.view(), "B");
    EXPECT_EQ(t[3].name.view(), "C");
    EXPECT_TRUE(t.Remove(1));
    // Only two entries remain after the first removal, so number 3 no longer names one.
    EXPECT_FALSE(t.Remove(3));
    ASSERT_EQ(t.Count(), 2u);
    EXPECT_EQ(t[1].name.view(), "B");
    EXPECT_EQ(t[2].name.view(), "C");
    EXPECT_TRUE(t[3].name.empty());  // the freed entry is cleared
    // Access is checked against the capacity of 4, not against the count: entry 3 could be read
    // above although only two are in use, while 0 and 5 throw.
    EXPECT_THROW(t[0], std::out_of_range);
    EXPECT_THROW(t[5], std::out_of_range);
    // A bad place or number is refused silently, unlike a full table.
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace valdoran
