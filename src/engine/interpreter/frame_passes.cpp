#include "engine/interpreter/frame_passes.h"

#include <utility>

namespace valdoran {

namespace {

constexpr int kMaxOps = static_cast<int>(TFramePrograms::kMaxOps);

}  // namespace

void FoldOnceBlocks(TFramePrograms& f, int first, int firstBlock, TFrameVar* vars) {
    const int n = f.opsUsed - first;
    bool again[kMaxOps] = {};  // a jump passes over it, or a loop runs it again
    for (int i = 0; i < n; ++i) {
        const TFrameOp& op = f.ops[first + i];
        if (!IsFrameJump(op.kind)) continue;
        const int t = op.target - first;
        for (int k = t > i ? i + 1 : t; k < (t > i ? t : i + 1); ++k) again[k] = true;
    }
    for (int i = 0; i < n; ++i) {
        TFrameOp& op = f.ops[first + i];
        if (op.block == 0 || again[i]) continue;
        const TFrameBlock& block = f.blocks[firstBlock + op.block];
        for (int k = 0; k < block.accessCount; ++k) {
            const TFrameAccess& a = f.accesses[block.firstAccess + k];
            vars[a.slot].reads = static_cast<std::uint16_t>(vars[a.slot].reads + a.reads);
            vars[a.slot].writes = static_cast<std::uint16_t>(vars[a.slot].writes + a.writes);
        }
        op.block = 0;
    }
}

void FoldLoopBlocks(TFramePrograms& f, int first, int firstBlock) {
    const int n = f.opsUsed - first;
    for (int i = 0; i < n; ++i) {
        TFrameOp& end = f.ops[first + i];
        if (end.block == 0 || EndsLoopPass(end.kind)) continue;
        // The innermost loop around the stretch.
        int next = -1, start = 0;
        for (int j = i; j < n; ++j) {
            const TFrameOp& op = f.ops[first + j];
            const int t = op.target - first;
            if (EndsLoopPass(op.kind) && t <= i && (next < 0 || j - t < next - start)) {
                next = j;
                start = t;
            }
        }
        if (next < 0) continue;
        // A jump over the stretch inside the loop: it may not run in a pass.
        // A while loop's condition leaves the loop behind its pass: a pass
        // that leaves before the stretch runs neither the stretch nor the
        // pass's end, but a stretch that ends where the loop is left, or
        // before, runs once more than the passes (the condition's own).
        const bool whileLoop = f.ops[first + next].kind == foWhileNext;
        bool skipped = false;
        for (int k = 0; k < n && !skipped; ++k) {
            const TFrameOp& op = f.ops[first + k];
            const int t = op.target - first;
            if (!IsFrameJump(op.kind) || EndsLoopPass(op.kind)) continue;
            const bool leaves = whileLoop && k >= start && k < next && t > next;
            skipped = leaves ? k >= i : k < i && i < t && !(k < start && t > next);
        }
        if (skipped) continue;
        TFrameOp& pass = f.ops[first + next];
        if (pass.block == 0) {  // the pass's end counted nothing yet: it counts the stretch
            pass.block = end.block;
            end.block = 0;
            continue;
        }
        TFrameBlock& into = f.blocks[firstBlock + pass.block];
        const TFrameBlock& from = f.blocks[firstBlock + end.block];
        const int count = into.accessCount + from.accessCount;
        if (f.accessesUsed + count > static_cast<int>(TFramePrograms::kMaxAccesses)) continue;
        const int at = f.accessesUsed;
        for (int k = 0; k < into.accessCount; ++k) f.accesses[at + k] = f.accesses[into.firstAccess + k];
        for (int k = 0; k < from.accessCount; ++k)
            f.accesses[at + into.accessCount + k] = f.accesses[from.firstAccess + k];
        into.firstAccess = static_cast<std::uint16_t>(at);
        into.accessCount = static_cast<std::uint16_t>(count);
        f.accessesUsed = static_cast<std::uint16_t>(at + count);
        end.block = 0;
    }
}

void DropIdleOps(TFramePrograms& f, int first) {
    const int n = f.opsUsed - first;
    int moved[kMaxOps + 1];  // each op's place after, or the next kept op's
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const TFrameOp& op = f.ops[first + i];
        moved[i] = first + kept;
        if (op.kind == foCount && op.block == 0) continue;
        f.ops[first + kept++] = op;
    }
    moved[n] = first + kept;
    for (int i = 0; i < kept; ++i) {
        TFrameOp& op = f.ops[first + i];
        if (IsFrameJump(op.kind)) op.target = static_cast<std::uint16_t>(moved[op.target - first]);
    }
    f.opsUsed = static_cast<std::uint16_t>(first + kept);
}

