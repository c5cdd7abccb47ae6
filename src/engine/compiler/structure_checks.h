#pragma once
// Checks over finished statement code: the list statements must fit the
// code behind them and hold no structure keywords in their lines, and begin,
// case and end, and if and else must balance. Each gives false and its
// message at the first fault.

#include <cstddef>
#include <string>

#include "project/code/code_record.h"

namespace valdoran {

// Every occurrence of list statement token t (40 select, 41 whiledo, 42
// ifelse): its length constants stand before its own ";" and must be
// integral, in range and not run beyond the code; its lines hold none of
// the tokens 40..45, 48, 55, 56.
bool CheckListStatements(const TCodeRec& code, int t, std::string& error);

// begin/case against end, if against else: "Begin .. End !!!" and
// "If .. Else !!!", each followed by what is wrong in the keywords of the
// current language. An else may not follow the ";" that ends a then part.
// `at` is the token the fault lies at (the else, the end, the begin or if
// left open); 0 when none is known.
bool CheckBalance(const TCodeRec& code, std::string& error, std::size_t& at);

// The checks in their order: ifelse, whiledo, select lists, then the balance.
bool RunStructureChecks(const TCodeRec& code, std::string& error, std::size_t& at);

}  // namespace valdoran
