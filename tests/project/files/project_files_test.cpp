// The record files of a project: framing, size checks, the per-kind rules.

#include "project/files/project_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/cp1252.h"
#include "project/support/file_set_support.h"
#include "project/support/fixture_bytes.h"

namespace valdoran {
namespace {

using testing_fixture::Bytes;
using testing_support::ProjectFolderTest;

// Exercises the readers and writers of a project's record files against files built in a temporary
// folder. A test typically writes raw bytes under a project suffix, reads them into a fresh model
// and checks the records, their count and the messages shown; many write the result again and
// compare the file's size or bytes. The rules differ by kind: some files reserve record 0, some
// take just part of a record, some clear fields after loading. Messages collect in a shared box,
// which loops over cases clear first.
std::string Records(std::size_t size, std::size_t count, char first = 'a') {
    std::string s;
    // Record i is filled with one letter, 'a' for the first, so a single byte tells which record
    // of the file it came from.
    for (std::size_t i = 0; i < count; ++i) s += std::string(size, static_cast<char>(first + i));
    return s;
}

class ProjectFilesTest : public ProjectFolderTest {};

TEST_F(ProjectFilesTest, TableFilesTakeWholeRecordsWithinTheCapacity) {
    struct Case {
        const char* what;
        std::string content;
        std::size_t count;  // records taken
        bool cutMessage;
    };
    const std::size_t rs = sizeof(TIOKarteRec);
    const Case cases[] = {
        {"empty", "", 0, false},
        {"three", Records(rs, 3), 3, false},
        {"partial record at the end", Records(rs, 2) + "xyz", 2, true},
        {"more records than the table", Records(rs, 12), 10, true},
        {"shorter than one record", "abc", 0, true},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier row would count for the next one.
        HeadlessBoxes().Clear();
        auto m = std::make_unique<ProjectModel>();
        WriteFile(".IO", c.content);
        // A file that had to be cut still counts as read; the message is what tells of the loss.
        ASSERT_TRUE(ReadTableFile(Name(".IO"), m->ioKarten)) << c.what;
        EXPECT_EQ(m->ioKarten.Count(), c.count) << c.what;
        if (c.count > 0) {
            // The first byte of a record is the length byte of treiber, so it holds the record's
            // letter as a number: for the tenth record 'a' + 9 = 'j'.
            EXPECT_EQ(m->ioKarten[c.count].treiber.len, 'a' + c.count - 1) << c.what;
        }
        EXPECT_EQ(!Messages().empty(), c.cutMessage) << c.what;
    }
}

TEST_F(ProjectFilesTest, MissingFileLeavesTheTableAndRoundTripIsExact) {
    auto m = std::make_unique<ProjectModel>();
    m->textvars.Append({});
    m->textvars[1].name = "T1";
    m->textvars.Append({});
    m->textvars[2].text = "zwei";
    EXPECT_FALSE(ReadTableFile(Name(".MSG"), m->textvars));
    // The failed read must not clear the two entries made above.
    EXPECT_EQ(m->textvars.Count(), 2u);

    ASSERT_TRUE(WriteTableFile(Name(".MSG"), m->textvars));
    EXPECT_EQ(FileBytes(".MSG").size(), 2 * sizeof(TTextVarRec));
    auto back = std::make_unique<ProjectModel>();
    ASSERT_TRUE(ReadTableFile(Name(".MSG"), back->textvars));
    ASSERT_EQ(back->textvars.Count(), 2u);
    // The records lie next to each other in memory, so one comparison starting at number 1 covers
    // both.
    EXPECT_EQ(std::memcmp(&back->textvars[1], &m->textvars[1], 2 * sizeof(TTextVarRec)), 0);
    EXPECT_TRUE(testing_support::FolderEntries(dir.path()) ==
                std::vector<std::string>{"demo.MSG"});  // no temporary left behind
}

TEST_F(ProjectFilesTest, StatementAndConditionFilesCountFromRecordZero) {
    struct Case {
        std::size_t records;
        std::uint16_t statements;
        std::uint16_t conditions;
    };
    // Record 0 is not counted, so five records give 4. Statements go down to 0, but conditions
    // stay at 1 or more because slots 0 and 1 always hold the two fixed conditions.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 1, 1}, {5, 4, 4}};
    for (const Case& c : cases) {
        auto anw = std::make_unique<TAnweisungTable>();
        InitAnweisungTable(*anw);
        WriteFile(".AN2", Records(sizeof(anweisung), c.records));
        ASSERT_TRUE(ReadAnweisungFile(Name(".AN2"), *anw));
        EXPECT_EQ(anw->count, c.statements) << c.records;

        auto bed = std::make_unique<TBedingungTable>();
        InitBedingungTable(*bed);
        WriteFile(".BE2", Records(sizeof(bedingung), c.records));
        ASSERT_TRUE(ReadBedingungFile(Name(".BE2"), *bed));
        EXPECT_EQ(bed->count, c.conditions) << c.records;
        // The file filled these slots with letters or not at all. Either way the fixed conditions
        // have to stand there after reading.
        EXPECT_EQ(bed->items[0].name.str(), "immer erfüllt"_cp);
        EXPECT_EQ(bed->items[0].kind, kBedingungAlwaysTrue);
        EXPECT_EQ(bed->items[1].name.str(), "nie erfüllt"_cp);
        EXPECT_EQ(bed->items[1].kind, kBedingungNeverTrue);
    }
    // A full statement table is written as records 0..200.
    auto anw = std::make_unique<TAnweisungTable>();
    InitAnweisungTable(*anw);
    anw->count = 200;
    ASSERT_TRUE(WriteAnweisungFile(Name(".AN2"), *anw));
    // A count of 200 makes 201 records, because record 0 is written too.
    EXPECT_EQ(FileBytes(".AN2").size(), 201 * sizeof(anweisung));
}

TEST_F(ProjectFilesTest, ProcedureRecordsLieInBlocksOf24) {
    auto t = std::make_unique<TProcFuncTable>();
    ClearProcFuncTable(*t);
    std::string file;
    // Thirty records go past the first block: 24 fill block 0 and the other 6 start block 1.
    // Record k lies at index (k - 1) / 24 and (k - 1) % 24, so P25 is blocks[1][0].
    for (int k = 1; k <= 30; ++k) {
        file += Bytes(sizeof(procfunctyp)).Str(0, "P" + std::to_string(k)).str();
    }
    WriteFile(".PR2", file);
    ASSERT_TRUE(ReadProcFuncFile(Name(".PR2"), *t));
    EXPECT_EQ(t->count, 30);
    EXPECT_EQ(t->blocks[0][23].head.name.str(), "P24");
    EXPECT_EQ(t->blocks[1][0].head.name.str(), "P25");
    ASSERT_TRUE(WriteProcFuncFile(Name(".FN2"), *t));
    // Writing has to cross the block border in the same order, without a gap between P24 and P25.
    EXPECT_EQ(FileBytes(".FN2"), file);
}

TEST_F(ProjectFilesTest, SystemVariablesTakeTheirFieldsByNumber) {
    auto m = std::make_unique<ProjectModel>();
    // Preset values stand for what the program defines, so that each field read later shows
    // whether it came from the file or stayed.
    for (std::size_t k = 1; k <= kMaxSysVars; ++k) {
        m->sysvars[k].name = "prog";
        m->sysvars[k].wert = TReal6::From(7.0L);
    }
    m->sysvars.SetCount(kMaxSysVars);
    // 200 records: each named "file", byte 328 = 5, value 9.
    std::string file;
    for (int k = 1; k <= 200; ++k) {
        file += Bytes(sizeof(SYSVAR))
                    .Str(0, "file")
                    .Str(287, "Label")
                    .U8(328, 5)
                    .U8(329, 6)
                    .Real(349, {0x84, 0, 0, 0, 0, 0x10})
                    .str();
    }
    WriteFile(".VSY", file);
    ASSERT_TRUE(ReadSysVarFile(Name(".VSY"), m->sysvars));
    struct Case {
        std::size_t k;
        const char* name;
        std::uint8_t b328;
        std::uint8_t b329;
    };
    // The numbers sit on both sides of each limit. Byte 328 is taken for all 200 records in the
    // file; the name, the label and byte 329 just for 43 to 192. Numbers above 200 have no record
    // and keep everything.
    const Case cases[] = {{1, "prog", 5, 0},   {42, "prog", 5, 0}, {43, "file", 5, 6},
                          {192, "file", 5, 6}, {193, "prog", 5, 0}, {200, "prog", 5, 0},
                          {201, "prog", 0, 0}, {400, "prog", 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(m->sysvars[c.k].name.str(), c.name) << c.k;
        EXPECT_EQ(m->sysvars[c.k].anwenderzugaenglich, c.b328) << c.k;
        EXPECT_EQ(m->sysvars[c.k].further329[0], c.b329) << c.k;
        EXPECT_EQ(m->sysvars[c.k].wert.ToExtended(), 7.0L) << c.k;  // the value is the program's
    }
    EXPECT_EQ(m->sysvars[50].label.str(), "Label");
    // The count stays at the size of the table, though the file held just 200 records.
    EXPECT_EQ(m->sysvars.Count(), kMaxSysVars);
}

TEST_F(ProjectFilesTest, SystemVariableFormatFollowsTheFileSize) {
    struct Case {
        std::int64_t size;
        TSysVarFormat format;
    };
    // The format is found from divisibility alone. 320 * 361 fits both record sizes and must count
    // as current, as does an empty file; 361 * 2 + 1 = 723 fits neither.
    const Case cases[] = {{0, TSysVarFormat::Current},          {361 * 3, TSysVarFormat::Current},
                          {320 * 361, TSysVarFormat::Current},  {320 * 2, TSysVarFormat::Old320},
                          {361 * 2 + 1, TSysVarFormat::Invalid}};
    for (const Case& c : cases) EXPECT_EQ(SysVarFormatOfSize(c.size), c.format) << c.size;

    auto m = std::make_unique<ProjectModel>();
    m->sysvars[43].name = "keep";
    // 700 is a multiple of neither 361 nor 320. The reader reports this and still returns true,
    // with the table unchanged.
    WriteFile(".VSY", std::string(700, 'x'));
    EXPECT_TRUE(ReadSysVarFile(Name(".VSY"), m->sysvars));
    EXPECT_TRUE(Shown("Sysvardaten ungültig"_cp));
    EXPECT_EQ(m->sysvars[43].name.str(), "keep");
}

TEST_F(ProjectFilesTest, OlderSystemVariableRecordsMoveTheirTail) {
    auto m = std::make_unique<ProjectModel>();
    // The older record has no label, so the one already in the table must survive the read.
    m->sysvars[43].label = "bleibt";
    std::string file;
    // 43 records are the fewest that reach the first variable whose other fields are taken from
    // the file.
    for (int k = 1; k <= 43; ++k) {
        // The older record lacks the 41 bytes of the label at 287, so what follows moves up by 41:
        // 287 to 328, 288 to 329, 301 to 342 and 302 to 343.
        file += Bytes(320)
                    .Str(0, "alt")
                    .Str(21, "mV")
                    .Str(32, "Beschreibung")
                    .U8(287, 11)
                    .U8(288, 12)
                    .U8(301, 13)
                    .Real(302, {0x81, 0, 0, 0, 0, 0})
                    .str();
    }
    WriteFile(".VSY", file);
    ASSERT_TRUE(ReadSysVarFile(Name(".VSY"), m->sysvars));
    const SYSVAR& v = m->sysvars[43];
    EXPECT_EQ(v.name.str(), "alt");
    EXPECT_EQ(v.einheit.str(), "mV");
    EXPECT_EQ(v.beschreibung.str(), "Beschreibung");
    EXPECT_EQ(v.label.str(), "bleibt");
    EXPECT_EQ(v.anwenderzugaenglich, 11);
    EXPECT_EQ(v.further329[0], 12);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&v)[342], 13);
    EXPECT_EQ(v.further343.ToExtended(), 1.0L);
    EXPECT_EQ(m->sysvars[1].name.str(), "");  // below 43 only byte 328
    EXPECT_EQ(m->sysvars[1].anwenderzugaenglich, 11);
}

// A data set as the file holds it: head (count at 2) and elements of a kind.
std::string VisuSet(std::uint16_t count, std::uint8_t kind, std::size_t elementsInFile) {
    // The head is as long as an element, 760 bytes, so a data set file can be counted in records
    // of one size.
    std::string s = Bytes(760).I16(2, static_cast<std::int16_t>(count)).str();
    for (std::size_t e = 0; e < elementsInFile; ++e) {
        // The filler 0xEE makes visible which bytes the reader clears.
        s += Bytes(760, 0xEE).U8(0, kind).U8(8, 1).str();
    }
    return s;
}

TEST_F(ProjectFilesTest, VisuSetsAreCutToTheRecordsLeft) {
    auto m = std::make_unique<ProjectModel>();
    // The third head announces 20 elements, but five records are left in the file, so its count is
    // cut to 5. The first two sets agree with their heads and must cause no message.
    WriteFile(".VS1", VisuSet(2, 5, 2) + VisuSet(3, 39, 3) + VisuSet(20, 7, 5));
    std::size_t sets = 0;
    ASSERT_TRUE(ReadVisuGroupFile(Name(".VS1"), m->visu, sets));
    EXPECT_EQ(sets, 3u);
    EXPECT_EQ(m->visu.counts[0], 2);
    EXPECT_EQ(m->visu.counts[1], 3);
    EXPECT_EQ(m->visu.counts[2], 5);
    EXPECT_TRUE(Shown("VisuDatensatz: 3 Elementzahl korrigiert 20->5"));
    EXPECT_EQ(Messages().size(), 1u);
    const auto& set1 = (*m->visu.sets)[0];
    const auto& set2 = (*m->visu.sets)[1];
    // Run fields cleared except for the kinds 39 and 40; others kept.
    EXPECT_EQ(set1[760 + 282], 0);
    EXPECT_EQ(set1[760 + 289], 0);
    EXPECT_EQ(set1[760 + 290], 0);
    // Bytes 281 and 291 lie just outside the cleared range 282 to 290, so a range one byte too
    // long on either side would be noticed here.
    EXPECT_EQ(set1[760 + 291], 0xEE);
    EXPECT_EQ(set1[760 + 281], 0xEE);
    EXPECT_EQ(set2[760 + 282], 0xEE);
    EXPECT_EQ((*m->visu.sets)[2][2], 5);  // the head holds the corrected count

    ASSERT_TRUE(WriteVisuGroupFile(Name(".VS2"), m->visu, sets));
    // One head is added to the elements of each set: 2 + 1, 3 + 1 and, with the corrected count, 5
    // + 1.
    EXPECT_EQ(FileBytes(".VS2").size(), (3 + 4 + 6) * 760u);
}

TEST_F(ProjectFilesTest, VisuHeadBeyondASetIsCut) {
    auto m = std::make_unique<ProjectModel>();
    // Enough records follow to pass the limit of a set: the count of 400 is cut to 171 by the
    // set's capacity, not by the end of the file.
    WriteFile(".VS1", VisuSet(400, 5, 200));
    std::size_t sets = 0;
    ASSERT_TRUE(ReadVisuGroupFile(Name(".VS1"), m->visu, sets));
    EXPECT_EQ(m->visu.counts[0], 171);
    EXPECT_TRUE(Shown("VisuDatensatz: 1 Elementzahl korrigiert 400->171"));
    // The records after the cut set are read as the next set.
    EXPECT_EQ(sets, 2u);
}

TEST_F(ProjectFilesTest, StatusRecordsCarryAChecksum) {
    TStatusRecBytes rec{};
    // The values 20 to 38 fill the 19 data bytes; the checksum follows as the twentieth byte of
    // the file.
    for (std::size_t i = 0; i < 19; ++i) rec[i] = static_cast<std::uint8_t>(20 + i);
    ASSERT_TRUE(WriteStatusFile(Name(".mcf"), rec));
    // 3 + (20 + ... + 38) = 3 + 551 = 554 -> 42
    EXPECT_EQ(static_cast<std::uint8_t>(FileBytes(".mcf")[19]), 42);

    struct Case {
        const char* what;
        std::string content;
        int result;
    };
    std::string good = FileBytes(".mcf");
    std::string bad = good;
    // One more than the right sum of 42, with the data untouched, so the checksum alone decides.
    bad[19] = static_cast<char>(43);
    const Case cases[] = {{"good", good, kStatusOk},
                          {"checksum", bad, kStatusBadChecksum},
                          {"short", good.substr(0, 19), kStatusBadSize},
                          {"long", good + "x", kStatusBadSize}};
    for (const Case& c : cases) {
        WriteFile(".scf", c.content);
        TStatusRecBytes got{};
        EXPECT_EQ(ReadStatusFile(Name(".scf"), got), c.result) << c.what;
        // A rejected file must not hand its data to the caller, even when just the checksum is
        // wrong.
        EXPECT_EQ(got == rec, c.result == kStatusOk) << c.what;
    }
    TStatusRecBytes got{};
    EXPECT_EQ(ReadStatusFile(Name(".none"), got), kStatusNoFile);
}

TEST_F(ProjectFilesTest, SingleRecordFiles) {
    // Counters: cleared before reading; an empty file is reported.
    TProjektVersionRec ver{};
    // A value that is not in the file shows that the counters are really cleared.
    ver.projekt = 99;
    WriteFile(".VER", "");
    // An empty file still gives true. The message names the expected size, 149, and the size
    // found, 0.
    ASSERT_TRUE(ReadProjektVersionFile(Name(".VER"), ver));
    EXPECT_EQ(ver.projekt, 0);
    EXPECT_TRUE(Shown(Name(".VER") + " 149 0"));
    WriteFile(".VER", Bytes(149).I32(0, 5).I32(12, 6).str());
    ASSERT_TRUE(ReadProjektVersionFile(Name(".VER"), ver));
    EXPECT_EQ(ver.projekt, 5);
    EXPECT_EQ(ver.avardaten, 6);

    // Connection records accept 101..1130 bytes.
    struct Case {
        std::size_t size;
        bool ok;
    };
    // The sizes lie on both sides of the two limits, 101 and 1130.
    for (const Case& c : {Case{100, false}, Case{101, true}, Case{1130, true}, Case{1131, false}}) {
        std::array<std::uint8_t, kComParamRecSize> com{};
        com.fill(7);
        WriteFile(".MCM", std::string(c.size, 'c'));
        EXPECT_EQ(ReadComParamFile(Name(".MCM"), com), c.ok) << c.size;
        EXPECT_EQ(com[0], c.ok ? 'c' : 7) << c.size;
        // Byte 1129 is the last of the record. A shorter file that is accepted replaces just the
        // front, so with 101 bytes this one keeps its 7.
        EXPECT_EQ(com[1129], c.size >= 1130 && c.ok ? 'c' : 7) << c.size;
    }

    // OpenGL parameters are written only when changed.
    std::array<std::uint8_t, kOglParamRecSize> ogl{};
    // Set to true beforehand so that the call has to reset it. Having nothing to write is a
    // success: the result is true while written becomes false.
    bool written = true;
    ASSERT_TRUE(WriteOglParamFile(Name(".OGL"), ogl, written));
    EXPECT_FALSE(written);
    ogl[kOglParamChangedAt] = 1;
    ASSERT_TRUE(WriteOglParamFile(Name(".OGL"), ogl, written));
    EXPECT_TRUE(written);
    EXPECT_EQ(FileBytes(".OGL").size(), kOglParamRecSize);

    // .asr: the 9 bytes at 2348 of the settings.
    TProjektParamRec param{};
    // The first and last of the nine bytes, 2348 + 8 = 2356, are marked so that a shifted or
    // shortened copy would show.
    reinterpret_cast<std::uint8_t*>(&param)[2348] = 1;
    reinterpret_cast<std::uint8_t*>(&param)[2356] = 9;
    ASSERT_TRUE(WriteAsrFile(Name(".asr"), param));
    // The length 9 is needed because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(FileBytes(".asr"), std::string("\x01\0\0\0\0\0\0\0\x09", 9));
    TProjektParamRec back{};
    ASSERT_TRUE(ReadAsrFile(Name(".asr"), back));
    // The other bytes are zero in both records, so this also shows that the read changes nothing
    // outside the nine.
    EXPECT_EQ(std::memcmp(&back, &param, sizeof param), 0);
}

TEST_F(ProjectFilesTest, SingleRecordFilesShortByOneByteGiveNoRecordAndSaySo) {
    // Differs from 0 and from the 0x05 in the files, so a byte left alone, a cleared one and one
    // read from the file can be told apart.
    static constexpr std::uint8_t kBefore = 0xA5;  // the record's bytes before the read
    // Each reader fills a record of kBefore from the file and gives its bytes.
    using Reader = std::function<std::vector<std::uint8_t>(const std::string& name)>;
    auto bytesOf = [](const auto& rec) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&rec);
        return std::vector<std::uint8_t>(b, b + sizeof rec);
    };
    // Builds a reader for the kinds that go through ReadSingleRecord without a rule of their own.
    auto plain = [](std::size_t size) -> Reader {
        return [size](const std::string& name) {
            std::vector<std::uint8_t> rec(size, kBefore);
            EXPECT_TRUE(ReadSingleRecord(name, rec));
            return rec;
        };
    };
    struct Case {
        const char* suffix;
        std::size_t size;    // the record (for .MCM the shortest version taken)
        std::size_t record;  // the record's full size, named in the message
        Reader read;
        // .VER and .MHG are cleared before reading and end as 0. The others must keep what they
        // held before the call.
        std::uint8_t after;  // every byte of the record after the read
    };
    const Case cases[] = {
        {".VER", sizeof(TProjektVersionRec), sizeof(TProjektVersionRec),
         [&](const std::string& name) {
             TProjektVersionRec rec;
             std::memset(static_cast<void*>(&rec), kBefore, sizeof rec);
             EXPECT_TRUE(ReadProjektVersionFile(name, rec));
             return bytesOf(rec);
         },
         0},
        {".MHG", kVisibobjektSize, kVisibobjektSize,
         [](const std::string& name) {
             VisibobjektBytes rec;
             rec.fill(kBefore);
             EXPECT_TRUE(ReadSonderobjektFile(name, rec));
             return std::vector<std::uint8_t>(rec.begin(), rec.end());
         },
         0},
        {".OGL", kOglParamRecSize, kOglParamRecSize, plain(kOglParamRecSize), kBefore},
        {".OGT", kOglParamRecSize, kOglParamRecSize, plain(kOglParamRecSize), kBefore},
        {".EXP", kExportParamRecSize, kExportParamRecSize, plain(kExportParamRecSize), kBefore},
        {".asr", kAsrSize, kAsrSize,
         [](const std::string& name) {
             // The nine bytes are part of the settings record, so a whole one is filled and just
             // the part at kAsrAt is handed back.
             auto param = std::make_unique<TProjektParamRec>();
             std::memset(static_cast<void*>(param.get()), kBefore, sizeof *param);
             EXPECT_TRUE(ReadAsrFile(name, *param));
             const auto* b = reinterpret_cast<const std::uint8_t*>(param.get()) + kAsrAt;
             return std::vector<std::uint8_t>(b, b + kAsrSize);
         },
         kBefore},
        {".MCM", kComParamMinSize, kComParamRecSize,
         [](const std::string& name) {
             std::array<std::uint8_t, kComParamRecSize> rec;
             rec.fill(kBefore);
             // Unlike the other readers here, this one returns false for a file that is too short.
             EXPECT_FALSE(ReadComParamFile(name, rec));
             return std::vector<std::uint8_t>(rec.begin(), rec.end());
         },
         kBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        HeadlessBoxes().Clear();
        // 0x05 in every byte: read as a number it would be 0x05050505.
        WriteFile(c.suffix, std::string(c.size - 1, '\x05'));
        const std::vector<std::uint8_t> rec = c.read(Name(c.suffix));
        // All bytes must have the one expected value. A partly read record would show a run of
        // 0x05 at its front.
        EXPECT_EQ(std::count(rec.begin(), rec.end(), c.after), static_cast<long>(rec.size()));
        // Comparing the whole list also rules out a second message. For .MCM the file is one byte
        // short of the shortest version, but the message names the full record size.
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  Name(c.suffix) + ": unvollständiger Datensatz ("_cp +
                                  std::to_string(c.size - 1) + " von " + std::to_string(c.record) +
                                  " Bytes) nicht übernommen"_cp});
    }
}

