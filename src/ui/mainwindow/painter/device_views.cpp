/*
 * Paints the views for fonts, dictionaries, bitmaps, camera recordings, service information and
 * stored measurements. RegisterDeviceViewPainters ties a painter to each view kind; when the view
 * is drawn, the painter fetches its current data and writes it to the current output at text
 * columns and rows. Where the data is missing, most painters show a heading or labels with a short
 * note instead. The record shown in the measurement monitor is one shared position:
 * ReadSpeicherprozessDatensatzOrLast moves it, and DrawMessdatenMonitor only reads it.
 */
#include "ui/mainwindow/painter/device_views.h"

#include "ui/mainwindow/commands/graph_window_commands.h"

#include "lists/run/run_view_lists.h"

#include "project/visu/visu_element_helpers.h"

#include <algorithm>
#include <string>

#include "engine/program/program_startup.h"
#include "export/resources/dos_pictures.h"
#include "ui/mainwindow/commands/dos_bitmap_commands.h"
#include "ui/mainwindow/commands/target_font_commands.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/storage/storage_lists.h"
#include "lists/text/list_text.h"
#include "measure/files/measurement_file.h"
#include "measure/install_measurement_files.h"
#include "measure/recording/storage_files.h"
#include "project/names/element_names.h"
#include "project/names/operand_texts.h"
#include "services/translation/translation.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/painter/window_painter.h"

