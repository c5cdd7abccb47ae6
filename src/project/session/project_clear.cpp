// Emptying the model and setting up a new project.
#include <algorithm>
#include <cstring>

#include "foundation/time/system_clock.h"
#include "project/model/change_flags.h"
#include "project/session/project_io.h"
#include "project/settings/project_param_defaults.h"
#include "project/records/record_defaults.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// The records kept beside the model belong to the project that is left.
void ClearSessionRecords(TProjektSession& s) {
    // Otherwise a save of the next project could still ask about the damaged file of the one that
    // was left.
    s.damagedSettingsFile.clear();
    s.oglProjekt.fill(0);
    s.oglTitel.fill(0);
    s.oglCurrent.fill(0);
    s.sonderobjekt.fill(0);
    InitCastTable(*s.cast);
    s.cast->count = 0;
    s.exportParam.fill(0);
    // The service is optional; without it the record stays zeroed instead of keeping the old
    // project's values. The serial records below follow the same pattern.
    if (s.services.exportParamDefaults) s.services.exportParamDefaults(s.exportParam);
    const std::pair<TComRecord, TComParamBytes*> coms[] = {{TComRecord::Master, &s.comMaster},
                                                           {TComRecord::Slave, &s.comSlave},
                                                           {TComRecord::Third, &s.comThird}};
    for (const auto& [which, rec] : coms) {
        rec->fill(0);
        if (s.services.comParamDefaults) s.services.comParamDefaults(which, *rec);
    }
}

}  // namespace

void ClearProjektData(TProjektSession& s) {
    ProjectModel& m = s.model;
    m.anweisungen->count = 0;
    m.bedingungen->count = 0;
    m.ioKarten.SetCount(0);
    m.textvars.SetCount(0);
    m.iovars.SetCount(0);
    m.variablen.SetCount(0);
    m.nameIndexes = TNameIndexes{};
    s.visuSets.ForgetCurrentDatensaetze();
    // Gives the settings their defaults, so the values set by hand have to come after it, and so
    // does whatever reads the settings, such as the process setup further down.
    InitProjektParam(m.param);
    m.param.prozessZahl = 1;
    m.param.further1978 = 300;
    InitSysVarTable(m.sysvars);
    m.InitSpeicherprozesse();
    m.ClearVariablen();
    InitIOVariableTable(m.iovars);
    ClearProcFuncTable(*m.uprocs);
    ClearProcFuncTable(*m.ufuncs);
    InitAnweisungTable(*m.anweisungen);
    InitBedingungTable(*m.bedingungen);
    m.ClearVisuDatensatzAndCount(m.visu, 1);
    m.ClearVisuDatensatzAndCount(m.bedfeld, 1);
    m.ClearIOKarten();
    m.ClearIOKartenRun();
    std::memset(m.anmerkungen->text, 0, sizeof m.anmerkungen->text);
    // Takes the base cycle from the settings, which must hold their defaults by now.
    m.prozesse.InitForNewProjekt(GetTodayPacked(), m.param.basistaktMs);
    // Emptying the model does not count as a change of the settings.
    m.changeFlags[cfProjekt] = 0;
    m.currentProzessChangePending = false;
    ClearSessionRecords(s);
}

void NewProjektId(TProjektSession& s) {
    // Both ends are included: a random 0 becomes 1 and 255 becomes 254. PrepareSettings accepts 1
    // to 255, so an identifier made here survives the next load.
    s.model.param.projektId = std::clamp(s.RandomProjektId(), 1, 254);
    s.model.changeFlags[cfProjekt] = kChangedByEditor;
}

void ResetVersions(ProjectModel& m) {
    m.param.projektVersion = 1;
    m.prozesse.ResetVersions();
}

void NewProjekt(TProjektSession& s) {
    ClearProjektData(s);
    // The settings name the keywords the new project's texts are compiled
    // in, so that what compiles now compiles again once it is reopened.
    s.model.param.pascalBezeichnerSprache = kNewProjektKeywordLanguage;
    if (s.services.setKeywordLanguage) s.services.setKeywordLanguage(kNewProjektKeywordLanguage);
    s.model.param.prozessZahl = 1;
    s.model.changeFlags.Prozess(1) = kChangedByLoader;
    // Writes the project to disk, so the language and the process count must be set before it.
    ResetAndSaveProjekt(s);
    MarkAllListsChanged(s.model.listChanged);
}

}  // namespace valdoran
