// Arithmetic, statistics, angle, bit and counter routines.

#include <cstdint>
#include <cstdlib>

#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "foundation/numbers/angles.h"
#include "foundation/numbers/bits.h"
#include "foundation/numbers/number_helpers.h"
#include "project/names/element_names.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum ArithFunction : int {
    fnMaximum = 3,
    fnMinimum = 4,
    fnBit = 5,
    fnMaxi = 6,
    fnMini = 7,
    fnMittelwert = 8,
    fnGradwinkel = 17,
    fnBogenwinkel = 18,
    fnBetrBerFehler = 19,
    fnRechenfehler = 20,
    fnGZDIV = 28,
    fnGZMOD = 29,
};

// Procedures are numbered apart from functions, so the same index may stand in both lists: 3 is
// fnMaximum there and prSetMax here.
enum ArithProcedure : int {
    prSetMax = 3,
    prSetMin = 4,
    prMakeZaehlwert = 27,
    prZaehler = 28,
    prAdaptWinkel = 34,
    prResetMinMax = 70,
    prAktuBit = 71,
    prAktuMinMax = 74,
    prAddTo = 96,
    prMulWith = 97,
};

// The recorded minimum and maximum and the current value of a user or IO
// variable.
struct MinMaxFields {
    // These point into the model's own variables, so writing through them changes the project's
    // data. They are null until FindMinMax succeeds and are looked up again at each call rather
    // than kept.
    TReal6* minimum = nullptr;
    TReal6* maximum = nullptr;
    const TReal6* value = nullptr;
};

// One template serves both variable types, which need only carry the same three member names.
template <class Var>
MinMaxFields FieldsOf(Var& var) {
    return {&var.runMinimum, &var.runMaximum, &var.wert};
}

// False for any argument that is not a user or IO variable with a valid
// number.
bool FindMinMax(ProjectModel& m, const TSysParamBlock& block, int k, MinMaxFields& fields) {
    // The number means nothing until the class is known; each case checks it against its own list
    // before using it as an index. On false, fields is left as it was.
    const int n = ArgNumber(block, k);
    switch (ArgClass(block, k)) {
        case kClassVar:
            if (!IsVarNrValid(m, n)) return false;
            fields = FieldsOf(m.variablen[static_cast<std::size_t>(n)]);
            return true;
        case kClassIOVar:
            if (!IsIOVarNrValid(m, n)) return false;
            fields = FieldsOf(m.iovars[static_cast<std::size_t>(n)]);
            return true;
        default:
            return false;
    }
}

// The count of values of Maxi, Mini and Mittelwert, when it lies in 2..7.
bool ValueCount(const TSysParamBlock& block, int& n) {
    // Argument 1 holds the count and the values follow from argument 2, so the largest count, 7,
    // reads up to argument 8.
    n = RealToWordLimited(ArgValue(block, 1));
    return n >= 2 && n <= 7;
}

// Maxi (greater true) and Mini: a later value replaces the result only when
// strictly greater or smaller.
Extended Extreme(const TSysParamBlock& block, bool greater) {
    int n = 0;
    // A bad count gives 0 here without failing the call, unlike Mittelwert, which fails it.
    if (!ValueCount(block, n)) return 0;
    Extended result = ArgValue(block, 2);
    // The values end at argument n + 1: with n = 3 the result starts as argument 2 and is compared
    // with arguments 3 and 4.
    for (int k = 3; k <= n + 1; ++k) {
        const Extended v = ArgValue(block, k);
        if (greater ? v > result : v < result) result = v;
    }
    return result;
}