namespace valdoran {

namespace {

// The keys under which the painters are registered; a view of another kind never reaches the code
// here.
constexpr TViewKind kViewGrafik = 37;
constexpr TViewKind kViewComInfo = 77;
constexpr TViewKind kViewWortWoerterbuch = 79;
constexpr TViewKind kViewSatzWoerterbuch = 80;
constexpr TViewKind kViewSystemWoerterbuch = 92;
constexpr TViewKind kViewPixCharFont = 95;
constexpr TViewKind kViewDosFont = 96;
constexpr TViewKind kViewKameraParam = 113;
constexpr TViewKind kViewAuftritt = 114;
constexpr TViewKind kViewMessdatenMonitor = 509;
constexpr TViewKind kViewTagesauswertung = 513;
constexpr TViewKind kViewDosBitmap = 532;
constexpr TViewKind kViewSapiInfo = 533;
constexpr TViewKind kViewPixCharText = 535;

std::string Num(long n) { return std::to_string(n); }
std::string Real(double v) { return ViewRealText(v); }

// A heading and the line that says what this program cannot show.
void DrawUnavailable(int col, int row, std::string_view title, std::string_view note) {
    HighlightTitleRows(row, row);
    WriteTextAt(col, row, title);
    WriteTextAt(col, row + 2, note);
}

// The font of a kind for the views that ask for one.
void UseFontKind(int kind) {
    // Without the hook, or without a font for this kind, the current font stays in use.
    if (!ViewPainterHooks().windowFont) return;
    if (const TFont* f = ViewPainterHooks().windowFont(kind)) {
        if (OutputCanvas() != nullptr) OutputCanvas()->SetFont(*f);
        // The metrics are set even without a canvas, because text columns and rows are turned into
        // pixels by them. Canvas font and metrics have to change together or the columns would not
        // fit the letters.
        UseFontMetrics(f);
    }
}

// The default brush set here stays selected on the canvas after the fill.
void ClearClient(const TRect& clip) {
    if (ICanvas* c = OutputCanvas()) {
        c->SetBrush(TBrush{});
        c->FillRect(clip);
    }
}

// Operand classes other than 0, 1 and 2 have no unit and give an empty text.
std::string UnitOf(const ProjectModel& m, const TOperandRef& q) {
    switch (q.operandClass) {
        case 0: return GetSysVarUnit(m, q.number);
        case 1: return GetVariableUnit(m, q.number);
        case 2: return GetIOVariableUnit(m, q.number);
        default: return {};
    }
}

// The connection and modem parameters come with the serial link.
void DrawComParams(int col, int row) {
    DrawUnavailable(col, row, "Verbindungsparameter", "Die serielle Verbindung ist nicht eingerichtet.");
}
void DrawModemParams(int col, int row) {
    DrawUnavailable(col, row, "Modemparameter", "Kein Modem eingerichtet.");
}

// The entries of a dictionary of entries of `width` characters, in index
// order from the window's first line, the cursor entry marked.
void DrawDictionaryList(const TViewTarget& target, TDicKind kind, std::string_view title, int width) {
    TTranslationState& t = Translation();
    const TDictionary& d = kind == TDicKind::Word ? t.word : kind == TDicKind::Sentence ? t.sentence : t.identifier;
    // Both conditions matter: DrawDicView dereferences the source index without testing it. The
    // width serves only the note shown here.
    if (!d.open || !d.sourceIndex) {
        DrawUnavailable(2, 1, title, "Das Wörterbuch ist nicht vorhanden."_cp);
        WriteTextAtRaw(2, 4, "(" + Num(width) + " Zeichen je Eintrag)");
        return;
    }
    DrawDicView(target, d, title);
}

// The character table of the chosen font file, from the pixel row on.
void DrawPixCharFont(int pixelRow) {
    WriteTextAt(2, 1, "pixcharfont");
    const TTargetFontView& view = TargetFontView();
    ICanvas* canvas = OutputCanvas();
    TTargetFontHeader header;
    std::size_t size = 0;
    // The order of the tests matters: the header is read only when there is a canvas and a chosen
    // file, and the code below relies on the header this call fills.
    if (canvas == nullptr || view.fontPath.empty() || !ReadTargetFontHeader(view.fontPath, header, size)) {
        DrawTextAtTranslated(TextScreen.CharWidth, pixelRow, "Die Pixel-Zeichensätze sind nicht geladen."_cp);
        if (canvas != nullptr && !view.fontPath.empty())
            DrawTargetFontText(*canvas, TextScreen.CharWidth, pixelRow + 2 * TextScreen.LineHeight, "", view.fontPath);
        return;
    }
    WriteTextAtRaw(20, 1, view.fontPath);
    // The larger of the two heights plus 2 pixels keeps lines from touching: a line height of 12
    // and a height of 14 give a step of 16. The first line starts lower by the font's ascent.
    const int step = std::max(header.lineHeight, header.height) + 2;
    int y = pixelRow + header.ascent;
    for (const std::string& line : view.lines) {
        DrawTargetFontText(*canvas, TextScreen.CharWidth, y, line, view.fontPath);
        y += step;
    }
}

// The texts of a text file (or the character table) in the chosen
// Windows font, below the prefix count.
void DrawPixCharText(int pixelRow) {
    const TTargetFontView& view = TargetFontView();
    WriteTextAtRaw(2, 1, "prefix=" + Num(view.prefix));
    ICanvas* canvas = OutputCanvas();
    if (canvas == nullptr || !view.pixelFont) return;
    // The canvas is shared with whatever is painted next, so its font is put back at the end.
    const TFont saved = canvas->Font();
    canvas->SetFont(*view.pixelFont);
    // At least 1 pixel, so the lines still move down if the measured height is 0.
    const int step = std::max(canvas->TextExtent("Ag").y, 1);
    int y = pixelRow;
    for (const std::string& line : view.lines) {
        canvas->TextOut(TextScreen.CharWidth, y, line);
        y += step;
    }
    canvas->SetFont(saved);
}

// The font report at column 2, the assignment at columns 30 and 50.
void DrawDosFontAssign(const ProjectModel& m, int col, int row) {
    const TTargetFontView& view = TargetFontView();
    int r = row;
    std::size_t start = 0;
    const std::string& text = view.inventory;
    // Splits the report at CR LF. A last line without an ending is still shown, and a final CR LF
    // adds no empty row, because start then equals the size.
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        // At most 27 characters are written, so a line from column 2 ends at column 28, ahead of
        // the assignment at column 30.
        WriteTextAtRaw(col, r++, text.substr(start, std::min<std::size_t>(end - start, 27)));
        start = end + 2;
    }
    ShowFontAssignment(m.param, 30, row);
    ShowFontAssignmentByFile(m.param, view.exportFolder, 50, row);
}

// The bitmap test: the loaded bitmap at x = 100, the target picture at
// 2 x its width + 140 (140 without a bitmap).
void DrawDosBitmapInfo(int x) {
    const TDosBitmapView& view = DosBitmapView();
    ICanvas* canvas = OutputCanvas();
    const int y = 2 * TextScreen.LineHeight;
    // Either of the two pictures is enough to go on; the note appears only when both are missing
    // or there is no canvas.
    if (canvas == nullptr || (!view.bitmap && view.dosPath.empty())) {
        DrawTextAtTranslated(x, TextScreen.LineHeight, "Keine Zielsystem-Bitmap geladen (.PBM, .CBM, .DBM).");
        return;
    }
    int dosX = 140;
    if (view.bitmap) {
        canvas->Draw(100, y, *view.bitmap);
        // Keeps the target picture clear of the loaded one: a bitmap 200 pixels wide puts it at x
        // = 540.
        dosX = 2 * view.bitmap->Width() + 140;
    }
    // The picture is drawn by the condition itself; the text takes its place only if that fails.
    if (!view.dosPath.empty() && !DrawDosBitmap(dosX, y, view.dosPath, *canvas))
        DrawTextAt(dosX, y, "DosBitmap nicht lesbar: " + view.dosPath);
}

void DrawKameraParamList(int col, int row) {
    DrawUnavailable(col, row, "Kameraparameter", "Keine Kameraaufzeichnung vorhanden.");
}

void DrawAuftrittInfo(int col, int row) {
    DrawUnavailable(col, row, "Auftrittinfo", "3D-Ansicht nicht vorhanden: keine Auftrittsstatistik.");
}

void DrawGrafikInWindow() {
    DrawUnavailable(2, 1, "Grafik", "Kein Profil-Datensatz zur Anzeige vorhanden.");
}

// The services of the program: speech output, mail, graphics, speech input.
void ShowServiceInfo(int col, int row, bool speechReady) {
    WriteTextAt(col, row, "Sprachausgabe (eSpeak NG) initialisiert: ");
    WriteTextAtRaw(col + 36, row, BoolToYesNoStr(speechReady));
    WriteTextAt(col, row + 1, speechReady ? "Sprachausgabe über espeak-ng."_cp : "Keine Sprachausgabe vorhanden.");
    WriteTextAt(col, row + 3, "E-Mail, TAPI und Spracheingabe sind nicht vorhanden.");
    WriteTextAt(col, row + 4, "OpenGL-Grafik ist nicht vorhanden.");
}

// The daily evaluation of storage process n: the day's aggregates are not
// recorded by this program.
void DrawTagesauswertung(int col, int row, int n) {
    HighlightTitleRows(row, row);
    WriteTextAtRaw(col, row, TranslateUiText("Speicherprozess: ") + Num(n) + TranslateUiText(" Tagesauswertung: "));
    WriteTextAt(col, row + 2, "Keine Tagesauswertung vorhanden.");
}

}  // namespace

