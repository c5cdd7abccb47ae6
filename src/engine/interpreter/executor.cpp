// Code runs, token reading, code lines and operand access.

#include <algorithm>
#include <cstring>

#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/scopes.h"
#include "engine/interpreter/value_rounding.h"
#include "engine/language/keywords.h"
#include "engine/tables/sys_routines.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "project/model/model.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "project/variables/user_io_values.h"

namespace valdoran {

namespace {


// The value is narrowed to 32 bits before it is formatted, which is enough for the counts,
// positions, levels and operand numbers passed here.
std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}

}  // namespace

// The protocol's location source is set unconditionally, while the dispatcher's two hooks are
// filled only where they are still empty. The lambdas capture this, so the object must stay at its
// address for as long as they are installed.
Interpreter::Interpreter(ProjectModel& m, SysRoutines& r) : model(m), routines(r) {
    model.protokoll.locationSource = [this] { return ProtocolLocation(); };
    SysRoutineProtocolHooks& lines = routines.dispatcher.protocol;
    if (!lines.writeLine)
        lines.writeLine = [this](std::string_view line) { WriteRunTraceLine(line); };
    if (!lines.location) lines.location = [this] { return LocationText(); };
}

Interpreter::~Interpreter() {
    // Cleared because the installed lambdas hold this; a protocol line written after the
    // interpreter is gone would otherwise call into it.
    model.protokoll.locationSource = nullptr;
    routines.dispatcher.protocol.writeLine = nullptr;
    routines.dispatcher.protocol.location = nullptr;
}

// --- token reading

bool Interpreter::Read(TCodeRun& r, int& token, int& operand) {
    // Past the last token both outputs become 0 and the run fails, so a caller that goes on to
    // look at the token finds no leftover from an earlier read.
    if (AtEnd(r)) {
        ErrorLine("read hinter codeende " + Num(r.position) + " " + Num(r.code->storedTokenCount));
        r.ok = false;
        token = 0;
        operand = 0;
        return false;
    }
    token = r.TokenAt(r.position);
    operand = r.OperandAt(r.position);
    ++r.position;
    return true;
}

// The token is consumed even when it is the wrong one; the run has failed by then, so nobody steps
// back. When Read itself fails it has already reported why, and no second message is added.
bool Interpreter::Expect(TCodeRun& r, int token, std::string_view what) {
    int t = 0, op = 0;
    if (!Read(r, t, op)) return false;
    if (t == token) return true;
    ErrorLine(std::string(what) + " erwartet");
    r.ok = false;
    return false;
}

bool Interpreter::RefuseDamagedCode(TCodeRun& r) {
    // The counts shown are those stored in the record, not the form's own count, which is held to
    // the record's capacity and would hide the damage.
    SetRunError(kErrSkip,
                "Tokencode fehlerhaft: " + Num(r.code->storedTokenCount) + " Token, " +
                    Num(r.code->storedConstantCount) + " Konstanten",
                r.ok);
    return false;
}

// EvalConditionOtherwise lets a condition run onto an implied end, and its end test compares with
// tkSemicolon; the two constants must therefore stay equal.
static_assert(TCodeRun::kImpliedEndToken == tkSemicolon);

// Only tests the limit: nesting_ is left alone, and the caller counts the level with its own scope
// afterwards. There is no run to fail here either, so RunCodeLine clears r.ok itself.
bool Interpreter::EnterNesting() {
    if (nesting_ < kMaxEvalNesting) return true;
    ErrorLine("Code zu tief verschachtelt");
    return false;
}

bool Interpreter::CatchUp() const {
    // An unset hook counts as false.
    return hooks.catchUp && hooks.catchUp();
}

// --- code runs

void Interpreter::RunDecodedOtherwise(TCodeRun& r) {
    // Where the frame program took the code to its end nothing is left to do. Otherwise
    // RunBodyAtLevel goes on from wherever the run's position stands.
    if (!ValidCode(r) || (RunFrameFirst(r) && AtEnd(r))) return;
    RunBodyAtLevel(r);
}

