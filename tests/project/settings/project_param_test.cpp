// The project settings record: its image, the defaults of a new project,
// the read rule for shorter and longer files, writing and the load steps.

#include <gtest/gtest.h>

#include "foundation/support/temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "project/support/fixture_bytes.h"
#include "foundation/text/program_language.h"
#include "project/model/project_hooks.h"
#include "project/settings/project_param.h"
#include "project/settings/project_param_defaults.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;
using namespace testing_fixture;

// Gives each test its own folder and a fixed screen of 1600 by 900. The hooks and ProgramLanguage
// are globals, so they are reset around every test to keep one test's settings out of the next.
class ProjektParamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProjectHooks();
        // Has to follow the reset, which would otherwise drop it. Reading a settings file takes
        // the display width from this hook, hence the 1600 expected in several tests.
        ScreenSizeHook = [] { return ScreenSize{1600, 900}; };
    }
    void TearDown() override {
        ProgramLanguage = 0;
        ResetProjectHooks();
    }
    std::string File(const char* name) const { return dir_ / name; }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on file
    // before a test reads them back. Binary mode keeps line-end bytes from being translated.
    static void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    testing_support::TempFolder dir_;
};

// Pins the file layout: values are placed at fixed byte offsets and read back through the named
// fields. Inserting, resizing or reordering a field shifts what follows and fails here, as it
// would misread existing project files.
TEST_F(ProjektParamTest, FixtureFieldsAtTheirOffsets) {
    Bytes b(3437);
    // A text is a length byte followed by its characters, so a capacity of 40 occupies 41 bytes.
    // The name at 0 is therefore followed directly by the description at 41.
    b.Str(0, "Anlage").Str(41, "Testanlage").I32(301, 0x07E80115).I32(305, 50).I16(309, 12);
    b.U8(311, 1).U8(312, 2).U8(313, 40).U8(314, 3).U8(315, 25).U8(316, 4);
    // Entries of the monitor table are 6 bytes long, with the number 2 bytes in. Entry 19 starts
    // at 317 + 114 = 431 and ends at 437, exactly where the next field begins.
    b.I16(317 + 6 * 19, 2).I16(317 + 6 * 19 + 2, 9).I16(437, 20).I16(439, 7).I16(441, 55);
    b.U8(445, 6).U8(446, 2).U8(447, 1).U8(448, 1).U8(449, 1).U8(450, 1).I32(451, 2500);
    // The last of the nine 6-byte graphic entries starts at 455 + 48 = 503 and ends at 509, where
    // the first of two 6-byte reals follows.
    b.I16(455 + 6 * 8 + 2, 31).Real(509, kReal100).Real(515, kReal1).U8(521, 9).U8(523, 1);
    b.Str(524, "TITEL.BMP").Str(605, "Prog").Str(626, "Firma").Str(667, "2.1");
    b.Str(686, "Steuerung").I32(767, 5).I32(771, 800).I32(775, 750).I32(779, 100000);
    b.U8(783, 15).U8(787, 1).U8(789, 1).U8(792, 1).U8(804, 1).U8(808, 1).U8(814, 1);
    b.U8(826, 1).U8(827, 1).U8(828, 1).U8(829, 15).U8(845, 14).U8(847, 3);
    b.I16(1110, -9).U8(1194, 1).U8(1195, 70).U8(1203, 12).I32(1205, 17).I32(1209, 36000);
    b.I16(1213, 60).U8(1215, 1).Str(1227, "Arial").U8(1274, 12).U8(1275, 2);
    b.Str(1276, "a@b.de").U8(1358, 1).Str(1360, "Kunde").U8(1442, 1).Real(1443, kReal1);
    // Add-in names take 81 bytes each, so the second starts at 1565. Five of them end at 1484 +
    // 405 = 1889, the offset of the address.
    b.Real(1449, kReal100).U8(1483, 2).Str(1484 + 81, "ADDIN2.DLL").Str(1889, "Strasse 1");
    b.U8(1970, 1).I16(1971, 2000).U8(1973, 1).I16(1974, 10).I16(1976, 1280).U8(1996, 1);
    // Each window is four 32-bit values in the order left, top, right, bottom. The second window
    // starts at 2031, so its right edge is at 2039.
    b.U8(2006, 2).U8(2007, 4).U8(2009, 1).I32(2015, 1).I32(2027, 450).I32(2031 + 8, 800);
    b.U8(2047, 1).Real(2048, kRealMinus2).U8(2062, 1).U8(2063, 1).U8(2067, 1).U8(2070, 40);
    b.U8(2071, 1).Real(2072, kReal100).U8(2078, 1).I32(2079, 300).Str(2084, "C:\\SLAVE\\P");
    b.I16(2266, 15).U8(2269, 1).U8(2274, 1).U8(2335, 1).U8(2336, 1).U8(2358, 1);
    b.U8(2366, 1).U8(2368, 2).U8(2370, 1).Str(2371, "START.WAV").U8(2452, 1).U8(2474, 1);
    // The last field takes bytes 3435 and 3436, which makes the record 3437 bytes long.
    b.I16(3435, -1);
    const auto p = b.As<TProjektParamRec>();
    EXPECT_EQ(p.projektname.view(), "Anlage");
    EXPECT_EQ(p.beschreibung.view(), "Testanlage");
    EXPECT_EQ(p.speicherDatum, 0x07E80115);
    EXPECT_EQ(p.alteTaktzeitMs, 50);
    EXPECT_EQ(p.projektVersion, 12);
    EXPECT_EQ(p.ioStartwerteNachAusfuehrung, 1);
    EXPECT_EQ(p.startBedienfeldDatensatz, 2);
    EXPECT_EQ(p.maxSchritte, 40);
    EXPECT_EQ(p.bedienfeldDatensaetze, 3);
    EXPECT_EQ(p.maxWhileDurchlaeufe, 25);
    EXPECT_EQ(p.visuDatensaetze, 4);
    EXPECT_EQ(p.monitorVars[19].operandClass, 2);
    EXPECT_EQ(p.monitorVars[19].number, 9);
    EXPECT_EQ(p.monitorVarZahl, 20);
    EXPECT_EQ(p.comVarZahl, 7);
    EXPECT_EQ(p.testTakte, 55);
    EXPECT_EQ(p.speicherprozZahl, 6);
    EXPECT_EQ(p.profilZahl, 2);
    EXPECT_EQ(p.ioAktionenAus, 1);
    EXPECT_EQ(p.volleGatterauswertung, 1);
    EXPECT_EQ(p.warteBedIgnorieren, 1);
    EXPECT_EQ(p.geladen, 1);
    EXPECT_EQ(p.monitorTaktzeitMs, 2500);
    EXPECT_EQ(p.grafikVars[8].number, 31);
    // The reals can be compared exactly, because 100, 1 and -2 have exact 6-byte forms.
    EXPECT_EQ(p.grafikIntervallMs.ToExtended(), 100.0L);
    EXPECT_EQ(p.grafikDauerMs.ToExtended(), 1.0L);
    EXPECT_EQ(p.grafikVarZahl, 9);
    EXPECT_EQ(p.grafikDauerGesetzt, 1);
    EXPECT_EQ(p.bitmapdatei.view(), "TITEL.BMP");
    EXPECT_EQ(p.programmname.view(), "Prog");
    EXPECT_EQ(p.hersteller.view(), "Firma");
    EXPECT_EQ(p.version.view(), "2.1");
    EXPECT_EQ(p.programmBeschreibung.view(), "Steuerung");
    EXPECT_EQ(p.grafikTakte, 5);
    EXPECT_EQ(p.grafikDatensaetze, 800);
    EXPECT_EQ(p.visuTaktzeitMs, 750);
    EXPECT_EQ(p.basistaktUs, 100000);
    EXPECT_EQ(p.prozessZahl, 15);
    EXPECT_EQ(p.hilfedateiVorhanden, 1);
    EXPECT_EQ(p.anwenderRechte.autoStart, 1);
    EXPECT_EQ(p.anwenderRechte.projektBeendbar, 1);
    EXPECT_EQ(p.anwenderRechte.speicherprozMenue, 1);
    EXPECT_EQ(p.anwenderRechte.ausfuehrMenue, 1);
    EXPECT_EQ(p.anwenderRechte.spracheAenderbar, 1);
    EXPECT_EQ(p.rechenfehlerIgnorieren, 1);
    EXPECT_EQ(p.sysProcFehlerIgnorieren, 1);
    EXPECT_EQ(p.ioProcFehlerIgnorieren, 1);
    EXPECT_EQ(p.farbindexTabelle[0], 15);
    // The colour table starts at 829, so entry 16 is the byte at 845.
    EXPECT_EQ(p.farbindexTabelle[16], 14);
    EXPECT_EQ(p.startVisuDatensatz, 3);
    EXPECT_EQ(p.minimalExponent, -9);
    EXPECT_EQ(p.drehbuchsprache, 1);
    EXPECT_EQ(p.titelExtrusionstiefe, 70);
    EXPECT_EQ(p.titelTextfarbe1, 12);
    EXPECT_EQ(p.zustandTickZaehler, 17);
    EXPECT_EQ(p.zustandTakte, 36000);
    EXPECT_EQ(p.zustandAbstandS, 60);
    EXPECT_EQ(p.zustandAufzeichnen, 1);
    EXPECT_EQ(StrAt(p.standardFont, 0), "Arial");
    EXPECT_EQ(p.gueltigeStellen, 12);
    EXPECT_EQ(p.festNachkommastellen, 2);
    EXPECT_EQ(p.notfallEmail.view(), "a@b.de");
    EXPECT_EQ(p.bedienfeldAlsTeilbild, 1);
    EXPECT_EQ(p.kaeufer.view(), "Kunde");
    EXPECT_EQ(p.menueGrafik, 1);
    EXPECT_EQ(p.titel3DSchriftfaktor.ToExtended(), 1.0L);
    EXPECT_EQ(p.basistaktMs.ToExtended(), 100.0L);
    EXPECT_EQ(p.addInZahl, 2);
    EXPECT_EQ(p.addIns[1].view(), "ADDIN2.DLL");
    EXPECT_EQ(p.herstellerAdresse.view(), "Strasse 1");
    EXPECT_EQ(p.masterSlaveAusfuehrung, 1);
    EXPECT_EQ(p.slaveTaktzeitMs, 2000);
    EXPECT_EQ(p.visuFensterAnpassen, 1);
    EXPECT_EQ(p.datenVersion, 10);
    EXPECT_EQ(p.anzeigeBreite, 1280);
    EXPECT_EQ(p.realFestkomma, 1);
    EXPECT_EQ(p.sprachausgabe, 2);
    EXPECT_EQ(p.pvarProzess, 4);
    EXPECT_EQ(p.protokolldatei, 1);
    EXPECT_EQ(p.fenster1.left, 1);
    EXPECT_EQ(p.fenster1.bottom, 450);
    EXPECT_EQ(p.fenster2.right, 800);
    EXPECT_EQ(p.procParamAlsIOArgumente, 1);
    EXPECT_EQ(p.ablaufplanZoom.ToExtended(), -2.0L);
    EXPECT_EQ(p.slaveAustauschMethode, 1);
    EXPECT_EQ(p.meldungenProtokollieren, 1);
    EXPECT_EQ(p.menueVisualisierung, 1);
    EXPECT_EQ(p.schattierung3D, 40);
    EXPECT_EQ(p.bildfaktorVerwenden, 1);
    EXPECT_EQ(p.bildfaktor.ToExtended(), 100.0L);
    EXPECT_EQ(p.projektSprache, 1);
    EXPECT_EQ(p.projektId, 300);
    EXPECT_EQ(p.slaveProjektPfad.view(), "C:\\SLAVE\\P");
    EXPECT_EQ(p.untaetigkeitMin, 15);
    EXPECT_EQ(p.emailBeiFehlerabbruch, 1);
    EXPECT_EQ(p.exportierbar, 1);
    EXPECT_EQ(p.pascalBezeichnerSprache, 1);
    EXPECT_EQ(p.systemBezeichnerSprache, 1);
    EXPECT_EQ(p.masterSlaveAusfuehrbar, 1);
    EXPECT_EQ(p.openGl, 1);
    EXPECT_EQ(p.uebersetzungsRichtung, 2);
    EXPECT_EQ(p.titelSound, 1);
    EXPECT_EQ(p.wavDatei.view(), "START.WAV");
    EXPECT_EQ(p.startwerteNachAusfuehrung, 1);
    EXPECT_EQ(p.asynchroneVisu, 1);
    EXPECT_EQ(p.codeExportFeld, -1);
}