// Makes the unit lookup of this file's painters available to other files.
std::string ProjectUnitOf(const ProjectModel& m, const TOperandRef& q) {
    return UnitOf(m, q);
}

// The word is taken by value because it is trimmed here. It has to equal a whole name: system
// variables, variables, IO variables and text variables are compared through their operand text,
// storage processes by their stored name. An empty word is refused first, so it cannot match an
// element without a name. Every call searches the lists from the start, which counts when many
// words are tested.
bool IsProjectWord(const ProjectModel& m, std::string word) {
    TrimStr(word);
    if (word.empty()) return false;
    auto any = [&](int operandClass, std::size_t count) {
        for (std::size_t n = 1; n <= count; ++n)
            if (GetOperandText(m, operandClass, int(n)) == word) return true;
        return false;
    };
    if (any(0, m.sysvars.Count()) || any(1, m.variablen.Count()) || any(2, m.iovars.Count()) ||
        any(63, m.textvars.Count()))
        return true;
    for (std::size_t n = 1; n <= m.speicherprozesse.Count(); ++n)
        if (m.speicherprozesse[n].name.str() == word) return true;
    return false;
}

// Extends the project search to the elements of a visualisation data set, but only to those
// numbered in `listed`. Without a data set the project's answer stands.
bool IsProjectWord(const ProjectModel& m, std::string word, const VisuDatensatzSlot* visu,
                   std::span<const std::uint16_t> listed) {
    if (IsProjectWord(m, word)) return true;
    if (visu == nullptr) return false;
    // Trimmed again, because the other overload trimmed only its own copy.
    TrimStr(word);
    for (const std::uint16_t n : listed) {
        // Element numbers run from 1 to kMaxVisuElemente; others are skipped before they are used
        // to find a record.
        if (n < 1 || n > kMaxVisuElemente) continue;
        const ConstVisuRecordSpan element = VisuRecord(*visu, n);
        // A name counts only while its element is visible and of an input or output kind, so the
        // name of a hidden element is not recognised.
        if (IsVisuObjectVisible(element) && IsVisuInOutKind(element[kVisuKindAt]) &&
            GetVisuObjectOwnName(element) == word)
            return true;
    }
    return false;
}

