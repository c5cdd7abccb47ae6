/*
 * Fills records and tables with their defaults and puts run-time values back before a run. Most
 * initialisers zero the whole record and then set what differs from zero, whereas the resets touch
 * only the fields they name and leave the rest of the project data alone. The cast functions work
 * on all person slots, whatever the table's count says.
 */
#include "project/records/record_defaults.h"

#include <algorithm>
#include <cstring>

#include "foundation/numbers/number_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {

template <class T>
void ZeroRecord(T& rec) {
    std::memset(static_cast<void*>(&rec), 0, sizeof(T));
}

constexpr std::uint16_t kDefaultVoicePercent = 50;
constexpr std::size_t kProfilShortNameLen = 3;

// Serves user and IO variables alike, since both have these field names. The value must be set
// first because the run minimum and maximum are copied from it: a start value of 5 leaves all
// three at 5.
template <class Var>
void ResetToStart(Var& v) {
    v.wert = v.anfangswert;
    v.betriebsbereich.violated = 0;
    v.zulaessigerBereich.violated = 0;
    v.runMinimum = v.wert;
    v.runMaximum = v.wert;
}

}  // namespace

// --- the cast

void InitCastRec(int n, TPersonRec& rec) {
    ZeroRecord(rec);
    rec.name = LongToStr(n);
    rec.speechText = LongToStr(n);
    rec.pitch = kDefaultVoicePercent;
    rec.speed = kDefaultVoicePercent;
}

void InitCastTable(TCastTable& table) {
    for (std::size_t i = 0; i < kMaxCast; ++i) {
        // Person numbers count from 1 and slots from 0, so slot 0 gets the name "1".
        InitCastRec(static_cast<int>(i + 1), table.persons[i]);
    }
}

void ResetCastRunState(TCastTable& table) {
    for (TPersonRec& p : table.persons) {
        std::fill(std::begin(p.jointTimes), std::end(p.jointTimes), TReal6{});
        std::fill(std::begin(p.jointAngles), std::end(p.jointAngles), TReal6{});
        std::fill(std::begin(p.jointTargets), std::end(p.jointTargets), TReal6{});
    }
}

void ClearCastFlags(TCastTable& table) {
    for (TPersonRec& p : table.persons) {
        p.onStage1 = 0;
        p.onStage2 = 0;
    }
}

bool IsCastNrValid(const TCastTable& table, int n) {
    // The second limit keeps a stored count above the table size from admitting a number without a
    // slot: a count of 60 still ends at 50.
    return n >= 1 && n <= std::min<int>(table.count, static_cast<int>(kMaxCast));
}

void InitSceneRecDefaults(TPersonRec& rec) {
    // Only the look is set here; the other fields of the person keep their values, so this can
    // follow InitCastRec.
    rec.skinColour = 14;
    rec.hairColour = 0;
    rec.shoeColour = 0;
    rec.thickness = TReal6::From(1.0L);
    rec.size = TReal6::From(6.0L);
}

// --- profiles

void InitProfilRec(int n, ProfilparamSlot& rec) {
    rec.fill(0);
    // The name is the record's first field, a text of capacity 40.
    const TShortStr<40> name(ClipText("p" + LongToStr(n), kProfilShortNameLen));
    // Copies the whole text object, length byte included, over the start of the raw slot. Number 7
    // gives "p7", while 123 is cut to "p12".
    std::memcpy(rec.data(), &name, sizeof(name));
}

void ClearProfilBlock(ProfilDatenSlot& block) {
    block.fill(0);
}

// --- IO variables

void InitIOVariableRec(IOVAR& rec) {
    ZeroRecord(rec);
    for (TIOSkalierung& s : rec.skalierung) {
        s.faktor = TReal6::From(1.0L);
        s.offset = TReal6{};
    }
}

void InitIOVariableTable(FixedTable<IOVAR, kMaxIOVars>& table) {
    IOVAR fresh;
    InitIOVariableRec(fresh);
    // Fills unused slots as well, so a record taken into use later already has its factors of 1.0.
    for (IOVAR& rec : table.Slots()) rec = fresh;
    table.SetCount(0);
}

// --- start values

void ResetVarsToStart(ProjectModel& m) {
    for (AVAR& v : m.variablen.Used()) ResetToStart(v);
}

void ResetIOVarsToStart(ProjectModel& m) {
    for (IOVAR& v : m.iovars.Used()) ResetToStart(v);
}

// --- program tables

void ClearDriverTable(ProjectModel& m) {
    m.treiber.Clear();
}

void ClearDriverLoaded(ProjectModel& m) {
    for (TTreiberRec& t : m.treiber.Slots()) t.flag = 0;
}

// --- user routine tables

std::unique_ptr<TProcFuncTable> AllocProcTypTable() {
    auto table = std::make_unique<TProcFuncTable>();
    ZeroRecord(*table);
    return table;
}

void MakeProcTypFromDescriptor(const TSysRoutineRec& descriptor, procfunctyp& rec) {
    ZeroRecord(rec);
    rec.head = descriptor;
    // The counters are cleared after the descriptor is copied, as the copy would bring its counts
    // back.
    rec.head.usageCount = 0;
    rec.head.callCount = 0;
}

}  // namespace valdoran
