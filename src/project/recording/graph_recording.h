#pragma once
// Graph recording of a run: every few cycles the values of the project's
// graphic variables are appended to the buffer of the function graph, and,
// while a table view of the graph is shown, to that table.
//
// The buffer holds one array per curve with room for the largest graph
// record count + 1 samples; the write position counts from 1. N, the graph
// record count of the settings, is never taken beyond that room. A full
// buffer either drops further samples or, with the scroll flag, keeps its
// newer half and moves the x axis on.
//
// Hook (IGraphTableView): the graph window's table list view; without one
// there is no table.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/settings/project_param.h"

namespace valdoran {

inline constexpr int kMaxGraphRecords = 10000;
inline constexpr int kGraphCurves = kMaxGrafikVars;
inline constexpr int kGraphTableRowLimit = 5000;
inline constexpr std::uint8_t kDisplayKindGraphTable = 4;

struct TGraphDataSet {
    TGraphDataSet();

    int curveCount = 0;
    std::uint16_t writePos = 1;    // the next sample's index, from 1
    std::uint16_t shownCount = 0;  // samples shown
    TReal6 xStart;
    TReal6 xStep;
    std::int32_t scrollOffset = 0;
    // Recording switches of the run.
    std::uint8_t scrollFlag = 0;      // a full buffer keeps its newer half
    std::uint8_t restartRequest = 0;  // the next sample starts at position 1 again
    std::uint8_t repaintRequest = 0;  // new samples wait to be drawn
    // values[c][i]: curve c (0-based), sample i.
    std::unique_ptr<std::array<std::array<TReal6, kMaxGraphRecords + 1>, kGraphCurves>> values;
};

// The table list view of the graph window.
class IGraphTableView {
  public:
    virtual ~IGraphTableView() = default;
    // 2 and above: rebuild; 1: refill; 0: append. Set by the graph window.
    virtual int Mode() const = 0;
    virtual void SetMode(int mode) = 0;
    // Sets the graph up again and makes the columns from its layout
    // (CreateGraphTable).
    virtual void CreateColumns() = 0;
    virtual void Clear() = 0;
    virtual int RowCount() const = 0;
    // Formats sample i with the graph's table formatter and adds it
    // (AddGraphTableRow).
    virtual void AddRow(const TGraphDataSet& graph, int sample) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

// From the cycle time (the settings' base cycle), only when it is above 0:
// the scroll flag, the base cycles per graph record and the graph record
// count (at least 10, at most 10000; a duration of 0 keeps the stored count).
void CalcGraphRecordFigures(TProjektParamRec& param, TGraphDataSet& graph);

// The record count the buffer works with: the settings' count within
// 0..10000.
int GraphRecordCount(const TProjektParamRec& param);

// Appends one sample (one value per curve of the data set).
void AppendGraphValues(TGraphDataSet& graph, int recordCount, std::span<const TReal6> values);
// Keeps the newer half of the samples at the front.
void ShiftGraphBuffer(TGraphDataSet& graph, int recordCount);
// Value `sample` of every curve into `out` (as many as both hold).
void GetGraphRow(const TGraphDataSet& graph, int sample, std::span<TReal6> out);

// Reads the graphic variables of the settings with the Pvar process (the
// model's process of unqualified access) set to `pvarProzess`, appends
// them, and sets the Pvar process back to 1.
void RecordGraphSample(ProjectModel& m, TGraphDataSet& graph, int pvarProzess);
// RecordGraphSample, then, when the graph table view exists and the caller's
// display kind is kDisplayKindGraphTable, the table follows
// (UpdateGraphTable).
void RecordGraphValues(ProjectModel& m, TGraphDataSet& graph, int pvarProzess,
                       IGraphTableView* table, std::uint8_t displayKind);

// FillGraphTable: clears the view and adds rows 0..shown count.
void FillGraphTable(const TGraphDataSet& graph, IGraphTableView& view);
// Acts on the view's mode (see IGraphTableView).
void UpdateGraphTable(const TGraphDataSet& graph, IGraphTableView& view);

}  // namespace valdoran