void DropIdleBlocks(TFramePrograms& f, int first, int firstBlock) {
    const int blocks = f.blocksUsed - firstBlock;
    int moved[TFramePrograms::kMaxBlocks] = {};  // each counted stretch's place after
    for (int i = first; i < f.opsUsed; ++i)
        if (f.ops[i].block != 0) moved[f.ops[i].block] = 1;
    int kept = 1;
    for (int b = 1; b < blocks; ++b) {
        if (moved[b] == 0) continue;
        f.blocks[firstBlock + kept] = f.blocks[firstBlock + b];
        moved[b] = kept++;
    }
    for (int i = first; i < f.opsUsed; ++i)
        if (f.ops[i].block != 0) f.ops[i].block = static_cast<std::uint16_t>(moved[f.ops[i].block]);
    f.blocksUsed = static_cast<std::uint16_t>(firstBlock + kept);
}

int NoteOnceBlocks(TFramePrograms& f, int first, int firstBlock) {
    const int n = f.opsUsed - first;
    bool again[kMaxOps] = {};  // a jump back passes over it
    for (int j = 0; j < n; ++j) {
        const TFrameOp& op = f.ops[first + j];
        if (!IsFrameJump(op.kind)) continue;
        for (int k = op.target - first; k <= j; ++k) again[k] = true;
    }
    const int blocks = f.blocksUsed - firstBlock;
    bool once[TFramePrograms::kMaxBlocks] = {};
    for (int i = 0; i < n; ++i) {
        TFrameOp& op = f.ops[first + i];
        if (op.block == 0 || again[i] || (op.kind != foJump && op.kind != foCount)) continue;
        op.kind = static_cast<std::uint8_t>(op.kind == foJump ? foJumpOnce : foCountOnce);
        once[op.block] = true;
    }
    // The counted stretches first, each group in its order.
    int moved[TFramePrograms::kMaxBlocks] = {};
    TFrameBlock ordered[TFramePrograms::kMaxBlocks];
    int kept = 1;
    for (int pass = 0; pass < 2; ++pass)
        for (int b = 1; b < blocks; ++b) {
            if (once[b] != (pass == 1)) continue;
            ordered[kept] = f.blocks[firstBlock + b];
            moved[b] = kept++;
        }
    for (int b = 1; b < blocks; ++b) f.blocks[firstBlock + b] = ordered[b];
    for (int i = 0; i < n; ++i) {
        TFrameOp& op = f.ops[first + i];
        if (op.block != 0) op.block = static_cast<std::uint16_t>(moved[op.block]);
    }
    int counted = 1;
    for (int b = 1; b < blocks; ++b) counted += once[b] ? 0 : 1;
    return counted;
}

void MarkValuesFromLast(TFramePrograms& f, int first) {
    const int n = f.opsUsed - first;
    // What each op may start with: the slot whose value the last value op
    // left on every way that reaches it (kNone: none known). A jump back
    // comes from ops not yet seen: the ops it goes on at know none.
    constexpr int kNone = -1, kUnseen = -2;
    int arriving[kMaxOps + 1];
    for (int i = 0; i <= n; ++i) arriving[i] = kUnseen;
    for (int i = 0; i < n; ++i) {
        const TFrameOp& op = f.ops[first + i];
        if (IsFrameJump(op.kind) && op.target - first <= i) arriving[op.target - first] = kNone;
    }
    const auto arrive = [&](int at, int slot) {
        int& known = arriving[at];
        known = known == kUnseen || known == slot ? slot : kNone;
    };
    int last = kNone;     // the slot whose value the last value op left
    bool fallsIn = true;  // the op before goes on at the next one
    for (int i = 0; i < n; ++i) {
        TFrameOp& op = f.ops[first + i];
        if (fallsIn) arrive(i, last);
        last = arriving[i] == kUnseen ? kNone : arriving[i];
        const int kind = op.kind % foStored;
        const bool value = IsFrameValueOp(op.kind);
        const bool commutes = value && (kind == foAdd || kind == foMul || kind == foMulExact);
        const bool test = (IsFrameCompareJump(op.kind) && (op.kind - foCompareJump) % 2 == 0) ||
                          op.kind == foJumpFalse;
        if (last >= 0 && (value || test)) {
            if (commutes && op.b == last && op.a != last) std::swap(op.a, op.b);
            if (op.a == last) op.kind = static_cast<std::uint8_t>(op.kind + (value ? foFromLast : 1));
        }
        // Jumps and counts leave the last value as it is; a loop's step
        // writes its variable.
        if (value)
            last = op.dst;
        else if (EndsLoopPass(op.kind) || op.kind == foEnd)
            last = kNone;
        if (IsFrameJump(op.kind) && op.target - first > i) arrive(op.target - first, last);
        fallsIn = FallsThrough(op.kind);
    }
}

}  // namespace valdoran
