/*
 * Checks line-wise reading, writing and appending of text files through TTextFile and its helper
 * functions. Reading is tried with mixed line ends, empty files and overlong lines. Writing is
 * tried for what the target holds before and after Close, because new text becomes visible there
 * and not earlier. Several tests use one TTextFile object repeatedly, closing or discarding it
 * between openings.
 */
#include "foundation/files/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/support/file_test_support.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

// Reads until ReadLine refuses, which has to coincide with Eof. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::vector<std::string> AllLines(const std::string& path) {
    TTextFile f;
    EXPECT_TRUE(OpenTextRead(f, Win(path)));
    std::vector<std::string> lines;
    std::string line;
    while (f.ReadLine(line)) lines.push_back(line);
    EXPECT_TRUE(f.Eof());
    return lines;
}

TEST(TextFileRead, EveryKindOfLineEndEndsALine) {
    TempFolder dir;
    using L = std::vector<std::string>;
    // CR LF counts as one end, but CR or LF alone is enough. A last line without an end is still a
    // line, while an end at the very end of the file adds no empty one: "a\r\nb\r\n" gives two
    // lines. Zero bytes are ordinary characters.
    const struct {
        std::string content;
        L lines;
    } cases[] = {
        {"", L{}},
        {"a", L{"a"}},
        {"a\r\nb\r\n", L{"a", "b"}},
        {"a\nb", L{"a", "b"}},
        {"a\rb\r", L{"a", "b"}},
        {"a\r\n\r\nb", L{"a", "", "b"}},
        {"\r\n", L{""}},
        {std::string("x\0y\n", 4), L{std::string("x\0y", 3)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AllLines(dir.Write("t.txt", c.content)), c.lines) << c.content;
    }
}

TEST(TextFileRead, LongLinesAreCutWhereTheCallerSays) {
    TempFolder dir;
    const std::string path = dir.Write("t.txt", std::string(70000, 'a') + "\r\nnext\r\n");
    TTextFile f;
    ASSERT_TRUE(OpenTextRead(f, Win(path)));
    std::string line;
    ASSERT_TRUE(f.ReadLine(line, 10));
    EXPECT_EQ(line, std::string(10, 'a'));
    // The limit cuts what is returned, not what is consumed: the other 69990 characters are
    // skipped, so this call gets the next line and not the rest of the first.
    ASSERT_TRUE(f.ReadLine(line));
    EXPECT_EQ(line, "next");
}

TEST(ReadFirstLine, GivesAtMost255CharactersOfAFileThatHasALine) {
    TempFolder dir;
    const struct {
        std::string content;
        bool ok;
        std::string line;
    } cases[] = {
        {"", false, "unchanged"},
        {"first\r\nsecond", true, "first"},
        {"\r\nsecond", true, ""},
        {std::string(300, 'z'), true, std::string(255, 'z')},
    };
    for (const auto& c : cases) {
        // The preset value shows that a file without a line leaves the caller's string alone,
        // whereas an empty first line clears it.
        std::string line = "unchanged";
        EXPECT_EQ(ReadFirstLine(Win(dir.Write("t.txt", c.content)), line), c.ok);
        EXPECT_EQ(line, c.line);
    }
    std::string line;
    EXPECT_FALSE(ReadFirstLine(Win(dir / "missing.txt"), line));
}

TEST(TextFileWrite, LinesEndWithCrLfAndReplaceTheFileAtClose) {
    TempFolder dir;
    const std::string path = dir.Write("t.txt", "old\r\n");
    TTextFile f;
    ASSERT_TRUE(OpenTextWrite(f, Win(path)));
    WriteTextLine(f, "eins");
    f.WriteLine("zwei");
    // Until Close a reader of the file still sees the old content.
    EXPECT_EQ(ReadAll(path), "old\r\n");
    f.Close();
    EXPECT_EQ(ReadAll(path), "eins\r\nzwei\r\n");

    ASSERT_TRUE(OpenTextWrite(f, Win(path)));
    f.WriteLine("half");
    // Discard drops the pending text, so the file stays as the last Close left it and no helper
    // file remains in the folder.
    f.Discard();
    EXPECT_EQ(ReadAll(path), "eins\r\nzwei\r\n");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"t.txt"});

    ASSERT_TRUE(WriteLineToNewText(Win(path), "one"));
    EXPECT_EQ(ReadAll(path), "one\r\n");
    EXPECT_FALSE(WriteLineToNewText(Win(dir / "nofolder/t.txt"), "one"));
}

TEST(TextFileAppend, AppendOnlyNeedsTheFileAppendCreatesIt) {
    TempFolder dir;
    const std::string path = dir / "log.txt";
    TTextFile f;
    EXPECT_FALSE(OpenTextAppendOnly(f, Win(path)));
    ASSERT_TRUE(OpenTextAppend(f, Win(path)));
    f.WriteLine("a");
    f.Close();
    ASSERT_TRUE(OpenTextAppendOnly(f, Win(path)));
    f.WriteLine("b");
    f.Close();
    EXPECT_EQ(ReadAll(path), "a\r\nb\r\n");
}

}  // namespace
}  // namespace valdoran
