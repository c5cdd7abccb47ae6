// Exchange files between master and slave, and the transfer files.

#include "project/link/exchange_files.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "project/support/file_set_support.h"
#include "project/support/fixture_bytes.h"

namespace valdoran {
namespace {

using testing_support::ProjectFolderTest;
using testing_support::Win;

// Sends values through real files in a project folder, with one side writing and the other
// reading. Variable values live outside the models, in a map keyed by class and number that both
// sides reach through Access(). A test that fills the map before writing must clear it before
// reading, or old values would pass for received ones. Process variables and visualisation
// elements are instead set and checked directly in the run states and the byte slot.
class ExchangeFilesTest : public ProjectFolderTest {
  protected:
    // Both lambdas capture the fixture, so the access object must not outlive it. Reading a pair
    // that was never set inserts a default entry and so changes values.size().
    TValueAccess Access() {
        return {[this](int cls, int nr) { return values[{cls, nr}]; },
                [this](int cls, int nr, TReal6 v) { values[{cls, nr}] = v; }};
    }
    std::map<std::pair<int, int>, TReal6> values;
};

TEST_F(ExchangeFilesTest, MarkedValuesTravelAndTheFileIsEmptiedAfterReading) {
    auto master = std::make_unique<ProjectModel>();
    master->variablen.SetCount(3);
    master->variablen[2].changed = 1;
    master->variablen[2].comVar = 1;
    master->variablen[3].changed = 1;  // not exchanged
    values[{1, 2}] = TReal6::From(5.0L);
    TProzessRunRec& rs = (*master->runStates)[1];  // process 2
    rs.PVarChanged(7) = 1;
    rs.PVar(7) = TReal6::From(3.0L);
    auto set = std::make_unique<VisuDatensatzSlot>();
    set->fill(0);
    (*set)[2 * 760 + kVisuChangedAt] = 1;  // element 2
    // Elements lie 760 bytes apart, so element 2 starts at byte 1520. The slot is raw bytes, hence
    // the six bytes of the TReal6 are copied in.
    TReal6 e1 = TReal6::From(8.0L);
    std::memcpy(set->data() + 2 * 760 + kVisuValue1At, e1.bytes, 6);

    ASSERT_TRUE(WriteExchangeFile(Name(".W1"), *master, {set.get(), 3}, Access()));
    // Three marked items give four records' worth of bytes, so the file length does not tell the
    // number of marks.
    EXPECT_EQ(FileBytes(".W1").size(), 4 * sizeof(TExchangeRec));
    EXPECT_EQ(master->variablen[2].changed, 0);  // marks written are cleared
    EXPECT_EQ(master->variablen[3].changed, 1);
    EXPECT_EQ(rs.PVarChanged(7), 0);
    EXPECT_EQ((*set)[2 * 760 + kVisuChangedAt], 0);

    values.clear();
    auto slave = std::make_unique<ProjectModel>();
    slave->variablen.SetCount(2);
    auto slaveSet = std::make_unique<VisuDatensatzSlot>();
    slaveSet->fill(0);
    std::string status;
    ASSERT_TRUE(ReadExchangeFile(Name(".W1"), *slave, {slaveSet.get(), 3}, Access(), status));
    EXPECT_EQ(values[std::make_pair(1, 2)].ToExtended(), 5.0L);
    EXPECT_EQ(slave->runStates->at(1).PVar(7).ToExtended(), 3.0L);
    EXPECT_EQ((*slaveSet)[2 * 760 + kVisuChangedAt], 1);
    EXPECT_EQ(status, "v2;v2;");
    EXPECT_EQ(FileBytes(".W1"), "");
}

TEST_F(ExchangeFilesTest, RecordsOutsideTheirTablesAreIgnored) {
    const TExchangeRec recs[] = {{1, 0, TReal6::From(1.0L)},   {1, 9, TReal6::From(1.0L)},
                                 {2, 151, TReal6::From(1.0L)}, {17, 9, TReal6::From(1.0L)},
                                 {18, 1, TReal6::From(1.0L)},  {1, 1, TReal6::From(4.0L)}};
    WriteFile(".W2", std::string(reinterpret_cast<const char*>(recs), sizeof recs));
    auto m = std::make_unique<ProjectModel>();
    m->variablen.SetCount(1);
    auto set = std::make_unique<VisuDatensatzSlot>();
    set->fill(0);
    // An accepted variable adds a short entry such as "v2;" to the status. At 219 characters the
    // text must stay as it is, although variable 1 is accepted here.
    std::string status(219, 's');
    ASSERT_TRUE(ReadExchangeFile(Name(".W2"), *m, {set.get(), 2}, Access(), status));
    // The size comes before the lookup below, because operator[] would insert a missing pair and
    // hide that nothing was stored.
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(values[std::make_pair(1, 1)].ToExtended(), 4.0L);
    EXPECT_EQ(status.size(), 219u);
    EXPECT_FALSE(ReadExchangeFile(Name(".none"), *m, {}, Access(), status));
}

TEST_F(ExchangeFilesTest, TransferValueIsAcknowledged) {
    dir.MakeFolder("TRANSFER");
    const TTransferFiles mine{Win(dir / "TRANSFER") + "\\Valdoran.TX3", Name(".other")};
    const TTransferFiles theirs{Win(dir / "TRANSFER") + "\\Valdoran.TX4", Name(".other")};
    ASSERT_TRUE(WriteTransferRecord(mine, 1, 7, TReal6::From(6.0L)));
    // Starts as the opposite of the expected answer, so the call has to write it.
    bool taken = true;
    ASSERT_TRUE(TransferValueTaken(theirs, taken));
    EXPECT_FALSE(taken);

    auto m = std::make_unique<ProjectModel>();
    bool received = false;
    ASSERT_TRUE(ReceiveTransferValue(theirs, *m, Access(), received));
    EXPECT_TRUE(received);
    EXPECT_EQ(values[std::make_pair(1, 7)].ToExtended(), 6.0L);
    EXPECT_EQ(m->sysvars[19].wert.ToExtended(), 2.0L);
    ASSERT_TRUE(TransferValueTaken(mine, taken));
    EXPECT_TRUE(taken);

    const TOperandRef list[] = {{1, 7, 0}, {0, 3, 0}};
    values[{0, 3}] = TReal6::From(9.0L);
    ASSERT_TRUE(WriteTransferList(mine, list, Access()));
    values.clear();
    // The reader is given no operand list: class and number must come from the file along with
    // each value.
    ASSERT_TRUE(ReadTransferList(theirs, Access()));
    EXPECT_EQ(values[std::make_pair(0, 3)].ToExtended(), 9.0L);
    EXPECT_EQ(values[std::make_pair(1, 7)].ToExtended(), 6.0L);
    EXPECT_EQ(LocalTransferFileName(true), "TRANSFER\\Valdoran.TX3");
}

}  // namespace
}  // namespace valdoran
