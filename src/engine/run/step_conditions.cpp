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

void ProzessCycle::EvalBedingung(const bedingung& condition, bool& ok, bool& result) {
    step_gates::EvaluatedCondition(interpreter, condition, nullptr, ok, result);
}


}  // namespace valdoran
