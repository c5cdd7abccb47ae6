/*
 * Turns recording setups, recorded values, daily evaluations and profiles into text, partly as
 * cells on the text screen and partly as list-view rows. Recorded columns count from 1: the source
 * of column k is spalten[k - 1], while formats, visibility and values use index k, with the time
 * in value slot 0. The functions for the daily table pass over the same columns without an
 * aggregate, so head, aggregate names and rows line up as long as they get the same record.
 * Profiles also count columns from 1, but there column 1 is the selector and the functions proper
 * begin at 2.
 */
#include "lists/storage/storage_lists.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/display_kinds.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_buffer.h"
#include "foundation/time/date_text.h"
#include "foundation/time/dates.h"
#include "measure/profiles/profile_table.h"
#include "measure/recording/storage_aggregates.h"
#include "measure/recording/storage_file_fields.h"
#include "measure/recording/storage_files.h"
#include "project/files/derived_file_names.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "project/recording/storage_process_run.h"
#include "project/variables/variable_reads.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

constexpr int kRemarkWidth = 70;
// A remark is wrapped at kRemarkWidth and cut off after this many lines, which bounds the height
// of MeasurementFileInfo.
constexpr int kRemarkLines = 20;
// Visibility, pulse, format and aggregate are shown for the first eight columns; further columns
// appear with name and type but without these.
constexpr int kTickColumns = 8;

// The stored count is limited to the array size, so loops over spalten stay inside it even if the
// record holds a negative or too large number.
int Columns(const TSpeicherprozRec& rec) {
    return std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
}

// The value type shows a format when it is a plain value or beyond the
// kinds with their own text form.
bool ShowsFormat(int kind) { return kind == 0 || kind > 11; }

std::string Number(Extended x, int width, int decimals) { return RealToStrFmt(x, width, decimals); }

// Starts from the plain value kind, which stays in force if the lookup leaves kind unchanged.
std::string VarValueToText(ProjectModel& m, const TOperandRef& q, Extended value) {
    TValueDisplayKind kind = kKindValue;
    GetVarTypeCode(m, q.operandClass, q.number, kind);
    return ValueToStrDefault(kind, value);
}

TValueDisplayKind KindOf(ProjectModel& m, const TOperandRef& q) {
    TValueDisplayKind kind = kKindValue;
    GetVarTypeCode(m, q.operandClass, q.number, kind);
    return kind;
}

std::string LongText(const ProjectModel& m, const TOperandRef& q) {
    return GetOperandLongText(m, q.operandClass, q.number);
}

std::string Unit(const ProjectModel& m, const TOperandRef& q) {
    return GetVarUnitByClass(m, q.operandClass, q.number);
}

// k counts from 0 and must lie inside row.cells; it is not checked here.
void SetCell(TListRowRec& row, int k, std::string_view text) { row.cells[std::size_t(k)] = text; }

}  // namespace

// One state for the whole program, created at the first call and alive until the end. Callers get
// a reference, so a change made through it is seen by all of them.
TDailyEvaluationState& DailyEvaluationState() {
    static TDailyEvaluationState state;
    return state;
}

// Covers all columns of the record and returns 0 if there are none. The views add 4 to it for the
// value column: one place for the colon and three blanks after the longest name.
int LongestSourceText(const ProjectModel& m, const TSpeicherprozRec& rec) {
    std::size_t longest = 0;
    for (int k = 0; k < Columns(rec); ++k) longest = std::max(longest, LongText(m, rec.spalten[k]).size());
    return int(longest);
}

