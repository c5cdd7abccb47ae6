#pragma once
// The process record and its parts.
//
// A process is a flow chart of up to 100 numbered steps in branches. Every
// step has up to 10 actions (each calls one statement), a logic block of 6
// gates over conditions, and a step condition that decides whether the
// process waits, jumps or goes on.
//
// The layout is a storage format: old process files hold whole records and
// the slave link sends a record as one data section, so every offset below
// is fixed. Spare fields are kept and stored unchanged; byte 79 is 10 in
// every record of the current layout (older files have another value there).
//
// Steps, logic blocks and step marks count from 1 in the system; the arrays
// below are 0-based, and the accessors Schritt(s), Logikblock(s) and
// StepMark(s) take the step number.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "foundation/time/dates.h"
#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"

namespace valdoran {

inline constexpr int kMaxProzesse = 15;                 // processes 1..15
inline constexpr int kMaxSchritte = 100;                // steps 1..100
inline constexpr int kMaxAktionen = 10;                 // actions 1..10 per step
inline constexpr int kLogikbausteine = 6;               // gates 0..5 per logic block
inline constexpr int kMaxLBEingaenge = 10;              // inputs 1..10 per gate
inline constexpr int kMaxZweigIndex = 20;               // branch entries 0..20; 0 = main branch
inline constexpr std::uint8_t kProzessLayoutMark = 10;  // byte 79 of the current layout

// The condition kind byte of a logic block: what happens when the step
// condition is false.
enum TStepCondKind : std::uint8_t {
    kCondParallelBranch = 0,  // jump into the parallel branch ("P-Zweig")
    kCondWait = 1,            // wait at the step
    kCondJumpToStep = 2,      // jump to the block's jump step
    kCondIgnored = 3,         // the condition is not evaluated
};

// Gate kinds.
inline constexpr std::uint8_t kGateOder = 1;
inline constexpr std::uint8_t kGateUnd = 2;

// Evaluation of a step condition.
inline constexpr std::uint8_t kEvalState = 0;         // counts while true ("zustandsbezogen")
inline constexpr std::uint8_t kEvalPositiveEdge = 1;  // counts on a change false -> true

// A gate input of 100 + g is gate g of the same block; below 100 it is a
// condition number. Condition 0 is always true, condition 1 never.
inline constexpr std::int16_t kGateInputBase = 100;

VALDORAN_PACKED_BEGIN

// One action of a step, 18 bytes. Only the statement number and the bytes
// at 4, 5 and 6 reach the process file.
struct VALDORAN_PACKED TAktionRec {
    std::int16_t statementNr = 0;  // index into the statement table; 0 = no statement
    std::uint8_t spare2[2] = {};
    std::uint8_t mark = 0;  // flow-chart editor mark
    std::uint8_t spare5 = 0;
    std::uint8_t locked = 0;  // non-zero: skipped when the step runs ("GESPERRT ")
    std::uint8_t spare7[11] = {};
};

// One step, 205 bytes.
struct VALDORAN_PACKED TSchrittRec {
    std::int16_t actionCount = 0;  // 0..10; a new step has 1
    TAktionRec actions[kMaxAktionen];
    std::uint8_t mark = 0;    // 0 none, 1 marked, 2 and above chosen
    std::uint8_t stepNr = 0;  // equals the step's index after every load
    TShortStr<20> name;       // may be empty
};

// One input of a gate, 5 bytes.
struct VALDORAN_PACKED TLBEingangRec {
    std::int16_t source = 0;  // condition 0..99, or 100 + g for gate g of the block
    std::uint8_t invert = 0;  // non-zero: the evaluated value is negated
    std::uint8_t mark = 0;
    std::uint8_t spare4 = 0;
};

// One gate of a logic block, 54 bytes.
struct VALDORAN_PACKED TLogikbausteinRec {
    std::uint8_t kind = 0;        // kGateOder or kGateUnd
    std::uint8_t inputCount = 0;  // 1..10
    TLBEingangRec inputs[kMaxLBEingaenge];
    std::uint8_t mark = 0;
    std::uint8_t spare53 = 0;
};

// The logic block (step condition) of a step, 351 bytes.
struct VALDORAN_PACKED TLogikblockRec {
    TLogikbausteinRec gates[kLogikbausteine];
    std::uint8_t lastGate = 0;  // gates 0..lastGate are in use
    std::uint8_t mark = 0;
    std::uint8_t evaluation = 0;      // kEvalState or kEvalPositiveEdge
    std::uint8_t jumpStep = 0;        // target of kCondJumpToStep
    std::uint8_t condKind = 0;        // TStepCondKind
    std::uint8_t parallelBranch = 0;  // branch number for kCondParallelBranch
    TShortStr<9> shortText;           // stored, no further use
    std::int16_t waitLinkClass = 0;   // operand class of the variable supplying the wait time
    std::int16_t waitLinkNr = 0;      // its element number; 0 = no link
    std::int16_t waitCycles = 0;      // computed: process cycles to wait
    std::int16_t effWaitTime = 0;     // computed: ms actually waited, 0 for one cycle or less
    std::int16_t waitTime = 0;        // ms as entered ("Wartedauer(ms)")
    std::uint8_t waitBeforeStep = 0;  // non-zero: wait before the step runs ("vor Schritt warten")
};

// One entry of the branch table, 6 bytes. Entry 0 is the main branch.
struct VALDORAN_PACKED TZweigRec {
    std::uint8_t firstStep = 0;
    std::uint8_t lastStep = 0;
    std::uint8_t branchStep = 0;    // step of the calling branch whose kind-0 condition enters here
    std::uint8_t continueStep = 0;  // where the flow goes on after the last step
    std::uint8_t colourMark = 0;    // two colour indices in the nibbles; 0 after clearing marks
    std::uint8_t spare5 = 0;
};

// One process, 56067 bytes.
struct VALDORAN_PACKED Prozess {
    TShortStr<40> name;
    std::uint8_t spare41[2] = {};  // not written to the process file
    std::int16_t nummer = 0;       // 1..15
    TPackedDate creationDate = 0;
    TPackedDate changeDate = 0;     // set when the changed process is saved
    std::int32_t cycleTimeMs = 0;   // whole ms of the cycle time at creation
    std::int32_t cycleDivider = 0;  // base cycles per process cycle, at least 1 once computed
    std::int16_t deskewOffset = 0;  // 0..40 ("Entzerrungsoffset")
    std::int16_t version = 0;       // save counter; 1 after a version reset
    std::int16_t stepCount = 0;     // 0..100
    std::int16_t spareWord67 = 0;
    std::int16_t spareWord69 = 0;
    std::int16_t abortStep = 0;       // step index 1..stepCount, 0 = none ("ohne")
    std::int16_t endStep = 0;         // step index 1..stepCount, 0 = none
    std::int32_t effCycleTimeMs = 0;  // whole ms of effCycleTime
    std::uint8_t spareByte79 = 0;     // kProzessLayoutMark in the current layout
    std::uint8_t abortStepNr = 0;     // step number of the abort step
    std::uint8_t endStepNr = 0;       // step number of the end step
    std::uint8_t markerKind = 0;      // flow-chart editor marker (0 = none)
    std::uint8_t markerStep = 0;      // step at whose row the marker is drawn
    TSchrittRec steps[kMaxSchritte];
    TLogikblockRec blocks[kMaxSchritte];
    std::uint8_t lastBranch = 0;  // branches 0..lastBranch are in use
    TZweigRec branches[kMaxZweigIndex + 1];
    TShortStr<81> spareText;
    std::uint8_t stepMarks[kMaxSchritte] = {};  // 1 = the step is marked in the flow chart
    TReal6 cycleTime;                           // ms, as chosen by the user
    TReal6 effCycleTime;                        // ms = base cycle time x cycleDivider
    std::uint8_t spare56005[62] = {};           // not written to the process file

