#pragma once
// The state data file ".ZST": at a fixed interval a run appends the values
// of its state list, and a replay later assigns them again, interpolated
// between the recorded instants.
//
// The file is a sequence of 6-byte reals without a header. Each record is
// n + 2 reals: the time (TLinZeit seconds, a whole number), n, and the
// values of the state list entries 1..n. All records of a file have the
// same n; the record count is the file size in reals divided by n + 2.
//
// The state list and its records share one limit, kMaxZustandsWerte, so
// that every recorded state can be replayed: a list that would be longer
// counts as overflowed and the file is not opened.
//
// The state list is a com-variable list of its own (com_vars.h). Hooks
// (members; empty ones use the com-variable services):
//   buildList     builds the list with at most `limit` entries; false when
//                 it overflowed (BuildComVarList reports that)
//   readValues    the current values of the list's variables
//                 (GetComVarValues)
//   assignValues  assigns replayed values (SetComVarValues)

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "foundation/time/dates.h"
#include "foundation/files/file_io.h"
#include "foundation/numbers/real6.h"
#include "project/link/com_var_list.h"
#include "project/files/file_names.h"
#include "project/model/model.h"

namespace valdoran {

inline constexpr int kMaxZustandsWerte = 398;

// TZustandsRec: a state record as the file holds it: the time, the value
// count n and the values. A record of n values is the first n + 2 reals of
// this one (ZustandsRecBytes).
struct TZustandsRec {
    TReal6 time;   // TLinZeit seconds
    TReal6 count;  // n
    std::array<TReal6, kMaxZustandsWerte> values;
};
static_assert(sizeof(TZustandsRec) == (kMaxZustandsWerte + 2) * sizeof(TReal6));
static_assert(sizeof(TReal6) == 6);
constexpr std::size_t ZustandsRecBytes(std::size_t n) {
    return (n + 2) * sizeof(TReal6);
}

// The project's state data file: its base name + ".ZST".
std::string ZustandsdateiName(const TProjektFileNameTable& names);

// Writes one state record (time, the value count, the values; at most
// kMaxZustandsWerte of them) as record `count` of an open file and counts
// it; false when the write failed (a short end is overwritten next time).
bool AppendZustandsRecord(TFile& file, TLinZeit time, std::span<const TReal6> values,
                          std::int32_t& count);

class ZustandsDaten {
  public:
    ZustandsDaten() = default;
    ZustandsDaten(const ZustandsDaten&) = delete;
    ZustandsDaten& operator=(const ZustandsDaten&) = delete;

    // The file in its stored (Windows) form.
    std::string fileName;
    std::function<bool(ProjectModel& m, TComVarList& list, std::size_t limit)> buildList;
    std::function<void(ProjectModel& m, const TComVarList& list, std::span<TReal6> values)>
        readValues;
    std::function<void(ProjectModel& m, const TComVarList& list, std::span<const TReal6> values)>
        assignValues;

    // The state list.
    int ListCount() const { return list_.count; }
    const TComVarList& List() const { return list_; }
    // Rebuilds the list; false when it overflowed (the list is then empty).
    bool RebuildList(ProjectModel& m);

    bool IsOpen() const { return file_.IsOpen(); }
    // The record count at opening, grown by each record appended.
    std::int32_t RecordCount() const { return recordCount_; }

    // SaveZustandsdaten: rebuilds the list and, unless it overflowed, opens
    // the file (created empty when missing and `create` is set). Records
    // already there stay; new ones are appended. An open file stays open.
    void Save(ProjectModel& m, bool create);
    // Opens the file (created empty when missing and `create` is set) unless
    // it is open; the record count follows from its size and the list's
    // count.
    void OpenZustandsdatei(bool create);
    // AppendZustandsdaten: with the file open, one record of the list's
    // current values at the program clock's time.
    void Append(ProjectModel& m);
    // CloseZustandsdatei.
    void Close();
    // DeleteZustandsdaten: closes and deletes the file; shows "Zustandsdaten
    // gelöscht" when a file was deleted.
    void Delete();

    // GetZustandsdatenSpan: the record count for n values per record and,
    // when it is above 0, the times of the first and the last record.
    bool GetSpan(int n, Extended& firstTime, Extended& lastTime, std::int32_t& count);

    // ReplayZustandsdatenAt: the state at time t. The caller keeps the index
    // i of the lower bracketing record and the times t1 (of record i) and
    // t2 (of record i + 1) from call to call. Nothing is assigned when ok
    // is false.
    void ReplayAt(ProjectModel& m, Extended t, std::int32_t& i, Extended& t1, Extended& t2,
                  bool& ok);
    // ReplayZustandsRecord: assigns the values of record `index` as they
    // stand.
    void ReplayRecord(ProjectModel& m, std::int32_t index, Extended& time, int& valueCount,
                      bool& ok);

    // Between records i and i + 1 (times t1, t2) of the count records: the
    // values at time t, weighted linearly, assigned to the state list. False
    // (nothing assigned) when record i + 1 does not exist, either record
    // holds another number of values than the list, or t2 is not after t1.
    bool InterpolateZustandsdaten(ProjectModel& m, Extended t, std::int32_t i, Extended t1,
                                  Extended t2, std::int32_t count);

  private:
    // Record i of the current list size: time, value count and values.
    bool ReadRecord(std::int32_t i, Extended& time, int& valueCount, std::span<TReal6> values);
    bool ReadTime(std::int32_t i, Extended& time);
    std::int32_t CountRecords(int n);
    void Assign(ProjectModel& m, std::span<const TReal6> values);

    TComVarList list_{};
    TFile file_;
    std::int32_t recordCount_ = 0;
};

}  // namespace valdoran
