/*
 * Draws three text views: the header of the current measurement file, a table with the measurement
 * file of each storage process, and a short notice for a 3D body. RegisterFileViewPainters ties a
 * painter to each view kind; when a view is drawn, its painter passes the window's current line to
 * a drawing function, which reads the file headers anew and keeps nothing between calls. Fixed
 * captions go through WriteTextAt, while paths, names and numbers are written raw.
 */
#include "ui/mainwindow/painter/file_views.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/program/program_startup.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/path_map.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/storage/storage_lists.h"
#include "lists/text/list_text.h"
#include "measure/files/measurement_file.h"
#include "measure/recording/storage_files.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/measurement_commands.h"

namespace valdoran {

namespace {

constexpr TViewKind kViewMessdateiEdit = 47;
constexpr TViewKind kViewMessdateiList = 56;

std::string Num(long n) { return std::to_string(n); }

// The header of the current measurement file ("Messdatei bearbeiten"),
// the window's current line the selected column.
void DrawMessdateiInfo(const std::string& name, int selected) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    // An empty name ends the test before a read is tried; a failed read takes the same branch, so
    // header and rows are used only after a successful one.
    if (name.empty() || !ReadMessdateiHeader(name, header, rows)) {
        WriteTextAt(2, 1, "Messdatei:");
        {
            // The inner block ends the scope before the message below, which is a caption and not
            // data.
            const ElementDataScope data;
            WriteTextAtRaw(20, 1, ShownPath(name));
        }
        WriteTextAt(2, 3, "Die Messdatei kann nicht gelesen werden.");
        return;
    }
    ShadeListLines(1);
    MeasurementFileInfo(2, 2, selected, rows, header, name);
}

// The measurement files of the storage processes, storage process n in row
// kMessdateiListFirstRow + n - 1; the window's current one highlighted.
void DrawMessdateiList(ValdoranProgram& p, int current) {
    const ProjectModel& m = p.Model();
    const std::string folder = p.FileNames().Name(pfFolder);
    HighlightTitleRows(1, 1);
    WriteTextAt(2, 1, "Messdateien der Speicherprozesse");
    {
        const ElementDataScope data;
        WriteTextAtRaw(2, 2, ShownPath(folder));
    }
    // The heading sits two rows above the first process: with a first row of 6 it is row 4, and
    // row 5 stays blank.
    const int header = kMessdateiListFirstRow - 2;
    HighlightHeaderRows(header, header);
    WriteTextAt(2, header, "Nr");
    WriteTextAt(6, header, "Speicherprozess");
    WriteTextAt(30, header, "Datei");
    WriteTextAt(52, header, "Datensätze"_cp);
    const int count = int(m.speicherprozesse.Count());
    if (count == 0) {
        WriteTextAt(2, kMessdateiListFirstRow, "keine Speicherprozesse");
        return;
    }
    ShadeListLines(kMessdateiListFirstRow);
    const ElementDataScope data;
    for (int n = 1; n <= count; ++n) {
        const int row = kMessdateiListFirstRow + n - 1;
        const TSpeicherprozRec& rec = m.speicherprozesse[std::size_t(n)];
        const std::string file = GetSpeicherprozessFilename(rec);
        TMessdateiHeaderRec h{};
        std::int32_t rows = 0;
        const std::string path = SpeicherprozessPathIn(folder, rec);
        // An empty path is not read, and rows counts only after a successful read; a missing file
        // and an unreadable one both show "fehlt".
        const bool readable = !path.empty() && ReadMessdateiHeader(path, h, rows);
        // The current line is compared with the process number, not the text row: current 2 marks
        // the process in row 7.
        UseElementLineColor(n == current);
        WriteTextAtRaw(2, row, Num(n));
        WriteTextAtRaw(6, row, ClipText(rec.name.str(), 22));
        WriteTextAtRaw(30, row, ClipText(file, 20));
        WriteTextAtRaw(52, row, readable ? Num(std::max<std::int32_t>(rows, 0)) : std::string("fehlt"));
    }
    // Reset after the loop, so the highlight cannot stay set when the last process was the current
    // one.
    UseElementLineColor(false);
}

// The information of 3D body n. The bodies' texts come from the 3D view.
void Show3DBodyInfo(int n) {
    WriteTextAtRaw(2, 1, "Nr:" + Num(n));
    WriteTextAt(2, 3, "3D-Ansicht nicht vorhanden: keine Körperinformation."_cp);
}

}  // namespace

void RegisterFileViewPainters(ValdoranProgram& program) {
    // The painter of the list keeps this pointer, so the program object must outlive the
    // registration.
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewMessdateiEdit, [](const TViewTarget& target, const TRect&) {
        DrawMessdateiInfo(MessdateiCommands().current, target.currentLine);
    });
    RegisterViewPainter(kViewMessdateiList, [p](const TViewTarget& target, const TRect&) {
        DrawMessdateiList(*p, target.currentLine);
    });
    RegisterViewPainter(kViewRoInfo, [](const TViewTarget& target, const TRect&) { Show3DBodyInfo(target.currentLine); });
}

}  // namespace valdoran
