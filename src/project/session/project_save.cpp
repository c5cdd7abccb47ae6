// Saving a project: only the marked parts, then the settings when a file
// was written, always the counters file.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/files/file_operations.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/time/system_clock.h"
#include "foundation/text/text_hooks.h"
#include "project/model/change_marks.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/files/process_file.h"
#include "project/session/project_io.h"
#include "project/records/process_defaults.h"
#include "project/files/variable_save.h"

namespace valdoran {

namespace {

void ReportNotWritable(std::string_view name) {
    ShowFehlerMeldung("Datei nicht schreibbar "_cp + std::string(name));
}

// The outcome of one marked part's write: the mark is cleared when it was
// written, kept (and the failure reported) when not.
bool Settle(TProjektSession& s, std::size_t entry, bool ok, std::string_view name) {
    if (ok) {
        s.model.changeFlags[entry] = 0;
    } else {
        // This note is what keeps the mark: SaveAll finally clears the marks of all parts not
        // noted here.
        s.unsavedParts[entry] = true;
        // Parts written through a service pass an empty name, so no message comes from here for
        // them.
        if (!name.empty()) ReportNotWritable(name);
    }
    return ok;
}

std::string BaseOf(const TProjektSession& s) {
    return ProjektBaseOf(s.fileNames);
}

bool WriteCast(std::string_view name, const TCastTable& cast) {
    // The count stored in the table is limited to kMaxCast first; both the slots copied and the
    // count given to the file writer use the limited value.
    const std::size_t count = std::min<std::size_t>(cast.count, kMaxCast);
    std::vector<PersonSlot> slots(count);
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(slots[i].data(), &cast.persons[i], kPersonRecSize);
    return WriteBesetzungFile(name, slots, static_cast<std::uint8_t>(count));
}

// The current data set of the group is given back its saved head before
// the group is written.
bool WriteVisuGroup(TProjektSession& s, int group) {
    if (s.visuSets.CurrentNr(group) != 0) s.visuSets.ReloadVisuHeader(group);
    // A negative count becomes 0 before the conversion to an unsigned type; -1 would otherwise
    // turn into a huge number and be cut to the full kVisuDatensaetze instead of to no sets.
    const std::size_t sets = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, s.visuSets.GetVisuDatensatzCount(group))),
        kVisuDatensaetze);
    const VisuGroup& g = group == 1 ? s.model.visu : s.model.bedfeld;
    return WriteVisuGroupFile(ProjektFileName(BaseOf(s), group == 1 ? ".VS1" : ".VS2"), g, sets);
}

// Whether the settings may be written to prj (and the older .PRO beside it
// deleted): a settings file found damaged at loading is replaced only when
// the user says so. Silent mode answers questions with yes, so there the
// file is kept and the question goes to the status bar only.
bool MayReplaceSettingsFile(TProjektSession& s, const std::string& prj) {
    const std::string& damaged = s.damagedSettingsFile;
    if (damaged.empty()) return true;
    const std::string file = MapPath(damaged);
    // The names are compared in mapped form. A damaged file matters only if this save would
    // replace it or delete it as the .PRO beside prj; one left behind under another base, for
    // example after SaveProjektAs, does not hold up the save.
    if (file != MapPath(prj) && file != MapPath(ReplaceFileExt(prj, ".PRO"))) return true;
    const std::string question = InsertTextArg(
        "Die Datei # war beschädigt. Mit den aktuellen Einstellungen überschreiben?"_cp, damaged);
    if (ConfirmationsOn == 0) {
        ShowStatusText(question);
        return false;
    }
    if (!AskFrage(question)) return false;
    // Forgotten only after a yes, so that later saves no longer ask. After a no the name stays and
    // the question returns with the next save.
    s.damagedSettingsFile.clear();
    return true;
}

