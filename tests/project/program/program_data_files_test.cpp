// The program settings record and the program data files beside the
// program, read from and written to real files in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "project/support/file_set_support.h"
#include "foundation/text/cp1252.h"
#include "project/program/program_data_files.h"
#include "project/program/program_param.h"
#include "project/program/driver_table.h"

namespace valdoran {
namespace {

using testing_support::ProjectFolderTest;
using testing_support::ReadAll;
using testing_support::Win;

// Checks the readers and writers of the program's own files: the settings record with its version
// fixes, the project history, autoplay and tips, the last project, and the driver and add-in
// tables. Most tests write raw bytes into a temporary folder, read them through the function under
// test and compare the record, the return value and the messages. The rest work on records in
// memory. Short, overlong, damaged and missing files get the most attention, because each kind of
// file has its own rule for what the record holds afterwards.
class ProgramFilesTest : public ProjectFolderTest {
  protected:
    // The functions under test take names in Windows form, while dir / "name" gives the same file
    // to the test's own file access.
    std::string WinName(const std::string& file) const { return Win(dir.path()) + "\\" + file; }
};

const std::uint8_t* Bytes(const TProgParamRec& rec) {
    // A view of the record by offset, so that the tests can check bytes whatever field they belong
    // to. It points into rec and lives no longer than rec.
    return reinterpret_cast<const std::uint8_t*>(&rec);
}

// ---- the settings record --------------------------------------------------------

TEST_F(ProgramFilesTest, ShortSettingsFileFillsTheStartAndTheRestIsCleared) {
    // Fifty bytes end inside the record, before the voice bytes at 53 and byte 74.
    dir.Write("Valdoran.PAR", std::string(50, '\xAB'));
    TProgParamRec rec{};
    // The fill makes the difference visible between bytes that were cleared and bytes the reader
    // never touched.
    std::memset(static_cast<void*>(&rec), 0x55, sizeof rec);  // overwritten whole
    bool ok = false;
    EXPECT_EQ(ReadProgramParam(WinName("Valdoran.PAR"), rec, ok), TProgParamRead::Ok);
    EXPECT_TRUE(ok);
    for (std::size_t i = 0; i < kProgParamSize; ++i) {
        std::uint8_t expected = i < 50 ? 0xAB : 0;
        // Byte 37 lies within the file and holds 0xAB there, yet reading always clears it.
        if (i == 37) expected = 0;
        // 14 is a default, not a forced value: the round trip below stores 7 at this place and
        // gets 7 back.
        if (i == 74) expected = 14;
        // The female standard voice (53: voice, pitch, speed) was never set
        // in the short file: the default voice at pitch and speed 50.
        if (i == 53) expected = kDefaultFemaleVoice;
        // Bytes 55 and 57 stay 0, so pitch and speed take two bytes each, the low one first.
        if (i == 54 || i == 56) expected = kDefaultVoicePercent;
        ASSERT_EQ(Bytes(rec)[i], expected) << "byte " << i;
    }
}

TEST_F(ProgramFilesTest, SettingsRoundTripKeepsEveryByteButTheClearedOnes) {
    TProgParamRec rec{};
    // The pattern differs from byte to byte, so a shift by one shows. Bytes 37 and 76 get 4 and
    // 21, so a zero read back there was really cleared. Byte 53 gets 116, which keeps the default
    // voice from stepping in.
    for (std::size_t i = 0; i < kProgParamSize; ++i)
        reinterpret_cast<std::uint8_t*>(&rec)[i] = static_cast<std::uint8_t>(i * 7 + 1);
    ASSERT_TRUE(WriteProgramParam(WinName("Valdoran.PAR"), rec));
    EXPECT_EQ(ReadAll(dir / "Valdoran.PAR").size(), kProgParamSize);
    // The settings file must be the sole entry of the folder after writing.
    EXPECT_EQ(testing_support::FolderEntries(dir.path()).size(), 1u) << "no temporary file left";

    TProgParamRec back{};
    bool ok = false;
    ReadProgramParam(WinName("Valdoran.PAR"), back, ok);
    ASSERT_TRUE(ok);
    for (std::size_t i = 0; i < kProgParamSize; ++i) {
        // Byte 76 is cleared on reading like byte 37; the short file could not show it, since that
        // byte was zero anyway.
        if (i == 37 || i == 76) {
            EXPECT_EQ(Bytes(back)[i], 0);
        } else {
            ASSERT_EQ(Bytes(back)[i], Bytes(rec)[i]) << "byte " << i;
        }
    }
}

TEST_F(ProgramFilesTest, LongerSettingsFileGivesItsFirstBytesAndSaysSo) {
    // Thirty bytes too many are no error: the record is filled, ok is true, and only a message
    // tells of the surplus.
    dir.Write("Valdoran.PAR", std::string(kProgParamSize + 30, '\x07'));
    TProgParamRec rec{};
    bool ok = false;
    EXPECT_EQ(ReadProgramParam(WinName("Valdoran.PAR"), rec, ok), TProgParamRead::Ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rec.further5029[40], 7);
    EXPECT_FALSE(Messages().empty());
}

TEST_F(ProgramFilesTest, MissingAndUnreadableSettingsFilesGiveClearedRecords) {
    struct Case {
        const char* what;
        bool makeFolder;
        TProgParamRead expected;
    };
    // A folder with the file's name exists but cannot be read as a file, which separates
    // Unreadable from Missing.
    for (const Case& c : {Case{"missing", false, TProgParamRead::Missing},
                          Case{"a folder of that name", true, TProgParamRead::Unreadable}}) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        if (c.makeFolder) folder.MakeFolder("Valdoran.PAR");
        TProgParamRec rec{};
        // The record and the flag start out wrong on purpose, so the checks prove that a failed
        // read resets both. Byte 74 gets its default even then.
        rec.anwendermodus = 1;
        bool ok = true;
        EXPECT_EQ(ReadProgramParam(Win(folder.path()) + "\\Valdoran.PAR", rec, ok), c.expected);
        EXPECT_FALSE(ok);
        EXPECT_EQ(rec.anwendermodus, 0);
        EXPECT_EQ(rec.byte74, 14);
    }
}

TEST(ProgParamMessages, EachFailureHasItsText) {
    // The name goes in with a blank on either side.
    EXPECT_EQ(ProgParamReadMessage(TProgParamRead::Ok, "C:\\p\\Valdoran.PAR"), "");
    EXPECT_EQ(ProgParamReadMessage(TProgParamRead::Missing, "C:\\p\\Valdoran.PAR"),
              "Die Datei  C:\\p\\Valdoran.PAR  konnte nicht geöffnet werden!"_cp);
    EXPECT_EQ(
        ProgParamReadMessage(TProgParamRead::ReadOnly, "X"),
        "Die Datei  X  ist schreibgeschützt! Schreibschutz bei dieser Datei und allen anderen Valdoran-Dateien entfernen!"_cp);
    EXPECT_EQ(ProgParamReadMessage(TProgParamRead::Unreadable, "X"),
              "Die Datei  X  konnte nicht gelesen werden!");
}

TEST(ProgParamFixes, SpeechEngineNamesKeepTheRightFileNameBehindAnyFolder) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    // Only the file name behind the last backslash counts, in any letter case. A fitting name
    // keeps its folder and spelling; anything else, the empty name included, is replaced whole by
    // the bare default.
    for (const Case& c : {Case{"C:\\LOGOX\\lgxserv.exe", "C:\\LOGOX\\lgxserv.exe"},
                          Case{"D:\\speech\\other.exe", "LGXSERV.EXE"}, Case{"", "LGXSERV.EXE"},
                          Case{"LGXSERV.EXE", "LGXSERV.EXE"}}) {
        TProgParamRec rec{};
        rec.speechServer = c.stored;
        // This library name fits, so it must stay as it is whatever happens to the server name.
        rec.speechLibrary = "C:\\WIN\\sapi.dll";
        FixSpeechEngineNames(rec);
        EXPECT_EQ(rec.speechServer.str(), c.expected) << c.stored;
        EXPECT_EQ(rec.speechLibrary.str(), "C:\\WIN\\sapi.dll");
    }
    TProgParamRec rec{};
    // The name must match completely: "sapi4.dll" is not taken for "sapi.dll".
    rec.speechLibrary = "C:\\WIN\\sapi4.dll";
    FixSpeechEngineNames(rec);
    EXPECT_EQ(rec.speechLibrary.str(), "SAPI.DLL");
}

