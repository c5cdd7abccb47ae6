/*
 * Checks the conversions between setting texts and files of 81-byte records, each a length byte
 * and 80 bytes of text. Results are read back as raw bytes and decoded by Texts, so the format is
 * tested without the readers under test, except where ReadText80Record itself is the subject. The
 * remaining tests cover key numbering and stripping, which go from text to text.
 */
#include "foundation/files/text_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/support/file_test_support.h"

namespace valdoran {
namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

// The texts of a text record file.
std::vector<std::string> Texts(const std::string& linuxPath) {
    // Takes as many characters as the length byte says and ignores the filler behind them. The
    // cast matters because a plain char may be signed and would turn a length above 127 into a
    // huge count.
    const std::string bytes = ReadAll(linuxPath);
    EXPECT_EQ(bytes.size() % 81, 0u);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i + 81 <= bytes.size(); i += 81) {
        texts.push_back(bytes.substr(i + 1, static_cast<unsigned char>(bytes[i])));
    }
    return texts;
}

TEST(TextToText80File, OneTrimmedRecordPerLine) {
    TempFolder dir;
    using T = std::vector<std::string>;
    // The first 80 characters are 78 letters and two blanks. Cutting comes before trimming, so
    // both blanks go as well; trimming first would leave them in the record.
    const std::string long90 = std::string(78, 'a') + "  bcdefghij";
    // An empty text still produces one empty record, so the output is never a file of zero bytes.
    const struct {
        std::string text;
        T records;
    } cases[] = {
        {"", T{""}},
        {"  eins \r\nzwei\r\n", T{"eins", "zwei"}},
        {"a\r\n\r\nb", T{"a", "", "b"}},
        {long90, T{std::string(78, 'a')}},  // cut to 80, then trimmed
    };
    for (const auto& c : cases) {
        const std::string out = dir / "t.t80";
        ASSERT_TRUE(TextToText80File(Win(dir.Write("t.txt", c.text)), Win(out)));
        EXPECT_EQ(Texts(out), c.records) << c.text;
    }
    EXPECT_FALSE(TextToText80File(Win(dir / "none.txt"), Win(dir / "x.t80")));
}

TEST(ReadText80Record, ReadsRecordsBelowTheCountOnly) {
    TempFolder dir;
    std::string bytes = std::string(1, '\x03') + "abc" + std::string(77, '\0');
    // The reader must limit the length to the 80 characters the record has.
    bytes += std::string(1, '\xC8') + std::string(80, 'q');  // a damaged length byte (200)
    const std::string path = Win(dir.Write("t.t80", bytes + "partial"));
    TText80 r;
    ASSERT_TRUE(ReadText80Record(path, 0, r));
    EXPECT_EQ(r.view(), "abc");
    ASSERT_TRUE(ReadText80Record(path, 1, r));
    EXPECT_EQ(r.view(), std::string(80, 'q'));
    r = "kept";
    // Seven bytes behind the second record are no whole record, so the read fails and the caller's
    // value survives.
    EXPECT_FALSE(ReadText80Record(path, 2, r));
    EXPECT_EQ(r.view(), "kept");
    EXPECT_FALSE(ReadText80Record(Win(dir / "none"), 0, r));
}

TEST(TextToSettingRecords, HeaderThenValuesOfAtMost2000Lines) {
    TempFolder dir;
    const std::string out = dir / "s.t80";
    TSettingRecordsResult r = TextToSettingRecords(
        Win(dir.Write("s.txt", "Kopf=1;x\r\nname=Wert;Kommentar\r\ncode=#65#300#66\r\nplain\r\n")),
        Win(out));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.header, "Kopf=1;x");
    // The header is not counted. Of the other lines the value between the key and the semicolon is
    // kept, and a line without a key is taken whole. In "#65#300#66" the codes 65 and 66 give A
    // and B; 300 fits no byte, is counted in bad and leaves an A in its place.
    EXPECT_EQ(r.count, 3u);
    EXPECT_EQ(r.bad, 1u);
    EXPECT_EQ(Texts(out), (std::vector<std::string>{"Kopf=1;x", "Wert", "AAB", "plain"}));

    std::string many;
    for (int i = 0; i < 2500; ++i) many += "k=" + std::to_string(i) + "\r\n";
    r = TextToSettingRecords(Win(dir.Write("s.txt", many)), Win(out));
    EXPECT_EQ(r.count, 2000u);
    const std::vector<std::string> texts = Texts(out);
    ASSERT_EQ(texts.size(), 2001u);
    // Line "k=0" becomes the header, so the 2000 values are 1 to 2000 and the lines from 2001 on
    // are dropped.
    EXPECT_EQ(texts.back(), "2000");
}

TEST(SettingTextFiles, NumberingAndStrippingKeys) {
    TempFolder dir;
    const std::string source = Win(dir.Write("a.txt", "Kopf\r\n  rot \r\nb=2\r\n"));
    ASSERT_TRUE(NumberTextLines(source, Win(dir / "n.txt")));
    // The first line is a header and gets no number. A line that already has a key keeps it behind
    // the new one, "b=2" turning into "2=b=2", and stripping removes just the first key. Blanks
    // around "rot" are lost for good.
    EXPECT_EQ(ReadAll(dir / "n.txt"), "Kopf\r\n  1=rot\r\n  2=b=2\r\n");
    ASSERT_TRUE(StripTextLineKeys(Win(dir / "n.txt"), Win(dir / "s.txt")));
    EXPECT_EQ(ReadAll(dir / "s.txt"), "Kopf\r\nrot\r\nb=2\r\n");
    EXPECT_FALSE(NumberTextLines(Win(dir / "none.txt"), Win(dir / "x.txt")));
}

}  // namespace
}  // namespace valdoran