// A statement starts at level 0; one that runs inside a call (a process
// cycle run by a system procedure) starts at that call's level, which must
// not be lost.
void Interpreter::RunBodyAtLevel(TCodeRun& r) {
    const int base = stackLevel_;
    RunBody(r);
    // A differing level is reported only for a run that is still good, so that a run broken off
    // inside a call keeps its first error. Started at level 2 and ended at 3, the code gives
    // "Stack<>0:3", and the level goes back to 2 either way.
    if (r.ok && stackLevel_ != base) SetRunError(kErrStack, "Stack<>0:" + Num(stackLevel_), r.ok);
    stackLevel_ = base;
}

// The lines of a code, without touching the stack: a statement's code and
// the body of a user routine, which runs at its caller's level.
void Interpreter::RunBody(TCodeRun& r) {
    try {
        // Each round offers the position to a kept program first and interprets one line from its
        // tokens only if that declines. The try encloses the whole loop, so an escaped overflow
        // ends the body and not just its line.
        while (r.ok && !AtEnd(r))
            if (!RunLinesProgram(r)) RunCodeLine(r);
    } catch (const Real6Overflow&) {
        // Every conversion of the interpreter checks its range; this catches
        // what a routine let escape.
        RecordOverflow();
        r.ok = false;
    }
}

void Interpreter::RecordOverflow() {
    // No run is at hand here, so the error goes into a throwaway flag; callers must signal the
    // failure themselves, through their return value or r.ok.
    bool ok = true;
    ErrorLine("Gleitkommaüberlauf"_cp);
    SetRunError(kErrSkip, "Gleitkommaüberlauf"_cp, ok);
}

// The plain evaluation's rounding through the 6-byte form, and overflow.
bool Interpreter::RoundSlow(Extended x, Extended& out) {
    // Only plain evaluation really rounds here, by storing the value and reading it back. Without
    // it x is not examined at all: the call itself means overflow, so it must not be made for a
    // value that fits.
    if (plainEvaluation) {
        TReal6 stored;
        if (!Store(x, stored)) return false;
        out = stored.ToExtended();
        return true;
    }
    RecordOverflow();
    return false;
}

// On failure out keeps its old value and the overflow is already recorded, so callers only pass
// the false on.
bool Interpreter::Store(Extended x, TReal6& out) {
    if (const auto v = TReal6::TryFrom(x)) {
        out = *v;
        return true;
    }
    RecordOverflow();
    return false;
}

namespace {

// Sets the stack level back to where it was as the scope ends.
struct LevelRestore {
    int& level;
    int base;
    ~LevelRestore() { level = base; }
};

}  // namespace

