// Older record formats: fixtures built byte by byte, converted on load.

#include "project/files/legacy_formats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/support/file_set_support.h"
#include "project/support/fixture_bytes.h"

namespace valdoran {
namespace {

using testing_fixture::Bytes;
using testing_fixture::kReal1;
using testing_support::ProjectFolderTest;

// Feeds records and files of older layouts to the converters and loaders and checks the current
// records that come out. The first tests convert single records from byte buffers. The later ones
// put old files into the fixture's project folder, call the loader for the current format and look
// for the fallback: converted data, the message shown, the change flag and, for some kinds, the
// new file written at once. The tests depend on which files lie in the folder, so several remove
// or add one between two loads.
class LegacyFormatsTest : public ProjectFolderTest {};

// An older code area at `at`: tokens with their operands, one constant.
Bytes& OldCode(Bytes& b, std::size_t at, std::initializer_list<std::pair<int, int>> tokens) {
    // Layout of the old code area: token count at 0, constant count at 2, tokens as words from 4,
    // operands as words from 184, constants from 364. The 180 bytes between tokens and operands
    // hold 90 words, so a longer token list would run into the operands.
    b.I16(at, static_cast<std::int16_t>(tokens.size())).I16(at + 2, 1);
    std::size_t i = 0;
    for (auto [tok, op] : tokens) {
        b.I16(at + 4 + 2 * i, static_cast<std::int16_t>(tok));
        b.I16(at + 184 + 2 * i, static_cast<std::int16_t>(op));
        ++i;
    }
    return b.Real(at + 364, kReal1);
}

TEST_F(LegacyFormatsTest, OldStatementIsConvertedWithItsCode) {
    Bytes old(763);
    old.Str(0, "Anw").I16(21, 4).I16(31, 2).Str(505, "x := 1").U8(761, 1).U8(762, 3);
    OldCode(old, 33, {{72, 5}, {300, 9}, {70, 1}});
    anweisung rec;
    // A span of fixed extent requires exactly that many elements, so the 763 here must agree with
    // the size the buffer was built with.
    ConvertAnweisungRec(std::span<const std::uint8_t, 763>(old.vec().data(), 763), rec);
    EXPECT_EQ(rec.name.str(), "Anw");
    EXPECT_EQ(rec.kind, 4);
    EXPECT_EQ(rec.usageCount, 2);
    EXPECT_EQ(rec.code.tokenCount, 3);
    EXPECT_EQ(rec.code.constantCount, 1);
    EXPECT_EQ(rec.code.Token(2), 44);  // low byte of 300
    EXPECT_EQ(rec.code.Operand(2), 9);
    EXPECT_EQ(rec.code.Constant(1).ToExtended(), 1.0L);
    EXPECT_EQ(RoutineText(rec.text), "x := 1");
    EXPECT_EQ(rec.nameFollowsText, 1);
    EXPECT_EQ(rec.edited, 3);
    // Token 300 does not fit the byte a current token has (300 - 256 = 44). The loss is reported
    // with the position, 2, and the full old value.
    EXPECT_TRUE(Shown("  2 part=   300"));
}

TEST_F(LegacyFormatsTest, OldConditionKinds) {
    struct Case {
        std::int16_t kind;
        std::string text;
    };
    // Kind 0 becomes the fixed always-true text and kind 7 keeps the text stored at 983. Kinds 3
    // and 1 give question marks although the record holds the same text. All four end as code
    // conditions with empty code.
    const Case cases[] = {{0, "immer erfüllt"_cp}, {7, "a > b"}, {3, "????"}, {1, "????"}};
    for (const Case& c : cases) {
        Bytes old(1147);
        old.Str(0, "B").I16(29, c.kind).Str(983, "a > b").U8(1145, 8).U8(1146, 9);
        bedingung rec;
        ConvertBedingungRec(std::span<const std::uint8_t, 1147>(old.vec().data(), 1147), rec);
        EXPECT_EQ(rec.kind, kBedingungCode) << c.kind;
        EXPECT_EQ(rec.name.str(), "B");
        EXPECT_EQ(rec.text.str(), c.text) << c.kind;
        EXPECT_EQ(rec.spare1386, 8);
        EXPECT_EQ(rec.edited, 9);
        EXPECT_TRUE(rec.code.Empty());
    }
}

TEST_F(LegacyFormatsTest, OldProcedureMovesItsParts) {
    Bytes old(1135);
    old.Str(0, "Proc").U8(23, 2).I32(147, 0x11223344).Str(151, "begin end");
    // The length byte at 879 and 255 characters end at 879 + 1 + 255 = 1135, the end of the
    // record, so this is the longest description the old layout can hold.
    old.Str(879, std::string(255, 'd'));
    OldCode(old, 407, {{10, 10}});
    procfunctyp rec;
    ConvertProcTypRec(std::span<const std::uint8_t, 1135>(old.vec().data(), 1135), rec);
    EXPECT_EQ(rec.head.name.str(), "Proc");
    EXPECT_EQ(rec.head.paramCount, 2);
    EXPECT_EQ(rec.head.entryAddress, 0x11223344u);
    EXPECT_EQ(RoutineText(rec.text), "begin end");
    EXPECT_EQ(rec.code.tokenCount, 1);
    EXPECT_EQ(rec.code.Token(1), 10);
    // The description fills the help text as far as its field reaches;
    // the call counter behind it stays 0.
    EXPECT_EQ(rec.head.helpText.str(), std::string(249, 'd'));
    EXPECT_EQ(rec.head.callCount, 0);
}

TEST_F(LegacyFormatsTest, OnlyOlderVariablesAreConvertedAndSavedAtOnce) {
    auto m = std::make_unique<ProjectModel>();
    std::string file;
    // An old variable takes 104 bytes, with the six-byte value as its tail: 98 + 6 = 104.
    for (const char* n : {"v1", "v2"}) file += Bytes(104).Str(0, n).Real(98, kReal1).str();
    WriteFile(".AVR", file);
    EXPECT_TRUE(LoadVariablen(Base(), m->variablen));
    EXPECT_EQ(m->variablen.Count(), 2u);
    EXPECT_EQ(m->variablen[2].name.str(), "v2");
    EXPECT_EQ(m->variablen[2].wert.ToExtended(), 1.0L);
    EXPECT_TRUE(Shown("Die Variablen werden konvertiert"));
    // The load itself has written the converted table in the current record size; no separate save
    // was called.
    EXPECT_EQ(FileBytes(".RAV").size(), 2 * sizeof(AVAR));

    // An empty .RAV is how a project without variables is saved: read
    // without a word.
    auto empty = std::make_unique<ProjectModel>();
    // demo.AVR is still in the folder here. An existing .RAV, even of zero length, must win over
    // it, or the old variables would come back into a project that has none.
    dir.Write("demo.RAV", "");
    HeadlessBoxes().Clear();
    EXPECT_TRUE(LoadVariablen(Base(), empty->variablen));
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

    // Neither file there: both messages, and the empty .RAV written at once.
    std::filesystem::remove(dir / "demo.RAV");
    std::filesystem::remove(dir / "demo.AVR");
    auto none = std::make_unique<ProjectModel>();
    HeadlessBoxes().Clear();
    // The result is false although a file gets written: it tells that nothing was loaded, not that
    // the write failed.
    EXPECT_FALSE(LoadVariablen(Base(), none->variablen));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Die Variablen konnten nicht geladen werden",
                                                    "Var-Zahl=0 " + Name(".RAV")}));
    EXPECT_TRUE(std::filesystem::exists(dir / "demo.RAV"));
}

