#pragma once
// The painters of the device, dictionary, font and storage-process views:
// 37 "Grafik", 77 the serial-port information, 79 / 80 / 92 the word,
// sentence and system dictionaries, 95 "pixcharfont", 96 "ostrelfont",
// 113 "kameraparamlistmart", 114 "Auftrittinfo", 509 "Messdatenmonitor",
// 510 "Tagesliste", 513 "Tagesauswertung", 532 the bitmap test and
// 533 the service information.
//
// A view whose data belongs to a service this program does not have yet
// (the serial link's parameter records, the dictionaries, the camera
// recording file, the 3D scene, the target fonts and bitmaps, the profile
// graph) draws its heading and says in the window what is not available.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "project/visu/visu_record.h"
#include "services/translation/dictionary.h"
#include "ui/framework/views/view_painters.h"

namespace valdoran {

class ValdoranProgram;
class ProjectModel;
class SpeicherprozessDateien;
struct TOperandRef;

void RegisterDeviceViewPainters(ValdoranProgram& program);

// The word filter of the dictionary views: the trimmed word equals (case
// and whole text) the name of one of the project's variables, system
// variables, IO variables, text variables or storage processes.
bool IsProjectWord(const ProjectModel& m, std::string word);
// The same, or the name of a visible input or output object among the
// listed elements of the shown visualisation data set.
bool IsProjectWord(const ProjectModel& m, std::string word, const VisuDatensatzSlot* visu,
                   std::span<const std::uint16_t> listed);

// The unit of a variable, system variable or IO variable; empty for others.
std::string ProjectUnitOf(const ProjectModel& m, const TOperandRef& q);

// One event of a storage process's day list.
struct TTagesEreignis {
    int nummer = 0;
    int sekunden = 0;  // time of day
    double wert = 0;
    double alterWert = 0;
    double neuerWert = 0;
    std::string einheit;
};
// The day list of storage process n from column col: the heading row, then
// the entries from the first visible one while rows remain.
void DrawDayList(int col, int n, const std::string& datum, const std::vector<TTagesEreignis>& entries,
                 int firstEntry);
// One entry: number, time of day, value and unit, old -> new value and unit
// at the offsets 0, 5, 24 and 54 from the column.
void DrawDayListEntry(int col, int row, const TTagesEreignis& e);
// Storage process n's record shown by the view (its last one until
// "Voriger" steps back): "Speicherprozess:", "Datensatz:", "Zeit:" and one
// line per column, the values behind the longest source text and cut to the
// width; the file is the one the recording writes.
void DrawMessdatenMonitor(const ProjectModel& m, SpeicherprozessDateien* files, int n, int col, int row,
                          int width);
// The record the view shows: 1..count, 0 for the last one.
std::int32_t& MessdatenMonitorRecord();
// "&Voriger" (back = true, 735) and "&Nächster" (736): storage process n's
// record before or after the one shown (record n through the process's own
// file, its last one when n runs beyond the count); the record number
// reached, 0 when the process has no records.
std::int32_t ReadSpeicherprozessDatensatzOrLast(const ProjectModel& m, SpeicherprozessDateien* files,
                                                int n, bool back);

// Draws a dictionary's entries in index order from the target's first line.
void DrawDicView(const TViewTarget& target, const TDictionary& dictionary, std::string_view title);

}  // namespace valdoran
