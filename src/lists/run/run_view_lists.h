#pragma once
// The lists that show a project while it runs, written as text cells on the
// text screen: the run protocol and its texts, the message lines, the
// monitor variables with their current values (one column, or laid out in
// columns; with the changed-only switch only the values that changed are
// written again), the graphic monitor variables with their sampling times,
// the monitor variables as list-view rows, the recorded camera positions
// and the caption of a process window.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/records.h"
#include "foundation/numbers/real6.h"
#include "project/records/operand_ref.h"

namespace valdoran {

class ProjectModel;
class RunProtocol;

// ---- run protocol

// "Prozessablaufprotokoll:" highlighted on the first row, then one line per
// entry from the first (at least 1) to the entry count: the text its text
// line number names, "??" outside 1..the text count.
void RunProtocolList(const RunProtocol& protocol, int col, int row, int entryCount,
                     int firstEntry);
// The caption highlighted, shading from the next row, then the texts from
// first to count above firstShown, text i on row + i - firstShown; the
// selected one in the highlight colour.
void ProtocolTextList(const RunProtocol& protocol, std::string_view caption, int firstText,
                      int textCount, int selected, int firstShown, int row, int col);
void ProtocolTableHeader(int col, int row);

// ---- messages

// "Meldungen:" (translated), then each line untranslated on the rows below.
void MessageLines(int col, int row, std::span<const std::string> lines);

// ---- monitor variables

inline constexpr int kMonitorValueSlots = 400;

// The values of the current and of the previous refresh.
struct TMonitorValues {
    std::array<TReal6, kMonitorValueSlots> current{};
    std::array<TReal6, kMonitorValueSlots> previous{};
};

// The long text of a monitor entry, with " Proz." and the process number
// for a process variable that names its process.
std::string MonitorEntryText(const ProjectModel& m, const TOperandRef& ref);
void LongestMonitorName(const ProjectModel& m, std::span<const TOperandRef> refs, int& width);
// Entries first..last (from 1), one row each from firstRow; entries of class
// 63 leave their row empty. width returns the longest text written.
void WriteMonitorNames(const ProjectModel& m, std::span<const TOperandRef> refs, int col,
                       int firstRow, int first, int& width, int last);
void MonitorValueWidth(ProjectModel& m, std::span<const TOperandRef> refs, int first, int last,
                       std::span<const TReal6> values, int& width);
// One row per entry (the row counter advances for each): the value text
// padded to 30 at the value column; with changedOnly an unchanged value is
// not written; class 63 the text variable's text padded to 30 past the value
// column, from the name column. Then the current values become the previous.
void WriteMonitorValues(ProjectModel& m, std::span<const TOperandRef> refs, int nameCol,
                        int valueCol, int& row, TMonitorValues& values, bool changedOnly,
                        int last, int first);
// count / columnCount entries per column (at least 1), the next column
// columnStep further right; rows at or above row 1 are counted, not written.
void WriteMonitorLabelsInColumns(const ProjectModel& m, std::span<const TOperandRef> refs,
                                 int col, int firstRow, int width, int count, int columnStep,
                                 int columnCount);
void WriteMonitorValuesInColumns(ProjectModel& m, std::span<const TOperandRef> refs,
                                 std::span<const TReal6> values, int col, int firstRow, int width,
                                 int count, int columnStep, int columnCount);

// ---- graphic monitor variables (view 8)

void GraphicMonitorHeader(int col, int row, int detail);
void GraphicMonitorList(ProjectModel& m, int col, int row, std::string_view caption,
                        int selected, int detail);

// The list-view form: detail + 2 columns, "VName" first, "Beschreibung"
// last, "Typ", "Art" and "Wert" between as the detail level allows.
struct TMonitorColumn {
    std::string title;
    int width;
};
void MonitorVariableColumns(int detail, std::vector<TMonitorColumn>& header, int& columnCount);
void MonitorVariableRow(const ProjectModel& m, int detail, const TOperandRef& entry,
                        std::vector<std::string>& row, int& cellCount, Extended value);

// ---- camera recording (view 113)

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TCameraRecord {
    std::int32_t number = 0;   // 0
    TReal6 position[3];        // 4, 10, 16
    TReal6 target[3];          // 22, 28, 34
    std::int32_t scene = 0;    // 40
    std::uint16_t first = 0;   // 44
    std::uint16_t second = 0;  // 46
};
VALDORAN_PACKED_END
static_assert(sizeof(TCameraRecord) == 48);
static_assert(offsetof(TCameraRecord, position) == 4);
static_assert(offsetof(TCameraRecord, target) == 22);
static_assert(offsetof(TCameraRecord, scene) == 40);
static_assert(offsetof(TCameraRecord, first) == 44);
static_assert(offsetof(TCameraRecord, second) == 46);

// Record n (from 0) of the recording file; false past its end or when the
// file cannot be read (a short last record counts as missing).
bool ReadCameraRecord(std::string_view file, int n, TCameraRecord& record);
// From record first on, one line each up to the end of the file or the last
// row; the number at 0, the scene number at 6 when it changed, the target
// triple at 12 and the position triple at 32 when they changed, the two
// small numbers at 52. The record before the first counts as all zeros.
void CameraRecordingList(std::string_view file, int col, int row, int first, int lastRow);

// ---- process windows

// "Prozess " + n + " :" + name, cut to 80.
std::string ProcessCaption(int n, std::string_view name);

}  // namespace valdoran
