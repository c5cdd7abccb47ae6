// The model object: its state after allocation, the IO card preparation
// and the card helpers.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "foundation/time/delay_loop.h"
#include "foundation/support/temp_folder.h"
#include "foundation/time/system_clock.h"
#include "project/model/model.h"
#include "project/model/project_hooks.h"

namespace valdoran {
namespace {

// Checks the project model as one large block of state: its defaults, the resets of single blocks,
// the preparation of IO cards and the saving of the project parameters. Much of the card data is
// reached by byte offset, so the tests pin offsets and the borders of cleared areas. Hooks, the
// delay loop rate and the clock are shared by the whole program, so the fixtures put them back
// after each test. Preparation and saving also work with state outside the model, namely the
// driver hook and the file on disk.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProjectHooks(); }
    void TearDown() override {
        ResetProjectHooks();
        DelayLoopRate = 0;
    }
};

TEST_F(ModelTest, StateAfterAllocation) {
    ProjectModel m;
    EXPECT_EQ(m.variablen.Count(), 0u);
    EXPECT_EQ(m.speicherprozesse[1].intervall.ToExtended(), 1000.0L);
    EXPECT_EQ(m.speicherprozesse[20].flushZahl, 100);
    EXPECT_EQ(m.flowChartColours[2], 12);
    EXPECT_EQ(m.flowChartColourGlobals.colour1, 12);
    EXPECT_EQ(m.flowChartColourGlobals.colour3, 15);
    EXPECT_EQ(m.currentRunState, 0u);
    EXPECT_EQ(m.prozesse.CurrentNr(), 1);
    EXPECT_EQ(m.anmerkungen->text[0], '\0');
    // At least the blocks of known size are counted in the memory report.
    const std::size_t known = 16 * 56067 + 118000 + 400 * 361 + 200 * 707 + 400 * 306 + 1680 + 8200 + 3000 +
                              38940 + 4540 + 2 * 5 * 63408 + 201 * 2270 + 100 * 1388 + 2 * 31 * 130720 + 7440 +
                              2 * 16 * 12000 + 65532;
    // The listed blocks add up to 11,270,394 bytes. The upper limit leaves 20,000 bytes for the
    // small blocks not listed, so a large block added to the model needs a term in this sum.
    EXPECT_GE(m.DataMemoryTotal(), known);
    EXPECT_LT(m.DataMemoryTotal(), known + 20000);
}

TEST_F(ModelTest, ResetsClearTheirBlocks) {
    ProjectModel m;
    m.variablen.Append(AVAR{});
    (*m.runStates)[3].dwellCounts[100] = 9;
    m.RunState(4).stopCode = 2;
    (*m.ioKartenRun)[9].ioFound = 1;
    (*m.visu.sets)[4][0] = 5;
    m.visu.counts[4] = 17;
    m.versionen.prozess[14] = 3;
    m.ClearVariablen();
    // This takes the array index, whereas RunState counts processes from 1. Index 3 is thus the
    // slot that RunState(4) returns, and its stop code is cleared too.
    m.ClearProzessRunState(3);
    m.ClearIOKartenRun();
    // Sets are numbered from 1 here, so 5 clears index 4. Numbers end at 31, and 32 throws.
    m.ClearVisuDatensatzAndCount(m.visu, 5);
    m.ClearVersionen();
    EXPECT_EQ(m.variablen.Count(), 0u);
    EXPECT_EQ((*m.runStates)[3].dwellCounts[100], 0);
    EXPECT_EQ(m.RunState(4).stopCode, 0);
    EXPECT_THROW(m.RunState(16), std::out_of_range);
    EXPECT_EQ((*m.ioKartenRun)[9].ioFound, 0);
    EXPECT_EQ((*m.visu.sets)[4][0], 0);
    EXPECT_EQ(m.visu.counts[4], 0);
    EXPECT_EQ(m.versionen.prozess[14], 0);
    EXPECT_THROW(m.ClearVisuDatensatzAndCount(m.visu, 32), std::out_of_range);
}

// Writes by byte offset without a range check; the caller must keep both bytes inside the card.
void SetWord(IOKarteRunSlot& card, std::size_t at, std::uint16_t v) {
    WriteU16(IOKarteBytes(card) + at, v);
}

TEST_F(ModelTest, ChannelCountsByKind) {
    IOKarteRunSlot card{};
    // kind -> offset of its channel count
    const std::pair<int, std::size_t> kinds[] = {{0, 172}, {1, 170}, {2, 176},  {3, 174},
                                                 {4, 180}, {5, 178}, {6, 196},  {7, 194},
                                                 {8, 184}, {9, 182}, {10, 200}, {11, 202}};
    for (auto [kind, at] : kinds) SetWord(card, at, static_cast<std::uint16_t>(kind + 1));
    // If this word were summed as well, the channel count would be 578 instead of 78.
    SetWord(card, 186, 500);  // reserved: no kind
    for (auto [kind, at] : kinds) EXPECT_EQ(GetIOKarteWord(card, kind), kind + 1) << kind;
    EXPECT_EQ(GetIOKarteWord(card, 12), 0);
    EXPECT_EQ(GetIOKarteWord(card, -1), 0);
    EXPECT_EQ(GetIOKarteChannelCount(card), 78);  // 1 + ... + 12
    // Inputs are kinds 0, 2, 4, 6 and 8, together 25. Kind 10 is even too but is not counted as an
    // input.
    EXPECT_EQ(GetIOKarteInputCount(card), 1 + 3 + 5 + 7 + 9);
}

TEST_F(ModelTest, TheIOEntryOfACardComesWithItsFoundFlag) {
    iokarte card{};
    // Starts as true so that the call has to clear it for a card without an entry.
    bool found = true;
    EXPECT_EQ(GetIOKarteIOProc(card, found), 0u);
    EXPECT_FALSE(found);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&card);
    const std::uint32_t entry = 0x01020304;
    // Offset 445 is not aligned for a 32-bit value, so it is copied bytewise instead of being
    // written through a pointer.
    std::memcpy(bytes + 445, &entry, sizeof entry);  // little-endian as stored
    bytes[453] = 1;
    EXPECT_EQ(GetIOKarteIOProc(card, found), entry);
    EXPECT_TRUE(found);
}

