// Step conditions: the gates of a logic block and the conditions at their
// inputs.

#include "engine/run/step_gates.h"

namespace valdoran {

void ProzessCycle::EvalLogikglied(std::uint8_t fullGates, const TLogikblockRec& block, int g,
                                  bool& result, bool& ok) {
    GateAt(fullGates, block, g, 0, result, ok);
}

void ProzessCycle::Gate(std::uint8_t fullGates, const TLogikblockRec& block, int g, int depth,
                        bool& result, bool& ok) {
    GateAt(fullGates, block, g, depth, result, ok);
}

// The inputs of an OR or AND gate, in order, while ok; without full gate
// evaluation an input that decides the gate ends the reading.
bool ProzessCycle::GateOfInputs(std::uint8_t fullGates, const TLogikblockRec& block, int g, int count, int depth,
                                bool& ok) {
    const bool isAnd = block.gates[g].kind == kGateUnd;
    bool result = isAnd;
    for (int i = 1; i <= count && ok; ++i) {
        bool value = false;
        GateInput(fullGates, block, g, i, depth, value, ok);
        result = isAnd ? (result && value) : (result || value);
        if (fullGates == 0 && result != isAnd) break;
    }
    step_gates::EvaluatedTraceEntry(interpreter, trGate, g, result ? 1 : 0);
    return result;
}

void ProzessCycle::EvalBedingung(const bedingung& condition, bool& ok, bool& result) {
    step_gates::EvaluatedCondition(interpreter, condition, nullptr, ok, result);
}


}  // namespace valdoran
