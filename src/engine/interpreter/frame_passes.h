#pragma once
// The passes over a frame program's ops once they are translated (its ops
// from `first` up to the end of the ops written).

#include "engine/interpreter/frame_program.h"

namespace valdoran {

// The accesses of the stretches that run once in every run (no jump passes
// over them, no loop runs them again) move into the variables' own counts;
// their ends count nothing.
void FoldOnceBlocks(TFramePrograms& f, int first, int firstBlock, TFrameVar* vars);

// The accesses of the stretches that run once in every pass of a loop (no
// jump inside the loop passes over them; in a while loop, after its
// condition) move to the stretch that ends with the loop's pass, which
// counts the passes; their ends count nothing.
void FoldLoopBlocks(TFramePrograms& f, int first, int firstBlock);

// Ops that do nothing (stretch ends that count nothing) go.
void DropIdleOps(TFramePrograms& f, int first);

// Stretches no op counts any longer go, the others move up (stretch 0,
// the one without reads or writes, stays): the run looks at each one left.
void DropIdleBlocks(TFramePrograms& f, int first, int firstBlock);

// Where an op reads the value the last value op computed, it takes it from
// where that op left it rather than from its slot (both hold the same), so
// it need not wait for the slot; a sum's or a product's operands swap for
// it. Jumps and counts leave that value as it is; where ways meet, it is
// known where each way left the same variable's or temporary's.
void MarkValuesFromLast(TFramePrograms& f, int first);

// The stretches that a jump and a count end and that run at most once in
// a run (no jump back passes over their end) are noted as they end rather
// than counted: their ends become foJumpOnce and foCountOnce, and they move
// after the stretches counted. Returns where those end (countedBlocks).
int NoteOnceBlocks(TFramePrograms& f, int first, int firstBlock);

}  // namespace valdoran
