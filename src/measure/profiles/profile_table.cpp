/*
 * Keeps a profile's rows end to end in one flat array, where column 1 is the selector and the
 * columns from 2 on belong to bound operands. A row travels as a TProfilDatensatz, whose entries
 * are numbered from 1 like the columns: lookups copy it out of the array and hand it to the
 * operands, while storing and updating bring it back. Column count and last row number come from
 * the TProfilparamRec, so a definition and its values must be passed as a pair. The searches rely
 * on ascending selectors.
 */
#include "measure/profiles/profile_table.h"

#include <algorithm>

#include "foundation/messages/messages.h"
#include "project/records/operand_ref.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

bool ProfilDatenGeaendert = false;

namespace {

int Count(const TProfilparamRec& d) {
    return std::clamp<int>(d.spaltenzahl, 0, kProfilMaxSpalten);
}

Extended Selector(const TProfilparamRec& d, const TProfilDaten& t, int r) {
    return GetProfilValue(r, 1, Count(d), t);
}

// Rows count from 0 and columns from 1: with 3 columns, row 2 column 1 is at 2 * 3 + 1 - 1 = 6.
std::size_t At(int r, int c, int count) {
    return static_cast<std::size_t>(r * count + c - 1);
}

// The test c <= count is needed besides the size test, since column 4 of a 3-column table would
// otherwise land on column 1 of the next row.
bool InTable(int r, int c, int count) {
    return r >= 0 && c >= 1 && c <= count && r * count + c - 1 < kProfilMaxWerte;
}

TOperandRef Source(const TProfilparamRec& d, int c) {
    const TProfilSpaltenQuelle q = d.quellen[c - 1];
    return TOperandRef{q.operandClass, q.number, 0};
}

}  // namespace

Extended GetProfilValue(int r, int c, int count, const TProfilDaten& t) {
    return InTable(r, c, count) ? t[At(r, c, count)].ToExtended() : 0;
}

void SetProfilValue(int r, int c, int count, TProfilDaten& t, Extended value) {
    if (InTable(r, c, count)) t[At(r, c, count)] = TReal6::From(value);
}

void GetProfilDatensatz(int count, int r, int last, TProfilDatensatz& rec, const TProfilDaten& t) {
    if (r < 0 || r > last) return;
    for (int c = 1; c <= count && InTable(r, c, count); ++c)
        rec[static_cast<std::size_t>(c)] = t[At(r, c, count)];
}

void ReadProfilDatensatz(int r, const TProfilparamRec& d, const TProfilDaten& t,
                         TProfilDatensatz& rec) {
    GetProfilDatensatz(Count(d), r, d.letzterDs, rec, t);
}

void PutProfilDatensatz(int count, int r, const TProfilDatensatz& rec, TProfilDaten& t) {
    for (int c = 1; c <= count && InTable(r, c, count); ++c)
        t[At(r, c, count)] = rec[static_cast<std::size_t>(c)];
}

bool InsertProfilDatensatz(int r, TProfilparamRec& d, const TProfilDatensatz& rec,
                           TProfilDaten& t) {
    const int count = Count(d);
    const int last = d.letzterDs;
    if (count == 0 || r < 0 || r > last + 1) return false;
    // After the insertion the table would hold last + 2 rows: with 20 columns and last = 98, 100 *
    // 20 = 2000 values still fit, one row more does not.
    if ((last + 2) * count > kProfilMaxWerte) {
        ShowError(nullptr, kProfilTabelleVoll);
        return false;
    }
    TProfilDatensatz moved{};
    // Runs from the last row down so that each row is copied before its place is overwritten. For
    // r = last + 1 nothing moves and the record is appended.
    for (int k = last; k >= r; --k) {
        GetProfilDatensatz(count, k, last, moved, t);
        PutProfilDatensatz(count, k + 1, moved, t);
    }
    PutProfilDatensatz(count, r, rec, t);
    d.letzterDs = last + 1;
    ProfilDatenGeaendert = true;
    return true;
}

