#pragma once
// The interpreter: runs compiled token code (TCodeRec) directly, token by
// token, in the order the source wrote it.
//
// One Interpreter object holds everything a run needs: the model, the
// system routines, the location of the running code (for error lines), the
// parameter stack level, the debug state and the run counters. Nothing of it
// lives in globals; the program makes one per model, tests make fresh ones.
//
// The parameter stack is the model's 30 parameter frames (operand classes
// 3..32): the block of level L is frame L, and the pair (L + 2, k) is its
// value slot k.
//
// Failures travel as the ok flag of the running code. Most are written as
// error lines to the run protocol; a few are recorded as the run-time error
// of the process selection (SetRunError). No exception leaves the
// interpreter: a value beyond the 6-byte range becomes a run-time error.
//
// Hooks (members of hooks; empty ones act as noted):
//   catchUp            the run cycle's catch-up flag; empty: never set
//   textConstant       text constant n of the compiled code; empty: the
//                      program's compiler tables
//   storeText          stores a text constant into a text variable with its
//                      "#" references resolved; empty: ParseTextRefs, and
//                      the plain text when its references do not resolve
//   interpreterProc    the procedures the interpreter carries out itself
//                      (IO transfer, ExecProzess ...); empty: they fail
//   lineText           a code line as text for the code-line trace; empty:
//                      the tokens' names separated by blanks
//   locationText       the location text of the first error line; empty:
//                      process, step and action or gate
//   askContinue        the question of code debug mode; empty: AskYesNo
//
// Error lines, trace entries and protocol lines go to the model's run
// protocol; while an interpreter lives it is the protocol's location source.
// Their cycle number is the run clock's (ProjectCycleCounter, process_run.h).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/interpreter/decoded_code.h"
#include "engine/interpreter/run_errors.h"
#include "engine/interpreter/value_rounding.h"
#include "engine/tables/sys_param_block.h"
#include "foundation/numbers/real6.h"
#include "project/code/code_record.h"
#include "project/run/run_protocol.h"

