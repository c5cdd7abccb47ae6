#pragma once
// A line or condition program (code_program.h) in a second form that runs
// on a frame of values: the variables it reads and writes, its constants,
// its intermediate results, the bounds of its counting loops each have a
// slot, and each op names the slots it reads and the one it sets, so no
// value moves onto a stack and back.
//
// The model sees a frame program's work only once it has run to its end:
// the variables' values, their read and write counts, minimum, maximum and
// changed flag, and the read and write statistics are written back then,
// all at once. Whatever the run would have to report (an overflow, a
// calculation error, a value outside a monitored range, a pass limit, a
// variable that cannot be read or written, a loop variable that stops
// growing) makes the frame program give up before anything was written
// back; the interpreter then runs the same program op by op on its stack,
// which reports it exactly as before. So the frame program only takes the
// paths on which nothing is reported.
//
// The location ops of the program (where error lines are) have no frame
// ops: a program runs inside the location scope of its line or lines, which
// brings the location back after it, and inside only error lines read the
// location, which the stack program writes.
//
// A frame program is built for a program whose variables are user and IO
// variables and the variables of the process the access goes to (system
// variables 43..192), without random numbers (a second run would draw new
// ones). A process variable keeps no minimum, maximum or watched range; its
// reads and writes are counted in a pair of the frame's own during the run
// and added to the process's counters at its end.
//
// A while loop handles the pending messages after each pass, and they may
// do anything: edit a variable's value, press a button of a control panel,
// run a statement of a dialog on this interpreter. So where a handler of
// them is installed (the window program installs one), a frame program
// gives up when it comes to a while loop, before its first pass, and the
// stack program runs the loop pass by pass with the messages after each,
// which see and change the model as it stands then. Without a handler
// nothing can change during a pass, and the loop runs in the frame.

#include <cstddef>
#include <cstdint>

#include "engine/interpreter/comparisons.h"
#include "foundation/numbers/real6.h"
#include "project/code/code_record.h"