// A default of a new project, read back from the record's bytes.
struct Default {
    // Offset in the record's image, so the defaults are checked independently of the field names.
    std::size_t at;
    char kind;  // 'b' byte, 'w' int16, 'l' int32, 'r' real, 's' text
    // A long double holds all the integer kinds and the listed reals exactly, so one column serves
    // them all. Text rows do not use it.
    long double value;
    // Set only for kind 's'; other rows leave it null and never read it.
    const char* text;
};

TEST_F(ProjektParamTest, NewProjectDefaults) {
    // Has to be set before the defaults are made, as the table describes a project created under
    // language 1. TearDown sets it back to 0.
    ProgramLanguage = 1;
    TProjektParamRec rec;
    // Fills the record with a non-zero pattern first, so that any byte InitProjektParam fails to
    // write stays visible instead of passing as a 0 default.
    std::memset(static_cast<void*>(&rec), 0xAB, sizeof rec);
    InitProjektParam(rec);
    // Rows with value 0 matter too, such as 830 and 831 between non-zero colour entries. The
    // display width at 1976 is 600 although the fixture's screen is 1600 wide: creating defaults
    // does not apply the screen scale, reading a file does.
    const Default table[] = {
        {0, 's', 0, "Projekt"},
        {41, 's', 0, ""},
        {292, 'b', 0, nullptr},
        {305, 'l', 100, nullptr},
        {309, 'w', 1, nullptr},
        {312, 'b', 1, nullptr},
        {313, 'b', 30, nullptr},
        {314, 'b', 1, nullptr},
        {315, 'b', 30, nullptr},
        {316, 'b', 1, nullptr},
        {441, 'w', 10, nullptr},
        {450, 'b', 1, nullptr},
        {451, 'l', 1000, nullptr},
        {605, 's', 0, "AW-Prog"},
        {626, 's', 0, ""},
        {667, 's', 0, "1.0"},
        {686, 's', 0, "Anwenderprogramm"},
        {775, 'l', 1000, nullptr},
        {783, 'b', 1, nullptr},
        {785, 'b', 1, nullptr},
        {829, 'b', 15, nullptr},
        {830, 'b', 0, nullptr},
        {831, 'b', 0, nullptr},
        {832, 'b', 1, nullptr},
        {833, 'b', 2, nullptr},
        {845, 'b', 14, nullptr},
        {846, 'b', 1, nullptr},
        {847, 'b', 1, nullptr},
        {848, 'r', 1.0L, nullptr},
        {1110, 'w', -6, nullptr},
        {1195, 'b', 60, nullptr},
        {1196, 'b', 9, nullptr},
        {1197, 'b', 10, nullptr},
        {1199, 'b', 10, nullptr},
        {1200, 'b', 5, nullptr},
        {1201, 'b', 5, nullptr},
        {1202, 'b', 13, nullptr},
        {1203, 'b', 12, nullptr},
        {1213, 'w', 3600, nullptr},
        {1274, 'b', 10, nullptr},
        {1275, 'b', 3, nullptr},
        {1358, 'b', 1, nullptr},
        {1360, 's', 0, ""},
        {1441, 'b', 1, nullptr},
        {1442, 'b', 1, nullptr},
        {1449, 'r', 100.0L, nullptr},
        {1889, 's', 0, ""},
        {1971, 'w', 1000, nullptr},
        {1974, 'w', 10, nullptr},
        {1976, 'w', 600, nullptr},
        {1978, 'w', 300, nullptr},
        {2008, 'b', 1, nullptr},
        {2009, 'b', 1, nullptr},
        {2010, 'b', 1, nullptr},
        {2011, 'b', 1, nullptr},
        {2015, 'l', 1, nullptr},
        {2019, 'l', 1, nullptr},
        {2023, 'l', 800, nullptr},
        {2027, 'l', 450, nullptr},
        {2031, 'l', 1, nullptr},
        {2035, 'l', 1, nullptr},
        {2039, 'l', 800, nullptr},
        {2043, 'l', 450, nullptr},
        {2048, 'r', 1.0L, nullptr},
        {2058, 'l', 0, nullptr},
        {2064, 'b', 1, nullptr},
        {2065, 'b', 0, nullptr},
        {2066, 'b', 1, nullptr},
        {2067, 'b', 0, nullptr},
        {2068, 'b', 1, nullptr},
        {2070, 'b', 40, nullptr},
        {2072, 'r', 1.0L, nullptr},
        {2078, 'b', 1, nullptr},
        {2274, 'b', 1, nullptr},
        {2452, 'b', 0, nullptr},
        {3435, 'w', 0, nullptr},
    };
    for (const Default& d : table) {
        // All rows share the same few checks, so the trace names the offset that failed.
        SCOPED_TRACE(d.at);
        switch (d.kind) {
            case 'b':
                EXPECT_EQ(U8At(&rec, d.at), d.value);
                break;
            case 'w':
                EXPECT_EQ(I16At(&rec, d.at), d.value);
                break;
            case 'l':
                EXPECT_EQ(I32At(&rec, d.at), d.value);
                break;
            case 'r':
                EXPECT_EQ(RealAt(&rec, d.at), d.value);
                break;
            case 's':
                EXPECT_EQ(StrAt(&rec, d.at), d.text);
                break;
        }
    }
    // 1443 is 0.3 rounded to the 6-byte real.
    EXPECT_NEAR(static_cast<double>(RealAt(&rec, 1443)), 0.3, 1e-11);
    // Everything without a default is 0: count the non-zero bytes outside
    // the fields above (1443's 6 bytes and the texts included).
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < sizeof rec; ++i) nonZero += U8At(&rec, i) != 0;
    // An upper bound rather than an exact count. It is far below the 3437 bytes of the record, so
    // a larger stretch left at 0xAB would exceed it.
    EXPECT_LT(nonZero, 160u);
}

