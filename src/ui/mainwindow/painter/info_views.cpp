/*
 * Paints the text views that report on a project and the running system: monitored graphic
 * variables, IO values, storage-process columns, project data, cycle times, the process timetable,
 * the run protocol and system details. RegisterInfoViewPainters ties a view kind to a lambda that
 * fetches its data at paint time and turns the window's line or scroll position into the argument
 * the drawing function expects. The drawing functions keep no state of their own and write to the
 * shared text screen from the top down. CaptionLine serves the lines that pair a translatable
 * caption with a raw value.
 */
#include "ui/mainwindow/painter/info_views.h"

#include "lists/run/run_view_lists.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/program/program_startup.h"
#include "foundation/drawing/environment.h"
#include "foundation/files/path_map.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/storage/storage_lists.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/text/program_language.h"
#include "foundation/text/text_hooks.h"
#include "lists/reports/run_settings_report.h"
#include "lists/text/list_text.h"
#include "measure/recording/storage_files.h"
#include "project/files/file_names.h"
#include "project/model/change_marks.h"
#include "project/model/model.h"
#include "project/names/operand_texts.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "platform/device_caps.h"
#include "platform/qt_convert.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewGrafikMonitor = 8;
constexpr TViewKind kViewProjektInfo = 19;
constexpr TViewKind kViewSpeicherVariablen = 34;
constexpr TViewKind kViewTaktInfo = 52;
constexpr TViewKind kViewAblaufInfo = 53;
constexpr TViewKind kViewTextOutput = 54;
constexpr TViewKind kViewSystemInfo = 72;

std::string Num(long n) { return std::to_string(n); }
std::string Real(Extended x) { return ViewRealText(x); }

// A caption at `col` and its value, untranslated, at `valueCol`.
void CaptionLine(int col, int valueCol, int row, std::string_view caption, const std::string& value) {
    // The caption is written before the scope begins, so only the value counts as element data;
    // with the scope first, the caption would be drawn as data too.
    WriteTextAt(col, row, caption);
    const ElementDataScope data;
    WriteTextAtRaw(valueCol, row, value);
}

// Storage processes are numbered from 1 to Count(), so 0 and numbers past the end are refused; the
// drawing functions test this before they index the list.
bool ValidSpeicherprozess(const ProjectModel& m, int n) {
    return n >= 1 && n <= int(m.speicherprozesse.Count());
}

// The window's scroll position (its lines may start at 0).
int ScrollOf(const TViewTarget& target) {
    // A window that is null or not a TACW gives 0, as does a negative position, so the result can
    // be used directly as a count of entries to skip.
    const auto* window = dynamic_cast<const TACW*>(target.window);
    return window ? std::max<int>(window->verticalRange.position, 0) : 0;
}

// The name of a language: German, English or a dictionary language.
std::string LanguageName(int language) {
    if (language == 0) return "Deutsch";
    if (language == 1) return "Englisch";
    // Numbers other than 0 and 1 are shown as they are: 3 gives "Wörterbuchsprache 3".
    return "Wörterbuchsprache "_cp + Num(language);
}

// Zero or a negative duration is shown as no limit.
std::string DurationText(Extended ms) { return ms > 0 ? TimeToStr(ms) : std::string("unbegrenzt"); }

}  // namespace

void DrawGrafikMonitorTimes(ProjectModel& m, int col, int row, const std::string& caption,
                            int selected) {
    // The sampling times, then the variables with their kind.
    GraphicMonitorList(m, col, row, caption, selected, 1);
}

void DrawIOVarValueList(const ProjectModel& m, int col, int row, int first) {
    WriteListTitle(col, row, "IO-Variablenwerte");
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1, PadStrRight(21, "Name") + PadStrLeft(18, "Wert") + " Einheit");
    ShadeListLines(row + 2);
    const ElementDataScope data;
    int line = row + 2;
    // A first below 1 is raised to 1, since the list is indexed from 1; the second test stops at
    // the last text row.
    for (int n = std::max(first, 1); n <= int(m.iovars.Count()) && line <= TextScreen.TextRowCount; ++n) {
        const IOVAR& var = m.iovars[std::size_t(n)];
        // Name and value use the same widths as the heading, 21 and 18, so a change in one place
        // needs the other too.
        WriteTextAtRaw(col, line++, PadStrRight(21, var.name.view()) +
                                        PadStrLeft(18, Real(var.wert.ToExtended())) + " " +
                                        var.einheit.str());
    }
}

