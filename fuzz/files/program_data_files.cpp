// The program's data files as the start reads them: the settings, the
// autoplay parameters, the add-in and driver tables, the program-wide
// routine lists, the tips switch, then (as the last project is reopened)
// the system objects, the history and the last project's name, and the
// port driver's settings file; all from one input split into the files.

#include <filesystem>
#include <memory>

#include "engine/ports/program_port.h"
#include "files/file_set.h"
#include "files/input_scope.h"
#include "files/program_data_files.h"
#include "project/files/file_names.h"
#include "project/model/model.h"
#include "project/model/project_hooks.h"
#include "project/program/program_data_files.h"
#include "project/program/program_start.h"
#include "support/fuzz_support.h"
#include "visu/hierarchy/system_objects.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzz::WriteInputFiles(fuzz::kProgramFolderName, std::string(kProgramDataBase),
                                                     data, size, fuzz::kProgramDataSuffixes)
                                   .folder;

    // The start makes the program folder current; the caller's stays.
    const std::filesystem::path caller = std::filesystem::current_path();
    ResetProjectHooks();
    const fuzz::TInputScope scope;
    // The model is large: built once, and the start clears what it reads into.
    static ProjectModel* const model = new ProjectModel;
    auto names = std::make_unique<TProjektFileNameTable>();
    auto programData = std::make_unique<TProgramData>();
    TProgramStartHooks hooks;
    TProgramStartContext c{*programData, *model, *names, hooks};
    hooks.readSystemObjects = [&] {
        const TProgramDataFiles& f = programData->files;
        SetSystemObjectFiles(f.Name(pdSysObjekte), f.Name(pdSysObjekteAlt1), f.Name(pdSysObjekteAlt2));
        LoadedSystemObjects();
    };
    StartProgram(c, folder + "/" + std::string(fuzz::kProgramFileName));
    LoadLastProjekt(c);
    // What the port driver's start reads when the settings ask for it.
    ReadPortBackendSetting(programData->programFolder + kPortSettingsFile);
    SetSystemObjectFiles({}, {}, {});
    std::filesystem::current_path(caller);
    return 0;
}
