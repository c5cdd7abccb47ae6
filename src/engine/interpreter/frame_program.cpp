#include "engine/interpreter/frame_program.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/interpreter/code_program.h"
#include "engine/interpreter/decoded_code.h"
#include "engine/interpreter/exact_doubles.h"
#include "engine/interpreter/frame_passes.h"
#include "engine/interpreter/frame_whole_numbers.h"
#include "engine/language/tokens.h"
#include "foundation/numbers/real6_double.h"
#include "project/names/element_names.h"
#include "project/variables/user_io_values.h"

namespace valdoran {

namespace {

constexpr int kStackSlots = static_cast<int>(TCodePrograms::kMaxStack);

int ArithKind(int token) {
    switch (token) {
        case tkPlus:
            return foAdd;
        case tkMinus:
            return foSub;
        case tkTimes:
            return foMul;
        case tkDivide:
            return foDivide;
        case tkMod:
        case tkDiv:
            return foIntDiv;
        default:
            return -1;
    }
}

// The class of a variable a frame program takes (0: none): user and IO
// variables, and the system variables that are process variables.
int VarClassOf(int token, int number) {
    switch (token) {
        case ocUserVar:
            return kUserVarClass;
        case ocIOVar:
            return kIOVarClass;
        case ocSysVar:
            return number >= kFirstPVarSysVar && number <= kLastPVarSysVar ? kFramePVarClass : 0;
        default:
            return 0;
    }
}

// The group of a frame program's variable (TFrameVarGroup).
int GroupOf(const TFrameVar& v) {
    return (v.written ? fgWrittenUsers : fgReadUsers) + (v.operandClass - kUserVarClass);
}

// Translates the ops of a stack program one by one, keeping the slot each
// stack entry would hold: constants and variables are read from their own
// slots, each result goes to the slot of its stack entry (or straight to
// the variable an assignment stores it in).
class FrameBuilder {
  public:
    FrameBuilder(const TDecodedCode& code, TCodePrograms& programs, const TCodeProgram& program)
        : c_(code),
          f_(programs.frames),
          ops_(programs.ops + program.first),
          first_(program.first),
          size_(program.size) {}

    bool Build(TFrameProgram& out) {
        if (f_.programCount >= TFramePrograms::kMaxPrograms || !Layout()) return false;
        GroupVars();
        firstOp_ = f_.opsUsed;
        firstBlock_ = f_.blocksUsed;
        if (!NewBlock(0) || !Translate()) return false;
        ResolveJumps();
        FoldOnceBlocks(f_, firstOp_, firstBlock_, vars_);
        FoldLoopBlocks(f_, firstOp_, firstBlock_);
        DropIdleOps(f_, firstOp_);
        DropIdleBlocks(f_, firstOp_, firstBlock_);
        MarkValuesFromLast(f_, firstOp_);
        out.firstBlock = static_cast<std::uint16_t>(firstBlock_);
        out.blockCount = static_cast<std::uint16_t>(f_.blocksUsed - firstBlock_);
        out.firstOp = static_cast<std::uint16_t>(firstOp_);
        out.opCount = static_cast<std::uint16_t>(f_.opsUsed - firstOp_);
        out.firstVar = f_.varsUsed;
        out.varCount = static_cast<std::uint16_t>(varCount_);
        for (int g = 0; g < fgGroups; ++g) out.groupEnds[g] = groupEnds_[g];
        out.firstValue = f_.valuesUsed;
        out.frameSize = static_cast<std::uint16_t>(frameSize_);
        SumByClass(out);
        out.result = static_cast<std::uint8_t>(sp_ == 1 ? stack_[0] : scratch_);
        for (int k = 0; k < varCount_; ++k) {
            f_.vars[f_.varsUsed + k] = vars_[k];
            f_.counts[f_.varsUsed + k] = vars_[k].writes | std::uint64_t{vars_[k].reads} << 32;
        }
        for (int k = 0; k < constCount_; ++k) f_.values[f_.valuesUsed + varCount_ + k] = ConstValue(k);
        // The scratch slot is only read: +0, the value of a program without one.
        f_.values[f_.valuesUsed + scratch_] = 0;
        MarkWholeNumberOps(f_, firstOp_, f_.valuesUsed, varCount_, scratch_);
        FuseWholeModulo(f_, firstOp_, out.result);
        out.opCount = static_cast<std::uint16_t>(f_.opsUsed - firstOp_);
        out.countedBlocks = static_cast<std::uint16_t>(NoteOnceBlocks(f_, firstOp_, firstBlock_));
        MarkWritesOnce();
        f_.varsUsed = static_cast<std::uint16_t>(f_.varsUsed + varCount_);
        f_.valuesUsed = static_cast<std::uint16_t>(f_.valuesUsed + frameSize_);
        return true;
    }