namespace valdoran {

class IOAccess;
class ProjectModel;
struct SysRoutines;
struct TTextVarRec;

// What is running, for error lines.
enum TRoutineClass : std::uint16_t {
    rcStatement = 0,
    rcBuiltinFunction = 18,
    rcListStatement = 40,
    rcSysProcedure = 74,
    rcSysFunction = 75,
    rcUserProcedure = 78,
    rcUserFunction = 79,
};

inline constexpr int kMaxStackLevel = 30;
// Nested evaluations (lines, expressions, conditions, skips) of one run at
// most: bounds the machine stack whatever the code holds.
inline constexpr int kMaxEvalNesting = 2000;

// The position of one code run, on the decoded form of its record.
// A condition whose code lacks its closing ";" runs with one implied after
// its last token (the decoded form holds it there).
struct TCodeRun {
    TCodeRun(const TCodeRec& stored, const TDecodedCode& decoded)
        : stored(&stored), code(&decoded), count(decoded.count) {}
    const TCodeRec* stored;     // the token code as stored
    const TDecodedCode* code;   // what runs
    std::uint16_t count;            // tokens to run, the implied ";" included
    std::uint16_t impliedEnd = 0;   // position of an implied ";", 0 when none
    static constexpr std::uint8_t kImpliedEndToken = 17;  // ";"
    int TokenAt(int k) const { return code->tokens[k]; }
    int OperandAt(int k) const { return code->operands[k]; }
    std::uint16_t position = 1;     // next token, 1..token count
    std::uint16_t lineCounter = 0;  // line ends passed; the line is lineCounter + 1
    bool ok = true;
    TReal6 result;  // the value of a function's code
};

// Counters of the run that the run clock reads and clears.
struct TInterpreterCounters {
    std::uint16_t divByZeroCount = 0;   // divisions by zero met (each gave 0)
    std::uint16_t maxStackpointer = 0;  // largest parameter stack level reached
    std::uint16_t calcErrorCount = 0;   // built-in function errors of the cycle
};

// Where the process cycle stands: the step, action, gate and gate input that
// run (set by the process cycle; 0 when none).
struct TInterpreterPlace {
    std::uint16_t step = 0;
    std::uint16_t action = 0;
    std::uint16_t gate = 0;
    std::uint16_t gateInput = 0;
};

struct TInterpreterHooks {
    std::function<bool()> catchUp;
    std::function<bool(int n, std::string& text)> textConstant;
    std::function<void(std::string_view text, TTextVarRec& var)> storeText;
    std::function<void(int n, TSysParamBlock& block, bool& ok)> interpreterProc;
    std::function<std::string(const TCodeRec& code, int from, int to)> lineText;
    std::function<std::string()> locationText;
    std::function<bool(std::string_view text)> askContinue;
};

// What a frame run returns where it gave up: no 6-byte value is a NaN, so
// a run's value and whether it ran come back in one register.
inline constexpr double kFrameGaveUp = std::numeric_limits<double>::quiet_NaN();
// Whether a value a frame run returned is one (it did not give up).
inline bool FrameRan(double v) { return v == v; }

// The switches a run asks at every code, kept together so that one load
// reads them all (Interpreter::FramesRun); the interpreter holds them as
// its own fields, written and read by name.
struct TInterpreterSwitches {
    // 0 "ohne", 1 "Schritt", 2 "Anweisung", 3 "Codezeile".
    std::uint8_t debugMode = 0;
    // 0 off; 1 every operand access and stack change as an error line; above
    // 1 also a question after each, "no" sets it to 1.
    std::uint8_t codeDebugMode = 0;
    // Tests set it to evaluate as the token code reads, with no decoded
    // programs or tables and every result rounded through the 6-byte form:
    // the reference the decoded form is compared against.
    bool plainEvaluation = false;
    // Tests clear it to run every program op by op on its stack, without
    // its frame form (frame_program.h).
    bool framePrograms = true;
};
static_assert(sizeof(TInterpreterSwitches) == 4);
// FramesRun reads debugMode as the word's lowest byte and each flag as 0 or 1.
static_assert(std::endian::native == std::endian::little);
static_assert(std::bit_cast<std::uint8_t>(true) == 1 && std::bit_cast<std::uint8_t>(false) == 0);

class Interpreter : public TInterpreterSwitches {
  public:
    Interpreter(ProjectModel& model, SysRoutines& routines);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    ProjectModel& model;
    SysRoutines& routines;
    TInterpreterHooks hooks;
    // The IO access (engine/io/io_access.h) that carries out the IO transfer
    // procedures; it installs itself. None: they go to interpreterProc.
    IOAccess* io = nullptr;
    TInterpreterCounters counters;
    TInterpreterPlace place;

    // --- running code
    // Runs a statement's code from position 1 to its end, line by line,
    // while ok. The stack level must be the same after as before (0 for a
    // statement of a step; error 103 "Stack<>0:" + level otherwise), and is
    // that level again after a failure.
    TCodeRun RunCode(const TCodeRec& code) { return RunDecoded(code, decoded_.Get(code)); }
    // The same, its decoded form kept in the caller's hint (decoded_code.h)
    // from one run to the next.
    TCodeRun RunCode(const TCodeRec& code, TDecodedHint& hint) { return RunDecoded(code, decoded_.Get(code, hint)); }
    // Runs the sequence's codes one after the other (the statements of a
    // step's actions) in one frame run, where each would run in its form's
    // first frame program straight away (RunCode through its hint, which
    // keeps its form) and the sequence's program runs to its end: the same
    // values, counts and statistics as their runs one by one. Each record
    // is checked against its form first, every used byte, and each code
    // i passes the caller's own check partMayRun(i) (made in the same
    // loop, so that the loop's values stay in registers). False where it
    // did not run: nothing was run or written, and the caller runs them one
    // by one.
    template <class PartCheck>
    bool RunCodesAtOnce(TDecodedSequence& sequence, TDecodedHint* const* hints, PartCheck&& partMayRun) {
        if (!framesAtOnce || !FramesRun()) return false;
        // Each code as RunCode would take it: its form the hint's, the
        // first frame program kept and running here (RunDecoded), the
        // record as the form was built from it (a record that changed is
        // rebuilt by its own run).
        const int count = sequence.count;
        const int nesting = nesting_;
        bool sameForms = true;
        for (int i = 0; i < count; ++i) {
            if (!partMayRun(i)) return false;
            const TCodeRec& code = *sequence.codes[i];
            const TDecodedHint& hint = *hints[i];
            if (hint.key != &code) return false;
            const TDecodedCode& form = *hint.form;
            if (nesting > form.firstFrameLimit || !form.MatchesInLine(code)) return false;
            sameForms &= sequence.forms[i] == &form;
        }
        // Where the cache built no form since, none of these was rebuilt.
        if (!sameForms || sequence.cacheBuilds != decoded_.Builds()) [[unlikely]]
            RefreshSequence(sequence, hints, sameForms);
        // Statements leave no value: only whether the run gave up counts.
        if (!sequence.ready) return false;
        const double v = RunFrame(sequence.Program());
        if (!FrameRan(v)) [[unlikely]]
            return false;
        ++sequence.runs;  // and one frame run for each code (FrameRuns)
        return true;
    }
    // The sequence of the records for RunCodesAtOnce, made the first time
    // it is asked for and kept while the interpreter lives.
    TDecodedSequence& Sequence(const TCodeRec* const* codes, int count) { return decoded_.Sequence(codes, count); }
    // Runs the statement that starts at the run's position.
    void RunCodeLine(TCodeRun& run);
    // Evaluates a condition's code (a ";" is appended when the code does not
    // end with one); false when it failed (an empty code fails).
    bool EvalConditionCode(const TCodeRec& code, bool& value) {
        return EvalDecodedCondition(code, decoded_.Get(code), value);
    }
    bool EvalConditionCode(const TCodeRec& code, bool& value, TDecodedHint& hint) {
        return EvalDecodedCondition(code, decoded_.Get(code, hint), value);
    }

