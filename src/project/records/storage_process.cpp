/*
 * Gives storage-process records their defaults, clears their run fields after loading and before a
 * run, and converts the interval to whole base cycles.
 */
#include "project/records/storage_process.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace valdoran {

void InitSpeicherprozessRec(TSpeicherprozRec& rec) {
    rec = TSpeicherprozRec{};
    rec.intervall = TReal6::From(1000.0L);
    rec.maxDauer = TReal6::From(3600.0L);
    rec.maxDatensaetze = kSpeicherDefaultMaxRows;
    rec.flushZahl = 100;
    rec.pufferGroesse = 100;
    rec.aktiv = 1;
    rec.byte243 = 1;
    std::memset(rec.sichtbar, 1, sizeof rec.sichtbar);
}

void InitSpeicherprozesse(std::span<TSpeicherprozRec> table) {
    if (table.empty()) return;
    InitSpeicherprozessRec(table[0]);
    for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[0];
}

// Unlike the reset before a run, this one also zeroes the record counter but leaves run229, run248
// and run277 as read.
void ResetSpeicherprozessAfterLoad(TSpeicherprozRec& rec) {
    rec.run222 = 0;
    rec.run288 = 0;
    rec.datensatzZaehler = 0;
    rec.byte243 = 1;
}

void ResetSpeicherprozessForRun(TSpeicherprozRec& rec) {
    rec.run222 = 0;
    rec.run229 = 0;
    std::memset(rec.run248, 0, sizeof rec.run248);
    std::memset(rec.run277, 0, sizeof rec.run277);
    rec.run288 = 0;
    rec.byte243 = 1;
}

std::int32_t CalcSpeicherprozessTakt(const TSpeicherprozRec& rec, Extended baseMs) {
    if (!(baseMs > 0)) return 1;
    const Extended q = std::nearbyint(rec.intervall.ToExtended() / baseMs);
    // Compared before the cast, because converting a value outside the int32 range is undefined.
    if (q >= static_cast<Extended>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    // An interval of 4 ms on a base of 10 ms rounds to 0 and becomes 1.
    if (q < 1) return 1;
    return static_cast<std::int32_t>(q);
}

}  // namespace valdoran