// Moves row down as it writes and returns the first free row below the block, so the caller can go
// on from there.
int MeasurementFileInfo(int col, int row, int selected, std::int32_t count,
                        const TMessdateiHeaderRec& header, const std::string& file) {
    WriteTextAt(col, row, "Datei: ");
    {
        const ElementDataScope data;
        // The value is placed by the length of the caption as ListCaption returns it, so a caption
        // text of another length shifts the value along.
        WriteTextAtRaw(col + int(ListCaption("Datei: ").size()), row, ShownPath(file));
    }
    ++row;
    const std::string project = ListCaption("Projekt: ");
    WriteTextAt(col, row, "Projekt: ");
    {
        const ElementDataScope data;
        const std::string name = header.projektName.str();
        WriteTextAtRaw(col + int(project.size()), row, name);
        // A start time of 0 means that none was stored; it is kept as date 0 instead of being
        // converted.
        const TPackedDate date = header.startZeit != 0 ? LinZeitToDate(header.startZeit) : 0;
        WriteTextAtRaw(col + int(project.size() + name.size()) + 1, row,
                       Number(header.projektVersion, 6, 1) + " " + DateToStr(date));
    }
    ++row;
    WriteTextAt(col, row, "Datensätze: "_cp);
    // A negative count is shown as 0.
    WriteTextAtRaw(col + int(ListCaption("Datensätze: "_cp).size()), row,
                   std::to_string(std::max<std::int32_t>(count, 0)));
    ++row;
    HighlightHeaderRows(row, row);
    const struct {
        int at;
        const char* caption;
    } heads[] = {{0, "Funktion"}, {20, "Einheit"}, {35, "Typ"}, {45, "Sichtbar"}, {55, "Impuls"},
                 {65, "Darstellung"}};
    for (const auto& h : heads) WriteTextAt(col + h.at, row, h.caption);
    // The column count comes from the file header, so it is limited before it serves as an index
    // into the header's arrays.
    const int columns = std::clamp<int>(header.spaltenzahl, 0, kMessdateiMaxSpalten);
    {
        const ElementDataScope data;
        for (int k = 1; k <= columns; ++k) {
            ++row;
            UseElementLineColor(k == selected);
            const int kind = header.quellen[k - 1].valueType;
            WriteTextAtRaw(col, row, header.namen[k - 1].str());
            WriteTextAtRaw(col + 20, row, header.einheiten[k - 1].str());
            WriteTextAtRaw(col + 35, row, GetValueTypeName(kind));
            if (k <= kTickColumns) {
                bool pulse = false;
                // Formats and visibility are indexed by k, but sources, names and units by k - 1.
                // The call also reports through pulse whether the column is a pulse, so it is
                // needed even if the format text is not shown.
                const std::string format = ValueFormatText(header.formate[k], pulse);
                if (header.sichtbar[k] != 0) WriteTextAtRaw(col + 45, row, "x");
                if (pulse) WriteTextAtRaw(col + 55, row, "x");
                if (ShowsFormat(kind)) WriteTextAtRaw(col + 65, row, format);
            }
            if (k == selected) SetTextColorIndex(0);
        }
        UseElementLineColor(false);
    }
    ++row;
    std::string remark = header.bemerkung.str();
    if (!remark.empty()) {
        WriteTextAt(col, ++row, "Bemerkung:");
        const ElementDataScope data;
        // SplitFirstLine takes the line it returns off the front of remark, so the loop ends when
        // nothing is left or after kRemarkLines lines.
        for (int lines = 0; lines < kRemarkLines && !remark.empty(); ++lines)
            WriteTextAtRaw(col, ++row, SplitFirstLine(kRemarkWidth, remark));
    }
    // The row was moved once after the columns, which leaves a blank line before the remark.
    // Without a remark the result is two rows below the last column line.
    return row + 1;
}

void StorageColumnList(const ProjectModel& m, int col, int row, const TSpeicherprozRec& rec,
                       const std::string& title, int selected, int last, int first) {
    // KindOf needs a model that is not const. The cast serves the lookup of the value kind in this
    // function and nothing else.
    ProjectModel& model = const_cast<ProjectModel&>(m);
    HighlightTitleRows(row, row + 1);
    WriteTextAtRaw(col, row, title);
    ++row;
    const struct {
        int at;
        const char* caption;
    } heads[] = {{0, "Nr"},       {5, "Name"},   {26, "Typ"},         {35, "Werttyp"},
                 {44, "Sichtbar"}, {54, "Impuls"}, {64, "Darstellung"}, {79, "Auswertung"}};
    for (const auto& h : heads) WriteTextAt(col + h.at, row, h.caption);
    ShadeListLines(row + 1);
    const ElementDataScope data;
    // A last beyond the recorded columns is cut, so the caller may pass the height of its window.
    last = std::min(last, Columns(rec));
    for (int k = std::max(first, 1); k <= last; ++k) {
        ++row;
        const TOperandRef& q = rec.spalten[k - 1];
        UseElementLineColor(k == selected);
        std::string name = GetOperandText(m, q.operandClass, q.number);
        // The process number is added for process variables that name a process: process 2 gives "
        // (Prz:2)" after the name.
        if (IsPVarOperand(q.operandClass, q.number) && q.prozess != 0)
            name += " (Prz:" + std::to_string(q.prozess) + ")";
        WriteTextAtRaw(col, row, std::to_string(k));
        WriteTextAtRaw(col + 5, row, name);
        WriteTextAtRaw(col + 26, row, GetOperandKindName(q.operandClass));
        const int kind = KindOf(model, q);
        WriteTextAtRaw(col + 35, row, GetValueTypeName(kind));
        if (k <= kTickColumns) {
            bool pulse = false;
            const std::string format = ValueFormatText(rec.formate[k], pulse);
            if (rec.sichtbar[k] != 0) WriteTextAtRaw(col + 44, row, "x");
            if (pulse) WriteTextAtRaw(col + 54, row, "x");
            if (ShowsFormat(kind)) WriteTextAtRaw(col + 64, row, format);
            // An aggregate code of 0 means none and leaves the column blank.
            if (const int a = GetColumnAggregate(rec, k)) WriteTextAtRaw(col + 79, row, GetColumnAggregateName(a));
        }
    }
    UseElementLineColor(false);
}

