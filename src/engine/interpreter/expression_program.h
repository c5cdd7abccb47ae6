#pragma once
// An expression of the token code as a short program of operations on
// values, in the order the interpreter evaluates them: constants, variable
// reads, built-in functions, signs and the arithmetic operators, each
// result rounded to a 6-byte real where the token-by-token evaluation rounds
// it. A program is built when its expression is first evaluated and knows
// where the expression ends (position, end token, line ends passed), so that
// the interpreter evaluates it without reading its tokens again.
//
// An expression with anything else in it (calls of routines, indexed
// variables, tokens out of place) gets no program: the interpreter
// evaluates it token by token, and that writes the error lines of tokens
// out of place.

#include <cstddef>
#include <cstdint>

#include "project/code/code_record.h"

namespace valdoran {

struct TDecodedCode;

enum TExprOpKind : std::uint8_t {
    xoConst,    // push constant `number`
    xoVar,      // push variable (class `token`, number `number`)
    xoNeg,      // negate the top value
    xoArith,    // pop b, pop a, push a `token` b
    xoBuiltin,  // built-in function `token`: its arguments are on top
    xoEnter,    // built-in function `token` begins (the routine of its error lines)
};

struct TExprOp {
    std::uint8_t kind = 0;
    std::uint8_t token = 0;
    std::uint16_t number = 0;
    std::uint16_t position = 0;  // the run's position once the op has run
    std::uint16_t lines = 0;     // line ends passed by then, from the start
};

enum TExprProgramState : std::uint8_t {
    xpUnknown = 0,  // not looked at yet
    xpReady = 1,
    xpNone = 2,  // evaluated token by token
};

struct TExpressionProgram {
    std::uint16_t first = 0;  // first op in the ops of the code
    std::uint16_t size = 0;
    std::uint16_t end = 0;    // the run's position after the expression
    std::uint16_t lines = 0;  // line ends passed
    std::uint16_t count = 0;  // the token count of the run it was built for
    std::uint8_t endToken = 0;
    std::uint8_t endKind = 0;  // the end kind it was built for
    std::uint8_t state = xpUnknown;
    std::uint8_t depth = 0;  // nested evaluations the token-by-token way enters
    std::uint8_t stack = 0;  // values on the stack at most
};

struct TExpressionPrograms {
    static constexpr std::size_t kMaxOps = 512;
    static constexpr std::size_t kMaxStack = 32;

    TExpressionProgram at[kMaxCodeTokens + 2] = {};
    TExprOp ops[kMaxOps] = {};
    std::uint16_t used = 0;

    void Reset();
};

// Builds the program of the expression at `start` with the end kind (the
// state says whether there is one). `count` is the number of tokens the run
// reads (a condition's implied ";" included).
void BuildExpressionProgram(const TDecodedCode& code, int count, int start, int endKind,
                            TExpressionPrograms& programs);

}  // namespace valdoran