    // --- operands: (class, number) as in token code; class 76 is resolved
    // through the block of the stack level.
    bool ReadOperand(int level, int operandClass, int number, TReal6& value);
    bool WriteOperand(int level, int operandClass, int number, TReal6 value);

    // --- the parameter stack
    bool PushParamLevel();
    bool PopParamLevel();
    int StackLevel() const { return stackLevel_; }
    // The block of level 1..30 as the parameter frame holds it.
    void StoreParamBlock(int level, const TSysParamBlock& block);
    TSysParamBlock LoadParamBlock(int level) const;

    // --- calls
    // Runs user function n with a prepared block (count, kinds and values
    // set): pushes a level, stores the block, runs the function, pops.
    bool CallUserFunctionPrepared(int n, const TSysParamBlock& block, TReal6& result);

    // --- errors and protocol
    // Records the first run-time error of the process selection (see
    // run_errors.h); ok becomes false in any case. Location word 1 = 0 takes
    // the place of the process cycle.
    void SetRunError(int number, std::string_view text, int w1, int w2, int w3, bool& ok);
    void SetRunError(int number, std::string_view text, bool& ok) {
        SetRunError(number, text, 0, 0, 0, ok);
    }
    // An error line at the current line and position.
    void WriteErrorLine(int line, int position, std::string_view text);
    void ErrorLine(std::string_view text) { WriteErrorLine(currentLine_, currentPosition_, text); }
    // A trace entry when the trace filter lets it pass.
    void TraceEntry(bool ok, int kind, int value, Extended v1 = 0, Extended v2 = 0,
                    std::string_view text = {});
    // A plain text line of the run protocol.
    void WriteRunTraceLine(std::string_view text);
    // The text to the protocol file (when the project asks for it), then
    // WriteRunTraceLine; the Time form puts date and time in front.
    void WriteProtokoll(std::string_view text);
    void WriteProtokollTime(std::string_view text);

    // Where the interpreter stands, for protocol entries.
    TProtokollLocation ProtocolLocation() const;

    // --- debug state (debugMode, codeDebugMode, plainEvaluation and
    // framePrograms: TInterpreterSwitches)
    // Set when a run is prepared; the first error line clears it.
    bool firstErrorLine = true;
    // Tests clear it to run the codes RunCodesAtOnce is given each in a
    // frame run of its own (it runs none of them then).
    bool framesAtOnce = true;
    // Runs that a frame program did to its end (a run of several codes at
    // once counts one for each).
    std::size_t FrameRuns() const {
        const DecodedCodeCache::TSequenceRunCount atOnce = decoded_.SequenceRunCount();
        return frameRuns_ + atOnce.codes - atOnce.runs;
    }
    // Runs of several codes at once (RunCodesAtOnce) that went to their end.
    std::size_t SequenceRuns() const { return decoded_.SequenceRunCount().runs; }

