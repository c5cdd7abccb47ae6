/*
 * Checks copying a file while a range of its bytes is replaced by an insert, which is either a
 * text or the content of another file. The result goes to a target file, and a state code tells a
 * missing input from a target that cannot be written. A second routine writes a whole file into an
 * already open one at its current position.
 */
#include "foundation/files/file_splice.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/support/file_test_support.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

TEST(CopyFileReplacing, PutsTheInsertInPlaceOfTheRange) {
    TempFolder dir;
    std::string big(70000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    // With offset 2 and count 3, "01" is kept, "234" is dropped, "ab" goes in and the copy goes on
    // with "56789". A count of 0 inserts without dropping. Offset 10, right at the end, is still
    // valid; at 11 even the insert is left out.
    const struct {
        std::string source;
        std::int64_t offset, count;
        std::string insert;
        std::string expected;
    } cases[] = {
        {"0123456789", 2, 3, "ab", "01ab56789"},
        {"0123456789", 0, 0, "<", "<0123456789"},
        {"0123456789", 10, 0, ">", "0123456789>"},
        {"0123456789", 8, 50, "!", "01234567!"},   // the range ends at the end
        {"0123456789", 11, 1, "?", "0123456789"},  // beyond the end: unchanged
        {"", 0, 0, "new", "new"},
        // a range across the boundary of a read block
        {big, 65480, 10, "#", big.substr(0, 65480) + "#" + big.substr(65490)},
    };
    for (const auto& c : cases) {
        // The cases share one target, so a shorter result, such as "01234567!" after
        // "0123456789>", also shows that no old bytes remain.
        const std::string target = dir / "t.bin";
        ASSERT_EQ(CopyFileReplacing(Win(dir.Write("s.bin", c.source)), Win(target), c.insert, false,
                                    c.offset, c.count),
                  kSpliceDone);
        EXPECT_EQ(ReadAll(target), c.expected) << c.offset << "," << c.count;
    }
}

TEST(CopyFileReplacing, InsertsAFileAndReportsWhatFailed) {
    TempFolder dir;
    const std::string source = Win(dir.Write("s.bin", "head|tail"));
    const std::string insert = Win(dir.Write("i.bin", "INSERT"));
    const std::string target = dir.Write("t.bin", "old target");
    // With true the insert is the name of a file. Offset 4 and count 1 take out just the "|".
    EXPECT_EQ(CopyFileReplacing(source, Win(target), insert, true, 4, 1), kSpliceDone);
    EXPECT_EQ(ReadAll(target), "headINSERTtail");
    EXPECT_EQ(CopyFileReplacing(Win(dir / "none"), Win(target), "x", false, 0, 0),
              kSpliceSourceMissing);
    // A missing insert file copies nothing: the target would lack its insert.
    EXPECT_EQ(CopyFileReplacing(source, Win(target), Win(dir / "none"), true, 0, 0),
              kSpliceSourceMissing);
    EXPECT_EQ(ReadAll(target), "headINSERTtail");
    EXPECT_EQ(CopyFileReplacing(source, Win(dir / "nofolder/t.bin"), "x", false, 0, 0),
              kSpliceTargetFailed);
    // No temporary file is left over, neither by the copy that worked nor by those that failed.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"i.bin", "s.bin", "t.bin"}));
}

TEST(AppendFileContent, CopiesTheWholeFileAtThePosition) {
    TempFolder dir;
    const std::string path = dir.Write("t.bin", "12345");
    TFile target;
    ASSERT_TRUE(target.Open(path, TFileMode::ReadWrite));
    // From position 2, "ab" overwrites "34", and the "5" behind it stays: the content is written
    // over the old bytes, not pushed in between.
    target.Seek(2);
    EXPECT_EQ(AppendFileContent(target, Win(dir.Write("s.bin", "ab"))), kSpliceDone);
    // A missing source writes nothing and leaves the target open for the Close below.
    EXPECT_EQ(AppendFileContent(target, Win(dir / "none")), kSpliceSourceMissing);
    target.Close();
    EXPECT_EQ(ReadAll(path), "12ab5");
}

}  // namespace
}  // namespace valdoran