// The settings and their .asr bytes; the older settings file goes only when
// the new one is in place.
bool SaveSettings(TProjektSession& s, const std::string& base, bool count) {
    const std::string prj = s.FileName(pfProjekt);
    if (!MayReplaceSettingsFile(s, prj)) {
        s.unsavedParts[cfProjekt] = true;  // kept marked: the next save asks again
        return false;
    }
    const bool settings = s.model.SaveProjektParam(MapPath(prj), count ? 1 : 0);
    // Tried even when the settings could not be written; the older .PRO is deleted only if both
    // writes succeeded.
    const bool asr = WriteAsrFile(ProjektFileName(base, ".asr"), s.model.param);
    if (settings && asr) {
        bool existed = false;
        DeleteFileIfExists(ReplaceFileExt(prj, ".PRO"), existed);
    }
    if (!settings) {
        s.unsavedParts[cfProjekt] = true;
        ReportNotWritable(prj);
    }
    return settings && asr;
}

bool CallOr(const std::function<bool()>& f) {
    // A program without the service has nothing to write, which counts as success, so the part's
    // mark is cleared like that of a written file.
    return f ? f() : true;
}

}  // namespace

// Called on its own before the other parts by SaveProjektFiles and AskSaveProjekt, and again from
// SaveProjektFileSet. Once it has succeeded the mark is clear, and a further call returns true
// without writing.
bool SaveSpeicherprozesseIfChanged(TProjektSession& s, bool count) {
    ProjectModel& m = s.model;
    if (m.changeFlags[cfSpeicherproz] == 0) return true;
    const std::string name = s.FileName(pfSpeicherproz);
    // The count from the settings is limited to the table's size, because first(n) must not reach
    // past the slots.
    const std::size_t n = std::min<std::size_t>(m.param.speicherprozZahl, kMaxSpeicherprozesse);
    const bool ok = WriteRecordTable(
        name, std::span<const TSpeicherprozRec>(m.speicherprozesse.Slots().first(n)));
    // The counter moves only after a successful write, so a failed attempt does not use up a
    // version.
    if (ok && count) ++m.versionen.speicherproz;
    return Settle(s, cfSpeicherproz, ok, name);
}

// All processes share one file, so a single marked process causes the whole table to be written.
// Date and version are part of the records and must be set before the write; on failure the old
// values are put back and the marks stay.
bool SaveProzesseIfChanged(TProjektSession& s, bool count, int& written) {
    ProjectModel& m = s.model;
    std::vector<int> marked;
    for (int p = 1; p <= kMaxProzesse; ++p)
        if (m.changeFlags.Prozess(p) != 0) marked.push_back(p);
    if (marked.empty()) return true;
    // Counts the attempt, not the success; SaveAll uses it to decide whether the settings are
    // written too.
    ++written;
    // What a counted save advances, restored when the file cannot be written.
    const TProjektVersionRec counters = m.versionen;
    std::vector<std::pair<TPackedDate, std::int16_t>> stamps;
    if (count) {
        const TPackedDate today = GetTodayPacked();
        for (int p : marked) {
            Prozess& rec = m.prozesse[p];
            // The old values are taken before StampProzessSaved changes them. stamps[i] belongs to
            // marked[i], the pairing the undo loop below relies on.
            stamps.emplace_back(TPackedDate{rec.changeDate}, std::int16_t{rec.version});
            // Process numbers start at 1, the counters at index 0: process 3 advances prozess[2].
            ++m.versionen.prozess[p - 1];
            StampProzessSaved(rec, today);
        }
    }
    const std::string name = s.FileName(pfProzesse);
    const bool ok = WriteProzesse(name, m.param.prozessZahl, m.prozesse);
    if (ok) {
        for (int p = 1; p <= kMaxProzesse; ++p) m.changeFlags.Prozess(p) = 0;
        return true;
    }
    m.versionen = counters;
    // Without count nothing was stamped, stamps is empty and this loop does nothing.
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        m.prozesse[marked[i]].changeDate = stamps[i].first;
        m.prozesse[marked[i]].version = stamps[i].second;
    }
    // The marks of the processes lie one after another from cfProzess1 on, so process 3 is entry
    // cfProzess1 + 2.
    for (int p : marked) s.unsavedParts[cfProzess1 + static_cast<std::size_t>(p - 1)] = true;
    ReportNotWritable(name);
    return false;
}