TEST_F(LegacyFormatsTest, OlderStatementsConditionsAndIOVariables) {
    // Record 0 of the statement file is a placeholder. Two records therefore give a count of 1
    // with "eins" in slot 1, while the converted file again holds both records.
    WriteFile(".ANW", Bytes(763).Str(0, "null").str() + Bytes(763).Str(0, "eins").str());
    auto anw = std::make_unique<TAnweisungTable>();
    InitAnweisungTable(*anw);
    ASSERT_TRUE(LoadAnweisungen(Base(), *anw));
    EXPECT_EQ(anw->count, 1);
    EXPECT_EQ(anw->items[1].name.str(), "eins");
    EXPECT_TRUE(Shown(Name(".AN2") + ": Die Anweisungen konnten nicht geladen werden"));
    EXPECT_TRUE(Shown("Die Anweisungen werden konvertiert"));
    EXPECT_EQ(FileBytes(".AN2").size(), 2 * sizeof(anweisung));

    std::string bed;
    // The records are named c0, c1 and c2. Slot 1 belongs to the fixed never-true condition, so c1
    // is replaced and c2 is the one that keeps its name; the count is the highest index, 2.
    for (int k = 0; k < 3; ++k) bed += Bytes(1147).Str(0, "c" + std::to_string(k)).str();
    WriteFile(".BED", bed);
    auto cond = std::make_unique<TBedingungTable>();
    InitBedingungTable(*cond);
    ASSERT_TRUE(LoadBedingungen(Base(), *cond));
    EXPECT_EQ(cond->count, 2);
    EXPECT_EQ(cond->items[1].name.str(), "nie erfüllt"_cp);
    EXPECT_EQ(cond->items[2].name.str(), "c2");
    EXPECT_TRUE(Shown("Die Bedingungen werden konvertiert"));
    EXPECT_EQ(FileBytes(".BE2").size(), 3 * sizeof(bedingung));

    // The filler 0x55 shows where the old record ends in the new one: byte 357 is the last copied,
    // and from 358 on the initial contents must remain.
    WriteFile(".IVR", Bytes(358, 0x55).Str(0, "io").str());
    auto m = std::make_unique<ProjectModel>();
    TProjektChangeFlags flags;
    ASSERT_TRUE(LoadIOVars(Base(), m->iovars, flags));
    EXPECT_EQ(m->iovars.Count(), 1u);
    EXPECT_EQ(m->iovars[1].name.str(), "io");
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&m->iovars[1])[357], 0x55);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&m->iovars[1])[358], 0);  // a new variable's
    EXPECT_EQ(flags[cfIOVars], 2);
    EXPECT_TRUE(Shown("Die IO-Variablen werden konvertiert"));
}

