/*
 * Evaluates one day of a storage process's measurement file, either as a list of value changes or
 * as one aggregate for each column. Both commands take the window's current line as the process
 * number, let LoadDay ask for the date and find the row bounds, and show a summary. The result
 * goes into a state that outlives the command before the view is entered, because painting happens
 * later and reads it from there.
 */
#include "ui/mainwindow/commands/day_list_commands.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "measure/files/measurement_file.h"
#include "measure/recording/storage_aggregates.h"
#include "measure/recording/storage_files.h"
#include "project/model/message_shortcuts.h"
#include "project/records/record_helpers.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/painter/device_views.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewTagesliste = 510;
constexpr TViewKind kViewTagesauswertung = 513;
constexpr TMenuNumber kMenuTagesliste = 171;
constexpr TLinZeit kDaySeconds = 86400;

// The clamp keeps a column count from the record within the arrays; the loops over cells and over
// rec.spalten rely on it.
int Columns(const TSpeicherprozRec& rec) {
    return std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
}

// Every row of the file: its time (cell 0) and values; false when a row
// cannot be read.
bool ReadRows(const TSpeicherprozRec& rec, TMessdateiFile& file, std::int32_t count,
              std::vector<std::vector<Extended>>& rows) {
    const int columns = Columns(rec);
    // Each row becomes a vector of columns + 1 cells, so value column k is found at index k. After
    // a failed read the remaining rows are still empty vectors, and the result must not be used.
    rows.assign(std::size_t(count), {});
    TMessdateiDatensatzRec row{};
    for (std::int32_t i = 0; i < count; ++i) {
        if (!ReadMessdateiDatensatz(columns, i, row, file)) return false;
        std::vector<Extended>& r = rows[std::size_t(i)];
        r.resize(std::size_t(columns) + 1);
        for (int k = 0; k <= columns; ++k) r[std::size_t(k)] = row[std::size_t(k)].ToExtended();
    }
    return true;
}

std::string TimeText(Extended t) {
    return LinZeitToStr(TLinZeit(t));
}

}  // namespace

TDayListState& DayList() {
    static TDayListState state;
    return state;
}

void CollectEvents(const ProjectModel&, const TSpeicherprozRec& rec,
                   const std::vector<std::vector<Extended>>& rows, int start, int end,
                   std::vector<TDayEvent>& events) {
    events.clear();
    const int columns = Columns(rec);
    // With start 4 and end 8 this compares row 5 with 4, 6 with 5 and 7 with 6. A start below 0 is
    // tolerated, as rows without a predecessor are skipped.
    for (int r = start + 1; r <= end - 1 && r < int(rows.size()); ++r) {
        if (r < 1) continue;
        const auto& before = rows[std::size_t(r - 1)];
        const auto& now = rows[std::size_t(r)];
        for (int k = 1; k <= columns; ++k) {
            // The comparison is exact, so even the smallest difference makes an event.
            if (now[std::size_t(k)] == before[std::size_t(k)]) continue;
            // A full list ends the whole collection, so the last row listed may be there with only
            // some of its changed columns.
            if (int(events.size()) >= kMaxDayEvents) return;
            // Cell 0 holds the time, so value column k belongs to entry k - 1 of the record's
            // column array.
            events.push_back(TDayEvent{r, rec.spalten[k - 1], TLinZeit(now[0]), before[std::size_t(k)],
                                       now[std::size_t(k)]});
        }
    }
}