// The return value says whether the condition could be evaluated, value what it came to. The
// quickest form is tried first: the kept frame program, then the condition's program, then the
// tokens one by one.
bool Interpreter::EvalConditionOtherwise(const TCodeRec& code, const TDecodedCode& decoded, bool& value) {
    TCodeRun r(code, decoded);
    value = false;
    // The first member binds to the live level, the second copies its present value, so the level
    // is restored on each return below and when an exception passes.
    LevelRestore restore{stackLevel_, stackLevel_};
    if (!ValidCode(r)) return false;
    // Must come before the look at the last token, which an empty code does not have.
    if (code.tokenCount == 0) {
        ErrorLine("Bedingung ohne Code");
        return false;
    }
    if (code.Token(code.tokenCount) != tkSemicolon) {
        if (code.TokensFull()) {
            ErrorLine("; erwartet");
            return false;
        }
        // Makes the ";" that the decoded form holds behind the last token readable. With 5 tokens
        // and no ";" of its own, the run's count and its implied end both become 6, and reading
        // position 6 yields the ";".
        r.impliedEnd = ++r.count;
    }
    // The condition's program where its frame form is built and runs here,
    // as RunConditionProgram runs it, without its checks.
    if (FramesRun()) {
        // Done once per ready program: the copy, its nesting limit and the implied end are kept
        // together, so that later runs can decide from the form's first lines alone.
        if (!decoded.hasConditionFrame && decoded.programs.condition.frameState == xpReady) {
            const TCodeProgram& p = decoded.programs.condition;
            decoded.conditionFrame = p;
            decoded.hasConditionFrame = true;
            decoded.conditionFrameLimit = NestingLimit(r, p);
            decoded.conditionImpliedEnd = r.impliedEnd;
        }
        if (decoded.hasConditionFrame && Runs(r, decoded.conditionFrame)) return RunKeptCondition(r, value);
    }
    // True means that the program took the condition, not that it succeeded; success is in r.ok.
    if (RunConditionProgram(r, value)) return r.ok;
    try {
        int end = 0;
        if (!EvalCondition(r, 1, value, end)) return false;
        // The expression may stop before the code does, so the token it stopped at must be the
        // closing ";".
        if (end != tkSemicolon) {
            ErrorLine("; erwartet");
            return false;
        }
    } catch (const Real6Overflow&) {
        RecordOverflow();
        return false;
    }
    return r.ok;
}

bool Interpreter::RunConditionOnStack(TCodeRun& r, bool& value) {
    LevelRestore restore{stackLevel_, stackLevel_};
    Extended v = 0;
    int endToken = 0;
    // Any nonzero result counts as true, 0.5 as well; a program that fails gives false without its
    // v being looked at.
    value = RunProgram(r, r.code->programs.condition, v, endToken) && v != 0;
    return r.ok;
}

// --- code lines

void Interpreter::RunCodeLine(TCodeRun& r) {
    if (!EnterNesting()) {
        r.ok = false;
        return;
    }
    NestingScope nest(nesting_);
    LineScope scope(*this, static_cast<std::uint16_t>(r.lineCounter + 1), r.position);
    // A line its program has taken is finished here and does not reach the trace entry at the end.
    if (RunLineProgram(r)) return;
    // Remembered before Read moves on, because the trace needs the statement's first token.
    const int start = r.position;
    int t = 0, n = 0;
    if (!Read(r, t, n)) return;
    bool ok = false;
    switch (t) {
        // A separator cannot start a statement; this case leaves at once, without a trace entry.
        case tkSemicolon:
        case tkLineEnd:
            SetRunError(kErrLineSeparator, "Zeilentrenner in Codezeile", r.ok);
            return;
        // The statement methods are entered with their first token already read; ok stays false in
        // the cases that only report an error.
        case tkIf:
            ok = IfStatement(r);
            break;
        case tkElse:
            ErrorLine("Kein else erwartet");
            break;
        case tkCase:
            ok = CaseStatement(r);
            break;
        case tkWhile:
            ok = WhileStatement(r);
            break;
        case tkRepeat:
            ok = RepeatStatement(r);
            break;
        case tkFor:
            ok = ForStatement(r);
            break;
        case tkBegin:
            ok = BlockStatement(r);
            break;
        case tkEnd:
            ErrorLine("Kein End erwartet" + Num(t));
            break;
        case tkPVar:
        case tkAVar:
        case tkIOVar:
            ok = IndexedAssignment(r, t);
            break;
        case ocTextVar:
            ok = TextAssignment(r, n);
            break;
        case ocAddInVar:
        case ocSysVar:
        case ocUserVar:
        case ocIOVar:
        case ocParam:
            ok = Assignment(r, t, n);
            break;
        case ocFuncResult:
            ok = ResultAssignment(r, t);
            break;
        case tkWaehle:
        case tkMachBis:
        case tkWennSonst:
            ok = ListStatement(r, t);
            break;
        case ocSysProc:
            ok = CallSysProc(r, n);
            break;
        case ocUserProc: {
            TReal6 unused;
            ok = CallUserRoutine(&r, false, n, nullptr, unused);
            // The line end is passed only after a successful call, so a failed one leaves the
            // position where it stopped.
            if (ok) ConsumeLineEnd(r);
            break;
        }
        default:
            ErrorLine("Zeile nicht ausführbar: "_cp + GetTokenMessageName(t));
            break;
    }
    if (!ok) r.ok = false;
    // Written after the statement, when its outcome and its extent are known: from start 4 to
    // position 8 it covers tokens 4 to 7. A set lineText hook decides the text even if it returns
    // an empty one; token names are joined only without a hook.
    if (debugMode >= 3) {
        const std::string text =
            hooks.lineText ? hooks.lineText(*r.stored, start, r.position - 1) : std::string();
        std::string line = text;
        if (!hooks.lineText)
            for (int k = start; k < r.position && k <= Count(r); ++k) {
                if (!line.empty()) line += ' ';
                line += GetTokenMessageName(r.TokenAt(k));
            }
        TraceEntry(r.ok, trCodeLine, start, 0, 0, "\"" + line + "\"");
    }
}