TEST(ProgParamFixes, VersionFixesByTheSettingsVersion) {
    struct Case {
        std::int16_t version;
        bool fix142, fix240, fix90;
        std::int16_t versionAfter;
    };
    // Each fix applies below its own version limit: 80 gets all three, 100 misses the one for 90,
    // 200 gets only the one for 240. Version 240 itself gets none, so the limit is exclusive. Only
    // the fix for 90 changes the stored version.
    for (const Case& c :
         {Case{80, true, true, true, 90}, Case{100, true, true, false, 100},
          Case{200, false, true, false, 200}, Case{240, false, false, false, 240}}) {
        SCOPED_TRACE(c.version);
        TProgParamRec rec{};
        rec.version = c.version;
        // The other checked fields of this fix are switched on, but this one is switched off, so
        // it has to start as 1.
        rec.helpAtField = 1;
        ApplyProgParamVersionFixes(rec);
        // All five fields must have changed together. For a version without the fix the whole
        // expression has to be false, which the zeroed record ensures.
        EXPECT_EQ(rec.pascalStyleRoutineInput == 1 && rec.listsAsTrees == 1 &&
                      rec.measureTablesAsWindowsTables == 1 && rec.dialogHelp == 1 &&
                      rec.helpAtField == 0,
                  c.fix142);
        EXPECT_EQ(rec.openGlBits[0] == 32 && rec.openGlBits[1] == 16 && rec.openGlBits[2] == 1 &&
                      rec.openGlBits[3] == 1,
                  c.fix240);
        EXPECT_EQ(rec.option161 == 1, c.fix90);
        EXPECT_EQ(rec.version, c.versionAfter);
    }
}

