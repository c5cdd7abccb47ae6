#pragma once
// The display step of a shown visualisation: linked property entries take
// their variables' values (or give them, for the camera blocks in camera
// mode 1), the changes are counted for the painters, object references
// pass the step on to their definitions' components, and the first 3D
// reference records or replays the camera.
//
// Entries are counted from 1 here as the element's property list counts
// them: entry k is the 18-byte block at 454 + 18 (k - 1), its value at +0,
// its changed word at +6, its link word at +12, the linked variable's
// class at +14 and number at +16. A link of class 33 is never transferred.
//
// Process variables are read in the element's own process (its byte at
// 294) when it names one; a component of an object reference without one
// takes the process of the reference (of the innermost one that names a
// process); otherwise the current process.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/files/records.h"
#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/visu/visu_record.h"

namespace valdoran {

// The 48-byte camera frame of a recording (.kam) and of the live camera.
VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TKameraFrameRec {
    std::int32_t time = 0;  // display frame at which the record is due; 0 live
    TReal6 kipp;            // tilt, radians
    TReal6 hub;             // lift, radians
    TReal6 dreh;            // turn, radians
    TReal6 x;
    TReal6 y;
    TReal6 z;
    std::int32_t zoom = 0;
    std::int16_t projX = 0;  // projection centre, pixels
    std::int16_t projY = 0;
};
VALDORAN_PACKED_END
static_assert(sizeof(TKameraFrameRec) == 48);
static_assert(offsetof(TKameraFrameRec, kipp) == 4 && offsetof(TKameraFrameRec, hub) == 10);
static_assert(offsetof(TKameraFrameRec, dreh) == 16 && offsetof(TKameraFrameRec, x) == 22);
static_assert(offsetof(TKameraFrameRec, y) == 28 && offsetof(TKameraFrameRec, z) == 34);
static_assert(offsetof(TKameraFrameRec, zoom) == 40 && offsetof(TKameraFrameRec, projX) == 44);
static_assert(offsetof(TKameraFrameRec, projY) == 46);
bool operator==(const TKameraFrameRec& a, const TKameraFrameRec& b);

// Camera modes: the camera blocks of 3D references follow their variables
// (0), give their values to them (1), the live frame is recorded (2) or the
// recording replayed (3).
inline constexpr std::uint8_t kKameraFollow = 0;
inline constexpr std::uint8_t kKameraWrite = 1;
inline constexpr std::uint8_t kKameraRecord = 2;
inline constexpr std::uint8_t kKameraReplay = 3;

// The run state of the display step: the value entry of input elements is
// read from its variable only while the run is running.
inline constexpr int kVisuRunStopped = 0;
inline constexpr int kVisuRunHeld = 1;
inline constexpr int kVisuRunRunning = 2;

// What one display step reads of the program; the display installs it,
// tests fill it.
struct TVisuUpdateContext {
    ProjectModel* model = nullptr;  // none: no entry is transferred
    bool projectRunning = false;
    bool controlInput = false;  // input through the visualisation's controls is taken
    int runState = 0;           // kVisuRunStopped, kVisuRunHeld or kVisuRunRunning
    std::uint8_t cameraMode = kKameraFollow;
    std::int32_t frameNumber = 0;
    TKameraFrameRec liveFrame;
    bool cameraHandled = false;  // a 3D reference handled the camera this frame
    // The light ramp and the screenplay's wait, once per step; the scene
    // engine's activity (the scene is redrawn each frame while it is on);
    // the person step, which raises `changed` for every timed move.
    std::function<void()> sceneTick;
    std::function<bool()> sceneActive;
    std::function<void(int count, VisuDatensatzSlot& set, int& changed)> personStep;
    // Status line and protocol of the recording's messages.
    std::function<void(const std::string& text)> report;
};
TVisuUpdateContext& VisuUpdateContext();

// One display step of elements 1..count: the counters start at 0.
void UpdateVisuScene(int count, VisuDatensatzSlot& set, int& changed, int& geometryChanged);
// The entry step of one element (counters are added to).
void UpdateVisuObjectEntries(VisuRecordSpan element, int& changed, int& geometryChanged);
// Whether linked entry 1..17 takes its variable's value.
bool ShouldReadVisuEntry(int entry, ConstVisuRecordSpan element);
// Entry 1..17 from its linked variable: true when the value differed (the
// entry's changed word is then 1). Writing gives the entry's value to the
// variable. The process selects process variables (0 the current one).
bool ReadVisuEntryFromVariable(ProjectModel& m, VisuRecordSpan element, int entry, int process);
bool WriteVisuEntryToVariable(ProjectModel& m, ConstVisuRecordSpan element, int entry, int process);
// The read of the step: the element's own process, the context's model.
bool ReadVisuEntryLinked(VisuRecordSpan element, int entry);

// ---- The camera recording (.kam): 48-byte records without a header.
struct TKameraRecording {
    std::uint8_t fileMode = 0;  // 0 closed, 1 recording, 2 replaying
    std::int32_t records = 0;
    std::int32_t next = 0;
    TKameraFrameRec buffer;     // the next record to replay
    TKameraFrameRec lastWritten;
    TKameraFrameRec target;     // what the camera of the next frame uses
    bool targetSet = false;
    std::string fileName;
    bool writeFailed = false;
};
TKameraRecording& KameraRecording();

// Creates or truncates the file; false (reported once) when it cannot.
bool CreateKameraFile(const std::string& name);
// Opens for replay: file mode 2 with its whole records; a missing file
// leaves mode 0 and false; a size that is no multiple of 48 replays the
// whole records and says so.
bool OpenKameraFilePlayback(const std::string& name);
// Appends while the file is open for recording; a write error is reported
// once and stops the recording, the run goes on.
bool WriteKameraFrame(const TKameraFrameRec& frame);
bool ReadKameraFrame(std::int32_t n, TKameraFrameRec& frame);
// The next record into the buffer; at the end the camera mode goes back to
// 0 and "Ende der Aufzeichnung erreicht" is reported.
bool NextKameraFrame(TKameraFrameRec& frame);
// When the frame number reached the buffer's time the buffer becomes the
// target and the next record is read.
void PlayKameraFrame(std::int32_t frameNumber);
void CloseKameraFile();

// The elements a data set uses: the top-level elements in record order,
// each reference's definition and its components, at most 171.
void MakeUsedVisuObjectList(int count, const VisuDatensatzSlot& set, int& n,
                            std::array<std::uint16_t, kMaxVisuElemente>& list);

}  // namespace valdoran