  private:
    // The variables and constants and the frame's layout; false for ops a
    // frame program does not take.
    bool Layout() {
        for (int i = 0; i < size_; ++i) {
            const TProgramOp& op = ops_[i];
            switch (op.kind) {
                case xoVar:
                case xoStore:
                case xoForStart:
                case xoForNext:
                    if (!AddVar(op.token, op.number, op.kind != xoVar)) return false;
                    break;
                case xoArithVar:
                    if (!AddVar(op.varClass, op.number, false)) return false;
                    break;
                case xoConst:
                case xoArithConst: {
                    const int key = op.kind == xoConst && NegatedNext(i) ? -op.number : op.number;
                    if (ConstSlotIndex(key) < 0) {
                        if (constCount_ >= static_cast<int>(TFramePrograms::kMaxFrame)) return false;
                        consts_[constCount_++] = key;
                    }
                    break;
                }
                case xoWhileStart:
                case xoWhileNext:
                    if (op.slot >= kMaxProgramLoops) return false;
                    break;
                case xoBuiltin:
                    if (op.token == tkZufall || op.number < 1 || op.number > 2) return false;
                    break;
                default:
                    break;
            }
        }
        // The variables, the constants and the scratch slot (a statement's
        // value, read as its run ends), then the temporaries and the bounds
        // of the counting loops: a small program's frame fills one line.
        scratch_ = varCount_ + constCount_;
        temps_ = scratch_ + 1;
        bounds_ = temps_ + kStackSlots;
        frameSize_ = bounds_ + kMaxProgramLoops;
        return frameSize_ <= static_cast<int>(TFramePrograms::kMaxFrame) &&
               f_.valuesUsed + frameSize_ <= static_cast<int>(TFramePrograms::kMaxValues) &&
               f_.varsUsed + varCount_ <= static_cast<int>(TFramePrograms::kMaxVars);
    }

    // The variables in the order of their groups (TFrameVarGroup); the ops
    // find their slots afterwards.
    void GroupVars() {
        TFrameVar grouped[TFramePrograms::kMaxFrame];
        int n = 0;
        for (int g = 0; g < fgGroups; ++g) {
            for (int k = 0; k < varCount_; ++k)
                if (GroupOf(vars_[k]) == g) grouped[n++] = vars_[k];
            groupEnds_[g] = static_cast<std::uint16_t>(n);
        }
        std::copy(grouped, grouped + n, vars_);
    }

    bool AddVar(int token, int number, bool written) {
        const int cls = VarClassOf(token, number);
        if (cls == 0 || number == 0) return false;  // 0 is no variable: the read fails
        if (const int k = VarSlot(token, number); k >= 0) {
            vars_[k].written |= written ? 1 : 0;
            return true;
        }
        if (varCount_ >= static_cast<int>(TFramePrograms::kMaxFrame)) return false;
        vars_[varCount_++] = {static_cast<std::uint8_t>(cls), static_cast<std::uint8_t>(written ? 1 : 0),
                              static_cast<std::uint16_t>(number)};
        return true;
    }

    int VarSlot(int token, int number) const {
        const int cls = VarClassOf(token, number);
        for (int k = 0; k < varCount_; ++k)
            if (vars_[k].operandClass == cls && vars_[k].number == number) return k;
        return -1;
    }
    // A constant with a sign before it is a constant of its own (its key
    // the constant's number negated).
    bool NegatedNext(int i) const { return i + 1 < size_ && ops_[i + 1].kind == xoNeg; }
    double ConstValue(int k) const {
        const int key = consts_[k];
        if (key > 0) return c_.constantDoubles[key];
        double v = 0;
        real6_double::Round(-c_.constantDoubles[-key], v);  // exact; a zero becomes +0
        return v;
    }
    int ConstSlotIndex(int key) const {
        for (int k = 0; k < constCount_; ++k)
            if (consts_[k] == key) return k;
        return -1;
    }

    bool Translate() {
        // Every jump target first: a stretch ends at each.
        for (int i = 0; i < size_; ++i) {
            const TProgramOp& op = ops_[i];
            const bool back = op.kind == xoForNext || op.kind == xoWhileNext;
            const int target = back ? op.target : op.number;
            const bool jumps = op.kind == xoJump || op.kind == xoJumpFalse || op.kind == xoCompareJump || back;
            if (!jumps) continue;
            if (Relative(target) < 0 || Relative(target) > size_) return false;
            targets_[Relative(target)] = true;
        }
        for (int i = 0; i < size_; ++i) {
            if (targets_[i]) {
                if (sp_ != 0) return false;
                EndByCount();
                lastValue_ = -1;
            }
            map_[i] = f_.opsUsed;
            if (ops_[i].kind == xoConst && NegatedNext(i)) {
                if (targets_[i + 1] || !Push(ConstSlot(-ops_[i].number))) return false;
                map_[++i] = f_.opsUsed;
                continue;
            }
            if (!TranslateOp(ops_[i])) return false;
        }
        EndByCount();
        map_[size_] = f_.opsUsed;
        Emit(foEnd, 0, scratch_, scratch_, scratch_);
        return !failed_ && sp_ <= 1;
    }

