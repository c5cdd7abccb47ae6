#pragma once
// Run-time error numbers, trace kinds and the texts and filter of trace
// entries, and the hooks through which the interpreter writes the run
// protocol.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"

namespace valdoran {

// Run-time errors the interpreter records.
inline constexpr int kErrLineSeparator = 0;  // "Zeilentrenner in Codezeile"; stays open
inline constexpr int kErrStructure = 11;     // counting loop and case statement
inline constexpr int kErrSkip = 12;          // a line that cannot be skipped (and damaged code)
inline constexpr int kErrAddinEntry = 100;   // "procadresse=0"
inline constexpr int kErrStack = 103;
inline constexpr int kErrLoopLimit = 109;

// Trace kinds of protocol entries.
enum TTraceKind : int {
    trText = 0,
    trConstArg = 1,
    trValueArg = 2,
    trVarArg = 3,
    trSetPar = 4,
    trBuiltin = 5,
    trStatement = 6,
    trCompare = 7,
    trArith = 8,
    trStepPassed = 9,
    trWaitIgnored = 10,
    trBranchJump = 11,
    trStepJump = 12,
    trGate = 15,
    trProcessEnded = 16,
    trWaiting = 19,
    trSysProc = 20,
    trSysFunc = 21,
    trAddin = 22,
    trCodeLine = 23,
    trStepLimit = 30,
    trError = 33,
};

// Whether an entry of a kind passes the trace filter at a debug mode; kind
// 33 in debug mode 0 is written as a text line instead (see the caller).
bool TracePasses(int kind, bool ok, int debugMode);

// The text of an error number of kind-33 entries, at most 80 characters.
std::string RunErrorNumberText(int number, Extended v1, Extended v2);

}  // namespace valdoran
