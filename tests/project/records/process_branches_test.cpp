/*
 * Checks how the branch table of a process record is searched and carried over into its steps and
 * logic blocks. Every test starts from the same twelve-step record with nested branches and then
 * changes single fields to reach a special or damaged case. The searches turn a step into a branch
 * index, where 0 stands both for the main branch and for no match. The two update functions must
 * touch the steps in use and leave the ones behind them as they were.
 */
#include "project/records/process_branches.h"

#include <gtest/gtest.h>

#include <memory>

#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

// Twelve steps: the main branch 1..6; branch 1 (steps 7..12) entered from
// step 3; branch 2 (10..12, inside branch 1's range) entered from step 8;
// entry 3 is filled but beyond the last branch index.
std::unique_ptr<Prozess> BranchedProzess() {
    auto p = std::make_unique<Prozess>();
    InitProzessRec(1, 1240101, *p, TReal6::From(100.0L));
    p->stepCount = 12;
    p->lastBranch = 2;
    p->branches[0] = {1, 6, 5, 0, 0, 0};  // the main branch's branching step is never looked at
    p->branches[1] = {7, 12, 3, 4, 0x12, 0};
    p->branches[2] = {10, 12, 8, 9, 0x34, 0};
    p->branches[3] = {13, 14, 11, 12, 0, 0};
    return p;
}

TEST(FindZweigOfSchritt, GivesTheHighestBranchHoldingTheStep) {
    const auto p = BranchedProzess();
    const struct {
        std::uint8_t step;
        std::uint8_t branch;
    } cases[] = {{1, 0}, {6, 0}, {7, 1}, {9, 1}, {10, 2}, {12, 2}, {13, 0}, {0, 0}, {255, 0}};
    // Steps 10 to 12 lie in branches 1 and 2 and give 2; step 13 lies only in entry 3, past
    // lastBranch = 2, and falls back to 0.
    for (const auto& c : cases) EXPECT_EQ(FindZweigOfSchritt(c.step, *p), c.branch) << int{c.step};
}

TEST(FindZweigByAbzweig, GivesTheHighestBranchEnteredFromTheStep) {
    auto p = BranchedProzess();
    const struct {
        std::uint8_t step;
        std::int16_t branch;
    } cases[] = {{3, 1}, {8, 2}, {5, 0}, {11, 0}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(FindZweigByAbzweig(c.step, *p), c.branch) << int{c.step};

    p->branches[2].branchStep = 3;  // two branches from one step: the higher one
    EXPECT_EQ(FindZweigByAbzweig(3, *p), 2);
}

TEST(Branches, ADamagedLastBranchIndexStaysInsideTheTable) {
    auto p = BranchedProzess();
    p->lastBranch = 200;
    p->branches[20] = {40, 41, 39, 0, 0, 0};
    EXPECT_EQ(FindZweigOfSchritt(40, *p), 20);
    EXPECT_EQ(FindZweigByAbzweig(39, *p), 20);
    // Step 11 gave 0 while lastBranch was 2; now the search runs over the table up to entry 20 and
    // so meets entry 3.
    EXPECT_EQ(FindZweigByAbzweig(11, *p), 3);
}

TEST(RenumberSchritte, GivesEveryStepItsIndex) {
    auto p = BranchedProzess();
    for (int s = 1; s <= 100; ++s) p->Schritt(s).stepNr = 77;
    p->abortStep = 0x0105;  // only the low byte is copied
    p->endStep = 12;
    RenumberSchritte(*p);
    for (int s = 1; s <= 100; ++s) EXPECT_EQ(p->Schritt(s).stepNr, s <= 12 ? s : 77) << s;
    EXPECT_EQ(p->abortStepNr, 5);
    EXPECT_EQ(p->endStepNr, 12);

    p->stepCount = 4000;  // damaged: never beyond the record's 100 steps
    p->abortStep = 0;
    RenumberSchritte(*p);
    EXPECT_EQ(p->Schritt(100).stepNr, 100);
    EXPECT_EQ(p->abortStepNr, 0);
}

TEST(UpdateParallelBranchJumps, PointsBranchingStepsAtTheirBranch) {
    auto p = BranchedProzess();
    for (int s = 1; s <= 100; ++s) {
        p->Logikblock(s).condKind = kCondWait;
        p->Logikblock(s).jumpStep = 6;
        p->Logikblock(s).parallelBranch = 9;
    }
    UpdateParallelBranchJumps(*p);
    for (int s = 1; s <= 100; ++s) {
        const TLogikblockRec& b = p->Logikblock(s);
        const int expectedBranch = s == 3 ? 1 : s == 8 ? 2 : s <= 12 ? 0 : 9;
        const bool branching = expectedBranch == 1 || expectedBranch == 2;
        EXPECT_EQ(b.parallelBranch, expectedBranch) << s;
        EXPECT_EQ(b.condKind, branching ? kCondParallelBranch : kCondWait) << s;
        // Only a branching step loses its jump target; the waiting condition and jump to step 6
        // survive in every other block, even where parallelBranch is set to 0.
        EXPECT_EQ(b.jumpStep, branching ? 0 : 6) << s;
    }
}

}  // namespace
}  // namespace valdoran