// For an invalid n the title still appears with a notice below it, and the function returns before
// the record is indexed. Otherwise each line raises row first, so the eight lines fill rows 3 to
// 10.
void DrawSpeicherprozessInfo(const ProjectModel& m, int n) {
    WriteListTitle(2, 1, "Speicherprozess " + Num(n));
    if (!ValidSpeicherprozess(m, n)) {
        WriteTextAt(2, 3, "kein Speicherprozess gewählt"_cp);
        return;
    }
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
    int row = 2;
    CaptionLine(2, 22, ++row, "Name:", rec.name.str());
    CaptionLine(2, 22, ++row, "Datei:", ShownPath(GetSpeicherprozessFilename(rec)));
    CaptionLine(2, 22, ++row, "Intervall (ms):", TimeToStr(rec.intervall.ToExtended()));
    CaptionLine(2, 22, ++row, "Max. Dauer (s):", DurationText(rec.maxDauer.ToExtended()));
    // The cast reads the limit as an unsigned 16-bit number, so a stored -1 would print as 65535.
    CaptionLine(2, 22, ++row, "Max. Datensätze:"_cp, Num(std::uint16_t(rec.maxDatensaetze)));
    CaptionLine(2, 22, ++row, "Datensätze:"_cp, Num(rec.datensatzZaehler));
    CaptionLine(2, 22, ++row, "Aktiv:", rec.aktiv ? "Ja" : "Nein");
    // A column count outside 0 to kSpeicherprozSpalten is brought into that range for display; the
    // record stays as it is.
    CaptionLine(2, 22, ++row, "Spalten:", Num(std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten)));
}

void DrawSpeicherprozessVars(const ProjectModel& m, int n, const std::string& title,
                             const std::string& folder, int selected) {
    if (!ValidSpeicherprozess(m, n)) {
        WriteListTitle(2, 1, title);
        WriteTextAt(2, 3, "kein Speicherprozess gewählt"_cp);
        return;
    }
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
    // Column k in row k + 2, where a click selects it.
    const int columns = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
    StorageColumnList(m, 2, 1, rec, title, selected, columns, 1);
    // The last column stands in row columns + 2, so this leaves one row blank: three columns fill
    // rows 3 to 5 and the name comes in row 7.
    const int row = columns + 4;
    CaptionLine(2, 16, row, "Name:", rec.name.str());
    CaptionLine(2, 16, row + 1, "Datensätze:"_cp, Num(rec.datensatzZaehler));
    // Folder and file name are joined without a separator, so the folder has to end in one.
    CaptionLine(2, 16, row + 2, "Datei:", folder + GetSpeicherprozessFilename(rec));
}