    // A stack op's place in this program (jumps name ops of all programs).
    int Relative(int absolute) const { return absolute - first_; }

    bool TranslateOp(const TProgramOp& op) {
        switch (op.kind) {
            case xoConst:
                return Push(ConstSlot(op.number));
            case xoVar:
                return Push(VarSlot(op.token, op.number));
            case xoArithConst:
            case xoArithVar:
            case xoArith: {
                const int kind = ArithKind(op.token);
                if (kind < 0 || sp_ < (op.kind == xoArith ? 2 : 1)) return false;
                const int b = op.kind == xoArithConst ? ConstSlot(op.number)
                              : op.kind == xoArithVar ? VarSlot(op.varClass, op.number)
                                                      : stack_[--sp_];
                const int a = stack_[--sp_];
                return PushResult(kind == foMul && (SmallConstant(a) || SmallConstant(b)) ? foMulExact : kind,
                                  op.token, a, b);
            }
            case xoNeg:
                return sp_ >= 1 && PushResult(foNeg, 0, stack_[--sp_], scratch_);
            case xoEnter:
                return true;
            case xoBuiltin: {
                if (sp_ < op.number) return false;
                const int b = op.number == 2 ? stack_[--sp_] : scratch_;
                const int a = stack_[--sp_];
                if (op.token == tkAbs && op.number == 1) return PushResult(foAbs, 0, a, b);
                if (op.token != tkModulo) return PushResult(foBuiltin, op.token, a, b);
                const std::uint16_t divisor = IsConstSlot(b) ? SixteenBits(ConstValue(b - varCount_)) : 0;
                if (!PushResult(divisor != 0 ? foModuloBy : foModulo, op.token, a, b)) return false;
                f_.ops[f_.opsUsed - 1].target = divisor;
                f_.ops[f_.opsUsed - 1].reciprocal = divisor != 0 ? ReciprocalOf(divisor) : 0;
                return true;
            }
            case xoCompare:
            case xoJoin: {
                if (sp_ < 2) return false;
                const int b = stack_[--sp_];
                const int a = stack_[--sp_];
                return op.kind == xoCompare ? PushResult(foCompare, RelationsOf(op.token), a, b)
                                            : PushResult(foJoin, op.token, a, b);
            }
            case xoStore:
                return Store(op);
            case xoCompareJump: {
                if (sp_ != 2) return false;
                const int b = stack_[--sp_];
                const int a = stack_[--sp_];
                return Branch(foCompareJump + 2 * ComparisonOf(op.token), 0, a, b, op.number);
            }
            case xoJumpFalse:
                if (sp_ != 1) return false;
                --sp_;
                return Branch(foJumpFalse, 0, stack_[0], scratch_, op.number);
            case xoJump:
                return sp_ == 0 && Branch(foJump, 0, scratch_, scratch_, op.number);
            case xoForStart: {
                if (sp_ != 2) return false;
                const int bound = stack_[--sp_];
                const int first = stack_[--sp_];
                TFrameOp* out =
                    Emit(foForStart + foStored, bounds_ + op.loops, VarSlot(op.token, op.number), first, bound);
                if (!out) return false;
                out->loop = op.loops;
                lastValue_ = -1;
                return true;
            }
            case xoForNext: {
                if (sp_ != 0) return false;
                TFrameOp* out = Emit(foForNext, 0, VarSlot(op.token, op.number), scratch_, bounds_ + op.loops);
                if (!out) return false;
                out->loop = op.loops;
                return EndBlock(*out) && AddJump(op.target);
            }
            case xoWhileStart: {
                if (sp_ != 0) return false;
                TFrameOp* out = Emit(foWhileStart, 0, scratch_, scratch_, scratch_);
                if (!out) return false;
                out->loop = op.slot;
                return true;
            }
            case xoWhileNext: {
                if (sp_ != 0) return false;
                TFrameOp* out = Emit(foWhileNext, 0, scratch_, scratch_, scratch_);
                if (!out) return false;
                out->loop = op.slot;
                lastValue_ = -1;
                return EndBlock(*out) && AddJump(op.target);
            }
            case xoLine:  // the location: see frame_program.h
                return true;
            default:
                return false;
        }
    }

    int ConstSlot(int key) const { return varCount_ + ConstSlotIndex(key); }

    // A constant of at most 13 significant bits: its product with any
    // 6-byte value (40 bits) fits the double's 53.
    bool IsConstSlot(int slot) const { return slot >= varCount_ && slot < scratch_; }
    bool SmallConstant(int slot) const {
        if (!IsConstSlot(slot)) return false;
        const double c = ConstValue(slot - varCount_);
        return c == 0 || real6_double::SignificantBits(c) <= 53 - (real6_bits::kFractionBits + 1);
    }