void StorageRecordView(ProjectModel& m, int col, int row, const TStorageValues& values,
                       const TSpeicherprozRec& rec, std::int32_t record, int n) {
    const int valueCol = col + LongestSourceText(m, rec) + 4;
    WriteTextAt(col, row, "Speicherprozess:");
    WriteTextAtRaw(valueCol, row, std::to_string(n));
    WriteTextAt(col, row + 1, "Datensatz:");
    WriteTextAtRaw(valueCol, row + 1, std::to_string(record));
    WriteTextAt(col, row + 2, "Zeit:");
    // Slot 0 of a record holds its time; the values of the columns follow from slot 1.
    WriteTextAtRaw(valueCol, row + 2, LinZeitToStr(TLinZeit(values[0].ToExtended())));
    const ElementDataScope data;
    for (int k = 1; k <= Columns(rec); ++k) {
        const TOperandRef& q = rec.spalten[k - 1];
        // Column 1 stands on row + 3, directly below the three head lines.
        WriteTextAtRaw(col, row + 2 + k, LongText(m, q) + ":");
        WriteTextAtRaw(valueCol, row + 2 + k,
                       VarValueToText(m, q, values[std::size_t(k)].ToExtended()) + " " + Unit(m, q));
    }
}

// Picks the text by the aggregate of column k, which counts from 1 and must be a valid column. The
// table form leaves out the "Min:" and "Max:" labels because StorageTableAggregates names the
// aggregate above the column.
std::string DailyValueText(ProjectModel& m, const TSpeicherprozRec& rec, int k,
                           const TDailyEvaluation& e, bool table) {
    const TOperandRef& q = rec.spalten[k - 1];
    const auto value = [&](const TStorageValues& v) {
        return VarValueToText(m, q, v[std::size_t(k)].ToExtended());
    };
    switch (GetColumnAggregate(rec, k)) {
        // This aggregate has two results, taken from the minimum and maximum records instead of
        // from result.
        case caMinMax:
            return table ? value(e.minimum) + "  " + value(e.maximum)
                         : "Min:" + value(e.minimum) + " Max:" + value(e.maximum);
        case caDauerGroesser0:
        case caDauerGleich0:
            // The result of both duration aggregates is a number of seconds, not a value of the
            // variable, so it is shown as a time and not in the variable's own form.
            return SecondsToTimeStr(RealToLong(e.result[std::size_t(k)].ToExtended()));
        default: return value(e.result);
    }
}

void DailyEvaluationView(ProjectModel& m, int col, int row, int n, const TDailyEvaluation& e,
                         const TSpeicherprozRec& rec, TPackedDate date) {
    HighlightTitleRows(row, row);
    WriteTextAtRaw(col, row, ListCaption("Speicherprozess: ") + std::to_string(n) +
                                 ListCaption(" Tagesauswertung: ") + DateToStr(date));
    // The width covers all source names, also those of columns without an aggregate, so the values
    // may stand further right than the names shown require.
    const int valueCol = col + LongestSourceText(m, rec) + 4;
    const ElementDataScope data;
    for (int k = 1; k <= std::min(Columns(rec), kTickColumns); ++k) {
        const int kind = GetColumnAggregate(rec, k);
        // Skipped before the row advances, so columns without an aggregate leave no gap.
        if (kind == caOhne) continue;
        ++row;
        const TOperandRef& q = rec.spalten[k - 1];
        WriteTextAtRaw(col, row, LongText(m, q) + ":");
        std::string text = DailyValueText(m, rec, k, e, false);
        // Durations are already written as a time, and the unit of the variable would not fit
        // them.
        if (kind != caDauerGroesser0 && kind != caDauerGleich0) text += " " + Unit(m, q);
        WriteTextAtRaw(valueCol, row, text);
        WriteTextAtRaw(valueCol + 25, row, BracketStr(GetColumnAggregateName(kind)));
    }
}