    // The decoded form of a record as the next run uses it.
    const TDecodedCode& Decoded(const TCodeRec& code) { return decoded_.Get(code); }
    std::size_t DecodedBuilds() const { return decoded_.Builds(); }
    bool ContinuousRun() const { return debugMode == 0; }
    bool SingleStatement() const { return debugMode == 2 || debugMode == 3; }

    // The location of the running code.
    std::uint16_t CurrentLine() const { return currentLine_; }
    std::uint16_t CurrentPosition() const { return currentPosition_; }
    std::uint16_t RoutineClass() const { return routineClass_; }
    std::uint16_t RoutineNumber() const { return routineNumber_; }
    // Where the process cycle stands, as the first error line names it.
    std::string LocationText() const;
    // The current routine as error lines name it.
    std::string RoutineText() const;

    // The statement number of the running statement (for error lines).
    std::uint16_t statementNumber = 0;

  private:
    friend class RoutineScope;
    friend class LineScope;

    // A run of the code: the form's first frame program where it runs here
    // straight away (its limit holds what ValidCode, AtEnd and Runs would
    // find), else as RunFrameFirst finds it. A frame program touches
    // neither the stack nor the location and throws nothing: where it ran
    // the whole code, that is the run.
    TCodeRun RunDecoded(const TCodeRec& code, const TDecodedCode& decoded) {
        if (FramesRun() && nesting_ <= decoded.firstFrameLimit) [[likely]] {
            // A statement's programs leave no value; the run is set up once
            // the frame program is done, so nothing of it is kept across.
            const TCodeProgram& first = decoded.firstFrame;
            const double v = RunFrame(decoded.FrameProgram(first));
            TCodeRun r(code, decoded);
            if (FrameRan(v)) [[likely]] {
                r.position = first.end;
                r.lineCounter = first.lines;
                if (AtEnd(r)) [[likely]]
                    return r;
            }
            RunBodyAtLevel(r);
            return r;
        }
        TCodeRun r(code, decoded);
        RunDecodedOtherwise(r);
        return r;
    }
    void RunDecodedOtherwise(TCodeRun& r);
    // An evaluation of the condition: its kept frame program where it runs
    // here straight away (the checks of EvalConditionOtherwise held for the
    // form when it was kept, its limit holds what Runs would find, and the
    // implied ";" is the one found then), else with those checks.
    bool EvalDecodedCondition(const TCodeRec& code, const TDecodedCode& decoded, bool& value) {
        if (FramesRun() && nesting_ <= decoded.conditionFrameLimit) [[likely]] {
            // Where the frame program runs to its end, the run needs
            // nothing else: no position, no stack level.
            const double v = RunFrame(decoded.FrameProgram(decoded.conditionFrame));
            if (FrameRan(v)) [[likely]] {
                value = v != 0;
                return true;
            }
            return KeptConditionOnStack(code, decoded, value);
        }
        return EvalConditionOtherwise(code, decoded, value);
    }
    // The kept condition's program op by op on its stack, where its frame
    // program gave up.
    bool KeptConditionOnStack(const TCodeRec& code, const TDecodedCode& decoded, bool& value);
    bool EvalConditionOtherwise(const TCodeRec& code, const TDecodedCode& decoded, bool& value);

    // token reading
    static int Count(const TCodeRun& r) { return r.count; }
    static bool AtEnd(const TCodeRun& r) { return r.position > r.count; }
    static int Peek(const TCodeRun& r) { return AtEnd(r) ? 0 : r.TokenAt(r.position); }
    bool Read(TCodeRun& r, int& token, int& operand);
    bool Expect(TCodeRun& r, int token, std::string_view what);
    // A damaged record (counts beyond its capacity) is refused before it
    // runs.
    bool ValidCode(TCodeRun& r) {
        return (r.code->storedTokenCount <= kMaxCodeTokens && r.code->storedConstantCount <= kMaxCodeConstants) ||
               RefuseDamagedCode(r);
    }
    bool RefuseDamagedCode(TCodeRun& r);

