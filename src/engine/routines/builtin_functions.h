#pragma once
// The 16 built-in functions of the statement language (tokens 18..33).
//
// A calculation error (ln of 0, a division by 0 in gdiv ...) gives the
// value 0, is counted in the run's per-cycle error count and fails the call
// unless the project tolerates calculation errors; then the expression goes
// on with 0. Calling a token that is no built-in function always fails, with
// the run-time error text "Funktionsaufruf fehlerhaft:" and the token number.
// A value beyond the 6-byte range (exp of a large x) is returned as it is:
// storing it raises Real6Overflow, which the interpreter turns into a
// run-time error.
//
// Hook declared here: BuiltinRandomSource (the random numbers of zufall).

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/numbers/real6.h"

namespace valdoran {

// What a call needs of the run.
struct TBuiltinEnv {
    bool tolerateCalcErrors = false;          // project setting "Rechenfehler ignorieren"
    std::uint16_t* calcErrorCount = nullptr;  // the run's per-cycle count, when counted
};

struct TBuiltinResult {
    Extended value = 0;
    bool ok = true;
    bool calcError = false;  // the arguments were outside the function's domain
    std::string errorText;   // the run-time error text of a failed call that is no built-in
};

// Evaluates built-in function t on x (and y, the second argument of
// arcustan, gdiv and modulo).
TBuiltinResult EvalBuiltinFunction(int t, Extended x, Extended y, const TBuiltinEnv& env);

// Uniform random numbers in [0, 1) for zufall; an empty hook uses the
// program's own generator.
std::function<Extended()>& BuiltinRandomSource();

}  // namespace valdoran
