#pragma once
// The code buffer's services on finished token code: clearing, comparing
// and renumbering operands after an element was deleted. Appending tokens is
// TCompileContext::AppendToken: at most 350 tokens ("Codesegmentgrenze
// erreicht") and 30 numeric constants, each literal its own constant.

#include "project/code/code_record.h"

namespace valdoran {

// All 1234 bytes set to zero.
void ClearCode(TCodeRec& code);

// The same counts, the same tokens and operand words 1..n and equal
// constants 1..c (counts beyond the capacity are not trusted).
bool CodeRecEqual(const TCodeRec& a, const TCodeRec& b);

// Every token of the class whose operand word is above the deleted number
// gets its operand word lowered by one.
void RenumberOperandsAfterDelete(int deletedNumber, int operandClass, TCodeRec& code);

}  // namespace valdoran