// The columns are fixed offsets from col: number, time at 5, value with unit at 24, and the change
// from old to new value at 54. A longer text is not cut and would run into the next column.
void DrawDayListEntry(int col, int row, const TTagesEreignis& e) {
    WriteTextAtRaw(col, row, Num(e.nummer));
    WriteTextAtRaw(col + 5, row, SecondsToTimeStr(e.sekunden));
    WriteTextAtRaw(col + 24, row, Real(e.wert) + " " + e.einheit);
    WriteTextAtRaw(col + 54, row, Real(e.alterWert) + " -> " + Real(e.neuerWert) + " " + e.einheit);
}

// Row 1 holds the heading with the total number of entries, not the number visible. The entries
// follow from row 2.
void DrawDayList(int col, int n, const std::string& datum, const std::vector<TTagesEreignis>& entries,
                 int firstEntry) {
    ShadeListLines(1);
    WriteTextAtRaw(col, 1, TranslateUiText("Speicherprozess: ") + Num(n) + TranslateUiText(" Tagesereignisse ") + datum +
                               TranslateUiText(" Einträge:"_cp) + Num(long(entries.size())));
    if (entries.empty()) {
        WriteTextAt(col, 3, "Keine Tagesereignisse vorhanden.");
        return;
    }
    const ElementDataScope data;
    int row = 2;
    // firstEntry is 1-based and values below 1 count as 1. With 11 the loop starts at index 10 and
    // shows that entry in row 2; a start beyond the last entry leaves only the heading.
    for (std::size_t k = std::size_t(std::max(firstEntry, 1)) - 1; k < entries.size(); ++k, ++row) {
        if (row > int(TextScreen.TextRowCount)) break;
        DrawDayListEntry(col, row, entries[k]);
    }
}

// The 1-based record the monitor shows, where 0 stands for the last record. It is returned by
// reference so that callers can change it, and there is one for all storage processes; a number
// above the count of the process at hand is treated as its last record.
std::int32_t& MessdatenMonitorRecord() {
    static std::int32_t record = 0;
    return record;
}

// Moves the monitor one record back or forward and returns the record now shown, or 0 if there is
// none. An invalid process number or missing files leave the position as it was.
std::int32_t ReadSpeicherprozessDatensatzOrLast(const ProjectModel& m, SpeicherprozessDateien* files,
                                                int n, bool back) {
    if (!files || n < 1 || std::size_t(n) > m.speicherprozesse.Count()) return 0;
    TMessdateiHeaderRec header{};
    std::int32_t count = 0;
    // A file that cannot be read or holds no records resets the position, so the monitor starts at
    // the last record once there are some.
    if (!ReadMessdateiHeader(files->FilePath(m.speicherprozesse[std::size_t(n)]), header, count) ||
        count <= 0)
        return MessdatenMonitorRecord() = 0;
    std::int32_t& shown = MessdatenMonitorRecord();
    const std::int32_t at = shown >= 1 && shown <= count ? shown : count;
    // With 10 records and position 0, a step back starts from 10 and gives 9. At record 1 a step
    // back stays at 1.
    const std::int32_t next = back ? std::max<std::int32_t>(at - 1, 1) : at + 1;
    // Beyond the count the last record is read and shown.
    shown = next > count ? 0 : next;
    return shown == 0 ? count : shown;
}

