/*
 * Keeps driver paths longer than kTreiberPfadLaenge out of a card record and tells when a stored
 * path may have been cut.
 */
#include "project/io_karte_treiber.h"

#include <string>

#include "foundation/cp1252.h"
#include "project/project_hooks.h"

namespace valdoran {

bool TreiberPfadPasst(std::string_view driverPath) {
    if (driverPath.size() <= kTreiberPfadLaenge) return true;
    ReportProjectMessage("Treiberpfad länger als 80 Zeichen, nicht übernommen: "_cp +
                         std::string(driverPath));
    return false;
}

bool SetIOKarteTreiber(TIOKarteRec& card, std::string_view driverPath) {
    if (!TreiberPfadPasst(driverPath)) return false;
    card.treiber = driverPath;
    return true;
}

// Length alone proves nothing, because SetIOKarteTreiber accepts a path of exactly the limit; the
// file must be missing too.
bool TreiberPfadAbgeschnitten(std::string_view storedPath, bool fileExists) {
    return !fileExists && storedPath.size() >= kTreiberPfadLaenge;
}

}  // namespace valdoran
