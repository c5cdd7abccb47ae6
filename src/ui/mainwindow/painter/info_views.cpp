#include "ui/mainwindow/painter/info_views.h"

#include <QSysInfo>
#include <QtGlobal>
#include <algorithm>
#include <string>

#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/text/list_text.h"
#include "measure/recording/storage_files.h"
#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/names/operand_texts.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewGrafikMonitor = 8;
constexpr TViewKind kViewSpeicherprozesse = 18;
constexpr TViewKind kViewProjektInfo = 19;
constexpr TViewKind kViewSpeicherVariablen = 34;
constexpr TViewKind kViewTaktInfo = 52;
constexpr TViewKind kViewAblaufInfo = 53;
constexpr TViewKind kViewTextOutput = 54;
constexpr TViewKind kViewSystemInfo = 72;

std::string Num(long n) { return std::to_string(n); }
std::string Real(Extended x) { return RealToStrFmtTrim(x, 12, 3); }

// A caption at `col` and its value, untranslated, at `valueCol`.
void CaptionLine(int col, int valueCol, int row, std::string_view caption, const std::string& value) {
    WriteTextAt(col, row, caption);
    const ElementDataScope data;
    WriteTextAtRaw(valueCol, row, value);
}

bool ValidSpeicherprozess(const ProjectModel& m, int n) {
    return n >= 1 && n <= int(m.speicherprozesse.Count());
}

std::string DurationText(Extended ms) { return ms > 0 ? Real(ms) : std::string("unbegrenzt"); }

}  // namespace

void DrawGrafikMonitorTimes(const ProjectModel& m, int col, int row, const std::string& caption,
                            int selected) {
    const TProjektParamRec& param = m.param;
    WriteListTitle(col, row, caption);
    CaptionLine(col, col + 24, row + 1, "Intervall (ms):", Real(param.grafikIntervallMs.ToExtended()));
    CaptionLine(col, col + 24, row + 2, "Aufzeichnungsdauer (ms):",
                DurationText(param.grafikDauerMs.ToExtended()));
    CaptionLine(col, col + 24, row + 3, "Datensätze:"_cp, Num(param.grafikDatensaetze));
    const int header = row + 5;
    HighlightHeaderRows(header, header);
    WriteTextAt(col, header, "Nr");
    WriteTextAt(col + 4, header, "Variable");
    const int count = std::clamp<int>(param.grafikVarZahl, 0, kMaxGrafikVars);
    if (count == 0) {
        WriteTextAt(col, header + 1, "keine Grafik-Monitorvariable");
        return;
    }
    ShadeListLines(header + 1);
    const ElementDataScope data;
    for (int k = 1; k <= count; ++k) {
        UseElementLineColor(k == selected);
        WriteTextAtRaw(col, header + k, Num(k));
        WriteTextAtRaw(col + 4, header + k, GetOperandRefLongText(m, param.grafikVars[k - 1]));
    }
    UseElementLineColor(false);
}

void DrawIOVarValueList(const ProjectModel& m, int col, int row, int first) {
    WriteListTitle(col, row, "IO-Variablenwerte");
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1, PadStrRight(21, "Name") + PadStrLeft(18, "Wert") + " Einheit");
    ShadeListLines(row + 2);
    const ElementDataScope data;
    int line = row + 2;
    for (int n = std::max(first, 1); n <= int(m.iovars.Count()) && line <= TextScreen.textRowCount; ++n) {
        const IOVAR& var = m.iovars[std::size_t(n)];
        WriteTextAtRaw(col, line++, PadStrRight(21, var.name.view()) +
                                        PadStrLeft(18, Real(var.wert.ToExtended())) + " " +
                                        var.einheit.str());
    }
}

void DrawSpeicherprozessInfo(const ProjectModel& m, int n) {
    WriteListTitle(2, 1, "Speicherprozess " + Num(n));
    if (!ValidSpeicherprozess(m, n)) {
        WriteTextAt(2, 3, "kein Speicherprozess gewählt"_cp);
        return;
    }
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
    int row = 2;
    CaptionLine(2, 22, ++row, "Name:", rec.name.str());
    CaptionLine(2, 22, ++row, "Datei:", GetSpeicherprozessFilename(rec));
    CaptionLine(2, 22, ++row, "Intervall (ms):", Real(rec.intervall.ToExtended()));
    CaptionLine(2, 22, ++row, "Max. Dauer (s):", DurationText(rec.maxDauer.ToExtended()));
    CaptionLine(2, 22, ++row, "Max. Datensätze:"_cp, Num(rec.maxDatensaetze));
    CaptionLine(2, 22, ++row, "Datensätze:"_cp, Num(rec.datensatzZaehler));
    CaptionLine(2, 22, ++row, "Aktiv:", rec.aktiv ? "Ja" : "Nein");
    CaptionLine(2, 22, ++row, "Spalten:", Num(std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten)));
}

