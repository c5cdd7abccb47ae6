/*
 * Writes the views of a running project as text cells at the column and row the caller gives,
 * mostly a header followed by one row per entry. Entries count from 1, and slot k - 1 of the
 * reference and value spans belongs to entry k. Names and values of the monitor variables come
 * from separate functions that advance one row per entry, so both must start with the same row and
 * first entry to line up. The caller owns the two value sets: it fills the current one before
 * WriteMonitorValues, which compares it with the previous one and then copies it over. The two
 * column layouts share one placement helper.
 */
#include "lists/run/run_view_lists.h"

#include <algorithm>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/record_file.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "lists/text/list_text.h"
#include "project/model/model.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/run/run_protocol.h"
#include "project/variables/value_texts.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr int kTextVarClass = 63;
// Value texts are filled with blanks up to this width, so that a short text wipes out the rest of
// a longer one from the refresh before. A longer text is written whole.
constexpr int kValueField = 30;

// Numbers outside 1..kMaxProzesse, 0 among them, mean that the entry names no process, and
// MonitorEntryText then adds no suffix.
bool IsProcessVariable(const TOperandRef& ref) {
    // Process variables are addressed through the process that owns them.
    return ref.prozess >= 1 && ref.prozess <= kMaxProzesse;
}

// Lengthens but does not cut: a text already at or over the width comes back unchanged.
std::string Pad(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string ValueWithUnit(ProjectModel& m, const TOperandRef& ref, Extended value) {
    std::string text;
    AppendValueWithUnit(m, ref.operandClass, ref.number, text, value);
    return text;
}

std::string Triple(const TReal6 (&v)[3]) {
    return RealToStr2Dec(v[0].ToExtended()) + " " + RealToStr2Dec(v[1].ToExtended()) + " " +
           RealToStr2Dec(v[2].ToExtended());
}

// Compares exactly, without a tolerance, so the smallest stored difference counts as a change and
// makes CameraRecordingList write the triple again.
bool SameTriple(const TReal6 (&a)[3], const TReal6 (&b)[3]) {
    for (int k = 0; k < 3; ++k)
        if (a[k].ToExtended() != b[k].ToExtended()) return false;
    return true;
}

// Lays entries 1..count out in columns: count / columnCount per column (at
// least one), each next column step characters further right.
template <typename Write>
void InColumns(int col, int firstRow, int count, int columnStep, int columnCount, Write write) {
    // The integer division drops the remainder, and the entries left over open a further column.
    // For example, 10 entries in 3 columns give 3 per column, and entry 10 stands alone in a
    // fourth one at col + 3 * columnStep. With fewer entries than columns the lower limit of 1
    // puts them all side by side and keeps the modulo below from dividing by zero.
    const int perColumn = std::max(1, count / std::max(1, columnCount));
    for (int k = 1; k <= count; ++k) {
        const int row = firstRow + (k - 1) % perColumn;
        // A skipped entry still uses up its place, so a list scrolled upwards keeps its layout:
        // with firstRow 0 the first two places of a column fall on rows 0 and 1 and stay
        // unwritten.
        if (row <= 1) continue;
        // With 3 entries per column, entry 5 lands on firstRow + 1 in the second column: (5 - 1) %
        // 3 is 1 and (5 - 1) / 3 is 1.
        write(k, col + (k - 1) / perColumn * columnStep, row);
    }
}

}  // namespace

// ---- run protocol -----------------------------------------------------------------

void RunProtocolList(const RunProtocol& protocol, int col, int row, int entryCount,
                     int firstEntry) {
    HighlightHeaderRows(row, row);
    WriteTextAt(col, row, "Prozessablaufprotokoll:");
    // The protocol has room for kCapacity entries, so a larger entry count is cut before any entry
    // is asked for.
    const int last = std::min<int>(entryCount, RunProtocol::kCapacity);
    const int textCount = protocol.Count();
    for (int n = std::max(1, firstEntry); n <= last; ++n) {
        // The row moves down before writing, which puts the first entry shown directly below the
        // caption whatever its number is.
        ++row;
        const int line = protocol.Entry(std::uint16_t(n)).line;
        // The entry holds the number of its text, not the text itself. The range is tested first,
        // so that Line is asked for existing texts alone.
        WriteTextAtRaw(col, row,
                       line >= 1 && line <= textCount ? protocol.Line(std::uint16_t(line)) : "??");
    }
}