// The record holds new-project defaults before the read, many of them beyond byte 2000, such as
// 800 at 2023. The read must replace these as well: past the end of the file the record becomes 0,
// apart from the few values the reader sets itself.
TEST_F(ProjektParamTest, ShortFileFillsTheStartAndLeavesTheRestAsSet) {
    Bytes b(2000, 0x00);
    // Byte 448 is set to 1 to show that the reader clears it even though the file has a value
    // there. Byte 1999 is the last one in the file and shows that the copy reaches the end.
    b.Str(0, "Alt").Real(1449, kReal100).U8(448, 1).U8(1999, 0x77);
    WriteBytes(File("alt.prj"), b.vec());
    TProjektParamRec rec;
    InitProjektParam(rec);
    ASSERT_EQ(ReadProjektParam(File("alt.prj"), rec), TProjektParamRead::Ok);
    EXPECT_EQ(rec.projektname.view(), "Alt");
    EXPECT_EQ(rec.basistaktMs.ToExtended(), 100.0L);
    EXPECT_EQ(U8At(&rec, 1999), 0x77);
    EXPECT_EQ(rec.volleGatterauswertung, 0);    // cleared on every read
    EXPECT_EQ(rec.pascalBezeichnerSprache, 1);  // beyond the file: as set before the copy
    EXPECT_EQ(rec.systemBezeichnerSprache, 0);
    EXPECT_EQ(rec.bildfaktor.ToExtended(), 1.0L);  // 0 reads as 1.0
    // The flag that enables the scale factor lies at 2071, beyond this file, so it is 0 and the
    // width is that of the plain screen.
    EXPECT_EQ(rec.anzeigeBreite, 1600);
    for (std::size_t i = 2000; i < sizeof rec; ++i) {
        // Skips the two places the reader fills itself: the identifier language at 2335, and the
        // six bytes of the scale factor, which turn from 0 into 1.0.
        if (i == 2335 || (i >= 2072 && i < 2078)) continue;
        ASSERT_EQ(U8At(&rec, i), 0) << i;
    }
}

