// Calls: arguments into the parameter block, system procedures and
// functions through the dispatcher, user procedures and functions with their
// own stack level, and the built-in functions.

#include <algorithm>

#include "engine/routines/builtin_functions.h"
#include "engine/interpreter/expression.h"
#include "engine/interpreter/interpreter.h"
#include "engine/interpreter/scopes.h"
#include "engine/io/io_access.h"
#include "engine/language/keywords.h"
#include "engine/tables/sys_routines.h"
#include "engine/language/token_help.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "project/names/element_names.h"
#include "project/model/model.h"
#include "project/variables/variable_access.h"

namespace valdoran {

namespace {

std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}


// The record's count is cut to kMaxRoutineParams, which keeps the loops over the block's arrays
// within their bounds.
int ParamCount(const TSysRoutineRec& rec) {
    return std::min<int>(rec.paramCount, static_cast<int>(kMaxRoutineParams));
}

// Readies an empty block for the callee. `level` is the level the callee will get, so callers pass
// stackLevel_ + 1 while the push is still to come.
void PrepareBlock(int level, const TSysRoutineRec& rec, TSysParamBlock& block) {
    InitParamBlock(level, block);
    block.count = static_cast<std::uint16_t>(ParamCount(rec));
    for (int k = 0; k < block.count; ++k) block.kinds[k] = rec.paramKinds[k];
}

}  // namespace

// --- arguments

bool Interpreter::ParseArguments(TCodeRun& r, TSysParamBlock& block) {
    // Reads the arguments at the caller's level, one per parameter kind in the block, and fills
    // values and, for variables, classes and numbers. The closing token of each argument is
    // consumed with it: for f(a, b) the first must end at "," and the second at ")". A failure
    // leaves r.ok false.
    const int count = std::min<int>(block.count, static_cast<int>(kMaxRoutineParams));
    if (count == 0) {
        // Without parameters the parentheses may be left out; if "(" is there, ")" must follow at
        // once.
        if (Peek(r) != tkOpenParen) return true;
        ++r.position;
        return Expect(r, tkCloseParen, ")");
    }
    if (!Expect(r, tkOpenParen, "(")) return false;
    for (int k = 1; k <= count && r.ok; ++k) {
        const int endToken = k < count ? tkComma : tkCloseParen;
        const int endKind = k < count ? ekComma : ekParen;
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // For the kinds that read a bare operand, the separator is still unread and is taken here.
        // Values and conditions need no such step, because their evaluation consumes the separator
        // and hands it back in `end`.
        const auto expectEnd = [&] {
            int t = 0, n = 0;
            if (!Read(r, t, n)) return false;
            if (t == endToken) return true;
            ErrorLine(GetTokenMessageName(endToken) + " erwartet");
            return r.ok = false;
        };
        switch (block.kinds[i]) {
            case pkValue: {
                int end = 0;
                Extended v = 0;
                if (!EvalExpression(r, endKind, v, end)) return false;
                // The block holds 6-byte reals, so the extended result is converted here, while
                // the trace below shows v before that conversion.
                block.values[i] = TReal6::From(v);
                if (end != endToken) {
                    ErrorLine(GetTokenMessageName(endToken) + " erwartet");
                    return r.ok = false;
                }
                if (debugMode >= 4) TraceEntry(true, trValueArg, k, v);
                break;
            }
            case pkConstant: {
                int t = 0, n = 0;
                if (!Read(r, t, n)) return false;
                // A constant parameter takes a single number token, no expression and no sign. n
                // counts from 1, so n = 1 is storedConstants[0], and the test keeps the index
                // inside the code's constants.
                if (t != ocNumConst || n < 1 || n > r.code->constantCount) {
                    ErrorLine(GetTokenMessageName(endToken) + " erwartet");
                    return r.ok = false;
                }
                block.values[i] = r.code->storedConstants[n - 1];
                if (!expectEnd()) return false;
                TraceEntry(true, trConstArg, k, block.values[i].ToExtended());
                break;
            }
            case pkVar:
            case pkRef: {
                int t = 0, n = 0;
                if (!Read(r, t, n)) return false;
                // The operand is resolved to a final class and number before it is read, because
                // WriteBack later stores to exactly this pair. An indexed variable has its index
                // evaluated once, here, and not again on the way back.
                int cls = t, num = n;
                bool ok = true;
                if (t == tkPVar || t == tkAVar || t == tkIOVar) {
                    ok = IndexedOperand(r, t, cls, num);
                } else if (t == ocParam) {
                    // A parameter of the running routine is looked up in that routine's own frame,
                    // at index stackLevel_ - 1. This works because the callee's level is not
                    // pushed until the arguments are done; on level 0 there is no frame and the
                    // operand is refused.
                    ok =
                        stackLevel_ >= 1 &&
                        ResolveParamOperand(
                            model.wertefelder[static_cast<std::size_t>(stackLevel_ - 1)], cls, num);
                } else if (IsVariableClass(t)) {
                    cls = NormalizeOperandClass(t);
                } else {
                    ok = false;
                }
                if (!ok) {
                    ErrorLine("Variable erwartet");
                    return r.ok = false;
                }
                // The current value goes in for pkVar and pkRef alike, so a variable that cannot
                // be read fails the call before the routine starts.
                if (!ReadOperand(stackLevel_, cls, num, block.values[i])) return r.ok = false;
                block.classes[i] = static_cast<std::uint16_t>(cls);
                block.numbers[i] = static_cast<std::uint16_t>(num);
                if (!expectEnd()) return false;
                TraceEntry(true, trVarArg, k, block.values[i].ToExtended());
                break;
            }
            case pkCondition: {
                bool c = false;
                int end = 0;
                if (!EvalCondition(r, endKind, c, end)) return false;
                if (end != endToken) {
                    ErrorLine(GetTokenMessageName(endToken) + " erwartet");
                    return r.ok = false;
                }
                // Conditions travel as numbers: 1 for true, 0 for false.
                block.values[i] = c ? 1.0L : 0.0L;
                break;
            }
            default:
                TraceEntry(false, trError, 1);
                return r.ok = false;
        }
        if (codeDebugMode)
            WriteRunTraceLine("stackset " + Num(r.ok) + " " + Num(k) + " [" +
                              Num(block.classes[i]) + " " + Num(block.numbers[i]) + "] " +
                              RealToStrDefault(block.values[i].ToExtended()));
    }
    return r.ok;
}