// ---- names ------------------------------------------------------------------------

TEST(ProgramDataNames, NamesComeFromTheProgramFolder) {
    // The program's own file name is dropped, and the folder comes back in Windows form with a
    // closing backslash, ready for a name to be appended.
    EXPECT_EQ(ProgramFolderOf("/opt/valdoran/Valdoran"), "C:\\opt\\valdoran\\");
    TProgramDataFiles files;
    // The folder is given without a closing backslash here; the names must still contain exactly
    // one.
    SetProgramDataFileNames(files, "C:\\opt\\valdoran");
    EXPECT_EQ(files.Name(pdParam), "C:\\opt\\valdoran\\Valdoran.PAR");
    EXPECT_EQ(files.Name(pdTreiber), "C:\\opt\\valdoran\\Valdoran.DRV");
    EXPECT_EQ(files.Name(pdLastProjekt), "C:\\opt\\valdoran\\Valdoran.PRX");
    EXPECT_EQ(files.Name(pdEvo), "C:\\opt\\valdoran\\Valdoran.EVO");
    // The lists, the history and the tips lie in the current folder.
    EXPECT_EQ(files.Name(pdProcs), "Valdoran.PR0");
    EXPECT_EQ(files.Name(pdAnweisungen), "Valdoran.AN0");
    EXPECT_EQ(files.Name(pdHistory), "Valdoran.hst");
    EXPECT_EQ(files.Name(pdTips), "Valdoran.tip");

    // The folder has 3 + 115 + 1 = 119 characters and the file name 12 more, 131 in all, so the
    // name is cut to its greatest length.
    SetProgramDataFileNames(files, "C:\\" + std::string(115, 'x') + "\\");
    EXPECT_EQ(files.Name(pdParam).size(), kProjektFileNameLen);
}

// ---- history, autoplay, tips ------------------------------------------------------

TEST_F(ProgramFilesTest, HistoryRecordRoundTripAndCountCut) {
    TProjektHistoryRec rec{};
    rec.bases[0] = "C:\\p\\eins";
    rec.bases[1] = "C:\\p\\zwei";
    rec.texts[1] = "Zwei";
    rec.count = 2;
    ASSERT_TRUE(WriteProjektHistory(WinName("Valdoran.hst"), rec));
    EXPECT_EQ(ReadAll(dir / "Valdoran.hst").size(), 3017u);
    TProjektHistoryRec back{};
    ASSERT_TRUE(ReadProjektHistory(WinName("Valdoran.hst"), back));
    // HistoryBase counts from 1 while the arrays count from 0, and a number beyond count gives an
    // empty name.
    EXPECT_EQ(HistoryBase(back, 1), "C:\\p\\eins");
    EXPECT_EQ(HistoryBase(back, 2), "C:\\p\\zwei");
    EXPECT_EQ(HistoryBase(back, 3), "");
    EXPECT_EQ(back.texts[1].str(), "Zwei");

    std::string damaged(3017, '\0');
    // Offset 968 is where the count lies. The value 200 would send later loops far past the
    // entries, so reading cuts it to kHistoryEntries.
    damaged[968] = '\xC8';
    dir.Write("Valdoran.hst", damaged);
    ASSERT_TRUE(ReadProjektHistory(WinName("Valdoran.hst"), back));
    EXPECT_EQ(back.count, kHistoryEntries);

    // A missing history file leaves the record as it was, unlike the settings, which are cleared.
    TProjektHistoryRec untouched{};
    untouched.count = 1;
    EXPECT_FALSE(ReadProjektHistory(WinName("none.hst"), untouched));
    EXPECT_EQ(untouched.count, 1);
}

