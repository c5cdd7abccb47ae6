/*
 * Gathers the gate references of one logic block into a list in a single pass and then derives the
 * fault counts from that list.
 */
#include "editing/check/logic_block_check.h"

#include <algorithm>
#include <vector>

namespace valdoran {

TLogikblockFaults AnalyseLogikblock(const TLogikblockRec& block) {
    // The clamp keeps g inside the gates array when the stored lastGate is too large.
    const int last = std::min<int>(block.lastGate, kLogikbausteine - 1);
    std::vector<int> refs;
    for (int g = 0; g <= last; ++g) {
        const TLogikbausteinRec& gate = block.gates[g];
        const int inputs = std::min<int>(gate.inputCount, kMaxLBEingaenge);
        for (int i = 0; i < inputs; ++i) {
            const int source = gate.inputs[i].source;
            // Source 103 becomes gate 3; 99 and below are no gate references.
            if (source > 99) refs.push_back(source - kGateInputBase);
        }
    }
    TLogikblockFaults f;
    for (int r : refs)
        if (r < 1 || r > last) ++f.faultyGates;
    if (refs.size() < 2) return f;
    // Counts pairs: three equal references give 3, not 2.
    for (std::size_t i = 0; i < refs.size(); ++i)
        for (std::size_t j = i + 1; j < refs.size(); ++j)
            if (refs[i] == refs[j]) ++f.doubled;
    for (int r : refs)
        if (r > last) ++f.unconnected;
    return f;
}

}  // namespace valdoran
