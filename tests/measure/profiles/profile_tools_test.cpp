// Whole profiles: the start profiles loaded into their memories when a run
// starts (a profile needs two rows) and emptied when it ends, saving from a
// memory, the text export read back by the import with its fault counts,
// the file import, the selector tools, replacing a value after asking and
// a new column count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/files.h"
#include "foundation/files/text_file.h"
#include "foundation/text/text_hooks.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "measure/profiles/profile_tools.h"
#include "measure/recording/recording_program_fixture.h"

namespace valdoran {
namespace {

// Sets up a project with one bound variable and two profile files, then takes whole profiles
// through the memories of a run, the window's table, and text and binary files. Define stores a
// definition in the model and writes the matching file, so both agree when a test loads them.
// Tests then work either through the ProfilSpeicher or on files directly, and most read the result
// back from a file. Messages gather in shown across all steps, so a test clears it before
// comparing the whole list.
class ProfileToolsTest : public testing_support::RecordingProgramFixture {
  protected:
    void SetUp() override {
        RecordingProgramFixture::SetUp();
        w = testing_support::AddVariable(Model(), "w");
        Model().variablen[static_cast<std::size_t>(w)].einheit = "bar";
        MessageListener = [this](const std::string& text) { shown.push_back(text); };
        Model().param.profilZahl = 2;
        // Profile 1: three rows; profile 2: one row only.
        Define(1, {{0, 0}, {10, 100}, {20, 50}});
        Define(2, {{5, 1}});
        s = InstalledProfilSpeicher();
        ASSERT_NE(s, nullptr);
    }
    // The listener captures this fixture, so it is removed before the base class takes the program
    // down.
    void TearDown() override {
        MessageListener = nullptr;
        RecordingProgramFixture::TearDown();
    }
    void Define(int p, const std::vector<std::vector<Extended>>& rows) {
        TProfilparamRec d;
        d.name = "P" + std::to_string(p);
        d.spaltenzahl = 2;
        d.interpolation = kInterpolLinear;
        // The value column is bound to variable w, which is where lookups write and Var reads;
        // entry 0, the selector's, keeps its default.
        d.quellen[1] = {1, static_cast<std::uint16_t>(w), 0};
        d.letzterDs = static_cast<std::int32_t>(rows.size()) - 1;
        // The spacing of 2 and the weight of 100 matter only to the selector tools, whose expected
        // numbers follow from them.
        d.selektorAbstand = TReal6::From(2);
        d.bewertung[0] = 100;
        TProfilDaten t{};
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 1; c <= 2; ++c) SetProfilValue(int(r), c, 2, t, rows[r][std::size_t(c - 1)]);
        StoreProfilparam(Model(), p, d);
        ASSERT_TRUE(SaveProfilDaten(Model(), File(p), d, t));
    }
    std::string File(int p) { return program->Session().base + ".P" + std::to_string(p); }
    Extended Var() { return Model().variablen[static_cast<std::size_t>(w)].wert.ToExtended(); }
    // Gives the profile number a memory holds, or 0 if it is not usable, so one comparison checks
    // both; profile numbers start at 1 here.
    int Loaded(int memory) {
        int p = 0;
        return s->Usable(memory, p) ? p : 0;
    }
    std::vector<std::string> Lines(const std::string& name) {
        std::vector<std::string> lines;
        TTextFile f;
        // A file that cannot be opened gives an empty list, which the caller's check of the line
        // count then catches.
        if (!OpenTextRead(f, name)) return lines;
        std::string line;
        while (f.ReadLine(line)) lines.push_back(line);
        return lines;
    }