// Shows the record at the shared position without moving it, so repainting the window does not
// change what is shown. The file header is read on each call, which brings in records added since
// the last one.
void DrawMessdatenMonitor(const ProjectModel& m, SpeicherprozessDateien* files, int n, int col, int row,
                          int width) {
    if (n < 1 || std::size_t(n) > m.speicherprozesse.Count()) {
        WriteTextAt(col, row, "Kein Speicherprozess gewählt."_cp);
        return;
    }
    const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
    TMessdateiHeaderRec header{};
    std::int32_t count = 0;
    TMessdateiDatensatzRec values{};
    const bool readable = files != nullptr &&
                          ReadMessdateiHeader(files->FilePath(rec), header, count) && count > 0;
    const std::int32_t shown = MessdatenMonitorRecord();
    // The same rule as when stepping: a position of 0 or beyond the count means the last record.
    const std::int32_t record = shown >= 1 && shown <= count ? shown : count;
    // The record index passed on is 0-based, so record 1 is read as 0. `readable` is tested first,
    // which keeps a null `files` or an empty file from getting this far.
    const bool read = readable && files->ReadSpeicherprozessDatensatzOrLastOpen(true, record - 1, n, values);
    if (!read) {
        // Values start at least 20 columns right of the labels: with col 2 and a longest source
        // text of 10 characters the column is 2 + 16 + 4 = 22.
        const int valueCol = col + std::max(LongestSourceText(m, rec), 16) + 4;
        WriteTextAt(col, row, "Speicherprozess:");
        WriteTextAtRaw(valueCol, row, Num(n));
        WriteTextAt(col, row + 1, "Datensatz:");
        WriteTextAt(col, row + 2, "Zeit:");
        WriteTextAt(col, row + 4, "Kein Datensatz vorhanden.");
        return;
    }
    (void)width;
    StorageRecordView(const_cast<ProjectModel&>(m), col, row, values, rec, record, n);
}