TEST(ProjektHistory, AnAddedNameBecomesTheLastEntry) {
    TProjektHistoryRec rec{};
    for (const char* name : {"A", "B", "C"}) AddToProjektHistory(rec, name, std::string("T") + name);
    // The comparison ignores letter case: A is taken out, and the new spelling with its new text
    // goes to the end, which leaves B, C, a.
    AddToProjektHistory(rec, "a", "neu");  // already there: moves to the end
    ASSERT_EQ(+rec.count, 3);
    EXPECT_EQ(HistoryBase(rec, 1), "B");
    EXPECT_EQ(HistoryBase(rec, 2), "C");
    EXPECT_EQ(HistoryBase(rec, 3), "a");
    EXPECT_EQ(rec.texts[0].str(), "TB");
    EXPECT_EQ(rec.texts[2].str(), "neu");

    // Three entries and five more fill the history to its limit of eight.
    for (int k = 1; k <= 5; ++k) AddToProjektHistory(rec, "P" + std::to_string(k), "");
    ASSERT_EQ(+rec.count, 8);
    // B, the oldest, falls out; C moves to the front, and the new name is the eighth.
    AddToProjektHistory(rec, "neun", "");  // a ninth drops the oldest
    ASSERT_EQ(+rec.count, 8);
    EXPECT_EQ(HistoryBase(rec, 1), "C");
    EXPECT_EQ(HistoryBase(rec, 8), "neun");
}

TEST_F(ProgramFilesTest, AutoplayEmptyFileLeavesTheRecordAndTipsDefaultToOne) {
    TAutoplayParamBytes rec{};
    // The filler 9 shows which bytes a read has replaced.
    rec.fill(9);
    dir.Write("Valdoran.APL", "");
    // An empty file counts as read, but there is nothing to copy, so the record keeps its
    // contents.
    EXPECT_TRUE(ReadAutoplayParam(WinName("Valdoran.APL"), rec));
    EXPECT_EQ(rec[0], 9);
    // Two bytes replace the first two, and the rest of the record stays.
    dir.Write("Valdoran.APL", std::string("\x01\x02", 2));
    EXPECT_TRUE(ReadAutoplayParam(WinName("Valdoran.APL"), rec));
    EXPECT_EQ(rec[0], 1);
    EXPECT_EQ(rec[1], 2);
    EXPECT_EQ(rec[2], 9);

    // Without a file the switch is on.
    EXPECT_EQ(ReadTipSwitch(WinName("Valdoran.tip")), 1);
    // The length is given because a string built from the bare literal would end at its first zero
    // byte.
    dir.Write("Valdoran.tip", std::string("\x00\x00", 2));
    EXPECT_EQ(ReadTipSwitch(WinName("Valdoran.tip")), 0);
    // One byte is too short for the switch, so the default 1 applies although the byte is zero.
    dir.Write("Valdoran.tip", std::string("\x00", 1));
    EXPECT_EQ(ReadTipSwitch(WinName("Valdoran.tip")), 1);
}

// ---- the last project ----------------------------------------------------------------

TEST_F(ProgramFilesTest, LastProjektLinesAndTheirDefaults) {
    struct Case {
        const char* content;
        bool ok;
        const char* base;
        int first, second;
    };
    // The lines hold the base name and two numbers. Blanks around a line are dropped, and a
    // missing or unreadable number becomes 1. Without a base name the whole file is refused: the
    // two fives in the last case are ignored and the defaults are set.
    for (const Case& c :
         {Case{"C:\\p\\demo\r\n3\r\n7\r\n", true, "C:\\p\\demo", 3, 7},
          Case{"demo\r\nx\r\n", true, "demo", 1, 1}, Case{"demo", true, "demo", 1, 1},
          Case{"  demo  \r\n 2 \r\n", true, "demo", 2, 1}, Case{"", false, "PROJEKT1", 1, 1},
          Case{"\r\n5\r\n5\r\n", false, "PROJEKT1", 1, 1}}) {
        SCOPED_TRACE(c.content);
        dir.Write("Valdoran.PRX", c.content);
        TLastProjekt last;
        // The old name must disappear even when the read fails.
        last.base = "old";
        EXPECT_EQ(ReadLastProjekt(WinName("Valdoran.PRX"), last), c.ok);
        EXPECT_EQ(last.base, c.base);
        EXPECT_EQ(last.firstNumber, c.first);
        EXPECT_EQ(last.prozessNumber, c.second);
    }
    TLastProjekt last;
    EXPECT_FALSE(ReadLastProjekt(WinName("none.PRX"), last));
    EXPECT_EQ(last.base, "PROJEKT1");

    // The writer stores the base as it is given and sets both numbers to 1.
    ASSERT_TRUE(WriteLastProjekt(WinName("Valdoran.PRX"), "PROJEKTE\\anlage"));
    EXPECT_EQ(ReadAll(dir / "Valdoran.PRX"), "PROJEKTE\\anlage\r\n1\r\n1\r\n");
}