// Adds the date column and then one column per aggregate found. StorageTableAggregates and
// StorageTableRow have to use the same condition and the same limit of eight columns.
void StorageTableColumns(const ProjectModel& m, const TSpeicherprozRec& rec, TListColumnsRec& header) {
    header = TListColumnsRec{};
    header.Add("Datum", 12);
    for (int k = 1; k <= std::min(Columns(rec), kTickColumns); ++k)
        if (GetColumnAggregate(rec, k) != caOhne) header.Add(LongText(m, rec.spalten[k - 1]), 12);
}

void StorageTableAggregates(const TSpeicherprozRec& rec, TListRowRec& row) {
    row.Clear();
    // Cell 0 belongs to the date. The cell number moves on only for columns with an aggregate:
    // with aggregates on columns 1 and 3, cells 1 and 2 are filled.
    int cell = 1;
    for (int k = 1; k <= std::min(Columns(rec), kTickColumns); ++k)
        if (const int a = GetColumnAggregate(rec, k)) SetCell(row, cell++, GetColumnAggregateName(a));
}

void StorageTableRow(ProjectModel& m, const TSpeicherprozRec& rec, const TDailyEvaluation& e,
                     TListRowRec& row, const std::string& date) {
    row.Clear();
    SetCell(row, 0, date);
    int cell = 1;
    for (int k = 1; k <= std::min(Columns(rec), kTickColumns); ++k)
        if (GetColumnAggregate(rec, k) != caOhne) SetCell(row, cell++, DailyValueText(m, rec, k, e, true));
}

int StorageProcessColumns(bool variables, TListColumnsRec& header) {
    header = TListColumnsRec{};
    header.Set({{"NR", 3}, {"Funktionen", 9}, {"Art", 4}, {"Abstand(ms)", 15}, {"Dateiname", 12},
                {"Datensätze", 10}, {"Startzeit", 12}, {"Endzeit", 12}});
    header.captions[6] = "Datensätze"_cp;
    // This optional column takes cell 8, which StorageProcessRow fills from level 2 on.
    if (variables) header.Add("Variable", 40);
    return header.count;
}

// The level decides how far the row is filled: 4 cells below level 1, 8 at level 1 and 9 from
// level 2 on. The return value is that number. The record is not just read: a column count or name
// that is too long is cut in the caller's record as well.
int StorageProcessRow(const ProjectModel& m, int level, int n, TSpeicherprozRec& rec,
                      TListRowRec& row) {
    row.Clear();
    if (rec.spaltenzahl > kSpeicherprozSpalten) rec.spaltenzahl = kSpeicherprozSpalten;
    SetCell(row, 0, PadStrLeft(2, std::to_string(n)));
    SetCell(row, 1, PadStrLeft(2, std::to_string(rec.spaltenzahl)));
    // "R" stands for recording by cycles and "A" for the other kind; a star marks a process that
    // is not active, as in "A*".
    std::string kind = SpeicherprozessRun(rec).ByCycles() ? "R" : "A";
    if (rec.aktiv == 0) kind += "*";
    SetCell(row, 2, kind);
    SetCell(row, 3, Number(rec.intervall.ToExtended(), 4, 0));
    if (level < 1) return 4;
    // The name field holds 70 characters.
    if (rec.name.str().size() > 70) rec.name = ClipText(rec.name.str(), 70);
    SpeicherprozessFileFields f(rec);
    SetCell(row, 4, rec.name.str() + "(" + MakeSpeicherDateiName(rec) + ")");
    SetCell(row, 5, PadStrLeft(4, std::to_string(f.RowCount())));
    // Start and end are shown as plain whole numbers here, while StorageProcessDetails writes the
    // same fields as date texts.
    SetCell(row, 6, std::to_string(RealToLong(f.StartTime().ToExtended())));
    SetCell(row, 7, std::to_string(RealToLong(f.LastTime().ToExtended())));
    if (level < 2) return 8;
    // The list begins with the number of columns: three sources give "3:" and then the names,
    // separated by commas.
    std::string sources = std::to_string(rec.spaltenzahl) + ":";
    for (int k = 0; k < Columns(rec); ++k)
        sources += (k > 0 ? ", " : "") + GetOperandText(m, rec.spalten[k].operandClass, rec.spalten[k].number);
    SetCell(row, 8, sources);
    return 9;
}

