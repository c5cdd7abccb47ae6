/*
 * Fills two service slots of a project with engine calls, so that loading a project can reach the
 * add-ins and keywords. The routines are captured by reference and must outlive the services.
 */
#include "engine/projekt_engine_services.h"

#include "engine/keywords.h"
#include "engine/project_addins.h"

namespace valdoran {

void InstallEngineProjektServices(TProjektServices& services, SysRoutines& routines) {
    services.loadProjektAddins = [&routines](const TProjektParamRec& param,
                                             std::string_view settingsFile) {
        LoadProjektAddins(routines.addins, routines.tables, param, settingsFile);
    };
    services.setKeywordLanguage = [](int language) { SetKeywordLanguage(language); };
}

}  // namespace valdoran
