/*
 * Stores processes as a stream of fields and brings them back. The write and read functions form
 * mirrored pairs from process down to step, logic block, gate and input, so a change of order or
 * width on one side needs the same change on the other. Counts are limited before they are written
 * and checked after they are read, because they decide how many records follow. Read errors travel
 * through the global ByteFileEof, which the loops test and the file-level readers clear after
 * opening. Those readers fill a scratch process and use it only when it came through whole.
 */
#include "project/files/process_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/files/byte_stream.h"
#include "foundation/files/io_error.h"
#include "foundation/time/system_clock.h"
#include "project/records/process_branches.h"
#include "project/records/process_defaults.h"

namespace valdoran {
namespace {

// A count read from the file that its table cannot hold: the file is damaged.
bool FitsOrDamaged(int value, int highest) {
    if (value <= highest) return true;
    // A bad count raises the same state as a read past the end, so the callers need a single test
    // to stop.
    ByteFileEof = true;
    return false;
}

void WriteByte(TFile& f, std::uint8_t b) {
    WriteFileBytes(f, &b, 1);
}

void WriteSchritt(TFile& f, const TSchrittRec& s) {
    // The limited count is stored and also runs the loop below, so the reader finds as many
    // actions as announced: a count of 12 is stored as 10, followed by 10 actions.
    const int actions = std::clamp<int>(s.actionCount, 0, kMaxAktionen);
    WriteFileWord(f, static_cast<std::int16_t>(actions));
    WriteByte(f, s.stepNr);
    WriteByte(f, s.mark);
    WriteFileStr(f, s.name.view());
    for (int a = 0; a < actions; ++a) {
        const TAktionRec& act = s.actions[a];
        WriteFileWord(f, act.statementNr);
        WriteByte(f, act.mark);
        WriteByte(f, act.spare5);
        WriteByte(f, act.locked);
    }
}

void ReadSchritt(TFile& f, TSchrittRec& s) {
    std::int16_t actions = 0;
    ReadFileWord(f, actions);
    // Checked before it is stored, as actionCount then limits the loop over the fixed actions
    // array. After a bad count the position in the stream means nothing, so the rest of the step
    // is left unread.
    if (ByteFileEof || !FitsOrDamaged(actions, kMaxAktionen)) return;
    // The check above tests the upper limit only; a negative count passes it and becomes 0, a step
    // without actions.
    s.actionCount = std::max<std::int16_t>(actions, 0);
    ReadFileByte(f, s.stepNr);
    ReadFileByte(f, s.mark);
    ReadFileStr(f, s.name);
    for (int a = 0; a < s.actionCount && !ByteFileEof; ++a) {
        TAktionRec& act = s.actions[a];
        act.statementNr = ReadFileValue<decltype(act.statementNr)>(f);
        ReadFileByte(f, act.mark);
        ReadFileByte(f, act.spare5);
        ReadFileByte(f, act.locked);
    }
}

void WriteLogikblock(TFile& f, const TLogikblockRec& b) {
    // lastGate is an index, not a number of gates: 0 still stores one gate, and 9 is cut to 5,
    // which stores six.
    const int lastGate = std::min<int>(b.lastGate, kLogikbausteine - 1);
    WriteByte(f, static_cast<std::uint8_t>(lastGate));
    WriteByte(f, b.mark);
    WriteByte(f, b.evaluation);
    WriteByte(f, b.condKind);
    WriteByte(f, b.jumpStep);
    WriteByte(f, b.parallelBranch);
    WriteByte(f, b.waitBeforeStep);
    WriteFileWord(f, b.waitLinkClass);
    WriteFileWord(f, b.waitLinkNr);
    WriteFileWord(f, b.waitCycles);
    WriteFileWord(f, b.effWaitTime);
    WriteFileWord(f, b.waitTime);
    WriteFileStr(f, b.shortText.view());
    for (int g = 0; g <= lastGate; ++g) {
        const TLogikbausteinRec& gate = b.gates[g];
        const int inputs = std::min<int>(gate.inputCount, kMaxLBEingaenge);
        WriteByte(f, gate.kind);
        WriteByte(f, static_cast<std::uint8_t>(inputs));
        WriteByte(f, gate.mark);
        WriteByte(f, gate.spare53);
        for (int i = 0; i < inputs; ++i) {
            const TLBEingangRec& in = gate.inputs[i];
            WriteFileWord(f, in.source);
            WriteByte(f, in.invert);
            WriteByte(f, in.mark);
            WriteByte(f, in.spare4);
        }
    }
}

void ReadLogikblock(TFile& f, TLogikblockRec& b) {
    std::uint8_t lastGate = 0;
    ReadFileByte(f, lastGate);
    if (ByteFileEof || !FitsOrDamaged(lastGate, kLogikbausteine - 1)) return;
    b.lastGate = lastGate;
    ReadFileByte(f, b.mark);
    ReadFileByte(f, b.evaluation);
    ReadFileByte(f, b.condKind);
    ReadFileByte(f, b.jumpStep);
    ReadFileByte(f, b.parallelBranch);
    ReadFileByte(f, b.waitBeforeStep);
    b.waitLinkClass = ReadFileValue<decltype(b.waitLinkClass)>(f);
    b.waitLinkNr = ReadFileValue<decltype(b.waitLinkNr)>(f);
    b.waitCycles = ReadFileValue<decltype(b.waitCycles)>(f);
    b.effWaitTime = ReadFileValue<decltype(b.effWaitTime)>(f);
    b.waitTime = ReadFileValue<decltype(b.waitTime)>(f);
    ReadFileStr(f, b.shortText);
    for (int g = 0; g <= b.lastGate && !ByteFileEof; ++g) {
        TLogikbausteinRec& gate = b.gates[g];
        ReadFileByte(f, gate.kind);
        // Held in a local first, so that a count above the table does not get into the gate, where
        // later loops would run past its inputs.
        std::uint8_t inputs = 0;
        ReadFileByte(f, inputs);
        if (ByteFileEof || !FitsOrDamaged(inputs, kMaxLBEingaenge)) return;
        gate.inputCount = inputs;
        ReadFileByte(f, gate.mark);
        ReadFileByte(f, gate.spare53);
        for (int i = 0; i < gate.inputCount && !ByteFileEof; ++i) {
            TLBEingangRec& in = gate.inputs[i];
            in.source = ReadFileValue<decltype(in.source)>(f);
            ReadFileByte(f, in.invert);
            ReadFileByte(f, in.mark);
            ReadFileByte(f, in.spare4);
        }
    }
}

// Reads one process into a scratch record; true when no read error occurred.
bool ReadOne(TFile& file, Prozess& p) {
    // File exceptions are turned into the flag, which gives the callers one kind of failure.
    try {
        ReadProzess(file, p);
    } catch (const RunTimeIOError&) {
        ByteFileEof = true;
    }
    return !ByteFileEof;
}

}  // namespace

void WriteProzess(TFile& f, const Prozess& p) {
    // Both limits are fetched once and used for the stored counts as well as for the loops, so
    // that what is announced and what follows agree.
    const int steps = p.UsedSteps();
    const int lastBranch = p.UsedLastBranch();
    WriteFileStr(f, p.name.view());
    WriteFileWord(f, p.nummer);
    WriteFileLong(f, p.creationDate);
    WriteFileLong(f, p.changeDate);
    WriteFileLong(f, p.cycleTimeMs);
    WriteFileLong(f, p.cycleDivider);
    WriteFileWord(f, p.deskewOffset);
    WriteFileWord(f, p.version);
    WriteByte(f, static_cast<std::uint8_t>(steps));
    WriteFileWord(f, p.spareWord67);
    WriteFileWord(f, p.spareWord69);
    WriteFileWord(f, p.abortStep);
    WriteFileWord(f, p.endStep);
    WriteFileLong(f, p.effCycleTimeMs);
    WriteByte(f, p.spareByte79);
    WriteByte(f, p.abortStepNr);
    WriteByte(f, p.endStepNr);
    WriteByte(f, p.markerKind);
    WriteByte(f, p.markerStep);
    WriteByte(f, static_cast<std::uint8_t>(lastBranch));
    WriteFileReal(f, p.cycleTime);
    WriteFileReal(f, p.effCycleTime);
    WriteFileStr(f, p.spareText.view());
    for (int s = 1; s <= steps; ++s) WriteSchritt(f, p.Schritt(s));
    for (int s = 1; s <= steps; ++s) WriteLogikblock(f, p.Logikblock(s));
    // Branches count from 0 with the last included, unlike the steps: lastBranch 2 stores three of
    // them, 0 stores one.
    for (int k = 0; k <= lastBranch; ++k) WriteFileBytes(f, &p.branches[k], sizeof(TZweigRec));
    for (int s = 1; s <= steps; ++s) WriteByte(f, p.StepMark(s));
}

void ReadProzess(TFile& f, Prozess& p) {
    // The file leaves out unused steps, gates, inputs and branches, so they must be zero
    // beforehand; otherwise a scratch record used again would keep parts of the process read
    // before.
    std::memset(static_cast<void*>(&p), 0, sizeof(Prozess));
    ReadFileStr(f, p.name);
    p.nummer = ReadFileValue<decltype(p.nummer)>(f);
    p.creationDate = ReadFileValue<decltype(p.creationDate)>(f);
    p.changeDate = ReadFileValue<decltype(p.changeDate)>(f);
    p.cycleTimeMs = ReadFileValue<decltype(p.cycleTimeMs)>(f);
    p.cycleDivider = ReadFileValue<decltype(p.cycleDivider)>(f);
    p.deskewOffset = ReadFileValue<decltype(p.deskewOffset)>(f);
    p.version = ReadFileValue<decltype(p.version)>(f);
    // Both counts are kept aside until the whole head is read and they fit. A process that fails
    // there has stepCount and lastBranch 0 instead of limits beyond its tables.
    std::uint8_t steps = 0;
    ReadFileByte(f, steps);
    p.spareWord67 = ReadFileValue<decltype(p.spareWord67)>(f);
    p.spareWord69 = ReadFileValue<decltype(p.spareWord69)>(f);
    p.abortStep = ReadFileValue<decltype(p.abortStep)>(f);
    p.endStep = ReadFileValue<decltype(p.endStep)>(f);
    p.effCycleTimeMs = ReadFileValue<decltype(p.effCycleTimeMs)>(f);
    ReadFileByte(f, p.spareByte79);
    ReadFileByte(f, p.abortStepNr);
    ReadFileByte(f, p.endStepNr);
    ReadFileByte(f, p.markerKind);
    ReadFileByte(f, p.markerStep);
    std::uint8_t lastBranch = 0;
    ReadFileByte(f, lastBranch);
    ReadFileReal(f, p.cycleTime);
    ReadFileReal(f, p.effCycleTime);
    ReadFileStr(f, p.spareText);
    if (ByteFileEof || !FitsOrDamaged(steps, kMaxSchritte) ||
        !FitsOrDamaged(lastBranch, kMaxZweigIndex)) {
        return;
    }
    p.stepCount = steps;
    p.lastBranch = lastBranch;
    for (int s = 1; s <= steps && !ByteFileEof; ++s) ReadSchritt(f, p.Schritt(s));
    for (int s = 1; s <= steps && !ByteFileEof; ++s) ReadLogikblock(f, p.Logikblock(s));
    for (int k = 0; k <= lastBranch && !ByteFileEof; ++k) {
        ReadFileBytes(f, &p.branches[k], sizeof(TZweigRec));
    }
    for (int s = 1; s <= steps && !ByteFileEof; ++s) ReadFileByte(f, p.StepMark(s));
}

bool WriteProzesse(std::string_view name, int count, const ProcessTable& table) {
    TFile file;
    if (!CreateByteFile(file, name)) return false;
    try {
        for (int slot : ProcessTable::StoredSlots(count)) WriteProzess(file, table[slot]);
        file.Close();
    } catch (const RunTimeIOError&) {
        return false;  // the half-written copy is dropped with the file
    }
    return true;
}

TProzesseRead ReadProzesse(std::string_view name, int count, ProcessTable& table,
                           TReal6 baseCycleTime) {
    TProzesseRead result;
    TFile file;
    if (!OpenByteFile(file, name)) return result;
    result.ok = true;
    // The flag is global and may still be set from an earlier file. Within the loop it stays set
    // after the first error.
    ByteFileEof = false;
    const TPackedDate today = GetTodayPacked();
    auto scratch = std::make_unique<Prozess>();
    const std::vector<int> slots = ProcessTable::StoredSlots(count);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Prozess& p = table[slots[i]];
        // Processes have no fixed length, so after an error there is no place to go on from and no
        // further read is tried. With 5 processes and an error in the third, 3, 4 and 5 get
        // defaults and failed is 3; slot 15 gets defaults as well.
        if (!ByteFileEof && ReadOne(file, *scratch)) {
            p = *scratch;
        } else {
            InitProzessRec(static_cast<std::uint8_t>(slots[i]), today, p, baseCycleTime);
            // The control process, read last, is not counted.
            if (i + 1 < slots.size()) ++result.failed;
        }
        RenumberSchritte(p);
    }
    file.Discard();
    return result;
}

bool ReadProzessNr(std::string_view name, int n, Prozess& p) {
    TFile file;
    if (n < 1 || !OpenByteFile(file, name)) return false;
    ByteFileEof = false;
    auto scratch = std::make_unique<Prozess>();
    for (int k = 1; k <= n; ++k) {
        // The start of process n is known only once those before it have been read, so they pass
        // through the same scratch record, which ReadProzess clears each time.
        if (!ReadOne(file, *scratch)) return false;
    }
    p = *scratch;
    return true;
}

std::size_t ListProzessNames(std::string_view name, std::span<TShortStr<80>> names) {
    TFile file;
    if (!OpenByteFile(file, name)) return 0;
    ByteFileEof = false;
    auto scratch = std::make_unique<Prozess>();
    std::size_t count = 0;
    try {
        // A position at the file's size is the regular end and is tested before reading. The
        // control process is stored like the others and is listed too: a file written for 3
        // processes gives 4 names if there is room.
        while (count < names.size() && file.Position() < file.Size()) {
            if (!ReadOne(file, *scratch)) break;
            names[count++] = scratch->name;
        }
    } catch (const RunTimeIOError&) {
    }
    return count;
}

}  // namespace valdoran