    bool Push(int slot) {
        if (slot < 0 || sp_ >= kStackSlots) return false;
        stack_[sp_++] = static_cast<std::uint8_t>(slot);
        return true;
    }

    bool PushResult(int kind, int token, int a, int b) {
        if (sp_ >= kStackSlots) return false;
        const int dst = temps_ + sp_;
        if (!Emit(kind, token, dst, a, b)) return false;
        lastValue_ = f_.opsUsed - 1;
        stack_[sp_++] = static_cast<std::uint8_t>(dst);
        return true;
    }

    // The value on top into a variable: the op that computed it writes it
    // there itself; a constant or a variable moves.
    bool Store(const TProgramOp& op) {
        if (sp_ != 1) return false;
        const int v = stack_[--sp_];
        const int var = VarSlot(op.token, op.number);
        if (var < 0) return false;
        if (lastValue_ >= 0 && v >= temps_ && f_.ops[lastValue_].dst == v) {
            TFrameOp& last = f_.ops[lastValue_];
            last.dst = static_cast<std::uint8_t>(var);
            last.kind = static_cast<std::uint8_t>(last.kind + foStored);
            Count(var, 0, 1);
        } else if (!Emit(foMove + foStored, 0, var, v, scratch_)) {
            return false;
        }
        lastValue_ = -1;
        return true;
    }

    bool Branch(int kind, int token, int a, int b, int stackTarget) {
        TFrameOp* out = Emit(kind, token, scratch_, a, b);
        lastValue_ = -1;
        return out && EndBlock(*out) && AddJump(stackTarget);
    }

    // --- stretches: the reads and writes of variables each run of one makes

    // The ops that are the only ones writing their variables and that run
    // at most once in a run: none inside a loop (a jump back passes over
    // it), and no loop variable (its loop's step writes it too).
    void MarkWritesOnce() {
        const int n = f_.opsUsed - firstOp_;
        bool again[TFramePrograms::kMaxOps] = {};
        int writers[TFramePrograms::kMaxFrame] = {};
        for (int i = 0; i < n; ++i) {
            const TFrameOp& op = f_.ops[firstOp_ + i];
            if (IsFrameJump(op.kind) && op.target - firstOp_ <= i)
                for (int k = op.target - firstOp_; k <= i; ++k) again[k] = true;
            if (IsFrameStoredOp(op.kind) || op.kind == foForNext) ++writers[op.dst];
        }
        for (int i = 0; i < n; ++i) {
            TFrameOp& op = f_.ops[firstOp_ + i];
            op.writesOnce = IsFrameStoredOp(op.kind) && !again[i] && writers[op.dst] == 1;
        }
    }

    // The class sums of the accesses counted with the variables and of
    // each stretch's, once the stretches are final.
    void SumByClass(TFrameProgram& out) const {
        for (int k = 0; k < varCount_; ++k) out.once.Add(vars_[k].operandClass, vars_[k].reads, vars_[k].writes);
        for (int b = firstBlock_; b < f_.blocksUsed; ++b) {
            TFrameBlock& block = f_.blocks[b];
            block.byClass = {};
            for (int k = 0; k < block.accessCount; ++k) {
                const TFrameAccess& a = f_.accesses[block.firstAccess + k];
                block.byClass.Add(vars_[a.slot].operandClass, a.reads, a.writes);
            }
        }
    }

    void Count(int slot, int reads, int writes) {
        if (slot >= varCount_) return;
        if (blockReads_[slot] == 0 && blockWrites_[slot] == 0) touched_[touchedCount_++] = slot;
        blockReads_[slot] = static_cast<std::uint16_t>(blockReads_[slot] + reads);
        blockWrites_[slot] = static_cast<std::uint16_t>(blockWrites_[slot] + writes);
    }

    // The accesses of an op as it is emitted (an assignment's write is
    // counted where the op is made to write).
    void Account(const TFrameOp& op) {
        switch (op.kind) {
            case foNeg:
            case foNeg + foStored:
            case foAbs:
            case foAbs + foStored:
            case foMove:
            case foMove + foStored:
            case foJumpFalse:
                Count(op.a, 1, 0);
                break;
            case foJump:
            case foCount:
            case foEnd:
            case foWhileStart:
            case foWhileNext:
                break;
            case foForNext:
                Count(op.dst, 1, 1);
                return;
            default:
                Count(op.a, 1, 0);
                Count(op.b, 1, 0);
                break;
        }
        if (op.kind >= foStored && op.kind < 2 * foStored) Count(op.dst, 0, 1);  // not yet from last
    }

    bool NewBlock(int accessCount) {
        if (f_.blocksUsed >= TFramePrograms::kMaxBlocks) return false;
        f_.blocks[f_.blocksUsed++] = {static_cast<std::uint16_t>(f_.accessesUsed - accessCount),
                                      static_cast<std::uint16_t>(accessCount), {}};
        return true;
    }

