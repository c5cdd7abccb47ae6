#include "engine/interpreter/frame_whole_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/interpreter/frame_passes.h"
#include "engine/language/tokens.h"
#include "foundation/numbers/real6_double.h"

namespace valdoran {

namespace {

constexpr int kMaxOps = static_cast<int>(TFramePrograms::kMaxOps);
constexpr int kMaxFrame = static_cast<int>(TFramePrograms::kMaxFrame);
// What the pass keeps of the ways that meet: beyond it the program keeps
// its ops as they are.
constexpr int kMaxTargets = 48;
constexpr int kMaxVars = 64;

// Results stay below this: the 6-byte value holds every whole number to
// 2^40, and a double sum or product of such numbers is exact.
constexpr double kWholeLimit = 549755813888.0;  // 2^39
constexpr double kLongLimit = 2147483647.0;     // a 32-bit number (modulo takes its low 16 bits)

// The whole numbers a slot may hold; unknown when lo > hi.
struct Whole {
    double lo = 1, hi = 0;

    bool Known() const { return lo <= hi; }
    static Whole Of(double lo, double hi) {
        return lo >= -kWholeLimit && hi <= kWholeLimit ? Whole{lo, hi} : Whole{};
    }
    static Whole Join(const Whole& x, const Whole& y) {
        return x.Known() && y.Known() ? Whole{std::min(x.lo, y.lo), std::max(x.hi, y.hi)} : Whole{};
    }
};

// What mod and div leave (IntegerDivided in the frame run): the operands'
// 32-bit numbers divided, or, for a zero divisor, the left operand. A
// remainder is smaller than its divisor and has the sign of its dividend;
// a quotient is no larger than its dividend. With a divisor known not to
// be 0 both are known, whatever the dividend.
Whole IntegerDivision(int token, const Whole& a, const Whole& b) {
    if (!b.Known()) return {};
    const bool zeroDivisor = b.lo <= 0 && b.hi >= 0;
    if (zeroDivisor && !a.Known()) return {};
    if (b.lo == 0 && b.hi == 0) return a;
    const auto clamped = [](double v) { return std::clamp(v, -kLongLimit, kLongLimit); };
    Whole r;
    if (token == tkMod) {
        const double bound = clamped(std::max(std::fabs(b.lo), std::fabs(b.hi))) - 1;
        r = Whole{-bound, bound};
        if (a.Known()) r = Whole{std::max(r.lo, std::min(0.0, clamped(a.lo))), std::min(r.hi, std::max(0.0, clamped(a.hi)))};
    } else {
        const double bound = a.Known() ? std::max(std::fabs(clamped(a.lo)), std::fabs(clamped(a.hi))) : kLongLimit;
        r = Whole{-bound, bound};
    }
    return zeroDivisor ? Whole::Join(r, a) : r;
}

bool IsLong(const Whole& w) {
    return w.Known() && w.lo >= -kLongLimit && w.hi <= kLongLimit;
}

bool IsWhole(double c) {
    return std::trunc(c) == c && std::fabs(c) <= kWholeLimit;
}

// What a value op leaves, and its whole-number form (-1: none).
struct Step {
    Whole result;
    int wholeKind = -1;
};

Step ValueStep(const TFrameOp& op, int base, const Whole& a, const Whole& b) {
    const bool both = a.Known() && b.Known();
    switch (base) {
        case foAdd:
            if (!both) return {};
            return {Whole::Of(a.lo + b.lo, a.hi + b.hi), foAddWhole};
        case foSub:
            if (!both) return {};
            return {Whole::Of(a.lo - b.hi, a.hi - b.lo), foSubWhole};
        case foMul:
        case foMulExact: {
            if (!both) return {};
            const double p[] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
            return {Whole::Of(*std::min_element(p, p + 4), *std::max_element(p, p + 4)), foMulWhole};
        }
        case foNeg:
            if (!a.Known()) return {};
            return {Whole{-a.hi, -a.lo}, foNegWhole};
        case foAbs:
            if (!a.Known()) return {};
            return {a.lo >= 0 ? a : a.hi <= 0 ? Whole{-a.hi, -a.lo} : Whole{0, std::max(-a.lo, a.hi)}};
        case foMove:
            return {a};
        case foModulo:
            return {Whole{0, 65534}};
        case foIntDiv:
            return {IntegerDivision(op.token, a, b), IsLong(a) && IsLong(b) ? foIntDivWhole
                                                     : b.Known() && b.lo == b.hi && b.lo != 0 ? foIntDivBy
                                                                                          : -1};
        case foModuloBy:
            return {Whole{0, static_cast<double>(op.target) - 1},
                    a.Known() && a.lo >= -kLongLimit && a.hi <= kLongLimit ? foModuloByWhole : -1};
        case foCompare:
        case foJoin:
            return {Whole{0, 1}};
        default:
            return {};
    }
}

// Whether an op reads slot s (b of every value op, whether its kind reads
// it or not: a read too many keeps a slot alive, never the reverse).
bool ReadsSlot(const TFrameOp& op, int s, int result) {
    if (IsFrameValueOp(op.kind))
        return op.a == s || op.b == s || (IsFrameMulAddModulo(op.kind) && op.token == s);
    if (IsFrameCompareJump(op.kind)) return op.a == s || op.b == s;
    switch (op.kind) {
        case foJumpFalse:
        case foJumpFalseFromLast:
            return op.a == s;
        case foForNext:
            return op.dst == s || op.b == s;
        case foEnd:
            return result == s;
        default:
            return false;
    }
}

// Whether the value slot s holds before op `from` may be read on a way
// from there, before an op writes the slot anew.
bool ReadLater(const TFramePrograms& f, int first, int from, int s, int result) {
    const int n = f.opsUsed - first;
    bool seen[kMaxOps] = {};
    int pending[kMaxOps];
    int count = 0;
    const auto reach = [&](int i) {
        if (i < n && !seen[i]) {
            seen[i] = true;
            pending[count++] = i;
        }
    };
    reach(from);
    while (count > 0) {
        const TFrameOp& op = f.ops[first + pending[--count]];
        if (ReadsSlot(op, s, result)) return true;
        if (IsFrameValueOp(op.kind) && op.dst == s) continue;  // written anew
        if (IsFrameJump(op.kind)) reach(op.target - first);
        if (FallsThrough(op.kind)) reach(static_cast<int>(&op - f.ops) - first + 1);
    }
    return false;
}

}  // namespace

void FuseWholeModulo(TFramePrograms& f, int first, int result) {
    const int n = f.opsUsed - first;
    bool target[kMaxOps + 1] = {};
    for (int i = 0; i < n; ++i)
        if (IsFrameJump(f.ops[first + i].kind)) target[f.ops[first + i].target - first] = true;
    bool fused = false;
    for (int i = 0; i + 2 < n; ++i) {
        TFrameOp& mul = f.ops[first + i];
        TFrameOp& add = f.ops[first + i + 1];
        TFrameOp& mod = f.ops[first + i + 2];
        // Both temporaries (not stored), counting nothing, and nothing
        // jumps to the sum or the modulo.
        if (mul.kind % foFromLast != foMulWhole || add.kind % foFromLast != foAddWhole ||
            mod.kind % foStored != foModuloByWhole || mul.block != 0 || add.block != 0 || target[i + 1] ||
            target[i + 2])
            continue;
        const int product = mul.dst, sum = add.dst;
        if (mod.a != sum || (add.a == product) == (add.b == product)) continue;
        const bool stored = IsFrameStoredOp(mod.kind);
        const auto dead = [&](int s) { return (!stored && mod.dst == s) || !ReadLater(f, first, i + 3, s, result); };
        if (!dead(product) || !dead(sum)) continue;
        const int addend = add.a == product ? add.b : add.a;
        // From the integer the op before left where it is one of these or a
        // modulo by a constant whose value the product takes, and the only
        // way in.
        const TFrameOp* const before = i > 0 ? &f.ops[first + i - 1] : nullptr;
        const bool fromLast = mul.kind >= foFromLast && before != nullptr && !target[i] &&
                              LeavesSixteenBitNumber(before->kind) &&
                              before->dst == mul.a;
        const int fusedKind = add.sixteenBits ? foMulAddModuloSixteen : foMulAddModuloWhole;
        mod.kind = static_cast<std::uint8_t>((fromLast ? foFromLast : 0) + (stored ? foStored : 0) + fusedKind);
        mod.a = mul.a;
        mod.b = mul.b;
        mod.token = static_cast<std::uint8_t>(addend);
        mul.kind = add.kind = foCount;  // idle: dropped below
        fused = true;
        i += 2;
    }
    if (fused) DropIdleOps(f, first);
}

void MarkWholeNumberOps(TFramePrograms& f, int first, int firstValue, int varCount, int constEnd) {
    const int n = f.opsUsed - first;
    if (varCount > kMaxVars || n > kMaxOps) return;
    // The ways into each op: a jump back starts a loop's pass there.
    int targetOf[kMaxOps + 1];
    std::fill(targetOf, targetOf + n + 1, -1);
    bool loopStart[kMaxOps + 1] = {};
    int targets = 0;
    for (int i = 0; i < n; ++i) {
        const TFrameOp& op = f.ops[first + i];
        if (!IsFrameJump(op.kind)) continue;
        const int t = op.target - first;
        if (t <= i) {
            loopStart[t] = true;
        } else if (targetOf[t] < 0) {
            if (targets == kMaxTargets) return;
            targetOf[t] = targets++;
        }
    }
    Whole met[kMaxTargets][kMaxVars];  // the join of the jumps to each target so far
    bool reached[kMaxTargets] = {};

    Whole slots[kMaxFrame];
    for (int s = varCount; s < constEnd; ++s) {
        const double c = f.values[firstValue + s];
        if (IsWhole(c)) slots[s] = Whole{c, c};
    }
    bool fallsIn = true;  // the op before goes on to this one
    for (int i = 0; i < n; ++i) {
        TFrameOp& op = f.ops[first + i];
        if (loopStart[i]) {
            for (int v = 0; v < varCount; ++v) slots[v] = Whole{};
        } else if (targetOf[i] >= 0) {
            const int t = targetOf[i];
            for (int v = 0; v < varCount; ++v) {
                const Whole in = fallsIn ? slots[v] : met[t][v];
                slots[v] = reached[t] ? Whole::Join(in, met[t][v]) : in;
            }
        }
        if (targetOf[i] >= 0 || loopStart[i])
            for (int s = constEnd; s < kMaxFrame; ++s) slots[s] = Whole{};
        if (IsFrameValueOp(op.kind)) {
            const int form = op.kind - op.kind % foStored;  // stored, from the last value
            const int base = op.kind % foStored;
            const Step step = ValueStep(op, base, slots[op.a], slots[op.b]);
            if (step.wholeKind >= 0 && step.result.Known()) {
                op.kind = static_cast<std::uint8_t>(form + step.wholeKind);
                // The divisor's 32-bit number, as the run would take it from its slot.
                if (step.wholeKind == foIntDivBy)
                    op.reciprocal = static_cast<std::uint32_t>(real6_double::ToLong(slots[op.b].lo));
            }
            slots[op.dst] = step.result;
            op.sixteenBits = step.wholeKind >= 0 && step.result.Known() && step.result.lo >= 0 &&
                             step.result.hi <= 65535;
        } else if (op.kind == foForNext) {
            slots[op.dst] = Whole{};
        }
        if (IsFrameJump(op.kind) && op.target - first > i) {
            const int t = targetOf[op.target - first];
            for (int v = 0; v < varCount; ++v)
                met[t][v] = reached[t] ? Whole::Join(met[t][v], slots[v]) : slots[v];
            reached[t] = true;
        }
        fallsIn = FallsThrough(op.kind);
    }
}

}  // namespace valdoran