TEST_F(ModelTest, CountIOVarsIgnoresSimulated) {
    ProjectModel m;
    const struct {
        int card;
        std::uint8_t simulated;
    } vars[] = {{1, 0}, {2, 0}, {1, 1}, {1, 0}, {3, 0}};
    for (auto v : vars) {
        IOVAR r;
        r.karte = static_cast<std::int16_t>(v.card);
        r.simulieren = v.simulated;
        m.iovars.Append(r);
    }
    IOVAR beyondCount;
    beyondCount.karte = 1;
    // Storage above the count can hold leftovers. Counting must stop at Count(), here 5, or card 1
    // would give 3 instead of 2.
    m.iovars[10] = beyondCount;  // above the count: not a valid entry
    EXPECT_EQ(CountIOVarsOfKarte(m.iovars, 1), 2);
    EXPECT_EQ(CountIOVarsOfKarte(m.iovars, 2), 1);
    EXPECT_EQ(CountIOVarsOfKarte(m.iovars, 4), 0);
}

TEST_F(ModelTest, PrepareIOKarten) {
    std::vector<std::pair<int, std::string>> loaded;
    LoadTreiberHook = [&](int card, std::string_view path) {
        loaded.emplace_back(card, std::string(path));
        return true;
    };
    DelayLoopRate = 123456;
    ProjectModel m;
    // A tie goes to the even neighbour, so 12.5 becomes 12 and not 13.
    m.param.basistaktMs = TReal6::From(12.5L);  // rounds to 12 (half to even)
    m.treiber.SetCount(2);
    TIOKarteRec a;
    a.treiber = "ADIO.DLL";
    a.treiberNummer = 2;
    a.portAdresse = 0x300;
    TIOKarteRec b;
    b.treiber = "SER.DLL";
    b.treiberNummer = 77;  // outside the driver table: counts nothing
    m.ioKarten.Append(a);
    m.ioKarten.Append(b);
    // Filling with 0xFF tells bytes that were cleared from bytes that were left alone.
    std::memset(IOKarteBytes(m.IOKarteRun(1)), 0xFF, kIOKarteRunSize);
    IOKarteBytes(m.IOKarteRun(3))[0] = 0xAA;  // not a stored card: untouched

    m.PrepareIOKarten();

    const std::uint8_t* r = IOKarteBytes(m.IOKarteRun(1));
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[432], 0);     // end of the configuration area
    EXPECT_EQ(r[433], 0xFF);  // entry points stay for the driver loader
    EXPECT_EQ(ReadU16(&r[271]), 0x300);
    EXPECT_EQ(ReadU16(&r[198]), 12);
    const std::uint8_t rate[4] = {0x40, 0xE2, 0x01, 0x00};  // 123456
    EXPECT_EQ(std::memcmp(&r[190], rate, 4), 0);
    // The second copy of the rate fills bytes 429 to 432, the last four of the configuration area.
    // Byte 432 reads 0 above because 123456 fits in three bytes.
    EXPECT_EQ(std::memcmp(&r[271 + 158], rate, 4), 0);
    EXPECT_EQ(IOKarteBytes(m.IOKarteRun(3))[0], 0xAA);
    // The loader is called for both stored cards, even the one whose driver number lies outside
    // the table; only the use count is skipped for it.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], std::make_pair(1, std::string("ADIO.DLL")));
    EXPECT_EQ(loaded[1].first, 2);
    EXPECT_EQ(m.treiber[2].useCount, 1);
    EXPECT_EQ(m.treiber[1].useCount, 0);
}