    // The stretch that `end` ends: its accesses recorded (one without any
    // is stretch 0, not counted).
    bool EndBlock(TFrameOp& end) {
        end.block = 0;
        if (touchedCount_ == 0) return true;
        if (f_.accessesUsed + touchedCount_ > static_cast<int>(TFramePrograms::kMaxAccesses)) return false;
        for (int k = 0; k < touchedCount_; ++k) {
            const int slot = touched_[k];
            f_.accesses[f_.accessesUsed++] = {blockWrites_[slot], blockReads_[slot], static_cast<std::uint8_t>(slot)};
            blockReads_[slot] = blockWrites_[slot] = 0;
        }
        end.block = static_cast<std::uint16_t>(f_.blocksUsed - firstBlock_);
        const int count = touchedCount_;
        touchedCount_ = 0;
        return NewBlock(count);
    }

    // A stretch that runs on into the next: an op of its own counts it.
    void EndByCount() {
        if (touchedCount_ == 0) return;
        TFrameOp* out = Emit(foCount, 0, scratch_, scratch_, scratch_);
        if (!out || !EndBlock(*out)) failed_ = true;
    }

    bool AddJump(int stackTarget) {
        if (jumpCount_ >= kMaxJumps) return false;
        jumps_[jumpCount_++] = {f_.opsUsed - 1, Relative(stackTarget)};
        return true;
    }

    void ResolveJumps() {
        for (int k = 0; k < jumpCount_; ++k)
            f_.ops[jumps_[k].op].target = static_cast<std::uint16_t>(map_[jumps_[k].stackTarget]);
    }

    TFrameOp* Emit(int kind, int token, int dst, int a, int b) {
        if (failed_ || dst < 0 || f_.opsUsed >= TFramePrograms::kMaxOps) {
            failed_ = true;
            return nullptr;
        }
        TFrameOp& op = f_.ops[f_.opsUsed++];
        op = TFrameOp{};
        op.kind = static_cast<std::uint8_t>(kind);
        op.token = static_cast<std::uint8_t>(token);
        op.dst = static_cast<std::uint8_t>(dst);
        op.a = static_cast<std::uint8_t>(a);
        op.b = static_cast<std::uint8_t>(b);
        Account(op);
        return &op;
    }

    static constexpr int kMaxJumps = 512;
    static constexpr int kMaxOps = static_cast<int>(TCodePrograms::kMaxOps);

    const TDecodedCode& c_;
    TFramePrograms& f_;
    const TProgramOp* ops_;
    int first_;
    int size_;
    int firstOp_ = 0;
    int firstBlock_ = 0;
    std::uint16_t blockReads_[TFramePrograms::kMaxFrame] = {};
    std::uint16_t blockWrites_[TFramePrograms::kMaxFrame] = {};
    int touched_[TFramePrograms::kMaxFrame] = {};
    int touchedCount_ = 0;

    TFrameVar vars_[TFramePrograms::kMaxFrame] = {};
    int varCount_ = 0;
    std::uint16_t groupEnds_[fgGroups] = {};
    int consts_[TFramePrograms::kMaxFrame] = {};
    int constCount_ = 0;
    int temps_ = 0, bounds_ = 0, scratch_ = 0, frameSize_ = 0;

    std::uint8_t stack_[kStackSlots] = {};
    int sp_ = 0;
    int lastValue_ = -1;  // the op whose result is on top, while nothing came between
    bool failed_ = false;