TEST_F(ProjektParamTest, LongFileGivesOnlyTheRecordsBytes) {
    Bytes b(4000, 0x00);
    // Byte 3436 is the last one of the record and 3437 the first one past it. The surplus must
    // neither reach the record nor make the file count as damaged.
    b.Str(0, "Lang").U8(3436, 0x12).U8(3437, 0x99).U8(2335, 0);
    WriteBytes(File("lang.prj"), b.vec());
    TProjektParamRec rec;
    ASSERT_EQ(ReadProjektParam(File("lang.prj"), rec), TProjektParamRead::Ok);
    EXPECT_EQ(rec.projektname.view(), "Lang");
    EXPECT_EQ(U8At(&rec, 3436), 0x12);
    EXPECT_EQ(rec.pascalBezeichnerSprache, 0);  // the file's value wins where it has one
}

// The reader may not touch the record until it knows the file exists, so a caller keeps its
// current settings. An empty file behaves differently: it clears the name.
TEST_F(ProjektParamTest, MissingFileLeavesTheRecordUnchanged) {
    TProjektParamRec rec;
    InitProjektParam(rec);
    rec.projektname = "Bleibt";
    EXPECT_EQ(ReadProjektParam(File("fehlt.prj"), rec), TProjektParamRead::Missing);
    EXPECT_EQ(rec.projektname.view(), "Bleibt");
    EXPECT_EQ(rec.maxSchritte, 30);
}

