/*
 * Turns the result of storing a row into a line of the run protocol. ReportStoreResult compares it
 * with the last result kept per process in files.reported and asks StoreResultText for the wording
 * only when it changed.
 */
#include "measure/recording/store_report.h"

#include "foundation/text/cp1252.h"

namespace valdoran {

std::string StoreResultText(int n, TSpeicherResult result) {
    std::string reason;
    switch (result) {
        case srOpenFailed:
            reason = "Datei kann nicht geöffnet werden";
            break;
        case srDiskFull:
            reason = "Speicherplatz zu knapp, Aufzeichnung beendet";
            break;
        case srWriteFailed:
            reason = "Fehler beim Schreiben";
            break;
        case srFlushFailed:
            reason = "Fehler beim Leeren des Dateipuffers";
            break;
        case srNameRefused:
            reason = "Dateiname außerhalb des Projektordners";
            break;
        // Results without a failure text give an empty string, which the caller takes as nothing
        // to write.
        default:
            return {};
    }
    return "Speicherprozess " + std::to_string(n) + ": " + Cp1252(reason);
}

void ReportStoreResult(SpeicherprozessDateien& files, ProjectModel& m, int n,
                       TSpeicherResult result) {
    // Process numbers start at 1, the array at 0: process 1 uses entry 0. Others are ignored.
    if (n < 1 || n > kMaxSpeicherprozesse) return;
    TSpeicherResult& last = files.reported.at(static_cast<std::size_t>(n - 1));
    if (result == last) return;
    // Successes are remembered too, so full, full, stored, full gives two lines.
    last = result;
    const std::string text = StoreResultText(n, result);
    if (!text.empty()) m.protokoll.AddProtokollLineTime(text);
}

}  // namespace valdoran