    bool targets_[kMaxOps + 1] = {};
    int map_[kMaxOps + 1] = {};  // the first frame op of each stack op
    struct Jump {
        int op, stackTarget;
    } jumps_[kMaxJumps] = {};
    int jumpCount_ = 0;
};

}  // namespace

namespace {

// Where the next part of a hot copy begins: `size` bytes from `at`, the
// next part aligned for its kind.
std::uint32_t After(std::uint32_t at, std::size_t size, std::size_t align) {
    const std::size_t end = at + size;
    return static_cast<std::uint32_t>((end + align - 1) / align * align);
}

// The hot copy of a built program (frame_program.h) in the lines of its
// code (`capacity` of them); false where they are full.
bool CopyHot(TFramePrograms& frames, TFramePrograms::Line* hotLines, std::size_t capacity, TFrameProgram& built,
             std::uint16_t& line) {
    // The accesses its stretches refer to, in the order of the stretches.
    int accessCount = 0;
    for (int b = 0; b < built.blockCount; ++b) accessCount += frames.blocks[built.firstBlock + b].accessCount;
    TFrameProgram layout = built;
    layout.hasIOs = built.groupEnds[fgWrittenIOs] != built.groupEnds[fgWrittenUsers] ||
                    built.groupEnds[fgReadIOs] != built.groupEnds[fgReadUsers];
    layout.hasPVars = built.groupEnds[fgWrittenPVars] != built.groupEnds[fgWrittenIOs] ||
                      built.groupEnds[fgReadPVars] != built.groupEnds[fgReadIOs];
    layout.usersOnly = !layout.hasIOs && !layout.hasPVars;
    layout.hasStretches = built.blockCount > 1;
    layout.plainShape = layout.usersOnly && !layout.hasStretches;
    layout.everyRun.reads[0] = static_cast<std::uint16_t>(built.once.sums[TFrameClassCounts::kUserReads]);
    layout.everyRun.reads[1] = static_cast<std::uint16_t>(built.once.sums[TFrameClassCounts::kIOReads]);
    layout.everyRun.writes[0] = built.once.sums[TFrameClassCounts::kUserWrites];
    layout.everyRun.writes[1] = built.once.sums[TFrameClassCounts::kIOWrites];
    layout.opsAt = After(0, sizeof(TFrameProgram), alignof(TFrameOp));
    layout.slotsAt = After(layout.opsAt, built.opCount * sizeof(TFrameOp), alignof(TFrameSlot));
    layout.valuesAt = After(layout.slotsAt, built.varCount * sizeof(TFrameSlot), alignof(double));
    layout.blocksAt = After(layout.valuesAt, built.frameSize * sizeof(double), alignof(TFrameBlock));
    layout.accessesAt = After(layout.blocksAt, built.blockCount * sizeof(TFrameBlock), alignof(TFrameAccess));
    layout.runsAt = After(layout.accessesAt, accessCount * sizeof(TFrameAccess), alignof(std::uint32_t));
    layout.varsAt = After(layout.runsAt, built.blockCount * sizeof(std::uint32_t), alignof(TFrameVar));
    layout.pvarCountsAt = After(layout.varsAt, built.varCount * sizeof(TFrameVar), alignof(std::uint64_t));
    const std::uint32_t size = After(layout.pvarCountsAt, built.varCount * sizeof(std::uint64_t), 64);
    const std::uint32_t lines = size / 64;
    if (frames.hotUsed + lines > capacity) return false;
    line = static_cast<std::uint16_t>(frames.hotUsed);
    frames.hotUsed += lines;
    std::memset(hotLines[line].bytes, 0, size);
    TFrameProgram& hot = *new (reinterpret_cast<TFrameProgram*>(hotLines + line)) TFrameProgram(layout);
    // Jumps go to ops of their own program.
    TFrameOp* const ops = hot.Ops();
    for (int k = 0; k < built.opCount; ++k) {
        ops[k] = frames.ops[built.firstOp + k];
        if (IsFrameJump(ops[k].kind)) ops[k].target = static_cast<std::uint16_t>(ops[k].target - built.firstOp);
    }
    TFrameSlot* const slots = hot.Slots();
    TFrameVar* const vars = hot.Vars();
    for (int k = 0; k < built.varCount; ++k) {
        new (&slots[k]) TFrameSlot{};
        slots[k].counts = frames.counts[built.firstVar + k];
        vars[k] = frames.vars[built.firstVar + k];
    }
    std::copy_n(frames.values + built.firstValue, built.frameSize, hot.Values());
    TFrameBlock* const blocks = hot.Blocks();
    TFrameAccess* const accesses = hot.Accesses();
    int next = 0;
    for (int b = 0; b < built.blockCount; ++b) {
        blocks[b] = frames.blocks[built.firstBlock + b];
        std::copy_n(frames.accesses + blocks[b].firstAccess, blocks[b].accessCount, accesses + next);
        blocks[b].firstAccess = static_cast<std::uint16_t>(next);
        next += blocks[b].accessCount;
    }
    return true;
}

}  // namespace

namespace {

// Lays the programs of a sequence out as one (BuildSequenceProgram) in the
// builder's tables: the variables of all of them first, each once, in
// their groups; then each part's other slots (constants, temporaries,
// loop bounds) in a region of its own; its ops in a row, its end dropped
// (a jump to it goes on at the next part's first op); the counted
// stretches of all parts, then those noted once.
class SequenceBuilder {
  public:
    SequenceBuilder(TFrameProgram* const* parts, int count, TFramePrograms& f)
        : parts_(parts), count_(count), f_(f) {}

