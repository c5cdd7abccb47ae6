/*
 * Checks a container file that is a plain run of entries, each a header followed by its data, with
 * nothing before or after them. Files are appended one by one, or Pack builds the same bytes in
 * memory, and ExtractContainer then writes them to a folder. It adds a carriage return and the
 * name to a caller's string for each file it writes. The results are read back from disk, while
 * HeadlessBoxes collects the messages that would have been shown. Most cases are about what must
 * stay untouched when an entry can't be written.
 */
#include "foundation/files/container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

class Container : public ::testing::Test {
  protected:
    // The message boxes are shared by all tests, so they are emptied before and after each one to
    // keep the counts exact.
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
    }
    void TearDown() override { HeadlessBoxes().Clear(); }
    // Uses the header function of the code under test; the byte layout itself is pinned by
    // literals in the first test.
    std::string Pack(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string bytes;
        for (const auto& [name, data] : entries) {
            bytes += ContainerEntryHeader(static_cast<std::uint32_t>(data.size()), name) + data;
        }
        return bytes;
    }
    std::size_t Messages() const { return HeadlessBoxes().shown.size(); }
    TempFolder dir_;
};

TEST_F(Container, EntriesAreSizeNameLengthNameAndBytes) {
    const std::string rsx = dir_ / "p.RSX";
    // The container does not exist yet, so the first append also creates it.
    ASSERT_EQ(AppendFileToContainer(Win(rsx), Win(dir_.Write("a.bmp", "ABC")), "a.bmp"), 1);
    ASSERT_EQ(AppendFileToContainer(Win(rsx), Win(dir_.Write("e.txt", "")), "e.txt"), 1);
    // Four size bytes, lowest first, one byte of name length, the name, the data: 13 bytes for the
    // first entry and 10 for the empty file, 23 together. The length is passed because the text
    // contains zeros.
    EXPECT_EQ(ReadAll(rsx), std::string("\x03\0\0\0\x05"
                                        "a.bmpABC"
                                        "\0\0\0\0\x05"
                                        "e.txt",
                                        23));
    // A missing source writes nothing.
    EXPECT_EQ(AppendFileToContainer(Win(rsx), Win(dir_ / "none.wav"), "none.wav"), 0);
    EXPECT_EQ(ReadAll(rsx).size(), 23u);
    EXPECT_EQ(ContainerEntryHeader(0x01020304, "x"), std::string("\x04\x03\x02\x01\x01x", 6));
}

TEST_F(Container, LargeFilesRoundTripThroughBlocks) {
    std::string big(3 * 65535 + 17, '\0');
    // The pattern repeats every 251 bytes, which does not divide 65535, so blocks of that size
    // that were swapped or written twice would not compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
    const std::string rsx = dir_ / "p.RSX";
    ASSERT_EQ(AppendFileToContainer(Win(rsx), Win(dir_.Write("src/big.avi", big)), "big.avi"), 1);
    const std::string out = dir_.MakeFolder("out");
    std::string names;
    ASSERT_EQ(ExtractContainer(false, Win(rsx), Win(out), names), 1);
    EXPECT_EQ(names, "\rbig.avi");
    EXPECT_EQ(ReadAll(out + "/big.avi"), big);
}

TEST_F(Container, ExtractingWithoutOverwriteLeavesExistingFiles) {
    const std::string rsx =
        dir_.Write("p.RSX", Pack({{"one.txt", "neu1"}, {"two.txt", "neu2"}, {"three.txt", "3"}}));
    const std::string out = dir_.MakeFolder("out");
    dir_.Write("out/TWO.TXT", "alt");  // the same name in another case
    std::string names = "x";
    // The names are added behind the x already there, and the target folder may end in a backslash
    // or not. The existing TWO.TXT counts as two.txt, so that entry is skipped and not listed.
    ASSERT_EQ(ExtractContainer(false, Win(rsx), Win(out) + "\\", names), 1);
    EXPECT_EQ(names, "x\rone.txt\rthree.txt");
    EXPECT_EQ(ReadAll(out + "/TWO.TXT"), "alt");
    EXPECT_EQ(ReadAll(out + "/three.txt"), "3");

    names.clear();
    ASSERT_EQ(ExtractContainer(true, Win(rsx), Win(out), names), 1);
    EXPECT_EQ(names, "\rone.txt\rtwo.txt\rthree.txt");
    // Overwriting goes into the existing file under its old spelling.
    EXPECT_EQ(ReadAll(out + "/TWO.TXT"), "neu2");
    EXPECT_EQ(Messages(), 0u);
    EXPECT_EQ(ExtractContainer(true, Win(dir_ / "none.RSX"), Win(out), names), 0);
}

