/*
 * Turns the figures of a run into protocol lines in a fixed order. The stack depth is written each
 * time, while a figure from the record or the program-wide counters gets its line only when it is
 * above zero, so an uneventful run leaves a single line.
 */
#include "project/run/run_statistics.h"

#include <string>

#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

// The 64-bit parameter takes the 16-bit and 32-bit counters alike without loss. The label is
// converted to Windows-1252 before the digits are added.
void Line(RunProtocol& p, const char* utf8Label, std::int64_t number) {
    p.AddProtokollText(Cp1252(utf8Label) + std::to_string(number));
}

}  // namespace

void ShowRunStatistics(RunProtocol& p, const TRunStatRec& s, std::uint16_t maxStackpointer,
                       const TRunStatCounters& c) {
    Line(p, "max. Stackpointer ", maxStackpointer);
    if (s.ProfileLoaded != 0) Line(p, "Profile geladen ", s.ProfileLoaded);
    if (s.ProfileSaved != 0) Line(p, "Profile gespeichert ", s.ProfileSaved);
    if (s.ProfilwerteChanged != 0) Line(p, "Profilwerte geändert ", s.ProfilwerteChanged);
    if (s.SpeicherdateienCreated > 0)
        Line(p, "Speicherdateien angelegt ", s.SpeicherdateienCreated);
    if (s.SpeicherdateienOpen > 0) Line(p, "Speicherdateien geöffnet ", s.SpeicherdateienOpen);
    if (s.SpeicherdatenWritten > 0) Line(p, "Speicherdaten geschrieben ", s.SpeicherdatenWritten);
    if (c.visuDatensatzChanges != 0) Line(p, "Visudatensatzchange ", c.visuDatensatzChanges);
    if (c.bedfeldDatensatzChanges != 0)
        Line(p, "Bedfelddatensatzchange ", c.bedfeldDatensatzChanges);
    if (c.timerErrors > 0) Line(p, "Timerfehler: ", c.timerErrors);
    if (c.changeExceptions > 0) Line(p, "Change-Exceptions: ", c.changeExceptions);
    if (c.paintExceptions > 0) Line(p, "Paint-Exceptions: ", c.paintExceptions);
}

}  // namespace valdoran
