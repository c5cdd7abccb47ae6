#pragma once
// "Tagesereignisse" (855) of the storage-process view: the events of one
// day of the chosen storage process's measurement file, every change of a
// value column between consecutive rows, listed in the view "Tagesliste"
// (510). "Tagesauswertung" (858): the evaluation of one day by the
// evaluation kinds of value columns 1..8, shown in the view
// "Tagesauswertung" (513).

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"
#include "foundation/time/dates.h"
#include "lists/storage/storage_lists.h"
#include "project/model/model.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

inline constexpr int kMaxDayEvents = 400;

struct TDayEvent {
    std::int32_t row = 0;
    TOperandRef source{};
    TLinZeit time = 0;
    Extended oldValue = 0;
    Extended newValue = 0;
};

// The day list last made, for the view's painter.
struct TDayListState {
    int storageProcess = 0;
    TPackedDate date = 0;
    TPackedDate remembered = 0;  // the date asked last
    std::vector<TDayEvent> events;
};
TDayListState& DayList();

// The events of rows start+1..end-1 against their previous rows: each value
// column in order, while fewer than 400 are held. rows[i] is row i's time
// (cell 0) and values.
void CollectEvents(const ProjectModel& m, const TSpeicherprozRec& rec,
                   const std::vector<std::vector<Extended>>& rows, int start, int end,
                   std::vector<TDayEvent>& events);
// 855 for the window's current storage process.
void DayListCommand(ValdoranProgram& program, TACW& window);

// Rows start..end (both included) evaluated by the kinds of value columns
// 1..8 (at most the column count): durations of values above or equal to
// 0 in the unit of the time, sum, mean, minimum and maximum, first and last
// value and their difference.
void EvaluateRows(const TSpeicherprozRec& rec, const std::vector<std::vector<Extended>>& rows,
                  int start, int end, TDailyEvaluation& evaluation);
// Whether one of value columns 1..min(n, 8) has an evaluation kind; says
// how to define one when none has.
bool HasEvaluation(const TSpeicherprozRec& rec);
// 858 for the window's current storage process.
void DayEvaluationCommand(ValdoranProgram& program, TACW& window);

void RegisterDayListCommands(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