// The title stays in row 1 while the lines below it scroll. row starts at 2 - scroll and counts
// hidden lines too: with scroll 3 the first three lines get rows -1, 0 and 1 and are not drawn,
// and the fourth lands in row 2.
void ShowProjektInfo(const ProjectModel& m, const std::string& projectFolder, int col, int scroll) {
    const TProjektParamRec& param = m.param;
    HighlightTitleRows(1, 1);
    WriteTextAt(col, 1, "Projektinformationen");
    int row = 2 - scroll;
    // Draws only below the title row but counts in either case; with the increment inside the
    // test, row would stay stuck above the screen once scrolled.
    const auto line = [&](std::string_view caption, const std::string& value) {
        if (row > 1) CaptionLine(col, 25, row, caption, value);
        ++row;
    };
    const auto plain = [&](const std::string& text) {
        if (row > 1) WriteTextAt(col, row, text);
        ++row;
    };
    const char* yes = "Ja";
    const char* no = "Nein";
    // As the user's system writes the path, like the project file above it.
    line("Projektverzeichnis", Cp1252(MapPath(projectFolder)));
    line("Projektname", param.projektname.str());
    line("Projekt-ID", Num(param.projektId));
    line("Projektsprache", LanguageName(param.projektSprache));
    line("Programmsprache", LanguageName(ProgramLanguage));
    line("Pascalsprache", LanguageName(param.pascalBezeichnerSprache));
    line("Projektübersetzung aktiv"_cp, TranslationActive ? yes : no);
    const std::string description = param.beschreibung.str();
    // Cuts the description into pieces of 40 characters, five at most, with the caption before the
    // first only. 90 characters give lines of 40, 40 and 10; text past 200 is dropped, and an
    // empty description adds no line.
    for (std::size_t from = 0; from < std::min<std::size_t>(description.size(), 200); from += 40)
        line(from == 0 ? "Projekt-Beschreibung" : "", description.substr(from, 40));
    line("Projekt geändert"_cp, m.projektParamChanged || HasProjektChanges(m) ? yes : no);
    line("Version", PadStrLeft(8, Num(param.projektVersion)));
    // A stored date of 0 means there is none, and the value stays blank.
    line("zuletzt geändert"_cp,
         param.speicherDatum != 0 ? DateToStr(TPackedDate(param.speicherDatum)) : std::string());
    if (ProgramKind() == kProgramMaster) {
        const auto& status = MainWindowHooks().masterStatusFileName;
        // The status hook may be unset, so it is tested before the call; the caption then stands
        // alone.
        plain("MasterStatusdatei:" + (status ? status() : std::string()));
    }
    ++row;
    const TRunSettingsContext context{ProgramKind(), TranslationActive};
    WriteRunSettingsSummary(m, context, col, 25, row);
    ++row;
    line("HEAP-Variable: ",
         RealToStrFmtTrim(Extended(DataMemTotal) / (1024.0L * 1024.0L), 10, 3) + " MB");
    // The error code keeps a failed query from throwing; the path is then empty, and so is the
    // value shown.
    std::error_code ec;
    line("aktuelles Verzeichnis", Cp1252(std::filesystem::current_path(ec).string()));
}

// Sets the time in use against the time entered. The time in use is the factor times the base
// tick: a base of 500 µs is 0.5 ms, so a factor of 20 shows 10 ms, whatever was entered.
void ShowCycleTimes(const ProjectModel& m) {
    const TProjektParamRec& param = m.param;
    const Extended base = param.basistaktUs / 1000.0L;
    WriteListTitle(1, 1, "effektive Taktzeiten:");
    HighlightHeaderRows(2, 3);
    WriteTextAt(1, 2, PadStrRight(25, "Zeit") + PadStrRight(8, "Faktor") + PadStrRight(12, "Verwendet") +
                          PadStrRight(12, "Eingegeben") + PadStrRight(12, "Taktoffset"));
    // Column 34 is where "Verwendet" begins, after the widths 25 and 8 from column 1; the second
    // unit comes 12 further on, below "Eingegeben".
    WriteTextAt(34, 3, PadStrRight(12, "[ms]") + "[ms]");
    ShadeListLines(4);
    const ElementDataScope data;
    int row = 4;
    // Writes one table row and moves on. An offset of 0 leaves the last column blank, which is why
    // lines without an offset pass 0.
    const auto line = [&](const std::string& caption, long factor, Extended entered, long offset) {
        WriteTextAtRaw(1, row++, PadStrRightNoCut(25, caption) + PadStrLeft(8, Num(factor)) +
                                     PadStrLeft(12, TimeToStr(base * factor)) +
                                     PadStrLeft(12, RealToStrFmtTrim(entered, 12, 0)) +
                                     (offset != 0 ? PadStrLeft(12, Num(offset)) : std::string()));
    };
    if (base > 0) line("Basistaktzeit:", 1, base, 0);
    // The count is held within 0 to kMaxProzesse, so the index n cannot pass that limit.
    const int processes = std::clamp<int>(param.prozessZahl, 0, kMaxProzesse);
    for (int n = 1; n <= processes; ++n) {
        const Prozess& p = m.prozesse[n];
        line(p.name.str(), p.cycleDivider, p.cycleTime.ToExtended(), p.deskewOffset);
    }
    for (int n = 1; n <= int(m.speicherprozesse.Count()); ++n) {
        const TSpeicherprozRec& sp = m.speicherprozesse[std::size_t(n)];
        line("Speicherprozess " + Num(n), sp.intervallTakte, sp.intervall.ToExtended(), 0);
    }
    ++row;
    line("Monitortaktzeit", m.timing.monitorTakte, param.monitorTaktzeitMs, 0);
    line("Visu-Taktzeit:", m.timing.visuTakte, param.visuTaktzeitMs, 0);
    line("Grafikmonitor-Messabstand:", param.grafikTakte, param.grafikIntervallMs.ToExtended(), 0);
}

