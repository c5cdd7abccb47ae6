/*
 * Compares statements and conditions, fills small number lists and builds display texts for IO
 * cards. The comparisons go through SameSourceText, and both card texts get their record from
 * Karte and their address from PortText, so range check and address format are the same in each.
 */
#include "project/records/record_helpers.h"

#include <algorithm>

#include "foundation/numbers/bits.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"
#include "project/code/source_text.h"

namespace valdoran {

namespace {

constexpr int kProzessListLength = 15;
constexpr int kFirstIconIndex = 24;

// Without a zero byte find returns npos, and the minimum then keeps the whole text; "ab", zero,
// "cd" gives "ab".
std::string_view UpToZero(std::string_view s) {
    return s.substr(0, std::min(s.find('\0'), s.size()));
}

const TIOKarteRec* Karte(const ProjectModel& m, int n) {
    if (n < 1 || n > static_cast<int>(kMaxIOKarten)) return nullptr;
    return &m.ioKarten[static_cast<std::size_t>(n)];
}

std::string PortText(const TIOKarteRec& k) {
    return "($" + WordToHexStr(static_cast<std::uint16_t>(k.portAdresse)) + ")";
}

}  // namespace

std::string GetConnectiveText(int kind) {
    switch (kind) {
        case 1:
            return "or";
        case 2:
            return " &";
        default:
            return "?";
    }
}

bool SameSourceText(std::string_view a, std::string_view b) {
    return UpToZero(a) == UpToZero(b);
}

bool SameBedingung(const bedingung& a, const bedingung& b) {
    // The source texts are fetched only when the names already agree.
    return a.name.view() == b.name.view() &&
           SameSourceText(GetBedingungSource(a), GetBedingungSource(b));
}

bool SameAnweisung(const anweisung& a, const anweisung& b) {
    return a.name.view() == b.name.view() &&
           SameSourceText(RoutineText(a.text), RoutineText(b.text));
}

int FindProzessIndex(int number, std::span<const std::uint8_t> list) {
    const int n = std::min<int>(kProzessListLength, static_cast<int>(list.size()));
    // Runs backwards so that the last of several equal entries is found: for the list 4, 7, 7 the
    // number 7 gives 3. Entries after the fifteenth are not looked at.
    for (int i = n; i >= 1; --i) {
        if (list[static_cast<std::size_t>(i - 1)] == number) return i;
    }
    return 0;
}

void FillSequence(int count, int start, std::span<std::uint8_t> buffer) {
    // A negative count becomes 0 and writes nothing. Count 3 with start 5 writes 6, 7, 8.
    const int n = std::clamp<int>(count, 0, static_cast<int>(buffer.size()));
    for (int i = 0; i < n; ++i)
        buffer[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(start + 1 + i);
}

int MakeIconIndexList(std::span<std::uint16_t> list) {
    const int n = std::min<int>(kIconIndexCount, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(kFirstIconIndex + i);
    // Tells the caller how many entries were written, fewer than 30 when the list is shorter.
    return n;
}

std::string GetIOKarteTitle(const ProjectModel& m, int n) {
    const TIOKarteRec* k = Karte(m, n);
    if (!k) return "_??";
    return ClipText("_" + k->kartenname.str() + PortText(*k), kMaxShortStr);
}

std::string GetIOKarteInfo(const ProjectModel& m, int n) {
    const TIOKarteRec* k = Karte(m, n);
    if (!k) return "??";
    return ClipText(LongToStrWidth(n, 2) + " " + k->kartenname.str() + " " + PortText(*k),
                    kMaxShortStr);
}

}  // namespace valdoran
