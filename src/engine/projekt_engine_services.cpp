#include "engine/projekt_engine_services.h"

#include "engine/keywords.h"
#include "engine/project_addins.h"

namespace valdoran {

void InstallEngineProjektServices(TProjektServices& services, SysRoutines& routines) {
    services.loadProjektAddins = [&routines](const TProjektParamRec& param) {
        LoadProjektAddins(routines.addins, routines.tables, param);
    };
    services.setKeywordLanguage = [](int language) { SetKeywordLanguage(language); };
}

}  // namespace valdoran
