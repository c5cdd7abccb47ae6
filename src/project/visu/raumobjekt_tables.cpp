/*
 * Keeps each table as one flat byte vector in which record n starts at n * 59531, and copies whole
 * records in and out. The four public methods only pick a table and hand it to the shared Get or
 * Put. An empty vector marks a table in which nothing has been stored yet.
 */
#include "project/visu/raumobjekt_tables.h"

#include <algorithm>

namespace valdoran {

namespace {

constexpr std::size_t kTableSize = kRaumobjektSize * (kMaxRaumobjekt + 1);

bool InRange(int index) {
    return index >= 0 && index <= kMaxRaumobjekt;
}

}  // namespace

bool TRaumobjektTables::Get(const std::vector<std::uint8_t>& table, int index,
                            RaumobjektSpan buffer) {
    const bool ok = InRange(index);
    // An index out of range falls back to offset 0, which keeps the copy below inside the table;
    // index 2 gives 119062.
    const std::size_t at = kRaumobjektSize * static_cast<std::size_t>(ok ? index : 0);
    if (table.empty())
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    else
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(at), kRaumobjektSize,
                    buffer.begin());
    return ok;
}

bool TRaumobjektTables::Put(std::vector<std::uint8_t>& table, int index,
                            ConstRaumobjektSpan buffer) {
    // Tested before the table is sized, so a refused index never allocates the 6012631 bytes.
    if (!InRange(index)) return false;
    if (table.empty()) table.assign(kTableSize, 0);
    std::copy(buffer.begin(), buffer.end(),
              table.begin() + static_cast<std::ptrdiff_t>(kRaumobjektSize * index));
    return true;
}

bool TRaumobjektTables::GetRaumobjekt(int index, RaumobjektSpan buffer) const {
    return Get(bodies_, index, buffer);
}

bool TRaumobjektTables::GetRaumobjektDef(int index, RaumobjektSpan buffer) const {
    return Get(defs_, index, buffer);
}

bool TRaumobjektTables::PutRaumobjekt(int index, ConstRaumobjektSpan buffer) {
    return Put(bodies_, index, buffer);
}

bool TRaumobjektTables::PutRaumobjektDef(int index, ConstRaumobjektSpan buffer) {
    return Put(defs_, index, buffer);
}

}  // namespace valdoran