void ProtocolTextList(const RunProtocol& protocol, std::string_view caption, int firstText,
                      int textCount, int selected, int firstShown, int row, int col) {
    HighlightHeaderRows(row, row);
    WriteTextAt(col, row, caption);
    ShadeListLines(row + 1);
    // The smallest of three limits ends the list: the count asked for, the texts present and the
    // capacity of the protocol.
    const int last = std::min<int>({textCount, protocol.Count(), RunProtocol::kCapacity});
    for (int i = std::max(1, firstText); i <= last; ++i) {
        // firstShown is the number of texts scrolled out above. With firstShown 10, text 11 is the
        // first one written, on row + 1, just below the caption.
        if (i <= firstShown) continue;
        UseElementLineColor(i == selected);
        WriteTextAtRaw(col, row + i - firstShown, protocol.Line(std::uint16_t(i)));
    }
    // Puts the line colour back, since the last text may have been the selected one and later
    // output would otherwise keep its colour.
    UseElementLineColor(false);
}

void ProtocolTableHeader(int col, int row) {
    WriteTextAt(col, row, "Nr");
    WriteTextAt(col + 5, row, "Zeit");
    WriteTextAt(col + 24, row, "Aktion");
    WriteTextAt(col + 54, row, "Wertänderung"_cp);
}

// ---- messages ---------------------------------------------------------------------

void MessageLines(int col, int row, std::span<const std::string> lines) {
    WriteTextAt(col, row, "Meldungen:");
    for (const std::string& line : lines) WriteTextAtRaw(col, ++row, line);
}

// ---- monitor variables ------------------------------------------------------------

std::string MonitorEntryText(const ProjectModel& m, const TOperandRef& ref) {
    // Process 3 turns the long text into the same text followed by " Proz.3".
    std::string text = GetOperandLongText(m, ref.operandClass, ref.number);
    if (IsProcessVariable(ref)) text += " Proz." + std::to_string(ref.prozess);
    return text;
}

// width is input and output: the caller's value acts as the minimum and can only grow. The texts
// are measured without the process suffix that MonitorEntryText adds.
void LongestMonitorName(const ProjectModel& m, std::span<const TOperandRef> refs, int& width) {
    for (const TOperandRef& ref : refs)
        width = std::max(width, int(GetOperandLongText(m, ref.operandClass, ref.number).size()));
}

void WriteMonitorNames(const ProjectModel& m, std::span<const TOperandRef> refs, int col,
                       int firstRow, int first, int& width, int last) {
    // Unlike LongestMonitorName and MonitorValueWidth, this starts from 0, so the caller gets the
    // width of the names written here, process suffix included.
    width = 0;
    int row = firstRow;
    for (int k = std::max(1, first); k <= std::min<int>(last, int(refs.size())); ++k, ++row) {
        const TOperandRef& ref = refs[std::size_t(k - 1)];
        // The row advances in the loop header, so this entry keeps its empty row;
        // WriteMonitorValues fills it with the content of the text variable.
        if (ref.operandClass == kTextVarClass) continue;
        const std::string text = MonitorEntryText(m, ref);
        WriteTextAtRaw(col, row, text);
        width = std::max(width, int(text.size()));
    }
}

// Formats the values just as WriteMonitorValues does, but without padding, and widens the caller's
// width where a text is longer. Set width to 0 beforehand to get the pure maximum.
void MonitorValueWidth(ProjectModel& m, std::span<const TOperandRef> refs, int first, int last,
                       std::span<const TReal6> values, int& width) {
    for (int k = std::max(1, first); k <= std::min<int>(last, int(refs.size())); ++k) {
        // The value span may be shorter than the reference list; entries without a value end the
        // measuring.
        if (std::size_t(k - 1) >= values.size()) break;
        const std::string text =
            ValueWithUnit(m, refs[std::size_t(k - 1)], values[std::size_t(k - 1)].ToExtended());
        width = std::max(width, int(text.size()));
    }
}