// Stores the block's values back to the variables they came from. This concerns pkVar alone: a
// pkRef argument is read in the same way but not written here.
void Interpreter::WriteBack(const TSysParamBlock& block) {
    const int count = std::min<int>(block.count, static_cast<int>(kMaxRoutineParams));
    for (int k = 0; k < count; ++k)
        if (block.kinds[k] == pkVar)
            WriteOperand(stackLevel_, block.classes[k], block.numbers[k], block.values[k]);
}

// Writes one line such as "Parameterfehler: name(1,2)" with the values now in the block. If the
// dispatcher says the routine has already reported its error, nothing is written, which avoids a
// second message for one fault.
void Interpreter::ParamErrorLine(bool isFunction, int n, const TSysParamBlock& block) {
    if (routines.dispatcher.TakeRoutineErrorReported()) return;
    const std::string name =
        isFunction ? routines.tables.FunctionName(n) : routines.tables.ProcedureName(n);
    if (debugMode > 0)
        TraceEntry(false, isFunction ? trSysFunc : trSysProc, n, 0, 0,
                   (isFunction ? "Exec SysFunc " : "Exec SysProc ") + name);
    std::string line = "Parameterfehler: " + name + "(";
    const int count = std::min<int>(block.count, static_cast<int>(kMaxRoutineParams));
    for (int k = 0; k < count; ++k) {
        if (k > 0) line += ",";
        line += RealToStrDefault(block.values[k].ToExtended());
    }
    ErrorLine(line + ")");
}

// --- system procedures

bool Interpreter::CallSysProc(TCodeRun& r, int n) {
    RoutineScope routine(*this, rcSysProcedure, n);
    const TSysRoutineRec* rec = routines.tables.Procedure(n);
    // The record is looked up first but not used until the number and the pointer have both passed
    // this test.
    if (n < 1 || n > routines.tables.ProcedureCount() || !rec) return r.ok = false;
    TSysParamBlock block;
    PrepareBlock(stackLevel_ + 1, *rec, block);
    // Arguments are evaluated before PushParamLevel, so parameters named in them still mean those
    // of the caller.
    if (!ParseArguments(r, block)) {
        ErrorLine("Exec SysProc");
        return false;
    }
    // A procedure without parameters gets no level of its own, so the pop below must depend on the
    // same flag as the push.
    const bool pushed = block.count > 0;
    if (pushed) {
        if (!PushParamLevel()) return r.ok = false;
        StoreParamBlock(stackLevel_, block);
    }
    bool writeBack = false;
    const bool ok = ExecSysProc(n, block, writeBack);
    if (pushed) {
        // The routine works on the block, not on the frame, so the frame is refreshed from it
        // before the values go back to the caller's variables. The write back needs a successful
        // result, which includes an error that the settings tell to ignore.
        StoreParamBlock(stackLevel_, block);
        if (ok && writeBack) WriteBack(block);
        PopParamLevel();
    }
    if (!ok) {
        ErrorLine("Exec SysProc");
        return r.ok = false;
    }
    ConsumeLineEnd(r);
    return true;
}