// Every marked part is tried even if an earlier one failed; the result is false as soon as one of
// them could not be written. Written grows by one for each counting part tried, and a caller that
// passes count as false leaves the version counters alone.
bool SaveProjektFileSet(TProjektSession& s, bool count, int& written) {
    ProjectModel& m = s.model;
    TProjektChangeFlags& f = m.changeFlags;
    const std::string base = BaseOf(s);
    bool all = true;
    // One marked part: write, count the file, advance its counter (if it
    // has one).
    auto part = [&](std::size_t entry, bool counts, const std::function<void()>& advanceCounter,
                    const std::string& name, auto&& write) {
        if (f[entry] == 0) return;
        const bool ok = write();
        if (counts) ++written;
        if (ok && count && advanceCounter) advanceCounter();
        // Settle stands on the left so that it runs for each part. With all first, one failure
        // would short-circuit the later calls, and their marks and messages would be lost.
        all = Settle(s, entry, ok, name) && all;
    };
    TProjektVersionRec& v = m.versionen;

    part(cfSysVars, true, nullptr, s.FileName(pfSysVars),
         [&] { return WriteSysVarFile(s.FileName(pfSysVars), m.sysvars); });
    part(cfAnmerkungen, false, nullptr, s.FileName(pfAnmerkungen),
         [&] { return WriteAnmerkungenFile(s.FileName(pfAnmerkungen), *m.anmerkungen); });
    part(cfMasterCom, false, nullptr, ProjektFileName(base, ".MCM"),
         [&] { return WriteSingleRecord(ProjektFileName(base, ".MCM"), s.comMaster); });
    part(cfSlaveCom, false, nullptr, ProjektFileName(base, ".SCM"), [&] {
        const bool slave = WriteSingleRecord(ProjektFileName(base, ".SCM"), s.comSlave);
        // One mark covers both files. Each is written before the results are combined, so a failed
        // .SCM does not keep the .ACM from being tried.
        const bool third = WriteSingleRecord(ProjektFileName(base, ".ACM"), s.comThird);
        return slave && third;
    });
    part(cfAddIns, true, nullptr, "", [&] { return CallOr(s.services.saveAddInList); });
    part(
        cfTreiber, false, [&] { ++v.treiber; }, "",
        [&] { return CallOr(s.services.saveTreiberTable); });
    part(
        cfIOKarten, true, [&] { ++v.ioKarten; }, s.FileName(pfIOKarten),
        [&] { return WriteTableFile(s.FileName(pfIOKarten), m.ioKarten); });
    part(
        cfProfilparam, true, [&] { ++v.profilparam; }, s.FileName(pfProfilparam),
        [&] {
            const std::size_t n = std::min<std::size_t>(m.param.profilZahl, kMaxProfile);
            return WriteProfilparamFile(s.FileName(pfProfilparam), *m.profilparam, n);
        });
    // If SaveProjektFiles has already tried this table and failed, the part is noted as unsaved;
    // it is then neither tried nor reported a second time.
    if (f[cfSpeicherproz] != 0 && !s.unsavedParts[cfSpeicherproz]) {
        ++written;
        all = SaveSpeicherprozesseIfChanged(s, count) && all;
    }
    part(
        cfBedingungen, true, [&] { ++v.bedingdaten; }, s.FileName(pfBedingungen),
        [&] { return WriteBedingungFile(s.FileName(pfBedingungen), *m.bedingungen); });
    part(
        cfAnweisungen, true, [&] { ++v.anweisdaten; }, s.FileName(pfAnweisungen),
        [&] { return WriteAnweisungFile(s.FileName(pfAnweisungen), *m.anweisungen); });
    if (f[cfVariablen] != 0 || f[cfVarStartwerte] != 0) {
        ++written;  // the routine keeps its marks and reports when it fails
        if (!SaveVariablesFile(m, s.FileName(pfVariablen), count ? 1 : 0)) {
            // Two marks share this file. After a failure, the marks still set are noted one by
            // one, so that the final clearing in SaveAll keeps exactly those.
            s.unsavedParts[cfVariablen] = f[cfVariablen] != 0;
            s.unsavedParts[cfVarStartwerte] = f[cfVarStartwerte] != 0;
            all = false;
        }
    }
    if (f[cfIOVars] != 0 || f[cfIOStartwerte] != 0) {
        ++written;
        if (!SaveIoVariablesFile(m, s.fileNames, count ? 1 : 0)) {
            s.unsavedParts[cfIOVars] = f[cfIOVars] != 0;
            s.unsavedParts[cfIOStartwerte] = f[cfIOStartwerte] != 0;
            all = false;
        }
    }
    part(
        cfTextVars, true, [&] { ++v.textvardaten; }, s.FileName(pfTextVars),
        [&] { return WriteTableFile(s.FileName(pfTextVars), m.textvars); });
    part(
        cfUprocs, true, [&] { ++v.uproctypdaten; }, s.FileName(pfUprocs),
        [&] { return WriteProcFuncFile(s.FileName(pfUprocs), *m.uprocs); });
    part(
        cfUfuncs, true, [&] { ++v.ufunctypdaten; }, s.FileName(pfUfuncs),
        [&] { return WriteProcFuncFile(s.FileName(pfUfuncs), *m.ufuncs); });
    part(cfSonderobjekt, false, nullptr, ProjektFileName(base, ".MHG"),
         [&] { return WriteSingleRecord(ProjektFileName(base, ".MHG"), s.sonderobjekt); });

    // The data sets: their marks are cleared with all others at the end.
    bool visuWritten = false;
    // Success clears no mark here, unlike in the parts above; a failure is noted in unsavedParts
    // so that its mark outlasts the clearing in SaveAll.
    for (int group : {1, 2}) {
        const std::size_t entry = VisuGroupPart(group);
        if (f[entry] == 0) continue;
        ++written;
        if (WriteVisuGroup(s, group)) {
            visuWritten = true;
        } else {
            s.unsavedParts[entry] = true;
            ReportNotWritable(ProjektFileName(base, group == 1 ? ".VS1" : ".VS2"));
            all = false;
        }
    }
    // Both groups share one counter, which advances once even when both files were written.
    if (visuWritten && count) ++v.visibobj;
    // The loop above has left the marks alone, so this test still sees them, also when a group
    // could not be written.
    if (f[cfVisu] != 0 || f[cfBedienfelder] != 0) {
        if (!CallOr(s.services.saveSystemObjects)) all = false;
    }
    return all;
}

