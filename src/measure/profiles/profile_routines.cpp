/*
 * Gives user programs their functions and procedures on profile memories, and implements loading,
 * saving and clearing of those memories. A call usually copies the definition and table out of the
 * model, checks memory and row, works on the copies and, if it changed them, writes both back.
 * Arguments count rows from 1, the table from 0, so handlers convert on the way in and mostly on
 * the way out. Failures go through one shared helper that clears the success flag and writes the
 * error line.
 */
#include "measure/profiles/profile_routines.h"

#include <algorithm>
#include <memory>

#include "engine/routines/routine_args.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "project/model/change_flags.h"
#include "project/names/element_names.h"

namespace valdoran {

namespace {

// Numbers under which the dispatcher finds the routines: pr... are registered as procedures, fn...
// as functions.
enum : int {
    prProfilLaden = 5,
    prProfilwert = 20,
    prProfDsEinfuegen = 29,
    prProfNextPos = 30,
    prPrevProfilpos = 31,
    prProfDsLoeschen = 32,
    prProfDsAendern = 33,
    prIncProfilSelect = 37,
    prProfilName = 51,
    prProfilSpeichern = 52,
    prProfilDsWert = 55,
    prProfilwertkl = 132,
    prProfDsNeu = 178,
    prProfSel2DsNr = 179,
    fnMinProfilSelekt = 12,
    fnMaxProfilSelekt = 13,
    fnProfWertzahl = 15,
    fnProfilSelektor = 16,
};

std::string S(long long v) {
    return std::to_string(v);
}

int Word(const TSysParamBlock& b, int k) {
    return RealToWordLimited(ArgValue(b, k));
}
// Limits to the signed 16-bit range, so a huge argument becomes 32767 and then fails the row
// check.
int Small(const TSysParamBlock& b, int k) {
    return std::clamp<std::int32_t>(RealToLong(ArgValue(b, k)), -32768, 32767);
}

// One call on a memory: its profile's definition and table, copied in and
// written back when the call changed them.
struct Memory {
    ProfilSpeicher& s;
    int number = 0;
    int p = 0;
    bool usable = false;
    TProfilparamRec d;
    TProfilDaten t;