// Runs procedure n through one of three ways: the I/O object, the interpreter's hook or the
// dispatcher. The order counts: without an I/O object, an I/O procedure falls through to the later
// tests.
bool Interpreter::ExecSysProc(int n, TSysParamBlock& block, bool& writeBack) {
    writeBack = true;
    const std::string name = routines.tables.ProcedureName(n);
    TraceEntry(true, trSysProc, n, 0, 0, "Exec SysProc " + name);
    bool ok = true;
    if (TSysRoutineRec* rec = routines.tables.Procedure(n)) ++rec->callCount;
    try {
        if (io != nullptr && IsIOProcedure(n)) {
            io->CallProcedure(n, block, ok);
        } else if (IsInterpreterProcedure(n)) {
            if (hooks.interpreterProc) {
                hooks.interpreterProc(n, block, ok);
            } else {
                routines.dispatcher.ProtocolRoutineError(false, n, "noch nicht verfügbar"_cp);
                ok = false;
            }
        } else {
            routines.dispatcher.CallSysProcedure(n, block, ok);
        }
    } catch (const Real6Overflow&) {
        RecordOverflow();
        ok = false;
    }
    // Procedures 1 and 2 hand their false straight back, with no message and regardless of the
    // ignore setting. For the others the error is reported first and then, if the setting is on,
    // turned into a success.
    if (n > 2 && !ok) {
        ParamErrorLine(false, n, block);
        if (model.param.sysProcFehlerIgnorieren) return true;
        ErrorLine(ClipText("Abbruch bei " + name, 32) + ":Parameterfehler");
    }
    return ok;
}

// --- system functions

bool Interpreter::CallSysFunc(TCodeRun& r, int n, Extended& value) {
    RoutineScope routine(*this, rcSysFunction, n);
    TSysRoutineRec* rec = routines.tables.Function(n);
    if (n < 1 || n > routines.tables.FunctionCount() || !rec) return r.ok = false;
    // The call is counted before its arguments are parsed, so a call that fails on its arguments
    // counts as well.
    ++rec->callCount;
    TSysParamBlock block;
    PrepareBlock(stackLevel_ + 1, *rec, block);
    if (!ParseArguments(r, block)) return false;
    const bool pushed = block.count > 0;
    if (pushed) {
        if (!PushParamLevel()) return r.ok = false;
        StoreParamBlock(stackLevel_, block);
    }
    bool ok = true;
    TraceEntry(true, trSysFunc, n, 0, 0, "Exec SysFunc " + routines.tables.FunctionName(n));
    Extended x = 0;
    try {
        x = routines.dispatcher.CallSysFunction(n, block, ok);
    } catch (const Real6Overflow&) {
        RecordOverflow();
        ok = false;
    }
    // The result must also survive rounding; a failed Round is handled like a failed routine.
    if (ok && !Round(x, value)) ok = false;
    if (!ok) {
        // A failed function yields 0. With the ignore setting on, the expression goes on with that
        // 0, and the write back below takes place as well.
        value = 0;
        ParamErrorLine(true, n, block);
        if (model.param.sysProcFehlerIgnorieren) ok = true;
    }
    if (pushed) {
        StoreParamBlock(stackLevel_, block);
        if (ok) WriteBack(block);
        PopParamLevel();
    }
    if (!ok) r.ok = false;
    return ok;
}

// --- user procedures and functions