    // statements
    void RunBody(TCodeRun& r);
    bool IfStatement(TCodeRun& r);
    bool BlockStatement(TCodeRun& r);
    bool CaseStatement(TCodeRun& r);
    bool WhileStatement(TCodeRun& r);
    bool RepeatStatement(TCodeRun& r);
    bool ForStatement(TCodeRun& r);
    bool Assignment(TCodeRun& r, int operandClass, int number);
    bool IndexedAssignment(TCodeRun& r, int token);
    bool TextAssignment(TCodeRun& r, int number);
    bool ResultAssignment(TCodeRun& r, int token);
    bool ListStatement(TCodeRun& r, int token);
    bool LoopPass(int& passes);
    bool CatchUp() const;

    // skipping
    bool SkipStatement(TCodeRun& r);
    bool SkipLine(TCodeRun& r);
    bool SkipLines(TCodeRun& r, int count);
    bool SkipToToken(TCodeRun& r, int token);
    bool SkipCondition(TCodeRun& r);

    // expressions and conditions
    bool EvalExpression(TCodeRun& r, int endKind, Extended& value, int& endToken);
    bool ExpressionByTokens(TCodeRun& r, int endKind, Extended& value, int& endToken);
    // The program of an expression or a line (code_program.h); a line runs
    // from its program when it has one and no debug output is asked for
    // (true: it ran, ok or not).
    bool RunProgram(TCodeRun& r, const TCodeProgram& p, Extended& value, int& endToken);
    // The frame form of p (a program whose frameState is xpReady) run to
    // its end: its value, the run's position and lines after it; false
    // where it gave up (nothing changed).
    bool RunFrameProgram(TCodeRun& r, const TCodeProgram& p, double& value) {
        const double v = RunFrame(r.code->FrameProgram(p));
        if (!FrameRan(v)) [[unlikely]]
            return false;
        value = v;
        r.position = p.end;
        r.lineCounter = static_cast<std::uint16_t>(r.lineCounter + p.lines);
        return true;
    }
    // A frame program run (frame_run.cpp): the value of its result, else
    // kFrameGaveUp. It reads and writes nothing of the run's position, so
    // that the caller keeps that in its registers.
    double RunFrame(TFrameProgram& fp);
    bool RunAnyProgram(TCodeRun& r, TCodeProgram& p, Extended& value, int& endToken);
    bool RunLineProgram(TCodeRun& r);
    bool RunLinesProgram(TCodeRun& r);
    bool RunConditionProgram(TCodeRun& r, bool& value);
    void Unwind(TCodeRun& r, const TProgramOp& op, int failure);
    TCodeProgram* ProgramAt(TCodeRun& r, bool run);
    // Whether a built program runs for r (not one built for another count
    // of tokens, nor one nested too deep, `deeper` levels below this one).
    bool Runs(const TCodeRun& r, const TCodeProgram& p, int deeper = 0) const {
        return nesting_ <= NestingLimit(r, p, deeper);
    }
    // The nesting up to which a built program runs for r, `deeper` levels
    // below (-1: at none; not ready, or built for another count of tokens).
    static int NestingLimit(const TCodeRun& r, const TCodeProgram& p, int deeper = 0) {
        return p.state == xpReady && p.count == r.count ? kMaxEvalNesting - deeper - p.depth : -1;
    }
    // The run program at r's position in its frame form, where both are
    // built, else the line program there: what RunLinesProgram or
    // RunCodeLine would run first, the straight way (false: it did not run).
    bool RunFrameFirst(TCodeRun& r) {
        if (!FramesRun() || AtEnd(r)) return false;
        const TDecodedCode& code = *r.code;
        if (r.position != 1 || !code.hasFirstFrame) return FindFrameFirst(r);
        double value = 0;  // a statement's programs leave none
        return Runs(r, code.firstFrame, code.firstFrameDeeper) && RunFrameProgram(r, code.firstFrame, value);
    }
    // The same where the form does not yet keep its first program: found,
    // and kept once it is ready.
    bool FindFrameFirst(TCodeRun& r);
    // Keeps p as the form's first program, with the nesting up to which
    // Runs holds for it at the start of a statement's run (r: such a run,
    // of a record not refused, with a token to run).
    void KeepFirstFrame(const TCodeRun& r, const TCodeProgram& p, int deeper) {
        const TDecodedCode& code = *r.code;
        code.firstFrame = p;
        code.firstFrameDeeper = static_cast<std::uint8_t>(deeper);
        code.hasFirstFrame = true;
        code.firstFrameLimit = NestingLimit(r, p, deeper);
    }
    // A statement's lines after its start, at the stack level it started
    // at (error 103 where they left another).
    void RunBodyAtLevel(TCodeRun& r);
    // The condition's kept frame program, else its program op by op on
    // its stack (RunConditionOnStack); the stack level as before.
    bool RunKeptCondition(TCodeRun& r, bool& value) {
        double framed = 0;
        if (!RunFrameProgram(r, r.code->conditionFrame, framed)) return RunConditionOnStack(r, value);
        value = framed != 0;
        return r.ok;
    }
    bool RunConditionOnStack(TCodeRun& r, bool& value);
    void RefreshSequence(TDecodedSequence& sequence, TDecodedHint* const* hints, bool sameForms);
    void BuildSequence(TDecodedSequence& sequence, TDecodedHint* const* hints);
    // Whether programs run in their frame forms.
    // That is framePrograms, no plainEvaluation and no StepsTraced, in one
    // test of the switches' word: it lies in [kFramesRunning,
    // kFramesRunning + 2] exactly when debugMode (its lowest byte) is at
    // most 2 and the other switches are as there.
    bool FramesRun() const {
        const auto word = std::bit_cast<std::uint32_t>(static_cast<const TInterpreterSwitches&>(*this));
        return word - kFramesRunning <= 2U;
    }
    // The switches' word with frame programs on and nothing traced.
    static constexpr std::uint32_t kFramesRunning = std::bit_cast<std::uint32_t>(TInterpreterSwitches{});
    // Whether each step writes debug output or stops (the programs of
    // lines and their frame forms write none).
    bool StepsTraced() const { return debugMode >= 3 || codeDebugMode != 0; }
    bool ReadVar(int cls, int number, bool inPlace, double& value);
    bool ArithDouble(int op, double a, double b, double& out);
    bool ArithExtended(int op, double a, double b, double& out);
    bool BuiltinDouble(int t, double x, double y, double& out);
    bool BuiltinExtended(int t, double x, double y, double& out);
    bool Term(TCodeRun& r, int endKind, Extended& value, int& stopToken);
    bool Factor(TCodeRun& r, Extended& value);
    bool Arith(int op, Extended a, Extended b, Extended& result);
    bool EvalCondition(TCodeRun& r, int endKind, bool& value, int& endToken);
    bool Comparison(TCodeRun& r, int endKind, bool& value, int& endToken);
    bool BracketedComparisonAhead(const TCodeRun& r) const;
    bool IndexedOperand(TCodeRun& r, int token, int& operandClass, int& number);
    bool Store(Extended x, TReal6& out);
    bool Increment(const TReal6& current, TReal6& next);
    // x rounded to a 6-byte real, kept as Extended; false on overflow.
    bool Round(Extended x, Extended& out) {
        if (!plainEvaluation && RoundToReal6(x, out)) return true;
        return RoundSlow(x, out);
    }
    bool RoundSlow(Extended x, Extended& out);

