/*
 * Pins down the bytes that the default functions write into a process record and its parts.
 * Records are first filled with a garbage pattern, so a byte that a function fails to set shows
 * up, and so does one it should have left alone. The expected images are built by hand from
 * offsets, without going through the record structs. That makes the tests sensitive both to a
 * changed default and to a shifted field.
 */
#include "project/records/process_defaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "project/records/process_image.h"
#include "project/support/process_offsets.h"

namespace valdoran {
namespace {

using testing_support::Step;
using testing_support::Block;
using testing_support::Gate;
using testing_support::Put;

template <typename Rec>
void FillGarbage(Rec& r) {
    std::memset(static_cast<void*>(&r), 0xA5, sizeof(Rec));
}

// Takes the object's full memory, so the comparisons below also check its size: a record that grew
// by padding gives a longer vector and is unequal.
template <typename Rec>
std::vector<std::uint8_t> BytesOf(const Rec& r) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&r);
    return std::vector<std::uint8_t>(first, first + sizeof(Rec));
}

// The whole record of a new process, byte by byte from the stored layout.
std::vector<std::uint8_t> ExpectedNewProzess(int n, std::int32_t date, std::int32_t cycleMs,
                                             const TReal6& cycle) {
    // Starting from zeros states the rule for all bytes not set below: a new process must hold 0
    // there.
    std::vector<std::uint8_t> b(56067, 0);
    const std::string name = "Prozess " + std::to_string(n);
    b[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(&b[1], name.data(), name.size());
    Put(b, 43, 2, n);
    Put(b, 45, 4, date);
    Put(b, 49, 4, date);
    Put(b, 53, 4, cycleMs);
    Put(b, 65, 2, 4);  // four steps
    b[79] = 10;        // layout byte
    b[55685] = 1;      // main branch: steps 1..4
    b[55686] = 4;
    // The defaults go into all 100 places, although only the first four steps are in use.
    for (int s = 1; s <= 100; ++s) {
        Put(b, Step(s), 2, 1);  // one action
        b[Step(s) + 183] = static_cast<std::uint8_t>(s);
        for (int g = 0; g < 6; ++g) {
            b[Gate(s, g)] = 1;      // OR
            b[Gate(s, g) + 1] = 1;  // one input
        }
        b[Block(s) + 328] = 3;  // condition ignored
    }
    // The exceptions for steps 3 and 2 must come after the loop, which has just given every block
    // condition kind 3. Offset 2 is the first input's source, behind the gate's kind and input
    // count.
    Put(b, Block(3) + 2, 2, 1);      // step 3: condition 1 ...
    b[Block(3) + 328] = 2;           // ... jumps ...
    b[Block(3) + 327] = 2;           // ... back to step 2
    Put(b, Block(2) + 348, 2, 400);  // step 2 waits 400 ms before it runs
    b[Block(2) + 350] = 1;
    // The cycle time is stored a second time, unrounded: a cycle of 2.5 keeps its fraction here
    // while the whole milliseconds at offset 53 say 2.
    std::memcpy(&b[55993], cycle.bytes, 6);
    return b;
}

struct NewProzessCase {
    int n;
    std::int32_t date;
    Extended cycle;
    std::int32_t cycleMs;  // whole ms, halves to even
};

class NewProzess : public testing::TestWithParam<NewProzessCase> {};

TEST_P(NewProzess, HasTheDefaultsAndNothingElse) {
    const NewProzessCase& c = GetParam();
    auto p = std::make_unique<Prozess>();
    FillGarbage(*p);  // every byte is set, whatever was there
    const TReal6 cycle = TReal6::From(c.cycle);
    InitProzessRec(static_cast<std::uint8_t>(c.n), c.date, *p, cycle);
    const std::vector<std::uint8_t> expected = ExpectedNewProzess(c.n, c.date, c.cycleMs, cycle);
    const std::vector<std::uint8_t> image = ProzessImage(*p);
    ASSERT_EQ(image.size(), expected.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Stops at the first wrong byte, whose index leads to the field; going on could print
        // thousands of failures for one shifted field.
        ASSERT_EQ(image[i], expected[i]) << "byte " << i;
    }
}

// 2.5 gives 2 and 3.5 gives 4, which rounding halves upwards would not do; 0 and 255 are the ends
// of the one-byte process number.
INSTANTIATE_TEST_SUITE_P(Table, NewProzess,
                         testing::Values(NewProzessCase{1, 1240315, 100.0L, 100},
                                         NewProzessCase{15, 1000101, 2.5L, 2},
                                         NewProzessCase{7, 0, 3.5L, 4},
                                         NewProzessCase{255, 991231, 100.4L, 100},
                                         NewProzessCase{0, 1240315, 0.0L, 0}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// The table tests are registered as Table/NewProzess, so this plain test can use the same suite
// name without their fixture.
TEST(NewProzess, ReadsAsTheDocumentedFlow) {
    auto p = std::make_unique<Prozess>();
    InitProzessRec(2, 1240315, *p, TReal6::From(100.0L));
    EXPECT_EQ(p->name.str(), "Prozess 2");
    EXPECT_EQ(p->stepCount, 4);
    EXPECT_EQ(p->lastBranch, 0);
    EXPECT_EQ(p->Logikblock(2).waitTime, 400);
    EXPECT_NE(p->Logikblock(2).waitBeforeStep, 0);
    EXPECT_EQ(p->Logikblock(3).condKind, kCondJumpToStep);
    EXPECT_EQ(p->Logikblock(3).jumpStep, 2);
    EXPECT_EQ(p->Logikblock(3).gates[0].inputs[0].source, 1);  // never true
    for (int s : {1, 2, 4, 100}) EXPECT_EQ(p->Logikblock(s).condKind, kCondIgnored) << s;
}

TEST(PartDefaults, ClearAndInitialiseTheirRecords) {
    TAktionRec action;
    FillGarbage(action);
    ClearAktionRec(action);
    EXPECT_EQ(BytesOf(action), std::vector<std::uint8_t>(18, 0));

    TLBEingangRec input;
    FillGarbage(input);
    ClearLBEingang(input);
    EXPECT_EQ(BytesOf(input), std::vector<std::uint8_t>(5, 0));

    TSchrittRec step;
    FillGarbage(step);
    InitSchrittRec(step);
    std::vector<std::uint8_t> expectedStep(205, 0);
    // Only the action count is set. The step number at byte 183 stays 0 here, and a new process
    // has to fill it in for each step.
    expectedStep[0] = 1;
    EXPECT_EQ(BytesOf(step), expectedStep);

    TLogikbausteinRec gate;
    FillGarbage(gate);
    InitLogikbausteinRec(gate);
    std::vector<std::uint8_t> expectedGate(54, 0);
    expectedGate[0] = 1;
    expectedGate[1] = 1;
    EXPECT_EQ(BytesOf(gate), expectedGate);
}

TEST(PartDefaults, ResetAndInitKeepWhatTheyDoNotSet) {
    TLogikbausteinRec gate;
    FillGarbage(gate);
    ResetLogikbaustein(gate);
    // Bytes outside the two that are set must still show the garbage pattern, so a reset keeps a
    // gate's inputs and marks.
    std::vector<std::uint8_t> expectedGate(54, 0xA5);
    expectedGate[0] = 1;
    expectedGate[1] = 1;
    EXPECT_EQ(BytesOf(gate), expectedGate);

    TLogikblockRec block;
    FillGarbage(block);
    InitLogikblock(block);
    std::vector<std::uint8_t> expectedBlock(351, 0xA5);
    // Six gates of 54 bytes take up the first 324 bytes of the block; kind and input count lead
    // each of them.
    for (int g = 0; g < 6; ++g) expectedBlock[54 * g] = expectedBlock[54 * g + 1] = 1;
    expectedBlock[328] = 3;
    EXPECT_EQ(BytesOf(block), expectedBlock);
}

TEST(PartDefaults, NewAndJumpBlocksStartCleared) {
    std::vector<std::uint8_t> expected(351, 0);
    for (int g = 0; g < 6; ++g) expected[54 * g] = expected[54 * g + 1] = 1;
    expected[328] = 3;

    TLogikblockRec block;
    FillGarbage(block);
    NewLogikblock(block);
    EXPECT_EQ(BytesOf(block), expected);

    FillGarbage(block);
    InitSprungLogikblock(17, block);
    // Builds on the expected new block from above: a jump block differs from it in just these
    // three bytes.
    expected[2] = 1;  // input 1 of gate 0: condition 1
    expected[327] = 17;
    expected[328] = 2;
    EXPECT_EQ(BytesOf(block), expected);
}

TEST(SavedProzess, GetsTheDateAndTheNextVersion) {
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(100.0L));
    p->version = 6;
    StampProzessSaved(*p, 1241224);
    EXPECT_EQ(p->changeDate, 1241224);
    EXPECT_EQ(p->creationDate, 1240101);
    EXPECT_EQ(p->version, 7);
}

}  // namespace
}  // namespace valdoran