    Memory(ProfilSpeicher& speicher, int memory) : s(speicher), number(memory) {
        // Usable also delivers the number of the profile held in the memory. If it refuses,
        // nothing is copied and d keeps its defaults, among them last row -1.
        usable = s.Usable(memory, p);
        if (usable) {
            d = LoadProfilparam(s.Model(), p);
            t = LoadSpeicherTabelle(s.Model(), memory);
        }
    }
    // Definition and table go back together, because a change in the number of rows alters both.
    // Without this call the changes end with the copy.
    void Store() {
        StoreProfilparam(s.Model(), p, d);
        StoreSpeicherTabelle(s.Model(), number, t);
    }
    // In an empty profile the last row is -1, so no row passes.
    bool Valid(int r) const { return usable && r >= 0 && r <= d.letzterDs; }
    Extended Selector(int r) const { return GetProfilValue(r, 1, d.spaltenzahl, t); }
    // Shows the profile number, not the memory number.
    std::string Spnr() const { return " Spnr=" + S(p); }
};

}  // namespace

std::string ProfilSpeicher::FileName(int profile) const {
    // Without a base callback the name is only the ending, such as ".P3".
    return GetProfilFileName(base ? base() : std::string(), profile);
}

// The caller must have checked both numbers, since they are used as indices here. The memory is
// released first and assigned to the profile again only after a successful read, so a failed load
// leaves it without a profile.
bool ProfilSpeicher::Load(int profile, int memory) {
    memories_.profileOf[static_cast<std::size_t>(memory - 1)] = 0;
    TProfilparamRec d = LoadProfilparam(m_, profile);
    TProfilDaten t{};
    const bool ok = LoadProfilDaten(FileName(profile), profile, d, t);
    // Stored whether or not the read succeeded: the corrected definition and the new table replace
    // the old ones in the model either way.
    StoreProfilparam(m_, profile, d);
    StoreSpeicherTabelle(m_, memory, t);
    if (ok) memories_.profileOf[static_cast<std::size_t>(memory - 1)] = static_cast<std::uint8_t>(profile);
    return ok;
}

bool ProfilSpeicher::Save(int memory) {
    int p = 0;
    // A memory without a usable profile has no file name to save under, so nothing is written.
    if (!Usable(memory, p)) return false;
    return SaveProfilDaten(m_, FileName(p), LoadProfilparam(m_, p), LoadSpeicherTabelle(m_, memory));
}

void ProfilSpeicher::Clear() {
    // Only the assignments and row positions are reset; the tables in the model are not touched
    // here.
    memories_.profileOf.fill(0);
    rowPos_.fill(0);
}

void RegisterProfileRoutines(SysRoutineDispatcher& d, ProfilSpeicher& speicher) {
    ProfilSpeicher* s = &speicher;
    // A failed call writes its routine error line.
    auto fail = [&d](bool function, int index, bool& ok, const std::string& text) {
        ok = false;
        d.ProtocolParamError(function, index, text);
    };

    d.RegisterFunction(fnProfWertzahl, GuardedFunction([s, fail](TSysParamBlock& b, bool& ok) -> Extended {
        Memory mem(*s, Small(b, 1));
        if (!mem.usable) {
            fail(true, fnProfWertzahl, ok, S(mem.number) + mem.Spnr());
            return 0;
        }
        return mem.d.letzterDs + 1;
    }));
    d.RegisterFunction(fnProfilSelektor, GuardedFunction([s, fail](TSysParamBlock& b, bool& ok) -> Extended {
        Memory mem(*s, Small(b, 1));
        // Argument 1 means row 0. An error line shows the converted number.
        const int r = Small(b, 2) - 1;
        if (!mem.Valid(r)) {
            fail(true, fnProfilSelektor, ok, S(mem.number) + "," + S(r) + mem.Spnr());
            return 0;
        }
        return mem.Selector(r);
    }));
    for (const int fn : {fnMinProfilSelekt, fnMaxProfilSelekt}) {
        d.RegisterFunction(fn, GuardedFunction([s, fail, fn](TSysParamBlock& b, bool& ok) -> Extended {
            Memory mem(*s, Small(b, 1));
            if (!mem.Valid(0)) {
                fail(true, fn, ok, S(mem.number) + mem.Spnr());
                return 0;
            }
            // Rows are kept in ascending selector order, so the first and last rows hold the
            // smallest and largest selector.
            return mem.Selector(fn == fnMinProfilSelekt ? 0 : mem.d.letzterDs);
        }));
    }

    d.RegisterProcedure(prProfilLaden, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        const int profile = Word(b, 1);
        const int memory = Word(b, 2);
        // The order of the conditions matters: Load runs only once both numbers are in range.
        ok = profile >= 1 && profile <= s->Model().param.profilZahl && memory >= 1 &&
             memory <= kProfilSpeicher && s->Load(profile, memory);
        if (ok)
            ++s->Stat().ProfileLoaded;
        else
            fail(false, prProfilLaden, ok, S(profile) + "," + S(memory));
    }));
    d.RegisterProcedure(prProfilSpeichern, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        // The counter rises only for a file that was really written.
        if (mem.usable && s->Save(mem.number))
            ++s->Stat().ProfileSaved;
        else
            fail(false, prProfilSpeichern, ok, S(mem.number) + mem.Spnr());
    }));
    d.RegisterProcedure(prProfilName, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        const int tv = Word(b, 2);
        // The text variable's number is checked before it is used as an index below.
        if (!mem.usable || !IsTextVarNrValid(s->Model(), tv)) {
            fail(false, prProfilName, ok, S(mem.number) + "," + S(tv) + mem.Spnr());
            return;
        }
        s->Model().textvars[static_cast<std::size_t>(tv)].text = mem.d.name.str();
    }));
    for (const int pr : {prProfilwert, prProfilwertkl}) {
        d.RegisterProcedure(pr, GuardedProcedure([s, fail, pr](TSysParamBlock& b, bool& ok) {
            Memory mem(*s, Word(b, 1));
            const Extended x = ArgValue(b, 2);
            // One procedure always takes the last row not above x; the other follows the kind set
            // in the profile.
            const std::uint8_t kind = pr == prProfilwertkl ? kProfilKeinerUnter : mem.d.interpolation;
            // The memory is tested first, so no lookup is made in a table that was not copied. A
            // negative result counts as a failed call.
            if (!mem.usable || SetProfilVarsAtSelector(s->Model(), kind, mem.d, mem.t, x) < 0)
                fail(false, pr, ok, S(mem.number) + "," + RealToStrDefault(x));
        }));
    }
    d.RegisterProcedure(prIncProfilSelect, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        if (!mem.usable) {
            fail(false, prIncProfilSelect, ok, S(mem.number) + ",.." + mem.Spnr());
            return;
        }
        // Argument 2 is both input and output: 2.5 with a step of 0.5 comes back as 3 and is the
        // selector looked up, so repeated calls walk along the profile.
        const Extended x = ArgValue(b, 2) + ArgValue(b, 3);
        SetArgValue(b, 2, x);
        SetProfilVarsAtSelector(s->Model(), mem.d.interpolation, mem.d, mem.t, x);
    }));
    d.RegisterProcedure(prProfilDsWert, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        const int r = Small(b, 2) - 1;
        Extended selector = 0;
        if (!mem.Valid(r)) {
            fail(false, prProfilDsWert, ok, S(mem.number) + ",...");
            return;
        }
        // The position is kept in one byte. Without the limit row 256 would be stored as 0; the
        // row applied below is still the true r.
        s->RowPos(mem.number) = static_cast<std::uint8_t>(std::min(r, 255));
        ApplyProfilDatensatz(s->Model(), r, selector, mem.d, mem.t);
    }));
    for (const int pr : {prProfNextPos, prPrevProfilpos}) {
        d.RegisterProcedure(pr, GuardedProcedure([s, fail, pr](TSysParamBlock& b, bool& ok) {
            Memory mem(*s, Word(b, 1));
            const bool next = pr == prProfNextPos;
            // The limits are tested before the position moves, so a refused call leaves it where
            // it was, and stepping back from row 0 cannot wrap round.
            if (!mem.usable || (next ? s->RowPos(mem.number) >= mem.d.letzterDs
                                     : s->RowPos(mem.number) == 0)) {
                fail(false, pr, ok, S(mem.number) + ",...");
                return;
            }
            std::uint8_t& pos = s->RowPos(mem.number);
            pos = static_cast<std::uint8_t>(next ? pos + 1 : pos - 1);
            Extended selector = 0;
            ApplyProfilDatensatz(s->Model(), pos, selector, mem.d, mem.t);
            // Moving from row 3 to row 4 returns 5 here, the number as the caller counts it.
            SetArgValue(b, 2, pos + 1);
            SetArgValue(b, 3, selector);
        }));
    }
    d.RegisterProcedure(prProfDsEinfuegen, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        const int r = Small(b, 2) - 1;
        // One position behind the last row is also accepted. With 5 rows, argument 6 gives r = 5:
        // nothing is inserted and 6 is returned.
        if (!mem.usable || r < 0 || r > mem.d.letzterDs + 1) {
            fail(false, prProfDsEinfuegen, ok, S(mem.number) + "," + S(r));
            return;
        }
        if (r <= mem.d.letzterDs) {
            if (!InsertProfilDatensatzAfter(s->Model(), r, mem.d, mem.t)) {
                fail(false, prProfDsEinfuegen, ok, S(mem.number) + "," + S(r));
                return;
            }
            // Reached only after a successful insertion, so a refused one leaves the stored table
            // unchanged.
            mem.Store();
        }
        SetArgValue(b, 2, r + 1);
    }));
    d.RegisterProcedure(prProfDsNeu, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        int pos = 0;
        if (mem.usable) {
            TProfilDatensatz rec{};
            ReadProfilVariables(s->Model(), mem.d, rec);
            // Must come after the variables are read, because the selector is to be the caller's
            // value and not that of the bound variable.
            rec[1] = TReal6::From(ArgValue(b, 2));
            // The call sets pos to the row's index, which is handed back counted from 1.
            ok = StoreProfilDatensatz(true, pos, mem.d, mem.t, rec);
            if (ok) {
                mem.Store();
                SetArgValue(b, 3, pos + 1);
                return;
            }
        }
        // Both an unusable memory and a refused row end here.
        fail(false, prProfDsNeu, ok, S(mem.number) + "," + S(pos + 1));
    }));
    d.RegisterProcedure(prProfDsAendern, GuardedProcedure([s, fail, &d](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        const int r = Small(b, 2) - 1;
        // A usable memory with a wrong row gets this extra line with the row details; the general
        // parameter error follows in either case.
        if (mem.usable && !mem.Valid(r))
            d.ProtocolRoutineError(false, prProfDsAendern,
                                   "Dsnr:" + S(r) + " Wertzahl:" + S(mem.d.letzterDs));
        if (!mem.Valid(r)) {
            fail(false, prProfDsAendern, ok, S(mem.number) + "," + S(r) + mem.Spnr());
            return;
        }
        ++s->Stat().ProfilwerteChanged;
        // Works on the copy, so the row reaches the model only through the Store that follows.
        UpdateProfilDatensatz(s->Model(), r, mem.d, mem.t);
        mem.Store();
    }));
    d.RegisterProcedure(prProfDsLoeschen, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        const int r = Small(b, 2) - 1;
        if (!mem.Valid(r)) {
            fail(false, prProfDsLoeschen, ok, S(mem.number) + "," + S(r));
            return;
        }
        // Has to be decided before the deletion, which changes the last row in the definition.
        const bool wasLast = r == mem.d.letzterDs;
        DeleteProfilDatensatz(r, mem.d, mem.t);
        mem.Store();
        s->Model().changeFlags[cfProfilparam] = kChangedByEditor;
        // After the last row is taken, the position names the row before
        // the new last one (r - 1); every row still in the table is kept.
        if (wasLast) SetArgValue(b, 2, r - 1);
    }));
    d.RegisterProcedure(prProfSel2DsNr, GuardedProcedure([s, fail](TSysParamBlock& b, bool& ok) {
        Memory mem(*s, Word(b, 1));
        const Extended x = ArgValue(b, 2);
        if (!mem.usable) {
            fail(false, prProfSel2DsNr, ok, S(mem.number) + "," + RealToStrDefault(x));
            return;
        }
        // The search fills both variables. The row number goes out just as the search set it, and
        // argument 4 tells with 1 or 0 whether the selector exists.
        int row = 0;
        bool exists = false;
        FindProfilSelector(mem.d, mem.t, row, exists, x);
        SetArgValue(b, 3, row);
        SetArgValue(b, 4, exists ? 1 : 0);
    }));
}

}  // namespace valdoran
