/*
 * Guards the fixed-length driver path of a stored IO card, checking before assignment so that a
 * refused path leaves the old one in place.
 */
#include "project/records/io_card_driver_name.h"

#include <string>

#include "foundation/text/cp1252.h"
#include "project/model/project_hooks.h"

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

// Exactly 80 characters still fit, so length alone proves no cut; the file must be missing too.
bool TreiberPfadAbgeschnitten(std::string_view storedPath, bool fileExists) {
    return !fileExists && storedPath.size() >= kTreiberPfadLaenge;
}

}  // namespace valdoran