bool Interpreter::CallUserRoutine(TCodeRun* r, bool isFunction, int n,
                                  const TSysParamBlock* prepared, TReal6& result) {
    // Runs user routine n, either with arguments parsed from r or with a finished block in
    // `prepared`. r may be null only together with `prepared`, since parsing needs it. The result
    // is cleared first, so early failures give 0.
    result = TReal6{};
    TProcFuncTable& table = isFunction ? *model.ufuncs : *model.uprocs;
    procfunctyp* rec = table.Find(n);
    if (n < 1 || n > table.count || !rec) {
        if (r) r->ok = false;
        return false;
    }
    ++rec->head.callCount;
    TSysParamBlock block;
    if (prepared) {
        block = *prepared;
    } else {
        PrepareBlock(stackLevel_ + 1, rec->head, block);
        if (!ParseArguments(*r, block)) return false;
    }
    // The scope opens after the arguments have been parsed, so it covers the body but not their
    // evaluation; CallSysProc and CallSysFunc open theirs before parsing.
    RoutineScope routine(*this, isFunction ? rcUserFunction : rcUserProcedure, n);
    const bool addin = rec->head.addInLibrary != 0;
    if (addin) {
        const std::string name = isFunction ? GetUfuncName(model, n) : GetUprocName(model, n);
        TraceEntry(isFunction, trAddin, n, 0, 0,
                   (isFunction ? "Exec ExternFunc " : "Exec ExternProc ") + name);
    }
    // Unlike system routines, a user routine gets a level even without parameters. From here on
    // there is no early return, so the single PopParamLevel below matches this push.
    if (!PushParamLevel()) {
        if (r) r->ok = false;
        return false;
    }
    StoreParamBlock(stackLevel_, block);
    bool ok = true;
    if (addin) {
        // An add-in without an entry address is reported as a run error instead of being called.
        if (rec->head.entryAddress == 0) {
            SetRunError(kErrAddinEntry, "procadresse=0", ok);
        } else {
            // The add-in works directly on the elements of the level just pushed, into which the
            // block was stored above.
            TWertefeldRec& frame = model.wertefelder[static_cast<std::size_t>(stackLevel_ - 1)];
            try {
                const AddinEntryTable& entries = routines.tables.AddinEntries();
                if (isFunction) {
                    const Extended x = CallAddinFunction(entries, block.count,
                                                         rec->head.entryAddress, frame.elements);
                    ok = Store(x, result);
                } else {
                    CallAddinProcedure(entries, block.count, rec->head.entryAddress,
                                       frame.elements);
                }
            } catch (const Real6Overflow&) {
                RecordOverflow();
                ok = false;
            }
        }
    } else {
        TCodeRun body(rec->code, decoded_.Get(rec->code));
        // Code beyond the size limits goes to ValidCode and not to RunBody; ok and result are
        // taken from `body` in both cases.
        if (rec->code.tokenCount > kMaxCodeTokens || rec->code.constantCount > kMaxCodeConstants) {
            ValidCode(body);
        } else {
            RunBody(body);
        }
        ok = body.ok;
        result = body.result;
    }
    PopParamLevel();
    if (!ok) {
        ErrorLine(isFunction ? "Exec Func" : "Exec Proc");
        if (r) r->ok = false;
    }
    return ok;
}

// Entry for callers that have filled the block themselves and have no running code: with r null,
// failure shows in the return value alone.
bool Interpreter::CallUserFunctionPrepared(int n, const TSysParamBlock& block, TReal6& result) {
    return CallUserRoutine(nullptr, true, n, &block, result);
}

// --- built-in functions

bool Interpreter::CallBuiltinFunction(TCodeRun& r, int t, Extended& value) {
    RoutineScope routine(*this, rcBuiltinFunction, t - 17);
    const int argc = GetFunctionArgCount(t);
    if (!Expect(r, tkOpenParen, "(")) return false;
    // Both start at 0, so a function of one argument passes 0 as its second. With two arguments
    // the first must end at "," and the second at ")".
    Extended args[2] = {0, 0};
    for (int k = 0; k < argc; ++k) {
        const bool last = k == argc - 1;
        int end = 0;
        if (!EvalExpression(r, last ? ekParen : ekComma, args[k], end)) return false;
        if (end != (last ? tkCloseParen : tkComma)) {
            ErrorLine(GetTokenMessageName(last ? tkCloseParen : tkComma) + " erwartet");
            return r.ok = false;
        }
    }
    return BuiltinValue(t, args[0], args[1], value) || (r.ok = false);
}

// Built-in function t on its arguments, rounded; its routine is the
// current one.
bool Interpreter::BuiltinValue(int t, Extended x, Extended y, Extended& value) {
    TBuiltinEnv env;
    env.tolerateCalcErrors = model.param.rechenfehlerIgnorieren != 0;
    // The evaluation gets the address of the interpreter's own counter, so calculation errors it
    // counts add up over the run.
    env.calcErrorCount = &counters.calcErrorCount;
    const TBuiltinResult res = EvalBuiltinFunction(t, x, y, env);
    if (!res.ok) {
        TraceEntry(true, trError, 2);
        value = 0;
        return false;
    }
    if (!Round(res.value, value)) return false;
    if (debugMode >= 4) TraceEntry(true, trBuiltin, t, x, value);
    return true;
}

}  // namespace valdoran
