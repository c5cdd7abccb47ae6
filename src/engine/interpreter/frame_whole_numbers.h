#pragma once
// Whole numbers in a frame program: where both operands of a sum, a
// difference, a product, a negation, a modulo, a mod or a div are known to
// be whole numbers in a range that keeps the result whole and below 2^39
// (32-bit numbers for mod and div), the op takes its whole-number form,
// which computes the double exactly and has nothing to round (the 6-byte
// value holds every such number). A mod or a div by a divisor known to be
// one number takes that number's 32-bit number with it, whatever its
// dividend.
//
// What is known of a slot: constants are what they are; modulo, the
// comparisons and the joins give whole numbers of a known range, and so do
// mod and div by a divisor of a known range without 0; a variable as the
// run finds it is unknown, and so is every variable at the start of a
// loop's pass. Where ways meet, the ranges join.
//
// No slot ever holds a negative zero (loads, constants and rounding give
// +0), so a whole sum or difference is +0 where the rounding would make
// it so; products and negations add +0 themselves.

#include "engine/interpreter/frame_program.h"

namespace valdoran {

// The ops of the program from op `first` (its frame at `firstValue`: the
// variables in slots 0..varCount-1, the constants up to constEnd).
void MarkWholeNumberOps(TFramePrograms& f, int first, int firstValue, int varCount, int constEnd);

// A whole-number product, a sum of it and a modulo of the sum, one after
// the other (modulo(a * b + c, d)), become one op (foMulAddModuloWhole)
// where the product's and the sum's temporaries are read by nothing else:
// one op computes the chain in integers (foMulAddModuloSixteen where the
// sum is known to be a 16-bit number). Where the op before it is one of
// these, it takes that op's 16-bit number as it is, so that a chain of
// such lines runs without a conversion. `result` is the slot the program's
// end reads.
void FuseWholeModulo(TFramePrograms& f, int first, int result);

}  // namespace valdoran