    bool Build(TFrameProgram& out) {
        if (parts_[count_ - 1]->result >= parts_[count_ - 1]->frameSize || !MergeVars() || !LayOutFrame() ||
            !CopyBlocks() || !CopyOps())
            return false;
        out.opCount = f_.opsUsed;
        out.varCount = static_cast<std::uint16_t>(varCount_);
        for (int g = 0; g < fgGroups; ++g) out.groupEnds[g] = groupEnds_[g];
        out.frameSize = static_cast<std::uint16_t>(frameSize_);
        out.blockCount = f_.blocksUsed;
        out.countedBlocks = static_cast<std::uint16_t>(countedBlocks_);
        const TFrameProgram& last = *parts_[count_ - 1];
        out.result = static_cast<std::uint8_t>(slotOf_[count_ - 1][last.result]);
        for (int k = 0; k < varCount_; ++k) {
            out.once.Add(vars_[k].operandClass, vars_[k].reads, vars_[k].writes);
            f_.vars[k] = vars_[k];
            f_.counts[k] = vars_[k].writes | std::uint64_t{vars_[k].reads} << 32;
        }
        f_.varsUsed = static_cast<std::uint16_t>(varCount_);
        f_.valuesUsed = static_cast<std::uint16_t>(frameSize_);
        return true;
    }

  private:
    static constexpr int kMaxFrame = static_cast<int>(TFramePrograms::kMaxFrame);

    // Each variable once, its reads and writes those of all parts (the
    // parts' slots of their variables noted as indices into vars_, and
    // renumbered once the variables are in their groups).
    bool MergeVars() {
        TFrameVar merged[kMaxFrame];
        std::uint32_t reads[kMaxFrame] = {}, writes[kMaxFrame] = {};
        int count = 0;
        for (int i = 0; i < count_; ++i) {
            const TFrameProgram& part = *parts_[i];
            const TFrameVar* const vars = parts_[i]->Vars();
            for (int k = 0; k < part.varCount; ++k) {
                int j = 0;
                while (j < count && (merged[j].operandClass != vars[k].operandClass || merged[j].number != vars[k].number))
                    ++j;
                if (j == count) {
                    if (count == kMaxFrame) return false;
                    merged[count++] = {vars[k].operandClass, 0, vars[k].number};
                }
                merged[j].written |= vars[k].written;
                if (vars[k].written) ++writers_[j];
                reads[j] += vars[k].reads;
                writes[j] += vars[k].writes;
                slotOf_[i][k] = static_cast<std::uint8_t>(j);
            }
        }
        int order[kMaxFrame];
        int n = 0;
        for (int g = 0; g < fgGroups; ++g) {
            for (int j = 0; j < count; ++j) {
                if (GroupOf(merged[j]) != g) continue;
                if (reads[j] > 0xFFFF || writes[j] > 0xFFFF) return false;
                vars_[n] = merged[j];
                vars_[n].reads = static_cast<std::uint16_t>(reads[j]);
                vars_[n].writes = static_cast<std::uint16_t>(writes[j]);
                writersOf_[n] = writers_[j];
                order[j] = n++;
            }
            groupEnds_[g] = static_cast<std::uint16_t>(n);
        }
        varCount_ = n;
        for (int i = 0; i < count_; ++i)
            for (int k = 0; k < parts_[i]->varCount; ++k) slotOf_[i][k] = static_cast<std::uint8_t>(order[slotOf_[i][k]]);
        return true;
    }

    // Each part's slots beyond its variables in a region of their own,
    // with the values its frame holds there (its constants, the +0 of its
    // scratch slot).
    bool LayOutFrame() {
        int next = varCount_;
        std::fill_n(f_.values, varCount_, 0.0);
        for (int i = 0; i < count_; ++i) {
            const TFrameProgram& part = *parts_[i];
            const int own = part.frameSize - part.varCount;
            if (own < 0 || next + own > kMaxFrame) return false;
            const double* const values = parts_[i]->Values();
            for (int s = part.varCount; s < part.frameSize; ++s) {
                slotOf_[i][s] = static_cast<std::uint8_t>(next + (s - part.varCount));
                f_.values[slotOf_[i][s]] = values[s];
            }
            next += own;
        }
        frameSize_ = next;
        return true;
    }

    // Stretch 0 (no reads or writes) is every part's; the counted ones of
    // all parts come first, then those noted as they end.
    bool CopyBlocks() {
        f_.blocks[0] = TFrameBlock{};
        f_.blocksUsed = 1;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < count_; ++i) {
                TFrameProgram& part = *parts_[i];
                if (part.blockCount < 1 || part.Blocks()[0].accessCount != 0) return false;
                const int from = pass == 0 ? 1 : part.countedBlocks, end = pass == 0 ? part.countedBlocks : part.blockCount;
                for (int b = from; b < end; ++b) {
                    const TFrameBlock& block = part.Blocks()[b];
                    if (f_.blocksUsed >= TFramePrograms::kMaxBlocks ||
                        f_.accessesUsed + block.accessCount > static_cast<int>(TFramePrograms::kMaxAccesses))
                        return false;
                    TFrameBlock& copy = f_.blocks[f_.blocksUsed];
                    copy = block;
                    copy.firstAccess = f_.accessesUsed;
                    for (int a = 0; a < block.accessCount; ++a) {
                        TFrameAccess access = part.Accesses()[block.firstAccess + a];
                        access.slot = static_cast<std::uint8_t>(slotOf_[i][access.slot]);
                        f_.accesses[f_.accessesUsed++] = access;
                    }
                    blockOf_[i][b] = f_.blocksUsed++;
                }
            }
            if (pass == 0) countedBlocks_ = f_.blocksUsed;
        }
        return true;
    }

