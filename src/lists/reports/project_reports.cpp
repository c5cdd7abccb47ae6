/*
 * Draws four reports about a project at a position the caller gives: its summary, the load of its
 * tables, a list of record sizes and its data versions. Apart from the record sizes, which are
 * constants, the figures are read from the model or the version record at the time of the call,
 * and nothing is changed there. Headings go through the normal text output, while project values
 * are written raw inside an ElementDataScope or with the raw call alone.
 */
#include "lists/reports/project_reports.h"

#include <algorithm>

#include "foundation/files/path_map.h"
#include "foundation/text/cp1252.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/text/list_text.h"
#include "project/visu/visu_element_helpers.h"

namespace valdoran {

void ProjectSummary(const ProjectModel& m, const std::string& projectFile,
                    const std::string& projectFolder, int col, int row) {
    // A colon anywhere in the name counts as a drive, so "C:\a.prj" is used as it stands, while
    // "a.prj" gets the folder and a backslash in front.
    const bool drive = projectFile.find(':') != std::string::npos;
    // The file as the user's system writes its path (the text screen's
    // Windows-1252).
    const std::string file = Cp1252(MapPath(drive ? projectFile : projectFolder + "\\" + projectFile));
    // The caption and the file go out in one write, so the file name follows directly however long
    // the caption is.
    const std::string caption = ListCaption("Projektdatei: ");
    {
        const ElementDataScope data;
        WriteTextAtRaw(col, row, caption + file);
    }
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1, "Projektname");
    WriteTextAt(col + 34, row + 1, PadStrLeft(9, "Takt(ms)"));
    WriteTextAt(col + 43, row + 1, PadStrLeft(8, "Version"));
    WriteTextAt(col + 52, row + 1, "Datum");
    const ElementDataScope data;
    const TProjektParamRec& p = m.param;
    WriteTextAtRaw(col, row + 2, p.projektname.view());
    WriteTextAtRaw(col + 34, row + 2, TimeToStr(p.basistaktMs.ToExtended(), 8));
    WriteTextAtRaw(col + 43, row + 2, PadStrLeft(8, std::to_string(p.projektVersion)));
    WriteTextAtRaw(col + 52, row + 2, DateToStr(p.speicherDatum));
}

std::string LoadText(int count, int maximum) {
    // A maximum of 0 or less gives 0 instead of a division by zero. The conversion to Extended
    // comes before the division, which would otherwise cut to whole numbers: 50 of 400 gives 12.5.
    // The result is not capped, so a table above its maximum shows more than 100.
    const Extended load = maximum > 0 ? Extended(count) / maximum * 100 : 0;
    return RealToStrFmt(load, 6, 2) + "%";
}

void LoadReport(const ProjectModel& m, int col, int row) {
    HighlightTitleRows(row, row);
    WriteTextAt(col, row, "Systemauslastung:");
    HighlightHeaderRows(row + 1, row + 1);
    WriteTextAt(col, row + 1, "Art");
    WriteTextAt(col + 20, row + 1, "Anzahl");
    WriteTextAt(col + 30, row + 1, "Max.");
    WriteTextAt(col + 40, row + 1, "Auslastung");
    ShadeListLines(row + 2);
    // Counts the data sets that have at least one element; an empty set does not add to the load.
    auto visuSets = [](const VisuGroup& g) {
        return int(
            std::count_if(g.counts.begin(), g.counts.end(), [](std::uint16_t c) { return c > 0; }));
    };
    // The offsets are rows relative to the title. The gaps at 5 and 10 leave blank rows between
    // groups, and the last offset, 16, must stay below the 18 where the element part begins.
    const struct {
        int offset;
        const char* caption;
        int maximum;
        int count;
    } lines[] = {
        {2, "Variable", 400, int(m.variablen.Count())},
        {3, "IO-Variable", 200, int(m.iovars.Count())},
        {4, "Textvariable", 400, int(m.textvars.Count())},
        {6, "Prozeduren", 120, int(m.uprocs->count)},
        {7, "Funktionen", 120, int(m.ufuncs->count)},
        {8, "Anweisungen", 200, int(m.anweisungen->count)},
        {9, "Bedingungen", 99, int(m.bedingungen->count)},
        {11, "Profile", 8, int(m.param.profilZahl)},
        {12, "Speicherprozesse", 20, int(m.speicherprozesse.Count())},
        {13, "IO-Karten", 10, int(m.ioKarten.Count())},
        {14, "Addins", 20, int(m.addIns.Count())},
        {15, "Visualisierungen", 10, visuSets(m.visu)},
        {16, "Bedienfelder", 10, visuSets(m.bedfeld)},
    };
    for (const auto& l : lines) {
        const int r = row + l.offset;
        WriteTextAt(col, r, PadStrRight(20, l.caption));
        WriteTextAtRaw(col + 20, r, std::to_string(l.count));
        WriteTextAtRaw(col + 30, r, std::to_string(l.maximum));
        WriteTextAtRaw(col + 45, r, LoadText(l.count, l.maximum));
    }
    // The element slots of each data set against the 171 a set holds.
    int r = row + 18;
    const struct {
        int group;
        const char* title;
        const char* caption;
        int sets;
    } groups[] = {{1, "Visualisierungselemente:", "Visualisierung ", m.param.visuDatensaetze},
                  {2, "Bedienfeldelemente:", "Bedienfeld ", m.param.bedienfeldDatensaetze}};
    for (const auto& g : groups) {
        WriteTextAt(col, r++, g.title);
        // The number of sets is limited to kVisuDatensaetze; with none, just the title is drawn.
        // The row advances together with the set number.
        for (int k = 1; k <= std::min<int>(g.sets, int(kVisuDatensaetze)); ++k, ++r) {
            // The load is based on the valid elements; the total count appears only in the
            // parentheses.
            const TVisuSetCounts c = GetVisuSetCounts(m, g.group, k);
            WriteTextAtRaw(col, r, ListCaption(g.caption) + std::to_string(k));
            WriteTextAtRaw(col + 20, r,
                           std::to_string(c.valid) + "(" + std::to_string(c.count) + ")");
            WriteTextAtRaw(col + 30, r, std::to_string(kMaxVisuElemente));
            WriteTextAtRaw(col + 45, r, LoadText(c.valid, int(kMaxVisuElemente)));
        }
        // The loop has already moved r past its last line, so this leaves one blank row. With two
        // sets the first title is at row + 18, the sets at 19 and 20, and the second title at row
        // + 22.
        ++r;  // two rows below the last line
    }
}

