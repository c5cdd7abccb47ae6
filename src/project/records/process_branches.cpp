/*
 * Answers branch questions by scanning the branch table from the last used entry downwards, so
 * where ranges or branching steps overlap the highest branch wins. UpdateParallelBranchJumps
 * derives the step conditions from that table, which must therefore be up to date first.
 */
#include "project/records/process_branches.h"

namespace valdoran {

std::uint8_t SearchZweigOfSchritt(std::uint8_t step, const Prozess& p) {
    for (int k = p.UsedLastBranch(); k >= 0; --k) {
        const TZweigRec& z = p.branches[k];
        if (z.firstStep <= step && step <= z.lastStep) return static_cast<std::uint8_t>(k);
    }
    return 0;
}

std::int16_t FindZweigByAbzweig(std::uint8_t step, const Prozess& p) {
    for (int k = p.UsedLastBranch(); k >= 1; --k) {
        if (p.branches[k].branchStep == step) return static_cast<std::int16_t>(k);
    }
    return 0;
}

void RenumberSchritte(Prozess& p) {
    for (int s = 1; s <= p.UsedSteps(); ++s) p.Schritt(s).stepNr = static_cast<std::uint8_t>(s);
    p.abortStepNr = static_cast<std::uint8_t>(p.abortStep & 0xFF);
    p.endStepNr = static_cast<std::uint8_t>(p.endStep & 0xFF);
}

void UpdateParallelBranchJumps(Prozess& p) {
    for (int s = 1; s <= p.UsedSteps(); ++s) {
        TLogikblockRec& block = p.Logikblock(s);
        const std::int16_t branch = FindZweigByAbzweig(static_cast<std::uint8_t>(s), p);
        block.parallelBranch = static_cast<std::uint8_t>(branch);
        // A step that no branch starts from keeps its condition kind and jump step; only its
        // branch number has become 0.
        if (branch != 0) {
            block.condKind = kCondParallelBranch;
            block.jumpStep = 0;
        }
    }
}

}  // namespace valdoran