namespace {

// The save of SaveProjektAll, adding to the parts already noted unsaved.
bool SaveAll(TProjektSession& s, std::string_view baseView, bool count) {
    const std::string base(baseView);
    ProjectModel& m = s.model;
    TProjektChangeFlags& f = m.changeFlags;
    bool all = true;

    // A flagged OpenGL record is stored as saved (its flag clear), so that a
    // loaded project does not count as modified from the start.
    for (auto [rec, suffix] : {std::pair{&s.oglProjekt, ".OGL"}, std::pair{&s.oglTitel, ".OGT"}}) {
        if ((*rec)[kOglParamChangedAt] == 0) continue;
        // The flag is cleared in a copy, which replaces the record only after a successful write.
        // After a failure the record is still flagged and the next save tries again.
        TOglParamBytes saved = *rec;
        saved[kOglParamChangedAt] = 0;
        const std::string name = ProjektFileName(base, suffix);
        if (WriteSingleRecord(name, saved)) {
            *rec = saved;
        } else {
            ReportNotWritable(name);
            all = false;
        }
    }
    if (f[cfBesetzung] != 0) {
        const std::string name = ProjektFileName(base, ".VOC");
        all = Settle(s, cfBesetzung, WriteCast(name, *s.cast), name) && all;
    }
    if (f[cfExport] != 0) {
        const std::string name = ProjektFileName(base, ".EXP");
        all = Settle(s, cfExport, WriteSingleRecord(name, s.exportParam), name) && all;
    }
    // Must precede SaveProzesseIfChanged, which writes the process table only if it finds a marked
    // process.
    MarkCurrentProzessChanged(m);

    int written = 0;
    all = SaveProjektFileSet(s, count, written) && all;
    all = SaveProzesseIfChanged(s, count, written) && all;
    // A counted part makes the settings due as well. If only the Anmerkungen changed, written
    // stays 0 and the settings are saved only if they were marked themselves.
    if (written > 0) f[cfProjekt] = kChangedByLoader;

    if (f[cfProjekt] != 0) all = SaveSettings(s, base, count) && all;
    // Comes after the parts, because their saves advance the counters stored here. It is written
    // even when no part was marked.
    if (!WriteProjektVersionFile(s.FileName(pfVersionen), m.versionen)) {
        ReportNotWritable(s.FileName(pfVersionen));
        all = false;
    }
    // Clears what the individual saves left marked, such as the visu groups. A part noted as
    // unsaved keeps its mark and is tried again by the next save.
    for (std::size_t e = 0; e < kProjektChangeFlags; ++e)
        if (!s.unsavedParts[e]) f[e] = 0;
    bool existed = false;
    DeleteFileIfExists(ProjektFileName(base, ".ex"), existed);
    return all;
}

}  // namespace

