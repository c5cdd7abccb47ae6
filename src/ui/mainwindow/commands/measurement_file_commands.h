#pragma once
// The commands on the current measurement file and on a storage process's
// file: the column operations of the edit view ("Skalieren", "Glätten",
// "Umbenennen", "Symmetrieren", "MwIntegrieren"), saving a stretch of rows
// as a new file (284), appending the file to another one (733), renaming
// (716) and deleting it (703), choosing a file and showing it in a graph
// window (325), the storage process's file in a graph window (324), and
// the day (858) and month (859) evaluations of a storage process, and
// the fitted function of one column saved into another (562).
//
// A file a graph window shows is not renamed, and loses its window before
// it is deleted.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/time/dates.h"
#include "measure/recording/day_evaluation.h"
#include "project/records/small_records.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// Reads the header: ok when the file has at least one row; the name
// becomes the current file. With report, a missing file gives
// name + ":Messdatei nicht vorhanden!!", an empty or damaged one
// name + ":Keine Messdaten vorhanden!!".
void OpenMessdateiForView(TACW& window, bool report, const std::string& name, bool& ok,
                          std::int32_t& rowCount);

// At least one of the value columns 1..min(n, 8) has an evaluation kind;
// otherwise "Keine Auswertung definiert! ..." is shown.
bool HasEvaluation(const TSpeicherprozRec& rec);
// Every row of the file as numbers; false when the file cannot be opened
// or a row cannot be read.
bool ReadEvaluationRows(const std::string& name, int n, TEvaluationRows& rows, std::int32_t& count);
// The day evaluation of storage process n's rows for the date (view 513).
void DayEvaluation(ValdoranProgram& program, TACW& window, int n, const TEvaluationRows& rows,
                   TPackedDate date);
// Every day of the date's month (view 514).
void MonthEvaluation(ValdoranProgram& program, TACW& window, int n, const std::string& name,
                     const TEvaluationRows& rows, TPackedDate date);

// The month evaluation last made, for the painter of view 514.
struct TMonthEvaluationState {
    int storageProcess = 0;
    std::string title;
    std::vector<std::string> heading;
    std::vector<std::vector<std::string>> rows;
};
TMonthEvaluationState& MonthEvaluationState();

// The current file read into a function set, the function analysis of
// curve 1..8 (the degrees asked, the rational function fitted over the time
// column), the question "AnalyseDaten Speichern als Funktion " + column,
// then value column `column` of every row := the function at the row's
// time. ok false when a step fails or the answer is no; a row that cannot
// be read or written ends the loop and leaves the rows after it as they
// were.
void SaveAnalysisColumn(TACW& window, int curve, int column, bool& ok);

void RegisterMeasurementFileCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
