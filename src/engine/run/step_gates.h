#pragma once
// The gates of a logic block and the conditions at their inputs, inline
// where they are evaluated: in the step (its condition, gate 0) and in the
// gates (step_conditions.cpp). Only these two include it.

#include <algorithm>
#include <string_view>

#include "engine/interpreter/interpreter.h"
#include "engine/run/process_cycle.h"
#include "project/model/model.h"
#include "project/records/process.h"
#include "project/code/routine_records.h"

namespace valdoran {

namespace step_gates {

// An input chain through the gates of one block is at most this deep; a
// block whose gates refer to each other in a circle goes deeper and fails.
inline constexpr int kMaxGateDepth = kLogikbausteine;

// A run error of a step, its gates or its actions: recorded through the
// interpreter (the first of the selection counts); the caller then sets its
// own flag false. Out of line with a flag of its own, so that the caller's
// flag is never asked for an address and stays in a register.
[[gnu::cold, gnu::noinline]] inline void RunError(Interpreter& in, int number, std::string_view text, int w1,
                                                  int w2, int w3) {
    bool failed = false;
    in.SetRunError(number, text, w1, w2, w3, failed);
}

// The entry of a gate that was evaluated: in debug mode 0 only failures
// pass the trace filter (TracePasses), so a good one is not even built
// there (the same holds for a condition's entry below).
inline void EvaluatedTraceEntry(Interpreter& in, int kind, int value, int result) {
    if (in.debugMode != 0) in.TraceEntry(true, kind, value, result);
}

// One condition through the hint where there is one: inline in the gate
// input that asks for it.
[[gnu::always_inline]] inline void EvaluatedCondition(Interpreter& interpreter, const bedingung& condition,
                                                     TDecodedHint* hint, bool& ok, bool& result) {
    // In place: the record is read where it is stored, and its name reaches
    // the trace as a view (no copy, no allocation).
    const std::int16_t kind = condition.kind;
    result = false;
    if (kind == kBedingungAlwaysTrue) {
        result = true;
    } else if (kind == kBedingungCode) {
        // The value of its own: the caller's result is never asked for an
        // address (it stays in a register).
        bool value = false;
        if (hint ? interpreter.EvalConditionCode(condition.code, value, *hint)
                 : interpreter.EvalConditionCode(condition.code, value))
            result = value;
        else
            ok = false;
    } else if (kind < kBedingungNeverTrue) {
        ok = false;  // kinds 2..6 (and damaged negative kinds) cannot be evaluated
    }
    // The name's view is taken only for an entry that is built.
    if (interpreter.debugMode != 0)
        interpreter.TraceEntry(true, trCompare, 0, result ? 1 : 0, 0, condition.name.view());
}

}  // namespace step_gates

// Inline in the gate input that asks for the condition (the hint only for
// the numbers of the table).
[[gnu::always_inline]] inline void ProzessCycle::EvalBedingungNr(int n, const bedingung& condition, bool& ok,
                                                                 bool& result) {
    step_gates::EvaluatedCondition(interpreter, condition,
                                   n >= 0 && n < kBedingungSlots ? &conditionForms_[n] : nullptr, ok, result);
}

// Input i of gate g: inline in the gate that reads it, so that a step
// condition of one gate and one condition, the commonest, goes from the
// step straight to the interpreter's run of the condition.
[[gnu::always_inline]] inline void ProzessCycle::GateInput(std::uint8_t fullGates, const TLogikblockRec& block,
                                                           int g, int i, int depth, bool& value, bool& ok) {
    interpreter.place.gate = static_cast<std::uint16_t>(g);
    interpreter.place.gateInput = static_cast<std::uint16_t>(i);
    const TLBEingangRec& input = block.gates[g].inputs[i - 1];
    const int source = input.source;
    value = false;
    if (source >= kGateInputBase) {
        // Out of line, through flags of its own (see RunError).
        bool gateValue = false;
        bool gateOk = ok;
        Gate(fullGates, block, source - kGateInputBase, depth + 1, gateValue, gateOk);
        value = gateValue;
        ok = gateOk;
    } else if (source == 0) {
        value = true;
    } else if (source == 1) {
        value = false;
    } else {
        const TBedingungTable& conditions = *interpreter.model.bedingungen;
        if (source < 0 || source > conditions.count || source >= kBedingungSlots)
            ok = false;
        else
            EvalBedingungNr(source, conditions.items[source], ok, value);
    }
    if (input.invert && ok) value = !value;
}

// Gate g at its depth in the chain of gates; inline in the step (gate 0)
// and in EvalLogikglied, out of line (Gate) for the gates its inputs lead
// to. A gate of one input, the commonest, is read here; the inputs of a
// wider one are read out of line (GateOfInputs), which keeps the step's
// own code small.
[[gnu::always_inline]] inline void ProzessCycle::GateAt(std::uint8_t fullGates, const TLogikblockRec& block, int g,
                                                        int depth, bool& result, bool& ok) {
    result = false;
    if (g < 0 || g >= kLogikbausteine || depth >= step_gates::kMaxGateDepth) {
        ok = false;
    } else {
        const TLogikbausteinRec& gate = block.gates[g];
        const int count = std::min<int>(gate.inputCount, kMaxLBEingaenge);
        if (count == 1) {
            GateInput(fullGates, block, g, 1, depth, result, ok);
        } else if (gate.kind == kGateOder || gate.kind == kGateUnd) {
            // Out of line, through a flag of its own (see RunError).
            bool inputsOk = ok;
            result = GateOfInputs(fullGates, block, g, count, depth, inputsOk);
            ok = inputsOk;
        } else {
            ok = false;
        }
    }
    if (!ok) {
        result = false;
        step_gates::RunError(interpreter, kErrStepCondition, "Schrittbedingung nicht auswertbar!",
                             interpreter.place.step, 0, g);
        ok = false;
    }
}

}  // namespace valdoran
