// Profile files byte by byte as they are written and read back: the header
// with "KWT", the count, the last row, the sources, "Selektor" and the
// bound variables' names and units; the definition corrected from the
// file, a table cut to 2000 values, the older version without "KWT", a
// profile of one row (not loaded: a profile needs two) and the header check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

class ProfileFilesTest : public testing_support::MessdateiFixture {
  protected:
    void SetUp() override {
        m.variablen.SetCount(2);
        m.variablen[1].name = "Temp";
        m.variablen[1].einheit = "Grad";
        m.variablen[2].name = "Druck";
        m.variablen[2].einheit = "bar";
        MessageListener = [this](const std::string& text) { shown.push_back(text); };
    }
    void TearDown() override { MessageListener = nullptr; }

    // Selector and the two variables, rows (s, 10 s, −s).
    void Define(int rows) {
        d.spaltenzahl = 3;
        d.letzterDs = rows - 1;
        d.quellen[1] = {1, 1, 4};
        d.quellen[2] = {1, 2, 0};
        for (int r = 0; r < rows; ++r) {
            SetProfilValue(r, 1, 3, t, r);
            SetProfilValue(r, 2, 3, t, 10 * r);
            SetProfilValue(r, 3, 3, t, -r);
        }
    }
    static void Put(std::string& bytes, std::size_t at, const void* p, std::size_t n) {
        std::memcpy(bytes.data() + at, p, n);
    }
    static void PutText(std::string& bytes, std::size_t at, const std::string& text) {
        bytes[at] = static_cast<char>(text.size());
        bytes.replace(at + 1, text.size(), text);
    }

    ProjectModel m;
    TProfilparamRec d;
    TProfilDaten t{};
    std::vector<std::string> shown;
};

TEST_F(ProfileFilesTest, TheFileIsTheHeaderThenTheRowsAndReadsBack) {
    Define(2);
    ASSERT_TRUE(SaveProfilDaten(m, Name("anlage.P1"), d, t));

    std::string expected(1134 + 6 * 6, '\0');
    expected.replace(0, 3, "KWT");
    expected[5] = 3;
    const std::int32_t last = 1;
    Put(expected, 6, &last, 4);
    const std::uint16_t sources[] = {0, 0, 0, 1, 1, 4, 1, 2, 0};
    Put(expected, 57, sources, sizeof sources);
    PutText(expected, 177, "Selektor");
    PutText(expected, 177 + 21, "Temp");
    PutText(expected, 177 + 42, "Druck");
    PutText(expected, 597 + 11, "Grad");
    PutText(expected, 597 + 22, "bar");
    for (int k = 0; k < 6; ++k) {
        const TReal6 v = t[static_cast<std::size_t>(k)];
        Put(expected, 1134 + 6 * k, &v, 6);
    }
    EXPECT_EQ(Bytes("anlage.P1"), expected);

    TProfilparamRec read;
    read.spaltenzahl = 3;
    read.letzterDs = 1;
    TProfilDaten back{};
    ASSERT_TRUE(LoadProfilDaten(Name("anlage.P1"), 1, read, back));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(std::memcmp(back.data(), t.data(), sizeof t), 0);
    EXPECT_EQ(read.namen[0].str(), "Selektor");
}

TEST_F(ProfileFilesTest, TheDefinitionFollowsTheFileAndATableKeepsAtMost2000Values) {
    d.spaltenzahl = 5;
    d.letzterDs = 499;
    TProfilDaten big{};
    // 500 rows of 5 values: the table keeps 400 rows.
    std::string bytes(1134 + 6 * 2500, '\0');
    bytes.replace(0, 3, "KWT");
    bytes[5] = 5;
    const std::int32_t last = 499;
    Put(bytes, 6, &last, 4);
    for (int k = 0; k < 2500; ++k) {
        const TReal6 v = TReal6::From(k);
        Put(bytes, 1134 + 6 * k, &v, 6);
    }
    dir.Write("big.P2", bytes);
    TProfilparamRec def;
    def.spaltenzahl = 3;
    def.letzterDs = 7;
    ASSERT_TRUE(LoadProfilDaten(Name("big.P2"), 2, def, big));
    EXPECT_EQ(def.spaltenzahl, 5);
    EXPECT_EQ(def.letzterDs, 399);
    EXPECT_EQ(big[1999].ToExtended(), 1999);
    EXPECT_EQ(shown, (std::vector<std::string>{"Funktionszahl des Profils wurde korrigiert 2->4",
                                               "Profil 2 Wertzahl=7 HeaderWertzahl=499",
                                               Cp1252("Datensätze reduziert von 499 auf 399")}));
}