    // The ops of each part but its end, their slots, jumps and stretches
    // renumbered; then the end of all. A write that is the only one of its
    // variable in its part is not the only one in the sequence where
    // another part writes the variable too.
    bool CopyOps() {
        f_.opsUsed = 0;
        for (int i = 0; i < count_; ++i) {
            TFrameProgram& part = *parts_[i];
            const TFrameOp* const ops = part.Ops();
            const int n = part.opCount;
            if (n < 1 || ops[n - 1].kind != foEnd || f_.opsUsed + n > static_cast<int>(TFramePrograms::kMaxOps))
                return false;
            const int base = f_.opsUsed;
            const auto slot = [&](int s) { return static_cast<std::uint8_t>(slotOf_[i][s]); };
            for (int k = 0; k + 1 < n; ++k) {
                TFrameOp op = ops[k];
                if (op.kind == foEnd || op.a >= part.frameSize || op.b >= part.frameSize || op.dst >= part.frameSize)
                    return false;
                op.handler = nullptr;
                op.dst = slot(op.dst);
                op.a = slot(op.a);
                op.b = slot(op.b);
                // The ops whose token is a slot: a loop's start and the fused
                // modulos' addend.
                if ((IsFrameValueOp(op.kind) && op.kind % foStored == foForStart) || IsFrameMulAddModulo(op.kind)) {
                    if (op.token >= part.frameSize) return false;
                    op.token = slot(op.token);
                }
                if (IsFrameJump(op.kind)) op.target = static_cast<std::uint16_t>(base + op.target);
                if (op.block >= part.blockCount) return false;
                if (op.block != 0) op.block = static_cast<std::uint16_t>(blockOf_[i][op.block]);
                if (op.writesOnce && writersOf_[op.dst] > 1) op.writesOnce = false;
                f_.ops[f_.opsUsed++] = op;
            }
        }
        TFrameOp end{};
        end.kind = foEnd;
        end.dst = end.a = end.b = static_cast<std::uint8_t>(slotOf_[count_ - 1][parts_[count_ - 1]->result]);
        f_.ops[f_.opsUsed++] = end;
        return true;
    }

    TFrameProgram* const* parts_;
    int count_;
    TFramePrograms& f_;
    // Of each part: the slot in the sequence's frame of each of its slots,
    // the stretch of each of its stretches.
    std::uint8_t slotOf_[kMaxSequenceParts][TFramePrograms::kMaxFrame] = {};
    std::uint16_t blockOf_[kMaxSequenceParts][TFramePrograms::kMaxBlocks] = {};
    TFrameVar vars_[TFramePrograms::kMaxFrame] = {};
    int writers_[TFramePrograms::kMaxFrame] = {};    // the parts that write each merged variable
    int writersOf_[TFramePrograms::kMaxFrame] = {};  // the same by slot
    int varCount_ = 0;
    std::uint16_t groupEnds_[fgGroups] = {};
    int frameSize_ = 0;
    int countedBlocks_ = 1;
};

}  // namespace

bool BuildSequenceProgram(TFrameProgram* const* parts, int count, TFramePrograms& tables, TFramePrograms::Line* lines,
                          std::size_t capacity) {
    if (count < 1 || count > kMaxSequenceParts) return false;
    tables.Reset();
    TFrameProgram built;
    std::uint16_t line = 0;
    return SequenceBuilder(parts, count, tables).Build(built) && CopyHot(tables, lines, capacity, built, line);
}

void BuildFrameProgram(const TDecodedCode& code, TCodePrograms& programs, TCodeProgram& program) {
    TFramePrograms& frames = programs.frames;
    const std::uint16_t opsUsed = frames.opsUsed, blocksUsed = frames.blocksUsed,
                        accessesUsed = frames.accessesUsed, varsUsed = frames.varsUsed,
                        valuesUsed = frames.valuesUsed;
    FrameBuilder builder(code, programs, program);
    TFrameProgram built;
    std::uint16_t line = 0;
    if (program.state == xpReady && builder.Build(built) &&
        CopyHot(frames, code.hotLines, TFramePrograms::kHotLines, built, line)) {
        program.frame = static_cast<std::uint8_t>(frames.programCount++);
        program.hot = line;
        program.frameState = xpReady;
    } else {
        frames.opsUsed = opsUsed;
        frames.blocksUsed = blocksUsed;
        frames.accessesUsed = accessesUsed;
        frames.varsUsed = varsUsed;
        frames.valuesUsed = valuesUsed;
        program.frameState = xpNone;
    }
}

}  // namespace valdoran
