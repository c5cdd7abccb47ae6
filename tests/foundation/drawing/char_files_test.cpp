/*
 * Checks the character file format by writing files, comparing their bytes and reading them back.
 * A file is a row of equal slots of width times height bytes: the first holds the header and font
 * description, and the following ones hold characters from 30 on. Creating or opening a file
 * yields the open handle and the matrix size that the slot reads and writes depend on. Refusals
 * come back in the ok flag, while a slot cut short raises an I/O error.
 */
#include "foundation/drawing/char_files.h"

#include <gtest/gtest.h>

#include "foundation/files/io_error.h"
#include "foundation/files/path_map.h"
#include "foundation/support/temp_folder.h"

namespace valdoran {
namespace {

class CharFilesTest : public ::testing::Test {
  protected:
    std::string Name(const std::string& file) const { return WindowsPathOf(dir / file); }
    TFontDesc Font() const {
        TFontDesc font;
        MakeFontDesc("Courier", 12, true, 0, font);
        return font;
    }
    testing_support::TempFolder dir;
};

TEST_F(CharFilesTest, AFileIsWrittenByteForByteAndReadsBack) {
    TFile file;
    bool ok = false;
    CreateCharFile(Name("ZEICHEN.FNT"), file, TCharFileHeader{5, 4, 9, 14, 6}, Font(), ok);
    ASSERT_TRUE(ok);
    TCharMatrix a{};
    // Matrices in memory have rows of kCharMatrixSize cells; the file packs them to the 5 columns
    // in use, so row 1, column 2 lands at byte 1 * 5 + 2 = 7 of the slot.
    a[1] = a[kCharMatrixSize + 2] = 1;
    WriteCharMatrix(file, 30, 7, a, ok);
    EXPECT_TRUE(ok);
    TCharMatrix b{};
    b[3 * kCharMatrixSize + 4] = 1;
    WriteCharMatrix(file, 31, 5, b, ok);  // right at the end: appended
    EXPECT_TRUE(ok);
    // With 20-byte slots character 33 would start at (33 - 29) * 20 = 80, but the file ends at 60;
    // writing there would leave a gap.
    WriteCharMatrix(file, 33, 5, b, ok);  // beyond the end: refused
    EXPECT_FALSE(ok);
    file.Close();

    // The explicit lengths keep the zero bytes. The header and name take 10 + 7 = 17 bytes and are
    // padded to one slot of 20.
    std::string expected = std::string("\x05\x04\x09\x0E\x06\x00\x0C\x01\x03\x07", 10) + "Courier";
    expected.resize(20, '\0');
    expected += std::string("\x07\x01\x00\x00\x00"
                            "\x00\x00\x01\x00\x00" "\x00\x00\x00\x00\x00" "\x00\x00\x00\x00\x00", 20);
    expected += std::string(15, '\0') + std::string("\x00\x00\x00\x00\x01", 5);
    // The first byte of a slot carries the advance in place of the top left pixel, which is why
    // read[0] comes back as 0 below.
    expected[40] = 5;
    EXPECT_EQ(testing_support::ReadAll(dir / "ZEICHEN.FNT"), expected);

    TCharFileHeader header;
    TFontDesc font;
    ReadCharFileHeader(Name("ZEICHEN.FNT"), header, font, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(header.w, 5);
    EXPECT_EQ(header.lineHeight, 14);
    EXPECT_EQ(font.name.str(), "Courier");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.weight, 3);

    std::int64_t size = 0;
    OpenCharFile(Name("ZEICHEN.FNT"), file, header, size, ok);
    ASSERT_TRUE(ok);
    int advance = 0;
    TCharMatrix read{};
    ReadCharMatrix(file, 30, size, 5, 4, advance, read, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(advance, 7);
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[1], 1);
    EXPECT_EQ(read[kCharMatrixSize + 2], 1);
    // Character 29 would fall on the header slot. A refusal also clears the advance and the
    // matrix, so no earlier glyph lingers.
    ReadCharMatrix(file, 29, size, 5, 4, advance, read, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(advance, 0);
    EXPECT_EQ(read, TCharMatrix{});
    // Character 32 would start at byte 60, exactly the end of the file: writing may append there,
    // reading may not.
    ReadCharMatrix(file, 32, size, 5, 4, advance, read, ok);
    EXPECT_FALSE(ok);
    file.Close();
}

TEST_F(CharFilesTest, ShortOrForeignFilesAreRefusedAndClosed) {
    struct Case {
        std::string bytes;
        bool ok;
    };
    const Case cases[] = {
        {std::string("\x05\x04\x09\x0E", 4), false},      // 4 bytes: too short
        {std::string("\x05\x04\x09\x0E\x06\x00", 6), true},  // 6 bytes with marker 0
        {std::string("\x05\x04\x09\x0E\x06\x01", 6), false},  // another format
        {std::string("\x00\x04\x09\x0E\x06\x00", 6), false},  // no matrix
        {std::string("\x52\x04\x09\x0E\x06\x00", 6), false},  // wider than 81
    };
    for (const Case& c : cases) {
        dir.Write("X.FNT", c.bytes);
        TFile file;
        TCharFileHeader header;
        std::int64_t size = 0;
        // Starting from the opposite value makes the check fail if OpenCharFile leaves the flag
        // untouched.
        bool ok = !c.ok;
        OpenCharFile(Name("X.FNT"), file, header, size, ok);
        EXPECT_EQ(ok, c.ok) << c.bytes.size();
        EXPECT_EQ(file.IsOpen(), c.ok);
        EXPECT_EQ(size, std::int64_t(c.bytes.size()));
    }
    TFile file;
    TCharFileHeader header;
    std::int64_t size = 0;
    bool ok = true;
    OpenCharFile(Name("FEHLT.FNT"), file, header, size, ok);
    EXPECT_FALSE(ok);
}

TEST_F(CharFilesTest, ADamagedSlotRaisesTheIOErrorAndASmallSlotIsRefused) {
    // The file has 22 bytes: the slot of character 30 starts inside it at 20, but only 2 of its 20
    // bytes exist.
    dir.Write("KURZ.FNT", std::string("\x05\x04\x09\x0E\x06\x00\x00\x00\x00\x00", 10) +
                              std::string(12, '\0'));
    TFile file;
    TCharFileHeader header;
    std::int64_t size = 0;
    bool ok = false;
    OpenCharFile(Name("KURZ.FNT"), file, header, size, ok);
    ASSERT_TRUE(ok);
    int advance = 0;
    TCharMatrix matrix{};
    EXPECT_THROW(ReadCharMatrix(file, 30, size, 5, 4, advance, matrix, ok), RunTimeIOError);

    CreateCharFile(Name("KLEIN.FNT"), file, TCharFileHeader{3, 4, 9, 14, 6}, Font(), ok);
    EXPECT_FALSE(ok);  // 12 bytes cannot hold the header with "Courier"
}

}  // namespace
}  // namespace valdoran