namespace valdoran {

struct TDecodedCode;
struct TCodePrograms;
struct TCodeProgram;

enum TFrameOpKind : std::uint8_t {
    // Ops with a value: into the temporary slot dst, or, at foStored beyond
    // their kind, written to the variable in slot dst; at foFromLast beyond
    // either, a is the value the op before computed (the one it left in a
    // register, the same as its slot's).
    foAdd,        // a + b
    foSub,        // a - b
    foMul,        // a * b
    foMulExact,   // a * b, b a constant of at most 13 significant bits: the
                  // product of a 6-byte value (40 bits) by it is exact
    foDivide,     // a / b
    foIntDiv,     // a `token` b (mod, div)
    foNeg,        // -a
    foAbs,        // |a|, the built-in function abs (exact; a zero +0)
    foMove,       // a
    foBuiltin,    // built-in function `token` of a (and b)
    foModulo,     // the built-in function modulo of a and b
    foModuloBy,   // modulo of a and the constant b, whose 16-bit number is `target`
    foCompare,    // 1 when a `token` b holds, else 0 (`token`: its RelationsOf)
    foJoin,       // a `token` (and, or) b
    foForStart,   // a, the first value of loop `loop`: its bound b into slot `token`, passes = 0
    // The same on whole numbers whose results are known to stay whole and
    // below 2^39 (frame_whole_numbers.h): exact, nothing to round or check.
    foAddWhole,        // a + b
    foSubWhole,        // a - b
    foMulWhole,        // a * b (a zero +0)
    foNegWhole,        // -a (a zero +0)
    foModuloByWhole,   // foModuloBy of a 32-bit a
    foIntDivWhole,     // foIntDiv of 32-bit a and b
    // modulo(a * b + slot `token`, the constant whose 16-bit number is
    // `target`) of whole numbers whose sum is a 32-bit number, the three
    // ops in one (FuseWholeModulo); at foFromLast beyond, a is the 16-bit
    // number the op before it (one of these, or a modulo by a constant)
    // left.
    foMulAddModuloWhole,
    // The same where the sum is known to be a 16-bit number (0..65535).
    foMulAddModuloSixteen,
    foIntDivBy,  // foIntDiv by a divisor known to be one number, its 32-bit number (not 0) `reciprocal`
    foValueKinds,
    foStored = foValueKinds,
    foFromLast = 2 * foStored,
    // The ends of stretches: each counts a run of its stretch (`block`).
    // Unless a b holds, go on at op `target`: a kind for each comparison
    // (TComparison), each followed by its form with a the last value.
    foCompareJump = 2 * foFromLast,
    foJumpFalse = foCompareJump + 2 * 7,  // when a is 0, go on at op `target`
    foJumpFalseFromLast,
    foJump,      // go on at op `target`
    foJumpOnce,  // the same for a stretch that runs at most once in a run
    foForNext,   // loop `loop`: one more pass, the variable dst stepped; while
                 // within the bound (slot b), go on at op `target`
    foWhileNext,  // while loop `loop`: one more pass, the pending messages
                  // handled; unless the run cycle is due, go on at op
                  // `target` (the condition)
    foCount,     // the stretch ends where another begins
    foCountOnce,  // the same for a stretch that runs at most once in a run
    foWhileStart,  // the passes of while loop `loop` start at 0
    foEnd,       // the program's end
    foKinds,
};

static_assert(foJumpFalse == foCompareJump + 2 * cmpKinds);

inline bool IsFrameCompareJump(int kind) {
    return kind >= foCompareJump && kind < foJumpFalse;
}

inline bool IsFrameValueOp(int kind) {
    return kind < 2 * foFromLast;
}
// Whether a value op is one of the fused modulos of whole sums (FuseWholeModulo).
inline bool IsFrameMulAddModulo(int kind) {
    return IsFrameValueOp(kind) && (kind % foStored == foMulAddModuloWhole || kind % foStored == foMulAddModuloSixteen);
}
// Whether a value op leaves its value as a 16-bit number too, for a fused
// modulo after it (at foFromLast beyond): these and the modulos by a constant.
inline bool LeavesSixteenBitNumber(int kind) {
    return IsFrameMulAddModulo(kind) ||
           (IsFrameValueOp(kind) && (kind % foStored == foModuloBy || kind % foStored == foModuloByWhole));
}
// Whether the op writes its value to the variable in slot dst.
inline bool IsFrameStoredOp(int kind) {
    return IsFrameValueOp(kind) && kind % foFromLast >= foStored;
}
inline bool IsFrameJump(int kind) {
    return kind >= foCompareJump && kind <= foWhileNext;
}
// Whether the op ends a pass of a loop and jumps back (its target the
// pass's first op).
inline bool EndsLoopPass(int kind) {
    return kind == foForNext || kind == foWhileNext;
}
// Whether the op after one of this kind may run next.
inline bool FallsThrough(int kind) {
    return kind != foJump && kind != foJumpOnce && kind != foEnd;
}

struct TFrameOp {
    // Where the run goes on for this op: set from `kind` before the
    // program's first run (the place of its code in the interpreter).
    const void* handler = nullptr;
    std::uint8_t kind = 0;
    std::uint8_t token = 0;
    std::uint8_t loop = 0;
    std::uint8_t dst = 0, a = 0, b = 0;
    std::uint16_t target = 0;
    std::uint16_t block = 0;  // the stretch an end counts (0: one without reads or writes)
    // An op that writes its variable: whether it is the only op that writes
    // it and runs at most once in a run (no loop runs it again), so that
    // the value it leaves is the smallest and the largest written.
    bool writesOnce = false;
    // A whole-number op whose results are known to be 16-bit numbers
    // (0..65535; MarkWholeNumberOps).
    bool sixteenBits = false;
    std::uint32_t reciprocal = 0;  // modulo by a constant: ReciprocalOf(target)
};
static_assert(sizeof(TFrameOp) == 24);

// A variable of a frame program: slot k of its frame is its k-th variable.
inline constexpr std::uint8_t kFramePVarClass = 3;  // a TFrameVar's class of a process variable

struct TFrameVar {
    std::uint8_t operandClass = 0;  // 1 user, 2 IO variable, kFramePVarClass
    std::uint8_t written = 0;
    std::uint16_t number = 0;  // a process variable's: its system variable's
    // The reads and writes of the stretches that run once in every run.
    std::uint16_t reads = 0, writes = 0;
};

// A variable as the last complete run of a frame program left it: the
// bytes of its run minimum, run maximum and value (one after the other in
// both records) and the doubles of the first two; the value's double is
// its slot. While the bytes stay, nothing needs converting. A variable
// only read keeps its value's bytes alone.
struct TFrameImage {
    static constexpr std::size_t kSize = 3 * sizeof(TReal6);
    static constexpr std::size_t kValueAt = 2 * sizeof(TReal6);
    std::uint8_t bytes[kSize] = {};
    double minimum = 0, maximum = 0;
};

// What a run touches of one variable, in one cache line: its record (AVAR,
// IOVAR, or a process variable's TReal6), where its run write and read
// counters stand (one after the other, in its record or, for a process
// variable, in the program's own pair), its writes and reads of the
// stretches that run in every run (the writes in the low half, as the
// counters stand) and its image.
struct alignas(64) TFrameSlot {
    void* record = nullptr;
    std::uint8_t* counters = nullptr;
    std::uint64_t counts = 0;
    TFrameImage image;
};
static_assert(sizeof(TFrameSlot) == 64);

// The slots of a frame program's variables come in four groups, in this
// order, so that loading and writing back need not ask each variable what
// it is.
enum TFrameVarGroup : std::uint8_t {
    fgWrittenUsers,
    fgWrittenIOs,
    fgWrittenPVars,
    fgReadUsers,
    fgReadIOs,
    fgReadPVars,
    fgGroups,
};

// What one run of a stretch of ops reads and writes of a variable.
struct TFrameAccess {
    // One after the other, as a variable's counters stand (TFramePrograms::
    // counts): one load takes both.
    std::uint32_t writes = 0, reads = 0;
    std::uint8_t slot = 0;
};
static_assert(offsetof(TFrameAccess, reads) == offsetof(TFrameAccess, writes) + 4);

// The reads and writes of user (1) and IO variables (2), for the
// statistics by class.
struct TFrameClassCounts {
    enum : std::uint8_t { kUserReads, kIOReads, kUserWrites, kIOWrites, kSums };
    std::uint32_t sums[kSums] = {};