TEST_F(LegacyFormatsTest, PvarFileStandsInForSystemVariables) {
    auto m = std::make_unique<ProjectModel>();
    // No .VSY exists in this folder, so the loader turns to the .PVR file. Its single record
    // carries 4 in byte 328, which arrives as anwenderzugaenglich of variable 1.
    WriteFile(".PVR", Bytes(361).U8(328, 4).str());
    TProjektChangeFlags flags;
    ASSERT_TRUE(LoadSysVars(Base(), m->sysvars, flags));
    EXPECT_EQ(m->sysvars[1].anwenderzugaenglich, 4);
    EXPECT_EQ(flags[cfSysVars], 1);
    EXPECT_TRUE(Shown("Die Pvardaten werden konvertiert"));
    // With another base neither file is found, and the load fails.
    EXPECT_FALSE(LoadSysVars(Base() + "x", m->sysvars, flags));
}

TEST_F(LegacyFormatsTest, OlderWholeRecordProcesses) {
    // Record 0 unused, process 1 of the oldest layout, process 2 current.
    Bytes p1(sizeof(Prozess));
    // Byte 79 stays 0 here, while process 2 has 10 there; after the conversion process 1 carries
    // 10 as well. The number 9 at 43 gives way to the slot number 1, and the 40 at 53 becomes the
    // cycle time.
    p1.Str(0, "Alt").I16(43, 9).I32(53, 40).I16(65, 2);
    // Steps start at 84 with 205 bytes each and have their name at 184. A hundred of them end at
    // 84 + 100 * 205 = 20584, where the logic blocks of 351 bytes begin, with the short text at
    // 330.
    p1.Str(84 + 205 * 2 + 184, "Name3");  // step 3 (beyond the count) named
    // In the oldest layout the step names come from these short texts: block 1 names step 1, block
    // 2 names step 2.
    p1.Str(20584 + 330, "Kurz1").Str(20584 + 351 + 330, "Kurz2");
    Bytes p2(sizeof(Prozess));
    // The current layout keeps its own step name and the cycle time at 55993, so neither may be
    // derived again.
    p2.Str(0, "Neu").U8(79, 10).I16(65, 1).Str(84 + 184, "Schritt").Real(55993, kReal1);
    WriteFile(".STA", Bytes(sizeof(Prozess)).str() + p1.str() + p2.str());
    ProcessTable t;
    TProjektChangeFlags flags;
    const TOldProzesseRead r =
        ReadOldProzesse(Name(".STA"), t, TReal6::From(50.0L), flags);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.count, 3);  // the process without a record counts
    EXPECT_EQ(t[1].nummer, 1);
    EXPECT_EQ(t[1].spareByte79, 10);
    EXPECT_EQ(t[1].Schritt(1).name.str(), "Kurz1");
    EXPECT_EQ(t[1].Schritt(2).name.str(), "Kurz2");
    EXPECT_EQ(t[1].Schritt(2).stepNr, 2);
    EXPECT_EQ(t[1].cycleTime.ToExtended(), 40.0L);
    EXPECT_EQ(t[2].Schritt(1).name.str(), "Schritt");
    EXPECT_EQ(t[2].cycleTime.ToExtended(), 1.0L);
    // No record exists for process 3, so it gets its default name.
    EXPECT_EQ(t[3].name.str(), "Prozess 3");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(flags.Prozess(n), 1) << n;
    EXPECT_EQ(flags.Prozess(4), 0);
    EXPECT_TRUE(Shown("alte Version:  Prozesse:3 Blockzahl: 2"));

    // The loader falls back to it when the process file is missing.
    ProcessTable t2;
    // The 5 passed in as the count does not hold against the old file, which yields 3.
    const TProzesseLoad load = LoadProzesse(Base(), 5, t2, TReal6::From(50.0L), flags);
    EXPECT_TRUE(load.ok);
    EXPECT_EQ(load.count, 3);
}

