/*
 * Evaluates the statement language's built-in functions. A token is first matched to its
 * calculation, which reports either an unknown token or arguments outside the domain; the public
 * entry then turns that into success or failure, counting calculation errors and applying the
 * project's tolerance. Random numbers come from a replaceable source shared by the whole program.
 */
#include "engine/routines/builtin_functions.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/language/tokens.h"
#include "foundation/numbers/angles.h"
#include "foundation/numbers/number_helpers.h"

namespace valdoran {

namespace {

// The processor computes sine and cosine only below 2^63 in magnitude;
// beyond that the functions give 0.
constexpr Extended kTrigLimit = 9223372036854775808.0L;

Extended OwnRandom() {
    // Seeded once, at the first use, and then kept, so successive calls go on in one sequence.
    static std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_real_distribution<Extended>(0, 1)(generator);
}

Extended Random01() {
    // The hook is looked up at each call, so setting or clearing it takes effect at once.
    const auto& hook = BuiltinRandomSource();
    return hook ? hook() : OwnRandom();
}

// The low 16 bits of the rounded value, unsigned.
std::uint16_t Word16(Extended x) {
    // Values outside the range wrap: -1 becomes 65535 and 70000 becomes 4464.
    return static_cast<std::uint16_t>(RealToLong(x) & 0xFFFF);
}

// Pads with blanks on the left, so 5 at width 2 becomes " 5"; a longer number is not cut.
std::string RightAligned(int n, std::size_t width) {
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

// The value of built-in function t on x and y: false when t is no built-in
// function; calcError when the arguments are outside the function's domain
// (the value is then 0).
bool BuiltinFunctionValue(int t, Extended x, Extended y, Extended& value, bool& calcError) {
    calcError = false;
    value = 0;
    switch (t) {
        case tkAbs:
            value = std::fabs(x);
            break;
        case tkArcSin:
            if (x < -1 || x > 1) {
                calcError = true;
            } else {
                value = ArcSinLimited(x);
            }
            break;
        case tkCos:
            value = std::fabs(x) < kTrigLimit ? std::cos(x) : 0;
            break;
        case tkExp:
            value = std::exp(x);
            break;
        case tkFrac:
            // The fraction keeps the sign of x: -2.75 gives -0.75.
            value = x - std::trunc(x);
            break;
        case tkInt:
            value = std::trunc(x);
            break;
        case tkLn:
            if (x <= 0) {
                calcError = true;
            } else {
                value = std::log(x);
            }
            break;
        case tkTan:
            value = TanLimited(x);
            break;
        case tkRound:
            // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
            // gives 4. The result stays a floating-point number, so it is not bound to an integer
            // range.
            value = std::nearbyint(x);
            break;
        case tkSin:
            value = std::fabs(x) < kTrigLimit ? std::sin(x) : 0;
            break;
        case tkZufall:
            // x is the upper bound of the random number, so it must be above 0.
            if (x <= 0) {
                calcError = true;
            } else {
                value = Random01() * x;
            }
            break;
        case tkArcusTan:
            value = AngleOfVector(x, y);
            break;
        case tkSqr:
            value = x * x;
            break;
        case tkSqrt:
            if (x < 0) {
                calcError = true;
            } else {
                value = std::sqrt(x);
            }
            break;
        case tkGDiv:
        case tkModulo: {
            // Both operands are cut to 16 bits before the division: gdiv of 70000 and 2 works on
            // 4464 and gives 2232. A divisor of 65536 becomes 0 and is a calculation error.
            const std::uint16_t a = Word16(x);
            const std::uint16_t b = Word16(y);
            if (b == 0) {
                calcError = true;
            } else {
                // Both operands are integers, so the quotient drops its fraction before it is
                // stored.
                value = t == tkGDiv ? a / b : a % b;
            }
            break;
        }
        default:
            // Tells the caller that the token is unknown, which is kept apart from a calculation
            // error.
            return false;
    }
    if (calcError) value = 0;
    return true;
}

}  // namespace

// Returns the hook itself by reference, so callers install a source by assigning to the result. It
// is created empty at the first call.
std::function<Extended()>& BuiltinRandomSource() {
    static std::function<Extended()> hook;
    return hook;
}

TBuiltinResult EvalBuiltinFunction(int t, Extended x, Extended y, const TBuiltinEnv& env) {
    TBuiltinResult r;
    if (!BuiltinFunctionValue(t, x, y, r.value, r.calcError)) {
        // An unknown token fails whatever the tolerance setting and is not counted as a
        // calculation error.
        r.ok = false;
        r.errorText = "Funktionsaufruf fehlerhaft:" + RightAligned(t, 2);
        return r;
    }
    if (r.calcError) {
        // The error is counted even when it is tolerated; a null pointer means that this run keeps
        // no count.
        if (env.calcErrorCount) ++*env.calcErrorCount;
        // Tolerance decides only whether the call succeeds; calcError stays set and the value
        // stays 0 either way.
        r.ok = env.tolerateCalcErrors;
    }
    return r;
}

}  // namespace valdoran
