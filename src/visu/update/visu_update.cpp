/*
 * Runs one display step over the elements of a visualisation and keeps the camera recording that
 * the step can write or play back. UpdateVisuScene clears the counters and sends the top-level
 * elements through ElementStep; UpdateEntries moves variable values into linked entries and counts
 * the changed words, and ReferenceStep carries the walk into a definition's components and handles
 * the camera. The context, the recording state and the file stream are single shared instances, so
 * the camera functions can switch the camera mode in the middle of a step. A recording must be
 * created or opened before frames are written or played.
 */
#include "visu/update/visu_update.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/text/cp1252.h"
#include "project/model/access_hooks.h"
#include "project/names/element_kinds.h"
#include "project/records/operand_ref.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"
#include "project/visu/visu_props.h"

namespace valdoran {
namespace {

// Offsets from the start of one entry block. Entry 8 starts at 454 + 18 * 7 = 580, so its link
// word is at 592, its class at 594 and its number at 596.
constexpr std::size_t kLinkAt = 12;
constexpr std::size_t kClassAt = 14;
constexpr std::size_t kNumberAt = 16;
constexpr int kNoTransferClass = 33;
// The camera blocks have the same inner layout as the property entries, which is why Linked,
// ReadBlock and WriteBlock take a byte position and not an entry number.
constexpr std::size_t kCameraBlockAt = 73;
constexpr int kCameraBlockEntries = 15;
constexpr int kKindButton = 3;
constexpr int kKindDigBoard = 6;
constexpr int kKindPipe = 14;
constexpr int kKindPump = 26;
constexpr int kKind3DRef = 40;
constexpr int kKindActor = 37;
constexpr int kEntryValue = 8;
constexpr int kEntryDirection = 7;

// Entry numbers count from 1, but PropEntryAt, GetPropValue and ChangePropValue take an index from
// 0; hence the "- 1" wherever an entry number is handed to them.
std::size_t EntryAt(int entry) { return PropEntryAt(entry - 1); }
std::int16_t I16(ConstVisuRecordSpan e, std::size_t at) { return LoadAt<std::int16_t>(e.data(), at); }
void PutI16(VisuRecordSpan e, std::size_t at, int v) { StoreAt(e.data(), at, static_cast<std::int16_t>(v)); }
std::uint16_t U16(ConstVisuRecordSpan e, std::size_t at) { return LoadAt<std::uint16_t>(e.data(), at); }

bool Linked(ConstVisuRecordSpan e, std::size_t at) { return I16(e, at + kLinkAt) != 0; }

// The variable the block at `at` links to; none for class 33 or number 0.
bool LinkRef(ConstVisuRecordSpan e, std::size_t at, int process, TOperandRef& ref) {
    const int cls = I16(e, at + kClassAt);
    // Read unsigned: a stored 40000 would come out as -25536 from a signed word.
    const int number = U16(e, at + kNumberAt);
    if (cls == kNoTransferClass || number == 0) return false;
    ref.operandClass = static_cast<std::uint16_t>(cls);
    ref.number = static_cast<std::uint16_t>(number);
    ref.prozess = static_cast<std::uint16_t>(process);
    return true;
}

// Reads the variable a block at `at` links to into the value at `at`.
bool ReadBlock(ProjectModel& m, VisuRecordSpan e, std::size_t at, int process) {
    TOperandRef ref;
    TReal6 value;
    // A failed read leaves the stored value and the changed word alone. False stands for failure
    // as well as for an equal value, so callers learn only that nothing new arrived.
    if (!LinkRef(e, at, process, ref) || !GetOperandValue(m, ref, value)) return false;
    TReal6 old = LoadAt<TReal6>(e.data(), at);
    if (std::memcmp(&old, &value, sizeof value) == 0) return false;
    StoreAt(e.data(), at, value);
    PutI16(e, at + kPropChangedAt, 1);
    return true;
}

bool WriteBlock(ProjectModel& m, ConstVisuRecordSpan e, std::size_t at, int process) {
    TOperandRef ref;
    return LinkRef(e, at, process, ref) && SetOperandValue(m, ref, LoadAt<TReal6>(e.data(), at));
}

int ProcessOf(ConstVisuRecordSpan e) { return e[kVisuProzessAt]; }

// The process an element's process variables are read in: its own process
// byte when set, else the one in force around it (that of the innermost
// reference with a process byte; 0 the current process).
int ProcessIn(ConstVisuRecordSpan e, int inForce) {
    const int own = ProcessOf(e);
    return own != 0 ? own : inForce;
}

void UpdateEntries(VisuRecordSpan e, int& changed, int& geometry, int process);

// A link on entry 1 lets an element through even while its visible value is 0, so its entries go
// on being read.
bool ShownInRun(ConstVisuRecordSpan e) {
    return GetPropValue(e, kPropVisible) > 0 || Linked(e, EntryAt(1)) || IsVisuObjektDef(e[0]);
}

void Report(const std::string& text) {
    TVisuUpdateContext& c = VisuUpdateContext();
    if (c.report) c.report(text);
    else AddProtokollLineTime(text);
}

void ElementStep(int count, VisuDatensatzSlot& set, int n, bool readAll, int& changed, int& geometry,
                 int depth, int process);

void ReferenceStep(int count, VisuDatensatzSlot& set, int n, bool readAll, int& changed, int& geometry,
                   int depth, int inForce) {
    TVisuUpdateContext& c = VisuUpdateContext();
    VisuRecordSpan r = VisuRecord(set, static_cast<std::size_t>(n));
    // The reference's process holds for its camera block and its components.
    const int process = ProcessIn(r, inForce);
    if (r[0] == kKind3DRef) {
        switch (c.cameraMode) {
            case kKameraFollow:
                if (c.model)
                    for (int k = 0; k < kCameraBlockEntries; ++k) {
                        const std::size_t at = kCameraBlockAt + kVisuPropSize * static_cast<std::size_t>(k);
                        if (!Linked(r, at)) continue;
                        ReadBlock(*c.model, r, at, process);
                        // The word is tested rather than ReadBlock's result, so a change marked
                        // earlier on a linked block is counted too. Camera changes raise `changed`
                        // but never `geometry`.
                        if (I16(r, at + kPropChangedAt) != 0) {
                            ++changed;
                            SetVisuChangeWord(r, static_cast<std::int16_t>(GetVisuChangeWord(r) + 1));
                            PutI16(r, at + kPropChangedAt, 0);
                        }
                    }
                break;
            case kKameraWrite:
                if (c.model)
                    for (int k = 0; k < kCameraBlockEntries; ++k) {
                        const std::size_t at = kCameraBlockAt + kVisuPropSize * static_cast<std::size_t>(k);
                        if (Linked(r, at)) WriteBlock(*c.model, r, at, process);
                    }
                break;
            case kKameraRecord:
                // Follow and write mode serve every 3D reference walked; recording and replay run
                // only for the first one in a step, otherwise a second reference would handle the
                // same frame again.
                if (!c.cameraHandled) {
                    TKameraRecording& rec = KameraRecording();
                    TKameraFrameRec live = c.liveFrame;
                    // The comparison covers the time field, so the old time is copied in first and
                    // only a moved camera differs. With the last record at frame 12 and a still
                    // camera, frame 13 writes nothing; a move at frame 14 writes a record with
                    // time 14.
                    live.time = rec.lastWritten.time;
                    if (!(live == rec.lastWritten)) {
                        live.time = c.frameNumber;
                        rec.lastWritten = live;
                        WriteKameraFrame(live);
                    }
                }
                break;
            case kKameraReplay:
                if (!c.cameraHandled) PlayKameraFrame(c.frameNumber);
                break;
            default: break;
        }
        c.cameraHandled = true;
    }
    // The components of the definition; a definition met again deeper
    // (a reference to itself) ends the walk.
    const int definition = r[1];
    // The depth is 0 for a top-level reference and rises by 1 per nesting, so a component that
    // refers to its own definition is walked at depths 0 to 10 and stopped at 11.
    if (definition < 1 || definition > count || depth > 10) return;
    for (int k = 1; k <= count; ++k) {
        ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(k));
        if (GetVisuParent(e) == definition && !IsVisuObjektDef(e[0]))
            ElementStep(count, set, k, readAll, changed, geometry, depth + 1, process);
    }
}

void ElementStep(int count, VisuDatensatzSlot& set, int n, bool readAll, int& changed, int& geometry,
                 int depth, int process) {
    if (n == 0) return;
    VisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
    if (!ShownInRun(e)) return;
    // The entries come before the visibility test below, so a visible value read in this step
    // already decides whether the components are walked.
    if (readAll || IsVisuInputKind(e[0])) UpdateEntries(e, changed, geometry, ProcessIn(e, process));
    if (IsVisuObjektRef(e[0]) && GetPropValue(e, kPropVisible) > 0)
        ReferenceStep(count, set, n, readAll, changed, geometry, depth, process);
}

std::fstream& KameraStream() {
    static std::fstream f;
    return f;
}

// Appends the children of `key` in record order; a reference is followed at once by its definition
// and that definition's components. With 1 a reference to 3, 2 a plain element, 3 the definition
// and 4 its component, the list becomes 1, 3, 4, 2.
void AddUsed(int count, const VisuDatensatzSlot& set, int key, int& n,
             std::array<std::uint16_t, kMaxVisuElemente>& list, int depth) {
    const auto has = [&](int k) { return std::find(list.begin(), list.begin() + n, k) != list.begin() + n; };
    const auto append = [&](int k) {
        if (n >= static_cast<int>(kMaxVisuElemente)) return false;
        list[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(k);
        // Logged as the last free slot is taken, hence at most once per list; further appends
        // return false and end the walk at each level.
        if (n == static_cast<int>(kMaxVisuElemente))
            AddProtokollLineTime("makeusedvolist0 overflow " + std::to_string(count) + " " + std::to_string(key));
        return true;
    };
    for (int k = 1; k <= count; ++k) {
        ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(k));
        if (GetVisuParent(e) != key || IsVisuObjektDef(e[0]) || has(k)) continue;
        if (!append(k)) return;
        const int definition = e[1];
        // The definition is listed before the walk enters it, so has() stops self-references, and
        // a second reference to the same definition adds only itself.
        if (IsVisuObjektRef(e[0]) && definition >= 1 && definition <= count && !has(definition) && depth < 10) {
            if (!append(definition)) return;
            AddUsed(count, set, definition, n, list, depth + 1);
        }
    }
}

}  // namespace

