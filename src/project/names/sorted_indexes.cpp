/*
 * Orders the element numbers of the project's lists by name without moving the elements
 * themselves: a sort writes only to its TNameIndex. The sorts first bound the element count, then
 * go either through SortUpper, which prepares upper-cased names, or straight to SelectionSort with
 * CompareNames. The two variable lists finish with KeepVisible. Nothing here follows later changes
 * of names or counts, so a list has to be sorted again before GetSortIndexEntry and
 * FindIndexPosition give current answers.
 */
#include "project/names/sorted_indexes.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/strings.h"
#include "project/model/access_hooks.h"

namespace valdoran {

namespace {

int Clamp(std::size_t count) {
    return static_cast<int>(std::min(count, kNameIndexEntries));
}

// Orders entries first..count; after(a, b) is true when element a's name
// sorts after element b's.
void SelectionSort(TNameIndex& index, int first, int count,
                   const std::function<bool(int a, int b)>& after) {
    // The sort permutes the numbers that Reset fills in, so no element number from an earlier,
    // longer list survives.
    index.Reset();
    auto& e = index.entries;
    // Elements 1..3 named C, A, B: the first pass finds A and gives 2, 1, 3, the second finds B
    // and gives 2, 3, 1.
    for (int i = first; i <= count - 1; ++i) {
        int m = i;
        for (int j = i + 1; j <= count; ++j)
            if (after(e[m], e[j])) m = j;
        if (m != i) std::swap(e[i], e[m]);
    }
    index.listChanged = true;
    index.listed = static_cast<std::uint16_t>(count);
}

// Upper-cased names of elements 1..count (entry 0 unused).
template <class NameOf>
void SortUpper(TNameIndex& index, int first, int count, NameOf nameOf) {
    // The names are converted once per element here, because the sort compares them in a nested
    // loop.
    std::vector<std::string> keys(static_cast<std::size_t>(count) + 1);
    for (int n = 1; n <= count; ++n) keys[static_cast<std::size_t>(n)] = UpperCaseStr(nameOf(n));
    SelectionSort(index, first, count, [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] > keys[static_cast<std::size_t>(b)];
    });
}

// In user mode: the elements the end user may see first (in their order),
// the others behind them; listed := their number.
template <class Visible>
void KeepVisible(TNameIndex& index, int count, Visible visible) {
    // Outside user mode listed keeps the full count that SelectionSort has set.
    if (!UserMode()) return;
    auto begin = index.entries.begin() + 1;
    auto end = begin + count;
    // This must follow the sort, because the stable partition carries the name order into both
    // groups. Sorted entries 3, 1, 2 with element 1 hidden become 3, 2, 1 and listed becomes 2.
    auto split = std::stable_partition(begin, end, [&](std::uint16_t n) { return visible(n); });
    index.listed = static_cast<std::uint16_t>(split - begin);
}

}  // namespace

void SortAnweisungIndex(const TAnweisungTable& table, TNameIndex& index) {
    const int count = std::min<int>(table.count, kMaxAnweisungIndex);
    SortUpper(index, 1, count, [&](int n) { return table.items[n].name.view(); });
}

void SortBedingungIndex(const TBedingungTable& table, TNameIndex& index) {
    const int count = std::min<int>(table.count, kBedingungSlots - 1);
    // Starting at 2 keeps element 1 in entry 1 whatever its name is.
    SortUpper(index, 2, count, [&](int n) { return table.items[n].name.view(); });
}

void SortTableIndex(const TProcFuncTable& table, TNameIndex& index) {
    const int count = std::min<int>(table.count, kProcFuncCapacity);
    SortUpper(index, 1, count, [&](int n) { return table.Find(n)->head.name.view(); });
}

void SortSysRoutineIndex(TSysRoutineTable which, TNameIndex& index) {
    const TSysRoutineView& tables = SysRoutineView();
    // A negative count becomes 0 and gives an empty list; SortUpper sizes its key vector from this
    // value.
    const int count = std::clamp(tables.Count(which), 0, static_cast<int>(kNameIndexEntries));
    SortUpper(index, 1, count, [&](int n) {
        // A number without a routine gets an empty name and so sorts ahead of the named ones.
        const TSysRoutineRec* r = tables.Routine(which, n);
        return r ? r->name.view() : std::string_view();
    });
}

void SortAnweisungIndex(ProjectModel& m) {
    SortAnweisungIndex(*m.anweisungen, m.nameIndexes.anweisungen);
}

void SortBedingungIndex(ProjectModel& m) {
    SortBedingungIndex(*m.bedingungen, m.nameIndexes.bedingungen);
}

void SortIOVariableIndex(ProjectModel& m) {
    TNameIndex& index = m.nameIndexes.ioVariablen;
    const int count = Clamp(m.iovars.Count());
    SelectionSort(index, 1, count, [&](int a, int b) {
        return CompareNames(m.iovars[a].name.view(), m.iovars[b].name.view());
    });
    KeepVisible(index, count, [&](int n) { return m.iovars[n].anwenderzugaenglich != 0; });
}

void SortVariableIndex(ProjectModel& m) {
    TNameIndex& index = m.nameIndexes.variablen;
    const int count = Clamp(m.variablen.Count());
    SelectionSort(index, 1, count, [&](int a, int b) {
        return CompareNames(m.variablen[a].name.view(), m.variablen[b].name.view());
    });
    KeepVisible(index, count, [&](int n) { return m.variablen[n].anwenderinitialisierbar != 0; });
}

void SortSysVarIndex(ProjectModel& m) {
    SortUpper(m.nameIndexes.sysVariablen, 1, Clamp(m.sysvars.Count()),
              [&](int n) { return m.sysvars[n].name.view(); });
}

void SortUprocIndex(ProjectModel& m) {
    SortTableIndex(*m.uprocs, m.nameIndexes.uprocs);
}

void SortUfuncIndex(ProjectModel& m) {
    SortTableIndex(*m.ufuncs, m.nameIndexes.ufuncs);
}

int GetSortIndexEntry(int n, const TNameIndex& index) {
    // Only the array bounds are checked, not listed, so a position behind the visible part yields
    // a hidden element.
    if (n < 1 || n > static_cast<int>(kNameIndexEntries)) n = 1;
    return index.entries[static_cast<std::size_t>(n)];
}

int FindIndexPosition(int element, int count, const TNameIndex& index) {
    // The caller's count sets the reach: with listed only the visible elements are found, with the
    // full element count the hidden ones too.
    const int last = std::min(count, static_cast<int>(kNameIndexEntries));
    for (int pos = 1; pos <= last; ++pos)
        if (index.entries[static_cast<std::size_t>(pos)] == element) return pos;
    return 0;
}

}  // namespace valdoran