TEST_F(ProjektParamTest, EmptyOrImplausibleFilesAreDamagedOlderShortOnesAreNot) {
    // A fixed seed gives the same noise on every run and platform, so the verdict on it cannot
    // vary.
    std::mt19937 rng(3437);
    std::vector<std::uint8_t> noise(sizeof(TProjektParamRec));
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(rng());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        TProjektParamRead read;
    };
    // A text whose length byte exceeds its capacity marks the file as damaged: 41 over 40 for the
    // name, 81 over 80 for the fifth add-in at 1808. A length equal to the capacity is accepted.
    // Shortness alone is no damage, even at one byte; only a file of no bytes is.
    const Case cases[] = {
        {"empty", {}, TProjektParamRead::Damaged},
        {"random bytes", noise, TProjektParamRead::Damaged},
        {"name longer than 40", Bytes(3437, 0).U8(0, 41).vec(), TProjektParamRead::Damaged},
        {"add-in name 5 longer than 80", Bytes(3437, 0).U8(1484 + 4 * 81, 81).vec(),
         TProjektParamRead::Damaged},
        {"wave file name cut by the end", Bytes(2372, 0).U8(2371, 200).vec(),
         TProjektParamRead::Damaged},
        {"one byte of an older version", Bytes(1, 0).vec(), TProjektParamRead::Ok},
        {"an older version ending before the add-ins", Bytes(1484, 0).Str(0, "Alt").vec(),
         TProjektParamRead::Ok},
        {"texts at their capacity", Bytes(3437, 0).U8(0, 40).U8(41, 250).U8(2084, 180).vec(),
         TProjektParamRead::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File("p.prj"), c.bytes);
        TProjektParamRec rec;
        // Starts from defaults with a 7-character name, so the empty file's expected length of 0
        // proves that the read replaced it.
        InitProjektParam(rec);
        EXPECT_EQ(ReadProjektParam(File("p.prj"), rec), c.read);
        // Damaged or not, the file is taken as far as it goes; the texts of
        // a damaged one are cut to their capacity.
        const std::uint8_t nameLength = c.bytes.empty() ? 0 : c.bytes[0];
        EXPECT_EQ(U8At(&rec, 0), std::min<std::uint8_t>(nameLength, 40));
        // Keeps the index inside the data for the files of zero and one byte.
        if (c.bytes.size() > 1) {
            EXPECT_EQ(U8At(&rec, 1), c.bytes[1]);
        }
        // In the add-in case the file has 81 here, which must come back as no more than 80, or
        // later use of the text would run into the next field.
        EXPECT_LE(U8At(&rec, 1484 + 4 * 81), 80);
    }
}