void RecordSizeReport(int col, int row) {
    // The sizes are fixed figures, not taken from sizeof, so changing a record type in the program
    // does not change them here. Some array sizes are multiples of their record: sysvararray is
    // 400 x 361 = 144400.
    static const struct {
        const char* type;
        int bytes;
    } kSizes[] = {{"Prozess", 56067},
                  {"SYSVAR", 361},
                  {"AVAR", 295},
                  {"IOVAR", 707},
                  {"iokarte", 454},
                  {"protorec", 33},
                  {"anweisung", 2270},
                  {"bedingung", 1388},
                  {"visibobjekt", 760},
                  {"vozobjekt", 381},
                  {"procfunctyp", 2642},
                  {"sysvararray", 144400},
                  {"avararray", 118000},
                  {"iovararray", 141400},
                  {"procfunctyparray", 63408},
                  {"anweisungarray", 456270},
                  {"bedingungarray", 138800},
                  {"visibobjzusarray", 65532},
                  {"visibobjektarray", 130720}};
    const ElementDataScope data;
    for (const auto& s : kSizes) {
        // The wider name field moves the number of "Prozess" one column to the right: it ends
        // after 24 characters, the others after 23.
        const std::size_t width = std::string_view(s.type) == "Prozess" ? 18 : 17;
        WriteTextAtRaw(col, row++,
                       PadStrRight(width, s.type) + PadStrLeft(6, std::to_string(s.bytes)));
    }
}

void DataVersionList(const ProjectModel& m, int col, int row, const TProjektVersionRec& v) {
    // The labels carry their own padding: 14 characters each, but 15 for profilparam, whose number
    // therefore ends one column further right.
    const struct {
        const char* label;
        std::int32_t value;
    } sections[] = {{"Projekt       ", v.projekt},       {"Treiber       ", v.treiber},
                    {"IO-Karten     ", v.ioKarten},      {"Avardaten     ", v.avardaten},
                    {"IOvardaten    ", v.iovardaten},    {"uproctypdaten ", v.uproctypdaten},
                    {"ufunctypdaten ", v.ufunctypdaten}, {"anweisdaten   ", v.anweisdaten},
                    {"bedingdaten   ", v.bedingdaten},   {"visibobj      ", v.visibobj},
                    {"textvardaten  ", v.textvardaten},  {"speicherproz  ", v.speicherproz},
                    {"profilparam    ", v.profilparam}};
    const ElementDataScope data;
    for (const auto& s : sections)
        WriteTextAtRaw(col, row++, s.label + PadStrLeft(8, std::to_string(s.value)));
    // The clamp keeps the index p - 1 below kProjektVersionProzesse, whatever count the project
    // holds; a negative count gives no lines. Processes are numbered from 1, the version array
    // from 0.
    const int prozesse = std::clamp<int>(m.param.prozessZahl, 0, kProjektVersionProzesse);
    for (int p = 1; p <= prozesse; ++p)
        WriteTextAtRaw(
            col, row++,
            "Prozess     " + std::to_string(p) + PadStrLeft(8, std::to_string(v.prozess[p - 1])));
    // The profiles continue on the row after the last process, limited in the same way by their
    // own constant.
    const int profile = std::clamp<int>(m.param.profilZahl, 0, kProjektVersionProfile);
    for (int k = 1; k <= profile; ++k)
        WriteTextAtRaw(col, row++,
                       "Profildaten " + std::to_string(k) +
                           PadStrLeft(8, std::to_string(v.profildaten[k - 1])));
}

}  // namespace valdoran