void DrawSpeicherprozessVars(const ProjectModel& m, int n, const std::string& title,
                             const std::string& folder, int selected) {
    WriteListTitle(2, 1, title);
    if (!ValidSpeicherprozess(m, n)) {
        WriteTextAt(2, 3, "kein Speicherprozess gewählt"_cp);
        return;
    }
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
    CaptionLine(2, 16, 2, "Name:", rec.name.str());
    CaptionLine(2, 16, 3, "Datensätze:"_cp, Num(rec.datensatzZaehler));
    CaptionLine(2, 16, 4, "Datei:", folder + GetSpeicherprozessFilename(rec));
    const int header = 5;
    HighlightHeaderRows(header, header);
    WriteTextAt(2, header, "Nr");
    WriteTextAt(6, header, "Variable");
    ShadeListLines(header + 1);
    const ElementDataScope data;
    const int columns = std::clamp<int>(rec.spaltenzahl, 0, kSpeicherprozSpalten);
    for (int k = 1; k <= columns; ++k) {
        UseElementLineColor(k == selected);
        WriteTextAtRaw(2, header + k, Num(k));
        WriteTextAtRaw(6, header + k, GetOperandRefLongText(m, rec.spalten[k - 1]));
    }
    UseElementLineColor(false);
}

void DrawProjektInfo(const ProjectModel& m, const std::string& projectFile, int col, int row) {
    const TProjektParamRec& param = m.param;
    WriteListTitle(col, row, "Projekt-Info");
    const int v = col + 22;
    CaptionLine(col, v, row + 1, "Projekt:", param.projektname.str());
    CaptionLine(col, v, row + 2, "Beschreibung:", param.beschreibung.str());
    CaptionLine(col, v, row + 3, "Projektdatei:", projectFile);
    CaptionLine(col, v, row + 4, "Version:", Num(param.projektVersion));
    CaptionLine(col, v, row + 5, "Gespeichert:",
                param.speicherDatum != 0 ? DateToStr(TPackedDate(param.speicherDatum))
                                         : std::string("-"));
    struct Count {
        const char* caption;
        std::size_t count;
    };
    const Count counts[] = {
        {"Prozesse:", std::size_t(param.prozessZahl)},
        {"Variable:", m.variablen.Count()},
        {"IO-Variable:", m.iovars.Count()},
        {"Textvariable:", m.textvars.Count()},
        {"IO-Karten:", m.ioKarten.Count()},
        {"Speicherprozesse:", m.speicherprozesse.Count()},
        {"Anweisungen:", std::size_t(m.anweisungen->count)},
        {"Bedingungen:", std::size_t(m.bedingungen->count)},
    };
    int r = row + 7;
    for (const Count& c : counts) CaptionLine(col, v, r++, c.caption, Num(long(c.count)));
}

void DrawTaktInfo(const ProjectModel& m) {
    const TProjektParamRec& param = m.param;
    WriteListTitle(2, 1, "Takt-Info");
    CaptionLine(2, 30, 2, "Basistakt (ms):", Real(param.basistaktUs / 1000.0L));
    CaptionLine(2, 30, 3, "Monitortaktzeit (ms):", Num(param.monitorTaktzeitMs) + " = " +
                                                      Num(m.timing.monitorTakte) + " Takte");
    CaptionLine(2, 30, 4, "Visu-Taktzeit (ms):", Num(param.visuTaktzeitMs) + " = " +
                                                    Num(m.timing.visuTakte) + " Takte");
    const int header = 6;
    HighlightHeaderRows(header, header);
    WriteTextAt(2, header, "Nr");
    WriteTextAt(6, header, "Prozess");
    WriteTextAt(30, header, "Taktzeit (ms)");
    WriteTextAt(46, header, "wirksam (ms)");
    WriteTextAt(62, header, "Teiler");
    ShadeListLines(header + 1);
    const ElementDataScope data;
    const int count = std::clamp<int>(param.prozessZahl, 0, kMaxProzesse);
    for (int n = 1; n <= count; ++n) {
        const Prozess& p = m.prozesse[n];
        const int row = header + n;
        WriteTextAtRaw(2, row, Num(n));
        WriteTextAtRaw(6, row, ClipText(p.name.str(), 22));
        WriteTextAtRaw(30, row, Real(p.cycleTime.ToExtended()));
        WriteTextAtRaw(46, row, Real(p.effCycleTime.ToExtended()));
        WriteTextAtRaw(62, row, Num(p.cycleDivider));
    }
}