struct ScaleCase {
    // Raw bytes rather than a number, so a row fixes the exact stored form and does not depend on
    // the conversion into it.
    std::array<std::uint8_t, 6> factor;
    std::uint8_t inUse;
    int screenWidth;
    std::int16_t width;
    long double factorAfter;
};

TEST_F(ProjektParamTest, ScreenScale) {
    // With the factor in use the width is screen width times factor: 1001 * 0.5 = 500.5 becomes
    // 500, and 1000 * 100 = 100000 is held at 32767. Limiting the width leaves the factor itself
    // at 100.
    const ScaleCase cases[] = {
        {{0, 0, 0, 0, 0, 0}, 1, 1000, 1000, 1.0L},           // 0 reads as 1.0
        {{0x80, 0, 0, 0, 0, 0}, 1, 1001, 500, 0.5L},         // 500.5 rounds to even
        {{0x80, 0, 0, 0, 0, 0}, 0, 1000, 1000, 0.5L},        // factor not in use
        {{0x87, 0, 0, 0, 0, 0x48}, 1, 1000, 32767, 100.0L},  // kept within 16 bits
    };
    for (const ScaleCase& c : cases) {
        // The lambda refers to a local row, so it must not outlive the test. The next row replaces
        // it, and TearDown drops the last one.
        ScreenSizeHook = [&] { return ScreenSize{c.screenWidth, 100}; };
        TProjektParamRec rec{};
        std::memcpy(rec.bildfaktor.bytes, c.factor.data(), 6);
        rec.bildfaktorVerwenden = c.inUse;
        ApplyProjektScreenScale(rec);
        EXPECT_EQ(rec.anzeigeBreite, c.width);
        EXPECT_EQ(rec.bildfaktor.ToExtended(), c.factorAfter);
    }
}

