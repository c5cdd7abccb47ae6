#pragma once
// Branches and step numbers of a process.
//
// Entry 0 of the branch table is the main branch; entries 1..lastBranch are
// parallel branches, each entered from a branching step of its calling
// branch whose condition is of kind "jump into the parallel branch".

#include <cstdint>

#include "project/records/process.h"

namespace valdoran {

// The highest branch index 0..lastBranch whose first..last step range holds
// the step; 0 (the main branch) when none does. Inline: the run asks at
// every step, and a process without parallel branches needs no search.
std::uint8_t SearchZweigOfSchritt(std::uint8_t step, const Prozess& p);
inline std::uint8_t FindZweigOfSchritt(std::uint8_t step, const Prozess& p) {
    return p.UsedLastBranch() <= 0 ? 0 : SearchZweigOfSchritt(step, p);
}

// The highest branch 1..lastBranch whose branching step is the step; 0 when
// none is.
std::int16_t FindZweigByAbzweig(std::uint8_t step, const Prozess& p);

// Gives every step 1..stepCount its index as step number and copies the low
// bytes of the abort and end step indices into their step-number bytes. Run
// after every process is read.
void RenumberSchritte(Prozess& p);

// Points the condition of every branching step at the branch it enters:
// such a step's condition becomes "jump into the parallel branch" with no
// jump step; every other step's parallel branch becomes 0. Run before a
// flow chart is drawn.
void UpdateParallelBranchJumps(Prozess& p);

}  // namespace valdoran