TEST_F(Container, NamesThatLeaveTheTargetFolderAreNotExtracted) {
    // Refused are empty names, a leading slash or backslash, a colon, a wildcard and a path that
    // climbs out with a .. part. Two dots that merely begin a name, as in ..a, are allowed.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"a.bmp", true},     {"bilder\\a.bmp", true}, {"..\\a.bmp", false}, {"x\\..\\..\\a", false},
        {"\\etc\\a", false}, {"/etc/a", false},       {"C:a.bmp", false},   {"a*.bmp", false},
        {"", false},         {"../a", false},         {"..a", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeEntryName(c.name), c.safe) << c.name;

    const std::string rsx = dir_.Write("p.RSX", Pack({{"..\\evil.txt", "bad"}, {"ok.txt", "ok"}}));
    const std::string out = dir_.MakeFolder("out");
    std::string names;
    // The refused entry costs one message, but the result is still 1 and the next entry is
    // extracted.
    ASSERT_EQ(ExtractContainer(true, Win(rsx), Win(out), names), 1);
    EXPECT_EQ(names, "\rok.txt");
    EXPECT_EQ(FolderEntries(dir_.path()), (std::vector<std::string>{"out", "p.RSX"}));
    EXPECT_EQ(Messages(), 1u);
}

TEST_F(Container, ADamagedContainerGivesItsSoundEntriesAndAMessage) {
    const std::string sound = Pack({{"a.txt", "aaaa"}});
    // The full entry is 18 bytes: 4 for the size, 1 for the name length, 5 for the name and 8 for
    // the data. Cutting it to 17, 7 or 3 bytes ends it inside the data, the name or the size.
    const std::string damaged = Pack({{"b.txt", "bbbbbbbb"}});
    const struct {
        std::string tail;
        std::size_t listed;
    } cases[] = {
        {damaged.substr(0, damaged.size() - 1), 1},    // the data ends early
        {damaged.substr(0, 7), 1},                     // the name ends early
        {damaged.substr(0, 3), 1},                     // the head ends early
        {std::string("\xFF\xFF\xFF\xFF\x01x", 6), 1},  // a size far past the end
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        const std::string rsx = dir_.Write("p.RSX", sound + c.tail);
        const TContainerListing listing = ListContainer(Win(rsx));
        // Damage is reported in problem, while ok stays true and the entries before it are listed.
        EXPECT_TRUE(listing.ok);
        EXPECT_EQ(listing.entries.size(), c.listed);
        EXPECT_FALSE(listing.problem.empty());

        const std::string out = dir_ / "out";
        std::filesystem::remove_all(out);
        dir_.MakeFolder("out");
        // An older b.txt must survive even with overwriting on, so a damaged entry may neither
        // empty it nor leave a partial file.
        dir_.Write("out/b.txt", "good old b");
        std::string names;
        ASSERT_EQ(ExtractContainer(true, Win(rsx), Win(out), names), 1);
        EXPECT_EQ(names, "\ra.txt");
        EXPECT_EQ(ReadAll(out + "/b.txt"), "good old b");
        EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"a.txt", "b.txt"}));
        EXPECT_EQ(Messages(), 1u);
    }
}

TEST_F(Container, ATargetThatCannotBeCreatedEndsTheExtraction) {
    const std::string rsx =
        dir_.Write("p.RSX", Pack({{"a.txt", "a"}, {"sub\\b.txt", "b"}, {"c.txt", "c"}}));
    const std::string out = dir_.MakeFolder("out");  // no folder "sub"
    std::string names;
    // A target that can't be created stops the run, unlike a refused name: c.txt is sound but is
    // not written. The result is still 1, so only the names tell how far it got.
    ASSERT_EQ(ExtractContainer(true, Win(rsx), Win(out), names), 1);
    EXPECT_EQ(names, "\ra.txt");
    EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"a.txt"});
}

}  // namespace
}  // namespace valdoran
