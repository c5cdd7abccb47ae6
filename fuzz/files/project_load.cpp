// A project as the program opens it: the settings, every record file in
// the load's order with the older formats as fallbacks, the processes, the
// system variables, the connections and the cast, all from one input split
// into the project's files; then the files read beside the load and single
// profile records.
// The model is built once (it is large) and cleared by each open.

#include <memory>

#include "files/file_set.h"
#include "files/input_scope.h"
#include "files/project_files.h"
#include "foundation/files/path_map.h"
#include "project/files/project_files.h"
#include "project/model/model.h"
#include "project/model/project_hooks.h"
#include "project/session/outside_files.h"
#include "project/session/project_io.h"
#include "project/session/project_session.h"
#include "support/fuzz_support.h"
// The program's project objects as the tests make them.
#include "../tests/project/support/project_program.h"

using namespace valdoran;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string base =
        fuzz::WriteInputFiles("project", std::string(fuzz::kProjectName), data, size, fuzz::kProjectSuffixes)
            .base;

    ResetProjectHooks();
    const fuzz::TInputScope scope;
    // One program for every input, as the program keeps its model from one
    // project to the next: the open clears every table and record first.
    static testing_support::ProgramUnderTest* const program = new testing_support::ProgramUnderTest;
    program->session.services = {};
    program->session.services.randomProjektId = [] { return 77; };
    // As the program: the outside files beside the project are unpacked.
    program->session.services.unpackProjektResources = [](std::string_view b) {
        UnpackProjektResources(program->session, b);
    };
    OpenProjekt(program->session, true, base);

    ReadAsrFile(base + ".asr", program->model.param);
    // Single profile records, as the profile dialogs read them.
    for (std::size_t n : {1u, 2u, 40u}) {
        ProfilparamSlot slot{};
        ReadProfilparamRecord(base + ".SPR", n, slot);
    }
    for (const char* status : {".mcf", ".scf"}) {
        TStatusRecBytes rec{};
        ReadStatusFile(base + status, rec);
    }
    return 0;
}