TEST_F(ProjectFilesTest, CastFileCountIsCheckedAgainstTheRecords) {
    std::vector<PersonSlot> cast(kMaxPersonen);
    std::uint8_t count = 0;
    // The file starts with a count byte and the records follow. It claims 5 where 3 are present,
    // and the records present decide.
    WriteFile(".VOC", std::string(1, '\x05') + Records(kPersonRecSize, 3));
    ASSERT_TRUE(ReadBesetzungFile(Name(".VOC"), cast, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(cast[2][0], 'c');
    EXPECT_TRUE(ShownContaining("5 Datensätze, nur 3"_cp));
    ASSERT_TRUE(WriteBesetzungFile(Name(".VOC"), cast, 3));
    // The count byte is written from the count passed in, so the saved file agrees with its
    // records again.
    EXPECT_EQ(FileBytes(".VOC"), std::string(1, '\x03') + Records(kPersonRecSize, 3));
}

TEST_F(ProjectFilesTest, NotesEndWithTheirZeroByte) {
    auto notes = std::make_unique<TProjektAnmerkungen>();
    // Six bytes: five letters and the zero that ends the text. The writer stops after that zero
    // and does not save the rest of the buffer.
    std::memcpy(notes->text, "Hallo", 6);
    ASSERT_TRUE(WriteAnmerkungenFile(Name(".ANM"), *notes));
    EXPECT_EQ(FileBytes(".ANM"), std::string("Hallo\0", 6));

    WriteFile(".ANM", std::string(70000, 'n'));
    ASSERT_TRUE(ReadAnmerkungenFile(Name(".ANM"), *notes));
    // One byte of the buffer is kept for the ending zero, so a text that is too long loses
    // everything from kProjektAnmerkungenSize - 1 on.
    EXPECT_EQ(std::strlen(notes->text), kProjektAnmerkungenSize - 1);
    EXPECT_FALSE(Messages().empty());
    ASSERT_TRUE(WriteAnmerkungenFile(Name(".ANM"), *notes));
    // A full text and its zero take up the whole buffer, which is the largest file the writer
    // makes here.
    EXPECT_EQ(FileBytes(".ANM").size(), kProjektAnmerkungenSize);
}

TEST_F(ProjectFilesTest, StorageProcessesLoseTheirRunFields) {
    auto m = std::make_unique<ProjectModel>();
    // Byte 222 is run222, a state from running. It is 1 in the file and must be 0 once loaded,
    // while the name is kept.
    WriteFile(".FIL", Bytes(sizeof(TSpeicherprozRec)).Str(0, "mess").U8(222, 1).str());
    ASSERT_TRUE(ReadSpeicherprozFile(Name(".FIL"), m->speicherprozesse));
    EXPECT_EQ(m->speicherprozesse.Count(), 1u);
    EXPECT_EQ(m->speicherprozesse[1].name.str(), "mess");
    EXPECT_EQ(m->speicherprozesse[1].run222, 0);
}

TEST_F(ProjectFilesTest, ProfileRecordsInPlaceByNumber) {
    ProfilparamSlot a{}, b{};
    a.fill('a');
    b.fill('b');
    // Record numbers start at 1. Writing number 1 creates the file, and number 2 is accepted
    // because it follows directly on the end.
    ASSERT_TRUE(WriteProfilparamRecord(Name(".SPR"), 1, a));
    ASSERT_TRUE(WriteProfilparamRecord(Name(".SPR"), 2, b));
    // With two records in the file, number 4 would leave a hole where number 3 belongs.
    EXPECT_FALSE(WriteProfilparamRecord(Name(".SPR"), 4, a));  // not past the end
    ASSERT_TRUE(WriteProfilparamRecord(Name(".SPR"), 1, b));
    ProfilparamSlot got{};
    ASSERT_TRUE(ReadProfilparamRecord(Name(".SPR"), 2, got));
    EXPECT_EQ(got, b);
    EXPECT_FALSE(ReadProfilparamRecord(Name(".SPR"), 3, got));
    // Record 1 was overwritten in place: the file still has two records, and the refused write of
    // number 4 added nothing.
    EXPECT_EQ(FileBytes(".SPR"), std::string(2 * kProfilparamRecSize, 'b'));
}

}  // namespace
}  // namespace valdoran