TEST_F(ModelTest, FreshInstancesAreIndependent) {
    ProjectModel a;
    ProjectModel b;
    a.variablen.Append(AVAR{});
    a.param.prozessZahl = 9;
    EXPECT_EQ(b.variablen.Count(), 0u);
    EXPECT_EQ(b.param.prozessZahl, 0);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

class SaveProjektParamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProjectHooks();
        // A fixed clock makes the stored date predictable.
        SetNowHook([] { return TDateTimeValue{2024, 2, 10, 12, 0, 0, 0}; });
    }
    void TearDown() override {
        SetNowHook({});
        ResetProjectHooks();
    }
    testing_support::TempFolder dir;
};

TEST_F(SaveProjektParamTest, CountsOnlyWhatWasWritten) {
    struct Case {
        bool writable;
        std::uint16_t count;
        bool ok;
        bool changedAfter;
        std::int32_t counterAfter;
    } cases[] = {
        {true, 1, true, false, 6},
        {true, 0, true, false, 5},
        {false, 1, false, true, 5},  // a failed write stays marked as changed
    };
    for (const Case& c : cases) {
        ProjectModel m;
        m.param.projektVersion = 3;
        m.versionen.projekt = 5;
        m.projektParamChanged = true;
        // The folder "fehlt" is never created, so opening the file there fails.
        const std::string file =
            c.writable ? dir / "P.PRJ" : dir / "fehlt/P.PRJ";
        EXPECT_EQ(m.SaveProjektParam(file, c.count), c.ok);
        // The version goes from 3 to 4 in every case, even when the write fails or the count is 0.
        EXPECT_EQ(m.param.projektVersion, 4);
        // The date packs as (year - 1900) * 10000 + month * 100 + day: 1240000 + 200 + 10.
        EXPECT_EQ(m.param.speicherDatum, 1240210);  // 10.02.2024 packed
        EXPECT_EQ(m.projektParamChanged, c.changedAfter);
        // The count is added only after a successful write: 5 + 1 gives 6, while a failed write
        // leaves 5.
        EXPECT_EQ(m.versionen.projekt, c.counterAfter);
        if (c.ok) {
            EXPECT_EQ(std::filesystem::file_size(file), 3437u);
        }
    }
}

}  // namespace
}  // namespace valdoran
