/*
 * Reads and writes the evaluation kind of a column inside the record's format bytes and names it
 * for display.
 */
#include "measure/recording/storage_aggregates.h"

#include <cstddef>

namespace valdoran {

namespace {

constexpr std::size_t kFormats = 21;
// Fixes the layout 21 + 8 + 1 = 30 bytes; the last byte is the numbered-names flag, which column 8
// at index 28 must not reach.
static_assert(kFormats + kAggregateColumns + 1 == sizeof(TSpeicherprozRec::formate));

}  // namespace

std::string GetColumnAggregateName(int kind) {
    static const char* const kNames[kAggregateKinds] = {
        "Ohne",        "Dauer >0",    "Dauer =0",     "Summe",         "Mittelwert",
        "Min und Max", "erster Wert", "letzter Wert", "Letzter-Erster"};
    return kind >= 0 && kind < kAggregateKinds ? kNames[kind] : kNames[0];
}

std::uint8_t GetColumnAggregate(const TSpeicherprozRec& rec, int k) {
    if (k < 1 || k > kAggregateColumns) return 0;
    return rec.formate[kFormats + std::size_t(k - 1)];
}

void SetColumnAggregate(TSpeicherprozRec& rec, int k, std::uint8_t kind) {
    if (k < 1 || k > kAggregateColumns) return;
    rec.formate[kFormats + std::size_t(k - 1)] = kind;
}

}  // namespace valdoran
