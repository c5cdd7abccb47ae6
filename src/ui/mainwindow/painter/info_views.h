#pragma once
// The painters of the information views: 8 the graph monitor variables,
// 14 the IO variable values in user mode, 18 a storage process, 19 the
// project, 34 the columns of a storage process, 52 the cycle times, 53 the
// run state of the processes, 54 the text output and 72 the system.

#include <string>

namespace valdoran {

class ProjectModel;
class ValdoranProgram;

void RegisterInfoViewPainters(ValdoranProgram& program);

// The list builders; each writes text cells on the current output canvas.
// The graphic monitor list: "Zeiten:" with the sampling interval and the
// measuring period, the caption ("Grafik-Monitorvariable:") and the graph
// variables with their kind, entry `selected` (from 0) highlighted.
void DrawGrafikMonitorTimes(ProjectModel& m, int col, int row, const std::string& caption,
                            int selected);
// "IO-Variablenwerte": name, current value and unit of the IO variables
// from the first line on.
void DrawIOVarValueList(const ProjectModel& m, int col, int row, int first);
// Name, file, interval, duration, records and columns of storage process n.
void DrawSpeicherprozessInfo(const ProjectModel& m, int n);
// The title, the name, record count and file of storage process n, and its
// columns from row 6, column `selected` highlighted.
void DrawSpeicherprozessVars(const ProjectModel& m, int n, const std::string& title,
                             const std::string& folder, int selected);
// "Projektinformationen": folder, name, identifier, the project, program
// and Pascal languages, the translation, description in rows of 40
// characters, changed flag, version and date of the last save, the master
// status file in master mode, the run settings, the memory of the data and
// the current folder; the rows before the scroll position left out.
void ShowProjektInfo(const ProjectModel& m, const std::string& projectFolder, int col, int scroll);
// "effektive Taktzeiten:": base cycle time, every process and storage
// process, the monitor, visualisation and graph record cycles, each with
// its factor, used and entered time and start offset.
void ShowCycleTimes(const ProjectModel& m);
// "Prozessablauf-Info:": for the first cycles, which process and storage
// process runs in which cycle and at what time; the first `scroll` rows
// left out.
void ShowProcessTimetable(const ProjectModel& m, int scroll);
// The run protocol: "Prozessablaufprotokoll:" on the row, then its entries
// from the first on, while rows are left.
void DrawTextOutputList(const ProjectModel& m, int col, int row, int first);
// "Systeminformationen": the operating system, platform and Qt version,
// the screen's size in millimetres and pixels and its pixels per mm.
void ShowSystemInfo(double pixelsPerMmX, double pixelsPerMmY);

}  // namespace valdoran