// The painters keep a pointer to the program, so it has to outlive their registration. Model and
// session are looked up at each paint, not here.
void RegisterDeviceViewPainters(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewComInfo, [](const TViewTarget&, const TRect&) {
        DrawComParams(2, 1);
        DrawModemParams(40, 1);
    });
    RegisterViewPainter(kViewWortWoerterbuch,
                        [](const TViewTarget& t, const TRect&) { DrawDictionaryList(t, TDicKind::Word, "Wort-Wörterbuch"_cp, 40); });
    RegisterViewPainter(kViewSatzWoerterbuch,
                        [](const TViewTarget& t, const TRect&) { DrawDictionaryList(t, TDicKind::Sentence, "Satz-Wörterbuch"_cp, 120); });
    RegisterViewPainter(kViewSystemWoerterbuch,
                        [](const TViewTarget& t, const TRect&) { DrawDictionaryList(t, TDicKind::Identifier, "System-Wörterbuch"_cp, 40); });
    RegisterViewPainter(kViewPixCharFont, [](const TViewTarget&, const TRect&) { DrawPixCharFont(40); });
    RegisterViewPainter(kViewDosFont, [p](const TViewTarget&, const TRect&) { DrawDosFontAssign(p->Model(), 2, 2); });
    RegisterViewPainter(kViewPixCharText,
                        [](const TViewTarget&, const TRect&) { DrawPixCharText(2 * TextScreen.LineHeight + 40); });
    // The camera recording of the project (".kam", 48-byte records).
    RegisterViewPainter(kViewKameraParam, [p](const TViewTarget& t, const TRect&) {
        const std::string file = p->Session().base + ".kam";
        if (!FileExists(file)) {
            DrawKameraParamList(2, 1);
            return;
        }
        CameraRecordingList(file, 2, 1, std::max<int>(0, t.firstLine - 1), TextScreen.TextRowCount);
    });
    RegisterViewPainter(kViewAuftritt, [](const TViewTarget&, const TRect&) {
        UseFontKind(3);
        DrawAuftrittInfo(2, 1);
    });
    RegisterViewPainter(kViewGrafik, [](const TViewTarget&, const TRect& clip) {
        // A prepared profile graph fills the client area; else the note.
        if (!DrawProfilGraph(clip.right - clip.left, clip.bottom - clip.top)) DrawGrafikInWindow();
    });
    RegisterViewPainter(kViewDosBitmap, [](const TViewTarget&, const TRect&) {
        WriteTextAt(2, 1, "dosbitmaptest");
        DrawDosBitmapInfo(TextScreen.CharWidth);
    });
    RegisterViewPainter(kViewSapiInfo, [p](const TViewTarget&, const TRect&) {
        // Speech output counts as ready as soon as a speech target is present; nothing is spoken
        // to test it.
        ShowServiceInfo(2, 2, p->Context().targets.speech != nullptr);
    });
    // The area is cleared and the font chosen before anything is written, since the text positions
    // depend on the font's metrics. The view's current line serves as the number of the storage
    // process.
    RegisterViewPainter(kViewMessdatenMonitor, [p](const TViewTarget& target, const TRect& clip) {
        ClearClient(clip);
        UseFontKind(2);
        DrawMessdatenMonitor(p->Model(), InstalledMeasurementFiles(), target.currentLine, 2, 2, 42);
    });
    RegisterViewPainter(kViewTagesauswertung, [p](const TViewTarget& target, const TRect& clip) {
        ClearClient(clip);
        UseFontKind(2);
        ProjectModel& m = p->Model();
        const int n = target.currentLine;
        const TDailyEvaluationState& state = DailyEvaluationState();
        // The evaluation is kept for one storage process at a time, so it is drawn only if it
        // belongs to the one asked for; otherwise the note appears. The range is tested before the
        // number is used as an index.
        if (state.storageProcess == n && n >= 1 && std::size_t(n) <= m.speicherprozesse.Count())
            DailyEvaluationView(m, 2, 1, n, state.evaluation, m.speicherprozesse[std::size_t(n)], state.date);
        else
            DrawTagesauswertung(2, 1, n);
    });
}

// The rows of a dictionary view: "(record) source = translation" for the
// index positions from the first line on.
void DrawDicView(const TViewTarget& target, const TDictionary& d, std::string_view title) {
    // The caller must have made sure that the dictionary has a source index, as DrawDictionaryList
    // does.
    const TDicIndex& index = *d.sourceIndex;
    WriteTextAtRaw(2, 1, std::string(title) + "  " + Num(index.count) + " / " + Num(DicRecordCount(d)));
    // Positions are 1-based, so a first line of 0 is raised to 1; at least one row is tried even
    // if the page reports none.
    const int first = std::max(1, int(target.firstLine));
    const int rows = std::max(1, int(target.linesPerPage));
    for (int row = 0; row < rows; ++row) {
        // With a first line of 21 the first row shows position 21, in text row 3 below the
        // heading. The loop ends early when the index has no more entries.
        const int position = first + row;
        if (position > index.count) break;
        const TDicIndexRec& e = index.entries[std::size_t(position)];
        const TDicPair pair = ReadDicPair(d, e.record);
        // Unmarked rows get a blank in place of the ">", so the text stays aligned.
        const std::string mark = position == target.currentLine ? ">" : " ";
        WriteTextAtRaw(1, row + 3, mark + "(" + Num(e.record) + ") " + pair.source + " = " + pair.translation);
    }
}

}  // namespace valdoran
