/*
 * Sets up, looks up and names the records of statements, conditions and user routines.
 * Initialising a table resets each record first and then applies the fixed entries and the count.
 * For statements and conditions the count is the highest valid index, not a number of records,
 * since index 0 is in use.
 */
#include "project/code/routine_records.h"

#include <algorithm>
#include <cstring>

#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

template <typename T>
void ZeroBytes(T& rec) {
    // The size comes from the deduced type, so pass the record itself; a pointer would only clear
    // the pointer.
    std::memset(static_cast<void*>(&rec), 0, sizeof(T));
}

}  // namespace

procfunctyp* TProcFuncTable::Find(int n) {
    if (n < 1 || n > kProcFuncCapacity) return nullptr;
    // Record 25 is block 1, place 0; record 120 is block 4, place 23.
    return &blocks[(n - 1) / kProcFuncBlockSize][(n - 1) % kProcFuncBlockSize];
}

const procfunctyp* TProcFuncTable::Find(int n) const {
    return const_cast<TProcFuncTable*>(this)->Find(n);
}

std::string RoutineText(const char (&field)[kRoutineTextField]) {
    const char* end = static_cast<const char*>(std::memchr(field, 0, kRoutineTextField));
    return std::string(field, end ? static_cast<std::size_t>(end - field) : kRoutineTextField);
}

void SetRoutineText(char (&field)[kRoutineTextField], std::string_view text) {
    // At least one byte remains for the terminator. The text must not lie inside the field itself,
    // as memcpy forbids overlap.
    const std::size_t n = std::min(text.size(), kRoutineTextField - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, kRoutineTextField - n);
}

void InitAnweisungRec(anweisung& rec) {
    ZeroBytes(rec);
    rec.kind = kAnweisungCode;
    rec.spare23 = 1;
    rec.spare27 = 1;
    rec.spare29 = 1;
    rec.nameFollowsText = 1;
}

void InitBedingungRec(bedingung& rec) {
    ZeroBytes(rec);
    rec.kind = kBedingungCode;
    rec.edited = 1;
}

void ClearProcFuncRec(procfunctyp& rec) {
    ZeroBytes(rec);
}

void ClearProcFuncBlock(TProcFuncBlock& block) {
    for (procfunctyp& rec : block) ClearProcFuncRec(rec);
}

void InitAnweisungTable(TAnweisungTable& table) {
    for (anweisung& rec : table.items) InitAnweisungRec(rec);
    // Must follow the loop, which clears every name.
    table.items[0].name = "keine Anweisung";
    table.count = 0;
}

void InitBedingungTable(TBedingungTable& table) {
    for (bedingung& rec : table.items) InitBedingungRec(rec);
    // Runs after the loop, which would otherwise reset both kinds to 1 and clear the names.
    SetPredefinedBedingungen(table);
    table.count = 1;
}

void ClearProcFuncTable(TProcFuncTable& table) {
    for (TProcFuncBlock& block : table.blocks) ClearProcFuncBlock(block);
    table.count = 0;
}

void SetPredefinedBedingungen(TBedingungTable& table) {
    table.items[0].kind = kBedingungAlwaysTrue;
    table.items[0].name = "immer erfüllt"_cp;
    table.items[1].kind = kBedingungNeverTrue;
    table.items[1].name = "nie erfüllt"_cp;
}

std::string GetBedingungName(const TBedingungTable& table, int n) {
    // With count 1 both predefined conditions are found. The slot test keeps a count above 99 from
    // leading outside the array.
    if (n < 0 || n > table.count || n >= kBedingungSlots) return "??";
    return table.items[n].name.str();
}

std::string GetAnweisungName(const TAnweisungTable& table, int n) {
    if (n < 0 || n > table.count || n > kMaxAnweisungIndex) return "??";
    return table.items[n].name.str();
}

std::string GetAnweisungNameIfFixed(const TAnweisungTable& table, int n) {
    if (n < 0 || n > table.count || n > kMaxAnweisungIndex) return {};
    const anweisung& rec = table.items[n];
    return rec.nameFollowsText == 0 ? rec.name.str() : std::string();
}

anweisung& GetAnweisungRecord(TAnweisungTable& table, int n) {
    // Limited by capacity, not by the count, so unused statements are reachable too.
    return table.items[std::clamp(n, 0, kMaxAnweisungIndex)];
}

const anweisung& GetAnweisungRecord(const TAnweisungTable& table, int n) {
    return table.items[std::clamp(n, 0, kMaxAnweisungIndex)];
}

}  // namespace valdoran