std::string StorageProcessDetails(int n, const TSpeicherprozRec& rec) {
    // The field access is built on a record that can be changed, so it gets a copy and the
    // caller's const record stays as it is.
    TSpeicherprozRec r = rec;
    SpeicherprozessFileFields f(r);
    const auto line = [](std::string_view caption, const std::string& value) {
        return PadStrRightNoCut(30, caption) + value;
    };
    // Captions are filled to 30 characters so that the values begin in one column. A flush count
    // of 0 shows as six blanks, and other counts are read as unsigned 16-bit numbers.
    std::vector<std::string> lines = {
        line("Speicherprozess", std::to_string(n)),
        line("Dateiname", rec.name.str()),
        line("Funktionen", LongToStrWidth(rec.spaltenzahl, 5)),
        line("Speicherabstand", Number(rec.intervall.ToExtended(), 9, 0)),
        line("Pufferleerzahl", rec.flushZahl == 0 ? std::string(6, ' ')
                                                  : LongToStrWidth(std::uint16_t(rec.flushZahl), 6)),
        line("Bei Projektstart überschreiben"_cp, BoolToYesNoStr(f.Overwrite())),
        line("Datensätze"_cp, LongToStrWidth(f.RowCount(), 6)),
        line("Speicherbeginn", LinZeitToStr(TLinZeit(f.StartTime().ToExtended()))),
        line("Speicherende", LinZeitToStr(TLinZeit(f.LastTime().ToExtended()))),
    };
    std::string text;
    // The line end goes between the lines, so the text does not end with one.
    for (std::size_t k = 0; k < lines.size(); ++k) text += (k > 0 ? "\r\n" : "") + lines[k];
    return text;
}

std::int64_t StorageFileSize(const TSpeicherprozRec& rec) {
    // Read as unsigned, so up to 65535 records count as positive. The 64-bit type keeps the
    // product below from overflowing.
    const std::int64_t rows = std::uint16_t(rec.maxDatensaetze);
    // A record holds one value per column and one for the time, each 6 bytes long, and a fixed
    // part of 189 * 6 bytes is added. With 3 columns and 1000 records this is (4 * 1000 + 189) * 6
    // = 25134 bytes.
    return ((std::int64_t(Columns(rec)) + 1) * rows + 189) * 6;
}

std::vector<std::string> StorageInfoText(ProjectModel& m) {
    const auto right = [](const std::string& s) { return PadStrLeft(18, s); };
    std::vector<std::string> lines;
    lines.push_back(PadStrRightNoCut(12, "Dateiname") + right("Sp.-Abstand") + right("max. Sp-Dauer") +
                    right("max. DSZahl") + right("max. Größe"_cp));
    lines.push_back(std::string(12, ' ') + right("(ms)") + right("(Minuten)") + std::string(18, ' ') +
                    right("(Kbyte)"));
    std::int64_t total = 0;
    for (std::size_t n = 1; n <= m.speicherprozesse.Count(); ++n) {
        TSpeicherprozRec& rec = m.speicherprozesse[n];
        // Has to run before StorageFileSize, which uses the maximum record count computed here. It
        // works on the model's own record, so building this text also updates the model.
        CalcSpeicherprozessMaxDatensaetze(rec);
        const std::int64_t size = StorageFileSize(rec);
        total += size;
        // The duration is divided by 60 for the column in minutes, so 90 becomes 1.5. Sizes are
        // divided by 1000, not 1024, so 25134 bytes show as 25.
        lines.push_back(PadStrRightNoCut(12, rec.name.str()) + right(Number(rec.intervall.ToExtended(), 1, 0)) +
                        right(RealToStrDefault(rec.maxDauer.ToExtended() / 60)) +
                        right(std::to_string(std::uint16_t(rec.maxDatensaetze))) +
                        right(Number(Extended(size) / 1000, 1, 0)));
    }
    lines.emplace_back();
    // The 66 blanks cover the name column and three value columns, 12 + 3 * 18, so the total
    // stands below the sizes.
    lines.push_back(std::string(66, ' ') + right(Number(Extended(total) / 1000, 1, 0)));
    return lines;
}