void DrawAblaufInfo(const ProjectModel& m, int first) {
    WriteListTitle(2, 1, "Ablauf-Info");
    const int header = 2;
    HighlightHeaderRows(header, header);
    WriteTextAt(2, header, "Nr");
    WriteTextAt(6, header, "Prozess");
    WriteTextAt(30, header, "Zustand");
    WriteTextAt(44, header, "Schritt");
    WriteTextAt(54, header, "Letzter");
    WriteTextAt(64, header, "Zweig");
    ShadeListLines(header + 1);
    const int count = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    int row = header + 1;
    for (int n = std::max(first, 1); n <= count && row <= TextScreen.textRowCount; ++n, ++row) {
        const TProzessRunRec& run = m.RunState(n);
        const char* state = run.ended ? "beendet" : run.waiting ? "wartet" : run.active ? "aktiv" : "inaktiv";
        {
            const ElementDataScope data;
            WriteTextAtRaw(2, row, Num(n));
            WriteTextAtRaw(6, row, ClipText(m.prozesse[n].name.str(), 22));
        }
        WriteTextAt(30, row, state);
        const ElementDataScope data;
        WriteTextAtRaw(44, row, Num(run.schritt));
        WriteTextAtRaw(54, row, Num(run.lastSchritt));
        WriteTextAtRaw(64, row, Num(run.zweig));
    }
}

void DrawTextOutputList(const ProjectModel& m, int col, int row, int first) {
    const RunProtocol& protocol = m.protokoll;
    for (int n = std::max(first, 1); n <= protocol.Count() && row <= TextScreen.textRowCount; ++n, ++row)
        WriteTextAt(col, row, protocol.Line(std::uint16_t(n)));
}

void DrawSystemInfo(const ProjectModel& m, const std::string& programFolder,
                    const std::string& projectFolder) {
    WriteListTitle(2, 1, "System-Info");
    CaptionLine(2, 24, 2, "Programm:", "Valdoran Version 0.90");
    CaptionLine(2, 24, 3, "Betriebssystem:", Cp1252(QSysInfo::prettyProductName().toStdString()));
    CaptionLine(2, 24, 4, "Prozessor:", Cp1252(QSysInfo::currentCpuArchitecture().toStdString()));
    CaptionLine(2, 24, 5, "Qt-Version:", qVersion());
    CaptionLine(2, 24, 6, "Programmordner:", programFolder);
    CaptionLine(2, 24, 7, "Projektordner:", projectFolder);
    CaptionLine(2, 24, 8, "Projektdaten (Bytes):", Num(long(m.DataMemoryTotal())));
}

void RegisterInfoViewPainters(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewGrafikMonitor, [p](const TViewTarget& target, const TRect&) {
        DrawGrafikMonitorTimes(p->Model(), 2, 1, "Grafik-Monitorvariable:", target.currentLine);
    });
    RegisterViewPainter(kViewIOVariablen, [p](const TViewTarget& target, const TRect&) {
        if (!PainterUserMode()) return;  // a list control outside user mode
        DrawIOVarValueList(p->Model(), 1, 1, target.firstLine);
    });
    RegisterViewPainter(kViewSpeicherprozesse, [p](const TViewTarget& target, const TRect&) {
        DrawSpeicherprozessInfo(p->Model(), target.currentLine);
    });
    RegisterViewPainter(kViewProjektInfo, [p](const TViewTarget&, const TRect&) {
        DrawProjektInfo(p->Model(), p->FileNames().Name(pfProjekt), 2, 1);
    });
    RegisterViewPainter(kViewSpeicherVariablen, [p](const TViewTarget& target, const TRect&) {
        const int n = ChosenSpeicherprozess();
        DrawSpeicherprozessVars(p->Model(), n, "Variable des Speicherprozesses " + Num(n),
                                p->FileNames().Name(pfFolder), target.currentLine);
    });
    RegisterViewPainter(kViewTaktInfo, [p](const TViewTarget&, const TRect&) { DrawTaktInfo(p->Model()); });
    RegisterViewPainter(kViewAblaufInfo, [p](const TViewTarget& target, const TRect&) {
        DrawAblaufInfo(p->Model(), target.firstLine);
    });
    RegisterViewPainter(kViewTextOutput, [p](const TViewTarget& target, const TRect&) {
        DrawTextOutputList(p->Model(), 1, 1, target.firstLine);
    });
    RegisterViewPainter(kViewSystemInfo, [p](const TViewTarget&, const TRect&) {
        DrawSystemInfo(p->Model(), p->FileNames().Name(pfProgram), p->FileNames().Name(pfFolder));
    });
}

}  // namespace valdoran