void WriteMonitorValues(ProjectModel& m, std::span<const TOperandRef> refs, int nameCol,
                        int valueCol, int& row, TMonitorValues& values, bool changedOnly,
                        int last, int first) {
    // TMonitorValues has kMonitorValueSlots places, so references beyond them are not written and
    // do not advance the row.
    const int end = std::min<int>({last, int(refs.size()), kMonitorValueSlots});
    for (int k = std::max(1, first); k <= end; ++k, ++row) {
        const TOperandRef& ref = refs[std::size_t(k - 1)];
        const std::size_t slot = std::size_t(k - 1);
        if (ref.operandClass == kTextVarClass) {
            // The field reaches from the name column to the right edge of the value column. With
            // nameCol 2 and valueCol 40 it is 68 wide and ends at column 69, as does a value of 30
            // characters from column 40.
            const std::size_t width = std::size_t(std::max(0, valueCol - nameCol + kValueField));
            // Written on every pass, even with changedOnly, because the comparison below works on
            // numbers and would not notice a changed text.
            WriteTextAtRaw(nameCol, row, Pad(GetTextVarText(m, ref.number), width));
            continue;
        }
        const Extended now = values.current[slot].ToExtended();
        // The skipped row keeps what the last refresh wrote there, so changedOnly needs a screen
        // that already shows the values. The first draw must be made without it.
        if (changedOnly && now == values.previous[slot].ToExtended()) continue;
        WriteTextAtRaw(valueCol, row, Pad(ValueWithUnit(m, ref, now), kValueField));
    }
    // All slots are taken over, also those outside first..last. A later changed-only call
    // therefore compares with the last call of this function, whatever range that one wrote.
    values.previous = values.current;
}

void WriteMonitorLabelsInColumns(const ProjectModel& m, std::span<const TOperandRef> refs,
                                 int col, int firstRow, int width, int count, int columnStep,
                                 int columnCount) {
    count = std::min<int>(count, int(refs.size()));
    InColumns(col, firstRow, count, columnStep, columnCount, [&](int k, int c, int r) {
        const TOperandRef& ref = refs[std::size_t(k - 1)];
        const std::string label =
            "(" + std::to_string(k) + ") " + GetOperandText(m, ref.operandClass, ref.number);
        // Cut to width - 1 so that one blank stays free before the next column when width equals
        // the column step. Width 12 keeps 11 characters; width 1 or less leaves an empty text.
        WriteTextAtRaw(c, r, label.substr(0, std::size_t(std::max(0, width - 1))));
    });
}

void WriteMonitorValuesInColumns(ProjectModel& m, std::span<const TOperandRef> refs,
                                 std::span<const TReal6> values, int col, int firstRow, int width,
                                 int count, int columnStep, int columnCount) {
    // References and values are paired by position, so the shorter of the two spans limits the
    // count.
    count = std::min<int>({count, int(refs.size()), int(values.size())});
    InColumns(col, firstRow, count, columnStep, columnCount, [&](int k, int c, int r) {
        const std::string text = ValueWithUnit(m, refs[std::size_t(k - 1)],
                                               values[std::size_t(k - 1)].ToExtended());
        WriteTextAtRaw(c, r, text.substr(0, std::size_t(std::max(0, width - 1))));
    });
}

// ---- graphic monitor variables ----------------------------------------------------

void GraphicMonitorHeader(int col, int row, int detail) {
    WriteTextAt(col, row, "Name");
    if (detail >= 1) WriteTextAt(col + 21, row, "Typ");
    if (detail >= 2) WriteTextAt(col + 30, row, "Art");
    if (detail >= 3) WriteTextRightInField(12, col + 39, row, "Wert");
}

// Uses fixed rows: the times from row to row + 2, the caption on row + 3, the column heads on row
// + 4 and the variables from row + 5. selected counts from 0 here, unlike in ProtocolTextList.
void GraphicMonitorList(ProjectModel& m, int col, int row, std::string_view caption,
                        int selected, int detail) {
    const TProjektParamRec& p = m.param;
    HighlightHeaderRows(row, row);
    WriteTextAt(col, row, "Zeiten:");
    ShadeListLines(row + 1);
    WriteTextAt(col, row + 1,
                "Abtastzeit:  " + RealToStrFixed(p.grafikIntervallMs.ToExtended(), 6, 0) + " ms");
    // The duration is kept in milliseconds and shown in seconds: 90000 becomes 90.
    WriteTextAt(col, row + 2,
                "Messzeitraum:" + RealToStrFixed(p.grafikDauerMs.ToExtended() / 1000, 6, 0) + " s");
    HighlightHeaderRows(row + 3, row + 4);
    WriteTextAt(col, row + 3, caption);
    GraphicMonitorHeader(col, row + 4, detail);
    // The stored count is limited to the size of grafikVars before it is used as an index range.
    const int count = std::min<int>(p.grafikVarZahl, kMaxGrafikVars);
    for (int k = 0; k < count; ++k) {
        const int r = row + 5 + k;
        const TOperandRef& ref = p.grafikVars[k];
        UseElementLineColor(k == selected);
        WriteTextAtRaw(col, r, PadStrRight(20, GetOperandText(m, ref.operandClass, ref.number)));
        if (detail >= 1) WriteTextAtRaw(col + 21, r, GetOperandKindName(ref.operandClass));
        if (detail >= 3) {
            TReal6 value;
            // The value is read from the model at each draw and not kept, so this list has no
            // changed-only form.
            GetVariableValue(m, ref.operandClass, ref.number, value);
            WriteTextRightInField(12, col + 39, r, RealToStrDefault(value.ToExtended()));
        }
    }
    UseElementLineColor(false);
}