namespace {

// The rows of one day of storage process n's file, asked for by its date:
// start is the first row after midnight, end the first row after the day
// (or the last row). False, with the message, when there is no such day
// (the texts before and after the date, then the last row's time).
struct TDayRows {
    int n = 0;
    std::vector<std::vector<Extended>> rows;
    TPackedDate date = 0;
    int start = -1;
    int end = -1;
};

// The caller sets day.n and checks it with ValidStorage first, since it is used as an index here.
// On true, start and end are valid row indexes with start <= end.
bool LoadDay(ValdoranProgram& p, TACW& window, const char* noDayBefore, const char* noDayAfter,
             TDayRows& day) {
    ProjectModel& m = p.Model();
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(day.n)];
    const std::string name = SpeicherprozessPathIn(p.FileNames().Name(pfFolder), rec);
    TMessdateiFile file;
    std::int32_t count = 0;
    if (name.empty() || !OpenMessdatei(name, Columns(rec), file, count)) {
        ShowFehlerMeldung("Datei nicht gefunden:" + name);
        return false;
    }
    std::vector<std::vector<Extended>>& rows = day.rows;
    const bool read = count > 0 && ReadRows(rec, file, count, rows);
    // The file is closed before the outcome is judged, so none of the returns below leaves it
    // open.
    CloseDataFile(file);
    if (count <= 0) {
        ShowMeldung("Keine Daten gespeichert");
        return false;
    }
    if (!read) {
        ShowFehlerMeldung("Datei nicht gefunden:" + name);
        return false;
    }
    TDayListState& state = DayList();
    const TLinZeit lastTime = TLinZeit(rows.back()[0]);
    const TPackedDate lastDate = LinZeitToDate(lastTime);
    // The remembered date is shared by both commands and by all storage processes; without one,
    // the date of the last row is proposed.
    if (state.remembered == 0 || DaysBetween(lastDate, state.remembered) > 0) state.remembered = lastDate;
    TPackedDate date = state.remembered;
    // The dialog gets the span from 1000 days before the last row's date up to that date. When it
    // returns false, the command ends without a message.
    if (!AskDate(false, window.Ref(), "Datum", DayNumberToDate(DateToDayNumber(lastDate) - 1000), lastDate,
                 date))
        return false;
    state.remembered = day.date = date;
    const TLinZeit midnight = DateSecsToLinZeit(date, 0);
    day.start = -1;
    // The search expects rows in ascending time. A row exactly at midnight still counts to the day
    // before; the end below uses the same strict comparison, so a row at 24:00 stays with this
    // day.
    for (int i = 0; i < count && day.start < 0; ++i)
        if (rows[std::size_t(i)][0] > midnight) day.start = i;
    if (day.start < 0) {
        ShowMeldung(noDayBefore + DateToStr(date) + noDayAfter + TimeText(lastTime));
        return false;
    }
    day.end = count - 1;
    // Example: rows 10 to 13 are from 23:00 the day before, 01:00, 05:00 and 00:30 the day after.
    // Then start is 11 and end is 13.
    for (int i = day.start; i < count; ++i)
        if (rows[std::size_t(i)][0] > midnight + kDaySeconds) {
            day.end = i;
            break;
        }
    return true;
}

std::string FirstAndLast(const TDayRows& day) {
    return std::string("erster Eintrag:") + TimeText(day.rows[std::size_t(day.start)][0]) + "\r" +
           "letzter Eintrag:" + TimeText(day.rows[std::size_t(day.end)][0]);
}

// Process numbers count from 1, so a current line of 0 is refused as well.
bool ValidStorage(const ProjectModel& m, int n) {
    if (n >= 1 && n <= int(m.speicherprozesse.Count())) return true;
    ShowNotPossible();
    return false;
}

}  // namespace

void DayListCommand(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    TDayRows day;
    day.n = window.currentLine;
    if (!ValidStorage(m, day.n) || !LoadDay(p, window, "Tag:", " Keine Daten! Letzter Eintrag:", day)) return;
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(day.n)];
    // The first change of the day is measured against the last value before it.
    if (day.start > 0) --day.start;
    std::vector<TDayEvent> events;
    // Collecting begins at start + 1, so the step back above makes the day's first row the first
    // one compared: a start of 11 becomes 10, and row 11 is held against row 10.
    CollectEvents(m, rec, day.rows, day.start, day.end, events);
    ShowMeldung("Tag:" + DateToStr(day.date) + " Datensätze:"_cp + std::to_string(day.end - day.start) +
                "\r" + "Ereignisse:" + std::to_string(events.size()) + "\r" + FirstAndLast(day));
    // Returning here keeps the list made earlier and the present view.
    if (events.empty()) {
        ShowMeldung("Keine Ereignisse im Zeitraum");
        return;
    }
    TDayListState& state = DayList();
    state.storageProcess = day.n;
    state.date = day.date;
    state.events = std::move(events);
    EnterView(window, nullptr, kViewTagesliste, kMenuTagesliste, "Tagesliste");
    // Set after the view is entered: the painter shows the events only when the current line
    // equals the process the list was made for.
    window.currentLine = std::uint16_t(day.n);
    RepaintWindow(window);
}

