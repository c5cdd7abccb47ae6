/*
 * Writes the run settings of a project as lines of text and breaks longer texts into screen lines.
 * The summary moves the caller's row counter forward, while the wrapping function returns the next
 * free row, so further output can follow either one. Most option lines appear only when the option
 * is set, so the height of the summary varies.
 */
#include "lists/reports/run_settings_report.h"

#include <algorithm>
#include <string>

#include "foundation/drawing/text_screen.h"
#include "foundation/text/cp1252.h"
#include "project/names/element_kinds.h"

namespace valdoran {

namespace {

constexpr std::size_t kBlockLineWidth = 80;

// "werden" or "werden nicht" before "ignoriert".
std::string Ignored(const char* label, std::uint8_t ignored) {
    return std::string(label) + (ignored ? "" : " nicht") + " ignoriert";
}

// The processes whose abort (or end) step lies within their steps.
int ProcessesWithStep(const ProjectModel& m, bool abort) {
    // The count from the settings is limited to kMaxProzesse before it serves as an index;
    // processes start at 1.
    const int count = std::clamp<int>(m.param.prozessZahl, 0, kMaxProzesse);
    int with = 0;
    for (int n = 1; n <= count; ++n) {
        const Prozess& p = m.prozesse[n];
        const int step = abort ? p.abortStep : p.endStep;
        // The upper bound is UsedSteps(), whereas CountAbortSteps and CountEndSteps compare with
        // stepCount.
        if (step >= 1 && step <= p.UsedSteps()) ++with;
    }
    return with;
}

}  // namespace

void WriteRunSettingsSummary(const ProjectModel& m, const TRunSettingsContext& context, int col,
                         int valueCol, int& row) {
    const TProjektParamRec& p = m.param;
    // Both helpers advance the caller's row through the reference, so lines that are left out
    // leave no gap.
    auto line = [&](const std::string& text) { WriteTextAt(col, row++, text); };
    auto value = [&](const std::string& label, const std::string& v) {
        WriteTextAt(col, row, label);
        WriteTextAt(col + valueCol, row++, v);
    };

    // How the project runs: on its own, or as a part of a master-slave link.
    value("Ausführungsart:"_cp, p.masterSlaveAusfuehrung != 0 ? "Master-Slave-Modus" : "Einzelplatz");
    if (p.masterSlaveAusfuehrung != 0) {
        std::string text = "  Das Projekt wird im Master-Slave-Modus als # ausgeführt"_cp;
        // The "#" marks the place of the mode name. It must remain in the text: without it find
        // returns npos and replace throws.
        text.replace(text.find('#'), 1, GetRunModeName(context.runMode));
        line(text);
        ++row;
    }

    line("Fehler-Handling:");
    line(Ignored("  Rechenfehler werden", p.rechenfehlerIgnorieren));
    line(Ignored("  Sys-Proc-Fehler werden", p.sysProcFehlerIgnorieren));
    ++row;

    line("Ausführung:"_cp);
    if (p.warteBedIgnorieren) line("  Wartebedingungen werden ignoriert");
    if (p.protokolldatei) line("  Die Protokolldatei wird aktualisiert");
    if (p.meldungenProtokollieren) line("   Meldungen werden protokolliert");
    if (p.emailBeiFehlerabbruch) line("  Im Notfall wird eine Email gesendet");
    const std::string count = std::to_string(std::clamp<int>(p.prozessZahl, 0, kMaxProzesse));
    line("  Ein Abbruchschritt ist definiert bei " + std::to_string(ProcessesWithStep(m, true)) +
         " von " + count + " Prozessen");
    line("  Ein Endeschritt ist definiert bei " + std::to_string(ProcessesWithStep(m, false)) +
         " von " + count + " Prozessen");
    // A start data set of 1 or below gets no line; only a higher number is reported.
    if (p.startVisuDatensatz > 1) value("Start-Visu-Datensatz:", std::to_string(p.startVisuDatensatz));
    if (p.startBedienfeldDatensatz > 1)
        value("Start-Bedienfelddatensatz:", std::to_string(p.startBedienfeldDatensatz));
    ++row;

    if (p.sprachausgabe != 0) line("Sprachausgabe aktiv");
    if (context.translationActive) line("  Projektübersetzung aktiv"_cp);
}

int WriteWrappedText(int col, int row, std::string_view text) {
    // Each pass removes at least one character, so the loop ends. An empty text draws nothing and
    // returns row unchanged.
    while (!text.empty()) {
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
        if (lineEnd > kBlockLineWidth) {
            // The cut falls on the last blank among the first 80 characters, or hard at 80 if
            // there is none or only a leading one. A 100-character line whose last such blank is
            // at index 74 gives 74 characters, drops the blank and leaves 25 for the next row.
            std::size_t cut = text.substr(0, kBlockLineWidth).find_last_of(' ');
            if (cut == std::string_view::npos || cut == 0) cut = kBlockLineWidth;
            WriteTextAt(col, row++, text.substr(0, cut));
            text.remove_prefix(cut);
            if (text.starts_with(' ')) text.remove_prefix(1);
            continue;
        }
        WriteTextAt(col, row++, text.substr(0, lineEnd));
        text.remove_prefix(lineEnd);
        // CR LF counts as one break, a lone CR or LF also as one. Two breaks in a row give an
        // empty line, but a break at the very end adds none.
        if (text.starts_with("\r\n")) text.remove_prefix(2);
        else if (!text.empty()) text.remove_prefix(1);
    }
    return row;
}

}  // namespace valdoran