TEST_F(LegacyFormatsTest, OlderVisuSetsWholeAndInTwoParts) {
    // .VO1: records 0..2 of whole sets; set 1 has 2 elements.
    Bytes set(kVisuDatensatzSize, 0x33);
    set.I16(2, 2).U8(760, 5);
    // Record 0 is unused, so set 1 is read from record 1 and lands at index 0 of the table.
    WriteFile(".VO1", Bytes(kVisuDatensatzSize).str() + set.str());
    auto m = std::make_unique<ProjectModel>();
    ASSERT_TRUE(ReadOldVisuSetFile(Name(".VO1"), m->visu, 1));
    EXPECT_EQ(m->visu.counts[0], 2);
    EXPECT_EQ((*m->visu.sets)[0][760 + 282], 0);   // run fields cleared
    EXPECT_EQ((*m->visu.sets)[0][760 + 300], 0x33);
    ASSERT_TRUE(ReadOldVisuSetFile(Name(".VO1"), m->visu, 5));  // beyond: the last record
    EXPECT_EQ(m->visu.counts[4], 2);

    // Two parts: every object merged by the byte rules.
    std::string f1, f2;
    for (int rec = 0; rec < 2; ++rec) {
        for (std::size_t o = 0; o < kVisuSetRecords; ++o) {
            Bytes a(379), b(381);
            for (std::size_t i = 0; i < 379; ++i) a.U8(i, static_cast<std::uint8_t>(i & 0x7F));
            // Part 1 bytes have the top bit clear and part 2 bytes have it set, with the low seven
            // bits giving the offset modulo 128. A merged byte so tells its origin: part 2 byte
            // 377 reads 0x80 | 121 = 249.
            for (std::size_t i = 0; i < 381; ++i) b.U8(i, static_cast<std::uint8_t>(0x80 | (i & 0x7F)));
            if (o == 0) a.I16(2, 3);
            f1 += a.str();
            f2 += b.str();
        }
    }
    // With .VO1 gone, the two part files are what is left to load.
    std::filesystem::remove(Path(".VO1"));
    WriteFile(".V11", f1);
    WriteFile(".V12", f2);
    TProjektChangeFlags flags;
    std::size_t sets = 0;
    ASSERT_TRUE(LoadVisuGroup(Base(), 1, m->visu, 2, sets, flags));
    EXPECT_EQ(sets, 2u);
    EXPECT_EQ(m->visu.counts[0], 3);
    EXPECT_TRUE(Shown("Visualisierung wurde konvertiert"));
    EXPECT_EQ(flags[cfVisu], 2);
    EXPECT_EQ(flags[cfBedienfelder], 1);
    const auto& obj = (*m->visu.sets)[0];
    const std::size_t e = 760;  // object 1
    EXPECT_EQ(obj[e + 72], 72);
    // Part 2 byte i lands at 73 + i, from byte 0 here to byte 377 at 73 + 377 = 450.
    EXPECT_EQ(obj[e + 73], 0x80);                  // part 2 from 73
    EXPECT_EQ(obj[e + 450], 0x80 | (377 & 0x7F));  // part 2 byte 377
    EXPECT_EQ(obj[e + 451], 73);                   // part 1's 73.. from 451
    // This byte breaks the pattern. The rest of part 1 is moved by 378 (73 to 451, 376 to 754),
    // which would put byte 225, value 97, at 603; instead its last byte, value 121, is stored
    // there.
    EXPECT_EQ(obj[e + 603], 377 & 0x7F);           // part 1's 377
    EXPECT_EQ(obj[e + 754], 376 & 0x7F);
    EXPECT_EQ(obj[e + 755], 0);
}