// Must add its columns in the same order and at the same detail levels as MonitorVariableRow adds
// its cells. Detail 2 gives "VName", "Typ", "Art" and "Beschreibung", so columnCount is 4.
void MonitorVariableColumns(int detail, std::vector<TMonitorColumn>& header, int& columnCount) {
    header.clear();
    header.push_back({"VName", 21});
    if (detail >= 1) header.push_back({"Typ", 9});
    if (detail >= 2) header.push_back({"Art", 9});
    if (detail >= 3) header.push_back({"Wert", 15});
    header.push_back({"Beschreibung", 40});
    columnCount = int(header.size());
}

// The caller supplies the value, which is used from detail 3 on. The empty cell for "Art" has to
// stay, or the value and the description would slip one column to the left.
void MonitorVariableRow(const ProjectModel& m, int detail, const TOperandRef& entry,
                        std::vector<std::string>& row, int& cellCount, Extended value) {
    row.clear();
    row.push_back(MonitorEntryText(m, entry));
    if (detail >= 1) row.push_back(GetOperandKindName(entry.operandClass));
    // "Art" has a caption and no content of its own.
    if (detail >= 2) row.emplace_back();
    if (detail >= 3) row.push_back(RealToStrDefault(value));
    row.push_back(GetVariableDescription(m, entry.operandClass, entry.number));
    cellCount = int(row.size());
}

// ---- camera recording -------------------------------------------------------------

bool ReadCameraRecord(std::string_view file, int n, TCameraRecord& record) {
    // A negative number would turn into a huge record position in the conversion to size_t below.
    if (n < 0) return false;
    TCameraRecord read;
    const TRecordTableRead r =
        ReadRecordTableBytes(file, sizeof(TCameraRecord), &read, 1, std::size_t(n));
    // The data went into a local record first, so the caller's record stays unchanged when the
    // read fails.
    if (!r.ok || r.records != 1) return false;
    record = read;
    return true;
}

void CameraRecordingList(std::string_view file, int col, int row, int first, int lastRow) {
    TCameraRecord previous{};
    TCameraRecord rec;
    // The row is tested before the read, so nothing is read once the last row is filled. The first
    // failed read, normally the end of the file, ends the list.
    for (int n = std::max(0, first); row <= lastRow && ReadCameraRecord(file, n, rec); ++n, ++row) {
        WriteTextAtRaw(col, row, std::to_string(rec.number));
        if (rec.scene != previous.scene) WriteTextAtRaw(col + 6, row, std::to_string(rec.scene));
        if (!SameTriple(rec.target, previous.target)) WriteTextAtRaw(col + 12, row, Triple(rec.target));
        if (!SameTriple(rec.position, previous.position))
            WriteTextAtRaw(col + 32, row, Triple(rec.position));
        WriteTextAtRaw(col + 52, row, std::to_string(rec.first) + " " + std::to_string(rec.second));
        // Compares with the record directly before, not with the last one written in full: the
        // scenes 2, 2, 3 show as 2, blank, 3.
        previous = rec;
    }
}

// ---- process windows --------------------------------------------------------------

std::string ProcessCaption(int n, std::string_view name) {
    // Number 3 and the name "Ofen" give "Prozess 3 :Ofen". The cut counts the prefix too, so a
    // one-digit number leaves 69 characters for the name.
    std::string text = "Prozess " + std::to_string(n) + " :" + std::string(name);
    if (text.size() > 80) text.resize(80);
    return text;
}

}  // namespace valdoran