// A bytewise comparison works because the record is packed to 48 bytes without padding. It
// includes the time.
bool operator==(const TKameraFrameRec& a, const TKameraFrameRec& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The callbacks may be empty; each is tested before it is called.
TVisuUpdateContext& VisuUpdateContext() {
    static TVisuUpdateContext c;
    return c;
}

bool ShouldReadVisuEntry(int entry, ConstVisuRecordSpan element) {
    const int kind = element[0];
    if (kind == kKindDigBoard && (entry == 7 || entry == 8)) return false;
    // Input elements hold a value the user can set, so the variable may overwrite it only under
    // these run conditions. A button's own value is never read; UpdateEntries sends its variable
    // elsewhere.
    if (entry == kEntryValue && IsVisuInputKind(kind)) {
        const TVisuUpdateContext& c = VisuUpdateContext();
        return kind != kKindButton && c.projectRunning && c.controlInput && c.runState == kVisuRunRunning;
    }
    return true;
}

bool ReadVisuEntryFromVariable(ProjectModel& m, VisuRecordSpan element, int entry, int process) {
    if (entry < 1 || entry > static_cast<int>(kVisuProps)) return false;
    return ReadBlock(m, element, EntryAt(entry), process);
}

bool WriteVisuEntryToVariable(ProjectModel& m, ConstVisuRecordSpan element, int entry, int process) {
    if (entry < 1 || entry > static_cast<int>(kVisuProps)) return false;
    return WriteBlock(m, element, EntryAt(entry), process);
}

// Uses the element's own process byte only; the process of an enclosing reference is not known
// here.
bool ReadVisuEntryLinked(VisuRecordSpan element, int entry) {
    ProjectModel* m = VisuUpdateContext().model;
    return m && ReadVisuEntryFromVariable(*m, element, entry, ProcessOf(element));
}

void UpdateVisuObjectEntries(VisuRecordSpan e, int& changed, int& geometry) {
    UpdateEntries(e, changed, geometry, ProcessOf(e));
}

namespace {

void UpdateEntries(VisuRecordSpan e, int& changed, int& geometry, int process) {
    const TVisuUpdateContext& c = VisuUpdateContext();
    const int kind = e[0];
    if (e[kVisuRedrawAt1] != 0) changed = 1;
    // A pipe or pump with a nonzero value counts as changed in every step, even if no variable
    // moved. The value tested is the one from before this step's reads.
    if ((kind == kKindPipe || kind == kKindPump) && GetPropValue(e, kEntryValue - 1) != 0) {
        ++changed;
        SetVisuChangeWord(e, static_cast<std::int16_t>(GetVisuChangeWord(e) + 1));
    }
    for (int k = 1; k <= 15; ++k) {
        const std::size_t at = EntryAt(k);
        if (!Linked(e, at)) continue;
        // A button's value link feeds the direction entry, leaving its own value as it is. If
        // entry 7 is linked too, the variable of entry 8 comes later and wins.
        if (kind == kKindButton && k == kEntryValue) {
            TOperandRef ref;
            TReal6 value;
            if (c.projectRunning && c.model && LinkRef(e, at, process, ref) && GetOperandValue(*c.model, ref, value))
                ChangePropValue(e, kEntryDirection - 1, value.ToExtended(), 1);
        } else if (ShouldReadVisuEntry(k, e) && c.model) {
            ReadBlock(*c.model, e, at, process);
        }
    }
    // Counting needs its own pass: handling entry 8 of a button can alter entry 7, which a single
    // loop would already have passed. It looks at all 15 changed words, linked or not, and clears
    // them so that each change counts once.
    for (int k = 1; k <= 15; ++k) {
        const std::size_t at = EntryAt(k);
        if (I16(e, at + kPropChangedAt) == 0) continue;
        ++changed;
        SetVisuChangeWord(e, static_cast<std::int16_t>(GetVisuChangeWord(e) + 1));
        // If entries 3 and 8 of an element that takes no input changed, `changed` rises by 2 and
        // `geometry` by 1. Entry 7 of an input element raises `changed` alone.
        if (k == 1 || (k >= 3 && k <= 6) || (k == 7 && !IsVisuInputKind(kind))) ++geometry;
        PutI16(e, at + kPropChangedAt, 0);
    }
}

}  // namespace

void UpdateVisuScene(int count, VisuDatensatzSlot& set, int& changed, int& geometryChanged) {
    TVisuUpdateContext& c = VisuUpdateContext();
    if (c.sceneTick) c.sceneTick();
    changed = 0;
    geometryChanged = 0;
    // Reset for each step, or recording and replay would stop after the first one.
    c.cameraHandled = false;
    count = std::clamp(count, 0, static_cast<int>(kMaxVisuElemente));
    for (int n = 1; n <= count; ++n) {
        ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
        // Definitions are left out here because their components are reached through references.
        if (GetVisuParent(e) == 0 && !IsVisuObjektDef(e[0])) ElementStep(count, set, n, true, changed, geometryChanged, 0, 0);
    }
    // An installed person step replaces the loop below. That loop takes actors at any level,
    // including components, and reads them in their own process rather than a reference's.
    if (c.personStep) c.personStep(count, set, changed);
    else
        for (int n = 1; n <= count; ++n) {
            VisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
            if (e[0] == kKindActor && ShownInRun(e)) UpdateVisuObjectEntries(e, changed, geometryChanged);
        }
    if (c.sceneActive && c.sceneActive()) ++changed;
}

TKameraRecording& KameraRecording() {
    static TKameraRecording r;
    return r;
}

bool CreateKameraFile(const std::string& name) {
    // The stream is shared and opening one that is already open fails, so any earlier recording or
    // replay ends first.
    CloseKameraFile();
    TKameraRecording& r = KameraRecording();
    r = TKameraRecording{};
    r.fileName = name;
    std::fstream& f = KameraStream();
    f.open(name, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!f) {
        Report("Kameraaufzeichnung: " + name + " nicht erzeugbar");
        r.writeFailed = true;
        return false;
    }
    r.fileMode = 1;
    return true;
}

bool OpenKameraFilePlayback(const std::string& name) {
    CloseKameraFile();
    TKameraRecording& r = KameraRecording();
    r = TKameraRecording{};
    r.fileName = name;
    std::error_code ec;
    const auto size = std::filesystem::file_size(name, ec);
    std::fstream& f = KameraStream();
    if (ec) return false;
    f.open(name, std::ios::binary | std::ios::in);
    if (!f) return false;
    r.fileMode = 2;
    // Only whole records count: 100 bytes give 2 records and 4 bytes left over.
    r.records = static_cast<std::int32_t>(size / sizeof(TKameraFrameRec));
    if (size % sizeof(TKameraFrameRec) != 0)
        Report("Kameraaufzeichnung " + name + ": " + std::to_string(size % sizeof(TKameraFrameRec)) +
               " Byte am Ende ohne ganzen Datensatz, " + std::to_string(r.records) + Cp1252(" Datensätze werden verwendet"));
    // Loads the first record; the mode and the record count must be set before, since the read
    // checks both. An empty file still returns true, but the camera mode goes to follow.
    NextKameraFrame(r.buffer);
    return true;
}

bool WriteKameraFrame(const TKameraFrameRec& frame) {
    TKameraRecording& r = KameraRecording();
    if (r.fileMode != 1) return false;
    std::fstream& f = KameraStream();
    f.write(reinterpret_cast<const char*>(&frame), sizeof frame);
    // Flushing each frame makes a write error show up here instead of at a later frame or at
    // closing.
    f.flush();
    if (!f) {
        // Reported once; the recording stops and the run goes on.
        Report("Kameraaufzeichnung: Schreibfehler in " + r.fileName + ", die Aufzeichnung wird beendet");
        r.writeFailed = true;
        CloseKameraFile();
        VisuUpdateContext().cameraMode = kKameraFollow;
        return false;
    }
    ++r.records;
    return true;
}

// Records count from 0, so record 3 is read at byte 144. The replay position stays where it is.
bool ReadKameraFrame(std::int32_t n, TKameraFrameRec& frame) {
    TKameraRecording& r = KameraRecording();
    if (r.fileMode != 2 || n < 0 || n >= r.records) return false;
    std::fstream& f = KameraStream();
    // Error bits from an earlier failed read would make the seek and the read fail.
    f.clear();
    f.seekg(static_cast<std::streamoff>(n) * static_cast<std::streamoff>(sizeof frame));
    f.read(reinterpret_cast<char*>(&frame), sizeof frame);
    return static_cast<bool>(f);
}

// Reads the record at `next` without advancing; PlayKameraFrame moves the position before it
// calls.
bool NextKameraFrame(TKameraFrameRec& frame) {
    TKameraRecording& r = KameraRecording();
    if (r.fileMode == 2 && r.next < r.records && ReadKameraFrame(r.next, frame)) return true;
    if (VisuUpdateContext().cameraMode == kKameraReplay) Report("Ende der Aufzeichnung erreicht");
    VisuUpdateContext().cameraMode = kKameraFollow;
    return false;
}

// Takes at most one record per call. With times 0, 5 and 9, frame 0 makes the first record the
// target and buffers the second, frames 1 to 4 do nothing, and frame 5 takes the second. Taking
// the last one finds no successor and ends the replay.
void PlayKameraFrame(std::int32_t frameNumber) {
    TKameraRecording& r = KameraRecording();
    if (r.fileMode != 2 || r.next >= r.records || frameNumber < r.buffer.time) return;
    r.target = r.buffer;
    r.targetSet = true;
    ++r.next;
    NextKameraFrame(r.buffer);
}

void CloseKameraFile() {
    std::fstream& f = KameraStream();
    if (f.is_open()) f.close();
    f.clear();
    // Only the mode is reset; file name, counters, target and the write-failed mark stay readable
    // until the next create or open.
    KameraRecording().fileMode = 0;
}

void MakeUsedVisuObjectList(int count, const VisuDatensatzSlot& set, int& n,
                            std::array<std::uint16_t, kMaxVisuElemente>& list) {
    // Slots from `n` on keep their old contents, so readers must stop at `n`.
    n = 0;
    AddUsed(std::clamp(count, 0, static_cast<int>(kMaxVisuElemente)), set, 0, n, list, 0);
}

}  // namespace valdoran