bool DeleteProfilDatensatz(int r, TProfilparamRec& d, TProfilDaten& t) {
    const int count = Count(d);
    const int last = d.letzterDs;
    if (r < 0 || r > last) return false;
    TProfilDatensatz moved{};
    // Runs in ascending order, each row going into the place just freed. The former last row's
    // values stay in the array; only the smaller letzterDs takes them out of use.
    for (int k = r + 1; k <= last; ++k) {
        GetProfilDatensatz(count, k, last, moved, t);
        PutProfilDatensatz(count, k - 1, moved, t);
    }
    d.letzterDs = last - 1;
    return true;
}

TProfilInterval SearchProfilInterval(const TProfilparamRec& d, const TProfilDaten& t, Extended x) {
    const int last = d.letzterDs;
    TProfilInterval found;
    if (last < 0) return found;
    if (x <= Selector(d, t, 0)) {
        found.lo = 0;
    } else if (x >= Selector(d, t, last)) {
        found.lo = last;
    } else {
        int lo = 0;
        int hi = last;
        // Halves the range while s(lo) <= x < s(hi) holds. With selectors 0, 10, 20, 30 and x =
        // 15, mid 1 gives lo = 1 and mid 2 gives hi = 2, so lo ends at 1 with status 2.
        while (hi - lo >= 2) {
            const int mid = (lo + hi) / 2;
            if (x >= Selector(d, t, mid))
                lo = mid;
            else
                hi = mid;
        }
        found.lo = lo;
    }
    const int hi = found.lo + 1;
    if (hi <= last) found.status = hi < last && found.lo > 0 ? 2 : 1;
    return found;
}

int LookupProfil(std::uint8_t kind, const TProfilparamRec& d, const TProfilDaten& t, Extended x,
                 TProfilDatensatz& rec) {
    const int last = d.letzterDs;
    if (last < 0) return -1;
    const int count = Count(d);
    const TProfilInterval in = SearchProfilInterval(d, t, x);
    const int lo = in.lo;
    if (kind == kProfilKeinerUnter) {
        GetProfilDatensatz(count, lo, last, rec, t);
    } else if (kind == kInterpolOhne) {
        // Only an x beyond the middle takes the upper row: between 10 and 20, 15 still gives the
        // lower row and 16 the upper one. The last row has no upper neighbour, hence lo < last
        // first.
        const bool upper = lo < last && x - Selector(d, t, lo) >
                                            (Selector(d, t, lo + 1) - Selector(d, t, lo)) / 2;
        GetProfilDatensatz(count, upper ? lo + 1 : lo, last, rec, t);
    } else {
        GetProfilDatensatz(count, lo, last, rec, t);
        // With status 0 no row follows lo, and the row copied above stands. Otherwise f is the
        // share of the way to the next row: x = 12 between selectors 10 and 20 gives f = 0.2, and
        // values 100 and 200 give 120.
        if (in.status == 1 || in.status == 2) {
            const Extended s0 = Selector(d, t, lo);
            const Extended f = (x - s0) / (Selector(d, t, lo + 1) - s0);
            rec[1] = TReal6::From(x);
            for (int c = 2; c <= count; ++c) {
                const Extended v0 = GetProfilValue(lo, c, count, t);
                const Extended v1 = GetProfilValue(lo + 1, c, count, t);
                rec[static_cast<std::size_t>(c)] = TReal6::From(v0 + f * (v1 - v0));
            }
        }
    }
    return in.status;
}

void FindProfilSelector(const TProfilparamRec& d, const TProfilDaten& t, int& row, bool& exists,
                        Extended x) {
    row = SearchProfilInterval(d, t, x).lo;
    // An empty table also yields row 0, so letzterDs is tested before that row's selector is
    // looked at.
    exists = d.letzterDs >= 0 && Selector(d, t, row) == x;
}