    // Process variables are summed at the run's end (their counters).
    void Add(int operandClass, std::uint32_t reads, std::uint32_t writes) {
        if (operandClass == kFramePVarClass) return;
        sums[kUserReads + operandClass - 1] += reads;
        sums[kUserWrites + operandClass - 1] += writes;
    }
};

// What each run of a program without stretches adds to the read and write
// statistics of user and IO variables (classes 1 and 2): the sums of its
// variables' reads and writes (TFrameProgram::once), the reads as their
// 16-bit counters take them.
struct TFrameRunStatistics {
    std::uint16_t reads[2] = {};
    std::uint32_t writes[2] = {};
};

// A straight stretch of ops: its variable accesses.
struct TFrameBlock {
    std::uint16_t firstAccess = 0, accessCount = 0;
    TFrameClassCounts byClass;  // its accesses' sums
};

// A frame program as it runs: this header, then its ops, its variables'
// slots, its frame of values, its stretches with their accesses and runs,
// and its variables, one after the other in the hot lines of its code
// (TDecodedCode::hotLines), so that a run touches few cache lines and those
// in a row. The offsets are in bytes from the header.
struct alignas(64) TFrameProgram {
    // Its three lines: the builder's places; what runs of programs with IO
    // or process variables or stretches read besides; and, next to the
    // ops, all that a run of a program of user variables reads of it.

    // The builder's places in TFramePrograms' tables.
    std::uint16_t firstOp = 0, opCount = 0;
    std::uint16_t firstVar = 0;
    std::uint16_t firstValue = 0, frameSize = 0;
    std::uint16_t firstBlock = 0, blockCount = 0;

    alignas(64) TFrameClassCounts once;  // the sums of the variables' reads and writes
    // The tables its IO variables' records were found in and the run state
    // its process variables were found in, the count of system variables
    // then (see usersAt).
    const void* iosAt = nullptr;
    const void* pvarsAt = nullptr;
    std::uint32_t iosCount = 0, sysvarsCount = 0;
    std::uint32_t blocksAt = 0, accessesAt = 0, varsAt = 0, pvarCountsAt = 0;
    // Of the groups of process variables written and read: where the
    // slots of one hold process variables one after the other in their
    // order, the index of its first (its counts then move into the
    // process's counters four at a time), else kPVarsNotInRow. Set with the
    // records.
    static constexpr std::uint8_t kPVarsNotInRow = 0xFF;
    std::uint8_t pvarRowFrom[2] = {kPVarsNotInRow, kPVarsNotInRow};

    alignas(64) std::uint16_t groupEnds[fgGroups] = {};  // the slot after each group's last
    // The slot of a condition's value; of a program without one, a slot
    // that holds +0 and is never written.
    std::uint8_t result = 0;
    bool threaded = false;  // its ops' handlers are set
    // Whether the images and slots of its variables are those its last run
    // left (not after a run that gave up, nor before the first).
    bool imagesValid = false;
    // Its shape, so that a run skips what the program does not have: the
    // groups of IO and of process variables that are not empty, and the
    // stretches beyond stretch 0 (counted or noted as they run; without
    // them a run counts the sums of `once` alone).
    bool hasIOs = false;
    bool hasPVars = false;
    bool usersOnly = false;  // neither IO nor process variables
    bool hasStretches = false;
    bool plainShape = false;  // user variables alone and no stretches
    TFrameRunStatistics everyRun;  // the sums of `once` for the statistics, where it has no stretches
    // Where its parts begin.
    std::uint32_t opsAt = 0, slotsAt = 0, valuesAt = 0, runsAt = 0;
    std::uint16_t varCount = 0;  // its variables, slots 0..varCount-1
    // Stretches [1, countedBlocks) count their runs; those after run at
    // most once in a run and are noted as they end (foJumpOnce,
    // foCountOnce).
    std::uint16_t countedBlocks = 0;
    // The tables its variables' records were found in: while they stay
    // where they were with as many entries, so do the records.
    std::uint32_t usersCount = 0;
    const void* usersAt = nullptr;