TEST_F(LegacyFormatsTest, SystemObjectsFromTwoParts) {
    WriteFile(".VSS", Bytes(379).I16(2, 1).str() + Bytes(379, 1).str());
    WriteFile(".VZS", Bytes(381).str() + Bytes(381, 2).str());
    auto set = std::make_unique<VisuDatensatzSlot>();
    std::uint16_t count = 0;
    // No .VST exists yet, so the set is put together from the two parts. Record 0 gives the head
    // with the count, record 1 the object.
    ASSERT_TRUE(ReadSystemObjects(Name(".VST"), Name(".VSS"), Name(".VZS"), *set, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ((*set)[760 + 100], 2);
    EXPECT_TRUE(Shown("Die Systemobjekte wurden konvertiert"));
    ASSERT_TRUE(WriteSystemObjects(Name(".VST"), *set, count));
    // The head and one object, 760 bytes each.
    EXPECT_EQ(FileBytes(".VST").size(), 2 * 760u);
}

TEST_F(LegacyFormatsTest, RescueModeAndDataVersion) {
    TProjektChangeFlags flags;
    EXPECT_EQ(RescueCount(true, 5, "c", "p", flags, true), 5);  // headless: the stored number
    EXPECT_EQ(flags[cfProjekt], 0);
    // Stands in for the input dialog: it checks the offered range 1..5 and answers 2.
    AskByteValueHook = [](std::string_view, std::string_view, std::uint8_t& v, std::uint8_t lo,
                          std::uint8_t hi) {
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 5);
        v = 2;
        return true;
    };
    // With rescue mode off the question is not put. Otherwise the answer 2 would come back instead
    // of the stored 5.
    EXPECT_EQ(RescueCount(false, 5, "c", "p", flags, true), 5);
    EXPECT_EQ(RescueCount(true, 5, "c", "p", flags, true), 2);
    EXPECT_NE(flags[cfProjekt], 0);
    EXPECT_NE(flags.Prozess(1), 0);

    TProjektParamRec param{};
    param.datenVersion = 9;
    int reinit = 0;
    EXPECT_TRUE(CheckDatenVersion(param, flags, [&] { ++reinit; }));
    EXPECT_EQ(param.datenVersion, 10);
    EXPECT_EQ(reinit, 1);
    EXPECT_EQ(flags[cfProjekt], 2);
    EXPECT_TRUE(Shown("Die Visialisierung wird konvertiert"));
    // The first call raised the version to 10, so a second one finds nothing to convert.
    EXPECT_FALSE(CheckDatenVersion(param, flags, [&] { ++reinit; }));
}

}  // namespace
}  // namespace valdoran