// ---- program tables --------------------------------------------------------------------

TEST_F(ProgramFilesTest, DriverTableIsCutToItsCapacityMadeRelativeAndUnloaded) {
    TProjektFileNameTable names{};
    // Paths below this folder are stored relative to it; paths elsewhere stay whole.
    names[pfFolder] = "C:\\proj\\";
    std::string bytes;
    // Two records more than the table can hold. Only the first lies in the project folder, so only
    // its path may be shortened.
    for (int k = 1; k <= 52; ++k) {
        TTreiberRec rec{};
        rec.text1 = k == 1 ? "C:\\proj\\drv\\karte.so" : "C:\\other\\d" + std::to_string(k) + ".so";
        // Every record is written with the flag set, so the zeros checked below must come from the
        // reader.
        rec.flag = 1;
        bytes.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    bytes.append(10, '\x01');  // a partial record at the end
    dir.Write("Valdoran.DRV", bytes);

    ProjectModel model;
    ASSERT_TRUE(ReadTreiberTable(WinName("Valdoran.DRV"), names, model.treiber));
    EXPECT_EQ(model.treiber.Count(), kMaxTreiber);
    EXPECT_EQ(model.treiber[1].text1.str(), "drv\\karte.so");
    EXPECT_EQ(model.treiber[50].text1.str(), "C:\\other\\d50.so");
    for (std::size_t k = 1; k <= model.treiber.Count(); ++k) ASSERT_EQ(model.treiber[k].flag, 0);
    EXPECT_FALSE(Messages().empty()) << "the cut is reported";

    // A failed read empties the table; the fifty drivers read before must not remain.
    EXPECT_FALSE(ReadTreiberTable(WinName("none.DRV"), names, model.treiber));
    EXPECT_EQ(model.treiber.Count(), 0u);
}

TEST_F(ProgramFilesTest, AddInTableHoldsAtMostTwentyRelativePaths) {
    TProjektFileNameTable names{};
    names[pfFolder] = "C:\\proj\\";
    std::string bytes;
    // One record more than the limit: the 21st is dropped, and the 20th is the last one kept.
    for (int k = 1; k <= 21; ++k) {
        TAddInRec rec{};
        rec.pfad = "C:\\proj\\lib" + std::to_string(k) + ".so";
        rec.beschreibung = "Bibliothek";
        bytes.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    dir.Write("Valdoran.ADI", bytes);
    ProjectModel model;
    ASSERT_TRUE(ReadAddInTable(WinName("Valdoran.ADI"), names, model.addIns));
    EXPECT_EQ(model.addIns.Count(), kMaxAddIns);
    EXPECT_EQ(model.addIns[20].pfad.str(), "lib20.so");
    EXPECT_EQ(model.addIns[20].beschreibung.str(), "Bibliothek");
}

TEST(TreiberTable, RegisteredDriverPaths) {
    ProjectModel model;
    TProjektFileNameTable names{};
    names[pfFolder] = "C:\\proj\\";
    TTreiberRec a{};
    a.text1 = "drv\\karte.so";
    TTreiberRec b{};
    b.text1 = "D:\\Treiber\\Relais.so";
    model.treiber.Append(a);
    model.treiber.Append(b);
    struct Case {
        const char* path;
        std::size_t entry;
    };
    // Both the entry and the path asked for are seen from the project folder, so the relative and
    // the full form match. Letter case and the kind of slash do not count. A bare file name or the
    // same file in another folder is no match, and 0 means not found.
    for (const Case& c :
         {Case{"drv\\karte.so", 1}, Case{"C:\\proj\\DRV\\KARTE.SO", 1}, Case{"drv/karte.so", 1},
          Case{"d:\\treiber\\relais.so", 2}, Case{"D:/Treiber/Relais.so", 2}, Case{"karte.so", 0},
          Case{"C:\\other\\drv\\karte.so", 0}, Case{"", 0}}) {
        EXPECT_EQ(FindTreiber(model.treiber, names, c.path), c.entry) << c.path;
        EXPECT_EQ(IsTreiberRegistered(model.treiber, names, c.path), c.entry != 0) << c.path;
    }
}

}  // namespace
}  // namespace valdoran
