// The program's data files as the program writes them at its end (the
// settings, the autoplay parameters, the routine lists, the history, the
// last project), the add-in and driver tables as the add-in and driver
// dialogs store them and the system objects as the editor saves them.

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "files/file_set.h"
#include "files/program_data_files.h"
#include "project/files/project_files.h"
#include "project/model/model.h"
#include "project/program/program_data_files.h"
#include "project/program/program_start.h"
#include "project/visu/visu_record.h"
#include "support/fuzz_support.h"
#include "visu/hierarchy/system_objects.h"

using namespace valdoran;

VALDORAN_FUZZ_SEEDS(program_data_files) {
    const std::string dir = fuzz::ScratchPath("seed-program");
    const std::string base(kProgramDataBase);
    fuzz::WriteFileSet(dir, base, {});
    // The start makes the program folder current; the caller's stays.
    const std::filesystem::path caller = std::filesystem::current_path();
    auto model = std::make_unique<ProjectModel>();
    auto names = std::make_unique<TProjektFileNameTable>();
    auto d = std::make_unique<TProgramData>();
    TProgramStartHooks hooks;
    TProgramStartContext c{*d, *model, *names, hooks};
    StartProgram(c, dir + "/" + std::string(fuzz::kProgramFileName));

    d->autoplay[0] = 3;
    d->autoplay[100] = 7;
    d->lists.procs->count = 1;
    d->lists.procs->Find(1)->head.name = "Hupe";
    d->lists.funcs->count = 1;
    d->lists.funcs->Find(1)->head.name = "Mittel";
    d->lists.anweisungen->count = 1;
    d->lists.anweisungen->items[1].name = "Init";
    AddToProjektHistory(d->history, "C:\\Projekte\\Anlage", "Anlage");
    AddToProjektHistory(d->history, "C:\\Projekte\\Pumpe", "Pumpe");
    for (TProgramDataFile f : {pdParam, pdAutoplay, pdProcs, pdFuncs, pdAnweisungen, pdHistory})
        d->files.MarkChanged(f);
    hooks.currentBase = [] { return std::string("C:\\Projekte\\Anlage"); };
    ExitProjektProgram(c);

    model->addIns.SetCount(1);
    model->addIns[1].pfad = "addins\\zaehler.so";
    model->addIns[1].beschreibung = "Zaehler";
    model->treiber.SetCount(2);
    model->treiber[1].text1 = "Karte A";
    model->treiber[2].text1 = "Karte B";
    if (!WriteTableFile(d->files.Name(pdAddIns), model->addIns) ||
        !WriteTableFile(d->files.Name(pdTreiber), model->treiber))
        throw std::runtime_error("the program tables were not written");

    SetSystemObjectFiles(d->files.Name(pdSysObjekte), d->files.Name(pdSysObjekteAlt1),
                         d->files.Name(pdSysObjekteAlt2));
    TSystemObjects& objects = LoadedSystemObjects();
    objects.count = 2;
    std::memcpy(objects.set->data() + 760 + 12, "Pumpe", 5);
    std::memcpy(objects.set->data() + 2 * 760 + 12, "Ventil", 6);
    if (!SaveSystemObjects()) throw std::runtime_error("the system objects were not written");
    SetSystemObjectFiles({}, {}, {});

    std::filesystem::current_path(caller);
    fuzz::WriteSeed(folder, "program", fuzz::PackFileSet(dir, base, fuzz::kProgramDataSuffixes));
}
