#pragma once
// The engine's services to opening and loading a project: the project's
// add-in libraries and the keyword language of its settings.

#include "engine/sys_routines.h"
#include "project/projekt_session.h"

namespace valdoran {

// Installs loadProjektAddins (the routine tables back to their built-in
// routines, then the project's add-in list) and setKeywordLanguage.
void InstallEngineProjektServices(TProjektServices& services, SysRoutines& routines);

}  // namespace valdoran
