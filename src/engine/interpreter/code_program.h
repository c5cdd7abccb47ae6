#pragma once
// Expressions and whole statements of the token code as short programs of
// operations on values, in the order the interpreter evaluates them.
//
// An expression program holds constants, variable reads, built-in
// functions, signs and the arithmetic operators, each result rounded to a
// 6-byte real where the token-by-token evaluation rounds it. A line
// program holds a statement the interpreter runs as one line: assignments,
// if with its conditions (comparisons, bracketed conditions joined by and
// and or), the counting loop, the while loop (each pass handles the pending
// messages and asks whether the run cycle is due), blocks of such lines; its
// jumps stand for the skips of the parts not run and for the loops' passes;
// a run program holds consecutive lines of a code. All know where they end
// (position, end token, line ends passed), so the interpreter runs them
// without reading their tokens again. Line, run and condition programs,
// while loops included, also get a frame form (frame_program.h) where their
// variables allow it (a while loop runs there only where no handler of the
// pending messages is installed).
//
// Programs are built the first time their expression or line runs. Anything
// else (calls of routines, repeat and case, indexed variables, tokens out of place)
// gets no program: the interpreter goes token by token, and that writes
// the error lines of tokens out of place. A program fails only where the
// token-by-token run fails at run time (a read, a write, an overflow, a
// calculation error), and then leaves the run and the error lines as that
// run would have left them.

#include <cstddef>
#include <cstdint>

#include "engine/interpreter/frame_program.h"
#include "project/code/code_record.h"

namespace valdoran {

struct TDecodedCode;

enum TProgramOpKind : std::uint8_t {
    xoConst,      // push constant `number`
    xoVar,        // push variable (class `token`, number `number`)
    xoNeg,        // negate the top value
    xoArith,      // pop b, pop a, push a `token` b
    xoBuiltin,    // built-in function `token`: its `number` arguments are on top
    xoEnter,      // built-in function `token` begins (the routine of its error lines)
    xoStore,      // pop a value into variable (class `token`, number `number`)
    xoCompare,    // pop b, pop a, push 1 when a `token` b holds, else 0
    xoJoin,       // pop b, pop a, push a `token` (and, or) b
    xoJumpFalse,  // pop; when 0 go on at op `number`
    xoJump,       // go on at op `number`
    xoArithConst,   // the top value `token` constant `number`
    xoArithVar,     // the top value `token` variable (class `varClass`, number `number`)
    xoCompareJump,  // pop b, pop a; unless a `token` b holds, go on at op `number`
    xoForStart,     // pop the bound, pop the first value into the loop's variable
                    // (class `token`, number `number`)
    xoForNext,      // one more pass counted, the variable stepped; while it stays
                    // within the bound, go on at op `target`
    xoWhileStart,   // the passes of while loop `slot` start at 0
    xoWhileNext,    // one more pass counted, pending messages handled; unless the
                    // run cycle is due, go on at op `target` (the condition)
    xoLine,       // the line at position `number` runs (a nested line starts, or
                  // the line around it goes on): where error lines are; `lines`
                  // holds the line ends passed before that line
};

// What a failure of an op adds to the error lines and the run-time error,
// as the statement around it does in the token-by-token run.
enum TFailureContext : std::uint8_t {
    fcNone = 0,
    fcCompareFirst = 1,   // ":Vgl 1. Op. ist fehlerhaft" and the position line
    fcCompareSecond = 2,  // ":Vergleich 2.Operand ist fehlerhaft"
    fcForStart = 3,       // the counting loop's "forstart"
    fcForEnd = 4,         // "forende"
    fcForValue = 5,       // "for setvarwert"
    fcForGrows = 6,       // "for: Zählvariable wächst nicht"
};

// The counting loops a program's ops may be nested in.
inline constexpr int kMaxProgramLoops = 8;

struct TProgramOp {
    std::uint8_t kind = 0;
    std::uint8_t token = 0;
    std::uint16_t number = 0;
    std::uint16_t position = 0;  // the run's position once the op has run
    std::uint16_t lines = 0;     // line ends passed by then, from the program's start
    std::uint16_t compareStart = 0;  // the comparison an operand op belongs to
    std::uint16_t target = 0;        // xoForNext: the first op of the loop's body
    std::uint8_t failure = fcNone;   // TFailureContext
    std::uint8_t loops = 0;  // counting-loop bodies around the op (each adds its
                             // "for execpcodezeile" to a failure); a loop's own
                             // ops use it as the loop's slot
    std::uint8_t varClass = 0;       // xoArithVar: the variable's class
    std::uint8_t slot = 0;           // xoWhileStart, xoWhileNext: the loop's passes
    std::uint16_t readPosition = 0;  // xoArithVar: position and line ends once
    std::uint16_t readLines = 0;     // the variable is read
};

enum TProgramState : std::uint8_t {
    xpUnknown = 0,  // not looked at yet
    xpReady = 1,
    xpNone = 2,  // run token by token
};

struct TCodeProgram {
    std::uint16_t first = 0;  // first op in the ops of the code
    std::uint16_t size = 0;
    std::uint16_t end = 0;    // the run's position after the program
    std::uint16_t lines = 0;  // line ends passed
    std::uint16_t count = 0;  // the token count of the run it was built for
    std::uint16_t depth = 0;  // nested evaluations the token-by-token run enters, at most
    std::uint8_t endToken = 0;
    std::uint8_t endKind = 0;  // the end kind an expression was built for
    std::uint8_t state = xpUnknown;
    std::uint8_t frameState = xpUnknown;  // whether it has a frame program
    std::uint8_t frame = 0;               // which one (frame_program.h)
    std::uint16_t hot = 0;                // the first of its hot lines
};

struct TCodePrograms {
    static constexpr std::size_t kMaxOps = 1024;  // beyond them a program is not built
    static constexpr std::size_t kMaxStack = 32;

    TCodeProgram expressions[kMaxCodeTokens + 2] = {};  // by start position
    TCodeProgram lines[kMaxCodeTokens + 2] = {};        // by start position
    TCodeProgram runs[kMaxCodeTokens + 2] = {};         // by start position
    TCodeProgram condition;  // the code as a condition ending at ";" (its value on top)
    TProgramOp ops[kMaxOps] = {};
    std::uint16_t used = 0;
    TFramePrograms frames;

    void Reset();
};

// Builds the program of the expression at `start` with the end kind, or of
// the line at `start` (the state says whether there is one). `count` is
// the number of tokens the run reads (a condition's implied ";" included).
void BuildExpressionProgram(const TDecodedCode& code, int count, int start, int endKind,
                            TCodePrograms& programs);
void BuildLineProgram(const TDecodedCode& code, int count, int start, TCodePrograms& programs);
// The program of the lines from `start` on, one after the other, as far as
// each has a program (two lines at least, else none).
void BuildRunProgram(const TDecodedCode& code, int count, int start, TCodePrograms& programs);
// The program of the whole code as a condition that ends at ";".
void BuildConditionProgram(const TDecodedCode& code, int count, TCodePrograms& programs);

}  // namespace valdoran