int ProfileColumns(TListColumnsRec& header) {
    header = TListColumnsRec{};
    header.Set({{" NR ", 4}, {"Name", 30}, {"Funktionen", 10}, {"Werte", 7}, {"Interpolation", 15},
                {"Variable", 60}});
    return header.count;
}

int ProfileRow(const ProjectModel& m, int n, const TProfilparamRec& d, TListRowRec& row) {
    row.Clear();
    SetCell(row, 0, PadStrLeft(3, std::to_string(n)));
    SetCell(row, 1, d.name.str());
    // The selector is one of the stored columns but not a function, so it is taken off; an empty
    // profile shows 0 rather than -1.
    SetCell(row, 2, LongToStrWidth(std::max(0, d.spaltenzahl - 1), 3));
    // letzterDs is the index of the last record counted from 0, so 9 means ten values.
    SetCell(row, 3, LongToStrWidth(d.letzterDs + 1, 6));
    SetCell(row, 4, GetInterpolationName(d.interpolation));
    std::string sources;
    // Begins at column 2 because column 1 is the selector; the source of column c is at index c -
    // 1.
    for (int c = 2; c <= std::min<int>(d.spaltenzahl, kProfilMaxSpalten); ++c)
        sources += (c > 2 ? ", " : "") + GetOperandText(m, d.quellen[c - 1].operandClass, d.quellen[c - 1].number);
    SetCell(row, 5, sources);
    return 6;
}

int ProfileTableColumns(int first, int last, TListColumnsRec& header) {
    header = TListColumnsRec{};
    header.Add("Nr", 4);
    header.Add("Selector", 10);
    // Captions count without the selector, so profile column 2 is headed "Spalte 1".
    for (int c = first; c <= last; ++c) header.Add("Spalte " + std::to_string(c - 1), 10);
    // The number column and the selector come on top of the range: columns 2..4 give 4 - 2 + 3 =
    // 5.
    return last - first + 3;
}

// Cells 0 and 1, below "Nr" and "Selector", stay empty. The range is used as given, so first must
// be at least 1 and last must not exceed the sources present; pass the same range as to
// ProfileTableColumns.
void ProfileTableSources(const ProjectModel& m, const TProfilparamRec& d, int first, int last,
                         TListRowRec& row) {
    row.Clear();
    int cell = 2;
    for (int c = first; c <= last; ++c) {
        const TProfilSpaltenQuelle& q = d.quellen[c - 1];
        SetCell(row, cell++, GetOperandLongText(m, q.operandClass, q.number));
    }
}

void ProfileTableUnits(const ProjectModel& m, const TProfilparamRec& d, int first, int last,
                       TListRowRec& row) {
    row.Clear();
    int cell = 2;
    for (int c = first; c <= last; ++c) {
        const TProfilSpaltenQuelle& q = d.quellen[c - 1];
        const std::string unit = GetVarUnitByClass(m, q.operandClass, q.number);
        // A source without a unit shows "[-]", so an empty cell does not look like a missing
        // column.
        SetCell(row, cell++, "[" + (unit.empty() ? std::string("-") : unit) + "]");
    }
}

void ProfileTableRow(int r, const TProfilparamRec& d, const TProfilDaten& t, int last, int first,
                     TListRowRec& row) {
    row.Clear();
    // At least 1, since the selector in rec[1] is shown in any case.
    const int count = std::clamp<int>(d.spaltenzahl, 1, kProfilMaxSpalten);
    TProfilDatensatz rec{};
    GetProfilDatensatz(count, r, d.letzterDs, rec, t);
    // r counts from 0, the number shown from 1.
    SetCell(row, 0, PadStrLeft(3, std::to_string(r + 1)));
    SetCell(row, 1, RealToStrDefault(rec[1].ToExtended()));
    int cell = 2;
    // Columns past those of the profile are left out and their cells stay empty from Clear. With 3
    // columns, first 2 and last 5, cells 2 and 3 are filled.
    for (int c = first; c <= std::min(last, count); ++c)
        SetCell(row, cell++, RealToStrDefault(rec[std::size_t(c)].ToExtended()));
}

}  // namespace valdoran
