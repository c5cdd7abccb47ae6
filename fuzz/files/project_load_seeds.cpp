// Projects as the program saves them: a new one, and one with something in
// every part; each folder packed into one input.

#include <cstring>
#include <memory>
#include <stdexcept>

#include "files/file_set.h"
#include "files/project_files.h"
#include "foundation/files/container.h"
#include "foundation/files/path_map.h"
#include "project/files/project_files.h"
#include "project/model/model.h"
#include "project/records/record_defaults.h"
#include "project/session/project_io.h"
#include "project/session/project_session.h"
#include "foundation/time/system_clock.h"
#include "project/program/program_clock.h"
#include "support/fuzz_support.h"
// The tests' project in every part (no test framework in it).
#include "../tests/project/support/project_program.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(project_load) {
    // A standing clock: the seeds are the same on every day.
    SetNowHook([] { return TDateTimeValue{2026, 1, 2, 10, 0, 0, 0}; });
    RefreshProgramClock();
    for (const bool filled : {false, true}) {
        const std::string dir = fuzz::ScratchPath(filled ? "seed-filled" : "seed-new");
        const std::string name(fuzz::kProjectName);
        fuzz::WriteFileSet(dir, name, {});
        const std::string base = WindowsPathOf(dir) + "\\" + name;
        auto p = std::make_unique<testing_support::ProgramUnderTest>();
        if (!OpenProjektChecked(p->session, true, base)) throw std::runtime_error("no new project");
        if (filled) {
            testing_support::FillProject(p->session);
            if (!ResetAndSaveProjekt(p->session)) throw std::runtime_error("the project was not saved");
            TStatusRecBytes status{};
            status[0] = 1;
            status[4] = 9;
            if (!WriteStatusFile(base + ".mcf", status) || !WriteStatusFile(base + ".scf", status))
                throw std::runtime_error("the status files were not written");
            // The container of outside files, as packing the project's
            // resources writes it.
            for (const char* file : {"logo.txt", "hilfe.txt"}) {
                fuzz::WriteFileSet(dir + "/outside", file, {{"", std::string("Inhalt von ") + file}});
                if (AppendFileToContainer(base + ".RSX", WindowsPathOf(dir + "/outside") + "\\" + file,
                                          file) != 1)
                    throw std::runtime_error("the container was not written");
            }
        }
        fuzz::WriteSeed(folder, filled ? "filled" : "new",
                        fuzz::PackFileSet(dir, name, fuzz::kProjectSuffixes));
    }
    SetNowHook({});
    RefreshProgramClock();
}
