/*
 * Connects a project session to the engine by filling its service slots with lambdas that work on
 * the routine tables and the session's own model. They hold references, so the routines and the
 * session must outlive every call made through the slots.
 */
#include "engine/program/project_engine_services.h"

#include "engine/language/keywords.h"
#include "engine/addins/project_addins.h"

namespace valdoran {

static_assert(kNewProjektKeywordLanguage == klEnglish,
              "a new project is written in the keywords the program starts with");

void InstallEngineProjektServices(TProjektSession& session, SysRoutines& routines) {
    TProjektServices& services = session.services;
    services.loadProjektAddins = [&routines](const TProjektParamRec& param,
                                             std::string_view settingsFile) {
        LoadProjektAddins(routines.addins, routines.tables, param, settingsFile);
    };
    services.setKeywordLanguage = [](int language) { SetKeywordLanguage(language); };
    const ProjectModel& model = session.model;
    services.rebuildRoutineTexts = [&routines, &model] {
        // The language is read when the service runs, so settings loaded after the installation
        // count.
        routines.tables.ApplyNameLanguage(model.param.systemBezeichnerSprache);
    };
}

}  // namespace valdoran