void Interpreter::ConsumeLineEnd(TCodeRun& r) {
    // A missing line end is no error. Position and line counter must move together, or later lines
    // would be given wrong numbers.
    if (IsLineEndToken(Peek(r))) {
        ++r.position;
        ++r.lineCounter;
    }
}

// --- operands

bool Interpreter::ReadOperand(int level, int operandClass, int number, TReal6& value) {
    int cls = NormalizeOperandClass(operandClass), n = number;
    // Short way for user and IO variables; while code debugging is on they take the long way
    // below, which writes the debug line.
    if ((cls == kUserVarClass || cls == kIOVarClass) && !codeDebugMode) {
        if (GetUserOrIOVarValue(model, cls, n, value)) return true;
        ReadFailed(operandClass, number);
        return false;
    }
    cls = operandClass;
    bool ok = true;
    if (cls == ocParam) {
        // Levels count from 1 and frames from 0, so level 1 reads wertefelder[0]. The range is
        // tested first, so that a level outside it never indexes the table.
        ok = level >= 1 && level <= kMaxStackLevel &&
             ResolveParamOperand(model.wertefelder[static_cast<std::size_t>(level - 1)], cls, n);
    } else if (cls == ocNumConst) {
        // A numeric constant is not readable as a variable and ends as a read error.
        ok = false;
    } else {
        cls = NormalizeOperandClass(cls);
    }
    ok = ok && GetVariableValueAt(model, cls, n, value);
    if (!ok) {
        // A failed read on this way hands out 0; the message names the operand as the caller gave
        // it.
        value = TReal6{};
        ReadFailed(operandClass, number);
        return false;
    }
    if (codeDebugMode) CodeDebugLine("Lesen ", cls, n, value.ToExtended());
    return true;
}

bool Interpreter::WriteOperand(int level, int operandClass, int number, TReal6 value) {
    // Follows the same two ways as ReadOperand, so a change to the resolving of operands has to be
    // made in both.
    int cls = NormalizeOperandClass(operandClass), n = number;
    if ((cls == kUserVarClass || cls == kIOVarClass) && !codeDebugMode) {
        if (SetUserOrIOVarValue(model, cls, n, value)) return true;
        WriteFailed(operandClass, number);
        return false;
    }
    cls = operandClass;
    bool ok = true;
    if (cls == ocParam)
        ok = level >= 1 && level <= kMaxStackLevel &&
             ResolveParamOperand(model.wertefelder[static_cast<std::size_t>(level - 1)], cls, n);
    else
        cls = NormalizeOperandClass(cls);
    ok = ok && SetOperandValueAt(model, cls, n, value);
    if (!ok) {
        WriteFailed(operandClass, number);
        return false;
    }
    if (codeDebugMode) CodeDebugLine("Schreiben ", cls, n, value.ToExtended());
    return true;
}