    // Step s, 1..100; out of range throws std::out_of_range.
    TSchrittRec& Schritt(int s) { return steps[CheckStep(s)]; }
    const TSchrittRec& Schritt(int s) const { return steps[CheckStep(s)]; }
    TLogikblockRec& Logikblock(int s) { return blocks[CheckStep(s)]; }
    const TLogikblockRec& Logikblock(int s) const { return blocks[CheckStep(s)]; }
    std::uint8_t& StepMark(int s) { return stepMarks[CheckStep(s)]; }
    std::uint8_t StepMark(int s) const { return stepMarks[CheckStep(s)]; }

    // The step count as far as the record holds steps (a damaged count is
    // never trusted beyond 0..100).
    int UsedSteps() const {
        return stepCount < 0 ? 0 : (stepCount > kMaxSchritte ? kMaxSchritte : stepCount);
    }
    // The last branch index as far as the table reaches (0..20).
    int UsedLastBranch() const { return lastBranch > kMaxZweigIndex ? kMaxZweigIndex : lastBranch; }

  private:
    static std::size_t CheckStep(int s) {
        if (s < 1 || s > kMaxSchritte) throw std::out_of_range("step number out of range");
        return static_cast<std::size_t>(s - 1);
    }
};

VALDORAN_PACKED_END

static_assert(sizeof(TAktionRec) == 18);
static_assert(offsetof(TAktionRec, statementNr) == 0);
static_assert(offsetof(TAktionRec, mark) == 4);
static_assert(offsetof(TAktionRec, spare5) == 5);
static_assert(offsetof(TAktionRec, locked) == 6);
static_assert(offsetof(TAktionRec, spare7) == 7);

static_assert(sizeof(TSchrittRec) == 205);
static_assert(offsetof(TSchrittRec, actionCount) == 0);
static_assert(offsetof(TSchrittRec, actions) == 2);
static_assert(offsetof(TSchrittRec, mark) == 182);
static_assert(offsetof(TSchrittRec, stepNr) == 183);
static_assert(offsetof(TSchrittRec, name) == 184);

static_assert(sizeof(TLBEingangRec) == 5);
static_assert(offsetof(TLBEingangRec, source) == 0);
static_assert(offsetof(TLBEingangRec, invert) == 2);
static_assert(offsetof(TLBEingangRec, mark) == 3);
static_assert(offsetof(TLBEingangRec, spare4) == 4);

static_assert(sizeof(TLogikbausteinRec) == 54);
static_assert(offsetof(TLogikbausteinRec, kind) == 0);
static_assert(offsetof(TLogikbausteinRec, inputCount) == 1);
static_assert(offsetof(TLogikbausteinRec, inputs) == 2);
static_assert(offsetof(TLogikbausteinRec, mark) == 52);
static_assert(offsetof(TLogikbausteinRec, spare53) == 53);

static_assert(sizeof(TLogikblockRec) == 351);
static_assert(offsetof(TLogikblockRec, gates) == 0);
static_assert(offsetof(TLogikblockRec, lastGate) == 324);
static_assert(offsetof(TLogikblockRec, mark) == 325);
static_assert(offsetof(TLogikblockRec, evaluation) == 326);
static_assert(offsetof(TLogikblockRec, jumpStep) == 327);
static_assert(offsetof(TLogikblockRec, condKind) == 328);
static_assert(offsetof(TLogikblockRec, parallelBranch) == 329);
static_assert(offsetof(TLogikblockRec, shortText) == 330);
static_assert(offsetof(TLogikblockRec, waitLinkClass) == 340);
static_assert(offsetof(TLogikblockRec, waitLinkNr) == 342);
static_assert(offsetof(TLogikblockRec, waitCycles) == 344);
static_assert(offsetof(TLogikblockRec, effWaitTime) == 346);
static_assert(offsetof(TLogikblockRec, waitTime) == 348);
static_assert(offsetof(TLogikblockRec, waitBeforeStep) == 350);

static_assert(sizeof(TZweigRec) == 6);
static_assert(offsetof(TZweigRec, firstStep) == 0);
static_assert(offsetof(TZweigRec, lastStep) == 1);
static_assert(offsetof(TZweigRec, branchStep) == 2);
static_assert(offsetof(TZweigRec, continueStep) == 3);
static_assert(offsetof(TZweigRec, colourMark) == 4);
static_assert(offsetof(TZweigRec, spare5) == 5);

static_assert(sizeof(Prozess) == 56067);
static_assert(offsetof(Prozess, name) == 0);
static_assert(offsetof(Prozess, spare41) == 41);
static_assert(offsetof(Prozess, nummer) == 43);
static_assert(offsetof(Prozess, creationDate) == 45);
static_assert(offsetof(Prozess, changeDate) == 49);
static_assert(offsetof(Prozess, cycleTimeMs) == 53);
static_assert(offsetof(Prozess, cycleDivider) == 57);
static_assert(offsetof(Prozess, deskewOffset) == 61);
static_assert(offsetof(Prozess, version) == 63);
static_assert(offsetof(Prozess, stepCount) == 65);
static_assert(offsetof(Prozess, spareWord67) == 67);
static_assert(offsetof(Prozess, spareWord69) == 69);
static_assert(offsetof(Prozess, abortStep) == 71);
static_assert(offsetof(Prozess, endStep) == 73);
static_assert(offsetof(Prozess, effCycleTimeMs) == 75);
static_assert(offsetof(Prozess, spareByte79) == 79);
static_assert(offsetof(Prozess, abortStepNr) == 80);
static_assert(offsetof(Prozess, endStepNr) == 81);
static_assert(offsetof(Prozess, markerKind) == 82);
static_assert(offsetof(Prozess, markerStep) == 83);
static_assert(offsetof(Prozess, steps) == 84);
static_assert(offsetof(Prozess, blocks) == 20584);
static_assert(offsetof(Prozess, lastBranch) == 55684);
static_assert(offsetof(Prozess, branches) == 55685);
static_assert(offsetof(Prozess, spareText) == 55811);
static_assert(offsetof(Prozess, stepMarks) == 55893);
static_assert(offsetof(Prozess, cycleTime) == 55993);
static_assert(offsetof(Prozess, effCycleTime) == 55999);
static_assert(offsetof(Prozess, spare56005) == 56005);

}  // namespace valdoran