bool SaveProjektAll(TProjektSession& s, std::string_view base, bool count) {
    // Emptied even when the call is refused for an empty base, so the notes never stem from an
    // earlier save.
    s.unsavedParts = {};
    if (base.empty()) return false;
    return SaveAll(s, base, count);
}

bool SaveProjektFiles(TProjektSession& s, std::string_view base) {
    s.unsavedParts = {};
    // Without a project there is nothing to save, and no base to name files
    // by (they would land in the current folder as ".PRJ", ".VER" ...).
    if (base.empty()) return false;
    if (!ProjektBaseFits(base)) {
        ShowMeldung(ProjektBaseTooLongText(base));
        return false;
    }
    // Must follow the reset of unsavedParts: a failure noted here tells SaveProjektFileSet to pass
    // over this table.
    const bool storage = SaveSpeicherprozesseIfChanged(s, true);
    // SaveAll stands first so that the other parts are saved even when the storage processes
    // failed.
    return SaveAll(s, base, true) && storage;
}

// With every part marked, the save writes the complete set of files under the current base. The
// counters are cleared before it, so the counted save advances them from their cleared state.
bool ResetAndSaveProjekt(TProjektSession& s) {
    NewProjektId(s);
    s.model.ClearVersionen();
    MarkAllPartsModified(s.model.changeFlags);
    return SaveProjektFiles(s, s.base);
}

bool SaveProjektAs(TProjektSession& s, std::string_view newBase) {
    if (!ProjektBaseFits(newBase)) {  // the project stays as it was
        ShowMeldung(ProjektBaseTooLongText(newBase));
        return false;
    }
    s.base = std::string(newBase);
    s.folder = GetAbsoluteFileDir(s.fileNames, newBase);
    // The table must name the new files before the save starts, since SaveProjektFileSet takes its
    // names and its base from the table and not from s.base. A failed save does not return to the
    // old names.
    SetProjektFileNames(s.fileNames, newBase);
    SetProjektAuxFileNames(s.fileNames, newBase);
    ResetVersions(s.model);
    // The two OpenGL records carry their own changed flag outside changeFlags, where
    // MarkAllPartsModified does not reach. Without these lines an unchanged record would get no
    // .OGL or .OGT under the new base.
    s.oglProjekt[kOglParamChangedAt] = 1;
    s.oglTitel[kOglParamChangedAt] = 1;
    return ResetAndSaveProjekt(s);
}

void AskSaveProjekt(TProjektSession& s) {
    if (s.base.empty()) return;  // no project open
    // Storage processes are saved without asking, before the check for changes, so a successful
    // save keeps them out of the question below.
    SaveSpeicherprozesseIfChanged(s, true);
    std::string list;
    if (IsProjektModified(s.model, list)) {
        const std::string question =
            InsertTextArg("Projekt # wurde geändert. "_cp, s.FileName(pfName)) +
            "Geänderte Teile: "_cp + ChangedProjektPartNames(s.model.changeFlags) + "\r" +
            "Daten speichern?"_cp;
        // After a no nothing further is written and the marks stay set.
        if (AskFrage(question)) SaveProjektFiles(s, s.base);
    } else if (IsVarStartModified(s.model.changeFlags)) {
        // Changed start values alone are saved without a question. Only the file set is written;
        // the number in written is not used, so neither the settings nor the counters file
        // follows.
        int written = 0;
        s.unsavedParts = {};
        SaveProjektFileSet(s, true, written);
    }
    bool existed = false;
    // Removed whatever the answer was, and also when nothing had changed.
    DeleteFileIfExists(ProjektFileName(s.base, ".ex"), existed);
}

}  // namespace valdoran