void RegisterMinMax(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    // Makes the reader for either limit. The flag is copied into the routine, while the model is
    // held by reference and must outlive the dispatcher.
    const auto recorded = [&m](bool maximum) {
        return GuardedFunction([&m, maximum](TSysParamBlock& block, bool&) -> Extended {
            MinMaxFields f;
            // An argument that is no valid variable reads as 0 and the call still succeeds; the
            // setters below fail in the same case.
            if (!FindMinMax(m, block, 1, f)) return 0;
            return maximum ? f.maximum->ToExtended() : f.minimum->ToExtended();
        });
    };
    d.RegisterFunction(fnMaximum, recorded(true));
    d.RegisterFunction(fnMinimum, recorded(false));

    // The new limit is argument 2, found at values[1]: ArgValue counts arguments from 1, the
    // values array from 0. The limit is stored as given, without comparing it with the current
    // value or the other limit.
    const auto setRecorded = [&m](bool maximum) {
        return GuardedProcedure([&m, maximum](TSysParamBlock& block, bool& ok) {
            MinMaxFields f;
            if (!FindMinMax(m, block, 1, f)) {
                ok = false;
                return;
            }
            *(maximum ? f.maximum : f.minimum) = block.values[1];
        });
    };
    d.RegisterProcedure(prSetMax, setRecorded(true));
    d.RegisterProcedure(prSetMin, setRecorded(false));

    // Both limits take the current value, so recording starts afresh: with minimum 2, maximum 9
    // and value 5, both become 5.
    d.RegisterProcedure(prResetMinMax, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            MinMaxFields f;
                            if (!FindMinMax(m, block, 1, f)) {
                                ok = false;
                                return;
                            }
                            *f.minimum = *f.value;
                            *f.maximum = *f.value;
                        }));

    // The operating-range error flag, taken: it is cleared by the reading.
    d.RegisterFunction(
        fnBetrBerFehler, GuardedFunction([&m](TSysParamBlock& block, bool&) -> Extended {
            // A second call straight afterwards gives 0 unless the flag has been raised again in
            // between.
            return TakeRangeViolation(m, ArgClass(block, 1), ArgNumber(block, 1)) ? 1 : 0;
        }));

    // Widens a minimum (argument 2) and a maximum (argument 3) held by the caller to take in
    // argument 1. The value 5 turns a minimum of 7 into 5 and leaves a maximum of 9 alone.
    d.RegisterProcedure(prAktuMinMax, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            const Extended v = ArgValue(block, 1);
                            if (ArgValue(block, 2) > v) block.values[1] = block.values[0];
                            // Tested on its own, not as an else, because one value can replace
                            // both limits, as when the minimum starts high and the maximum low.
                            if (ArgValue(block, 3) < v) block.values[2] = block.values[0];
                        }));
}

void RegisterStatistics(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterFunction(
        fnMaxi, GuardedFunction([](TSysParamBlock& block, bool&) { return Extreme(block, true); }));
    d.RegisterFunction(fnMini, GuardedFunction([](TSysParamBlock& block, bool&) {
                           return Extreme(block, false);
                       }));
    d.RegisterFunction(fnMittelwert,
                       GuardedFunction([](TSysParamBlock& block, bool& ok) -> Extended {
                           int n = 0;
                           if (!ValueCount(block, n)) {
                               ok = false;
                               return 0;
                           }
                           Extended sum = 0;
                           // With n = 4 and the values 1, 2, 3 and 6, arguments 2 to 5 add up to
                           // 12 and the mean is 3. The count is at least 2 here, so the division
                           // is never by 0.
                           for (int k = 2; k <= n + 1; ++k) sum += ArgValue(block, k);
                           return sum / n;
                       }));

    // A reference to the run's live counter, so the routine sees errors counted after
    // registration.
    std::uint16_t& divByZero = c.divByZeroCount;
    d.RegisterFunction(fnRechenfehler, GuardedFunction([&divByZero](TSysParamBlock&, bool&) {
                           // Reading takes the count: it is copied first, then cleared, so each
                           // call reports the errors since the previous one.
                           const Extended count = divByZero;
                           divByZero = 0;
                           return count;
                       }));
}

// GZDIV and GZMOD: a divisor that rounds to 0 fails the call with the
// result 0; the program goes on.
void RegisterWholeNumbers(SysRoutineDispatcher& d) {
    // Both operands are rounded before dividing, so a divisor of 0.4 counts as 0. For -7 and 2 the
    // quotient is -3 and the remainder -1.
    const auto whole = [](bool remainder) {
        return GuardedFunction([remainder](TSysParamBlock& block, bool& ok) -> Extended {
            // Held in 64 bits because the lowest 32-bit number divided by -1 does not fit in 32
            // bits.
            const std::int64_t a = RealToLong(ArgValue(block, 1));
            const std::int64_t b = RealToLong(ArgValue(block, 2));
            if (b == 0) {
                ok = false;
                return 0;
            }
            // C++ division truncates toward zero; the remainder takes the
            // dividend's sign.
            return static_cast<Extended>(remainder ? a % b : a / b);
        });
    };
    d.RegisterFunction(fnGZDIV, whole(false));
    d.RegisterFunction(fnGZMOD, whole(true));
}

void RegisterAngles(SysRoutineDispatcher& d) {
    d.RegisterFunction(fnGradwinkel, GuardedFunction([](TSysParamBlock& block, bool&) {
                           return RadToDeg(ArgValue(block, 1)).ToExtended();
                       }));
    d.RegisterFunction(fnBogenwinkel, GuardedFunction([](TSysParamBlock& block, bool&) {
                           return DegToRad(ArgValue(block, 1)).ToExtended();
                       }));
    d.RegisterProcedure(prAdaptWinkel, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            // The argument is both input and result: the adapted angle overwrites
                            // it.
                            block.values[0] = AdaptAngle(ArgValue(block, 1));
                        }));
}