    int w = 0;
    ProfilSpeicher* s = nullptr;
    std::vector<std::string> shown;
};

TEST_F(ProfileToolsTest, TheRunLoadsTheStartProfilesAndEmptiesTheMemoriesAtItsEnd) {
    SetStartProfil(Model().param, 1, 1);
    SetStartProfil(Model().param, 2, 2);  // one row: not loadable
    SetStartProfil(Model().param, 3, 7);  // no such profile
    SetStartProfil(Model().param, 15, 1);
    // The run starts although memories 2 and 3 cannot be filled; each failure is only reported.
    ASSERT_TRUE(program->BeginRun(true));
    EXPECT_EQ(Loaded(1), 1);
    EXPECT_EQ(Loaded(2), 0);
    EXPECT_EQ(Loaded(3), 0);
    EXPECT_EQ(Loaded(15), 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Speicher 2 Profildatei 2 nicht ladbar"),
              shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Speicher 3 Falsche Anfangsprofilnr 7"),
              shown.end());
    // The loaded memory answers the routines during the run.
    EXPECT_EQ(Run("Profilwert(1, 15);"), true);
    // Selector 15 lies halfway between the rows 10 and 20, so w gets the mean of 100 and 50.
    EXPECT_EQ(Var(), 75);
    ASSERT_TRUE(program->AbortRun());
    EXPECT_EQ(Loaded(1), 0);
    EXPECT_EQ(Loaded(15), 0);
    // Loading again outside a run reports the same two memories.
    EXPECT_FALSE(LoadSpeicherProfile(*s));
    EXPECT_EQ(Loaded(1), 1);
    EXPECT_EQ(Loaded(2), 0);
}

TEST_F(ProfileToolsTest, LookupByTheProfilesOwnKindAndSavingTheWindowsTable) {
    TProfilparamRec d = LoadProfilparam(Model(), 1);
    TProfilDaten t{};
    ASSERT_TRUE(LoadProfilDaten(File(1), 1, d, t));
    const struct {
        std::uint8_t kind;
        Extended x;
        Extended value;
    } cases[] = {{ikLinear, 5, 50}, {ikLinear, 15, 75}, {ikLinear, 25, 50}, {ikLinear, -5, -50},
                 {ikKubisch, 5, 50}, {ikOhne, 5, 0},    {ikOhne, 5.1L, 100}};
    for (const auto& c : cases) {
        // Only the local copy changes its kind; the model's definition stays linear, since d is
        // not stored again.
        d.interpolation = c.kind;
        ApplyProfilValueAt(Model(), d, t, c.x);
        EXPECT_EQ(Var(), c.value) << int(c.kind) << " at " << double(c.x);
    }

    // Memory 0 is the profiles window's table.
    SetProfilValue(1, 2, 2, t, 111);
    StoreSpeicherTabelle(Model(), 0, t);
    // The counter is compared with its value just before the save, so earlier saves do not matter.
    const int saved = program->Clock().stat.ProfileSaved;
    ASSERT_TRUE(SaveEditProfil(*s, 1));
    EXPECT_EQ(program->Clock().stat.ProfileSaved, saved + 1);
    TProfilDaten back{};
    // Reading the file rather than memory 0 shows that the changed 111 was really written.
    ASSERT_TRUE(LoadProfilDaten(File(1), 1, d, back));
    EXPECT_EQ(GetProfilValue(1, 2, 2, back), 111);
}

TEST_F(ProfileToolsTest, TheTextExportReadsBackThroughTheImport) {
    const std::string text = Name("p1.txt");
    const TProfilparamRec d = LoadProfilparam(Model(), 1);
    ASSERT_TRUE(ExportProfilCsv(Model(), true, text, File(1), d));
    const std::vector<std::string> lines = Lines(text);
    // Four heading lines and three rows.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "Profil:P1  Funktionszahl: 1");
    EXPECT_EQ(lines[2], "Variable:\tw");
    EXPECT_EQ(lines[3], "Einheiten:\tbar");
    EXPECT_EQ(lines[4], "0\t0");
    EXPECT_EQ(lines[5], "10\t100");
    // File 8 was never written, so there is nothing to export.
    EXPECT_FALSE(ExportProfilCsv(Model(), false, text, File(8), d));

    // Read back with a decimal point: the four heading lines are skipped.
    ASSERT_TRUE(ExportProfilCsv(Model(), false, text, File(1), d));
    TProfilparamRec in = d;
    shown.clear();
    // The import writes the profile file itself and sets the row count in the definition passed
    // in; profile 3 need not exist in the model.
    ASSERT_TRUE(ImportProfilCsv(Model(), text, File(3), in));
    EXPECT_EQ(in.letzterDs, 2);
    EXPECT_EQ(shown, std::vector<std::string>{Cp1252("3 Datensätze wurden eingelesen")});
    TProfilDaten t{};
    ASSERT_TRUE(LoadProfilDaten(File(3), 3, in, t));
    EXPECT_EQ(GetProfilValue(2, 2, 2, t), 50);

    // Faulty lines are counted, each by its own text.
    const std::string faulty = Name("faulty.txt");
    {
        TTextFile f;
        ASSERT_TRUE(OpenTextWrite(f, faulty));
        // After the four heading lines, the long, short and unreadable lines are counted but still
        // become rows; the empty line gives neither a row nor a fault. With "6\t7" that makes 4
        // rows, so the last index is 3.
        for (const char* line : {"a", "b", "c", "d", "1\t2\t3", "4", "5\tx", "", "6\t7"})
            f.WriteLine(line);
        // Closing first makes sure the import finds all lines on disk.
        f.Close();
    }
    shown.clear();
    ASSERT_TRUE(ImportProfilCsv(Model(), faulty, File(4), in));
    EXPECT_EQ(in.letzterDs, 3);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "1 Strings nicht konvertierbar 1 Zeilen zu lang 1 Zeilen zu kurz"});

    // A source without data lines writes nothing.
    shown.clear();
    const std::string headOnly = Name("head.txt");
    {
        TTextFile f;
        ASSERT_TRUE(OpenTextWrite(f, headOnly));
        for (const char* line : {"a", "b", "c", "d"}) f.WriteLine(line);
        f.Close();
    }
    EXPECT_FALSE(ImportProfilCsv(Model(), headOnly, File(5), in));
    // A refused import must not leave an empty profile file behind.
    EXPECT_FALSE(FileExists(File(5)));
    EXPECT_EQ(shown, std::vector<std::string>{
                         InsertTextArg(Cp1252("Datei # konnte nicht geöffnet werden"), headOnly)});
}

