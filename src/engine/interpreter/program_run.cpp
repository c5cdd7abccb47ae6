// Running the programs of expressions and lines (code_program.h): every
// value on a small stack of its own, as a double (real6_double.h), rounded
// where the token-by-token run rounds it and computed in extended precision
// wherever the double result would not be exact; user and IO variables
// read and written in place.

#include "engine/interpreter/arith.h"
#include "engine/interpreter/code_program.h"
#include "engine/interpreter/comparisons.h"
#include "engine/interpreter/exact_doubles.h"
#include "engine/interpreter/expression.h"
#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/scopes.h"
#include "engine/language/tokens.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real6_double.h"
#include "foundation/text/cp1252.h"
#include "project/model/model.h"
#include "project/variables/user_io_values.h"
#include "project/variables/variable_access.h"

namespace valdoran {

// The program of the line or of the lines at the run's position, when it
// has one and no debug output is asked for.
TCodeProgram* Interpreter::ProgramAt(TCodeRun& r, bool run) {
    if (plainEvaluation || StepsTraced() || AtEnd(r)) return nullptr;
    TCodePrograms& programs = r.code->programs;
    TCodeProgram& p = run ? programs.runs[r.position] : programs.lines[r.position];
    if (p.state == xpUnknown) {
        if (run)
            BuildRunProgram(*r.code, r.count, r.position, programs);
        else
            BuildLineProgram(*r.code, r.count, r.position, programs);
    }
    return Runs(r, p) ? &p : nullptr;
}

bool Interpreter::FindFrameFirst(TCodeRun& r) {
    double value = 0;  // a statement's programs leave none
    const TDecodedCode& code = *r.code;
    const bool atStart = r.position == 1;
    const TCodePrograms& programs = code.programs;
    const TCodeProgram* first = &programs.runs[r.position];
    int deeper = 0;
    if (first->frameState != xpReady) {
        // No run of lines starts here (a code of one line has none): the
        // line's own program, one level deeper as RunCodeLine runs it.
        first = &programs.lines[r.position];
        deeper = 1;
        if (first->frameState != xpReady) return false;
    }
    // A frame program, once ready, stays so until the form is rebuilt
    // (which forgets it): the one found at the start is kept.
    if (atStart) KeepFirstFrame(r, *first, deeper);
    return Runs(r, *first, deeper) && RunFrameProgram(r, *first, value);
}

// The sequence brought up to its forms: where one was rebuilt (or another
// form took its place), its program made anew.
void Interpreter::RefreshSequence(TDecodedSequence& sequence, TDecodedHint* const* hints, bool sameForms) {
    for (int i = 0; i < sequence.count && sameForms; ++i) sameForms = sequence.builds[i] == hints[i]->form->builds;
    if (!sameForms) BuildSequence(sequence, hints);
    sequence.cacheBuilds = decoded_.Builds();
}

// The sequence's program made anew of the forms' first programs, where each
// runs its whole code.
void Interpreter::BuildSequence(TDecodedSequence& sequence, TDecodedHint* const* hints) {
    TFrameProgram* parts[TDecodedSequence::kMaxParts];
    bool whole = true;  // each form keeps a first program, and it runs the whole code
    for (int i = 0; i < sequence.count; ++i) {
        const TDecodedCode& form = *hints[i]->form;
        sequence.forms[i] = &form;
        sequence.builds[i] = form.builds;
        whole = whole && form.hasFirstFrame && form.firstFrame.end > form.count;
        if (whole) parts[i] = &form.FrameProgram(form.firstFrame);
    }
    sequence.ready = whole && BuildSequenceProgram(parts, sequence.count, decoded_.SequenceTables(), sequence.lines,
                                                   TDecodedSequence::kLines);
}

// The program in its frame form where it has one and that runs to its end,
// else op by op on its stack.
bool Interpreter::RunAnyProgram(TCodeRun& r, TCodeProgram& p, Extended& value, int& endToken) {
    if (framePrograms && !StepsTraced()) {
        if (p.frameState == xpUnknown) BuildFrameProgram(*r.code, r.code->programs, p);
        double framed = 0;
        if (p.frameState == xpReady && RunFrameProgram(r, p, framed)) {
            value = framed;
            endToken = p.endToken;
            return true;
        }
    }
    return RunProgram(r, p, value, endToken);
}

bool Interpreter::RunLineProgram(TCodeRun& r) {
    TCodeProgram* p = ProgramAt(r, false);
    if (!p) return false;
    Extended value = 0;
    int endToken = 0;
    RunAnyProgram(r, *p, value, endToken);
    return true;
}

bool Interpreter::KeptConditionOnStack(const TCodeRec& code, const TDecodedCode& decoded, bool& value) {
    TCodeRun r(code, decoded);
    if (decoded.conditionImpliedEnd != 0) r.impliedEnd = r.count = decoded.conditionImpliedEnd;
    return RunConditionOnStack(r, value);
}

// A condition's code from its program (false: it has none).
bool Interpreter::RunConditionProgram(TCodeRun& r, bool& value) {
    if (plainEvaluation) return false;
    TCodePrograms& programs = r.code->programs;
    TCodeProgram& p = programs.condition;
    if (p.state == xpUnknown) BuildConditionProgram(*r.code, r.count, programs);
    if (!Runs(r, p)) return false;
    Extended v = 0;
    int endToken = 0;
    value = RunAnyProgram(r, p, v, endToken) && v != 0;
    return true;
}

// Each line of a run program sets its location as RunCodeLine does; the
// location before comes back after, as after each RunCodeLine.
bool Interpreter::RunLinesProgram(TCodeRun& r) {
    TCodeProgram* p = ProgramAt(r, true);
    if (!p) return false;
    LineScope location(*this, currentLine_, currentPosition_);
    Extended value = 0;
    int endToken = 0;
    RunAnyProgram(r, *p, value, endToken);
    return true;
}

namespace {

bool IsUserOrIOVarToken(int t) {
    return t == ocUserVar || t == ocIOVar;
}

}  // namespace

// A variable's value as a double: user and IO variables in place (unless
// each access writes a debug line), the others through ReadOperand. The
// same as ReadOperand's own first path, inline here: through the call the
// scan takes a quarter longer.
[[gnu::always_inline]] inline bool Interpreter::ReadVar(int cls, int number, bool inPlace, double& value) {
    if (inPlace && IsUserOrIOVarToken(cls)) {
        const TReal6* v = ReadUserOrIOVar(model, NormalizeOperandClass(cls), number);
        if (!v) {
            ReadFailed(cls, number);
            value = 0;
            return false;
        }
        value = real6_double::ToDouble(*v);
        return true;
    }
    TReal6 v;
    const bool ok = ReadOperand(stackLevel_, cls, number, v);
    value = real6_double::ToDouble(v);
    return ok;
}

// The extended computation of an operator, as the token-by-token run does
// it, for results the double would not hold exactly.
bool Interpreter::ArithExtended(int op, double a, double b, double& out) {
    Extended x = 0;
    if (!Arith(op, a, b, x)) return false;
    out = static_cast<double>(x);  // a 6-byte value: exact
    return true;
}

// A sum, difference, product or quotient whose double is not exact rounds
// from the double where that rounding is the extended result's
// (RoundsAsExtended: then it cannot overflow either); the rest, and a zero
// divisor, in extended precision.
[[gnu::always_inline]] inline bool Interpreter::ArithDouble(int op, double a, double b, double& out) {
    double x = a;
    if (!ExactArith(op, a, b, x)) {
        if (!FieldOperator(op, a, b, x) || !real6_double::RoundsAsExtended(x)) return ArithExtended(op, a, b, out);
        if (debugMode >= 4) TraceEntry(true, trArith, op, a, b);
        out = real6_double::RoundInside(x);
        return true;
    }
    if (debugMode >= 4) TraceEntry(true, trArith, op, a, b);
    if (real6_double::Round(x, out)) return true;
    RecordOverflow();
    return false;
}

// The built-in functions whose double results are exact; the others (and
// every calculation error) through BuiltinValue.
bool Interpreter::BuiltinDouble(int t, double x, double y, double& out) {
    double v = 0;
    if (!ExactBuiltin(t, x, y, v)) return BuiltinExtended(t, x, y, out);
    if (!real6_double::Round(v, out)) {
        RecordOverflow();
        return false;
    }
    if (debugMode >= 4) TraceEntry(true, trBuiltin, t, x, out);
    return true;
}

bool Interpreter::BuiltinExtended(int t, double x, double y, double& out) {
    Extended v = 0;
    const bool ok = BuiltinValue(t, x, y, v);
    out = static_cast<double>(v);
    return ok;
}

// What the statements around a failing op add, innermost first, as they
// return in the token-by-token run.
void Interpreter::Unwind(TCodeRun& r, const TProgramOp& op, int failure) {
    switch (failure) {
        case fcCompareFirst: {
            const int start = op.compareStart;
            ErrorLine(":Vgl 1. Op. ist fehlerhaft");
            ErrorLine("Pos " + LongToStr(start) + " Operand " + LongToStr(r.TokenAt(start)) +
                      " Token " + LongToStr(Peek(r)));
            break;
        }
        case fcCompareSecond:
            ErrorLine(":Vergleich 2.Operand ist fehlerhaft");
            break;
        case fcForStart:
            SetRunError(kErrStructure, "forstart", r.ok);
            break;
        case fcForEnd:
            SetRunError(kErrStructure, "forende", r.ok);
            break;
        case fcForValue:
            SetRunError(kErrStructure, "for setvarwert", r.ok);
            break;
        case fcForGrows:
            SetRunError(kErrStructure, "for: Zählvariable wächst nicht"_cp, r.ok);
            break;
        default:
            break;
    }
    for (int k = 0; k < op.loops; ++k) SetRunError(kErrStructure, "for execpcodezeile", r.ok);
}

// A failure leaves the run where the token-by-token run would have stopped,
// with the error lines it would have written.
bool Interpreter::RunProgram(TCodeRun& r, const TCodeProgram& p, Extended& value, int& endToken) {
    using real6_double::FromExactDouble;
    using real6_double::ToDouble;
    double stack[TCodePrograms::kMaxStack];
    struct Routine {
        std::uint16_t cls, number;
    } routines[16];
    int sp = 0, calls = 0;
    const TProgramOp* const ops = r.code->programs.ops;
    const TProgramOp* op = ops + p.first;
    const TProgramOp* const end = op + p.size;
    const std::uint16_t lineBase = r.lineCounter;
    const bool inPlace = codeDebugMode == 0;  // no debug line for each access
    double loopBound[kMaxProgramLoops];
    int loopPasses[kMaxProgramLoops];
    int whilePasses[kMaxProgramLoops];
    bool ok = true;
    bool readFailed = false;  // a fused read failed before its operator
    std::uint8_t failure = fcNone;
    while (op != end) {
        switch (op->kind) {
            case xoConst:
                stack[sp++] = r.code->constantDoubles[op->number];
                ++op;
                continue;
            case xoVar:
                ok = ReadVar(op->token, op->number, inPlace, stack[sp++]);
                break;
            case xoArithVar: {
                double b = 0;
                if (!ReadVar(op->varClass, op->number, inPlace, b)) {
                    ok = false;
                    readFailed = true;
                    break;
                }
                ok = ArithDouble(op->token, stack[sp - 1], b, stack[sp - 1]);
                break;
            }
            case xoNeg:  // exact; a zero becomes +0
                real6_double::Round(-stack[sp - 1], stack[sp - 1]);
                ++op;
                continue;
            case xoArith:
                --sp;
                ok = ArithDouble(op->token, stack[sp - 1], stack[sp], stack[sp - 1]);
                break;
            case xoEnter:
                routines[calls++] = {routineClass_, routineNumber_};
                routineClass_ = rcBuiltinFunction;
                routineNumber_ = static_cast<std::uint16_t>(op->token - 17);
                ++op;
                continue;
            case xoBuiltin: {
                sp -= op->number;
                const double y = op->number > 1 ? stack[sp + 1] : 0.0;
                ok = BuiltinDouble(op->token, stack[sp], y, stack[sp]);
                ++sp;
                --calls;
                routineClass_ = routines[calls].cls;
                routineNumber_ = routines[calls].number;
                break;
            }
            case xoStore: {
                // Every value on the stack is a 6-byte real already.
                const TReal6 v = FromExactDouble(stack[--sp]);
                if (inPlace && IsUserOrIOVarToken(op->token)) {
                    ok = SetUserOrIOVarValue(model, NormalizeOperandClass(op->token), op->number, v);
                    if (!ok) WriteFailed(op->token, op->number);
                } else {
                    ok = WriteOperand(stackLevel_, op->token, op->number, v);
                }
                break;
            }
            case xoCompare: {
                --sp;
                bool holds = false;
                CompareValues(op->token, stack[sp - 1], stack[sp], holds);
                if (debugMode >= 4) TraceEntry(true, trCompare, op->token, stack[sp - 1], stack[sp]);
                stack[sp - 1] = holds ? 1.0 : 0.0;
                ++op;
                continue;
            }
            case xoArithConst:
                ok = ArithDouble(op->token, stack[sp - 1], r.code->constantDoubles[op->number],
                                 stack[sp - 1]);
                break;
            case xoCompareJump: {
                sp -= 2;
                bool holds = false;
                CompareValues(op->token, stack[sp], stack[sp + 1], holds);
                if (debugMode >= 4) TraceEntry(true, trCompare, op->token, stack[sp], stack[sp + 1]);
                op = holds ? op + 1 : ops + op->number;
                continue;
            }
            case xoForStart: {
                sp -= 2;
                loopBound[op->loops] = stack[sp + 1];
                loopPasses[op->loops] = 0;
                ok = WriteOperand(stackLevel_, op->token, op->number, FromExactDouble(stack[sp]));
                break;
            }
            case xoForNext: {
                // As ForStatement after each pass of its body.
                if (!LoopPass(loopPasses[op->loops])) {
                    ok = false;
                    failure = fcNone;  // the pass limit wrote its own error
                    break;
                }
                TReal6 current, next;
                if (!ReadOperand(stackLevel_, op->token, op->number, current) ||
                    !Increment(current, next) || !WriteOperand(stackLevel_, op->token, op->number, next)) {
                    ok = false;
                    failure = fcForValue;
                    break;
                }
                if (!(ToDouble(next) <= loopBound[op->loops])) {
                    ++op;
                    continue;
                }
                if (next == current) {  // beyond 2^39 adding 1 changes nothing
                    ok = false;
                    failure = fcForGrows;
                    break;
                }
                op = ops + op->target;
                continue;
            }
            case xoWhileStart:
                whilePasses[op->slot] = 0;
                ++op;
                continue;
            case xoWhileNext:
                // As WhileStatement after each pass of its body.
                if (!LoopPass(whilePasses[op->slot])) {
                    ok = false;
                    failure = fcNone;  // the pass limit wrote its own error
                    break;
                }
                ProcessPendingMessages();
                op = CatchUp() ? op + 1 : ops + op->target;
                continue;
            case xoJoin: {
                --sp;
                stack[sp - 1] = BitValue(Joined(op->token, stack[sp - 1], stack[sp]));
                ++op;
                continue;
            }
            case xoJumpFalse:
                --sp;
                op = stack[sp] == 0 ? ops + op->number : op + 1;
                continue;
            case xoJump:
                op = ops + op->number;
                continue;
            case xoLine:
                currentLine_ = static_cast<std::uint16_t>(lineBase + op->lines + 1);
                currentPosition_ = op->number;
                ++op;
                continue;
            default:
                break;
        }
        if (!ok) {
            if (op->kind != xoForNext && op->kind != xoWhileNext) failure = op->failure;
            break;
        }
        ++op;
    }
    if (!ok) {
        if (calls > 0) {
            routineClass_ = routines[0].cls;
            routineNumber_ = routines[0].number;
        }
        r.position = readFailed ? op->readPosition : op->position;
        r.lineCounter = static_cast<std::uint16_t>(lineBase + (readFailed ? op->readLines : op->lines));
        Unwind(r, *op, failure);
        return r.ok = false;
    }
    value = sp > 0 ? static_cast<Extended>(stack[0]) : 0.0L;
    endToken = p.endToken;
    r.position = p.end;
    r.lineCounter = static_cast<std::uint16_t>(lineBase + p.lines);
    return true;
}

}  // namespace valdoran