void RegisterBits(SysRoutineDispatcher& d) {
    // Bits 0..15 only.
    d.RegisterFunction(fnBit, GuardedFunction([](TSysParamBlock& block, bool& ok) -> Extended {
                           const int n = RealToWordLimited(ArgValue(block, 2));
                           // The limit is 15 although the value is converted as a 32-bit number;
                           // AktuBit below reaches bits 0 to 31. Bit 2 of 5 gives 1, bit 1 gives
                           // 0.
                           if (n > 15) {
                               ok = false;
                               return 0;
                           }
                           return LongBitSet(RealToLong(ArgValue(block, 1)), n) ? 1 : 0;
                       }));
    d.RegisterProcedure(prAktuBit, GuardedProcedure([](TSysParamBlock& block, bool& ok) {
                            const int n = RealToByte(ArgValue(block, 2));
                            // Checked before anything is written, so a failed call leaves argument
                            // 1 unchanged.
                            if (n >= 32) {
                                ok = false;
                                return;
                            }
                            std::int32_t x = RealToLong(ArgValue(block, 1));
                            // Any value of argument 3 that converts to nonzero sets the bit, and 0
                            // clears it: setting bit 3 of 1 gives 9. Setting bit 31 makes the
                            // stored number negative.
                            SetBitValue(x, n, RealToByte(ArgValue(block, 3)) != 0);
                            SetArgValue(block, 1, x);
                        }));
}

void RegisterCounters(SysRoutineDispatcher& d) {
    // Zaehler(Richtung, Signal_neu, Signal_alt var, Zaehlwert var): counts
    // a change of the rounded signal.
    d.RegisterProcedure(prZaehler, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            // Without a change nothing is written. Rising and falling signals both
                            // count, since only a difference is tested.
                            if (RealToLong(ArgValue(block, 2)) == RealToLong(ArgValue(block, 3)))
                                return;
                            // The direction is the step itself and may be negative: direction 1
                            // and count 5 give 6.
                            SetArgValue(block, 4, ArgValue(block, 4) + ArgValue(block, 1));
                            // The new signal becomes the old one, so the same change is not
                            // counted again at the next call.
                            block.values[2] = block.values[1];
                        }));

    // MakeZaehlwert(Zaehlwert var, ZN, ZA var, Zaehlberei): follows a
    // hardware counter of r states that wraps around. A step of half the
    // range or more is taken as a wrap the other way. Values outside 0..r-1
    // fail the call but are followed all the same. Worked in 64 bits, so
    // no difference of two saturated values overflows.
    d.RegisterProcedure(prMakeZaehlwert, GuardedProcedure([](TSysParamBlock& block, bool& ok) {
                            const std::int64_t zn = RealToLong(ArgValue(block, 2));
                            const std::int64_t za = RealToLong(ArgValue(block, 3));
                            const std::int64_t r = RealToLong(ArgValue(block, 4));
                            // Set before the early return below, so values out of range fail the
                            // call even when the counter has not moved.
                            ok = zn >= 0 && zn < r && za >= 0 && za < r;
                            std::int64_t diff = zn - za;
                            if (diff == 0) return;
                            const std::int64_t magnitude = std::llabs(diff);
                            // With r = 256, a move from 250 to 3 gives -247; 247 is at least 128,
                            // so the step becomes 256 - 247 = 9 forwards. From 3 to 250 it becomes
                            // -9. A step of exactly 128 is turned round too.
                            if (magnitude >= r / 2)
                                diff = diff > 0 ? -(r - magnitude) : r - magnitude;
                            const std::int64_t count = RealToLong(ArgValue(block, 1));
                            // The step is added to the running count, which is not limited to the
                            // range r and so goes on past each wrap.
                            SetArgValue(block, 1, static_cast<Extended>(count + diff));
                            // Remembers the reading for the next call; without this the same step
                            // would be added again.
                            SetArgValue(block, 3, static_cast<Extended>(zn));
                        }));
}

void RegisterInPlace(SysRoutineDispatcher& d) {
    // The sum is worked out completely before it replaces argument 1, so both operands are read
    // with their old values.
    d.RegisterProcedure(prAddTo, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            SetArgValue(block, 1, ArgValue(block, 1) + ArgValue(block, 2));
                        }));
    d.RegisterProcedure(prMulWith, GuardedProcedure([](TSysParamBlock& block, bool&) {
                            SetArgValue(block, 1, ArgValue(block, 1) * ArgValue(block, 2));
                        }));
}

}  // namespace

// The groups may be registered in any order, since no two use the same index of the same kind.
// Only the first two need the context; the others work on their argument block alone.
void RegisterArithRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterMinMax(dispatcher, context);
    RegisterStatistics(dispatcher, context);
    RegisterWholeNumbers(dispatcher);
    RegisterAngles(dispatcher);
    RegisterBits(dispatcher);
    RegisterCounters(dispatcher);
    RegisterInPlace(dispatcher);
}

}  // namespace valdoran
