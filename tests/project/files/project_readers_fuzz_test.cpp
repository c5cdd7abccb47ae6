// Every project file reader fed with truncated and random files: nothing is
// copied past a table, counts stay within the capacities.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "project/link/exchange_files.h"
#include "project/support/file_set_support.h"
#include "project/files/legacy_formats.h"
#include "project/files/process_file.h"
#include "project/files/project_files.h"

namespace valdoran {
namespace {

using testing_support::ProjectFolderTest;

class ProjectReadersFuzzTest : public ProjectFolderTest {};

// Keeps the low eight bits of each draw, so every byte value can occur. The generator comes by
// reference and carries on from call to call, so two rounds of the same length still get different
// bytes.
std::string RandomBytes(std::mt19937& rng, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

TEST_F(ProjectReadersFuzzTest, TruncatedAndRandomFiles) {
    // The cut messages go to the status bar, for this test only.
    struct MessagesOff {
        // The old setting comes back in the destructor, so it is restored even when a failing
        // ASSERT leaves the test body early.
        decltype(MessagesOn) saved = MessagesOn;
        MessagesOff() { MessagesOn = 0; }
        ~MessagesOff() { MessagesOn = saved; }
    } messagesOff;
    // The fixed seed and the plain modulo below give the same files on every run. A standard
    // distribution could give other sizes with another library.
    std::mt19937 rng(20240611);
    // The model and the tables live through all 40 rounds. Each reader therefore also meets
    // whatever the round before left in its table.
    auto m = std::make_unique<ProjectModel>();
    auto anw = std::make_unique<TAnweisungTable>();
    auto bed = std::make_unique<TBedingungTable>();
    auto procs = std::make_unique<TProcFuncTable>();
    auto notes = std::make_unique<TProjektAnmerkungen>();
    auto sysobj = std::make_unique<VisuDatensatzSlot>();
    std::vector<PersonSlot> cast(kMaxPersonen);
    TProjektChangeFlags flags;

    // A valid process file to cut at every kind of place.
    ProcessTable procTable;
    procTable.InitForNewProjekt(1, TReal6::From(50.0L));
    ASSERT_TRUE(WriteProzesse(Name(".PRZ"), 15, procTable));
    const std::string prz = FileBytes(".PRZ");

    // One entry for each of the first 16 rounds. The list must keep at least 16 entries, because
    // the loop below indexes it with round < 16.
    const std::size_t sizes[] = {0, 1, 9, 10, 20, 104, 361, 760, 1130, 1147, 2642, 5000,
                                 70000, 130720 + 17, 361 * 401, 56067 * 3 + 5};
    for (int round = 0; round < 40; ++round) {
        // Rounds 16 to 39 draw a length from 0 to 199999.
        const std::size_t n = round < 16 ? sizes[round] : rng() % 200000;
        // Rounds 2, 5, 8 and so on use the start of the valid process file, the others pure noise.
        // The modulus is size + 1, so a cut can leave anything from nothing up to the whole file.
        const std::string bytes = round % 3 == 2 ? prz.substr(0, n % (prz.size() + 1))
                                                 : RandomBytes(rng, n);
        // The same bytes go under each of these extensions, so a reader mostly sees data that was
        // never in its own format.
        for (const char* ext : {".IO", ".RAV", ".IV2", ".MSG", ".FIL", ".AN2", ".BE2", ".PR2",
                                ".VSY", ".VER", ".ANM", ".VS1", ".mcf", ".MCM", ".VOC", ".PRZ",
                                ".ANW", ".BED", ".PRC", ".AVR", ".IVR", ".STA", ".VO1", ".V11",
                                ".V12", ".W1", ".SPR", ".VSS", ".VZS"}) {
            WriteFile(ext, bytes);
        }
        // Names the file length in the message of any check that fails below.
        SCOPED_TRACE(n);
        ReadTableFile(Name(".IO"), m->ioKarten);
        ReadTableFile(Name(".MSG"), m->textvars);
        ReadSpeicherprozFile(Name(".FIL"), m->speicherprozesse);
        EXPECT_LE(m->ioKarten.Count(), m->ioKarten.capacity);
        LoadVariablen(Base(), m->variablen);
        LoadIOVars(Base(), m->iovars, flags);
        EXPECT_LE(m->variablen.Count(), m->variablen.capacity);
        ReadAnweisungFile(Name(".AN2"), *anw);
        EXPECT_LE(anw->count, kMaxAnweisungIndex);
        ReadBedingungFile(Name(".BE2"), *bed);
        // This bound is strict, unlike the one for the instructions above: the count has to stay
        // below the number of slots.
        EXPECT_LT(bed->count, kBedingungSlots);
        ReadProcFuncFile(Name(".PR2"), *procs);
        EXPECT_LE(procs->count, kProcFuncCapacity);
        ReadOldAnweisungFile(Name(".ANW"), *anw);
        ReadOldBedingungFile(Name(".BED"), *bed);
        ReadOldProcFuncFile(Name(".PRC"), *procs);
        ReadSysVarFile(Name(".VSY"), m->sysvars);
        ReadProjektVersionFile(Name(".VER"), m->versionen);
        ReadAnmerkungenFile(Name(".ANM"), *notes);
        // Holds only if a terminating zero lies inside the buffer, whatever the file contained.
        EXPECT_LT(std::strlen(notes->text), kProjektAnmerkungenSize);
        std::size_t sets = 0;
        ReadVisuGroupFile(Name(".VS1"), m->visu, sets);
        EXPECT_LE(sets, kVisuDatensaetze);
        for (std::uint16_t c : m->visu.counts) EXPECT_LT(c, kVisuSetRecords);
        LoadVisuGroup(Base() + "x", 1, m->bedfeld, 3, sets, flags);
        ReadOldVisuSetFile(Name(".VO1"), m->visu, 2);
        ReadOldVisuSetPair(Name(".V11"), Name(".V12"), m->visu, 3);
        std::uint16_t count = 0;
        ReadSystemObjects(Name(".VST"), Name(".VSS"), Name(".VZS"), *sysobj, count);
        EXPECT_LT(count, kVisuSetRecords);
        TStatusRecBytes status{};
        ReadStatusFile(Name(".mcf"), status);
        std::array<std::uint8_t, kComParamRecSize> com{};
        ReadComParamFile(Name(".MCM"), com);
        std::uint8_t castCount = 0;
        ReadBesetzungFile(Name(".VOC"), cast, castCount);
        EXPECT_LE(castCount, kMaxPersonen);
        std::size_t profiles = 0;
        ReadProfilparamFile(Name(".SPR"), *m->profilparam, profiles);
        EXPECT_LE(profiles, kMaxProfile);

        // Asks for 15 processes, so at most 15 can fail. The step and branch bounds below are
        // checked for each of them, failed or not.
        const TProzesseRead r = ReadProzesse(Name(".PRZ"), 15, m->prozesse, TReal6::From(5.0L));
        EXPECT_LE(r.failed, 15);
        for (int k = 1; k <= 15; ++k) {
            EXPECT_LE(m->prozesse[k].stepCount, kMaxSchritte);
            EXPECT_LE(m->prozesse[k].lastBranch, kMaxZweigIndex);
        }
        std::array<TShortStr<80>, 16> names{};
        // The result may not exceed the 16 names the array can take, even if the file suggests
        // more processes.
        EXPECT_LE(ListProzessNames(Name(".PRZ"), names), names.size());
        ReadOldProzesse(Name(".STA"), m->prozesse, TReal6::From(5.0L), flags);
        std::string text;
        // The record range takes its length from counts[0], which the readers above have filled
        // from this round's files. The check on the counts therefore matters here too: a count
        // that is too large would let this call reach past the records.
        ReadExchangeFile(Name(".W1"), *m, {m->visu.sets->data(), m->visu.counts[0]}, {}, text);
        EXPECT_LE(text.size(), kExchangeStatusLimit + 8);
    }
}

}  // namespace
}  // namespace valdoran