// Works out the timetable by stepping through the base ticks from 1 and listing what falls due in
// each. It ends once 50 actions beyond the scrolled ones are counted, or after tick 999, which
// also ends the loop when nothing falls due.
void ShowProcessTimetable(const ProjectModel& m, int scroll) {
    const Extended base = m.param.basistaktUs / 1000.0L;
    WriteListTitle(1, 1, "Prozessablauf-Info:");
    HighlightHeaderRows(2, 3);
    WriteTextAt(1, 2, PadStrRight(8, "Takt") + PadStrRight(10, "Zeit") + " Aktion");
    WriteTextAt(9, 3, "[ms]");
    ShadeListLines(4);
    const ElementDataScope data;
    const int processes = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    int counted = 0;
    int row = 4;
    // The count is tested between ticks only, so a tick once begun is listed in full and the list
    // can run past 50 actions.
    for (int i = 1; counted < 50 + scroll && i < 1000; ++i) {
        bool firstOfCycle = true;
        const auto action = [&](const std::string& text) {
            // counted goes up for hidden actions too, so the first scroll actions are passed over
            // and the next one takes row 4.
            if (counted++ >= scroll) {
                // Only the first action of a tick carries its number and time. Further ones start
                // in column 20, right below the first one's text: 1 + 8 + 10 + 1. When scrolling
                // hides the first, the others appear without number and time.
                if (firstOfCycle)
                    WriteTextAtRaw(1, row, PadStrLeft(8, Num(i)) +
                                               PadStrLeft(10, TimeToStr(base * i)) + " " + text);
                else
                    WriteTextAtRaw(20, row, text);
                ++row;
            }
            firstOfCycle = false;
        };
        for (int n = 1; n <= processes; ++n) {
            const Prozess& p = m.prozesse[n];
            // A process first falls due one full divider after its offset: divider 4 and offset 2
            // give ticks 6, 10 and 14. Without since > 0, tick 2 would be listed as well, because
            // its remainder is 0.
            const int since = i - p.deskewOffset;
            if (since > 0 && since % std::max<std::int32_t>(p.cycleDivider, 1) == 0) action(p.name.str());
        }
        for (int n = 1; n <= int(m.speicherprozesse.Count()); ++n) {
            // A divider below 1 counts as 1, which avoids a division by zero. No offset applies
            // here, so a divider of 10 gives ticks 10, 20 and 30, listed after the processes of
            // the same tick.
            const int divider = std::max<std::int32_t>(m.speicherprozesse[std::size_t(n)].intervallTakte, 1);
            if (i % divider == 0) action("Speicherprozess " + Num(n));
        }
    }
}

// Position() caps the last entry. With row 1, first 1 and 30 text rows the other limit is 1 + 30 -
// 1 - 1 = 29, one entry for each of the rows 2 to 30.
void DrawTextOutputList(const ProjectModel& m, int col, int row, int first) {
    const RunProtocol& protocol = m.protokoll;
    // The entries that fit below the caption.
    const int last = std::min<int>(protocol.Position(), std::max(first, 1) + TextScreen.TextRowCount - row - 1);
    RunProtocolList(protocol, col, row, last, first);
}