    // calls
    bool ParseArguments(TCodeRun& r, TSysParamBlock& block);
    bool CallSysProc(TCodeRun& r, int n);
    bool CallSysFunc(TCodeRun& r, int n, Extended& value);
    bool ExecSysProc(int n, TSysParamBlock& block, bool& writeBack);
    bool CallUserRoutine(TCodeRun* r, bool isFunction, int n, const TSysParamBlock* prepared,
                         TReal6& result);
    bool CallBuiltinFunction(TCodeRun& r, int t, Extended& value);
    bool BuiltinValue(int t, Extended x, Extended y, Extended& value);
    void WriteBack(const TSysParamBlock& block);
    void ParamErrorLine(bool isFunction, int n, const TSysParamBlock& block);
    void ConsumeLineEnd(TCodeRun& r);

    void ReadFailed(int operandClass, int number);
    void WriteFailed(int operandClass, int number);
    void CodeDebugLine(std::string_view text, int operandClass, int number, Extended value);
    void RecordOverflow();
    bool EnterNesting();

    std::uint16_t currentLine_ = 0;
    std::uint16_t currentPosition_ = 0;
    std::uint16_t routineClass_ = rcStatement;
    std::uint16_t routineNumber_ = 0;
    int stackLevel_ = 0;
    int nesting_ = 0;
    std::size_t frameRuns_ = 0;  // a run of several codes at once counts one here (FrameRuns)
    DecodedCodeCache decoded_;
};

}  // namespace valdoran