    template <class T>
    T* At(std::uint32_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(this) + offset);
    }
    TFrameOp* Ops() { return At<TFrameOp>(opsAt); }
    TFrameSlot* Slots() { return At<TFrameSlot>(slotsAt); }
    double* Values() { return At<double>(valuesAt); }
    TFrameBlock* Blocks() { return At<TFrameBlock>(blocksAt); }
    TFrameAccess* Accesses() { return At<TFrameAccess>(accessesAt); }
    // The runs of each stretch in the run under way; 0 between runs (the
    // end of a run clears what it counted). Those of stretch 0 are never
    // looked at.
    std::uint32_t* BlockRuns() { return At<std::uint32_t>(runsAt); }
    TFrameVar* Vars() { return At<TFrameVar>(varsAt); }
    // A process variable's reads and writes in the run under way, as
    // TFrameSlot::counts (its counters point here); set as the run loads
    // it.
    std::uint64_t* PVarCounts() { return At<std::uint64_t>(pvarCountsAt); }
};
static_assert(sizeof(TFrameProgram) == 3 * 64 && offsetof(TFrameProgram, groupEnds) == 2 * 64);

struct TFramePrograms {
    // What the frame programs of one record may use at most (a program
    // beyond it runs on its stack): a record holds 350 tokens, and only
    // the programs that run are built.
    static constexpr std::size_t kMaxPrograms = 32;
    static constexpr std::size_t kMaxOps = 512;
    static constexpr std::size_t kMaxVars = 256;
    static constexpr std::size_t kMaxValues = 1024;
    static constexpr std::size_t kMaxFrame = 255;  // slots of one frame
    static constexpr std::size_t kMaxBlocks = 512;
    static constexpr std::size_t kMaxAccesses = 1024;

    // The tables the builder fills; a run reads the hot copy.
    TFrameOp ops[kMaxOps] = {};
    TFrameVar vars[kMaxVars] = {};
    // Beside vars: each one's writes and reads (TFrameVar) as one pair, the
    // writes in the low half, as its record's counters stand.
    std::uint64_t counts[kMaxVars] = {};
    TFrameBlock blocks[kMaxBlocks] = {};
    TFrameAccess accesses[kMaxAccesses] = {};
    // The frames: constants are set when a program is built.
    double values[kMaxValues] = {};
    std::uint16_t programCount = 0, opsUsed = 0, varsUsed = 0, valuesUsed = 0;
    std::uint16_t blocksUsed = 0, accessesUsed = 0;

    // The hot lines of the record's frame programs (TFrameProgram): room
    // for all a record may have, in its form (TDecodedCode::hotLines).
    struct alignas(64) Line {
        std::byte bytes[64];
    };
    static constexpr std::size_t kHotLines =
        (kMaxPrograms * (sizeof(TFrameProgram) + 8 * 64) + kMaxOps * sizeof(TFrameOp) +
         kMaxVars * (sizeof(TFrameSlot) + sizeof(TFrameVar) + sizeof(std::uint64_t)) + kMaxValues * sizeof(double) +
         kMaxBlocks * (sizeof(TFrameBlock) + sizeof(std::uint32_t)) + kMaxAccesses * sizeof(TFrameAccess)) /
            64 +
        1;
    std::uint32_t hotUsed = 0;  // lines

    void Reset() {
        programCount = opsUsed = varsUsed = valuesUsed = blocksUsed = accessesUsed = 0;
        hotUsed = 0;
    }
};

// Builds the frame program of `program` (a ready line, run or condition
// program of `programs`) and records in it whether there is one.
void BuildFrameProgram(const TDecodedCode& code, TCodePrograms& programs, TCodeProgram& program);

// The frame program of `count` programs (hot copies, each a whole code's)
// run one after the other, as one, built in `tables` and copied into the
// `capacity` lines from `lines` on: their ops in a row, each with its
// constants and temporaries, and a variable two of them use in one slot,
// so that a value one writes is the one the next reads, as it would read
// it from the variable. False where they do not fit one.
inline constexpr int kMaxSequenceParts = 10;
bool BuildSequenceProgram(TFrameProgram* const* parts, int count, TFramePrograms& tables, TFramePrograms::Line* lines,
                          std::size_t capacity);

}  // namespace valdoran