void EvaluateRows(const TSpeicherprozRec& rec, const std::vector<std::vector<Extended>>& rows, int start,
                  int end, TDailyEvaluation& evaluation) {
    // Reset first, so that an invalid row range leaves an empty evaluation and not the results of
    // an earlier day.
    evaluation = TDailyEvaluation{};
    const int columns = std::min(Columns(rec), kAggregateColumns);
    if (start < 0 || end < start || end >= int(rows.size())) return;
    Extended result[kAggregateColumns + 1] = {};
    Extended low[kAggregateColumns + 1] = {};
    Extended high[kAggregateColumns + 1] = {};
    const auto value = [&rows](int r, int k) { return rows[std::size_t(r)][std::size_t(k)]; };
    for (int k = 1; k <= columns; ++k) {
        // Starting from the first row's value, not from 0, keeps a minimum of all-positive values
        // or a maximum of all-negative ones correct. Columns of other kinds keep this first value
        // as both.
        low[k] = high[k] = value(start, k);
        const int kind = GetColumnAggregate(rec, k);
        if (kind == 6 || kind == 8) result[k] = value(start, k);
    }
    // The pair (start, start) first, then each row with the one before it.
    for (int r = start; r <= end; ++r) {
        const int before = r == start ? start : r - 1;
        // In the first pass the row is paired with itself, so dt is 0: durations gain nothing,
        // while sums take in the start row once.
        const Extended dt = value(r, 0) - value(before, 0);
        for (int k = 1; k <= columns; ++k) {
            const Extended p = value(before, k);
            const Extended c = value(r, k);
            switch (GetColumnAggregate(rec, k)) {
                case 1:
                    // An interval counts only when both its ends are above 0. Values 0, 5, 5, 0 at
                    // seconds 0, 10, 20, 30 give 10.
                    if (p > 0 && c > 0) result[k] += dt;
                    break;
                case 2:
                    // Here one end at 0 is enough. The same values give 20, from the first and the
                    // last interval, so the two durations together fill the 30 seconds.
                    if (p == 0 || c == 0) result[k] += dt;
                    break;
                case 3:
                case 4:
                    result[k] += c;
                    break;
                case 5:
                    low[k] = std::min(low[k], c);
                    high[k] = std::max(high[k], c);
                    break;
                default:
                    break;
            }
        }
    }
    for (int k = 1; k <= columns; ++k) {
        switch (GetColumnAggregate(rec, k)) {
            // The mean is taken over rows, not weighted by time; rows 3 to 6 divide by 4.
            case 4: result[k] /= Extended(end - start + 1); break;
            case 7: result[k] = value(end, k); break;
            // Until here result holds the start row's value: a first value of 12.5 and a last one
            // of 20 leave 7.5.
            case 8: result[k] = value(end, k) - result[k]; break;
            default: break;
        }
        evaluation.result[std::size_t(k)] = TReal6::From(result[k]);
        evaluation.minimum[std::size_t(k)] = TReal6::From(low[k]);
        evaluation.maximum[std::size_t(k)] = TReal6::From(high[k]);
    }
}

bool HasEvaluation(const TSpeicherprozRec& rec) {
    const int columns = std::min(Columns(rec), kAggregateColumns);
    for (int k = 1; k <= columns; ++k)
        if (GetColumnAggregate(rec, k) != 0) return true;
    ShowMeldung("Keine Auswertung definiert! Auswertung definieren im Menü Speicherprozesse\\Speichervariable"_cp);
    return false;
}

void DayEvaluationCommand(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    TDayRows day;
    day.n = window.currentLine;
    // The order matters: the number is checked before it is used as an index, and a process
    // without evaluation kinds is turned away before the file is read and a date asked for.
    if (!ValidStorage(m, day.n) || !HasEvaluation(m.speicherprozesse[std::size_t(day.n)]) ||
        !LoadDay(p, window, "Keine Daten am Tag:", " Letzter Eintrag:", day))
        return;
    const int rows = day.end - day.start;
    ShowMeldung("Tag:" + DateToStr(day.date) + " Datensätze:"_cp + std::to_string(rows) + "\r" +
                FirstAndLast(day));
    // The bounds coincide, for instance, when the chosen day has no rows of its own but a later
    // day has: both searches in LoadDay then stop at the same row. The earlier evaluation stays as
    // it was.
    if (rows <= 0) return;
    TDailyEvaluationState& state = DailyEvaluationState();
    EvaluateRows(m.speicherprozesse[std::size_t(day.n)], day.rows, day.start, day.end, state.evaluation);
    state.storageProcess = day.n;
    state.date = day.date;
    EnterView(window, nullptr, kViewTagesauswertung, kMenuTagesliste, "Tagesauswertung");
    window.currentLine = std::uint16_t(day.n);
    RepaintWindow(window);
}

void RegisterDayListCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers and the painter keep this pointer, so the program object must outlive their
    // registrations.
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, TCommandCode(855), [p](TACW& w, TCommandCode) { DayListCommand(*p, w); });
    r.Register(TDispatcher::Child, TCommandCode(858), [p](TACW& w, TCommandCode) { DayEvaluationCommand(*p, w); });
    RegisterViewPainter(kViewTagesliste, [p](const TViewTarget& target, const TRect&) {
        const TDayListState& state = DayList();
        const ProjectModel& m = p->Model();
        const int n = target.currentLine;
        const bool made = state.storageProcess == n;  // the list was made for this one
        std::vector<TTagesEreignis> entries;
        int number = 0;
        // The conditional yields a temporary vector, a copy of the events or an empty one, which
        // lives until the loop ends. For another storage process the view is therefore drawn with
        // no date and no entries.
        for (const TDayEvent& e : made ? state.events : std::vector<TDayEvent>{}) {
            TTagesEreignis t;
            t.nummer = ++number;
            t.sekunden = int(LinZeitSecsOfDay(e.time));
            t.wert = double(e.newValue);
            t.alterWert = double(e.oldValue);
            t.neuerWert = double(e.newValue);
            t.einheit = ProjectUnitOf(m, e.source);
            entries.push_back(t);
        }
        DrawDayList(2, n, made ? DateToStr(state.date) : std::string(), entries, target.firstLine);
    });
}

}  // namespace valdoran
