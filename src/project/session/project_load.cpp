// Loading a project: the settings, then the record files in their fixed
// order, the processes, the system variables and what is derived from them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/text/program_language.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/text_hooks.h"
#include "foundation/messages/trace.h"
#include "project/files/derived_file_names.h"
#include "project/files/legacy_formats.h"
#include "project/model/message_shortcuts.h"
#include "project/files/process_file.h"
#include "project/program/program_state.h"
#include "project/session/project_io.h"
#include "project/settings/project_param_defaults.h"
#include "project/settings/project_timing.h"
#include "project/settings/user_mode_flags.h"
#include "project/records/record_defaults.h"
#include "project/names/sorted_indexes.h"

namespace valdoran {

namespace {

// Writes a line only while ProjektLoadTrace is set. The last number written tells how far
// LoadProjekt came; a load without settings shows 1, 2 and 15.
void Trace(int stage) {
    if (ProjektLoadTrace != 0)
        WriteTraceText(MessageOwner, "projektdaten " + std::to_string(stage));
}

// A view, not a copy: writing to it changes the settings. Offsets into it depend on the exact
// layout of the record.
std::span<std::uint8_t> ParamBytes(TProjektParamRec& p) {
    return {reinterpret_cast<std::uint8_t*>(&p), sizeof p};
}

// The span must have room for a whole TReal6. It is copied as bytes because the target offsets
// need not be aligned.
void PutReal(std::span<std::uint8_t> at, Extended x) {
    const TReal6 r = TReal6::From(x);
    std::memcpy(at.data(), &r, sizeof r);
}

// The 3D view settings of a project that never had them.
constexpr std::size_t kView3DAt = 2278;
constexpr std::size_t kView3DSize = 53;
// Lies inside the block, at 2283 - 2278 = 5. InitView3DIfUnset writes 10 there, so a second call
// finds the byte set and leaves the values alone.
constexpr std::size_t kView3DSetAt = 2283;

void InitView3DIfUnset(TProjektParamRec& param) {
    const std::span<std::uint8_t> all = ParamBytes(param);
    if (all[kView3DSetAt] != 0) return;
    const std::span<std::uint8_t> v = all.subspan(kView3DAt, kView3DSize);
    // Bytes that get no value below stay zero, whatever the settings file held there.
    std::fill(v.begin(), v.end(), std::uint8_t{0});
    v[3] = 30;
    v[4] = 0;
    v[5] = 10;
    // The reals follow each other in steps of six bytes, at 7, 13, 19, 25 and 31.
    PutReal(v.subspan(7), 1.0L);
    PutReal(v.subspan(13), 0.01L);
    PutReal(v.subspan(19), 0.01L);
    PutReal(v.subspan(25), 0.01L);
    PutReal(v.subspan(31), 5.0L);
}

// What a read settings record is given before the files are read.
void PrepareSettings(TProjektSession& s, std::string_view base) {
    TProjektParamRec& p = s.model.param;
    p.uebersetzungsRichtung = 0;
    const std::uint8_t language = ProgramLanguage;
    // A direction is set only when online translation is on, the languages differ and one of them
    // is 0. Project 0 with program 1 gives 1, project 1 with program 0 gives 2, and project 1 with
    // program 2 stays at 0.
    if (p.onlineUebersetzung != 0 && p.projektSprache != language &&
        (p.projektSprache == 0 || language == 0))
        p.uebersetzungsRichtung = language == 0 ? 2 : 1;
    ResetProgramFlags();
    // A new identifier also marks the settings changed, so the next save stores it.
    if (p.projektId < 1 || p.projektId > 255) NewProjektId(s);
    InitView3DIfUnset(p);
    const TFontDescBytes font = s.ProgramDefaultFont();
    // Whether the help file exists is looked up on disk at each load and passed in, not taken from
    // the stored settings.
    PrepareLoadedProjektParam(p, font, FileExists(GetProjektHelpFileName(s, base)));
}

// Changes the global default format, so number texts made with it afterwards follow the project
// opened last.
void ApplyNumberFormat(const TProjektParamRec& p) {
    DefaultNumberFormat.fixedPoint = p.realFestkomma != 0;
    DefaultNumberFormat.width = p.gueltigeStellen;
    DefaultNumberFormat.decimals = p.festNachkommastellen;
}

// The settings' number format, font and screen scale.
void ApplySettings(TProjektSession& s) {
    TProjektParamRec& p = s.model.param;
    ApplyNumberFormat(p);
    // Belongs to a full load; ReloadChangedProjektFiles applies the other settings but not the
    // font.
    if (s.services.applyProjektFont) s.services.applyProjektFont(p.standardFont);
    ApplyProjektScreenScale(p);
    ApplyAnwendermodusSettings(p);
}

void ReadCast(std::string_view name, TCastTable& cast) {
    std::vector<PersonSlot> slots(kMaxCast);
    // The slots start with the present persons, so slots that the reader does not fill keep what
    // the table held. When reading fails the table is left untouched, so the caller must have
    // initialised it.
    for (std::size_t i = 0; i < kMaxCast; ++i)
        std::memcpy(slots[i].data(), &cast.persons[i], kPersonRecSize);
    std::uint8_t count = 0;
    if (!ReadBesetzungFile(name, slots, count)) return;
    for (std::size_t i = 0; i < kMaxCast; ++i)
        std::memcpy(&cast.persons[i], slots[i].data(), kPersonRecSize);
    // The count comes from the file and is limited to the size of the table.
    cast.count = std::min<std::uint8_t>(count, kMaxCast);
}

void ReadComParams(TProjektSession& s, std::string_view base) {
    const std::tuple<const char*, TComRecord, TComParamBytes*> coms[] = {
        {".MCM", TComRecord::Master, &s.comMaster},
        {".SCM", TComRecord::Slave, &s.comSlave},
        {".ACM", TComRecord::Third, &s.comThird}};
    for (const auto& [suffix, which, rec] : coms) {
        // A file that cannot be read leads to a zeroed record with defaults, so nothing of a
        // partial read or of an earlier project remains.
        if (ReadComParamFile(ProjektFileName(base, suffix), *rec)) continue;
        rec->fill(0);
        if (s.services.comParamDefaults) s.services.comParamDefaults(which, *rec);
    }
    // Runs after the loop because it needs both records in their final state, read or defaulted.
    if (s.services.prepareComRuntime) s.services.prepareComRuntime(s.comMaster, s.comSlave);
}

// The current process within 1..process count.
void KeepCurrentProzessInRange(ProjectModel& m) {
    // A stored count of 0 is taken as 1. With current process 7 and a count of 3, process 3
    // becomes current.
    const int count = std::clamp<int>(m.param.prozessZahl, 1, kMaxProzesse);
    m.prozesse.SelectCurrent(std::min(m.prozesse.CurrentNr(), count));
}

void CalcTimingAndMarkLoaded(TProjektSession& s) {
    CalcProjektTiming(s.model);
    s.model.param.geladen = 1;
}

void LoadAddins(TProjektSession& s, std::string_view settingsFile) {
    if (s.services.loadProjektAddins) s.services.loadProjektAddins(s.model.param, settingsFile);
}

// A settings file that cannot be settings: reported, and remembered so that
// the save asks before it replaces the file.
TProjektParamRead ReadSettingsFile(TProjektSession& s, const std::string& name) {
    // Damaged is kept apart from Missing: the caller goes on with whatever was read, and only
    // Missing sends LoadProjekt to the older file.
    const TProjektParamRead read = ReadProjektParam(MapPath(name), s.model.param);
    if (read == TProjektParamRead::Damaged) {
        s.damagedSettingsFile = name;
        ShowFehlerMeldung(InsertTextArg("Die Datei # konnte nicht gelesen werden!"_cp, name));
    }
    return read;
}

void UpdateElementUse(TProjektSession& s) {
    if (s.services.updateElementUse) s.services.updateElementUse();
}

// The indexes are derived from the tables, so this comes at the end of LoadProjektFileSet, once
// its files are read.
void RebuildIndexes(TProjektSession& s) {
    ProjectModel& m = s.model;
    if (s.services.rebuildRoutineTexts) s.services.rebuildRoutineTexts();
    SortVariableIndex(m);
    SortIOVariableIndex(m);
    SortUprocIndex(m);
    SortUfuncIndex(m);
    SortSysRoutineIndex(TSysRoutineTable::Procedures, m.nameIndexes.sysProcedures);
    SortSysRoutineIndex(TSysRoutineTable::Functions, m.nameIndexes.sysFunctions);
    SortAnweisungIndex(m);
    SortBedingungIndex(m);
    SortSysVarIndex(m);
}

// The data sets of a group, in rescue mode as many as the user chooses.
void LoadVisuSets(TProjektSession& s, int group) {
    ProjectModel& m = s.model;
    // A reference into the settings: assigning to it below changes the number of data sets the
    // project records.
    std::uint8_t& stored = group == 1 ? m.param.visuDatensaetze : m.param.bedienfeldDatensaetze;
    const std::string caption =
        group == 1 ? "Projekt retten:Visualisierungen laden,Datensatzzahl wählen"_cp
                   : "Projekt retten:Bedienfelder laden,Datensatzzahl wählen"_cp;
    const std::uint8_t chosen =
        RescueCount(s.RescueMode(), stored, caption, "Datensatzzahl", m.changeFlags, false);
    std::size_t maxSets = kVisuDatensaetze;
    // A different choice becomes both the limit and the new setting: stored 12 and chosen 5 load
    // at most 5. Without one the limit is the full kVisuDatensaetze, not the stored count.
    if (chosen != stored) maxSets = stored = chosen;
    std::size_t sets = 0;
    LoadVisuGroup(ProjektBaseOf(s.fileNames), group, group == 1 ? m.visu : m.bedfeld, maxSets, sets,
                  m.changeFlags);
}

// A project that could not be loaded keeps its cleared tables. Those whose
// file is missing are marked, so that saving it writes a whole project that
// reads back without a message; a file that is there (a damaged settings
// file beside good tables) is never replaced unasked.
void MarkPartsWithoutFile(TProjektSession& s) {
    // The first process stands for the whole process file, since one marked process is enough for
    // a save to write them all.
    static constexpr std::pair<TProjektPart, TProjektFileKind> kParts[] = {
        {cfSysVars, pfSysVars},         {cfIOKarten, pfIOKarten},   {cfBedingungen, pfBedingungen},
        {cfAnweisungen, pfAnweisungen}, {cfVariablen, pfVariablen}, {cfIOVars, pfIOVars},
        {cfTextVars, pfTextVars},       {cfUprocs, pfUprocs},       {cfUfuncs, pfUfuncs},
        {cfProzess1, pfProzesse}};
    for (const auto& [part, kind] : kParts)
        if (!FileExists(s.FileName(kind))) s.model.changeFlags[part] = kChangedByLoader;
}

}  // namespace

void LoadProjektFileSet(TProjektSession& s, bool onlyExisting) {
    ProjectModel& m = s.model;
    // The base comes from the session's current file names, so these must be set before the call.
    const std::string base = ProjektBaseOf(s.fileNames);
    auto present = [&](const std::string& name) { return !onlyExisting || FileExists(name); };
    auto presentKind = [&](TProjektFileKind kind) { return present(s.FileName(kind)); };

    ReadProjektVersionFile(s.FileName(pfVersionen), m.versionen);
    if (presentKind(pfIOKarten)) {
        ReadTableFile(s.FileName(pfIOKarten), m.ioKarten);
        m.PrepareIOKarten();
    }
    if (presentKind(pfSpeicherproz)) {
        // The settings take the number of records actually read; when reading fails they keep
        // their own.
        if (ReadSpeicherprozFile(s.FileName(pfSpeicherproz), m.speicherprozesse))
            m.param.speicherprozZahl = static_cast<std::uint8_t>(m.speicherprozesse.Count());
        for (TSpeicherprozRec& rec : m.speicherprozesse.Used())
            if (s.services.countSpeicherDatensaetze) s.services.countSpeicherDatensaetze(rec);
    }
    if (presentKind(pfProfilparam)) {
        // The records get their defaults first, numbered from 1, so profiles that the file does
        // not hold are still usable.
        for (std::size_t k = 0; k < kMaxProfile; ++k)
            InitProfilRec(static_cast<int>(k + 1), (*m.profilparam)[k]);
        std::size_t count = 0;
        if (ReadProfilparamFile(s.FileName(pfProfilparam), *m.profilparam, count))
            m.param.profilZahl = static_cast<std::uint8_t>(count);
    }
    if (presentKind(pfAnmerkungen)) ReadAnmerkungenFile(s.FileName(pfAnmerkungen), *m.anmerkungen);
    if (presentKind(pfAnweisungen)) LoadAnweisungen(base, *m.anweisungen);
    if (presentKind(pfVariablen)) LoadVariablen(base, m.variablen);
    if (presentKind(pfIOVars)) LoadIOVars(base, m.iovars, m.changeFlags);
    if (presentKind(pfTextVars)) ReadTableFile(s.FileName(pfTextVars), m.textvars);
    // Procedures and functions are loaded by one call, so either file is enough to start it.
    if (presentKind(pfUprocs) || presentKind(pfUfuncs)) LoadProcFuncs(base, *m.uprocs, *m.ufuncs);
    if (presentKind(pfBedingungen)) LoadBedingungen(base, *m.bedingungen);
    // Cleared first because the file may be missing, and the old project's record must not remain
    // then.
    s.sonderobjekt.fill(0);
    ReadSonderobjektFile(ProjektFileName(base, ".MHG"), s.sonderobjekt);
    LoadVisuSets(s, 1);
    LoadVisuSets(s, 2);
    // Comes after both groups are loaded; the callback lets the check set up the visualisation
    // controls itself when it needs to.
    CheckDatenVersion(m.param, m.changeFlags, [&] { s.visuSets.InitVisuControls(); });
    ReadSingleRecord(ProjektFileName(base, ".OGL"), s.oglProjekt);
    ReadSingleRecord(ProjektFileName(base, ".OGT"), s.oglTitel);
    s.oglCurrent = s.oglProjekt;
    RebuildIndexes(s);
}

// The settings come first because the later steps depend on them: process count, base cycle and
// languages are taken from there. Without a settings file no tables are read, the parts with no
// file are marked for saving, and the function returns false. A damaged file still counts as read.
// The closing steps, from the run permission to the load counter, happen in both cases.
bool LoadProjekt(TProjektSession& s, std::string_view baseView, std::string_view settingsFile,
                 bool usage) {
    const std::string base(baseView);
    ProjectModel& m = s.model;
    Trace(1);
    // Must precede the reading, since ReadSettingsFile sets the name again when it finds damage.
    s.damagedSettingsFile.clear();
    std::string readFrom(settingsFile);
    TProjektParamRead read = ReadSettingsFile(s, readFrom);
    // The older format is tried only when the newer file is missing; a damaged one is not passed
    // over for it.
    if (read == TProjektParamRead::Missing) {
        readFrom = s.FileName(pfProjektAlt);
        read = ReadSettingsFile(s, readFrom);
    }
    const bool ok = read != TProjektParamRead::Missing;
    Trace(2);
    // Runs even when nothing was read, so that the cleared settings also get a valid identifier
    // and view defaults and can be saved.
    PrepareSettings(s, base);
    if (ok) {
        ApplySettings(s);
        Trace(3);
        LoadProjektFileSet(s, false);
        Trace(4);
        // Zeros, then defaults, then the file: each layer stands where the next one supplies
        // nothing.
        s.exportParam.fill(0);
        if (s.services.exportParamDefaults) s.services.exportParamDefaults(s.exportParam);
        ReadSingleRecord(ProjektFileName(base, ".EXP"), s.exportParam);
        Trace(5);
        m.param.prozessZahl = RescueCount(s.RescueMode(), m.param.prozessZahl,
                                          "Projekt retten:Prozesse laden,Prozesszahl wählen"_cp,
                                          "Prozesszahl", m.changeFlags, true);
        const TProzesseLoad processes =
            LoadProzesse(base, m.param.prozessZahl, m.prozesse, m.param.basistaktMs, m.changeFlags);
        // The number of processes really loaded replaces the expected one, but only on success.
        if (processes.ok) m.param.prozessZahl = static_cast<std::uint8_t>(processes.count);
        Trace(6);
        if (s.services.setKeywordLanguage)
            s.services.setKeywordLanguage(m.param.pascalBezeichnerSprache);
        if (s.services.applyLanguageNames)
            s.services.applyLanguageNames(m.param.systemBezeichnerSprache);
        Trace(7);
        LoadSysVars(base, m.sysvars, m.changeFlags);
        // Has to wait until the process count is final.
        KeepCurrentProzessInRange(m);
        Trace(8);
        ReadComParams(s, base);
        Trace(9);
        // ReadCast keeps the table when there is no readable file, so it is emptied first.
        InitCastTable(*s.cast);
        s.cast->count = 0;
        ReadCast(ProjektFileName(base, ".VOC"), *s.cast);
        Trace(10);
        if (s.services.buildZustandsListe) s.services.buildZustandsListe();
        m.ClearProzessRunStates();
        CalcTimingAndMarkLoaded(s);
        Trace(11);
        // FolderOf prefers this folder, so it is set before the resources are unpacked near the
        // end of the load.
        s.folder = GetAbsoluteFileDir(s.fileNames, base);
        // Gets the name that was really read, which is the older file after a fallback.
        LoadAddins(s, readFrom);
        Trace(12);
        if (usage) UpdateElementUse(s);
        Trace(13);
        if (s.services.unpackProjektResources) s.services.unpackProjektResources(base);
        MarkAllListsChanged(m.listChanged);
        Trace(14);
    } else {
        ShowFehlerMeldung(InsertTextArg("Projekt # ist nicht vorhanden"_cp, settingsFile));
        MarkPartsWithoutFile(s);
    }
    RunPermitted = 1;
    if (s.services.permitRun) s.services.permitRun();
    ++ProjektLoadCounter;
    Trace(15);
    return ok;
}

// Rereads into the filled model without clearing it. A missing settings file leaves the settings
// in memory as they are, and the export, serial and cast records are not read again.
void ReloadChangedProjektFiles(TProjektSession& s) {
    ProjectModel& m = s.model;
    if (ReadSettingsFile(s, s.FileName(pfProjekt)) != TProjektParamRead::Missing) {
        // Milliseconds to whole microseconds: 2.5 gives 2500. The value is limited before the cast
        // because converting a number outside the integer's range is undefined.
        const Extended us = std::nearbyint(m.param.basistaktMs.ToExtended() * 1000);
        m.param.basistaktUs = static_cast<std::int32_t>(
            std::clamp<Extended>(us, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
        m.param.geladen = 1;
        ApplyNumberFormat(m.param);
        ApplyProjektScreenScale(m.param);
        ApplyAnwendermodusSettings(m.param);
    }
    // With true, most tables whose file is missing keep their contents in memory; the data sets
    // and the .MHG, .OGL and .OGT records are handled regardless.
    LoadProjektFileSet(s, true);
    ReadProzesse(s.FileName(pfProzesse), m.param.prozessZahl, m.prozesse, m.param.basistaktMs);
    KeepCurrentProzessInRange(m);
    UpdateElementUse(s);
    // The timing is calculated after the processes are read, in the same order as in LoadProjekt.
    CalcTimingAndMarkLoaded(s);
    LoadAddins(s, s.FileName(pfProjekt));
}

}  // namespace valdoran