TEST_F(ProjektParamTest, WriteThenReadGivesTheSameRecordAndLeavesNoTemporary) {
    TProjektParamRec rec;
    InitProjektParam(rec);
    rec.projektname = "Zyklus";
    rec.further2475[959] = 0x42;  // a further field travels unchanged
    rec.bildfaktorVerwenden = 0;
    ASSERT_TRUE(WriteProjektParam(File("p.prj"), rec));
    EXPECT_EQ(fs::file_size(File("p.prj")), 3437u);
    // Writing goes through a file of this name beside the target, which must be gone once the
    // write has succeeded.
    EXPECT_FALSE(fs::exists(File("p.prj.tmp")));
    TProjektParamRec back{};
    ASSERT_EQ(ReadProjektParam(File("p.prj"), back), TProjektParamRead::Ok);
    // The defaults carry a width of 600, which the reader overwrites with the 1600 of the
    // fixture's screen. Without this line the comparison of all bytes would fail on that field.
    rec.anzeigeBreite = 1600;  // the reader applies the screen scale
    EXPECT_EQ(std::memcmp(&rec, &back, sizeof rec), 0);
}

TEST_F(ProjektParamTest, FailedWriteKeepsTheOldFile) {
    TProjektParamRec rec;
    InitProjektParam(rec);
    ASSERT_TRUE(WriteProjektParam(File("p.prj"), rec));
    // A temporary that cannot be created: a folder in its place.
    fs::create_directory(File("p.prj.tmp"));
    rec.projektname = "Neu";
    // The write fails at the temporary, before the existing file is touched, so the next read
    // still finds the first project name.
    EXPECT_FALSE(WriteProjektParam(File("p.prj"), rec));
    TProjektParamRec back{};
    ASSERT_EQ(ReadProjektParam(File("p.prj"), back), TProjektParamRead::Ok);
    EXPECT_EQ(back.projektname.view(), "Projekt");
}

TEST_F(ProjektParamTest, LoadSteps) {
    // Built as a stored text: the length byte 5, then the characters without a terminating zero.
    std::array<std::uint8_t, kFontDescSize> programFont{};
    programFont[0] = 5;
    std::memcpy(&programFont[1], "Arial", 5);
    struct Case {
        long double base;
        std::int32_t oldMs;
        bool ownFont;
        long double baseAfter;
        std::int32_t us;
    } cases[] = {
        {0, 50, false, 50, 50000},        // base 0: the old whole-ms cycle time
        {12.5L, 50, true, 12.5L, 12500},  // the base wins; an own font stays
    };
    // The first row takes 50 ms from the old field and stores 50 * 1000 = 50000 us. In the second,
    // 12.5 ms is already set, so the old 50 is ignored and the result is 12500 us.
    for (const Case& c : cases) {
        TProjektParamRec rec{};
        rec.basistaktMs = TReal6::From(c.base);
        rec.alteTaktzeitMs = c.oldMs;
        // Set to 1 so the check below can tell that loading clears it.
        rec.menueVisualisierung = 1;
        // A non-zero length byte alone makes the record count as having its own font; the three
        // characters stay zero bytes.
        if (c.ownFont) rec.standardFont[0] = 3;
        PrepareLoadedProjektParam(rec, programFont, true);
        EXPECT_EQ(rec.basistaktMs.ToExtended(), c.baseAfter);
        EXPECT_EQ(rec.basistaktUs, c.us);
        EXPECT_EQ(rec.geladen, 1);
        EXPECT_EQ(rec.menueVisualisierung, 0);
        EXPECT_EQ(rec.hilfedateiVorhanden, 1);
        // The explicit length 3 is needed, because a view built from the bare literal would end at
        // its first zero byte and be empty.
        EXPECT_EQ(StrAt(rec.standardFont, 0), c.ownFont ? std::string_view("\0\0\0", 3) : "Arial");
    }
}

}  // namespace
}  // namespace valdoran
