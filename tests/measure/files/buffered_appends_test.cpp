// Appends held in memory by an open measurement file: what another handle,
// a read or a positioned write of the same file sees, how seldom the file's
// size is asked, and what a write of the held rows that fails leaves.

#include <gtest/gtest.h>

#include "measure/files/measurement_file.h"
#include "measure/support/limited_disk.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::LimitedDisk;
using testing_support::Row;
using testing_support::Rows;

class BufferedAppendsTest : public testing_support::MessdateiFixture {};

// The disk, counting the size reads and writes its files are asked for.
class CountingDisk final : public IDataFileProvider {
  public:
    CountingDisk() { InstallDataFiles(this); }
    ~CountingDisk() override { InstallDataFiles(nullptr); }
    int sizes = 0;
    int writes = 0;
    std::unique_ptr<IDataFile> Open(const std::string& path) override {
        auto inner = DiskDataFiles().Open(path);
        return inner ? std::make_unique<File>(*this, std::move(inner)) : nullptr;
    }
    bool Create(const std::string& path, const void* bytes, std::size_t n) override {
        return DiskDataFiles().Create(path, bytes, n);
    }
    std::int64_t FreeBytes(const std::string& path) override {
        return DiskDataFiles().FreeBytes(path);
    }

  private:
    class File final : public IDataFile {
      public:
        File(CountingDisk& d, std::unique_ptr<IDataFile> inner) : d_(d), inner_(std::move(inner)) {}
        std::optional<std::int64_t> Size() override { return ++d_.sizes, inner_->Size(); }
        bool ReadAt(std::int64_t p, void* b, std::size_t n) override { return inner_->ReadAt(p, b, n); }
        bool WriteAt(std::int64_t p, const void* b, std::size_t n) override {
            return ++d_.writes, inner_->WriteAt(p, b, n);
        }
        bool Truncate(std::int64_t s) override { return inner_->Truncate(s); }
        bool Close() override { return inner_->Close(); }

      private:
        CountingDisk& d_;
        std::unique_ptr<IDataFile> inner_;
    };
};

TEST_F(BufferedAppendsTest, HeldRowsAreSeenByEveryReaderAndEveryPositionedWrite) {
    const std::string name = MakeFile("h.sdt", 1, {{1, 10}});
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 1, f, count));
    std::uint8_t state = 0;
    for (Extended v : {20, 30}) {
        TMessdateiDatensatzRec row = Row({v / 10, v});
        ASSERT_TRUE(AppendMessdateiDatensatz(1, count, row, state, f));
    }
    EXPECT_GT(f.HeldBytes(), 0);
    // Another handle of the same file reads the held rows.
    EXPECT_EQ(ReadRows(name, 1), (Rows{{1, 10}, {2, 20}, {3, 30}}));
    TMessdateiDatensatzRec more = Row({4, 40});
    ASSERT_TRUE(AppendMessdateiDatensatz(1, count, more, state, f));
    // Overwriting a held row and reading it back through the same handle.
    ASSERT_TRUE(WriteMessdateiWert(1, 3, 1, f, TReal6::From(41)));
    TMessdateiDatensatzRec back{};
    ASSERT_TRUE(ReadMessdateiDatensatz(1, 3, back, f));
    EXPECT_EQ(back[1].ToExtended(), 41);
    TMessdateiDatensatzRec last = Row({5, 50});
    ASSERT_TRUE(AppendMessdateiDatensatz(1, count, last, state, f));
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(Bytes("h.sdt").size(), 1134u + 5 * 12u);
    EXPECT_EQ(ReadRows(name, 1), (Rows{{1, 10}, {2, 20}, {3, 30}, {4, 41}, {5, 50}}));
}

TEST_F(BufferedAppendsTest, ManyAppendsAskTheFileForItsSizeAndWriteOnlyPerBufferFill) {
    const std::string name = MakeFile("m.sdt", 16, {});
    CountingDisk disk;
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 16, f, count));
    std::uint8_t state = 0;
    TMessdateiDatensatzRec row = Row({1, 2, 3});
    constexpr int kRows = 10000;  // 1 MB of rows: 16 buffer fills
    for (int r = 0; r < kRows; ++r) ASSERT_TRUE(AppendMessdateiDatensatz(16, count, row, state, f));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(count, kRows);
    EXPECT_LT(disk.sizes, 60);
    EXPECT_LT(disk.writes, 30);
    EXPECT_EQ(Bytes("m.sdt").size(), 1134u + kRows * 17u * 6u);
}

TEST_F(BufferedAppendsTest, AFailingWriteOfTheHeldRowsKeepsTheWholeRowsAndIsReported) {
    const std::string name = MakeFile("f.sdt", 2, {});
    LimitedDisk disk(1 << 20);
    TMessdateiFile f;
    std::int32_t count = 0;
    ASSERT_TRUE(OpenMessdatei(name, 2, f, count));
    std::uint8_t state = 0;
    for (int r = 0; r < 4; ++r) {
        TMessdateiDatensatzRec row = Row({Extended(r), 1, 2});
        ASSERT_TRUE(AppendMessdateiDatensatz(2, count, row, state, f));
    }
    // The drive fills from elsewhere: room for two rows and a part of one.
    disk.room_ = 18 * 2 + 7;
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(Bytes("f.sdt").size(), 1134u + 36u);
    EXPECT_EQ(ReadRows(name, 2), (Rows{{0, 1, 2}, {1, 1, 2}}));
}

}  // namespace
}  // namespace valdoran