void Interpreter::ReadFailed(int operandClass, int number) {
    ErrorLine(" Lesefehler [" + Num(operandClass) + " " + Num(number) + "]");
}

void Interpreter::WriteFailed(int operandClass, int number) {
    ErrorLine(" " + Num(stackLevel_) + ":Cschreibfehler [" + Num(operandClass) + " " + Num(number) +
              "]");
}

void Interpreter::CodeDebugLine(std::string_view text, int operandClass, int number,
                                Extended value) {
    const std::string line = std::string(text) + RoutineText() + "Stack:" + Num(stackLevel_) + " " +
                             GetOperandText(model, operandClass, number) +
                             " W:" + RealToStrDefault(value);
    WriteRunTraceLine(line);
    if (codeDebugMode > 1) {
        const bool goOn = hooks.askContinue ? hooks.askContinue(line) : AskYesNo(line);
        // Declining drops to mode 1: the debug lines go on, but the question is no longer asked.
        if (!goOn) codeDebugMode = 1;
    }
}

// --- the parameter stack

bool Interpreter::PushParamLevel() {
    bool ok = true;
    // Tested before counting up, so a refused call leaves the level as it was and needs no
    // matching PopParamLevel.
    if (stackLevel_ >= kMaxStackLevel) {
        SetRunError(kErrStack, "Stacküberlauf"_cp, ok);
        return false;
    }
    ++stackLevel_;
    counters.maxStackpointer =
        std::max<std::uint16_t>(counters.maxStackpointer, static_cast<std::uint16_t>(stackLevel_));
    if (codeDebugMode) WriteRunTraceLine("incstack " + Num(stackLevel_));
    return true;
}

bool Interpreter::PopParamLevel() {
    bool ok = true;
    if (stackLevel_ <= 0) {
        SetRunError(kErrStack, "Stackunterlauf", ok);
        return false;
    }
    --stackLevel_;
    if (codeDebugMode) WriteRunTraceLine("decstack " + Num(stackLevel_));
    return true;
}

// The block and the frame share their layout from the classes on; the
// frame's count is the block's count.
static_assert(sizeof(TSysParamBlock) == sizeof(TWertefeldRec));
// StoreParamBlock and LoadParamBlock copy the structures whole; if a member moved in only one of
// them, classes, numbers and values would be mixed up without notice.
static_assert(offsetof(TSysParamBlock, classes) == offsetof(TWertefeldRec, paramClasses));
static_assert(offsetof(TSysParamBlock, numbers) == offsetof(TWertefeldRec, paramNumbers));
static_assert(offsetof(TSysParamBlock, values) == offsetof(TWertefeldRec, elements));

void Interpreter::StoreParamBlock(int level, const TSysParamBlock& block) {
    // A level outside the stack is ignored without a message.
    if (level < 1 || level > kMaxStackLevel) return;
    TWertefeldRec& frame = model.wertefelder[static_cast<std::size_t>(level - 1)];
    std::memcpy(static_cast<void*>(&frame), &block, sizeof frame);
    // Has to follow the copy, which overwrites the count too; a count above the frame's capacity
    // is cut to it.
    frame.count = static_cast<std::int16_t>(std::min<int>(block.count, kWertefeldElements));
}

TSysParamBlock Interpreter::LoadParamBlock(int level) const {
    TSysParamBlock block;
    // For a level outside the stack the caller gets the block as it is default-made.
    if (level < 1 || level > kMaxStackLevel) return block;
    const TWertefeldRec& frame = model.wertefelder[static_cast<std::size_t>(level - 1)];
    std::memcpy(static_cast<void*>(&block), &frame, sizeof block);
    // The frame's count is signed and the block's is not: unclamped, -1 would turn into 65535
    // parameters.
    block.count = static_cast<std::uint16_t>(std::clamp<int>(frame.count, 0, kWertefeldElements));
    return block;
}

}  // namespace valdoran