// With selectors 10, 20, 30, a record at 25 finds lo = 1 and is inserted at pos 2, while one at 20
// gets pos 1 and meets its own row. pos is set even when the result is false, so it is no sign of
// success.
bool StoreProfilDatensatz(bool replace, int& pos, TProfilparamRec& d, TProfilDaten& t,
                          const TProfilDatensatz& rec) {
    const Extended x = rec[1].ToExtended();
    const int last = d.letzterDs;
    if (last < 0) {
        pos = 0;
        return InsertProfilDatensatz(0, d, rec, t);
    }
    const int lo = SearchProfilInterval(d, t, x).lo;
    pos = Selector(d, t, lo) < x ? lo + 1 : lo;
    int prev = pos > 0 ? pos - 1 : pos;
    if (pos > 0 && x < Selector(d, t, prev)) {
        --pos;
        prev = pos > 0 ? pos - 1 : pos;
    }
    // Exact comparison works because x came out of a TReal6, the format in which the selectors are
    // stored.
    const bool atPrev = Selector(d, t, prev) == x;
    const bool atPos = pos <= last && Selector(d, t, pos) == x;
    if (atPrev || atPos) {
        if (!replace) return false;
        if (atPrev) pos = prev;
        PutProfilDatensatz(Count(d), pos, rec, t);
        ProfilDatenGeaendert = true;
        return true;
    }
    return InsertProfilDatensatz(pos, d, rec, t);
}

void SetProfilVariables(ProjectModel& m, const TProfilparamRec& d, const TProfilDatensatz& rec) {
    for (int c = 2; c <= Count(d); ++c)
        SetOperandValue(m, Source(d, c), rec[static_cast<std::size_t>(c)]);
}

// An operand that gives no value leaves its entry untouched, so the caller decides by the prior
// content of rec what such a column holds.
void ReadProfilVariables(ProjectModel& m, const TProfilparamRec& d, TProfilDatensatz& rec) {
    for (int c = 2; c <= Count(d); ++c) {
        TReal6 value;
        if (GetOperandValue(m, Source(d, c), value)) rec[static_cast<std::size_t>(c)] = value;
    }
}

bool ApplyProfilDatensatz(ProjectModel& m, int r, Extended& selector, const TProfilparamRec& d,
                          const TProfilDaten& t) {
    if (r < 0 || r > d.letzterDs) return false;
    TProfilDatensatz rec{};
    ReadProfilDatensatz(r, d, t, rec);
    SetProfilVariables(m, d, rec);
    selector = rec[1].ToExtended();
    return true;
}

int ApplyProfilValueKind(ProjectModel& m, std::uint8_t kind, const TProfilparamRec& d,
                         const TProfilDaten& t, Extended x) {
    TProfilDatensatz rec{};
    const int status = LookupProfil(kind, d, t, x, rec);
    // An empty table leaves the variables as they were; without the test they would receive the
    // blank record.
    if (status >= 0) SetProfilVariables(m, d, rec);
    return status;
}

bool UpdateProfilDatensatz(ProjectModel& m, int r, const TProfilparamRec& d, TProfilDaten& t) {
    if (r < 0 || r > d.letzterDs) return false;
    TProfilDatensatz rec{};
    // Reading the row first keeps its selector, and the old value of a column whose operand cannot
    // be read, through the write back.
    ReadProfilDatensatz(r, d, t, rec);
    ReadProfilVariables(m, d, rec);
    PutProfilDatensatz(Count(d), r, rec, t);
    ProfilDatenGeaendert = true;
    return true;
}

bool InsertProfilDatensatzAfter(ProjectModel& m, int r, TProfilparamRec& d, TProfilDaten& t) {
    const int last = d.letzterDs;
    if (r < 0 || r > last) return false;
    TProfilDatensatz rec{};
    ReadProfilVariables(m, d, rec);
    const Extended s = Selector(d, t, r);
    // Keeps the selectors in order: between 10 and 20 the new row gets 15, after a last row at 20
    // it gets 21.
    rec[1] = TReal6::From(r == last ? s + 1 : (s + Selector(d, t, r + 1)) / 2);
    return InsertProfilDatensatz(r + 1, d, rec, t);
}

const char* GetInterpolationName(int kind) {
    switch (kind) {
        case kInterpolOhne: return "ohne";
        case kInterpolLinear: return "linear";
        case kInterpolKubisch: return "kubisch";
        default: return "?";
    }
}

}  // namespace valdoran