TEST_F(ProfileToolsTest, APlainTableReadsWithOrWithoutAHeading) {
    // The same comma has two roles: in "0;1,5" it is the decimal sign because semicolons separate,
    // in "0,1.5" it separates. In the last case "x" counts as one fault and its row is kept with
    // selector 0.
    const struct {
        std::vector<const char*> lines;
        std::vector<Extended> selectors, values;
        std::string report;
    } cases[] = {
        // A heading line, semicolons and decimal commas.
        {{"Selektor;Druck", "0;1,5", "10;2,5"}, {0, 10}, {1.5L, 2.5L}, "2 Datensätze wurden eingelesen"},
        // No heading, commas and decimal points.
        {{"0,1.5", "10,2.5", "20,3"}, {0, 10, 20}, {1.5L, 2.5L, 3}, "3 Datensätze wurden eingelesen"},
        // Quoted fields and blanks, two heading lines, an empty line.
        {{"\"Messung\"", "\"Selektor\",\"Druck\"", "\"0\", \"4\"", "", " 5 ,\"6\""},
         {0, 5},
         {4, 6},
         "2 Datensätze wurden eingelesen"},
        // TABs without a heading.
        {{"0\t7", "1\t8"}, {0, 1}, {7, 8}, "2 Datensätze wurden eingelesen"},
        // The export's own four heading lines are skipped as they are: a first
        // row that is no number is a faulty row, not a heading.
        {{"Valdoran-Projekt: X", "Profil:P1  Funktionszahl: 1", "Variable:\tw", "Einheiten:\tbar",
          "x\t1", "3\t4"},
         {0, 3},
         {1, 4},
         "1 Strings nicht konvertierbar "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        const std::string source = Name("plain.csv");
        {
            TTextFile f;
            ASSERT_TRUE(OpenTextWrite(f, source));
            for (const char* line : c.lines) f.WriteLine(line);
            f.Close();
        }
        // The import changes the row count, so each case starts from a fresh definition.
        TProfilparamRec in = LoadProfilparam(Model(), 1);
        shown.clear();
        ASSERT_TRUE(ImportProfilCsv(Model(), source, File(3), in));
        EXPECT_EQ(shown, std::vector<std::string>{Cp1252(c.report)});
        // Stops the test on a wrong row count, before rows that were not imported are compared.
        ASSERT_EQ(in.letzterDs + 1, int(c.selectors.size()));
        TProfilDaten t{};
        ASSERT_TRUE(LoadProfilDaten(File(3), 3, in, t));
        for (std::size_t r = 0; r < c.selectors.size(); ++r) {
            // The expected number takes the same way through the six-byte real as the stored one,
            // so both carry the same rounding.
            EXPECT_EQ(GetProfilValue(int(r), 1, 2, t), TReal6::From(c.selectors[r]).ToExtended()) << r;
            EXPECT_EQ(GetProfilValue(int(r), 2, 2, t), TReal6::From(c.values[r]).ToExtended()) << r;
        }
    }
}

TEST_F(ProfileToolsTest, ParsingALineCountsItsFaults) {
    // The returned field count is what the line holds, not what is used: "1\t2\t3" gives 3 for two
    // columns and one line too long. With TABs "1,5" is a single field, so the line is too short
    // and the second value stays 0.
    const struct {
        const char* line;
        int count;
        int fields;
        int tooLong, tooShort, bad;
        Extended second;
        char separator = '\t';
    } cases[] = {
        {"1\t2", 2, 2, 0, 0, 0, 2},      {"1\t2\t3", 2, 3, 1, 0, 0, 2},
        {"1", 2, 1, 0, 1, 0, 0},         {"1\tx", 2, 2, 0, 0, 1, 0},
        {"1\t2\tx", 2, 3, 1, 0, 0, 2},  // a bad field beyond count is not counted
        {"1;2,5", 2, 2, 0, 0, 0, 2.5L, ';'},
        {"\"1\", \"3\"", 2, 2, 0, 0, 0, 3, ','},
        {"1,5", 2, 1, 0, 1, 0, 0},  // a comma is no separator between TABs
    };
    for (const auto& c : cases) {
        // Record and counts are new for each case, so nothing from the line before can show up in
        // the checks.
        TProfilDatensatz rec{};
        TProfilParseCounts faults;
        EXPECT_EQ(ParseProfilLine(c.line, c.count, rec, faults, c.separator), c.fields) << c.line;
        EXPECT_EQ(faults.tooLong, c.tooLong) << c.line;
        EXPECT_EQ(faults.tooShort, c.tooShort) << c.line;
        EXPECT_EQ(faults.bad, c.bad) << c.line;
        EXPECT_EQ(rec[2].ToExtended(), c.second) << c.line;
    }
}

TEST_F(ProfileToolsTest, TheFileImportSkipsTenValuesAndFillsTheLastRow) {
    std::string bytes;
    // Of the values 0 to 14 the first ten are skipped. The remaining 10 to 14 make the rows (10,
    // 11), (12, 13) and (14, 0), the last one filled up with 0.
    for (int k = 0; k < 15; ++k) {
        const TReal6 v = TReal6::From(k);
        bytes.append(reinterpret_cast<const char*>(&v), 6);
    }
    dir.Write("values.dat", bytes);
    TProfilparamRec d = LoadProfilparam(Model(), 1);
    ASSERT_TRUE(ImportProfilFile(Model(), Name("values.dat"), File(6), d));
    EXPECT_EQ(d.letzterDs, 2);
    TProfilDaten t{};
    ASSERT_TRUE(LoadProfilDaten(File(6), 6, d, t));
    EXPECT_EQ(GetProfilValue(0, 1, 2, t), 10);
    EXPECT_EQ(GetProfilValue(2, 1, 2, t), 14);
    EXPECT_EQ(GetProfilValue(2, 2, 2, t), 0);
    shown.clear();
    EXPECT_FALSE(ImportProfilFile(Model(), Name("none.dat"), File(6), d));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ProfileToolsTest, SelectorToolsReplacingAndNewColumnCounts) {
    TProfilparamRec d = LoadProfilparam(Model(), 1);
    TProfilDaten t{};
    ASSERT_TRUE(LoadProfilDaten(File(1), 1, d, t));
    // The flag is global, so it is cleared first; only then does a true value prove that the call
    // set it.
    ProfilDatenGeaendert = false;
    SpaceProfilSelectors(d, t);
    // With the spacing of 2 the selectors become 0, 2 and 4.
    EXPECT_EQ(GetProfilValue(2, 1, 2, t), 4);
    EXPECT_TRUE(ProfilDatenGeaendert);

    // Rated: weight 100 % of the value distance; equal rows advance 0.001.
    SetProfilValue(2, 2, 2, t, 100);
    // Each step is spacing * weight * value distance. Row 1 lies 100 from row 0, giving 2 * 100 *
    // 100 = 20000; row 2 now equals row 1, so it advances by 2 * 0.001 to 20000.002.
    RateProfilSelectors(d, t);
    EXPECT_EQ(GetProfilValue(0, 1, 2, t), 0);
    EXPECT_NEAR(double(GetProfilValue(1, 1, 2, t)), 2 * 100 * 100, 1e-6);
    EXPECT_NEAR(double(GetProfilValue(2, 1, 2, t)), 2 * 100 * 100 + 2 * 0.001, 1e-6);

    // Both flags start as true, so a false seen later must have been written by a call.
    bool changed = true, found = true;
    ReplaceProfilValue(1, 2, d, changed, found, t, 7, 99);
    EXPECT_FALSE(found);
    // The answer has to be in place before the call, because the question is asked inside it.
    HeadlessBoxes().answers = {false};
    ReplaceProfilValue(1, 2, d, changed, found, t, 7, 100);
    EXPECT_TRUE(found);
    EXPECT_FALSE(changed);
    // The question counts rows from 1, so row 1 appears as "2".
    EXPECT_EQ(HeadlessBoxes().shown.back().text, InsertTextArg(Cp1252("Datensatz # ändern?"), "2"));
    HeadlessBoxes().answers = {true};
    // Only the row named is replaced: row 2 also holds 100 and keeps it, as the check after the
    // widening shows.
    ReplaceProfilValue(1, 2, d, changed, found, t, 7, 100);
    EXPECT_TRUE(changed);
    EXPECT_EQ(GetProfilValue(1, 2, 2, t), 7);

    // Three columns: each row keeps its values, the new column is 0.
    ASSERT_TRUE(ChangeProfilColumns(d.letzterDs, 2, 3, t));
    EXPECT_EQ(GetProfilValue(1, 2, 3, t), 7);
    EXPECT_EQ(GetProfilValue(1, 3, 3, t), 0);
    EXPECT_EQ(GetProfilValue(2, 2, 3, t), 100);
    const Extended selector = GetProfilValue(1, 1, 3, t);
    // Narrowing to one column keeps just the selectors, so row 1's moves from index 3 to index 1.
    ASSERT_TRUE(ChangeProfilColumns(d.letzterDs, 3, 1, t));
    EXPECT_EQ(GetProfilValue(1, 1, 1, t), selector);
    // A table that would not fit stays as it is.
    const TProfilDaten before = t;
    // 1000 rows of 3 columns would need 3000 values, and the table has 2000.
    EXPECT_FALSE(ChangeProfilColumns(999, 1, 3, t));
    EXPECT_EQ(std::memcmp(before.data(), t.data(), sizeof t), 0);
}

}  // namespace
}  // namespace valdoran