// The pixel densities come from the caller and are shown as given; they are not worked out from
// the sizes read below.
void ShowSystemInfo(double pixelsPerMmX, double pixelsPerMmY) {
    WriteListTitle(2, 1, "Systeminformationen");
    // The system: its kernel, its distribution, the Qt the windows are made
    // with (as running and as built against) and the display it draws on.
    const TSystemDescription system = DescribeSystem();
    CaptionLine(2, 20, 2, "Betriebssystem", Cp1252(system.kernel));
    CaptionLine(2, 20, 3, "Distribution",
                system.distribution.empty() ? "unbekannt" : Cp1252(system.distribution));
    CaptionLine(2, 20, 4, "Qt-Version",
                std::string(qVersion()) + " (erstellt mit " + QT_VERSION_STR + ")");
    CaptionLine(2, 20, 5, "Anzeige", FromQString(QGuiApplication::platformName()));
    int mmWidth = 0, mmHeight = 0, pxWidth = 0, pxHeight = 0;
    GetDeviceSizeMm(nullptr, mmWidth, mmHeight);  // the screen
    GetDeviceSizePixels(nullptr, pxWidth, pxHeight);
    // From here captions and numbers are joined into one raw string per line, so the scope covers
    // both.
    const ElementDataScope data;
    WriteTextAtRaw(2, 7, "Bildbreite:" + Num(mmWidth) + " mm" + " Bildhöhe: "_cp + Num(mmHeight) +
                             " mm");
    WriteTextAtRaw(2, 8, "X-Pixel:" + Num(pxWidth) + "    Y-Pixel : " + Num(pxHeight));
    WriteTextAtRaw(2, 9, "XPixel/mm: " + RealToStrFmtTrim(pixelsPerMmX, 8, 2) +
                             " YPixel/mm: " + RealToStrFmtTrim(pixelsPerMmY, 8, 2));
}

// The painters hold the program's address and read the model and folder at each drawing, so the
// program must outlive them.
void RegisterInfoViewPainters(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewGrafikMonitor, [p](const TViewTarget& target, const TRect&) {
        // The window's current line counts from 1, the list's entries from 0.
        DrawGrafikMonitorTimes(p->Model(), 2, 1, "Grafik-Monitorvariable:", target.currentLine - 1);
    });
    RegisterViewPainter(kViewIOVariablen, [p](const TViewTarget& target, const TRect&) {
        if (!PainterUserMode()) return;  // a list control outside user mode
        DrawIOVarValueList(p->Model(), 1, 1, target.firstLine);
    });
    // View 18 (the storage-process list control over the information on
    // the chosen storage process) is registered with its list
    // (storage_process_list).
    RegisterViewPainter(kViewProjektInfo, [p](const TViewTarget& target, const TRect&) {
        // firstLine counts from 1, so a window that is not scrolled passes a scroll of 0.
        ShowProjektInfo(p->Model(), p->FileNames().Name(pfFolder), 2, target.firstLine - 1);
    });
    RegisterViewPainter(kViewSpeicherVariablen, [p](const TViewTarget& target, const TRect&) {
        // Asked for at each drawing, so the view follows the current choice; a number without a
        // process is caught in DrawSpeicherprozessVars.
        const int n = ChosenSpeicherprozess();
        DrawSpeicherprozessVars(p->Model(), n, "Variable des Speicherprozesses " + Num(n),
                                p->FileNames().Name(pfFolder), target.currentLine);
    });
    RegisterViewPainter(kViewTaktInfo, [p](const TViewTarget&, const TRect&) { ShowCycleTimes(p->Model()); });
    RegisterViewPainter(kViewAblaufInfo, [p](const TViewTarget& target, const TRect&) {
        ShowProcessTimetable(p->Model(), ScrollOf(target));
    });
    RegisterViewPainter(kViewTextOutput, [p](const TViewTarget& target, const TRect&) {
        DrawTextOutputList(p->Model(), 1, 1, target.firstLine);
    });
    RegisterViewPainter(kViewSystemInfo, [](const TViewTarget&, const TRect&) {
        ShowSystemInfo(PaintState().pixelsPerMmX, PaintState().pixelsPerMmY);
    });
}

}  // namespace valdoran
