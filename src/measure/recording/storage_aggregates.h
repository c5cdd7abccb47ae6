#pragma once
// The evaluation kind ("Auswertung") of the value columns 1..8 of a storage
// process: kept in the record's bytes 310..317, behind the 21 format bytes.

#include <cstdint>
#include <string>

#include "project/records/small_records.h"

namespace valdoran {

inline constexpr int kAggregateColumns = 8;
inline constexpr int kAggregateKinds = 9;  // 0..8

enum TColumnAggregate : std::uint8_t {
    caOhne = 0,
    caDauerGroesser0 = 1,
    caDauerGleich0 = 2,
    caSumme = 3,
    caMittelwert = 4,
    caMinMax = 5,
    caErsterWert = 6,
    caLetzterWert = 7,
    caLetzterMinusErster = 8,
};

// "Ohne", "Dauer >0", "Dauer =0", "Summe", "Mittelwert", "Min und Max",
// "erster Wert", "letzter Wert", "Letzter-Erster"; "Ohne" for any other.
std::string GetColumnAggregateName(int kind);

// The kind of column k (1..8); 0 for another column.
std::uint8_t GetColumnAggregate(const TSpeicherprozRec& rec, int k);
void SetColumnAggregate(TSpeicherprozRec& rec, int k, std::uint8_t kind);

}  // namespace valdoran