TEST_F(ProfileFilesTest, TheOlderVersionAndOneRowAndBadCounts) {
    // Without "KWT" the values start at byte 756.
    std::string old(1134 + 24, '\0');
    old[5] = 2;
    const std::int32_t oldLast = 1;
    Put(old, 6, &oldLast, 4);
    for (int k = 0; k < 4; ++k) {
        const TReal6 v = TReal6::From(4 + 40 * k);
        Put(old, 756 + 6 * k, &v, 6);
    }
    dir.Write("old.P1", old);
    TProfilparamRec def;
    def.spaltenzahl = 2;
    def.letzterDs = 1;
    TProfilDaten table{};
    ASSERT_TRUE(LoadProfilDaten(Name("old.P1"), 1, def, table));
    EXPECT_EQ(table[0].ToExtended(), 4);
    EXPECT_EQ(table[1].ToExtended(), 44);
    EXPECT_EQ(table[3].ToExtended(), 124);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Cp1252("Diese Profil-Version wird in der gegenwärtigen Prog.-Version "
                               "nicht unterstützt!"));

    // A profile of one row is written, but loading needs two rows; the
    // row itself reads back where one row is enough, and its header checks.
    Define(1);
    ASSERT_TRUE(SaveProfilDaten(m, Name("one.P3"), d, t));
    TProfilparamRec one = d;
    TProfilDaten oneTable{};
    EXPECT_FALSE(LoadProfilDaten(Name("one.P3"), 3, one, oneTable));
    ASSERT_TRUE(ReadProfilRows(Name("one.P3"), 3, one, oneTable, 1));
    EXPECT_EQ(one.letzterDs, 0);
    TProfilDatensatz rec{};
    EXPECT_EQ(LookupProfil(kInterpolLinear, one, oneTable, 5, rec), 0);
    TProfilparamRec checked;
    checked.spaltenzahl = 3;
    checked.letzterDs = 0;
    EXPECT_TRUE(CheckProfilFile(Name("one.P3"), 3, checked));
    // One column (the selector alone) passes the check.
    TProfilparamRec selectorOnly;
    selectorOnly.spaltenzahl = 1;
    selectorOnly.letzterDs = 1;
    ASSERT_TRUE(SaveProfilDaten(m, Name("sel.P7"), selectorOnly, t));
    EXPECT_TRUE(CheckProfilFile(Name("sel.P7"), 7, selectorOnly));

    // A column count of 0 is refused; an empty profile gives no table.
    std::string bad(1134, '\0');
    bad.replace(0, 3, "KWT");
    dir.Write("bad.P4", bad);
    shown.clear();
    EXPECT_FALSE(LoadProfilDaten(Name("bad.P4"), 4, def, table));
    EXPECT_FALSE(CheckProfilFile(Name("bad.P4"), 4, def));
    EXPECT_EQ(shown, (std::vector<std::string>{"Falsche Headervariablenzahl:0",
                                               "Falsche Headervariablenzahl:0"}));
    Define(0);
    ASSERT_TRUE(SaveProfilDaten(m, Name("empty.P5"), d, t));
    EXPECT_FALSE(LoadProfilDaten(Name("empty.P5"), 5, d, table));
    EXPECT_FALSE(LoadProfilDaten(Name("missing.P6"), 6, d, table));
}

// A file that holds fewer rows than its header says: the loss is reported,
// the profile is the whole rows the file holds (nothing filled in), and a
// save afterwards writes those rows only.
TEST_F(ProfileFilesTest, AShortFileIsReportedAndGivesOnlyTheRowsItHolds) {
    Define(5);
    ASSERT_TRUE(SaveProfilDaten(m, Name("voll.P1"), d, t));
    const std::string whole = Bytes("voll.P1");
    struct TCase {
        const char* what;
        std::int32_t headerLast;  // last row in the header
        std::size_t values;       // values the file holds
        std::int32_t rows;        // rows loaded
        std::vector<std::string> messages;
    } cases[] = {
        {"cut inside the third row", 4, 7, 2,
         {Cp1252("Profildatei #unvollständig: 2 von 5 Datensätzen gelesen")}},
        {"a header that counts 1000 rows", 1000, 15, 5,
         {"Profil 1 Wertzahl=4 HeaderWertzahl=1000", Cp1252("Datensätze reduziert von 1000 auf 665"),
          Cp1252("Profildatei #unvollständig: 5 von 666 Datensätzen gelesen")}},
        {"one row left", 4, 4, 1, {Cp1252("Profildatei #unvollständig: 1 von 5 Datensätzen gelesen")}},
    };
    int k = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "kurz.P" + std::to_string(++k);
        std::string bytes = whole.substr(0, 1134 + 6 * c.values);
        Put(bytes, 6, &c.headerLast, 4);
        dir.Write(file, bytes);
        TProfilparamRec def = d;
        TProfilDaten table{};
        shown.clear();
        const bool loaded = LoadProfilDaten(Name(file), 1, def, table);
        EXPECT_EQ(loaded, c.rows >= 2);  // a profile needs two rows
        std::vector<std::string> expected;
        for (std::string text : c.messages) {
            if (const std::size_t at = text.find('#'); at != std::string::npos) text.replace(at, 1, Name(file) + " ");
            expected.push_back(text);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(def.letzterDs, c.rows - 1);
        for (std::size_t v = 0; v < table.size(); ++v) {
            const TReal6 want = v < std::size_t(c.rows) * 3 ? t[v] : TReal6{};
            ASSERT_EQ(std::memcmp(&table[v], &want, sizeof want), 0) << v;
        }
        if (!loaded) continue;
        // Saved again: the header's row count and the rows are the file's own.
        ASSERT_TRUE(SaveProfilDaten(m, Name(file), def, table));
        std::string saved = whole.substr(0, 1134 + 6 * 3 * std::size_t(c.rows));
        const std::int32_t last = c.rows - 1;
        Put(saved, 6, &last, 4);
        EXPECT_EQ(Bytes(file), saved);
    }
}

}  // namespace
}  // namespace valdoran
