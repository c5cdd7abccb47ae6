/*
 * Chooses the table slot into which an edited statement or condition goes and stores it there. A
 * record used by one place or none is overwritten where it is; otherwise the edit goes into a free
 * slot, so the other users keep the old content. The number passed by reference tells the caller
 * which slot was taken, and the change flag of the part is set with each store.
 */
#include "editing/elements/copy_on_write.h"

#include <algorithm>

#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

constexpr int kMaxStatementNr = kMaxAnweisungIndex;  // 200
constexpr int kMaxConditionNr = kBedingungSlots - 1;  // 99

template <class Table>
int FreeSlot(const Table& t, int first, int count, bool slotReuse) {
    if (slotReuse)
        for (int n = first; n <= count; ++n)
            if (t.items[n].usageCount == 0 && t.items[n].edited == 0) return n;
    // This may lie behind the last valid slot when the table is full; callers compare it with
    // their limit before they write.
    return count + 1;
}

}  // namespace

int FindFreeAnweisungSlot(const ProjectModel& m, bool slotReuse) {
    const TAnweisungTable& t = *m.anweisungen;
    return FreeSlot(t, 1, std::min<int>(t.count, kMaxStatementNr), slotReuse);
}

int FindFreeBedingungSlot(const ProjectModel& m, bool slotReuse) {
    const TBedingungTable& t = *m.bedingungen;
    // An empty table would give 0 + 1 = 1, but conditions are handed out from 2.
    return std::max(2, FreeSlot(t, 2, std::min<int>(t.count, kMaxConditionNr), slotReuse));
}

namespace {

// Into number itself while at most one place uses it, else into slot.
template <class Table, class Rec>
bool StoreShared(ProjectModel& m, Table& t, int first, int last, int freeSlot, const Rec& rec,
                 TProjektPart part, int& number) {
    // With a usage count of 3 the test fails and the copy goes to freeSlot. A number outside
    // first..count, such as 0 for a new element, goes there too.
    const bool own = number >= first && number <= t.count && t.items[number].usageCount <= 1;
    const int slot = own ? number : freeSlot;
    if (slot > last) return false;
    t.items[slot] = rec;
    // Replaces the count that came along with rec: the slot now has one user, the place being
    // edited.
    t.items[slot].usageCount = 1;
    if (slot > t.count) t.count = static_cast<std::uint16_t>(slot);
    m.changeFlags[part] = kChangedByEditor;
    number = slot;
    return true;
}

}  // namespace

bool StoreAnweisung(ProjectModel& m, bool slotReuse, const anweisung& rec, int& number) {
    return StoreShared(m, *m.anweisungen, 1, kMaxStatementNr, FindFreeAnweisungSlot(m, slotReuse),
                       rec, cfAnweisungen, number);
}

bool StoreBedingung(ProjectModel& m, bool slotReuse, const bedingung& rec, int& number) {
    if (StoreShared(m, *m.bedingungen, 2, kMaxConditionNr, FindFreeBedingungSlot(m, slotReuse), rec,
                    cfBedingungen, number))
        return true;
    ShowMeldung("Keine weitere Bedingung möglich"_cp);
    return false;
}

bool NewActionStatement(ProjectModel& m, bool slotReuse, int& number) {
    const int slot = FindFreeAnweisungSlot(m, slotReuse);
    // Returns before anything is touched, so number and table stay as they were; no message is
    // shown here.
    if (slot > kMaxStatementNr) return false;
    TAnweisungTable& t = *m.anweisungen;
    InitAnweisungRec(t.items[slot]);
    t.items[slot].usageCount = 1;
    if (slot > t.count) t.count = static_cast<std::uint16_t>(slot);
    m.changeFlags[cfAnweisungen] = kChangedByEditor;
    number = slot;
    return true;
}

}  // namespace valdoran
