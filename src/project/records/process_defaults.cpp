/*
 * Builds processes and their parts by zeroing the packed record and then setting the fields whose
 * default is not zero. InitProzessRec clears the whole process once and then uses the helpers that
 * do not clear, while the functions for single parts clear their own record first.
 */
#include "project/records/process_defaults.h"

#include <cstring>

#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"

namespace valdoran {

namespace {

// Zeroes the spare fields too, so no old bytes are left in a record that is stored whole.
template <typename Rec>
void ClearBytes(Rec& r) {
    std::memset(static_cast<void*>(&r), 0, sizeof(Rec));
}

constexpr std::int16_t kConditionNeverTrue = 1;
constexpr int kNewProzessSteps = 4;
constexpr std::int16_t kNewProzessWaitMs = 400;

}  // namespace

void ClearAktionRec(TAktionRec& action) {
    ClearBytes(action);
}

void ClearLBEingang(TLBEingangRec& input) {
    ClearBytes(input);
}

void InitSchrittRec(TSchrittRec& step) {
    ClearBytes(step);
    step.actionCount = 1;
}

void ResetLogikbaustein(TLogikbausteinRec& gate) {
    gate.kind = kGateOder;
    gate.inputCount = 1;
}

void InitLogikbausteinRec(TLogikbausteinRec& gate) {
    ClearBytes(gate);
    ResetLogikbaustein(gate);
}

void InitLogikblock(TLogikblockRec& block) {
    for (TLogikbausteinRec& gate : block.gates) ResetLogikbaustein(gate);
    block.condKind = kCondIgnored;
}

void NewLogikblock(TLogikblockRec& block) {
    ClearBytes(block);
    InitLogikblock(block);
}

void InitSprungLogikblock(std::uint8_t target, TLogikblockRec& block) {
    NewLogikblock(block);
    // Source 0 would be the always true condition; with source 1 the OR gate stays false, so the
    // jump is taken each time.
    block.gates[0].inputs[0].source = kConditionNeverTrue;
    block.condKind = kCondJumpToStep;
    block.jumpStep = target;
}

void InitProzessRec(std::uint8_t n, TPackedDate date, Prozess& p, TReal6 cycleTime) {
    ClearBytes(p);
    p.name = "Prozess " + ByteToStr(n);
    p.nummer = n;
    p.cycleTime = cycleTime;
    p.cycleTimeMs = RealToLong(cycleTime.ToExtended());
    p.spareByte79 = kProzessLayoutMark;
    p.creationDate = date;
    p.changeDate = date;
    p.stepCount = kNewProzessSteps;
    p.branches[0].firstStep = 1;
    p.branches[0].lastStep = kNewProzessSteps;
    // Prepares all 100 steps, not just the 4 in use, so the unused ones already hold valid gates
    // and their own number.
    for (int s = 1; s <= kMaxSchritte; ++s) {
        InitLogikblock(p.Logikblock(s));
        p.Schritt(s).actionCount = 1;
        p.Schritt(s).stepNr = static_cast<std::uint8_t>(s);
    }
    // Has to follow the loop, which sets the condition of every block to ignored and would undo
    // the jump.
    InitSprungLogikblock(2, p.Logikblock(3));
    p.Logikblock(2).waitTime = kNewProzessWaitMs;
    p.Logikblock(2).waitBeforeStep = 1;
}

void StampProzessSaved(Prozess& p, TPackedDate today) {
    p.changeDate = today;
    p.version = static_cast<std::int16_t>(p.version + 1);
}

}  // namespace valdoran
